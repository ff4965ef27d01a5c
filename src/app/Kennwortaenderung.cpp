/*
 * Lets the logged-in user replace the password by entering the old one and the new one twice. The
 * window only collects the entries and reacts to the result; Kennwortaendern() does the checking
 * and the change on the data module's user table. Each result decides which fields are emptied,
 * where the focus goes and whether the window closes.
 */
#include "app/Kennwortaenderung.h"

#include "app/Anmeldelogik.h"
#include "common/Meldungen.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TKennwortaendern::TKennwortaendern(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Kennwortänderung"));

    Label2 = new QLabel(Globalkonfig.Benutzername, this);
    QFont fett = Label2->font();
    fett.setBold(true);
    Label2->setFont(fett);
    // The same hidden field is needed three times; the character code 42 displays each typed
    // letter as an asterisk.
    const auto kennwortfeld = [this] {
        auto *feld = new QLineEdit(this);
        feld->setEchoMode(QLineEdit::Password);
        feld->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        return feld;
    };
    Edit1 = kennwortfeld();
    Edit2 = kennwortfeld();
    Edit3 = kennwortfeld();
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    // Enter confirms here through the default button, unlike in the login window, which handles
    // the key itself.
    OKButton->setDefault(true);
    AbbrechenButton = new QPushButton(QStringLiteral("&Abbrechen"), this);

    auto *felder = new QFormLayout;
    felder->addRow(QStringLiteral("Benutzer:"), Label2);
    felder->addRow(QStringLiteral("Altes Kennwort:"), Edit1);
    felder->addRow(QStringLiteral("Neues Kennwort:"), Edit2);
    felder->addRow(QStringLiteral("Neues Kennwort bestätigen:"), Edit3);
    auto *hinweis = new QLabel(QStringLiteral("Hinweis: \nBeachten Sie die Groß- und Kleinschreibung bei Kennwörtern."), this);
    hinweis->setWordWrap(true);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(AbbrechenButton);
    auto *spalte = new QVBoxLayout(this);
    spalte->addLayout(felder);
    spalte->addWidget(hinweis);
    spalte->addLayout(knoepfe);

    connect(OKButton, &QPushButton::clicked, this, &TKennwortaendern::OKButtonClick);
    connect(AbbrechenButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Only a successful change accepts the window. After an exception it stays open with all entries
// kept, so the user can press the button again.
void TKennwortaendern::OKButtonClick()
{
    Kennwortaenderungsergebnis ergebnis;
    try {
        // The user is identified by the number from the session, not by the name shown in Label2.
        ergebnis = Kennwortaendern(*datenbank->Nutzer, Globalkonfig.Benutzernr, Edit1->text(), Edit2->text(),
                                   Edit3->text());
    } catch (const std::exception &fehler) {
        Meldungen::fehler(Meldungen::fehlertext(fehler));
        return;
    }
    switch (ergebnis) {
    case Kennwortaenderungsergebnis::Ungleich:
        Meldungen::warnung(QStringLiteral("Die beiden Kennwörter stimmen nicht überein. Bitte geben Sie Ihr neues "
                                          "Kennwort in beide Eingabefelder ein."));
        // The old password stays in its field, as only the two new entries disagreed.
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    // Without a user record no further entry could succeed, so the window closes without a
    // message.
    case Kennwortaenderungsergebnis::NutzerFehlt:
        reject();
        return;
    case Kennwortaenderungsergebnis::AltesFalsch:
        Meldungen::warnung(QStringLiteral("Das Kennwort ist falsch. Bitte geben Sie Ihr altes Kennwort ein."));
        // A wrong old password empties all three fields, and the user starts again from the first.
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        Edit1->setFocus();
        return;
    case Kennwortaenderungsergebnis::Geaendert:
        Meldungen::info(QStringLiteral("Ihr Kennwort wurde erfolgreich geändert."));
        accept();
        return;
    }
}
