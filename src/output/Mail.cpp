/*
 * Builds messages and contact cards from the program's data and hands them on. Recipient text is
 * split, trimmed and checked first; what is no bare address is reported to the user and the mail
 * goes on with the rest. From there a message either becomes a percent-encoded mailto link or
 * fills a TMapiControl, whose Sendmail turns its members into xdg-email arguments and answers by
 * signal. Contacts go another way: their fields are escaped into vCard lines and written to a new
 * file.
 */
#include "output/Mail.h"

#include "common/Meldungen.h"
#include "data/Tools.h"
#include "output/Dateinamen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {
const QString kXdgEmail = QStringLiteral("xdg-email");
const QString kFehler = QStringLiteral("Fehler beim Versuch eMails zu versenden");
const QString kKeinProgramm = QStringLiteral("Es ist kein E-Mail-Programm eingerichtet.");

// The mail program's failure for the user: xdg-email that cannot be started,
// or that finds no mail program on the desktop (its exit code 3), means none
// is set up; any other failure is the mail program's own.
void fehlschlagmelden(int ergebnis)
{
    Meldungen::fehler(ergebnis == -1 || ergebnis == 3 ? kKeinProgramm : kFehler);
}

// Whether the text is a bare address: a local part, one "@", a domain, and
// nothing a mail program would read as more than an address (a scheme, a
// query with headers or attachments, angle brackets, blanks, line breaks) or
// a program as an option (a leading "-").
bool istAdresse(const QString &adresse)
{
    // The first test covers both a missing "@" (-1) and one at the very start (0). The search from
    // at + 1 refuses a second one, so "a@b@c" is no address.
    const qsizetype at = adresse.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == adresse.size() - 1 || adresse.indexOf(QLatin1Char('@'), at + 1) >= 0
        || adresse.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : adresse)
        if (c.isSpace() || c.unicode() < 0x20 || QStringLiteral(":?&<>,;\"()[]\\/").contains(c))
            return false;
    return true;
}

// The addresses of a recipient text: trimmed, empty pieces dropped; what is
// no bare address goes to `ausgelassen`.
QStringList adressen(const QStringList &stuecke, QStringList &ausgelassen)
{
    // Order and duplicates are kept: an address entered twice stays in the list twice.
    QStringList liste;
    for (const QString &stueck : stuecke) {
        const QString adresse = stueck.trimmed();
        if (adresse.isEmpty())
            continue;
        (istAdresse(adresse) ? liste : ausgelassen) << adresse;
    }
    return liste;
}

QStringList adressen(const QString &empfaenger, const QString &trenner, QStringList &ausgelassen)
{
    return adressen(empfaenger.split(trenner.isEmpty() ? QStringLiteral(";") : trenner), ausgelassen);
}

// Silent when nothing was left out. The callers run it before handing over the message, so the
// user learns of the gaps before the mail program opens.
void ausgelasseneMelden(const QStringList &ausgelassen)
{
    if (!ausgelassen.isEmpty())
        Meldungen::ergebnis(Meldungen::Art::Warnung,
                            QStringLiteral("Diese Empfänger wurden ausgelassen, weil sie keine gültigen "
                                           "E-Mail-Adressen sind:"),
                            ausgelassen);
}

// Letters, digits and "-", ".", "_", "~" stay as they are, the rest becomes percent codes of the
// UTF-8 bytes. "A & B" turns into "A%20%26%20B", so a "&" in a subject cannot end its field in the
// link. The result is pure ASCII, which makes fromLatin1 lossless.
QString kodiert(const QString &text, const QByteArray &erlaubt = {})
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text, erlaubt));
}
} // namespace

QString Zeilenumbruecheersetzen(const QString &text)
{
    // Only the CR is replaced; the LF of a CR LF pair stays, so "a\r\nb" becomes "a<br>\nb".
    // Mailtextnormalisieren turns that pair back into a single line feed.
    QString t = text;
    return t.replace(QChar(13), QStringLiteral("<br>"));
}

