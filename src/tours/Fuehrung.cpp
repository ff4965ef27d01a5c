/*
 * Shows one tour with its address and guides for editing, and saves or undoes the changes when the
 * window closes. The window works on the shared cursor of the tour table, which the opener places
 * on the tour beforehand, so whatever moves that cursor has to bring it back. Bound controls write
 * into the open record, while topic, main guide and address link are posted by their own handlers
 * and the final times are read from their boxes on closing. m_laden holds back handlers while the
 * code itself fills controls. Flags such as Datengeaendert and abbruch carry the outcome to the
 * closing step and the opener, which restores the tour, or deletes a new one, after an abort.
 */
#include "tours/Fuehrung.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Adressspeichern.h"
#include "addresses/Gruppenliste2.h"
#include "addresses/Gruppenstammdaten2.h"
#include "addresses/Nutzerhistorienliste.h"
#include "app/Info.h"
#include "common/Auswahlfelder.h"
#include "common/Datenbindung.h"
#include "common/DatumundZeittools.h"
#include "common/Farben.h"
#include "common/Feldbindung.h"
#include "common/Formate.h"
#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Pflichtfelder.h"
#include "common/Rechte.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "common/Umgebung.h"
#include "controls/Datumsfeld.h"
#include "controls/Datumsuebernahme.h"
#include "controls/Ribbon.h"
#include "controls/Searchedit.h"
#include "controls/Spaltenbreiten.h"
#include "controls/Tabulatorreihenfolge.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "resources/Guidelist.h"
#include "resources/Guidepflege.h"
#include "resources/Guidepruefungen.h"
#include "resources/Sprachflaggen.h"
#include "output/Druckformulare.h"
#include "output/Felderliste.h"
#include "output/Dokumentkontext.h"
#include "output/Mail.h"
#include "output/Serienfelder.h"
#include "output/Vorlagenmenues.h"
#include "resources/Kalender.h"
#include "resources/Raumbelegungsbearbeitung.h"
#include "resources/Raumbelegungstools.h"
#include "resources/TRaumplanung.h"
#include "tours/Buchungsnummern.h"
#include "tours/Fuehrungsdokumente.h"
#include "tours/Fuehrungskopien.h"
#include "tours/Fuehrungslistenregeln.h"
#include "tours/Fuehrungsregeln.h"
#include "tours/Fuehrungstools.h"
#include "tours/Fuehrungsverwaltung.h"
#include "tours/Rechnungslauf.h"
#include "tours/TPlanung.h"
#include "tours/Themenliste.h"
#include "tours/Webbuchungsanfragen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QStatusBar>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

namespace {
const QString kZaehler = QStringLiteral("zaehler");

// Returns the shared table and no copy of it, so the record behind it is the one located last.
// Other windows move the same cursor; a key needed after they have run must be read before they
// open.
Tabelle *tour() { return datenbank->Fuehrungen; }
Tabelle *adressen() { return datenbank->Gruppen; }

// An invalid value, a database NULL and an empty text all count as nothing entered. The number 0
// and the value false are not empty, since their texts are "0" and "false".
bool leer(const QVariant &wert) { return !wert.isValid() || wert.isNull() || wert.toString().isEmpty(); }

QToolButton *knopf(const QString &text, const QString &name, QWidget *eltern, const QString &hinweis = {})
{
    auto *k = new QToolButton(eltern);
    k->setText(text);
    k->setObjectName(name);
    if (!hinweis.isEmpty())
        k->setToolTip(hinweis);
    return k;
}

// Hands the same pointer back with its own type, so that creating, naming and storing a control in
// a typed member fit into one expression.
template <typename T>
T *benannt(T *steuer, const QString &name)
{
    steuer->setObjectName(name);
    return steuer;
}

// The guide grid's header: the titles of columns 6-7, 8-9, 10-11 and 12-13
// span both columns.
class Guidegitterkopf : public QHeaderView
{
public:
    explicit Guidegitterkopf(QWidget *eltern) : QHeaderView(Qt::Horizontal, eltern) {}

protected:
    void paintSection(QPainter *maler, const QRect &rechteck, int spalte) const override
    {
        if (spalte < Guidegitterspalte::Bild || spalte > Guidegitterspalte::Rechnungsdatum) {
            QHeaderView::paintSection(maler, rechteck, spalte);
            return;
        }
        // Finds the left column of the pair: with Bild at 6, column 9 gives 9 - 3 % 2 = 8, and
        // column 8 stays 8. Both halves therefore paint the same joined rectangle with the title
        // of the left column.
        const int erste = spalte - (spalte - Guidegitterspalte::Bild) % 2;
        const QRect beide(sectionViewportPosition(erste), rechteck.top(), sectionSize(erste) + sectionSize(erste + 1),
                          rechteck.height());
        maler->save();
        // Either half can be repainted alone, and the rectangle painted is wider than that half.
        // The clip holds the base class inside the pair, and restore keeps it from affecting the
        // next section.
        maler->setClipRect(beide);
        QHeaderView::paintSection(maler, beide, erste);
        maler->restore();
    }
};

// Draws a cell's background and selection without its text and check box,
// for delegates that draw their content themselves; returns the style.
class Zellendelegat : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    QStyle *Zellhintergrundzeichnen(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        // Works on a copy, because initStyleOption fills the option from the model, text and check
        // state included. Both are taken out only after that call; removed earlier, they would
        // come back.
        QStyleOptionViewItem hintergrund = option;
        initStyleOption(&hintergrund, index);
        hintergrund.text.clear();
        hintergrund.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        // The widget's own style goes first, as it can differ from that of the application, for
        // example through a style sheet. The application's style serves an option that names no
        // widget.
        QStyle *stil = option.widget ? option.widget->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &hintergrund, maler, option.widget);
        return stil;
    }
};

// Column 0 of the guide grid: a radio button, selected for the main guide.
class Radiodelegat : public Zellendelegat
{
public:
    using Zellendelegat::Zellendelegat;
    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyle *stil = Zellhintergrundzeichnen(maler, option, index);
        // The user role decides what the cell shows: no value leaves it blank, false gives an
        // empty button and true a selected one. The background is drawn in all three cases, so the
        // selection of the row stays unbroken.
        if (!index.data(Qt::UserRole).isValid())
            return;
        QStyleOptionButton radio;
        // The style supplies the size of its indicator, and only the position is replaced. The
        // button thus sits in the middle of the cell whatever the row height and column width are.
        radio.rect = stil->subElementRect(QStyle::SE_RadioButtonIndicator, &radio, option.widget);
        radio.rect.moveCenter(option.rect.center());
        radio.state = QStyle::State_Enabled | (index.data(Qt::UserRole).toBool() ? QStyle::State_On : QStyle::State_Off);
        stil->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, maler, option.widget);
    }
};

// Column 9 of the guide grid: a drop-down of the mail templates; a choice is
// handed to the window, the cell keeps its date.
class Vorlagendelegat : public QStyledItemDelegate
{
public:
    // Both callbacks come from the window: the first runs right before the list opens, the second
    // receives the row and the name of the chosen template. The delegate needs no knowledge of
    // tours or mails this way.
    Vorlagendelegat(QObject *eltern, std::function<void()> vorbereiten, std::function<void(int, QString)> gewaehlt)
        : QStyledItemDelegate(eltern), m_vorbereiten(std::move(vorbereiten)), m_gewaehlt(std::move(gewaehlt))
    {
    }
    QWidget *createEditor(QWidget *eltern, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // Runs before the list of names is read, so that what it prepares for the present tour is
        // in place when the box is filled.
        m_vorbereiten();
        QStringList namen = datenbank->Mailvorlagenliste;
        // The empty name sorts to the top and is preselected by setEditorData. Opening the list
        // and leaving it again therefore passes on no choice, since setModelData drops an empty
        // name.
        namen << QString();
        namen.sort(Qt::CaseInsensitive);
        auto *box = new QComboBox(eltern);
        box->addItems(namen);
        box->view()->setMinimumWidth(200);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentIndex(0);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        const QString wahl = static_cast<QComboBox *>(editor)->currentText();
        if (!wahl.isEmpty())
            m_gewaehlt(index.row(), wahl);
    }

private:
    std::function<void()> m_vorbereiten;
    std::function<void(int, QString)> m_gewaehlt;
};

// The language choice: each language with its flag at the left, its name
// 22 pixels in, with or without a flag.
class Sprachdelegat : public Zellendelegat
{
public:
    using Zellendelegat::Zellendelegat;
    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QString text = index.data().toString();
        QStyle *stil = Zellhintergrundzeichnen(maler, option, index);
        const QPixmap flagge = Sprachflagge(text);
        const QRect r = option.rect;
        if (!flagge.isNull())
            maler->drawPixmap(r.left() + 2, r.top() + (r.height() - flagge.height()) / 2, flagge);
        // The text is drawn by hand, so the colour for a selected row has to be picked here too.
        // In the ordinary text colour a selected name could be unreadable on the highlight.
        const QPalette::ColorRole rolle =
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        stil->drawItemText(maler, r.adjusted(22, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           option.palette, true, text, rolle);
    }
};

// A value that is no valid point in time gives an empty text, so a missing date leaves its field
// blank.
QString datumText(const QVariant &wert)
{
    const QDateTime z = ZeitpunktAusWert(wert);
    return z.isValid() ? z.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}
} // namespace

// ---- Building ----------------------------------------------------------------------------

TFuehrungen::TFuehrungen(QWidget *eltern) : QDialog(eltern)
{
    // The four steps build on one another: controls, their bindings to columns, the signal
    // handlers, and the tour's data last. Since the handlers are connected by the time oeffnen
    // fills the boxes, it raises m_laden before it starts.
    setObjectName(QStringLiteral("Fuehrungen"));
    setWindowTitle(QStringLiteral("Führung bearbeiten"));
    aufbauen();
    bindungenAufbauen();
    verbinden();
    oeffnen();
}

TFuehrungen::~TFuehrungen()
{
    // A shown dialog hides as it is torn down and hands the focus on; the
    // window's watch of the focus must not run on a window half destroyed.
    qApp->disconnect(this);
}

void TFuehrungen::ribbonAufbauen()
{
    AdvToolBarPager1 = benannt(new QTabWidget(this), QStringLiteral("AdvToolBarPager1"));
    const auto r = [this](const QString &text, const QString &name) { return Ribbonknopf(text, name, this); };
    Wordbutton = r(QStringLiteral("Word"), QStringLiteral("Wordbutton"));
    PDFbutton = r(QStringLiteral("PDF"), QStringLiteral("PDFbutton"));
    Excelbutton = r(QStringLiteral("Excel"), QStringLiteral("Excelbutton"));
    Einfuegenbutton = r(QStringLiteral("einfügen"), QStringLiteral("Einfuegenbutton"));
    Kopierenbutton = r(QStringLiteral("kopieren"), QStringLiteral("Kopierenbutton"));
    Ausschneidenbutton = r(QStringLiteral("ausschneiden"), QStringLiteral("Ausschneidenbutton"));
    Raumbelegungbutton = r(QStringLiteral("neue Raumbelegung"), QStringLiteral("Raumbelegungbutton"));
    Webbutton = r(QStringLiteral("Webschnittstelle"), QStringLiteral("Webbutton"));
    Seriebutton = r(QStringLiteral("Serie"), QStringLiteral("Seriebutton"));
    Historiebutton = r(QStringLiteral("Historie"), QStringLiteral("Historiebutton"));
    Rechnungbutton = r(QStringLiteral("Rechnung"), QStringLiteral("Rechnungbutton"));
    Guidesbutton = r(QStringLiteral("Guides"), QStringLiteral("Guidesbutton"));
    Gruppenbutton = r(QStringLiteral("Gruppen"), QStringLiteral("Gruppenbutton"));
    Textfelderbutton = r(QStringLiteral("Textfelder"), QStringLiteral("Textfelderbutton"));
    Annehmenbutton = r(QStringLiteral("annehmen"), QStringLiteral("Annehmenbutton"));
    Ablehnenbutton = r(QStringLiteral("ablehnen"), QStringLiteral("Ablehnenbutton"));
    Druckenbutton = r(QStringLiteral("&Drucken"), QStringLiteral("Druckenbutton"));
    Seitenansichtbutton = r(QStringLiteral("&Seitenansicht"), QStringLiteral("Seitenansichtbutton"));
    Wochebutton = r(QStringLiteral("Woche"), QStringLiteral("Wochebutton"));
    Tagbutton = r(QStringLiteral("Tag"), QStringLiteral("Tagbutton"));
    Monatbutton = r(QStringLiteral("Monat"), QStringLiteral("Monatbutton"));
    Planungbutton = r(QStringLiteral("Planung"), QStringLiteral("Planungbutton"));
    Pflichtfelderbutton = r(QStringLiteral("Pflichtfelder"), QStringLiteral("Pflichtfelderbutton"));
    // The button is a display as well as a command: checked means that the tour carries a stored
    // series. A click toggles it by itself, so Serieeintragen sets the state again from the
    // record.
    Seriebutton->setCheckable(true);

    AdvToolBarPager1->addTab(Ribbonseite({Wordbutton, PDFbutton, Excelbutton, Einfuegenbutton, Kopierenbutton,
                                          Ausschneidenbutton, Raumbelegungbutton, Webbutton, Seriebutton,
                                          Historiebutton, Rechnungbutton, Guidesbutton, Gruppenbutton,
                                          Textfelderbutton, Annehmenbutton, Ablehnenbutton}),
                             QStringLiteral("Start"));
    AdvToolBarPager1->addTab(Ribbonseite({Druckenbutton, Seitenansichtbutton}), QStringLiteral("Drucken"));
    AdvToolBarPager1->addTab(Ribbonseite({Wochebutton, Tagbutton, Monatbutton, Planungbutton}),
                             QStringLiteral("Kalender"));
    AdvToolBarPager1->addTab(Ribbonseite({Pflichtfelderbutton}), QStringLiteral("Einstellungen"));
    const Ribbonecken ecken = Ribboneckenaufbauen(AdvToolBarPager1, this, QStringLiteral("bildung"));
    Schliessenbutton = ecken.schliessen;
    Infobutton = ecken.info;
    Handbuchbutton = ecken.handbuch;
}

// Runs an action that may move the shared tour cursor and then brings the cursor back to this
// tour. The tour is saved first, so the other window reads its present values, and the action is
// given the tour's start. Calendar, planning and room windows are opened through here.
void TFuehrungen::woandersoeffnen(const std::function<void(const QDateTime &)> &oeffnen)
{
    // Remembered before the action runs, because afterwards the cursor may stand on another tour
    // and this key would be lost.
    const int eigen = tour()->value(kZaehler).toInt();
    Datensatzspeichern(tour());
    oeffnen(ZeitpunktAusWert(tour()->value(QStringLiteral("von"))));
    // The action returns nothing that tells whether something was changed, so a change is assumed.
    Datengeaendert = true;
    // The other window may have opened other tours: back to this one, or close when it is gone.
    Tabelle *f = tour();
    if (f->value(kZaehler).toInt() != eigen) {
        // A range or an index left behind by the other window could keep locate from finding the
        // tour, so both are reset before the search.
        f->cancelRange();
        f->setIndexFieldNames(QStringLiteral("Zaehler"));
        if (!f->locate(kZaehler, eigen)) {
            // The tour no longer exists, so there is nothing to check or save. abbruch tells the
            // opener, and hide takes the window away without the questions and the saving of
            // closeEvent.
            abbruch = true;
            hide();
            return;
        }
    }
    Felderanzeigen();
}

