/*
 * Runs the window in which topics and their subtopics are listed and edited, and a small read-only
 * dialog with the details of one topic. The list query SQLThemen leads: when its cursor moves,
 * themaFolgen puts the separate table Themen on the same key and limits Unterthemen to that
 * topic's rows. The input controls are bound to field names and filled by felderLaden; leaving or
 * changing one sends its whole group through felderSchreiben, which posts just the fields that
 * differ. `oldzaehler` holds the key of the topic shown and guards the writes, and m_laedt marks
 * the times when code, not the user, changes the controls. As the list is a query of its own, it
 * has to be read again after a topic is saved.
 */
#include "tours/Themenliste.h"

#include "common/DatumundZeittools.h"
#include "common/Farben.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "controls/Ribbon.h"
#include "controls/Shader.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Neulesen.h"
#include "tours/Themenpflege.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QString kZaehler = QStringLiteral("zaehler");
// Used both for showing and for reading numbers, so that a decimal comma survives the way from the
// field to the control and back.
const QLocale kDeutsch(QLocale::German, QLocale::Germany);

// The colour column: a swatch one pixel inside the cell over the row's colour.
class Farbzellen : public QStyledItemDelegate
{
public:
    // Holds the grid by reference, so the delegate must not outlive it; making the grid its parent
    // ensures that.
    Farbzellen(const TTMSDBBrixelGrid &grid, QObject *eltern) : QStyledItemDelegate(eltern), m_grid(grid) {}

    // Paints background and swatch itself and does not call the base class, so the number stored
    // in the field does not appear as text.
    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QColor zeile = m_grid.zeilenfarbe(index.row());
        // The selection wins over the row colour. The swatch is drawn last and one pixel smaller,
        // so either background remains visible as a frame around it.
        if (zeile.isValid() && !(option.state & QStyle::State_Selected))
            maler->fillRect(option.rect, zeile);
        else if (option.state & QStyle::State_Selected)
            maler->fillRect(option.rect, option.palette.highlight());
        const QColor farbe = Themenfarbfeld(m_grid.modell()->wert(index.row(), QStringLiteral("farbe")));
        if (farbe.isValid())
            maler->fillRect(option.rect.adjusted(1, 1, -1, -1), farbe);
    }

private:
    const TTMSDBBrixelGrid &m_grid;
};

QLineEdit *zeile(QWidget *eltern, const QString &name, const QString &hinweis = {})
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(name);
    feld->setToolTip(hinweis);
    return feld;
}

QCheckBox *haken(QWidget *eltern, const QString &name)
{
    auto *feld = new QCheckBox(eltern);
    feld->setObjectName(name);
    return feld;
}

QPlainTextEdit *memo(QWidget *eltern, const QString &name)
{
    auto *feld = new QPlainTextEdit(eltern);
    feld->setObjectName(name);
    return feld;
}

// The key goes into the item data, where felderLaden looks it up and felderSchreiben reads it
// back; the text is for display alone.
void auswahlFuellen(QComboBox *box, const QList<Wahleintrag> &eintraege)
{
    box->clear();
    for (const Wahleintrag &e : eintraege)
        box->addItem(e.text, e.zaehler);
}

// The text of a field as its control shows it.
QString feldtext(const QVariant &wert, Feldart art)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    switch (art) {
    case Feldart::Gleitkomma:
        // Up to 15 significant digits without trailing zeros: 1.5 becomes "1,5", and 2.0 becomes
        // "2".
        return kDeutsch.toString(wert.toDouble(), 'g', 15);
    case Feldart::Datum:
    case Feldart::DatumZeit:
        // Shows the date alone, even for a field that holds a time as well; `gleich` compares
        // accordingly.
        return ZeitpunktAusWert(wert).date().toString(QStringLiteral("dd.MM.yyyy"));
    default:
        return wert.toString();
    }
}

// The value a control's text stands for; `ok` false for a text that is not one.
QVariant textwert(const QString &roh, Feldart art, bool &ok)
{
    ok = true;
    const QString text = roh.trimmed();
    switch (art) {
    case Feldart::Gleitkomma:
    case Feldart::Ganzzahl: {
        // An emptied number or date is a valid entry and stands for null, so `ok` stays true.
        if (text.isEmpty())
            return QVariant();
        const double zahl = kDeutsch.toDouble(text, &ok);
        if (!ok)
            return QVariant();
        // Whole-number fields accept decimals and round them: "2,6" is stored as 3.
        return art == Feldart::Ganzzahl ? QVariant(qRound(zahl)) : QVariant(zahl);
    }
    case Feldart::Datum:
    case Feldart::DatumZeit: {
        if (text.isEmpty())
            return QVariant();
        const std::optional<QDate> datum = Datumtextlesen(text);
        ok = datum.has_value();
        return ok ? QVariant(*datum) : QVariant();
    }
    default:
        // Text goes back untrimmed; trimming serves numbers and dates only.
        return roh;
    }
}

// Decides whether a control differs from its field. Null, invalid and the empty string count as
// the same, so an empty line over a null field causes no write. Zero is not empty: clearing a
// field that holds 0 is a change.
bool gleich(const QVariant &a, const QVariant &b, Feldart art)
{
    const bool leerA = a.isNull() || !a.isValid() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
    const bool leerB = b.isNull() || !b.isValid() || (b.typeId() == QMetaType::QString && b.toString().isEmpty());
    if (leerA || leerB)
        return leerA == leerB;
    switch (art) {
    case Feldart::Gleitkomma:
        return qFuzzyCompare(a.toDouble(), b.toDouble());
    case Feldart::Ganzzahl:
    case Feldart::Logisch:
        return a.toLongLong() == b.toLongLong();
    case Feldart::Datum:
    case Feldart::DatumZeit:
        // The time of day is left out because the control cannot show it; otherwise a stored time
        // would look like an edit and be overwritten by the bare date.
        return ZeitpunktAusWert(a).date() == ZeitpunktAusWert(b).date();
    default:
        return a.toString() == b.toString();
    }
}
} // namespace

