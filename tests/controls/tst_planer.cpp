// The planner widget driven with the mouse: cells and spans give their
// absolute slots, a drag or a stretch is signalled once on release with its
// deltas, fixed and refused items stay, an item alone at its time is drawn
// however narrow, overlapping items stand side by side as far as they can be
// read and a field "+N" counts the rest, items outside
// the visible rows are cut and marked, and the board paints into an image.

#include "Planerlesbarkeit.h"
#include "controls/Planer.h"

#include <QPainter>
#include <QSignalSpy>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <QtTest>

namespace {

constexpr int kopf = 80;
constexpr int leiste = 49;
constexpr int zeilenhoehe = 20;
constexpr int breite = 100;

Planereintrag eintrag(const QString &schluessel, int anfang, int ende, int position)
{
    Planereintrag e;
    e.schluessel = schluessel;
    e.text = QStringLiteral("<b>") + schluessel + QStringLiteral("</b><br>zweite Zeile");
    e.anfang = anfang;
    e.ende = ende;
    e.position = position;
    e.fest = false;
    return e;
}

// The middle of a cell, in the viewport (nothing scrolled).
QPoint zelle(int position, int zeile)
{
    return {leiste + position * breite + breite / 2, kopf + zeile * zeilenhoehe + zeilenhoehe / 2};
}

} // namespace

class TestPlaner : public QObject
{
    Q_OBJECT

    std::unique_ptr<Planer> plan;

    QWidget *vp() const { return plan->viewport(); }

