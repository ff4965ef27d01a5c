/*
 * Builds the mails to guides and hands them over: duty schedules, an overview for all guides, and
 * requests to take a tour. Listenfuehrungenlesen turns the rows of a list into tour records, the
 * block functions write one section of text per tour, and Guidemailuebergeben passes the finished
 * text on. The text functions take settings and date as parameters, while the sending functions
 * supply Globalkonfig and Heute(). Each text picks its line break once and passes it down as L.
 * Requests are recorded only after their mail was handed over.
 */
#include "tours/Guidemails.h"

#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Grossklein.h"
#include "common/Uhr.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "output/Mail.h"
#include "output/Serienfelder.h"
#include "resources/Guidepruefungen.h"
#include "tours/Fuehrungstools.h"

#include <QSqlQuery>

namespace {
const QString kEinzug = QString(7, u' ');
const QString kSubthemaeinzug = QString(14, u' ');
// The vertical tab, used as a line break that is independent of L.
const QChar kVT(11);

QString zeile(const QString &beschriftung, const QString &wert, const QString &L)
{
    return kEinzug + beschriftung + wert + L;
}

// "ACHTUNG" lines of a cancelled or declined tour.
QString warnungen(const Dienstplanfuehrung &f, const TKonfig &k, const QString &L)
{
    // Both lines appear when a tour carries both flags.
    QString text;
    if (f.absage)
        text += Achtungwort(k) + QStringLiteral(", diese Führung wurde abgesagt.") + L;
    if (f.storno)
        text += Achtungwort(k) + QStringLiteral(", diese Führung wurde storniert.") + L;
    return text;
}

QString subthemazeile(const Dienstplanfuehrung &f, const QString &L)
{
    return f.subthema.isEmpty() ? QString() : kSubthemaeinzug + f.subthema + L;
}

// The closing formula and the text after the list, in the order of the settings.
QString schluss(const TKonfig &k, const QString &gruss, const QString &nachtext)
{
    const QString g = k.Dienstplan_grussformel ? gruss : QString();
    const QString n = k.Dienstplan_nachText.isEmpty() ? QString() : nachtext;
    return k.grussformelvortext ? g + n : n + g;
}

// The formal version starts with one break, the informal one with two. Nothing follows the name,
// so a text placed after it must bring its own breaks.
QString grussformel(const TKonfig &k, const QString &L)
{
    return k.formaleanrede ? L + QStringLiteral("Mit freundlichen Grüßen") + L + k.vollstaendigerbenutzername
                           : L + L + QStringLiteral("Viele Grüße") + L + k.vollstaendigerbenutzername;
}

QString anrede(const Mailguide &g, const TKonfig &k)
{
    return Briefanredebilden(g.anrede, g.name, g.vorname, k.formaleanrede);
}

// One tour of the duty schedule. The settings in Dienstplanfelder switch the lines on and off,
// except for the warnings about a cancelled or declined tour, which do not depend on them.
QString dienstplanblock(const Dienstplanfuehrung &f, const TKonfig &k, const QString &L)
{
    const TDienstplanfelder &s = k.Dienstplanfelder;
    QString text;
    // The end shows only its time of day, even if it falls on another date than the start.
    if (s.Datum) {
        QString t = Datumzeittext(f.von) + QStringLiteral(" - ") + Uhrzeittext(f.bis);
        if (k.OutlookHTMLMailsversenden)
            t = QStringLiteral("<b>") + t + QStringLiteral("</b>");
        text += t + L;
    }
    text += warnungen(f, k, L);
    // A group description takes precedence, and the booker's name follows on its own line. Without
    // one, an institution appears by its organisation and a person as "Name, Vorname"; that line
    // is written even when the name is empty.
    if (s.Gruppenname) {
        if (!f.gruppenbeschreibung.isEmpty()) {
            text += zeile(QStringLiteral("Gruppe: "), f.gruppenbeschreibung, L);
            if (!f.name.isEmpty())
                text += zeile(QStringLiteral("gebucht von / Name: "), f.name, L);
        } else {
            const QString name = f.institution ? f.organisation
                                               : (f.vorname.isEmpty() ? f.name : f.name + QStringLiteral(", ") + f.vorname);
            text += zeile(QStringLiteral("Gruppe: "), name, L);
        }
    }
    // Each entry pairs a switch with a label and a value. The order here is the order in the mail,
    // and an empty value drops its line even when the switch is on.
    const QPair<bool, QPair<QString, QString>> felder[] = {
        {s.Kategorie, {QStringLiteral("Kategorie: "), f.kategorie}},
        {s.Ansprechpartner, {QStringLiteral("Ansprechpartner: "), f.ansprechpartner}},
        {s.Telefonnr, {QStringLiteral("Telefonnr.: "), f.telefon}},
        {s.Handynr, {QStringLiteral("Handy: "), f.handy}},
        {s.Strasse, {QStringLiteral("Strasse: "), f.strasse}},
        {s.Ort, {QStringLiteral("Ort: "), f.ort}},
        {s.Sprache, {QStringLiteral("Sprache: "), f.sprache}},
        {s.Treffpunkt, {QStringLiteral("Treffpunkt: "), f.treffpunkt}}};
    for (const auto &[an, feld] : felder)
        if (an && !feld.second.isEmpty())
            text += zeile(feld.first, feld.second, L);
    if (s.altersstruktur && !f.altersstruktur.isEmpty())
        text += zeile(QStringLiteral("Altersstruktur: "), f.altersstruktur, L);
    // Unlike the fields above, the topic line appears even when empty. The subtopic has no switch
    // of its own and goes with the topic.
    if (s.Thema)
        text += zeile(QStringLiteral("Thema: "), f.thema, L) + subthemazeile(f, L);
    if (s.teilnehmerzahl && !f.teilnehmerzahl.isEmpty())
        text += zeile(QStringLiteral("Teilnehmer: "), f.teilnehmerzahl, L);
    if (s.Bemerkungen && !f.bemerkungen.isEmpty())
        text += zeile(QStringLiteral("Bemerkungen: "), f.bemerkungen, L);
    // The placeholder's key is held as text in the settings, so the tour's guide is converted to
    // text for the comparison. A guide without a first name appears with the form of address
    // instead.
    if (s.gebuchterGuide) {
        // A tour without a guide is as open as one of the placeholder.
        if (f.guide > 0 && QString::number(f.guide) != k.nichtgebuchterGuide)
            text += zeile(QStringLiteral("gebuchter Guide: "),
                          (f.guidevorname.isEmpty() ? f.guideanrede : f.guidevorname) + u' ' + f.guidename, L);
        else
            text += kEinzug + QStringLiteral("offene Führung, kein Guide zugeordnet") + L;
    }
    // The number of parts can exceed the guides listed, since a part without a known guide is only
    // counted. With three parts and two guides, the hint says 3 and the lines are numbered 1 and
    // 2, so they number guides, not parts.
    if (s.Gesplittet && f.gesplittetvon > 0 && f.splitteile > 1) {
        text += kEinzug + QStringLiteral("Hinweis: Diese Gruppe wurde in %1 Teile aufgesplittet.").arg(f.splitteile) + L;
        for (int i = 0; i < f.splitguides.size(); ++i)
            text += kEinzug + QStringLiteral("%1. Guide: ").arg(i + 1) + f.splitguides.at(i) + L;
    }
    // The additional break leaves an empty line between two tours.
    return text + L;
}

// One numbered tour of a request. It ignores the switches of the duty schedule: group, language,
// topic and participants are written even when empty, the other details only when filled.
QString anfrageblock(const Dienstplanfuehrung &f, int nummer, const TKonfig &k, const QString &L,
                     const Mailguide *guide, bool ohneNummer)
{
    QString text = QString::number(nummer) + u')' + L;
    // The start uses the text as the list displays it, not the format of the duty schedule.
    text += f.vontext + QStringLiteral(" - ") + Uhrzeittext(f.bis) + L;
    text += warnungen(f, k, L);
    text += zeile(QStringLiteral("Gruppe: "), f.gebuchtvon, L);
    if (!f.kategorie.isEmpty())
        text += zeile(QStringLiteral("Kategorie: "), f.kategorie, L);
    if (!f.ansprechpartner.isEmpty())
        text += zeile(QStringLiteral("Ansprechpartner: "), f.ansprechpartner, L);
    text += zeile(QStringLiteral("Sprache: "), f.sprache, L);
    text += zeile(QStringLiteral("Thema: "), f.thema, L) + subthemazeile(f, L);
    text += zeile(QStringLiteral("Teilnehmer: "), f.teilnehmerzahl, L);
    if (!f.bemerkungen.isEmpty())
        text += zeile(QStringLiteral("Bemerkungen: "), f.bemerkungen, L);
    // The answer number joins the keys of tour and guide: tour 812 and guide 37 give 812-37. It
    // needs one particular guide, so a mail to several has none. The line has no break of its own;
    // the one in the return ends it.
    if (guide && !ohneNummer)
        text += QStringLiteral("Bei Annahme dieser Führung bitte diese Nummer angeben: %1-%2").arg(f.zaehler).arg(guide->zaehler);
    return text + L;
}

QString text(const QVariant &wert) { return wert.isNull() ? QString() : wert.toString(); }

// "Name, V." of a split part's guide.
QString kurzname(const QString &name, const QString &vorname)
{
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname.left(1) + u'.';
}

} // namespace