QString Mailtextnormalisieren(const QString &text)
{
    // The order matters: pairs have to go before their single characters, or one break would
    // become two. "a<br>\r\nb" first becomes "a<br>\nb", then "a\nb"; replacing the lone CR or
    // "<br>" earlier would leave an empty line between a and b.
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QStringLiteral("\v\r"), QStringLiteral("\n"));
    t.replace(QStringLiteral("<br>\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\v'), QLatin1Char('\n'));
    t.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    return t;
}

bool Mailtoaufrufen(const QString &betreff, const QString &text, const QString &empfaenger, bool blindkopie,
                    const QString &trenner)
{
    QStringList ausgelassen;
    QStringList liste;
    // The "@" is exempt from encoding so that the address keeps its usual form in the link.
    for (const QString &adresse : adressen(empfaenger, trenner, ausgelassen))
        liste << kodiert(adresse, "@");
    ausgelasseneMelden(ausgelassen);
    QString link = QStringLiteral("mailto:");
    QStringList felder;
    // Blind copies are a query field, while open recipients stand directly after "mailto:". With
    // no usable address left the link starts "mailto:?", and the mail opens without a recipient.
    if (blindkopie && !liste.isEmpty())
        felder << QStringLiteral("bcc=") + liste.join(QLatin1Char(','));
    else
        link += liste.join(QLatin1Char(','));
    felder << QStringLiteral("subject=") + kodiert(betreff)
           << QStringLiteral("body=") + kodiert(Mailtextnormalisieren(text));
    link += QLatin1Char('?') + felder.join(QLatin1Char('&'));
    // The link is already encoded, so it has to be read with fromEncoded; StrictMode takes it as
    // it stands instead of trying to correct it.
    if (Meldungen::oeffneUrl(QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode)))
        return true;
    Meldungen::fehler(kKeinProgramm);
    return false;
}

// ShowDialog, UseAppHandle and ApplicationHandle keep their values.
void TMapiControl::Reset()
{
    Subject.clear();
    Body.clear();
    FromName.clear();
    FromAdress.clear();
    Recipients.clear();
    CopyTo.clear();
    BlindCopyTo.clear();
    AttachedFiles.clear();
    DisplayFileName.clear();
}

void TMapiControl::Sendmail()
{
    // The names are rebuilt on each call, so sending the same object twice does not list its
    // attachments twice.
    DisplayFileName.clear();
    QStringList argumente{QStringLiteral("--utf8")};
    for (const QString &kopie : std::as_const(CopyTo))
        argumente << QStringLiteral("--cc") << kopie;
    for (const QString &blind : std::as_const(BlindCopyTo))
        argumente << QStringLiteral("--bcc") << blind;
    // xdg-email refuses an option with an empty text: only what has a value
    // goes, and a mail with nothing but a recipient opens an empty compose window.
    if (!Subject.isEmpty())
        argumente << QStringLiteral("--subject") << Subject;
    if (!Body.isEmpty())
        argumente << QStringLiteral("--body") << Body;
    for (const QString &datei : std::as_const(AttachedFiles)) {
        argumente << QStringLiteral("--attach") << datei;
        DisplayFileName << QFileInfo(datei).fileName();
    }
    // The recipients come last and without an option name, so one starting with "-" would be taken
    // for an option. Nothing is checked here: whoever fills the lists has to pass them through
    // adressen() first, as Mapimailsenden and Mailsenden do.
    argumente += Recipients;
    const int ergebnis = Meldungen::starteProgramm(kXdgEmail, argumente, true);
    if (ergebnis == 0)
        Q_EMIT OnSuccess();
    else
        Q_EMIT OnMapiError(ergebnis);
}

