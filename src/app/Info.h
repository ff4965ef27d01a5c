#pragma once
// The start-up window (progress while the data module opens its tables) and,
// without progress, the about box of every module window.

#include "data/Datenbanken.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class TInfo : public QDialog, public Startanzeige
{
    Q_OBJECT
public:
    enum class Art { Startfenster, Infofenster };
    explicit TInfo(Art art, QWidget *eltern = nullptr);

    QLabel *Label3;          // product name
    QLabel *Label1;          // institution
    QLabel *versionslabel;
    QLabel *statuslabel;
    QProgressBar *Progress;

    void schritt() override;
    void status(const QString &text) override;
};

// Shows the about box modally.
void Infofensterzeigen();
