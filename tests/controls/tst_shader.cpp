// The gradient panel: the 128 bands as computed, what it paints (one
// gradient, two halves, none), its defaults, version and component styles.

#include "controls/Shader.h"

#include <QImage>
#include <QtTest>

namespace {

QImage bild(TShader &panel)
{
    QImage bild(panel.size(), QImage::Format_RGB32);
    bild.fill(Qt::magenta);
    panel.render(&bild, {}, {}, QWidget::DrawChildren);
    return bild;
}

} // namespace

class TestShader : public QObject
{
    Q_OBJECT

private slots:
    void bandsAsComputed_data()
    {
        QTest::addColumn<int>("anfang");
        QTest::addColumn<int>("ende");
        QTest::addColumn<int>("von");    // grey levels
        QTest::addColumn<int>("bis");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("bandVon");
        QTest::addColumn<int>("bandBis");
        QTest::addColumn<int>("grau");
        QTest::newRow("erstes Band") << 0 << 128 << 0 << 255 << 0 << 0 << 2 << 0;
        QTest::newRow("Mitte: 127,5 wird 128") << 0 << 128 << 0 << 255 << 64 << 64 << 66 << 128;
        QTest::newRow("letztes Band am Rand gekappt, eine Stufe vor dem Ende") << 0 << 128 << 0 << 255 << 127 << 127
                                                                              << 128 << 253;
        QTest::newRow("abwärts") << 0 << 128 << 255 << 0 << 1 << 1 << 3 << 253;
        QTest::newRow("halbe Pixel: 0,5 wird 0") << 0 << 64 << 0 << 3 << 1 << 0 << 1 << 0;
        QTest::newRow("halbe Pixel: 1,5 wird 2") << 0 << 64 << 0 << 3 << 3 << 2 << 3 << 0;
        QTest::newRow("halbe Pixel: 2,5 wird 2") << 0 << 64 << 0 << 3 << 5 << 2 << 3 << 0;
        QTest::newRow("Farbe: 1,5 wird 2") << 0 << 64 << 0 << 3 << 64 << 32 << 33 << 2;
        QTest::newRow("zweite Hälfte") << 50 << 100 << 10 << 20 << 127 << 100 << 100 << 20;
        QTest::newRow("breite Bänder") << 0 << 1000 << 0 << 128 << 5 << 39 << 47 << 5;
    }

    void bandsAsComputed()
    {
        QFETCH(int, anfang);
        QFETCH(int, ende);
        QFETCH(int, von);
        QFETCH(int, bis);
        QFETCH(int, band);
        QFETCH(int, bandVon);
        QFETCH(int, bandBis);
        QFETCH(int, grau);
        const QList<Farbband> baender = Farbverlaufsbaender(anfang, ende, QColor(von, von, von), QColor(bis, bis, bis));
        QCOMPARE(baender.size(), 128);
        QCOMPARE(baender[band], (Farbband{bandVon, bandBis, QColor(grau, grau, grau)}));
    }

    void shortStretchStillGetsAllBandsWithoutGaps()
    {
        const QList<Farbband> baender = Farbverlaufsbaender(0, 50, QColor(0, 0, 0), QColor(0, 0, 255));
        QCOMPARE(baender.size(), 128);
        int erreicht = 0;
        for (const Farbband &band : baender) {
            QVERIFY(band.von <= erreicht);
            QVERIFY(band.bis <= 50);
            erreicht = qMax(erreicht, band.bis);
        }
        QCOMPARE(erreicht, 50);
    }

    void paintsOneGradientOrTwoHalves_data()
    {
        QTest::addColumn<bool>("waagerecht");
        QTest::addColumn<bool>("spiegel");
        QTest::newRow("von oben nach unten") << false << false;
        QTest::newRow("von links nach rechts") << true << false;
        QTest::newRow("Hälften oben und unten") << false << true;
        QTest::newRow("Hälften links und rechts") << true << true;
    }

