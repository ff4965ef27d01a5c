/*
 * Lets the user pick the guides who are to receive a mail request. The filter boxes are gathered
 * by filter(), Guideauswahlzeilenlesen reads the matching guides, and Listeaufbauen puts them into
 * m_zeilen and the grid. Row i of the grid and entry i of m_zeilen belong together, which is how
 * ergebnis() turns ticks back into guides. The opener has to set language and topic before the
 * first showing, because showEvent makes filters of them and only then is the list read. Typing in
 * the grid searches it, and the status bar shows the typed text or the number of rows.
 */
#include "resources/Guideauswahl.h"

#include "common/DatumundZeittools.h"
#include "common/Grossklein.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "resources/Guidepruefungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {
// The grid's column numbers. Listeaufbauen fills Guide to Email by counting up from Guide, and the
// search runs from Haken to Email, so the order matters.
enum Spalte { Nummer, Haken, Guide, Sprache, Herkunft, Email };

QString text(const QVariant &wert) { return wert.isNull() ? QString() : wert.toString(); }

// The guides' rows of a link statement (guide, name), names in row order.
QHash<int, QStringList> namenJeGuide(Verbindung &v, const QString &sql, const QVariantList &werte)
{
    QHash<int, QStringList> namen;
    QSqlQuery q = v.ausfuehren(sql, werte);
    while (q.next())
        namen[q.value(0).toInt()] << text(q.value(1));
    return namen;
}

// Collects the first column of the result; a guide linked twice counts once.
QSet<int> schluessel(Verbindung &v, const QString &sql, const QVariantList &werte)
{
    QSet<int> menge;
    QSqlQuery q = v.ausfuehren(sql, werte);
    while (q.next())
        menge.insert(q.value(0).toInt());
    return menge;
}
} // namespace

QList<Guideauswahlzeile> Guideauswahlzeilenlesen(const Guideauswahlfilter &filter)
{
    Verbindung &v = datenbank->Connection;
    // A null address fails the comparison with '' and drops the guide too, while a null in one of
    // the two flags counts as 0, that is, as active. The same condition limits the subselect for
    // the link tables below.
    const QString bedingung = filter.auchInaktive ? QStringLiteral("email <> ''")
                                                  : QStringLiteral("email <> '' and coalesce(ausgeschieden, 0) = 0 "
                                                                   "and coalesce(nichtanwesend, 0) = 0");
    // No value means no filter; an empty set means a filter that no guide passes.
    std::optional<QSet<int>> sprachfilter, themenfilter;
    if (!filter.sprache.isEmpty()) {
        // The first language of that name by the program's rule, a to z only.
        QVariant nummer;
        // The database comparison only preselects. Its hits are checked again in key order, and
        // the first that passes gives the language.
        QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, sprache from sprachen where sprache = ? order by zaehler"),
                                   {filter.sprache});
        while (nummer.isNull() && q.next())
            if (GleichOhneGrossklein(text(q.value(1)), filter.sprache))
                nummer = q.value(0);
        // An unknown language leads to an empty list, not to an unfiltered one.
        sprachfilter = nummer.isNull() ? QSet<int>()
                                       : schluessel(v, QStringLiteral("select guide from guidehostsprachen where sprache = ?"),
                                                    {nummer});
    }
    if (filter.themennr != 0)
        themenfilter = schluessel(v, QStringLiteral("select guidenr from guidethemen where themennr = ?"), {filter.themennr});
    // Used as a subselect, so that languages and origins of all candidates come with one statement
    // each instead of one per guide.
    const QString kandidaten = QStringLiteral("(select zaehler from guides where %1)").arg(bedingung);
    const QHash<int, QStringList> sprachen = namenJeGuide(
        v,
        QStringLiteral("select g.guide, s.sprache from guidehostsprachen g join sprachen s on s.zaehler = g.sprache "
                       "where g.guide in %1 order by g.zaehler")
            .arg(kandidaten),
        {});
    // Rows without a known origin count as origins of no name.
    const QHash<int, QStringList> herkuenfte = namenJeGuide(
        v,
        QStringLiteral("select z.guide, h.herkunft from herkunftzuordnung z left join herkunft h on h.zaehler = z.herkunft "
                       "where z.guide in %1 order by z.zaehler")
            .arg(kandidaten),
        {});

    QList<Guideauswahlzeile> zeilen;
    QSqlQuery q = v.ausfuehren(
        QStringLiteral("select zaehler, anrede, name, vorname, email from guides where %1 order by name, zaehler").arg(bedingung));
    while (q.next()) {
        const int zaehler = q.value(0).toInt();
        // The configured number is a text, hence the comparison as text. This entry is kept out of
        // the list whatever the filter says.
        if (QString::number(zaehler) == Globalkonfig.nichtgebuchterGuide)
            continue;
        if (sprachfilter && !sprachfilter->contains(zaehler))
            continue;
        if (themenfilter && !themenfilter->contains(zaehler))
            continue;
        const QStringList eigene = herkuenfte.value(zaehler);
        // A guide without any origin row passes the origin filter, and otherwise one matching
        // origin is enough. A guide whose origins all lack a name is dropped. With no origin
        // chosen the filter text is empty and matches nothing, so only guides without origin rows
        // remain.
        if (filter.herkunftAn && !eigene.isEmpty()
            && std::none_of(eigene.cbegin(), eigene.cend(),
                            [&](const QString &h) { return !h.isEmpty() && GleichOhneGrossklein(h, filter.herkunft); }))
            continue;
        Guideauswahlzeile z;
        z.guide = {zaehler, text(q.value(1)), text(q.value(2)), text(q.value(3)), text(q.value(4))};
        // A first name of a single blank counts as missing: "Meier" and "Anna" give "Meier, Anna",
        // "Meier" and " " give just "Meier".
        z.anzeigename = z.guide.vorname.isEmpty() || z.guide.vorname == u" "
                            ? z.guide.name
                            : z.guide.name + QStringLiteral(", ") + z.guide.vorname;
        z.sprachen = Guidesprachenkurztext(sprachen.value(zaehler));
        z.herkuenfte = Guidekurzlistentext(eigene);
        zeilen << std::move(z);
    }
    // By the shown name; the rows themselves are moved once.
    QList<int> reihe(zeilen.size());
    std::iota(reihe.begin(), reihe.end(), 0);
    // Sorts row numbers instead of rows. Being stable, it keeps the order of the statement, name
    // and then key, for shown names that differ only in case or not at all.
    std::stable_sort(reihe.begin(), reihe.end(), [&](int a, int b) {
        return zeilen.at(a).anzeigename.compare(zeilen.at(b).anzeigename, Qt::CaseInsensitive) < 0;
    });
    QList<Guideauswahlzeile> sortiert;
    sortiert.reserve(zeilen.size());
    // Each index occurs once, so each row is moved from once; zeilen must not be read after this
    // loop.
    for (int i : std::as_const(reihe))
        sortiert << std::move(zeilen[i]);
    return sortiert;
}

