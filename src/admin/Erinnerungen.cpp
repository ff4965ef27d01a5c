/*
 * Finds the birthdays due in a period among the addresses flagged for a reminder and shows them in
 * a sortable list from which an address can be opened. The search collects due dates by address
 * key first, then reads names, permissions and creators in bulk. The window keeps the result in
 * `m_liste` and redraws the grid from it after each load or sort, so list index and grid row
 * always agree. A list read beforehand with `Erinnerungenlesen` can be handed to the constructor,
 * which then does not search again.
 */
#include "admin/Erinnerungen.h"

#include "addresses/Adressroutinen.h"
#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Meldungen.h"
#include "controls/Brixelgitter.h"
#include "controls/Datumsfeld.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Ribbon.h"
#include "controls/TDruckvorschau.h"
#include "controls/TTMSBrixelGrid.h"
#include "controls/Zeitraumwahl.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The birthday in a year; 29 February falls on 28 February in other years.
QDate geburtstagIm(int jahr, const QDate &geburt)
{
    // With a valid birth date only 29 February can fail here: born on 2000-02-29, the result is
    // 2024-02-29 for 2024 and 2023-02-28 for 2023.
    const QDate tag(jahr, geburt.month(), geburt.day());
    return tag.isValid() ? tag : QDate(jahr, 2, 28);
}

// Keys bound in one statement at most (well below the engines' limits).
constexpr qsizetype kSchluesselhoechstzahl = 20000;

// The period the window opens with.
constexpr int kStartzeitraum = zrNaechsteDreiTage;

// The order is that of the grid columns. The header labels and the `texte` list in `zeilenFuellen`
// follow it by position, so a new column needs a change in all three; `kSpalten` must stay last,
// as it is the count.
enum Spalte { kArt, kFaelligkeit, kNummer, kArtText, kText, kAngelegtvon, kSpalten };
} // namespace

// Gives one entry per address and due date, sorted by date and by name within a day. An invalid or
// reversed period gives an empty list without touching the database, as does one particular value
// of `Einrichtunglesen()`.
QList<Erinnerung> Geburtstagserinnerungen(const QDate &von, const QDate &bis)
{
    QList<Erinnerung> liste;
    if (Einrichtunglesen() == u"Korvenhaus" || !von.isValid() || !bis.isValid() || bis < von)
        return liste;
    Verbindung &v = datenbank->Connection;
    // The birthdays of the addresses that asked for a reminder come from the
    // index over the flag and the birth date alone; only the rows of those due
    // in the period are then read by key.
    QHash<int, QList<QDate>> tage;
    QVariantList schluessel;
    QSqlQuery erinnernd = v.ausfuehren(
        QStringLiteral("select zaehler, geburtsdatum from gruppen where geberinnerung = ? and geburtsdatum is not null"),
        {1});
    while (erinnernd.next()) {
        const QDate geburt = Feldwert(erinnernd.value(1), Feldart::Datum).toDate();
        if (!geburt.isValid())
            continue;
        QList<QDate> faellig;
        // Each year of the period is tried, so one across New Year works: from 2024-12-30 to
        // 2025-01-02, a birthday on 1 January fails for 2024 and is found for 2025. A period of
        // several years can give several dates for one address.
        for (int jahr = von.year(); jahr <= bis.year(); ++jahr) {
            const QDate tag = geburtstagIm(jahr, geburt);
            if (tag >= von && tag <= bis)
                faellig << tag;
        }
        if (faellig.isEmpty())
            continue;
        tage.insert(erinnernd.value(0).toInt(), faellig);
        schluessel << erinnernd.value(0);
    }
    if (schluessel.isEmpty())
        return liste;
    QString auswahl;
    // Up to 20000 keys are bound one by one; from 20001 on, the flag alone selects. That second
    // way also returns addresses with nothing due, which the lookup in `tage` below drops again.
    if (schluessel.size() <= kSchluesselhoechstzahl) {
        auswahl = QStringLiteral("zaehler in (") + Schluesselmarken(schluessel.size()) + QStringLiteral(")");
    } else {
        // So many due that reading them by key would not spare reading the table.
        auswahl = QStringLiteral("geberinnerung = ?");
        schluessel = {1};
    }
    // The order by name matters later: the final sort by date is stable and keeps it for birthdays
    // on the same day.
    QSqlQuery abfrage = v.ausfuehren(QStringLiteral("select zaehler, name, vorname, angelegtvonnutzernr from gruppen where ")
                                         + auswahl + QStringLiteral(" order by name, zaehler"),
                                     schluessel);
    // The permissions and the names of the users who created them are then
    // read for all of them at once.
    struct Faellig
    {
        int nummer, nutzer;
        QString text;
        QList<QDate> tage;
    };
    QList<Faellig> faellige;
    QList<int> nummern, nutzer;
    while (abfrage.next()) {
        const int nummer = abfrage.value(0).toInt();
        const auto faellig = tage.constFind(nummer);
        if (faellig == tage.cend())
            continue;
        Faellig f{nummer, abfrage.value(3).toInt(), QStringLiteral("Geburtstag: ") + abfrage.value(1).toString(), *faellig};
        const QString vorname = abfrage.value(2).toString();
        if (!vorname.isEmpty())
            f.text += QStringLiteral(", ") + vorname;
        nummern << f.nummer;
        // Each creator is listed once, so that the names are looked up without repeated keys.
        if (!nutzer.contains(f.nutzer))
            nutzer << f.nutzer;
        faellige.append(f);
    }
    // Denied addresses are left out below, so their names never reach the window. Ask once for the
    // whole list here rather than in the loop.
    const QSet<int> verweigert = Gruppenberechtigungverweigert(nummern);
    QHash<int, QString> nutzernamen;
    Schluesselbloecke(nutzer, QStringLiteral("select zaehler, name from nutzer where zaehler in (%1)"),
                      [&](const QSqlQuery &q) { nutzernamen.insert(q.value(0).toInt(), q.value(1).toString()); });
    for (const Faellig &f : faellige) {
        if (verweigert.contains(f.nummer))
            continue;
        // A creator who is not found in `nutzer` gives an empty name; the reminder is still
        // listed.
        for (const QDate &tag : f.tage)
            liste.append({QStringLiteral("G"), tag, f.nummer, f.text, nutzernamen.value(f.nutzer)});
    }
    std::stable_sort(liste.begin(), liste.end(),
                     [](const Erinnerung &a, const Erinnerung &b) { return a.faelligkeit < b.faelligkeit; });
    return liste;
}