// The HTML setting is tested first and so wins over OutlookueberMapi. Plain text outside MAPI gets
// a vertical tab and a carriage return for each break.
QString Dienstplanumbruch(const TKonfig &k)
{
    if (k.OutlookHTMLMailsversenden)
        return QStringLiteral("<br>");
    return k.OutlookueberMapi ? QStringLiteral("\r") : QString(kVT) + u'\r';
}

// Requests use the plain carriage return with or without MAPI, unlike the schedule.
QString Anfrageumbruch(const TKonfig &k) { return k.OutlookHTMLMailsversenden ? QStringLiteral("<br>") : QStringLiteral("\r"); }

QString Achtungwort(const TKonfig &k)
{
    return k.OutlookHTMLMailsversenden ? QStringLiteral("<b>ACHTUNG</b>") : QStringLiteral("ACHTUNG");
}

// Replaces the first placeholder only; later ones stay in the text. With "<#datumplus7#>" on 1
// March the text shows 8 March. A text with no placeholder, or one that is not closed, comes back
// unchanged.
QString Datumplatzhalterersetzen(const QString &text, const QDate &heute)
{
    const QString anfang = QStringLiteral("<#datumplus");
    const qsizetype a = text.indexOf(anfang);
    if (a < 0)
        return text;
    const qsizetype e = text.indexOf(QStringLiteral("#>"), a + anfang.size());
    if (e < 0)
        return text;
    bool ok = false;
    int tage = text.mid(a + anfang.size(), e - a - anfang.size()).toInt(&ok);
    // A missing or unreadable number, as in "<#datumplus#>", counts as 14 days. A negative number
    // is readable and gives a past date.
    if (!ok)
        tage = 14;
    // The 2 skips the closing "#>", which e points to.
    return text.left(a) + Datumtext(heute.addDays(tage)) + text.mid(e + 2);
}