// Builds the window and fills the origins but reads no guides, because the opener sets language
// and topic only after construction. The filter signals are connected at the end, so the starting
// values set before trigger nothing.
TGuideauswahl::TGuideauswahl(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Guideauswahl"));
    setWindowTitle(QStringLiteral("Guideauswahl"));
    setWindowFlags(windowFlags() | Qt::Tool);
    resize(760, 560);

    Grid = new QTableWidget(0, 6, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("int.Nummer"), QStringLiteral("X"), QStringLiteral("Guide"),
                                     QStringLiteral("Sprache"), QStringLiteral("Herkunft"), QStringLiteral("E-Mail")});
    Grid->setColumnHidden(Nummer, true);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->hide();
    Grid->setColumnWidth(Haken, 24);
    Grid->setColumnWidth(Guide, 200);
    Grid->setColumnWidth(Sprache, 110);
    Grid->setToolTip(QStringLiteral("Doppelklick auf die Spaltenüberschrift oberhalb der Checkboxen markiert alle Einträge."));
    // Key presses reach Taste through this filter before the grid handles them itself.
    Grid->installEventFilter(this);

    auto *filtergruppe = new QGroupBox(QStringLiteral("Filter"), this);
    const auto haken = [filtergruppe](const QString &text, const QString &name, bool an) {
        auto *k = new QCheckBox(text, filtergruppe);
        k->setObjectName(name);
        k->setChecked(an);
        return k;
    };
    CheckBox1 = haken(QStringLiteral("Anfrage ohne Führungennr. senden"), QStringLiteral("CheckBox1"), true);
    CheckBox4 = haken(QStringLiteral("Eine Mail senden, dh. alle Empfänger"), QStringLiteral("CheckBox4"), true);
    Hinweis = new QLabel(QStringLiteral("stehen dann gemeinsam im AN-Feld einer Mail."), filtergruppe);
    Trennzeichenlabel = new QLabel(QStringLiteral("Trennzeichen:"), filtergruppe);
    Edit1 = new QLineEdit(QStringLiteral(";"), filtergruppe);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(40);
    CheckBox6 = haken(QStringLiteral("BCC-Feld anstatt AN-Feld nutzen"), QStringLiteral("CheckBox6"), true);
    CheckBox2 = haken(QStringLiteral("auch ausgeschiedene und nicht aktive Guides"), QStringLiteral("CheckBox2"), false);
    CheckBox3 = haken(QStringLiteral("Herkunft:"), QStringLiteral("CheckBox3"), false);
    ComboBox1 = new QComboBox(filtergruppe);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEnabled(false);
    CheckBox5 = haken(QStringLiteral("Sprache: "), QStringLiteral("CheckBox5"), false);
    CheckBox7 = haken(QStringLiteral("Thema: "), QStringLiteral("CheckBox7"), false);
    auto *zuordnung = new QLabel(QStringLiteral("Die Führungsnr. dient zur schnelle Zuordnung\nvon Guides zu Führungen."),
                                 filtergruppe);
    auto *fl = new QGridLayout(filtergruppe);
    fl->addWidget(CheckBox1, 0, 0, 1, 2);
    fl->addWidget(zuordnung, 0, 2, 1, 2);
    fl->addWidget(CheckBox4, 1, 0, 1, 2);
    fl->addWidget(Hinweis, 1, 2, 1, 2);
    fl->addWidget(Trennzeichenlabel, 2, 0);
    fl->addWidget(Edit1, 2, 1);
    fl->addWidget(CheckBox6, 2, 2, 1, 2);
    fl->addWidget(CheckBox2, 3, 0, 1, 2);
    fl->addWidget(CheckBox3, 4, 0);
    fl->addWidget(ComboBox1, 4, 1, 1, 2);
    fl->addWidget(CheckBox5, 5, 0, 1, 2);
    fl->addWidget(CheckBox7, 5, 2, 1, 2);

    Anfragesenden = new QPushButton(QStringLiteral("Anfrage senden"), this);
    Anfragesenden->setObjectName(QStringLiteral("Anfragesenden"));
    Abbrechen = new QPushButton(QStringLiteral("abbrechen"), this);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Anfragesenden);
    knoepfe->addWidget(Abbrechen);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->installEventFilter(this);
    // Field 0 holds the clock and keeps its width, field 1 the count or typed text and takes the
    // remaining room. The list is empty only in the first pass, which gives the stretch factors 0
    // and 1.
    for (int breite : {150, 100}) {
        auto *feld = new QLabel(StatusBar1);
        feld->setMinimumWidth(breite);
        StatusBar1->addWidget(feld, Statusfelder.isEmpty() ? 0 : 1);
        Statusfelder << feld;
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filtergruppe);
    layout->addWidget(Grid, 1);
    layout->addLayout(knoepfe);
    layout->addWidget(StatusBar1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Statusfelder.at(0)->setText(Statusuhrtext(Jetzt())); });
    // Set once by hand, as the timer fires for the first time only after a second.
    Statusfelder.at(0)->setText(Statusuhrtext(Jetzt()));
    Timer1->start();

    // The origins, alphabetically, the user's own chosen.
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select zaehler, herkunft from herkunft where herkunft <> '' order by herkunft, zaehler"));
    // Combo box and Herkunftstrlist grow in step, so the key of entry i stands at index i of the
    // list.
    while (q.next()) {
        ComboBox1->addItem(text(q.value(1)));
        Herkunftstrlist << q.value(0).toString();
    }
    // The user's origin must match exactly, including case. If it is not found, findText gives -1,
    // nothing is selected and filter() passes an empty origin.
    ComboBox1->setCurrentIndex(ComboBox1->findText(Globalkonfig.BenutzerHerkunft, Qt::MatchFixedString | Qt::MatchCaseSensitive));

    // Unticking also unticks CheckBox4, whose own handler then disables the separator and the BCC
    // box; ticking brings all of them back.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool an) {
        CheckBox4->setChecked(an);
        CheckBox4->setEnabled(an);
        Hinweis->setEnabled(an);
    });
    connect(CheckBox4, &QCheckBox::toggled, this, [this](bool an) {
        for (QWidget *w : std::initializer_list<QWidget *>{Trennzeichenlabel, Edit1, CheckBox6})
            w->setEnabled(an);
    });
    connect(CheckBox3, &QCheckBox::toggled, this, [this](bool an) {
        ComboBox1->setEnabled(an);
        Listeaufbauen();
    });
    for (QCheckBox *k : {CheckBox2, CheckBox5, CheckBox7})
        connect(k, &QCheckBox::toggled, this, &TGuideauswahl::Listeaufbauen);
    // The activated signal comes only from a choice by the user, not from setting the index in
    // code.
    connect(ComboBox1, &QComboBox::activated, this, &TGuideauswahl::Listeaufbauen);
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int, int spalte) {
        if (spalte == Haken)
            alleumschalten();
    });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int spalte) {
        if (spalte == Haken)
            alleumschalten();
    });
    connect(Anfragesenden, &QPushButton::clicked, this, &TGuideauswahl::senden);
    connect(Abbrechen, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}

