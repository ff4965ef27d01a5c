#include "Planerlesbarkeit.h"

#include "controls/Planer.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextDocumentFragment>

QString Planerlesbarkeitpruefen(const Planer &plan)
{
    QFont fett = plan.font();
    fett.setBold(true);
    const QFontMetrics feldmasse(fett);
    QHash<QString, int> gezaehlt;
    for (const Planer::Mehrfeld &m : plan.mehrfelder()) {
        const QString feld = QStringLiteral("+%1").arg(m.anzahl);
        if (m.anzahl != m.schluessel.size())
            return QStringLiteral("Feld %1 nennt %2 Einträge").arg(feld).arg(m.schluessel.size());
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
    static const QRegularExpression strich(QStringLiteral(" [-\u2013] "));
    for (const Planereintrag &e : plan.eintraege()) {
        if (e.position < 0 || e.position >= plan.positionen())
            continue;
        const QRect r = plan.eintragsrechteck(e.schluessel);
        const int zaehlungen = gezaehlt.value(e.schluessel);
        if (r.isNull() != (zaehlungen == 1))
            return QStringLiteral("%1: %2 gezeigt und %3 mal gezählt").arg(e.schluessel, r.isNull() ? "nicht" : "")
                .arg(zaehlungen);
        if (r.isNull())
            continue;
        if (r.width() < plan.mindestbreite(e))
            return QStringLiteral("%1: %2 Pixel breit, lesbar ab %3").arg(e.schluessel).arg(r.width()).arg(plan.mindestbreite(e));
        const QStringList zeilen = plan.gezeigteZeilen(e.schluessel);
        int textzeile = 0;
        if (e.zeitbeschriftung) {
            const QString anfang = (e.beschriftung.isEmpty() ? plan.zeittext(e) : e.beschriftung).section(strich, 0, 0);
            if (!zeilen.value(0).startsWith(anfang))
                return QStringLiteral("%1 zeigt \"%2\" statt \"%3\"").arg(e.schluessel, zeilen.value(0), anfang);
            textzeile = 1;
        }
        QString html = e.text;
        html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
        const QString wort = QTextDocumentFragment::fromHtml(html).toPlainText().simplified().section(u' ', 0, 0);
        // a word wider than the position is cut where the item has the position's whole width
        const bool ganzeBreite = r.width() >= plan.positionsbreite(e.position) - 2;
        if (!wort.isEmpty() && zeilen.size() > textzeile && !ganzeBreite
            && zeilen.at(textzeile).section(u' ', 0, 0) != wort)
            return QStringLiteral("%1 zeigt \"%2\" statt \"%3\"").arg(e.schluessel, zeilen.at(textzeile), wort);
    }
    return {};
}