QList<Erinnerung> Erinnerungenlesen()
{
    Sanduhr sanduhr;
    QDate von, bis;
    // The same period the window opens with. This has to stay so, because the constructor shows a
    // list passed to it without comparing it with the chosen period.
    Zeitraumgrenzen(kStartzeitraum, von, bis);
    return Geburtstagserinnerungen(von, bis);
}

TErinnerungen::TErinnerungen(QWidget *eltern, const QList<Erinnerung> *gelesen) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Erinnerungen"));
    setWindowTitle(QStringLiteral("aktuelle Erinnerungen"));
    resize(760, 420);

    Zeitraumbox = new QComboBox(this);
    Zeitraumbox->setObjectName(QStringLiteral("Zeitraumbox"));
    Label1 = new QLabel(QStringLiteral("von:"), this);
    Label2 = new QLabel(QStringLiteral("bis:"), this);
    Dateedit1 = new Datumsfeld(QStringLiteral("Zeitraum von"), this);
    Dateedit1->setObjectName(QStringLiteral("Dateedit1"));
    Dateedit2 = new Datumsfeld(QStringLiteral("Zeitraum bis"), this);
    Dateedit2->setObjectName(QStringLiteral("Dateedit2"));
    Grid = new TTMSBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(kSpalten);
    Grid->setHorizontalHeaderLabels({QString(), QStringLiteral("Fälligkeit"), QStringLiteral("Nummer"),
                                     QStringLiteral("Art"), QStringLiteral("Text"), QStringLiteral("angelegt von")});
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(21);
    Grid->horizontalHeader()->setFixedHeight(21);
    // Hidden but still filled: `Bearbeiten` takes the address number from this column.
    Grid->setColumnHidden(kNummer, true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setRowFirstColor(Qt::white);
    Grid->setRowSecondColor(QColor(0xDD, 0xDD, 0xDD));

    auto *ribbon = new QTabWidget(this);
    ribbon->setDocumentMode(true);
    BearbeitenButton = Ribbonknopf(QStringLiteral("bearbeiten"), this);
    BearbeitenButton->setToolTip(QStringLiteral("Datensatz öffnen."));
    DruckenButton = Ribbonknopf(QStringLiteral("&Drucken"), this);
    ribbon->addTab(Ribbonseite({BearbeitenButton, DruckenButton}), QStringLiteral("Start"));
    const Ribbonecken ecken = Ribboneckenaufbauen(ribbon, this, QStringLiteral("raeume"));
    SchliessenButton = ecken.schliessen;
    InfoButton = ecken.info;
    HandbuchButton = ecken.handbuch;

    auto *zeitraumzeile = new QHBoxLayout;
    zeitraumzeile->addWidget(new QLabel(QStringLiteral("Zeitraum:"), this));
    zeitraumzeile->addWidget(Zeitraumbox);
    zeitraumzeile->addWidget(Label1);
    zeitraumzeile->addWidget(Dateedit1);
    zeitraumzeile->addWidget(Label2);
    zeitraumzeile->addWidget(Dateedit2);
    zeitraumzeile->addStretch();
    Statusleiste = new Listenstatusleiste(this);
    Zeitanzeige = Statusleiste->Zeitanzeige;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ribbon);
    layout->addLayout(zeitraumzeile);
    layout->addWidget(Grid, 1);
    layout->addWidget(Statusleiste);

    connect(BearbeitenButton, &QToolButton::clicked, this, &TErinnerungen::Bearbeiten);
    // The signal's row and column are dropped; `Bearbeiten` works on the current row, so button
    // and double click share one path.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TErinnerungen::Bearbeiten);
    // The printer set-up first; the list is printed as chosen there.
    connect(DruckenButton, &QToolButton::clicked, this, [this] { Grid->drucken(false, true); });
    connect(SchliessenButton, &QToolButton::clicked, this, &QDialog::reject);
    // The header sorts by the column clicked.
    Grid->horizontalHeader()->setSectionsClickable(true);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TErinnerungen::sortieren);

    // FormCreate: the next three days.
    m_zeitraum = new Zeitraumwahl(Zeitraumbox, Dateedit1, Dateedit2, {Label1, Label2}, kStartzeitraum, this);
    // Connected after the period choice is set up, so the first list does not depend on its signal
    // and is built or taken over explicitly below.
    connect(m_zeitraum, &Zeitraumwahl::geaendert, this, &TErinnerungen::Listeaufbauen);
    if (!gelesen) {
        Listeaufbauen();
        return;
    }
    // Copied, so the caller's list need not outlive the constructor.
    m_liste = *gelesen;
    anzahl = int(m_liste.size());
    zeilenFuellen();
}

