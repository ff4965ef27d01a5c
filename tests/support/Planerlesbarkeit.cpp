/*
 * Checks a planner by asking it for its rectangles, shown lines and "+N" fields, and checks one
 * item's colour on a grabbed picture. Planerlesbarkeitpruefen() first walks the fields and notes
 * how often each key is counted, then walks the items and holds that count against whether each is
 * drawn. Both functions return the first fault as a sentence and an empty string when there is
 * none. Planerfarbepruefen() moves the scroll bars and leaves them moved.
 */
#include "Planerlesbarkeit.h"

#include "controls/Planer.h"

#include <QHash>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextDocumentFragment>

QString Planerlesbarkeitpruefen(const Planer &plan)
{
    // The fields' numbers are measured in bold, which can be wider than the planner's plain font.
    QFont fett = plan.font();
    fett.setBold(true);
    const QFontMetrics feldmasse(fett);
    QHash<QString, int> gezaehlt;
    for (const Planer::Mehrfeld &m : plan.mehrfelder()) {
        const QString feld = QStringLiteral("+%1").arg(m.anzahl);
        if (m.anzahl != m.schluessel.size())
            return QStringLiteral("Feld %1 nennt %2 Einträge").arg(feld).arg(m.schluessel.size());
        // The column from below the head to the last row; a field must lie wholly inside it.
        const QRect spalte(plan.zellrechteck(m.position, 0).left(), plan.kopfhoehe(), plan.positionsbreite(m.position),
                           plan.zeilen() * plan.zeilenhoehe());
        if (!spalte.contains(m.rechteck))
            return QStringLiteral("Feld %1 ragt aus seiner Spalte").arg(feld);
        if (m.rechteck.width() < feldmasse.horizontalAdvance(feld))
            return QStringLiteral("Feld %1 ist %2 Pixel breit").arg(feld).arg(m.rechteck.width());
        for (const QString &schluessel : m.schluessel) {
            ++gezaehlt[schluessel];
            if (!plan.eintrag(schluessel) || plan.eintrag(schluessel)->position != m.position)
                return QStringLiteral("Feld %1 zählt %2 einer anderen Spalte").arg(feld, schluessel);
        }
    }
    // the rows an item covers as shown: cut to the rows, at least one
    const auto zeit = [&plan](const Planereintrag &e) {
        // Half-open rows, kept inside the planner. With 10 rows, an item from 12 to 12 becomes 9
        // to 10 and one from -2 to 0 becomes 0 to 1, so each covers at least one row.
        const int anfang = qBound(0, e.anfang, plan.zeilen() - 1);
        return std::pair{anfang, qBound(anfang + 1, qMax(e.ende, e.anfang + 1), plan.zeilen())};
    };
    const QList<Planereintrag> eintraege = plan.eintraege();
    const auto allein = [&](const Planereintrag &e) {
        const auto [von, bis] = zeit(e);
        for (const Planereintrag &andere : eintraege) {
            if (andere.schluessel == e.schluessel || andere.position != e.position)
                continue;
            const auto [andererVon, andererBis] = zeit(andere);
            // Since the end row is not covered, items at rows 0 to 2 and 2 to 4 do not overlap and
            // each counts as alone.
            if (andererVon < bis && von < andererBis)
                return false;
        }
        return true;
    };
    static const QRegularExpression strich(QStringLiteral(" [-\u2013] "));
    for (const Planereintrag &e : eintraege) {
        // An item outside the planner's positions has no column to be shown or counted in.
        if (e.position < 0 || e.position >= plan.positionen())
            continue;
        const QRect r = plan.eintragsrechteck(e.schluessel);
        const int zaehlungen = gezaehlt.value(e.schluessel);
        // Catches an item that is hidden but not counted exactly once, and one that is drawn
        // although a field counts it.
        if (r.isNull() != (zaehlungen == 1))
            return QStringLiteral("%1: %2 gezeigt und %3 mal gezählt").arg(e.schluessel, r.isNull() ? "nicht" : "")
                .arg(zaehlungen);
        const bool einzeln = allein(e);
        if (einzeln && r.isNull())
            return QStringLiteral("%1 steht allein zu seiner Zeit und ist nicht gezeigt").arg(e.schluessel);
        if (r.isNull())
            continue;
        const auto [von, bis] = zeit(e);
        // Two pixels less than the column's width are allowed, but top and bottom must match the
        // cells exactly. The last covered row is bis - 1.
        if (einzeln
            && (r.width() < plan.positionsbreite(e.position) - 2 || r.top() != plan.zellrechteck(e.position, von).top()
                || r.bottom() != plan.zellrechteck(e.position, bis - 1).bottom()))
            return QStringLiteral("%1 steht allein zu seiner Zeit und ist nicht an ihr in der ganzen Breite gezeigt")
                .arg(e.schluessel);
        // an item alone shows as much as its position's width holds
        const bool lesbar = r.width() >= plan.mindestbreite(e);
        if (!einzeln && !lesbar)
            return QStringLiteral("%1: %2 Pixel breit, lesbar ab %3").arg(e.schluessel).arg(r.width()).arg(plan.mindestbreite(e));
        const QStringList zeilen = plan.gezeigteZeilen(e.schluessel);
        int textzeile = 0;
        if (e.zeitbeschriftung) {
            const QString ganz = e.beschriftung.isEmpty() ? plan.zeittext(e) : e.beschriftung;
            const QString anfang = ganz.section(strich, 0, 0);
            const QString gezeigt = zeilen.value(0);
            // For a caption "08:00 - 09:00" the start is "08:00". An item too narrow to be
            // readable may show nothing or a cut beginning such as "08:…", whose part before the
            // ellipsis must begin the full caption.
            const bool beginn = gezeigt.isEmpty() || (gezeigt.endsWith(QChar(0x2026)) && ganz.startsWith(gezeigt.chopped(1)));
            if (!gezeigt.startsWith(anfang) && (lesbar || !beginn))
                return QStringLiteral("%1 zeigt \"%2\" statt \"%3\"").arg(e.schluessel, gezeigt, anfang);
            // The caption takes the first shown line, so the text begins one line later.
            textzeile = 1;
        }
        QString html = e.text;
        html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
        const QString wort = QTextDocumentFragment::fromHtml(html).toPlainText().simplified().section(u' ', 0, 0);
        // An item with no line left for its text passes, as does one whose text is empty once its
        // markup is removed.
        if (lesbar && !wort.isEmpty() && zeilen.size() > textzeile && zeilen.at(textzeile).section(u' ', 0, 0) != wort)
            return QStringLiteral("%1 zeigt \"%2\" statt \"%3\"").arg(e.schluessel, zeilen.at(textzeile), wort);
    }
    return {};
}

