/*
 * Calendar records become board items, balloons and print rows here, calculated from the arguments
 * without touching the database. For an item, the record's text lines and colours are prepared
 * first and grundeintrag puts them together with slots and position; room bookings and activities
 * are cut into days by Kalenderstuecke beforehand, tours are not. Two formats tie the functions
 * together. The lines are joined by "\r" and Kalenderballon later picks them by index, while the
 * letter and number written into a key are what Kalenderschluessel reads back.
 */
#include "resources/Kalenderregeln.h"

#include "common/DatumundZeittools.h"
#include "common/Farben.h"
#include "common/Hilfsroutinen.h"
#include "tours/Planung.h"

#include <algorithm>

namespace {

// Item texts are HTML, so values from records pass through here before tags are put around them.
// Otherwise a "<" in a group name would be read as markup.
QString h(const QString &text) { return text.toHtmlEscaped(); }
const QString br = QStringLiteral("<br>");

QString datumtext(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

// The slot of a piece's end: midnight of the next day lies below the last row.
int endslot(const Kalenderstueck &s, int ersteStunde)
{
    // There are four slots to the hour, so with a first hour of 7 the end is slot 68. Slotvonzeit
    // gets only a time of day and could not tell that this 00:00 belongs to the next day.
    if (s.bis.date() > s.von.date())
        return 4 * (24 - ersteStunde);
    return Slotvonzeit(s.bis.time(), ersteStunde);
}

// The parts every item of the layers shares.
Planereintrag grundeintrag(const QString &schluessel, const Kalenderstueck &s, const Kalenderansicht &a,
                           const QPair<QColor, QColor> &farben, const QStringList &zeilen)
{
    Planereintrag e;
    e.schluessel = schluessel;
    e.anfang = Slotvonzeit(s.von.time(), a.ersteStunde);
    e.ende = endslot(s, a.ersteStunde);
    // The position follows the start of the piece, not of the record, which puts each later piece
    // on its own day.
    e.position = Datensatzposition(a.ansicht, s.von);
    e.fest = true;
    e.nurlesen = true;
    e.spurfarbe = QColor(Qt::blue);
    e.farbe = farben.first;
    e.farbe2 = farben.second;
    // Kalenderballon splits at the same character, so a line must not contain one itself.
    e.text = zeilen.join(QLatin1Char('\r'));
    return e;
}

// One item per piece of the period; a record over several days captions
// each piece with its whole span, and its later pieces get "/2", "/3" ...
QList<Planereintrag> stueckeintraege(const QString &schluessel, const QDateTime &von, const QDateTime &bis,
                                     const Kalenderansicht &a, const QPair<QColor, QColor> &farben,
                                     const QStringList &zeilen)
{
    QList<Planereintrag> eintraege;
    // An invalid end, or one not after the start, is replaced by the start. The record then still
    // yields one piece of no length instead of vanishing.
    const QDateTime ende = bis.isValid() && bis > von ? bis : von;
    const QList<Kalenderstueck> stuecke = Kalenderstuecke(von, ende, Kalendererstertag(a), Kalenderletztertag(a));
    // Counted over the record's own days, not those of the view. A booking over three days thus
    // keeps its caption with the whole span even when the view shows just one of them.
    const bool mehrtaegig = Kalenderstuecke(von, ende, von.date(), ende.date()).size() > 1;
    const QDate erster = von.date();
    for (const Kalenderstueck &s : stuecke) {
        // Days count from the start of the record, so a piece keeps its key whatever period is
        // shown. Booking 17 starting on 3 May has the piece "R17/3" on 5 May, even if the view
        // begins that day.
        const qint64 tag = erster.daysTo(s.von.date());
        Planereintrag e = grundeintrag(tag == 0 ? schluessel : schluessel + QLatin1Char('/') + QString::number(tag + 1),
                                       s, a, farben, zeilen);
        if (mehrtaegig)
            e.beschriftung = Kalendermehrtagesbeschriftung(von, ende);
        eintraege.append(e);
    }
    return eintraege;
}

} // namespace

QDate Kalendererstertag(const Kalenderansicht &a) { return Positionsdatum(a.ansicht, a.datum, 0); }

// Positions count from 0, so the last day sits at the number of positions less one.
QDate Kalenderletztertag(const Kalenderansicht &a)
{
    return Positionsdatum(a.ansicht, a.datum, Positionsanzahl(a.ansicht, a.datum) - 1);
}

bool Kalenderreserviert(const Kalenderfuehrung &f)
{
    // Two values mean "not reserved": an invalid time, and a valid one on this particular day.
    return f.reserviertbis.isValid() && f.reserviertbis.date() != QDate(1899, 12, 30);
}

int Kalenderbildnummer(const Kalenderfuehrung &f, const QString &platzhalter)
{
    if (f.interesse)
        return kKalenderinteresse;
    // The board's rule takes the reservation as text, so the date is passed when there is one and
    // an empty string otherwise.
    return Planungsbildnummer(Kalenderreserviert(f) ? datumtext(f.reserviertbis.date()) : QString(), f.bestaetigt,
                              f.guidenr, platzhalter, f.storno, f.absage, f.nichterschienen);
}

QStringList Kalenderfuehrungszeilen(const Kalenderfuehrung &f)
{
    // The order of the lines is part of the contract with Kalenderballon, which takes the first
    // five by index. Optional lines are left out when empty, so those after them move up.
    QStringList z;
    z << QStringLiteral("<b>") + h(f.fuehrungsplanungstitel) + QStringLiteral("</b>") + br;
    if (!f.subthematitel.isEmpty())
        z << QStringLiteral("<b>") + h(f.subthematitel) + QStringLiteral("</b>") + br;
    z << h(f.fuehrungsplanungstitel) + br;
    if (!f.altersstrukturname.isEmpty())
        z << h(f.altersstrukturname) + br;
    // Entries without a `br` continue the same visual line: name, description, number and category
    // run together until the lone `br` closes them. The split prefix stands directly before the
    // name, as in "Gr.2/3:" followed by the group.
    z << QStringLiteral("<b>") + h(f.splitpraefix + f.gruppenname) + QStringLiteral("</b>");
    if (!f.gruppenbeschreibung.isEmpty())
        z << h(f.gruppenbeschreibung);
    if (!f.teilnehmerzahl.isEmpty())
        z << QStringLiteral(" #") + h(f.teilnehmerzahl);
    if (!f.kategorie.isEmpty())
        z << QLatin1Char('(') + h(f.kategorie) + QLatin1Char(')');
    z << br;
    if (!f.ansprechpartner.isEmpty())
        z << QStringLiteral("ansprechp.: ") + h(f.ansprechpartner) + br;
    z << h(f.gebuchteguides);
    z << QStringLiteral(", ") + h(f.sprache);
    z << br;
    // Both prices appear only if they differ, for instance 60 for the tour and 90 for the total;
    // equal amounts are written once and without a label.
    z << (f.einzelpreis != f.gesamtpreis
              ? QStringLiteral("EP: ") + Betragtext(f.einzelpreis) + QStringLiteral(" GP: ") + Betragtext(f.gesamtpreis)
              : Betragtext(f.gesamtpreis));
    if (!f.zahlungsart.isEmpty())
        z << QStringLiteral(", ") + h(f.zahlungsart);
    return z;
}

QStringList Kalenderraumzeilen(const Kalenderraumbelegung &r)
{
    QStringList z{QStringLiteral("<b>Raumbelegung</b>") + br};
    // Empty values add no line at all. `fett` is only a switch: any text in it makes the value
    // bold, its content is not output, and `vor` is then ignored.
    const auto zeile = [&z](const QString &wert, const QString &vor = {}, const QString &fett = {}) {
        if (!wert.isEmpty())
            z << (fett.isEmpty() ? vor + h(wert) : QStringLiteral("<b>") + h(wert) + QStringLiteral("</b>")) + br;
    };
    zeile(r.nummer);
    zeile(r.bezeichnung);
    zeile(r.name);
    zeile(r.artderveranstaltung);
    zeile(r.teilnehmerzahl, QStringLiteral("#"));
    zeile(r.thema, {}, QStringLiteral("b"));
    zeile(r.caterer);
    zeile(r.ansprechpartnervorort);
    return z;
}

QStringList Kalenderaktivitaetszeilen(const Kalenderaktivitaet &a)
{
    // An activity has these three lines even when its name or remarks are empty.
    return {QStringLiteral("<b>aktivität</b>") + br, QStringLiteral("name: ") + h(a.name) + br,
            QStringLiteral("aktivität:") + h(a.bemerkungen) + br};
}

QPair<QColor, QColor> Kalenderfarben(TColor standard, bool eigeneNutzen, TColor eigene, bool farbverlauf,
                                     int aufhellung)
{
    // A colour field that was null has been read as 0, so it falls back to the default here.
    const TColor farbe = eigeneNutzen && qint64(eigene) > 0 ? eigene : standard;
    return {TColorzuQColor(farbe), TColorzuQColor(farbverlauf ? Farbeaufhellen(farbe, aufhellung) : farbe)};
}

QList<Kalenderstueck> Kalenderstuecke(const QDateTime &von, const QDateTime &bis, const QDate &erster,
                                      const QDate &letzter)
{
    QList<Kalenderstueck> stuecke;
    if (!von.isValid())
        return stuecke;
    const QDateTime ende = bis.isValid() && bis > von ? bis : von;
    // From 3 May 14:00 to 5 May 00:00 the last day becomes 4 May, giving the pieces 3 May 14:00 to
    // 4 May 00:00 and 4 May 00:00 to 5 May 00:00. The step back needs an end on a later day, so a
    // record that starts and ends at the same midnight keeps its day.
    QDate letzterTag = ende.date();
    // an end at 00:00 closes the day before
    if (letzterTag > von.date() && ende.time() == QTime(0, 0))
        letzterTag = letzterTag.addDays(-1);
    // The loop runs over the days common to record and period; without any, the result is empty. A
    // piece cut off by the period starts or ends at midnight, since `von` and `ende` apply only on
    // the record's real first and last day.
    for (QDate tag = qMax(von.date(), erster); tag <= qMin(letzterTag, letzter); tag = tag.addDays(1))
        stuecke.append({tag == von.date() ? von : QDateTime(tag, QTime(0, 0)),
                        tag == letzterTag ? ende : QDateTime(tag.addDays(1), QTime(0, 0))});
    return stuecke;
}

QString Kalendermehrtagesbeschriftung(const QDateTime &von, const QDateTime &bis)
{
    const QString muster = QStringLiteral("dd.MM. hh:mm");
    return von.toString(muster) + QStringLiteral(" – ") + bis.toString(muster);
}

QList<Planereintrag> Kalenderraumeintraege(const Kalenderraumbelegung &r, const Kalenderansicht &a)
{
    return stueckeintraege(QStringLiteral("R") + QString::number(r.zaehler), r.von, r.bis, a,
                           Kalenderfarben(0x8080FF, a.themenfarben, r.farbe, a.farbverlauf, 500),
                           Kalenderraumzeilen(r));
}

Planereintrag Kalenderfuehrungseintrag(const Kalenderfuehrung &f, const Kalenderansicht &a)
{
    // A tour stays one item however long it is. grundeintrag would extend one that ends the next
    // day to the bottom of the board, so its end is replaced below.
    Planereintrag e =
        grundeintrag(QStringLiteral("F") + QString::number(f.zaehler), {f.von, f.bis}, a,
                     Kalenderfarben(0xD1FAD8, a.themenfarben, f.farbe, a.farbverlauf, 500), Kalenderfuehrungszeilen(f));
    // the end's time of day on the start's day, as the board draws it
    e.ende = Slotvonzeit(f.bis.time(), a.ersteStunde);
    // The image is looked up by its number, so the number has to be set first.
    e.bildnummer = Kalenderbildnummer(f, a.platzhalter);
    e.bild = Planungsbildsymbol(e.bildnummer);
    // The rounded shape keeps a reservation visible even when the interest image has taken the
    // place of the reserved one.
    if (Kalenderreserviert(f))
        e.form = Planereintrag::Form::Abgerundet;
    return e;
}

QList<Planereintrag> Kalenderaktivitaetseintraege(const Kalenderaktivitaet &akt, const Kalenderansicht &a)
{
    // Activities have no colour of their own: `false` and 0 make Kalenderfarben return the
    // default.
    return stueckeintraege(QStringLiteral("A") + QString::number(akt.zaehler), akt.beginn, akt.ende, a,
                           Kalenderfarben(0xF3AE85, false, 0, a.farbverlauf, 500), Kalenderaktivitaetszeilen(akt));
}

Planereintrag Kalenderabwesenheitseintrag(int guide, const QString &kurzname, TColor farbe, int position,
                                          bool farbverlauf)
{
    Planereintrag e;
    // The word "Guide" in the key is what IstKalenderabwesenheit looks for; the balloon and
    // Kalenderschluessel rely on it to tell absences from records.
    e.schluessel = QStringLiteral("Guide:") + QString::number(guide);
    e.position = position;
    e.anfang = 1;
    e.ende = 2;
    e.zeitbeschriftung = false;
    e.bildnummer = pbPlatzhalter;
    e.bild = Planungsbildsymbol(e.bildnummer);
    // The guide's colour counts here whatever the topic colour setting says. Despite their names,
    // `von` and `bis` are the two colours of the gradient.
    const auto [von, bis] = Kalenderfarben(0xEACAB6, true, farbe, farbverlauf, 1500);
    e.farbe = von;
    e.farbe2 = bis;
    e.fest = true;
    e.nurlesen = true;
    e.spurfarbe = QColor(Qt::blue);
    e.text = kurzname.toHtmlEscaped() + QLatin1Char('\r');
    return e;
}

Kalenderauswahl Kalenderschluessel(const QString &schluessel)
{
    // Empty keys, absences and unreadable numbers return this default with number -1. Its type is
    // still "F", so callers have to test the number and not the letter.
    Kalenderauswahl w;
    if (schluessel.isEmpty() || IstKalenderabwesenheit(schluessel))
        return w;
    bool ok = false;
    // "R17/2" loses its letter and everything from the slash on, leaving 17. All pieces of a
    // record therefore lead to the same record.
    const int nummer = schluessel.mid(1).section(QLatin1Char('/'), 0, 0).toInt(&ok);
    if (!ok)
        return w;
    w.typ = schluessel.left(1).toUpper();
    w.nummer = nummer;
    return w;
}

QPair<QString, QString> Kalenderballon(const Planereintrag &eintrag, const QString &zeittext)
{
    const QStringList zeilen = eintrag.text.split(QLatin1Char('\r'));
    const auto ohneMarken = [](QString s) {
        for (const char *marke : {"<b>", "</b>", "<br>"})
            s.remove(QLatin1String(marke), Qt::CaseInsensitive);
        return s;
    };
    // An absence has a fixed title and ignores `zeittext`; its text is the short name in the first
    // line.
    if (IstKalenderabwesenheit(eintrag.schluessel))
        return {QStringLiteral("Abwesenheit des Guides"), ohneMarken(zeilen.value(0))};
    QString t;
    // The first two lines each get a row of their own, the third starts the next row, the fourth
    // follows it after a space and the fifth begins another row. Later lines do not reach the
    // balloon.
    for (int i = 0; i < 2 && i < zeilen.size(); ++i)
        if (!zeilen.at(i).isEmpty())
            t += zeilen.at(i) + QLatin1Char('\r');
    if (zeilen.size() > 2)
        t += zeilen.at(2);
    if (zeilen.size() > 3)
        t += QLatin1Char(' ') + zeilen.at(3);
    if (zeilen.size() > 4)
        t += QLatin1Char('\r') + zeilen.at(4);
    // One pass is not enough: four "\r" in a row become two and only then one. The padding in the
    // return value is added after this loop, which would otherwise shrink it.
    while (t.contains(QStringLiteral("\r\r")))
        t.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    return {ohneMarken(zeittext) + QString(14, QLatin1Char(' ')), ohneMarken(t) + QStringLiteral("\r \r\r\r")};
}

Terminspanne Kalendertermin(const Kalenderansicht &a, int position, int vonAbsolut, int bisAbsolut, int minuten)
{
    // The position is turned into its date by the view; slots and minutes pass on unchanged to
    // Neuertermin.
    return Neuertermin(Positionsdatum(a.ansicht, a.datum, position), vonAbsolut, bisAbsolut, minuten);
}

QString Kalenderdrucktitel(const Kalenderansicht &a)
{
    const QString von = datumtext(Kalendererstertag(a));
    const QString bis = datumtext(Kalenderletztertag(a));
    // Week number and month name come from the chosen date, while the span comes from the first
    // and last day shown. The day heading uses the chosen date alone.
    switch (a.ansicht) {
    case Planeransicht::Woche:
        return QStringLiteral("Wochenübersicht vom ") + von + QStringLiteral(" bis zum ") + bis + QStringLiteral(" (kW ")
               + QString::number(Kalenderwoche(a.datum)) + QLatin1Char(')');
    case Planeransicht::Monat:
        return QStringLiteral("Monatsübersicht vom ") + von + QStringLiteral(" bis zum ") + bis
               + QStringLiteral(" (monat ") + Monatsnamezumdatum(a.datum) + QLatin1Char(')');
    default:
        return QStringLiteral("Tagesübersicht vom ") + datumtext(a.datum);
    }
}

QList<Druckzeile> Kalenderdruckzeilen(const QList<Kalenderfuehrung> &fuehrungen,
                                      const QList<Kalenderraumbelegung> &raeume,
                                      const QList<Kalenderaktivitaet> &aktivitaeten)
{
    QList<Druckzeile> zeilen;
    // The three loops fill the same columns with different things: the guide's name, the room or
    // the location share one, and so do topic and kind of event. Activities leave topic, number of
    // participants, price and payment empty.
    for (const Kalenderfuehrung &f : fuehrungen)
        zeilen.append({f.von, f.bis, f.gruppenname, f.zaehler, QStringLiteral("Veranstaltung der Bildungsabt."),
                       Personennameformatieren(f.guidename, f.guidevorname, true), f.thema, f.teilnehmerzahl,
                       f.bemerkungen, Betragtext(f.preis), f.zahlungsart});
    for (const Kalenderraumbelegung &r : raeume)
        zeilen.append({r.von, r.bis, r.name, r.zaehler, QStringLiteral("raumbelegung"), r.bezeichnung,
                       r.artderveranstaltung, r.teilnehmerzahl, r.bemerkungen, Betragtext(r.preis), r.zahlungsart});
    for (const Kalenderaktivitaet &a : aktivitaeten)
        zeilen.append({a.beginn, a.ende, a.name, a.zaehler, QStringLiteral("div. Aktivität"), a.standort, {}, {},
                       a.bemerkungen, {}, {}});
    // The sort has to be stable, because rows with the same start keep their order only through
    // the sequence of the loops above.
    std::stable_sort(zeilen.begin(), zeilen.end(),
                     [](const Druckzeile &x, const Druckzeile &y) { return x.beginn < y.beginn; });
    return zeilen;
}