// Returns an invalid colour for an empty field, which callers take as "no colour". A stored 0 is
// not empty and is converted like any other number.
QColor Themenfarbfeld(const QVariant &farbe)
{
    if (farbe.isNull() || !farbe.isValid() || farbe.toString().isEmpty())
        return {};
    return TColorzuQColor(TColor(farbe.toLongLong()));
}

TThemenliste::TThemenliste(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Themenliste"));
    setWindowTitle(QStringLiteral("Themenliste"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1150, 720);

    Ribbon = new QTabWidget(this);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    Ribbon->setDocumentMode(true);
    ExcelButton = Ribbonknopf(QStringLiteral("Excel"), this);
    LoeschenButton = Ribbonknopf(QStringLiteral("&löschen"), this);
    LoeschenButton->setToolTip(QStringLiteral("Das gewählte Thema löschen."));
    HinzufuegenButton = Ribbonknopf(QStringLiteral("&hinzufügen"), this);
    HinzufuegenButton->setToolTip(QStringLiteral("Eine neues Thema anlegen."));
    AusgeblendeteCheckBox = new QCheckBox(QStringLiteral("ausgeblendete Themen anzeigen"), this);
    AusgeblendeteCheckBox->setObjectName(QStringLiteral("AusgeblendeteCheckBox"));
    QWidget *start = Ribbonseite({ExcelButton, LoeschenButton, HinzufuegenButton});
    // Position 3 puts the box right after the three buttons. The cast is unchecked and relies on
    // Ribbonseite laying out its page with a QHBoxLayout.
    static_cast<QHBoxLayout *>(start->layout())->insertWidget(3, AusgeblendeteCheckBox);
    Ribbon->addTab(start, QStringLiteral("Start"));
    DruckenButton = Ribbonknopf(QStringLiteral("&Drucken"), this);
    SeitenansichtButton = Ribbonknopf(QStringLiteral("&Seitenansicht"), this);
    Ribbon->addTab(Ribbonseite({DruckenButton, SeitenansichtButton}), QStringLiteral("Drucken"));
    AnpassenButton = Ribbonknopf(QStringLiteral("anpassen"), this);
    AktualisierenButton = Ribbonknopf(QStringLiteral("aktualisieren"), this);
    Ribbon->addTab(Ribbonseite({AnpassenButton, AktualisierenButton}), QStringLiteral("Ansicht"));
    const Ribbonecken ecken = Ribboneckenaufbauen(Ribbon, this, QStringLiteral("bildung"));
    SchliessenButton = ecken.schliessen;
    SchliessenButton->setText(QStringLiteral("schließen"));

    Grid = new TTMSDBBrixelGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setRowFirstColor(Qt::white);
    Grid->setRowSecondColor(TColorzuQColor(0xDDDDDD));
    Grid->setPrintDruckdatum(true);
    Grid->setPrintGitternetz(false);
    Grid->setDatenmenge(datenbank->SQLThemen);
    // Every field of the topics, titled for the user rather than by its field name.
    static const std::pair<const char *, const char *> kTitel[] = {
        {"zaehler", "Nr."}, {"thema", "Thema"}, {"preis", "Preis"}, {"preiserm", "Preis erm."},
        {"ausgeblendet", "ausgeblendet"}, {"fuehrungsplanungstitel", "Titel in der Planung"}, {"farbe", "Farbe"},
        {"laenge", "Länge (Std.)"}, {"erlaeuterungen", "Erläuterungen"}, {"mindestpreis", "Mindestpreis"},
        {"nichtverfuegbarvon", "nicht verfügbar von"}, {"nichtverfuegbarbis", "nicht verfügbar bis"},
        {"preismitteilnehmerzahlmul", "Preis je Teilnehmer"}, {"angebot", "Angebot"},
        {"preisminbispersonen", "Mindestpreis bis Personen"}, {"treffpunkt", "Treffpunkt"},
        {"inraumbuchungenanzeigen", "in Raumbuchungen anzeigen"}, {"pausenachfuehrung", "Pause nach der Führung"},
        {"themaenglisch", "Thema englisch"}, {"themenbereich", "Themenbereich"}};
    QList<Listenmodell::Listenspalte> spalten;
    for (const auto &[feld, titel] : kTitel)
        spalten.append({QString::fromLatin1(feld), QString::fromUtf8(titel)});
    Grid->setSpalten(spalten);
    // The key presses of the grid go through eventFilter to Taste, which makes typing a search in
    // the list.
    Grid->installEventFilter(this);
    datenbank->SQLThemen->setAnzeigeformat(QStringLiteral("preis"), QStringLiteral("0.00"));
    datenbank->SQLThemen->setAnzeigeformat(QStringLiteral("preiserm"), QStringLiteral("0.00"));

    // The two page builders create the controls that the connections and the opening steps further
    // down use, so they have to run first.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(themenseite(), QStringLiteral("Thema"));
    PageControl1->addTab(unterthemenseite(), QStringLiteral("untergeordnete Themen"));

    auto *teiler = new QSplitter(Qt::Horizontal, this);
    teiler->setObjectName(QStringLiteral("Teiler"));
    teiler->addWidget(Grid);
    teiler->addWidget(PageControl1);
    teiler->setStretchFactor(0, 3);
    teiler->setStretchFactor(1, 2);

    auto *statuszeile = new QStatusBar(this);
    statuszeile->setSizeGripEnabled(false);
    // The fields are addressed by position: 0 shows the clock, 2 belongs to the search by typing
    // and 3 holds the filter text.
    for (const int breite : {120, 60, 50, 65, 50}) {
        auto *feld = new QLabel(this);
        feld->setMinimumWidth(breite);
        statuszeile->addWidget(feld);
        Statusfelder << feld;
    }
    Statusfelder.at(3)->setText(QStringLiteral("Filter inaktiv"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Ribbon);
    layout->addWidget(teiler, 1);
    layout->addWidget(statuszeile);

    connect(ExcelButton, &QToolButton::clicked, this, [this] { Grid->savetoXLSWITHDialog(); });
    connect(LoeschenButton, &QToolButton::clicked, this, &TThemenliste::Themaloeschenklick);
    connect(HinzufuegenButton, &QToolButton::clicked, this, &TThemenliste::Themahinzufuegen);
    connect(AusgeblendeteCheckBox, &QCheckBox::toggled, this, &TThemenliste::listeaktualisieren);
    connect(DruckenButton, &QToolButton::clicked, this, [this] { Grid->drucken(false); });
    connect(SeitenansichtButton, &QToolButton::clicked, this, [this] { Grid->drucken(true); });
    connect(AnpassenButton, &QToolButton::clicked, this, [this] { Grid->Spaltenwahl(this); });
    connect(AktualisierenButton, &QToolButton::clicked, this, &TThemenliste::listeaktualisieren);
    connect(SchliessenButton, &QToolButton::clicked, this, &TThemenliste::Schliessen);
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TThemenliste::Sortieren);
    // Clicks, keys and locate calls on the list all end in this signal, so themaFolgen is the one
    // place where the topic shown changes.
    connect(datenbank->SQLThemen, &Datenmenge::bewegt, this, &TThemenliste::themaFolgen);
    // Moving to another subtopic reloads its controls, and the buttons are set anew because the
    // table may have become empty.
    connect(datenbank->Unterthemen, &Datenmenge::bewegt, this, [this] {
        felderLaden(m_unterthemenfelder, datenbank->Unterthemen);
        unterthemenknoepfe();
    });
    connect(datenbank->Unterthemen, &Datenmenge::geaendert, this, &TThemenliste::unterthemenknoepfe);
    connect(HerkunftListBox, &QListWidget::itemChanged, this, &TThemenliste::herkunftGeaendert);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TThemenliste::Timer1Timer);

    // Opening.
    Themenbereichbox->addItems(Themenbereiche());
    // Tables already open are left as they are, since they belong to the shared `datenbank` and
    // not to this window.
    for (Tabelle *t : {datenbank->Themen, datenbank->Unterthemen}) {
        if (!t->active())
            t->open();
    }
    // Setting the check state emits itemChanged, which is already connected; without the flag,
    // filling the list could be taken for a user's tick.
    m_laedt = true;
    for (const Wahleintrag &e : Herkunftsauswahl()) {
        auto *eintrag = new QListWidgetItem(e.text, HerkunftListBox);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
        // Runs parallel to the rows of HerkunftListBox: row i has the key at index i. Sorting or
        // filtering the list box alone would break this link.
        HerkunftstrList << QString::number(e.zaehler);
    }
    m_laedt = false;
    Unterthemenausblendungergaenzen();
    listeaktualisieren();
    Timer1->start();
    // Called once by hand so that the clock does not stay blank for the first second.
    Timer1Timer();
}