// Puts together salutation, opening text, one block per tour and the closing. Without a guide the
// salutation is left out even if the settings ask for it, as in the overview that goes to many.
QString Dienstplantext(const QList<Dienstplanfuehrung> &fuehrungen, const TKonfig &k, const QDate &heute,
                       const Mailguide *guide)
{
    const QString L = Dienstplanumbruch(k);
    QString text;
    if (guide && k.Dienstplan_anrede)
        text += anrede(*guide, k) + L + L;
    // The opening text is the only one in which a date placeholder is replaced; the closing text
    // is used as it stands.
    if (!k.Dienstplan_vorText.isEmpty())
        text += Datumplatzhalterersetzen(k.Dienstplan_vorText, heute) + kVT;
    for (const Dienstplanfuehrung &f : fuehrungen)
        text += dienstplanblock(f, k, L);
    return text + schluss(k, grussformel(k, L), QString(2, kVT) + k.Dienstplan_nachText);
}

// The overview wording wins, so einrichtung matters only for a mail to a single guide. Both dates
// are inserted as the caller formatted them.
QString Dienstplanbetreff(bool uebersicht, const QString &von, const QString &bis, const QString &einrichtung)
{
    QString anfang = QStringLiteral("Auftragsdisposition vom ");
    if (uebersicht)
        anfang = QStringLiteral("Übersicht der Führungen im Zeitraum vom ");
    else if (einrichtung == u"Tessenau")
        anfang = QStringLiteral("Dienstplan vom ");
    return anfang + von + QStringLiteral(" bis zum ") + bis;
}

