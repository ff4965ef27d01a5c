/*
 * Builds what a planning board shows for one day: columns, tour blocks with colours, symbols and
 * texts, absent guides, counters and overbooked rows. The columns are read first.
 * Planungstagaufbauen then walks the module's shared tour cursor, which has to be open for that
 * day beforehand, and either places a tour in a column or lists it as having none. Placed tours
 * feed the counters and the capacity check; the others appear just in that list. Columns and day
 * must be built with the same options, because the absence entries go by position into the last
 * column.
 */
#include "tours/Planung.h"

#include "addresses/Adressroutinen.h"
#include "common/Farben.h"
#include "common/Hilfsroutinen.h"
#include "common/Rechte.h"
#include "controls/Planungsraster.h"
#include "data/Abfrage.h"
#include "data/Abfragebau.h"
#include "data/Datenbanken.h"
#include "data/Datenmenge.h"
#include "data/Datenmodulhilfen.h"
#include "data/Dialekt.h"
#include "data/Verbindung.h"
#include "resources/Guidepruefungen.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QSqlQuery>

#include <cmath>

namespace {

// The three readers turn a null field into an empty text, false or 0, so callers that must tell
// null from 0 ask the field itself, as guidetext does.
QString text(const Datenmenge &zeile, const char *feld) { return zeile.value(QLatin1String(feld)).toString(); }
bool schalter(const Datenmenge &zeile, const char *feld) { return zeile.value(QLatin1String(feld)).toBool(); }
int zahl(const Datenmenge &zeile, const char *feld) { return zeile.value(QLatin1String(feld)).toInt(); }

// A tour's guide as text, as the setting of the placeholder guide is written.
QString guidetext(const Datenmenge &zeile)
{
    // Null becomes an empty text rather than "0", because istPlatzhalter treats the two
    // differently.
    const QVariant guide = zeile.value(QStringLiteral("guidenr"));
    return guide.isNull() ? QString() : QString::number(guide.toInt());
}

// An empty guide number is the placeholder guide.
bool istPlatzhalter(const QString &guidenr, const QString &platzhalter)
{
    // A guide number "0" counts as the placeholder only while no placeholder is configured. With
    // the setting "5", the numbers "5" and "" match, but "0" does not.
    return guidenr == platzhalter || guidenr.isEmpty() || (guidenr == u"0" && platzhalter.isEmpty());
}

QVariant tag(Verbindung &v, const QString &tabelle, const QString &spalte, const QDate &datum)
{
    // The limit is made for the named column, so callers pass the table and column they really
    // compare with.
    return Tagesgrenze(v, tabelle, spalte, datum);
}

// The condition "starting on the day" for fuehrungen.von with its values.
QString amTag(const QString &alias) { return alias + QStringLiteral(".von >= ? and ") + alias + QStringLiteral(".von < ?"); }
// Supplies the two values for one use of amTag, in the order of its question marks. A statement
// that contains amTag several times needs this list appended as many times.
QVariantList tageswerte(Verbindung &v, const QDate &datum)
{
    // The range is half open: from the start of the day up to, but not including, the start of the
    // next, so a tour late in the evening still belongs to the day.
    return {tag(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), datum),
            tag(v, QStringLiteral("fuehrungen"), QStringLiteral("von"), datum.addDays(1))};
}

} // namespace

// Returns the columns from left to right. In offer mode they come from the offers and carry
// neither colour nor explanation; otherwise they are the topics that pass all the filters below.
QList<Planungsspalte> Planungsspaltenlesen(Verbindung &v, const QDate &datum, const Planungsoptionen &o)
{
    QList<Planungsspalte> spalten;
    if (o.angebotsmodus) {
        QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, name from angebote order by name, zaehler"));
        while (q.next()) {
            const int schluessel = q.value(0).toInt();
            if (Nummerinliste(schluessel, o.angebote))
                spalten.append({schluessel, q.value(1).toString(), 0, {}, {}});
        }
    } else {
        // Topics with a tour starting on the day. The set is filled only when the option needs it,
        // and the filter below consults it under the same option.
        QSet<int> mitTouren;
        if (o.ohneBuchungenAusblenden) {
            QSqlQuery q = v.ausfuehren(QStringLiteral("select distinct f.themennr from fuehrungen f where ") + amTag("f"),
                                       tageswerte(v, datum));
            while (q.next())
                mitTouren.insert(q.value(0).toInt());
        }
        // Read once for all topics, which saves a select per topic. A topic without an assignment
        // reaches Herkunftpassend with an empty list.
        QHash<int, QStringList> herkuenfte;
        QSqlQuery zuordnung =
            v.ausfuehren(QStringLiteral("select thema, herkunft from herkunftzuordnung where thema is not null"));
        while (zuordnung.next())
            herkuenfte[zuordnung.value(0).toInt()].append(zuordnung.value(1).toString());
        QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, thema, fuehrungsplanungstitel, ausgeblendet, farbe, "
                                                  "erlaeuterungen, angebot from themen order by thema, zaehler"));
        while (q.next()) {
            const int schluessel = q.value(0).toInt();
            if (q.value(3).toBool() && !o.ausgeblendeteThemen)
                continue;
            if (o.ohneBuchungenAusblenden && !mitTouren.contains(schluessel))
                continue;
            if (!Herkunftpassend(herkuenfte.value(schluessel), o.herkuenfte))
                continue;
            if (!Nummerinliste(q.value(6).toInt(), o.angebote))
                continue;
            const QString thema = q.value(1).toString();
            const QString titel = q.value(2).toString();
            // The planning title replaces the topic name as heading when there is one; the name is
            // kept as the last field either way.
            spalten.append({schluessel, titel.isEmpty() ? thema : titel, TColor(q.value(4).toLongLong()),
                            q.value(5).toString(), thema});
        }
    }
    // The absence column has to stay last, since Planungstagaufbauen addresses it as size - 1. Its
    // key 0 cannot catch a tour, because Planungsspaltevon rejects keys below 1.
    if (o.abwesenheiten)
        spalten.append({0, kAbwesenheitsspalte, 0, {}, {}});
    return spalten;
}

