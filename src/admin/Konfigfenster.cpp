/*
 * Builds the settings window from tab pages, some made of ordinary input fields and others of
 * editable grids that work directly on the tables of the data module. The constructor collects the
 * pages in m_seiten, sorts them by caption into tabs and finally calls fuellen, which copies
 * Globalkonfig into the controls. OK runs Uebernehmen: pending grid edits are posted first, then
 * the fields are checked and gathered in a copy of the settings, which replaces Globalkonfig and
 * is saved. Cancel runs Verwerfen, which drops pending grid edits and loads the stored settings
 * again. Several lists of check boxes are tied to their settings by position alone, so page,
 * fuellen and Uebernehmen have to keep the same order.
 */
#include "admin/Konfigfenster.h"

#include "addresses/Gruppenkonfiguration.h"
#include "admin/Datenmigration.h"
#include "common/Anzahlen.h"
#include "common/Auswahlfelder.h"
#include "common/DatumundZeittools.h"
#include "common/Farben.h"
#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Datenbankverbindungsdaten.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "output/Felderliste.h"
#include "output/Mailvorlagebearbeiten.h"
#include "tours/Buchungsnummern.h"
#include "tours/Themenpflege.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The first entry of the print form list. fuellen selects it when no form is stored, and
// Uebernehmen stores this very text when it is chosen, so an empty setting and this text both lead
// back to the same entry. Changing the wording would make a text stored earlier unknown to the
// list.
const QString kVorgegeben = QStringLiteral("vorgegebenes Formular");

// The percentage cells: the grid's own editors, but a value outside the range
// the derived visitor counts take is refused with its message and not written.
class Prozentsatzzellen : public QStyledItemDelegate
{
public:
    // The wrapped delegate is borrowed and not deleted here, so it has to live as long as the
    // cells are in use. Ownership of this object goes to `eltern`, because a Qt view does not take
    // over a delegate that is set on it.
    Prozentsatzzellen(QAbstractItemDelegate *basis, QObject *eltern) : QStyledItemDelegate(eltern), m_basis(basis) {}

    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Creating, filling, placing and painting are passed on unchanged, so that the column
        // looks and edits like its neighbours; the check sits solely in setModelData, the point
        // where an input would reach the table.
        return m_basis->createEditor(eltern, option, index);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override { m_basis->setEditorData(editor, index); }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_basis->updateEditorGeometry(editor, option, index);
    }
    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        m_basis->paint(maler, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_basis->sizeHint(option, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modell, const QModelIndex &index) const override
    {
        // The user property is the one a Qt editor marks as its value, for example the text of a
        // QLineEdit. Reading it through the meta object keeps the check independent of the editor
        // class the wrapped delegate creates. An editor without such a property is checked as an
        // empty QVariant.
        const QMetaProperty eingabe = editor->metaObject()->userProperty();
        if (const QString abgelehnt = Prozentsatzpruefen(eingabe.isValid() ? eingabe.read(editor) : QVariant());
            !abgelehnt.isEmpty()) {
            // A non-empty text from the check is the reason for refusing. Returning here leaves
            // the model untouched, so the cell keeps its former value.
            Meldungen::info(abgelehnt);
            return;
        }
        m_basis->setModelData(editor, modell, index);
    }

private:
    // The delegate the grid used before this one was set for the column; not owned.
    QAbstractItemDelegate *m_basis;
};

QLabel *hinweis(const QString &text, QWidget *eltern)
{
    // The label keeps Qt's automatic text format, which guesses between plain and rich text. A
    // caller whose text holds angle brackets as characters sets the plain format itself
    // afterwards.
    auto *l = new QLabel(text, eltern);
    l->setWordWrap(true);
    return l;
}

QToolButton *werkzeug(const QString &text, QWidget *eltern)
{
    auto *k = new QToolButton(eltern);
    k->setText(text);
    k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return k;
}

// Builds a list whose rows are check boxes in the order of `eintraege`. The row number is the only
// link between an entry and its setting: fuellen and Uebernehmen address the rows by index, so an
// entry added, removed or moved here needs the same change in both of their arrays.
QListWidget *haekchenliste(const QStringList &eintraege, QWidget *eltern)
{
    auto *liste = new QListWidget(eltern);
    for (const QString &e : eintraege) {
        auto *eintrag = new QListWidgetItem(e, liste);
        // Without the selectable and editable flags a row can be ticked, but neither marked nor
        // renamed.
        eintrag->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state, so the state is set even
        // though fuellen overwrites it later.
        eintrag->setCheckState(Qt::Unchecked);
    }
    return liste;
}

// Both overloads need an existing row: QListWidget::item gives a null pointer beyond the end, and
// it is used here directly. The loop limits in fuellen and Uebernehmen therefore must not exceed
// the number of entries of the list.
void haken(QListWidget *liste, int zeile, bool an) { liste->item(zeile)->setCheckState(an ? Qt::Checked : Qt::Unchecked); }
bool haken(QListWidget *liste, int zeile) { return liste->item(zeile)->checkState() == Qt::Checked; }

// Runs a query of its own instead of walking through `tabelle`, from which only the name is taken.
// Rows not yet posted in a grid are therefore missing from the choice.
QStringList spaltenwerte(Tabelle *tabelle, const QString &spalte)
{
    // A choice list: every name once, sorted, read without moving the data module's cursors.
    QStringList namen;
    // Names of columns and tables cannot be bound as query values, so they are put into the text
    // through the identifier function of the connection's dialect. The two-argument form of arg
    // replaces both places in one pass, so a percent sign within a name is not taken for a
    // placeholder.
    QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select distinct %1 from %2 where %1 is not null")
                                                       .arg(datenbank->Connection.dialekt().bezeichner(spalte),
                                                            datenbank->Connection.dialekt().bezeichner(tabelle->tableName())));
    // Null was excluded by the query; the empty string is dropped here, so that the choice has no
    // blank line.
    while (q.next())
        if (!q.value(0).toString().isEmpty())
            namen << q.value(0).toString();
    // Sorted here and not by the database, so that upper and lower case do not separate the names:
    // "archiv" comes before "Museum", although a comparison by character code would put it behind.
    QCollator ordnung;
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(namen.begin(), namen.end(), ordnung);
    return namen;
}

// Opens the table when it is closed and otherwise does nothing, so pages may ask for the same
// table repeatedly without reopening it.
void oeffnen(Tabelle *t)
{
    if (!t->active())
        t->open();
}
} // namespace

