/*
 * Moves the program's settings between the one record Globalkonfig and their stores: "config.ini",
 * the user's registry and, for two running numbers on a shared server, the database. A single list
 * of keys, Dateischluessel, is walked by a reading visitor (Leser) when loading and by a writing
 * one (Schreiber) when saving, so both directions stay in step. The two running numbers are
 * remembered as last read, and a save stores them only if the record differs from that memory, so
 * loading has to come before saving. The remaining functions check or map folder settings, read
 * the database login and choose a printer.
 */
#include "data/Tools.h"

#include "common/Formate.h"
#include "common/Umgebung.h"
#include "data/IniDatei.h"
#include "data/Verschluesselung.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

// Holds zeros and empty texts until Konfigurationladen has run; saving before that would put those
// values into the file in place of the user's settings.
TKonfig Globalkonfig;
// In milliseconds, so 10 seconds. It is read each time a Nummernkreis is built or the file is
// locked, so a changed value counts from the next call on.
int Buchungsnummerwartezeit = 10000;

namespace {

// Exportnummertext, Schreiber::exportnummer and Exportnummernkreis all go through this section and
// key; they must name the same entry, or the counter and the file would drift apart.
const QString exportabschnitt = QStringLiteral("Export");
const QString exportnummerschluessel = QStringLiteral("NewSystemlaufendeDateinummer");
// The export file number as this program last read or wrote it.
QString geladeneExportnummer;

// The number as the file (or, on a shared server, the counter's row) has it now.
QString Exportnummertext()
{
    // The file is asked first even on a shared server, because its text decides whether the
    // counter is consulted at all. A missing key counts as "1".
    QString text = IniDatei(Konfigurationsdatei()).readString(exportabschnitt, exportnummerschluessel, QStringLiteral("1"));
    // Only a text of plain digits can be a database counter: "41" is replaced by the counter's
    // current value, while "41a" is returned as the file has it.
    if (Nummernkreiseindatenbank() && Exportnummerganz(text))
        text = QString::number(Nummernkreislesen(Exportnummernkreis(), text.toInt()));
    // Remembering the value here makes the record and the memory equal after each load, so a later
    // difference can only come from a change made in this program.
    geladeneExportnummer = text;
    return text;
}

// The keys of "config.ini" that the loader reads and the saver writes, in
// file order. The visitor either reads each key into its field or writes the
// field; defaults serve the reader only.
template <class Besucher>
void Dateischluessel(TKonfig &k, Besucher &b, bool ravenlund)
{
    // A setting added here is both loaded and saved. The section and key texts are what existing
    // files contain: renaming one makes the old entry go unread and its default apply.
    const QString fuehrungen = QStringLiteral("Fuehrungen");
    b.zahl(fuehrungen, "maxTeilnehmerzahl", k.maximaleTeilnehmerzahlproGruppe, 15);
    b.zahl(fuehrungen, "reservierunginTagen", k.ReservierunginTagen, -1);
    b.zahl(fuehrungen, "fuehrungsbeginn", k.fuehrungsbeginn, 7);
    b.zahl(fuehrungen, "Fuehrungsende", k.fuehrungsende, 20);
    // The first time is for a missing key, the second for an unreadable value: without the key the
    // tour lasts 0:30, with a text that is no time 1:30.
    b.zeit(fuehrungen, "themenzeit", k.themenzeit, QTime(0, 30), QTime(1, 30));
    b.schalter(fuehrungen, "Benutzerfuehrungslisteanstattplanungoeffnen",
               k.Benutzerfuehrungslisteanstattplanungoeffnen, false);
    b.schalter(fuehrungen, "Telvorgabe4930nutzen", k.Fuherung4930inTeleintragen, true);
    b.schalter(fuehrungen, "zweitesBemekerkungenfeldanzeigen", k.FuherungzweitesBemekerkungenfeldanzeigen, true);
    b.schalter(fuehrungen, "bisnuralsUhrzeitanzeigen", k.FuehrungbisnuralsUhrzeitanzeigen, false);
    b.schalter(fuehrungen, "DetailszumgebuchtenGuideanzeigen", k.FuherungDetailszumgebuchtenGuideanzeigen, false);
    b.schalter(fuehrungen, "Ermaessigtanzeigen", k.FuehrungErmaessigtanzeigen, true);
    b.schalter(fuehrungen, "Anreiseanzeigen", k.FuehrungAnreiseanzeigen, true);
    b.schalter(fuehrungen, "Reserviertbisanzeigen", k.FuehrungReserviertbisanzeigen, true);
    b.schalter(fuehrungen, "Abteilunganzeigen", k.FuehrungAbteilunganzeigen, true);
    b.schalter(fuehrungen, "Kategorieanzeigen", k.FuehrungKategorieanzeigen, true);
    b.schalter(fuehrungen, "Angebotanzeigen", k.FuehrungAngebotanzeigen, true);
    b.schalter(fuehrungen, "Herkunftanzeigen", k.FuehrungHerkunftanzeigen, true);
    b.schalter(fuehrungen, "Typanzeigen", k.FuehrungTypanzeigen, true);
    b.schalter(fuehrungen, "Gruppenbeschreibunganzeigen", k.FuehrungGruppenbeschreibunganzeigen, true);
    b.schalter(fuehrungen, "Ansprechpartneranzeigen", k.FuehrungAnsprechpartneranzeigen, true);
    b.schalter(fuehrungen, "Zahlungsdatumanzeigen", k.FuehrungZahlungsdatumanzeigen, true);
    b.schalter(fuehrungen, "Treffpunkteverfuegbarkeitpruefen", k.FuehrungTreffpunkteverfuegbarkeitpruefen, true);
    b.schalter(fuehrungen, "Gruppenabteilunganzeigen", k.FuehrungGruppenabteilunganzeigen, true);
    b.schalter(fuehrungen, "GruppenAufmerksamanzeigen", k.FuehrungGruppenAufmerksamanzeigen, true);
    b.text(fuehrungen, "standardanrede", k.standardanrede, QStringLiteral("Sehr geehrte Damen und Herren"));
    b.text(fuehrungen, "vorgegebenesFuhrungsplanungsdruckformular", k.vorgegebenesFuhrungsplanungsdruckformular, {});
    // With false an empty value stays empty, which means the setting is off; the export folder
    // further down passes true and so gets a default folder instead.
    b.ordner(fuehrungen, "wordformularspeicherpfad", k.wordformularspeicherpfad, QStringLiteral("Velmor-Dokumente"),
             false);
    b.schalter(fuehrungen, "Worddokumenteinordnernabspeichern", k.Worddokumenteinordnernabspeichern, true);
    b.text(fuehrungen, "Zahlungsart", k.default_zahlungsart, QStringLiteral("Überweisung"));

    const QString global = QStringLiteral("global");
    b.zahl(global, "anzeigezeitraum", k.anzeigezeitraum, 2);
    b.schalter(global, "OutlookHTMLMailsversenden", k.OutlookHTMLMailsversenden, true);
    b.schalter(global, "OutlookueberMapi", k.OutlookueberMapi, true);
    b.schalter(global, "mapipdflogon", k.mapipdflogon, false);
    b.schalter(global, "mapipdfmitSMTP", k.mapipdfmitSMTP, true);
    b.schalter(global, "mapipdfmitunicode", k.mapipdfunicode, true);
    b.schalter(global, "mailsviashellsenden", k.mailsviashellsenden, false);
    b.schalter(global, "warnungenbeimloeschenanzeigen", k.warnungenbeimloeschenanzeigen, true);
    b.text(global, "Standarddruckerindex", k.standarddrucker, {});
    // The key's spelling differs from the field's; it has to stay, since both loading and saving
    // use this text.
    b.schalter(global, "formaleAnrde", k.formaleanrede, true);
    b.schalter(global, "grussformelvortext", k.grussformelvortext, false);
    b.schalter(global, "ThemenOhneBuchungAusblenden", k.ThemenOhneBuchungAusblenden, false);
    b.zahl(global, "Pflichtfeldmarkierungsfarbe", k.pflichtfeldmarkierungsfarbe, 255);
    b.schalter(global, "FuehrungsPlanungFarbverlauf", k.FuehrungsPlanungFarbverlauf, true);
    b.text(global, "nichtgebuchterguide", k.nichtgebuchterGuide, QStringLiteral("0"));
    b.nurEinsIstWahr(global, "TextfelderanstattTextmarkeninWord", k.Textfelder);

    const QString excel = QStringLiteral("Excelvorlage");
    b.text(excel, "Name", k.Excelzellen.Name, {});
    b.text(excel, "Ansprechpartner", k.Excelzellen.Ansprechpartner, {});
    b.text(excel, "Strasse", k.Excelzellen.Strasse, {});
    b.text(excel, "Ort", k.Excelzellen.Ort, {});
    b.text(excel, "Fuehrungsdatum", k.Excelzellen.Fuehrungsdatum, {});

    const QString dienstplan = QStringLiteral("Dienstplan");
    // No default is passed here, because leerIstFalsch has a fixed fallback of its own: an empty
    // value is false.
    b.leerIstFalsch(dienstplan, "anrede", k.Dienstplan_anrede);
    b.text(dienstplan, "vorText", k.Dienstplan_vorText, {});
    b.text(dienstplan, "nachText", k.Dienstplan_nachText, {});
    b.leerIstFalsch(dienstplan, "Grussformel", k.Dienstplan_grussformel);

    const QString schichten = QStringLiteral("Schichten");
    b.text(schichten, "1von", k.Schicht1von, QStringLiteral("08:00"));
    b.text(schichten, "1bis", k.Schicht1bis, QStringLiteral("13:00"));
    b.text(schichten, "2von", k.Schicht2von, QStringLiteral("13:00"));
    b.text(schichten, "2bis", k.Schicht2bis, QStringLiteral("18:00"));

    b.schalter(QStringLiteral("user"), "SingleLogin", k.SingleLoginnutzen, false);

    const QString felder = QStringLiteral("Dienstplanfelder");
    TDienstplanfelder &d = k.Dienstplanfelder;
    b.schalter(felder, "Datum", d.Datum, true);
    b.schalter(felder, "Gruppenname", d.Gruppenname, true);
    b.schalter(felder, "Kategorie", d.Kategorie, true);
    b.schalter(felder, "Ansprechpartner", d.Ansprechpartner, true);
    b.schalter(felder, "Telefonnr", d.Telefonnr, true);
    b.schalter(felder, "Handynr", d.Handynr, true);
    b.schalter(felder, "Strasse", d.Strasse, true);
    b.schalter(felder, "Ort", d.Ort, true);
    b.schalter(felder, "Sprache", d.Sprache, true);
    b.schalter(felder, "Treffpunkt", d.Treffpunkt, true);
    b.schalter(felder, "Thema", d.Thema, true);
    b.schalter(felder, "teilnehmerzahl", d.teilnehmerzahl, true);
    b.schalter(felder, "Bemerkungen", d.Bemerkungen, true);
    b.schalter(felder, "gebuchterGuide", d.gebuchterGuide, true);
    b.schalter(felder, "Gesplittet", d.Gesplittet, true);
    b.schalter(felder, "altersstruktur", d.altersstruktur, true);

    const QString datenschutz = QStringLiteral("Datenschutz");
    b.schalter(datenschutz, "aktiv", k.Datenschutzaktiv, false);
    b.zahl(datenschutz, "Tage", k.DatenschutzTage, 14);
    b.schalter(datenschutz, "DatenschutzFeldName", k.DatenschutzFeldName, true);
    b.schalter(datenschutz, "DatenschutzFeldVorname", k.DatenschutzFeldVorname, true);
    b.schalter(datenschutz, "DatenschutzFeldAdresseprivat", k.DatenschutzFeldAdresseprivat, true);
    b.schalter(datenschutz, "DatenschutzFeldAdressedienstlich", k.DatenschutzFeldAdressedienstlich, false);
    b.schalter(datenschutz, "DatenschutzFeldKommunikationprivat", k.DatenschutzFeldKommunikationprivat, true);
    b.schalter(datenschutz, "DatenschutzFeldKommunikationdienstlich", k.DatenschutzFeldKommunikationdienstlich, false);
    b.schalter(datenschutz, "DatenschutzFeldGruppenprofil", k.DatenschutzFeldGruppenprofil, true);
    b.schalter(datenschutz, "DatenschutzFeldAnsprechpartner", k.DatenschutzFeldAnsprechpartner, true);
    b.schalter(datenschutz, "DatenschutzFeldBuchungsnummer", k.DatenschutzFeldBuchungsnummer, false);
    b.schalter(datenschutz, "DatenschutzFeldZahlungsart", k.DatenschutzFeldZahlungsart, false);
    b.schalter(datenschutz, "DatenschutzFeldPreis", k.DatenschutzFeldPreis, false);
    b.schalter(datenschutz, "DatenschutzFeldAltersstruktur", k.DatenschutzFeldAltersstruktur, false);

    const QString gruppen = QStringLiteral("Gruppen");
    // The one default that depends on the installation: Konfigurationladen passes true for a
    // single value of Einrichtung and false for the others. A value present in the file takes
    // precedence over it.
    b.schalter(gruppen, "Telefonfaxhandynummernpruefen", k.Telefonfaxhandynummernpruefen, ravenlund);
    b.schalter(gruppen, "excelviaole", k.excelviaole, false);
    b.schalter(gruppen, "Gruppenmaskendragndrop", k.Gruppenmaskendragndrop, false);
    b.schalter(gruppen, "Gruppenverteilermittelsundverknuepfen", k.Gruppenverteilermittelsundverknuepfen, false);

    b.schalter(QStringLiteral("Kalender"), "Themenfarben", k.KalenderThemenfarben, false);

    const QString export_ = QStringLiteral("Export");
    b.ordner(export_, "NewSystemAblagePfad", k.ExportNewSystemAblagePfad, QStringLiteral("Velmor-Export"), true);
    // Takes neither section nor key, because this number may live in the database and has its own
    // rules for reading and writing in the two visitors.
    b.exportnummer(k.ExportNewSystemlaufendeDateinummer);
    b.text(export_, "NewSystemFaelligkeitinTagen", k.ExportNewSystemFaelligkeitinTagen, QStringLiteral("14"));
    b.text(export_, "NewSystemKostentraeger", k.ExportNewSystemKostentraeger, {});

    b.text(QStringLiteral("Statistikeingabe"), "StatieingabeGrundlageStandort", k.StatieingabeGrundlageStandort,
           QStringLiteral("Dokuzentrum"));
}

// The reading visitor: each method fills the field it gets by reference. Its method names and
// parameter order must match those of Schreiber, since Dateischluessel is compiled against both; a
// method missing in one of them stops the build.
struct Leser
{
    // Only a reference, so the IniDatei must outlive the visitor; in Konfigurationladen both are
    // locals and the file object is declared first.
    const IniDatei &ini;

