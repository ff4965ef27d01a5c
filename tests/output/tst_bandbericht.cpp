// The band reports' layout as a pure function: page breaks with stretching
// rows, column headers on every page, rows of a fixed number of lines,
// blocks that are never split, a row taller than a page, "Seite n von m",
// titles of several lines and the empty report. Texts are measured by a
// simple rule (2 mm per character, half a point size per line), so the
// expected places can be counted by hand.

#include "output/Bandbericht.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
class Testmass final : public Textmass
{
public:
    double zeilenhoehe(const Berichtschrift &s) const override { return s.punkt / 2; }
    double breite(const QString &t, const Berichtschrift &) const override { return t.size() * 2.0; }
    QStringList umbrechen(const QString &text, const Berichtschrift &, double breite) const override
    {
        QStringList zeilen;
        if (text.isEmpty())
            return zeilen;
        const int n = std::max(1, int(breite / 2));
        for (const QString &absatz : text.split(QLatin1Char('\n'))) {
            if (absatz.isEmpty())
                zeilen << QString();
            for (int i = 0; i < absatz.size(); i += n)
                zeilen << absatz.mid(i, n);
        }
        return zeilen;
    }
};

// A 100 x 100 mm page without margins: page header 11 mm (8 mm title, two
// 4 mm lines at the right, 3 mm gap), column header 5.7 mm, one-line rows 5.2 mm.
Berichtsform form(Detailart art = Detailart::Zeilen)
{
    Berichtsform f;
    f.titel = QStringLiteral("Liste");
    f.papier = QSizeF(100, 100);
    f.raender = QMarginsF(0, 0, 0, 0);
    f.druckdatum = QDate(2026, 12, 17);
    f.art = art;
    f.spalten = {{QStringLiteral("A"), 1, Qt::AlignLeft}, {QStringLiteral("B"), 1, Qt::AlignRight}};
    return f;
}

QVector<QStringList> zeilen(int anzahl, const QString &b = QStringLiteral("x"))
{
    QVector<QStringList> z;
    for (int i = 1; i <= anzahl; ++i)
        z << QStringList{QString::number(i), b};
    return z;
}

QVector<qint64> nummern(qint64 von, qint64 bis)
{
    QVector<qint64> n;
    for (qint64 i = von; i <= bis; ++i)
        n << i;
    return n;
}

const Plantext *finde(const Seitenplan &seite, const QString &text)
{
    for (const Plantext &t : seite.texte)
        if (t.text == text)
            return &t;
    return nullptr;
}
} // namespace

class TestBandbericht : public QObject
{
    Q_OBJECT
    Testmass mass;

private slots:
    void spaltenFuellenDieBreite()
    {
        const QVector<double> b = Spaltenbreiten(form().spalten, mass, {}, {}, 100);
        QCOMPARE(b.size(), 2);
        QCOMPARE(b.at(0) + b.at(1), 100.0);
        QCOMPARE(b.at(0), 50.0);
        // Titles wider than the page are narrowed in proportion.
        const QVector<double> eng =
            Spaltenbreiten({{QString(30, 'x'), 1, {}}, {QString(30, 'y'), 0, {}}}, mass, {}, {}, 100);
        QCOMPARE(eng.at(0) + eng.at(1), 100.0);
        QCOMPARE(eng.at(0), eng.at(1));
        // A share of 0 keeps a column as wide as its title.
        const QVector<double> fest = Spaltenbreiten({{QStringLiteral("Teiln."), 0, {}}, {QStringLiteral("B"), 1, {}}},
                                                    mass, {}, {}, 100);
        QCOMPARE(fest.at(0), 6 * 2 + 2 * kZellenrand + 0.2);
        // A sample wider than the title widens its column.
        const QVector<double> muster = Spaltenbreiten(
            {{QStringLiteral("Beginn"), 0, {}, QStringLiteral("Mo, 04.05.2015, 10:00")}, {QStringLiteral("B"), 1, {}}},
            mass, {}, {}, 100);
        QCOMPARE(muster.at(0), 21 * 2 + 2 * kZellenrand + 0.2);
    }