// Picks one symbol by rising priority: placeholder or guide, then reserved, then confirmed, then
// cancelled. A tour that is reserved, confirmed and cancelled thus shows the cancelled symbol.
int Planungsbildnummer(const QString &reserviertbis, bool bestaetigt, const QString &guidenr,
                       const QString &platzhalter, bool storno, bool absage, bool nichterschienen)
{
    int bild = -1;
    // 30.12.1899 stands for "no date", with or without the weekday in front, and must not count as
    // a reservation.
    if (!reserviertbis.isEmpty() && reserviertbis != u"Sa, 30.12.1899" && reserviertbis != u"30.12.1899")
        bild = pbReserviert;
    // The placeholder test is reached only when the tour is neither confirmed nor reserved, so a
    // confirmed tour without a guide shows the tick.
    if (bestaetigt)
        bild = pbBestaetigt;
    else if (bild < 0)
        bild = istPlatzhalter(guidenr, platzhalter) ? pbPlatzhalter : pbGuide;
    if (storno || absage || nichterschienen)
        bild = pbAbgesagt;
    return bild;
}

namespace {

QPixmap Bildsymbolzeichnen(int nummer)
{
    QPixmap bild(12, 12);
    // A new QPixmap has undefined content; without the fill, the area around the symbol would show
    // garbage.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    QPen stift(Qt::black, 1.6);
    switch (nummer) {
    case pbReserviert:   // a clock
        maler.setBrush(QColor(0xFF, 0xE0, 0x60));
        maler.setPen(QPen(Qt::black, 1));
        maler.drawEllipse(QRectF(0.5, 0.5, 11, 11));
        maler.drawLine(QPointF(6, 6), QPointF(6, 2.5));
        maler.drawLine(QPointF(6, 6), QPointF(8.5, 7.5));
        break;
    case pbBestaetigt:   // a tick
        stift.setColor(QColor(0x10, 0x90, 0x20));
        stift.setWidthF(2.2);
        maler.setPen(stift);
        maler.drawPolyline(QPolygonF({QPointF(1.5, 6.5), QPointF(4.5, 9.5), QPointF(10.5, 2.5)}));
        break;
    case pbPlatzhalter:   // a question mark: no guide yet
        maler.setPen(QPen(Qt::red, 1));
        maler.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
        maler.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case pbAbgesagt:   // a cross
        stift.setColor(Qt::red);
        stift.setWidthF(2);
        maler.setPen(stift);
        maler.drawLine(QPointF(2, 2), QPointF(10, 10));
        maler.drawLine(QPointF(10, 2), QPointF(2, 10));
        break;
    default:   // a guide, not confirmed
        maler.setPen(QPen(Qt::black, 1));
        maler.setBrush(QColor(0x40, 0x70, 0xC0));
        maler.drawEllipse(QRectF(3, 0.5, 6, 6));
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse,
        // the shoulders. The rectangle reaches down to 15.5, but the half that is drawn ends at
        // 11, inside the 12 pixels.
        maler.drawPie(QRectF(1, 6.5, 10, 9), 0, 180 * 16);
        break;
    }
    return bild;
}

} // namespace