TThemenliste::~TThemenliste()
{
    // The list query outlives the window; it no longer leads the topic table.
    disconnect(datenbank->SQLThemen, nullptr, this, nullptr);
    disconnect(datenbank->Unterthemen, nullptr, this, nullptr);
}

QWidget *TThemenliste::themenseite()
{
    auto *seite = new QWidget;
    auto *felder = new QFormLayout;
    // Adds the row and binds the control in one step. The last argument is the table's field name
    // and decides what is loaded and saved; the object name is independent of it.
    const auto feld = [&](const QString &titel, QWidget *steuerelement, const QString &name) {
        felder->addRow(titel, steuerelement);
        binden(m_themenfelder, steuerelement, name);
    };
    feld(QStringLiteral("Themenname:"), zeile(seite, QStringLiteral("thema")), QStringLiteral("thema"));
    feld(QStringLiteral("Kurztitel:"), zeile(seite, QStringLiteral("fuehrungsplanungstitel")),
         QStringLiteral("fuehrungsplanungstitel"));
    feld(QStringLiteral("engl. Themenname:"), zeile(seite, QStringLiteral("themaenglisch")),
         QStringLiteral("themaenglisch"));
    Themenbereichbox = new QComboBox(seite);
    Themenbereichbox->setObjectName(QStringLiteral("themenbereich"));
    // Editable, so a new area can be typed in. The binding code treats an editable box as plain
    // text and other boxes as a choice of keys.
    Themenbereichbox->setEditable(true);
    feld(QStringLiteral("Themenbereich:"), Themenbereichbox, QStringLiteral("themenbereich"));
    feld(QStringLiteral("Preis:"), zeile(seite, QStringLiteral("preis")), QStringLiteral("preis"));
    feld(QStringLiteral("Preis, ermäßigt:"), zeile(seite, QStringLiteral("preiserm")), QStringLiteral("preiserm"));
    feld(QStringLiteral("Länge in h:"),
         zeile(seite, QStringLiteral("laenge"), QStringLiteral("Länge in h (Bsp. 1,5 entspricht 1h und 30 min)")),
         QStringLiteral("laenge"));
    feld(QStringLiteral("Pause nach Führung:"),
         zeile(seite, QStringLiteral("pausenachfuehrung"), QStringLiteral("Pausenlänge in h (Bsp. 0,5 entspricht 30 min)")),
         QStringLiteral("pausenachfuehrung"));
    feld(QStringLiteral("Preisminimum:"), zeile(seite, QStringLiteral("mindestpreis")), QStringLiteral("mindestpreis"));
    feld(QStringLiteral("bis Personenanz.:"),
         zeile(seite, QStringLiteral("preisminbispersonen"),
               QStringLiteral("Das Preisminimum gilt nur bis zur angegebenen Personenanzahl.\nIst das Feld leer so gilt "
                              "das Preisminimum bei einer bel. Personanaznzahl.")),
         QStringLiteral("preisminbispersonen"));
    feld(QStringLiteral("nicht verfügbar ab:"), zeile(seite, QStringLiteral("nichtverfuegbarvon")),
         QStringLiteral("nichtverfuegbarvon"));
    feld(QStringLiteral("nicht verfügbar bis:"), zeile(seite, QStringLiteral("nichtverfuegbarbis")),
         QStringLiteral("nichtverfuegbarbis"));

    // `box` and `leeren` are references to the member pointers, so the call fills the members. The
    // caller's `name` serves as object name, bound field and target of the X button.
    const auto nachschlagen = [&](const QString &titel, QComboBox *&box, QPushButton *&leeren, const QString &name,
                                  const QList<Wahleintrag> &eintraege) {
        box = new QComboBox(seite);
        box->setObjectName(name);
        box->setMaxVisibleItems(8);
        auswahlFuellen(box, eintraege);
        // A box that is not editable offers no entry for "nothing", so this button is the way back
        // to null.
        leeren = new QPushButton(QStringLiteral("X"), seite);
        leeren->setObjectName(name + QStringLiteral("Leeren"));
        leeren->setToolTip(QStringLiteral("Angebot in dieser Führung löschen"));
        leeren->setFixedWidth(28);
        auto *reihe = new QHBoxLayout;
        reihe->addWidget(box, 1);
        reihe->addWidget(leeren);
        felder->addRow(titel, reihe);
        binden(m_themenfelder, box, name);
        // `name` is captured by value because the connection outlives this function.
        connect(leeren, &QPushButton::clicked, this, [this, name] { feldLeeren(name); });
    };
    nachschlagen(QStringLiteral("Angebot:"), Angebotbox, AngebotLeerenButton, QStringLiteral("angebot"),
                 Angebotsauswahl());
    nachschlagen(QStringLiteral("Treffpunkt:"), Treffpunktbox, TreffpunktLeerenButton, QStringLiteral("treffpunkt"),
                 Treffpunktauswahl());
    // The tooltip set by the helper speaks of the offer and does not fit the meeting point.
    TreffpunktLeerenButton->setToolTip(QString());

    feld(QStringLiteral("ausgeblendet:"), haken(seite, QStringLiteral("ausgeblendet")), QStringLiteral("ausgeblendet"));
    feld(QStringLiteral("Gesamtpreis = Preis mit Teilnehmeranzahl multiplizieren:"),
         haken(seite, QStringLiteral("preismitteilnehmerzahlmul")), QStringLiteral("preismitteilnehmerzahlmul"));
    feld(QStringLiteral("für Raumbuchungen verwenden:"), haken(seite, QStringLiteral("inraumbuchungenanzeigen")),
         QStringLiteral("inraumbuchungenanzeigen"));
    feld(QStringLiteral("Erläuterungen:"), memo(seite, QStringLiteral("erlaeuterungen")),
         QStringLiteral("erlaeuterungen"));

    auto *farbgruppe = new QGroupBox(QStringLiteral("Farbe"), seite);
    FarbeWaehlenButton = new QPushButton(QStringLiteral("wählen"), farbgruppe);
    FarbeWaehlenButton->setObjectName(QStringLiteral("FarbeWaehlenButton"));
    FarbeLeerenButton = new QPushButton(QStringLiteral("-"), farbgruppe);
    FarbeLeerenButton->setObjectName(QStringLiteral("FarbeLeerenButton"));
    Farbvorschau = new TShader(farbgruppe);
    Farbvorschau->setObjectName(QStringLiteral("Farbvorschau"));
    Farbvorschau->setMinimumSize(80, 22);
    auto *farbzeile = new QHBoxLayout(farbgruppe);
    farbzeile->addWidget(FarbeWaehlenButton);
    farbzeile->addWidget(FarbeLeerenButton);
    farbzeile->addWidget(Farbvorschau, 1);
    // Starts the colour dialog on the topic's present colour if it has one. Cancelling leaves the
    // field untouched.
    connect(FarbeWaehlenButton, &QPushButton::clicked, this, [this] {
        QColorDialog dialog(this);
        const QColor jetzt = Themenfarbfeld(datenbank->Themen->value(QStringLiteral("farbe")));
        if (jetzt.isValid())
            dialog.setCurrentColor(jetzt);
        if (Meldungen::zeigeModal(dialog) == QDialog::Accepted)
            farbeSetzen(qint64(QColorzuTColor(dialog.selectedColor())));
    });
    // A null value stands for "no colour", which is different from black.
    connect(FarbeLeerenButton, &QPushButton::clicked, this, [this] { farbeSetzen(QVariant()); });

    HerkunftListBox = new QListWidget(seite);
    HerkunftListBox->setObjectName(QStringLiteral("HerkunftListBox"));
    auto *herkunftgruppe = new QGroupBox(QStringLiteral("Herkunft / Standorte / Zweigstellen"), seite);
    (new QVBoxLayout(herkunftgruppe))->addWidget(HerkunftListBox);

    auto *spalte = new QVBoxLayout(seite);
    spalte->addLayout(felder);
    spalte->addWidget(farbgruppe);
    spalte->addWidget(herkunftgruppe, 1);
    return seite;
}

