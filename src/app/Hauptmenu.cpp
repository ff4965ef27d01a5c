/*
 * Builds the main window and runs the whole login sequence inside its constructor: connection
 * data, connection, sign-on, settings, rights. An early return there leaves either m_beendet set
 * or Benutzerangemeldet false, and the program start reads both before it goes on. Once shown,
 * each button opens a module window, activation refreshes reservations and reminders, and a timer
 * drives the clock and the blinking buttons. Globalkonfig, Benutzerangemeldet and the pointer
 * datenbank are shared with the rest of the program. Closing stores the user name and emits
 * geschlossen().
 */
#include "app/Hauptmenu.h"

#include "addresses/Gruppenliste2.h"
#include "admin/Benutzerverwaltung.h"
#include "admin/Datenbankabfrage.h"
#include "admin/Erinnerungen.h"
#include "admin/Konfigfenster.h"
#include "admin/Reservierung.h"
#include "app/Anmeldungen.h"
#include "app/Kennwortaenderung.h"
#include "app/Weihnacht.h"
#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Sitzung.h"
#include "common/Uhr.h"
#include "controls/Ribbon.h"
#include "controls/Shader.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Datenbankverbindungsdaten.h"
#include "data/IniDatei.h"
#include "data/Tools.h"
#include "resources/Kalender.h"
#include "resources/TRaumplanung.h"
#include "resources/Aktivitaetsplanung.h"
#include "resources/Infoforum.h"
#include "resources/Guidelist.h"
#include "resources/Raeume.h"
#include "tours/Fuehrungsliste.h"
#include "tours/TPlanung.h"
#include "tours/Themenliste.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Keeps the image a second time in the property "bild", because blinken() replaces the visible
// icon and needs the original to put it back.
QToolButton *symbolknopf(QWidget *eltern, QStyle::StandardPixmap bild, const QString &hinweis)
{
    auto *knopf = new QToolButton(eltern);
    knopf->setIcon(Symbolbild(eltern->style()->standardIcon(bild), 32));
    knopf->setIconSize(QSize(32, 32));
    knopf->setToolTip(hinweis);
    knopf->setAutoRaise(true);
    knopf->setProperty("bild", knopf->icon());
    return knopf;
}

// A blinking button keeps its place (the buttons to its right would jump):
// its image alternates with an empty one of the same size. Not blinking, it
// shows its image.
void blinken(QToolButton *knopf, bool an)
{
    // The property "blinkaus" remembers the phase between calls. It is unset at first and reads as
    // false, so with an = true the first call shows the empty image, the second the real one, the
    // third the empty one again. With an = false the result is false whatever the phase was, so a
    // button never stays blank.
    const bool aus = an && !knopf->property("blinkaus").toBool();
    knopf->setProperty("blinkaus", aus);
    if (!aus) {
        knopf->setIcon(knopf->property("bild").value<QIcon>());
        return;
    }
    QPixmap leer(knopf->iconSize());
    leer.fill(Qt::transparent);
    knopf->setIcon(QIcon(leer));
}
} // namespace