// The order of the steps counts. The tables are opened before the pages that show them, the pages
// are complete before they are sorted into tabs, and fuellen comes last because it writes into
// controls of nearly all pages and would meet pointers not yet set if it ran earlier.
TKonfigfenster::TKonfigfenster(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Konfiguration"));
    setWindowTitle(QStringLiteral("Konfiguration"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1100, 760);
    Zeitformatesetzen(QStringLiteral("hh:mm:ss"));
    // The counter as another workstation may have advanced it.
    Buchungsnummerladen();
    // Opened together before the pages are built. The page functions call oeffnen again for their
    // own table, which has no effect on one that is open already.
    for (Tabelle *t : {datenbank->Kontonummern, datenbank->externeDateien, datenbank->Technikkategorien,
                       datenbank->Mailvorlagen, datenbank->PLZ, datenbank->Besucherprozentsaetze})
        oeffnen(t);

    Seiten = new QTabWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    Seiten->setUsesScrollButtons(true);

    // From here on the pages are merely collected; the order of these calls does not decide the
    // order of the tabs. In the column lists an entry is either a field name alone, which then
    // serves as heading too, or a field name followed by its heading.
    tabellenseite(QStringLiteral("Abteilungen"), datenbank->anreise, {{QStringLiteral("Anreise"), QStringLiteral("Abteilung")}}, {});
    seiteHinzufuegen(allgemeineSeite(), QStringLiteral("allgemeine Einstellungen"));
    tabellenseite(QStringLiteral("Altersstruktur (Führungen)"), datenbank->FuehrungenAltersstruktur,
                  {{QStringLiteral("Name")}},
                  {QStringLiteral("Führungen: Altersstrukturen festlegen"),
                   QStringLiteral("Bsp. Erwachsenengruppe und Schülergruppe")});
    tabellenseite(QStringLiteral("Anreden"), datenbank->anreden, {{QStringLiteral("anrede"), QStringLiteral("Anrede")}}, {});
    tabellenseite(QStringLiteral("Anreisearten"), datenbank->anreisearten, {{QStringLiteral("Anreisearten")}}, {});
    tabellenseite(QStringLiteral("Angebote"), datenbank->Angebote,
                  {{QStringLiteral("VereinfachteMaske"), QStringLiteral("einf. Maske")},
                   {QStringLiteral("maxGruppenproTag"), QStringLiteral("max. Gruppen")},
                   {QStringLiteral("Name")}},
                  {QStringLiteral("Angebote können Guides und Führungen zugeordnet werden."),
                   QStringLiteral("Eine \"einfache\" Maske beinhaltet wenige Felder u.a. sind Gruppendaten optional."),
                   QStringLiteral("Geben Sie eine maximale Anzahl von Buchungen pro Tag an im Feld \"max. Gruppen\" ein.")});
    tabellenseite(QStringLiteral("Ansprechpartner im Haus"), datenbank->Technikempfaenger,
                  {{QStringLiteral("MailsendenFuehrungRaum"), QStringLiteral("Mail senden")},
                   {QStringLiteral("Name")}, {QStringLiteral("Abteilung")}, {QStringLiteral("Emailadresse")},
                   {QStringLiteral("Telefonnr")}, {QStringLiteral("Faxnr")}},
                  {QStringLiteral("Wird \"Mail senden\" aktiviert, so kann an diese Person in der Raumbelegung und "
                                  "Führungsmaske eine E-Mail einfach durch betätigen des entsprechenden Buttons "
                                  "versendet werden.")});
    tabellenseite(QStringLiteral("aufmerksam durch ..."), datenbank->aufmerksam,
                  {{QStringLiteral("Aufmerksamdurch"), QStringLiteral("aufmerksam geworden durch")}}, {});
    tabellenseite(QStringLiteral("Bundesländer"), datenbank->bundeslaender,
                  {{QStringLiteral("bundesland"), QStringLiteral("Bundesland")}}, {});
    seiteHinzufuegen(datenbankSeite(), QStringLiteral("Datenbankinformationen"));
    seiteHinzufuegen(migrationSeite(), QStringLiteral("Datenmigration"));
    seiteHinzufuegen(datenschutzSeite(), QStringLiteral("Datenschutz"));
    seiteHinzufuegen(dienstplanSeite(), QStringLiteral("Dienstplanvorgaben"));
    seiteHinzufuegen(druckerSeite(), QStringLiteral("Druckereinstellungen"));
    seiteHinzufuegen(mailvorlagenSeite(), QStringLiteral("E-Mailvorlagen"));
    seiteHinzufuegen(externeDateienSeite(), QStringLiteral("externe Dateien"));
    // The doubled ampersand shows as a single one in a tab caption, where a lone ampersand would
    // mark a keyboard shortcut. The doubled spelling is also the title under which the grid is
    // registered, so a search by gitter would have to use it.
    tabellenseite(QStringLiteral("Gruppen && Führungskategorien"), datenbank->Kategorien, {{QStringLiteral("Kategorie")}}, {});
    // Created before its page because tabellenseite takes the extra control as an argument and
    // puts it into the button row. The layout there gives it the page as its new parent.
    Typzuordnenbutton = werkzeug(QStringLiteral("gewählten Gruppentyp neu zuordnen"), this);
    tabellenseite(QStringLiteral("Gruppentypen (Schultypen)"), datenbank->Gruppentypen, {{QStringLiteral("Gruppentyp")}},
                  {}, Typzuordnenbutton);
    connect(Typzuordnenbutton, &QToolButton::clicked, this, [this] {
        // A type still being edited in the grid is sent to the table first, so that the assignment
        // window can work with the stored types. The caption must match the one given to
        // tabellenseite above.
        gitter(QStringLiteral("Gruppentypen (Schultypen)"))->Bearbeitungspeichern();
        Typenzuordnen(this);
    });
    tabellenseite(QStringLiteral("Herkunft / Standorte / Zweigstellen"), datenbank->Herkunft,
                  {{QStringLiteral("Herkunft")}, {QStringLiteral("Kostenstelle"), QStringLiteral("Kst.")},
                   {QStringLiteral("maxfuehrungenprotag"), QStringLiteral("max. Führungen pro Tag")},
                   {QStringLiteral("maxteilnpromin"), QStringLiteral("max. Teiln. pro Min.")},
                   {QStringLiteral("minutenfuermaxteiln"), QStringLiteral("Min. für max. Teiln.")},
                   {QStringLiteral("Rechnungsdatei")}, {QStringLiteral("RechnungsAusfalldatei")}},
                  {QStringLiteral("Diese Ortsangabe kann Mitarbeitern, Guides, Räumen und Führungen zugeordnet werden.")});
    seiteHinzufuegen(kalenderSeite(), QStringLiteral("Kalender"));
    tabellenseite(QStringLiteral("Länder / Staaten"), datenbank->Laender, {{QStringLiteral("Land")}}, {});
    tabellenseite(QStringLiteral("Postleitzahlen"), datenbank->PLZ,
                  {{QStringLiteral("postleitzahl"), QStringLiteral("PLZ")}, {QStringLiteral("ortsname"), QStringLiteral("Ort")},
                   {QStringLiteral("bundesland"), QStringLiteral("Bundesland")}},
                  {});
    seiteHinzufuegen(schnittstellenSeite(), QStringLiteral("Schnittstellen"));
    tabellenseite(QStringLiteral("Sprachen"), datenbank->Sprachen, {{QStringLiteral("Sprache")}}, {});
    seiteHinzufuegen(statistikSeite(), QStringLiteral("Statistikeingabemodul"));
    tabellenseite(QStringLiteral("technische Geräte"), datenbank->Geraete, {{QStringLiteral("Geraet"), QStringLiteral("Gerät")}}, {});
    seiteHinzufuegen(themenSeite(), QStringLiteral("Themen"));
    tabellenseite(QStringLiteral("Treffpunkte"), datenbank->Treffpunkte, {{QStringLiteral("Treffpunkt")}}, {});
    // The payment page has no page function of its own. This field, which holds the default
    // payment method, is packed with its label into one widget and handed over as the extra
    // control; it is a setting and is read by Uebernehmen, not by the grid.
    Edit17 = new QLineEdit(this);
    Edit17->setObjectName(QStringLiteral("Edit17"));
    auto *zahlungsart = new QWidget(this);
    auto *zahlungszeile = new QHBoxLayout(zahlungsart);
    zahlungszeile->addWidget(new QLabel(QStringLiteral("Standard-Zahlungsart:"), zahlungsart));
    zahlungszeile->addWidget(Edit17);
    tabellenseite(QStringLiteral("Zahlungsarten"), datenbank->Zahlungsarten, {{QStringLiteral("Zahlungsart")}}, {}, zahlungsart);

    // The pages in the alphabetical order of their captions.
    QCollator ordnung(QLocale(QLocale::German, QLocale::Germany));
    // Ignoring case matters because some captions start with a small letter: "allgemeine
    // Einstellungen" is thereby placed between "Abteilungen" and "Altersstruktur (Führungen)" and
    // not behind all capitals. The German locale sorts umlauts next to their base letters.
    ordnung.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(m_seiten.begin(), m_seiten.end(),
                     [&](const auto &a, const auto &b) { return ordnung.compare(a.second, b.second) < 0; });
    for (const auto &[seite, titel] : m_seiten) {
        const int nummer = Seiten->addTab(seite, titel);
        // The printer page is built and kept as a tab, but not shown. Its controls have to exist
        // all the same, since fuellen and Uebernehmen go on using CheckBox8 and ComboBox4; leaving
        // the page out would need changes in both.
        if (titel == u"Druckereinstellungen")
            Seiten->setTabVisible(nummer, false);
    }

    bitbtn1 = new QPushButton(QStringLiteral("&OK"), this);
    bitbtn1->setObjectName(QStringLiteral("bitbtn1"));
    bitbtn2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    bitbtn2->setObjectName(QStringLiteral("bitbtn2"));
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(bitbtn1);
    unten->addWidget(bitbtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Seiten, 1);
    layout->addLayout(unten);
    // The window closes only when Uebernehmen reports success. After a refused input or a failed
    // save it stays open with what was entered.
    connect(bitbtn1, &QPushButton::clicked, this, [this] {
        if (Uebernehmen())
            accept();
    });
    // Goes to the overridden reject, which QDialog also calls for the Escape key and for closing
    // by the title bar. All these ways therefore discard in the same manner.
    connect(bitbtn2, &QPushButton::clicked, this, &TKonfigfenster::reject);

    fuellen();
}

// Notes the page for the tabs, which are created at the end of the constructor. A page added after
// the sorting there would get no tab.
void TKonfigfenster::seiteHinzufuegen(QWidget *seite, const QString &titel)
{
    seite->setObjectName(titel);
    m_seiten.append({seite, titel});
}

// Builds a page with a button row, hint texts and an editable grid on `tabelle`, and registers it
// twice: the grid in m_tabellenseiten, where saving and discarding find it, and the page in
// m_seiten, where it becomes a tab. `zusatz` is an extra control for the button row, and
// `einfuegen` decides whether there is a button for new records.
TTMSDBBrixelGrid *TKonfigfenster::tabellenseite(const QString &titel, Tabelle *tabelle, const QList<QStringList> &spalten,
                                                const QStringList &texte, QWidget *zusatz, bool einfuegen)
{
    oeffnen(tabelle);
    auto *seite = new QWidget(this);
    auto *leiste = new QHBoxLayout;
    auto *grid = new TTMSDBBrixelGrid(seite);
    grid->setObjectName(QStringLiteral("Grid_") + tabelle->tableName());
    grid->setDatenmenge(tabelle);
    QList<Listenmodell::Listenspalte> liste;
    // A column whose field the table lacks is left out, so a database without it still gets a
    // usable page. The value function falls back to the field name when no heading follows:
    // {"Land"} gives the heading "Land", {"Geraet", "Gerät"} the heading "Gerät".
    for (const QStringList &s : spalten)
        if (tabelle->hasField(s.first()))
            liste.append({s.first(), s.value(1, s.first())});
    grid->setSpalten(liste);
    grid->setBearbeitbar(true);
    grid->resizeColumnsToContents();
    if (einfuegen) {
        auto *neu = werkzeug(QStringLiteral("Datensatz einfügen"), seite);
        leiste->addWidget(neu);
        connect(neu, &QToolButton::clicked, grid, &TTMSDBBrixelGrid::Datensatzeinfuegen);
    }
    auto *weg = werkzeug(QStringLiteral("Datensatz löschen"), seite);
    weg->setObjectName(QStringLiteral("Loeschen_") + tabelle->tableName());
    leiste->addWidget(weg);
    // Topics and categories have deletion rules of their own, which the plain record deletion of
    // the grid would pass by. Tables are told apart by their pointer in the data module, so the
    // comparison works for whatever caption the page has.
    if (tabelle == datenbank->Themen) {
        // A topic goes only by the topic list's rule.
        connect(weg, &QToolButton::clicked, this, [grid] {
            Tabelle *themen = datenbank->Themen;
            // The pending edit is posted before the key is read, and a row that cannot be posted
            // ends the deletion. The test for an empty table comes before the reading because
            // there would be no current record to take a key from.
            if (!grid->Bearbeitungspeichern() || themen->isEmpty())
                return;
            Themaloeschen(Themenebene::Thema, themen->value(QStringLiteral("zaehler")).toInt());
        });
    } else if (tabelle == datenbank->Kategorien) {
        // A category goes with its subcategories and memberships.
        connect(weg, &QToolButton::clicked, this, [grid, tabelle] {
            if (!grid->Bearbeitungspeichern() || tabelle->isEmpty())
                return;
            // The key and the level are taken from the current record of the table. The second
            // argument is true for a category on level 0, the other levels pass false.
            Kategoriefragenundloeschen(tabelle->value(QStringLiteral("zaehler")).toInt(),
                                       tabelle->value(QStringLiteral("ebene")).toInt() == 0);
        });
    } else {
        connect(weg, &QToolButton::clicked, grid, &TTMSDBBrixelGrid::Datensatzloeschen);
    }
    if (zusatz)
        leiste->addWidget(zusatz);
    leiste->addStretch();
    auto *spalte = new QVBoxLayout(seite);
    spalte->addLayout(leiste);
    for (const QString &t : texte)
        spalte->addWidget(hinweis(t, seite));
    spalte->addWidget(grid, 1);
    // The title is the key under which gitter finds the grid again. This entry remains even when a
    // page function takes the page itself out of m_seiten afterwards.
    m_tabellenseiten.append({titel, grid});
    seiteHinzufuegen(seite, titel);
    return grid;
}

// Looks through the registered grids for the exact caption and gives nullptr when there is none.
// The callers use the result at once, so a caption changed where the page is created has to be
// changed in the call as well.
TTMSDBBrixelGrid *TKonfigfenster::gitter(const QString &seite) const
{
    for (const Tabellenseite &t : m_tabellenseiten)
        if (t.titel == seite)
            return t.grid;
    return nullptr;
}

// Builds the largest page as a column of group boxes inside a scroll area. Many controls are first
// created with the window as parent and move to their group box when a layout takes them in. The
// function only creates and connects; values come from fuellen, so the starting states here are of
// no importance.
QWidget *TKonfigfenster::allgemeineSeite()
{
    auto *innen = new QWidget;
    auto *spalte = new QVBoxLayout(innen);
    spalte->addWidget(hinweis(QStringLiteral("Allgemeine Einstellungen im Bereich \"Bildungsabteilung\""), innen));
    // The object name is given as text beside the member name, so both have to be changed together
    // when a field is renamed.
    const auto feld = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto schalter = [this](const char *name, const QString &text) {
        auto *c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };

    auto *schichten = new QGroupBox(QStringLiteral("Hostschichten"), innen);
    auto *sf = new QFormLayout(schichten);
    Edit11 = feld("Edit11"); Edit12 = feld("Edit12"); Edit13 = feld("Edit13"); Edit14 = feld("Edit14");
    sf->addRow(QStringLiteral("Schicht 1 von:"), Edit11);
    sf->addRow(QStringLiteral("bis:"), Edit12);
    sf->addRow(QStringLiteral("Schicht 2 von:"), Edit13);
    sf->addRow(QStringLiteral("bis:"), Edit14);
    spalte->addWidget(schichten);

    auto *nummer = new QGroupBox(QStringLiteral("Buchungsnummer"), innen);
    auto *nf = new QFormLayout(nummer);
    CheckBox3 = schalter("CheckBox3", QStringLiteral("Buchungsnr. automatisch vergeben:"));
    Edit15 = feld("Edit15");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setToolTip(QStringLiteral("Trennzeichen"));
    // The position in the list is what gets stored as the separator: 0 for the slash, 1 for the
    // blank, 2 for the hyphen and 3 for none. Moving entries would give numbers already stored
    // another meaning, and fuellen relies on 3 being the entry without separator.
    ComboBox1->addItems({QStringLiteral("/"), QStringLiteral(" "), QStringLiteral("-"), QStringLiteral("kein Trennzeichen")});
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setToolTip(QStringLiteral("Jahr"));
    // Stored by position too: 0 is the year with four digits, 1 with two digits, and 2 adds no
    // year. fuellen sends other stored values to 2.
    ComboBox2->addItems({QStringLiteral("aktuelles Jahr (vierstellig)"), QStringLiteral("aktuelles Jahr (zweistellig)"),
                         QStringLiteral("kein Jahr anhängen")});
    Label29 = new QLabel(QStringLiteral("nächste Buchungsnr.:"), this);
    Label30 = new QLabel(QStringLiteral("Beispiel:"), this);
    Label31 = new QLabel(this);
    Label31->setObjectName(QStringLiteral("Label31"));
    nf->addRow(CheckBox3);
    nf->addRow(Label29, Edit15);
    nf->addRow(QString(), ComboBox1);
    nf->addRow(QString(), ComboBox2);
    nf->addRow(Label30, Label31);
    spalte->addWidget(nummer);
    // Four controls feed the example number, and each of them recalculates it. While fuellen is
    // setting them, the flag geladen keeps these calls without effect.
    connect(CheckBox3, &QCheckBox::toggled, this, &TKonfigfenster::Beispielaktualisieren);
    connect(Edit15, &QLineEdit::textChanged, this, &TKonfigfenster::Beispielaktualisieren);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TKonfigfenster::Beispielaktualisieren);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TKonfigfenster::Beispielaktualisieren);

    auto *vorgaben = new QGroupBox(QStringLiteral("Führungsvorgaben"), innen);
    auto *vf = new QFormLayout(vorgaben);
    Edit1 = feld("Edit1");
    Zeitraum = new QComboBox(this);
    Zeitraum->setObjectName(QStringLiteral("Zeitraum"));
    // The setting is the index in this list, not the text, so it depends on the order that
    // Voreinstellungszeitraeume delivers.
    Zeitraum->addItems(Voreinstellungszeitraeume());
    Edit3 = new QTimeEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Edit4 = feld("Edit4");
    Edit2 = feld("Edit2");
    // Edit4 is the opening hour and Edit2 the closing hour, in that order on the page. Both are
    // whole hours, which Uebernehmen accepts from 0 to 23.
    auto *oeffnungszeiten = new QHBoxLayout;
    oeffnungszeiten->addWidget(Edit4);
    oeffnungszeiten->addWidget(new QLabel(QStringLiteral("bis"), this));
    oeffnungszeiten->addWidget(Edit2);
    Edit18 = feld("Edit18");
    // Both buttons end up in the same group box, and radio buttons with the same parent exclude
    // each other, so no button group is needed.
    RadioGroup2Liste = new QRadioButton(QStringLiteral("Führungsliste anzeigen"), this);
    RadioGroup2Planung = new QRadioButton(QStringLiteral("Planung (Themen / Zeitansicht) anzeigen"), this);
    auto *gruppe2 = new QGroupBox(QStringLiteral("Nach dem Öffnen des Bildungsmoduls im Hauptmenü"), this);
    gruppe2->setObjectName(QStringLiteral("RadioGroup2"));
    auto *g2 = new QVBoxLayout(gruppe2);
    g2->addWidget(RadioGroup2Liste);
    g2->addWidget(RadioGroup2Planung);
    CheckBox25 = schalter("CheckBox25", QStringLiteral("nicht verfügbare Treffpunkte automatisch ausblenden."));
    vf->addRow(QStringLiteral("Teilnehmerzahl pro Gruppe:"), Edit1);
    vf->addRow(QStringLiteral("voreingestellter Zeitraum:"), Zeitraum);
    vf->addRow(QStringLiteral("Themenverweildauer in hh:mm:ss"), Edit3);
    vf->addRow(QStringLiteral("Öffnungszeiten:"), oeffnungszeiten);
    vf->addRow(QStringLiteral("Reservierung in Tagen:"), Edit18);
    vf->addRow(gruppe2);
    vf->addRow(CheckBox25);
    spalte->addWidget(vorgaben);

    auto *guides = new QGroupBox(QStringLiteral("Guideeinstellungen"), innen);
    auto *gf = new QGridLayout(guides);
    Edit16 = feld("Edit16");
    Guidesetzenbutton = new QPushButton(QStringLiteral("<= setzen"), this);
    // This grid serves for picking a guide. It is not entered in m_tabellenseiten, so neither
    // saving nor discarding concerns it.
    Guidegrid = new TTMSDBBrixelGrid(this);
    Guidegrid->setObjectName(QStringLiteral("Guidegrid"));
    oeffnen(datenbank->Guides);
    Guidegrid->setDatenmenge(datenbank->Guides);
    Guidegrid->setSpalten({{QStringLiteral("name"), QStringLiteral("Name")}, {QStringLiteral("vorname"), QStringLiteral("Vorname")},
                           {QStringLiteral("strasse"), QStringLiteral("Straße")}});
    Guidegrid->setMinimumHeight(120);
    gf->addWidget(new QLabel(QStringLiteral("nicht fest gelegter Guide \"noch niemand\":"), this), 0, 0, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Nummer:"), this), 1, 0);
    gf->addWidget(Edit16, 1, 1);
    gf->addWidget(Guidesetzenbutton, 1, 2);
    gf->addWidget(Guidegrid, 2, 0, 1, 3);
    // Takes the key of the guide table's current record, by the button or by a double click in the
    // grid. With an empty table the number stays as it is. The choice is only text in Edit16 until
    // Uebernehmen checks and stores it.
    const auto guidesetzen = [this] {
        if (!datenbank->Guides->isEmpty())
            Edit16->setText(datenbank->Guides->value(QStringLiteral("zaehler")).toString());
    };
    connect(Guidesetzenbutton, &QPushButton::clicked, this, guidesetzen);
    connect(Guidegrid, &QAbstractItemView::doubleClicked, this, guidesetzen);
    spalte->addWidget(guides);

    auto *word = new QGroupBox(QStringLiteral("Worddokumentenvorlagen"), innen);
    auto *wf = new QFormLayout(word);
    Edit5 = feld("Edit5");
    RadioGroup1Textmarken = new QRadioButton(QStringLiteral("Textmarken"), this);
    RadioGroup1Textfelder = new QRadioButton(QStringLiteral("Textfelder <Name>"), this);
    auto *gruppe1 = new QGroupBox(QStringLiteral("Datenersetzung durch"), this);
    gruppe1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *g1 = new QVBoxLayout(gruppe1);
    g1->addWidget(RadioGroup1Textmarken);
    g1->addWidget(RadioGroup1Textfelder);
    Textmarkenhinweis = hinweis(QStringLiteral("In jedem zu verwendendem Worddokument müssen folgende Textmarken definiert sein:\n"
                                               "Name\nAnsprechpartner\nStrasse\nOrt\nAnrede\nThema\nTeilnehmer\nAbteilung"), this);
    Textmarkenzusatz = hinweis(QStringLiteral("<zusätzlich für Führungen>\nZeitraum\nTeilnehmer\nGruppenname\nThema\n"
                                              "Buchungsnr\nTreffpunkt\nBetrag\nFührungsbeginn"), this);
    // The angle brackets in this text and in the next hint are meant to be read. The plain format
    // stops the label from judging by them whether the text is markup.
    Textmarkenzusatz->setTextFormat(Qt::PlainText);
    Textfelderhinweis = hinweis(QStringLiteral("In jedem zu verwendendem Worddokument können zu ersetzende Felder durch "
                                               "spitze Klammern <> umgeben sein:\nBsp.: <thema>"), this);
    Textfelderhinweis->setTextFormat(Qt::PlainText);
    Felderlistebutton = new QPushButton(QStringLiteral("Felderliste"), this);
    // Record 0: the merge fields of a tour without values.
    connect(Felderlistebutton, &QPushButton::clicked, this,
            [this] { Felderlistezeigen(0, QStringLiteral("fuehrungen"), this); });
    wf->addRow(QStringLiteral("Standardanrede:"), Edit5);
    wf->addRow(gruppe1);
    wf->addRow(Textmarkenhinweis);
    wf->addRow(Textmarkenzusatz);
    wf->addRow(Textfelderhinweis);
    wf->addRow(Felderlistebutton);
    // One connection is enough: the two buttons exclude each other, so choosing the other one
    // switches this one off and sends its signal as well.
    connect(RadioGroup1Textmarken, &QRadioButton::toggled, this, &TKonfigfenster::textmarkenhinweise);
    spalte->addWidget(word);

    auto *excel = new QGroupBox(QStringLiteral("Excelvorgaben"), innen);
    auto *ef = new QFormLayout(excel);
    Edit6 = feld("Edit6"); Edit7 = feld("Edit7"); Edit9 = feld("Edit9"); Edit8 = feld("Edit8"); Edit10 = feld("Edit10");
    ef->addRow(QString(), new QLabel(QStringLiteral("Zelle"), this));
    ef->addRow(QStringLiteral("Name:"), Edit6);
    ef->addRow(QStringLiteral("Ansprechpartner:"), Edit7);
    ef->addRow(QStringLiteral("Straße:"), Edit9);
    ef->addRow(QStringLiteral("PLZ + Ort:"), Edit8);
    ef->addRow(QStringLiteral("Führungsdatum:"), Edit10);
    spalte->addWidget(excel);

    auto *system = new QGroupBox(QStringLiteral("Systemeinstellungen"), innen);
    auto *syf = new QVBoxLayout(system);
    // Nine rows, matched by number with the array `system` in fuellen and in Uebernehmen: row 0 is
    // the HTML mail setting, row 8 the warnings on deletion.
    CheckListBox1 = haekchenliste(
        {QStringLiteral("Outlook: HTML-Mails versenden (empfohlen)"), QStringLiteral("Outlook: über MAPI ansprechen (sonst DDE)"),
         QStringLiteral("SingleLogin nutzen"), QStringLiteral("Führungsplanung: Farbverlauf von Führungen anzeigen"),
         QStringLiteral("qvPDF Mapi-Plugin: mapi.logon=1 setzen"), QStringLiteral("qvPDF Mapi-Plugin: vor der Mailadresse SMTP: setzen"),
         QStringLiteral("qvPDF Mapi-Plugin: Unicode verwenden"), QStringLiteral("Mails via \"shell\" versenden"),
         QStringLiteral("Warnungen beim Löschen, Stornieren oder Ähnlichem anzeigen")},
        this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    syf->addWidget(CheckListBox1);
    spalte->addWidget(system);

    auto *druck = new QGroupBox(QStringLiteral("Druckvorgaben in der Führungsplanung"), innen);
    auto *df = new QVBoxLayout(druck);
    AdvOfficeRadioGroup1 = new QComboBox(this);
    AdvOfficeRadioGroup1->setObjectName(QStringLiteral("AdvOfficeRadioGroup1"));
    df->addWidget(AdvOfficeRadioGroup1);
    spalte->addWidget(druck);

    auto *ablage = new QGroupBox(QStringLiteral("Wordvorlagen gleich abspeichern"), innen);
    auto *af = new QGridLayout(ablage);
    AdvOfficeCheckBox1 = schalter("AdvOfficeCheckBox1", QStringLiteral("Wordvorlagen abspeichern im Pfad:"));
    AdvDirectoryEdit1 = feld("AdvDirectoryEdit1");
    auto *ordnerknopf = werkzeug(QStringLiteral("..."), this);
    AdvOfficeCheckBox2 = schalter("AdvOfficeCheckBox2", QStringLiteral("Wordvorlagen in einer Ordnerstruktur "
                                                                         "(Führungsnummer als Ordnername) ablegen."));
    af->addWidget(AdvOfficeCheckBox1, 0, 0, 1, 2);
    af->addWidget(AdvDirectoryEdit1, 1, 0);
    af->addWidget(ordnerknopf, 1, 1);
    af->addWidget(AdvOfficeCheckBox2, 2, 0, 1, 2);
    // The path counts only while the box is ticked. Unticking leaves the text in the disabled
    // field, but Uebernehmen then stores an empty path, which is also how fuellen recognises that
    // the box was off.
    connect(AdvOfficeCheckBox1, &QCheckBox::toggled, AdvDirectoryEdit1, &QWidget::setEnabled);
    connect(AdvOfficeCheckBox1, &QCheckBox::toggled, ordnerknopf, &QWidget::setEnabled);
    connect(ordnerknopf, &QToolButton::clicked, this, [this] {
        const QString ordner = Meldungen::ordnerWaehlen(this, QStringLiteral("Wordvorlagen abspeichern im Pfad:"),
                                                        AdvDirectoryEdit1->text());
        // An empty result means no folder was chosen; the path entered before then stays.
        if (!ordner.isEmpty())
            AdvDirectoryEdit1->setText(ordner);
    });
    spalte->addWidget(ablage);

    auto *maske = new QGroupBox(QStringLiteral("Führungsmaske anpassen"), innen);
    auto *mf = new QVBoxLayout(maske);
    CheckBox7 = schalter("CheckBox7", QStringLiteral("+49 30 automatisch in die Telefonnummernfelder eintragen."));
    CheckBox10 = schalter("CheckBox10", QStringLiteral("Das Feld \"Bis\" nur als Uhrzeit und nicht mit dem Datum zusammen anzeigen."));
    CheckBox9 = schalter("CheckBox9", QStringLiteral("Zweites (internes) Bemerkungen-Feld anzeigen."));
    CheckBox11 = schalter("CheckBox11", QStringLiteral("Details zum gebuchten Guide anzeigen (wie Adresse, Sprachen, Bemerkunge, etc.)"));
    for (QCheckBox *c : {CheckBox7, CheckBox10, CheckBox9, CheckBox11})
        mf->addWidget(c);
    mf->addWidget(new QLabel(QStringLiteral("Bereich Führung:"), this));
    // Pairs of object name and caption. The order here, not the number in the name, decides the
    // place in Fuehrungsbereich: CheckBox18 comes before CheckBox17, so at(5) is "ermäßigt" and
    // belongs to the sixth entry of the arrays in fuellen and Uebernehmen. The texts hold umlauts,
    // hence the conversion from UTF-8.
    const char *const fuehrung[][2] = {{"CheckBox12", "Anreise"},   {"CheckBox13", "Reserviert bis"}, {"CheckBox14", "Abteilung"},
                                       {"CheckBox15", "Kategorie"}, {"CheckBox16", "Herkunft"},       {"CheckBox18", "ermäßigt"},
                                       {"CheckBox17", "Altersstruktur"}, {"CheckBox19", "Typ"}};
    for (const auto &f : fuehrung) {
        Fuehrungsbereich << schalter(f[0], QString::fromUtf8(f[1]));
        mf->addWidget(Fuehrungsbereich.last());
    }
    mf->addWidget(new QLabel(QStringLiteral("Bereich Gruppen:"), this));
    // The same scheme with five entries for Gruppenbereich; at(0) is the group description and
    // at(4) the source by which the group became aware.
    const char *const gruppen[][2] = {{"CheckBox20", "Name der Gruppe (Gruppenbeschreibung)"}, {"CheckBox21", "Ansprechpartner"},
                                      {"CheckBox22", "Zahlungsdatum"}, {"CheckBox23", "Abteilung (bei Institutionen)"},
                                      {"CheckBox24", "aufmerksam durch"}};
    for (const auto &g : gruppen) {
        Gruppenbereich << schalter(g[0], QString::fromUtf8(g[1]));
        mf->addWidget(Gruppenbereich.last());
    }
    spalte->addWidget(maske);
    spalte->addStretch();

    // The scroll area takes ownership of `innen`, which was created without a parent for that
    // reason. With setWidgetResizable the content follows the width of the window and scrolls only
    // when it does not fit.
    auto *rollen = new QScrollArea;
    rollen->setWidget(innen);
    rollen->setWidgetResizable(true);
    return rollen;
}

QWidget *TKonfigfenster::dienstplanSeite()
{
    auto *seite = new QWidget(this);
    auto *f = new QFormLayout(seite);
    Memo1 = new QPlainTextEdit(seite);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo2 = new QPlainTextEdit(seite);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    CheckBox1 = new QCheckBox(QStringLiteral("Anrede automatisch setzen:"), seite);
    CheckBox2 = new QCheckBox(QStringLiteral("Grußformel automatisch setzen:"), seite);
    CheckBox4 = new QCheckBox(QStringLiteral("formale Anrede && Grußformel:"), seite);
    CheckBox5 = new QCheckBox(QStringLiteral("Grußformel vor dem Text setzen:"), seite);
    Anredebeispiel = new QLabel(seite);
    Grussbeispiel = new QLabel(seite);
    // Sixteen rows, matched by number with the array `dienst` in fuellen and in Uebernehmen. Row
    // 14, the information on split tours, belongs to Gesplittet, for example.
    CheckListBox2 = haekchenliste({QStringLiteral("Datum und Uhrzeit"), QStringLiteral("Gruppenname"), QStringLiteral("Kategorie"),
                                   QStringLiteral("Ansprechpartner"), QStringLiteral("Telefonnr."), QStringLiteral("Handynr."),
                                   QStringLiteral("Strasse"), QStringLiteral("Ort"), QStringLiteral("Sprache"),
                                   QStringLiteral("Treffpunkt"), QStringLiteral("Thema und ggf. Subthema"),
                                   QStringLiteral("Teilnehmerzahl"), QStringLiteral("Bemerkungen"), QStringLiteral("gebuchter Guide"),
                                   QStringLiteral("Informationen über gesplittete Führungen (Anzahl und Guides)"),
                                   QStringLiteral("Altersstruktur")},
                                  seite);
    CheckListBox2->setObjectName(QStringLiteral("CheckListBox2"));
    f->addRow(QStringLiteral("Text vor dem Dienstplan:"), Memo1);
    f->addRow(QStringLiteral("Text nach dem Dienstplan:"), Memo2);
    f->addRow(CheckBox1);
    f->addRow(CheckBox2);
    f->addRow(CheckBox4);
    f->addRow(Anredebeispiel);
    f->addRow(Grussbeispiel);
    f->addRow(CheckBox5);
    f->addRow(CheckListBox2);
    // Shows sample texts for the formal or the personal form of address. The direct call below is
    // needed because toggled is sent only on a change: if the setting is off, fuellen leaves the
    // box as it is and no signal would ever fill the labels.
    const auto beispiele = [this] {
        const bool formal = CheckBox4->isChecked();
        Anredebeispiel->setText(formal ? QStringLiteral("(Bsp. Sehr geehrter Herr Müller,)") : QStringLiteral("(Bsp. Lieber Klaus,)"));
        Grussbeispiel->setText(formal ? QStringLiteral("(Bsp. Mit freundlichen Grüßen Herr Meier)")
                                      : QStringLiteral("(Bsp. Viele Grüße Karla Meier)"));
    };
    connect(CheckBox4, &QCheckBox::toggled, this, beispiele);
    beispiele();
    return seite;
}

// Builds the page for emptying personal fields after a number of days. It only collects the
// settings: the switch, the days and a list of twelve field groups whose rows are matched by
// number with the array `schutz` in fuellen and in Uebernehmen.
QWidget *TKonfigfenster::datenschutzSeite()
{
    auto *seite = new QWidget(this);
    auto *f = new QVBoxLayout(seite);
    CheckBox26 = new QCheckBox(QStringLiteral("Datenschutz aktivieren:"), seite);
    CheckBox26->setObjectName(QStringLiteral("CheckBox26"));
    Edit23 = new QLineEdit(seite);
    Edit23->setObjectName(QStringLiteral("Edit23"));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Folgende Felder nach "), seite));
    zeile->addWidget(Edit23);
    zeile->addWidget(new QLabel(QStringLiteral("Tagen nach dem Angebotsende automatisch leeren."), seite));
    CheckListBox3 = haekchenliste(
        {QStringLiteral("Name / Organisation"), QStringLiteral("Vorname"), QStringLiteral("Adresse privat (Straße, PLZ, Ort)"),
         QStringLiteral("Adresse dienstlich (Straße, PLZ, Ort)"), QStringLiteral("Kommunikation privat (Telefon, Handy, Fax, Mail)"),
         QStringLiteral("Kommunikation dienstlich (Telefon, Handy, Fax, Mail)"), QStringLiteral("Gruppenprofil"),
         QStringLiteral("Ansprechpartner"), QStringLiteral("Buchungsnummer"), QStringLiteral("Zahlungsart"), QStringLiteral("Preis"),
         QStringLiteral("Altersstruktur")},
        seite);
    CheckListBox3->setObjectName(QStringLiteral("CheckListBox3"));
    f->addWidget(CheckBox26);
    f->addLayout(zeile);
    f->addWidget(CheckListBox3);
    // The days and the field list follow the switch when it changes. The state on opening is set
    // by fuellen, since an unchanged box sends no signal.
    connect(CheckBox26, &QCheckBox::toggled, Edit23, &QWidget::setEnabled);
    connect(CheckBox26, &QCheckBox::toggled, CheckListBox3, &QWidget::setEnabled);
    return seite;
}

QWidget *TKonfigfenster::druckerSeite()
{
    auto *seite = new QGroupBox(QStringLiteral("Standarddrucker für Velmor"), this);
    auto *f = new QFormLayout(seite);
    CheckBox8 = new QCheckBox(QStringLiteral("Windows Standarddrucker verwenden:"), seite);
    CheckBox8->setObjectName(QStringLiteral("CheckBox8"));
    ComboBox4 = new QComboBox(seite);
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));
    // The list holds the printers known to the system when the window is created. A stored name
    // that is not among them cannot be selected by fuellen.
    ComboBox4->addItems(QPrinterInfo::availablePrinterNames());
    auto *beschriftung = new QLabel(QStringLiteral("Velmor-Drucker:"), seite);
    f->addRow(CheckBox8);
    f->addRow(beschriftung, ComboBox4);
    // The system's default printer and a printer of one's own exclude each other, so ticking the
    // box disables the choice together with its label. In the settings, an empty printer name
    // stands for the ticked box.
    connect(CheckBox8, &QCheckBox::toggled, ComboBox4, [this, beschriftung](bool an) {
        ComboBox4->setEnabled(!an);
        beschriftung->setEnabled(!an);
    });
    return seite;
}