Guideauswahlfilter TGuideauswahl::filter() const
{
    Guideauswahlfilter f;
    f.auchInaktive = CheckBox2->isChecked();
    f.herkunftAn = CheckBox3->isChecked();
    // Index -1, nothing selected, becomes an empty text.
    f.herkunft = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    // Language and topic count only if the opener supplied them and their box is still ticked.
    if (!sprache.isEmpty() && CheckBox5->isChecked())
        f.sprache = sprache;
    if (!thema.isEmpty() && CheckBox7->isChecked())
        f.themennr = themennr;
    return f;
}

void TGuideauswahl::Listeaufbauen()
{
    // Before the first showing the language and topic boxes are not set up yet, so a call up to
    // then does nothing.
    if (!m_aufgebaut)
        return;
    // The ticks are remembered by guide key and must be collected before m_zeilen is replaced,
    // since ergebnis() pairs it with the old grid rows. A guide that the new filter drops loses
    // its tick and comes back unticked later.
    QSet<int> angehakt;
    for (const Mailguide &g : ergebnis().guides)
        angehakt.insert(g.zaehler);
    // Qt stacks override cursors, so each way out below restores it once; after a database error
    // this happens before the message opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_zeilen = Guideauswahlzeilenlesen(filter());
    } catch (const Datenbankfehler &fehler) {
        QApplication::restoreOverrideCursor();
        // List and grid are emptied together, so that no old row can be taken for a recipient.
        m_zeilen.clear();
        Grid->setRowCount(0);
        Meldungen::fehler(QStringLiteral("Die Guides konnten nicht gelesen werden.\n") + fehler.text());
        return;
    }
    Grid->setUpdatesEnabled(false);
    Grid->clearContents();
    Grid->setRowCount(int(m_zeilen.size()));
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const Guideauswahlzeile &z = m_zeilen.at(i);
        Grid->setItem(i, Nummer, new QTableWidgetItem(QString::number(z.guide.zaehler)));
        auto *haken = new QTableWidgetItem;
        // The flags leave out editing but allow ticking; the text cells further down get no tick
        // box.
        haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        haken->setCheckState(angehakt.contains(z.guide.zaehler) ? Qt::Checked : Qt::Unchecked);
        Grid->setItem(i, Haken, haken);
        const QString texte[] = {z.anzeigename, z.sprachen, z.herkuenfte, z.guide.email};
        // The four texts go to columns 2 to 5, in the order Guide, Sprache, Herkunft, Email.
        for (int s = 0; s < 4; ++s) {
            auto *item = new QTableWidgetItem(texte[s]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            Grid->setItem(i, Guide + s, item);
        }
    }
    Grid->resizeColumnToContents(Herkunft);
    Grid->resizeColumnToContents(Email);
    Grid->setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    statusZeigen();
}