    void seitenumbruchMitSpaltenkopfAufJederSeite()
    {
        const QVector<Seitenplan> seiten = Seitenplanen(form(), mass, zeilen(40));
        QCOMPARE(seiten.size(), 3);
        QCOMPARE(seiten.at(0).zeilen, nummern(1, 16));
        QCOMPARE(seiten.at(1).zeilen, nummern(17, 32));
        QCOMPARE(seiten.at(2).zeilen, nummern(33, 40));
        for (const Seitenplan &s : seiten) {
            const Plantext *kopf = finde(s, QStringLiteral("A"));
            QVERIFY(kopf);
            QVERIFY(kopf->schrift.kursiv);
            QCOMPARE(kopf->feld.top(), 11 + kZeilenrand);
            QVERIFY(finde(s, QStringLiteral("Liste")));
            QVERIFY(finde(s, QStringLiteral("17.12.2026")));
            QVERIFY(finde(s, QStringLiteral("Seite: %1").arg(s.nummer)));
        }
        // The line under the column header, then one under each row.
        QCOMPARE(seiten.at(0).linien.size(), 1 + 16);
        QCOMPARE(seiten.at(0).linien.at(0).y1(), 16.7 - 0.25);
        // The right column is right-aligned; the second row starts one row lower.
        const Plantext *zwei = finde(seiten.at(0), QStringLiteral("2"));
        QVERIFY(zwei);
        QCOMPARE(zwei->feld.top(), 16.7 + 5.2 + kZeilenrand);
        QVERIFY(seiten.at(0).texte.last().ausrichtung & Qt::AlignRight);
    }

    void zeilenDehnenSichMitIhrenTexten()
    {
        // 24 characters fit a line of a column: 60 characters take three lines.
        QVector<QStringList> z = zeilen(3);
        z[0][1] = QString(60, 'y');
        const QVector<Seitenplan> seiten = Seitenplanen(form(), mass, z);
        QCOMPARE(seiten.size(), 1);
        const Plantext *lang = finde(seiten.at(0), QString(24, 'y') + '\n' + QString(24, 'y') + '\n' + QString(12, 'y'));
        QVERIFY(lang);
        QCOMPARE(lang->feld.height(), 12.0);
        const Plantext *zwei = finde(seiten.at(0), QStringLiteral("2"));
        QCOMPARE(zwei->feld.top(), 16.7 + 12 + 2 * kZeilenrand + kZeilenrand);
    }

    void festeZeilenhoehe()
    {
        Berichtsform f = form(Detailart::Festzeilen);
        f.festzeilen = 3;
        QVector<QStringList> z = zeilen(10);
        z[0][1] = QString(200, 'y');   // more than three lines: cut after the third
        const QVector<Seitenplan> seiten = Seitenplanen(f, mass, z);
        // Rows of 13.2 mm: six on the 83.3 mm of a page.
        QCOMPARE(seiten.size(), 2);
        QCOMPARE(seiten.at(0).zeilen, nummern(1, 6));
        const Plantext *drei = finde(seiten.at(0), QStringLiteral("3"));
        QCOMPARE(drei->feld.top(), 16.7 + 2 * 13.2 + kZeilenrand);
        QVERIFY(finde(seiten.at(0), QStringList(3, QString(24, 'y')).join('\n')));
    }