QWidget *TKonfigfenster::kalenderSeite()
{
    auto *seite = new QGroupBox(QStringLiteral("Kalenderansicht anpassen:"), this);
    auto *f = new QVBoxLayout(seite);
    RadioButton1 = new QRadioButton(QStringLiteral("Farbe des Eintrags entspricht der Themen- bzw. Raumfarbe."), seite);
    RadioButton2 = new QRadioButton(QStringLiteral("Standardfarben verwenden."), seite);
    f->addWidget(RadioButton1);
    f->addWidget(RadioButton2);
    f->addStretch();
    return seite;
}

// Builds the page for the finance export: plain settings on top and the table of account numbers
// below. The grid needs choice lists and a different layout, so it is assembled here and not by
// tabellenseite, and everything tabellenseite would do for it has to be done by hand.
QWidget *TKonfigfenster::schnittstellenSeite()
{
    auto *seite = new QWidget(this);
    auto *spalte = new QVBoxLayout(seite);
    auto *fibu = new QGroupBox(QStringLiteral("FiBU-Schnittstelle Newsystem"), seite);
    auto *f = new QFormLayout(fibu);
    AdvDirectoryEdit2 = new QLineEdit(seite);
    AdvDirectoryEdit2->setObjectName(QStringLiteral("AdvDirectoryEdit2"));
    auto *ordnerknopf = werkzeug(QStringLiteral("..."), seite);
    auto *pfad = new QHBoxLayout;
    pfad->addWidget(AdvDirectoryEdit2);
    pfad->addWidget(ordnerknopf);
    connect(ordnerknopf, &QToolButton::clicked, this, [this] {
        const QString ordner = Meldungen::ordnerWaehlen(this, QStringLiteral("Ablagepfad der Exportdatei:"), AdvDirectoryEdit2->text());
        if (!ordner.isEmpty())
            AdvDirectoryEdit2->setText(ordner);
    });
    Edit19 = new QLineEdit(seite);
    Edit20 = new QLineEdit(seite);
    Edit22 = new QLineEdit(seite);
    f->addRow(QStringLiteral("Ablagepfad der Exportdatei:"), pfad);
    f->addRow(QStringLiteral("laufende Dateinummer:"), Edit19);
    f->addRow(QStringLiteral("Fälligkeit in Tagen:"), Edit20);
    f->addRow(QStringLiteral("Kostenträger:"), Edit22);
    spalte->addWidget(fibu);

    Tabelle *konten = datenbank->Kontonummern;
    oeffnen(konten);
    auto *grid = new TTMSDBBrixelGrid(seite);
    grid->setObjectName(QStringLiteral("Grid_kontonummern"));
    grid->setDatenmenge(konten);
    grid->setSpalten({{QStringLiteral("Kontonummer"), QStringLiteral("Kontonummer")},
                      {QStringLiteral("Herkunft"), QStringLiteral("Herkunft")},
                      {QStringLiteral("Angebot"), QStringLiteral("Angebot")}});
    grid->setBearbeitbar(true);
    // The finance export matches the origins by their cost centre.
    grid->setAuswahl(QStringLiteral("Herkunft"), [] { return spaltenwerte(datenbank->Herkunft, QStringLiteral("kostenstelle")); });
    // The choice is handed over as a function and not as a finished list, so the names can be read
    // when they are needed, including those added on the other pages since the window was opened.
    grid->setAuswahl(QStringLiteral("Angebot"), [] { return spaltenwerte(datenbank->Angebote, QStringLiteral("name")); });
    auto *leiste = new QHBoxLayout;
    auto *neu = werkzeug(QStringLiteral("Datensatz einfügen"), seite);
    auto *weg = werkzeug(QStringLiteral("Datensatz löschen"), seite);
    leiste->addWidget(neu);
    leiste->addWidget(weg);
    leiste->addStretch();
    connect(neu, &QToolButton::clicked, grid, &TTMSDBBrixelGrid::Datensatzeinfuegen);
    connect(weg, &QToolButton::clicked, grid, &TTMSDBBrixelGrid::Datensatzloeschen);
    spalte->addWidget(new QLabel(QStringLiteral("Kostenstelle:"), seite));
    spalte->addWidget(hinweis(QStringLiteral("Tragen Sie entsprechende Kostenstellen in der Registerkarte \"Herkunft /Standorte / "
                                             "Zweigstellen\" ein."),
                              seite));
    spalte->addLayout(leiste);
    spalte->addWidget(grid, 1);
    // Registered by hand, because otherwise an edit still open in this grid would be neither
    // posted on OK nor dropped on Cancel.
    m_tabellenseiten.append({QStringLiteral("Schnittstellen"), grid});
    return seite;
}

