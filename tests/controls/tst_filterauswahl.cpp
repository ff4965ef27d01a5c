// A selection box of a filter row, in the styles a desktop may draw it with
// (one opens its list over the box and widens it by itself, one drops it
// below the box at the box's width): the closed box is as wide with a long
// name in it as with short ones, its open list shows the longest name whole,
// and its tooltip names the chosen entry whole when the closed box cuts it.

#include "controls/Filterauswahl.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {
const QString kLangerName = QStringLiteral("Freifrau Adelheid von Hohenzollern-Sigmaringen-Lüdenscheidt, Maria Theresia");

// What a tooltip asked for over the box shows.
QString tooltip(QComboBox &box)
{
    QToolTip::hideText();
    const QPoint stelle(5, 5);
    QHelpEvent ereignis(QEvent::ToolTip, stelle, box.mapToGlobal(stelle));
    QApplication::sendEvent(&box, &ereignis);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
} // namespace

class TestFilterauswahl : public QObject
{
    Q_OBJECT

private slots:
    void langeNamen_data()
    {
        QTest::addColumn<QString>("stil");
        QTest::newRow("Fusion") << QStringLiteral("Fusion");
        QTest::newRow("Windows") << QStringLiteral("Windows");
    }
    void langeNamen()
    {
        QFETCH(QString, stil);
        std::unique_ptr<QStyle> zeichnung(QStyleFactory::create(stil));
        QVERIFY(zeichnung);
        QWidget fenster;
        auto *zeile = new QHBoxLayout(&fenster);
        auto *kurz = new Filterauswahl(&fenster);
        auto *lang = new Filterauswahl(&fenster);
        for (QComboBox *box : {kurz, lang}) {
            box->setStyle(zeichnung.get());
            box->addItems({QStringLiteral("Kurz, Eva"), QStringLiteral("Hahn, Max")});
            zeile->addWidget(box);
        }
        lang->addItem(kLangerName);
        zeile->addStretch();
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));

        QCOMPARE(lang->sizeHint().width(), kurz->sizeHint().width());
        QCOMPARE(lang->width(), kurz->width());
        QVERIFY(lang->width() < lang->fontMetrics().horizontalAdvance(kLangerName));

        lang->showPopup();
        QAbstractItemView *liste = lang->view();
        QVERIFY2(liste->viewport()->width() >= liste->sizeHintForColumn(0),
                 qPrintable(QStringLiteral("%1 < %2").arg(liste->viewport()->width()).arg(liste->sizeHintForColumn(0))));
        lang->hidePopup();

        lang->setCurrentIndex(0);
        QCOMPARE(tooltip(*lang), QString());
        lang->setCurrentIndex(2);
        QCOMPARE(tooltip(*lang), kLangerName);
        // a tooltip of its own stays
        lang->setToolTip(QStringLiteral("Guide"));
        QCOMPARE(tooltip(*lang), QStringLiteral("Guide"));
        QToolTip::hideText();
        for (QComboBox *box : {kurz, lang})
            box->setStyle(nullptr);
    }
};

QTEST_MAIN(TestFilterauswahl)
#include "tst_filterauswahl.moc"
