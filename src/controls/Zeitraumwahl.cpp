/*
 * Keeps two date pickers in step with a period box. The pickers themselves hold the dates, so von
 * and bis return what they show at that moment, and all the widgets must outlive their use here.
 */
#include "controls/Zeitraumwahl.h"

#include "common/Auswahlfelder.h"
#include "common/DatumundZeittools.h"
#include "controls/Datumsuebernahme.h"

#include <QComboBox>
#include <QDateEdit>

Zeitraumwahl::Zeitraumwahl(QComboBox *box, QDateEdit *von, QDateEdit *bis, const QList<QWidget *> &beschriftungen,
                           int index, QObject *eltern)
    : QObject(eltern), m_box(box), m_von(von), m_bis(bis), m_beschriftungen(beschriftungen)
{
    Zeitraumauswahlfuellen(box);
    box->setCurrentIndex(index);
    for (QDateEdit *feld : {von, bis})
        connect(new Datumsuebernahme(feld), &Datumsuebernahme::uebernommen, this, &Zeitraumwahl::geaendert);
    anwenden();
    // Connected after the first selection, so construction does not signal. The pickers are set
    // before geaendert, so listeners read the new bounds.
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
        anwenden();
        Q_EMIT geaendert();
    });
}

void Zeitraumwahl::anwenden()
{
    const bool frei = m_box->currentIndex() == 0;
    for (QWidget *w : m_beschriftungen)
        w->setEnabled(frei);
    m_von->setEnabled(frei);
    m_bis->setEnabled(frei);
    // Going back to index 0 keeps the last period's dates as a starting point.
    if (frei)
        return;
    QDate von = m_von->date();
    QDate bis = m_bis->date();
    Zeitraumgrenzen(m_box->currentIndex(), von, bis);
    m_von->setDate(von);
    m_bis->setDate(bis);
}

QDate Zeitraumwahl::von() const { return m_von->date(); }
QDate Zeitraumwahl::bis() const { return m_bis->date(); }