THauptmenue::THauptmenue(QWidget *eltern) : QWidget(eltern)
{
    setWindowTitle(QStringLiteral("Hauptmenü"));
    // Qt::Window makes this a window of its own even if a parent is given; the other flags leave
    // it minimise and close buttons and a fixed frame.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(682, 487);

    AdvReflectionLabel1 = new QLabel(QStringLiteral("<P align=\"center\">Velmor Verwaltungssystem</P>"), this);
    QFont titel = AdvReflectionLabel1->font();
    titel.setPointSize(titel.pointSize() + 8);
    titel.setBold(true);
    AdvReflectionLabel1->setFont(titel);
    label4 = new QLabel(this);
    label4->setAlignment(Qt::AlignCenter);
    versionslabel = new QLabel(this);
    Guidebutton = new QPushButton(QStringLiteral("&Guides"), this);
    RaeumeButton = new QPushButton(QStringLiteral("&Räume"), this);
    BildungButton = new QPushButton(QStringLiteral("&Bildungsabteilung"), this);
    GruppenButton = new QPushButton(QStringLiteral("&Gruppen"), this);
    ThemenButton = new QPushButton(QStringLiteral("&Themen"), this);
    RaumplanungButton = new QPushButton(QStringLiteral("R&aumbelegungen"), this);
    TagesButton = new QPushButton(QStringLiteral("&Kalender"), this);
    AktivitaetenButton = new QPushButton(QStringLiteral("&Div. Aktivitäten"), this);
    InfoforumButton = new QPushButton(QStringLiteral("&Info-Forum"), this);
    ErButton = symbolknopf(this, QStyle::SP_MessageBoxInformation, QStringLiteral("Erinnerungen sind vorhanden"));
    KennwortButton = symbolknopf(this, QStyle::SP_DialogResetButton, QStringLiteral("Kennwort ändern"));
    KonfigButton = symbolknopf(this, QStyle::SP_FileDialogDetailedView, QStringLiteral("Konfiguration"));
    CloseButton = symbolknopf(this, QStyle::SP_DialogCloseButton, QStringLiteral("Velmor beenden"));
    UserButton = symbolknopf(this, QStyle::SP_DirHomeIcon, QStringLiteral("Benutzerverwaltung"));
    ResButton = symbolknopf(this, QStyle::SP_MessageBoxWarning, QStringLiteral("Reservierungen sind vorhanden"));
    DBButton = symbolknopf(this, QStyle::SP_DriveHDIcon, QStringLiteral("Datenbankabfrage"));
    Shader1 = new TShader(this);
    Shader1->setMinimumHeight(28);
    Shader1->setFromColor(0x00F5E9DF);
    Shader1->setToColor(0x00D6B69F);
    Label1 = new QLabel(Shader1);
    Label2 = new QLabel(Shader1);
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The layout belongs to Shader1, so the clock on the left and the user name on the right sit
    // on the coloured bar.
    auto *leiste = new QHBoxLayout(Shader1);
    leiste->addWidget(Label1);
    leiste->addStretch();
    leiste->addWidget(Label2);

    auto *knoepfe = new QGridLayout;
    // The order of this list is the order on screen, filled row by row in two columns.
    const QList<QPushButton *> module{BildungButton, Guidebutton, RaeumeButton, RaumplanungButton,
                                      GruppenButton, ThemenButton, TagesButton, AktivitaetenButton,
                                      InfoforumButton};
    for (int i = 0; i < module.size(); ++i) {
        module.at(i)->setMinimumHeight(44);
        // Index 3 lands in row 1, column 1; the ninth button, index 8, stands alone in row 4,
        // column 0.
        knoepfe->addWidget(module.at(i), i / 2, i % 2);
    }
    auto *symbole = new QHBoxLayout;
    for (QToolButton *k : {ErButton, ResButton, KennwortButton, KonfigButton, UserButton, DBButton})
        symbole->addWidget(k);
    // The stretch pushes the close button to the right edge, away from the other symbols.
    symbole->addStretch();
    symbole->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AdvReflectionLabel1);
    layout->addWidget(label4);
    layout->addStretch();
    layout->addLayout(knoepfe);
    layout->addStretch();
    layout->addLayout(symbole);
    layout->addWidget(versionslabel);
    layout->addWidget(Shader1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &THauptmenue::Timer1Timer);
    connect(CloseButton, &QToolButton::clicked, this, &QWidget::close);
    // The pattern of most handlers below: leave at once while the wait cursor is shown, then check
    // the right, then build the window. The window is a local variable, so oeffnen() must not
    // return before the user is done with it.
    connect(UserButton, &QToolButton::clicked, this, [this] {
        if (sanduhr() || !Schreibrechtpruefen(Modul::Verwaltung))
            return;
        TBenutzer fenster(this);
        oeffnen(fenster, true);
    });
    connect(DBButton, &QToolButton::clicked, this, [this] {
        if (sanduhr() || !Datenbankabfrageerlaubt())
            return;
        TDatenbankabfrage fenster(this);
        oeffnen(fenster, true);
    });
    connect(KonfigButton, &QToolButton::clicked, this, [this] {
        // The null test comes first, so without a data module the right is not even checked.
        if (!datenbank || !Schreibrechtpruefen(Modul::Konfiguration))
            return;
        TKonfigfenster fenster(this);
        Meldungen::zeigeModal(fenster);
    });
    // No list is passed here, unlike in FormActivate(), which hands over the reminders it has just
    // read.
    connect(ErButton, &QToolButton::clicked, this, [this] {
        TErinnerungen fenster(this);
        Meldungen::zeigeModal(fenster);
    });
    connect(ResButton, &QToolButton::clicked, this, [this] {
        if (sanduhr() || !datenbank)
            return;
        // Built at the first click and then reused, so its pointer also tells FormActivate()
        // whether there is a window to refresh. It is created with this window as parent, not as a
        // local variable like the others.
        if (!Res)
            Res = new TReservierung(this);
        Meldungen::zeigeModal(*Res);
    });
    connect(GruppenButton, &QPushButton::clicked, this, [this] {
        if (sanduhr())
            return;
        TGruppenlisten2 fenster(this);
        oeffnen(fenster, true);
    });
    connect(RaumplanungButton, &QPushButton::clicked, this, [this] {
        if (!sanduhr())
            Raumplanungoeffnen(this);
    });
    connect(BildungButton, &QPushButton::clicked, this, [this] {
        if (sanduhr())
            return;
        // Guide accounts and users who start from the list get the tour list,
        // everybody else the planning board.
        if (Globalkonfig.benutzerguidezaehler >= 1 || Globalkonfig.Benutzerfuehrungslisteanstattplanungoeffnen) {
            Fuehrungslisteoeffnen(this);
            return;
        }
        TPlanung fenster(this);
        oeffnen(fenster, false);
    });
    // the calendar for every user, at today; this window stays
    connect(TagesButton, &QPushButton::clicked, this, [this] {
        if (sanduhr())
            return;
        Kalenderoeffnen(true, false, false, Jetzt());
    });
    connect(Guidebutton, &QPushButton::clicked, this, [this] {
        if (!sanduhr())
            Guidelisteoeffnen(this, 0);
    });
    connect(RaeumeButton, &QPushButton::clicked, this, [this] {
        if (sanduhr())
            return;
        Traeume fenster(this);
        oeffnen(fenster, true);
    });
    connect(ThemenButton, &QPushButton::clicked, this, [this] {
        if (sanduhr())
            return;
        TThemenliste fenster(this);
        oeffnen(fenster, false);
    });
    connect(AktivitaetenButton, &QPushButton::clicked, this, [this] {
        if (sanduhr())
            return;
        Taktivitaetsplanung fenster(this);
        oeffnen(fenster, false);
    });
    connect(InfoforumButton, &QPushButton::clicked, this, [this] {
        if (sanduhr())
            return;
        TInfoforum fenster(this);
        oeffnen(fenster, false);
    });
    connect(KennwortButton, &QToolButton::clicked, this, [this] {
        if (sanduhr())
            return;
        TKennwortaendern fenster(this);
        oeffnen(fenster, false);
    });

    // FormCreate
    erinnerungsanzahl = 0;
    Globalkonfig.windowsstandarddrucker.clear();
    Zeitformatesetzen(QStringLiteral("hh:mm:ss"));
    // Cleared before the first possible return, so that no exit below can leave a login standing.
    Benutzerangemeldet = false;
    angezeigt = false;

    SQLVerbindungsdatenlesen();
    // The connection window appears at this point only if no server is configured. If it returns
    // false, the data are read once more before connecting.
    if (Globalkonfig.SQLServer.isEmpty() && !Verbindungsdatenzeigen())
        SQLVerbindungsdatenlesen();
    QString grund;
    QString versionsmeldung;
    // Two different outcomes have to be told apart: false means no connection, with the cause in
    // grund if there is one, while true with a filled versionsmeldung means connected but not
    // usable.
    if (!Datenbankverbinden(this, &grund, &versionsmeldung)) {
        Meldungen::info(QStringLiteral("Verbindung zum Datenbankserver fehlgeschlagen.\n")
                        + (grund.isEmpty() ? QString() : grund + QLatin1Char('\n')) + QStringLiteral("Server:")
                        + Globalkonfig.SQLServer
                        + QStringLiteral("\nSQL-User:") + Globalkonfig.SQLUser
                        + QStringLiteral("\nProgramm wird beendet."));
        Verbindungsdatenzeigen();
        Benutzerangemeldet = false;
        // This flag makes the program start return 1. Without it, the run would count as a login
        // that was simply cancelled, which returns 0. The connection window shown just before does
        // not change that.
        m_beendet = true;
        return;
    }
    // A database of another schema version is left as it is: nobody logs in.
    if (!versionsmeldung.isEmpty()) {
        Meldungen::fehler(versionsmeldung);
        m_beendet = true;
        return;
    }

    // The login window only when single sign-on did not log anybody in.
    if (!Einmalanmelden()) {
        TAnmeldung anmeldung(this);
        // Asked again because creating the window tries single sign-on a second time and may have
        // succeeded. Without the test, a user already logged in would be asked for a password.
        if (!Benutzerangemeldet)
            Meldungen::zeigeModal(anmeldung);
    }
    // Cancelled login: rights, labels and timer are left untouched, and the program start ends
    // with 0.
    if (!Benutzerangemeldet)
        return;

    // Comes before the labels and rechteSetzen(), which read their values from Globalkonfig.
    Konfigurationladen();
    // With no printer configured, windowsstandarddrucker stays empty as cleared above.
    if (!Globalkonfig.standarddrucker.isEmpty())
        Globalkonfig.windowsstandarddrucker = Standarddruckerlesen();
    QString benutzer = Globalkonfig.vollstaendigerbenutzername;
    if (!Globalkonfig.BenutzerHerkunft.isEmpty())
        benutzer += QStringLiteral(", ") + Globalkonfig.BenutzerHerkunft;
    Label2->setText(benutzer);
    versionslabel->setText(Versionstextbilden());
    // The label text is HTML, so the name is escaped: "A & B" becomes "A &amp; B" and is still
    // displayed as "A & B".
    label4->setText(QStringLiteral("<P align=\"center\">") + Einrichtunglesen().toHtmlEscaped() + QStringLiteral("</P>"));
    rechteSetzen();
    Timer1->start();
}

