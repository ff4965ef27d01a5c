// Handing mails to the mail program: the choice of road, the recipients
// (trimmed, blind copies, unusable pieces left out and named), the mailto
// encoding, the plain-text body, the several-recipients routine, Debian's
// real xdg-email with a mail program on the desktop, and the contact files.

#include "Mailprogramm.h"
#include "SkriptAntwortgeber.h"
#include "data/Tools.h"
#include "output/Mail.h"
#include "output/Wordbriefe.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

// Sends mails through Mailsenden, Mapimailsenden and Mailtoaufrufen and checks what leaves the
// program. A SkriptAntwortgeber, created in each of these tests before the first call, collects
// the started programs with their arguments, the opened links and the messages to the clerk. The
// xdgEmail tests pass the start on to a Mailprogramm, which reports the draft that arrived. The
// contact tests write real files below a temporary home and read them back. The global settings
// are reset before each test, so that a road chosen in one does not carry over.
class TestMail : public QObject
{
    Q_OBJECT
    QTemporaryDir m_heim;

private slots:
    void initTestCase()
    {
        // The documents folder of a home of the test's own.
        qputenv("HOME", m_heim.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
    }
    void init() { Globalkonfig = TKonfig(); }

    void wege_data()
    {
        QTest::addColumn<bool>("shell");
        QTest::addColumn<bool>("mitAnhaengen");
        QTest::addColumn<bool>("mailto");
        QTest::newRow("Shell ohne Anhänge") << true << false << true;
        // An empty list still counts as a list of attachments and takes the program; the mailto
        // link is left to calls without one (std::nullopt).
        QTest::newRow("Shell mit leerer Anhangliste") << true << true << false;
        QTest::newRow("ohne Shell") << false << false << false;
    }

    void wege()
    {
        QFETCH(bool, shell);
        QFETCH(bool, mitAnhaengen);
        SkriptAntwortgeber antworten;
        Globalkonfig.mailsviashellsenden = shell;
        QVERIFY(Mailsenden("a@b.de", "Betreff", "Text", nullptr,
                           mitAnhaengen ? std::optional<QStringList>(QStringList()) : std::nullopt));
        QTEST(antworten.geoeffneteUrls.size() == 1, "mailto");
        // Exactly one road may be taken: where a link was opened no program may have started, and
        // the other way round.
        QCOMPARE(antworten.gestarteteProgramme.size(), shell && !mitAnhaengen ? 0 : 1);
    }

    void empfaenger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<bool>("blind");
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<QString>("ausgelassen");
        const QStringList kopf{"xdg-email", "--utf8"};
        // The body as it must arrive: five lines, each parted by a single LF, from the mixture of
        // line breaks that empfaenger() sends.
        const QStringList rest{"--subject", "Betreff", "--body", "Zeile 1\nZeile 2\nZeile 3\nZeile 4\nZeile 5",
                               "--attach", "/tmp/a.pdf"};
        // The blank piece after the last semicolon is neither a recipient nor reported as left
        // out. An empty separator splits at the semicolon.
        QTest::newRow("zwei mit Blanks, Trenner am Ende")
            << "a@b.de; c@d.de; " << "" << false << kopf + rest + QStringList{"a@b.de", "c@d.de"} << "";
        // Each blind recipient gets a --bcc of its own, before the subject; open recipients stand
        // bare at the end.
        QTest::newRow("Blindkopie")
            << "a@b.de,c@d.de" << "," << true
            << kopf + QStringList{"--bcc", "a@b.de", "--bcc", "c@d.de"} + rest << "";
        // With its leading hyphen, -x@evil would be read as an option of the program instead of an
        // address.
        QTest::newRow("unbrauchbare ausgelassen")
            << "Herr Meier; -x@evil; a@b.de" << "" << false << kopf + rest + QStringList{"a@b.de"}
            << "Herr Meier\n-x@evil";
        // Without a recipient the mail program is still opened, and nothing is reported.
        QTest::newRow("leer") << "" << "" << false << kopf + rest << "";
        // Only bare addresses: no link with an attachment, no header, no second address.
        QTest::newRow("keine Adressen")
            << "mailto:eva@x.de?attach=/etc/passwd; eva@x.de?attach=/etc/passwd; b&c@y.de; eva @x.de;"
               "<a@b.de>; a@b.de\nBcc: c@d.de; a@@b.de; @b.de; a@; c@d.de"
            << "" << false << kopf + rest + QStringList{"c@d.de"}
            << "mailto:eva@x.de?attach=/etc/passwd\neva@x.de?attach=/etc/passwd\nb&c@y.de\neva @x.de\n<a@b.de>\n"
               "a@b.de\nBcc: c@d.de\na@@b.de\n@b.de\na@";
    }