// Counts the rows listed, not the ticked ones.
int TGuideauswahl::Anzahl() const { return int(m_zeilen.size()); }

void TGuideauswahl::statusZeigen()
{
    // While a search is being typed its text takes the place of the count.
    Statusfelder.at(1)->setText(s.isEmpty() ? QString::number(Anzahl()) : s);
}

void TGuideauswahl::alleumschalten()
{
    // An empty grid has no item in row 0, which is read next.
    if (Grid->rowCount() == 0)
        return;
    // The first row decides for all: if it is unticked, every row gets a tick, even when the
    // others had one already. A second call then clears them all.
    const bool erster = Grid->item(0, Haken)->checkState() == Qt::Checked;
    for (int i = 0; i < Grid->rowCount(); ++i)
        Grid->item(i, Haken)->setCheckState(erster ? Qt::Unchecked : Qt::Checked);
}

// Search by typing. True tells eventFilter to swallow the key, false lets the grid handle it.
bool TGuideauswahl::Taste(int taste, const QString &eingabe)
{
    // These keys end the search. Escape and Backspace are swallowed, so Escape in the grid clears
    // the text and does not close the window. As a blank also ends it, a search text cannot
    // contain one typed with the space bar.
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Escape || taste == Qt::Key_Space
        || taste == Qt::Key_Backspace) {
        s.clear();
        statusZeigen();
        // Enter and the blank keep their own work in the grid.
        return taste == Qt::Key_Escape || taste == Qt::Key_Backspace;
    }
    // Keys without printable text, such as the arrows, stay with the grid.
    if (eingabe.isEmpty() || !eingabe.at(0).isPrint())
        return false;
    s += eingabe;
    statusZeigen();
    // Each key searches again from the top, row by row and in each row from left to right: "mei"
    // stops at the first cell starting with "Meier". The hidden number column is left out. Without
    // a hit the current cell stays, but the key is still swallowed and the text kept.
    for (int zeile = 0; zeile < Grid->rowCount(); ++zeile)
        for (int spalte = Haken; spalte <= Email; ++spalte) {
            const QTableWidgetItem *item = Grid->item(zeile, spalte);
            if (item && item->text().startsWith(s, Qt::CaseInsensitive)) {
                Grid->setCurrentCell(zeile, spalte);
                return true;
            }
        }
    return true;
}