QString Planerfarbepruefen(Planer &plan, const QString &schluessel)
{
    const Planereintrag *e = plan.eintrag(schluessel);
    const QRect r = plan.eintragsrechteck(schluessel);
    if (!e || r.isNull())
        return QStringLiteral("%1 ist nicht gezeigt").arg(schluessel);
    // Brings the item's top left corner next to the side bar and below the head, both of which
    // cover part of the viewport.
    plan.horizontalScrollBar()->setValue(r.left() - plan.seitenleistenbreite());
    plan.verticalScrollBar()->setValue(r.top() - plan.kopfhoehe());
    // Read back rather than taken from r, since a scroll bar limits the value to its range, as for
    // an item near the planner's end.
    const QPoint versatz(plan.horizontalScrollBar()->value(), plan.verticalScrollBar()->value());
    const QImage bild = plan.viewport()->grab().toImage();
    const QRect sichtbar(QPoint(plan.seitenleistenbreite(), plan.kopfhoehe()), bild.rect().bottomRight());
    const QColor von = e->farbe, bis = e->farbe2.isValid() ? e->farbe2 : e->farbe;
    // Takes the bounds in either order, because a gradient may get darker in one channel and
    // lighter in another.
    const auto zwischen = [](int wert, int a, int b) { return wert >= qMin(a, b) && wert <= qMax(a, b); };
    const int spur = 5;   // the track on an item's left
    const QRect innen(QPoint(r.left() + spur + 1, r.top() + (e->zeitbeschriftung ? plan.fontMetrics().height() + 2 : 0)),
                      r.bottomRight() - QPoint(1, 1));
    // A partly hidden item is reported as such, since its missing pixels would otherwise be judged
    // by the colour of whatever covers them.
    if (innen.isEmpty() || !sichtbar.contains(innen.translated(-versatz)))
        return QStringLiteral("%1 ist nicht ganz zu sehen").arg(schluessel);
    int farbig = 0;
    QHash<QRgb, int> andere;
    for (int y = innen.top(); y <= innen.bottom(); ++y)
        for (int x = innen.left(); x <= innen.right(); ++x) {
            const QColor c = bild.pixelColor(QPoint(x, y) - versatz);
            if (zwischen(c.red(), von.red(), bis.red()) && zwischen(c.green(), von.green(), bis.green())
                && zwischen(c.blue(), von.blue(), bis.blue()))
                ++farbig;
            else
                ++andere[c.rgb()];
        }
    const int flaeche = innen.width() * innen.height();
    // More than half must match, which leaves room for the text: of 400 pixels 201 are enough and
    // 200 are not.
    if (2 * farbig > flaeche)
        return {};
    // Zero cannot be a key, because rgb() gives opaque values; its count is 0, so the first colour
    // visited replaces it.
    QRgb meist = 0;
    for (auto i = andere.cbegin(); i != andere.cend(); ++i)
        if (i.value() > andere.value(meist))
            meist = i.key();
    return QStringLiteral("%1 ist zu %2 von %3 Punkten in %4 statt in %5")
        .arg(schluessel)
        .arg(flaeche - farbig)
        .arg(flaeche)
        .arg(QColor(meist).name(), von.name());
}
