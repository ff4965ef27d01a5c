/*
 * Fills a clock label and a position label through one function, aktualisieren(), which the
 * constructor, a change of dataset and a one-second timer share.
 */
#include "controls/Listenstatusleiste.h"

#include "common/DatumundZeittools.h"
#include "common/Uhr.h"
#include "data/Datenmenge.h"

#include <QLabel>
#include <QTimer>

Listenstatusleiste::Listenstatusleiste(QWidget *eltern)
    : QStatusBar(eltern), Zeitanzeige(new QLabel(this)), Positionsanzeige(new QLabel(this)), Timer1(new QTimer(this))
{
    setSizeGripEnabled(false);
    addWidget(Zeitanzeige);
    addWidget(Positionsanzeige);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Listenstatusleiste::aktualisieren);
    Timer1->start();
    // Fills the labels at once; the timer's first signal comes a second later.
    aktualisieren();
}

void Listenstatusleiste::setDatenmenge(Datenmenge *menge)
{
    m_menge = menge;
    aktualisieren();
}

void Listenstatusleiste::aktualisieren()
{
    Zeitanzeige->setText(Statusuhrtext(Jetzt()));
    QString position;
    try {
        // The QPointer turns null when the dataset is destroyed, so a bar that outlives its list
        // shows an empty position instead of reading a dead object.
        if (m_menge && m_menge->active())
            position = QString::number(m_menge->recNo()) + QLatin1Char('/') + QString::number(m_menge->recordCount());
    } catch (const Datenbankfehler &) {
        // A list that cannot be read just now shows no position; the next second tries again.
    }
    Positionsanzeige->setText(position);
}

QString Filterzustand(const QString &dialogbedingung, const QString &allgemeinerFilter)
{
    return dialogbedingung.trimmed().isEmpty() && allgemeinerFilter.trimmed().isEmpty() ? QStringLiteral("Filter inaktiv")
                                                                                        : QStringLiteral("Filter aktiv");
}