    void ziehen(const QPoint &von, const QPoint &nach)
    {
        QTest::mousePress(vp(), Qt::LeftButton, {}, von);
        // several steps: the signal still comes once, on release
        const QPoint schritt = (nach - von) / 3;
        for (int i = 1; i <= 3; ++i) {
            QMouseEvent bewegung(QEvent::MouseMove, von + schritt * i, vp()->mapToGlobal(von + schritt * i),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(vp(), &bewegung);
        }
        QMouseEvent bewegung(QEvent::MouseMove, nach, vp()->mapToGlobal(nach), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
        QCoreApplication::sendEvent(vp(), &bewegung);
        QTest::mouseRelease(vp(), Qt::LeftButton, {}, nach);
    }

    static std::unique_ptr<Planer> neuerPlaner()
    {
        auto p = std::make_unique<Planer>();
        p->setAnzeigebereich(28, 80);   // 07:00 to 20:00, 53 rows
        p->setZeilenhoehe(zeilenhoehe);
        p->setKopfhoehe(kopf);
        p->setSeitenleistenbreite(leiste);
        p->setPositionen(3);
        p->setPositionsbreite(breite);
        p->setUeberschriften({QString(), QStringLiteral("Erstes Thema"), QStringLiteral("Zweites"), QStringLiteral("Drittes")});
        p->resize(leiste + 3 * breite + 40, kopf + 53 * zeilenhoehe + 40);
        return p;
    }

private slots:
    void init()
    {
        plan = neuerPlaner();
        plan->show();
        QVERIFY(QTest::qWaitForWindowExposed(plan.get()));
    }
    void cleanup() { plan.reset(); }

    void clickSpanAndDoubleClickGiveAbsoluteSlots()
    {
        QSignalSpy klick(plan.get(), &Planer::zelleGeklickt);
        QSignalSpy spanne(plan.get(), &Planer::spanneGewaehlt);
        QSignalSpy doppel(plan.get(), &Planer::zelleDoppelklick);
        ziehen(zelle(1, 4), zelle(1, 7));
        QCOMPARE(klick.size(), 1);
        QCOMPARE(klick.at(0), (QVariantList{1, 32}));
        QCOMPARE(spanne.size(), 1);
        QCOMPARE(spanne.at(0), (QVariantList{1, 32, 36}));
        // a double click inside the span takes the whole span
        QTest::mouseDClick(vp(), Qt::LeftButton, {}, zelle(1, 5));
        QCOMPARE(doppel.size(), 1);
        QCOMPARE(doppel.at(0), (QVariantList{1, 32, 36}));
        // elsewhere one slot: from = the slot, to = the slot after it
        QTest::mouseDClick(vp(), Qt::LeftButton, {}, zelle(2, 12));
        QCOMPARE(doppel.size(), 2);
        QCOMPARE(doppel.at(1), (QVariantList{2, 40, 41}));
        QCOMPARE(spanne.size(), 1);
    }

    void rightClicks()
    {
        plan->hinzufuegen(eintrag(QStringLiteral("7"), 0, 4, 0));
        QSignalSpy zelleRechts(plan.get(), &Planer::zelleRechtsklick);
        QSignalSpy eintragRechts(plan.get(), &Planer::eintragRechtsklick);
        QSignalSpy gewaehlt(plan.get(), &Planer::eintragGewaehlt);
        QTest::mouseClick(vp(), Qt::RightButton, {}, zelle(0, 2));
        QCOMPARE(eintragRechts.size(), 1);
        QCOMPARE(eintragRechts.at(0).at(0).toString(), QStringLiteral("7"));
        QCOMPARE(gewaehlt.size(), 1);
        QCOMPARE(plan->gewaehlterSchluessel(), QStringLiteral("7"));
        QTest::mouseClick(vp(), Qt::RightButton, {}, zelle(1, 2));
        QCOMPARE(zelleRechts.size(), 1);
        QCOMPARE(zelleRechts.at(0).at(0).toInt(), 1);
        QCOMPARE(zelleRechts.at(0).at(1).toInt(), 30);
    }

    void dragAndStretchSignalOnceWithDeltas()
    {
        plan->hinzufuegen(eintrag(QStringLiteral("A"), 4, 8, 0));
        QSignalSpy verschoben(plan.get(), &Planer::eintragVerschoben);
        QSignalSpy groesse(plan.get(), &Planer::eintragGroesseGeaendert);
        ziehen(zelle(0, 5), zelle(1, 7));
        QCOMPARE(verschoben.size(), 1);
        QCOMPARE(verschoben.at(0), (QVariantList{QStringLiteral("A"), 6, 10, 1, 2, 1}));
        QCOMPARE(groesse.size(), 0);
        const Planereintrag *a = plan->eintrag(QStringLiteral("A"));
        QCOMPARE(a->anfang, 6);
        QCOMPARE(a->position, 1);

        // stretch the bottom edge three rows down
        const QRect r = plan->eintragsrechteck(QStringLiteral("A"));
        ziehen(QPoint(r.center().x(), r.bottom() - 1), QPoint(r.center().x(), r.bottom() - 1 + 3 * zeilenhoehe));
        QCOMPARE(groesse.size(), 1);
        QCOMPARE(groesse.at(0), (QVariantList{QStringLiteral("A"), 0, 3}));
        QCOMPARE(plan->eintrag(QStringLiteral("A"))->ende, 13);
        // and the top edge one row up
        const QRect r2 = plan->eintragsrechteck(QStringLiteral("A"));
        ziehen(QPoint(r2.center().x(), r2.top() + 1), QPoint(r2.center().x(), r2.top() + 1 - zeilenhoehe));
        QCOMPARE(groesse.size(), 2);
        QCOMPARE(groesse.at(1), (QVariantList{QStringLiteral("A"), -1, 0}));
        QCOMPARE(verschoben.size(), 1);
    }

    void dragStaysInsideVisibleRows()
    {
        plan->hinzufuegen(eintrag(QStringLiteral("A"), 48, 52, 0));
        QSignalSpy verschoben(plan.get(), &Planer::eintragVerschoben);
        ziehen(zelle(0, 50), zelle(0, 52) + QPoint(0, 5 * zeilenhoehe));
        QCOMPARE(verschoben.size(), 1);
        QCOMPARE(verschoben.at(0), (QVariantList{QStringLiteral("A"), 49, 53, 0, 1, 0}));
    }

    void fixedAndRefusedItemsStay()
    {
        Planereintrag fest = eintrag(QStringLiteral("F"), 0, 4, 0);
        fest.fest = true;
        plan->hinzufuegen(fest);
        plan->hinzufuegen(eintrag(QStringLiteral("Guide:3"), 10, 11, 2));
        plan->hinzufuegen(eintrag(QStringLiteral("B"), 20, 24, 1));
        plan->kannWaehlen = [](const Planereintrag &e) { return !e.schluessel.contains(QStringLiteral("Guide")); };
        plan->kannVerschieben = [](const Planereintrag &, int, int, int position) { return position != 2; };
        QSignalSpy verschoben(plan.get(), &Planer::eintragVerschoben);
        QSignalSpy gewaehlt(plan.get(), &Planer::eintragGewaehlt);

        ziehen(zelle(0, 2), zelle(1, 6));
        QCOMPARE(plan->eintrag(QStringLiteral("F"))->anfang, 0);
        QCOMPARE(plan->eintrag(QStringLiteral("F"))->position, 0);

        ziehen(zelle(2, 10), zelle(1, 14));
        QCOMPARE(plan->eintrag(QStringLiteral("Guide:3"))->position, 2);
        QCOMPARE(plan->eintrag(QStringLiteral("Guide:3"))->anfang, 10);

        // into the refused column: it stays where it was
        ziehen(zelle(1, 21), zelle(2, 21));
        QCOMPARE(plan->eintrag(QStringLiteral("B"))->position, 1);
        QCOMPARE(verschoben.size(), 0);
        QCOMPARE(gewaehlt.size(), 2);   // F and B, never the absence

        // a hook that refuses only at the drop: the item snaps back
        bool ablehnen = false;
        plan->kannVerschieben = [&](const Planereintrag &, int, int, int) { return !ablehnen; };
        QTest::mousePress(vp(), Qt::LeftButton, {}, zelle(1, 21));
        QMouseEvent bewegung(QEvent::MouseMove, zelle(1, 25), vp()->mapToGlobal(zelle(1, 25)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(vp(), &bewegung);
        QCOMPARE(plan->eintrag(QStringLiteral("B"))->anfang, 24);
        ablehnen = true;
        QTest::mouseRelease(vp(), Qt::LeftButton, {}, zelle(1, 25));
        QCOMPARE(plan->eintrag(QStringLiteral("B"))->anfang, 20);
        QCOMPARE(verschoben.size(), 0);
    }

    void overlappingItemsStandSideBySide()
    {
        plan->setPositionsbreite(2, 3 * breite);   // room for three readable items
        plan->beginUpdate();
        plan->hinzufuegen(eintrag(QStringLiteral("B"), 0, 4, 2));
        plan->hinzufuegen(eintrag(QStringLiteral("C"), 2, 6, 2));
        plan->hinzufuegen(eintrag(QStringLiteral("D"), 3, 5, 2));
        plan->hinzufuegen(eintrag(QStringLiteral("E"), 10, 12, 2));
        plan->endUpdate();
        const int spalte = plan->positionsbreite(2);
        const QRect b = plan->eintragsrechteck(QStringLiteral("B"));
        const QRect c = plan->eintragsrechteck(QStringLiteral("C"));
        const QRect d = plan->eintragsrechteck(QStringLiteral("D"));
        const QRect e = plan->eintragsrechteck(QStringLiteral("E"));
        QVERIFY(!b.intersects(c));
        QVERIFY(!c.intersects(d));
        QVERIFY(!b.intersects(d));
        QVERIFY(b.left() < c.left() && c.left() < d.left());
        QVERIFY(b.width() < spalte / 2);
        QCOMPARE(c.left() - b.right(), 2);   // a gap of one pixel
        QVERIFY(plan->mehrfelder().isEmpty());
        // alone again: the whole width
        QVERIFY(e.width() >= spalte - 3);
        QCOMPARE(e.top(), kopf + 10 * zeilenhoehe);
        QCOMPARE(e.bottom(), kopf + 12 * zeilenhoehe - 1);
    }

    // Overlapping items too many for a position's width: as many as can be
    // read stand side by side (their start time and first word whole) and a
    // field "+N" counts the others, whose balloon names them; where none can
    // be read the field takes the whole width. A click on the field names
    // the position.
    void crowdedPositionShowsAFieldForTheRest_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("einige");   // some of the crowd are drawn
        QTest::addColumn<bool>("allein");   // a lone item of the next position is drawn
        // the widths of the week and the month on a screen 1366 pixels wide, and of the tour planning board
        QTest::newRow("Woche") << 185 << 197 << true << true;
        QTest::newRow("Tafel, zwei zur selben Stunde") << 70 << 2 << false << true;
        QTest::newRow("Monat") << 41 << 197 << false << true;
    }
    void crowdedPositionShowsAFieldForTheRest()
    {
        QFETCH(int, spalte);
        QFETCH(int, anzahl);
        QFETCH(bool, einige);
        QFETCH(bool, allein);
        plan->setPositionen(31);
        plan->setPositionsbreite(spalte);
        plan->beginUpdate();
        const QStringList texte{"<b>Meier, Hans</b>\rKlasse 5b", "<b>Gesamtschule</b>\rNord", "<b>Ida</b>\rzweite Zeile"};
        for (int i = 0; i < anzahl; ++i) {
            Planereintrag e = eintrag(QString::number(i), 2 + i % 20, 22 + i % 20, 1);
            e.text = texte.at(i % 3);
            plan->hinzufuegen(e);
        }
        Planereintrag einzeln = eintrag(QStringLiteral("allein"), 2, 6, 2);
        einzeln.text = texte.at(0);
        plan->hinzufuegen(einzeln);
        plan->endUpdate();
        const QString fehler = Planerlesbarkeitpruefen(*plan);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));

        QVERIFY(!plan->mehrfelder().isEmpty());
        const Planer::Mehrfeld feld = plan->mehrfelder().first();
        QCOMPARE(feld.position, 1);
        int gezeigt = 0;
        for (int i = 0; i < anzahl; ++i)
            gezeigt += !plan->eintragsrechteck(QString::number(i)).isNull();
        QCOMPARE(gezeigt > 0, einige);
        if (!einige)
            QCOMPARE(feld.rechteck.width(), plan->positionsbreite(1) - 2);
        QCOMPARE(!plan->eintragsrechteck(QStringLiteral("allein")).isNull(), allein);
        const QString hinweis = plan->mehrfeldHinweis(feld);
        QVERIFY2(hinweis.startsWith(QStringLiteral("<b>%1 weitere Einträge</b><br>").arg(feld.anzahl)), qPrintable(hinweis));
        QVERIFY(hinweis.contains(plan->zeittext(*plan->eintrag(feld.schluessel.first()))));

        plan->horizontalScrollBar()->setValue(0);
        QSignalSpy mehr(plan.get(), &Planer::mehrGeklickt);
        QSignalSpy gewaehlt(plan.get(), &Planer::eintragGewaehlt);
        QTest::mouseClick(vp(), Qt::LeftButton, {}, feld.rechteck.topLeft() + QPoint(3, 3));
        QCOMPARE(mehr.size(), 1);
        QCOMPARE(mehr.first().first().toInt(), 1);
        QCOMPARE(mehr.first().at(1).toStringList(), feld.schluessel);
        QCOMPARE(gewaehlt.size(), 0);
    }

    // An item alone at its time is drawn as itself over its position's whole
    // width however narrow the position, at its rows and in its colour, though
    // its caption cannot show its start time whole: the month's days of a
    // laptop screen and narrower.
    void anItemAloneIsDrawnHoweverNarrow_data()
    {
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("beschriftung");   // empty: the time span
        QTest::addColumn<bool>("bild");
        QTest::newRow("31 Tage, mit Bild") << 41 << QString() << true;
        QTest::newRow("28 Tage, mehrtägig") << 46 << QStringLiteral("08.02. 15:00 – 09.02. 10:00") << false;
        QTest::newRow("schmaler") << 20 << QString() << false;
    }
    void anItemAloneIsDrawnHoweverNarrow()
    {
        QFETCH(int, spalte);
        QFETCH(QString, beschriftung);
        QFETCH(bool, bild);
        plan->setPositionen(31);
        plan->setPositionsbreite(spalte);
        Planereintrag e = eintrag(QStringLiteral("allein"), 8, 12, 1);
        e.text = QStringLiteral("<b>Gesamtschule</b>\rNord");
        e.beschriftung = beschriftung;
        e.farbe = QColor(0xD8, 0xFA, 0xD1);
        if (bild) {
            e.bild = QPixmap(16, 16);
            e.bild.fill(Qt::darkRed);
        }
        plan->hinzufuegen(e);
        plan->hinzufuegen(eintrag(QStringLiteral("C"), 10, 14, 2));
        plan->hinzufuegen(eintrag(QStringLiteral("D"), 10, 14, 2));
        const QString fehler = Planerlesbarkeitpruefen(*plan);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        const QRect r = plan->eintragsrechteck(QStringLiteral("allein"));
        QVERIFY(r.width() < plan->mindestbreite(e));
        QCOMPARE(r.width(), spalte - 2);
        const QString farbe = Planerfarbepruefen(*plan, QStringLiteral("allein"));
        QVERIFY2(farbe.isEmpty(), qPrintable(farbe));
    }

    // A word wider than the item is cut with "…" rather than broken into
    // letters, one per line; words that fit still wrap at their boundaries.
    void narrowItemsCutWordsWithDots_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zeichen");   // text width in widths of 'x'
        QTest::addColumn<QStringList>("woerter");
        QTest::newRow("fits") << QStringLiteral("<b>Kunz</b><br>Stadt") << 20 << QStringList{"Kunz", "Stadt"};
        QTest::newRow("wraps") << QStringLiteral("Rundgang durch die Stadt") << 12
                               << QStringList{"Rundgang", "durch", "die", "Stadt"};
        QTest::newRow("long word") << QStringLiteral("<b>Gedenkstättenführung</b>\rfür Kinder") << 6
                                   << QStringList{"Gedenkstättenführung", "für", "Kinder"};
        QTest::newRow("centred") << QStringLiteral("<center>Archivwerkstatt</center>") << 4
                                 << QStringList{"Archivwerkstatt"};
    }
    void narrowItemsCutWordsWithDots()
    {
        QFETCH(QString, text);
        QFETCH(int, zeichen);
        QFETCH(QStringList, woerter);
        const QFontMetrics masse(plan->font());   // a bold line is wider still where it is shown
        const int breite = zeichen * masse.horizontalAdvance(u'x') + 2;
        const QStringList zeilen = Planer::Textzeilen(text, plan->font(), breite);
        QStringList gelesen;
        for (const QString &zeile : zeilen) {
            QVERIFY2(masse.horizontalAdvance(zeile) <= breite, qPrintable(zeile));
            gelesen += zeile.split(u' ', Qt::SkipEmptyParts);
        }
        QCOMPARE(gelesen.size(), woerter.size());   // one piece per word: none broken over lines
        for (int i = 0; i < woerter.size(); ++i) {
            const QString &stueck = gelesen.at(i);
            const bool gekuerzt = stueck.endsWith(QChar(0x2026)) && stueck.size() >= 2
                                  && woerter.at(i).startsWith(stueck.chopped(1));
            QVERIFY2(stueck == woerter.at(i) || gekuerzt, qPrintable(stueck));
        }
    }

