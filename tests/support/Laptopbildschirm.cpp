/*
 * Measures the widgets of a window and returns what does not fit as readable lines, so that one
 * pass reports everything and an empty list means no finding. Desktopschriftsetzen() has to come
 * first, since text widths depend on the font; Amlaptopzeigen() then brings the window to its size
 * and settles its layout, and only after that do abgeschnitten() and seitlichausserSicht() read
 * useful geometry. Both treat widgets on scrolling pages differently from those that must be in
 * sight at once.
 */
#include "Laptopbildschirm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

// Keeps the family and changes only the size, for the whole application.
void Desktopschriftsetzen()
{
    QFont schrift = QApplication::font();
    schrift.setPointSize(10);
    QApplication::setFont(schrift);
}

// Names a widget in a finding by class, object name and caption; the caption stays empty for
// anything but buttons, labels and group boxes.
QString Widgetname(const QWidget *w)
{
    QString text;
    if (auto *k = qobject_cast<const QAbstractButton *>(w))
        text = k->text();
    else if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *g = qobject_cast<const QGroupBox *>(w))
        text = g->title();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// Climbs from the parent towards `fenster` and asks whether a step is the viewport of a scroll
// area. Starting at the parent means that a list is not counted as lying on its own page.
bool aufRollseite(const QWidget *w, const QWidget *fenster)
{
    for (const QWidget *e = w->parentWidget(); e && e != fenster; e = e->parentWidget())
        if (auto *bereich = qobject_cast<const QAbstractScrollArea *>(e->parentWidget()); bereich && bereich->viewport() == e)
            return true;
    return false;
}