QString Guideanfragetext(const QList<Dienstplanfuehrung> &fuehrungen, const TKonfig &k, const Mailguide *guide,
                         bool ohneNummer)
{
    // Without tours there is no text at all, not even a salutation or closing.
    if (fuehrungen.isEmpty())
        return {};
    const QString L = Anfrageumbruch(k);
    QString text;
    if (guide && k.Dienstplan_anrede)
        text += anrede(*guide, k) + QString(2, kVT) + L + L;
    // Counts from 1 in each mail, so the same tour can carry different numbers in the mails of two
    // guides.
    int nummer = 0;
    for (const Dienstplanfuehrung &f : fuehrungen)
        text += anfrageblock(f, ++nummer, k, L, guide, ohneNummer);
    // The formal closing has one break more than in the schedule; the informal one is shared with
    // it.
    const QString gruss = k.formaleanrede
                              ? L + L + QStringLiteral("Mit freundlichen Grüßen") + L + k.vollstaendigerbenutzername
                              : grussformel(k, L);
    return text + schluss(k, gruss, L + L + k.Dienstplan_nachText);
}

QString Guideanfragebetreff(const QString &von, const QString &bis)
{
    return QStringLiteral("Anfrage Führungen vom ") + von + QStringLiteral(" bis zum ") + bis;
}

// The guide needs the topic in any case; a tour without a language then fits. Otherwise the
// language name is looked up, ignoring case, to get the key under which the guide's languages are
// stored. The first matching name decides, and a name not in the list fits nobody.
bool Guidepasstzurfuehrung(const Guidekenntnisse &kenntnisse, int guide, const Dienstplanfuehrung &fuehrung)
{
    if (!kenntnisse.themen.contains({guide, fuehrung.themennr}))
        return false;
    if (fuehrung.sprache.isEmpty())
        return true;
    for (const auto &[nummer, name] : kenntnisse.sprachliste)
        if (GleichOhneGrossklein(name, fuehrung.sprache))
            return kenntnisse.sprachen.contains({guide, nummer});
    return false;
}