// Turns the rights in Globalkonfig into enabled, disabled and hidden buttons. The order matters:
// the general rights come first, and the blocks for guide accounts and for
// benutzerTagesuebersichtlesen take away again what those granted. For example, a guide account
// with the write right for Modul::Konfiguration gets KonfigButton enabled and then disabled a few
// lines later. Call it after the settings are loaded.
void THauptmenue::rechteSetzen()
{
    const TKonfig &k = Globalkonfig;
    const bool su = k.superuser;
    UserButton->setEnabled(su);
    BildungButton->setEnabled(k.benutzerfuehrungenlesen || Schreibrecht(Modul::Fuehrungen) || su);
    Guidebutton->setEnabled(k.benutzerfuehrungenlesen || Schreibrecht(Modul::Fuehrungen) || su);
    // The read right opens the room occupancy only; the room list in the next line needs the write
    // right or a superuser.
    RaumplanungButton->setEnabled(k.benutzerraeumelesen || Schreibrecht(Modul::Raeume) || su);
    RaeumeButton->setEnabled(Schreibrecht(Modul::Raeume) || su);
    ThemenButton->setEnabled(Schreibrecht(Modul::Fuehrungen) || su);
    KonfigButton->setEnabled(Schreibrecht(Modul::Konfiguration) || su);
    ErButton->setEnabled(k.benutzergruppenverwlesen);
    AktivitaetenButton->setEnabled(k.benutzeraktivitaetenlesen || Schreibrecht(Modul::Aktivitaeten));
    InfoforumButton->setEnabled(k.benutzerinfoslesen || Schreibrecht(Modul::Infos));
    // A user of single sign-on has no use for the password window, so its button is disabled.
    KennwortButton->setEnabled(!k.SingleLoginnutzen);
    if (k.benutzerguidezaehler > 0) {
        DBButton->hide();
        UserButton->hide();
        KonfigButton->setEnabled(false);
    }
    if (k.benutzerTagesuebersichtlesen) {
        DBButton->hide();
        KonfigButton->hide();
        ResButton->hide();
    }
    GruppenButton->setText(QStringLiteral("&Adressen"));
    const QString einrichtung = Einrichtunglesen();
    if (einrichtung == u"Korvenhaus")
        GruppenButton->hide();
    // A single & marks the shortcut letter, a double one is displayed as an ordinary &.
    if (einrichtung == u"Ravenlund")
        Guidebutton->setText(QStringLiteral("&Guides && Referenten"));
    DBButton->setVisible(su);
}