QWidget *TThemenliste::unterthemenseite()
{
    auto *seite = new QWidget;
    UnterthemaNeuButton = Ribbonknopf(QStringLiteral("+"), seite);
    UnterthemaNeuButton->setObjectName(QStringLiteral("UnterthemaNeuButton"));
    UnterthemaNeuButton->setToolTip(QStringLiteral("Ein untergeordnetes Thema anlegen."));
    UnterthemaLoeschenButton = Ribbonknopf(QStringLiteral("-"), seite);
    UnterthemaLoeschenButton->setObjectName(QStringLiteral("UnterthemaLoeschenButton"));
    UnterthemaLoeschenButton->setToolTip(QStringLiteral("Das gewählte untergeordnete Thema löschen."));
    auto *leiste = new QHBoxLayout;
    leiste->addWidget(UnterthemaNeuButton);
    leiste->addWidget(UnterthemaLoeschenButton);
    leiste->addStretch();

    Grid3 = new TTMSDBBrixelGrid(seite);
    Grid3->setObjectName(QStringLiteral("Grid3"));
    // This grid shows the table itself, not a separate query, so a saved subtopic needs no
    // rereading as the topic list does.
    Grid3->setDatenmenge(datenbank->Unterthemen);
    Grid3->setSpalten({{QStringLiteral("zaehler"), QStringLiteral("Nr.")}, {QStringLiteral("titel"), QStringLiteral("Titel")}});
    Grid3->setSpaltenbreite(0, 42);
    Grid3->setSpaltenbreite(1, 375);

    Unterthemagruppe = new QGroupBox(QStringLiteral("=> gewähltes untergeordnetes Thema"), seite);
    Unterthemagruppe->setObjectName(QStringLiteral("Unterthemagruppe"));
    auto *felder = new QFormLayout(Unterthemagruppe);
    const auto feld = [&](const QString &titel, QWidget *steuerelement, const QString &name) {
        felder->addRow(titel, steuerelement);
        binden(m_unterthemenfelder, steuerelement, name);
    };
    // The object names start with "unter" to stay distinct from those on the topic page, while the
    // bound field names, such as "preis", are those of the subtopic table.
    feld(QStringLiteral("Titel:"), zeile(Unterthemagruppe, QStringLiteral("untertitel")), QStringLiteral("titel"));
    feld(QStringLiteral("Erläuterungen:"), memo(Unterthemagruppe, QStringLiteral("unterbeschreibung")),
         QStringLiteral("beschreibung"));
    feld(QStringLiteral("Preis:"), zeile(Unterthemagruppe, QStringLiteral("unterpreis")), QStringLiteral("preis"));
    feld(QStringLiteral("Länge in h:"), zeile(Unterthemagruppe, QStringLiteral("unterlaenge")), QStringLiteral("laenge"));
    feld(QStringLiteral("Preis, ermäßigt:"), zeile(Unterthemagruppe, QStringLiteral("unterpreiserm")),
         QStringLiteral("preiserm"));
    feld(QStringLiteral("ausgeblendet:"), haken(Unterthemagruppe, QStringLiteral("unterausgeblendet")),
         QStringLiteral("ausgeblendet"));

    auto *spalte = new QVBoxLayout(seite);
    spalte->addLayout(leiste);
    spalte->addWidget(Grid3, 1);
    spalte->addWidget(Unterthemagruppe);
    connect(UnterthemaNeuButton, &QToolButton::clicked, this, &TThemenliste::Unterthemahinzufuegen);
    connect(UnterthemaLoeschenButton, &QToolButton::clicked, this, &TThemenliste::Unterthemaloeschenklick);
    return seite;
}