int Mapimailsenden(QWidget *fenster, const QStringList &werte)
{
    // Names are compared in lower case and the first pair of a name wins. The cut is at the first
    // "=", so "Subject=a=b" gives subject the value "a=b"; a piece without "=" or without a name
    // before it is ignored.
    QMap<QString, QString> nachName;
    for (const QString &paar : werte) {
        const qsizetype gleich = paar.indexOf(QLatin1Char('='));
        if (gleich > 0 && !nachName.contains(paar.left(gleich).toLower()))
            nachName.insert(paar.left(gleich).toLower(), paar.mid(gleich + 1));
    }
    const auto liste = [&](const QString &schluessel) {
        QStringList l;
        // A missing key yields an empty string just like an empty value, and either ends the list:
        // with to0, to1 and to3 only the first two are read.
        for (int i = 0; !nachName.value(schluessel + QString::number(i)).isEmpty(); ++i)
            l << nachName.value(schluessel + QString::number(i));
        return l;
    };
    TMapiControl mail;
    mail.ApplicationHandle = fenster;
    QStringList ausgelassen;
    mail.Recipients = adressen(liste(QStringLiteral("to")), ausgelassen);
    mail.CopyTo = adressen(liste(QStringLiteral("cc")), ausgelassen);
    mail.BlindCopyTo = adressen(liste(QStringLiteral("bcc")), ausgelassen);
    ausgelasseneMelden(ausgelassen);
    mail.AttachedFiles = liste(QStringLiteral("attachment"));
    mail.Subject = nachName.value(QStringLiteral("subject"));
    mail.Body = nachName.value(QStringLiteral("body"));
    int ergebnis = 0;
    // A lambda connected without a receiver object runs directly inside the emit, so ergebnis is
    // already set when Sendmail returns. It stays 0 on success.
    QObject::connect(&mail, &TMapiControl::OnMapiError, [&](int code) { ergebnis = code; });
    mail.Sendmail();
    if (ergebnis != 0) {
        fehlschlagmelden(ergebnis);
        return 2;
    }
    return 0;
}

bool Mailsenden(const QString &empfaenger, const QString &betreff, const QString &text, QWidget *fenster,
                const std::optional<QStringList> &anhaenge, bool blindkopie, const QString &trenner)
{
    // What counts is whether a list was passed, not whether it holds anything: an empty but given
    // list still goes through xdg-email.
    if (Globalkonfig.mailsviashellsenden && !anhaenge)
        return Mailtoaufrufen(betreff, text, empfaenger, blindkopie, trenner);
    QStringList ausgelassen;
    const QStringList liste = adressen(empfaenger, trenner, ausgelassen);
    ausgelasseneMelden(ausgelassen);
    TMapiControl mail;
    mail.Subject = betreff;
    mail.Body = Mailtextnormalisieren(text);
    mail.FromName = Globalkonfig.vollstaendigerbenutzername;
    if (anhaenge)
        mail.AttachedFiles = *anhaenge;
    (blindkopie ? mail.BlindCopyTo : mail.Recipients) = liste;
    mail.ApplicationHandle = fenster;
    mail.UseAppHandle = true;
    mail.ShowDialog = true;
    // Filled by the signal during Sendmail, as in Mapimailsenden.
    int ergebnis = 0;
    QObject::connect(&mail, &TMapiControl::OnMapiError, [&](int code) { ergebnis = code; });
    mail.Sendmail();
    if (ergebnis != 0)
        fehlschlagmelden(ergebnis);
    return ergebnis == 0;
}

