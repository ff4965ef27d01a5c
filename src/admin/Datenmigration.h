#pragma once
// Maintenance of the settings window: renaming a group type together with
// every address that carries it, and the two one-time migrations that bring
// data of older releases into the form the windows expect. Each runs in one
// transaction: an error leaves the database as it was.

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Verbindung;

// Renames the group type `alt` of the `gruppentypen` row `typzaehler` to `neu`
// and gives every address whose type is exactly `alt` (letter case and
// trailing blanks count) the type `neu`. The number of addresses renamed.
// Throws Datenbankfehler; nothing is changed then.
int Gruppentypneuzuordnen(Verbindung &verbindung, int typzaehler, const QString &alt, const QString &neu);
// 'Gruppentyp "alt" n mal durch "neu" ersetzt.'
QString Gruppentypmeldung(const QString &alt, int anzahl, const QString &neu);

// Progress of a migration: the position and the maximum.
using Migrationsfortschritt = std::function<void(qint64 position, qint64 maximum)>;

// "Migration (Version 6.1.x)": the guides' language flags into the
// guide-language table (only languages the table `sprachen` knows).
void Sprachenmigrieren(const Migrationsfortschritt &fortschritt = {});
// "Migration auf 8.0": business address fields, country and state columns,
// the derived columns of addresses and tours, the group fields of tours,
// line breaks of remarks, and countries that are German states.
void Migration80(const Migrationsfortschritt &fortschritt = {});

class TTypenzuordnen : public QDialog
{
    Q_OBJECT
public:
    explicit TTypenzuordnen(QWidget *eltern = nullptr);

    QLabel *Label2;     // the old type
    QLineEdit *Edit1;   // the new type
    QPushButton *bitbtn1, *bitbtn2;
    // True unless the window was closed with "&OK".
    bool abbruch = true;
};

class TDatenmigration : public QDialog
{
    Q_OBJECT
public:
    explicit TDatenmigration(QWidget *eltern = nullptr);
    QProgressBar *pbar;
};

// Renames the type of the current row of datenbank->Gruppentypen after
// asking for the new name (TTypenzuordnen), and reports the count.
void Typenzuordnen(QWidget *eltern);
// Runs a migration after "Sind Sie sich wirklich sicher?", with the progress
// window and the hourglass; a failure is shown and changes nothing.
void Datenmigrationausfuehren(QWidget *eltern, const std::function<void(const Migrationsfortschritt &)> &migration);