    void zahl(const QString &a, const char *s, int &feld, int vorgabe)
    {
        feld = ini.readInteger(a, QLatin1String(s), vorgabe);
    }
    void schalter(const QString &a, const char *s, bool &feld, bool vorgabe)
    {
        feld = ini.readBool(a, QLatin1String(s), vorgabe);
    }
    void text(const QString &a, const char *s, QString &feld, const QString &vorgabe)
    {
        feld = ini.readString(a, QLatin1String(s), vorgabe);
    }
    void ordner(const QString &a, const char *s, QString &feld, const QString &name, bool leerIstVorgabe)
    {
        // The record receives the mapped folder, not the raw text. After loading "f:\Ablage" the
        // next save therefore writes the folder in the user's documents back to the file.
        feld = Ordnereinstellung(ini.readString(a, QLatin1String(s)), name, leerIstVorgabe);
    }
    void exportnummer(QString &feld) { feld = Exportnummertext(); }
    // A value that is present but no valid time gives the second time.
    void zeit(const QString &a, const char *s, QTime &feld, QTime vorgabe, QTime ungueltig)
    {
        // The default travels as text through the same parser as a stored value: 0:30 becomes
        // "00:30:00" and is read back, so only a text that fails to parse reaches the second time.
        const QString wert = ini.readString(a, QLatin1String(s), vorgabe.toString(QStringLiteral("HH:mm:ss")));
        feld = Zeittextlesen(wert).value_or(ungueltig);
    }
    // True exactly for the value "1"; missing, empty or any other value is false.
    void nurEinsIstWahr(const QString &a, const char *s, bool &feld)
    {
        // Compared as text, so "true" or "01" is false here, although other switches go through
        // readBool.
        feld = ini.readString(a, QLatin1String(s), QStringLiteral("0")) == u"1";
    }
    // An empty value is false, any other is read as a Boolean.
    void leerIstFalsch(const QString &a, const char *s, bool &feld)
    {
        // The test for empty comes first, so readBool is asked only when there is something to
        // interpret.
        feld = !ini.readString(a, QLatin1String(s)).isEmpty() && ini.readBool(a, QLatin1String(s), false);
    }
};

// The writing visitor. It takes the defaults only to match the calls in Dateischluessel and
// ignores them, so the flag that picks a default has no effect on a save.
struct Schreiber
{
    IniDatei &ini;

