#pragma once
// Answers the booking window shown through the message seam: `schritt` works
// in it, then it is closed until it stays closed (at most three attempts,
// each result noted in `geschlossen` when given).

#include "SkriptAntwortgeber.h"
#include "tours/Fuehrung.h"

#include <functional>

inline void Fuehrungsfensterbeantworten(SkriptAntwortgeber &antworten, std::function<void(TFuehrungen &)> schritt,
                                        QList<bool> *geschlossen = nullptr)
{
    antworten.fenster["TFuehrungen"] = [schritt, geschlossen](QDialog &d) {
        auto &f = static_cast<TFuehrungen &>(d);
        f.show();
        schritt(f);
        for (int versuch = 0; versuch < 3; ++versuch) {
            const bool zu = f.close();
            if (geschlossen)
                geschlossen->append(zu);
            if (zu)
                break;
        }
        return int(QDialog::Rejected);
    };
}