// Records which control shows which field and connects the control's signal for a finished entry
// to the writer of its group.
void TThemenliste::binden(QList<Bindung> &bindungen, QWidget *steuerelement, const QString &feld)
{
    bindungen.append({steuerelement, feld});
    // Found by comparing addresses, so callers must pass the member list itself; a copy would be
    // treated as the subtopic group.
    const bool thema = &bindungen == &m_themenfelder;
    const auto schreiben = [this, thema] {
        // setChecked emits toggled just as a click does, so loading a record would otherwise write
        // it back at once.
        if (m_laedt)
            return;
        thema ? themaSchreiben() : unterthemaSchreiben();
    };
    if (auto *e = qobject_cast<QLineEdit *>(steuerelement))
        connect(e, &QLineEdit::editingFinished, this, schreiben);
    else if (auto *c = qobject_cast<QCheckBox *>(steuerelement))
        connect(c, &QCheckBox::toggled, this, schreiben);
    else if (auto *b = qobject_cast<QComboBox *>(steuerelement))
        connect(b, &QComboBox::activated, this, schreiben);
    // `activated` reports a chosen entry but not typed text that is simply left, so the line edit
    // inside is connected too.
    if (auto *b = qobject_cast<QComboBox *>(steuerelement); b && b->isEditable())
        connect(b->lineEdit(), &QLineEdit::editingFinished, this, schreiben);
    // A plain text edit has no signal for a finished entry; eventFilter saves it when it loses the
    // focus.
    if (qobject_cast<QPlainTextEdit *>(steuerelement))
        steuerelement->installEventFilter(this);
}

// Fills a group of controls from the current row. Without a row, or for a field the table does not
// have, the controls are emptied, so nothing of the previous record stays on screen.
void TThemenliste::felderLaden(const QList<Bindung> &bindungen, Tabelle *menge)
{
    m_laedt = true;
    const bool zeile = menge->active() && !menge->isEmpty();
    for (const Bindung &b : bindungen) {
        const int index = menge->feldindex(b.feld);
        const QVariant wert = zeile && index >= 0 ? menge->value(b.feld) : QVariant();
        const Feldart art = index >= 0 ? menge->spalte(index).art : Feldart::Text;
        if (auto *e = qobject_cast<QLineEdit *>(b.steuerelement))
            e->setText(feldtext(wert, art));
        else if (auto *c = qobject_cast<QCheckBox *>(b.steuerelement))
            c->setChecked(wert.toBool());
        else if (auto *m = qobject_cast<QPlainTextEdit *>(b.steuerelement))
            m->setPlainText(wert.toString());
        else if (auto *box = qobject_cast<QComboBox *>(b.steuerelement)) {
            // An editable box gets the stored text, the others the entry whose item data is the
            // stored key. Null selects index -1, which shows an empty box.
            if (box->isEditable())
                box->setCurrentText(wert.toString());
            else
                box->setCurrentIndex(wert.isNull() ? -1 : box->findData(wert.toInt()));
        }
    }
    m_laedt = false;
}