    void zahl(const QString &a, const char *s, int feld, int) { ini.writeInteger(a, QLatin1String(s), feld); }
    void schalter(const QString &a, const char *s, bool feld, bool) { ini.writeBool(a, QLatin1String(s), feld); }
    void text(const QString &a, const char *s, const QString &feld, const QString &)
    {
        ini.writeString(a, QLatin1String(s), feld);
    }
    void ordner(const QString &a, const char *s, const QString &feld, const QString &, bool)
    {
        ini.writeString(a, QLatin1String(s), feld);
    }
    // Other workstations advance the number: it is written only when it was
    // changed here since it was read (in the settings window).
    void exportnummer(const QString &feld)
    {
        // The texts are compared, not the numbers: "007" against a remembered "7" counts as a
        // change. With "41" loaded and left alone, a file that another workstation has moved to
        // "45" keeps its "45".
        if (feld == geladeneExportnummer)
            return;
        // The file is written even when the counter lives in the database, because
        // Exportnummertext looks at the file's text first. If the file still held "7a" after a
        // change to "50", the counter would not be consulted.
        ini.writeString(exportabschnitt, exportnummerschluessel, feld);
        if (Nummernkreiseindatenbank() && Exportnummerganz(feld))
            Nummernkreissetzen(Exportnummernkreis(), feld.toInt());
        // The value just stored becomes the new reference, so a second save without an edit writes
        // nothing.
        geladeneExportnummer = feld;
    }
    void zeit(const QString &a, const char *s, QTime feld, QTime, QTime)
    {
        ini.writeString(a, QLatin1String(s), feld.toString(QStringLiteral("HH:mm:ss")));
    }
    // nurEinsIstWahr reads nothing but "1" as true, so a saved true survives only as long as
    // writeBool stores it in that form.
    void nurEinsIstWahr(const QString &a, const char *s, bool feld) { ini.writeBool(a, QLatin1String(s), feld); }
    void leerIstFalsch(const QString &a, const char *s, bool feld) { ini.writeBool(a, QLatin1String(s), feld); }
};

// QSettings cannot be copied or moved; this works because the returned temporary is built directly
// in the caller's variable. Returning a named local instead would not compile.
QSettings registry()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Dorvald Software"),
                     QStringLiteral("Velmor"));
}

