/*
 * Makes a document from a user's template under a free, generated name and then opens it or mails
 * it as PDF. Both kinds of letter take the same path: Vorlagebereitstellen gives a usable source,
 * Dateinamebilden the target, and a filling function writes it. Wordbrieferstellen replaces
 * placeholders and turns to alsPdfMailen when VorlagealsPDF is set, while Wordbriefalt fills
 * bookmarks and makes a .docx. The name, folder and attachments of a placeholder letter depend on
 * the global Serienfelderquelle, so the merge fields must have been built for the same record just
 * before.
 */
#include "output/Wordbriefe.h"

#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "output/Dateinamen.h"
#include "output/Dokumentkonvertierung.h"
#include "output/Dokumentkontext.h"
#include "output/Mail.h"
#include "output/Textfeldnutzung.h"
#include "output/Wordfuellen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// "MaMu" for Max Mustermann, the first four characters of a name without blank.
QString benutzerkuerzel(const QString &benutzer)
{
    // Only the first blank counts: "Max von Muster" gives "Mavo".
    const qsizetype blank = benutzer.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return benutzer.left(4);
    return benutzer.left(2) + benutzer.mid(blank + 1, 2);
}

// A document name from data: umlauts spelt out, no blanks, and "-" for what a
// file system refuses and for "," ";" "'", which break the list in which mail
// programs take their attachments (Thunderbird's comma-separated, quoted one).
QString dateinamensicher(QString name)
{
    static const QList<std::pair<QString, QString>> umlaute = {
        {"ö", "oe"}, {"ä", "ae"}, {"ü", "ue"}, {"ß", "ss"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"Ä", "Ae"}};
    for (const auto &[umlaut, ersatz] : umlaute)
        name.replace(umlaut, ersatz);
    name.remove(QLatin1Char(' '));
    // Each character is replaced by exactly one, line breaks and tabs included: "A/B: x" has lost
    // its blank above and becomes "A-B-x".
    for (QChar &c : name)
        if (QStringLiteral("/\\:*?\"<>|,;'").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('-');
    return name;
}

// The value of the last field named "email" (any case), without CR, VT and backspace.
QString mailempfaenger(const QVector<TTupel> &felder)
{
    QString empfaenger;
    for (const TTupel &feld : felder)
        if (feld.name.compare(QStringLiteral("email"), Qt::CaseInsensitive) == 0)
            empfaenger = feld.wert;
    empfaenger.remove(QChar(13)).remove(QChar(11)).remove(QChar(8));
    return empfaenger;
}

// Returns false in each case, so a caller can report and fail in one statement.
bool melden(const QString &fehler)
{
    Meldungen::fehler(fehler);
    return false;
}

// Makes the PDF of a filled document in the document folder and hands it to the mail program.
bool alsPdfMailen(const QString &vorlage, const QString &quelle, const QVector<TTupel> &felder,
                  const QString &namensteil, QWidget *fenster)
{
    // Deleted with its content when the function ends, so the PDF has to be copied out before it
    // is mailed.
    QTemporaryDir arbeit;
    QString fehler;
    const QString dokument = arbeit.filePath(QStringLiteral("brief.docx"));
    QStringList pdf;
    // The steps run from left to right and stop at the first failure, so fehler holds that step's
    // reason. An unusable temporary folder sets none, hence the general text. Only a negative fill
    // result is a failure; 0 goes through.
    if (!arbeit.isValid() || Wordplatzhalterfuellen(quelle, dokument, GenutzteSerienfelder(felder), &fehler) < 0
        || !Dokumentekonvertieren({dokument}, QStringLiteral("pdf"), arbeit.path(), &pdf, &fehler))
        return melden(fehler.isEmpty() ? QStringLiteral("Das PDF-Dokument konnte nicht erstellt werden.") : fehler);
    const QString ziel = Dateinamebilden(namensteil, QStringLiteral(".pdf")) + QStringLiteral(".pdf");
    // QFile::copy does not overwrite and fails when the target exists, so it relies on the free
    // name from Dateinamebilden.
    if (!QFile::copy(pdf.first(), ziel))
        return melden(QStringLiteral("Das PDF-Dokument konnte nicht als \"%1\" gespeichert werden.")
                          .arg(QDir::toNativeSeparators(ziel)));
    // "Bestaetigung_Fuehrung.dotx" gives the subject "Bestaetigung Fuehrung".
    QString betreff = QFileInfo(vorlage).completeBaseName().replace(QLatin1Char('_'), QLatin1Char(' '));
    betreff.remove(QChar(13)).remove(QChar(11)).remove(QChar(8));
    QString text = QStringLiteral("Sehr geehrte Damen und Herren,");
    if (Globalkonfig.Dienstplan_anrede)
        text += (Globalkonfig.formaleanrede ? QStringLiteral("\v\vMit freundlichen Grüßen\v")
                                            : QStringLiteral("\v\vViele Grüße\v"))
                + Globalkonfig.vollstaendigerbenutzername;
    QStringList anhaenge;
    // Only a tour has topic files; they go before the letter itself in the list.
    if (Serienfelderquelle.tour)
        anhaenge = Themendateienlisten(Serienfelderquelle.themennr, Serienfelderquelle.kategorie);
    anhaenge << ziel;
    // The recipient is sought in the full field list, not in the filtered one used for the
    // document, so the address is found even when "email" is not marked as in use.
    Mailsenden(mailempfaenger(felder), betreff, text, fenster, anhaenge, false, QStringLiteral(";"));
    return true;
}

} // namespace