// Reads the rows of the list in blocks, then adds the further guides and the split parts with one
// statement each. Those statements embed the list's own SQL as a subquery, so they need no long
// list of keys. An inactive list gives an empty result.
QList<Dienstplanfuehrung> Listenfuehrungenlesen(const Abfrage &liste)
{
    QList<Dienstplanfuehrung> fuehrungen;
    if (!liste.active())
        return fuehrungen;
    // The position of a name here is the number passed to w below, so a name inserted in the
    // middle shifts all later reads.
    const QStringList namen{"zaehler", "von", "bis", "absage", "storno", "gruppenbeschreibung", "name", "vorname",
                            "organisation", "institution", "kategorie", "ansprechpartner", "telefon", "handy",
                            "strasse", "ort", "sprache", "treffpunkt", "altersstrukturname", "themennr", "thema",
                            "subthematitel", "teilnehmerzahl", "bemerkungen", "guideszaehler", "guidevorname",
                            "guidename", "guideanrede", "gesplittetvon", "gebuchtvon"};
    QVector<int> felder;
    for (const QString &n : namen)
        felder << liste.feldindex(n);
    const int vonfeld = felder.at(1);
    const Listenleser leser(liste, felder, true);
    // A column the list does not have yields an invalid value, which becomes an empty text or 0
    // instead of an error.
    const auto w = [&](const Listenzeile &z, int i) { return felder.at(i) < 0 ? QVariant() : z.value(i); };
    QHash<int, int> position;
    QList<int> gesplittet;
    constexpr qint64 kBlock = 2000;
    // A block shorter than kBlock ends the reading. With exactly 4000 rows a third read is needed,
    // which returns nothing.
    for (qint64 ab = 0;;) {
        const QVector<Listenzeile> block = leser.lesen(ab, kBlock);
        for (const Listenzeile &z : block) {
            Dienstplanfuehrung f;
            f.zaehler = w(z, 0).toInt();
            f.von = ZeitpunktAusWert(w(z, 1));
            f.bis = ZeitpunktAusWert(w(z, 2));
            f.vontext = vonfeld < 0 ? QString() : liste.anzeigetext(QStringLiteral("von"), w(z, 1));
            f.absage = Feldwert(w(z, 3), Feldart::Logisch).toBool();
            f.storno = Feldwert(w(z, 4), Feldart::Logisch).toBool();
            // The order must follow the names at positions 5 to 8.
            QString *texte[] = {&f.gruppenbeschreibung, &f.name, &f.vorname, &f.organisation};
            for (int i = 0; i < 4; ++i)
                *texte[i] = text(w(z, 5 + i));
            f.institution = Feldwert(w(z, 9), Feldart::Logisch).toBool();
            // Likewise for positions 10 to 18; position 9 is the institution flag, read
            // separately.
            QString *weitere[] = {&f.kategorie, &f.ansprechpartner, &f.telefon, &f.handy, &f.strasse,
                                  &f.ort,       &f.sprache,         &f.treffpunkt, &f.altersstruktur};
            for (int i = 0; i < 9; ++i)
                *weitere[i] = text(w(z, 10 + i));
            f.themennr = w(z, 19).toInt();
            f.thema = text(w(z, 20));
            f.subthema = text(w(z, 21));
            f.teilnehmerzahl = text(w(z, 22));
            f.bemerkungen = text(w(z, 23));
            f.guide = w(z, 24).toInt();
            f.guidevorname = text(w(z, 25));
            f.guidename = text(w(z, 26));
            f.guideanrede = text(w(z, 27));
            f.gesplittetvon = w(z, 28).toInt();
            f.gebuchtvon = text(w(z, 29));
            // The size before appending is the index this tour is about to get; the further guides
            // find their tour through it.
            position.insert(f.zaehler, int(fuehrungen.size()));
            if (f.gesplittetvon > 0)
                gesplittet << f.gesplittetvon;
            fuehrungen << f;
        }
        if (block.size() < kBlock)
            break;
        ab += block.size();
    }
    if (fuehrungen.isEmpty())
        return fuehrungen;
    const Listenabfrage a = liste.listenabfrage();
    Verbindung *v = liste.verbindung();
    // The values bound to the list's SQL are passed again because that SQL is repeated inside.
    // Sorting by key fixes the order of the further guides.
    QSqlQuery weitere = v->ausfuehren(
        QStringLiteral("select fuehrung, guide from guidefuehrungen where fuehrung in (select zaehler from (%1) x) "
                       "order by zaehler")
            .arg(a.sql),
        a.werte);
    while (weitere.next()) {
        // The list is evaluated anew here and may by now contain a tour that was not read above;
        // -1 passes over it.
        const int i = position.value(weitere.value(0).toInt(), -1);
        if (i >= 0)
            fuehrungen[i].weitereGuides << weitere.value(1).toInt();
    }
    if (gesplittet.isEmpty())
        return fuehrungen;
    // The parts of every split tour of the list, each part's guide when it exists.
    QHash<int, int> teile;
    QHash<int, QStringList> teilguides;
    // The left join keeps parts whose guide is missing, so they still count. Parts outside the
    // displayed list count too, as the search goes over the whole tour table.
    QSqlQuery split = v->ausfuehren(
        QStringLiteral("select f.gesplittetvon, g.zaehler, g.name, g.vorname from fuehrungen f "
                       "left join guides g on g.zaehler = f.guidenr where f.gesplittetvon in "
                       "(select gesplittetvon from (%1) x where gesplittetvon > 0) order by f.gesplittetvon, f.zaehler")
            .arg(a.sql),
        a.werte);
    while (split.next()) {
        const int von = split.value(0).toInt();
        // The count starts at 0 for a new key. The guide's name is added only when the join found
        // one, so the two results can differ in size.
        ++teile[von];
        if (!split.value(1).isNull())
            teilguides[von] << kurzname(text(split.value(2)), text(split.value(3)));
    }
    // Tours that were not split find no entry and get 0 parts and no names.
    for (Dienstplanfuehrung &f : fuehrungen) {
        f.splitteile = teile.value(f.gesplittetvon);
        f.splitguides = teilguides.value(f.gesplittetvon);
    }
    return fuehrungen;
}

