/*
 * Rereads datasets once a transaction has ended and carries those whose read failed over to the
 * next round. The waiting list is shared state, joined here with the caller's sets. Neither
 * function lets a std::exception from a read through.
 */
#include "data/Neulesen.h"

#include "common/Meldungen.h"
#include "data/Datenmenge.h"

#include <QList>
#include <QPointer>

bool Nachabschlussneulesen(std::initializer_list<Datenmenge *> mengen, Nachabschluss offen)
{
    QList<QPointer<Datenmenge>> &ausstehend = Ausstehendeneulesungen();
    QList<QPointer<Datenmenge>> alle = ausstehend;
    ausstehend.clear();
    for (Datenmenge *menge : mengen)
        if (menge && !alle.contains(menge))
            alle.append(menge);
    QString fehler;
    for (const QPointer<Datenmenge> &menge : std::as_const(alle)) {
        // A QPointer turns null when its object is destroyed, so a set deleted while waiting is
        // skipped.
        if (!menge || !menge->active())
            continue;
        try {
            if (menge->state() != Zustand::Anzeigen) {
                if (offen == Nachabschluss::Behalten)
                    continue;
                menge->cancel();
            }
            menge->refresh();
        } catch (const std::exception &f) {
            // Queued for the next call; the loop goes on, and just the first error is shown.
            ausstehend.append(menge);
            if (fehler.isEmpty())
                fehler = Meldungen::fehlertext(f);
        }
    }
    if (fehler.isEmpty())
        return true;
    Anzeigefehlermelden(fehler);
    return false;
}

bool Nachabschlusslesen(std::initializer_list<Datenmenge *> mengen, const std::function<void()> &lesen)
{
    try {
        lesen();
        return true;
    } catch (const std::exception &f) {
        Neulesenfehlgeschlagen(mengen, f);
        return false;
    }
}
