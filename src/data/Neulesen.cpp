#include "data/Neulesen.h"

#include "common/Meldungen.h"
#include "data/Datenmenge.h"

#include <QList>
#include <QPointer>

namespace {
// The datasets whose refresh after a commit failed: read at the next chance.
QList<QPointer<Datenmenge>> &ausstehendeNeulesungen()
{
    static QList<QPointer<Datenmenge>> mengen;
    return mengen;
}

// Tells the user once that the lists could not be read anew.
void anzeigefehlerMelden(const QString &fehler)
{
    Meldungen::warnung(QStringLiteral("Die Anzeige konnte nicht neu gelesen werden; sie wird beim nächsten Mal "
                                      "neu gelesen. Die Änderung selbst ist davon nicht betroffen.\n\n")
                       + fehler);
}
} // namespace

bool Nachabschlussneulesen(std::initializer_list<Datenmenge *> mengen, Nachabschluss offen)
{
    QList<QPointer<Datenmenge>> &ausstehend = ausstehendeNeulesungen();
    QList<QPointer<Datenmenge>> alle = ausstehend;
    ausstehend.clear();
    for (Datenmenge *menge : mengen)
        if (menge && !alle.contains(menge))
            alle.append(menge);
    QString fehler;
    for (const QPointer<Datenmenge> &menge : std::as_const(alle)) {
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
            ausstehend.append(menge);
            if (fehler.isEmpty())
                fehler = Meldungen::fehlertext(f);
        }
    }
    if (fehler.isEmpty())
        return true;
    anzeigefehlerMelden(fehler);
    return false;
}

bool Nachabschlusslesen(std::initializer_list<Datenmenge *> mengen, const std::function<void()> &lesen)
{
    try {
        lesen();
        return true;
    } catch (const std::exception &f) {
        QList<QPointer<Datenmenge>> &ausstehend = ausstehendeNeulesungen();
        for (Datenmenge *menge : mengen)
            if (menge && !ausstehend.contains(menge))
                ausstehend.append(menge);
        anzeigefehlerMelden(Meldungen::fehlertext(f));
        return false;
    }
}
