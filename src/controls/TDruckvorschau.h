#pragma once
// The print preview of the program's grids: the list report page by page on
// the program's output printer, with the page number and the clock below.

#include "controls/Gitterausgabe.h"

#include <QPrintPreviewDialog>

class QLabel;
class QPrintPreviewWidget;

class TDruckvorschau : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    explicit TDruckvorschau(Berichtsauftrag auftrag, QWidget *eltern = nullptr);

    // "Seite 2 von 7" as the status line shows it.
    QString seitentext() const;
    QPrintPreviewWidget *vorschau() const { return m_vorschau; }

private:
    void zeichnen(QPrinter *drucker);
    void seiteAnzeigen();

    Berichtsauftrag m_auftrag;
    QPrintPreviewWidget *m_vorschau = nullptr;
    QLabel *m_uhr = nullptr;
    QLabel *m_seite = nullptr;
};
