/*
 * Checks how the program's settings travel between config.ini, the QSettings store and the global
 * record Globalkonfig. The functions under test take no arguments: they find the file through the
 * program folder and put their results into Globalkonfig, so each test first prepares the file,
 * the store or the record, then calls them and inspects the record. Both places are redirected to
 * temporary folders, and init() empties them and the record before each test and data row. Whole
 * records are compared with vorgaben() for the defaults and geaendert() for the round trip.
 */
#include "common/Formate.h"
#include "common/Umgebung.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// A folder in the user's documents.
QString dokumente(const QString &name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
}

// The record as the loader fills it without "config.ini" and registry values.
TKonfig vorgaben()
{
    // Compared with Globalkonfig as a whole, so a new field with a default needs its value here.
    // Fields left out are expected to be as in a new TKonfig.
    TKonfig k;
    k.maximaleTeilnehmerzahlproGruppe = 15;
    k.ReservierunginTagen = -1;
    k.fuehrungsbeginn = 7;
    k.fuehrungsende = 20;
    // Applies only while the key is missing; a value that is empty or not a time gives 01:30
    // instead, as einzelneWerte_data() shows.
    k.themenzeit = QTime(0, 30);
    k.Fuherung4930inTeleintragen = k.FuherungzweitesBemekerkungenfeldanzeigen = true;
    k.FuehrungErmaessigtanzeigen = k.FuehrungAnreiseanzeigen = k.FuehrungReserviertbisanzeigen = true;
    k.FuehrungAbteilunganzeigen = k.FuehrungKategorieanzeigen = k.FuehrungAngebotanzeigen = true;
    k.FuehrungHerkunftanzeigen = k.FuehrungTypanzeigen = k.FuehrungGruppenbeschreibunganzeigen = true;
    k.FuehrungAnsprechpartneranzeigen = k.FuehrungZahlungsdatumanzeigen = true;
    k.FuehrungTreffpunkteverfuegbarkeitpruefen = k.FuehrungGruppenabteilunganzeigen = true;
    k.FuehrungGruppenAufmerksamanzeigen = k.Worddokumenteinordnernabspeichern = true;
    k.standardanrede = QStringLiteral("Sehr geehrte Damen und Herren");
    k.default_zahlungsart = QStringLiteral("Überweisung");
    k.anzeigezeitraum = 2;
    k.OutlookHTMLMailsversenden = k.OutlookueberMapi = k.mapipdfmitSMTP = k.mapipdfunicode = true;
    k.warnungenbeimloeschenanzeigen = k.formaleanrede = k.FuehrungsPlanungFarbverlauf = true;
    k.pflichtfeldmarkierungsfarbe = 255;
    k.nichtgebuchterGuide = QStringLiteral("0");
    k.Schicht1von = QStringLiteral("08:00");
    k.Schicht1bis = k.Schicht2von = QStringLiteral("13:00");
    k.Schicht2bis = QStringLiteral("18:00");
    k.Dienstplanfelder = {true, true, true, true, true, true, true, true,
                          true, true, true, true, true, true, true, true};
    k.DatenschutzTage = 14;
    k.DatenschutzFeldName = k.DatenschutzFeldVorname = k.DatenschutzFeldAdresseprivat = true;
    k.DatenschutzFeldKommunikationprivat = k.DatenschutzFeldGruppenprofil = true;
    k.DatenschutzFeldAnsprechpartner = true;
    k.ExportNewSystemAblagePfad = dokumente("Velmor-Export");
    k.ExportNewSystemlaufendeDateinummer = QStringLiteral("1");
    k.ExportNewSystemFaelligkeitinTagen = QStringLiteral("14");
    k.StatieingabeGrundlageStandort = QStringLiteral("Dokuzentrum");
    k.Gruppenlistenhintergrundfarbe2 = 0x00C0C0C0;
    k.Gruppenmaskenhintergrundfarbe = 0xFF00000F;
    k.Listendruckgrau = true;
    k.buchungsnrtrenner = 3;
    k.buchungsnrjahr = 2;
    return k;
}

