/*
 * Lets the user edit a mail template and choose the offers it belongs to. The constructor builds
 * the window, fills the origins and offers from the database and ticks the offers already linked
 * to m_vorlage. Row i of AngeboteListBox and entry i of Angebotestrlist belong to the same offer,
 * and saving relies on that. OK writes the changed links and sets speichern, Cancel clears it; the
 * other inputs are not written to the database here but stay in their widgets.
 */
#include "output/Mailvorlagebearbeiten.h"

#include "data/Datenbanken.h"
#include "output/Felderliste.h"
#include "output/Vorlagenmenues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Returns the widget it was given, so creating, naming and assigning fit into one expression with
// the type kept.
template<typename T>
T *benannt(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

// A vorlage of 0 or less stands for no stored template: no offer is ticked then, and
// Angebotespeichern writes nothing.
TMailvorlagenbearbeitenformular::TMailvorlagenbearbeitenformular(int vorlage, QWidget *eltern)
    : QDialog(eltern), m_vorlage(vorlage)
{
    setObjectName(QStringLiteral("Mailvorlagenbearbeitenformular"));
    setWindowTitle(QStringLiteral("E-Mailvorlage bearbeiten"));
    resize(820, 600);
    Edit1 = benannt(new QLineEdit(this), "Edit1");
    // The limit also cuts text set by code, not just typed text; the same holds for the 255
    // characters of Edit2.
    Edit1->setMaxLength(100);
    Edit2 = benannt(new QLineEdit(this), "Edit2");
    Edit2->setMaxLength(255);
    ComboBox1 = benannt(new QComboBox(this), "ComboBox1");
    AdvOfficeCheckBox1 = benannt(new QCheckBox(this), "AdvOfficeCheckBox1");
    AdvOfficeCheckBox2 = benannt(new QCheckBox(this), "AdvOfficeCheckBox2");
    auto *felder = new QFormLayout;
    felder->addRow(QStringLiteral("Name:"), Edit1);
    felder->addRow(QStringLiteral("Betreff:"), Edit2);
    felder->addRow(QStringLiteral("Herkunft:"), ComboBox1);
    felder->addRow(QStringLiteral("für Gruppen nutzen:"), AdvOfficeCheckBox1);
    felder->addRow(QStringLiteral("für Guides nutzen:"), AdvOfficeCheckBox2);

    auto *textgruppe = new QGroupBox(QStringLiteral("Vorlagentext"), this);
    Memo1 = benannt(new QPlainTextEdit(textgruppe), "Memo1");
    (new QVBoxLayout(textgruppe))->addWidget(Memo1);
    AdvGroupBox1 = benannt(new QGroupBox(QStringLiteral("Angebote"), this), "AdvGroupBox1");
    AngeboteListBox = benannt(new QListWidget(AdvGroupBox1), "AngeboteListBox");
    (new QVBoxLayout(AdvGroupBox1))->addWidget(AngeboteListBox);
    AdvGroupBox1->setToolTip(QStringLiteral("Klick auf den Rahmen: alle Angebote an- oder abwählen"));
    // A group box that is not checkable sends no clicked signal, so the dialog watches its mouse
    // events in eventFilter.
    AdvGroupBox1->installEventFilter(this);

    HTMLabel1 = benannt(new QLabel(this), "HTMLabel1");
    HTMLabel1->setWordWrap(true);
    HTMLabel1->setTextFormat(Qt::RichText);
    // As rich text the angle brackets of the sample have to be written as &lt; and &gt;, or the
    // placeholder would be taken for a tag and vanish. The link target "open" is no address; it
    // only makes the label emit linkActivated.
    HTMLabel1->setText(QStringLiteral(
        "Verwenden Sie Textbausteine in Ihren E-Mailvorlagen. Ein Textbaustein wird in spitze Klammern gesetzt, "
        "zum Beispiel &lt;ansprechpartner_name&gt;; beim Erstellen der E-Mail wird er durch den Wert des "
        "Datensatzes ersetzt (Groß- und Kleinschreibung beachten). Welche Textbausteine es gibt, sehen Sie "
        "<a href=\"open\"><u>hier</u></a>. Sind in den allgemeinen Einstellungen HTML-Mails eingeschaltet, "
        "können Sie auch HTML-Tags verwenden."));
    connect(HTMLabel1, &QLabel::linkActivated, this, [this] { Felderlistezeigen(0, QStringLiteral("fuehrungen"), this); });

    bitbtn1 = benannt(new QPushButton(QStringLiteral("&OK"), this), "bitbtn1");
    bitbtn2 = benannt(new QPushButton(QStringLiteral("&Abbrechen"), this), "bitbtn2");
    bitbtn1->setDefault(true);
    connect(bitbtn1, &QPushButton::clicked, this, &TMailvorlagenbearbeitenformular::bitbtn1Click);
    connect(bitbtn2, &QPushButton::clicked, this, &TMailvorlagenbearbeitenformular::bitbtn2Click);

    auto *oben = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    links->addLayout(felder);
    links->addWidget(textgruppe, 1);
    oben->addLayout(links, 3);
    oben->addWidget(AdvGroupBox1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(bitbtn1);
    knoepfe->addWidget(bitbtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addWidget(HTMLabel1);
    layout->addLayout(knoepfe);

    // FormCreate: the origins, and the offers with those of the template checked.
    Verbindung &v = datenbank->Connection;
    // The first entry is blank and carries an invalid value, so the user can choose no origin. The
    // others carry their zaehler as item data, which currentData() returns whatever the position
    // in the list.
    ComboBox1->addItem(QString(), QVariant());
    QSqlQuery herkunft = v.ausfuehren(QStringLiteral("select zaehler, herkunft from herkunft order by herkunft"));
    while (herkunft.next())
        ComboBox1->addItem(herkunft.value(1).toString(), herkunft.value(0));
    // The linked offers are collected once, so the loop below can look up each offer without a
    // further query.
    QSet<qint64> verknuepft;
    QSqlQuery links_ = v.ausfuehren(QStringLiteral("select angebot from mailvorlagenangebote where mailvorlage = ?"),
                                    {m_vorlage});
    while (links_.next())
        verknuepft.insert(links_.value(0).toLongLong());
    // Offers without a name are not listed. Since saving goes through the list rows only, links to
    // such offers stay untouched.
    QSqlQuery angebote = v.ausfuehren(
        QStringLiteral("select zaehler, name from angebote where name is not null and name <> '' order by name"));
    while (angebote.next()) {
        auto *eintrag = new QListWidgetItem(angebote.value(1).toString(), AngeboteListBox);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(m_vorlage > 0 && verknuepft.contains(angebote.value(0).toLongLong()) ? Qt::Checked
                                                                                                     : Qt::Unchecked);
        // Appended in the same pass as the list row, which keeps both indexes equal. Sorting the
        // list, or adding or removing a row on one side only, would save links to the wrong
        // offers.
        Angebotestrlist << angebote.value(0);
    }
}

void TMailvorlagenbearbeitenformular::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    Edit1->setFocus();
}

// The click is handled in passing and the event still goes on to the base class, so the group box
// gets it as usual.
bool TMailvorlagenbearbeitenformular::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == AdvGroupBox1 && ereignis->type() == QEvent::MouseButtonRelease)
        AdvGroupBox1Click();
    return QDialog::eventFilter(objekt, ereignis);
}