// An integer registry value; one that is missing or of another type gives the default.
qint64 registryzahl(const QSettings &s, const QString &name, qint64 vorgabe)
{
    // The range covers a 32-bit value in signed or unsigned form, since a colour may be stored
    // either way: 4278190095 and -16777201 both become 0xFF00000F when cast to TColor. Anything
    // wider gives the default.
    const QVariant wert = s.value(name);
    bool ok = false;
    const qint64 zahl = wert.toLongLong(&ok);
    return ok && zahl >= std::numeric_limits<qint32>::min() && zahl <= std::numeric_limits<quint32>::max() ? zahl
                                                                                                              : vorgabe;
}

const QString buchungsnummernabschnitt = QStringLiteral("Buchungsnr");

// The booking-number counter as this program last read or wrote it.
int geladenerZaehler = 0;

// Writes the three settings beside the counter, but not the counter itself. The caller must
// already hold the lock on the file, as Buchungsnummerspeichern does; false means that the
// collected changes could not be stored.
bool buchungsnummernschreiben()
{
    IniDatei ini(Konfigurationsdatei());
    ini.beginUpdate();
    ini.writeBool(buchungsnummernabschnitt, QStringLiteral("automatisch"), Globalkonfig.buchungsnrautomatisch);
    ini.writeInteger(buchungsnummernabschnitt, QStringLiteral("Trenner"), Globalkonfig.buchungsnrtrenner);
    ini.writeInteger(buchungsnummernabschnitt, QStringLiteral("Jahr"), Globalkonfig.buchungsnrjahr);
    return ini.endUpdate();
}

} // namespace

