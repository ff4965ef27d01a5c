/*
 * Logs the user in against the table "nutzer", first silently by the Windows name and otherwise
 * through a small modal window. Einmalanmelden() works on a temporary connection, while TAnmeldung
 * holds one of its own for as long as the window lives. Mouse and keyboard lead to the same two
 * ends: pruefen() checks the entries and accepts, schliessen() clears Benutzerangemeldet and
 * rejects. The attempt counter Anmeldeversuche is shared state outside the class and is set to
 * zero before a sign-on is tried.
 */
#include "app/Anmeldungen.h"

#include "app/Anmeldelogik.h"
#include "common/Meldungen.h"
#include "common/Sitzung.h"
#include "data/Datenbankverbindungsdaten.h"
#include "data/IniDatei.h"
#include "data/Tools.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {
// Opens the users' table on its own connection; false when either fails.
bool nutzerOeffnen(Verbindung &verbindung, Tabelle &nutzer)
{
    verbindung.verbinden(Konfigurationsverbindungsdaten());
    try {
        if (verbindung.verbunden())
            nutzer.open();
    } catch (const Datenbankfehler &) {
    }
    return nutzer.active();
}
} // namespace

bool Einmalanmelden(const QString &windowsname)
{
    Verbindung verbindung;
    // The table holds a pointer to the connection, so the connection is declared first: locals are
    // destroyed in reverse order, and the table goes before it.
    Tabelle nutzer(&verbindung, QStringLiteral("nutzer"));
    if (!nutzerOeffnen(verbindung, nutzer))
        return false;
    Anmeldeversuche = 0;
    bool angemeldet = false;
    try {
        // An exception leaves angemeldet false, so the caller sees a database error as "not logged
        // in" and goes on to the window.
        angemeldet = Einmalanmeldung(nutzer, windowsname);
    } catch (const Datenbankfehler &) {
    }
    nutzer.close();
    return angemeldet;
}

// The constructor can already log the user in. The caller therefore has to look at
// Benutzerangemeldet before showing the window. MyConnection is declared before Nutzer in the
// class, so it exists when Nutzer takes its address and is destroyed after it.
TAnmeldung::TAnmeldung(QWidget *eltern, const QString &windowsname)
    : QDialog(eltern, Qt::Tool), Nutzer(&MyConnection, QStringLiteral("nutzer"))
{
    setWindowTitle(QStringLiteral("Anmeldung"));
    setFixedSize(385, 208);

    Label3 = new QLabel(QStringLiteral("Velmor Zugangsberechtigung"), this);
    QFont titel = Label3->font();
    titel.setBold(true);
    titel.setPointSizeF(titel.pointSizeF() * 1.3);
    Label3->setFont(titel);
    Label4 = new QLabel(this);
    Label8 = new QLabel(this);
    Label8->setWordWrap(true);
    Label8->hide();
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    AbbrechenButton = new QPushButton(QStringLiteral("&Abbrechen"), this);
    // Enter and Escape are handled by the window itself, never by a default button.
    for (QPushButton *knopf : {OKButton, AbbrechenButton}) {
        knopf->setAutoDefault(false);
        knopf->setDefault(false);
    }

    auto *raster = new QGridLayout(this);
    raster->addWidget(Label3, 0, 0, 1, 3);
    raster->addWidget(Label4, 1, 0, 1, 3);
    raster->addWidget(new QLabel(QStringLiteral("Benutzername:"), this), 2, 0);
    raster->addWidget(Edit1, 2, 1, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Passwort:"), this), 3, 0);
    raster->addWidget(Edit2, 3, 1, 1, 2);
    raster->addWidget(Label8, 4, 0, 1, 3);
    // Row 5 holds no widget and takes the spare height, which keeps the buttons at the bottom
    // whether or not Label8 is visible.
    raster->setRowStretch(5, 1);
    raster->addWidget(OKButton, 6, 1);
    raster->addWidget(AbbrechenButton, 6, 2);

    // Qt delivers a key to the focused child first. Without the filter, Enter and Escape would
    // reach the window only if that child ignored them.
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2),
                       static_cast<QWidget *>(OKButton), static_cast<QWidget *>(AbbrechenButton)})
        w->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, &TAnmeldung::pruefen);
    connect(AbbrechenButton, &QPushButton::clicked, this, &TAnmeldung::schliessen);

    // Connection errors are not reported here: the window is shown, and its
    // check reports them.
    if (!nutzerOeffnen(MyConnection, Nutzer))
        return;

    Anmeldeversuche = 0;
    // THauptmenue::closeEvent() writes this entry, so the last user finds the name filled in.
    Edit1->setText(IniDatei(Konfigurationsdatei()).readString(QStringLiteral("user"), QStringLiteral("lastuser")));
    // Single sign-on is always tried; the setting SingleLogin only disables
    // the password change.
    Label8->setText(windowsname);
    const QString name = Einmalanmeldename(windowsname);
    try {
        if (Einmalanmeldung(Nutzer, windowsname)) {
            Edit1->setText(name);
            return;
        }
    } catch (const Datenbankfehler &) {
        // Nobody is logged in silently; the window asks.
    }
    // Reached when the name was not accepted and also after a database error caught above.
    Label8->setText(QStringLiteral("Benutzername ") + name
                    + QStringLiteral(" nicht gefunden. Bitte melden Sie sich manuell an."));
    Label8->show();
}

