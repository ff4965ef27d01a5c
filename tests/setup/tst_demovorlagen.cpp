// The demo's document templates: a Word template whose merge fields and
// bookmarks the letters fill, and an Excel template that opens as a workbook.

#include "Docxleser.h"
#include "Xlsxleser.h"
#include "output/Excelausgabe.h"
#include "output/Wordfuellen.h"
#include "setup/Demodaten.h"

#include <QTemporaryDir>
#include <QtTest>

// The templates are written once into a temporary folder that goes away with the object. The tests
// that fill a template write the result to a file of their own, so the template stays as it is for
// the others.
class TestDemovorlagen : public QObject
{
    Q_OBJECT
    QTemporaryDir m_ordner;

    QString pfad(const QString &name) const { return m_ordner.filePath(name); }

private slots:
    void initTestCase()
    {
        QString fehler;
        QVERIFY2(Demovorlagenanlegen(m_ordner.path(), &fehler), qPrintable(fehler));
    }

    void wordvorlageMitSerienfeldern()
    {
        const QString vorlage = pfad("Wordvorlagen/Buchungsbestätigung.docx");
        // A result of 0 or more counts as success here; whether the fields were really filled is
        // seen from the paragraphs read back.
        QVERIFY(Wordplatzhalterfuellen(vorlage, pfad("brief.docx"),
                                       {{"themenname", "Stadtrundgang"}, {"buchungsnr_Herkunft", "26-0042"},
                                        {"briefanrede", "Sehr geehrte Frau"}, {"name", "Kunz"}})
                >= 0);
        const QStringList absaetze = Docxabsaetze(pfad("brief.docx"));
        QVERIFY(absaetze.contains("Buchungsbestätigung Nr. 26-0042"));
        // Two fields, briefanrede and name, meet in one paragraph; neither value brings the blank
        // between them.
        QVERIFY(absaetze.contains("Sehr geehrte Frau Kunz"));
        // The topic may stand inside a longer sentence, so it is looked for in the joined
        // paragraphs, together with its quotation marks.
        QVERIFY(absaetze.join('\n').contains("„Stadtrundgang“"));
    }

    void wordvorlageMitTextmarken()
    {
        const QString vorlage = pfad("Wordvorlagen/Buchungsbestätigung.docx");
        QVERIFY(Wordtextmarkenfuellen(vorlage, pfad("textmarken.docx"),
                                      {{"Name", "Schule am Park", true, true}, {"Ort", "10115 Berlin", false, true},
                                       {"Thema", "Stadtrundgang"}})
                >= 0);
        const QStringList absaetze = Docxabsaetze(pfad("textmarken.docx"));
        // contains() compares whole paragraphs, so nothing else may stand beside a bookmark's
        // text.
        QVERIFY(absaetze.contains("Schule am Park"));
        QVERIFY(absaetze.contains("10115 Berlin"));
        QVERIFY(absaetze.contains("Stadtrundgang"));
    }

    void excelvorlage()
    {
        Xlsxblatt blatt;
        QString fehler;
        QVERIFY2(Xlsxlesen(pfad("Excelvorlagen/Anmeldung.xlsx"), blatt, &fehler), qPrintable(fehler));
        QCOMPARE(blatt.text("A1"), QString("Anmeldung zur Führung"));
        QCOMPARE(blatt.text("A3"), QString("Name:"));
    }

    // The cells the demo's settings name are the ones beside the template's titles.
    void excelvorlageFuellenNachDenDemoeinstellungen()
    {
        QVector<std::pair<QString, QString>> zellen;
        // Each cell gets the name of its own setting, such as <Name>, so a value in the wrong cell
        // is noticed.
        for (const auto &[einstellung, zelle] : Demoexcelzellen())
            zellen.append({zelle, "<" + einstellung + ">"});
        // Five, as many as the titles below; the loop at the end would also pass on an empty list.
        QCOMPARE(zellen.size(), 5);
        QString fehler;
        QVERIFY2(Excelvorlagefuellen(pfad("Excelvorlagen/Anmeldung.xlsx"), pfad("gefuellt.xlsx"), zellen, &fehler),
                 qPrintable(fehler));
        Xlsxblatt blatt;
        QVERIFY2(Xlsxlesen(pfad("gefuellt.xlsx"), blatt, &fehler), qPrintable(fehler));
        const QHash<QString, QString> titel{{"Name", "Name:"}, {"Ansprechpartner", "Ansprechpartner:"},
                                            {"Strasse", "Straße:"}, {"Ort", "Ort:"},
                                            {"Fuehrungsdatum", "Datum der Führung:"}};
        for (const auto &[einstellung, zelle] : Demoexcelzellen()) {
            QCOMPARE(blatt.text(zelle), "<" + einstellung + ">");
            // mid(1) drops the column letter, so B3 would give row 3 and the title in A3. This
            // holds for columns of one letter only.
            QCOMPARE(blatt.text("A" + zelle.mid(1)), titel.value(einstellung));
        }
    }
};

QTEST_MAIN(TestDemovorlagen)
#include "tst_demovorlagen.moc"