// Compares all controls of a group with the current row and posts the differences as one change.
// Returns true only when something was posted, which callers use to decide on rereading the list.
bool TThemenliste::felderSchreiben(const QList<Bindung> &bindungen, Tabelle *menge)
{
    if (!menge->active() || menge->isEmpty())
        return false;
    // Changes are collected before the table goes into edit mode, so a group without changes
    // neither edits the row nor asks for the write permission.
    QVariantMap neu;
    for (const Bindung &b : bindungen) {
        const int index = menge->feldindex(b.feld);
        if (index < 0)
            continue;
        const Feldart art = menge->spalte(index).art;
        QVariant wert;
        bool ok = true;
        if (auto *e = qobject_cast<QLineEdit *>(b.steuerelement))
            wert = textwert(e->text(), art, ok);
        else if (auto *c = qobject_cast<QCheckBox *>(b.steuerelement))
            wert = art == Feldart::Logisch ? QVariant(c->isChecked()) : QVariant(c->isChecked() ? 1 : 0);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(b.steuerelement))
            wert = m->toPlainText();
        else if (auto *box = qobject_cast<QComboBox *>(b.steuerelement))
            wert = box->isEditable() ? QVariant(box->currentText())
                                     : (box->currentIndex() < 0 ? QVariant() : box->currentData());
        // Only the line edit branch can clear `ok`, so the casts below find a line edit. The bad
        // entry is replaced by the stored value, and the other fields of the group are still
        // saved.
        if (!ok) {
            Meldungen::warnung(QStringLiteral("\"%1\" ist kein gültiger Wert.").arg(
                qobject_cast<QLineEdit *>(b.steuerelement)->text()));
            qobject_cast<QLineEdit *>(b.steuerelement)->setText(feldtext(menge->value(b.feld), art));
            continue;
        }
        if (!gleich(wert, menge->value(b.feld), art))
            neu.insert(b.feld, wert);
    }
    if (neu.isEmpty())
        return false;
    // Without permission the controls go back to the stored values, so the screen does not show a
    // change that was not saved.
    if (!Schreibrechtpruefen(Modul::Fuehrungen)) {
        felderLaden(bindungen, menge);
        return false;
    }
    try {
        menge->edit();
        for (auto it = neu.cbegin(); it != neu.cend(); ++it)
            menge->setValue(it.key(), it.value());
        menge->post();
    } catch (const Datenbankfehler &fehler) {
        // Takes the table out of edit mode before the message appears, and the reload then drops
        // the rejected input from all controls of the group.
        menge->cancel();
        Meldungen::fehler(QStringLiteral("Die Änderung konnte nicht gespeichert werden.\n") + fehler.text());
        felderLaden(bindungen, menge);
        return false;
    }
    return true;
}

// Saves the topic shown. The comparison with `oldzaehler` makes sure the table still stands on
// that topic: if topic 12 is on screen and the table on 15, nothing is written, instead of the
// values of 12 landing in 15.
void TThemenliste::themaSchreiben()
{
    if (oldzaehler <= 0 || datenbank->Themen->value(kZaehler).toInt() != oldzaehler)
        return;
    // The list is read again only after a real write, because of the short-circuit evaluation.
    if (felderSchreiben(m_themenfelder, datenbank->Themen) && Nachabschlussneulesen({datenbank->SQLThemen}))
        farbeAnzeigen();
}

void TThemenliste::unterthemaSchreiben() { felderSchreiben(m_unterthemenfelder, datenbank->Unterthemen); }

void TThemenliste::listeaktualisieren()
{
    // The topic shown stays current; at opening the list starts on its first row.
    const int vorher = oldzaehler;
    try {
        datenbank->SQLThemenausfuehren(AusgeblendeteCheckBox->isChecked(), sortierung, aufsteigend);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Themen konnten nicht gelesen werden.\n") + fehler.text());
        return;
    }
    // Falls back to the first row when the topic is no longer in the list, for instance because
    // hidden topics have just been switched off.
    if (vorher <= 0 || !datenbank->SQLThemen->locate(kZaehler, vorher))
        datenbank->SQLThemen->first();
    const int farbe = Grid->spalte(QStringLiteral("farbe"));
    if (farbe >= 0)
        Grid->setItemDelegateForColumn(farbe, new Farbzellen(*Grid, Grid));
    for (const char *rechts : {"farbe", "preis", "preiserm"}) {
        const int spalte = Grid->spalte(QString::fromLatin1(rechts));
        if (spalte >= 0)
            Grid->setSpaltenausrichtung(spalte, Qt::AlignRight | Qt::AlignVCenter);
    }
    const int zaehler = Grid->spalte(kZaehler);
    // Width 0 hides the key from the user, while the field stays among the columns.
    if (zaehler >= 0)
        Grid->setSpaltenbreite(zaehler, 0);
    LoeschenButton->setEnabled(!datenbank->SQLThemen->isEmpty() && Schreibrecht(Modul::Fuehrungen));
    HinzufuegenButton->setEnabled(Schreibrecht(Modul::Fuehrungen));
    // Needed in case the rerun did not signal a move. With an unchanged key the call returns at
    // once.
    themaFolgen();
}

// Brings both tables and all controls to the topic under the list cursor. An empty or closed list
// counts as key -1.
void TThemenliste::themaFolgen()
{
    Abfrage *liste = datenbank->SQLThemen;
    const int zaehler = liste->active() && !liste->isEmpty() ? liste->value(kZaehler).toInt() : -1;
    // Rereading the list on the same topic ends here, so the controls are not reloaded under the
    // user's hands after each save.
    if (zaehler == oldzaehler)
        return;
    // Must come before the range changes below: Unterthemen still stands on a subtopic of the old
    // topic, and afterwards the text in the controls would be compared with a different row.
    unterthemaSchreiben();
    oldzaehler = zaehler;
    Tabelle *themen = datenbank->Themen;
    // A range left on the table could hide the topic from the locate that follows.
    themen->cancelRange();
    themen->setIndexFieldNames(QStringLiteral("Zaehler"));
    const bool gefunden = zaehler > 0 && themen->locate(kZaehler, zaehler);
    // If the topic is not found, the table stands on some other row. The pages are disabled then,
    // and the key check in themaSchreiben blocks a write.
    PageControl1->setEnabled(gefunden);
    felderLaden(m_themenfelder, themen);
    farbeAnzeigen();
    herkuenfteAnzeigen();
    Tabelle *unter = datenbank->Unterthemen;
    unter->setIndexFieldNames(QStringLiteral("Thema;titel"));
    // The range covers the first index field alone, so it keeps the subtopics of this topic,
    // ordered by title as the second index field.
    unter->setRange({zaehler}, {zaehler});
    felderLaden(m_unterthemenfelder, unter);
    unterthemenknoepfe();
}