// The name is simply appended, so Programmpfad() has to end with a separator.
QString Konfigurationsdatei() { return Programmpfad() + QStringLiteral("config.ini"); }

// Only works out a path; nothing is created or checked on disk, which is left to
// Ordnerbereitstellen.
QString Ordnereinstellung(const QString &wert, const QString &name, bool leerIstVorgabe)
{
    // After both levels of escaping the pattern is a letter with a colon, or two backslashes, at
    // the start of the text. It is static so that it is compiled once.
    static const QRegularExpression windows(QStringLiteral("^([A-Za-z]:|\\\\\\\\)"));
    const QString ordner = wert.trimmed();
    // The condition picks its test by whether the value is empty. " /srv/export " returns trimmed
    // as "/srv/export"; "c:\Export" goes on to the documents folder; an empty value goes on only
    // with leerIstVorgabe.
    if (ordner.isEmpty() ? !leerIstVorgabe : !windows.match(ordner).hasMatch())
        return ordner;
    // Qt returns an empty text when it cannot determine the documents folder; the home folder then
    // serves, so that the result does not become a relative path.
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dokumente.isEmpty())
        dokumente = QDir::homePath();
    return QDir(dokumente).filePath(name);
}

// An empty result means success; any other is the message for the user. The blank and relative
// cases return before anything is created.
QString Ordnerbereitstellen(const QString &ordner, const QString &was)
{
    if (ordner.trimmed().isEmpty())
        return QStringLiteral("%1 ist nicht eingestellt.").arg(was);
    // Both values go into one arg() call, which replaces them in a single pass; chained calls
    // would treat a "%2" inside the first text as a placeholder.
    if (QDir::isRelativePath(ordner))
        return QStringLiteral("%1 \"%2\" ist kein vollständiger Pfad.").arg(was, QDir::toNativeSeparators(ordner));
    // The result of mkpath is not needed here: the check below looks at what is on disk
    // afterwards, and so also covers a file of that name or a folder without write permission.
    if (!QFileInfo::exists(ordner))
        QDir().mkpath(ordner);
    // Built after mkpath, because a QFileInfo caches what it has found and an earlier object could
    // still report the folder as missing.
    const QFileInfo neu(ordner);
    if (neu.isDir() && neu.isWritable())
        return {};
    return QStringLiteral("%1 \"%2\" ist nicht vorhanden oder nicht beschreibbar.")
        .arg(was, QDir::toNativeSeparators(ordner));
}

