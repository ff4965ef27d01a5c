#include "app/Programmstart.h"
#include "common/Meldungen.h"

#include <QApplication>

namespace {
// An error that reaches the event loop is shown in the error box, and the
// program goes on.
class VelmorAnwendung : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *empfaenger, QEvent *ereignis) override
    {
        try {
            return QApplication::notify(empfaenger, ereignis);
        } catch (const std::exception &fehler) {
            Meldungen::fehler(Meldungen::fehlertext(fehler));
        }
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    VelmorAnwendung anwendung(argc, argv);
    return Programmstart(anwendung);
}
