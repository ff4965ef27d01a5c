#pragma once
// The program's designed reports: the address sheet, the tour lists, the
// escort sheets and lists, the cash list, the two day lists, the room sheets
// and the room booking list. A window creates Tdruckformulare for one job,
// calls one print method and frees it. The reports read the data module's
// datasets in the filter and order their caller left, in blocks, without
// moving them; with `preview` the report opens in the preview (with its PDF
// button), otherwise it is printed on the program's output printer.

#include "output/Bandbericht.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class QWidget;

// One row of the calendar's day list, made by its caller.
struct Druckzeile
{
    QDateTime beginn;
    QDateTime ende;
    QString name;
    int nr = 0;
    QString art;
    QString feld1, feld2, feld3, feld4, feld5, feld6;
};

class Tdruckformulare : public QObject
{
    Q_OBJECT
public:
    enum class Formular {
        frxGruppenmaske,
        frxAngeboteliste,
        frxBegleitungen2,
        frxKassenliste,
        frxTagesliste2,
        frxBegleitungen,
        frxRaumdetails,
        frxRaumbelegungsliste,
        frxTagesliste
    };

    // `eltern` is the window the preview, the print dialog and messages belong to.
    explicit Tdruckformulare(QWidget *eltern = nullptr);

    QString ueberschrift;   // the title of the current job
    int datensatz = 0;      // the running number of the row being read
    bool einrichtung = false;   // printed after the printer set-up ("drucken ...")

    // The address current in `Gruppen`.
    void printGruppenmaske(bool preview);
    // The tours of `SQLFuehrungen`.
    void printAngebotsliste(bool preview, const QString &titel);
    void printkassenliste(bool preview, const QString &titel);
    // With `nuraktuellendatensatz` only the tour current in `SQLFuehrungen`.
    void printBegleitungsliste(bool preview, const QString &titel, bool nuraktuellendatensatz);
    void printBegleitungen2(bool preview, const QString &titel, bool nuraktuellendatensatz);
    void printtagesliste2(bool preview, const QString &titel, bool nuraktuellendatensatz);
    // The room bookings of `sqlraumbelegungen`.
    void printRaumbelegungsliste(bool preview, const QString &titel);
    // With `nuraktuellendatensatz` only the booking current in `Raumbelegungen`.
    void printRaumdetails(bool preview, const QString &titel, bool nuraktuellendatensatz);
    // The calendar's rows in order of `beginn` (rows of the same start keep their order).
    void printTagesliste(bool preview, const QString &titel, const QList<Druckzeile> &zeilen);

    // The report of a print method as it is drawn (the print methods hand it
    // to the preview or the printer); `titel` is the job's title.
    Bandauftrag bericht(Formular formular, const QString &titel, bool nuraktuellendatensatz = false,
                        const QList<Druckzeile> &zeilen = {});

private:
    void ausgeben(bool preview, const Bandauftrag &auftrag);

    QWidget *m_eltern;
};