QString Einstellungsort(const QString &seite, const QString &feld)
{
    return QStringLiteral("Einzustellen in \"Konfiguration\", Seite \"%1\", Feld \"%2\".").arg(seite, feld);
}

// Replaces the stored settings in Globalkonfig, including edits not yet saved, but leaves the
// login's fields and the SQL fields alone. It also renews the remembered export and booking
// numbers that the next save compares with.
void Konfigurationladen()
{
    const IniDatei ini(Konfigurationsdatei());
    Zeitformatesetzen(QStringLiteral("hh:mm:ss"));
    Leser leser{ini};
    Dateischluessel(Globalkonfig, leser, Einrichtunglesen() == u"Ravenlund");
    Globalkonfig.AnsprechpartnerimHausFuehrungRaumMailadresse.clear();
    Registryfarbenlesen();
    Buchungsnummerladen();
}

// Saves in three stages: the file's settings, the registry, then the booking numbers. An exception
// ends the sequence without undoing earlier stages, so after a failure in the last one the other
// settings are already stored.
void Konfigurationspeichern()
{
    IniDatei ini(Konfigurationsdatei());
    Zeitformatesetzen(QStringLiteral("hh:mm:ss"));
    // Collects the many writes that follow; endUpdate then reports with one result whether they
    // could be stored, so the single calls need no check.
    ini.beginUpdate();
    Schreiber schreiber{ini};
    // The flag only selects a default, which Schreiber ignores; false is as good as true here.
    Dateischluessel(Globalkonfig, schreiber, false);
    if (!ini.endUpdate())
        throw Konfigurationsfehler(
            QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.\n%1").arg(ini.errorString()).toStdString());
    Registryfarbenschreiben();
    if (!Buchungsnummerspeichern())
        throw Konfigurationsfehler(
            QStringLiteral("Die Einstellungen der Buchungsnummern konnten nicht in „%1“ gespeichert werden.")
                .arg(Konfigurationsdatei())
                .toStdString());
}

Nummernkreis Buchungsnummernkreis()
{
    return {Konfigurationsdatei(), buchungsnummernabschnitt, QStringLiteral("Buchungsnr"), Buchungsnummerwartezeit};
}

Nummernkreis Exportnummernkreis()
{
    return {Konfigurationsdatei(), exportabschnitt, exportnummerschluessel, Buchungsnummerwartezeit};
}

// The two tests complement each other: toInt rejects numbers beyond the int range such as
// "2147483648", which consist of digits only, while the digit test rejects "-7" or " 7", which
// toInt would accept.
bool Exportnummerganz(const QString &text)
{
    bool ganz = false;
    text.toInt(&ganz);
    return ganz && !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// Overwrites an unsaved edit of the number in the record. Exportnummertext renews the remembered
// value as well, so the refreshed number does not look like a change at the next save.
void Exportnummerladen()
{
    Globalkonfig.ExportNewSystemlaufendeDateinummer = Exportnummertext();
}

void Buchungsnummerladen()
{
    const IniDatei ini(Konfigurationsdatei());
    Globalkonfig.buchungsnrautomatisch = ini.readBool(buchungsnummernabschnitt, QStringLiteral("automatisch"), false);
    // Goes through the Nummernkreis rather than the open file, because on a shared server the
    // valid counter is in the database.
    Globalkonfig.buchungsnr = Nummernkreislesen(Buchungsnummernkreis(), 0);
    Globalkonfig.buchungsnrtrenner = ini.readInteger(buchungsnummernabschnitt, QStringLiteral("Trenner"), 3);
    Globalkonfig.buchungsnrjahr = ini.readInteger(buchungsnummernabschnitt, QStringLiteral("Jahr"), 2);
    // Must follow the reading of the counter; Buchungsnummerspeichern treats any difference from
    // this value as a deliberate change.
    geladenerZaehler = Globalkonfig.buchungsnr;
}

// Other workstations advance the counter meanwhile: it is written only when
// it was changed here on purpose (in the settings window).
bool Buchungsnummerspeichern()
{
    // With 120 loaded and another workstation now at 125, an untouched 120 is not written and 125
    // remains. If the user enters 200, that differs from 120 and is stored.
    if (Globalkonfig.buchungsnr != geladenerZaehler) {
        if (!Nummernkreissetzen(Buchungsnummernkreis(), Globalkonfig.buchungsnr))
            return false;
        // Reached only after the counter was stored; after a failure the old reference stays, so
        // the next save tries again.
        geladenerZaehler = Globalkonfig.buchungsnr;
    }
    // The lock object lives to the end of the function and so spans the write below. Without the
    // lock nothing is written and the result is false, though a changed counter may already have
    // been stored above.
    const IniSperre sperre(Konfigurationsdatei(), Buchungsnummerwartezeit);
    return sperre.gesperrt() && buchungsnummernschreiben();
}

// Has to be called on its own: Dateischluessel does not contain this section, so
// Konfigurationladen neither fills nor resets these fields.
void SQLVerbindungsdatenlesen()
{
    const IniDatei ini(Konfigurationsdatei());
    const QString sql = QStringLiteral("SQL");
    Globalkonfig.SQLServer = ini.readString(sql, QStringLiteral("Server"));
    Globalkonfig.SQLUser = ini.readString(sql, QStringLiteral("User"), QStringLiteral("root"));
    // The file holds the password enciphered, and the record receives the deciphered text. It can
    // be read only with the installation key it was enciphered with.
    Globalkonfig.SQLKennwort = DecryptText(ini.readString(sql, QStringLiteral("Kennwort")), Installationsschluessel());
    Globalkonfig.SQLProvider = ini.readString(sql, QStringLiteral("Provider"), QStringLiteral("MySQL"));
    Globalkonfig.SQLDatabase = ini.readString(sql, QStringLiteral("Datenbankname"), QStringLiteral("velmor"));
}

QString Einrichtunglesen()
{
    return IniDatei(Konfigurationsdatei()).readString(QStringLiteral("global"), QStringLiteral("Einrichtung"));
}

void Registryfarbenlesen()
{
    const QSettings s = registry();
    // The defaults follow the TColor format: 0x00C0C0C0 is an RGB value with C0 for blue, green
    // and red, 0xFF00000F the system colour with number 0F.
    Globalkonfig.Gruppenlistenhintergrundfarbe2 =
        TColor(registryzahl(s, QStringLiteral("Gruppenlistenhintergrundfarbe2"), 0x00C0C0C0));
    Globalkonfig.Gruppenmaskenhintergrundfarbe =
        TColor(registryzahl(s, QStringLiteral("Gruppenmaskenhintergrundfarbe"), 0xFF00000F));
    // Stored as a number: 0 is false, any other accepted value true, and a missing one gives 1 and
    // so true.
    Globalkonfig.Listendruckgrau = registryzahl(s, QStringLiteral("Listendruckgrau"), 1) != 0;
}

void Registryfarbenschreiben()
{
    QSettings s = registry();
    s.setValue(QStringLiteral("Gruppenlistenhintergrundfarbe2"), Globalkonfig.Gruppenlistenhintergrundfarbe2);
    s.setValue(QStringLiteral("Gruppenmaskenhintergrundfarbe"), Globalkonfig.Gruppenmaskenhintergrundfarbe);
    s.setValue(QStringLiteral("Listendruckgrau"), Globalkonfig.Listendruckgrau ? 1 : 0);
    // setValue only buffers the change. Without sync() the status below could still be NoError
    // although the values had not been written.
    s.sync();
    if (s.status() != QSettings::NoError)
        throw Konfigurationsfehler(QStringLiteral("Die Farbeinstellungen konnten nicht in „%1“ gespeichert werden.")
                                       .arg(s.fileName())
                                       .toStdString());
}

QString Standarddruckerlesen()
{
    // The printer list needs the graphical application.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return {};
    return QPrinterInfo::defaultPrinterName();
}

QString Ausgabedruckername()
{
    // An installed printer must match this name exactly. The check for a graphical application
    // stands before the query of the printer list, which needs one; if a test fails, the system's
    // default printer is used and the setting stays as it is.
    const QString gewaehlt = Globalkonfig.standarddrucker;
    if (!gewaehlt.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QPrinterInfo::availablePrinterNames().contains(gewaehlt))
        return gewaehlt;
    return Standarddruckerlesen();
}