// Builds one page with three small grids side by side for the visitor statistics, in a single loop
// over table, columns and title. The grids are registered under their box titles, so that saving
// and discarding include them like the grids of the table pages.
QWidget *TKonfigfenster::statistikSeite()
{
    auto *seite = new QWidget(this);
    auto *spalte = new QVBoxLayout(seite);
    Edit21 = new QLineEdit(seite);
    Edit21->setObjectName(QStringLiteral("Edit21"));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Standort der Zählung (Grundlage):"), seite));
    zeile->addWidget(Edit21);
    spalte->addLayout(zeile);
    const QList<std::tuple<Tabelle *, QList<Listenmodell::Listenspalte>, QString>> tabellen{
        {datenbank->Besucherkategorien, {{QStringLiteral("Name"), QStringLiteral("Name")}}, QStringLiteral("Besucherkategorien")},
        {datenbank->Besucherzaehlpunkte, {{QStringLiteral("Name"), QStringLiteral("Name")}}, QStringLiteral("Besucherzählpunkte")},
        {datenbank->Besucherprozentsaetze,
         {{QStringLiteral("Monat"), QStringLiteral("Monat")}, {QStringLiteral("Jahr"), QStringLiteral("Jahr")},
          {QStringLiteral("Prozentsatz"), QStringLiteral("Prozentsatz")}},
         QStringLiteral("Besucherprozentsätze")}};
    auto *zeilen = new QHBoxLayout;
    for (const auto &[tabelle, spalten, titel] : tabellen) {
        oeffnen(tabelle);
        auto *kasten = new QGroupBox(titel, seite);
        auto *k = new QVBoxLayout(kasten);
        auto *grid = new TTMSDBBrixelGrid(kasten);
        grid->setObjectName(QStringLiteral("Grid_") + tabelle->tableName());
        grid->setDatenmenge(tabelle);
        grid->setSpalten(spalten);
        grid->setBearbeitbar(true);
        // The percentages are the one table here whose input is checked. The column number can be
        // asked for only after setSpalten, and the delegate wraps the one the grid has at this
        // moment. The grid is its parent and deletes it.
        if (tabelle == datenbank->Besucherprozentsaetze)
            grid->setItemDelegateForColumn(grid->spalte(QStringLiteral("Prozentsatz")),
                                           new Prozentsatzzellen(grid->itemDelegate(), grid));
        auto *leiste = new QHBoxLayout;
        auto *neu = werkzeug(QStringLiteral("Datensatz einfügen"), kasten);
        auto *weg = werkzeug(QStringLiteral("Datensatz löschen"), kasten);
        leiste->addWidget(neu);
        leiste->addWidget(weg);
        leiste->addStretch();
        connect(neu, &QToolButton::clicked, grid, &TTMSDBBrixelGrid::Datensatzeinfuegen);
        connect(weg, &QToolButton::clicked, grid, &TTMSDBBrixelGrid::Datensatzloeschen);
        k->addLayout(leiste);
        k->addWidget(grid, 1);
        zeilen->addWidget(kasten);
        m_tabellenseiten.append({titel, grid});
    }
    spalte->addLayout(zeilen, 1);
    spalte->addWidget(hinweis(QStringLiteral("Bitte tragen Sie den Monat und das Jahr als Zahl und den Prozentsatz ohne "
                                             "Prozentzeichen ein."),
                              seite));
    return seite;
}