// Creates the controls panel by panel and lays them out; the tour's values arrive later. The order
// of creation counts, because Qt's default Tab order follows it.
void TFuehrungen::aufbauen()
{
    ribbonAufbauen();

    // "gewähltes Angebot"
    AngebotBox = benannt(new QGroupBox(QStringLiteral("gewähltes Angebot"), this), QStringLiteral("AngebotBox"));
    auto *angebot = new QFormLayout(AngebotBox);
    // Adds a form row and remembers the label under its field, so that sichtbar can switch both
    // together. With a second widget, such as a clearing button, the two share the row and the
    // field takes the spare width. The label is returned for rows whose caption changes later.
    const auto zeile = [this](QFormLayout *form, const QString &text, QWidget *feld, QWidget *neben = nullptr) {
        auto *label = new QLabel(text, feld->parentWidget());
        m_beschriftungen.insert(feld, label);
        if (!neben) {
            form->addRow(label, feld);
            return label;
        }
        auto *reihe = new QHBoxLayout;
        reihe->addWidget(feld, 1);
        reihe->addWidget(neben);
        form->addRow(label, reihe);
        return label;
    };
    QWidget *a = AngebotBox;
    AngeboteCombobox = benannt(new QComboBox(a), QStringLiteral("AngeboteCombobox"));
    ThemenComboBox = benannt(new QComboBox(a), QStringLiteral("ThemenComboBox"));
    Shape2 = benannt(new QFrame(a), QStringLiteral("Shape2"));
    // The frame has no content that could give it a size, and serves as a patch in the topic's
    // colour.
    Shape2->setFixedSize(14, 14);
    Themenbemerkungbutton = knopf(QStringLiteral("?"), QStringLiteral("Themenbemerkungbutton"), a,
                                  QStringLiteral("Bemerkungen zum gewählten Thema anzeigen"));
    DBLookupComboBox11 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox11"));
    SpeedButton12 = knopf(QStringLiteral("×"), QStringLiteral("SpeedButton12"), a,
                          QStringLiteral("Verknüpfung auf das untergeordnete Thema entfernen"));
    // Made in the order Tab runs through them: start date, start time, end
    // date, end time, then the arrival.
    DBDateEdit2 = benannt(new Datumsfeld(QStringLiteral("Beginn"), a), QStringLiteral("DBDateEdit2"));
    // Editable, so that a time missing from the list can be typed. What is typed need not be a
    // time, which is why the text is checked when it is used and again on closing.
    beginnzeitbox = benannt(new QComboBox(a), QStringLiteral("beginnzeitbox"));
    beginnzeitbox->setEditable(true);
    DBDateedit4 = benannt(new Datumsfeld(QStringLiteral("Ende"), a), QStringLiteral("DBDateedit4"));
    endezeitbox = benannt(new QComboBox(a), QStringLiteral("endezeitbox"));
    endezeitbox->setEditable(true);
    ankunftszeitbox = benannt(new QComboBox(a), QStringLiteral("ankunftszeitbox"));
    ankunftszeitbox->setEditable(true);
    for (QDateEdit *feld : {DBDateEdit2, DBDateedit4}) {
        // An empty date shows as a blank at the lowest date.
        feld->setMinimumDate(QDate(1900, 1, 1));
        feld->setSpecialValueText(QStringLiteral(" "));
    }
    ankunftszeitbox->setToolTip(QStringLiteral("Ankunft"));
    DBEdit10 = benannt(new QLineEdit(a), QStringLiteral("DBEdit10"));
    DBEdit4 = benannt(new QLineEdit(a), QStringLiteral("DBEdit4"));
    DBEdit4->setToolTip(QStringLiteral("zahlende Teilnehmeranzahl"));
    DBEdit13 = benannt(new QLineEdit(a), QStringLiteral("DBEdit13"));
    Label26 = benannt(new QLabel(a), QStringLiteral("Label26"));
    DBLookupComboBox5 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox5"));
    DBDateedit1 = benannt(new QLineEdit(a), QStringLiteral("DBDateedit1"));
    DBDateedit3 = benannt(new QLineEdit(a), QStringLiteral("DBDateedit3"));
    DBDateedit3->setToolTip(QStringLiteral("Reserviert bis zum"));
    DBEdit12 = benannt(new QLineEdit(a), QStringLiteral("DBEdit12"));
    DBComboBox1 = benannt(new QComboBox(a), QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    DBComboBox2 = benannt(new QComboBox(a), QStringLiteral("DBComboBox2"));
    DBComboBox2->setItemDelegate(new Sprachdelegat(DBComboBox2));
    DBLookupComboBox4 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox4"));
    DBLookupComboBox8 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox8"));
    DBLookupComboBox10 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox10"));
    Kategorieleerenbutton = knopf(QStringLiteral("×"), QStringLiteral("Kategorieleerenbutton"), a,
                                  QStringLiteral("Kategorie in dieser Führung löschen"));
    DBLookupComboBox12 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox12"));
    DBLookupComboBox13 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox13"));
    Altersstrukturleerenbutton = knopf(QStringLiteral("×"), QStringLiteral("Altersstrukturleerenbutton"), a,
                                       QStringLiteral("Kategorie in dieser Führung löschen"));
    DBLookupComboBox14 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox14"));
    Schultypleerenbutton = knopf(QStringLiteral("×"), QStringLiteral("Schultypleerenbutton"), a,
                                 QStringLiteral("Typ-Feld leeren"));
    DBEdit15 = benannt(new QLineEdit(a), QStringLiteral("DBEdit15"));
    DBEdit14 = benannt(new QLineEdit(a), QStringLiteral("DBEdit14"));
    DBEdit14->setToolTip(QStringLiteral("Ansprechpartner am Tag der Führung"));
    DBLookupComboBox6 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox6"));
    DBLookupComboBox3 = benannt(new QComboBox(a), QStringLiteral("DBLookupComboBox3"));
    Gruppenbundeslandleerenbutton = knopf(QStringLiteral("×"), QStringLiteral("Gruppenbundeslandleerenbutton"), a,
                                          QStringLiteral("Typ-Feld leeren"));
    DBMemo1 = benannt(new QPlainTextEdit(a), QStringLiteral("DBMemo1"));
    DBMemo3 = benannt(new QPlainTextEdit(a), QStringLiteral("DBMemo3"));
    DBMemo3->setToolTip(QStringLiteral("interne Bemerkungen"));
    DBCheckBox1 = benannt(new QCheckBox(QStringLiteral("bestätigt"), a), QStringLiteral("DBCheckBox1"));
    DBCheckBox2 = benannt(new QCheckBox(QStringLiteral("ermäßigt"), a), QStringLiteral("DBCheckBox2"));
    DBCheckBox3 = benannt(new QCheckBox(QStringLiteral("bezahlt"), a), QStringLiteral("DBCheckBox3"));
    DBCheckBox4 = benannt(new QCheckBox(QStringLiteral("nicht ersch."), a), QStringLiteral("DBCheckBox4"));
    DBCheckBox7 = benannt(new QCheckBox(QStringLiteral("Storno"), a), QStringLiteral("DBCheckBox7"));
    DBCheckBox8 = benannt(new QCheckBox(QStringLiteral("Absage"), a), QStringLiteral("DBCheckBox8"));
    DBAdvOfficeCheckBox1 = benannt(
        new QCheckBox(QStringLiteral("Teilnehmerzahl NICHT für die Statistikausgabe nutzen"), a),
        QStringLiteral("DBAdvOfficeCheckBox1"));
    // StrongFocus keeps focus by Tab and click but leaves out the mouse wheel, which a combo box
    // accepts by default. Scrolling across the form then does not pull the focus into one of these
    // boxes.
    for (QComboBox *box : {AngeboteCombobox, ThemenComboBox, DBLookupComboBox11, DBLookupComboBox5, DBComboBox2,
                           DBLookupComboBox4, DBLookupComboBox8, DBLookupComboBox10, DBLookupComboBox12,
                           DBLookupComboBox13, DBLookupComboBox14, DBLookupComboBox6, DBLookupComboBox3})
        box->setFocusPolicy(Qt::StrongFocus);

    zeile(angebot, QStringLiteral("Angebot:"), AngeboteCombobox);
    auto *themenreihe = new QHBoxLayout;
    themenreihe->addWidget(ThemenComboBox, 1);
    themenreihe->addWidget(Shape2);
    themenreihe->addWidget(Themenbemerkungbutton);
    // This row has more widgets than the helper above takes, so it is built by hand. The label
    // still goes into m_beschriftungen, or sichtbar would leave it standing without its field.
    auto *themenlabel = new QLabel(QStringLiteral("Thema:"), a);
    m_beschriftungen.insert(ThemenComboBox, themenlabel);
    angebot->addRow(themenlabel, themenreihe);
    zeile(angebot, QStringLiteral("Subthema:"), DBLookupComboBox11, SpeedButton12);
    // Start and end each on a row of their own, date before time.
    auto *beginnreihe = new QHBoxLayout;
    beginnreihe->addWidget(DBDateEdit2);
    beginnreihe->addWidget(beginnzeitbox);
    // The arrival shares the row of the start but has its own label in the map. The reduced form
    // can thus hide the arrival with its caption and keep the start.
    auto *ankunftlabel = new QLabel(QStringLiteral("Ankunft:"), a);
    m_beschriftungen.insert(ankunftszeitbox, ankunftlabel);
    beginnreihe->addWidget(ankunftlabel);
    beginnreihe->addWidget(ankunftszeitbox);
    beginnreihe->addStretch(1);
    angebot->addRow(new QLabel(QStringLiteral("Beginnt um:"), a), beginnreihe);
    auto *endereihe = new QHBoxLayout;
    endereihe->addWidget(DBDateedit4);
    endereihe->addWidget(endezeitbox);
    endereihe->addStretch(1);
    angebot->addRow(new QLabel(QStringLiteral("Endet um:"), a), endereihe);
    zeile(angebot, QStringLiteral("Teilnehmeranzahl:"), DBEdit10);
    zeile(angebot, QStringLiteral("z. T.:"), DBEdit4);
    zeile(angebot, QStringLiteral("Preis:"), DBEdit13, Label26);
    zeile(angebot, QStringLiteral("Zahlungsart:"), DBLookupComboBox5);
    zeile(angebot, QStringLiteral("Zahlungsdatum:"), DBDateedit1);
    zeile(angebot, QStringLiteral("Res.:"), DBDateedit3);
    zeile(angebot, QStringLiteral("Buchungsnr.:"), DBEdit12);
    zeile(angebot, QStringLiteral("Treffpunkt:"), DBComboBox1);
    zeile(angebot, QStringLiteral("Sprache:"), DBComboBox2);
    zeile(angebot, QStringLiteral("Abteilung:"), DBLookupComboBox4);
    zeile(angebot, QStringLiteral("Anreise:"), DBLookupComboBox8);
    zeile(angebot, QStringLiteral("Kategorie:"), DBLookupComboBox10, Kategorieleerenbutton);
    zeile(angebot, QStringLiteral("Herkunft:"), DBLookupComboBox12);
    zeile(angebot, QStringLiteral("Altersstruktur:"), DBLookupComboBox13, Altersstrukturleerenbutton);
    zeile(angebot, QStringLiteral("Schultyp:"), DBLookupComboBox14, Schultypleerenbutton);
    zeile(angebot, QStringLiteral("Name der Gruppe:"), DBEdit15);
    zeile(angebot, QStringLiteral("Ansprechpartner:"), DBEdit14);
    zeile(angebot, QStringLiteral("Land der Gruppe:"), DBLookupComboBox6);
    zeile(angebot, QStringLiteral("Bundesland d. G:"), DBLookupComboBox3, Gruppenbundeslandleerenbutton);
    zeile(angebot, QStringLiteral("Gruppenprofil"), DBMemo1);
    zeile(angebot, QStringLiteral("Bemerkungen:"), DBMemo3);
    auto *schalter = new QHBoxLayout;
    for (QCheckBox *c : {DBCheckBox1, DBCheckBox2, DBCheckBox3, DBCheckBox4, DBCheckBox7, DBCheckBox8})
        schalter->addWidget(c);
    angebot->addRow(schalter);
    angebot->addRow(DBAdvOfficeCheckBox1);

    // "Gruppe / gebucht von"
    GruppeBox = benannt(new QGroupBox(QStringLiteral("Gruppe / gebucht von"), this), QStringLiteral("GruppeBox"));
    auto *gruppenform = new QFormLayout(GruppeBox);
    QWidget *g = GruppeBox;
    Gruppennamenedit = benannt(new TSearchEdit(g), QStringLiteral("Gruppennamenedit"));
    // The search works on the second address cursor. Typing a name therefore does not move the
    // main address cursor, which has to stay on the address of the tour.
    Gruppennamenedit->Table = datenbank->Gruppen2;
    Gruppennamenedit->TableField = QStringLiteral("name");
    SpeedButton3 = knopf(QStringLiteral("×"), QStringLiteral("SpeedButton3"), g,
                         QStringLiteral("Gruppe in der Führung löschen"));
    Gruppenbutton2 = knopf(QStringLiteral("…"), QStringLiteral("Gruppenbutton2"), g, QStringLiteral("Gruppenliste"));
    ImagePerson = benannt(new QLabel(QStringLiteral("Person"), g), QStringLiteral("ImagePerson"));
    ImageInstitution = benannt(new QLabel(QStringLiteral("Institution"), g), QStringLiteral("ImageInstitution"));
    auto *namenreihe = new QHBoxLayout;
    namenreihe->addWidget(Gruppennamenedit, 1);
    namenreihe->addWidget(SpeedButton3);
    namenreihe->addWidget(Gruppenbutton2);
    namenreihe->addWidget(ImagePerson);
    namenreihe->addWidget(ImageInstitution);
    Gruppennamelabel = new QLabel(QStringLiteral("Name:"), g);
    m_beschriftungen.insert(Gruppennamenedit, Gruppennamelabel);
    gruppenform->addRow(Gruppennamelabel, namenreihe);
    DBEdit1 = benannt(new QLineEdit(g), QStringLiteral("DBEdit1"));
    DBEdit9 = benannt(new QLineEdit(g), QStringLiteral("DBEdit9"));
    DBEdit2 = benannt(new QLineEdit(g), QStringLiteral("DBEdit2"));
    DBLookupComboBox2 = benannt(new QComboBox(g), QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox7 = benannt(new QComboBox(g), QStringLiteral("DBLookupComboBox7"));
    DBEdit3 = benannt(new QLineEdit(g), QStringLiteral("DBEdit3"));
    OrtComboBox = benannt(new QComboBox(g), QStringLiteral("OrtComboBox"));
    OrtComboBox->setEditable(true);
    DBEdit5 = benannt(new QLineEdit(g), QStringLiteral("DBEdit5"));
    DBEdit11 = benannt(new QLineEdit(g), QStringLiteral("DBEdit11"));
    DBEdit6 = benannt(new QLineEdit(g), QStringLiteral("DBEdit6"));
    DBEdit7 = benannt(new QLineEdit(g), QStringLiteral("DBEdit7"));
    DBLookupComboBox1 = benannt(new QComboBox(g), QStringLiteral("DBLookupComboBox1"));
    SpeedButton14 = knopf(QStringLiteral("×"), QStringLiteral("SpeedButton14"), g, QStringLiteral("Typ-Feld leeren"));
    DBLookupComboBox9 = benannt(new QComboBox(g), QStringLiteral("DBLookupComboBox9"));
    SpeedButton15 = knopf(QStringLiteral("×"), QStringLiteral("SpeedButton15"), g,
                          QStringLiteral("Aufmerksam-Feld leeren"));
    DBCheckBox5 = benannt(new QCheckBox(QStringLiteral("Ist Institution:"), g), QStringLiteral("DBCheckBox5"));
    DBCheckBox6 = benannt(new QCheckBox(QStringLiteral("Daten nicht weiterverarbeiten:"), g),
                          QStringLiteral("DBCheckBox6"));
    DBMemo5 = benannt(new QPlainTextEdit(g), QStringLiteral("DBMemo5"));
    ComboBox1 = benannt(new QComboBox(g), QStringLiteral("ComboBox1"));
    SpeedButton8 = knopf(QStringLiteral("✎"), QStringLiteral("SpeedButton8"), g,
                         QStringLiteral("Ansprechpartnerdaten ändern"));
    SpeedButton9 = knopf(QStringLiteral("+"), QStringLiteral("SpeedButton9"), g,
                         QStringLiteral("neuen Ansprechpartner anlegen"));
    SpeedButton7 = knopf(QStringLiteral("×"), QStringLiteral("SpeedButton7"), g,
                         QStringLiteral("Ansprechpartner in der Führung löschen"));
    SpeedButton16 = knopf(QStringLiteral("Gruppendetails"), QStringLiteral("SpeedButton16"), g,
                          QStringLiteral("Gruppendetails"));
    SpeedButton2 = knopf(QStringLiteral("@"), QStringLiteral("SpeedButton2"), g, QStringLiteral("E-Mail versenden"));
    // Click: the mail to the address; drop-down: the mail templates, prepared when the pointer comes.
    SpeedButton2->setPopupMode(QToolButton::MenuButtonPopup);
    SpeedButton2->setMenu(mailpopup());
    SpeedButton2->installEventFilter(this);
    zeile(gruppenform, QStringLiteral("Anrede:"), DBEdit1);
    // This label and the one of the e-mail field are kept as members, because Gruppenmaskeanpassen
    // changes their wording between a person and an institution.
    Vornamelabel = zeile(gruppenform, QStringLiteral("Vorname:"), DBEdit9);
    zeile(gruppenform, QStringLiteral("Straße:"), DBEdit2);
    zeile(gruppenform, QStringLiteral("Land:"), DBLookupComboBox2);
    zeile(gruppenform, QStringLiteral("Bundesland:"), DBLookupComboBox7);
    zeile(gruppenform, QStringLiteral("Plz:"), DBEdit3);
    zeile(gruppenform, QStringLiteral("Ort:"), OrtComboBox);
    zeile(gruppenform, QStringLiteral("Telefon:"), DBEdit5);
    zeile(gruppenform, QStringLiteral("Handy:"), DBEdit11);
    zeile(gruppenform, QStringLiteral("Fax:"), DBEdit6);
    Emaillabel = zeile(gruppenform, QStringLiteral("e-Mail:"), DBEdit7, SpeedButton2);
    zeile(gruppenform, QStringLiteral("Typ:"), DBLookupComboBox1, SpeedButton14);
    zeile(gruppenform, QStringLiteral("aufmerksam:"), DBLookupComboBox9, SpeedButton15);
    auto *kontaktreihe = new QHBoxLayout;
    kontaktreihe->addWidget(ComboBox1, 1);
    kontaktreihe->addWidget(SpeedButton8);
    kontaktreihe->addWidget(SpeedButton9);
    kontaktreihe->addWidget(SpeedButton7);
    auto *kontaktlabel = new QLabel(QStringLiteral("Ansprechpartner:"), g);
    m_beschriftungen.insert(ComboBox1, kontaktlabel);
    gruppenform->addRow(kontaktlabel, kontaktreihe);
    gruppenform->addRow(DBCheckBox5);
    gruppenform->addRow(DBCheckBox6);
    zeile(gruppenform, QStringLiteral("Bemerkungen:"), DBMemo5);
    gruppenform->addRow(SpeedButton16);

    // "gebuchter Guide"
    GuideBox = benannt(new QGroupBox(QStringLiteral("gebuchter Guide"), this), QStringLiteral("GuideBox"));
    auto *guideform = new QFormLayout(GuideBox);
    Shape1 = benannt(new QFrame(GuideBox), QStringLiteral("Shape1"));
    Shape1->setFixedSize(14, 14);
    Namelabel = benannt(new QLabel(GuideBox), QStringLiteral("Namelabel"));
    Ortlabel = benannt(new QLabel(GuideBox), QStringLiteral("Ortlabel"));
    sprachenlabel = benannt(new QLabel(GuideBox), QStringLiteral("sprachenlabel"));
    telefonlabel = benannt(new QLabel(GuideBox), QStringLiteral("telefonlabel"));
    // The guide's fields stand outside m_bindungen: Guidedetailsanzeigen fills them and
    // Guidedetailsspeichern writes them back. The length of the single-line ones is therefore not
    // limited by binden and has to be set below.
    GuideAnrede = benannt(new QLineEdit(GuideBox), QStringLiteral("GuideAnrede"));
    GuideStrasse = benannt(new QLineEdit(GuideBox), QStringLiteral("GuideStrasse"));
    GuideBemerkungen = benannt(new QPlainTextEdit(GuideBox), QStringLiteral("GuideBemerkungen"));
    // Salutation, street and remarks are the guide's own record.
    for (const auto &[e, feld] : {std::pair{GuideAnrede, "anrede"}, std::pair{GuideStrasse, "strasse"}})
        Textbreitesetzen(e, Feldbreite(*datenbank->Guides, QString::fromLatin1(feld)));
    ThemenListBox = benannt(new QListWidget(GuideBox), QStringLiteral("ThemenListBox"));
    keinGuidebutton = knopf(QStringLiteral("keinen Guide zuweisen"), QStringLiteral("keinGuidebutton"), GuideBox);
    Guidedatenbutton = knopf(QStringLiteral("Guidedaten bearbeiten"), QStringLiteral("Guidedatenbutton"), GuideBox);
    Guidemailbutton = knopf(QStringLiteral("@"), QStringLiteral("Guidemailbutton"), GuideBox,
                            QStringLiteral("E-Mail an den Guide"));
    Guidemailbutton->setPopupMode(QToolButton::MenuButtonPopup);
    Guidemailbutton->setMenu(mailpopup());
    Guidemailbutton->installEventFilter(this);
    auto *guidekopf = new QHBoxLayout;
    guidekopf->addWidget(Shape1);
    guidekopf->addWidget(GuideAnrede);
    guidekopf->addWidget(Namelabel, 1);
    guidekopf->addWidget(Guidemailbutton);
    guideform->addRow(guidekopf);
    guideform->addRow(GuideStrasse);
    guideform->addRow(Ortlabel);
    guideform->addRow(sprachenlabel);
    guideform->addRow(telefonlabel);
    guideform->addRow(GuideBemerkungen);
    guideform->addRow(ThemenListBox);
    auto *guideknoepfe = new QHBoxLayout;
    guideknoepfe->addWidget(keinGuidebutton);
    guideknoepfe->addWidget(Guidedatenbutton);
    guideform->addRow(guideknoepfe);

    // "verfügbare Guides": the guide grid comes with the guide choice.
    VerfuegbareGuidesBox = benannt(new QGroupBox(QStringLiteral("verfügbare Guides"), this),
                                   QStringLiteral("VerfuegbareGuidesBox"));
    auto *verfuegbar = new QVBoxLayout(VerfuegbareGuidesBox);
    Guidedetailsbox = benannt(new QCheckBox(QStringLiteral("Details zum gebuchten Guide anzeigen"),
                                            VerfuegbareGuidesBox),
                              QStringLiteral("Guidedetailsbox"));
    alleguidesanzeigen = benannt(new QCheckBox(QStringLiteral("alle Guides anzeigen"), VerfuegbareGuidesBox),
                                 QStringLiteral("alleguidesanzeigen"));
    Grid11 = benannt(new QTableView(VerfuegbareGuidesBox), QStringLiteral("Grid11"));
    Guidegitter = new Guidegittermodell(Grid11);
    Guidegitter->setzeBild(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    QFont fett = Grid11->font();
    fett.setBold(true);
    Guidegitter->setzeFett(fett);
    Grid11->setHorizontalHeader(new Guidegitterkopf(Grid11));
    Grid11->setModel(Guidegitter);
    Grid11->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Sizing a column to its contents measures the visible rows and this many
    // more, not every one of the two thousand guides that "alle Guides anzeigen" lists.
    Grid11->horizontalHeader()->setResizeContentsPrecision(100);
    Grid11->verticalHeader()->hide();
    Grid11->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid11->setSelectionMode(QAbstractItemView::SingleSelection);
    // The first click on a row just selects it; an editor opens on a click into the selected row
    // or by the edit key. The double click stays free for booking the guide.
    Grid11->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // A view does not take ownership of a column delegate, so the grid is passed as parent and
    // deletes it together with itself.
    Grid11->setItemDelegateForColumn(Guidegitterspalte::Gebucht, new Radiodelegat(Grid11));
    Grid11->setItemDelegateForColumn(
        Guidegitterspalte::Anfragedatum,
        new Vorlagendelegat(
            Grid11, [this] { Mailvorlagenvorbereiten(QString(), QStringLiteral("Guides")); },
            [this](int zeile, const QString &vorlage) {
                // The choice arrives from inside the delegate, while the view is still busy with
                // its editor. The handler may send a mail and rebuild the rows, so it is queued
                // and runs once the view has finished.
                QMetaObject::invokeMethod(this, [this, zeile, vorlage] { Grid11ComboChange(zeile, vorlage); },
                                          Qt::QueuedConnection);
            }));
    Guidesmailbutton = knopf(QStringLiteral("@"), QStringLiteral("Guidesmailbutton"), VerfuegbareGuidesBox,
                             QStringLiteral("eine E-Mail an alle angezeigten Guides schreiben"));
    // This button has no command of its own, so a click opens the templates at once. The two other
    // mail buttons have a click action and a separate arrow for the menu.
    Guidesmailbutton->setPopupMode(QToolButton::InstantPopup);
    Guidesmailbutton->setMenu(mailpopup());
    Guidesmailbutton->installEventFilter(this);
    verfuegbar->addWidget(Guidedetailsbox);
    verfuegbar->addWidget(alleguidesanzeigen);
    verfuegbar->addWidget(Grid11, 1);
    verfuegbar->addWidget(Guidesmailbutton);

    // Pages.
    PageControl1 = benannt(new QTabWidget(this), QStringLiteral("PageControl1"));
    Dokumentseite = benannt(new QWidget(PageControl1), QStringLiteral("Dokumentseite"));
    auto *dokumente = new QVBoxLayout(Dokumentseite);
    Listbox1 = benannt(new QTableWidget(0, 3, Dokumentseite), QStringLiteral("Listbox1"));
    Listbox1->setHorizontalHeaderLabels({QString(), QStringLiteral("Datum"), QStringLiteral("Dokument")});
    Listbox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Listbox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Listbox1->verticalHeader()->hide();
    SpeedButton17 = knopf(QStringLiteral("E-Mail schreiben"), QStringLiteral("SpeedButton17"), Dokumentseite,
                          QStringLiteral("die angehakten Dokumente per E-Mail versenden"));
    SpeedButton18 = knopf(QStringLiteral("löschen"), QStringLiteral("SpeedButton18"), Dokumentseite,
                          QStringLiteral("die angehakten Dokumente löschen"));
    auto *dokumentknoepfe = new QHBoxLayout;
    dokumentknoepfe->addWidget(SpeedButton17);
    dokumentknoepfe->addWidget(SpeedButton18);
    dokumentknoepfe->addStretch(1);
    dokumente->addWidget(Listbox1, 1);
    dokumente->addLayout(dokumentknoepfe);
    PageControl1->addTab(Dokumentseite, QStringLiteral("vorhandene Dokumente"));
    Grid2 = benannt(new QTableWidget(0, 7, PageControl1), QStringLiteral("Grid2"));
    Grid2->setHorizontalHeaderLabels({QStringLiteral("Zaehler"), QStringLiteral("Nr."), QStringLiteral("Datum"),
                                      QStringLiteral("Thema"), QStringLiteral("#"), QStringLiteral("Herk."),
                                      QStringLiteral("Guide(s)")});
    // The hidden first column carries the key of the part, from which opening and deleting find
    // the tour again.
    Grid2->setColumnHidden(0, true);
    Grid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid2->verticalHeader()->hide();
    Grid2->setContextMenuPolicy(Qt::CustomContextMenu);
    vorhandenesplitBuchungmenu = new QMenu(this);
    vorhandenesplitBuchungmenu->setObjectName(QStringLiteral("vorhandenesplitBuchungmenu"));
    PageControl1->addTab(Grid2, QStringLiteral("gesplittete Führungen"));
    auto *raumseite = benannt(new QWidget(PageControl1), QStringLiteral("Raumseite"));
    auto *raeume = new QVBoxLayout(raumseite);
    RaumGrid = benannt(new QTableWidget(0, 6, raumseite), QStringLiteral("RaumGrid"));
    RaumGrid->setHorizontalHeaderLabels({QStringLiteral("fuehrungenraeume UID"), QStringLiteral("Raumbelegungszaehler"),
                                         QStringLiteral("Raum"), QStringLiteral("Nummer"), QStringLiteral("von"),
                                         QStringLiteral("bis")});
    // The two hidden columns carry the keys of the link and of the room booking. Open and delete
    // read the second one, so its position must not change.
    RaumGrid->setColumnHidden(0, true);
    RaumGrid->setColumnHidden(1, true);
    RaumGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    RaumGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RaumGrid->verticalHeader()->hide();
    SpeedButton20 = knopf(QStringLiteral("öffnen"), QStringLiteral("SpeedButton20"), raumseite,
                          QStringLiteral("gewählte Raumbuchung öffnen"));
    SpeedButton21 = knopf(QStringLiteral("löschen"), QStringLiteral("SpeedButton21"), raumseite,
                          QStringLiteral("gewählte Raumbuchung löschen"));
    raumhinzubutton = knopf(QStringLiteral("hinzufügen"), QStringLiteral("raumhinzubutton"), raumseite,
                            QStringLiteral("neue Raumbuchung hinzufügen"));
    auto *raumknoepfe = new QHBoxLayout;
    raumknoepfe->addWidget(raumhinzubutton);
    raumknoepfe->addWidget(SpeedButton20);
    raumknoepfe->addWidget(SpeedButton21);
    raumknoepfe->addStretch(1);
    raeume->addWidget(RaumGrid, 1);
    raeume->addLayout(raumknoepfe);
    PageControl1->addTab(raumseite, QStringLiteral("Raumbuchungen"));
    auto *themenseite = new QWidget(PageControl1);
    auto *themenform = new QFormLayout(themenseite);
    ThemaFeld = benannt(new QLineEdit(themenseite), QStringLiteral("ThemaFeld"));
    ThemaEnglischFeld = benannt(new QLineEdit(themenseite), QStringLiteral("ThemaEnglischFeld"));
    ErlaeuterungenFeld = benannt(new QPlainTextEdit(themenseite), QStringLiteral("ErlaeuterungenFeld"));
    // The type of the list is spelled out because the fields have different classes and no common
    // type could be deduced from them.
    for (QWidget *e : std::initializer_list<QWidget *>{ThemaFeld, ThemaEnglischFeld, ErlaeuterungenFeld})
        Nurlesensetzen(e, true);
    themenform->addRow(QStringLiteral("Thema:"), ThemaFeld);
    themenform->addRow(QStringLiteral("Thema englisch:"), ThemaEnglischFeld);
    themenform->addRow(QStringLiteral("Erläuterungen:"), ErlaeuterungenFeld);
    // This page has to stay the last tab. It is addressed as count() - 1, both to hide it without
    // a topic and to select it on opening.
    PageControl1->addTab(themenseite, QStringLiteral("Themendetails"));
    HTMLabel1 = benannt(new QLabel(this), QStringLiteral("HTMLabel1"));
    HTMLabel1->setTextFormat(Qt::RichText);
    HTMLabel1->hide();

    // Status bar.
    auto *statusleiste = new QStatusBar(this);
    Statusfeld1 = new QLabel(statusleiste);
    Statusfeld2 = new QLabel(statusleiste);
    Statusfeld3 = new QLabel(statusleiste);
    Statusfeld4 = new QLabel(statusleiste);
    Statusfeld1->setMinimumWidth(120);
    Statusfeld1->setAlignment(Qt::AlignCenter);
    Statusfeld2->setMinimumWidth(70);
    Statusfeld2->setAlignment(Qt::AlignCenter);
    Statusfeld3->setMinimumWidth(60);
    statusleiste->addWidget(Statusfeld1);
    statusleiste->addWidget(Statusfeld2);
    statusleiste->addWidget(Statusfeld3);
    statusleiste->addWidget(Statusfeld4, 1);
    // Drives the clock in the status bar. oeffnen starts the timer and writes the first text
    // itself, as the first tick comes a second later; closeEvent stops it when the window may
    // close.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Statusfeld1->setText(Statusuhrtext(Jetzt()));
    });

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(GruppeBox, 1);
    mitte->addWidget(AngebotBox, 1);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(GuideBox);
    rechts->addWidget(VerfuegbareGuidesBox, 1);
    mitte->addLayout(rechts, 1);
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(AdvToolBarPager1);
    spalte->addLayout(mitte, 1);
    spalte->addWidget(HTMLabel1);
    spalte->addWidget(PageControl1);
    spalte->addWidget(statusleiste);
}

// A binding holds the table and the column name but no value, so it follows the cursor to
// whichever record it stands on. Reading and writing go through anzeigen and uebernehmen, which
// both look the control up in m_bindungen or receive its entry.
void TFuehrungen::bindungenAufbauen()
{
    Tabelle *f = tour();
    binden(DBEdit10, f, QStringLiteral("teilnehmerzahl"));
    binden(DBEdit4, f, QStringLiteral("zuzahlendeteilnehmer"));
    binden(DBEdit13, f, QStringLiteral("preis"));
    binden(DBLookupComboBox5, f, QStringLiteral("zahlungsart"));
    binden(DBDateedit1, f, QStringLiteral("zahlungsdatum"));
    binden(DBDateedit3, f, QStringLiteral("reserviertbis"));
    binden(DBEdit12, f, QStringLiteral("buchungsnr"));
    binden(DBComboBox1, f, QStringLiteral("treffpunkt"));
    binden(DBComboBox2, f, QStringLiteral("sprache"));
    // The box labelled "Abteilung" stores into the column anreise, while the one labelled
    // "Anreise" stores into anreiseart. The object names give no hint of this, so the column named
    // here is what counts.
    binden(DBLookupComboBox4, f, QStringLiteral("anreise"));
    binden(DBLookupComboBox8, f, QStringLiteral("anreiseart"));
    binden(DBLookupComboBox10, f, QStringLiteral("kategorie"));
    binden(DBLookupComboBox12, f, QStringLiteral("herkunft"));
    binden(DBLookupComboBox13, f, QStringLiteral("fuehrungenaltersstruktur"));
    binden(DBLookupComboBox14, f, QStringLiteral("gruppentyp"));
    binden(DBEdit15, f, QStringLiteral("gruppenbeschreibung"));
    binden(DBEdit14, f, QStringLiteral("ansprechpartner"));
    binden(DBLookupComboBox6, f, QStringLiteral("gruppenland"));
    binden(DBLookupComboBox3, f, QStringLiteral("gruppenbundesland"));
    binden(DBMemo1, f, QStringLiteral("bemerkungen"));
    binden(DBMemo3, f, QStringLiteral("bemerkungen2"));
    binden(DBCheckBox1, f, QStringLiteral("bestaetigt"));
    binden(DBCheckBox2, f, QStringLiteral("ermaessigt"));
    binden(DBCheckBox3, f, QStringLiteral("bezahlt"));
    binden(DBCheckBox4, f, QStringLiteral("nichterschienen"));
    binden(DBCheckBox7, f, QStringLiteral("storno"));
    binden(DBCheckBox8, f, QStringLiteral("absage"));
    binden(DBAdvOfficeCheckBox1, f, QStringLiteral("teilnehmernichtgesplittet"));
    // These two fields edit only the day of start and end. steuerwert keeps the time that the
    // column already holds, and the time boxes next to them are not bound at all.
    binden(DBDateEdit2, f, QStringLiteral("von"));
    binden(DBDateedit4, f, QStringLiteral("bis"));
    binden(DBLookupComboBox11, f, QStringLiteral("subthema"));

    Tabelle *g = adressen();
    binden(DBEdit1, g, QStringLiteral("anrede"));
    // The address fields show an institution's business columns.
    const auto adressfeld = [this, g](QWidget *steuer, const char *spalte) {
        // Both column names go into the binding, and feldVon chooses between them at each access.
        // The same control can thus show a private address now and a business one after the next
        // change of address.
        const QString privat = QString::fromLatin1(spalte);
        binden(steuer, g, privat, Gruppenspalte(privat, true));
    };
    adressfeld(DBEdit9, "vorname");
    adressfeld(DBEdit2, "strasse");
    adressfeld(DBLookupComboBox2, "staat");
    adressfeld(DBLookupComboBox7, "land");
    adressfeld(DBEdit3, "plz");
    adressfeld(OrtComboBox, "ort");
    adressfeld(DBEdit5, "telefon");
    adressfeld(DBEdit11, "handy");
    adressfeld(DBEdit6, "fax");
    adressfeld(DBEdit7, "email");
    binden(DBLookupComboBox1, g, QStringLiteral("typ"));
    binden(DBLookupComboBox9, g, QStringLiteral("aufmerksamdurch"));
    binden(DBCheckBox5, g, QStringLiteral("institution"));
    binden(DBCheckBox6, g, QStringLiteral("datennichtweiterverarbeit"));
    binden(DBMemo5, g, QStringLiteral("bemerkungen"));

    // The lookup lists.
    nachschlagefuellen(DBLookupComboBox5, QStringLiteral("select zahlungsart, zahlungsart from zahlungsarten order by zahlungsart"), false);
    nachschlagefuellen(DBLookupComboBox4, QStringLiteral("select anreise, anreise from anreise order by anreise"), false);
    nachschlagefuellen(DBLookupComboBox8, QStringLiteral("select anreisearten, anreisearten from anreisearten order by anreisearten"), false);
    nachschlagefuellen(DBLookupComboBox10, QStringLiteral("select kategorie, kategorie from kategorien order by kategorie"), false);
    // Origin and age structure are stored by number, so these two lists keep the key as item data.
    // The other lists filled here store the text itself and therefore select the same column
    // twice.
    nachschlagefuellen(DBLookupComboBox12, QStringLiteral("select zaehler, herkunft from herkunft order by herkunft"), true);
    nachschlagefuellen(DBLookupComboBox13, QStringLiteral("select zaehler, name from fuehrungenaltersstruktur order by name"), true);
    for (QComboBox *box : {DBLookupComboBox14, DBLookupComboBox1})
        nachschlagefuellen(box, QStringLiteral("select gruppentyp, gruppentyp from gruppentypen order by gruppentyp"), false);
    for (QComboBox *box : {DBLookupComboBox6, DBLookupComboBox2})
        nachschlagefuellen(box, QStringLiteral("select land, land from laender order by land"), false);
    for (QComboBox *box : {DBLookupComboBox3, DBLookupComboBox7})
        nachschlagefuellen(box, QStringLiteral("select bundesland, bundesland from bundeslaender order by bundesland"), false);
    nachschlagefuellen(DBLookupComboBox9, QStringLiteral("select aufmerksamdurch, aufmerksamdurch from aufmerksam order by aufmerksamdurch"), false);
}

// Expects the stored value in column 0 and the shown text in column 1. With mitSchluessel the key
// keeps its own type, otherwise it becomes text, so that findData in anzeigen compares values of
// the same kind as the column holds.
void TFuehrungen::nachschlagefuellen(QComboBox *box, const QString &sql, bool mitSchluessel)
{
    box->clear();
    // The entry without text and data stands for no value. anzeigen selects it by its position 0,
    // so it has to be added first.
    box->addItem(QString(), QVariant());
    try {
        QSqlQuery q = datenbank->Connection.ausfuehren(sql);
        while (q.next())
            box->addItem(q.value(1).toString(), mitSchluessel ? q.value(0) : QVariant(q.value(0).toString()));
    } catch (const Datenbankfehler &) {
        // An unreadable lookup list stays empty; the field still shows its value.
    }
}

// Registers a control and connects the way it hands in its value: a line edit when it is left, a
// text field at each change, a check box on a click. Combo boxes and date fields get no handler of
// their own here; verbinden connects those that need further steps.
void TFuehrungen::binden(QWidget *steuer, Tabelle *menge, const QString &feld, const QString &dienstfeld)
{
    m_bindungen.append({steuer, menge, feld, dienstfeld});
    Feldbinden(steuer, menge, feld);
    if (auto *e = qobject_cast<QLineEdit *>(steuer)) {
        const int i = menge->feldindex(feld);
        if (i >= 0) {
            // The kind of the column decides what can be typed. Whole numbers lie between 0 and
            // 999999. Amounts have up to seven digits and at most two decimals after a comma or a
            // point: 1234,5 is accepted, 12,345 is not.
            const Spalte &s = menge->spalte(i);
            // Feldbinden limits a text field to its column's width.
            if (s.art == Feldart::Ganzzahl)
                e->setValidator(new QIntValidator(0, 999999, e));
            else if (s.art == Feldart::Gleitkomma)
                e->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("^\\d{0,7}([.,]\\d{0,2})?$")), e));
        }
        // Handed in when the entry is finished and not at each key, so half-typed numbers and
        // dates do not reach the record.
        connect(e, &QLineEdit::editingFinished, this, [this, e] { uebernehmen(e); });
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(steuer)) {
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] {
            // The text goes into the record at each change. It counts as a change by the user only
            // while the field has the focus, because this signal also comes when the code sets the
            // text.
            uebernehmen(m);
            if (m->hasFocus())
                fokusAenderung({});
        });
    } else if (auto *c = qobject_cast<QCheckBox *>(steuer)) {
        connect(c, &QCheckBox::clicked, this, [this, c] { schalterGeklickt(c); });
    }
}

