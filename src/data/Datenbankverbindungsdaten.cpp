/*
 * Translates between the database types offered in the window and the provider names used for
 * connecting, and chooses the settings file for the running program. The window loads that file
 * when it is built, tries a connection with whatever its fields hold, and writes the same file
 * back on saving. The start-up test takes its values from Globalkonfig, so window and test meet
 * only through what is stored in the settings. Connection problems reach the caller as text
 * instead of as exceptions.
 */
#include "data/Datenbankverbindungsdaten.h"

#include "common/Meldungen.h"
#include "common/Umgebung.h"
#include "data/IniDatei.h"
#include "data/Schemaversion.h"
#include "data/Tools.h"
#include "data/Verschluesselung.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One list serves both directions of the translation, so a new database type needs just one new
// pair. It is built at the first call, and the reference stays valid until the program ends.
const QList<QPair<QString, QString>> &zuordnung()
{
    // Window entry -> provider name. "SQLite" is the embedded database of a
    // single workstation.
    static const QList<QPair<QString, QString>> liste{
        {QStringLiteral("MS-SQL"), QStringLiteral("SQL Server")},
        {QStringLiteral("MySQL"), QStringLiteral("MySQL")},
        {QStringLiteral("Oracle"), QStringLiteral("Oracle")},
        {QStringLiteral("PostgreSQL"), QStringLiteral("PostgreSQL")},
        {QStringLiteral("SQLite"), QStringLiteral("SQLite")},
    };
    return liste;
}

const QString kSektion = QStringLiteral("SQL");
} // namespace

