// The chart window offscreen on both engines: the fields it offers, the
// points and marks it draws under each summary, empty and zero data, the
// title on redraw, named bars and a German value axis, many points laid out
// without a text over another, PNG, PDF (its text read back) and printing,
// many labels, and the tour list's "Verlauf" and "Ausgaben", fourteen days of
// it drawn as a line and as a pie as the window shows them on a laptop.

#include "Laptopbildschirm.h"
#include "Pdftext.h"
#include "SkriptAntwortgeber.h"
#include "TestDatenbank.h"
#include "common/Bildschirm.h"
#include "common/Uhr.h"
#include "data/Abfrage.h"
#include "data/Datenbanken.h"
#include "statistics/Chartdruck.h"
#include "statistics/Diagrammdaten.h"
#include "tours/Fuehrungsliste.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QValueAxis>
#include <QtTest>

class TestChartdruck : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestDatenbank> m_db;
    std::unique_ptr<TDatenbank> m_modul;
    std::unique_ptr<SkriptAntwortgeber> m_antworten;
    std::unique_ptr<Abfrage> m_liste;

    // The tours as a list with a text, a date-time, a number and a field left out.
    void listeOeffnen(const QString &bedingung = {})
    {
        m_liste = std::make_unique<Abfrage>(&m_db->verbindung());
        m_liste->setSql("select f.zaehler, f.von, f.teilnehmerzahl, f.preis, g.name, f.themennr as thema_nr "
                        "from fuehrungen f left join gruppen g on g.zaehler = f.gruppennr "
                        + bedingung + " order by f.von");
        m_liste->open();
    }

    static QStringList texte(const QComboBox *wahl)
    {
        QStringList t;
        for (int i = 0; i < wahl->count(); ++i)
            t << wahl->itemText(i);
        return t;
    }

    // The points of the chart as "label=value" (pie: the slice's mark).
    // The tour list showing the tours from `von` to `bis`.
    static void zeitraumZeigen(TFuehrungsliste &liste, const QDate &von, const QDate &bis)
    {
        liste.Zeitraum->setCurrentIndex(0);
        liste.Dateedit1->setDate(von);
        liste.Dateedit2->setDate(bis);
        liste.sqlausfuehren = true;
        liste.aktualisieren();
    }

    static QStringList punkte(const Tchartdruck &f)
    {
        QStringList p;
        const QList<QAbstractSeries *> reihen = f.Diagramm->series();
        if (reihen.isEmpty())
            return p;
        if (auto *kreis = qobject_cast<QPieSeries *>(reihen.first()))
            for (QPieSlice *s : kreis->slices())
                p << s->label() + u'=' + QString::number(s->value());
        if (auto *balken = qobject_cast<QAbstractBarSeries *>(reihen.first()))
            for (QBarSet *s : balken->barSets())
                p << s->label() + u'=' + QString::number(s->at(s->count() - 1));
        if (auto *linie = qobject_cast<QLineSeries *>(reihen.first()))
            for (const QPointF &q : linie->points())
                p << QString::number(q.y());
        return p;
    }

    // N points "1" to "N" of the values 1 to N.
    void punkteOeffnen(int anzahl)
    {
        m_liste = std::make_unique<Abfrage>(&m_db->verbindung());
        m_liste->setSql(QStringLiteral("with recursive z(n) as (select 1 union all select n + 1 from z where n < %1) "
                                       "select cast(n as char) as punkt, n as wert from z order by n")
                            .arg(anzahl));
        m_liste->open();
    }

    // The texts the chart draws (axis labels, marks, legend, title) with their
    // places in the scene, as the window shows them on a laptop's screen, as
    // opened or maximised: each must stand whole inside the chart and clear of
    // every other.
    static QList<QPair<QString, QRectF>> gezeichneteTexte(Tchartdruck &f, QString &fehler, bool maximiert = false)
    {
        Fensterindenbildschirm(&f, kLaptop);
        const QSize frei = kLaptop.marginsRemoved(kRahmen).size();
        if (f.width() > frei.width() || f.height() > frei.height())
            fehler += QStringLiteral("größer als der Bildschirm; ");
        Amlaptopzeigen(&f, maximiert);
        if (!QTest::qWaitForWindowExposed(&f))
            fehler += QStringLiteral("nicht gezeigt; ");
        QTest::qWait(200);
        const QRectF flaeche = f.Diagramm->mapRectToScene(f.Diagramm->rect());
        QList<QPair<QString, QRectF>> gezeigt;
        for (QGraphicsItem *i : f.Ansicht->scene()->items()) {
            QString text;
            QRectF feld;
            if (auto *t = dynamic_cast<QGraphicsTextItem *>(i)) {
                const double rand = t->document()->documentMargin();
                text = t->toPlainText();
                feld = t->mapRectToScene(t->boundingRect().adjusted(rand, rand, -rand, -rand));
            } else if (auto *e = dynamic_cast<QGraphicsSimpleTextItem *>(i)) {
                text = e->text();
                feld = e->mapRectToScene(e->boundingRect());
            }
            if (!i->isVisible() || text.isEmpty())
                continue;
            if (text.endsWith(QStringLiteral("...")) || text.endsWith(QChar(0x2026)) || !flaeche.contains(feld))
                fehler += text + QStringLiteral(" abgeschnitten; ");
            for (const auto &[anderer, anderesFeld] : gezeigt)
                if (feld.intersects(anderesFeld))
                    fehler += text + QStringLiteral(" über ") + anderer + QStringLiteral("; ");
            gezeigt.append({text, feld});
        }
        return gezeigt;
    }
    static QStringList lesbareTexte(Tchartdruck &f, QString &fehler)
    {
        QStringList texte;
        for (const auto &g : gezeichneteTexte(f, fehler))
            texte << g.first;
        return texte;
    }

    static QStringList legende(const Tchartdruck &f)
    {
        QStringList l;
        for (QLegendMarker *m : f.Diagramm->legend()->markers())
            l << m->label();
        return l;
    }

    // What is wrong with the line chart of the points `daten` as drawn: its
    // X axis names points by their labels, each under its own point, the first
    // and the last among them, more than these two, none twice.
    static QString linieGezeichnet(Tchartdruck &f, const QStringList &daten, bool maximiert)
    {
        QString fehler;
        const QList<QPair<QString, QRectF>> texte = gezeichneteTexte(f, fehler, maximiert);
        auto *reihe = qobject_cast<QLineSeries *>(f.Diagramm->series().value(0));
        if (!reihe || reihe->count() != daten.size())
            return QStringLiteral("keine Linie aus %1 Punkten").arg(daten.size());
        const double unten = f.Diagramm->mapToScene(f.Diagramm->plotArea().bottomLeft()).y();
        QStringList genannt;
        for (const auto &[text, feld] : texte) {
            const int punkt = daten.indexOf(text);
            if (punkt < 0)
                continue;
            genannt << text;
            const QPointF ort = f.Diagramm->mapToScene(f.Diagramm->mapToPosition(reihe->at(punkt), reihe));
            if (std::abs(feld.center().x() - ort.x()) > 1.5 || feld.top() < unten)
                fehler += text + QStringLiteral(" nicht unter seinem Punkt; ");
        }
        if (!genannt.contains(daten.first()) || !genannt.contains(daten.last()) || genannt.size() < 3
            || genannt.removeDuplicates() > 0)
            fehler += QStringLiteral("genannt: ") + genannt.join(u' ');
        return fehler;
    }

    // What is wrong with the pie as drawn: each slice's label stands once in
    // the legend and once more on the pie where the slice carries its mark;
    // nothing else is drawn but the title; at least one mark stands.
    static QString kreisGezeichnet(Tchartdruck &f, bool maximiert)
    {
        QString fehler;
        const QList<QPair<QString, QRectF>> texte = gezeichneteTexte(f, fehler, maximiert);
        const auto *reihe = qobject_cast<QPieSeries *>(f.Diagramm->series().value(0));
        if (!reihe)
            return QStringLiteral("kein Kreis");
        QStringList marken;
        int markiert = 0;
        for (const QPieSlice *s : reihe->slices()) {
            marken << s->label();
            const auto gleich =
                std::count_if(texte.begin(), texte.end(), [s](const auto &t) { return t.first == s->label(); });
            if (gleich != 1 + int(s->isLabelVisible()))
                fehler += s->label() + QStringLiteral(" %1-mal gezeichnet; ").arg(gleich);
            markiert += int(s->isLabelVisible());
        }
        for (const auto &[text, feld] : texte)
            if (text != f.Diagramm->title() && !marken.contains(text))
                fehler += text + QStringLiteral(" ist keine ganze Marke; ");
        if (markiert == 0)
            fehler += QStringLiteral("keine Marke am Kreis; ");
        return fehler;
    }

    std::unique_ptr<Tchartdruck> fenster(const QString &x, const QString &y)
    {
        auto f = std::make_unique<Tchartdruck>();
        f->xvalue = x;
        f->yvalue = y;
        f->titel = QStringLiteral("Teilnehmerzahl");
        f->dbsource = m_liste.get();
        f->makechart();
        return f;
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatenbank>();
        TESTDATENBANK_BEREIT(*m_db);
        setzeUhr(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        m_db->sql("insert into gruppen (zaehler, name) values (1, 'Alpha'), (2, 'Beta')");
        m_db->sql("insert into themen (zaehler, thema) values (1, 'Museum')");
        m_db->sql("insert into fuehrungen (zaehler, von, bis, gruppennr, themennr, teilnehmerzahl, preis) values "
                  "(1, ?, ?, 1, 1, 10, 5), (2, ?, ?, 2, 1, 20, 0), (3, ?, ?, 1, 1, null, 0), (4, ?, ?, 2, 1, 5, 0)",
                  {QDateTime(QDate(2014, 3, 5), QTime(10, 0)), QDateTime(QDate(2014, 3, 5), QTime(11, 0)),
                   QDateTime(QDate(2014, 3, 5), QTime(15, 0)), QDateTime(QDate(2014, 3, 5), QTime(16, 0)),
                   QDateTime(QDate(2013, 3, 7), QTime(9, 0)), QDateTime(QDate(2013, 3, 7), QTime(10, 0)),
                   QDateTime(QDate(2014, 5, 7), QTime(9, 0)), QDateTime(QDate(2014, 5, 7), QTime(10, 0))});
        m_modul = m_db->anmelden();
    }

    void cleanupTestCase()
    {
        m_liste.reset();
        m_modul.reset();
        setzeUhr({});
    }

    void init()
    {
        m_antworten = std::make_unique<SkriptAntwortgeber>();
        listeOeffnen();
    }
    void cleanup() { m_antworten.reset(); }

    // The key and names with "_" are offered nowhere; numbers go to Y; the
    // preselected fields are found without regard to case; a date-and-time X
    // enables the summary at "Datum".
    void fieldChoices()
    {
        const auto f = fenster("VON", "teilnehmerZahl");
        QVERIFY(f->gestartet);
        // Offered by their German titles, each keeping its field.
        QCOMPARE(texte(f->XFeld), QStringList({"Beginn", "Name"}));
        QCOMPARE(texte(f->YFeld), QStringList({"Anzahl der Einträge", "Einzelpreis", "Teilnehmerzahl"}));
        QCOMPARE(f->XFeld->currentData().toString(), QString("von"));
        QCOMPARE(f->YFeld->currentData().toString(), QString("teilnehmerzahl"));
        QVERIFY(f->Zusammenfassungwahl->isEnabled());
        QCOMPARE(f->Zusammenfassungwahl->currentText(), QString("Datum"));
        f->XFeld->setCurrentText("Name");
        QVERIFY(!f->Zusammenfassungwahl->isEnabled());
    }

    void summaries_data()
    {
        QTest::addColumn<QString>("zusammenfassung");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QStringList>("erwartet");
        QTest::newRow("Datum") << "Datum" << "Kreisdiagramm"
                               << QStringList{"7.3.2013, 0 %=0", "5.3.2014, 85,7 %=30", "7.5.2014, 14,3 %=5"};
        QTest::newRow("Monate über Jahre") << "Monate" << "Balkendiagramm"
                                           << QStringList{"3, 85,7 %=30", "5, 14,3 %=5"};
        QTest::newRow("Jahre") << "Jahre" << "Liniendiagramm" << QStringList{"0", "35"};
        QTest::newRow("Stunden") << "Stunden" << "Kreisdiagramm"
                                 << QStringList{"9, 14,3 %=5", "10, 28,6 %=10", "15, 57,1 %=20"};
    }
    // Points in the order of first appearance with the summed Y; an empty Y counts 0.
    void summaries()
    {
        QFETCH(QString, zusammenfassung);
        QFETCH(QString, typ);
        QFETCH(QStringList, erwartet);
        const auto f = fenster("von", "teilnehmerzahl");
        f->findChild<QRadioButton *>(typ)->setChecked(true);
        f->Zusammenfassungwahl->setCurrentText(zusammenfassung);
        QCOMPARE(punkte(*f), erwartet);
    }

    // "Anzahl" counts rows; a total of 0 gives 0 %; no rows, no points; the
    // title comes back on every drawing; the legend follows its box.
    void countsZeroAndTitle()
    {
        auto f = fenster("name", "Anzahl");
        QCOMPARE(punkte(*f), QStringList({"Alpha, 50 %=2", "Beta, 50 %=2"}));
        f->YFeld->setCurrentText("Einzelpreis");
        QCOMPARE(punkte(*f), QStringList({"Alpha, 100 %=5", "Beta, 0 %=0"}));
        listeOeffnen("where f.preis = 0");
        f = fenster("name", "preis");
        QCOMPARE(punkte(*f), QStringList({"Alpha, 0 %=0", "Beta, 0 %=0"}));
        listeOeffnen("where f.zaehler < 0");
        f = fenster("name", "Anzahl");
        QCOMPARE(punkte(*f), QStringList());
        f->Diagrammtitel->setText("Eigener Titel");
        QCOMPARE(f->Diagramm->title(), QString("Eigener Titel"));
        f->Balkendiagramm->setChecked(true);
        QCOMPARE(f->Diagrammtitel->text(), QString("Teilnehmerzahl"));
        QCOMPARE(f->Diagramm->title(), QString("Teilnehmerzahl"));
        f->Legende->setChecked(false);
        QVERIFY(!f->Diagramm->legend()->isVisible());
        QVERIFY(f->Balkendiagramm->isChecked());
    }

    // Each bar in a category under its label and in a colour of its own, the
    // legend with label and share at the side; the value axis counts whole
    // steps in German, the marks give the values.
    void barsNamedAndCountedInGerman()
    {
        m_liste = std::make_unique<Abfrage>(&m_db->verbindung());
        m_liste->setSql("select g.name, coalesce(f.teilnehmerzahl, 0) * 100 as zahl "
                        "from fuehrungen f join gruppen g on g.zaehler = f.gruppennr order by f.zaehler");
        m_liste->open();
        const auto f = fenster("name", "zahl");
        f->Balkendiagramm->setChecked(true);
        const auto *reihe = qobject_cast<QAbstractBarSeries *>(f->Diagramm->series().value(0));
        QVERIFY(reihe);
        QCOMPARE(reihe->count(), 2);
        QVERIFY(reihe->barSets().at(0)->color() != reihe->barSets().at(1)->color());
        QVERIFY(reihe->isLabelsVisible());
        QVERIFY(reihe->barSets().at(0)->labelColor() != f->Diagramm->backgroundBrush().color());
        auto *achse = qobject_cast<QBarCategoryAxis *>(f->Diagramm->axes(Qt::Horizontal).value(0));
        QVERIFY(achse);
        QCOMPARE(achse->categories(), QStringList({"Alpha", "Beta"}));
        QVERIFY(achse->labelsVisible());
        QCOMPARE(legende(*f), QStringList({"Alpha, 28,6 %", "Beta, 71,4 %"}));
        QCOMPARE(f->Diagramm->legend()->alignment(), Qt::AlignRight);
        const auto *wertachse = qobject_cast<QValueAxis *>(f->Diagramm->axes(Qt::Vertical).value(0));
        QVERIFY(wertachse);
        QCOMPARE(wertachse->tickType(), QValueAxis::TicksDynamic);
        QCOMPARE(wertachse->tickInterval(), 500.0);
        QCOMPARE(wertachse->min(), 0.0);
        QCOMPARE(wertachse->max(), 3000.0);
        QString fehler;
        const QStringList texte = lesbareTexte(*f, fehler);
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        for (const char *gezeigt : {"Teilnehmerzahl", "Alpha", "Beta", "Alpha, 28,6 %", "Beta, 71,4 %", "0", "500",
                                    "1.000", "1.500", "2.500", "3.000"}) {
            const QString text = QString::fromUtf8(gezeigt);
            QVERIFY2(texte.contains(text), qPrintable(text + u'|' + texte.join(u'|')));
        }

        // A point of an empty value keeps its place on the axis: the names stand under their own bars.
        m_liste = std::make_unique<Abfrage>(&m_db->verbindung());
        m_liste->setSql("select name, zahl from (select 'Alpha' as name, 1 as zahl union all select null, 2 "
                        "union all select 'Beta', 3) p order by zahl");
        m_liste->open();
        const auto mitLeer = fenster("name", "zahl");
        mitLeer->Balkendiagramm->setChecked(true);
        achse = qobject_cast<QBarCategoryAxis *>(mitLeer->Diagramm->axes(Qt::Horizontal).value(0));
        QVERIFY(achse);
        QCOMPARE(achse->categories(), QStringList({"Alpha", "", "Beta"}));
    }

    void manyPoints_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<bool>("kategorien");    // the X axis names every point (a line: at least the first and last)
        QTest::addColumn<bool>("werte");         // the bars carry their values
        QTest::addColumn<int>("winkel");         // of the bars' values
        QTest::addColumn<QStringList>("marken"); // the slices that carry a mark on the pie
        QTest::newRow("12 Balken") << 12 << "Balkendiagramm" << true << true << 0 << QStringList();
        QTest::newRow("20 Balken") << 20 << "Balkendiagramm" << false << true << -90 << QStringList();
        QTest::newRow("50 Balken") << 50 << "Balkendiagramm" << false << false << -90 << QStringList();
        QTest::newRow("12 Linienpunkte") << 12 << "Liniendiagramm" << true << false << 0 << QStringList();
        QTest::newRow("20 Linienpunkte") << 20 << "Liniendiagramm" << false << false << 0 << QStringList();
        QTest::newRow("200 Linienpunkte") << 200 << "Liniendiagramm" << false << false << 0 << QStringList();
        QTest::newRow("20 Kreisstücke") << 20 << "Kreisdiagramm" << false << false << 0
                                        << QStringList{"17, 8,1 %", "18, 8,6 %", "19, 9 %", "20, 9,5 %"};
        QTest::newRow("50 Kreisstücke") << 50 << "Kreisdiagramm" << false << false << 0 << QStringList();
    }
    // With many points the legend names every point and a line's axis names
    // its first and last; what cannot stand clear of the rest is left out of
    // the chart, not drawn over it.
    void manyPoints()
    {
        QFETCH(int, anzahl);
        QFETCH(QString, typ);
        QFETCH(bool, kategorien);
        QFETCH(bool, werte);
        QFETCH(int, winkel);
        QFETCH(QStringList, marken);
        punkteOeffnen(anzahl);
        const auto f = fenster("punkt", "wert");
        f->findChild<QRadioButton *>(typ)->setChecked(true);
        // drawn first: what the chart names depends on its room
        QStringList texte;
        if (anzahl <= 20 || typ == "Liniendiagramm") {   // more legend entries than its height holds are scrolled to
            QString fehler;
            texte = lesbareTexte(*f, fehler);
            QVERIFY2(fehler.isEmpty(), qPrintable(fehler));
        }
        const QList<QAbstractSeries *> reihen = f->Diagramm->series();
        QCOMPARE(reihen.size(), 1);
        if (auto *kreis = qobject_cast<QPieSeries *>(reihen.first())) {
            QStringList markiert;
            for (const QPieSlice *s : kreis->slices())
                if (s->isLabelVisible())
                    markiert << s->label();
            QCOMPARE(markiert, marken);
        } else if (auto *balken = qobject_cast<QAbstractBarSeries *>(reihen.first())) {
            auto *achse = qobject_cast<QBarCategoryAxis *>(f->Diagramm->axes(Qt::Horizontal).value(0));
            QVERIFY(achse);
            QCOMPARE(achse->labelsVisible(), kategorien);
            if (kategorien)
                QCOMPARE(achse->count(), anzahl);
            QCOMPARE(balken->isLabelsVisible(), werte);
            QCOMPARE(balken->labelsAngle(), double(winkel));
        } else {
            auto *achse = qobject_cast<QCategoryAxis *>(f->Diagramm->axes(Qt::Horizontal).value(0));
            QVERIFY(achse);
            const QStringList namen = achse->categoriesLabels();
            QCOMPARE(namen.size() == anzahl, kategorien);
            QVERIFY2(!namen.isEmpty() && namen.first() == "1" && namen.last() == QString::number(anzahl),
                     qPrintable(namen.join(u' ')));
            for (const QString &name : namen)
                QVERIFY2(texte.contains(name), qPrintable(name + QStringLiteral(" nicht gezeichnet")));
        }
        if (typ != "Liniendiagramm") {
            const QStringList l = legende(*f);
            QCOMPARE(l.size(), anzahl);
            const double anteil = std::round(1000.0 * anzahl / (anzahl * (anzahl + 1) / 2)) / 10;
            QCOMPARE(l.last(), QString("%1, %2 %").arg(anzahl).arg(QLocale(QLocale::German).toString(anteil)));
        }
    }

    // PNG and PDF through the save dialog, a PDF printer, and a folder that does not exist.
    void saveAndPrint()
    {
        const auto f = fenster("name", "Anzahl");
        f->Diagrammtitel->setText("Hoffmanns Auflagen");
        f->resize(800, 600);
        QTemporaryDir ordner;
        m_antworten->naechsteDatei = ordner.filePath("diagramm.png");
        f->BildButton->click();
        QImage bild(ordner.filePath("diagramm.png"));
        QVERIFY(!bild.isNull());
        m_antworten->naechsteDatei = ordner.filePath("diagramm.pdf");
        f->PdfButton->click();
        QFile pdf(ordner.filePath("diagramm.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Its text read back as printed, without ligatures.
        const QString text = Pdftext(ordner.filePath("diagramm.pdf"));
        QVERIFY2(text.contains("Hoffmanns Auflagen"), qPrintable(text));
        QPrinter drucker;
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(ordner.filePath("druck.pdf"));
        QVERIFY(f->zeichnen(drucker));
        QVERIFY(QFileInfo(ordner.filePath("druck.pdf")).size() > 0);
        QVERIFY(m_antworten->meldungen.isEmpty());
        m_antworten->naechsteDatei = ordner.filePath("fehlt/diagramm.png");
        f->BildButton->click();
        QCOMPARE(m_antworten->meldungen.size(), 1);
        QVERIFY(m_antworten->meldungen.first().text.startsWith("Das Bild konnte nicht gespeichert werden."));
    }

    // 20,000 distinct labels read in blocks, each once, in list order.
    void manyLabels()
    {
        Abfrage zahlen(&m_db->verbindung());
        zahlen.setSql("with d(n) as (select 0 union all select 1 union all select 2 union all select 3 union all "
                      "select 4 union all select 5 union all select 6 union all select 7 union all select 8 "
                      "union all select 9), z(n) as (select 1 + a.n + 10 * b.n + 100 * c.n + 1000 * e.n "
                      "+ 10000 * (f.n % 2) from d a, d b, d c, d e, d f where f.n < 2) "
                      "select n, n % 7 as wert from z order by n");
        zahlen.open();
        const TListe liste = Diagrammpunktelesen(zahlen, "n", "wert", std::nullopt);
        QCOMPARE(liste.L.size(), size_t(20000));
        QCOMPARE(liste.L.front()->Bezeichnung, QString("1"));
        QCOMPARE(liste.L.back()->Bezeichnung, QString("20000"));
        QCOMPARE(liste.L.back()->Wert, 20000 % 7);
    }

    // "Verlauf" sorts the list by date and charts its participants; in the
    // grouped view "Ausgaben" charts the groups' counts.
    void tourListCharts()
    {
        TFuehrungsliste liste;
        zeitraumZeigen(liste, QDate(2013, 1, 1), QDate(2014, 12, 31));
        QVERIFY(liste.Verlauf->isEnabled());
        QStringList gesehen;
        m_antworten->fenster["Tchartdruck"] = [&](QDialog &d) {
            auto &f = static_cast<Tchartdruck &>(d);
            gesehen << f.windowTitle() + u'|' + f.XFeld->currentText() + u'|' + f.YFeld->currentText() + u'|'
                           + f.Diagrammtitel->text() + u'|' + punkte(f).join(u';');
            return int(QDialog::Rejected);
        };
        liste.Verlauf->click();
        QCOMPARE(gesehen.size(), 1);
        // The points follow the list's direction of sorting (its header's, newest first).
        QCOMPARE(gesehen.first(), QString("Datendiagramm|Beginn|Teilnehmerzahl|Teilnehmerzahl|"
                                          "7.5.2014, 14,3 %=5;5.3.2014, 85,7 %=30;7.3.2013, 0 %=0"));
        QVERIFY(liste.Ausgaben->isHidden());
        liste.gruppierungenabled->setChecked(true);
        liste.GruppierBOX->setCurrentIndex(liste.GruppierBOX->findData("thema"));
        liste.aktualisieren();
        QVERIFY(!liste.Ausgaben->isHidden() && liste.Ausgaben->isEnabled());
        liste.Ausgaben->click();
        QCOMPARE(gesehen.size(), 2);
        QVERIFY2(gesehen.last().startsWith("Datendiagramm|Gruppierung|Anzahl|Gruppierung: Thema|"), qPrintable(gesehen.last()));
        QVERIFY2(gesehen.last().endsWith("|Museum, 100 %=4"), qPrintable(gesehen.last()));
    }

    void fourteenDaysAsDrawn_data()
    {
        QTest::addColumn<bool>("maximiert");
        QTest::newRow("wie geöffnet") << false;
        QTest::newRow("maximiert") << true;
    }
    // Fourteen days of the tour list's "Verlauf" as the window draws them. The
    // line names its points under the axis: German dates, each under its own
    // point, the first and the last among them, thinned so that none meets
    // another. The pie's marks stand whole or not at all; the legend names
    // every slice whole.
    void fourteenDaysAsDrawn()
    {
        QFETCH(bool, maximiert);
        const QList<int> teilnehmer{30, 28, 6, 38, 10, 12, 8, 9, 7, 11, 10, 8, 25, 20};   // 25.12. back to 12.12.
        const QDate letzter(2026, 12, 25);
        QVariantList werte;
        QStringList zeilen;
        for (int i = 0; i < teilnehmer.size(); ++i) {
            zeilen << QStringLiteral("(%1, ?, ?, 1, 1, %2, 0)").arg(100 + i).arg(teilnehmer.at(i));
            werte << QDateTime(letzter.addDays(-i), QTime(10, 0)) << QDateTime(letzter.addDays(-i), QTime(11, 0));
        }
        m_db->sql("insert into fuehrungen (zaehler, von, bis, gruppennr, themennr, teilnehmerzahl, preis) values "
                      + zeilen.join(u','),
                  werte);
        const auto aufraeumen = qScopeGuard([this] { m_db->sql("delete from fuehrungen where zaehler >= 100"); });
        TFuehrungsliste liste;
        zeitraumZeigen(liste, QDate(2026, 12, 1), QDate(2026, 12, 31));
        QStringList daten;   // the points' labels, newest first as the list is sorted
        for (int i = 0; i < teilnehmer.size(); ++i)
            daten << QLocale(QLocale::German).toString(letzter.addDays(-i), QStringLiteral("d.M.yyyy"));
        QString linie, kreis;
        m_antworten->fenster["Tchartdruck"] = [&](QDialog &d) {
            auto &f = static_cast<Tchartdruck &>(d);
            f.Liniendiagramm->setChecked(true);
            linie = linieGezeichnet(f, daten, maximiert);
            f.Kreisdiagramm->setChecked(true);
            kreis = kreisGezeichnet(f, maximiert);
            return int(QDialog::Rejected);
        };
        liste.Verlauf->click();
        QVERIFY2(linie.isEmpty() && kreis.isEmpty(),
                 qPrintable(QStringLiteral("Linie: ") + linie + QStringLiteral(" Kreis: ") + kreis));
    }
};

QTEST_MAIN(TestChartdruck)
#include "tst_chartdruck.moc"
