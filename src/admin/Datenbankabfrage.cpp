/*
 * Runs SQL typed by the user on the program's shared connection and shows rows in a grid or the
 * number of affected records in the status bar. The table and field lists on the left supply names
 * for the statement and the target for export and for deleting by date range. `SQLMemo` is the
 * centre: double clicks, opened files and an import write into it, `Ausfuehren` reads it, and its
 * text is kept from one opening of the window to the next. `Datenbankabfrageerlaubt` answers
 * separately whether the logged-in user may use the window.
 */
#include "admin/Datenbankabfrage.h"

#include "admin/Datenbankwerkzeuge.h"
#include "admin/Zeitraum.h"
#include "common/DatumundZeittools.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Brixelgitter.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/Ribbongruppe.h"
#include "controls/TDruckvorschau.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSplitter>
#include <QTabWidget>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kSqlFilter = QStringLiteral("SQL-Dateien (*.sql);;alle Dateien (*)");
const QString kDumpFilter = QStringLiteral("SQL-Dateien (*.sqld);;alle Dateien (*)");

// Adds the ending when the chosen name has none: "kunden" becomes "kunden.sql", while "kunden.txt"
// stays. An empty name stays empty, because the callers recognise a cancelled dialog by it.
QString mitEndung(const QString &datei, const QString &endung)
{
    return datei.isEmpty() || !QFileInfo(datei).suffix().isEmpty() ? datei : datei + QLatin1Char('.') + endung;
}
} // namespace

