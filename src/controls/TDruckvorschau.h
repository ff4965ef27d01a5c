#pragma once
// The print preview of every report of the program (the grids' lists and the
// print forms): the pages on the program's output printer, with the page
// number and the clock below and a button that writes the report as PDF;
// and the windows around every output: the hourglass, the progress window,
// the file dialog, printing, PDF and the failure message.

#include "controls/Gitterausgabe.h"

#include <QPrintPreviewDialog>
#include <QProgressDialog>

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

// The hourglass while it lives.
class Sanduhr
{
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
};

// A progress window for a long output: it appears when the output takes a
// while and lets the user stop it; the cursor shows the hourglass meanwhile.
class Ausgabefortschritt
{
public:
    Ausgabefortschritt(QWidget *eltern, const QString &text);
    Ausgabefortschritt(const Ausgabefortschritt &) = delete;
    Ausgabefortschritt &operator=(const Ausgabefortschritt &) = delete;
    Fortschritt rueckruf();

private:
    Sanduhr m_sanduhr;
    QProgressDialog m_fenster;
};

class Verbindung;

// A change of many records: runs `aenderung` in one transaction on the
// connection with a progress window showing `text`; a cancel in the window
// (Fortschrittmelden) or an error rolls everything back and shows
// `fehlertext` and the reason (the reason alone when the change may have
// been written all the same). True when committed.
bool Aenderungmitfortschritt(QWidget *eltern, Verbindung &verbindung, const QString &text, const QString &fehlertext,
                             const std::function<void(const Fortschritt &)> &aenderung);
// Reports progress to such a change; throws when the user cancelled.
void Fortschrittmelden(const Fortschritt &fortschritt, qint64 erledigt, qint64 gesamt);

namespace Gitterausgabefenster {
// Asks for the file to write; empty when the user cancelled. A name without
// an extension gets `endung`.
QString speicherdatei(QWidget *eltern, const QString &filter, const QString &endung);
// Prints the report on the program's output printer: with a preview, or
// after the print dialog. With `einrichtung` ("drucken ...") the printer
// set-up of the message seam is that one dialog, and the report is printed
// with what was chosen there. False when nothing was printed; a failure is
// reported.
bool drucken(QWidget *eltern, const Ausgabeauftrag &auftrag, bool seitenansicht, bool einrichtung = false);
bool drucken(QWidget *eltern, const Berichtsauftrag &auftrag, bool seitenansicht, bool einrichtung = false);
// Writes the report as a PDF file; a failure is reported.
bool pdfSchreiben(QWidget *eltern, const Ausgabeauftrag &auftrag, const QString &datei);
bool pdfSchreiben(QWidget *eltern, const Berichtsauftrag &auftrag, const QString &datei);
// Reports a failed output unless it was cancelled (empty text).
void fehlerMelden(const QString &fehler);
// Names the file an export wrote in the status bar of the window of
// `eltern`, or in a box when that window has none.
void geschriebenMelden(QWidget *eltern, const QString &datei);
} // namespace Gitterausgabefenster