Guideauswahlergebnis TGuideauswahl::ergebnis() const
{
    Guideauswahlergebnis e;
    // Bounded by both counts, because the tick is read from the grid but the guide is taken from
    // m_zeilen.
    for (int i = 0; i < Grid->rowCount() && i < m_zeilen.size(); ++i)
        if (Grid->item(i, Haken) && Grid->item(i, Haken)->checkState() == Qt::Checked)
            e.guides << m_zeilen.at(i).guide;
    e.art.ohneNummer = CheckBox1->isChecked();
    e.art.eineMail = CheckBox4->isChecked();
    e.art.blindkopie = CheckBox6->isChecked();
    e.art.trenner = Edit1->text().trimmed();
    return e;
}

void TGuideauswahl::senden()
{
    const QString trenner = Edit1->text().trimmed();
    // The separator matters only when all recipients share one mail, so it is checked only then.
    // Blanks around it do no harm: " ; " passes and is trimmed in ergebnis() as well.
    if (CheckBox4->isChecked() && trenner != u";" && trenner != u",") {
        Meldungen::info(QStringLiteral("Bitte geben Sie ; oder , als Trennzeichen ein."));
        Edit1->setFocus();
        return;
    }
    // Resets the mark of an earlier cancel, in case the same window is used again.
    abbruch = false;
    accept();
}

void TGuideauswahl::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // Only the first showing sets up the boxes; later ones keep the list, the ticks and the
    // filters as they were.
    if (m_aufgebaut)
        return;
    // The request's language and topic, offered and ticked when the opener set them.
    const QPair<QCheckBox *, QString> vorgaben[] = {{CheckBox5, sprache}, {CheckBox7, thema}};
    for (const auto &[box, wert] : vorgaben) {
        // Keeps setChecked from triggering the list; it is read once below, when both boxes are
        // set.
        const QSignalBlocker sperre(box);
        box->setText((box == CheckBox5 ? QStringLiteral("Sprache: ") : QStringLiteral("Thema: ")) + wert);
        // Without a value from the opener the box is hidden and unticked, so it cannot filter.
        box->setVisible(!wert.isEmpty());
        box->setChecked(!wert.isEmpty());
    }
    // Must come before the call, as Listeaufbauen returns at once while this is false.
    m_aufgebaut = true;
    Listeaufbauen();
    // The search by typing works only while the grid has the focus.
    Grid->setFocus();
}

bool TGuideauswahl::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Grid && ereignis->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ereignis);
        // Combinations with Ctrl or Alt are not search text and go on to the grid; Shift is
        // allowed for capitals.
        if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Taste(k->key(), k->text()))
            return true;
    }
    // A click on the status bar drops the search text and brings the count back; the event itself
    // is passed on.
    if (objekt == StatusBar1 && ereignis->type() == QEvent::MouseButtonPress) {
        s.clear();
        statusZeigen();
    }
    return QDialog::eventFilter(objekt, ereignis);
}