QPixmap Planungsbildsymbol(int nummer)
{
    // Boards show hundreds to thousands of items with a handful of symbols: each is painted once
    // and shared (the pixmaps go before the application does).
    static QHash<int, QPixmap> symbole;
    // The map is empty on the first call, so the clean-up is registered once and not per symbol.
    // The map has no lock, and pixmaps belong to the GUI thread, so call this only from there.
    if (symbole.isEmpty())
        qAddPostRoutine([] { symbole.clear(); });
    auto it = symbole.constFind(nummer);
    if (it == symbole.cend())
        it = symbole.insert(nummer, Bildsymbolzeichnen(nummer));
    return *it;
}

namespace {
// The booking party of a tour row as the address book names it.
QString buchername(const Datenmenge &zeile)
{
    return Gruppennamebilden(zeile.value(QStringLiteral("institution")).toBool(), text(zeile, "gebuchtvon"),
                             text(zeile, "name"), text(zeile, "vorname"));
}

// "09:00 Dom – Meier, Hans": start, topic and booking party of a tour row.
QString Spaltenlosefuehrungstext(const Datenmenge &zeile)
{
    // The time is there in any case; topic and party are left out when empty, so no stray blanks
    // or dash remain.
    QStringList teile{ZeitpunktAusWert(zeile.value(QStringLiteral("von"))).toString(QStringLiteral("hh:mm"))};
    if (const QString thema = text(zeile, "thema"); !thema.isEmpty())
        teile << thema;
    if (const QString name = buchername(zeile); !name.isEmpty())
        teile << QStringLiteral("– ") + name;
    return teile.join(u' ');
}
} // namespace

// Builds the block text as pieces ended by a carriage return. Planungsballon splits at that
// character and uses the first four pieces, so a change of order or separator here changes the
// balloon too. Database texts are escaped because the result carries bold tags.
QString Planungstext(const Datenmenge &zeile)
{
    QString t;
    // Line 1: the booking party as the address book names it.
    const QString name = buchername(zeile);
    // This piece is written even when the name is empty, which keeps the booking party at index 0
    // for Planungsballon.
    t += QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b>\r");
    const QString beschreibung = text(zeile, "gruppenbeschreibung");
    // A description equal to the name would only show the same line twice.
    if (!beschreibung.isEmpty() && beschreibung != name)
        t += beschreibung.toHtmlEscaped() + QLatin1Char('\r');
    if (const QString titel = text(zeile, "subthematitel"); !titel.isEmpty())
        t += QStringLiteral("<b>") + titel.toHtmlEscaped() + QStringLiteral("</b>\r");
    if (const QString kategorie = text(zeile, "kategorie"); !kategorie.isEmpty())
        t += QLatin1Char('(') + kategorie.toHtmlEscaped() + QStringLiteral(")\r");
    if (const QString ansprechpartner = text(zeile, "fuehrungenansprechpartner"); !ansprechpartner.isEmpty())
        t += ansprechpartner.toHtmlEscaped() + QLatin1Char('\r');
    if (const QString alter = text(zeile, "Altersstrukturname"); !alter.isEmpty())
        t += alter.toHtmlEscaped() + QLatin1Char('\r');
    // Tests the guide key for null, not the text, so a tour that has a guide gets the line even if
    // the guide column is empty.
    if (!zeile.value(QStringLiteral("guideszaehler")).isNull())
        t += QStringLiteral("Guide(s): ") + text(zeile, "gebuchteguidesspalte").toHtmlEscaped() + QLatin1Char('\r');
    if (const QString teilnehmer = text(zeile, "teilnehmerzahl"); !teilnehmer.isEmpty())
        t += QLatin1Char('#') + teilnehmer;
    return t;
}

// Returns the start and end colour of a block. Colour 0 counts as "not set" and gives the default,
// as does a missing guide. Without a gradient both colours are equal.
QPair<QColor, QColor> Planungsfarben(bool guideVorhanden, TColor guidefarbe, bool farbverlauf)
{
    const TColor farbe = guideVorhanden && guidefarbe != 0 ? guidefarbe : TColor(0xEACAB6);
    return {TColorzuQColor(farbe), TColorzuQColor(farbverlauf ? Farbeaufhellen(farbe, 500) : farbe)};
}

