#pragma once
// "Raumbelegung bearbeiten": one room booking with its times, details,
// organiser and contact, equipment and series. The window edits the booking
// its opener positioned in datenbank->Raumbelegungen, keeps its key and saves
// on closing (Raumbelegungsbearbeitung); openers go through
// Raumbelegungsfensteroeffnen.

#include "tours/Fuehrungsgruppe.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class Datenbindung;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class TSearchEdit;
class TTablehistory;

class TRaumbelegungen : public QDialog
{
    Q_OBJECT
public:
    explicit TRaumbelegungen(int zaehler, QWidget *eltern = nullptr);
    ~TRaumbelegungen() override;

    // The user confirmed on closing that the booking without participants
    // shall be deleted; the opener deletes it.
    bool abbruch = false;
    // A series was made in this window: closing does not offer the
    // whole-series update.
    bool neueserieangelegt = false;
    int zaehler() const { return m_zaehler; }

    QStringList Ansprechpartnerzaehlerliste;

    // ---- controls
    QTabWidget *Ribbon;
    QToolButton *Einfuegenbutton, *Kopierenbutton, *Ausschneidenbutton, *Seriebutton, *Gruppenbutton,
        *Druckenbutton, *Seitenansichtbutton, *Tagbutton, *Wochebutton, *Monatbutton;
    QGroupBox *Raumbelegungpanel, *Gruppepanel;
    QLabel *Raumlabel, *Namelabel, *Statuslabel;
    QDateEdit *Dateedit1, *Dateedit2;
    QComboBox *beginnzeitbox, *endezeitbox, *Zahlungsartbox, *Themabox, *Anreisebox, *Vorortbox, *Herkunftbox,
        *Ansprechpartnerbox;
    QLineEdit *Teilnehmeredit, *Preisedit, *Catereredit;
    QPlainTextEdit *Detailsmemo, *Bemerkungenmemo;
    QListWidget *Geraeteliste;
    TSearchEdit *Gruppennamenedit;
    QCheckBox *Institutionbox;
    // The organiser's address: a person's private columns, an institution's
    // business columns (Gruppenspalte); the e-mail of an institution is its
    // contact's when the contact has one.
    QLineEdit *Anredeedit, *Vornameedit, *Strasseedit, *Plzedit, *Ortedit, *Telefonedit, *Handyedit, *Faxedit,
        *Emailedit, *Homepageedit;
    QComboBox *Landbox, *Typbox;
    QLabel *Anredelabel, *Vornamelabel, *Telefonlabel, *Faxlabel, *Emaillabel, *Ansprechpartnerlabel;
    QToolButton *Gruppenlistebutton, *Homepagebutton, *Gruppeentfernenbutton, *Ansprechpartnerbearbeitenbutton,
        *Ansprechpartneranlegenbutton, *Ansprechpartnerentfernenbutton;

    // ---- the organiser (Gruppenfelderanzeigen shows or hides every organiser
    // control but the name box and the list button)
    void Gruppenfelderanzeigen(bool sichtbar);
    void Institutionsfelderanzeigen(bool allesanzeigen);
    void GruppenAnsprechpartneranzeigen();
    void Gruppennamenverlassen();
    void Gruppenlisteoeffnen();
    // Leaving the postcode: an empty place gets the place of the postcode.
    void Postleitzahlverlassen();
    // Posts what was typed into the organiser's fields, stamped and with its
    // change history as the address window writes them; false when it was
    // not saved (the user was told, and the fields show the organiser as
    // stored again: Adressaenderungspeichern).
    bool Gruppespeichern();
    // The start of each command that may move Gruppen: what was typed into
    // the organiser's fields is saved first (Gruppespeichern), so that no move
    // posts it on its own, without its history and stamp; then Raumbelegungen
    // stands on the booking. False when that save failed or the booking is gone.
    bool Befehlbeginnen();

    // ---- commands
    void Serieanlegen();
    void Raumbelegungdrucken(bool preview);
    // Writes what the window shows into the booking; false when it was not
    // saved (the user was told) or is gone.
    bool speichern();

protected:
    void closeEvent(QCloseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    void aufbauen();
    void listenfuellen();
    void anzeigen();
    void Statusleisteschreiben();
    void geraetGeklickt();
    void ansprechpartnerGewaehlt(int index);
    void zwischenablage(int befehl);
    void institutionGeklickt(bool institution);

    int m_zaehler;
    Gruppenfeldzustand m_gruppe;
    QList<QWidget *> m_adressteile;      // the organiser's rows below the name
    Datenbindung *m_adresse = nullptr;   // bound anew whenever the organiser's kind is shown
    // The organiser as last shown or saved, for its change history.
    std::unique_ptr<TTablehistory> m_adressstand;
    int m_adressstandvon = 0;
    bool m_geschlossen = false;
};