    void itemsOutsideTheRowsAreCutNotDropped()
    {
        plan->hinzufuegen(eintrag(QStringLiteral("frueh"), -8, 2, 0));
        plan->hinzufuegen(eintrag(QStringLiteral("davor"), -8, -4, 1));
        plan->hinzufuegen(eintrag(QStringLiteral("spaet"), 50, 60, 0));
        plan->hinzufuegen(eintrag(QStringLiteral("leer"), 20, 20, 2));
        QVERIFY(plan->abgeschnitten(QStringLiteral("frueh")));
        QCOMPARE(plan->eintragsrechteck(QStringLiteral("frueh")).top(), kopf);
        QVERIFY(plan->abgeschnitten(QStringLiteral("davor")));
        QCOMPARE(plan->eintragsrechteck(QStringLiteral("davor")).height(), zeilenhoehe);
        QVERIFY(plan->abgeschnitten(QStringLiteral("spaet")));
        QCOMPARE(plan->eintragsrechteck(QStringLiteral("spaet")).bottom(), kopf + 53 * zeilenhoehe - 1);
        QVERIFY(!plan->abgeschnitten(QStringLiteral("leer")));
        QCOMPARE(plan->eintragsrechteck(QStringLiteral("leer")).height(), zeilenhoehe);
    }