// Turns one tour row into a board entry. It reads the current row and does not move the cursor;
// `spalte` must be a valid column index, because it is not checked here.
Planereintrag Planungseintrag(const Datenmenge &zeile, int spalte, int ersteStunde, bool webanfragen,
                              bool schreibrecht)
{
    Planereintrag e;
    e.schluessel = QString::number(zahl(zeile, "zaehler"));
    e.position = spalte;
    const Slotspanne spanne =
        Slotsvonzeiten(ZeitpunktAusWert(zeile.value(QStringLiteral("von"))),
                       ZeitpunktAusWert(zeile.value(QStringLiteral("bis"))), ersteStunde);
    e.anfang = spanne.anfang;
    e.ende = spanne.ende;
    const bool guideVorhanden = !zeile.value(QStringLiteral("guideszaehler")).isNull();
    const auto [farbe, farbe2] =
        Planungsfarben(guideVorhanden, TColor(zeile.value(QStringLiteral("farbe")).toLongLong()),
                       Globalkonfig.FuehrungsPlanungFarbverlauf);
    e.farbe = farbe;
    e.farbe2 = farbe2;
    const QVariant reserviert = zeile.value(QStringLiteral("reserviertbis"));
    const QDateTime reserviertbis = ZeitpunktAusWert(reserviert);
    // Null and unreadable values both become an empty text, which Planungsbildnummer takes as "not
    // reserved". The format must stay dd.MM.yyyy, since the empty date is recognised by its text.
    const QString reserviertText =
        reserviert.isNull() || !reserviertbis.isValid() ? QString() : reserviertbis.date().toString(QStringLiteral("dd.MM.yyyy"));
    const QString guidenr = guidetext(zeile);
    e.bildnummer = Planungsbildnummer(reserviertText, schalter(zeile, "bestaetigt"), guidenr,
                                      Globalkonfig.nichtgebuchterGuide, schalter(zeile, "storno"),
                                      schalter(zeile, "absage"), schalter(zeile, "nichterschienen"));
    e.bild = Planungsbildsymbol(e.bildnummer);
    // The rounded shape depends on the reservation date alone. A tour that is reserved and
    // confirmed therefore shows the tick in a rounded block.
    if (!reserviertText.isEmpty() && reserviertText != u"30.12.1899")
        e.form = Planereintrag::Form::Abgerundet;
    e.anhang = !zeile.value(QStringLiteral("gesplittetvon")).isNull() && !text(zeile, "gesplittetvon").isEmpty();
    // A web request colours the lane of the block; while the tour still has the placeholder guide,
    // the block is hatched as well.
    if (webanfragen) {
        e.spurfarbe = QColor(Qt::magenta);
        if (istPlatzhalter(guidenr, Globalkonfig.nichtgebuchterGuide)) {
            e.schraffiert = true;
            // Drops the gradient, so the hatching lies on a single colour.
            e.farbe2 = e.farbe;
        }
    }
    // Without write permission the entry is fixed on the board.
    e.fest = !schreibrecht;
    e.text = Planungstext(zeile);
    return e;
}

// An absent guide takes one row of the absence column. The row is a place in the list and no time
// of day, so the time label is switched off. The "Guide:" prefix keeps the key apart from tour
// keys, which are plain numbers.
Planereintrag Abwesenheitseintrag(int guide, const QString &kurzname, TColor farbe, int spalte, int zeile)
{
    Planereintrag e;
    e.schluessel = QStringLiteral("Guide:") + QString::number(guide);
    e.position = spalte;
    e.anfang = zeile;
    e.ende = zeile + 1;
    e.zeitbeschriftung = false;
    e.nurlesen = true;
    e.fest = true;
    // Passes true for the guide, so the guide's own colour is used and the default appears only
    // for colour 0.
    const auto [von, bis] = Planungsfarben(true, farbe, Globalkonfig.FuehrungsPlanungFarbverlauf);
    e.farbe = von;
    e.farbe2 = bis;
    e.text = kurzname.toHtmlEscaped() + QLatin1Char('\r');
    return e;
}

// Returns the balloon's title and body: the time and the first four pieces of the block text, or a
// fixed title and the name for an absence entry. Pieces after the fourth are left out.
QPair<QString, QString> Planungsballon(const Planereintrag &eintrag, const QString &zeittext)
{
    const QStringList zeilen = eintrag.text.split(QLatin1Char('\r'));
    const auto ohneMarken = [](QString s, bool mitUmbruch) {
        s.remove(QStringLiteral("<b>"), Qt::CaseInsensitive);
        s.remove(QStringLiteral("</b>"), Qt::CaseInsensitive);
        if (mitUmbruch)
            s.remove(QStringLiteral("<br>"), Qt::CaseInsensitive);
        return s;
    };
    if (IstAbwesenheitseintrag(eintrag.schluessel))
        return {QStringLiteral("Abwesenheit des Guides"), ohneMarken(zeilen.value(0), true)};
    QString t = zeilen.value(0);
    // Skips the second piece when the first already contains it. An empty piece is contained in
    // any text, so it is skipped as well.
    if (zeilen.size() > 1 && !t.contains(zeilen.at(1)))
        t += QLatin1Char('\r') + zeilen.at(1);
    if (zeilen.size() > 2)
        t += QLatin1Char('\r') + zeilen.at(2);
    if (zeilen.size() > 3)
        t += QStringLiteral("\r ") + zeilen.at(3);
    // Joins doubled breaks left by empty pieces. It must run before the closing breaks are added,
    // or it would shrink those too.
    t.replace(QStringLiteral("\r\r"), QStringLiteral("\r"));
    t = ohneMarken(t, true) + QStringLiteral("\r \r\r\r");
    return {ohneMarken(zeittext, false) + QString(14, QLatin1Char(' ')), t};
}