// Climbs like aufRollseite(), but passes over areas whose vertical bar is switched off, so a bar
// that scrolls only sideways does not count while an area further out still may.
bool rolltSenkrecht(const QWidget *w, const QWidget *fenster)
{
    for (const QWidget *e = w->parentWidget(); e && e != fenster; e = e->parentWidget())
        if (auto *bereich = qobject_cast<const QAbstractScrollArea *>(e->parentWidget());
            bereich && bereich->viewport() == e && bereich->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return true;
    return false;
}

QStringList abgeschnitten(QWidget *fenster, bool kopfganz)
{
    QStringList fehler;
    for (QWidget *w : fenster->findChildren<QWidget *>()) {
        // isVisibleTo() ignores whether the window itself is shown. The second test leaves out
        // dialogs and pop-ups, which are children of the window but windows of their own.
        if (!w->isVisibleTo(fenster) || w->window() != fenster)
            continue;
        const bool knopf = qobject_cast<QAbstractButton *>(w) && !static_cast<QAbstractButton *>(w)->text().isEmpty();
        const auto *label = qobject_cast<QLabel *>(w);
        // Wrapped, rich-text and picture labels are left out, because their needed width is not
        // that of a single line of text.
        const bool beschriftung = label && !label->text().isEmpty() && !label->wordWrap() && label->pixmap().isNull()
                                  && label->textFormat() != Qt::RichText;
        // a push or tool button needs room for its text; a check box, radio button or label its whole size hint
        const bool textknopf = qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
        // The ampersand marks the shortcut and is not drawn, so it is taken out before measuring;
        // 6 pixels are added as margin. A caption 50 pixels wide needs a button of at least 56.
        const int noetig = knopf && textknopf
                               ? w->fontMetrics().horizontalAdvance(static_cast<QAbstractButton *>(w)->text().remove(u'&')) + 6
                               : w->minimumSizeHint().width();
        if ((knopf || beschriftung) && w->width() < noetig)
            fehler << QStringLiteral("%1: %2 < %3").arg(Widgetname(w)).arg(w->width()).arg(noetig);
        // A tab outside the bar is accepted when the bar has scroll buttons, but a tab narrower
        // than its title plus 8 pixels is reported in either case.
        if (auto *reiter = qobject_cast<QTabBar *>(w)) {
            // each tab shows its whole title; tabs beyond the bar are reached by its arrows
            for (int i = 0; i < reiter->count(); ++i)
                if (reiter->isTabVisible(i)
                    && ((!reiter->rect().contains(reiter->tabRect(i)) && !reiter->usesScrollButtons())
                        || reiter->tabRect(i).width() < reiter->fontMetrics().horizontalAdvance(reiter->tabText(i).remove(u'&')) + 8))
                    fehler << QStringLiteral("Reiter \"%1\"").arg(reiter->tabText(i));
        }
        if (auto *kopf = qobject_cast<QHeaderView *>(w);
            kopf && kopfganz && kopf->orientation() == Qt::Horizontal && kopf->model()) {
            const QFontMetrics masse(kopf->font());
            for (int i = 0; i < kopf->count(); ++i) {
                if (kopf->isSectionHidden(i) || kopf->sectionSize(i) == 0)
                    continue;
                const QString titel = kopf->model()->headerData(i, Qt::Horizontal).toString();
                // A heading may wrap between words but not within one, so each word is measured
                // alone. In a section 70 pixels wide the longest word may take 62. The break keeps
                // it to one finding per column.
                for (const QString &wort : titel.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    if (masse.horizontalAdvance(wort) + 8 > kopf->sectionSize(i)) {
                        fehler << QStringLiteral("Spaltenkopf \"%1\": %2").arg(titel).arg(kopf->sectionSize(i));
                        break;
                    }
            }
        }
        // a list shows a few rows at least
        if (auto *liste = qobject_cast<QAbstractItemView *>(w);
            liste && !qobject_cast<QHeaderView *>(w) && !aufRollseite(w, fenster)
            && liste->viewport()->height() < 5 * liste->fontMetrics().height())
            fehler << QStringLiteral("%1 zeigt kaum Zeilen: %2").arg(Widgetname(w)).arg(liste->viewport()->height());
        // inside what shows it, up to the window or a page that scrolls
        const bool steuerelement = knopf || beschriftung || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                                   || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractItemView *>(w);
        // Widgets on a scrolling page may reach beyond it, so the check against the parents ends
        // here for them.
        if (!steuerelement || aufRollseite(w, fenster) || w->width() <= 0)
            continue;
        QRect r = w->rect();
        // Each step moves the rectangle into the parent's coordinates and compares it there, up to
        // the window itself. A button 80 wide at x = 30 in a group 100 wide covers 30 to 109 and
        // is reported. The break names only the innermost parent that is too small.
        for (QWidget *e = w; e != fenster; e = e->parentWidget()) {
            r.translate(e->pos());
            QWidget *eltern = e->parentWidget();
            if (!eltern->rect().contains(r)) {
                fehler << QStringLiteral("%1 ragt aus %2").arg(Widgetname(w), Widgetname(eltern));
                break;
            }
        }
    }
    return fehler;
}

bool Amlaptopzeigen(QWidget *fenster, bool maximiert)
{
    // Read before show(), which may already change the size.
    const QSize groesse = fenster->size();
    fenster->show();
    QCoreApplication::processEvents();
    // The window's own state must be read before the next line clears it; the result is also
    // returned, so the caller learns which size was used.
    maximiert = maximiert || (fenster->windowState() & Qt::WindowMaximized);
    fenster->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    fenster->resize(maximiert ? kLaptop.marginsRemoved(kRahmen).size() : groesse);
    QCoreApplication::processEvents();
    // Applies a pending layout at once, so that positions read afterwards are final.
    if (QLayout *layout = fenster->layout())
        layout->activate();
    return maximiert;
}

namespace {
// The window's own scroll area, or a bar that scrolls sideways: what lies on their pages is meant to be in sight.
bool fensterbereich(const QAbstractScrollArea *bereich)
{
    // A widget without the property yields an invalid value, which counts as false.
    return bereich->objectName() == u"Bildschirmbereich" || bereich->property("velmorLeiste").toBool();
}
} // namespace

QStringList seitlichausserSicht(QWidget *fenster)
{
    QStringList fehler;
    // The bar's maximum is how far the page can be moved: a page 1300 wide in a viewport of 1200
    // gives 100.
    for (const QScrollArea *bereich : fenster->findChildren<QScrollArea *>())
        if (fensterbereich(bereich) && bereich->isVisibleTo(fenster) && bereich->horizontalScrollBar()->maximum() > 0)
            fehler << QStringLiteral("%1 rollt seitlich um %2").arg(bereich->objectName()).arg(bereich->horizontalScrollBar()->maximum());
    for (QWidget *w : fenster->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(fenster) || w->window() != fenster
            || !(qobject_cast<QGroupBox *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w)))
            continue;
        // what shows of the window where the widget lies; a page that scrolls within the window (a grid's, a board's) is left to its own
        QRect sicht = fenster->rect();
        bool innen = false;
        // Narrows the visible part by each viewport on the way up. The first area that is not the
        // window's own sets `innen` and ends the climb, since its content may lie out of sight.
        for (QWidget *e = w->parentWidget(); e && e != fenster && !innen; e = e->parentWidget())
            if (auto *bereich = qobject_cast<const QAbstractScrollArea *>(e->parentWidget()); bereich && bereich->viewport() == e) {
                innen = !fensterbereich(bereich);
                sicht &= QRect(e->mapTo(fenster, QPoint(0, 0)), e->size());
            }
        const QRect r(w->mapTo(fenster, QPoint(0, 0)), w->size());
        // right() is the last pixel inside, so equal edges still fit. With 0 to 999 in sight, a
        // button 50 wide at 960 ends at 1009 and is reported.
        if (!innen && (r.left() < sicht.left() || r.right() > sicht.right()))
            fehler << QStringLiteral("%1 liegt bei %2 bis %3, zu sehen %4 bis %5")
                          .arg(Widgetname(w))
                          .arg(r.left())
                          .arg(r.right())
                          .arg(sicht.left())
                          .arg(sicht.right());
    }
    return fehler;
}

// Recognises the ribbons by their property, not by name, and includes hidden ones.
QList<QTabWidget *> Ribbons(QWidget *fenster)
{
    QList<QTabWidget *> ribbons;
    for (QTabWidget *reiter : fenster->findChildren<QTabWidget *>())
        if (reiter->property("velmorLeiste").toBool())
            ribbons << reiter;
    return ribbons;
}