    void zeileHoeherAlsEineSeiteWirdZwischenZeilenGeteilt()
    {
        // 20 lines of 4 mm fit the 83.3 mm body. A row of 30 lines does not
        // fit under the first row: it starts a new page and goes on on the next.
        QVector<QStringList> z = zeilen(2);
        z[1][1] = QStringList(30, QStringLiteral("z")).join('\n');
        const QVector<Seitenplan> seiten = Seitenplanen(form(), mass, z);
        QCOMPARE(seiten.size(), 3);
        QCOMPARE(seiten.at(0).zeilen, (QVector<qint64>{1}));
        QCOMPARE(seiten.at(1).zeilen, (QVector<qint64>{2}));
        QCOMPARE(seiten.at(2).zeilen, (QVector<qint64>{2}));
        const auto zeilenAuf = [&](int seite) {
            for (const Plantext &t : seiten.at(seite).texte)
                if (t.text.startsWith('z'))
                    return int(t.text.split('\n').size());
            return 0;
        };
        QCOMPARE(zeilenAuf(1), 20);   // (83.3 - 1.2) / 4
        QCOMPARE(zeilenAuf(2), 10);
        QVERIFY(finde(seiten.at(2), QStringLiteral("A")));
        QCOMPARE(seiten.at(2).texte.last().feld.top(), 16.7 + kZeilenrand);
    }

    void bloeckeWerdenNichtGeteilt()
    {
        Berichtsform f = form(Detailart::Bloecke);
        f.spalten.clear();
        Blockfeld nummer;
        nummer.feld = QRectF(1, 1, 20, 4);
        nummer.wert = 0;
        Blockfeld text;
        text.feld = QRectF(25, 1, 70, 4);
        text.text = QStringLiteral("von: ");
        text.wert = 1;
        Blockfeld bemerkung;
        bemerkung.feld = QRectF(1, 6, 98, 4);
        bemerkung.wert = 2;
        bemerkung.dehnbar = true;
        f.block = {nummer, text, bemerkung};
        f.blockhoehe = 11;
        f.blockabstand = 3;
        // Body 89 mm (no column header): blocks of 14 mm with gap, six fit (6 * 14 = 84).
        QVector<QStringList> z;
        for (int i = 1; i <= 8; ++i)
            z << QStringList{QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("x"), QString()};
        // The sixth block grows by three lines and no longer fits on the first page.
        z[5][2] = QStringLiteral("a\nb\nc\nd");
        const QVector<Seitenplan> seiten = Seitenplanen(f, mass, z);
        QCOMPARE(seiten.size(), 2);
        QCOMPARE(seiten.at(0).zeilen, nummern(1, 5));
        QCOMPARE(seiten.at(1).zeilen, nummern(6, 8));
        QCOMPARE(seiten.at(0).rahmen.size(), 5);
        QCOMPARE(seiten.at(1).rahmen.at(0), QRectF(0, 11, 100, 23));
        QVERIFY(finde(seiten.at(1), QStringLiteral("von: x")));
        QCOMPARE(finde(seiten.at(1), QStringLiteral("06"))->feld.top(), 12.0);
        QVERIFY(!finde(seiten.at(0), QStringLiteral("A")));   // no column header
    }

    void seiteVonSeiten()
    {
        Berichtsform f = form();
        f.seiteVonSeiten = true;
        const QVector<Seitenplan> seiten = Seitenplanen(f, mass, zeilen(40));
        QCOMPARE(seiten.size(), 3);
        QVERIFY(finde(seiten.at(0), QStringLiteral("Seite 1 von 3")));
        QVERIFY(finde(seiten.at(2), QStringLiteral("Seite 3 von 3")));
    }

    void randUndZweizeiligerTitel()
    {
        Berichtsform f = form();
        f.raender = QMarginsF(2.5, 10, 2.5, 5);
        f.papier = QSizeF(297, 210);
        f.titel = QStringLiteral("Tagesliste\rvom 17.12.2026");
        QCOMPARE(f.breite(), 292.0);
        QCOMPARE(f.hoehe(), 195.0);
        const QVector<Seitenplan> seiten = Seitenplanen(f, mass, zeilen(1));
        const Plantext *titel = finde(seiten.at(0), QStringLiteral("Tagesliste\nvom 17.12.2026"));
        QVERIFY(titel);
        QVERIFY(titel->schrift.fett);
        QCOMPARE(titel->schrift.punkt, 16.0);
        // Two title lines of 8 mm push the column header down.
        QCOMPARE(finde(seiten.at(0), QStringLiteral("A"))->feld.top(), 16 + 3 + kZeilenrand);
        QCOMPARE(finde(seiten.at(0), QStringLiteral("Seite: 1"))->feld.right(), 292.0);
    }

