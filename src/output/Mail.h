#pragma once
// Mail: Velmor sends no mail itself, it hands every message to the desktop's
// mail program for review: a mailto link for plain messages when the
// settings ask for it, otherwise xdg-email, which also takes attachments and
// blind copies. Contacts are written as vCard files.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Hands the message to the mail program. Roads, in this order: with
// mailsviashellsenden and no attachment list, a mailto link; otherwise
// xdg-email (in place of the system's mail interface and of Outlook).
// `empfaenger` holds addresses separated by `trenner` (empty means ";"),
// each trimmed; pieces that are no bare address (local part "@" domain,
// without blanks, line breaks, ":", "?", "&", "<", ">", ",", ";", quotes,
// brackets or slashes, not starting with "-") are left out and named to the
// user. With `blindkopie` every recipient gets a blind copy.
// The body is plain text: CR LF, VT CR, "<br>" LF and a lone CR, VT or
// "<br>" each become one line feed. False when the mail program could not be
// reached (the user has been told: "Es ist kein E-Mail-Programm
// eingerichtet." when there is none).
bool Mailsenden(const QString &empfaenger, const QString &betreff, const QString &text, QWidget *fenster,
                const std::optional<QStringList> &anhaenge = std::nullopt, bool blindkopie = false,
                const QString &trenner = {});

// Opens the mail program with a mailto link (RFC 6068: every text
// percent-encoded, recipients joined by ","), or with a blind copy to them.
bool Mailtoaufrufen(const QString &betreff, const QString &text, const QString &empfaenger,
                    bool blindkopie = false, const QString &trenner = {});

// A message for the mail program's compose window, sent through xdg-email.
class TMapiControl : public QObject
{
    Q_OBJECT
public:
    explicit TMapiControl(QObject *eltern = nullptr) : QObject(eltern) {}

    QString Subject, Body, FromName, FromAdress;
    QStringList Recipients, CopyTo, BlindCopyTo, AttachedFiles, DisplayFileName;
    bool ShowDialog = false;
    bool UseAppHandle = false;
    QWidget *ApplicationHandle = nullptr;

    // Empties the texts and the lists.
    void Reset();
    // Hands the message over; OnSuccess when the mail program took it,
    // OnMapiError with its exit code (-1: not startable) otherwise.
    void Sendmail();

Q_SIGNALS:
    void OnSuccess();
    void OnUserAbort();
    void OnMapiError(int ErrCode);
};

// Sends one message described by name=value pairs: "to0", "to1" ..., "cc0"
// ..., "bcc0" ..., "subject", "body", "attachment0" ... (each numbered list
// read up to the first missing or empty entry; recipients checked as in
// Mailsenden). 0 when the mail program took it; otherwise the user is told
// "Es ist kein E-Mail-Programm eingerichtet." when there is none, or "Fehler
// beim Versuch eMails zu versenden", and the result is 2.
int Mapimailsenden(QWidget *fenster, const QStringList &werte);

// Every CR of the text replaced by "<br>".
QString Zeilenumbruecheersetzen(const QString &text);
// A mail body as plain text (see Mailsenden).
QString Mailtextnormalisieren(const QString &text);

struct TOutlookKontaktEntry
{
    QString anrede, vorname, Name, firma, strasse, ort, titel, plz, email1, www, kategorie, Bemerkungen;
    QString Phone[9];   // 0 home telephone, 1 home fax, 2 mobile
};
// Writes the contact as a vCard 3.0 file into "Velmor-Kontakte" in the
// documents folder, in the sub-folders of `ordnerpfad` (parts separated by
// "\"; an empty part ends the path). The path of the file; empty with a
// German reason when it cannot be written.
QString Outlookkontaktschreiben(const QString &ordnerpfad, const TOutlookKontaktEntry &kontakt,
                                QString *fehler = nullptr);