TAnmeldung::~TAnmeldung() { Nutzer.close(); }

void TAnmeldung::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // The main window is still hidden at the start: centre on the screen,
    // not on the invisible window in the corner.
    if ((!parentWidget() || !parentWidget()->isVisible()) && screen()) {
        // The frame geometry includes the title bar, and move() places that frame. On an available
        // area of 1920 x 1040 at the origin, a frame of 400 x 240 gets its top left corner at
        // (760, 400).
        QRect rahmen = frameGeometry();
        rahmen.moveCenter(screen()->availableGeometry().center());
        move(rahmen.topLeft());
    }
    Label4->setText(Einrichtunglesen());
    // With a name already filled in, only the password is missing.
    if (!Edit1->text().isEmpty())
        Edit2->setFocus();
}

// The counter rises before anything is checked, so a press that ends in a database error uses up
// an attempt too. Only a wrong entry clears the password; after an error both fields keep their
// text.
void TAnmeldung::pruefen()
{
    // Three wrong entries are allowed; the fourth press ends the login.
    if (++Anmeldeversuche >= 4) {
        schliessen();
        return;
    }
    try {
        // Opening is tried again here if the constructor did not manage it; a failure now ends in
        // the error box below.
        if (!Nutzer.active())
            Nutzer.open();
        if (Anmeldungpruefen(Nutzer, Edit1->text(), Edit2->text())) {
            accept();
            return;
        }
    } catch (const std::exception &fehler) {
        Meldungen::fehler(Meldungen::fehlertext(fehler));
        return;
    }
    Edit2->clear();
    Edit2->setFocus();
}

void TAnmeldung::schliessen()
{
    Benutzerangemeldet = false;
    reject();
}

// Returns true when the key was used up. For Escape this keeps QDialog from rejecting on its own,
// which would bypass the reset of Benutzerangemeldet in schliessen().
bool TAnmeldung::tasteVerarbeiten(QObject *objekt, int taste)
{
    if (taste == Qt::Key_Escape) {
        schliessen();
        return true;
    }
    if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
        return false;
    pruefen();
    // The check may just have closed the window, hence the test for visibility. After an error box
    // pruefen() leaves the focus alone, and this moves it on from the name.
    if (objekt == Edit1 && isVisible())
        Edit2->setFocus();
    return true;
}

bool TAnmeldung::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() == QEvent::KeyPress
        && tasteVerarbeiten(objekt, static_cast<QKeyEvent *>(ereignis)->key()))
        return true;
    return QDialog::eventFilter(objekt, ereignis);
}

// Catches keys that no filtered child received. Passing the window itself as objekt means the
// focus step for Edit1 does not apply.
void TAnmeldung::keyPressEvent(QKeyEvent *ereignis)
{
    if (!tasteVerarbeiten(this, ereignis->key()))
        QDialog::keyPressEvent(ereignis);
}