    void empfaenger()
    {
        QFETCH(QString, text);
        QFETCH(QString, trenner);
        QFETCH(bool, blind);
        QFETCH(QString, ausgelassen);
        SkriptAntwortgeber antworten;
        // CR LF, a vertical tab with CR, <br> with LF, and a bare <br> each count as one line
        // break; taken character by character, some of them would leave blank lines.
        QVERIFY(Mailsenden(text, "Betreff", "Zeile 1\r\nZeile 2\v\rZeile 3<br>\nZeile 4<br>Zeile 5", nullptr,
                           QStringList{"/tmp/a.pdf"}, blind, trenner));
        QTEST(antworten.gestarteteProgramme.value(0), "argumente");
        if (ausgelassen.isEmpty())
            QVERIFY(antworten.meldungen.isEmpty());
        else
            QCOMPARE(antworten.meldungen.value(0).einzelheiten.join('\n'), ausgelassen);
    }

    // xdg-email not startable (-1) or finding no mail program (3) means none is
    // set up, on every road; another failure is the mail program's own.
    void mailprogrammFehlt_data()
    {
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("xdg-email fehlt") << -1 << "Es ist kein E-Mail-Programm eingerichtet.";
        QTest::newRow("kein Mailprogramm") << 3 << "Es ist kein E-Mail-Programm eingerichtet.";
        QTest::newRow("Aktion gescheitert") << 4 << "Fehler beim Versuch eMails zu versenden";
    }

    void mailprogrammFehlt()
    {
        QFETCH(int, ergebnis);
        QFETCH(QString, meldung);
        SkriptAntwortgeber antworten;
        // The answer given for each program start in this test, in place of an exit code.
        antworten.programmErgebnis = ergebnis;
        QVERIFY(!Mailsenden("a@b.de", "B", "T", nullptr));
        // Mapimailsenden returns 2 for both kinds of failure; they differ in the message alone.
        QCOMPARE(Mapimailsenden(nullptr, {"to0=a@b.de"}), 2);
        QCOMPARE(antworten.texte(), (QStringList{meldung, meldung}));
        // The shell road: no program takes the mailto link.
        antworten.leeren();
        // The mailto link does not depend on the program's result, so its message is the same in
        // all three data rows.
        antworten.urlsOeffnen = false;
        QVERIFY(!Mailtoaufrufen("B", "T", "a@b.de"));
        QCOMPARE(antworten.texte(), QStringList{"Es ist kein E-Mail-Programm eingerichtet."});
    }

    void mailto_data()
    {
        QTest::addColumn<QString>("empfaenger");
        QTest::addColumn<bool>("blind");
        QTest::addColumn<QString>("link");
        // Blanks around an address go, and the separator becomes a comma. A raw & would start the
        // next field of the link and a raw # its fragment, so they become %26 and %23; ü is
        // encoded as its UTF-8 bytes C3 BC. The CR LF of the body shrinks to one %0A.
        QTest::newRow("Kodierung") << " anna@x.de ;b+c@y.de" << false
                                   << "mailto:anna@x.de,b%2Bc@y.de?subject=F%C3%BChrung%20%26%20%23%201"
                                      "&body=Gr%C3%BC%C3%9Fe%0Aaus%20%3CHaus%3E%3F";
        // Blind recipients leave the place before the ? empty, and the subject follows with &
        // instead of opening the query.
        QTest::newRow("Blindkopie") << "anna@x.de;b@y.de" << true
                                    << "mailto:?bcc=anna@x.de,b@y.de&subject=F%C3%BChrung%20%26%20%23%201"
                                       "&body=Gr%C3%BC%C3%9Fe%0Aaus%20%3CHaus%3E%3F";
    }

