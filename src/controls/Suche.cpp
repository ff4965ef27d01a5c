/*
 * Builds a filter condition from one or two rows of field, operator and value, then applies it to
 * a table or leaves it as text for the caller. Suchtabelle has to be set before the dialog is
 * shown, because showEvent() fills the field lists from it and resets the inputs. OK and Enter
 * lead to ok(), which has kriterium() read the rows, joins their conditions in Filterstring and
 * calls filtern() unless sql or nichtfiltern is set. A failure on the way arrives in ok() as an
 * exception and keeps the dialog open.
 */
#include "controls/Suche.h"

#include "common/Meldungen.h"
#include "controls/Bedingungstexte.h"
#include "data/Feldtitel.h"
#include "data/Tabelle.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {
// The position in this list is the operator: kriterium() casts the chosen index to Filteroperator,
// so the texts must stand in the order of that enum. "ist gleich" must stay at index 0, which the
// wildcard handlers select.
const QStringList kOperatoren{QStringLiteral("ist gleich"), QStringLiteral("ist ungleich"),
                              QStringLiteral("ist größer"), QStringLiteral("ist kleiner"),
                              QStringLiteral("ist leer"), QStringLiteral("ist nicht leer")};
} // namespace

TSuchen::TSuchen(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Filterdialog"));
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    Edit1 = new QLineEdit(this);
    keinzweitesKriterium = new QRadioButton(QStringLiteral("&kein zweites Filterkriterium"), this);
    undKriterium = new QRadioButton(QStringLiteral("&und"), this);
    oderKriterium = new QRadioButton(QStringLiteral("&oder"), this);
    ComboBox3 = new QComboBox(this);
    ComboBox4 = new QComboBox(this);
    Edit2 = new QLineEdit(this);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    AbbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
    ComboBox2->addItems(kOperatoren);
    ComboBox4->addItems(kOperatoren);
    // Enter confirms wherever the focus is; the buttons do not take it.
    OKButton->setAutoDefault(false);
    AbbruchButton->setAutoDefault(false);

    auto *kriterien = new QGroupBox(QStringLiteral("Kriterien"), this);
    auto *gitter = new QGridLayout(kriterien);
    gitter->addWidget(new QLabel(QStringLiteral("Feld:"), kriterien), 0, 0);
    gitter->addWidget(ComboBox1, 0, 1);
    gitter->addWidget(ComboBox2, 0, 2);
    gitter->addWidget(new QLabel(QStringLiteral("Wert:"), kriterien), 0, 3);
    gitter->addWidget(Edit1, 0, 4);
    auto *verknuepfung = new QHBoxLayout;
    verknuepfung->addWidget(keinzweitesKriterium);
    verknuepfung->addWidget(undKriterium);
    verknuepfung->addWidget(oderKriterium);
    verknuepfung->addStretch();
    gitter->addLayout(verknuepfung, 1, 0, 1, 5);
    gitter->addWidget(new QLabel(QStringLiteral("Feld:"), kriterien), 2, 0);
    gitter->addWidget(ComboBox3, 2, 1);
    gitter->addWidget(ComboBox4, 2, 2);
    gitter->addWidget(new QLabel(QStringLiteral("Wert:"), kriterien), 2, 3);
    gitter->addWidget(Edit2, 2, 4);

    auto *hinweis = new QGroupBox(QStringLiteral("Hinweis"), this);
    auto *hinweislayout = new QVBoxLayout(hinweis);
    hinweislayout->addWidget(new QLabel(QStringLiteral("Verwenden Sie * für eine beliebige Zeichenkette"), hinweis));

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(AbbruchButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kriterien);
    layout->addWidget(hinweis);
    layout->addLayout(knoepfe);

    // A "*" in a value is the wildcard of "ist gleich".
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &text) {
        // textEdited comes only from the user's typing, so the clear() calls in showEvent() do not
        // get here.
        if (text.contains(QLatin1Char('*')))
            ComboBox2->setCurrentIndex(0);
    });
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text.contains(QLatin1Char('*')))
            ComboBox4->setCurrentIndex(0);
    });
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    connect(keinzweitesKriterium, &QRadioButton::toggled, this, [this](bool kein) {
        ComboBox3->setEnabled(!kein);
        ComboBox4->setEnabled(!kein);
        Edit2->setEnabled(!kein);
    });
    // Has to follow the connection above: the button starts unchecked, so this call emits toggled
    // and disables the second row.
    keinzweitesKriterium->setChecked(true);
    connect(OKButton, &QPushButton::clicked, this, &TSuchen::ok);
    connect(AbbruchButton, &QPushButton::clicked, this, &TSuchen::reject);
}