// The column is chosen at each access and not once, because m_institution changes with the address
// and with its institution box. A binding without a business column, like those of the tour, stays
// on its first name.
QString TFuehrungen::feldVon(const Bindung &b) const
{
    return m_institution && !b.dienstfeld.isEmpty() ? b.dienstfeld : b.feld;
}

// Turns what the control shows into a value for its column, with an invalid QVariant where nothing
// is entered. The kind of the column decides about the conversion, so one line edit can deliver
// text, another a number or a date.
QVariant TFuehrungen::steuerwert(const Bindung &b) const
{
    const QString feld = feldVon(b);
    const int i = b.menge->feldindex(feld);
    const Feldart art = i >= 0 ? b.menge->spalte(i).art : Feldart::Text;
    if (auto *c = qobject_cast<QCheckBox *>(b.steuer))
        return c->isChecked();
    if (auto *m = qobject_cast<QPlainTextEdit *>(b.steuer))
        return m->toPlainText();
    if (auto *d = qobject_cast<QDateEdit *>(b.steuer)) {
        // The lowest date is how the field shows an empty one, so it is returned as no value. The
        // first of January 1900 itself cannot be entered for that reason.
        if (d->date() == d->minimumDate())
            return QVariant();
        if (art == Feldart::Datum)
            return d->date();
        // Only the day is replaced: a start on the 3rd at 14:30 moved to the 5th stays at 14:30.
        // Without an earlier value the time becomes midnight.
        const QDateTime bisher = b.menge->value(feld).toDateTime();
        return QDateTime(d->date(), bisher.isValid() ? bisher.time() : QTime(0, 0));
    }
    QString text;
    if (auto *box = qobject_cast<QComboBox *>(b.steuer)) {
        if (!box->isEditable()) {
            // A fixed list delivers the data of the entry and not its text, so a list with keys
            // stores the number. The empty first entry has no data and empties the column.
            const QVariant daten = box->currentData();
            return leer(daten) ? QVariant() : daten;
        }
        text = box->currentText();
    } else if (auto *e = qobject_cast<QLineEdit *>(b.steuer)) {
        text = e->text();
    }
    // A blank field stays empty instead of becoming 0, so that no entry and a count or amount of
    // zero remain distinct. The same holds for amounts below.
    if (art == Feldart::Ganzzahl)
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text.toInt());
    if (art == Feldart::Gleitkomma)
        return text.trimmed().isEmpty() ? QVariant() : QVariant(Textzuzahl(text));
    if (art == Feldart::Datum || art == Feldart::DatumZeit) {
        if (text.trimmed().isEmpty())
            return QVariant();
        const std::optional<QDate> tag = Datumtextlesen(text);
        // Text that is no date returns the value already stored. uebernehmen then finds no
        // difference and leaves the record as it is.
        if (!tag)
            return b.menge->value(feld);
        if (art == Feldart::Datum)
            return *tag;
        const QDateTime bisher = b.menge->value(feld).toDateTime();
        return QDateTime(*tag, bisher.isValid() ? bisher.time() : QTime(0, 0));
    }
    return text;
}

// The counterpart of steuerwert: brings the value of the column into the control. It does not
// raise m_laden itself, so the callers do; otherwise filling a control could run the handlers and
// write the value back.
void TFuehrungen::anzeigen(const Bindung &b)
{
    const QString feld = feldVon(b);
    if (!b.menge->active() || b.menge->isEmpty() || !b.menge->hasField(feld))
        return;
    const QVariant wert = b.menge->value(feld);
    const int i = b.menge->feldindex(feld);
    const Feldart art = b.menge->spalte(i).art;
    if (auto *c = qobject_cast<QCheckBox *>(b.steuer)) {
        c->setChecked(wert.toBool());
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(b.steuer)) {
        // Setting a text again moves the cursor to the start and clears the undo history. As the
        // field is refreshed while the user may be writing in it, it is filled only when the text
        // differs.
        if (m->toPlainText() != wert.toString())
            m->setPlainText(wert.toString());
    } else if (auto *box = qobject_cast<QComboBox *>(b.steuer)) {
        if (box->isEditable()) {
            box->setCurrentText(wert.toString());
        } else {
            // A key 0 that the list does not hold names no entry ("kein Subthema").
            const bool keiner = leer(wert) || (art == Feldart::Ganzzahl && wert.toLongLong() == 0 && box->findData(wert) < 0);
            int index = keiner ? 0 : box->findData(wert);
            if (index < 0) {
                // A value the lookup list does not hold (any more) is still shown.
                box->addItem(wert.toString(), wert);
                index = box->count() - 1;
            }
            box->setCurrentIndex(index);
        }
    } else if (auto *d = qobject_cast<QDateEdit *>(b.steuer)) {
        // A missing date is shown as the lowest one, which the field displays as a blank and
        // steuerwert turns back into no value.
        const QDate tag = wert.toDate();
        d->setDate(tag.isValid() ? tag : d->minimumDate());
    } else if (auto *e = qobject_cast<QLineEdit *>(b.steuer)) {
        if (art == Feldart::Datum || art == Feldart::DatumZeit)
            e->setText(datumText(wert));
        else if (art == Feldart::Gleitkomma)
            e->setText(leer(wert) ? QString() : QLocale(QLocale::German).toString(wert.toDouble(), 'f', 2));
        else
            e->setText(wert.toString());
    }
}

// Writes the value of one control into the open record, and only when it differs. Leaving a field
// unchanged therefore does not open the record for editing. Nothing is posted here; that is left
// to the saving steps.
void TFuehrungen::uebernehmen(QWidget *steuer)
{
    // While m_laden is up the change comes from the code that displays the record, and writing it
    // back would mark an untouched tour as edited. Without the right to write, the record stays as
    // it is whatever the control shows.
    if (m_laden || !Schreibrecht(Modul::Fuehrungen))
        return;
    for (const Bindung &b : std::as_const(m_bindungen)) {
        if (b.steuer != steuer || !b.menge->active() || b.menge->isEmpty())
            continue;
        const QString feld = feldVon(b);
        const QVariant neu = steuerwert(b);
        const QVariant alt = b.menge->value(feld);
        // Two empty values are equal here even if one is NULL and the other an empty text. So are
        // values with the same text, such as the number 5 and the text "5"; their types alone
        // would otherwise look like a change.
        if (leer(neu) == leer(alt) && (leer(neu) || neu == alt || neu.toString() == alt.toString()))
            return;
        try {
            // A record already being edited or inserted is used as it stands; only one at rest has
            // to be opened before a value can be set.
            if (b.menge->state() == Zustand::Anzeigen)
                b.menge->edit();
            b.menge->setValue(feld, neu);
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Eingabe konnte nicht übernommen werden.\n") + fehler.text());
        }
        return;
    }
}

// Refreshes a single control. It is for cases where a rule has changed one column while the user
// types in another field, whose text a full Felderanzeigen would replace by the stored value.
void TFuehrungen::anzeigenVon(QWidget *steuer)
{
    m_laden = true;
    for (const Bindung &b : std::as_const(m_bindungen))
        if (b.steuer == steuer)
            anzeigen(b);
    m_laden = false;
}

// Switches a field together with its caption. A control without an entry in m_beschriftungen, such
// as a check box or a button, is switched alone.
void TFuehrungen::sichtbar(QWidget *steuer, bool zeigen)
{
    steuer->setVisible(zeigen);
    if (QLabel *label = m_beschriftungen.value(steuer))
        label->setVisible(zeigen);
}

// Fills all bound controls from their records and then the total price. Text that was typed but
// not handed in is replaced by the stored value, so uebernehmen has to come first wherever both
// are needed.
void TFuehrungen::Felderanzeigen()
{
    m_laden = true;
    for (const Bindung &b : std::as_const(m_bindungen))
        anzeigen(b);
    m_laden = false;
    gesamtpreisZeigen();
}

// ---- Handlers -----------------------------------------------------------------------------

