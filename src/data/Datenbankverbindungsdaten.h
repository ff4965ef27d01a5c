#pragma once
// The connection settings (section SQL of "config.ini", or of "XMLImport.ini"
// when the program runs as the web importer), the window that edits and
// tests them, and the start-up connection test.

#include "data/Verbindung.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QObject;

// The provider name of a window entry and back ("MS-SQL" is "SQL Server");
// entries and names compare without regard to case. Unknown gives empty.
QString Providername(const QString &eintrag);
QString Providereintrag(const QString &providername);
QStringList Providereintraege();

// The settings file the window edits: "XMLImport.ini" when the running
// program is named "xmlimport", otherwise "config.ini"; in the program folder.
QString Verbindungsdatei(const QString &programmname);

class TDatenbankverbindungsdaten : public QDialog
{
    Q_OBJECT
public:
    explicit TDatenbankverbindungsdaten(QWidget *eltern = nullptr);

    bool abbruch = false;

    QLineEdit *Edit1;       // server
    QComboBox *ComboBox3;   // database type
    QLineEdit *Edit2;       // user
    QLineEdit *Edit3;       // password
    QLineEdit *Edit4;       // database
    QPushButton *Button1;   // save
    QPushButton *Button2;   // test
    QPushButton *Button4;   // cancel

    void Button2Click();
    void Button1Click();
    void Button4Click();

private:
    QString m_datei;
};

// Shows the connection window; true when it was left with "&Abbrechen".
bool Verbindungsdatenzeigen();
// The connection that the settings record's fields name; the database
// "velmor" when none is set.
Verbindungsdaten Konfigurationsverbindungsdaten();
// The start-up test with the settings record's connection fields: the
// connection opens and answers a statement on the users' table (so that a
// damaged SQLite file or a database without the schema fails here). On
// failure `grund` (when given) says why, in German. With `versionsmeldung`
// it also reads the database's schema version (one statement): when it is not
// this program's, the German text of why the program cannot run on it.
bool Datenbankverbinden(QObject *besitzer = nullptr, QString *grund = nullptr, QString *versionsmeldung = nullptr);