    void updateBracketLaysOutOnce()
    {
        plan->beginUpdate();
        for (int i = 0; i < 300; ++i)
            plan->hinzufuegen(eintrag(QString::number(i), i % 50, i % 50 + 2, i % 3));
        QVERIFY(plan->eintragsrechteck(QStringLiteral("299")).isNull());
        plan->endUpdate();
        QCOMPARE(plan->eintraege().size(), 300);
        // each is drawn or counted in a field
        const QString fehler = Planerlesbarkeitpruefen(*plan);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        int gezeigt = 0;
        for (int i = 0; i < 300; ++i)
            gezeigt += !plan->eintragsrechteck(QString::number(i)).isEmpty();
        for (const Planer::Mehrfeld &feld : plan->mehrfelder())
            gezeigt += feld.anzahl;
        QCOMPARE(gezeigt, 300);
    }

    void scaleToFitSqueezesTheRows()
    {
        plan->resize(plan->width(), kopf + 400);
        plan->setPassendzoomen(true);
        QVERIFY(plan->zeilenhoehe() < zeilenhoehe);
        QVERIFY(plan->inhaltsgroesse().height() <= plan->viewport()->height());
        plan->setPassendzoomen(false);
        QCOMPARE(plan->zeilenhoehe(), zeilenhoehe);
    }