QString Outlookkontaktschreiben(const QString &ordnerpfad, const TOutlookKontaktEntry &kontakt, QString *fehler)
{
    QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dokumente.isEmpty())
        dokumente = QDir::homePath();
    QString ordner = QDir(dokumente).filePath(QStringLiteral("Velmor-Kontakte"));
    // Each part of the folder path, made safe as a folder name.
    const auto sicher = [](QString name) {
        // "A/B: C" becomes "A-B- C". The parts "." and ".." consist of allowed characters but
        // would mean a folder of their own, so they become "-". The contact's file name takes the
        // same path.
        for (QChar &c : name)
            if (QStringLiteral("/\\:*?\"<>|").contains(c) || c.unicode() < 0x20)
                c = QLatin1Char('-');
        return name == u"." || name == u".." ? QStringLiteral("-") : name;
    };
    // An empty ordnerpfad splits into one empty part, so the file lands directly in the base
    // folder.
    for (const QString &teil : ordnerpfad.split(QLatin1Char('\\'))) {
        if (teil.isEmpty())
            break;
        ordner = QDir(ordner).filePath(sicher(teil));
    }
    // "Name, vorname" serves twice, as the displayed name in FN and as the basis of the file name.
    QString ablage = kontakt.Name;
    if (!kontakt.vorname.isEmpty())
        ablage += QStringLiteral(", ") + kontakt.vorname;
    // vCard 3.0 texts escape backslash, comma, semicolon and line breaks.
    const auto v = [](QString t) {
        // The backslash has to be doubled first, or the backslashes added by the later steps would
        // be doubled too: "a,b\c" becomes "a\,b\\c". CR LF goes before the lone characters so that
        // it yields one "\n" and not two.
        t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char(','), QStringLiteral("\\,"));
        t.replace(QLatin1Char(';'), QStringLiteral("\\;")).replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
        return t.replace(QLatin1Char('\r'), QStringLiteral("\\n")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    };
    // The semicolons separate fixed positions, so an empty value still keeps its place. All three
    // values go into one arg call, which leaves a "%1" inside a name untouched.
    QStringList zeilen{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0"),
                       QStringLiteral("N:%1;%2;;%3;").arg(v(kontakt.Name), v(kontakt.vorname), v(kontakt.anrede)),
                       QStringLiteral("FN:") + v(ablage)};
    const auto feld = [&](const QString &name, const QString &wert) {
        if (!wert.isEmpty())
            zeilen << name + QLatin1Char(':') + v(wert);
    };
    feld(QStringLiteral("ORG"), kontakt.firma);
    feld(QStringLiteral("TITLE"), kontakt.titel);
    // One of the three parts is enough for the line. The two empty positions before the street and
    // the one between town and postcode belong to the format and have to stay.
    if (!kontakt.strasse.isEmpty() || !kontakt.ort.isEmpty() || !kontakt.plz.isEmpty())
        zeilen << QStringLiteral("ADR;TYPE=HOME:;;%1;%2;;%3;").arg(v(kontakt.strasse), v(kontakt.ort), v(kontakt.plz));
    feld(QStringLiteral("EMAIL;TYPE=INTERNET"), kontakt.email1);
    feld(QStringLiteral("TEL;TYPE=HOME,VOICE"), kontakt.Phone[0]);
    feld(QStringLiteral("TEL;TYPE=HOME,FAX"), kontakt.Phone[1]);
    feld(QStringLiteral("TEL;TYPE=CELL"), kontakt.Phone[2]);
    feld(QStringLiteral("URL"), kontakt.www);
    feld(QStringLiteral("NOTE"), kontakt.Bemerkungen);
    zeilen << QStringLiteral("CATEGORIES:") + v(kontakt.kategorie.isEmpty() ? QStringLiteral("Velmor") : kontakt.kategorie);
    zeilen << QStringLiteral("END:VCARD");
    // Each contact is a new file: two guides of the same name get two files.
    const QString datei =
        Freierdateipfad(ordner, sicher(ablage.isEmpty() ? QStringLiteral("Kontakt") : ablage), QStringLiteral(".vcf"))
        + QStringLiteral(".vcf");
    // The folder has to exist before the file can be opened, hence the order of the conditions.
    // NewOnly fails if the file exists by now, so a contact written in the meantime is not
    // overwritten.
    QFile f(datei);
    if (!QDir().mkpath(ordner) || !f.open(QIODevice::NewOnly)
        || f.write((zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()) < 0) {
        if (fehler)
            *fehler = QStringLiteral("Der Kontakt konnte nicht in \"%1\" gespeichert werden.")
                          .arg(QDir::toNativeSeparators(datei));
        return {};
    }
    return datei;
}