// The rows switch together, whatever their single states. markieren holds what the next click will
// do and flips each time, so two clicks in a row first set all and then clear all, or the reverse.
void TMailvorlagenbearbeitenformular::AdvGroupBox1Click()
{
    for (int i = 0; i < AngeboteListBox->count(); ++i)
        AngeboteListBox->item(i)->setCheckState(markieren ? Qt::Checked : Qt::Unchecked);
    markieren = !markieren;
}

// Compares each row with the database and writes only the differences: ticked without a link
// inserts, unticked with a link deletes, the other two cases do nothing. Saving twice therefore
// creates no second link.
void TMailvorlagenbearbeitenformular::Angebotespeichern(int vorlage)
{
    if (vorlage <= 0)
        return;
    Verbindung &v = datenbank->Connection;
    for (int i = 0; i < AngeboteListBox->count(); ++i) {
        // value(i) gives an invalid value beyond the end of the list, which converts to 0 and is
        // skipped like a key that is not positive.
        const QVariant angebot = Angebotestrlist.value(i);
        if (angebot.toLongLong() <= 0)
            continue;
        const bool an = AngeboteListBox->item(i)->checkState() == Qt::Checked;
        const bool da = v.einzelwert(QStringLiteral("select zaehler from mailvorlagenangebote"
                                                    " where mailvorlage = ? and angebot = ?"),
                                     {vorlage, angebot})
                            .isValid();
        if (an && !da)
            v.ausfuehren(QStringLiteral("insert into mailvorlagenangebote (mailvorlage, angebot) values (?, ?)"),
                         {vorlage, angebot});
        else if (!an && da)
            v.ausfuehren(QStringLiteral("delete from mailvorlagenangebote where mailvorlage = ? and angebot = ?"),
                         {vorlage, angebot});
    }
    // Runs once after the loop, even when no link changed, so the template menus are refilled from
    // the stored state.
    Mailvorlagenmenuefuellen();
}

void TMailvorlagenbearbeitenformular::bitbtn1Click()
{
    // The flag and the links are set before accept(), which closes the dialog: code continuing
    // after it finds both in place.
    speichern = true;
    Angebotespeichern(m_vorlage);
    accept();
}

void TMailvorlagenbearbeitenformular::bitbtn2Click()
{
    // The ticks changed in the list are simply dropped, since nothing is written before OK.
    speichern = false;
    reject();
}