void TFuehrungen::verbinden()
{
    // Fixes the order for a choice from a list: the value goes into the record before the
    // follow-up rule runs, so that price and guide list are worked out from the new choice. The
    // signal activated comes from the user only, not from an index set by the code.
    const auto nachAuswahl = [this](QComboBox *box, auto regel) {
        connect(box, &QComboBox::activated, this, [this, box, regel] {
            uebernehmen(box);
            regel();
        });
    };
    connect(Schliessenbutton, &QToolButton::clicked, this, &QDialog::close);
    // The offer is bound to no column of the tour. Choosing one narrows the topics and may switch
    // to the reduced form; the tour itself changes only when a topic is chosen.
    connect(AngeboteCombobox, &QComboBox::activated, this, [this] {
        Maskeaktualisieren();
        Guidelisteaktualisieren();
    });
    connect(ThemenComboBox, &QComboBox::activated, this, &TFuehrungen::themaGewaehlt);
    nachAuswahl(DBLookupComboBox11, [this] {
        preisberechnen(false, true);
        themenlaengesetzen();
        Datengeaendert = true;
    });
    connect(SpeedButton12, &QToolButton::clicked, this, [this] {
        feldLeeren(tour(), QStringLiteral("subthema"));
        Datengeaendert = true;
    });
    for (QDateEdit *feld : {DBDateEdit2, DBDateedit4})
        connect(new Datumsuebernahme(feld), &Datumsuebernahme::uebernommen, this, [this, feld] { datumGeaendert(feld); });
    for (QComboBox *box : {beginnzeitbox, endezeitbox})
        connect(new Datumsuebernahme(box), &Datumsuebernahme::uebernommen, this, [this, box] { zeitGewaehlt(box); });
    // The number of paying participants follows while the total is typed. m_zahlendeeingesetzt
    // carries the number filled in last from one call to the next, and typing in DBEdit4 resets it
    // to 0. Only DBEdit4 is refreshed, so the cursor in the field being typed in stays put.
    connect(DBEdit10, &QLineEdit::textEdited, this, [this] {
        uebernehmen(DBEdit10);
        m_zahlendeeingesetzt = Zahlendeteilnehmerergaenzen(m_zahlendeeingesetzt);
        anzeigenVon(DBEdit4);
    });
    connect(DBEdit10, &QLineEdit::editingFinished, this, [this] {
        m_zahlendeeingesetzt = Zahlendeteilnehmerergaenzen(m_zahlendeeingesetzt);
        Felderanzeigen();
    });
    connect(DBEdit4, &QLineEdit::textEdited, this, [this] { m_zahlendeeingesetzt = 0; });
    connect(DBEdit4, &QLineEdit::editingFinished, this, &TFuehrungen::gesamtpreisZeigen);
    connect(DBEdit13, &QLineEdit::textEdited, this, [this] { Datengeaendert = true; });
    connect(DBEdit13, &QLineEdit::editingFinished, this, &TFuehrungen::gesamtpreisZeigen);
    nachAuswahl(DBLookupComboBox5, [this] {
        if (Zahlungsartanwenden())
            Felderanzeigen();
        Datengeaendert = true;
        gesamtpreisZeigen();
    });
    // This signal also comes when the code fills the list, hence the look at m_laden. A meeting
    // point entered for a tour without an arrival proposes the start time as arrival.
    connect(DBComboBox1, &QComboBox::currentTextChanged, this, [this] {
        if (m_laden)
            return;
        uebernehmen(DBComboBox1);
        if (!DBComboBox1->currentText().isEmpty() && leer(tour()->value(QStringLiteral("ankunft"))))
            ankunftszeitbox->setCurrentText(beginnzeitbox->currentText());
        if (DBComboBox1->hasFocus())
            Datengeaendert = true;
    });
    // The guides are read for the language of the tour, so the choice is stored and the list built
    // again.
    nachAuswahl(DBComboBox2, [this] {
        Datensatzspeichern(tour());
        Guidelisteaktualisieren();
    });
    nachAuswahl(DBLookupComboBox12, [this] {
        Guidelisteaktualisieren();
        Datengeaendert = true;
    });
    nachAuswahl(DBLookupComboBox13, [this] {
        Guidelisteaktualisieren();
        Datengeaendert = true;
    });
    for (QComboBox *box : {DBLookupComboBox10, DBLookupComboBox8, DBLookupComboBox4, DBLookupComboBox14,
                           DBLookupComboBox6, DBLookupComboBox3})
        nachAuswahl(box, [this] { Datengeaendert = true; });
    for (QLineEdit *e : {DBEdit15, DBEdit14, DBEdit12, DBDateedit1, DBDateedit3})
        connect(e, &QLineEdit::textEdited, this, [this] { Datengeaendert = true; });
    connect(Kategorieleerenbutton, &QToolButton::clicked, this, [this] { feldLeeren(tour(), QStringLiteral("kategorie")); });
    connect(Altersstrukturleerenbutton, &QToolButton::clicked, this,
            [this] { feldLeeren(tour(), QStringLiteral("fuehrungenaltersstruktur")); });
    connect(Schultypleerenbutton, &QToolButton::clicked, this, [this] { feldLeeren(tour(), QStringLiteral("gruppentyp")); });
    connect(Gruppenbundeslandleerenbutton, &QToolButton::clicked, this,
            [this] { feldLeeren(tour(), QStringLiteral("gruppenbundesland")); });

    // The address.
    connect(Gruppennamenedit, &TSearchEdit::betreten, this, [this] { gruppe.Gruppennamealt = Gruppennamenedit->text(); });
    // Leaving the field and pressing Return run the same rules. These need the name as it was on
    // entering the field, which the handler of betreten has kept in gruppe.
    connect(Gruppennamenedit, &TSearchEdit::verlassen, this, &TFuehrungen::Gruppennamenverlassen);
    connect(Gruppennamenedit, &QLineEdit::returnPressed, this, &TFuehrungen::Gruppennamenverlassen);
    // Name, contacts and details are cleared only after the link has really been removed. If
    // Gruppenverknuepfungentfernen returns false, the panel stays as it was.
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        if (!Gruppenverknuepfungentfernen(gruppe))
            return;
        Gruppennamenedit->clear();
        if (datenbank->Gruppen2->active())
            datenbank->Gruppen2->first();
        Gruppennamenedit->setFocus();
        Ansprechpartnerlistefuellen();
        Gruppendetailseinblenden(false);
    });
    connect(ComboBox1, &QComboBox::activated, this, &TFuehrungen::ansprechpartnerGewaehlt);
    connect(Gruppenbutton, &QToolButton::clicked, this, &TFuehrungen::Gruppenlisteoeffnen);
    connect(Gruppenbutton2, &QToolButton::clicked, this, &TFuehrungen::Gruppenlisteoeffnen);
    // The address window may change the address and move its cursor. After it has closed the
    // cursor is put back on the tour's address, and only then are the panel and the fields drawn
    // from it.
    connect(SpeedButton16, &QToolButton::clicked, this, [this] {
        const int nummer = tour()->value(QStringLiteral("gruppennr")).toInt();
        if (nummer <= 0)
            return;
        Datensatzspeichern(tour());
        if (Adressfensteroeffnen(nummer, false, {}, this)) {
            Statusleisteschreiben();
            Ansprechpartnerlistefuellen();
        }
        Gruppeaufsuchen();
        Gruppenmaskeanpassen(true);
        Felderanzeigen();
    });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] {
        // While this flag is up Gruppenmaskeanpassen returns at once, so the panel does not move
        // the address cursor under the contact's window. A database error is caught before the
        // flag is lowered, or the panel would stay locked after it.
        gruppenmaskegeoeffnet = true;
        try {
            Ansprechpartnerbearbeiten(gruppe);
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Der Ansprechpartner konnte nicht bearbeitet werden.\n") + fehler.text());
        }
        gruppenmaskegeoeffnet = false;
        Ansprechpartnerlistefuellen();
        Felderanzeigen();
    });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] {
        gruppenmaskegeoeffnet = true;
        try {
            Ansprechpartneranlegen(gruppe);
            Datengeaendert = true;
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Der Ansprechpartner konnte nicht angelegt werden.\n") + fehler.text());
        }
        // The flag has to be down before Gruppenmaskeanpassen is called below, since that method
        // does nothing while it is up.
        gruppenmaskegeoeffnet = false;
        Ansprechpartnerlistefuellen();
        Gruppenmaskeanpassen(true);
        Felderanzeigen();
    });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] {
        Ansprechpartnerentfernen();
        Datengeaendert = true;
        Ansprechpartnerlistefuellen();
        Felderanzeigen();
    });
    // binden connected this box to schalterGeklickt earlier, and Qt calls handlers in the order of
    // their connection. The new institution mark is therefore in the record by the time the panel
    // is rebuilt from it.
    connect(DBCheckBox5, &QCheckBox::clicked, this, [this] { Gruppenmaskeanpassen(true); });
    nachAuswahl(DBLookupComboBox1, [this] {
        Datensatzspeichern(adressen());
        Guidelisteaktualisieren();
    });
    nachAuswahl(DBLookupComboBox7, [this] { Datengeaendert = true; });
    connect(SpeedButton14, &QToolButton::clicked, this, [this] { feldLeeren(adressen(), QStringLiteral("typ")); });
    connect(SpeedButton15, &QToolButton::clicked, this,
            [this] { feldLeeren(adressen(), QStringLiteral("aufmerksamdurch")); });
    // Town, state and country are filled in from the postcode. The cursor is first placed on the
    // tour's address, or the result would land in another one, and the columns are the private or
    // the business ones according to m_institution.
    connect(DBEdit3, &QLineEdit::editingFinished, this, [this] {
        if (!Schreibrecht(Modul::Fuehrungen) || !Gruppeaufsuchen())
            return;
        QStringList orte;
        Ortundbundeslandsetzen(adressen(), DBEdit3->text(), &orte, Gruppenspalte(QStringLiteral("ort"), m_institution),
                               Gruppenspalte(QStringLiteral("land"), m_institution),
                               Gruppenspalte(QStringLiteral("staat"), m_institution));
        Felderanzeigen();
        // Clearing the list drops the text of the editable box as well. The town is therefore
        // shown from the record once more after the towns found have been added.
        OrtComboBox->clear();
        OrtComboBox->addItems(orte);
        anzeigenVon(OrtComboBox);
    });
    // Changes to the address are counted apart from those to the tour, so that the closing step
    // can treat the two records separately.
    for (QLineEdit *e : {DBEdit1, DBEdit9, DBEdit2, DBEdit3, DBEdit5, DBEdit11, DBEdit6, DBEdit7})
        connect(e, &QLineEdit::textEdited, this, [this] { gruppe.GruppenDatengeaendert = true; });

    // The booked guide.
    connect(Guidedetailsbox, &QCheckBox::toggled, GuideBox, &QWidget::setVisible);
    connect(keinGuidebutton, &QToolButton::clicked, this, [this] {
        if (!Schreibrecht(Modul::Fuehrungen))
            return;
        // feldLeeren stores the tour without a guide by itself. guidegeaendert then reports the
        // change to the closing step, as it does after a booking.
        feldLeeren(tour(), QStringLiteral("guidenr"));
        guidegeaendert = true;
        Guidedetailsanzeigen();
        Guidedetailseinblenden(false);
        Guidelisteaktualisieren();
    });
    connect(Guidemailbutton, &QToolButton::clicked, this, &TFuehrungen::guidemail);
    connect(GuideAnrede, &QLineEdit::editingFinished, this, &TFuehrungen::Guidedetailsspeichern);
    connect(GuideStrasse, &QLineEdit::editingFinished, this, &TFuehrungen::Guidedetailsspeichern);
    // A multi-line field has no signal for a finished entry, so losing the focus is noticed
    // through the application. That signal comes for all windows, hence the comparison with the
    // one field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *alt) {
        if (alt == GuideBemerkungen)
            Guidedetailsspeichern();
    });
    connect(Guidesbutton, &QToolButton::clicked, this,
            [this] { Guidelistezeigen(gitterguide(Grid11->currentIndex().row())); });
    connect(Guidedatenbutton, &QToolButton::clicked, this,
            [this] { Guidelistezeigen(tour()->value(QStringLiteral("guidenr")).toInt()); });

    // The guide grid.
    connect(alleguidesanzeigen, &QCheckBox::clicked, this, &TFuehrungen::Guidelisteaktualisieren);
    // A single click books only in the column of the radio button; in the others it goes to
    // Grid11ClickCell. The double click below leaves out the request date, where the drop-down of
    // the templates opens.
    connect(Grid11, &QTableView::clicked, this, [this](const QModelIndex &zelle) {
        if (zelle.column() == Guidegitterspalte::Gebucht)
            Grid11RadioClick(zelle.row());
        else
            Grid11ClickCell(zelle.row(), zelle.column());
    });
    connect(Grid11, &QTableView::doubleClicked, this, [this](const QModelIndex &zelle) {
        if (zelle.column() != Guidegitterspalte::Anfragedatum)
            Grid11DblClick(zelle.row());
    });
    // The model reports the tick from inside its own call. The handler may ask a question and
    // change the row, so it is queued and runs after the model has returned.
    Guidegitter->beimAnhaken = [this](int zeile, int spalte, bool an) {
        QMetaObject::invokeMethod(this, [this, zeile, spalte, an] { Grid11CheckBoxClick(zeile, spalte, an); },
                                  Qt::QueuedConnection);
    };

    // Ribbon.
    connect(Einfuegenbutton, &QToolButton::clicked, this, [this] { zwischenablage(0); });
    connect(Kopierenbutton, &QToolButton::clicked, this, [this] { zwischenablage(1); });
    connect(Ausschneidenbutton, &QToolButton::clicked, this, [this] { zwischenablage(2); });
    // Acts for the guide whose account is in use, and does nothing for other users, whose number
    // is not above 0. The last argument separates the two buttons: false for accepting, true for
    // declining.
    connect(Annehmenbutton, &QToolButton::clicked, this, [] {
        if (Globalkonfig.benutzerguidezaehler > 0)
            Interesseumschalten(tour()->value(kZaehler).toInt(), Globalkonfig.benutzerguidezaehler, false);
    });
    connect(Ablehnenbutton, &QToolButton::clicked, this, [] {
        if (Globalkonfig.benutzerguidezaehler > 0)
            Interesseumschalten(tour()->value(kZaehler).toInt(), Globalkonfig.benutzerguidezaehler, true);
    });
    connect(Webbutton, &QToolButton::clicked, this, [] { Webanfragenzeigen(0, tour()->value(kZaehler).toInt()); });
    connect(Seriebutton, &QToolButton::clicked, this, &TFuehrungen::Serieeintragen);
    connect(Historiebutton, &QToolButton::clicked, this, [this] {
        // The tour with its address, for all dates.
        const int gruppe = tour()->value(QStringLiteral("gruppennr")).toInt();
        Nutzerhistoriezeigen(QStringLiteral("fuehrungen"), tour()->value(kZaehler).toString(),
                             gruppe > 0 ? QStringLiteral("gruppen") : QString(),
                             gruppe > 0 ? QString::number(gruppe) : QString(), true, this);
    });
    connect(Wordbutton, &QToolButton::clicked, this, [this] { Wordmenuezeigen(Wordbutton, false); });
    connect(Rechnungbutton, &QToolButton::clicked, this, &TFuehrungen::Rechnungerstellen);
    connect(PDFbutton, &QToolButton::clicked, this, [this] { Wordmenuezeigen(PDFbutton, true); });
    connect(Excelbutton, &QToolButton::clicked, this, [this] { Excelmenuezeigen(Excelbutton); });
    connect(Textfelderbutton, &QToolButton::clicked, this, &TFuehrungen::Textfelderzeigen);
    connect(Themenbemerkungbutton, &QToolButton::clicked, this, &TFuehrungen::Themadetailszeigen);
    connect(Listbox1, &QTableWidget::cellDoubleClicked, this, [this](int zeile) {
        if (const QTableWidgetItem *name = Listbox1->item(zeile, 2); name && !name->text().isEmpty())
            Meldungen::oeffneDatei(QDir(Dokumentordner()).filePath(name->text()));
    });
    connect(Grid2, &QTableWidget::cellDoubleClicked, this, [this](int zeile) { Splitteiloeffnen(zeile); });
    // The menu is filled anew for the row under the pointer, and its actions keep that row. Below
    // the last row rowAt gives -1 and no menu appears.
    connect(Grid2, &QWidget::customContextMenuRequested, this, [this](const QPoint &wo) {
        const int zeile = Grid2->rowAt(wo.y());
        if (zeile < 0)
            return;
        Grid2->selectRow(zeile);
        vorhandenesplitBuchungmenu->clear();
        connect(vorhandenesplitBuchungmenu->addAction(QStringLiteral("öffnen")), &QAction::triggered, this,
                [this, zeile] { Splitteiloeffnen(zeile); });
        connect(vorhandenesplitBuchungmenu->addAction(QStringLiteral("löschen")), &QAction::triggered, this,
                [this, zeile] { Splitteilloeschen(zeile); });
        Meldungen::menue(*vorhandenesplitBuchungmenu, Grid2->viewport()->mapToGlobal(wo));
    });
    connect(SpeedButton17, &QToolButton::clicked, this, &TFuehrungen::Dokumentemailen);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFuehrungen::Gruppemailen);
    connect(SpeedButton18, &QToolButton::clicked, this, &TFuehrungen::Dokumenteloeschen);
    connect(Druckenbutton, &QToolButton::clicked, this, [this] { Begleitlistedrucken(false); });
    connect(Seitenansichtbutton, &QToolButton::clicked, this, [this] { Begleitlistedrucken(true); });
    connect(Planungbutton, &QToolButton::clicked, this,
            [this] { woandersoeffnen([this](const QDateTime &von) { Planungoeffnen(von.date(), this); }); });
    Kalenderbefehleverbinden(Tagbutton, Wochebutton, Monatbutton,
                             [this](const Kalenderaufruf &oeffnen) { woandersoeffnen(oeffnen); });
    connect(Raumbelegungbutton, &QToolButton::clicked, this, &TFuehrungen::Raumbelegunghinzufuegen);
    connect(raumhinzubutton, &QToolButton::clicked, this, &TFuehrungen::Raumbelegunghinzufuegen);
    // The two link names have to match those in the notice that Maskeaktualisieren writes; a name
    // unknown here does nothing.
    connect(HTMLabel1, &QLabel::linkActivated, this, [this](const QString &link) {
        const int belegung = tour()->value(QStringLiteral("raumbelegungszaehler")).toInt();
        if (link == u"oeffnen")
            Raumbuchungoeffnen(belegung);
        else if (link == u"loeschen")
            Raumbuchungloeschen(belegung, QStringLiteral("Soll die Raumbelegung wirklich gelöscht werden?"));
    });
    // Gives 0 when no row is selected or the cell is missing. Both Raumbuchungoeffnen and
    // Raumbuchungloeschen return on 0, so the handlers need no check of their own.
    const auto gewaehlteRaumbelegung = [this](int zeile) {
        return zeile >= 0 && RaumGrid->item(zeile, 1) ? RaumGrid->item(zeile, 1)->text().toInt() : 0;
    };
    connect(SpeedButton20, &QToolButton::clicked, this,
            [this, gewaehlteRaumbelegung] { Raumbuchungoeffnen(gewaehlteRaumbelegung(RaumGrid->currentRow())); });
    connect(RaumGrid, &QTableWidget::cellDoubleClicked, this,
            [this, gewaehlteRaumbelegung](int zeile) { Raumbuchungoeffnen(gewaehlteRaumbelegung(zeile)); });
    connect(SpeedButton21, &QToolButton::clicked, this, [this, gewaehlteRaumbelegung] {
        Raumbuchungloeschen(gewaehlteRaumbelegung(RaumGrid->currentRow()),
                            QStringLiteral("Soll die gewählte Raumbelegung wirklich gelöscht werden?"));
    });
    // The marks are taken off all fields before they are set again, so that a field which is no
    // longer required after the dialog does not keep its colour.
    connect(Pflichtfelderbutton, &QToolButton::clicked, this, [this] {
        TTabreihenfolge dialog(this);
        dialog.Comp = this;
        dialog.Fenstername = windowTitle();
        Meldungen::zeigeModal(dialog);
        Feldfarbenzuruecksetzen(this);
        Pflichtfeldermarkieren(this, windowTitle());
    });

    // The data-change handler of the tour.
    connect(tour(), &Datenmenge::bewegt, this, [this] {
        // Runs at each move of the shared tour cursor while the window exists, also when another
        // part of the program causes it. Everything here therefore reads from the record just
        // reached.
        Statusleisteschreiben();
        Zeitformatesetzen(QStringLiteral("hh:mm"));
        Gruppendetailseinblenden(tour()->value(QStringLiteral("gruppennr")).toInt() > 0);
        Guidedetailseinblenden(tour()->value(QStringLiteral("guidenr")).toInt() > 0);
    });
}

// Empties one column and posts the record at once, while uebernehmen leaves it open. The closing
// step thus finds the clearing already stored.
void TFuehrungen::feldLeeren(Tabelle *menge, const QString &feld)
{
    if (!menge->active() || menge->isEmpty() || !Schreibrecht(Modul::Fuehrungen))
        return;
    // The address cursor may stand elsewhere. Without finding the tour's address first, the column
    // of an unrelated address would be emptied.
    if (menge == adressen() && !Gruppeaufsuchen())
        return;
    try {
        if (menge->state() == Zustand::Anzeigen)
            menge->edit();
        menge->setValue(feld, QVariant());
        menge->post();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Feld konnte nicht geleert werden.\n") + fehler.text());
        return;
    }
    if (menge == tour())
        Datengeaendert = true;
    Felderanzeigen();
}

// Counts as a change by the user unless the code is filling fields at the moment. The text handed
// over is not used.
void TFuehrungen::fokusAenderung(const QString &)
{
    if (!m_laden)
        Datengeaendert = true;
}

void TFuehrungen::themaGewaehlt()
{
    // The box holds titles only. The key of a topic stands at the same position in
    // Themenzaehlerlist, which Maskeaktualisieren fills alongside the box; without a choice the
    // index is -1 and nothing happens.
    const int index = ThemenComboBox->currentIndex();
    if (index < 0 || index >= Themenzaehlerlist.size())
        return;
    const int thema = Themenzaehlerlist.at(index).toInt();
    try {
        Tabelle *f = tour();
        if (f->state() == Zustand::Anzeigen)
            f->edit();
        f->setValue(QStringLiteral("themennr"), thema);
        // Posted before the guide list, the price and the length are worked out below, since all
        // three go by the topic of the tour. After a failure none of them runs and the earlier
        // topic stays in force.
        f->post();
        Wertsuchen(datenbank->Themen, QStringLiteral("zaehler"), thema);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Thema konnte nicht übernommen werden.\n") + fehler.text());
        return;
    }
    Guidelisteaktualisieren();
    preisberechnen(false, true);
    themenlaengesetzen();
    themageaendert = true;
}

void TFuehrungen::zeitGewaehlt(QComboBox *box)
{
    if (m_laden)
        return;
    if (box == beginnzeitbox) {
        // The text handled last is the reference. Leaving the box unchanged must not save the tour
        // or move its end once more.
        if (box->currentText() == startbeginnzeit)
            return;
        // The old start is read before it is overwritten, because endeNachziehen gets it as the
        // point from which the end is moved.
        const QDateTime von = tour()->value(QStringLiteral("von")).toDateTime();
        const std::optional<QTime> zeit = Zeittextlesen(box->currentText());
        if (!zeit)
            return;   // the closing step reports it
        if (von.isValid()) {
            if (tour()->state() == Zustand::Anzeigen)
                tour()->edit();
            // Only the time is replaced and the day stays: 10:00 entered for a start on the 5th at
            // 09:00 gives the 5th at 10:00.
            tour()->setValue(QStringLiteral("von"), QDateTime(von.date(), *zeit));
            Datensatzspeichern(tour());
        }
        startbeginnzeit = box->currentText();
        Guidelisteaktualisieren();
        endeNachziehen(von, true);
        themageaendert = true;
    } else if (box->currentText() != startendezeit) {
        // From now on the end is the user's own, and endeNachziehen no longer treats it as
        // following the start of a new tour. The time is not stored here; it is read from the box
        // on closing.
        m_endegesetzt = true;
        Guidelisteaktualisieren();
        Datengeaendert = true;
    }
}

void TFuehrungen::datumGeaendert(QDateEdit *feld)
{
    if (m_laden)
        return;
    // A new end date is stored as it is and moves nothing else. It also marks the end as set by
    // the user, like a time chosen in the end box.
    if (feld == DBDateedit4) {
        m_endegesetzt = true;
        uebernehmen(feld);
        return;
    }
    // Taken from the record before the new day is stored, because the end is moved by the
    // difference to this start.
    const QDateTime von = tour()->value(QStringLiteral("von")).toDateTime();
    const QDate tag = DBDateEdit2->date();
    // An emptied start is refused and the stored day is shown again.
    if (tag == DBDateEdit2->minimumDate()) {
        Meldungen::info(QStringLiteral("Bitte geben Sie ein gültiges Datum ein!"));
        Felderanzeigen();
        return;
    }
    if (von.isValid() && tag == von.date())
        return;
    // The question compares with the day on opening and not with the present one, so going back to
    // the original day needs no confirmation. It is left out when the setting for such warnings is
    // off.
    if (tag != startdate.date() && Globalkonfig.warnungenbeimloeschenanzeigen
        && !Meldungen::frage(QStringLiteral("Führung wirklich zum %1 verschieben?")
                                 .arg(tag.toString(QStringLiteral("dd.MM.yyyy"))))) {
        // A refusal puts the day on opening into the field, and the steps below then store that
        // day. A tour that was moved earlier in this window thus returns to its original day and
        // not to the one in between.
        m_laden = true;
        DBDateEdit2->setDate(startdate.date());
        m_laden = false;
    }
    uebernehmen(DBDateEdit2);
    endeNachziehen(von, false);
    Guidelisteaktualisieren();
    Datengeaendert = true;
}