    // Columns fill the planner: a width left over is shared out; too many columns keep their width
    // and scroll; scaled to fit, all columns share exactly the visible width.
    void columnsShareTheWidth()
    {
        const int frei = plan->viewport()->width() - leiste;
        int summe = 0;
        for (int p = 0; p < 3; ++p) {
            QVERIFY(plan->positionsbreite(p) >= breite);
            summe += plan->positionsbreite(p);
        }
        QCOMPARE(summe, frei);
        QCOMPARE(plan->inhaltsgroesse().width(), plan->viewport()->width());

        plan->setPositionen(30);
        QCOMPARE(plan->positionsbreite(29), breite);
        QVERIFY(plan->inhaltsgroesse().width() > plan->viewport()->width());

        plan->setPassendzoomen(true);
        QCOMPARE(plan->inhaltsgroesse().width(), plan->viewport()->width());
        plan->resize(plan->width() + 300, plan->height());
        QCOMPARE(plan->inhaltsgroesse().width(), plan->viewport()->width());
    }

    void titlesWrapAtWordBoundaries_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("zeichen");   // column width in widths of 'x'
        QTest::newRow("fits") << QStringLiteral("Archiv") << 20;
        QTest::newRow("two words") << QStringLiteral("Archivwerkstatt Papier") << 16;
        QTest::newRow("word too long") << QStringLiteral("Archivwerkstatt für Kinder") << 8;
        QTest::newRow("line breaks kept") << QStringLiteral("Rundgang\nFrüh") << 20;
    }
    void titlesWrapAtWordBoundaries()
    {
        QFETCH(QString, titel);
        QFETCH(int, zeichen);
        const QFontMetrics masse(plan->font());
        const int spalte = zeichen * masse.horizontalAdvance(u'x');
        const QStringList zeilen = Planer::Kopfzeilen(titel, masse, spalte);
        const QStringList woerter = titel.split(QRegularExpression(QStringLiteral("\\s+")));
        for (const QString &zeile : zeilen) {
            QVERIFY2(masse.horizontalAdvance(zeile) <= spalte, qPrintable(zeile));
            for (const QString &wort : zeile.split(u' ')) {
                // every piece is a whole word, or the elided beginning of one too wide for any line
                const bool ganz = woerter.contains(wort);
                const bool gekuerzt = wort.endsWith(QChar(0x2026))
                    && std::any_of(woerter.cbegin(), woerter.cend(), [&](const QString &w) {
                           return w.startsWith(wort.chopped(1)) && masse.horizontalAdvance(w) > spalte;
                       });
                QVERIFY2(ganz || gekuerzt, qPrintable(wort));
            }
        }
        QCOMPARE(zeilen.join(u' ').split(u' ').size(), woerter.size());   // no word lost
    }

    void paintsIntoAnImage()
    {
        Planereintrag e = eintrag(QStringLiteral("A"), 4, 8, 1);
        e.farbe = QColor(0x20, 0x80, 0x20);
        e.farbe2 = QColor(0x20, 0x80, 0x20);
        e.zeitbeschriftung = true;
        plan->hinzufuegen(e);
        plan->setZellfarbe(2, 30, QColor(0xED, 0x7E, 0x7E));
        const QImage bild = plan->alsBild();
        QCOMPARE(bild.size(), plan->inhaltsgroesse());
        QCOMPARE(bild.size(), QSize(plan->viewport()->width(), kopf + 53 * zeilenhoehe));
        const QRect r = plan->eintragsrechteck(QStringLiteral("A"));
        QCOMPARE(bild.pixelColor(r.right() - 2, r.bottom() - 2), e.farbe);
        QCOMPARE(bild.pixelColor(r.left() + 1, r.center().y()), QColor(Qt::blue));   // the track
        QCOMPARE(bild.pixelColor(plan->zellrechteck(2, 30).center()), QColor(0xED, 0x7E, 0x7E));
        QCOMPARE(bild.pixelColor(plan->zellrechteck(2, 31).center()), QColor(Qt::white));
        QCOMPARE(plan->zeittext(e), QStringLiteral("08:00 - 09:00"));
        e.beschriftung = QStringLiteral("16.12. 23:00 – 17.12. 01:00");
        QCOMPARE(plan->zeittext(e), e.beschriftung);
    }

    void headerHooks()
    {
        int gezeichnet = 0;
        plan->kopfZeichnen = [&](QPainter &maler, int abschnitt, const QRect &r) {
            if (abschnitt != 2)
                return false;
            ++gezeichnet;
            maler.fillRect(r, Qt::yellow);
            return true;
        };
        const QImage bild = plan->alsBild();
        QVERIFY(gezeichnet > 0);
        QCOMPARE(bild.pixelColor(plan->zellrechteck(1, 0).left() + 3, 3), QColor(Qt::yellow));
        QSignalSpy doppel(plan.get(), &Planer::kopfDoppelklick);
        QTest::mouseDClick(vp(), Qt::LeftButton, {}, QPoint(plan->zellrechteck(2, 0).left() + 10, 20));
        QCOMPARE(doppel.size(), 1);
        QCOMPARE(doppel.at(0).at(0).toInt(), 3);
    }

    // Header items stack per position below the caption; the header grows to
    // the highest stack up to a third of the board, then the wheel scrolls
    // the stack alone; they are painted with the board and never selected.
    void headerItemsStackCapAndScroll()
    {
        const int titel = 24;
        plan->setKopfhoehe(titel);
        QCOMPARE(plan->kopfhoehe(), titel);
        const int h = plan->kopfeintragshoehe();
        QList<Planereintrag> kopf;
        for (int i = 0; i < 3; ++i) {
            Planereintrag e = eintrag(QStringLiteral("Guide:%1").arg(i), 1, 2, 1);
            e.farbe = e.farbe2 = QColor(0xEA, 0xCA, 0xB6);
            kopf << e;
        }
        kopf << eintrag(QStringLiteral("Guide:9"), 1, 2, 2);
        plan->setKopfeintraege(kopf);
        QCOMPARE(plan->kopfhoehe(), titel + 3 * h + 2);
        const QRect zweiter = plan->kopfeintragsrechteck(QStringLiteral("Guide:1"));
        QCOMPARE(zweiter.top(), titel + h);
        QCOMPARE(zweiter.left(), plan->zellrechteck(1, 0).left() + 2);   // in its column, as drawn
        QCOMPARE(plan->kopfeintragsrechteck(QStringLiteral("Guide:9")).top(), titel);
        const QImage bild = plan->alsBild();
        QCOMPARE(bild.pixelColor(zweiter.right() - 2, zweiter.bottom() - 2), QColor(0xEA, 0xCA, 0xB6));
        // rows move down below the grown header
        QCOMPARE(plan->zellrechteck(0, 0).top(), plan->kopfhoehe());

        // the balloon of a header item
        plan->ballonText = [](const Planereintrag &e) { return qMakePair(QStringLiteral("Abwesend"), e.schluessel); };
        QHelpEvent hilfe(QEvent::ToolTip, zweiter.center(), vp()->mapToGlobal(zweiter.center()));
        QCoreApplication::sendEvent(vp(), &hilfe);
        QCOMPARE(QToolTip::text(), QStringLiteral("<b>Abwesend</b><br>Guide:1"));

        // a click in the header selects nothing
        QSignalSpy gewaehlt(plan.get(), &Planer::eintragGewaehlt);
        QTest::mouseClick(vp(), Qt::LeftButton, {}, zweiter.center());
        QCOMPARE(gewaehlt.size(), 0);

        // many items: at most a third of the board, the rest scrolls by the wheel
        for (int i = 3; i < 60; ++i)
            kopf << eintrag(QStringLiteral("Guide:1%1").arg(i), 1, 2, 1);
        plan->setKopfeintraege(kopf);
        const int drittel = plan->viewport()->height() / 3;
        QCOMPARE(plan->kopfhoehe(), qMax(titel, drittel));
        QVERIFY(plan->kopfeintragsrechteck(QStringLiteral("Guide:159")).isEmpty());
        for (int i = 0; i < 80; ++i) {
            QWheelEvent rad(QPointF(zweiter.center()), vp()->mapToGlobal(QPointF(zweiter.center())), {}, {0, -120},
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(vp(), &rad);
        }
        QVERIFY(!plan->kopfeintragsrechteck(QStringLiteral("Guide:159")).isEmpty());
        QVERIFY(plan->kopfeintragsrechteck(QStringLiteral("Guide:0")).isEmpty());

        // without items the header keeps the height set
        plan->setKopfeintraege({});
        QCOMPARE(plan->kopfhoehe(), titel);
    }

    void captionText()
    {
        // the same item twice: a caption equal to the time span draws alike, another one does not
        Planereintrag e = eintrag(QStringLiteral("A"), 4, 8, 1);
        e.zeitbeschriftung = true;
        e.text.clear();
        Planereintrag f = e;
        f.schluessel = QStringLiteral("B");
        f.position = 2;
        f.beschriftung = plan->zeittext(e);
        plan->hinzufuegen(e);
        plan->hinzufuegen(f);
        const auto leiste = [this](const QString &schluessel) {
            const QRect r = plan->eintragsrechteck(schluessel);
            return plan->alsBild().copy(r.left(), r.top(), r.width(), 14);
        };
        QCOMPARE(leiste("B"), leiste("A"));
        f.beschriftung = QStringLiteral("08.02. 09:00 – 09.02. 10:15");
        QVERIFY(plan->aendern(f));
        QVERIFY(leiste("B") != leiste("A"));
    }

    // A board with items of every kind paints exactly the reference images,
    // whole and through the viewport: an item too narrow beside another
    // is counted in a field "+1".
    void paintsTheReferenceBoard()
    {
        plan->setPositionen(5);
        plan->setUeberschriften({QString(), QStringLiteral("Erstes Thema"), QStringLiteral("Zweites"),
                                 QStringLiteral("Drittes"), QStringLiteral("Viertes Thema mit langem Titel"),
                                 QStringLiteral("Fünftes")});
        plan->resize(leiste + 5 * breite + 40, 700);
        plan->beginUpdate();
        plan->setAlleZellfarben(QColor(0xF4, 0xF8, 0xFF));
        plan->setZellfarbe(4, 12, QColor(0xED, 0x7E, 0x7E));
        plan->setZellfarbe(4, 13, QColor(0xED, 0x7E, 0x7E));
        plan->setZellfarbe(0, 40, Qt::white);
        Planereintrag a = eintrag(QStringLiteral("A"), 4, 10, 0);
        a.text = QStringLiteral("<b>Führung A</b>\rzweite Zeile<br><center>Mitte</center>");
        a.farbe = QColor(0xB6, 0xCA, 0xEA);
        a.farbe2 = QColor(0x30, 0x60, 0xA0);
        a.anhang = true;
        QPixmap bild(12, 10);
        bild.fill(QColor(0xC0, 0x20, 0x20));
        a.bild = bild;
        Planereintrag b = eintrag(QStringLiteral("B"), 12, 18, 1);
        b.schraffiert = true;
        b.form = Planereintrag::Form::Abgerundet;
        b.farbe = QColor(0x20, 0x80, 0x20);
        Planereintrag c = eintrag(QStringLiteral("C"), 20, 26, 2);
        c.form = Planereintrag::Form::Abgerundet;
        Planereintrag d = eintrag(QStringLiteral("D"), 22, 30, 2);   // too narrow beside C: counted in "+1"
        d.form = Planereintrag::Form::Abgerundet;
        d.farbe2 = QColor(0xFF, 0xFF, 0xFF);
        Planereintrag e = eintrag(QStringLiteral("E"), -4, 3, 3);
        e.spurfarbe = QColor(0xE0, 0x80, 0x00);
        Planereintrag f = eintrag(QStringLiteral("F"), 48, 60, 3);
        f.beschriftung = QStringLiteral("16.12. 23:00 – 17.12. 01:00");
        f.beschriftungshintergrund = QColor(0xE0, 0xFF, 0xE0);
        Planereintrag g = eintrag(QStringLiteral("G"), 30, 31, 1);
        g.zeitbeschriftung = false;
        Planereintrag h = eintrag(QStringLiteral("H"), 33, 34, 4);
        h.text.clear();
        for (const Planereintrag &x : {a, b, c, d, e, f, g, h})
            plan->hinzufuegen(x);
        Planereintrag kopfeintrag = eintrag(QStringLiteral("Guide:1"), 0, 1, 1);
        kopfeintrag.text = QStringLiteral("Abwesend\rganz");
        plan->setKopfeintraege({kopfeintrag});
        plan->endUpdate();
        plan->setGewaehlt(QStringLiteral("C"));
        ziehen(zelle(4, 20), zelle(4, 23));   // a span of empty cells
        QCOMPARE(plan->auswahlposition(), 4);

        const QString ordner = qEnvironmentVariable("VELMOR_SOURCE_DIR") + QStringLiteral("/tests/controls/planer/");
        const auto gleich = [](const QImage &bild, const QString &datei) {
            const QImage vorlage = QImage(datei).convertToFormat(QImage::Format_RGB32);
            QVERIFY2(!vorlage.isNull(), qPrintable(datei));
            QCOMPARE(bild.size(), vorlage.size());
            int abweichend = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    abweichend += bild.pixel(x, y) != vorlage.pixel(x, y);
            QCOMPARE(abweichend, 0);
        };
        gleich(plan->alsBild().convertToFormat(QImage::Format_RGB32), ordner + QStringLiteral("brett.png"));
        plan->verticalScrollBar()->setValue(130);
        plan->horizontalScrollBar()->setValue(30);
        gleich(plan->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32),
               ordner + QStringLiteral("sicht.png"));
    }

    // Items emptied and added again (a board reloading its day) show their
    // current text in the current font, as a planner that never showed them.
    void reloadedItemsShowTheirCurrentTexts()
    {
        const auto laden = [](Planer &p, const QString &text) {
            p.beginUpdate();
            p.leeren();
            Planereintrag e = eintrag(QStringLiteral("A"), 4, 8, 1);
            e.text = text;
            p.hinzufuegen(e);
            p.hinzufuegen(eintrag(QStringLiteral("B"), 10, 14, 2));
            p.endUpdate();
            return p.alsBild();
        };
        const QImage eins = laden(*plan, QStringLiteral("<b>eins</b>"));
        const QImage zwei = laden(*plan, QStringLiteral("<b>zwei</b>\rdrei"));
        QVERIFY(zwei != eins);
        auto frisch = neuerPlaner();
        frisch->show();
        QVERIFY(QTest::qWaitForWindowExposed(frisch.get()));
        QCOMPARE(laden(*frisch, QStringLiteral("<b>zwei</b>\rdrei")), zwei);
        QCOMPARE(laden(*plan, QStringLiteral("<b>zwei</b>\rdrei")), zwei);
        QFont gross = plan->font();
        gross.setPointSize(gross.pointSize() + 4);
        plan->setFont(gross);
        frisch = neuerPlaner();
        frisch->setFont(gross);
        frisch->show();
        QVERIFY(QTest::qWaitForWindowExposed(frisch.get()));
        QCOMPARE(laden(*plan, QStringLiteral("<b>zwei</b>\rdrei")), laden(*frisch, QStringLiteral("<b>zwei</b>\rdrei")));
    }

    // An item on one line (the balloon of a field "+N", the menu of its tours)
    // reads as the item shows it: no marks, no entities of an escaped name.
    void itemOnOneLineReadsAsShown()
    {
        Planereintrag e = eintrag(QStringLiteral("A"), 0, 4, 1);
        e.zeitbeschriftung = false;
        e.text = QStringLiteral("<b>Meier &amp; Co</b>\rKlasse&nbsp;5<br>&lt;neu&gt; &quot;Dom&quot;");
        QCOMPARE(plan->eintragszeile(e), QStringLiteral("Meier & Co Klasse 5 <neu> \"Dom\""));
        e.zeitbeschriftung = true;
        e.beschriftung = QStringLiteral("09:00");
        QCOMPARE(plan->eintragszeile(e), QStringLiteral("09:00 Meier & Co Klasse 5 <neu> \"Dom\""));
    }

    // A larger font set on a laid out board lays it out again: overlapping
    // items that are no longer readable side by side are counted in a field
    // "+N", and a sidebar kept readable widens for its labels.
    void aLargerFontLaysTheBoardOutAgain()
    {
        plan->setPositionsbreite(2, 3 * breite);
        plan->setSeitenleistenbreiteLesbar(leiste);
        plan->beginUpdate();
        plan->hinzufuegen(eintrag(QStringLiteral("B"), 0, 6, 2));
        plan->hinzufuegen(eintrag(QStringLiteral("C"), 2, 8, 2));
        plan->hinzufuegen(eintrag(QStringLiteral("D"), 3, 9, 2));
        plan->endUpdate();
        QVERIFY(plan->mehrfelder().isEmpty());
        const int seitenleiste = plan->seitenleistenbreite();
        QFont gross = plan->font();
        gross.setPointSizeF(gross.pointSizeF() * 3);
        plan->setFont(gross);
        const QString fehler = Planerlesbarkeitpruefen(*plan);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        QVERIFY(!plan->mehrfelder().isEmpty());
        QVERIFY(plan->seitenleistenbreite() > seitenleiste);
        QVERIFY(plan->fontMetrics().tightBoundingRect(QStringLiteral("45")).right() + 1 <= plan->minutenbreite());
    }

    void gradient_data()
    {
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("oben die Anfangsfarbe") << 11 << 0 << QColor(0, 0, 0);
        QTest::newRow("unten die Endfarbe") << 11 << 10 << QColor(200, 100, 50);
        QTest::newRow("Mitte") << 11 << 5 << QColor(100, 50, 25);
        QTest::newRow("ein Pixel: Anfangsfarbe") << 1 << 0 << QColor(0, 0, 0);
    }
    void gradient()
    {
        QFETCH(int, hoehe);
        QFETCH(int, zeile);
        // Wider than one strip of the gradient, so that the strips line up; the
        // same height in another colour pair first, so that nothing is mixed up.
        QImage bild(150, 20, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter maler(&bild);
            Farbverlaufzeichnen(maler, QColor(0, 0, 255), QColor(0, 255, 0), QRect(0, 2, 150, hoehe));
            Farbverlaufzeichnen(maler, QColor(0, 0, 0), QColor(200, 100, 50), QRect(1, 2, 148, hoehe));
        }
        for (const int x : {1, 2, 70, 140, 148})
            QTEST(bild.pixelColor(x, 2 + zeile), "farbe");
        QCOMPARE(bild.pixelColor(149, 2 + zeile).red(), 0);
        QCOMPARE(bild.pixelColor(2, 2 + hoehe), QColor(Qt::white));
        QCOMPARE(bild.pixelColor(2, 1), QColor(Qt::white));
    }
};

QTEST_MAIN(TestPlaner)
#include "tst_planer.moc"
