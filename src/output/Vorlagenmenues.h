#pragma once
// The template menus of the data module: Word templates (wordpopup), print
// forms (fromularfuehrungenpopup), Excel templates (excelpopup) and mail
// templates (mailpopup). Their entries are the template files of fixed
// folders under the program folder ("Wordvorlagen", "Excelvorlagen",
// "Formulare\<Modul>") and the rows of table mailvorlagen that fit the mail
// context; choosing an entry makes the document or the mail for the record
// the calling window made current (see output/Dokumentkontext.h). The
// windows pop the menus up through Meldungen::menue.

#include <QString>
#include <QStringList>
#include <QVector>

class QMenu;
class QWidget;

// The Word template list: the file names in "Wordvorlagen" ("*.dot",
// "*.dotx", "*.docx", names with "~" left out), read once per run.
extern QStringList Wordvorlagenliste;
void Wordvorlagenauflisten();

// The menus; created with the first call (they need the widgets application
// and the data module) and freed with the data module; nullptr without them.
QMenu *wordpopup();
QMenu *excelpopup();
QMenu *fromularfuehrungenpopup();
QMenu *mailpopup();

void Wordvorlagenmenuefuellen();
void Excelvorlagenmenuefuellen();

// What a window's document buttons do once it has made its record current:
// the Word template menu with the document context set (the data source of
// the letter and whether it goes out as PDF), and the Excel template menu,
// each popped up below the button as the last window filled it.
void Wordvorlagenmenuezeigen(QWidget *knopf, const QString &datenquelle, bool alsPdf);
void Excelvorlagenmenuezeigen(QWidget *knopf);
// Stores the folder in the data module's Modul when it holds print forms.
void Druckformularmenuefuellen(const QString &ordner);
// Rebuilds the data module's Mailvorlagenliste and, with widgets, mailpopup.
void Mailvorlagenmenuefuellen();

// The mail templates that fit the mail context, by name.
struct Mailvorlagenwahl
{
    int zaehler = 0;
    QString name;
};
QVector<Mailvorlagenwahl> Mailvorlagenauswaehlen();

// What the entries do, by the template's path or key.
void Wordpopuphandler(const QString &vorlage);
void Formularpopuphandler(const QString &layout);
void Excelpopuphandler(const QString &vorlage);
void MailPopUpmenuOnclick(int vorlage);
