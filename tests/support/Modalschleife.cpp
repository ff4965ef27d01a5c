/*
 * Plays a user's steps with zero timers, which fire once the dialog's own exec() is running.
 * Modalschleifepruefen() runs the opener and its step over a main window and records what is
 * visible and clickable; Fensterechtzeigen() gives the answerer a handler that shows a dialog and
 * closes it again.
 */
#include "Modalschleife.h"

#include "SkriptAntwortgeber.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

Modalergebnis Modalschleifepruefen(QDialog &oeffner, const std::function<void()> &schritt)
{
    Modalergebnis ergebnis;
    QWidget hauptfenster;
    auto *knopf = new QPushButton(QStringLiteral("Velmor beenden"), &hauptfenster);
    int klicks = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&klicks] { ++klicks; });
    hauptfenster.show();
    bool zurueck = false;
    QTimer::singleShot(0, &oeffner, [&] {
        ergebnis.schrittgelaufen = true;
        schritt();
        ergebnis.oeffnerwiedersichtbar = oeffner.isVisible();
        // The user goes on in the opener: only while its own loop still runs.
        QTimer::singleShot(0, &oeffner, [&] {
            // If hiding the opener ended its loop, exec() has returned already and
            // oeffnerblieboffen stays false.
            if (zurueck)
                return;
            ergebnis.oeffnerblieboffen = QApplication::activeModalWidget() == &oeffner;
            oeffner.done(QDialog::Rejected);
        });
    });
    oeffner.exec();
    zurueck = true;
    // Lets a second timer still pending fire now, while the local variables it refers to exist.
    QCoreApplication::processEvents();
    QTest::mouseClick(knopf, Qt::LeftButton);
    ergebnis.hauptfensterklickbar = klicks == 1 && !oeffner.isVisible();
    if (oeffner.isVisible())
        oeffner.QWidget::setVisible(false);
    return ergebnis;
}

void Fensterechtzeigen(SkriptAntwortgeber &antworten, const QString &klasse)
{
    antworten.fenster[klasse] = [](QDialog &fenster) {
        QPointer<QDialog> f(&fenster);
        QTimer::singleShot(0, &fenster, [f] {
            // close() can be refused by the window; done() ends the loop without asking it.
            if (f && !f->close() && f->isVisible())
                f->done(QDialog::Rejected);
        });
        return fenster.exec();
    };
}