// Every stored field away from its default.
TKonfig geaendert()
{
    // A field left at its default would pass the round trip even if saving skipped it, so a new
    // stored field belongs here with a different value.
    TKonfig k;
    k.maximaleTeilnehmerzahlproGruppe = 25;
    k.ReservierunginTagen = 10;
    k.fuehrungsbeginn = 8;
    k.fuehrungsende = 22;
    // The 30 seconds show that the time is stored to the second; 01:15 alone would not reveal a
    // format without them.
    k.themenzeit = QTime(1, 15, 30);
    k.Benutzerfuehrungslisteanstattplanungoeffnen = k.FuehrungbisnuralsUhrzeitanzeigen = true;
    k.FuherungDetailszumgebuchtenGuideanzeigen = true;
    k.standardanrede = QStringLiteral("Liebe Gäste");
    k.vorgegebenesFuhrungsplanungsdruckformular = QStringLiteral("Formulare/Fuehrungen/Tag.lay");
    k.wordformularspeicherpfad = QStringLiteral("/srv/dokumente/");
    k.default_zahlungsart = QStringLiteral("bar");
    k.anzeigezeitraum = 5;
    k.mapipdflogon = k.mailsviashellsenden = k.grussformelvortext = k.ThemenOhneBuchungAusblenden = true;
    k.standarddrucker = QStringLiteral("Büro-Laser");
    k.pflichtfeldmarkierungsfarbe = 0x00FF00;
    k.nichtgebuchterGuide = QStringLiteral("17");
    k.Textfelder = true;
    k.Excelzellen = {QStringLiteral("B4"), QStringLiteral("B5"), QStringLiteral("B6"), QStringLiteral("B7"),
                     QStringLiteral("C9")};
    k.Dienstplan_anrede = k.Dienstplan_grussformel = true;
    // The line break here and the outer blanks in the next text survive only if they are protected
    // when written to the INI file.
    k.Dienstplan_vorText = QStringLiteral("Liebe Guides,\nhier der Plan ab <#datumplus7#>:");
    k.Dienstplan_nachText = QStringLiteral("  Danke!  ");
    k.Schicht1von = QStringLiteral("07:30");
    k.Schicht1bis = QStringLiteral("12:00");
    k.Schicht2von = QStringLiteral("12:30");
    k.Schicht2bis = QStringLiteral("19:00");
    k.SingleLoginnutzen = true;
    k.Datenschutzaktiv = true;
    k.DatenschutzTage = 30;
    k.DatenschutzFeldAdressedienstlich = k.DatenschutzFeldKommunikationdienstlich = true;
    k.DatenschutzFeldBuchungsnummer = k.DatenschutzFeldZahlungsart = k.DatenschutzFeldPreis = true;
    k.DatenschutzFeldAltersstruktur = true;
    k.Telefonfaxhandynummernpruefen = k.excelviaole = k.Gruppenmaskendragndrop = true;
    k.Gruppenverteilermittelsundverknuepfen = k.KalenderThemenfarben = true;
    // A Unix path, because the loader replaces a Windows drive or share by a folder in the user's
    // documents, and the round trip would then fail.
    k.ExportNewSystemAblagePfad = QStringLiteral("/srv/export/");
    k.ExportNewSystemlaufendeDateinummer = QStringLiteral("42");
    k.ExportNewSystemFaelligkeitinTagen = QStringLiteral("30");
    k.ExportNewSystemKostentraeger = QStringLiteral("4711");
    k.StatieingabeGrundlageStandort = QStringLiteral("Haupthaus");
    k.Gruppenlistenhintergrundfarbe2 = 0x00FFEEDD;
    k.Gruppenmaskenhintergrundfarbe = 0xFF000005;
    k.buchungsnrautomatisch = true;
    k.buchungsnr = 120;
    k.buchungsnrtrenner = 2;
    k.buchungsnrjahr = 1;
    return k;
}

} // namespace

class TestKonfiguration : public QObject
{
    Q_OBJECT

    QTemporaryDir programmordner;
    QTemporaryDir registryordner;

    void schreibeKonfig(const QByteArray &inhalt)
    {
        QFile datei(Konfigurationsdatei());
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(inhalt);
    }

    // QSettings cannot be copied; returning it by value works because C++17 builds the object
    // directly in the caller. The two names have to match those the tested code uses, or values
    // set here would go unseen.
    QSettings registry()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Dorvald Software", "Velmor");
    }

