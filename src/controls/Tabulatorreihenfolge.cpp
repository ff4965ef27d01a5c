/*
 * Runs a modal-style dialog that ticks mandatory fields and picks the colour marking them. The
 * opener must set Comp and Fenstername first, because the first show event reads both to build the
 * list and restore its stored ticks. Ticks live only in the list items until speichern hands them
 * over, whereas the colour lives in Globalkonfig and is stored as soon as it changes, so closing
 * with the cancel button leaves a colour change in place. A negative colour value means that no
 * marking is wanted, and the check box, the button and its swatch are all derived from it.
 */
#include "controls/Tabulatorreihenfolge.h"

#include "common/Farben.h"
#include "common/Feldreihenfolge.h"
#include "common/Meldungen.h"
#include "common/Pflichtfelder.h"
#include "data/Tools.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The exception is turned into a message here because the callers are slots, and nothing may be
// thrown through Qt's event loop. After a failure the new value still holds in Globalkonfig.
void einstellungenSpeichern()
{
    try {
        Konfigurationspeichern();
    } catch (const Konfigurationsfehler &fehler) {
        Meldungen::fehler(QString::fromUtf8(fehler.what()));
    }
}

} // namespace

TTabreihenfolge::TTabreihenfolge(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Pflichtfelder"));
    GroupBox1 = new QGroupBox(QStringLiteral("Gruppendaten"), this);
    CheckListBox1 = new QListWidget(GroupBox1);
    Label1 = new QLabel(QStringLiteral("X: Pflichtfelder"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Pflichfelder anzeigen mit folgender Farbe:"), this);
    Farbbutton = new QPushButton(this);
    Farbbutton->setToolTip(QStringLiteral("Pflichtfeldmarkierungsfarbe ändern"));
    Speichernbutton = new QPushButton(QStringLiteral("&speichern"), this);
    Abbruchbutton = new QPushButton(QStringLiteral("&Arbbruch"), this);

    auto *gruppe = new QVBoxLayout(GroupBox1);
    gruppe->addWidget(CheckListBox1);
    auto *farbe = new QHBoxLayout;
    farbe->addWidget(CheckBox1);
    farbe->addWidget(Farbbutton);
    farbe->addStretch();
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(Speichernbutton);
    knoepfe->addWidget(Abbruchbutton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(Label1);
    layout->addLayout(farbe);
    layout->addLayout(knoepfe);

    connect(CheckBox1, &QCheckBox::clicked, this, &TTabreihenfolge::farbschalterGeklickt);
    connect(Farbbutton, &QPushButton::clicked, this, &TTabreihenfolge::farbeWaehlen);
    connect(Speichernbutton, &QPushButton::clicked, this, &TTabreihenfolge::speichern);
    connect(Abbruchbutton, &QPushButton::clicked, this, &QDialog::reject);
    farbknopfZeichnen();
}

void TTabreihenfolge::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // A dialog can get several show events; rebuilding the list on a later one would discard ticks
    // not yet saved.
    if (!m_aktiviert) {
        m_aktiviert = true;
        aktivieren();
    }
}

void TTabreihenfolge::aktivieren()
{
    if (!Comp) {
        // Queued, because this runs inside the show event: the rejection is carried out once
        // control is back in the event loop.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    GroupBox1->setTitle(Fenstername);
    // Every visible field once, in alphabetical order.
    QStringList namen;
    for (QWidget *w : Feldsteuerelemente(Comp)) {
        const QString name = Steuerelementfeldname(w);
        // isVisibleTo asks whether the field would be visible if Comp were, so the list does not
        // depend on Comp being on screen. Several controls bound to one field give a single entry.
        if (w->isVisibleTo(Comp) && !namen.contains(name))
            namen << name;
    }
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    CheckListBox1->clear();
    for (const QString &name : namen) {
        auto *eintrag = new QListWidgetItem(name, CheckListBox1);
        eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
        eintrag->setCheckState(Qt::Unchecked);
    }

    CheckBox1->setChecked(Globalkonfig.pflichtfeldmarkierungsfarbe >= 0);
    // setChecked does not emit clicked, so the slot is called by hand to bring the button and its
    // swatch into line with the box.
    farbschalterGeklickt();

    if (CheckListBox1->count() == 0)
        return;
    // The ticks follow the field names, so fields added or removed since the
    // list was saved do not shift them.
    for (const Feldeintrag &eintrag : Feldreihenfolgelesen(Fenstername)) {
        if (!eintrag.benoetigt)
            continue;
        // A stored name without a matching item finds nothing and is passed over; names must match
        // in case as well.
        const QList<QListWidgetItem *> treffer = CheckListBox1->findItems(eintrag.feld, Qt::MatchExactly);
        for (QListWidgetItem *item : treffer)
            item->setCheckState(Qt::Checked);
    }
    CheckListBox1->setCurrentRow(0);
    CheckListBox1->setFocus();
}

// Clearing the box drops the colour at once. Ticking it only enables the button: the value stays
// -1, and the swatch transparent, until farbeWaehlen sets a colour.
void TTabreihenfolge::farbschalterGeklickt()
{
    if (!CheckBox1->isChecked()) {
        Globalkonfig.pflichtfeldmarkierungsfarbe = -1;
        einstellungenSpeichern();
    }
    Farbbutton->setEnabled(CheckBox1->isChecked());
    farbknopfZeichnen();
}

void TTabreihenfolge::farbeWaehlen()
{
    const int farbe = Globalkonfig.pflichtfeldmarkierungsfarbe;
    // With no colour set the dialog starts from white; cancelling it leaves the stored value as it
    // was.
    QColorDialog dialog(farbe >= 0 ? TColorzuQColor(TColor(farbe)) : QColor(Qt::white), this);
    if (Meldungen::zeigeModal(dialog) != QDialog::Accepted)
        return;
    Globalkonfig.pflichtfeldmarkierungsfarbe = int(QColorzuTColor(dialog.currentColor()));
    einstellungenSpeichern();
    farbknopfZeichnen();
}

// Must be called after each change of the colour value, since the icon is a painted copy and does
// not follow it.
void TTabreihenfolge::farbknopfZeichnen()
{
    const int farbe = Globalkonfig.pflichtfeldmarkierungsfarbe;
    QPixmap muster(32, 16);
    muster.fill(farbe >= 0 ? TColorzuQColor(TColor(farbe)) : QColor(Qt::transparent));
    Farbbutton->setIcon(QIcon(muster));
}

void TTabreihenfolge::speichern()
{
    QList<Feldeintrag> eintraege;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem *eintrag = CheckListBox1->item(i);
        eintraege.append({eintrag->text(), eintrag->checkState() == Qt::Checked});
    }
    QString fehler;
    if (!Feldreihenfolgeschreiben(Fenstername, eintraege, fehler)) {
        Meldungen::fehler(QStringLiteral("Die Pflichtfelder konnten nicht gespeichert werden.\n%1").arg(fehler));
        // Returning before accept keeps the dialog open with its ticks, so the user can try again.
        return;
    }
    accept();
}