// A linear search that ignores case: "ms-sql" gives "SQL Server".
QString Providername(const QString &eintrag)
{
    for (const auto &p : zuordnung())
        if (p.first.compare(eintrag, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

QString Providereintrag(const QString &providername)
{
    for (const auto &p : zuordnung())
        if (p.second.compare(providername, Qt::CaseInsensitive) == 0)
            return p.first;
    return {};
}

QStringList Providereintraege()
{
    QStringList eintraege;
    for (const auto &p : zuordnung())
        eintraege << p.first;
    // Sorted here, so the order in the window does not depend on the order of the pairs.
    eintraege.sort(Qt::CaseInsensitive);
    return eintraege;
}

QString Verbindungsdatei(const QString &programmname)
{
    // Folder, last suffix and case are dropped before comparing, so "C:/Programme/XMLImport.exe"
    // counts as the importer. The file name is appended directly below, so Programmpfad() has to
    // end with a separator.
    const bool importer = QFileInfo(programmname).completeBaseName().toLower() == u"xmlimport";
    return Programmpfad() + (importer ? QStringLiteral("XMLImport.ini") : QStringLiteral("config.ini"));
}

// Builds the form first and fills it afterwards, since the values go straight into the widgets.
// Every widget has a parent or is placed in a layout of this window, so Qt deletes them together
// with it.
TDatenbankverbindungsdaten::TDatenbankverbindungsdaten(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Datenbankverbindungsdaten"));
    auto *gruppe = new QGroupBox(QStringLiteral("MYSQL-Serverangaben"), this);
    auto *formular = new QFormLayout(gruppe);
    Edit1 = new QLineEdit(gruppe);
    ComboBox3 = new QComboBox(gruppe);
    ComboBox3->addItems(Providereintraege());
    Edit2 = new QLineEdit(gruppe);
    Edit3 = new QLineEdit(gruppe);
    Edit3->setEchoMode(QLineEdit::Password);
    Edit4 = new QLineEdit(gruppe);
    formular->addRow(QStringLiteral("Servername oder IP-Adresse:"), Edit1);
    formular->addRow(QStringLiteral("Datenbanktyp:"), ComboBox3);
    formular->addRow(QStringLiteral("Datenbankuser:"), Edit2);
    formular->addRow(QStringLiteral("Datenbankkennwort:"), Edit3);
    formular->addRow(QStringLiteral("Datenbank:"), Edit4);
    Button2 = new QPushButton(QStringLiteral("Verbindung testen"), this);
    Button1 = new QPushButton(QStringLiteral("A&bspeichern"), this);
    Button4 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button2);
    knoepfe->addStretch();
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button4);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addLayout(knoepfe);
    connect(Button2, &QPushButton::clicked, this, &TDatenbankverbindungsdaten::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TDatenbankverbindungsdaten::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TDatenbankverbindungsdaten::Button4Click);

    // FormCreate
    const QString programm = QCoreApplication::applicationFilePath();
    // Kept as a member so that Button1Click writes the file that was read here.
    m_datei = Verbindungsdatei(programm);
    // The database field starts with the program's own name (the web importer: "velmor").
    Edit4->setText(m_datei.endsWith(QStringLiteral("config.ini")) ? QFileInfo(programm).completeBaseName()
                                                                  : QStringLiteral("velmor"));
    const IniDatei ini(m_datei);
    const QString server = ini.readString(kSektion, QStringLiteral("Server"), QStringLiteral("127.0.0.1"));
    const QString user = ini.readString(kSektion, QStringLiteral("User"), QStringLiteral("root"));
    // The file holds the password encrypted with the installation's key; only the decrypted text
    // goes into the password field.
    const QString kennwort = DecryptText(ini.readString(kSektion, QStringLiteral("Kennwort")), Installationsschluessel());
    const QString provider = ini.readString(kSektion, QStringLiteral("Provider"), QStringLiteral("MySQL"));
    const QString datenbankname = ini.readString(kSektion, QStringLiteral("Datenbankname"), QStringLiteral("velmor"));
    // A stored "velmor" counts like a missing entry and leaves the suggestion set above in place.
    // For a program "kasse.exe" using config.ini, a stored "test" shows "test", while a stored
    // "velmor" shows "kasse".
    if (datenbankname != u"velmor")
        Edit4->setText(datenbankname);
    Edit1->setText(server);
    Edit2->setText(user);
    Edit3->setText(kennwort);
    // An unknown provider translates to an empty text, findText then gives -1 and no type is
    // selected. Providereintrag returns the spelling of the list, so the case-sensitive findText
    // matches.
    ComboBox3->setCurrentIndex(ComboBox3->findText(Providereintrag(provider)));
}

// Tests the fields as they stand, saved or not, over a connection of its own that ends with this
// method. The order in braces is provider, server, user, password, database, as in
// Konfigurationsverbindungsdaten.
void TDatenbankverbindungsdaten::Button2Click()
{
    Verbindung test;
    QString fehler;
    if (test.verbinden({Providername(ComboBox3->currentText()), Edit1->text(), Edit2->text(), Edit3->text(),
                        Edit4->text()},
                       &fehler))
        Meldungen::info(QStringLiteral("Die Verbindung zur Datenbank wurde erfolgreich hergestellt."));
    else
        Meldungen::fehler(fehler);
}

// Collects the first obstacle in `grund` and writes only while it is empty, so a missing key or an
// unusable password leaves the file untouched.
void TDatenbankverbindungsdaten::Button1Click()
{
    const QString schluessel = Installationsschluesselanlegen();
    const QString verschluesselt = EncryptText(Edit3->text(), schluessel);
    QString grund;
    // An empty result counts as a failure only when a password was entered; an empty password may
    // be saved.
    if (schluessel.isEmpty())
        grund = QStringLiteral("Der Schlüssel der Installation (velmor.key) fehlt und kann nicht angelegt werden.");
    else if (!Edit3->text().isEmpty() && verschluesselt.isEmpty())
        grund = QStringLiteral("Das Kennwort enthält Zeichen, die nicht gespeichert werden können.");
    IniDatei ini(m_datei);
    if (grund.isEmpty()) {
        ini.beginUpdate();
        ini.writeString(kSektion, QStringLiteral("Server"), Edit1->text());
        ini.writeString(kSektion, QStringLiteral("User"), Edit2->text());
        ini.writeString(kSektion, QStringLiteral("Kennwort"), verschluesselt);
        ini.writeString(kSektion, QStringLiteral("Provider"), Providername(ComboBox3->currentText()));
        ini.writeString(kSektion, QStringLiteral("Datenbankname"), Edit4->text());
        // The result of endUpdate speaks for all five values written since beginUpdate.
        if (!ini.endUpdate())
            grund = ini.errorString();
    }
    if (!grund.isEmpty()) {
        Meldungen::fehler(QStringLiteral("Die Verbindungsdaten konnten nicht gespeichert werden.\n") + grund);
        // Without accept() the window stays open and keeps the input for another try.
        return;
    }
    accept();
}

void TDatenbankverbindungsdaten::Button4Click()
{
    // Verbindungsdatenzeigen returns this flag and not the dialog's result: Escape also rejects
    // the dialog but leaves the flag false.
    abbruch = true;
    reject();
}

bool Verbindungsdatenzeigen()
{
    TDatenbankverbindungsdaten fenster;
    Meldungen::zeigeModal(fenster);
    return fenster.abbruch;
}

Verbindungsdaten Konfigurationsverbindungsdaten()
{
    return {Globalkonfig.SQLProvider, Globalkonfig.SQLServer, Globalkonfig.SQLUser, Globalkonfig.SQLKennwort,
            Globalkonfig.SQLDatabase.isEmpty() ? QStringLiteral("velmor") : Globalkonfig.SQLDatabase};
}

// Opens a temporary connection, sends a probe statement and, if asked, compares the schema
// version. True means only that the database answers: a caller passing `versionsmeldung` must also
// look at that text, because a different version still returns true.
bool Datenbankverbinden(QObject *, QString *grund, QString *versionsmeldung)
{
    Verbindung test;
    QString fehler;
    if (test.verbinden(Konfigurationsverbindungsdaten(), &fehler)) {
        try {
            // Only whether the statement runs matters, so its value is dropped. A Datenbankfehler
            // ends in the catch below and becomes the reason.
            test.einzelwert(QStringLiteral("select zaehler from nutzer where zaehler = 0"));
            QSqlDatabase db = test.datenbank();
            // Without `versionsmeldung` the program's own version stands in and no further
            // statement is sent. A negative version means reading failed; control then falls
            // through to the failure exit with the reason in `fehler`.
            const int version = versionsmeldung ? Schemaversionlesen(db, &fehler) : Schemaversion;
            if (version >= 0) {
                if (versionsmeldung) {
                    const Verbindungsdaten &d = test.daten();
                    *versionsmeldung = Schemaversionsmeldung(
                        version, Aktualisierungsbefehl(d.provider, d.server, d.benutzer,
                                                       test.dialekt().istMySQL() ? d.datenbank : db.databaseName()));
                }
                return true;
            }
        } catch (const Datenbankfehler &f) {
            fehler = f.text();
        }
    }
    // Written on failure only; after a success the caller's text is unchanged.
    if (grund)
        *grund = fehler;
    return false;
}