// ---- counters and capacity ----------------------------------------------------------------------

void Planungszaehler::zaehlen(const Datenmenge &zeile, const QString &platzhalter)
{
    // Cancelled tours still count as placed and, if not confirmed, as unconfirmed, and their
    // participants are added. Only the count of tours without a guide leaves them out.
    ++platziert;
    if (!schalter(zeile, "absage") && !schalter(zeile, "storno") && istPlatzhalter(guidetext(zeile), platzhalter))
        ++ohneGuide;
    if (!schalter(zeile, "bestaetigt"))
        ++unbestaetigt;
    teilnehmer += zahl(zeile, "teilnehmerzahl");
}

// Takes one tour out again by the same conditions as zaehlen, so pass the values the tour had when
// it was counted. The counters stop at 0. The participant sum is not touched, as no number is
// passed.
void Planungszaehler::abziehen(bool storno, bool absage, const QString &guidenr, bool bestaetigt,
                               const QString &platzhalter)
{
    platziert = qMax(0, platziert - 1);
    if (!absage && !storno && istPlatzhalter(guidenr, platzhalter))
        ohneGuide = qMax(0, ohneGuide - 1);
    if (!bestaetigt)
        unbestaetigt = qMax(0, unbestaetigt - 1);
}

// An empty text means there is nothing to report; the singular has its own wording.
QString Zaehlertextohneguide(int anzahl)
{
    if (anzahl <= 0)
        return {};
    return anzahl == 1 ? QStringLiteral("1 Führung nicht zugeordnet!")
                       : QString::number(anzahl) + QStringLiteral(" Führungen nicht zugeordnet!");
}

QString Zaehlertextunbestaetigt(int anzahl)
{
    if (anzahl <= 0)
        return {};
    return anzahl == 1 ? QStringLiteral("1 Führung nicht bestätigt!")
                       : QString::number(anzahl) + QStringLiteral(" Führungen nicht bestätigt!");
}

QString Zaehlertextplatziert(int platziert, int maximum)
{
    // A maximum of 0 means that no limit is set, and the bare number is shown. With a limit of 10
    // and 3 tours it reads "3 von max. 10".
    return maximum > 0 ? QStringLiteral("%1 von max. %2").arg(platziert).arg(maximum) : QString::number(platziert);
}

// Lists at most `hoechstens` tours as links whose target is the tour key, then the number of the
// rest. With 12 tours and a limit of 10 there are ten links and "… und 2 weitere".
QString Spaltenlosetext(const QList<Spaltenlosefuehrung> &fuehrungen, int hoechstens)
{
    if (fuehrungen.isEmpty())
        return {};
    const int anzahl = int(fuehrungen.size());
    QString t = QStringLiteral("<b>") + QString::number(anzahl)
                + (anzahl == 1 ? QStringLiteral(" Führung in keiner Spalte:") : QStringLiteral(" Führungen in keiner Spalte:"))
                + QStringLiteral("</b>");
    // The tour text is inserted last, so a "%1" inside a name is not taken for a placeholder.
    for (int i = 0; i < anzahl && i < hoechstens; ++i)
        t += QStringLiteral("<br><a href=\"%1\">%2</a>")
                 .arg(fuehrungen.at(i).zaehler)
                 .arg(fuehrungen.at(i).text.toHtmlEscaped());
    if (anzahl > hoechstens)
        t += QStringLiteral("<br>… und %1 weitere").arg(anzahl - hoechstens);
    return t;
}

QList<Herkunftsgrenze> Herkunftsgrenzenlesen(Verbindung &v)
{
    QList<Herkunftsgrenze> grenzen;
    // The order matters beyond display: Kapazitaetszeilen takes the minutes from the last chosen
    // origin in this list.
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, maxteilnpromin, minutenfuermaxteiln, "
                                              "maxfuehrungenprotag from herkunft order by herkunft, zaehler"));
    while (q.next())
        grenzen.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    return grenzen;
}

// Adds the daily limits of the chosen origins. Without a match the sum is 0, which
// Zaehlertextplatziert shows as "no limit".
int Tagesmaximum(const QList<Herkunftsgrenze> &grenzen, const QStringList &gewaehlt)
{
    int summe = 0;
    for (const Herkunftsgrenze &g : grenzen)
        if (gewaehlt.contains(g.schluessel))
            summe += g.maxfuehrungenprotag;
    return summe;
}