    void paintsOneGradientOrTwoHalves()
    {
        QFETCH(bool, waagerecht);
        QFETCH(bool, spiegel);
        TShader panel;
        panel.resize(waagerecht ? QSize(256, 10) : QSize(10, 256));
        panel.setDirection(waagerecht);
        panel.setFromColor(0x0000FF);   // red
        panel.setToColor(0x00FF00);     // green
        if (spiegel) {
            panel.setFromColorMirror(0xFF0000);   // blue
            panel.setToColorMirror(0xFFFFFF);
        }
        const QImage b = bild(panel);
        auto punkt = [&](int stelle) { return QColor(waagerecht ? b.pixel(stelle, 5) : b.pixel(5, stelle)); };
        QCOMPARE(punkt(0), QColor(255, 0, 0));
        if (spiegel) {
            QCOMPARE(punkt(127), (Farbverlaufsbaender(0, 128, Qt::red, Qt::green).last().farbe));
            QCOMPARE(punkt(128), QColor(0, 0, 255));
            QCOMPARE(punkt(255), (Farbverlaufsbaender(128, 256, Qt::blue, Qt::white).last().farbe));
        } else {
            QCOMPARE(punkt(128), QColor(127, 128, 0));   // band 64: 255 - 127.5 and 127.5, halves to even
            QCOMPARE(punkt(255), QColor(2, 253, 0));
        }
    }

    void withoutStartColourNothingIsPainted()
    {
        TShader panel;
        panel.resize(40, 40);
        panel.setFromColor(clNone);
        const QImage b = bild(panel);
        QCOMPARE(QColor(b.pixel(0, 0)), QColor(Qt::magenta));
        QCOMPARE(QColor(b.pixel(39, 39)), QColor(Qt::magenta));
    }

    void stepsDoNotChangeTheBands()
    {
        TShader panel;
        panel.resize(30, 50);
        const QImage vorher = bild(panel);
        panel.setSteps(3);
        QCOMPARE(panel.Steps(), quint16(3));
        QCOMPARE(bild(panel), vorher);
    }

    void defaultsAndVersion()
    {
        TShader panel;
        QCOMPARE(panel.FromColor(), clBlue);
        QCOMPARE(panel.ToColor(), clBlack);
        QCOMPARE(panel.FromColorMirror(), clNone);
        QCOMPARE(panel.ToColorMirror(), clNone);
        QCOMPARE(panel.Steps(), quint16(20));
        QVERIFY(!panel.Direction());
        QCOMPARE(panel.GetVersionNr(), 0x01040100);
        QCOMPARE(panel.Version(), "1.4.1.0");
        QCOMPARE(panel.property("Version").toString(), "1.4.1.0");
        QCOMPARE(panel.property("FromColor").value<TColor>(), clBlue);
    }

    void componentStyles_data()
    {
        QTest::addColumn<int>("stil");
        QTest::addColumn<uint>("von");
        QTest::addColumn<uint>("bis");
        QTest::addColumn<uint>("vonSpiegel");
        QTest::addColumn<uint>("bisSpiegel");
        QTest::newRow("Office 2003 blau") << int(tsOffice2003Blue) << 0xFDEADAu << 0xE4AE88u << clNone << clNone;
        QTest::newRow("Whidbey") << int(tsWhidbey) << clWhite << 0xE3F0F2u << clNone << clNone;
        QTest::newRow("Office 2007 Luna") << int(tsOffice2007Luna) << 0xFAF1E9u << 0xEDD8C7u << 0xEDD8C7u << 0xFFF2E7u;
        QTest::newRow("Terminal") << int(tsTerminal) << clBtnFace << clBtnFace << clNone << clNone;
        QTest::newRow("Office 2013 grau") << int(tsOffice2013Gray) << 0xE5E5E5u << 0xE5E5E5u << clNone << clNone;
        QTest::newRow("eigener Stil") << int(tsCustom) << 0x123456u << 0x654321u << 0x111111u << 0x222222u;
    }

    void componentStyles()
    {
        QFETCH(int, stil);
        QFETCH(uint, von);
        QFETCH(uint, bis);
        QFETCH(uint, vonSpiegel);
        QFETCH(uint, bisSpiegel);
        TShader panel;
        panel.setFromColor(0x123456);
        panel.setToColor(0x654321);
        panel.setFromColorMirror(0x111111);
        panel.setToColorMirror(0x222222);
        panel.SetComponentStyle(TTMSStyle(stil));
        QCOMPARE(panel.FromColor(), von);
        QCOMPARE(panel.ToColor(), bis);
        QCOMPARE(panel.FromColorMirror(), vonSpiegel);
        QCOMPARE(panel.ToColorMirror(), bisSpiegel);
    }
};

QTEST_MAIN(TestShader)
#include "tst_shader.moc"