void TErinnerungen::Listeaufbauen()
{
    Sanduhr sanduhr;
    // A new search replaces the list and with it any order chosen in the header; the rows are by
    // due date again.
    m_liste = Geburtstagserinnerungen(m_zeitraum->von(), m_zeitraum->bis());
    anzahl = int(m_liste.size());
    zeilenFuellen();
}

void TErinnerungen::zeilenFuellen()
{
    Grid->setUpdatesEnabled(false);
    // At least one row, empty when nothing is due.
    Grid->clearContents();
    // The one row kept for an empty list has no cells, which `Bearbeiten` recognises by the null
    // item.
    Grid->setRowCount(qMax(1, anzahl));
    const QColor gruen(0, 128, 0);
    for (int zeile = 0; zeile < anzahl; ++zeile) {
        const Erinnerung &e = m_liste.at(zeile);
        // The number is padded to six digits, 42 as "000042"; `Bearbeiten` reads it back with
        // `toInt()`, which gives 42 again.
        const QStringList texte{e.art,   Datumtext(e.faelligkeit), QStringLiteral("%1").arg(e.nummer, 6, 10, QLatin1Char('0')),
                                e.text,  QString(),                e.angelegtvon};
        for (int s = 0; s < kSpalten; ++s) {
            auto *zelle = new QTableWidgetItem(texte.at(s));
            if (e.art == u"G")
                zelle->setForeground(gruen);
            Grid->setItem(zeile, s, zelle);
        }
    }
    Grid->resizeColumnsToContents();
    for (int s = 0; s < kSpalten; ++s)
        if (!Grid->isColumnHidden(s))
            Grid->setColumnWidth(s, Grid->columnWidth(s) + 20);
    Grid->setUpdatesEnabled(true);
    // Selecting also makes the first row current, so the edit button works at once. After a sort
    // the selection likewise returns to the top.
    if (anzahl > 0)
        Grid->selectRow(0);
}

void TErinnerungen::sortieren(int spalte)
{
    // Compares the stored values, not the shown texts, so dates sort by time and numbers by size.
    // A column without a case gives equal keys and leaves the order as it is.
    const auto schluessel = [spalte](const Erinnerung &e) -> QVariant {
        switch (spalte) {
        case kArt: return e.art;
        case kFaelligkeit: return e.faelligkeit;
        case kNummer: return e.nummer;
        case kArtText: return e.text;
        case kAngelegtvon: return e.angelegtvon;
        default: return {};
        }
    };
    // Always ascending, and stable: sorting by date and then by creator leaves each creator's
    // entries in date order. The list itself is sorted, not the grid, which is then filled again.
    std::stable_sort(m_liste.begin(), m_liste.end(), [&](const Erinnerung &a, const Erinnerung &b) {
        return QVariant::compare(schluessel(a), schluessel(b)) == QPartialOrdering::Less;
    });
    zeilenFuellen();
}

void TErinnerungen::Bearbeiten()
{
    const int zeile = Grid->currentRow();
    const QTableWidgetItem *nummer = zeile >= 0 ? Grid->item(zeile, kNummer) : nullptr;
    // Covers both no current row and the blank row of an empty list.
    if (!nummer || nummer->text().isEmpty())
        return;
    // This changes the order of the shared address cursor, and it is not set back here.
    datenbank->Gruppen->setIndexFieldNames(QStringLiteral("zaehler"));
    Ansprechpartneroeffnen(nummer->text().toInt(), true, QString());
}