// Lets tabellenseite build the page and then adds what is special to topics. Since the constructor
// adds the returned page itself, the entry made by tabellenseite is removed again; otherwise the
// page would be listed twice. The entry of the grid stays, so Themenfarbeaendern finds it under
// "Themen".
QWidget *TKonfigfenster::themenSeite()
{
    Tabelle *themen = datenbank->Themen;
    oeffnen(themen);
    // Sorted by topic and put on the first record, so that the page starts at the top whatever the
    // table was used for before.
    themen->setIndexFieldNames(QStringLiteral("Thema"));
    themen->first();
    Farbebutton = werkzeug(QStringLiteral("Farbe"), this);
    Farbebutton->setToolTip(QStringLiteral("Farbe des gewählten Themas ändern"));
    checkbox6 = new QCheckBox(QStringLiteral("Themen ohne Buchungen ausblenden"), this);
    checkbox6->setObjectName(QStringLiteral("checkbox6"));
    auto *zusatz = new QWidget(this);
    auto *z = new QHBoxLayout(zusatz);
    z->setContentsMargins(0, 0, 0, 0);
    z->addWidget(Farbebutton);
    z->addWidget(checkbox6);
    TTMSDBBrixelGrid *grid = tabellenseite(
        QStringLiteral("Themen"), themen,
        {{QStringLiteral("Farbe")}, {QStringLiteral("Thema")},
         {QStringLiteral("Fuehrungsplanungstitel"), QStringLiteral("Titel in der Führungsplanung")}, {QStringLiteral("Preis")},
         {QStringLiteral("Preiserm"), QStringLiteral("Preis erm.")}, {QStringLiteral("Mindestpreis"), QStringLiteral("Preisminimum")},
         {QStringLiteral("Laenge"), QStringLiteral("Länge")}, {QStringLiteral("Ausgeblendet"), QStringLiteral("ausgebl.")},
         {QStringLiteral("Nichtverfuegbarvon"), QStringLiteral("ausgebl. von")},
         {QStringLiteral("Nichtverfuegbarbis"), QStringLiteral("ausgebl. bis")},
         {QStringLiteral("Erlaeuterungen"), QStringLiteral("Erläuterungen")}},
        {}, zusatz);
    // The colour is kept as a column of the grid but hidden, because its number says nothing to
    // the user; it appears as the colour of the row.
    grid->spalteAusblenden(QStringLiteral("Farbe"));
    // A stored colour above 0 is converted for the row. Null reads as 0, and 0 or a negative
    // number gives an invalid QColor, which stands for no colour of its own.
    grid->setZeilenfarbe([](const Listenmodell &m, int zeile) {
        const qint64 farbe = m.wert(zeile, QStringLiteral("farbe")).toLongLong();
        return farbe > 0 ? TColorzuQColor(TColor(farbe)) : QColor();
    });
    connect(Farbebutton, &QToolButton::clicked, this, &TKonfigfenster::Themenfarbeaendern);
    // The page is taken out of the list again: seiteHinzufuegen ran in tabellenseite.
    return m_seiten.takeLast().first;
}

// Changes the colour of the current topic and writes it to the table at once, not with OK.
// Cancelling the settings window afterwards does not take it back.
void TKonfigfenster::Themenfarbeaendern()
{
    Tabelle *themen = datenbank->Themen;
    TTMSDBBrixelGrid *grid = gitter(QStringLiteral("Themen"));
    // An edit open in the grid is posted first, because the table is put into edit mode again
    // below for the colour alone. If the row cannot be posted, or there is no topic, no dialog
    // appears.
    if (!grid->Bearbeitungspeichern() || themen->isEmpty())
        return;
    const qint64 alt = themen->value(QStringLiteral("farbe")).toLongLong();
    // The dialog starts with the present colour, or with white when none is stored. An invalid
    // colour as its result means that nothing was chosen.
    const QColor farbe = Meldungen::farbeWaehlen(this, alt > 0 ? TColorzuQColor(TColor(alt)) : QColor(Qt::white),
                                                 QStringLiteral("Farbe des gewählten Themas ändern"));
    if (!farbe.isValid())
        return;
    // The record is changed and posted in one go. If the database refuses, cancel takes the table
    // out of edit mode, so that the grid does not keep a half-changed row.
    try {
        themen->edit();
        themen->setValue(QStringLiteral("farbe"), qint64(QColorzuTColor(farbe)));
        themen->post();
    } catch (const Datenbankfehler &fehler) {
        themen->cancel();
        Meldungen::fehler(QStringLiteral("Die Farbe konnte nicht gespeichert werden.\n") + fehler.text());
    }
}