    void leererBerichtHatDieKopfseite()
    {
        const QVector<Seitenplan> seiten = Seitenplanen(form(), mass, {});
        QCOMPARE(seiten.size(), 1);
        QVERIFY(seiten.at(0).zeilen.isEmpty());
        QVERIFY(finde(seiten.at(0), QStringLiteral("Liste")));
        QVERIFY(finde(seiten.at(0), QStringLiteral("B")));
    }

    // A plan is drawn at its places: areas under the texts, a text cut at its
    // field's edges only when it is marked so.
    void planZeichnen()
    {
        QImage bild(400, 200, QImage::Format_RGB32);
        const int proMeter = qRound(96 / 0.0254);   // 96 dpi: 1 mm = 3.78 px
        bild.setDotsPerMeterX(proMeter);
        bild.setDotsPerMeterY(proMeter);
        bild.fill(Qt::white);
        Seitenplan plan;
        plan.flaechen.append({QRectF(0, 0, 50, 20), QColor(Qt::red)});
        plan.texte.append({QRectF(1, 1, 40, 10), QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXXXXX"), {20, true, false}});
        plan.texte.append({QRectF(1, 30, 10, 10), QStringLiteral("XXXXXXXXXXXXXXXXXXXXXXXXXXXX"), {20, true, false},
                           Qt::AlignLeft, true});
        plan.linien.append(QLineF(0, 45, 100, 45));
        QPainter maler(&bild);
        Seitezeichnen(maler, bild, plan);
        maler.end();
        const auto px = [&](double x, double y) { return bild.pixelColor(int(x * 96 / 25.4), int(y * 96 / 25.4)); };
        QCOMPARE(px(48, 18), QColor(Qt::red));
        QCOMPARE(px(60, 18), QColor(Qt::white));
        QCOMPARE(px(50, 45), QColor(Qt::black));
        const auto schwarzIn = [&](double x0, double x1, double y0, double y1) {
            for (int x = int(x0 * 96 / 25.4); x < int(x1 * 96 / 25.4); ++x)
                for (int y = int(y0 * 96 / 25.4); y < int(y1 * 96 / 25.4); ++y)
                    if (bild.pixelColor(x, y).lightness() < 100)
                        return true;
            return false;
        };
        QVERIFY(schwarzIn(45, 90, 1, 10));      // the uncut text runs on past its field
        QVERIFY(schwarzIn(1, 11, 30, 40));
        QVERIFY(!schwarzIn(12, 90, 30, 40));    // the cut one stops at its field
    }

    // Counting pages keeps no texts and gives the same count.
    void zaehlenOhneTexte()
    {
        Seitenplaner zaehler(form(), mass);
        for (const QStringList &z : zeilen(40))
            zaehler.zeile(z);
        zaehler.abschliessen();
        QCOMPARE(zaehler.seiten(), qint64(3));
    }

    // The planner keeps its own form: a form changed or gone after the
    // planner was made does not reach it, and a temporary measure is refused.
    void planerBehaeltSeineForm()
    {
        Berichtsform f = form();
        Seitenplaner planer(f, mass);
        f = Berichtsform();
        f.papier = QSizeF(297, 2100);
        for (const QStringList &z : zeilen(40))
            planer.zeile(z);
        planer.abschliessen();
        QCOMPARE(planer.seiten(), qint64(3));
        static_assert(!std::is_constructible_v<Seitenplaner, const Berichtsform &, Testmass &&>);
    }
};

QTEST_MAIN(TestBandbericht)
#include "tst_bandbericht.moc"
