// Booking numbers: the text for every separator and year choice, taking and
// giving back through "config.ini", the refusal of a number too long for
// its column, and the lock that keeps workstations from taking one number
// twice (several processes take numbers at the same time).

#include "SkriptAntwortgeber.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "common/Feldreihenfolge.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "tours/Buchungsnummern.h"

#include <QLockFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Each test works in a temporary program folder of its own, with a fixed clock and scripted
// answers, and compares three things: the number returned, the counter left in "config.ini" and
// the messages shown. The parallel test starts this same program again as separate processes,
// which main() sends to the two worker functions below the class.
class TestBuchungsnummern : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_ordner;
    // Takes the program's messages for as long as it lives, so refusals can be counted instead of
    // opening windows.
    std::unique_ptr<SkriptAntwortgeber> m_antworten;

    // Writes the four keys and loads them, so that the file and the settings record agree when a
    // test starts. Tests that need them to differ change one side afterwards.
    void einstellen(bool automatisch, int zaehler, int trenner, int jahr)
    {
        IniDatei ini(Konfigurationsdatei());
        ini.writeBool("Buchungsnr", "automatisch", automatisch);
        ini.writeInteger("Buchungsnr", "Buchungsnr", zaehler);
        ini.writeInteger("Buchungsnr", "Trenner", trenner);
        ini.writeInteger("Buchungsnr", "Jahr", jahr);
        Buchungsnummerladen();
    }

    // Reads the file anew at each call, so changes by other processes are seen; -1 stands for a
    // missing key.
    int zaehlerImDatei() const { return IniDatei(Konfigurationsdatei()).readInteger("Buchungsnr", "Buchungsnr", -1); }