TDatenbankabfrage::TDatenbankabfrage(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Datenbankabfrage"));
    setWindowTitle(QStringLiteral("Datenbankabfrage"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(windowState() | Qt::WindowMaximized);
    resize(1200, 800);

    // The dialog is the parent and so deletes the query; the connection belongs to the data module
    // and outlives the window.
    Ergebnis = new Abfrage(&datenbank->Connection, this);
    Tabellenliste = new QListWidget(this);
    Tabellenliste->setObjectName(QStringLiteral("Tabellenliste"));
    Feldliste = new QListWidget(this);
    Feldliste->setObjectName(QStringLiteral("Feldliste"));
    SQLMemo = new QPlainTextEdit(this);
    SQLMemo->setObjectName(QStringLiteral("SQLMemo"));
    SQLMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setDatenmenge(Ergebnis);

    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setDocumentMode(true);
    AusfuehrenButton = Ribbonknopf(QStringLiteral("&ausführen"), this);
    AktualisierenButton = Ribbonknopf(QStringLiteral("aktualisieren"), this);
    SpeichernButton = Ribbonknopf(QStringLiteral("&speichern"), this);
    OeffnenButton = Ribbonknopf(QStringLiteral("&öffnen"), this);
    ExportButton = Ribbonknopf(QStringLiteral("SQL"), this);
    ExportButton->setToolTip(QStringLiteral("Tabellendaten exportieren"));
    ImportButton = Ribbonknopf(QStringLiteral("SQL"), this);
    ImportButton->setToolTip(QStringLiteral("SQL-Abfrage und Daten importieren"));
    ZeitraumButton = Ribbonknopf(QStringLiteral("&Daten im anzugebenen Zeitraum des gewählten Feldes löschen"), this);
    DruckenButton = Ribbonknopf(QStringLiteral("&Drucken"), this);
    SeitenansichtButton = Ribbonknopf(QStringLiteral("&Seitenansicht"), this);
    ExcelButton = Ribbonknopf(QStringLiteral("Excel"), this);
    AnpassenButton = Ribbonknopf(QStringLiteral("anpassen"), this);
    Ribbon->addTab(Ribbonseite({AusfuehrenButton, AktualisierenButton, SpeichernButton, OeffnenButton}),
                   QStringLiteral("Start"));
    // the two commands "SQL" told apart by their groups
    Ribbon->addTab(Ribbongruppenseite({Ribbongruppe(QStringLiteral("Export"), {ExportButton}, this),
                                       Ribbongruppe(QStringLiteral("Import"), {ImportButton}, this), ZeitraumButton}),
                   QStringLiteral("Daten"));
    Ribbon->addTab(Ribbonseite({DruckenButton, SeitenansichtButton, ExcelButton}), QStringLiteral("Ausgabe"));
    Ribbon->addTab(Ribbonseite({AnpassenButton}), QStringLiteral("Ansicht"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("administration"));
    SchliessenButton = ecken.schliessen;
    InfoButton = ecken.info;
    HandbuchButton = ecken.handbuch;

    auto *links = new QSplitter(Qt::Vertical, this);
    links->addWidget(Tabellenliste);
    links->addWidget(Feldliste);
    auto *rechts = new QSplitter(Qt::Vertical, this);
    rechts->addWidget(SQLMemo);
    rechts->addWidget(Grid);
    rechts->setStretchFactor(1, 2);
    auto *teiler = new QSplitter(this);
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(1, 3);

    Statusleiste = new Listenstatusleiste(this);
    Zeitanzeige = Statusleiste->Zeitanzeige;
    Positionsanzeige = Statusleiste->Positionsanzeige;
    // One label takes the results of several commands: records affected, inserted and skipped, or
    // deleted. The latest message replaces the one before.
    Loeschanzeige = new QLabel(this);
    Statusleiste->addWidget(Loeschanzeige, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Ribbon);
    layout->addWidget(teiler, 1);
    layout->addWidget(Statusleiste);

    connect(AusfuehrenButton, &QToolButton::clicked, this, &TDatenbankabfrage::Ausfuehren);
    connect(AktualisierenButton, &QToolButton::clicked, this, &TDatenbankabfrage::Aktualisieren);
    connect(SpeichernButton, &QToolButton::clicked, this, &TDatenbankabfrage::Speichern);
    connect(OeffnenButton, &QToolButton::clicked, this, &TDatenbankabfrage::Oeffnen);
    connect(ExportButton, &QToolButton::clicked, this, &TDatenbankabfrage::Exportieren);
    connect(ImportButton, &QToolButton::clicked, this, &TDatenbankabfrage::Importieren);
    connect(ZeitraumButton, &QToolButton::clicked, this, &TDatenbankabfrage::Zeitraumloeschen);
    connect(DruckenButton, &QToolButton::clicked, this, [this] { Grid->drucken(false); });
    connect(SeitenansichtButton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(ExcelButton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    connect(AnpassenButton, &QToolButton::clicked, this, [this] { Grid->Spaltenwahl(this); });
    connect(SchliessenButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(Tabellenliste, &QListWidget::currentRowChanged, this, &TDatenbankabfrage::TabelleGewaehlt);
    // appendPlainText puts the name on a new line at the end of the text, wherever the cursor
    // stands. A double click on a field adds the table in front, so `name` in the table `nutzer`
    // arrives as "nutzer.name".
    connect(Tabellenliste, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *eintrag) { SQLMemo->appendPlainText(eintrag->text()); });
    connect(Feldliste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *eintrag) {
        SQLMemo->appendPlainText(gewaehlteTabelle() + QLatin1Char('.') + eintrag->text());
    });

    // FormCreate
    const QStringList letzte = Letzteanweisunglesen();
    // Without a stored statement the editor is left as it is. The lines are joined with the same
    // character at which `done` splits them, so the text comes back unchanged.
    if (!letzte.isEmpty())
        SQLMemo->setPlainText(letzte.join(QLatin1Char('\n')));
    // The table names are read once, here. If that fails, the window still opens and statements
    // can be typed and run without the list.
    try {
        Tabellenliste->addItems(Tabellennamen(datenbank->Connection));
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Tabellen der Datenbank konnten nicht gelesen werden.\n") + fehler.text());
    }

}

TDatenbankabfrage::~TDatenbankabfrage() = default;

// Returns an empty string when no table is chosen; the callers test for that instead of for a null
// entry.
QString TDatenbankabfrage::gewaehlteTabelle() const
{
    const QListWidgetItem *eintrag = Tabellenliste->currentItem();
    return eintrag ? eintrag->text() : QString();
}

// The folder name is appended without a separator, so `Programmpfad` has to end in one. mkpath
// also succeeds when the folder exists, which is why each file dialog can simply ask for it again.
QString TDatenbankabfrage::ordner() const
{
    const QString pfad = Programmpfad() + QStringLiteral("SQLAbfragen");
    QDir().mkpath(pfad);
    return pfad;
}

// Clearing comes first, so that losing the selection leaves an empty field list and not the fields
// of the previous table.
void TDatenbankabfrage::TabelleGewaehlt()
{
    Feldliste->clear();
    const QString tabelle = gewaehlteTabelle();
    if (!tabelle.isEmpty())
        Feldliste->addItems(Feldnamen(datenbank->Connection, tabelle));
}

// Takes one of two paths: a statement that yields rows is opened in `Ergebnis` and appears in the
// grid, any other is executed and its count is shown. The earlier result is closed beforehand, so
// after a failure or a statement without rows the grid does not show data of an older query.
bool TDatenbankabfrage::Ausfuehren()
{
    Sanduhr sanduhr;
    Ergebnis->close();
    const QString anweisung = SQLMemo->toPlainText();
    try {
        if (Anweisungliefertzeilen(anweisung)) {
            Ergebnis->setSql(Anweisungohneabschluss(anweisung));
            Ergebnis->open();
            Grid->resizeColumnsToContents();
        } else {
            const int anzahl = Anweisungausfuehren(datenbank->Connection, anweisung);
            // A negative count is shown as 0, so -1 reads "0 Datensätze betroffen."
            Loeschanzeige->setText(QString::number(qMax(anzahl, 0)) + QStringLiteral(" Datensätze betroffen."));
        }
    } catch (const Datenbankfehler &fehler) {
        // A message that already begins with these words is shown as it is; the introduction is
        // put in front of other texts, which keeps it from appearing twice.
        Meldungen::fehler(fehler.text().startsWith(QStringLiteral("Die SQL-Anweisung"))
                              ? fehler.text()
                              : QStringLiteral("Die SQL-Anweisung konnte nicht ausgeführt werden.\n") + fehler.text());
        return false;
    }
    Statusleiste->aktualisieren();
    return true;
}

void TDatenbankabfrage::Aktualisieren()
{
    Sanduhr sanduhr;
    try {
        Anweisungausfuehren(datenbank->Connection, SQLMemo->toPlainText());
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(fehler.text());
    }
}

void TDatenbankabfrage::Speichern()
{
    const QString datei = mitEndung(
        Meldungen::dateiSpeichern(this, QStringLiteral("SQL-Abfrage abspeichern"), ordner(), kSqlFilter),
        QStringLiteral("sql"));
    if (datei.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an existing file as it was. A failed write makes commit return false, and that case
    // shares the message below with a failed open.
    QSaveFile ziel(datei);
    if (ziel.open(QIODevice::WriteOnly)) {
        ziel.write(SQLMemo->toPlainText().toUtf8());
        if (ziel.commit())
            return;
    }
    Meldungen::fehler(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n%2").arg(datei, ziel.errorString()));
}

void TDatenbankabfrage::Oeffnen()
{
    const QString datei =
        Meldungen::dateiOeffnen(this, QStringLiteral("SQL-Abfrage öffnen"), ordner(), kSqlFilter);
    if (datei.isEmpty())
        return;
    QFile quelle(datei);
    if (!quelle.open(QIODevice::ReadOnly)) {
        Meldungen::fehler(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.\n%2").arg(datei, quelle.errorString()));
        return;
    }
    // Replaces the editor's text without running it. The bytes are read as UTF-8, matching what
    // `Speichern` writes.
    SQLMemo->setPlainText(QString::fromUtf8(quelle.readAll()));
}

void TDatenbankabfrage::Exportieren()
{
    const QString tabelle = gewaehlteTabelle();
    if (tabelle.isEmpty()) {
        Meldungen::info(QStringLiteral("Bitte wählen Sie eine Tabelle aus."));
        return;
    }
    const QString datei = mitEndung(
        Meldungen::dateiSpeichern(this, QStringLiteral("Tabellendaten exportieren"), ordner(), kDumpFilter),
        QStringLiteral("sqld"));
    if (datei.isEmpty())
        return;
    // `Tabelledumpen` reports through its return value, where an empty text means success. The
    // block ends the life of `sanduhr` before a message box can open.
    QString fehler;
    {
        Sanduhr sanduhr;
        fehler = Tabelledumpen(datenbank->Connection, tabelle, datei);
    }
    if (!fehler.isEmpty())
        Meldungen::fehler(fehler);
}

// Restores a dump, then shows the table it went into. The result is declared outside the block
// because it is needed after `sanduhr` is gone.
void TDatenbankabfrage::Importieren()
{
    const QString datei = Meldungen::dateiOeffnen(this, QStringLiteral("SQL-Abfrage und Daten importieren"),
                                                  ordner(), kDumpFilter);
    if (datei.isEmpty())
        return;
    Wiederherstellung ergebnis;
    {
        Sanduhr sanduhr;
        ergebnis = Tabellewiederherstellen(datenbank->Connection, datei, Globalkonfig.superuser);
    }
    if (!ergebnis.ok) {
        Meldungen::fehler(ergebnis.fehler);
        return;
    }
    // With 12 new and 3 existing records this reads "12 Datensätze eingefügt, 3 vorhandene
    // übersprungen." The select run afterwards goes down the path for rows, which does not write
    // to this label, so the counts stay visible.
    Loeschanzeige->setText(QStringLiteral("%1 Datensätze eingefügt, %2 vorhandene übersprungen.")
                               .arg(ergebnis.eingefuegt)
                               .arg(ergebnis.uebersprungen));
    // A file that names no table leaves the editor's text alone. Otherwise the text is replaced by
    // the select; the return value can be ignored, as `Ausfuehren` reports its own errors.
    if (!ergebnis.tabelle.isEmpty()) {
        SQLMemo->setPlainText(QStringLiteral("select * from ") + ergebnis.tabelle);
        Ausfuehren();
    }
}

// Deletes the records of the chosen table whose chosen date field lies in a range the user enters.
// The steps narrow down in order: selection, field type, range, count, confirmation. Nothing is
// deleted before the last of them.
void TDatenbankabfrage::Zeitraumloeschen()
{
    const QString tabelle = gewaehlteTabelle();
    const QListWidgetItem *feldeintrag = Feldliste->currentItem();
    if (Feldliste->count() == 0 || tabelle.isEmpty() || !feldeintrag) {
        Meldungen::info(QStringLiteral("Bitte wählen Sie eine Tabelle und ein Datenbankfeld aus."));
        return;
    }
    const QString feld = feldeintrag->text();
    if (!Istdatumsfeld(datenbank->Connection, tabelle, feld)) {
        Meldungen::info(QStringLiteral("Bitte wählen Sie ein Feld vom Typ \"Datum\" aus."));
        return;
    }
    TZeitraum zeitraum(this);
    // Both ends start on today's date, so confirming unchanged means a range of a single day.
    zeitraum.Dateedit1->setDate(Heute());
    zeitraum.Dateedit2->setDate(Heute());
    Meldungen::zeigeModal(zeitraum);
    if (zeitraum.abbruch)
        return;
    const QDate von = zeitraum.Dateedit1->date();
    const QDate bis = zeitraum.Dateedit2->date();
    try {
        // Counting first lets an empty range end without a question and gives the question its
        // number. The leading :: selects the free functions; for `Zeitraumloeschen` it is
        // required, because the method of the same name hides the function.
        const qint64 anzahl = ::Zeitraumzaehlen(datenbank->Connection, tabelle, feld, von, bis);
        if (anzahl == 0) {
            Meldungen::info(QStringLiteral("Im angegebenen Zeitraum gibt es keine Datensätze."));
            return;
        }
        if (!Meldungen::frage(QStringLiteral("Sollen wirklich alle Datensätze im angegebenen Zeitraum gelöscht werden?\n"
                                             "Betroffen: %1 Datensätze.")
                                  .arg(anzahl)))
            return;
        // Set before the deletion, so that after an exception the label agrees with the error
        // message that nothing was changed. On success the number returned by the deletion itself
        // replaces it, not the earlier count.
        Loeschanzeige->setText(QStringLiteral("0 Datensätze gelöscht."));
        qint64 geloescht = 0;
        {
            Sanduhr sanduhr;
            geloescht = ::Zeitraumloeschen(datenbank->Connection, tabelle, feld, von, bis);
        }
        Loeschanzeige->setText(QString::number(geloescht) + QStringLiteral(" Datensätze gelöscht."));
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Datensätze konnten nicht gelöscht werden; es wurde nichts geändert.\n")
                          + fehler.text());
    }
}

// Stores the text however the window is closed, as reject also ends here, and whether or not the
// statement was run. "a" and "b" on two lines are handed over as a list of two entries.
void TDatenbankabfrage::done(int ergebnis)
{
    Letzteanweisungschreiben(SQLMemo->toPlainText().split(QLatin1Char('\n')));
    QDialog::done(ergebnis);
}

// Shows the refusal itself, so a caller that receives false has nothing more to tell the user.
bool Datenbankabfrageerlaubt()
{
    if (Globalkonfig.superuser)
        return true;
    Meldungen::info(QStringLiteral("Die Datenbankabfrage ist nur für Superuser freigegeben."));
    return false;
}