// Adds file and name choices to the page built by tabellenseite, and a button that empties the
// whole table. The page entry is taken back out of m_seiten because the constructor adds the
// returned page itself.
QWidget *TKonfigfenster::externeDateienSeite()
{
    Allesloeschenbutton = werkzeug(QStringLiteral("alles Löschen"), this);
    TTMSDBBrixelGrid *grid = tabellenseite(
        QStringLiteral("externe Dateien"), datenbank->externeDateien,
        {{QStringLiteral("Dateiname")}, {QStringLiteral("Kategorie")}, {QStringLiteral("Thema")}},
        {QStringLiteral("Legen Sie fest, welche Dateien beim Klick auf das E-Mailsymbol automatisch an die E-Mail angehängt werden."),
         QStringLiteral("Sofern kein/e Kategorie/Thema angegeben wird, wird die Datei immer an die Mail angehängt.")},
        Allesloeschenbutton);
    grid->setDateispalte(QStringLiteral("Dateiname"), QStringLiteral("Datei wählen"));
    // Category and topic are picked from the names in the database. Leaving both empty is allowed
    // and, as the hint on the page tells the user, makes the file go with all mails.
    grid->setAuswahl(QStringLiteral("Kategorie"), [] { return spaltenwerte(datenbank->Kategorien, QStringLiteral("kategorie")); });
    grid->setAuswahl(QStringLiteral("Thema"), [] { return spaltenwerte(datenbank->Themen, QStringLiteral("thema")); });
    connect(Allesloeschenbutton, &QToolButton::clicked, this, [grid] {
        if (!Meldungen::frage(QStringLiteral("Sollten wirklich alle Datensätze gelöscht werden?")))
            return;
        // The open edit is dropped and not posted, since its row is about to be deleted with the
        // others. The deletion runs directly on the connection, past the table object, and so
        // needs the refresh before the grid shows the empty table. It takes effect at once and is
        // not undone by Cancel.
        grid->Bearbeitungabbrechen();
        try {
            datenbank->Connection.ausfuehren(QStringLiteral("delete from externedateien"));
            datenbank->externeDateien->refresh();
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Datensätze konnten nicht gelöscht werden.\n") + fehler.text());
        }
    });
    return m_seiten.takeLast().first;
}

// Builds the page of the mail templates. Unlike the other table pages its grid is only for looking
// and choosing: new templates and changes go through a window of their own, opened by the two
// buttons or by a double click.
QWidget *TKonfigfenster::mailvorlagenSeite()
{
    Tabelle *vorlagen = datenbank->Mailvorlagen;
    oeffnen(vorlagen);
    // The table may come with its controls switched off from another use. They are switched on
    // before the grid is attached, so that the grid and the button state below follow the table.
    if (vorlagen->controlsDisabled())
        vorlagen->enableControls();
    vorlagen->setIndexFieldNames(QStringLiteral("Zaehler"));
    Mailvorlagebearbeitenbutton = werkzeug(QStringLiteral("bearbeiten"), this);
    Mailvorlagebearbeitenbutton->setToolTip(QStringLiteral("Mailvorlage bearbeiten"));
    Mailvorlageneubutton = werkzeug(QStringLiteral("neue Vorlage"), this);
    // Editing needs a record, so the button follows whether the table is empty. It is called once
    // for the present state and then again on each change the table reports, for instance after
    // the last template was deleted.
    const auto bearbeitbar = [this, vorlagen] { Mailvorlagebearbeitenbutton->setEnabled(!vorlagen->isEmpty()); };
    bearbeitbar();
    connect(vorlagen, &Datenmenge::geaendert, this, bearbeitbar);
    connect(Mailvorlagebearbeitenbutton, &QToolButton::clicked, this, [this] { Mailvorlagebearbeiten(false); });
    connect(Mailvorlageneubutton, &QToolButton::clicked, this, [this] { Mailvorlagebearbeiten(true); });
    auto *zusatz = new QWidget(this);
    auto *z = new QHBoxLayout(zusatz);
    z->setContentsMargins(0, 0, 0, 0);
    z->addWidget(Mailvorlagebearbeitenbutton);
    z->addWidget(Mailvorlageneubutton);
    // The last argument leaves out the button for inserting directly into the grid, because a new
    // template is made in the editing window.
    TTMSDBBrixelGrid *grid = tabellenseite(
        QStringLiteral("E-Mailvorlagen"), vorlagen,
        {{QStringLiteral("Name")}, {QStringLiteral("Betreff")}, {QStringLiteral("Text")}},
        {QStringLiteral("E-Mailvorlagen"), QStringLiteral("E-Mailvorlagen können u.a. für Guideeonladungen / Anschreiben genutzt werden.")},
        zusatz, false);
    // tabellenseite has switched editing on for its grid; it is switched off again here.
    grid->setBearbeitbar(false);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click obeys the same condition as the button, so with an empty table it does
        // nothing.
        if (Mailvorlagebearbeitenbutton->isEnabled())
            Mailvorlagebearbeiten(false);
    });
    return m_seiten.takeLast().first;
}

// Edits the current template, or a new one when `neu` is true, in a modal window. The values are
// copied into the window, and the table goes into edit or insert mode only after the user has
// saved, so no record is held open while the window is showing.
void TKonfigfenster::Mailvorlagebearbeiten(bool neu)
{
    Tabelle *vorlagen = datenbank->Mailvorlagen;
    if (!neu && vorlagen->isEmpty())
        return;
    // The key is remembered before the window opens, because afterwards the table may stand on
    // another record. A new template has no key yet and passes 0.
    const int zaehler = neu ? 0 : vorlagen->value(QStringLiteral("zaehler")).toInt();
    TMailvorlagenbearbeitenformular fenster(zaehler, this);
    if (!neu) {
        fenster.Edit1->setText(vorlagen->value(QStringLiteral("Name")).toString());
        fenster.Edit2->setText(vorlagen->value(QStringLiteral("Betreff")).toString());
        fenster.Memo1->setPlainText(vorlagen->value(QStringLiteral("Text")).toString());
        fenster.AdvOfficeCheckBox1->setChecked(vorlagen->fieldByName(QStringLiteral("FuerGruppen")).asBoolean());
        fenster.AdvOfficeCheckBox2->setChecked(vorlagen->fieldByName(QStringLiteral("FuerGuides")).asBoolean());
        const QVariant herkunft = vorlagen->value(QStringLiteral("Herkunft"));
        // The search starts at 1 because entry 0 is the empty one. A template without an origin,
        // or with one missing from the list, leaves the box as the window set it up.
        for (int i = 1; i < fenster.ComboBox1->count() && !herkunft.isNull(); ++i)
            if (fenster.ComboBox1->itemData(i).toLongLong() == herkunft.toLongLong())
                fenster.ComboBox1->setCurrentIndex(i);
    }
    Meldungen::zeigeModal(fenster);
    if (!fenster.speichern)
        return;
    try {
        if (neu) {
            vorlagen->append();
        } else {
            // The current row may have moved while the window was open.
            if (vorlagen->value(QStringLiteral("zaehler")).toInt() != zaehler
                && !vorlagen->locate(QStringLiteral("zaehler"), zaehler)) {
                // Reached when the remembered key is neither on the current record nor found by
                // locate. The table is read again so that the vanished template also leaves the
                // grid; what was typed is not stored.
                Meldungen::warnung(QStringLiteral("Die E-Mailvorlage wurde inzwischen von einem anderen Benutzer gelöscht."));
                vorlagen->refresh();
                return;
            }
            vorlagen->edit();
        }
        vorlagen->setValue(QStringLiteral("Name"), fenster.Edit1->text());
        vorlagen->setValue(QStringLiteral("Betreff"), fenster.Edit2->text());
        vorlagen->setValue(QStringLiteral("Text"), fenster.Memo1->toPlainText());
        vorlagen->setValue(QStringLiteral("FuerGruppen"), fenster.AdvOfficeCheckBox1->isChecked());
        vorlagen->setValue(QStringLiteral("FuerGuides"), fenster.AdvOfficeCheckBox2->isChecked());
        // The empty entry keeps the origin the template has.
        const QVariant herkunft = fenster.ComboBox1->currentData();
        // The data of the chosen entry is the key of the origin. Without a valid key the field is
        // left out of the change, so a new template stays without one.
        if (herkunft.isValid() && !herkunft.isNull())
            vorlagen->setValue(QStringLiteral("Herkunft"), herkunft);
        vorlagen->post();
        // A new template has its key only now; the menu then shows the stored name.
        fenster.Angebotespeichern(vorlagen->value(QStringLiteral("zaehler")).toInt());
    } catch (const Datenbankfehler &fehler) {
        // The error may come from append, edit or post, with the record still open, or from a step
        // outside edit mode, such as storing the offers after the post. Only an open record is
        // cancelled; after the post there is nothing left to take back.
        if (vorlagen->state() == Zustand::Bearbeiten || vorlagen->state() == Zustand::Einfuegen)
            vorlagen->cancel();
        Meldungen::fehler(QStringLiteral("Die E-Mailvorlage konnte nicht gespeichert werden.\n") + fehler.text());
        return;
    }
    // Reached only after a complete save; the branches for a vanished template and for an error
    // return earlier.
    Nachabschlussneulesen({vorlagen});
}

// Shows the connection data as plain labels. They are filled once when the window is created, and
// neither fuellen nor Uebernehmen touches them.
QWidget *TKonfigfenster::datenbankSeite()
{
    auto *seite = new QGroupBox(QStringLiteral("Informationen zur benutzten Datenbank"), this);
    auto *f = new QFormLayout(seite);
    Serverlabel = new QLabel(Globalkonfig.SQLServer, seite);
    Datenbanktyplabel = new QLabel(Globalkonfig.SQLProvider, seite);
    Benutzerlabel = new QLabel(Globalkonfig.SQLUser, seite);
    Datenbanklabel = new QLabel(Globalkonfig.SQLDatabase, seite);
    Serverversionlabel = new QLabel(Serverversionpruefen(), seite);
    f->addRow(QStringLiteral("Servernamne bzw. IP-Adresse:"), Serverlabel);
    f->addRow(QStringLiteral("Datenbanktyp:"), Datenbanktyplabel);
    f->addRow(QStringLiteral("Benutzername:"), Benutzerlabel);
    f->addRow(QStringLiteral("Datenbank bzw. Schemaname:"), Datenbanklabel);
    f->addRow(QStringLiteral("Serverversion:"), Serverversionlabel);
    return seite;
}

// Offers the two data migrations. They start with the click on their button and are independent of
// OK and Cancel; the step to carry out is passed as a function to the common procedure, which also
// gets the window as parent.
QWidget *TKonfigfenster::migrationSeite()
{
    auto *seite = new QWidget(this);
    auto *f = new QGridLayout(seite);
    auto *kopf = new QLabel(QStringLiteral("Datenmigration durchführen"), seite);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    Migration61button = new QToolButton(seite);
    Migration61button->setText(QStringLiteral("Migration (Version 6.1.x)"));
    Migration80button = new QToolButton(seite);
    Migration80button->setText(QStringLiteral("Migration auf 8.0"));
    f->addWidget(kopf, 0, 0, 1, 2);
    f->addWidget(hinweis(QStringLiteral("Die Datenmigration für eine Version sollte nur einmal ausgeführt werden, da sonst neu "
                                        "eingegebene Daten überschrieben werden können!"),
                         seite),
                 1, 0, 1, 2);
    f->addWidget(Migration61button, 2, 0);
    f->addWidget(hinweis(QStringLiteral("Sprachen in neuer Tabelle verwalten"), seite), 2, 1);
    f->addWidget(Migration80button, 3, 0);
    f->addWidget(hinweis(QStringLiteral("Spalten aktualisieren und Angebotsdaten bei leeren Inhalten belegen"), seite), 3, 1);
    f->setRowStretch(4, 1);
    connect(Migration61button, &QToolButton::clicked, this, [this] { Datenmigrationausfuehren(this, Sprachenmigrieren); });
    connect(Migration80button, &QToolButton::clicked, this, [this] { Datenmigrationausfuehren(this, Migration80); });
    return seite;
}

