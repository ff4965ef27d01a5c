/*
 * Checks IniDatei, a reader and writer for INI files, against a real file in a temporary folder. A
 * test usually puts raw bytes on disk, opens an IniDatei on the same path, calls it and then
 * compares either the raw bytes or what a second, fresh IniDatei reads; the fresh object matters
 * because the first one could answer from memory. The path is shared, and init() deletes the file
 * there before each test function and each data row, so no test depends on what another left
 * behind.
 */
#include "data/IniDatei.h"

#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestIniDatei : public QObject
{
    Q_OBJECT

    QTemporaryDir ordner;
    QString pfad;

    // QVERIFY leaves only this helper when opening fails: the failure is recorded, but the calling
    // test runs on. Leaving the function closes the file, so the bytes are on disk before an
    // IniDatei opens it.
    void schreibeDatei(const QByteArray &inhalt)
    {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(inhalt);
    }
    // Opened without the Text flag, so \r\n and \n stay distinct in comparisons. A missing file
    // gives the same empty array as an empty one; use QFile::exists to tell them apart.
    QByteArray dateiinhalt()
    {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
    }

    // Several tests compare against these exact bytes, so a change here moves their expected
    // results. Zahl and zahl, like [Global] and [GLOBAL], differ only in case and therefore count
    // as duplicates.
    const QByteArray beispiel = "; Einstellungen\r\n"
                                "[Global]\r\n"
                                "  Einrichtung =  Museum am Fluss  \r\n"
                                "Zeile ohne Gleichheitszeichen\r\n"
                                ";Kommentar=1\r\n"
                                "Zahl=42\r\n"
                                "zahl=7\r\n"
                                "Hex=$FF\r\n"
                                "Kommazahl=1.5\r\n"
                                "Leer=\r\n"
                                "Zitat=\"  Abstand  \"\r\n"
                                "\r\n"
                                "[Unbekannt]\r\n"
                                "x=1\r\n"
                                "[GLOBAL]\r\n"
                                "Einrichtung=Zweites Vorkommen\r\n"
                                "Nur hier=ja\r\n";

private slots:
    void init()
    {
        pfad = ordner.filePath(QStringLiteral("config.ini"));
        QFile::remove(pfad);
    }

    // lesen() passes "fehlt" as the default, so a row expecting "fehlt" means the key was not
    // found. That also separates the empty value of Leer from a missing key.
    void lesen_data()
    {
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Abschnitt und Schlüssel in anderer Schreibung")
            << "global" << "EINRICHTUNG" << "Museum am Fluss";
        QTest::newRow("doppelter Schlüssel: der erste gilt") << "Global" << "ZAHL" << "42";
        QTest::newRow("doppelter Abschnitt: der erste gilt") << "global" << "Nur hier" << "fehlt";
        QTest::newRow("leerer Wert ist vorhanden") << "Global" << "Leer" << "";
        QTest::newRow("Anführungszeichen fallen weg") << "Global" << "Zitat" << "  Abstand  ";
        QTest::newRow("Zeile ohne Gleichheitszeichen ist kein Schlüssel")
            << "Global" << "Zeile ohne Gleichheitszeichen" << "fehlt";
        QTest::newRow("Kommentar ist kein Schlüssel") << "Global" << ";Kommentar" << "fehlt";
    }
    void lesen()
    {
        QFETCH(QString, abschnitt);
        QFETCH(QString, schluessel);
        QFETCH(QString, erwartet);
        schreibeDatei(beispiel);
        QCOMPARE(IniDatei(pfad).readString(abschnitt, schluessel, QStringLiteral("fehlt")), erwartet);
    }

    // The default -5 equals no number in the file, so it shows up only when the text was rejected:
    // $FF is read as 255, while 1.5 is not cut down to 1. The switch is true in each row, either
    // from a nonzero number or from the default; schalterNullIstFalsch() covers false.
    void ganzzahlenUndSchalter_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<int>("zahl");
        QTest::addColumn<bool>("schalter");
        QTest::newRow("Zahl") << "Zahl" << 42 << true;
        QTest::newRow("hexadezimal") << "Hex" << 255 << true;
        QTest::newRow("Kommazahl gibt die Vorgabe") << "Kommazahl" << -5 << true;
        QTest::newRow("Text gibt die Vorgabe") << "Einrichtung" << -5 << true;
        QTest::newRow("leer gibt die Vorgabe") << "Leer" << -5 << true;
        QTest::newRow("fehlend gibt die Vorgabe") << "gibt es nicht" << -5 << true;
    }
    void ganzzahlenUndSchalter()
    {
        QFETCH(QString, schluessel);
        QFETCH(int, zahl);
        QFETCH(bool, schalter);
        schreibeDatei(beispiel);
        const IniDatei ini(pfad);
        QCOMPARE(ini.readInteger(QStringLiteral("Global"), schluessel, -5), zahl);
        QCOMPARE(ini.readBool(QStringLiteral("Global"), schluessel, true), schalter);
    }

    void schalterNullIstFalsch()
    {
        schreibeDatei("[a]\nnull=0\nzwei=2\nminus=-1\n");
        const IniDatei ini(pfad);
        QCOMPARE(ini.readBool("a", "null", true), false);
        QCOMPARE(ini.readBool("a", "zwei", false), true);
        QCOMPARE(ini.readBool("a", "minus", false), true);
        QCOMPARE(ini.readInteger("a", "minus", 0), -1);
    }

    void schreibenBehaeltAllesAndere()
    {
        schreibeDatei(beispiel);
        IniDatei ini(pfad);
        QVERIFY(ini.writeString("GLOBAL", "einrichtung", "Neu"));    // replaces the first occurrence
        QVERIFY(ini.writeBool("global", "Schalter", true));          // new key at the end of the first section
        QVERIFY(ini.writeInteger("Neuer Abschnitt", "Zahl", -3));
        QByteArray erwartet = beispiel;
        // The call passed "einrichtung", yet the line keeps the spelling from the file, while its
        // indentation and the blanks around the equals sign go. The entry of the same name in the
        // second [GLOBAL] stays as it is.
        erwartet.replace("  Einrichtung =  Museum am Fluss  ", "Einrichtung=Neu");
        // The new key goes after the last entry but before the blank line that separates
        // [Unbekannt].
        erwartet.replace("Zitat=\"  Abstand  \"\r\n", "Zitat=\"  Abstand  \"\r\nSchalter=1\r\n");
        erwartet += "\r\n[Neuer Abschnitt]\r\nZahl=-3\r\n";
        QCOMPARE(dateiinhalt(), erwartet);
        QVERIFY(ini.writeBool("global", "Schalter", false));
        QCOMPARE(IniDatei(pfad).readString("Global", "Schalter"), QStringLiteral("0"));
    }

    // Opening and reading a missing file must not create it; only the first write does. With no
    // existing line endings to follow, the new file uses \n, and no blank line precedes its first
    // section.
    void ersterSchreibvorgangLegtDateiAn()
    {
        IniDatei ini(pfad);
        QCOMPARE(ini.readString("a", "b", "vorgabe"), QStringLiteral("vorgabe"));
        QVERIFY(!ini.sectionExists("a"));
        QVERIFY(!QFile::exists(pfad));
        QVERIFY(ini.writeString("a", "b", "c"));
        QCOMPARE(dateiinhalt(), QByteArray("[a]\nb=c\n"));
    }

    void schluesselUndAbschnitteEntfernen()
    {
        schreibeDatei(beispiel);
        IniDatei ini(pfad);
        // Names come in file order, spelled as in their first occurrence. The duplicate zahl is
        // dropped, and Nur hier is missing because it belongs to the second [GLOBAL].
        QCOMPARE(ini.readSection("global"),
                 QStringList({"Einrichtung", "Zahl", "Hex", "Kommazahl", "Leer", "Zitat"}));
        QVERIFY(ini.deleteKey("global", "zahl"));
        QCOMPARE(ini.readString("global", "zahl"), QStringLiteral("7"));   // the duplicate comes forward
        // Erasing takes both [Global] and [GLOBAL]; otherwise the second would come forward the
        // way zahl=7 did. The opening comment stands ahead of any section and therefore stays.
        QVERIFY(ini.eraseSection("Global"));
        QVERIFY(!ini.sectionExists("global"));
        QVERIFY(ini.sectionExists("unbekannt"));
        QCOMPARE(dateiinhalt(), QByteArray("; Einstellungen\r\n[Unbekannt]\r\nx=1\r\n"));
    }

    void texteKommenUnveraendertZurueck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Umlaute") << "Überweisung für Jürgen";
        // The backslash followed by n must survive as two characters and not come back as a line
        // break, unlike the real line breaks in the row "mehrere Zeilen".
        QTest::newRow("Pfad") << "f:\\neu\\";
        QTest::newRow("Leerzeichen am Rand") << "  eingerückt ";
        QTest::newRow("in Anführungszeichen") << "\"zitiert\"";
        QTest::newRow("mehrere Zeilen") << "Liebe Guides,\nbitte beachten:\n\nEnde";
        QTest::newRow("Gleichheitszeichen") << "a=b";
    }
    void texteKommenUnveraendertZurueck()
    {
        QFETCH(QString, text);
        IniDatei ini(pfad);
        QVERIFY(ini.writeString("Dienstplan", "vorText", text));
        QVERIFY(ini.writeString("Dienstplan", "danach", "bleibt"));
        QCOMPARE(IniDatei(pfad).readString("Dienstplan", "vorText"), text);
        QCOMPARE(IniDatei(pfad).readString("Dienstplan", "danach"), QStringLiteral("bleibt"));
    }

    void kodierungen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        // The literal is split before the e because e is a hex digit and would otherwise be drawn
        // into \x9F.
        QTest::newRow("UTF-8 mit BOM") << QByteArray("\xEF\xBB\xBF[a]\nname=Gr\xC3\xBC\xC3\x9F" "e\n");
        // The bytes FC DF are not valid UTF-8, which lets a reader recognise that this file needs
        // another decoding.
        QTest::newRow("Latin-1") << QByteArray("[a]\nname=Gr\xFC\xDF" "e\n");
    }
    void kodierungen()
    {
        QFETCH(QByteArray, inhalt);
        schreibeDatei(inhalt);
        IniDatei ini(pfad);
        QCOMPARE(ini.readString("A", "Name"), QStringLiteral("Grüße"));
        QVERIFY(ini.writeString("a", "neu", "ä"));
        QCOMPARE(IniDatei(pfad).readString("A", "Name"), QStringLiteral("Grüße"));
        QCOMPARE(IniDatei(pfad).readString("A", "neu"), QStringLiteral("ä"));
    }

    void sammelschreibenSpeichertAmEnde()
    {
        IniDatei ini(pfad);
        ini.beginUpdate();
        ini.writeInteger("a", "eins", 1);
        ini.writeInteger("a", "zwei", 2);
        QCOMPARE(ini.readInteger("a", "eins", 0), 1);
        QVERIFY(!QFile::exists(pfad));
        QVERIFY(ini.endUpdate());
        QCOMPARE(IniDatei(pfad).readInteger("a", "zwei", 0), 2);
    }

    void badNamesAreRefusedAndTheFileNeverGrows_data()
    {
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("blank before section") << " Global" << "Schluessel";
        QTest::newRow("blank after section") << "Global " << "Schluessel";
        QTest::newRow("empty section") << "" << "Schluessel";
        QTest::newRow("bracket in section") << "Glo]bal" << "Schluessel";
        QTest::newRow("section starts with bracket") << "[Global" << "Schluessel";
        QTest::newRow("line break in section") << "Glo\nbal" << "Schluessel";
        QTest::newRow("key starts with semicolon") << "Global" << ";Schluessel";
        QTest::newRow("key starts with bracket") << "Global" << "[Schluessel";
        QTest::newRow("equals sign in key") << "Global" << "Schlüs=sel";
        // Names are matched without surrounding blanks, as the indented Einrichtung in beispiel
        // shows. A key written with them could not be found again, and each further write would
        // add another line.
        QTest::newRow("blank around key") << "Global" << " Schluessel ";
        QTest::newRow("empty key") << "Global" << "";
        QTest::newRow("line break in key") << "Global" << "Schlüs\nsel";
    }

    void badNamesAreRefusedAndTheFileNeverGrows()
    {
        QFETCH(QString, abschnitt);
        QFETCH(QString, schluessel);
        schreibeDatei("[Global]\nName=1\n");
        IniDatei ini(pfad);
        for (int i = 0; i < 2; ++i) {
            // ignoreMessage covers one message and fails the test if it does not arrive, so it is
            // set up again ahead of each refused write.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("IniDatei: Ungültiger Abschnitt"));
            QVERIFY(!ini.writeString(abschnitt, schluessel, "wert"));
            QVERIFY(ini.errorString().startsWith("Ungültiger Abschnitt"));
        }
        ini.beginUpdate();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("IniDatei: Ungültiger Abschnitt"));
        ini.writeString(abschnitt, schluessel, "wert");
        ini.writeString("Global", "Name", "2");
        // One refused entry makes endUpdate() report false, but the good entry of the batch is
        // still saved. A false result therefore does not mean an unchanged file.
        QVERIFY(!ini.endUpdate());
        QCOMPARE(dateiinhalt(), QByteArray("[Global]\nName=2\n"));
    }

    void writesKeepWhatOthersWroteMeanwhile()
    {
        schreibeDatei("[Buchungsnr]\nBuchungsnr=7\n[TabReihenfolge_X]\nAnzahl=1\n");
        IniDatei fenster(pfad);   // e.g. the settings window, which read the file a while ago
        fenster.beginUpdate();
        fenster.writeString("global", "Einrichtung", "Museum");
        fenster.eraseSection("TabReihenfolge_X");
        // Meanwhile another workstation takes a number and writes its own keys.
        IniDatei anderer(pfad);
        QVERIFY(anderer.writeInteger("Buchungsnr", "Buchungsnr", 8));
        QVERIFY(anderer.writeString("user", "lastuser", "mbecker"));
        // endUpdate() has to apply only the changes made through fenster to the file as it is now.
        // Writing back the copy read earlier would reset the number from 8 to 7 and lose lastuser.
        QVERIFY(fenster.endUpdate());
        const IniDatei jetzt(pfad);
        QCOMPARE(jetzt.readInteger("Buchungsnr", "Buchungsnr", 0), 8);
        QCOMPARE(jetzt.readString("user", "lastuser"), QString("mbecker"));
        QCOMPARE(jetzt.readString("global", "Einrichtung"), QString("Museum"));
        QVERIFY(!jetzt.sectionExists("TabReihenfolge_X"));
    }

    void writesWaitForTheLockOfAnotherWorkstation()
    {
        schreibeDatei("[a]\nb=1\n");
        QLockFile andere(pfad + ".lock");   // held by another workstation
        QVERIFY(andere.tryLock(0));
        // The waiting time is a static value that outlives this test, so the old one is kept and
        // put back below.
        const int vorher = std::exchange(IniSperre::standardwartezeit, 100);
        IniDatei ini(pfad);
        QVERIFY(!ini.writeString("a", "b", "2"));
        QVERIFY2(ini.errorString().contains("anderer Arbeitsplatz"), qPrintable(ini.errorString()));
        QCOMPARE(dateiinhalt(), QByteArray("[a]\nb=1\n"));
        andere.unlock();
        QVERIFY(ini.writeString("a", "b", "2"));
        IniSperre::standardwartezeit = vorher;
        QCOMPARE(dateiinhalt(), QByteArray("[a]\nb=2\n"));
    }

    // The folder fehlt does not exist, and the writer is expected to report that instead of
    // creating it.
    void schreibfehlerWirdGemeldet()
    {
        IniDatei ini(ordner.filePath(QStringLiteral("fehlt/config.ini")));
        QVERIFY(!ini.writeString("a", "b", "c"));
        QVERIFY(ini.errorString().contains(QStringLiteral("konnte nicht geschrieben werden")));
    }
};

QTEST_GUILESS_MAIN(TestIniDatei)
#include "tst_inidatei.moc"