// Adjusts the end after the start or the topic has changed. altervon is the start before the
// change; themenlaenge asks for the length of the topic to be applied first.
void TFuehrungen::endeNachziehen(const QDateTime &altervon, bool themenlaenge)
{
    // Only a new tour whose end the user has not touched follows its start freely.
    const bool folgt = neu && !m_endegesetzt;
    // The order of the two calls counts. If the length of the topic has set the end, the second
    // call is skipped. Otherwise Fuehrungsendenachziehen runs in any case, but the time box is
    // refilled only for an end that follows.
    try {
        // The end's time changed when the topic's length set it or it follows the start.
        if (((themenlaenge || folgt) && Fuehrungsthemenlaengesetzen())
            || (Fuehrungsendenachziehen(altervon, folgt) && folgt)) {
            m_laden = true;
            Uhrzeitauswahlfuellen(endezeitbox, false, tour()->value(QStringLiteral("bis")).toDateTime());
            m_laden = false;
            // The new text becomes the reference of zeitGewaehlt, so an end set by the program is
            // not taken for one the user chose.
            startendezeit = endezeitbox->currentText();
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Ende konnte nicht gesetzt werden.\n") + fehler.text());
    }
    Felderanzeigen();
}

void TFuehrungen::schalterGeklickt(QCheckBox *box)
{
    if (m_laden)
        return;
    const bool an = box->isChecked();
    // Cancelling and calling off are confirmed before anything is stored, so a refusal only has to
    // untick the box. setChecked sends no clicked signal and does not bring this handler up again.
    if ((box == DBCheckBox7 || box == DBCheckBox8) && an && Globalkonfig.warnungenbeimloeschenanzeigen) {
        const QString frage = box == DBCheckBox7 ? QStringLiteral("Soll dieses Angebot wirklich storniert werden?")
                                                 : QStringLiteral("Soll dieses Angebot wirklich abgesagt werden?");
        if (!Meldungen::frage(frage)) {
            box->setChecked(false);
            return;
        }
    }
    uebernehmen(box);
    // These two boxes belong to the address. They mark only the address as changed and leave the
    // tour out of it.
    if (box == DBCheckBox5 || box == DBCheckBox6) {
        gruppe.GruppenDatengeaendert = true;
        return;
    }
    // The reduction enters into the price, so the price is worked out and stored again right away.
    if (box == DBCheckBox2) {
        preisberechnen(false, true);
        Felderanzeigen();
        return;
    }
    // A confirmed tour needs no date until which it is reserved, so that column is emptied.
    // uebernehmen has just opened the record for editing, which setting a second value relies on.
    if (box == DBCheckBox1 && an) {
        tour()->setValue(QStringLiteral("reserviertbis"), QVariant());
        Felderanzeigen();
    }
    // A payment date can be entered once the tour is marked as paid or as one whose visitors did
    // not come. The two boxes are looked at together, so unticking one keeps the field open while
    // the other is set.
    if (box == DBCheckBox3 || box == DBCheckBox4) {
        const bool zahlung = DBCheckBox3->isChecked() || DBCheckBox4->isChecked();
        DBDateedit1->setEnabled(zahlung);
        if (QLabel *l = m_beschriftungen.value(DBDateedit1))
            l->setEnabled(zahlung);
    }
    if (box != DBAdvOfficeCheckBox1 || box->hasFocus())
        Datengeaendert = true;
}

void TFuehrungen::gesamtpreisZeigen()
{
    if (tour()->active() && !tour()->isEmpty())
        Label26->setText(Gesamtpreistext());
}

void TFuehrungen::ansprechpartnerGewaehlt()
{
    Datengeaendert = true;
    // The key stands at the same position in AnsprechpartnerZaehlerList as the name in the box. An
    // index outside the list passes 0 on in place of a key.
    const int index = ComboBox1->currentIndex();
    const int kontakt = index >= 0 && index < AnsprechpartnerZaehlerList.size()
                            ? AnsprechpartnerZaehlerList.at(index).toInt()
                            : 0;
    try {
        Ansprechpartnersetzen(kontakt);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Ansprechpartner konnte nicht übernommen werden.\n") + fehler.text());
    }
    Felderanzeigen();
}

// aktion is 0 for pasting, 1 for copying and otherwise cutting, as the three ribbon buttons pass
// it.
void TFuehrungen::zwischenablage(int aktion)
{
    // A tool button takes no focus on a click by default, so the field the user was working in
    // still has it. If that is none of the listed fields, the command does nothing.
    QWidget *fokus = QApplication::focusWidget();
    const QList<QWidget *> erlaubt{DBEdit10, DBEdit2, DBEdit3, DBEdit5, DBEdit1, DBEdit6, DBEdit7,
                                   DBEdit11, Gruppennamenedit, DBEdit14, DBMemo1};
    if (!erlaubt.contains(fokus))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(fokus)) {
        if (aktion == 0)
            e->paste();
        else if (aktion == 1)
            e->copy();
        else
            e->cut();
        // Pasting and cutting change the text without a finished entry, so the value is handed in
        // here. A text field below needs no such step, because its textChanged handler does it.
        if (aktion != 1)
            uebernehmen(e);
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(fokus)) {
        if (aktion == 0)
            m->paste();
        else if (aktion == 1)
            m->copy();
        else
            m->cut();
    }
}

void TFuehrungen::Begleitlistedrucken(bool vorschau)
{
    Tabelle *f = tour();
    Datensatzspeichern(f);
    const int eigen = f->value(kZaehler).toInt();
    // The printout is made from the list query, limited to the tour's own day, and the cursor of
    // that query is then set on the tour. This is why the tour is saved first: the query reads
    // what is stored.
    const QDateTime tag(f->value(QStringLiteral("von")).toDate(), QTime(0, 0));
    try {
        datenbank->Fuehrungenanzeigen(tag, tag, QStringLiteral("fuehrungen.von"), false, false, false, {}, {}, {},
                                      false, {}, {}, {}, {}, false, -1, true, false, false, {}, {}, {}, true, {},
                                      false, -1, {});
        datenbank->SQLFuehrungen->locate(kZaehler, eigen);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Angebot konnte nicht gelesen werden.\n") + fehler.text());
        return;
    }
    Tdruckformulare druck(this);
    // The heading carries the tour's key padded to six digits, so 42 appears as 000042.
    druck.printBegleitungsliste(vorschau, QStringLiteral("Angebot (Nr.: ") + Nullenvoranstellen(eigen, 6)
                                              + QLatin1Char(')'),
                                true);
}

void TFuehrungen::Serieeintragen()
{
    Tabelle *f = tour();
    // The click has already toggled the button. Each way out therefore sets it to what the record
    // says, or a dialog that was cancelled would leave it checked.
    const auto serieZeigen = [this, f] { Seriebutton->setChecked(Serienspeicherlesen(*f).has_value()); };
    if (!Schreibrechtpruefen(Modul::Fuehrungen)) {
        serieZeigen();
        return;
    }
    // The copies are made from the stored tour.
    if (!Datensatzspeichern(f)) {
        serieZeigen();
        return;
    }
    const int eigen = f->value(kZaehler).toInt();
    TTerminserie dialog(this);
    // The tour's own day is left out of the dates, since a copy there would double the tour it is
    // made from.
    dialog.ohneTag = ZeitpunktAusWert(f->value(QStringLiteral("von"))).date();
    Uhrzeitauswahlfuellen(dialog.beginnzeitbox, false, f->value(QStringLiteral("von")).toDateTime());
    Uhrzeitauswahlfuellen(dialog.endezeitbox, false, f->value(QStringLiteral("bis")).toDateTime());
    if (const std::optional<Terminmuster> gespeichert = Serienspeicherlesen(*f)) {
        // A series was entered from this tour already: it is shown, not entered again.
        dialog.setzeMuster(*gespeichert);
        dialog.Button1->setEnabled(false);
    } else {
        // Without a stored pattern the dialog proposes the current month, from its first to its
        // last day, as the period of the series.
        Terminmuster muster;
        muster.ab = Monatsanfang(Heute());
        muster.bis = Monatsende(Heute());
        dialog.setzeMuster(muster);
    }
    Meldungen::zeigeModal(dialog);
    serieZeigen();
    if (dialog.abbruch)
        return;
    // Today only gives the two times a day to stand on. Of the results just the time is used
    // below; the days come from the pattern.
    const QDate tag = Heute();
    const QDateTime beginn = Uhrzeitauswahllesen(dialog.beginnzeitbox, tag);
    // The end is read only after a valid start, so the one check that follows covers both boxes.
    const QDateTime ende = beginn.isValid() ? Uhrzeitauswahllesen(dialog.endezeitbox, tag) : QDateTime();
    if (!ende.isValid())
        return;
    const QList<Serientermin> termine = Serientermine(dialog.zeiten, beginn.time(), ende.time(), dialog.ohneTag);
    if (termine.isEmpty()) {
        Meldungen::info(QStringLiteral("Die Serie hat keinen Termin außer dem Tag dieses Angebots."));
        return;
    }
    if (!Meldungen::frage(QStringLiteral("Soll dieses Angebot wirklich ") + QString::number(termine.size())
                          + QStringLiteral("x eingetragen werden?")))
        return;
    Datengeaendert = true;
    try {
        // The pattern is handed over together with the dates, so that the series can be recognised
        // later and is then shown instead of being entered twice. The refresh brings what was
        // stored into the record of this window.
        Fuehrungserienkopieren(eigen, termine, Serienspeicherwerte(dialog.muster()));
        f->refresh();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Serie konnte nicht eingetragen werden.\n") + fehler.text());
    }
    serieZeigen();
    Felderanzeigen();
}

void TFuehrungen::eingabenUebernehmen()
{
    // A line edit reports no finished entry while it still has the focus, nor while its validator
    // finds the text incomplete, as with an emptied number field. This pass hands in such values;
    // unchanged fields write nothing.
    for (const Bindung &b : std::as_const(m_bindungen))
        if (qobject_cast<QLineEdit *>(b.steuer))
            uebernehmen(b.steuer);
    Guidedetailsspeichern();
}

// Stores all input before a document, a mail or the list of fields is made, because these work
// from the stored records. On false the callers stop, since the result would show outdated values.
bool TFuehrungen::fuerDokumentvorbereiten()
{
    eingabenUebernehmen();
    if (!Datensatzspeichern(tour()) || !Datensatzspeichern(adressen()))
        return false;
    try {
        // The address cursor is set last, so that the callers read the tour's address from it. Not
        // finding one is no failure here, as a tour may have no address; the callers that need one
        // compare the key themselves.
        Gruppeaufsuchen();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Adresse des Angebots konnte nicht gelesen werden.\n") + fehler.text());
        return false;
    }
    return true;
}

void TFuehrungen::Wordmenuezeigen(QToolButton *knopf, bool alsPdf)
{
    // The letter is made from this tour and its address as they are stored.
    if (!fuerDokumentvorbereiten())
        return;
    Wordvorlagenmenuezeigen(knopf, QStringLiteral("fuehrungen"), alsPdf);
    if (!alsPdf)
        Datengeaendert = true;
    Dokumentlisteaktualisieren();
    Felderanzeigen();
}

void TFuehrungen::Rechnungerstellen()
{
    if (!fuerDokumentvorbereiten())
        return;
    // Only an invoice that was really made counts as a change. With any other result the flag and
    // the list of documents stay as they were.
    if (Rechnungsdokumenterstellen(tour()->value(kZaehler).toInt(), true).ergebnis
        == Rechnungsdokument::Ergebnis::Erstellt) {
        Datengeaendert = true;
        Dokumentlisteaktualisieren();
    }
}

void TFuehrungen::Excelmenuezeigen(QToolButton *knopf)
{
    if (!fuerDokumentvorbereiten())
        return;
    Excelvorlagenmenuezeigen(knopf);
    Felderanzeigen();
}

void TFuehrungen::Themadetailszeigen()
{
    Maskeaktualisieren();
    const int thema = tour()->value(QStringLiteral("themennr")).toInt();
    TThemadetails details(this);
    try {
        if (thema <= 0 || !Wertsuchen(datenbank->Themen, QStringLiteral("zaehler"), thema))
            return;
        const int unterthema = tour()->value(QStringLiteral("subthema")).toInt();
        QSqlQuery u = datenbank->Connection.ausfuehren(
            QStringLiteral("select titel, beschreibung from unterthemen where zaehler = ?"), {unterthema});
        // The lower part of the dialog appears for a subtopic that still exists. A key of 0 or one
        // whose row has been deleted hides it.
        const bool mitUnterthema = unterthema > 0 && u.next();
        details.GroupBox2->setVisible(mitUnterthema);
        if (mitUnterthema) {
            details.Label8->setText(u.value(0).toString());
            details.Memo1->setPlainText(u.value(1).toString());
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Das Thema konnte nicht gelesen werden.\n") + fehler.text());
        return;
    }
    Meldungen::zeigeModal(details);
}

void TFuehrungen::Splittlisteaktualisieren()
{
    const int seite = PageControl1->indexOf(Grid2);
    // All parts of a split tour carry the same value in gesplittetvon. A value below 1 means that
    // the tour was not split, and the page is hidden.
    const int schluessel = tour()->value(QStringLiteral("gesplittetvon")).toInt();
    Grid2->setRowCount(0);
    PageControl1->setTabVisible(seite, schluessel >= 1);
    if (schluessel < 1)
        return;
    const int eigen = tour()->value(kZaehler).toInt();
    // The parts are read through a second cursor on the tours, so the record that this window
    // edits stays where it is.
    Tabelle *teile = datenbank->Fuehrungen2;
    try {
        if (!teile->active())
            teile->open();
        teile->refresh();
        teile->cancelRange();
        // The index has to be chosen before the range, because the limits of the range refer to
        // the indexed column. The equal limits leave just the parts of this one split.
        teile->setIndexFieldNames(QStringLiteral("gesplittetvon"));
        teile->setRange({schluessel}, {schluessel});
        Verbindung &v = datenbank->Connection;
        for (teile->first(); !teile->eof(); teile->next()) {
            const int teil = teile->value(kZaehler).toInt();
            // The tour of this window lies in the same range and is left out of its own list. The
            // numbering counts the rows shown, so it has no gap there.
            if (teil == eigen)
                continue;
            const QDateTime von = ZeitpunktAusWert(teile->value(QStringLiteral("von")));
            // The values stand in the order of the grid's columns. The first one is the hidden key
            // that Splitteiloeffnen and Splitteilloeschen read back.
            const QString werte[] = {
                QString::number(teil),
                QString::number(Grid2->rowCount() + 1),
                von.isValid() ? von.toString(QStringLiteral("dd.MM., hh:mm")) : QString(),
                v.einzelwert(QStringLiteral("select fuehrungsplanungstitel from themen where zaehler = ?"),
                             {teile->value(QStringLiteral("themennr")).toInt()})
                    .toString(),
                Feldtext(teile->value(QStringLiteral("teilnehmerzahl"))),
                v.einzelwert(QStringLiteral("select herkunft from herkunft where zaehler = ?"),
                             {teile->value(QStringLiteral("herkunft")).toInt()})
                    .toString(),
                Fuehrungsguidenamen(teile, false)};
            const int zeile = Grid2->rowCount();
            Grid2->insertRow(zeile);
            for (int spalte = 0; spalte < 7; ++spalte)
                Grid2->setItem(zeile, spalte, new QTableWidgetItem(werte[spalte]));
        }
        teile->cancelRange();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Teile der gesplitteten Führung konnten nicht gelesen werden.\n")
                          + fehler.text());
    }
    Grid2->resizeColumnsToContents();
}

void TFuehrungen::Splitteiloeffnen(int zeile)
{
    const QTableWidgetItem *schluessel = Grid2->item(zeile, 0);
    const int teil = schluessel ? schluessel->text().toInt() : 0;
    if (teil <= 0)
        return;
    const int eigen = tour()->value(kZaehler).toInt();
    // The window of the part uses the same tour cursor, so input still open here would be in its
    // way. If the tour cannot be saved, the part is not opened.
    if (!Datensatzspeichern(tour()))
        return;
    if (Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable; kontakte->active())
        kontakte->cancelRange();
    // What the part's window changed, this window's opener reads again.
    const Fuehrungsfensterergebnis teilergebnis = Fuehrungsfensteroeffnen(teil, this);
    if (teilergebnis.Datengeaendert || teilergebnis.geloescht)
        Datengeaendert = true;
    // Back on this window's tour, which then closes with its own close step.
    if (!Fuehrungaufsuchen(eigen)) {
        // The tour of this window is gone, perhaps deleted from the other one. As in
        // woandersoeffnen the window is hidden without its closing step, because there is no
        // record left to check or save.
        abbruch = true;
        hide();
        return;
    }
    Felderanzeigen();
    close();
}

void TFuehrungen::Splitteilloeschen(int zeile)
{
    const QTableWidgetItem *schluessel = Grid2->item(zeile, 0);
    const int teil = schluessel ? schluessel->text().toInt() : 0;
    if (teil <= 0 || !Schreibrecht(Modul::Fuehrungen))
        return;
    if (!Meldungen::frage(QStringLiteral("Soll das gewählte Angebot am ") + Grid2->item(zeile, 2)->text()
                          + QStringLiteral(" wirklich gelöscht werden?")))
        return;
    const int eigen = tour()->value(kZaehler).toInt();
    if (!Datensatzspeichern(tour()))
        return;
    // Deleting works on the tour cursor as well, so this window's own tour is looked up again
    // before the list and the fields are drawn from it. That happens also when nothing was
    // deleted.
    if (Fuehrungloeschen(teil))
        Datengeaendert = true;
    Fuehrungaufsuchen(eigen);
    Splittlisteaktualisieren();
    Felderanzeigen();
}

void TFuehrungen::Textfelderzeigen()
{
    if (!fuerDokumentvorbereiten())
        return;
    // The address block among the fields comes from the address's display columns.
    const int gruppe = tour()->value(QStringLiteral("gruppennr")).toInt();
    if (gruppe > 0 && adressen()->value(kZaehler).toInt() == gruppe)
        Adressspaltenaktualisieren(adressen());
    Felderlistezeigen(tour()->value(kZaehler).toInt(), QStringLiteral("fuehrungen"), this);
    Datengeaendert = true;
    Felderanzeigen();
}

QString TFuehrungen::Dokumentordner() const
{
    return Fuehrungsdokumentordner(Globalkonfig.wordformularspeicherpfad,
                                   Globalkonfig.Worddokumenteinordnernabspeichern, tour()->value(kZaehler).toInt());
}

void TFuehrungen::Dokumentlisteaktualisieren()
{
    const int seite = PageControl1->indexOf(Dokumentseite);
    const QFileInfoList dokumente = Fuehrungsdokumente(Globalkonfig.wordformularspeicherpfad,
                                                       Globalkonfig.Worddokumenteinordnernabspeichern,
                                                       tour()->value(kZaehler).toInt());
    Listbox1->setRowCount(0);
    for (const QFileInfo &datei : dokumente) {
        const int zeile = Listbox1->rowCount();
        Listbox1->insertRow(zeile);
        auto *haken = new QTableWidgetItem;
        // The cell can be ticked but neither edited nor selected, so a click there does not
        // disturb the selection of the row.
        haken->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        haken->setCheckState(Qt::Unchecked);
        Listbox1->setItem(zeile, 0, haken);
        // The first document shows its date, the further ones date and time.
        const QDateTime zeit = datei.lastModified();
        Listbox1->setItem(zeile, 1,
                          new QTableWidgetItem(zeile == 0 ? Datumtext(zeit.date())
                                                          : Datumtext(zeit.date()) + QLatin1Char(',')
                                                                + Zeittext(zeit.time())));
        Listbox1->setItem(zeile, 2, new QTableWidgetItem(datei.fileName()));
    }
    Listbox1->resizeColumnsToContents();
    const bool da = !dokumente.isEmpty();
    // Without documents the page disappears, and the buttons are disabled with it since they work
    // on ticked rows.
    PageControl1->setTabVisible(seite, da);
    for (QWidget *w : std::initializer_list<QWidget *>{Listbox1, SpeedButton17, SpeedButton18})
        w->setEnabled(da);
    // Mailing stores the tour first: without the right to write it the command cannot act.
    SpeedButton17->setEnabled(da && Schreibrecht(Modul::Fuehrungen));
}

// The file names are read back from the list and joined with the folder of the tour under the
// cursor. The list must therefore have been built for that same tour.
QStringList TFuehrungen::angehakteDokumente() const
{
    QStringList pfade;
    const QDir ordner(Dokumentordner());
    for (int zeile = 0; zeile < Listbox1->rowCount(); ++zeile)
        if (Listbox1->item(zeile, 0)->checkState() == Qt::Checked)
            pfade << ordner.filePath(Listbox1->item(zeile, 2)->text());
    return pfade;
}

// The day comes from the record but the time from the box as it stands, so a start time just typed
// is already in the subject.
QString TFuehrungen::Besuchsbetreff() const
{
    return Einrichtunglesen() + QStringLiteral(", Besuch am ")
           + Datumtext(ZeitpunktAusWert(tour()->value(QStringLiteral("von"))).date()) + QStringLiteral(" um ")
           + beginnzeitbox->currentText() + QStringLiteral(" Uhr");
}

// A mailto link cannot be relied on to carry attachments. It is used for a plain mail only, while
// files go through Mailsenden.
void TFuehrungen::Besuchsmailsenden(const QString &empfaenger, const QStringList &anhaenge)
{
    if (anhaenge.isEmpty())
        Mailtoaufrufen(Besuchsbetreff(), QString(), empfaenger);
    else
        Mailsenden(empfaenger, Besuchsbetreff(), QString(), this, anhaenge, false, QStringLiteral(";"));
}

// Sets receiver, kind of receiver, origin and offer for the template menu and then refills it. The
// values stay in force after the call and are shared by the mail buttons and the grid's drop-down,
// so each of them sets them anew before its templates are shown.
void TFuehrungen::Mailvorlagenvorbereiten(const QString &empfaenger, const QString &art, bool blindkopie)
{
    Mailblindkopie = blindkopie;
    Mailempfaenger = empfaenger;
    Mailempfaengerart = art;
    Mailempfaengerherkunft = tour()->value(QStringLiteral("herkunft")).toString();
    Mailempfaengerangebot = datenbank->Connection
                                .einzelwert(QStringLiteral("select angebot from themen where zaehler = ?"),
                                            {tour()->value(QStringLiteral("themennr")).toInt()})
                                .toString();
    Mailvorlagenmenuefuellen();
}