QString Dateinamebilden(const Serienfeldquelle &quelle, const QString &namensteil, const QString &endung,
                        const QString &ordner, bool jeTourOrdner, const QString &benutzer)
{
    const QDate tag = quelle.von.isValid() ? quelle.von.date() : Heute();
    // The joined text is cleaned as a whole, so a "/" in a party's name cannot lead into another
    // folder.
    QString name = dateinamensicher(tag.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_')
                                    + benutzerkuerzel(benutzer) + QLatin1Char('_') + quelle.partei
                                    + QLatin1Char('_') + namensteil);
    QString verzeichnis = QDir::cleanPath(ordner);
    // The key goes either into the name or into the folder: for key 4711 it is "_4711" at the end,
    // or the sub-folder "4711" with jeTourOrdner. A key of 0 gives neither. It is passed apart
    // from the name, so that shortening a long name does not cut it off.
    const QString schluessel = quelle.zaehler > 0 && !jeTourOrdner
                                   ? QLatin1Char('_') + QString::number(quelle.zaehler) : QString();
    if (quelle.zaehler > 0 && jeTourOrdner)
        verzeichnis += QLatin1Char('/') + QString::number(quelle.zaehler);
    return Freierdateipfad(verzeichnis, name, endung, schluessel);
}

QString Dateinamebilden(const QString &namensteil, const QString &endung)
{
    const QString ordner = Globalkonfig.wordformularspeicherpfad;
    // Sub-folders are made for tours only, since an address may have the same key as a tour and
    // would land in its folder.
    return Dateinamebilden(Serienfelderquelle, namensteil, endung, ordner.isEmpty() ? Velmordokumentordner() : ordner,
                           Serienfelderquelle.tour && Globalkonfig.Worddokumenteinordnernabspeichern,
                           Globalkonfig.vollstaendigerbenutzername);
}

bool Wordbrieferstellen(const QVector<TTupel> &felder, const QString &vorlage, QWidget *fenster, bool oeffnen,
                        QString *grund)
{
    // One exit for failures: without grund the user sees a box, with it the caller gets the text
    // and decides.
    const auto scheitern = [grund](const QString &text) {
        if (!grund)
            return melden(text);
        *grund = text;
        return false;
    };
    if (vorlage.isEmpty())
        return scheitern(QStringLiteral("Es wurde keine Vorlage angegeben."));
    QString fehler;
    const QString quelle = Vorlagebereitstellen(vorlage, &fehler);
    if (quelle.isEmpty())
        return scheitern(fehler);
    // Taken from the template the user chose and not from quelle, which may be a converted copy.
    const QString namensteil = QFileInfo(vorlage).completeBaseName();
    const QString ordner = Globalkonfig.wordformularspeicherpfad;
    if (VorlagealsPDF) {
        // The PDF needs a folder in the settings, whereas a .docx falls back to
        // Velmordokumentordner().
        if (ordner.isEmpty()) {
            Meldungen::info(QStringLiteral("Es wurde kein Speicherpfad angegeben.\nBitte geben Sie diesen im "
                                           "Konfigurationsmodul unter \"allgemeine Einstellungen\" an "
                                           "(\"Wordvorlagen abspeichern im Pfad:\")."));
            return false;
        }
        return alsPdfMailen(vorlage, quelle, felder, namensteil, fenster);
    }
    // In the document folder only the documents of a booking window's tour are filed.
    const bool ablegen = !ordner.isEmpty() && Vorlagendatenquelle == u"fuehrungen";
    // A letter from another data source goes to the default folder without a sub-folder, even when
    // a folder is set.
    const QString ziel = Dateinamebilden(Serienfelderquelle, namensteil, QStringLiteral(".docx"),
                                         ablegen ? ordner : Velmordokumentordner(),
                                         ablegen && Serienfelderquelle.tour
                                             && Globalkonfig.Worddokumenteinordnernabspeichern,
                                         Globalkonfig.vollstaendigerbenutzername)
                         + QStringLiteral(".docx");
    if (Wordplatzhalterfuellen(quelle, ziel, GenutzteSerienfelder(felder), &fehler) < 0)
        return scheitern(fehler);
    if (oeffnen)
        Meldungen::oeffneDatei(ziel);
    return true;
}