void TThemenliste::herkuenfteAnzeigen()
{
    const QList<int> herkuenfte = oldzaehler > 0 ? Themenherkuenfte(oldzaehler) : QList<int>();
    // setCheckState emits itemChanged; without the flag, showing the ticks would store them one by
    // one for the topic just selected.
    m_laedt = true;
    for (int i = 0; i < HerkunftListBox->count(); ++i) {
        // value() returns an empty string past the end, which gives 0, so a row without a key is
        // skipped.
        const int schluessel = HerkunftstrList.value(i).toInt();
        if (schluessel <= 0)
            continue;
        HerkunftListBox->item(i)->setCheckState(herkuenfte.contains(schluessel) ? Qt::Checked : Qt::Unchecked);
    }
    m_laedt = false;
}

// Stores a single tick at once, apart from the bound fields. If permission is missing or storing
// fails, the ticks are read again, so the list shows what is stored.
void TThemenliste::herkunftGeaendert(QListWidgetItem *eintrag)
{
    if (m_laedt || oldzaehler <= 0)
        return;
    if (!Schreibrechtpruefen(Modul::Fuehrungen)) {
        herkuenfteAnzeigen();
        return;
    }
    const int schluessel = HerkunftstrList.value(HerkunftListBox->row(eintrag)).toInt();
    try {
        Themenherkunftsetzen(oldzaehler, schluessel, eintrag->checkState() == Qt::Checked);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Herkunft konnte nicht gespeichert werden.\n") + fehler.text());
        herkuenfteAnzeigen();
    }
}

void TThemenliste::unterthemenknoepfe()
{
    const bool vorhanden = datenbank->Unterthemen->active() && !datenbank->Unterthemen->isEmpty();
    const bool schreiben = Schreibrecht(Modul::Fuehrungen);
    // Deleting needs a subtopic and the permission, while creating needs just a topic and the
    // permission. The detail group stays enabled for readers; felderSchreiben checks the
    // permission when they change something.
    UnterthemaLoeschenButton->setEnabled(vorhanden && schreiben);
    Unterthemagruppe->setEnabled(vorhanden);
    UnterthemaNeuButton->setEnabled(oldzaehler > 0 && schreiben);
}

// Shows the topic's colour as a gradient from a lightened shade to the full colour and hides the
// preview when the field is empty. It reads Themen, not the list, so it does not depend on the
// list having been read again.
void TThemenliste::farbeAnzeigen()
{
    const QVariant farbe = datenbank->Themen->active() && !datenbank->Themen->isEmpty()
                               ? datenbank->Themen->value(QStringLiteral("farbe"))
                               : QVariant();
    const QColor f = Themenfarbfeld(farbe);
    Farbvorschau->setVisible(f.isValid());
    if (f.isValid()) {
        Farbvorschau->setFromColor(Farbeaufhellen(TColor(farbe.toLongLong()), 500));
        Farbvorschau->setToColor(TColor(farbe.toLongLong()));
    }
}

