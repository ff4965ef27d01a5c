/*
 * Builds the parts of a ribbon: flat text buttons, pages that line them up, and the buttons in its
 * two corners. Commands not yet available carry a dynamic property, which is set and asked for
 * here. A helper object attached to the tab widget limits its height to the page shown and
 * recalculates when the page, font or style changes. The info buttons of all ribbons lead to one
 * shared signal object, so a window need not know who answers.
 */
#include "controls/Ribbon.h"

#include "common/Bildschirm.h"
#include "common/Umgebung.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <QToolButton>
#include <QVariant>

QToolButton *Ribbonknopf(const QString &text, QWidget *eltern)
{
    auto *k = new QToolButton(eltern);
    k->setText(text);
    k->setToolButtonStyle(Qt::ToolButtonTextOnly);
    k->setAutoRaise(true);
    return k;
}

QToolButton *Ribbonknopf(const QString &text, const QString &name, QWidget *eltern, const QString &hinweis)
{
    QToolButton *k = Ribbonknopf(text, eltern);
    k->setObjectName(name);
    k->setToolTip(hinweis);
    return k;
}

void Befehlzurueckstellen(QWidget *befehl)
{
    const QString vorbereitung = QStringLiteral("in Vorbereitung");
    befehl->setEnabled(false);
    // An existing hint is kept in front: "Drucken" becomes "Drucken (in Vorbereitung)", while an
    // empty one becomes the bare words.
    befehl->setToolTip(befehl->toolTip().isEmpty() ? vorbereitung
                                                   : befehl->toolTip() + QStringLiteral(" (") + vorbereitung + u')');
    // The property and not the disabled state marks the command, because a button may also be
    // disabled for other reasons.
    befehl->setProperty("vorbereitung", true);
}

// A widget without the property yields an invalid QVariant, which reads as false.
bool Befehlinvorbereitung(const QWidget *befehl) { return befehl->property("vorbereitung").toBool(); }

QIcon Symbolbild(const QIcon &bild, int kante)
{
    const QPixmap normal = bild.pixmap(kante);
    // This format has 32 bits per pixel, so a scan line can be read as QRgb, and its colours are
    // not premultiplied, so grey value and alpha can be set independently.
    QImage grau = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grau.height(); ++y) {
        auto *zeile = reinterpret_cast<QRgb *>(grau.scanLine(y));
        for (int x = 0; x < grau.width(); ++x) {
            const int g = qGray(zeile[x]);
            // Keeps three tenths of the opacity: alpha 255 becomes 76, and transparent pixels stay
            // transparent.
            zeile[x] = qRgba(g, g, g, qAlpha(zeile[x]) * 3 / 10);
        }
    }
    QIcon ergebnis;
    ergebnis.addPixmap(normal, QIcon::Normal);
    ergebnis.addPixmap(normal, QIcon::Active);
    ergebnis.addPixmap(QPixmap::fromImage(grau), QIcon::Disabled);
    return ergebnis;
}

QWidget *Ribbonseite(const QList<QToolButton *> &knoepfe)
{
    // The page has no parent yet; it belongs to the caller until it is put into a tab widget or
    // another parent.
    auto *seite = new QWidget;
    auto *zeile = new QHBoxLayout(seite);
    // close together: a long row of flat commands still fits a laptop screen
    zeile->setContentsMargins(2, 2, 2, 2);
    zeile->setSpacing(1);
    for (QToolButton *k : knoepfe)
        zeile->addWidget(k);
    // The stretch takes the spare width, so the buttons stay together at the left.
    zeile->addStretch();
    return seite;
}

namespace {
// Keeps the maximum height of a tab widget in step with its current page. It is a child of the
// ribbon and is deleted with it.
class Seitenhoehe : public QObject
{
public:
    explicit Seitenhoehe(QTabWidget *ribbon) : QObject(ribbon), m_ribbon(ribbon)
    {
        connect(ribbon, &QTabWidget::currentChanged, this, &Seitenhoehe::anpassen);
        ribbon->installEventFilter(this);
        // Needed once by hand, since a page that is already current sends no currentChanged.
        anpassen();
    }

protected:
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        const QEvent::Type art = ereignis->type();
        if (art == QEvent::Polish || art == QEvent::FontChange || art == QEvent::StyleChange)
            anpassen();
        // The event is only observed; false passes it on to the ribbon.
        return false;
    }

private:
    void anpassen()
    {
        const QWidget *seite = m_ribbon->currentWidget();
        // Without pages there is nothing to measure, and the height limit stays as it was.
        if (!seite)
            return;
        int hoechste = 0;
        for (int i = 0; i < m_ribbon->count(); ++i)
            hoechste = qMax(hoechste, m_ribbon->widget(i)->sizeHint().height());
        // what the tab widget adds to its tallest page (its tabs, its frame), added to the page shown
        const int rand = m_ribbon->sizeHint().height() - hoechste;
        // If the ribbon asks for 150 and its tallest page for 120, tabs and frame take 30; a shown
        // page of 60 then limits the ribbon to 90. The page's minimum hint counts too, so that the
        // limit does not squeeze it.
        m_ribbon->setMaximumHeight(rand + qMax(seite->sizeHint().height(), seite->minimumSizeHint().height()));
    }
    QTabWidget *m_ribbon;
};
} // namespace

void Ribbonseitenhoch(QTabWidget *ribbon)
{
    // No pointer is kept, because the constructor makes the ribbon the owner.
    new Seitenhoehe(ribbon);
}

Ribbonecken Ribboneckenaufbauen(QTabWidget *ribbon, QWidget *fenster, const QString &handbuchstichwort)
{
    Ribbonecken ecken{};
    Leistemarkieren(ribbon);
    auto *schnellzugriff = new QWidget(fenster);
    auto *schnellzeile = new QHBoxLayout(schnellzugriff);
    schnellzeile->setContentsMargins(0, 0, 16, 0);
    ecken.info = Ribbonknopf(QStringLiteral("über diese Software"), fenster);
    ecken.handbuch = Ribbonknopf(QStringLiteral("Anwenderhandbuch öffnen"), fenster);
    schnellzeile->addWidget(ecken.info);
    schnellzeile->addWidget(ecken.handbuch);
    ribbon->setCornerWidget(schnellzugriff, Qt::TopRightCorner);

    ecken.schliessen = Ribbonknopf(QStringLiteral("Schließen"), fenster);
    ecken.schliessen->setAutoRaise(false);
    ecken.schliessen->setStyleSheet(QStringLiteral("QToolButton { border-radius: 11px; padding: 3px 9px; "
                                                   "background: #2b579a; color: white; }"));
    ribbon->setCornerWidget(ecken.schliessen, Qt::TopLeftCorner);

    // Signal connected to signal: a click is passed on as infoGewuenscht.
    QObject::connect(ecken.info, &QToolButton::clicked, &Ribbonereignisse(), &Ribbonsignale::infoGewuenscht);
    // With the window as context the connection ends when the window is destroyed, so the captured
    // pointer is not used after that.
    QObject::connect(ecken.handbuch, &QToolButton::clicked, fenster,
                     [fenster, handbuchstichwort] { Handbuchoeffnen(fenster, handbuchstichwort); });
    return ecken;
}

Ribbonsignale &Ribbonereignisse()
{
    // Created at the first call and the same object from then on, so connections made by different
    // windows meet here.
    static Ribbonsignale signale;
    return signale;
}