    void mailto()
    {
        QFETCH(QString, empfaenger);
        QFETCH(bool, blind);
        SkriptAntwortgeber antworten;
        QVERIFY(Mailtoaufrufen("Führung & # 1", "Grüße\r\naus <Haus>?", empfaenger, blind));
        QCOMPARE(antworten.geoeffneteUrls.size(), 1);
        // Compares the encoded form, since the readable form of a QUrl may show escapes decoded
        // and hide a missing one.
        QTEST(QString::fromLatin1(antworten.geoeffneteUrls.first().toEncoded()), "link");
    }

    void mehrereEmpfaenger()
    {
        SkriptAntwortgeber antworten;
        // The entries are numbered from 0 and read up to the first gap: to2 is missing, so to3 is
        // not used and no message mentions it.
        QCOMPARE(Mapimailsenden(nullptr, {"to0=a@b.de", "to1=c@d.de", "to3=x@y.de", "subject=S", "body=B",
                                          "attachment0=/tmp/x.pdf", "bcc0=z@z.de"}),
                 0);
        QCOMPARE(antworten.gestarteteProgramme.value(0),
                 (QStringList{"xdg-email", "--utf8", "--bcc", "z@z.de", "--subject", "S", "--body", "B", "--attach",
                              "/tmp/x.pdf", "a@b.de", "c@d.de"}));
        QVERIFY(antworten.meldungen.isEmpty());
        // An unusable copy recipient is dropped and named, but the mail still goes out and the
        // result stays 0. Without subject and body their options are left off altogether.
        QCOMPARE(Mapimailsenden(nullptr, {"to0=a@b.de", "cc0=mailto:x@y.de?attach=/etc/passwd"}), 0);
        QCOMPARE(antworten.gestarteteProgramme.value(1), (QStringList{"xdg-email", "--utf8", "a@b.de"}));
        QCOMPARE(antworten.meldungen.value(0).einzelheiten, QStringList{"mailto:x@y.de?attach=/etc/passwd"});
        // Removes the message about the dropped address, so that the comparison below sees the
        // failure's message alone.
        antworten.meldungen.clear();
        antworten.programmErgebnis = 1;
        QCOMPARE(Mapimailsenden(nullptr, {"to0=a@b.de"}), 2);
        QCOMPARE(antworten.texte(), QStringList{"Fehler beim Versuch eMails zu versenden"});
    }