// Returns the rows to mark as overbooked. The day is cut into fixed blocks from row 0, and a block
// is marked as a whole when the participants of all tours touching it exceed the limit, even if
// those tours do not overlap each other.
QSet<int> Kapazitaetszeilen(const QList<Kapazitaetseintrag> &eintraege, int zeilen,
                            const QList<Herkunftsgrenze> &grenzen, const QStringList &gewaehlt)
{
    int grenze = 0;
    int minuten = 0;
    for (const Herkunftsgrenze &g : grenzen) {
        if (!gewaehlt.contains(g.schluessel))
            continue;
        grenze += g.maxteilnpromin;
        // The limits of the chosen origins add up, while the minutes are overwritten, so the last
        // chosen origin sets the block length.
        minuten = g.minutenfuermaxteiln;
    }
    QSet<int> markiert;
    if (grenze <= 0 || minuten <= 0)
        return markiert;
    // A row is 15 minutes: 60 minutes give blocks of 4 rows. The lower bound of 1 keeps the loop
    // moving when fewer than 15 minutes are set.
    const int block = qMax(1, minuten / 15);
    for (int r = 0; r < zeilen; r += block) {
        int summe = 0;
        // `ende` is exclusive, and a tour without length counts as one row. With blocks of 4 and a
        // limit of 50, tours in rows 2 to 5 (ende 6) with 30 and 3 to 4 (ende 5) with 25 people
        // touch both block 0-3 and block 4-7, so 55 marks rows 0 to 7.
        for (const Kapazitaetseintrag &e : eintraege)
            if (e.anfang < r + block && qMax(e.ende, e.anfang + 1) > r)
                summe += e.teilnehmer;
        if (summe > grenze)
            for (int z = r; z < r + block && z < zeilen; ++z)
                markiert.insert(z);
    }
    return markiert;
}

// ---- the day -------------------------------------------------------------------------------------

QList<QList<Abwesenderguide>> Abwesendeguidelesen(Verbindung &v, const QDate &von, const QDate &bis)
{
    // Prepared once for the whole range and asked for each guide and day in the loop below.
    const Guidepruefvorrat vorrat(QDateTime(von, QTime(0, 0)), QDateTime(bis, QTime(23, 59, 59)));
    const int platzhalter = Platzhalterguide();
    // Both ends count: the same day twice gives 1. If `bis` lies before `von`, the result is an
    // empty list.
    const int tage = int(qMax<qint64>(0, von.daysTo(bis) + 1));
    QList<QList<Abwesenderguide>> abwesend(tage);
    const Dialekt &d = v.dialekt();
    // "do" is a reserved word in SQL, so the Thursday column has to be quoted by the dialect. The
    // weekday columns must stay in this order right after nichtanwesend, because they are read by
    // index.
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, name, vorname, farbe, nichtanwesend, mo, di, mi, %1, fr, "
                                              "sa, so from guides where (ausgeschieden = 0 or ausgeschieden is null) "
                                              "order by name, zaehler")
                                   .arg(d.bezeichner(QStringLiteral("do"))));
    while (q.next()) {
        const int guide = q.value(0).toInt();
        if (guide == platzhalter)
            continue;
        const bool nichtanwesend = q.value(4).toBool();
        for (int i = 0; i < tage; ++i) {
            const QDate tag = von.addDays(i);
            const QDateTime anfang(tag, QTime(0, 0));
            // dayOfWeek runs from 1 for Monday to 7 for Sunday, so 4 + 1 = 5 is "mo" and 4 + 7 =
            // 11 is "so". A weekday that is not ticked, null included, makes the guide absent. The
            // prepared checks are asked last, when the row itself gives no reason.
            const bool weg = nichtanwesend || !q.value(4 + tag.dayOfWeek()).toBool()
                             || !vorrat.verfuegbar(guide, anfang, anfang) || !vorrat.abwesenheitsfrei(guide, anfang, anfang);
            if (weg)
                abwesend[i].append({guide, Personennameformatieren(q.value(1).toString(), q.value(2).toString(), true),
                                    TColor(q.value(3).toLongLong())});
        }
    }
    return abwesend;
}

QList<Abwesenderguide> Abwesendeguidelesen(Verbindung &v, const QDate &datum)
{
    return Abwesendeguidelesen(v, datum, datum).value(0);
}