private slots:
    void init()
    {
        m_ordner = std::make_unique<QTemporaryDir>();
        setzeProgrammpfad(m_ordner->path());
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        // The year in the expected numbers comes from this date, so the tests do not depend on the
        // day they run.
        setzeUhr(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        // Set anew for each test because heldLockGivesNoNumber() shortens it.
        Buchungsnummerwartezeit = 10000;
    }

    // Giving back comes first because it may still write to the file: the program path, the clock
    // and the message seam must be in place until then.
    void cleanup()
    {
        Buchungsnummerzurueckgeben();   // forget a number taken by the test
        m_antworten.reset();
        setzeUhr({});
        setzeProgrammpfad({});
        Globalkonfig = TKonfig();
    }

    void text_data()
    {
        QTest::addColumn<int>("zaehler");
        QTest::addColumn<int>("trenner");
        QTest::addColumn<int>("jahr");
        QTest::addColumn<QString>("erwartet");
        // 3 and -1 both stand for no separator, so a value out of range is covered as well; the
        // same holds for 2 and 9 among the years.
        const QList<QPair<int, QString>> trenner{{0, "/"}, {1, " "}, {2, "-"}, {3, ""}, {-1, ""}};
        const QList<QPair<int, QString>> jahre{{0, "2026"}, {1, "26"}, {2, ""}, {9, ""}};
        // Makes 20 rows. The separator stays even when no year follows: separator 0 with year 2
        // gives "00007/", while 3 with 1 gives "0000726".
        for (const auto &t : trenner)
            for (const auto &j : jahre)
                QTest::addRow("Trenner %d, Jahr %d", t.first, j.first)
                    << 7 << t.first << j.first << "00007" + t.second + j.second;
        // Five digits are a minimum width: a longer counter is neither cut nor padded.
        QTest::newRow("sechs Stellen") << 123456 << 0 << 0 << "123456/2026";
        QTest::newRow("null") << 0 << 3 << 1 << "0000026";
    }

    void text()
    {
        QFETCH(int, zaehler);
        QFETCH(int, trenner);
        QFETCH(int, jahr);
        QFETCH(QString, erwartet);
        QCOMPARE(Buchungsnummertext(zaehler, trenner, jahr, QDate(2026, 3, 5)), erwartet);
    }

    void twoDigitYearKeepsItsZero()
    {
        // 2005 shortened to two digits is 5 and has to be padded to "05".
        QCOMPARE(Buchungsnummertext(12, 2, 1, QDate(2005, 1, 1)), QString("00012-05"));
    }

    void takingAdvancesTheCounterInTheFile()
    {
        einstellen(true, 7, 0, 0);
        // With false the number is shown but not taken, so the counter stays at 7 and the next
        // call returns the same number.
        QCOMPARE(Buchungsnummerholen(false), QString("00007/2026"));
        QCOMPARE(zaehlerImDatei(), 7);
        QCOMPARE(Buchungsnummerholen(true), QString("00007/2026"));
        QCOMPARE(zaehlerImDatei(), 8);
        QCOMPARE(Buchungsnummerholen(true), QString("00008/2026"));
        QCOMPARE(zaehlerImDatei(), 9);
        // The settings record has to follow the file, or a later save could bring back an old
        // counter.
        QCOMPARE(Globalkonfig.buchungsnr, 9);
        QVERIFY(m_antworten->meldungen.isEmpty());
    }

    void savingTheSettingsKeepsAnotherWorkstationsCounter()
    {
        einstellen(true, 7, 0, 0);
        // Another workstation takes three numbers meanwhile.
        IniDatei(Konfigurationsdatei()).writeInteger("Buchungsnr", "Buchungsnr", 10);
        // The record still holds counter 7 while the file says 10. Saving another setting must not
        // write the 7 back, or the numbers 7 to 9 would be given out again.
        Globalkonfig.buchungsnrtrenner = 2;
        QVERIFY(Buchungsnummerspeichern());
        QCOMPARE(zaehlerImDatei(), 10);
        QCOMPARE(IniDatei(Konfigurationsdatei()).readInteger("Buchungsnr", "Trenner", -1), 2);
        // A counter set on purpose in the settings is written.
        Globalkonfig.buchungsnr = 500;
        // Now the counter in the record was changed since it was loaded, which marks it as wanted,
        // and 500 replaces the 10.
        QVERIFY(Buchungsnummerspeichern());
        QCOMPARE(zaehlerImDatei(), 500);
    }

    void offGivesNothing()
    {
        einstellen(false, 7, 0, 0);
        QCOMPARE(Buchungsnummerholen(true), QString());
        QCOMPARE(zaehlerImDatei(), 7);
        // The record decides: switched on only in the file, nothing is taken.
        einstellen(true, 7, 0, 0);
        Globalkonfig.buchungsnrautomatisch = false;
        QCOMPARE(Buchungsnummerholen(true), QString());
        // The refused call took nothing, so there is nothing to give back and the counter must not
        // drop to 6.
        Buchungsnummerzurueckgeben();
        QCOMPARE(zaehlerImDatei(), 7);
    }

    void givingBackOnlyRightAfterTaking()
    {
        // Separator 3 and year 2 leave the bare five digits, which makes the counter easy to
        // follow.
        einstellen(true, 7, 3, 2);
        QCOMPARE(Buchungsnummerholen(true), QString("00007"));
        Buchungsnummerzurueckgeben();
        QCOMPARE(zaehlerImDatei(), 7);
        Buchungsnummerzurueckgeben();   // nothing taken any more
        QCOMPARE(zaehlerImDatei(), 7);

        // Another workstation took a number meanwhile: ours stays a gap.
        QCOMPARE(Buchungsnummerholen(true), QString("00007"));
        IniDatei(Konfigurationsdatei()).writeInteger("Buchungsnr", "Buchungsnr", 9);
        // Taking 7 left the counter at 8, but the file now says 9. Setting it back to 7 would hand
        // out the other workstation's 8 a second time.
        Buchungsnummerzurueckgeben();
        QCOMPARE(zaehlerImDatei(), 9);

        // With automatic numbers switched off meanwhile nothing is given back.
        QCOMPARE(Buchungsnummerholen(true), QString("00009"));
        Globalkonfig.buchungsnrautomatisch = false;
        Buchungsnummerzurueckgeben();
        // Taking 9 moved the counter to 10, and there it stays.
        QCOMPARE(zaehlerImDatei(), 10);
    }

    void numberLongerThanTheColumnIsRefused()
    {
        // "123456/2026" has eleven characters, one more than fits.
        einstellen(true, 123456, 0, 0);
        QCOMPARE(Buchungsnummerholen(false), QString("123456/2026"));   // the settings window's preview
        QCOMPARE(Buchungsnummerholen(true), QString());
        QCOMPARE(zaehlerImDatei(), 123456);
        // The single message comes from the refused taking; the preview before it stays silent.
        // The counter is unchanged, so the refusal uses up no number.
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QVERIFY(m_antworten->meldungen.first().text.contains("123456/2026"));
        // Ten characters fit.
        einstellen(true, 123456, 3, 0);
        QCOMPARE(Buchungsnummerholen(true), QString("1234562026"));
        QCOMPARE(zaehlerImDatei(), 123457);
    }

    void heldLockGivesNoNumber()
    {
        einstellen(true, 7, 0, 0);
        // Stands in for another workstation: the program locks the same file name next to
        // "config.ini", so the two exclude each other.
        QLockFile fremd(Konfigurationsdatei() + ".lock");
        QVERIFY(fremd.tryLock(0));
        // Waiting is bound to fail here, so it is cut from the 10000 of init() to keep the test
        // short.
        Buchungsnummerwartezeit = 50;
        QCOMPARE(Buchungsnummerholen(true), QString());
        QCOMPARE(zaehlerImDatei(), 7);
        QCOMPARE(m_antworten->meldungen.size(), 1);
        fremd.unlock();
        // Once the lock is free the same 7 is given out, so the failed attempt left no gap.
        QCOMPARE(Buchungsnummerholen(true), QString("00007/2026"));
    }

    void unwritableFileGivesNoNumber()
    {
        // Root may write in spite of the permissions, so the refusal could not be provoked.
        if (::geteuid() == 0)
            QSKIP("Als root lassen sich Dateien nicht schreibschützen.");
        einstellen(true, 7, 0, 0);
        // The folder is protected as well, because in a writable folder new files can be created
        // and a read-only file can be replaced.
        QFile::setPermissions(m_ordner->path(), QFile::ReadOwner | QFile::ExeOwner);
        QFile::setPermissions(Konfigurationsdatei(), QFile::ReadOwner);
        const QString nummer = Buchungsnummerholen(true);
        // Restored before the first comparison: a failing QCOMPARE leaves the function at once,
        // and the temporary folder could then not be deleted.
        QFile::setPermissions(m_ordner->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(Konfigurationsdatei(), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(nummer, QString());
        QCOMPARE(zaehlerImDatei(), 7);
        QCOMPARE(m_antworten->meldungen.size(), 1);
    }

    // Some workstations take numbers while others save their settings, field
    // orders and last user into the same file.
    void workstationsNeverShareANumber_data()
    {
        QTest::addColumn<int>("nehmer");
        QTest::addColumn<int>("schreiber");
        // The columns are the number of processes that take numbers and of those that write other
        // keys.
        QTest::newRow("taking only") << 4 << 0;
        QTest::newRow("taking while others write their keys") << 8 << 4;
    }

    void workstationsNeverShareANumber()
    {
        QFETCH(int, nehmer);
        QFETCH(int, schreiber);
        einstellen(true, 7, 3, 2);
        const int jeProzess = 25;
        QTemporaryDir konfig;   // the settings of the user (colours) of the writers
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // Keeps the started processes away from the settings of the user who runs the tests.
        umgebung.insert("XDG_CONFIG_HOME", konfig.path());
        QList<QProcess *> laeufe;
        QList<QProcess *> schreibende;
        for (int i = 0; i < nehmer + schreiber; ++i) {
            auto *p = new QProcess(this);
            p->setProcessEnvironment(umgebung);
            const bool nimmt = i < nehmer;
            // The processes are started before any is waited for, so that they compete for the
            // file. The index i gives each writer keys of its own; a taker ignores it.
            p->start(QCoreApplication::applicationFilePath(),
                     {nimmt ? "--nehmen" : "--schreiben", m_ordner->path(), QString::number(jeProzess),
                      QString::number(i)});
            (nimmt ? laeufe : schreibende) << p;
        }
        QSet<QString> nummern;
        int anzahl = 0;
        for (QProcess *p : laeufe) {
            // Twice the 120000 a started process waits for a lock, so that its own refusal shows
            // up before this limit ends the test.
            QVERIFY(p->waitForFinished(240000));
            QCOMPARE(p->exitCode(), 0);
            // A refused number is printed as an empty line and dropped here, so it shows as fewer
            // than 25 lines.
            const QStringList zeilen = QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QCOMPARE(zeilen.size(), jeProzess);
            for (const QString &z : zeilen) {
                QVERIFY2(!z.isEmpty(), qPrintable(QString::fromUtf8(p->readAllStandardError())));
                nummern.insert(z);
                ++anzahl;
            }
        }
        for (QProcess *p : schreibende) {
            QVERIFY(p->waitForFinished(240000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        QCOMPARE(anzahl, nehmer * jeProzess);
        // The set swallows duplicates: its size matches the number of lines only if no number was
        // given twice. With 8 takers both are 200.
        QCOMPARE(nummern.size(), nehmer * jeProzess);
        // No number may be skipped either: 4 takers move the counter from 7 to 107, 8 takers to
        // 207.
        QCOMPARE(zaehlerImDatei(), 7 + nehmer * jeProzess);
        // Every writer's last values are there.
        for (int i = nehmer; i < nehmer + schreiber; ++i) {
            // Writers have the indexes after the takers, 8 to 11 in the second row. Their last
            // round wrote 24, so an older value would mean that a write was lost to another
            // process.
            QCOMPARE(Feldreihenfolgelesen(QStringLiteral("Fenster%1").arg(i)),
                     QList<Feldeintrag>({{QStringLiteral("feld%1").arg(jeProzess - 1), true}}));
            QCOMPARE(IniDatei(Konfigurationsdatei()).readInteger("user", QStringLiteral("lastuser%1").arg(i), -1),
                     jeProzess - 1);
        }
    }
};

// "--nehmen <folder> <count>": a workstation that takes numbers, one per line.
static int nummernNehmen(const QString &ordner, int anzahl)
{
    setzeProgrammpfad(ordner);
    SkriptAntwortgeber antworten;
    // Switched on by hand because this process does not load the settings, and the record decides
    // whether numbers are given.
    Globalkonfig.buchungsnrautomatisch = true;
    QTextStream aus(stdout);
    for (int i = 0; i < anzahl; ++i)
        aus << Buchungsnummerholen(true) << '\n';
    aus.flush();
    // Messages go to the error output, so that the standard output holds nothing but numbers.
    QTextStream(stderr) << antworten.texte().join('\n');
    return 0;
}

// "--schreiben <folder> <count> <id>": a workstation that saves its settings,
// a field order and its last user again and again.
static int schluesselSchreiben(const QString &ordner, int anzahl, const QString &id)
{
    setzeProgrammpfad(ordner);
    SkriptAntwortgeber antworten;
    QTextStream fehler(stderr);
    for (int i = 0; i < anzahl; ++i) {
        try {
            // Loading and saving the whole settings in each round makes a collision with the
            // takers likely: a counter that moved in between must survive the save.
            Konfigurationladen();
            Konfigurationspeichern();
        } catch (const std::exception &f) {
            fehler << f.what() << '\n';
            return 1;
        }
        QString text;
        if (!Feldreihenfolgeschreiben("Fenster" + id, {{QStringLiteral("feld%1").arg(i), true}}, text)) {
            fehler << text << '\n';
            return 1;
        }
        IniDatei ini(Konfigurationsdatei());
        // The value is the round, so after 25 rounds the file must say 24. A failed write ends the
        // process with 1, which the parent test checks.
        if (!ini.writeInteger("user", "lastuser" + id, i)) {
            fehler << ini.errorString() << '\n';
            return 1;
        }
    }
    return 0;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The workstations of the parallel test wait as long as it takes: what
    // counts there is that no number is given twice and no write is lost,
    // also on a machine under load.
    if (argc >= 4) {
        Buchungsnummerwartezeit = 120000;
        IniSperre::standardwartezeit = 120000;
    }
    // The parallel test passes a mode, folder, count and index, so argc is 5. Without a known mode
    // the arguments go to QTest and the tests run.
    if (argc == 5 && QByteArray(argv[1]) == "--schreiben")
        return schluesselSchreiben(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                                   QString::fromLocal8Bit(argv[4]));
    if (argc >= 4 && QByteArray(argv[1]) == "--nehmen")
        return nummernNehmen(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    TestBuchungsnummern test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_buchungsnummern.moc"