// Fetches the guides in portions to limit the placeholders per statement: 1200 keys take three
// statements with 500, 500 and 200. Unknown keys are absent from the result, and an empty list
// runs no statement.
QHash<int, Mailguide> Mailguideslesen(const QList<int> &guides)
{
    QHash<int, Mailguide> gefunden;
    constexpr int kStueck = 500;
    for (int ab = 0; ab < guides.size(); ab += kStueck) {
        const QList<int> teil = guides.mid(ab, kStueck);
        QVariantList werte;
        for (int g : teil)
            werte << g;
        QSqlQuery q = datenbank->Connection.ausfuehren(
            QStringLiteral("select zaehler, anrede, name, vorname, email from guides where zaehler in (%1)")
                .arg(QStringList(teil.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            werte);
        while (q.next())
            gefunden.insert(q.value(0).toInt(), {q.value(0).toInt(), text(q.value(1)), text(q.value(2)),
                                                 text(q.value(3)), text(q.value(4))});
    }
    return gefunden;
}

// Gathers what Guidepasstzurfuehrung needs for these tours, so that many guides can be checked
// without further queries. Without tours everything stays empty, the list of languages included.
Guidekenntnisse Guidekenntnisselesen(const QList<Dienstplanfuehrung> &fuehrungen)
{
    Guidekenntnisse k;
    // A set, so that a topic shared by several tours is bound only once.
    QSet<int> themen;
    for (const Dienstplanfuehrung &f : fuehrungen)
        themen.insert(f.themennr);
    if (themen.isEmpty())
        return k;
    QVariantList werte;
    for (int t : themen)
        werte << t;
    const QString platz = QStringList(werte.size(), QStringLiteral("?")).join(QLatin1Char(','));
    Verbindung &v = datenbank->Connection;
    QSqlQuery t = v.ausfuehren(
        QStringLiteral("select guidenr, themennr from guidethemen where themennr in (%1)").arg(platz), werte);
    while (t.next())
        k.themen.insert({t.value(0).toInt(), t.value(1).toInt()});
    // Languages are read just for guides who have one of the topics; the others fail the topic
    // test before their languages are looked at.
    QSqlQuery s = v.ausfuehren(QStringLiteral("select guide, sprache from guidehostsprachen where guide in "
                                              "(select guidenr from guidethemen where themennr in (%1))")
                                   .arg(platz),
                               werte);
    while (s.next())
        k.sprachen.insert({s.value(0).toInt(), s.value(1).toInt()});
    // The order by key decides which entry counts if two languages have the same name.
    QSqlQuery l = v.ausfuehren(QStringLiteral("select zaehler, sprache from sprachen order by zaehler"));
    while (l.next())
        k.sprachliste.append({l.value(0).toInt(), text(l.value(1))});
    return k;
}

// Takes out the bold tags that the text functions add for HTML mails; other markup such as "<br>"
// passes through. The result is that of Mailsenden, and the callers record or count a mail only
// when it is true.
bool Guidemailuebergeben(const QString &empfaenger, const QString &betreff, const QString &text, QWidget *fenster,
                         bool blindkopie, const QString &trenner)
{
    QString schlicht = text;
    schlicht.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
    return Mailsenden(empfaenger, betreff, schlicht, fenster, std::nullopt, blindkopie, trenner);
}

bool Dienstplanmailsenden(const QList<Dienstplanfuehrung> &fuehrungen, const Mailguide &guide,
                          const Guidemailzeitraum &zeitraum, QWidget *fenster)
{
    return Guidemailuebergeben(guide.email, Dienstplanbetreff(false, zeitraum.von, zeitraum.bis, Einrichtunglesen()),
                               Dienstplantext(fuehrungen, Globalkonfig, Heute(), &guide), fenster);
}

// One mail for all guide addresses, sent as a blind copy. It has no salutation, because no single
// guide is passed.
bool Dienstplanuebersichtsenden(const QList<Dienstplanfuehrung> &fuehrungen, const Guidemailzeitraum &zeitraum,
                                QWidget *fenster)
{
    return Guidemailuebergeben(Guidemailadressen(), Dienstplanbetreff(true, zeitraum.von, zeitraum.bis, {}),
                               Dienstplantext(fuehrungen, Globalkonfig, Heute(), nullptr), fenster, true,
                               QStringLiteral(";"));
}

// Sorts the tours by guide and sends each guide one mail with all of theirs. Only guides named in
// reihenfolge are written to, in that order, and a key repeated there would send the mail again.
// Returns the names of those whose mail was handed over.
QStringList Dienstplaenesenden(const QList<Dienstplanfuehrung> &fuehrungen, const QList<int> &reihenfolge,
                               const Guidemailzeitraum &zeitraum, QWidget *fenster)
{
    QHash<int, QList<Dienstplanfuehrung>> jeGuide;
    for (const Dienstplanfuehrung &f : fuehrungen) {
        // A guide booked both as main and as further guide gets the tour once. Keys of 0 or less,
        // as in an open tour, are dropped when the tours are assigned.
        QList<int> guides{f.guide};
        for (int g : f.weitereGuides)
            if (!guides.contains(g))
                guides << g;
        for (int g : guides)
            if (g > 0)
                jeGuide[g] << f;
    }
    const QHash<int, Mailguide> guides = Mailguideslesen(jeGuide.keys());
    QStringList angeschrieben;
    for (int g : reihenfolge) {
        const auto guide = guides.constFind(g);
        // Passes over guides without any tour here, unknown guides and those without an address;
        // none of them appears in the result.
        if (g <= 0 || guide == guides.cend() || guide->email.isEmpty())
            continue;
        if (Dienstplanmailsenden(jeGuide.value(g), *guide, zeitraum, fenster))
            angeschrieben << (guide->vorname.isEmpty() ? guide->name : guide->name + QStringLiteral(", ") + guide->vorname);
    }
    return angeschrieben;
}

// Sends either one common mail or one per guide, and returns the number of mails, not of guides
// reached. Guides without an address are dropped first; if none is left, or there are no tours,
// nothing is sent.
int Guideanfragensenden(const QList<Dienstplanfuehrung> &fuehrungen, const QList<Mailguide> &guides,
                        const Guideanfrageart &art, const Guidemailzeitraum &zeitraum, QWidget *fenster)
{
    const QString betreff = Guideanfragebetreff(zeitraum.von, zeitraum.bis);
    QList<Mailguide> mitAdresse;
    for (const Mailguide &g : guides)
        if (!g.email.isEmpty())
            mitAdresse << g;
    if (mitAdresse.isEmpty() || fuehrungen.isEmpty())
        return 0;
    // The common mail lists all tours for everyone, without checking topics or languages. Each
    // guide therefore counts as asked for each tour: 3 guides and 4 tours give 12 pairs.
    if (art.eineMail) {
        QStringList adressen;
        QList<QPair<int, int>> paare;
        for (const Mailguide &g : std::as_const(mitAdresse)) {
            adressen << g.email;
            for (const Dienstplanfuehrung &f : fuehrungen)
                paare.append({g.zaehler, f.zaehler});
        }
        // No guide is passed, so there is neither a salutation nor an answer number, whatever art
        // asks for.
        const QString text = Guideanfragetext(fuehrungen, Globalkonfig, nullptr, true);
        if (!Guidemailuebergeben(adressen.join(art.trenner), betreff, text, fenster, art.blindkopie, art.trenner))
            return 0;
        // The count is not affected if recording fails, since the mail is already out;
        // Guideanfrageneintragen tells the user itself.
        Guideanfrageneintragen(paare);
        return 1;
    }
    // Read once before the loop, as it covers all guides.
    const Guidekenntnisse kenntnisse = Guidekenntnisselesen(fuehrungen);
    int gesendet = 0;
    for (const Mailguide &g : std::as_const(mitAdresse)) {
        QList<Dienstplanfuehrung> passend;
        QList<QPair<int, int>> paare;
        for (const Dienstplanfuehrung &f : fuehrungen)
            if (Guidepasstzurfuehrung(kenntnisse, g.zaehler, f)) {
                passend << f;
                paare.append({g.zaehler, f.zaehler});
            }
        // A guide for whom no tour fits gets no mail instead of an empty one.
        if (passend.isEmpty())
            continue;
        // If one mail is not handed over, the loop goes on with the next guide and records no
        // request for this one.
        if (!Guidemailuebergeben(g.email, betreff, Guideanfragetext(passend, Globalkonfig, &g, art.ohneNummer), fenster))
            continue;
        // Recorded guide by guide, so earlier requests stay on record when a later mail fails.
        Guideanfrageneintragen(paare);
        ++gesendet;
    }
    return gesendet;
}