// Returns the tours to be marked for a web request: those with a request of their own and those
// that share one through a split. It works in three steps: the day's tours with their split
// groups, the tours named by requests, then the spread over the groups.
QSet<int> Webanfragentourenlesen(Verbindung &v, const QDate &datum)
{
    const QVariantList werte = tageswerte(v, datum);
    // the day's tours and every part of their splits; two indexed selects
    // (one condition joined by "or" would read the whole table on MariaDB)
    const QString teile = QStringLiteral("select t.zaehler, t.gesplittetvon from fuehrungen t where ") + amTag("t")
                          + QStringLiteral(" union select t.zaehler, t.gesplittetvon from fuehrungen t where "
                                           "t.gesplittetvon in (select d.gesplittetvon from fuehrungen d where ")
                          + amTag("d") + QStringLiteral(" and d.gesplittetvon > 0)");
    QHash<int, int> splitvon;            // tour -> split key
    QHash<int, QList<int>> gruppen;      // split key -> parts in key order
    // The statement contains amTag twice, hence the values twice. Sorting by key makes the first
    // entry of a group its lowest key, which the last rule below relies on.
    QSqlQuery q = v.ausfuehren(teile + QStringLiteral(" order by 1"), werte + werte);
    while (q.next()) {
        const int tour = q.value(0).toInt();
        const int von = q.value(1).toInt();
        splitvon.insert(tour, von);
        if (von > 0)
            gruppen[von].append(tour);
    }
    // tours with a request of their own (art 0), or through their first offer row (art 1)
    QSet<int> mitAnfrage;
    // The tours whose requests matter: the same circle as above plus the split keys themselves,
    // since a request may still name the tour that was split. It contains amTag three times and is
    // used twice below, which gives the six value lists.
    const QString kreis = QStringLiteral("(select t.zaehler from fuehrungen t where ") + amTag("t")
                          + QStringLiteral(" or (t.gesplittetvon > 0 and t.gesplittetvon in (select d.gesplittetvon "
                                           "from fuehrungen d where ")
                          + amTag("d") + QStringLiteral(")) union select d.gesplittetvon from fuehrungen d where ")
                          + amTag("d") + QStringLiteral(" and d.gesplittetvon > 0)");
    // The columns are tour, kind, offer row key and whether a request exists. The sorting puts a
    // tour's offer rows in key order, so the loop meets the first one first.
    QSqlQuery anfragen = v.ausfuehren(
        QStringLiteral("select w.fuehrungsnr, 0, 0, 1 from webbuchungsanfrage w where w.fuehrungsnr in ") + kreis
            + QStringLiteral(" union all select a.fuehrungsnr, 1, a.zaehler, case when w.zaehler is null then 0 "
                             "else 1 end from webbuchungsanfrageangebote a left outer join webbuchungsanfrage w on "
                             "w.zaehler = a.webimportzaehler where a.fuehrungsnr in ")
            + kreis + QStringLiteral(" order by 1, 2, 3"),
        werte + werte + werte + werte + werte + werte);
    QSet<int> gesehen;
    while (anfragen.next()) {
        const int tour = anfragen.value(0).toInt();
        if (anfragen.value(1).toInt() == 0) {
            mitAnfrage.insert(tour);
            continue;
        }
        if (gesehen.contains(tour))
            continue;   // only the first offer row of a tour counts
        // Noted before the request is checked, so a first offer row without a request settles the
        // matter. With offer rows 3 (no request) and 5 (with request), the tour is not marked by
        // them.
        gesehen.insert(tour);
        if (anfragen.value(3).toInt() == 1)
            mitAnfrage.insert(tour);
    }
    // a part of a split shows the requests of another part
    QSet<int> ergebnis;
    for (auto it = splitvon.cbegin(); it != splitvon.cend(); ++it) {
        const int tour = it.key();
        if (mitAnfrage.contains(tour)) {
            ergebnis.insert(tour);
            continue;
        }
        const int von = it.value();
        if (von < 1)
            continue;
        const QList<int> &teileDerGruppe = gruppen.value(von);
        bool gefunden = false;
        for (int teil : teileDerGruppe)
            if (teil != tour && mitAnfrage.contains(teil))
                gefunden = true;
        // If the request names just the split key and that tour is not itself a part, one part
        // stands in for it: the one with the lowest key. Tours 21 and 22 split from 20, with a
        // request for 20, mark only 21.
        if (!gefunden && von != tour && !teileDerGruppe.isEmpty() && teileDerGruppe.constFirst() == tour
            && mitAnfrage.contains(von))
            gefunden = true;
        if (gefunden)
            ergebnis.insert(tour);
    }
    return ergebnis;
}

bool Infosvorhanden(Verbindung &v, const QDate &datum)
{
    // Only the existence of an entry matters, so one row is enough; without a row the single value
    // is invalid and the answer is false.
    const QString sql = QStringLiteral("select 1 from infos where eintragsdatum >= ? and eintragsdatum < ?")
                        + v.dialekt().begrenzung(1);
    return v.einzelwert(sql, {tag(v, QStringLiteral("infos"), QStringLiteral("eintragsdatum"), datum),
                              tag(v, QStringLiteral("infos"), QStringLiteral("eintragsdatum"), datum.addDays(1))})
        .isValid();
}

// ---- loading a day --------------------------------------------------------------------------------