void TThemenliste::farbeSetzen(const QVariant &farbe)
{
    Tabelle *themen = datenbank->Themen;
    if (oldzaehler <= 0 || themen->isEmpty() || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    themen->edit();
    themen->setValue(QStringLiteral("farbe"), farbe);
    themen->post();
    // The swatch column paints from the list query, which does not see the change in Themen until
    // it is read again.
    if (Nachabschlussneulesen({datenbank->SQLThemen}))
        farbeAnzeigen();
}

// Sets one field to null. The reload afterwards is what empties the box, since the click on the
// button does not change the box itself.
void TThemenliste::feldLeeren(const QString &feld)
{
    Tabelle *themen = datenbank->Themen;
    if (oldzaehler <= 0 || themen->isEmpty() || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    themen->edit();
    themen->setValue(feld, QVariant());
    themen->post();
    felderLaden(m_themenfelder, themen);
}

void TThemenliste::nachSchluesselStellen(int zaehler)
{
    datenbank->SQLThemen->locate(kZaehler, zaehler);
    themaFolgen();
}

void TThemenliste::Themahinzufuegen()
{
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // Saves open input first, because the window moves on to the new topic afterwards.
    themaSchreiben();
    {
        // The box is connected to listeaktualisieren. Blocking its signal avoids reading the list
        // before the new topic exists; the list is read once after the insert.
        const QSignalBlocker sperre(AusgeblendeteCheckBox);
        AusgeblendeteCheckBox->setChecked(false);
    }
    int neu = 0;
    try {
        neu = Themaanlegen();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Thema konnte nicht angelegt werden.\n") + fehler.text());
        return;
    }
    listeaktualisieren();
    // listeaktualisieren returns to the topic shown before, so the step to the new one has to
    // follow it.
    nachSchluesselStellen(neu);
}

void TThemenliste::Themaloeschenklick()
{
    Abfrage *liste = datenbank->SQLThemen;
    if (!liste->active() || liste->isEmpty() || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    try {
        // A true result means the topic is gone. Resetting the key stops listeaktualisieren from
        // searching for it and makes it start on the first row; with false the topic shown stays
        // selected.
        if (Themaloeschen(Themenebene::Thema, liste->value(kZaehler).toInt()))
            oldzaehler = -1;
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Thema konnte nicht gelöscht werden.\n") + fehler.text());
    }
    listeaktualisieren();
}

void TThemenliste::Unterthemahinzufuegen()
{
    if (oldzaehler <= 0 || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // The refresh and the locate below move the cursor, so the subtopic in the controls is saved
    // while the table still stands on it.
    unterthemaSchreiben();
    try {
        const int neu = Unterthemaanlegen(oldzaehler);
        // The row was created outside this table, so it must be read in before locate can find it.
        datenbank->Unterthemen->refresh();
        datenbank->Unterthemen->locate(kZaehler, neu);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das untergeordnete Thema konnte nicht angelegt werden.\n") + fehler.text());
    }
    unterthemenknoepfe();
}

void TThemenliste::Unterthemaloeschenklick()
{
    Tabelle *unter = datenbank->Unterthemen;
    if (!unter->active() || unter->isEmpty() || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    try {
        Themaloeschen(Themenebene::Unterthema, unter->value(kZaehler).toInt());
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das untergeordnete Thema konnte nicht gelöscht werden.\n") + fehler.text());
    }
    // The cursor may stand on a neighbouring row now, or on none, so the controls are filled from
    // whatever is current.
    felderLaden(m_unterthemenfelder, unter);
    unterthemenknoepfe();
}

void TThemenliste::Sortieren(int spalte)
{
    const QString feld = Grid->spaltenfeld(spalte);
    if (feld.isEmpty())
        return;
    // A different column starts ascending; the same column flips. Clicking "preis" three times
    // gives ascending, descending, ascending, and a click on "thema" then begins ascending again.
    // The comparison ignores case.
    aufsteigend = feld.compare(sortierung, Qt::CaseInsensitive) != 0 || !aufsteigend;
    sortierung = feld;
    // The characters typed so far were meant for the old sort column, so the search starts anew.
    suche.leeren();
    Statusfelder.at(2)->clear();
    listeaktualisieren();
}

// Handles a key pressed in the list and returns true when it is used up. Printable characters
// extend the search text, and the cursor jumps to a match in the field that belongs to the sort
// column.
bool TThemenliste::Taste(int taste, const QString &text)
{
    Abfrage *liste = datenbank->SQLThemen;
    switch (taste) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Not used here, so the grid and the dialog can react to these keys in their usual way.
        return false;
    // Backspace drops the whole search text, not just its last character.
    case Qt::Key_Backspace:
        suche.leeren();
        Statusfelder.at(2)->clear();
        return true;
    case Qt::Key_End:
        liste->last();
        return true;
    case Qt::Key_Home:
        liste->first();
        return true;
    default:
        break;
    }
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // The time is stored with the text so that Timer1Timer can let the search run out after a
    // pause.
    suche.anhaengen(text, Jetzt());
    Statusfelder.at(2)->setText(suche.s);
    Suchoptionen optionen;
    optionen.ohneGrossklein = true;
    optionen.teilschluessel = true;
    liste->locate(Suchfeldzursortierung(sortierung), suche.s, optionen);
    return true;
}

void TThemenliste::Timer1Timer()
{
    const QDateTime jetzt = Jetzt();
    Statusfelder.at(0)->setText(Statusuhrtext(jetzt));
    // Once the search has run out, its display is cleared as well, so the next key visibly begins
    // a new one.
    if (suche.ablaufen(jetzt))
        Statusfelder.at(2)->clear();
}

// Saves explicitly, since a field being edited may still have the focus and so has not reported
// its entry yet. The topic comes first, then the subtopic, as in closeEvent.
void TThemenliste::Schliessen()
{
    themaSchreiben();
    unterthemaSchreiben();
    accept();
}

bool TThemenliste::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Grid && ereignis->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ereignis);
        // Shortcuts with Ctrl or Alt are left to the grid and the dialog and do not end up in the
        // search.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        // These keys move the row in the grid itself; the move comes back through the list query
        // and themaFolgen.
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp
            || k->key() == Qt::Key_PageDown)
            return false;
        return Taste(k->key(), k->text());
    }
    // Saves the memo that was just left. Which group it belongs to is found by looking for it in
    // the topic bindings. The event then goes on to the base class, so the memo still handles its
    // loss of focus.
    if (ereignis->type() == QEvent::FocusOut && qobject_cast<QPlainTextEdit *>(objekt)) {
        const bool thema = std::any_of(m_themenfelder.cbegin(), m_themenfelder.cend(),
                                       [objekt](const Bindung &b) { return b.steuerelement == objekt; });
        thema ? themaSchreiben() : unterthemaSchreiben();
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TThemenliste::closeEvent(QCloseEvent *ereignis)
{
    themaSchreiben();
    unterthemaSchreiben();
    QDialog::closeEvent(ereignis);
}

// Builds a read-only view of one topic and, in a second group, a subtopic. The texts of the topic
// come from the current row of Themen each time the dialog is shown, so the table has to stand on
// the right topic beforehand. The controls of the subtopic group are only created here, not
// filled.
TThemadetails::TThemadetails(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Themadetails"));
    setWindowTitle(QStringLiteral("Themadetails"));
    auto *themengruppe = new QGroupBox(QStringLiteral("Themendetails"), this);
    auto *themenfelder = new QFormLayout(themengruppe);
    Label2 = new QLabel(themengruppe);
    Label4 = new QLabel(themengruppe);
    Label6 = new QLabel(themengruppe);
    for (QLabel *l : {Label2, Label4, Label6})
        l->setWordWrap(true);
    themenfelder->addRow(QStringLiteral("Thema:"), Label2);
    themenfelder->addRow(QStringLiteral("Titel:"), Label4);
    themenfelder->addRow(QStringLiteral("Erläuterungen:"), Label6);
    GroupBox2 = new QGroupBox(QStringLiteral("Subthema"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *unterfelder = new QFormLayout(GroupBox2);
    Label8 = new QLabel(GroupBox2);
    Label8->setWordWrap(true);
    Memo1 = new QPlainTextEdit(GroupBox2);
    // Read-only, frameless and transparent, the memo looks like the labels above but can scroll
    // through a long text.
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("background: transparent;"));
    unterfelder->addRow(QStringLiteral("Titel:"), Label8);
    unterfelder->addRow(QStringLiteral("Erläuterungen:"), Memo1);
    SchliessenButton = new QPushButton(QStringLiteral("&Schließen"), this);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(SchliessenButton);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(themengruppe);
    spalte->addWidget(GroupBox2);
    spalte->addLayout(knoepfe);
    connect(SchliessenButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills the three topic labels and empties them when the table is closed or has no row, so a
// dialog shown again does not keep the texts of an earlier topic. The subtopic group is left as it
// is.
void TThemadetails::FormActivate()
{
    Tabelle *themen = datenbank->Themen;
    const bool da = themen->active() && !themen->isEmpty();
    Label2->setText(da ? themen->value(QStringLiteral("thema")).toString() : QString());
    Label4->setText(da ? themen->value(QStringLiteral("fuehrungsplanungstitel")).toString() : QString());
    Label6->setText(da ? themen->value(QStringLiteral("erlaeuterungen")).toString() : QString());
}

void TThemadetails::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    FormActivate();
}
