/*
 * Edits one activity directly in the current record of the shared table, which must be positioned
 * before the window is made. The Datenbindung links the input fields to the record's columns;
 * anzeigen fills the texts derived from it and runs again whenever a field or the table reports a
 * change. Saving happens in done, through which every way of closing the dialog passes. The write
 * right is asked twice: the constructor locks the fields by it, and done discards open changes
 * without it.
 */
#include "resources/Aktivitaeten.h"

#include "app/Info.h"
#include "common/Datenbindung.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "controls/Listenstatusleiste.h"
#include "controls/Textbefehle.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tabelle.h"
#include "data/Tools.h"
#include "resources/Aktivitaetsregeln.h"
#include "tours/Fuehrungslistenregeln.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

TAktivitaeten::TAktivitaeten(QWidget *eltern) : QDialog(eltern), m_bindung(new Datenbindung(this))
{
    setObjectName(QStringLiteral("Aktivitaeten"));
    setWindowTitle(QStringLiteral("Aktivität bearbeiten"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);

    auto *menue = new QMenuBar(this);
    QMenu *bearbeiten = menue->addMenu(QStringLiteral("&Bearbeiten"));
    // cut, copy and paste act on the focused one of name, place and remarks
    const Bearbeitenaktionen textbefehle = Bearbeitenmenuefuellen(bearbeiten, [this] { return textfeld(); });
    AusschneidenAktion = textbefehle.ausschneiden;
    KopierenAktion = textbefehle.kopieren;
    EinfuegenAktion = textbefehle.einfuegen;
    UeberAktion = menue->addMenu(QStringLiteral("?"))->addAction(QStringLiteral("&über"));

    auto *leiste = new QToolBar(this);
    SchliessenAktion = leiste->addAction(QStringLiteral("Fenster schließen"));
    leiste->addSeparator();
    // The buttons trigger the menu's actions, so both ways run the same command, and a disabled
    // action does nothing from here either.
    leiste->addAction(QStringLiteral("ausschneiden"), this, [this] { AusschneidenAktion->trigger(); });
    leiste->addAction(QStringLiteral("kopieren"), this, [this] { KopierenAktion->trigger(); });
    leiste->addAction(QStringLiteral("einfügen"), this, [this] { EinfuegenAktion->trigger(); });

    Aktivitaetbox = new QGroupBox(QStringLiteral("Aktivität"), this);
    Aktivitaetbox->setObjectName(QStringLiteral("Aktivitaetbox"));
    Nameedit = new QLineEdit(Aktivitaetbox);
    Nameedit->setObjectName(QStringLiteral("Nameedit"));
    Standortedit = new QLineEdit(Aktivitaetbox);
    Standortedit->setObjectName(QStringLiteral("Standortedit"));
    Beginnedit = new QDateTimeEdit(Aktivitaetbox);
    Beginnedit->setObjectName(QStringLiteral("Beginnedit"));
    Endeedit = new QDateTimeEdit(Aktivitaetbox);
    Endeedit->setObjectName(QStringLiteral("Endeedit"));
    for (QDateTimeEdit *z : {Beginnedit, Endeedit})
        z->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    Beginnlabel = new QLabel(Aktivitaetbox);
    Endelabel = new QLabel(Aktivitaetbox);
    Bemerkungenmemo = new QPlainTextEdit(Aktivitaetbox);
    Bemerkungenmemo->setObjectName(QStringLiteral("Bemerkungenmemo"));
    auto *formular = new QFormLayout(Aktivitaetbox);
    formular->addRow(QStringLiteral("Name:"), Nameedit);
    formular->addRow(QStringLiteral("Standort:"), Standortedit);
    formular->addRow(Beginnlabel, Beginnedit);
    formular->addRow(Endelabel, Endeedit);
    formular->addRow(Bemerkungenmemo);

    Statusleiste = new Listenstatusleiste(this);
    Panel3 = new QLabel(Statusleiste);
    Statusleiste->addWidget(Panel3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menue);
    layout->addWidget(leiste);
    layout->addWidget(Aktivitaetbox, 1);
    layout->addWidget(Statusleiste);

    // The remarks field is left out on purpose of its kind: Return has to start a new line there,
    // while in these four it moves the focus on.
    for (QWidget *feld : std::initializer_list<QWidget *>{Nameedit, Standortedit, Beginnedit, Endeedit})
        feld->installEventFilter(this);

    connect(SchliessenAktion, &QAction::triggered, this, &QDialog::close);
    connect(UeberAktion, &QAction::triggered, this, [] { Infofensterzeigen(); });

    // Locks the whole box at once, remarks included; closing and the menu stay usable.
    Aktivitaetbox->setEnabled(Schreibrecht(Modul::Aktivitaeten));
    // Without a database the window still opens, but unbound and with empty labels; anzeigen and
    // done check for this case too.
    if (!datenbank)
        return;
    Tabelle *t = datenbank->aktivitaeten->geoeffnet();
    m_bindung->binden(Nameedit, t, QStringLiteral("name"));
    m_bindung->binden(Standortedit, t, QStringLiteral("standort"));
    m_bindung->binden(Bemerkungenmemo, t, QStringLiteral("bemerkungen"));
    m_bindung->binden(Beginnedit, t, QStringLiteral("beginn"));
    m_bindung->binden(Endeedit, t, QStringLiteral("ende"));
    Statusleiste->setDatenmenge(t);
    // This dialog is the receiver of all three connections, so Qt drops them when it is destroyed,
    // although the table lives on.
    connect(m_bindung, &Datenbindung::feldGeaendert, this, &TAktivitaeten::anzeigen);
    connect(t, &Datenmenge::geaendert, this, &TAktivitaeten::anzeigen);
    connect(t, &Datenmenge::bewegt, this, &TAktivitaeten::anzeigen);
    // The signals report only later changes, so the first display needs its own call.
    anzeigen();
}

void TAktivitaeten::anzeigen()
{
    Tabelle *t = datenbank ? datenbank->aktivitaeten : nullptr;
    // Without a current record there are no values to show; the old texts then stay.
    if (!t || !t->active() || t->isEmpty())
        return;
    Beginnlabel->setText(Aktivitaetbeginntext(ZeitpunktAusWert(t->value(QStringLiteral("beginn")))));
    Endelabel->setText(Aktivitaetendetext(ZeitpunktAusWert(t->value(QStringLiteral("ende")))));
    // The record holds only the number of the user who created it; the name is looked up at every
    // refresh.
    Panel3->setText(Fuehrungsaenderungstext(Nutzernamelesen(t->value(QStringLiteral("angelegtvonnutzernr")).toInt()),
                                            ZeitpunktAusWert(t->value(QStringLiteral("angelegtam"))),
                                            ZeitpunktAusWert(t->value(QStringLiteral("letzteaenderung"))), {}));
    Statusleiste->aktualisieren();
}

QWidget *TAktivitaeten::textfeld() const
{
    // focusWidget gives the dialog's own last focused child, so the field is still known while a
    // menu is open. For a date field or a button the result is nullptr, and the text commands get
    // no target.
    QWidget *feld = focusWidget();
    return feld == Nameedit || feld == Standortedit || feld == Bemerkungenmemo ? feld : nullptr;
}

// Return and the keypad's Enter act like Tab in the watched fields. Returning true keeps the key
// from the dialog, where it could press a default button.
bool TAktivitaeten::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

// Close button, Escape and the title bar all end here, since QDialog leads closing through reject
// to done. A return without calling the base method keeps the window open. A table that is neither
// editing nor inserting has nothing to save, and the window simply closes.
void TAktivitaeten::done(int ergebnis)
{
    Tabelle *t = datenbank ? datenbank->aktivitaeten : nullptr;
    if (t && t->active()) {
        if (!Schreibrecht(Modul::Aktivitaeten)) {
            t->cancel();
        } else if (t->state() == Zustand::Bearbeiten || t->state() == Zustand::Einfuegen) {
            // Only an end truly before the start is refused: 10:00 to 10:00 passes, 10:00 to 09:59
            // does not.
            if (ZeitpunktAusWert(t->value(QStringLiteral("ende"))) < ZeitpunktAusWert(t->value(QStringLiteral("beginn")))) {
                Meldungen::info(QStringLiteral("Das Ende der Aktivität liegt vor ihrem Beginn."));
                return;
            }
            // The time of change is set only when something was altered, so merely opening and
            // closing a record does not make it look edited. It has to be set before saving to be
            // stored with the rest.
            if (t->modified())
                t->setValue(QStringLiteral("letzteaenderung"), Jetzt());
            if (!Datensatzspeichern(t))
                return;
        }
    }
    QDialog::done(ergebnis);
}