void Planungsabfrageoeffnen(TDatenbank &modul, const QDate &tag, const Planungsfilter &f)
{
    // The start of the day is passed as both ends of the range. The remaining arguments go by
    // position, so check the order in Fuehrungenanzeigen before changing one.
    const QDateTime tagesbeginn(tag, QTime(0, 0));
    modul.Fuehrungenanzeigen(tagesbeginn, tagesbeginn, QStringLiteral("fuehrungen.von, gruppen.name"), false, false,
                             f.guidefilter, {}, {}, {}, false, {}, {}, {}, {}, f.nurUnbestaetigt, -1,
                             f.stornosanzeigen, false, false, f.herkunftsql, f.angebotesql, {}, true, {}, false, -1,
                             {});
}

int Planungsspaltevon(const Datenmenge &zeile, const QList<Planungsspalte> &spalten, bool angebotsmodus)
{
    // The key field must fit the way Planungsspaltenlesen built the columns, so `angebotsmodus`
    // has to be the same in both. The result is -1 for a tour without a key or whose column is
    // filtered out.
    const int schluessel = zahl(zeile, angebotsmodus ? "angebot" : "themennr");
    if (schluessel <= 0)
        return -1;
    for (int i = 0; i < spalten.size(); ++i)
        if (spalten.at(i).schluessel == schluessel)
            return i;
    return -1;
}

// Puts the day together from the open tour query and a few selects of its own. If the query is not
// active, the tours are missing, but limits, absences and infos are still read.
Planungstag Planungstagaufbauen(TDatenbank &modul, const QDate &tag, const QList<Planungsspalte> &spalten,
                                const Planungsoptionen &o)
{
    Verbindung &v = modul.Connection;
    Planungstag ergebnis;
    const int ersteStunde = Planerstundeneinstellung().erste;
    const QSet<int> webanfragen = Webanfragentourenlesen(v, tag);
    const bool schreibrecht = Schreibrecht(Modul::Fuehrungen);
    QList<Kapazitaetseintrag> kapazitaet;
    Abfrage *abfrage = modul.SQLFuehrungen;
    if (abfrage->active()) {
        // Moves the shared cursor through all rows and leaves it at the end; the former position
        // is not restored.
        for (abfrage->first(); !abfrage->eof(); abfrage->next()) {
            // Rows that start on another day are skipped, even when the query delivers them.
            if (ZeitpunktAusWert(abfrage->value(QStringLiteral("von"))).date() != tag)
                continue;
            const int zaehler = zahl(*abfrage, "zaehler");
            const int spalte = Planungsspaltevon(*abfrage, spalten, o.angebotsmodus);
            // A tour without a column is kept for the separate list, but it enters neither the
            // counters nor the capacity check.
            if (spalte < 0) {
                ergebnis.ohneSpalte.append({zaehler, Spaltenlosefuehrungstext(*abfrage)});
                continue;
            }
            ergebnis.zaehler.zaehlen(*abfrage, Globalkonfig.nichtgebuchterGuide);
            Planereintrag e = Planungseintrag(*abfrage, spalte, ersteStunde, webanfragen.contains(zaehler), schreibrecht);
            // The values are taken from `e` before it is moved into the list at the end of the
            // loop; its key would not be reliable afterwards.
            kapazitaet.append({e.anfang, e.ende, zahl(*abfrage, "teilnehmerzahl")});
            ergebnis.teilnehmer.insert(e.schluessel, zahl(*abfrage, "teilnehmerzahl"));
            ergebnis.zeiten.insert(e.schluessel, {ZeitpunktAusWert(abfrage->value(QStringLiteral("von"))),
                                                  ZeitpunktAusWert(abfrage->value(QStringLiteral("bis")))});
            ergebnis.eintraege.append(std::move(e));
        }
    }
    ergebnis.grenzen = Herkunftsgrenzenlesen(v);
    // The last row of the display range is included, hence the + 1.
    const Anzeigebereich bereich = Anzeigebereichberechnen(Planerstundeneinstellung());
    ergebnis.kapazitaetszeilen =
        Kapazitaetszeilen(kapazitaet, bereich.ende - bereich.anfang + 1, ergebnis.grenzen, o.herkuenfte);
    ergebnis.tagesmaximum = Tagesmaximum(ergebnis.grenzen, o.herkuenfte);
    // Without columns, size - 1 would be -1. The guides are stacked from row 0 downwards, one row
    // each, in the order of their names.
    if (o.abwesenheiten && !spalten.isEmpty()) {
        int zeile = 0;
        for (const Abwesenderguide &g : Abwesendeguidelesen(v, tag))
            ergebnis.eintraege.append(
                Abwesenheitseintrag(g.guide, g.kurzname, g.farbe, int(spalten.size()) - 1, zeile++));
    }
    ergebnis.infos = Infosvorhanden(v, tag);
    return ergebnis;
}
