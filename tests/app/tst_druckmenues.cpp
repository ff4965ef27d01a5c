// "drucken ..." of the lists asks for the printer once: the printer set-up is
// the one dialog (no print dialog follows), and the list is printed with what
// was chosen there (here: a PDF file named in the set-up). Cancelled, nothing
// is printed. On both engines, offscreen, through the message seam.

#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "admin/Erinnerungen.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guidezeiten.h"
#include "resources/Raeume.h"
#include "resources/Raumplanungsliste.h"
#include "statistics/Statistikmatrix.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The entry `text` of the sub-menu `untermenue` (or of any menu when empty) of the window.
QAction *eintrag(QWidget &fenster, const QString &untermenue, const QString &text)
{
    // Takes the first match in the order findChildren() gives. Title and text are compared
    // exactly, so the "&" of a shortcut belongs to them, as in "d&rucken ...". A missing entry
    // gives nullptr, which the caller has to check.
    for (QMenu *m : fenster.findChildren<QMenu *>()) {
        if (!untermenue.isEmpty() && m->title() != untermenue)
            continue;
        for (QAction *a : m->actions())
            if (a->text() == text)
                return a;
    }
    return nullptr;
}

} // namespace

// Runs each command of befehle() twice on one shared test database, first cancelled and then
// confirmed, and afterwards looks at the seam's counts and at the PDF file. initTestCase() logs
// in, sets the rights and the clock and adds the rows for the windows.
class TestDruckmenues : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;

    void sql(const QString &anweisung, const QVariantList &werte = {}) { m_db->sql(anweisung, werte); }

    // The commands: each gives its "drucken ..." in its window.
    struct Befehl
    {
        // Has to differ from command to command: it names the PDF file, and a file left by a
        // namesake would let the confirmed round pass without printing.
        const char *name;
        std::function<void(SkriptAntwortgeber &)> ausfuehren;
    };
    QList<Befehl> befehle()
    {
        // A window the seam shows modally: the entry is triggered inside it.
        const auto imFenster = [](SkriptAntwortgeber &seam, const char *klasse, const QString &menue,
                                  const std::function<void()> &oeffnen) {
            // The entry can only be reached while the window is open, so the seam's handler
            // triggers it. The handler writes to this local, so the window has to open and close
            // inside oeffnen().
            bool gefunden = false;
            seam.fenster[klasse] = [&](QDialog &d) {
                if (QAction *a = eintrag(d, menue, QStringLiteral("d&rucken ..."))) {
                    gefunden = true;
                    a->trigger();
                }
                return int(QDialog::Rejected);
            };
            oeffnen();
            // A failed QVERIFY2 leaves only this lambda, not the test function: the test counts as
            // failed, but the loop still goes on to its own checks for this command.
            QVERIFY2(gefunden, klasse);
        };
        return {
            {"Statistikmatrix",
             [](SkriptAntwortgeber &) {
                 // Asks for the tours from 1 January to 31 December 2026, the same span the form
                 // gets in von and bis; the one tour of the test, on 2 March, lies inside it.
                 datenbank->Fuehrungenanzeigen(QDateTime(QDate(2026, 1, 1), {}), QDateTime(QDate(2026, 12, 31), {}),
                                               QStringLiteral("von"), false, false, false, {}, {}, {}, false, {}, {},
                                               {}, {}, false, -1, true, false, false, {}, {}, {}, true, {}, false, 0,
                                               {});
                 TStatistikmatrixform f;
                 f.von = QDateTime(QDate(2026, 1, 1), {});
                 f.bis = QDateTime(QDate(2026, 12, 31), {});
                 f.Matrixaufbauen();
                 f.DruckenButton->click();
             }},
            {"Erinnerungen",
             [](SkriptAntwortgeber &) {
                 TErinnerungen f;
                 f.DruckenButton->click();
             }},
            {"Räume",
             [](SkriptAntwortgeber &) {
                 Traeume f;
                 f.DruckeneinrichtenAktion->trigger();
             }},
            {"Raumbelegungen, Bildschirm drucken",
             [imFenster](SkriptAntwortgeber &seam) {
                 // This window has the entry "d&rucken ..." in two sub-menus; only the title of
                 // the sub-menu tells this command from the next.
                 imFenster(seam, "TRaumplanungsliste", QStringLiteral("Bildschirm drucken"),
                           [] { Raumplanungslisteoeffnen(QDate(2026, 3, 2), nullptr); });
             }},
            {"Raumbelegungen, Liste drucken",
             [imFenster](SkriptAntwortgeber &seam) {
                 imFenster(seam, "TRaumplanungsliste", QStringLiteral("Liste drucken"),
                           [] { Raumplanungslisteoeffnen(QDate(2026, 3, 2), nullptr); });
             }},
            {"Anwesenheit eines Guides",
             [imFenster](SkriptAntwortgeber &seam) {
                 // The empty title accepts the entry in any menu of the window. Guide 2 is the one
                 // for whom initTestCase() enters a time of duty.
                 imFenster(seam, "TGuideanwesendzeiten", {}, [] { Guideverfuegbarkeitoeffnen(nullptr, 2); });
             }},
        };
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeProgrammpfad(m_db->programmordner());
        setzeUhr(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
        m_modul = m_db->anmelden();
        Globalkonfig.benutzerraeumeschreiben = true;
        Globalkonfig.benutzerfuehrungenschreiben = true;
        sql("insert into themen (zaehler, thema) values (1, 'Museum')");
        sql("insert into guides (zaehler, name, vorname) values (1, 'noch niemand', ''), (2, 'Berg', 'Anna')");
        sql("insert into fuehrungen (zaehler, von, bis, guidenr, themennr, teilnehmerzahl) values (1, ?, ?, 2, 1, 10)",
            {QDateTime(QDate(2026, 3, 2), QTime(10, 0)), QDateTime(QDate(2026, 3, 2), QTime(11, 0))});
        sql("insert into raeume (zaehler, nummer, bezeichnung) values (1, '1', 'Saal')");
        sql("insert into raumbelegungen (zaehler, raumnr, von, bis) values (1, 1, ?, ?)",
            {QDateTime(QDate(2026, 3, 2), QTime(10, 0)), QDateTime(QDate(2026, 3, 2), QTime(12, 0))});
        sql("insert into guideverfuegbarkeit (guidezaehler, datumbegin, datumende, grund) values (2, ?, ?, 'Dienst')",
            {QDateTime(QDate(2026, 3, 2), QTime(8, 0)), QDateTime(QDate(2026, 3, 2), QTime(16, 0))});
    }

    void cleanupTestCase()
    {
        // The data module goes first, while the clock and the program folder of the test still
        // hold.
        m_modul.reset();
        setzeUhr({});
        setzeProgrammpfad({});
    }

    void oneDialogItsChoiceKept()
    {
        QTemporaryDir ordner;
        for (const Befehl &befehl : befehle()) {
            for (const bool bestaetigt : {false, true}) {
                // Each round has a file of its own. QFileInfo::size() gives 0 for a missing file,
                // so after "_nein" the check at the end of the loop holds only if nothing was
                // written, and after "_ja" only if the PDF has content.
                const QString datei = ordner.filePath(QString::fromUtf8(befehl.name) + (bestaetigt ? "_ja" : "_nein")
                                                      + QStringLiteral(".pdf"));
                // A new seam for each round starts its counts afresh; the check for exactly one
                // set-up relies on it.
                SkriptAntwortgeber seam;
                seam.druckerBestaetigen = bestaetigt;
                seam.druckdatei = datei;
                befehl.ausfuehren(seam);
                const QString fall = QString::fromUtf8(befehl.name) + (bestaetigt ? " bestätigt" : " abgebrochen");
                QVERIFY2(seam.druckereinrichtungen == 1, qPrintable(fall));
                QVERIFY2(!seam.gezeigteFenster.contains(QStringLiteral("QPrintDialog")), qPrintable(fall));
                QVERIFY2(seam.meldungen.isEmpty(), qPrintable(fall + ": " + seam.texte().join('|')));
                // Printed into the file chosen in the set-up, and only when confirmed.
                QVERIFY2((QFileInfo(datei).size() > 0) == bestaetigt, qPrintable(fall));
            }
        }
    }
};

QTEST_MAIN(TestDruckmenues)
#include "tst_druckmenues.moc"