private slots:
    void initTestCase()
    {
        // Has to come before the first QSettings object, because setPath() does not affect
        // existing ones. On Linux the native format is a file below this folder, which keeps the
        // user's own settings out of the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registryordner.path());
        setzeProgrammpfad(programmordner.path());
    }

    void init()
    {
        // Set anew each time because speicherfehlerWirdGemeldet() leaves the path on a folder that
        // does not exist, and ahead of the removal because Konfigurationsdatei() depends on it.
        setzeProgrammpfad(programmordner.path());
        QFile::remove(Konfigurationsdatei());
        QFile::remove(programmordner.filePath("velmor.key"));
        QSettings s = registry();
        s.clear();
        s.sync();
        // The loaders fill this global record, so values from an earlier test or row would
        // otherwise remain.
        Globalkonfig = TKonfig{};
    }

    void ohneDateiGeltenDieVorgaben()
    {
        Formate.langeZeit = QStringLiteral("hh:mm");
        Konfigurationladen();
        QCOMPARE(Formate.kurzeZeit, QStringLiteral("hh:mm:ss"));
        QCOMPARE(Formate.langeZeit, QStringLiteral("hh:mm:ss"));
        QVERIFY(Globalkonfig == vorgaben());
        QVERIFY(!QFile::exists(Konfigurationsdatei()));

        SQLVerbindungsdatenlesen();
        QCOMPARE(Globalkonfig.SQLServer, QString());
        QCOMPARE(Globalkonfig.SQLUser, QStringLiteral("root"));
        QCOMPARE(Globalkonfig.SQLKennwort, QString());
        QCOMPARE(Globalkonfig.SQLProvider, QStringLiteral("MySQL"));
        QCOMPARE(Globalkonfig.SQLDatabase, QStringLiteral("velmor"));
        QCOMPARE(Einrichtunglesen(), QString());
    }

    void einzelneWerte_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("erwartet");
        // Sections match in any case, and the hour may have one digit: 0:45 under [fuehrungen]
        // loads as 00:45:00.
        QTest::newRow("themenzeit gültig") << QByteArray("[fuehrungen]\nthemenzeit=0:45\n") << "themenzeit" << "00:45:00";
        QTest::newRow("themenzeit Buchstaben") << QByteArray("[Fuehrungen]\nthemenzeit=abc\n") << "themenzeit" << "01:30:00";
        QTest::newRow("themenzeit leer") << QByteArray("[Fuehrungen]\nthemenzeit=\n") << "themenzeit" << "01:30:00";
        QTest::newRow("Textfelder 1") << QByteArray("[global]\nTextfelderanstattTextmarkeninWord=1\n") << "Textfelder" << "1";
        QTest::newRow("Textfelder 0") << QByteArray("[global]\nTextfelderanstattTextmarkeninWord=0\n") << "Textfelder" << "0";
        // Only the value 1 switches this field on; 2 gives 0, although IniDatei::readBool() takes
        // 2 as true.
        QTest::newRow("Textfelder 2") << QByteArray("[global]\nTextfelderanstattTextmarkeninWord=2\n") << "Textfelder" << "0";
        QTest::newRow("Textfelder Wort") << QByteArray("[global]\nTextfelderanstattTextmarkeninWord=ja\n") << "Textfelder" << "0";
        QTest::newRow("Textfelder leer") << QByteArray("[global]\nTextfelderanstattTextmarkeninWord=\n") << "Textfelder" << "0";
        QTest::newRow("Dienstplan anrede leer") << QByteArray("[Dienstplan]\nanrede=\n") << "anrede" << "0";
        QTest::newRow("Dienstplan anrede 1") << QByteArray("[Dienstplan]\nanrede=1\n") << "anrede" << "1";
        QTest::newRow("Dienstplan anrede Wort") << QByteArray("[Dienstplan]\nanrede=ja\n") << "anrede" << "0";
        QTest::newRow("Datenschutz Tage keine Zahl") << QByteArray("[Datenschutz]\nTage=zwei Wochen\n") << "Tage" << "14";
        QTest::newRow("Datenschutz Tage") << QByteArray("[DATENSCHUTZ]\nTAGE=30\n") << "Tage" << "30";
        QTest::newRow("Teilnehmerzahl Unsinn") << QByteArray("[Fuehrungen]\nmaxTeilnehmerzahl=viele\n") << "max" << "15";
        // The institution named in [global] decides the default for this check; an explicit 0 in
        // [Gruppen], two rows down, overrides it.
        QTest::newRow("Prüfung in Ravenlund") << QByteArray("[global]\nEinrichtung=Ravenlund\n") << "Telefon" << "1";
        QTest::newRow("Prüfung anderswo") << QByteArray("[global]\nEinrichtung=Tessenau\n") << "Telefon" << "0";
        QTest::newRow("Prüfung in Ravenlund abgeschaltet")
            << QByteArray("[global]\nEinrichtung=Ravenlund\n[Gruppen]\nTelefonfaxhandynummernpruefen=0\n") << "Telefon" << "0";
        // Folders: a Windows drive or share names no folder here.
        QTest::newRow("Export Laufwerk") << QByteArray("[Export]\nNewSystemAblagePfad=f:\\\n") << "Export"
                                         << dokumente("Velmor-Export");
        QTest::newRow("Export Freigabe") << QByteArray("[Export]\nNewSystemAblagePfad=\\\\fibu\\ein\n") << "Export"
                                         << dokumente("Velmor-Export");
        // An empty export path falls back to the documents folder, whereas an empty
        // wordformularspeicherpfad, further down, stays empty.
        QTest::newRow("Export leer") << QByteArray("[Export]\nNewSystemAblagePfad=\n") << "Export"
                                     << dokumente("Velmor-Export");
        QTest::newRow("Export Ordner") << QByteArray("[Export]\nNewSystemAblagePfad=/srv/export\n") << "Export"
                                       << "/srv/export";
        QTest::newRow("Dokumente Laufwerk") << QByteArray("[Fuehrungen]\nwordformularspeicherpfad=w:\\Briefe\n")
                                            << "Dokumente" << dokumente("Velmor-Dokumente");
        QTest::newRow("Dokumente aus") << QByteArray("[Fuehrungen]\nwordformularspeicherpfad=\n") << "Dokumente" << "";
    }
    void einzelneWerte()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, feld);
        QFETCH(QString, erwartet);
        // Turns the field named in the row into text, so that times, numbers and switches share
        // one expected column; a switch becomes 0 or 1. A new label needs an entry here: value()
        // returns an empty function for an unknown one, and calling that throws
        // std::bad_function_call.
        const QMap<QString, std::function<QString(const TKonfig &)>> felder{
            {"themenzeit", [](const TKonfig &k) { return k.themenzeit.toString("HH:mm:ss"); }},
            {"Textfelder", [](const TKonfig &k) { return QString::number(k.Textfelder); }},
            {"anrede", [](const TKonfig &k) { return QString::number(k.Dienstplan_anrede); }},
            {"Tage", [](const TKonfig &k) { return QString::number(k.DatenschutzTage); }},
            {"max", [](const TKonfig &k) { return QString::number(k.maximaleTeilnehmerzahlproGruppe); }},
            {"Telefon", [](const TKonfig &k) { return QString::number(k.Telefonfaxhandynummernpruefen); }},
            {"Export", [](const TKonfig &k) { return k.ExportNewSystemAblagePfad; }},
            {"Dokumente", [](const TKonfig &k) { return k.wordformularspeicherpfad; }},
        };
        schreibeKonfig(datei);
        Konfigurationladen();
        QCOMPARE(felder.value(feld)(Globalkonfig), erwartet);
    }

    void speichernUndLadenGibtJedesFeldZurueck()
    {
        // Saving must leave these entries alone. geaendert() sets none of them, and the checks at
        // the end read them back from the file.
        schreibeKonfig("[SQL]\nServer=db.example\n[global]\nEinrichtung=Korvenhaus\n"
                       "[user]\nlastuser=meier\n[TFuehrungen]\nReihenfolge=3,1,2\n");
        Globalkonfig = geaendert();
        Konfigurationspeichern();
        // Without this reset the values from before saving would still be there, and the
        // comparison would pass even if loading did nothing.
        Globalkonfig = TKonfig{};
        Konfigurationladen();
        QVERIFY(Globalkonfig == geaendert());

        const IniDatei ini(Konfigurationsdatei());
        QCOMPARE(ini.readString("SQL", "Server"), QStringLiteral("db.example"));
        QCOMPARE(ini.readString("global", "Einrichtung"), QStringLiteral("Korvenhaus"));
        QCOMPARE(ini.readString("user", "lastuser"), QStringLiteral("meier"));
        QCOMPARE(ini.readString("TFuehrungen", "Reihenfolge"), QStringLiteral("3,1,2"));
        // Looks at the stored text itself, because the comparison above would not notice if saving
        // and loading agreed on a different key or format.
        QCOMPARE(ini.readString("Fuehrungen", "themenzeit"), QStringLiteral("01:15:30"));
        QCOMPARE(ini.readString("global", "TextfelderanstattTextmarkeninWord"), QStringLiteral("1"));
        QCOMPARE(ini.readString("Buchungsnr", "Buchungsnr"), QStringLiteral("120"));
    }

    void registrywertFalscherArtGibtVorgabe()
    {
        {
            // The inner scope destroys the QSettings object before the reader runs, and its
            // destructor writes pending changes out.
            QSettings s = registry();
            s.setValue("Gruppenlistenhintergrundfarbe2", "silbern");
            s.setValue("Gruppenmaskenhintergrundfarbe", 0x123456);
            s.setValue("Listendruckgrau", 0);
        }
        Registryfarbenlesen();
        QCOMPARE(Globalkonfig.Gruppenlistenhintergrundfarbe2, TColor(0x00C0C0C0));
        QCOMPARE(Globalkonfig.Gruppenmaskenhintergrundfarbe, TColor(0x123456));
        QCOMPARE(Globalkonfig.Listendruckgrau, false);
        {
            QSettings s = registry();
            // A list does not convert to a colour number, and "ja" is no number either. The
            // results must be the defaults, not 0x123456 and false from the first round, so a bad
            // value also replaces what was loaded before.
            s.setValue("Gruppenmaskenhintergrundfarbe", QStringList{"a", "b"});
            s.setValue("Listendruckgrau", "ja");
        }
        Registryfarbenlesen();
        QCOMPARE(Globalkonfig.Gruppenmaskenhintergrundfarbe, TColor(0xFF00000F));
        QCOMPARE(Globalkonfig.Listendruckgrau, true);
    }

    void verbindungsdatenMitSchluessel()
    {
        // The password stands in the file in encoded form. The first read finds no key file and
        // must yield an empty password rather than pass on the raw digits.
        schreibeKonfig("[SQL]\nServer=127.0.0.1\nKennwort=010081058\nProvider=SQLite\nDatenbankname=demo\n");
        SQLVerbindungsdatenlesen();
        QCOMPARE(Globalkonfig.SQLKennwort, QString());   // no key file: no password
        QFile schluessel(programmordner.filePath("velmor.key"));
        QVERIFY(schluessel.open(QIODevice::WriteOnly));
        schluessel.write("k3Y#x9!\n");
        // QFile buffers writes, so without closing, the next read could find an empty key file.
        // That read has to look for the key again rather than remember that there was none.
        schluessel.close();
        SQLVerbindungsdatenlesen();
        QCOMPARE(Globalkonfig.SQLServer, QStringLiteral("127.0.0.1"));
        QCOMPARE(Globalkonfig.SQLKennwort, QStringLiteral("abc"));
        QCOMPARE(Globalkonfig.SQLProvider, QStringLiteral("SQLite"));
        QCOMPARE(Globalkonfig.SQLDatabase, QStringLiteral("demo"));
    }

    void speicherfehlerWirdGemeldet()
    {
        // Nothing can be written into a folder that does not exist. Where IniDatei returns false,
        // Konfigurationspeichern() throws, so its callers have to handle Konfigurationsfehler.
        setzeProgrammpfad(programmordner.filePath("gibt es nicht"));
        QVERIFY_THROWS_EXCEPTION(Konfigurationsfehler, Konfigurationspeichern());
    }

    void unbekannterDruckerGibtSystemdrucker()
    {
        Globalkonfig.standarddrucker = QStringLiteral("gibt es nicht");
        // Compares two calls instead of expecting a fixed name, because the system printer differs
        // from one machine to another.
        QCOMPARE(Ausgabedruckername(), Standarddruckerlesen());
    }
};

// Creates a QApplication or QGuiApplication if the program is linked with Qt Widgets or Qt Gui,
// unlike the guiless variant, which makes do with a QCoreApplication.
QTEST_MAIN(TestKonfiguration)
#include "tst_konfiguration.moc"