// The templates are prepared when the pointer reaches a mail button, because the menu opens on a
// press and must be filled by then. No event is held back; the base class receives them all.
bool TFuehrungen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Guidemailbutton && ereignis->type() == QEvent::Enter) {
        // The templates meant for guides, to the booked guide.
        const int guide = tour()->value(QStringLiteral("guidenr")).toInt();
        Mailvorlagenvorbereiten(guide > 0 ? datenbank->Connection
                                                .einzelwert(QStringLiteral("select email from guides where zaehler = ?"),
                                                            {guide})
                                                .toString()
                                          : QString(),
                                QStringLiteral("Guides"));
    }
    // One mail goes to all guides in the grid. It is marked as a blind copy, so the receivers do
    // not see each other's addresses.
    if (objekt == Guidesmailbutton && ereignis->type() == QEvent::Enter)
        Mailvorlagenvorbereiten(Gitteradressen(), QStringLiteral("Guides"), true);
    if (objekt == SpeedButton2 && ereignis->type() == QEvent::Enter) {
        // The address cursor may stand on another record. Its mail address is used only when its
        // key is the one the tour refers to; otherwise the receiver stays empty.
        const bool aufAdresse = tour()->value(QStringLiteral("gruppennr")).toInt() > 0
                                && adressen()->value(kZaehler).toInt() == tour()->value(QStringLiteral("gruppennr")).toInt();
        Mailvorlagenvorbereiten(aufAdresse ? adressen()->value(QStringLiteral("email1dienst")).toString() : QString(),
                                QStringLiteral("Gruppen"));
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void TFuehrungen::Gruppemailen()
{
    if (!Schreibrecht(Modul::Fuehrungen) || !fuerDokumentvorbereiten())
        return;
    const int gruppe = tour()->value(QStringLiteral("gruppennr")).toInt();
    // The key is compared once more after the saving, because the address cursor is not bound to
    // be on the tour's address when the search found none.
    if (gruppe <= 0 || adressen()->value(kZaehler).toInt() != gruppe)
        return;
    Besuchsmailsenden(adressen()->value(QStringLiteral("email1dienst")).toString(),
                      Themendateienlisten(tour()->value(QStringLiteral("themennr")).toInt(),
                                          tour()->value(QStringLiteral("kategorie")).toString()));
}

void TFuehrungen::Dokumentemailen()
{
    if (!Schreibrechtpruefen(Modul::Fuehrungen) || !fuerDokumentvorbereiten())
        return;
    // To the contact person of the tour when it has one with an address, else to the address.
    QString empfaenger = adressen()->active() && !adressen()->isEmpty()
                                 && adressen()->value(kZaehler).toInt() == tour()->value(QStringLiteral("gruppennr")).toInt()
                             ? adressen()->value(QStringLiteral("email")).toString()
                             : QString();
    if (const int kontakt = tour()->value(QStringLiteral("ansprechpartnernr")).toInt(); kontakt > 0) {
        const QVariant mail = datenbank->Connection.einzelwert(
            QStringLiteral("select email from gruppen where zaehler = ?"), {kontakt});
        if (mail.isValid())
            empfaenger = mail.toString();
    }
    Besuchsmailsenden(empfaenger, angehakteDokumente());
}

void TFuehrungen::Dokumenteloeschen()
{
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    if (!Meldungen::frage(QStringLiteral("Sollen die gewählten Dokumente wirklich gelöscht werden?")))
        return;
    // The files are removed from the disk. The list is then read from the folder again and not
    // just shortened, so it shows what is really there.
    for (const QString &pfad : angehakteDokumente())
        QFile::remove(pfad);
    Dokumentlisteaktualisieren();
}

void TFuehrungen::Gruppenlisteoeffnen()
{
    Tabelle *f = tour();
    Datensatzspeichern(f);
    TGruppenlisten2 liste(this);
    // Without the right to write, the list can be looked at but nothing taken over. The same right
    // is asked again before a choice is stored.
    liste.uebernahmebutton->setEnabled(Schreibrecht(Modul::Fuehrungen));
    if (const int nummer = f->value(QStringLiteral("gruppennr")).toInt(); nummer > 0)
        liste.gruppeZeigen(nummer);
    Meldungen::zeigeModal(liste);
    // A value of 0 or less means that the list was closed without a choice, and the tour keeps its
    // address.
    const int gewaehlt = liste.uebernahmegruppenzaehler;
    if (gewaehlt > 0 && Schreibrecht(Modul::Fuehrungen)) {
        try {
            if (f->state() == Zustand::Anzeigen)
                f->edit();
            f->setValue(QStringLiteral("gruppennr"), gewaehlt);
            f->post();
            Datengeaendert = true;
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Gruppe konnte nicht übernommen werden.\n") + fehler.text());
        }
    }
    // Drawn again even without a choice, since the address of the tour may have been edited in the
    // list.
    Statusleisteschreiben();
    Gruppendetailseinblenden(f->value(QStringLiteral("gruppennr")).toInt() > 0);
    Ansprechpartnerlistefuellen();
    Felderanzeigen();
}

void TFuehrungen::guidemail()
{
    if (!Schreibrecht(Modul::Fuehrungen))
        return;
    // The subject takes the title of the topic from the box, so the box is first brought into line
    // with the topic the tour has.
    Maskeaktualisieren();
    const int guide = tour()->value(QStringLiteral("guidenr")).toInt();
    if (guide <= 0)
        return;
    const QString adresse = datenbank->Connection
                                .einzelwert(QStringLiteral("select email from guides where zaehler = ?"), {guide})
                                .toString();
    if (adresse.isEmpty())
        return;
    const QString betreff = Einrichtunglesen() + QStringLiteral(" Führung am ") + DBDateEdit2->text()
                            + QStringLiteral(" um ") + beginnzeitbox->currentText() + QStringLiteral(" Uhr, Thema ")
                            + ThemenComboBox->currentText();
    // The subject is percent-encoded whole, so blanks, umlauts, "&" and "#" reach the mail program as typed.
    const QUrl url = QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(adresse, "@") + "?subject="
                                           + QUrl::toPercentEncoding(betreff),
                                       QUrl::StrictMode);
    if (!Meldungen::oeffneUrl(url))
        Meldungen::fehler(QStringLiteral("Es ist kein E-Mail-Programm eingerichtet."));
}

// ---- Panels -------------------------------------------------------------------------------

void TFuehrungen::preisberechnen(bool neuerDatensatz, bool Preisspeichern)
{
    Maskeaktualisieren();
    // For a new tour the reduction is read from the record, because the box need not show it yet.
    // Later the box is the better source, as it has the state just clicked.
    const bool ermaessigt = neuerDatensatz ? tour()->value(QStringLiteral("ermaessigt")).toBool()
                                           : DBCheckBox2->isChecked();
    try {
        Fuehrungspreisberechnen(ermaessigt, Preisspeichern);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Preis konnte nicht ermittelt werden.\n") + fehler.text());
    }
    // Shows the result from the record in any case, also after a failure, when the former price is
    // still there.
    Felderanzeigen();
}

void TFuehrungen::themenlaengesetzen()
{
    // The start stays where it is; a new tour's end that lay before it comes up to it.
    endeNachziehen(tour()->value(QStringLiteral("von")).toDateTime(), true);
}

void TFuehrungen::DateninsplittFuehrungeneintragen(bool DatumoderZeithatsichgeaendert)
{
    // The leading :: calls the free function of the same name; without it the method would call
    // itself. Its result tells whether anything was changed in the other parts.
    if (::DateninsplittFuehrungeneintragen(DatumoderZeithatsichgeaendert))
        Datengeaendert = true;
}

// Rebuilds what depends on the offer, the topic and the room booked directly: topics, subtopics,
// the topic page, the reduced form and the notice about the room. At its end it keeps the values
// it was built for, so that Guidelisteaktualisieren can leave the form alone until one of them
// changes.
void TFuehrungen::Maskeaktualisieren()
{
    // 1. and 2. The topics of the chosen offer.
    const int angebotIndex = AngeboteCombobox->currentIndex();
    // Entry 0 of the box is the empty offer, so index 3 in the box belongs to position 2 in the
    // key list. Without an offer the text stays empty and the topics of all offers are listed.
    const QString angebot = angebotIndex > 0 && angebotIndex - 1 < AngeboteZaehlerList.size()
                                ? AngeboteZaehlerList.at(angebotIndex - 1)
                                : QString();
    ThemenComboBox->clear();
    Themenzaehlerlist.clear();
    Verbindung &v = datenbank->Connection;
    try {
        // Sorting by title and then by key gives topics with the same title a fixed order, so the
        // list looks alike after each rebuild.
        QSqlQuery q = v.ausfuehren(
            angebot.isEmpty()
                ? QStringLiteral("select zaehler, thema, fuehrungsplanungstitel from themen "
                                 "order by fuehrungsplanungstitel, zaehler")
                : QStringLiteral("select zaehler, thema, fuehrungsplanungstitel from themen where angebot = ? "
                                 "order by fuehrungsplanungstitel, zaehler"),
            angebot.isEmpty() ? QVariantList{} : QVariantList{angebot.toInt()});
        while (q.next()) {
            const QString titel = q.value(2).toString();
            // A topic without a planning title appears under its full name. The key is added in
            // the same pass, which keeps both lists in step.
            ThemenComboBox->addItem(titel.isEmpty() ? q.value(1).toString() : titel);
            Themenzaehlerlist << q.value(0).toString();
        }

        // 3. The tour's topic and its subtopics.
        const int thema = tour()->value(QStringLiteral("themennr")).toInt();
        bool mitUnterthemen = false;
        // Refilling the box loses its selected entry while the tour keeps its subtopic.
        // Felderanzeigen is what selects it again.
        DBLookupComboBox11->clear();
        DBLookupComboBox11->addItem(QString(), QVariant());
        if (thema > 0) {
            QSqlQuery t = v.ausfuehren(
                QStringLiteral("select farbe, angebot, thema, themaenglisch, erlaeuterungen from themen where zaehler = ?"),
                {thema});
            if (t.next()) {
                // A topic without a colour hides the patch. Colours are stored as TColor numbers
                // and have to be converted before a style sheet can use them.
                Shape2->setVisible(!leer(t.value(0)));
                if (!leer(t.value(0)))
                    Shape2->setStyleSheet(QStringLiteral("background-color: %1").arg(
                        TColorzuQColor(TColor(t.value(0).toInt())).name()));
                // Without a chosen offer the box is set to the offer of the tour's topic. The
                // topics are already listed for all offers at this point and stay so; the next
                // rebuild narrows them to the offer set here.
                if (angebot.isEmpty()) {
                    const int index = AngeboteZaehlerList.indexOf(t.value(1).toString());
                    AngeboteCombobox->setCurrentIndex(index >= 0 ? index + 1 : 0);
                }
                ThemaFeld->setText(t.value(2).toString());
                ThemaEnglischFeld->setText(t.value(3).toString());
                ErlaeuterungenFeld->setPlainText(t.value(4).toString());
            }
            // A topic outside the chosen offer is not in the list. The search then gives -1 and
            // the box shows no choice, while the tour keeps its topic.
            ThemenComboBox->setCurrentIndex(int(Themenzaehlerlist.indexOf(QString::number(thema))));
            // A subtopic without any mark counts as visible, which is what the replacement of NULL
            // by 0 is for; a plain comparison with 0 would drop it.
            QSqlQuery u = v.ausfuehren(QStringLiteral("select zaehler, titel from unterthemen where thema = ? and "
                                                      "coalesce(ausgeblendet, 0) = 0 order by titel, zaehler"),
                                       {thema});
            while (u.next()) {
                DBLookupComboBox11->addItem(u.value(1).toString(), u.value(0));
                mitUnterthemen = true;
            }
        } else {
            ThemenComboBox->setCurrentIndex(-1);
            Shape2->hide();
        }
        sichtbar(DBLookupComboBox11, mitUnterthemen);
        SpeedButton12->setVisible(mitUnterthemen);
        Themenbemerkungbutton->setVisible(thema > 0);
        PageControl1->setTabVisible(PageControl1->count() - 1, thema > 0);

        // 4. and 5. The reduced booking form of the offer.
        einfachemaske = !angebot.isEmpty()
                        && v.einzelwert(QStringLiteral("select vereinfachtemaske from angebote where zaehler = ?"),
                                        {angebot.toInt()})
                               .toBool();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Themen konnten nicht gelesen werden.\n") + fehler.text());
    }
    // The loop works in both directions, so a change from an offer with the reduced form to an
    // ordinary one brings these fields back.
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit4, DBEdit12, DBComboBox1, Schultypleerenbutton,
                                                        DBLookupComboBox5, DBEdit13, DBCheckBox7, DBCheckBox8,
                                                        DBCheckBox3, DBCheckBox2, DBCheckBox4, DBCheckBox1, DBEdit15,
                                                        VerfuegbareGuidesBox})
        sichtbar(w, !einfachemaske);
    // Once hidden, the arrival time and the school type stay hidden.
    if (einfachemaske) {
        sichtbar(ankunftszeitbox, false);
        sichtbar(DBLookupComboBox14, false);
    }
    Label26->setVisible(!einfachemaske);
    // The reduced form uses the same column for the title of an event, so just the caption and the
    // hints are exchanged and the stored text stays valid for both.
    if (QLabel *l = m_beschriftungen.value(DBMemo1)) {
        l->setText(einfachemaske ? QStringLiteral("Veranstaltungstitel:") : QStringLiteral("Gruppenprofil"));
        l->setToolTip(einfachemaske ? QString() : QStringLiteral("Gruppenprofil (Webschnittstelle) bzw. Bemerkungen"));
    }
    DBMemo1->setToolTip(einfachemaske ? QStringLiteral("Veranstaltungstitel, wird in eine Raumbelegung mit übernommen.")
                                      : QStringLiteral("Gruppenprofil (Webschnittstelle) bzw. Bemerkungen"));
    Guidedetailsbox->setVisible(!einfachemaske);
    if (einfachemaske) {
        GuideBox->hide();
    } else {
        GuideBox->setVisible(Globalkonfig.FuherungDetailszumgebuchtenGuideanzeigen);
        // isVisibleTo tells whether the panel would show once the window does. isVisible would be
        // false during the whole opening, because the window itself is not shown yet.
        Guidedetailsbox->setChecked(GuideBox->isVisibleTo(this));
    }

    // 6. The room booked directly for the tour.
    const int raumbelegung = tour()->value(QStringLiteral("raumbelegungszaehler")).toInt();
    if (raumbelegung > 0) {
        QString raum;
        try {
            raum = v.einzelwert(QStringLiteral("select r.bezeichnung from raumbelegungen b join raeume r "
                                               "on r.zaehler = b.raumnr where b.zaehler = ?"),
                                {raumbelegung})
                       .toString();
        } catch (const Datenbankfehler &) {
            // The notice names no room then.
        }
        // The label displays rich text, so the name of the room is escaped; a "<" or "&" in it
        // would otherwise be read as markup. The two link names are those the handler in verbinden
        // waits for.
        HTMLabel1->setText(QStringLiteral("Für dieses Angebot wurde der Raum <b>") + raum.toHtmlEscaped()
                           + QStringLiteral("</b> gebucht. Details dazu können Sie <a href=\"oeffnen\">hier öffnen</a> "
                                            "oder <a href=\"loeschen\">hier löschen</a>."));
    }
    HTMLabel1->setVisible(raumbelegung > 0);
    // Taken at the very end, so that it includes an offer which the steps above have selected
    // themselves. Taken earlier, it would make the next comparison fail and rebuild the form once
    // too often.
    m_maskenstand = Maskenstand();
}

// The values that the form is built from: the index of the offer, the topic and the room booked
// directly. If Maskeaktualisieren comes to depend on a further value, that value belongs in here,
// or its change goes unnoticed.
QVector<int> TFuehrungen::Maskenstand() const
{
    return {AngeboteCombobox->currentIndex(), tour()->value(QStringLiteral("themennr")).toInt(),
            tour()->value(QStringLiteral("raumbelegungszaehler")).toInt()};
}

// Reads the guides for the tour's time, topic and language and rebuilds the grid. Meeting points,
// the details of the booked guide and the form are renewed along with it, but only as far as their
// contents have changed.
void TFuehrungen::Guidelisteaktualisieren()
{
    namespace S = Guidegitterspalte;
    // Only a pending edit or insert is posted: an unchanged tour is not written again.
    if (tour()->state() == Zustand::Einfuegen || tour()->modified())
        Datensatzspeichern(tour());
    // The reading gets its own copy of the values, filled after any pending change has been
    // posted, so it describes the tour as it is stored.
    Guidegittertour t;
    t.zaehler = tour()->value(kZaehler).toInt();
    t.von = ZeitpunktAusWert(tour()->value(QStringLiteral("von")));
    t.bis = ZeitpunktAusWert(tour()->value(QStringLiteral("bis")));
    t.guidenr = tour()->value(QStringLiteral("guidenr")).toInt();
    t.themennr = tour()->value(QStringLiteral("themennr")).toInt();
    t.sprache = tour()->value(QStringLiteral("sprache")).toString();
    Guidegitterinhalt inhalt;
    try {
        // m_gitterplatz goes in a circle: it is handed to the reading here and filled again from
        // what setzeZeilen returns. The exchange leaves it empty in between, so the contents are
        // held in one place only.
        inhalt = Guidegitterlesen(t, alleguidesanzeigen->isChecked(), std::exchange(m_gitterplatz, {}));
    } catch (const Datenbankfehler &fehler) {
        // After a failure the contents stay empty, so the grid shows no rows instead of guides
        // found for another time or topic.
        Meldungen::fehler(QStringLiteral("Die verfügbaren Guides konnten nicht gelesen werden.\n") + fehler.text());
    }

    // Painting is switched off until the widths are set at the end, so the grid appears once in
    // its final form and not after each single column.
    Grid11->setUpdatesEnabled(false);
    m_gitterplatz = Guidegitter->setzeZeilen(std::move(inhalt.zeilen));

    // The meeting points still free at the tour's start, when they differ from those offered.
    QStringList angeboten;
    for (int i = 0; i < DBComboBox1->count(); ++i)
        angeboten << DBComboBox1->itemText(i);
    // Clearing the box drops its text, so the present meeting point is kept and put back, whether
    // it is in the list or not. m_laden prevents the steps in between from being written to the
    // tour.
    if (angeboten != inhalt.treffpunkte) {
        m_laden = true;
        const QString treffpunkt = DBComboBox1->currentText();
        DBComboBox1->clear();
        DBComboBox1->addItems(inhalt.treffpunkte);
        DBComboBox1->setCurrentText(treffpunkt);
        m_laden = false;
    }

    // The booked guide's details and the offer panel only when what they show changed.
    if (t.guidenr != m_detailsvon) {
        Guidedetailsanzeigen();
        m_detailsvon = t.guidenr;
    }
    // The picture and the request box look alike in every guide's row: sized until a build had such a
    // row. Wohnort stays hidden: it is not sized.
    if (!m_festespaltenbreiten) {
        for (int spalte : {int(S::Bild), int(S::Anfrage)})
            Spalteeinpassen(Grid11, spalte);
        const int zeilen = Guidegitter->rowCount();
        // The last row is the test: a key above 0 there shows that the row of a real guide was
        // among those measured. Until then the widths are measured again at the next build.
        m_festespaltenbreiten = zeilen > 0 && Guidegitter->guide(zeilen - 1) > 0;
    }
    for (int spalte : {int(S::Name), int(S::Telefon), int(S::Email), int(S::Bemerkungen), int(S::Themen),
                       int(S::Absagedatum)})
        Spalteeinpassen(Grid11, spalte);
    // Both date columns get at least 55 pixels, so a grid without any date yet still has room for
    // one: a measured width of 30 becomes 55, one of 70 stays.
    for (int spalte : {int(S::Anfragedatum), int(S::Absagedatum)})
        Grid11->setColumnWidth(spalte, qMax(55, Grid11->columnWidth(spalte)));
    Grid11->setColumnWidth(S::Rechnungsdatum, 55);
    // 35 pixels, wider where the title needs it
    for (int spalte : {int(S::Gebucht), int(S::Zusaetzlich)})
        Grid11->setColumnWidth(spalte, qMax(35, Grid11->horizontalHeader()->sectionSizeHint(spalte)));
    for (int spalte : {int(S::Interesse), int(S::Farbe)})
        Grid11->setColumnWidth(spalte, 14);
    for (int spalte : {int(S::Farbennr), int(S::Nummer), int(S::Wohnort)})
        Grid11->setColumnHidden(spalte, true);
    Grid11->setUpdatesEnabled(true);
    // Maskeaktualisieren does not call back into this method, so the two cannot run in a circle.
    if (m_maskenstand != Maskenstand())
        Maskeaktualisieren();
}

bool TFuehrungen::Grid11CanEditCell(int zeile, int spalte) const { return Guidegitter->bearbeitbar(zeile, spalte); }

// Callers take a result of 0 or less as a row without a guide and do nothing.
int TFuehrungen::gitterguide(int zeile) const { return Guidegitter->guide(zeile); }

void TFuehrungen::Hauptguidesetzen(int guide)
{
    try {
        Tabelle *f = tour();
        if (f->state() == Zustand::Anzeigen)
            f->edit();
        f->setValue(QStringLiteral("guidenr"), guide);
        f->post();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Guide konnte nicht gebucht werden.\n") + fehler.text());
        // The click has already changed what the user sees. Building the grid again puts the radio
        // button back on the guide who is still stored.
        Guidelisteaktualisieren();
        return;
    }
    guidegeaendert = true;
    Guidelisteaktualisieren();
}

void TFuehrungen::Grid11RadioClick(int zeile)
{
    // Rows without a guide and users without the right to write end here, before the question
    // about a double booking could appear.
    const int guide = gitterguide(zeile);
    if (guide <= 0 || !Schreibrecht(Modul::Fuehrungen))
        return;
    // A busy guide only when the user says so; the radio button shows the booking again either way.
    if (!Guidedoppelbuchungpruefen(guide, tour()->value(kZaehler).toInt(), true,
                                   ZeitpunktAusWert(tour()->value(QStringLiteral("von"))),
                                   ZeitpunktAusWert(tour()->value(QStringLiteral("bis"))), true)) {
        Guidelisteaktualisieren();
        return;
    }
    Hauptguidesetzen(guide);
}

void TFuehrungen::Grid11DblClick(int zeile) { Grid11RadioClick(zeile); }

void TFuehrungen::Grid11ClickCell(int zeile, int spalte)
{
    if (spalte == Guidegitterspalte::Bild)
        Guidelistezeigen(gitterguide(zeile));
}