void Wordbriefalt(const QString &Name, const QString &Ansprechpartner, const QString &Strasse, const QString &PLZ,
                  const QString &Ort, const QString & /*Name2*/, const QString &Zeitraum, const QString &Thema,
                  const QString &Teilnehmer, const QString &Anrede, const QString &Buchungsnr,
                  const QString &Treffpunkt, const QString &Betrag, const QString &Vorname,
                  const QString &Fuehrungsbeginn, const QString &Abteilung, const QString &vorlage)
{
    if (vorlage.isEmpty()) {
        melden(QStringLiteral("Es wurde keine Vorlage angegeben."));
        return;
    }
    QString fehler;
    const QString quelle = Vorlagebereitstellen(vorlage, &fehler);
    if (quelle.isEmpty()) {
        melden(fehler);
        return;
    }
    QVector<Wordtextmarke> marken;
    // With an empty name the list stays empty; the document is still written and opened, with its
    // bookmarks unfilled.
    if (!Name.isEmpty()) {
        const QString ort = PLZ.isEmpty() ? Ort : PLZ + QLatin1Char(' ') + Ort;
        // Some values appear under several names, such as "Zeitraum" and "Zeitraum1", because a
        // bookmark name can occur only once in a Word document.
        marken = {{"Name", Name, true, true},         {"Ansprechpartner", Ansprechpartner, true, true},
                  {"Strasse", Strasse, true, true},   {"Ort", ort, false, true},
                  {"Zeitraum", Zeitraum},             {"Anrede", Anrede},
                  {"Zeitraum1", Zeitraum},            {"Name1", Name},
                  {"Thema", Thema},                   {"Teilnehmer", Teilnehmer},
                  {"Buchungsnr", Buchungsnr},         {"Buchungsnr1", Buchungsnr},
                  {"Buchungsnr2", Buchungsnr},        {"Treffpunkt", Treffpunkt},
                  {"Betrag", Betrag},                 {"Vorname", Vorname},
                  {"Fuehrungsbeginn", Fuehrungsbeginn}, {"Abteilung", Abteilung}};
    }
    // A source of its own, as no merge fields were built for this letter and Serienfelderquelle
    // may describe another record.
    Serienfeldquelle brief;
    // "2015-3-15" puts 20150315 at the start of the name. An empty or unreadable date gives an
    // invalid time, and Dateinamebilden then uses today.
    brief.von = QDateTime(QDate::fromString(Fuehrungsbeginn, QStringLiteral("yyyy-M-d")), QTime(0, 0));
    brief.partei = Name;
    const QString ziel = Dateinamebilden(brief, QFileInfo(vorlage).completeBaseName(), QStringLiteral(".docx"),
                                         Velmordokumentordner(), false, Globalkonfig.vollstaendigerbenutzername)
                         + QStringLiteral(".docx");
    if (Wordtextmarkenfuellen(quelle, ziel, marken, &fehler) < 0) {
        melden(fehler);
        return;
    }
    Meldungen::oeffneDatei(ziel);
}

void Wordstarten(const QString &pfad)
{
    if (!pfad.isEmpty())
        Meldungen::oeffneDatei(pfad);
}