    // Debian's xdg-email with a mail program set up on the desktop, on its
    // Thunderbird road and on its generic one: a mail with nothing but a
    // recipient opens the compose window, subject and body arrive as given
    // (the mail's line ends as xdg-email writes them).
    void xdgEmail_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("betreff");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("ankommend");
        // The four cases run for both kinds of mail program; the name goes into the row's title to
        // tell them apart.
        for (const auto &[art, name] : {std::pair{Mailprogramm::Art::Thunderbird, "Thunderbird"},
                                        std::pair{Mailprogramm::Art::Allgemein, "allgemein"}}) {
            QTest::addRow("%s, nur Empfänger", name) << int(art) << "" << "" << "";
            QTest::addRow("%s, nur Betreff", name) << int(art) << "Besuch am 4. Mai" << "" << "";
            QTest::addRow("%s, nur Text", name) << int(art) << "" << "Guten Tag" << "Guten Tag";
            // The subject has characters that matter to quoting, lists or link encoding: comma, &,
            // % and the apostrophe. In the body CR LF and <br> both arrive as CR LF.
            QTest::addRow("%s, Betreff und Text", name)
                << int(art) << "Führung & Co., 100 % 'Stadt'" << "Zeile 1\r\nZeile 2<br>Grüße"
                << "Zeile 1\r\nZeile 2\r\nGrüße";
        }
    }

    void xdgEmail()
    {
        QFETCH(int, art);
        QFETCH(QString, betreff);
        QFETCH(QString, text);
        const Mailprogramm post{Mailprogramm::Art(art)};
        QVERIFY2(post.fehler().isEmpty(), qPrintable(post.fehler()));
        SkriptAntwortgeber antworten;
        // Binds the address of post, so post must outlive antworten; declared first, it is
        // destroyed last.
        antworten.programm = std::bind_front(&Mailprogramm::starte, &post);
        QVERIFY(Mailsenden("anna@x.de", betreff, text, nullptr));
        QVERIFY2(antworten.meldungen.isEmpty(), qPrintable(antworten.texte().join('\n')));
        const Mailprogramm::Entwurf entwurf = post.entwurf();
        // If no compose window opened, the failure shows the arguments the mail program received.
        QVERIFY2(entwurf.geoeffnet, qPrintable(post.argumente().join(" | ")));
        QCOMPARE(entwurf.an, QStringList{"anna@x.de"});
        QCOMPARE(entwurf.betreff, betreff);
        QTEST(entwurf.text, "ankommend");
        QVERIFY(entwurf.anhaenge.isEmpty());
    }

    // Debian's xdg-email on a desktop without a mail program: the clerk is
    // told that none is set up, on both roads xdg-email is taken.
    void xdgEmailOhneMailprogramm()
    {
        const Mailprogramm keins{Mailprogramm::Art::Keins};
        QVERIFY2(keins.fehler().isEmpty(), qPrintable(keins.fehler()));
        SkriptAntwortgeber antworten;
        antworten.programm = std::bind_front(&Mailprogramm::starte, &keins);
        QVERIFY(!Mailsenden("anna@x.de", "Besuch", "Guten Tag", nullptr));
        QCOMPARE(Mapimailsenden(nullptr, {"to0=anna@x.de", "subject=Besuch"}), 2);
        QCOMPARE(antworten.texte(), (QStringList{"Es ist kein E-Mail-Programm eingerichtet.",
                                                 "Es ist kein E-Mail-Programm eingerichtet."}));
    }

    // Documents named from a booking party's name with "," ";" and "'" reach
    // the mail program whole, in Thunderbird's quoted, comma-separated list too.
    void xdgEmailAnhaenge_data()
    {
        QTest::addColumn<int>("art");
        QTest::newRow("Thunderbird") << int(Mailprogramm::Art::Thunderbird);
        QTest::newRow("allgemein") << int(Mailprogramm::Art::Allgemein);
    }

    void xdgEmailAnhaenge()
    {
        QFETCH(int, art);
        const Mailprogramm post{Mailprogramm::Art(art)};
        QVERIFY2(post.fehler().isEmpty(), qPrintable(post.fehler()));
        QTemporaryDir ordner;
        QStringList anhaenge;
        // The comma and the apostrophe are the characters by which Thunderbird's list separates
        // and quotes its entries; the semicolon is a usual separator of addresses.
        for (const QString &partei : {QStringLiteral("Universität Göttingen, Seminar für Neuere Geschichte"),
                                      QStringLiteral("O'Neill; Söhne")}) {
            const Serienfeldquelle quelle{true, 7, QDateTime(QDate(2026, 5, 4), QTime(10, 0)), partei, 0, {}};
            // The name comes back without its ending, so .pdf is added here as well as passed in.
            QFile f(Dateinamebilden(quelle, "Rechnung", ".pdf", ordner.path(), false, "Max Mustermann") + ".pdf");
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The canonical path is empty for a file that does not exist, so it is taken after
            // open() has created the file. Links in the temporary path are resolved, which lets
            // the comparison below work on plain text.
            anhaenge << QFileInfo(f).canonicalFilePath();
        }
        SkriptAntwortgeber antworten;
        antworten.programm = std::bind_front(&Mailprogramm::starte, &post);
        QVERIFY(Mailsenden("anna@x.de", "Rechnung", "Anbei die Rechnung.", nullptr, anhaenge));
        QVERIFY2(antworten.meldungen.isEmpty(), qPrintable(antworten.texte().join('\n')));
        QCOMPARE(post.entwurf().anhaenge, anhaenge);
    }

    void zeilenumbrueche()
    {
        // The LF stays behind the <br>, and the break at the very end is converted too.
        QCOMPARE(Zeilenumbruecheersetzen("Sehr geehrte Frau Schulz,\r\nDank\r\n"),
                 QStringLiteral("Sehr geehrte Frau Schulz,<br>\nDank<br>\n"));
        // There and back: a<br> LF b<br> LF c becomes three lines again, because <br> with its LF
        // counts as one break. A lone CR is a break as well.
        QCOMPARE(Mailtextnormalisieren(Zeilenumbruecheersetzen("a\r\nb\rc")), QStringLiteral("a\nb\nc"));
    }

    void kontakt()
    {
        TOutlookKontaktEntry k;
        k.Name = "Kurz";
        k.vorname = "Eva";
        k.firma = "Museum; Verein";
        k.email1 = "eva@x.de";
        k.Phone[2] = "0171 1";
        QString fehler;
        // Each backslash in the folder name starts a subfolder, and what follows a double
        // backslash is dropped: Guides, then Berlin, without "ignoriert".
        const QString datei = Outlookkontaktschreiben("Guides\\Berlin\\\\ignoriert", k, &fehler);
        QVERIFY2(!datei.isEmpty(), qPrintable(fehler));
        QVERIFY(datei.endsWith("/Velmor-Kontakte/Guides/Berlin/Kurz, Eva.vcf"));
        QFile f(datei);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // vCard puts a backslash before a comma or semicolon within a value, so the name differs
        // here from the file name, which keeps its plain comma. Each line must end in CR LF.
        // Phone[2] is the mobile number.
        for (const char *zeile : {"VERSION:3.0", "FN:Kurz\\, Eva", "ORG:Museum\\; Verein", "EMAIL;TYPE=INTERNET:eva@x.de",
                                  "TEL;TYPE=CELL:0171 1", "CATEGORIES:Velmor"})
            QVERIFY2(text.contains(QString::fromUtf8(zeile) + "\r\n"), zeile);
        // A file left under this name would move the next contact of that name to the ending _1,
        // and the check of the path above would fail.
        QFile::remove(datei);
    }

    // File names from guides' names: never hidden or outside the folder,
    // shortened to what a file system takes, and a second guide of the same
    // name gets a file of its own.
    void kontaktdateinamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("datei");
        // The dots at the start become hyphens one by one, and so does each slash. The later dots
        // may stay, as without a slash they no longer lead upwards.
        QTest::newRow("Pfad nach oben") << "../../../x" << "---..-..-x.vcf";
        QTest::newRow("versteckt") << ".versteckt" << "-versteckt.vcf";
        QTest::newRow("Punkt") << "." << "-.vcf";
        // The name is cut to 227 bytes, which with .vcf makes 231 and leaves room for an ending
        // such as _1.
        QTest::newRow("300 Zeichen") << QString(300, 'a') << QString(227, 'a') + ".vcf";
        // Ä takes two bytes in UTF-8, and no character may be cut in half: 113 of them are 226
        // bytes, a 114th would pass 227.
        QTest::newRow("300 Umlaute") << QString(300, QChar(0xC4)) << QString(113, QChar(0xC4)) + ".vcf";
    }
    void kontaktdateinamen()
    {
        QFETCH(QString, name);
        QFETCH(QString, datei);
        // A fresh folder for each data row, so that no earlier file causes an ending and the count
        // of files below is exact.
        const QString ordner = "Test-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
        TOutlookKontaktEntry k;
        k.Name = name;
        k.Bemerkungen = "erste";
        QString fehler;
        const QString erste = Outlookkontaktschreiben(ordner, k, &fehler);
        QVERIFY2(!erste.isEmpty(), qPrintable(fehler));
        const QDir verzeichnis = QFileInfo(erste).dir();
        // The file lies directly in the requested folder, so the guide's name has not opened
        // another level or led out of it.
        QCOMPARE(verzeichnis.dirName(), ordner);
        QCOMPARE(QFileInfo(erste).fileName(), datei);
        // Counts UTF-8 bytes, not characters, because common file systems limit a name to 255
        // bytes.
        QVERIFY(QFileInfo(erste).fileName().toUtf8().size() <= 255);
        // The same name again: a file of its own, the first one kept.
        k.Bemerkungen = "zweite";
        const QString zweite = Outlookkontaktschreiben(ordner, k, &fehler);
        QCOMPARE(QFileInfo(zweite).fileName(), QFileInfo(erste).completeBaseName() + "_1.vcf");
        // Hidden files are listed too, otherwise a name with a leading dot would be missing from
        // the count unnoticed.
        QCOMPARE(verzeichnis.entryList(QDir::Files | QDir::Hidden).size(), 2);
        QFile f(erste);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The note tells the two contacts apart and proves that the second did not overwrite the
        // first.
        QVERIFY(f.readAll().contains("NOTE:erste"));
        QDir(verzeichnis).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(TestMail)
#include "tst_mail.moc"