void TFuehrungen::Guidelistezeigen(int guide)
{
    if (guide <= 0)
        return;
    Guidelisteoeffnen(this, guide);
    // The list may have moved the guides' cursor and changed the guides: back to
    // the tour's main guide, and the grid built anew.
    const int hauptguide = tour()->value(QStringLiteral("guidenr")).toInt();
    if (hauptguide > 0)
        datenbank->Guides->aufSchluessel(hauptguide);
    Guidedetailsanzeigen();
    Guidelisteaktualisieren();
}

void TFuehrungen::Grid11CheckBoxClick(int zeile, int spalte, bool angehakt)
{
    namespace S = Guidegitterspalte;
    const int guide = gitterguide(zeile);
    const int fuehrung = tour()->value(kZaehler).toInt();
    // The call arrives queued, after the tick itself. The row may have changed in the meantime, so
    // guide, editability and the right to write are asked again before anything is stored.
    if (guide <= 0 || fuehrung <= 0 || !Grid11CanEditCell(zeile, spalte) || !Schreibrecht(Modul::Fuehrungen))
        return;
    // The row shows a box ticked only once the change is written.
    try {
        if (spalte == S::Zusaetzlich) {
            if (angehakt
                && !Guidedoppelbuchungpruefen(guide, fuehrung, true,
                                              ZeitpunktAusWert(tour()->value(QStringLiteral("von"))),
                                              ZeitpunktAusWert(tour()->value(QStringLiteral("bis"))), true))
                return;
            // The database comes first and the row second. If the write fails, the exception skips
            // the change of the row and the box stays as it was.
            Guidezusaetzlichsetzen(fuehrung, guide, angehakt);
            Guidegitter->zeileAendern(zeile, [angehakt](Guidegitterzeile &z) { z.zusaetzlich = angehakt; });
            return;
        }
        const Guidemarke marke = spalte == S::Anfrage  ? Guidemarke::Anfrage
                                 : spalte == S::Absage ? Guidemarke::Absage
                                                       : Guidemarke::Rechnung;
        Guidemarkesetzen(fuehrung, guide, marke, angehakt);
        // An invalid time stands for a removed mark. A tick shows the present time in the row at
        // once, without reading the whole grid again.
        const QDateTime jetzt = angehakt ? Jetzt() : QDateTime();
        Guidegitter->zeileAendern(zeile, [marke, jetzt](Guidegitterzeile &z) {
            (marke == Guidemarke::Anfrage ? z.anfrage : marke == Guidemarke::Absage ? z.absage : z.rechnung) = jetzt;
        });
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Markierung konnte nicht gespeichert werden.\n") + fehler.text());
    }
}

void TFuehrungen::Grid11ComboChange(int zeile, const QString &vorlage)
{
    const int guide = gitterguide(zeile);
    const int fuehrung = tour()->value(kZaehler).toInt();
    if (vorlage.isEmpty() || guide <= 0 || fuehrung <= 0)
        return;
    // The check above has passed, so this row belongs to a guide and its address can be read.
    const QString empfaenger = Guidegitter->zeilen().at(zeile).email;
    if (empfaenger.isEmpty()) {
        Meldungen::info(QStringLiteral("Für den gewählten Guide wurde keine E-Mailadresse hinterlegt."));
        return;
    }
    Gridcomboboxselection = vorlage;
    QString betreff, text;
    bool gefunden = false;
    try {
        QSqlQuery q = datenbank->Connection.ausfuehren(
            QStringLiteral("select name, betreff, text from mailvorlagen where name = ? order by zaehler"), {vorlage});
        // How the query compares names depends on the database, so each hit is checked again
        // without regard to upper and lower case. The first match in the order of the keys is
        // used.
        while (!gefunden && q.next()) {
            gefunden = GleichOhneGrossklein(q.value(0).toString(), vorlage);
            betreff = q.value(1).toString();
            text = q.value(2).toString();
        }
        // Saved before the fields for the placeholders are formed, so that the mail carries the
        // tour as it is on the screen. Without a matching template or without its fields no mail
        // is opened.
        Datensatzspeichern(tour());
        if (!gefunden || !Serienfelderbilden(fuehrung, QStringLiteral("fuehrungen"), guide))
            return;
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die E-Mail-Vorlage konnte nicht gelesen werden.\n") + fehler.text());
        return;
    }
    // The request is entered only when Mailsenden reports success. A mail that was given up leaves
    // the guide without a request date.
    if (Mailsenden(empfaenger, Platzhalterersetzen(Serienfelder, betreff),
                   Zeilenumbruecheersetzen(Platzhalterersetzen(Serienfelder, text)), this, std::nullopt, false,
                   QStringLiteral(";")))
        Guideanfrageneintragen({{guide, fuehrung}});
    Guidelisteaktualisieren();
}

// Placeholder rows and guides without an address are left out, so the list has no empty parts
// between its semicolons.
QString TFuehrungen::Gitteradressen() const
{
    QStringList adressen;
    for (const Guidegitterzeile &z : Guidegitter->zeilen())
        if (!z.platzhalter && !z.email.isEmpty())
            adressen << z.email;
    return adressen.join(QLatin1Char(';'));
}

void TFuehrungen::Raumlisteaktualisieren()
{
    RaumGrid->setRowCount(0);
    const int fuehrung = tour()->value(kZaehler).toInt();
    if (fuehrung <= 0)
        return;
    // The link table connects tours and room bookings. The plain joins leave out a link whose
    // booking or room no longer exists, so each row shown can be opened.
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select l.uid, l.raumbuchung, r.bezeichnung, r.nummer, b.von, b.bis from fuehrungenraeume l "
                       "join raumbelegungen b on b.zaehler = l.raumbuchung join raeume r on r.zaehler = b.raumnr "
                       "where l.fuehrung = ? order by b.von, l.zaehler"),
        {fuehrung});
    const QString format = QStringLiteral("dd.MM.yyyy hh:mm");
    while (q.next()) {
        const int zeile = RaumGrid->rowCount();
        RaumGrid->insertRow(zeile);
        const QStringList texte{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), ZeitpunktAusWert(q.value(4)).toString(format),
                                ZeitpunktAusWert(q.value(5)).toString(format)};
        for (int spalte = 0; spalte < texte.size(); ++spalte)
            RaumGrid->setItem(zeile, spalte, new QTableWidgetItem(texte.at(spalte)));
    }
    RaumGrid->setColumnWidth(2, 100);
    for (int spalte = 3; spalte < 6; ++spalte)
        RaumGrid->resizeColumnToContents(spalte);
}

void TFuehrungen::Raumbelegunghinzufuegen()
{
    // The booking is made and the tour names it.
    if (!Schreibrechtpruefen(Modul::Raeume) || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // The whole booking runs inside woandersoeffnen. The tour is therefore saved beforehand and
    // looked up again afterwards, although the planning window may move the tour cursor.
    woandersoeffnen([this](const QDateTime &) {
        Tabelle *f = tour();
        Raumplanungstour t;
        t.gruppennr = f->value(QStringLiteral("gruppennr"));
        t.ansprechpartnernr = f->value(QStringLiteral("ansprechpartnernr"));
        t.teilnehmerzahl = f->value(QStringLiteral("teilnehmerzahl"));
        t.herkunft = f->value(QStringLiteral("herkunft"));
        t.zahlungsart = f->value(QStringLiteral("zahlungsart")).toString();
        t.bemerkungen = f->value(QStringLiteral("bemerkungen")).toString();
        t.von = ZeitpunktAusWert(f->value(QStringLiteral("von")));
        t.bis = ZeitpunktAusWert(f->value(QStringLiteral("bis")));
        // The times come from the boxes, since an end time just typed is not in the record yet. A
        // time that cannot be read ends the action before the planning window opens.
        const QDateTime beginn = Uhrzeitauswahllesen(beginnzeitbox, t.von.date());
        if (!beginn.isValid())
            return;
        t.beginnzeit = beginn.time();
        if (t.bis.isValid()) {
            const QDateTime ende = Uhrzeitauswahllesen(endezeitbox, t.bis.date());
            if (!ende.isValid())
                return;
            t.endezeit = ende.time();
        }
        t.gruppenname = Gruppennamenedit->text();
        t.thema = ThemenComboBox->currentIndex() >= 0 ? ThemenComboBox->currentText() : QString();
        t.einrichtung = Einrichtunglesen();
        const Raumplanungsvorgaben vorgaben = Raumplanungsvorgabenfuellen(t);
        // Read before the planning window opens, because the cursor may stand on another tour when
        // the booking comes back.
        const int fuehrung = f->value(kZaehler).toInt();
        const int belegung = Raumplanungoeffnen(this, &vorgaben);
        // No booking was made, so the tour has nothing to refer to and stays unchanged.
        if (belegung <= 0)
            return;
        try {
            Fuehrungsraumbelegungeintragen(fuehrung, belegung);
        } catch (const Datenbankfehler &fehler) {
            Meldungen::fehler(QStringLiteral("Die Raumbelegung konnte nicht eingetragen werden.\n") + fehler.text());
        }
    });
    Raeumeneuanzeigen();
}

void TFuehrungen::Raumbuchungoeffnen(int belegung)
{
    if (belegung <= 0)
        return;
    woandersoeffnen([this, belegung](const QDateTime &) { Raumbelegungsfensteroeffnen(belegung, this); });
    Raeumeneuanzeigen();
}

void TFuehrungen::Raumbuchungloeschen(int belegung, const QString &frage)
{
    // The booking goes and the tour loses its room.
    if (belegung <= 0 || !Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    Datensatzspeichern(tour());
    // The question is asked inside the free function. If it returns false, the window keeps
    // showing the tour as it was.
    if (!::Raumbelegungloeschen(belegung, frage, false))
        return;
    Datengeaendert = true;
    Raeumeneuanzeigen();
}

void TFuehrungen::Raeumeneuanzeigen()
{
    // woandersoeffnen sets this flag and hides the window when the tour has gone. Nothing can be
    // read or shown for it then.
    if (abbruch)
        return;
    try {
        // The reference to the room is written or removed by other functions in the database, not
        // through this record. It is read again before the fields and the notice are drawn from
        // it.
        tour()->refresh();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Führung konnte nicht neu gelesen werden.\n") + fehler.text());
    }
    Felderanzeigen();
    Maskeaktualisieren();
    Raumlisteaktualisieren();
}

void TFuehrungen::Guidedetailsanzeigen()
{
    const int guide = tour()->value(QStringLiteral("guidenr")).toInt();
    QSqlQuery q;
    // The guide is read by a query of its own, so the shared cursor of the guides does not have to
    // be moved for the display.
    try {
        if (guide > 0)
            q = datenbank->Connection.ausfuehren(
                QStringLiteral("select farbe, plz, ort, name, vorname, telefon, handy, anrede, bemerkungen, strasse "
                               "from guides where zaehler = ?"),
                {guide});
    } catch (const Datenbankfehler &) {
        // Without the guide row the details are hidden.
    }
    // Reset before the guide is known to exist. Otherwise Guidedetailsspeichern could write the
    // fields to the guide shown before, although the tour has none now or another one.
    m_detailguide = 0;
    if (guide <= 0 || !q.isActive() || !q.next()) {
        Guidedetailseinblenden(false);
        return;
    }
    m_detailguide = guide;
    const bool mitFarbe = !leer(q.value(0));
    if (mitFarbe)
        Shape1->setStyleSheet(QStringLiteral("background-color: %1").arg(TColorzuQColor(TColor(q.value(0).toInt())).name()));
    Ortlabel->setText(q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString());
    const QString name = q.value(3).toString();
    const QString vorname = q.value(4).toString();
    Namelabel->setText(vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname);
    sprachenlabel->setText(Guidesprachenkurz(guide));
    QString telefon;
    if (!q.value(5).toString().isEmpty())
        telefon = QStringLiteral("Festnetz: ") + q.value(5).toString() + QLatin1Char(' ');
    if (!q.value(6).toString().isEmpty())
        telefon += QStringLiteral("Handy: ") + q.value(6).toString();
    telefonlabel->setText(telefon);
    GuideAnrede->setText(q.value(7).toString());
    GuideBemerkungen->setPlainText(q.value(8).toString());
    GuideStrasse->setText(q.value(9).toString());
    // Guidedetailsspeichern relies on this lock: it writes nothing while the fields are read-only,
    // so the rule about who may edit a guide is decided in this one place.
    const bool bearbeitbar = Guidebearbeitbar(guide);
    for (QWidget *e : std::initializer_list<QWidget *>{GuideAnrede, GuideStrasse, GuideBemerkungen})
        Nurlesensetzen(e, !bearbeitbar);
    ThemenListBox->clear();
    QSqlQuery t = datenbank->Connection.ausfuehren(
        QStringLiteral("select t.thema from guidethemen g join themen t on t.zaehler = g.themennr where g.guidenr = ? "
                       "order by g.zaehler"),
        {guide});
    while (t.next())
        ThemenListBox->addItem(t.value(0).toString());
    // This shows the colour patch together with the other details. A guide without a colour has to
    // hide it again afterwards, so the order of the two calls matters.
    Guidedetailseinblenden(true);
    Shape1->setVisible(mitFarbe);
}

void TFuehrungen::Guidedetailsspeichern()
{
    // The fields are written to the guide they were filled from and not to the tour's present
    // guide, who may already be another one. Hidden or read-only fields hold no input of the user
    // and are left out.
    if (m_detailguide <= 0 || GuideAnrede->isReadOnly() || !GuideAnrede->isVisibleTo(this))
        return;
    try {
        Guidefelderschreiben(m_detailguide, {{QStringLiteral("anrede"), GuideAnrede->text()},
                                     {QStringLiteral("strasse"), GuideStrasse->text()},
                                     {QStringLiteral("bemerkungen"), GuideBemerkungen->toPlainText()}});
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Guidedaten konnten nicht gespeichert werden.\n") + fehler.text());
    }
}

void TFuehrungen::Guidedetailseinblenden(bool zeigen)
{
    for (QWidget *w : std::initializer_list<QWidget *>{GuideAnrede, GuideStrasse, Ortlabel, sprachenlabel,
                                                        telefonlabel, Namelabel, GuideBemerkungen, ThemenListBox,
                                                        Shape1})
        w->setVisible(zeigen);
    // Both buttons act on the booked guide, so they need one on display as well as the right to
    // write.
    const bool schreiben = Schreibrecht(Modul::Fuehrungen);
    keinGuidebutton->setEnabled(zeigen && schreiben);
    Guidemailbutton->setEnabled(zeigen && schreiben);
}

void TFuehrungen::Gruppendetailseinblenden(bool zeigen)
{
    const int nummer = tour()->value(QStringLiteral("gruppennr")).toInt();
    // A request to show can be turned down: without the permission on the linked address its
    // details stay hidden. A tour without an address passes, since there is nothing to protect.
    if (zeigen && nummer > 0 && !Gruppenberechtigungpruefen(nummer))
        zeigen = false;
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit2, DBLookupComboBox2, DBLookupComboBox7, DBEdit3,
                                                        OrtComboBox, DBEdit5, DBEdit11, DBEdit6, DBEdit7,
                                                        DBLookupComboBox1, DBEdit1, DBEdit9, ComboBox1, DBMemo5})
        sichtbar(w, zeigen);
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton14, SpeedButton8, SpeedButton9, SpeedButton7,
                                                        SpeedButton2, DBCheckBox5, DBCheckBox6, SpeedButton3,
                                                        SpeedButton16})
        w->setVisible(zeigen);
    // This field needs more than the others: the details have to be visible, the setting has to
    // ask for it, and the installation must not be the one left out by name. Its clearing button
    // goes by the same value.
    const bool aufmerksam =
        zeigen && Globalkonfig.FuehrungGruppenAufmerksamanzeigen && Einrichtunglesen() != u"Tessenau";
    sichtbar(DBLookupComboBox9, aufmerksam);
    SpeedButton15->setVisible(aufmerksam);
    if (Einrichtunglesen() == u"Tessenau")
        DBCheckBox6->hide();
    // Renaming or editing a linked address needs the permission on it.
    Nurlesensetzen(Gruppennamenedit, nummer > 0 && !Gruppenberechtigungpruefen(nummer));
    // Comes last, because it refines for a person or an institution what the loops above have
    // switched on. Run earlier, its choices would be overruled.
    Gruppenmaskeanpassen(zeigen);
}

void TFuehrungen::Gruppenmaskeanpassen(bool anpassen)
{
    if (gruppenmaskegeoeffnet)
        return;
    // The cursor is placed on the tour's address even when the panel is not to be changed, so that
    // later reads find the right record.
    const bool aufAdresse = Gruppeaufsuchen();
    if (!anpassen)
        return;
    // Without a linked address there is no record to ask, and the tick box is the only sign of
    // what the user is about to enter.
    m_institution = aufAdresse ? adressen()->value(QStringLiteral("institution")).toBool() : DBCheckBox5->isChecked();
    // The street field stands for the whole block of details, as Gruppendetailseinblenden switches
    // them together. Its state tells whether the fields below may appear at all.
    const bool details = DBEdit2->isVisibleTo(this);
    if (m_institution) {
        Gruppennamelabel->setText(QStringLiteral("Institution:"));
        Vornamelabel->setText(QStringLiteral("Abteilung:"));
        sichtbar(DBEdit9, details && Globalkonfig.FuehrungGruppenabteilunganzeigen);
        sichtbar(ComboBox1, details);
        for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton8, SpeedButton9, SpeedButton7})
            w->setVisible(details);
        sichtbar(DBEdit1, false);
        Emaillabel->setText(QStringLiteral("e-Mail, dienstlich:"));
        Ansprechpartnerlistefuellen();
    } else {
        Gruppennamelabel->setText(QStringLiteral("Name:"));
        Vornamelabel->setText(QStringLiteral("Vorname:"));
        sichtbar(DBEdit1, details);
        sichtbar(DBEdit9, details);
        sichtbar(ComboBox1, false);
        for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton8, SpeedButton9, SpeedButton7})
            w->hide();
        Emaillabel->setText(QStringLiteral("e-Mail:"));
    }
    ImageInstitution->setVisible(m_institution);
    ImagePerson->setVisible(!m_institution);
    if (aufAdresse) {
        const QString name = adressen()->value(m_institution ? QStringLiteral("organisation") : QStringLiteral("name"))
                                 .toString();
        Gruppennamenedit->setText(name);
        // The name set by the code becomes the reference, so that leaving the field later is not
        // taken for a renaming by the user.
        gruppe.Gruppennamealt = name;
    }
    m_laden = true;
    // The columns behind the address fields depend on m_institution. After a switch all of them
    // are read again, or private data would stay in fields that now write to the business columns.
    for (const Bindung &b : std::as_const(m_bindungen))
        if (b.menge == adressen())
            anzeigen(b);
    m_laden = false;
}

void TFuehrungen::Ansprechpartnerlistefuellen()
{
    ComboBox1->clear();
    AnsprechpartnerZaehlerList.clear();
    QList<QPair<int, QString>> kontakte;
    try {
        kontakte = Ansprechpartnerlisten();
    } catch (const Datenbankfehler &) {
        return;
    }
    // Names and keys are added in the same order, because ansprechpartnerGewaehlt finds the key by
    // the position of the name in the box.
    for (const auto &k : std::as_const(kontakte)) {
        ComboBox1->addItem(k.second);
        AnsprechpartnerZaehlerList << QString::number(k.first);
    }
    // Without a contact, or with one missing from the list, the search gives -1 and the box shows
    // no choice.
    ComboBox1->setCurrentIndex(
        int(AnsprechpartnerZaehlerList.indexOf(tour()->value(QStringLiteral("ansprechpartnernr")).toString())));
}

void TFuehrungen::Statusleisteschreiben()
{
    Tabelle *f = tour();
    // This also runs when the cursor moves, so a closed or empty table has to be expected. The
    // former texts stay then.
    if (!f->active() || f->isEmpty())
        return;
    // The table keeps position and count over steps and saves: no count here.
    Statusfeld2->setText(QString::number(f->recNo()) + QLatin1Char('/') + QString::number(f->recordCount()));
    Statusfeld3->setText(Nullenvoranstellen(f->value(kZaehler).toInt(), 6));
    Statusfeld4->setText(Fuehrungsaenderungstext(Nutzernamelesen(f->value(QStringLiteral("angelegtvonnutzernr")).toInt()),
                                                 ZeitpunktAusWert(f->value(QStringLiteral("angelegtam"))),
                                                 ZeitpunktAusWert(f->value(QStringLiteral("letzteaenderung"))),
                                                 f->value(QStringLiteral("letzteaenderungvon")).toString()));
}

// ---- Opening, activation, closing ---------------------------------------------------------