// Shows the help that fits the chosen way of replacing data: two hints for bookmarks, or one hint
// and the field list button for text fields. It only reads the radio button, so it can be called
// at any time after the page exists.
void TKonfigfenster::textmarkenhinweise()
{
    const bool textmarken = RadioGroup1Textmarken->isChecked();
    Textmarkenhinweis->setVisible(textmarken);
    Textmarkenzusatz->setVisible(textmarken);
    Textfelderhinweis->setVisible(!textmarken);
    Felderlistebutton->setVisible(!textmarken);
}

// Enables or disables the controls of the booking number and shows how the next number would look
// today. Until fuellen is done it returns at once, since the first of several changes would
// otherwise calculate an example from controls filled only in part.
void TKonfigfenster::Beispielaktualisieren()
{
    if (!geladen)
        return;
    const bool an = CheckBox3->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label29, Label30, Label31, Edit15, ComboBox1, ComboBox2})
        w->setEnabled(an);
    bool zahl = false;
    // Text that is not a whole number counts as 0 for the example, so " 42 " gives 42 and "4a"
    // gives 0. Nothing is refused while typing; the message comes from Uebernehmen.
    const int zaehler = Edit15->text().trimmed().toInt(&zahl);
    Label31->setText(an ? Buchungsnummertext(zahl ? zaehler : 0, ComboBox1->currentIndex(), ComboBox2->currentIndex(), Heute())
                        : QString());
}

// Copies the settings into the controls, the counterpart of Uebernehmen. A setting added to the
// window needs a line in both, otherwise it would be shown but not saved, or overwritten with the
// starting state of its control.
void TKonfigfenster::fuellen()
{
    const TKonfig &k = Globalkonfig;
    geladen = false;
    Edit11->setText(k.Schicht1von);
    Edit12->setText(k.Schicht1bis);
    Edit13->setText(k.Schicht2von);
    Edit14->setText(k.Schicht2bis);
    CheckBox3->setChecked(k.buchungsnrautomatisch);
    Edit15->setText(QString::number(k.buchungsnr));
    // The stored number is used as the list position if it is a known one; anything else selects
    // the last entry. A stored 2 gives the hyphen, a stored 7 or -1 gives entry 3, no separator.
    // The year below works likewise with 2 as its last entry.
    ComboBox1->setCurrentIndex(k.buchungsnrtrenner >= 0 && k.buchungsnrtrenner < 3 ? k.buchungsnrtrenner : 3);
    ComboBox2->setCurrentIndex(k.buchungsnrjahr >= 0 && k.buchungsnrjahr < 2 ? k.buchungsnrjahr : 2);
    Edit1->setText(QString::number(k.maximaleTeilnehmerzahlproGruppe));
    // A number outside the list selects nothing. If the user leaves it so, Uebernehmen stores the
    // index -1.
    Zeitraum->setCurrentIndex(k.anzeigezeitraum >= 0 && k.anzeigezeitraum < Zeitraum->count() ? k.anzeigezeitraum : -1);
    Edit3->setTime(k.themenzeit);
    Edit4->setText(QString::number(k.fuehrungsbeginn));
    Edit2->setText(QString::number(k.fuehrungsende));
    // A negative number stands for no reservation period and is shown as an empty field.
    // Uebernehmen turns the empty field back into -1, while 0 is a real value and is shown.
    Edit18->setText(k.ReservierunginTagen < 0 ? QString() : QString::number(k.ReservierunginTagen));
    (k.Benutzerfuehrungslisteanstattplanungoeffnen ? RadioGroup2Liste : RadioGroup2Planung)->setChecked(true);
    CheckBox25->setChecked(k.FuehrungTreffpunkteverfuegbarkeitpruefen);
    Edit16->setText(k.nichtgebuchterGuide);
    Edit5->setText(k.standardanrede);
    (k.Textfelder ? RadioGroup1Textfelder : RadioGroup1Textmarken)->setChecked(true);
    Edit6->setText(k.Excelzellen.Name);
    Edit7->setText(k.Excelzellen.Ansprechpartner);
    Edit9->setText(k.Excelzellen.Strasse);
    Edit8->setText(k.Excelzellen.Ort);
    Edit10->setText(k.Excelzellen.Fuehrungsdatum);
    // The order must be that of the rows of CheckListBox1 and of the array in Uebernehmen. A
    // swapped pair would compile and quietly exchange two settings.
    const bool system[] = {k.OutlookHTMLMailsversenden, k.OutlookueberMapi, k.SingleLoginnutzen, k.FuehrungsPlanungFarbverlauf,
                           k.mapipdflogon, k.mapipdfmitSMTP, k.mapipdfunicode, k.mailsviashellsenden,
                           k.warnungenbeimloeschenanzeigen};
    for (int i = 0; i < 9; ++i)
        haken(CheckListBox1, i, system[i]);
    CheckBox7->setChecked(k.Fuherung4930inTeleintragen);
    CheckBox10->setChecked(k.FuehrungbisnuralsUhrzeitanzeigen);
    CheckBox9->setChecked(k.FuherungzweitesBemekerkungenfeldanzeigen);
    CheckBox11->setChecked(k.FuherungDetailszumgebuchtenGuideanzeigen);
    // Ordered like the boxes in Fuehrungsbereich. The loops run over fixed counts, here 8 and
    // below 5, so a new box needs a new entry and a higher count in both directions.
    const bool fuehrung[] = {k.FuehrungAnreiseanzeigen, k.FuehrungReserviertbisanzeigen, k.FuehrungAbteilunganzeigen,
                             k.FuehrungKategorieanzeigen, k.FuehrungHerkunftanzeigen, k.FuehrungErmaessigtanzeigen,
                             k.FuehrungAngebotanzeigen, k.FuehrungTypanzeigen};
    for (int i = 0; i < 8; ++i)
        Fuehrungsbereich.at(i)->setChecked(fuehrung[i]);
    const bool gruppen[] = {k.FuehrungGruppenbeschreibunganzeigen, k.FuehrungAnsprechpartneranzeigen,
                            k.FuehrungZahlungsdatumanzeigen, k.FuehrungGruppenabteilunganzeigen,
                            k.FuehrungGruppenAufmerksamanzeigen};
    for (int i = 0; i < 5; ++i)
        Gruppenbereich.at(i)->setChecked(gruppen[i]);
    // Dienstplanvorgaben
    Memo1->setPlainText(k.Dienstplan_vorText);
    Memo2->setPlainText(k.Dienstplan_nachText);
    CheckBox1->setChecked(k.Dienstplan_anrede);
    CheckBox2->setChecked(k.Dienstplan_grussformel);
    CheckBox4->setChecked(k.formaleanrede);
    CheckBox5->setChecked(k.grussformelvortext);
    const TDienstplanfelder &d = k.Dienstplanfelder;
    // One value for each row of CheckListBox2, in the order in which the page creates them.
    const bool dienst[] = {d.Datum, d.Gruppenname, d.Kategorie, d.Ansprechpartner, d.Telefonnr, d.Handynr, d.Strasse, d.Ort,
                           d.Sprache, d.Treffpunkt, d.Thema, d.teilnehmerzahl, d.Bemerkungen, d.gebuchterGuide, d.Gesplittet,
                           d.altersstruktur};
    for (int i = 0; i < 16; ++i)
        haken(CheckListBox2, i, dienst[i]);
    checkbox6->setChecked(k.ThemenOhneBuchungAusblenden);
    Edit17->setText(k.default_zahlungsart);
    RadioButton1->setChecked(k.KalenderThemenfarben);
    // Set in addition to the first button, so that one of the two is chosen even when the setting
    // is false.
    RadioButton2->setChecked(!k.KalenderThemenfarben);
    AdvDirectoryEdit2->setText(k.ExportNewSystemAblagePfad);
    Edit19->setText(k.ExportNewSystemlaufendeDateinummer);
    Edit20->setText(k.ExportNewSystemFaelligkeitinTagen);
    Edit22->setText(k.ExportNewSystemKostentraeger);
    Edit21->setText(k.StatieingabeGrundlageStandort);
    CheckBox26->setChecked(k.Datenschutzaktiv);
    Edit23->setText(QString::number(k.DatenschutzTage));
    const bool schutz[] = {k.DatenschutzFeldName, k.DatenschutzFeldVorname, k.DatenschutzFeldAdresseprivat,
                           k.DatenschutzFeldAdressedienstlich, k.DatenschutzFeldKommunikationprivat,
                           k.DatenschutzFeldKommunikationdienstlich, k.DatenschutzFeldGruppenprofil,
                           k.DatenschutzFeldAnsprechpartner, k.DatenschutzFeldBuchungsnummer, k.DatenschutzFeldZahlungsart,
                           k.DatenschutzFeldPreis, k.DatenschutzFeldAltersstruktur};
    for (int i = 0; i < 12; ++i)
        haken(CheckListBox3, i, schutz[i]);
    // Set directly because the connections to CheckBox26 act only on a change: a box that was off
    // and stays off sends no signal, and the fields would remain enabled.
    Edit23->setEnabled(k.Datenschutzaktiv);
    CheckListBox3->setEnabled(k.Datenschutzaktiv);

    // The preset print forms of the planning board.
    AdvOfficeRadioGroup1->clear();
    // The list is rebuilt as the fixed first entry followed by the .lay files found in the
    // program's form folder. The file name with its extension is the text that gets stored.
    AdvOfficeRadioGroup1->addItem(kVorgegeben);
    AdvOfficeRadioGroup1->addItems(QDir(Programmpfad() + QStringLiteral("Formulare/Fuehrungen"))
                                       .entryList({QStringLiteral("*.lay")}, QDir::Files, QDir::Unsorted));
    const QString formular = k.vorgegebenesFuhrungsplanungsdruckformular.isEmpty() ? kVorgegeben
                                                                                   : k.vorgegebenesFuhrungsplanungsdruckformular;
    // If the stored form is no longer in the folder, findText gives -1 and the box shows no
    // choice. Uebernehmen recognises this and keeps the stored name.
    AdvOfficeRadioGroup1->setCurrentIndex(AdvOfficeRadioGroup1->findText(formular));

    // There is no setting for the box itself: a path that is not empty means it is ticked.
    AdvOfficeCheckBox1->setChecked(!k.wordformularspeicherpfad.isEmpty());
    AdvDirectoryEdit1->setEnabled(!k.wordformularspeicherpfad.isEmpty());
    AdvDirectoryEdit1->setText(k.wordformularspeicherpfad);
    AdvOfficeCheckBox2->setChecked(k.Worddokumenteinordnernabspeichern);

    CheckBox8->setChecked(k.standarddrucker.isEmpty());
    // With no printer stored the choice is cleared, matching the ticked box above. A stored name
    // that is not installed gives -1 as well.
    ComboBox4->setCurrentIndex(k.standarddrucker.isEmpty() ? -1 : ComboBox4->findText(k.standarddrucker));
    ComboBox4->setEnabled(!k.standarddrucker.isEmpty());

    // Called explicitly because the radio button may already have had the right state, in which
    // case no signal has updated the hints.
    textmarkenhinweise();
    // From here on changes update the example; the call below does it once for all the values just
    // filled in.
    geladen = true;
    Beispielaktualisieren();
}

