#pragma once
// The print preview of every report of the program (the grids' lists and the
// print forms): the pages on the program's output printer, with the page
// number and the clock below and a button that writes the report as PDF.

#include "controls/Gitterausgabe.h"

#include <QPrintPreviewDialog>

class QAction;
class QLabel;
class QPrintPreviewWidget;

class TDruckvorschau : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    explicit TDruckvorschau(Ausgabeauftrag auftrag, QWidget *eltern = nullptr);
    explicit TDruckvorschau(const Berichtsauftrag &auftrag, QWidget *eltern = nullptr);

    // "Seite 2 von 7" as the status line shows it.
    QString seitentext() const;
    QPrintPreviewWidget *vorschau() const { return m_vorschau; }
    // The button that writes the report as a PDF file (after a save dialog).
    QAction *pdfknopf() const { return m_pdf; }

private:
    void zeichnen(QPrinter *drucker);
    void seiteAnzeigen();
    void pdfSpeichern();

    Ausgabeauftrag m_auftrag;
    QPrintPreviewWidget *m_vorschau = nullptr;
    QAction *m_pdf = nullptr;
    QLabel *m_uhr = nullptr;
    QLabel *m_seite = nullptr;
};