void TFuehrungen::oeffnen()
{
    // Prepares the window for the tour under the cursor; the constructor runs it once, before the
    // window shows. The order counts: lists are filled before values are chosen from them, and the
    // snapshots for the history are taken after the corrections to arrival, remarks and age
    // structure, which therefore do not appear as changes of the user.
    Tabelle *f = tour();
    m_laden = true;
    try {
        // 1.
        if (!datenbank->Fuehrungen2->active())
            datenbank->Fuehrungen2->open();
        datenbank->Gruppen2->setIndexFieldNames(QStringLiteral("Organisation"));
        // 2. The offers.
        neu = false;
        AngeboteCombobox->clear();
        AngeboteCombobox->addItem(QString());
        AngeboteZaehlerList.clear();
        QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select zaehler, name from angebote order by name, zaehler"));
        while (q.next()) {
            AngeboteCombobox->addItem(q.value(1).toString());
            AngeboteZaehlerList << q.value(0).toString();
        }
        // 3. The offer of the tour's topic, or the user's standard offer.
        const int thema = f->value(QStringLiteral("themennr")).toInt();
        if (thema > 0) {
            Wertsuchen(datenbank->Themen, QStringLiteral("zaehler"), thema);
            const QString angebot = datenbank->Connection
                                        .einzelwert(QStringLiteral("select angebot from themen where zaehler = ?"), {thema})
                                        .toString();
            // The box has an empty entry in front, so the position in the key list is raised by
            // one. An offer that is not found gives -1 and selects that empty entry.
            const int index = AngeboteZaehlerList.indexOf(angebot);
            AngeboteCombobox->setCurrentIndex(index >= 0 ? index + 1 : 0);
        } else if (Globalkonfig.BenutzerStandardAngebot >= 0) {
            const int index = AngeboteZaehlerList.indexOf(QString::number(Globalkonfig.BenutzerStandardAngebot));
            AngeboteCombobox->setCurrentIndex(index >= 0 ? index + 1 : 0);
        }
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Angebote konnten nicht gelesen werden.\n") + fehler.text());
    }
    // 4.
    Gridcomboboxselection.clear();
    themageaendert = guidegeaendert = abbruch = Datengeaendert = false;
    gruppe = Gruppenfeldzustand{};
    Pflichtfeldermarkieren(this, windowTitle());
    // 5.
    Gruppennamenedit->clear();
    // 6. Rights.
    const bool schreiben = Schreibrecht(Modul::Fuehrungen);
    // Disabling a panel disables all controls inside it, so the single fields need no check of
    // their own.
    for (QWidget *w : std::initializer_list<QWidget *>{AngebotBox, GruppeBox, GuideBox, VerfuegbareGuidesBox,
                                                        Ausschneidenbutton, Kopierenbutton, Einfuegenbutton,
                                                        Guidesbutton, Seriebutton})
        w->setEnabled(schreiben);
    for (QWidget *w : std::initializer_list<QWidget *>{Raumbelegungbutton, raumhinzubutton})
        w->setEnabled(schreiben && Schreibrecht(Modul::Raeume));
    // A guide account sees the tour, but writes no documents and opens no addresses or rooms.
    if (Globalkonfig.benutzerguidezaehler > 0)
        for (QWidget *w : std::initializer_list<QWidget *>{Wordbutton, PDFbutton, Excelbutton, Textfelderbutton,
                                                            Gruppenbutton, Raumbelegungbutton, SpeedButton8,
                                                            SpeedButton9, SpeedButton7, SpeedButton2})
            w->setEnabled(false);
    Historiebutton->setEnabled(Globalkonfig.benutzerguidezaehler <= 0);
    Annehmenbutton->setEnabled(Globalkonfig.benutzerguidezaehler > 0);
    Ablehnenbutton->setEnabled(Globalkonfig.benutzerguidezaehler > 0);
    // 7.
    GuideBox->setVisible(Globalkonfig.FuherungDetailszumgebuchtenGuideanzeigen);
    // 8. The tour's own address, with its defaults.
    try {
        // Defaults are added only when the cursor has found the tour's address; otherwise they
        // would go into whichever address happened to be current.
        if (Gruppeaufsuchen())
            Gruppenvorgabenergaenzen();
        // 9.
        startdate = f->value(QStringLiteral("von")).toDateTime();
        // The values on opening are kept for the closing step, which receives them along with the
        // new ones. The start also serves as reference for the question about moving the tour.
        startbuchungsnr = f->value(QStringLiteral("buchungsnr")).toString();
        const bool zahlung = f->value(QStringLiteral("bezahlt")).toBool() || f->value(QStringLiteral("nichterschienen")).toBool();
        DBDateedit1->setEnabled(zahlung);
        DBDateedit4->setVisible(!Globalkonfig.FuehrungbisnuralsUhrzeitanzeigen);
        gruppe.Gruppennamealt = Gruppennamenedit->text();
        // 10. The time boxes; an empty arrival becomes the start.
        if (leer(f->value(QStringLiteral("ankunft"))) && startdate.isValid()) {
            f->edit();
            f->setValue(QStringLiteral("ankunft"), startdate);
            f->post();
        }
        Uhrzeitauswahlfuellen(beginnzeitbox, false, startdate);
        Uhrzeitauswahlfuellen(endezeitbox, false, f->value(QStringLiteral("bis")).toDateTime());
        Uhrzeitauswahlfuellen(ankunftszeitbox, false, f->value(QStringLiteral("ankunft")).toDateTime());
        // The texts just filled in are the reference for zeitGewaehlt. An untouched box therefore
        // changes nothing when it is left.
        startbeginnzeit = beginnzeitbox->currentText();
        startendezeit = endezeitbox->currentText();
        // 11.
        Tabreihenfolgesetzen(GruppeBox, QStringLiteral("FuehrungGruppen"));
        // 12. Installation variants.
        const QString einrichtung = Einrichtunglesen();
        if (einrichtung == u"Korvenhaus")
            sichtbar(DBEdit13, false);
        if (einrichtung == u"Tessenau") {
            for (QWidget *w : std::initializer_list<QWidget *>{DBComboBox1, DBLookupComboBox11, DBLookupComboBox8,
                                                                DBLookupComboBox4, DBLookupComboBox9})
                sichtbar(w, false);
            SpeedButton12->hide();
            SpeedButton15->hide();
            DBCheckBox6->hide();
        }
        if (einrichtung == u"Ravenlund")
            DBCheckBox4->setText(QStringLiteral("Ausfall"));
        // One installation names its categories like the age structures. A tour with a category
        // but no age structure gets the structure of the same name; if there is none of that name,
        // the column stays empty.
        if (einrichtung == u"Tollvangen" && leer(f->value(QStringLiteral("fuehrungenaltersstruktur")))
            && !leer(f->value(QStringLiteral("kategorie")))) {
            const QVariant struktur = datenbank->Connection.einzelwert(
                QStringLiteral("select zaehler from fuehrungenaltersstruktur where name = ? order by zaehler"),
                {f->value(QStringLiteral("kategorie"))});
            if (struktur.isValid()) {
                f->edit();
                f->setValue(QStringLiteral("fuehrungenaltersstruktur"), struktur);
                f->post();
            }
        }
        // 13. Line marks in the remarks.
        QString bemerkungen = f->value(QStringLiteral("bemerkungen")).toString();
        // The marks are turned into line breaks once: "<br>A<br>B" loses the leading mark and
        // becomes A, a carriage return and B. The result is stored, so the next opening finds no
        // marks and writes nothing.
        if (bemerkungen.contains(QStringLiteral("<br>"))) {
            if (bemerkungen.startsWith(QStringLiteral("<br>")))
                bemerkungen.remove(0, 4);
            bemerkungen.replace(QStringLiteral("<br>"), QStringLiteral("\r"));
            f->edit();
            f->setValue(QStringLiteral("bemerkungen"), bemerkungen);
            f->post();
        }
        // 14. The languages, lower case, each once.
        DBComboBox2->clear();
        DBComboBox2->addItem(QString(), QVariant());
        QStringList sprachen;
        QSqlQuery s = datenbank->Connection.ausfuehren(QStringLiteral("select sprache from sprachen order by sprache"));
        while (s.next()) {
            // The lower-case text is also the data of the entry. A stored language with capital
            // letters is not found under it, and anzeigen then adds it as an entry of its own.
            const QString sprache = s.value(0).toString().toLower();
            if (!sprachen.contains(sprache)) {
                sprachen << sprache;
                DBComboBox2->addItem(sprache, sprache);
            }
        }
        // 15. and 16. Display settings.
        if (!Globalkonfig.FuherungzweitesBemekerkungenfeldanzeigen)
            sichtbar(DBMemo3, false);
        sichtbar(DBCheckBox2, Globalkonfig.FuehrungErmaessigtanzeigen);
        sichtbar(DBLookupComboBox8, Globalkonfig.FuehrungAnreiseanzeigen);
        sichtbar(DBDateedit3, Globalkonfig.FuehrungReserviertbisanzeigen);
        sichtbar(DBLookupComboBox4, Globalkonfig.FuehrungAbteilunganzeigen);
        sichtbar(DBLookupComboBox10, Globalkonfig.FuehrungKategorieanzeigen);
        // The clearing buttons are not known to m_beschriftungen as part of their field, so each
        // is switched separately with the same setting.
        Kategorieleerenbutton->setVisible(Globalkonfig.FuehrungKategorieanzeigen);
        sichtbar(DBLookupComboBox12, Globalkonfig.FuehrungHerkunftanzeigen);
        sichtbar(DBEdit15, Globalkonfig.FuehrungGruppenbeschreibunganzeigen);
        sichtbar(DBLookupComboBox14, Globalkonfig.FuehrungTypanzeigen);
        Schultypleerenbutton->setVisible(Globalkonfig.FuehrungTypanzeigen);
        sichtbar(DBEdit14, Globalkonfig.FuehrungAnsprechpartneranzeigen);
        sichtbar(DBDateedit1, Globalkonfig.FuehrungZahlungsdatumanzeigen);
        // 17. The series button.
        Seriebutton->setChecked(!leer(f->value(QStringLiteral("sab"))));
        Wordvorlagenmenuefuellen();
        Excelvorlagenmenuefuellen();
        // 18. The documents and the other parts of the tour; the topic details page.
        Dokumentlisteaktualisieren();
        Splittlisteaktualisieren();
        PageControl1->setCurrentIndex(PageControl1->count() - 1);
        // 19. The snapshots for the change history.
        HIS = std::make_unique<TTablehistory>(f);
        // The snapshot of the address is taken only when the cursor really stands on it. Without
        // an address His2 stays empty, and the closing step passes a null pointer on.
        if (f->value(QStringLiteral("gruppennr")).toInt() > 0 && Gruppeaufsuchen())
            His2 = std::make_unique<TTablehistory>(Adressschnappschuss(adressen()));
        // 20.
        Ansprechpartnerlistefuellen();
        Raumlisteaktualisieren();
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Führung konnte nicht vollständig gelesen werden.\n") + fehler.text());
    }
    // Handlers may act again from here on. A tour without a price is then treated like a new one
    // and gets its price stored, while for an existing price the calculation runs with storing
    // switched off.
    m_laden = false;
    // 21.
    if (leer(f->value(QStringLiteral("preis"))))
        preisberechnen(true, true);
    else
        preisberechnen(false, false);
    Guidelisteaktualisieren();
    // 22.
    try {
        // The record is left open for editing, so the first change can go straight into it. A
        // failure is passed over here, because uebernehmen tries again when something is entered
        // and reports it then.
        if (f->state() == Zustand::Anzeigen)
            f->edit();
    } catch (const Datenbankfehler &) {
    }
    Felderanzeigen();
    Statusleisteschreiben();
    Zeitformatesetzen(QStringLiteral("hh:mm"));
    Timer1->start();
    Statusfeld1->setText(Statusuhrtext(Jetzt()));
}

void TFuehrungen::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    aktivieren();
}

void TFuehrungen::aktivieren()
{
    // The window is maximised on its first activation only. The offscreen platform is left out, as
    // it has no real screen to fill.
    if (!m_aktiviert && !QGuiApplication::platformName().contains(QStringLiteral("offscreen")))
        showMaximized();
    m_aktiviert = true;
    Guidedetailsanzeigen();
    // The details are shown only after the cursor has found the address. With a link that leads
    // nowhere they stay hidden, as for a tour without an address.
    if (tour()->value(QStringLiteral("gruppennr")).toInt() > 0 && Gruppeaufsuchen()) {
        Gruppendetailseinblenden(true);
    } else {
        Gruppendetailseinblenden(false);
    }
    Guidedetailsanzeigen();
    if (Schreibrecht(Modul::Fuehrungen))
        DBEdit10->setFocus();
    if (datenbank->Sprachen->active())
        datenbank->Sprachen->setIndexFieldNames(QStringLiteral("Sprache"));
}

void TFuehrungen::Gruppennamenverlassen()
{
    // Runs on leaving the field, on Return and once more on closing, so repeated calls with an
    // unchanged name are normal.
    if (!Schreibrecht(Modul::Fuehrungen) || !tour()->active() || tour()->isEmpty())
        return;
    // The key chosen in the search box goes along with the text, because the same name can belong
    // to several addresses.
    const int gewaehlt = Gruppennamenedit->getzaehler();
    // The address picker lists the addresses matching a typed name.
    const Gruppenauswahl auswahl = Gruppenauswahldialog(this);
    // The rules are in the free function of the same name; the leading :: keeps the method from
    // calling itself. The result says what remains to be done in the window, such as a changed
    // text, the focus or new contacts.
    const Gruppennamenergebnis e = ::Gruppennamenverlassen(Gruppennamenedit->text(), gewaehlt,
                                                           DBCheckBox5->isChecked(), gruppe, auswahl);
    if (e.feldtext != Gruppennamenedit->text())
        Gruppennamenedit->setText(e.feldtext);
    if (e.fokusinsfeld)
        Gruppennamenedit->setFocus();
    if (e.maskeanpassen || e.gruppeentfernt)
        Gruppendetailseinblenden(!e.gruppeentfernt && tour()->value(QStringLiteral("gruppennr")).toInt() > 0);
    if (e.kontaktefuellen)
        Ansprechpartnerlistefuellen();
    Felderanzeigen();
}

void TFuehrungen::keyPressEvent(QKeyEvent *ereignis)
{
    // Return and Enter move on to the next field instead of reaching QDialog, where they could
    // press a default button. They arrive here only when the control with the focus has not used
    // them up itself.
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        QWidget *fokus = QApplication::focusWidget();
        if (fokus != DBMemo1 && fokus != GuideBemerkungen)
            focusNextChild();
        return;
    }
    if (ereignis->key() == Qt::Key_Escape) {
        // Escape takes the way of the close button, so it meets the same questions and checks.
        close();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TFuehrungen::closeEvent(QCloseEvent *ereignis)
{
    // Without the right to write there is nothing to ask and nothing to save, so the window closes
    // at once.
    if (!Schreibrecht(Modul::Fuehrungen)) {
        ereignis->accept();
        return;
    }
    Tabelle *f = tour();
    // 1. A name typed just before closing is handled first.
    Gruppennamenverlassen();
    // An earlier attempt to close may have set the flag and then left the window open. The
    // questions below decide about it anew.
    abbruch = false;
    // Input still standing in a field has to reach the records now, or the questions and the
    // saving below would pass it over.
    eingabenUebernehmen();

    // 2. The questions.
    Schliessangaben angaben = Schliessangabenlesen(neu, einfachemaske);
    // Passed as a function, so the required fields are checked only if the questions get that far.
    // A result of 0 or more stands for a missing field.
    angaben.pflichtfelderfehlen = [this] { return Pflichtfelderpruefen(this, windowTitle()) >= 0; };
    // A change to the address counts as much as one to the tour; any of the three flags is enough
    // to bring up the questions about saving.
    angaben.geaendert = Datengeaendert || gruppe.GruppenDatengeaendert || gruppe.Datengeaendert;
    const Schliessergebnis ergebnis = Schliessfragenstellen(angaben, Datengeaendert, leeresangebotloeschen);
    abbruch = ergebnis.abbruch;
    // The window stays open, but the steps below are skipped only when nachbereitungauslassen says
    // so. Otherwise the tour can still be saved although the window does not close.
    if (ergebnis.offenlassen) {
        ereignis->ignore();
        if (ergebnis.nachbereitungauslassen)
            return;
    }

    // 3. Saving, with the times of the boxes checked first.
    if (!abbruch) {
        Fuehrungsspeicherung z;
        const QDateTime von = f->value(QStringLiteral("von")).toDateTime();
        // The typed times need a day to stand on. It is the day of the start, or today for a tour
        // that has none.
        const QDate tag = von.isValid() ? von.date() : Heute();
        // All three boxes are checked before any of them is used. The first one that cannot be
        // read gets the focus and the window stays open; an empty box passes and is dealt with
        // further down.
        for (QComboBox *box : {ankunftszeitbox, beginnzeitbox, endezeitbox}) {
            if (!box->currentText().trimmed().isEmpty() && !Zeittextlesen(box->currentText())) {
                Meldungen::info(QStringLiteral("Bitte geben Sie eine gültige Uhrzeit ein!"));
                box->setFocus();
                ereignis->ignore();
                return;
            }
        }
        // An empty box gives no time at all. The others are placed on the same day, so that they
        // can be compared with each other.
        const auto zeit = [&](QComboBox *box) {
            return box->currentText().trimmed().isEmpty() ? QDateTime() : Uhrzeitauswahllesen(box, tag);
        };
        z.ankunft = zeit(ankunftszeitbox);
        z.von = zeit(beginnzeitbox);
        z.bis = zeit(endezeitbox);
        // A new tour without topic or times would have no place on the board.
        if (neu && tour()->value(QStringLiteral("themennr")).toInt() <= 0) {
            Meldungen::info(QStringLiteral("Bitte ein Thema wählen."));
            ThemenComboBox->setFocus();
            ereignis->ignore();
            return;
        }
        // Only a new tour is refused without its times; an existing one may be saved with an empty
        // box. The focus goes to the start if that is the one missing, otherwise to the end.
        if (neu && (!z.von.isValid() || !z.bis.isValid())) {
            Meldungen::info(QStringLiteral("Bitte geben Sie eine gültige Uhrzeit ein!"));
            (z.von.isValid() ? endezeitbox : beginnzeitbox)->setFocus();
            ereignis->ignore();
            return;
        }
        // Both times lie on the same day here, so 16:00 to 15:00 is refused, while equal times
        // pass. A missing start or end makes no comparison possible and is let through.
        if (z.von.isValid() && z.bis.isValid() && z.bis < z.von) {
            Meldungen::info(QStringLiteral("Das Ende der Führung liegt vor ihrem Beginn."));
            endezeitbox->setFocus();
            ereignis->ignore();
            return;
        }
        // The flags raised by the handlers, the values on opening and the snapshots go into one
        // record for the saving. Datengeaendert in it is read back afterwards, so the saving can
        // change what the opener is told.
        z.Datengeaendert = Datengeaendert;
        z.GruppenDatengeaendert = gruppe.GruppenDatengeaendert || gruppe.Datengeaendert;
        z.themageaendert = themageaendert;
        z.guidegeaendert = guidegeaendert;
        z.startdate = startdate;
        z.neu = neu;
        z.startbuchungsnr = startbuchungsnr;
        z.HIS = HIS.get();
        z.His2 = His2.get();
        // When the saving fails the window stays open with its input, and the snapshots are kept
        // for the next attempt. They are dropped only after a success.
        if (!Fuehrungspeichern(z)) {
            ereignis->ignore();
            return;
        }
        Datengeaendert = z.Datengeaendert || gruppe.Datengeaendert;
        HIS.reset();
        His2.reset();
    }

    // 4. The type-ahead cursor back to its full contents.
    Tabelle *g2 = datenbank->Gruppen2;
    // The search field has set its own range and index on this shared cursor, so both are taken
    // back for the next user. The controls are detached meanwhile to avoid a redraw at each step.
    if (g2->active()) {
        g2->disableControls();
        try {
            g2->cancelRange();
            g2->setIndexFieldNames(QString());
            g2->refresh();
        } catch (const Datenbankfehler &) {
        }
        g2->enableControls();
    }
    // A refused close leaves the window in use, and its clock goes on.
    if (ereignis->isAccepted())
        Timer1->stop();
}

// ---- The opener ---------------------------------------------------------------------------

namespace {

// The common way for existing and new tours: it places the cursor, remembers the state of the
// tour, runs the window and settles an abort. If the tour is not found, the result comes back
// without its key and without geoeffnet being set.
Fuehrungsfensterergebnis oeffnen(int fuehrung, bool neu, const QString &buchungsnr, QWidget *oeffner)
{
    Fuehrungsfensterergebnis ergebnis;
    ergebnis.neu = neu;
    datenbank->FuehrungenSplitfueralleuebernehmen = false;
    Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable;
    if (kontakte->active())
        kontakte->cancelRange();
    Tabelle *f = datenbank->Fuehrungen;
    if (!f->active())
        f->open();
    // Range and index are reset so that the search covers all tours and not the section another
    // window was working on.
    f->cancelRange();
    f->setIndexFieldNames(QStringLiteral("Zaehler"));
    if (!f->locate(QStringLiteral("zaehler"), fuehrung))
        return ergebnis;
    ergebnis.zaehler = fuehrung;
    // A tour that a window below shows already is not opened a second time.
    static QSet<int> offen;
    // Two windows on one tour would work on the same record of the shared cursor, and the first
    // would continue with what the second left behind.
    if (offen.contains(fuehrung)) {
        Meldungen::info(QStringLiteral("Dieses Angebot ist bereits in einem anderen Fenster geöffnet."));
        return ergebnis;
    }
    offen.insert(fuehrung);
    // Takes the key out again on each way out of the function, an exception included. A key left
    // behind would block the tour until the program ends.
    const auto freigeben = qScopeGuard([fuehrung] { offen.remove(fuehrung); });
    // Both are set up before the window exists, because its constructor already writes to the
    // tour, for example a missing arrival. An abort can thus take back these corrections too.
    const Fuehrungsstand stand = Fuehrungsstandlesen();
    const Fuehrungsaenderungen aenderungen(fuehrung);

    {
        // The window lives only inside this block. It is gone before the tour is restored or
        // deleted below, so none of its handlers reacts to that.
        TFuehrungen fenster;
        if (neu) {
            // The constructor has already opened the tour with neu set to false. The flag is
            // therefore set afterwards, and the price is worked out again as for a new tour.
            fenster.neu = true;
            fenster.preisberechnen(true, true);
        }
        Meldungen::zeigeModalStatt(fenster, oeffner);
        ergebnis.geoeffnet = true;
        ergebnis.abbruch = fenster.abbruch;
        ergebnis.Datengeaendert = fenster.Datengeaendert;
        ergebnis.leeresangebotloeschen = fenster.leeresangebotloeschen;
    }

    if (!ergebnis.abbruch) {
        // oeffnen leaves the record open for editing. If the window has not ended that by its own
        // saving, it is posted now, so that the next user of the cursor finds the record at rest.
        if (f->state() != Zustand::Anzeigen)
            Datensatzspeichern(f);
        return ergebnis;
    }
    Tabelle *gruppen = datenbank->Gruppen;
    // A change of the address that is still open belongs to the input just given up, so it is
    // dropped and not posted.
    if (gruppen->active() && gruppen->state() != Zustand::Anzeigen)
        gruppen->cancel();
    if (neu) {
        // The number is returned by its text, so it goes back only while it is still the last one
        // this program took. After that the new tour itself is deleted.
        Buchungsnummerzurueckgeben(buchungsnr);
        if (kontakte->active())
            kontakte->cancelRange();
        ergebnis.geloescht = Fuehrungloeschen(fuehrung);
    } else {
        // An existing tour goes back to the state read before the window opened; the record of
        // changes tells the function what has been written since then.
        Fuehrungsstandwiederherstellen(fuehrung, stand, aenderungen.geschrieben());
    }
    return ergebnis;
}

} // namespace

Fuehrungsfensterergebnis Fuehrungsfensteroeffnen(int fuehrung, QWidget *oeffner)
{
    // An existing tour has taken no booking number for this window, so there is none to give back
    // after an abort and the text stays empty.
    return oeffnen(fuehrung, false, {}, oeffner);
}

Fuehrungsfensterergebnis Fuehrungsfensteroeffnen(const Fuehrungsvorgaben &vorgaben, QWidget *oeffner)
{
    // Asked before the tour is created, because creating it already writes a record and may take a
    // booking number.
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return {};
    QString buchungsnr;
    const int fuehrung = Fuehrunganlegen(vorgaben, &buchungsnr);
    // Without a tour there is no window to open. The result says only that a new one was wanted,
    // and geoeffnet keeps its initial value.
    if (fuehrung <= 0) {
        Fuehrungsfensterergebnis ergebnis;
        ergebnis.neu = true;
        return ergebnis;
    }
    return oeffnen(fuehrung, true, buchungsnr, oeffner);
}