// True while the application-wide override cursor is the wait cursor. overrideCursor() gives null
// when none is set, so the pointer is tested before its shape. Long work that lets events through
// would otherwise allow a click to open a window in the middle of it.
bool THauptmenue::sanduhr()
{
    const QCursor *zeiger = QApplication::overrideCursor();
    return zeiger && zeiger->shape() == Qt::WaitCursor;
}

// A null pointer as second argument means that no window is hidden in exchange.
void THauptmenue::oeffnen(QDialog &fenster, bool verstecken)
{
    Meldungen::zeigeModalStatt(fenster, verstecken ? this : nullptr);
}

// Qt reports both gaining and losing activation with the same event, so the second test keeps only
// the gain. Example: a reminders window closes, this window becomes active, the flag is cleared
// and nothing else happens. When the user later comes back from another program, FormActivate()
// runs again.
void THauptmenue::changeEvent(QEvent *ereignis)
{
    QWidget::changeEvent(ereignis);
    if (ereignis->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // Closing a window that the activation showed activates this window
    // again; that return must not run the activation once more.
    if (m_nachAktivierungsfenster) {
        m_nachAktivierungsfenster = false;
        return;
    }
    FormActivate();
}

// Runs at each activation that changeEvent() lets through, not just the first. Without a login it
// closes the window again, and closeEvent() then stores no name.
void THauptmenue::FormActivate()
{
    if (!Benutzerangemeldet) {
        close();
        return;
    }
    const QDate heute = Heute();
    if (heute.month() == 12 && heute.day() == 19 && !angezeigt) {
        // Set before the greeting opens, so an activation arriving while it is shown cannot open
        // it a second time.
        angezeigt = true;
        TWeihnacht gruss(this);
        Meldungen::zeigeModal(gruss);
        m_nachAktivierungsfenster = true;
    }
    if (!datenbank)
        return;
    // The reservations and reminders windows are built only when shown: the
    // blinking buttons need the reservation query and the reminders' count.
    if (!datenbank->SQLReservierungen->active()) {
        if (Res)
            Res->Listeaufbauen();
        else
            Reservierungenlesen();
    }
    // Read afresh at every activation that gets this far. The count feeds the blinking of ErButton
    // until the next one.
    const QList<Erinnerung> erinnerungen = Erinnerungenlesen();
    erinnerungsanzahl = int(erinnerungen.size());
    if (erinnerungsanzahl > 0) {
        // The window gets the address of the local list, which stays valid because the modal call
        // ends before this block does.
        TErinnerungen fenster(this, &erinnerungen);
        Meldungen::zeigeModal(fenster);
        m_nachAktivierungsfenster = true;
    }
}

// Called once a second, so a blinking button shows its image for one second and is blank for the
// next.
void THauptmenue::Timer1Timer()
{
    if (!Benutzerangemeldet)
        return;
    if (datenbank) {
        // The query must be active before it is asked whether it is empty. When no condition holds
        // any more, blinken() brings the image back.
        blinken(ResButton, datenbank->SQLReservierungen->active() && !datenbank->SQLReservierungen->isEmpty());
        blinken(ErButton, erinnerungsanzahl > 0);
    }
    // Date and time come from one reading of the clock; two readings around midnight could pair
    // the old date with the new time.
    const QDateTime jetzt = Jetzt();
    Label1->setText(Datumzeittext(jetzt, QStringLiteral("ddd., dd.mm.yyyy")) + QStringLiteral(" | ")
                    + Datumzeittext(jetzt, QStringLiteral("hh:mm:ss")));
}

void THauptmenue::closeEvent(QCloseEvent *ereignis)
{
    // The system default printer is never changed, so there is nothing to restore.
    if (Benutzerangemeldet) {
        // TAnmeldung reads this entry to fill in the user name. Without a login the stored name is
        // left as it was.
        IniDatei ini(Konfigurationsdatei());
        ini.writeString(QStringLiteral("user"), QStringLiteral("lastuser"), Globalkonfig.Benutzername);
    }
    ereignis->accept();
    // The program start connects this signal to the end of the event loop. Hiding the window for a
    // module does not come through here, so the program keeps running then.
    Q_EMIT geschlossen();
}