// Reads a whole number from `feld` into `wert`, with both limits included. On refusal `wert` keeps
// its content, the field gets the focus, a message names it by `beschriftung`, and the result is
// false. Empty text, text with letters and numbers beyond the int range fail in toInt; with limits
// 0 and 23 an input of 25 fails in the comparison.
bool TKonfigfenster::ganzzahl(QLineEdit *feld, const QString &beschriftung, int &wert, int von, int bis)
{
    bool ok = false;
    const int zahl = feld->text().trimmed().toInt(&ok);
    if (ok && zahl >= von && zahl <= bis) {
        wert = zahl;
        return true;
    }
    // The page of the field comes to the front.
    for (QWidget *w = feld; w; w = w->parentWidget()) {
        // Climbs from the field through its parents until one of them is a tab page. indexOf gives
        // -1 for the widgets between, such as the group boxes; on the general page the search ends
        // at the scroll area.
        const int nummer = Seiten->indexOf(w);
        if (nummer >= 0) {
            Seiten->setCurrentIndex(nummer);
            break;
        }
    }
    feld->setFocus();
    Meldungen::info(QStringLiteral("Bitte geben Sie bei \"%1\" eine ganze Zahl ein.").arg(beschriftung));
    return false;
}

namespace {
// The settings as stored, with their part in the open data module.
void Einstellungenneuladen()
{
    // The settings are read first and the part for the data module is applied afterwards, since it
    // belongs to the freshly loaded values. Saving and discarding both end here, so the running
    // program works with what is stored.
    Konfigurationladen();
    Konfigurationdatenmodulteil();
}
} // namespace

// Takes over everything on the window and returns true only when it has been stored. The grids are
// posted before the fields are checked, so rows posted here remain in their tables even if a field
// is refused afterwards.
bool TKonfigfenster::Uebernehmen()
{
    // The grids' pending edits first; a row that cannot be posted keeps the window open.
    for (const Tabellenseite &t : m_tabellenseiten)
        if (!t.grid->Bearbeitungspeichern())
            return false;

    // Works on a copy. A refused input can then leave at any point without having changed the
    // settings in use, and settings that have no control on this window keep their values.
    TKonfig k = Globalkonfig;
    constexpr int kGross = std::numeric_limits<int>::max();
    // The chain stops at the first refused field, so the user gets one message at a time and the
    // focus stays on the field it is about.
    if (!ganzzahl(Edit1, QStringLiteral("Teilnehmerzahl pro Gruppe"), k.maximaleTeilnehmerzahlproGruppe, 0, kGross)
        || !ganzzahl(Edit4, QStringLiteral("Öffnungszeiten"), k.fuehrungsbeginn, 0, 23)
        || !ganzzahl(Edit2, QStringLiteral("Öffnungszeiten"), k.fuehrungsende, 0, 23))
        return false;
    // The next number is required only while numbers are given automatically. If that is off, an
    // empty field is accepted and leaves the stored counter unchanged, but a text that is entered
    // must still be a number.
    if (CheckBox3->isChecked() || !Edit15->text().trimmed().isEmpty())
        if (!ganzzahl(Edit15, QStringLiteral("nächste Buchungsnr."), k.buchungsnr, 0, kGross))
            return false;
    if (!ganzzahl(Edit23, QStringLiteral("Tagen nach dem Angebotsende automatisch leeren."), k.DatenschutzTage, 0, kGross))
        return false;
    // An empty field keeps the guide stored before; it does not clear the setting. A number is
    // written back from its parsed value, so "007" is stored as "7".
    if (!Edit16->text().trimmed().isEmpty()) {
        int guide = 0;
        if (!ganzzahl(Edit16, QStringLiteral("Nummer"), guide, 0, kGross))
            return false;
        k.nichtgebuchterGuide = QString::number(guide);
    }
    // This field is not refused: whatever is not a whole number, including an empty field, becomes
    // -1 for no period. "14" gives 14, "" and "14 Tage" give -1.
    bool zahl = false;
    const int reservierung = Edit18->text().trimmed().toInt(&zahl);
    k.ReservierunginTagen = zahl ? reservierung : -1;

    k.Schicht1von = Edit11->text();
    k.Schicht1bis = Edit12->text();
    k.Schicht2von = Edit13->text();
    k.Schicht2bis = Edit14->text();
    k.buchungsnrautomatisch = CheckBox3->isChecked();
    k.buchungsnrtrenner = ComboBox1->currentIndex();
    k.buchungsnrjahr = ComboBox2->currentIndex();
    k.anzeigezeitraum = Zeitraum->currentIndex();
    // One and a half hours stand in if the field has no valid time.
    k.themenzeit = Edit3->time().isValid() ? Edit3->time() : QTime(1, 30);
    k.Benutzerfuehrungslisteanstattplanungoeffnen = !RadioGroup2Planung->isChecked();
    k.FuehrungTreffpunkteverfuegbarkeitpruefen = CheckBox25->isChecked();
    k.standardanrede = Edit5->text();
    k.Textfelder = RadioGroup1Textfelder->isChecked();
    // Filled by position, so the order has to follow the members of the structure: name, contact
    // person, street, place, date. The street is Edit9 and the place Edit8, which is why the field
    // numbers are not ascending.
    k.Excelzellen = {Edit6->text(), Edit7->text(), Edit9->text(), Edit8->text(), Edit10->text()};
    // Pointers into the copy, in the order of the list rows, so that the loop can write each tick
    // to its setting. It has to stay the mirror image of the array in fuellen; the arrays further
    // down work the same way.
    bool *system[] = {&k.OutlookHTMLMailsversenden, &k.OutlookueberMapi, &k.SingleLoginnutzen, &k.FuehrungsPlanungFarbverlauf,
                      &k.mapipdflogon, &k.mapipdfmitSMTP, &k.mapipdfunicode, &k.mailsviashellsenden,
                      &k.warnungenbeimloeschenanzeigen};
    for (int i = 0; i < 9; ++i)
        *system[i] = haken(CheckListBox1, i);
    // No print form chosen: the stored one stays.
    if (AdvOfficeRadioGroup1->currentIndex() >= 0)
        k.vorgegebenesFuhrungsplanungsdruckformular = AdvOfficeRadioGroup1->currentText();
    // Unticking the box is stored as an empty path, so a path that was typed in is not kept for
    // later.
    k.wordformularspeicherpfad = AdvOfficeCheckBox1->isChecked() ? AdvDirectoryEdit1->text() : QString();
    k.Worddokumenteinordnernabspeichern = AdvOfficeCheckBox2->isChecked();
    k.Fuherung4930inTeleintragen = CheckBox7->isChecked();
    k.FuehrungbisnuralsUhrzeitanzeigen = CheckBox10->isChecked();
    k.FuherungzweitesBemekerkungenfeldanzeigen = CheckBox9->isChecked();
    k.FuherungDetailszumgebuchtenGuideanzeigen = CheckBox11->isChecked();
    bool *fuehrung[] = {&k.FuehrungAnreiseanzeigen, &k.FuehrungReserviertbisanzeigen, &k.FuehrungAbteilunganzeigen,
                        &k.FuehrungKategorieanzeigen, &k.FuehrungHerkunftanzeigen, &k.FuehrungErmaessigtanzeigen,
                        &k.FuehrungAngebotanzeigen, &k.FuehrungTypanzeigen};
    for (int i = 0; i < 8; ++i)
        *fuehrung[i] = Fuehrungsbereich.at(i)->isChecked();
    bool *gruppen[] = {&k.FuehrungGruppenbeschreibunganzeigen, &k.FuehrungAnsprechpartneranzeigen,
                       &k.FuehrungZahlungsdatumanzeigen, &k.FuehrungGruppenabteilunganzeigen,
                       &k.FuehrungGruppenAufmerksamanzeigen};
    for (int i = 0; i < 5; ++i)
        *gruppen[i] = Gruppenbereich.at(i)->isChecked();
    k.Dienstplan_vorText = Memo1->toPlainText();
    k.Dienstplan_nachText = Memo2->toPlainText();
    k.Dienstplan_anrede = CheckBox1->isChecked();
    k.Dienstplan_grussformel = CheckBox2->isChecked();
    k.formaleanrede = CheckBox4->isChecked();
    k.grussformelvortext = CheckBox5->isChecked();
    // A reference, so that the pointers below write into `k` and not into a copy that would be
    // lost.
    TDienstplanfelder &d = k.Dienstplanfelder;
    bool *dienst[] = {&d.Datum, &d.Gruppenname, &d.Kategorie, &d.Ansprechpartner, &d.Telefonnr, &d.Handynr, &d.Strasse, &d.Ort,
                      &d.Sprache, &d.Treffpunkt, &d.Thema, &d.teilnehmerzahl, &d.Bemerkungen, &d.gebuchterGuide,
                      &d.Gesplittet, &d.altersstruktur};
    for (int i = 0; i < 16; ++i)
        *dienst[i] = haken(CheckListBox2, i);
    k.ThemenOhneBuchungAusblenden = checkbox6->isChecked();
    k.default_zahlungsart = Edit17->text();
    // An empty name is stored when the system's default printer is wanted and also when no printer
    // is selected.
    k.standarddrucker = CheckBox8->isChecked() || ComboBox4->currentIndex() < 0 ? QString() : ComboBox4->currentText();
    k.KalenderThemenfarben = RadioButton1->isChecked();
    k.ExportNewSystemAblagePfad = AdvDirectoryEdit2->text();
    k.ExportNewSystemlaufendeDateinummer = Edit19->text();
    k.ExportNewSystemFaelligkeitinTagen = Edit20->text();
    k.ExportNewSystemKostentraeger = Edit22->text();
    k.StatieingabeGrundlageStandort = Edit21->text();
    k.Datenschutzaktiv = CheckBox26->isChecked();
    bool *schutz[] = {&k.DatenschutzFeldName, &k.DatenschutzFeldVorname, &k.DatenschutzFeldAdresseprivat,
                      &k.DatenschutzFeldAdressedienstlich, &k.DatenschutzFeldKommunikationprivat,
                      &k.DatenschutzFeldKommunikationdienstlich, &k.DatenschutzFeldGruppenprofil,
                      &k.DatenschutzFeldAnsprechpartner, &k.DatenschutzFeldBuchungsnummer, &k.DatenschutzFeldZahlungsart,
                      &k.DatenschutzFeldPreis, &k.DatenschutzFeldAltersstruktur};
    for (int i = 0; i < 12; ++i)
        *schutz[i] = haken(CheckListBox3, i);

    // The save takes no argument, so the new settings are put into Globalkonfig before it. The
    // former ones are kept and put back when saving fails, so the program goes on with them while
    // the window stays open with the user's input.
    const TKonfig vorher = Globalkonfig;
    Globalkonfig = k;
    try {
        Konfigurationspeichern();
    } catch (const Konfigurationsfehler &fehler) {
        Globalkonfig = vorher;
        Meldungen::fehler(QString::fromUtf8(fehler.what()));
        return false;
    }
    // Reads back what was just saved and passes it on to the open data module, so changes take
    // effect without a restart.
    Einstellungenneuladen();
    return true;
}

// Drops the edits still open in the registered grids and loads the stored settings. It does not
// undo what was already written while the window was open, such as a topic colour, a saved mail
// template or the emptied list of external files.
void TKonfigfenster::Verwerfen()
{
    for (const Tabellenseite &t : m_tabellenseiten)
        t.grid->Bearbeitungabbrechen();
    Einstellungenneuladen();
}

// Overrides the way QDialog ends without accepting, so that discarding also happens when the
// window is closed without the Cancel button. It runs before the base class, while the window and
// its grids are still open.
void TKonfigfenster::reject()
{
    Verwerfen();
    QDialog::reject();
}