void Feldauswahlfuellen(QComboBox *box, const Datenmenge &menge, const QStringList &felder)
{
    box->clear();
    for (const Feldangebot &angebot : Feldangebote(menge, felder))
        box->addItem(angebot.titel, angebot.feld);
}

void TSuchen::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    if (!Suchtabelle)
        return;
    // Only the field boxes are refilled. The operator boxes keep their entries, including those a
    // caller has added, and just go back to the first one.
    for (QComboBox *box : {ComboBox1, ComboBox3})
        Feldauswahlfuellen(box, *Suchtabelle, Suchtabelle->fieldNames());
    for (QComboBox *box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        box->setCurrentIndex(0);
    Edit1->clear();
    Edit2->clear();
    keinzweitesKriterium->setChecked(true);
    abbruch = true;
    Edit1->setFocus();
}

void TSuchen::keyPressEvent(QKeyEvent *ereignis)
{
    switch (ereignis->key()) {
    // A combo box with the focus takes F4 itself to open its list, so the key cancels only from
    // the other controls.
    case Qt::Key_F4: reject(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: ok(); break;
    default: QDialog::keyPressEvent(ereignis);
    }
}

bool TSuchen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Objects only to a lone "*"; a value such as "Mei*" passes. The event still goes on, so the
    // focus moves and the text stays as typed.
    if (ereignis->type() == QEvent::FocusOut && (objekt == Edit1 || objekt == Edit2)
        && static_cast<QLineEdit *>(objekt)->text() == QStringLiteral("*"))
        Meldungen::info(QStringLiteral("Dieses Suchkriterium ist nicht zulässig."));
    return QDialog::eventFilter(objekt, ereignis);
}

void TSuchen::reject()
{
    // Qt calls reject() for Escape and for closing the window too, so setting the flag here covers
    // these as well as F4 and the button.
    abbruch = true;
    QDialog::reject();
}

Filterkriterium TSuchen::kriterium(const QComboBox *feld, const QComboBox *op, const QLineEdit *wert) const
{
    const QString name = feld->currentData().toString();
    const int index = Suchtabelle->feldindex(name);
    // A field that is not found counts as text. qBound turns index -1 (nothing chosen) into 0 and
    // caps the index at EnthaeltNicht, the highest operator accepted. Suchtabelle must not be null
    // here, which ok() checks first.
    return {name, index >= 0 ? Suchtabelle->spalte(index).art : Feldart::Text,
            Filteroperator(qBound(0, op->currentIndex(), int(Filteroperator::EnthaeltNicht))), wert->text()};
}

void TSuchen::ok()
{
    if (!Suchtabelle)
        return;
    abbruch = false;
    sql = false;
    Filterstring.clear();
    Suchtabelle->disableControls();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Undoes the two calls above on every way out, including the return after an error; otherwise
    // the controls would stay disabled and the wait cursor would remain.
    const auto zurueck = qScopeGuard([this] {
        QGuiApplication::restoreOverrideCursor();
        Suchtabelle->enableControls();
    });
    try {
        const Verbindung &verbindung = *Suchtabelle->verbindung();
        const Filterkriterium erstes = kriterium(ComboBox1, ComboBox2, Edit1);
        Filterstring = Filterbedingung(verbindung, erstes);
        // The first operator alone decides this; the second row has no influence on sql.
        sql = IstSQLBedingung(erstes.op);
        if (!keinzweitesKriterium->isChecked())
            Filterstring += (undKriterium->isChecked() ? QStringLiteral("and") : QStringLiteral("or"))
                            + Filterbedingung(verbindung, kriterium(ComboBox3, ComboBox4, Edit2));
        // An SQL condition is not set as the dataset's filter even when nichtfiltern is false; the
        // caller finds it in Filterstring.
        if (!sql && !nichtfiltern)
            filtern();
    } catch (const Datenbankfehler &fehler) {
        // The dialog stays open so that the condition can be corrected.
        abbruch = true;
        Meldungen::fehler(fehler.text());
        return;
    }
    accept();
}

void TSuchen::filtern()
{
    auto *tabelle = qobject_cast<Tabelle *>(Suchtabelle);
    if (!tabelle)
        throw Datenbankfehler(QStringLiteral("Diese Liste kann nicht gefiltert werden."));
    // The text goes in before the filter is switched on, so that switching it on does not use an
    // earlier condition.
    tabelle->setFilter(Filterstring);
    tabelle->setFiltered(true);
}
