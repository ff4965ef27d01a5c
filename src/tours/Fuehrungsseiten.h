#pragma once
// The rules behind the booking window's guide grid and room hand-over,
// without widgets: which guides can take a tour (read in a fixed number of
// statements, whatever the number of guides), the texts, colours and hints of
// the grid's cells, the marks a guide row writes (further guide, request,
// decline, guide invoice), the free meeting points, and what the room planning
// board is handed for a tour.

#include "data/Datenmenge.h"
#include "resources/Raumplanung.h"
#include "tours/Fuehrungstools.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// The tour the grid is built for.
struct Guidegittertour
{
    int zaehler = 0;
    QDateTime von, bis;
    int guidenr = 0;   // main guide; 0 for none
    int themennr = 0;
    QString sprache;
};

// One row of the guide grid.
struct Guidegitterzeile
{
    int guide = 0;
    bool platzhalter = false;   // the placeholder guide: no boxes, nothing editable
    bool gebucht = false;       // the tour's main guide
    bool zusaetzlich = false;   // a further guide of the tour
    bool interesse = false;
    QVariant farbe;             // the guide's colour; null for none
    QDateTime anfrage, absage, rechnung;
    QString anfragetyp, absagetyp;
    // The guide's values as read; the grid joins name and first name, the
    // phone numbers and the address when a cell is asked for.
    QString name, vorname, telefon, handy, strasse, plz, ort, email, bemerkungen;
    // The names of the guide's languages, topics, offers and origins; the
    // grid shows their short texts, made when a cell is asked for.
    QStringList sprachen, themen, angebote, herkuenfte;
};

struct Guidegitterinhalt
{
    QVector<Guidegitterzeile> zeilen;   // placeholder, main guide, then the others by name
    QStringList treffpunkte;            // the meeting points not taken at the tour's start
};

// The guides that can take the tour: the placeholder guide, the main guide,
// then every guide that leads the tour's topic, speaks its language (a to z
// compared without case), works on its weekday, is present, available and
// free of absences over its span, and is not booked (as main or further
// guide) on an overlapping tour, cancelled ones included. With `alleguides`
// only the tests of presence, topic, language, absences and bookings fall
// away. Departed guides and guides without name, first name and street are
// never listed. With the setting to check meeting points, the meeting points
// of other tours starting at the same minute are left out of the choice.
// `platz` may hand over the rows of an earlier build: the new rows are written
// over them, so that a rebuild reuses their memory instead of making all anew.
Guidegitterinhalt Guidegitterlesen(const Guidegittertour &tour, bool alleguides,
                                   QVector<Guidegitterzeile> platz = {});

// The statements Guidegitterlesen runs, so that measurements can run the very
// same ones bare. `andere`, `interesse`, `weitere` and `marken` run only for a
// tour with a start and a key respectively, `pruefungen` only without all
// guides; `alle()` lists those a build runs, in order.
struct Guidegitteranweisungen
{
    Listenabfrage andere;       // other tours of the days around: busy guides, taken meeting points
    Listenabfrage treffpunkte;
    Listenabfrage sprachen, themen, angebote, herkuenfte;   // name lists of the candidates
    Listenabfrage interesse, weitere, marken;                // this tour's rows
    QVector<Listenabfrage> pruefungen;                       // Guidepruefvorrat's, after the candidates
    Listenabfrage guides;       // the candidates
    bool mitAnderen = false, mitTour = false;
    QVector<Listenabfrage> alle() const;
};
Guidegitteranweisungen Guidegitteranweisungenbilden(const Guidegittertour &tour, bool alleguides);

// The grid's 22 columns.
namespace Guidegitterspalte {
enum : int {
    Gebucht = 0, Zusaetzlich = 1, Interesse = 2, Farbennr = 3, Farbe = 4, Nummer = 5, Bild = 6, Name = 7,
    Anfrage = 8, Anfragedatum = 9, Absage = 10, Absagedatum = 11, Rechnung = 12, Rechnungsdatum = 13,
    Telefon = 14, Email = 15, Wohnort = 16, Bemerkungen = 17, Sprachen = 18, Themen = 19, Angebote = 20,
    Herkunft = 21, Anzahl = 22
};
}
// The header titles; the second column of each merged pair (7, 9, 11, 13) is empty.
QStringList Guidegitterkoepfe();
// The text of a cell of the row: dates "dd.MM.yy", a date and its type
// joined by ", " (nothing without the date); "I" for interest, "!" on the
// placeholder row.
QString Guidegittertext(const Guidegitterzeile &zeile, int spalte);
// The hint of a column (empty for most).
QString Guidegitterhinweis(int spalte);

struct Guidegitterfarbe
{
    QColor hintergrund;
    bool fett = false;
};
// The colour of a cell in grid row `gitterzeile` (the header is row 0):
// odd rows white, even rows $DDDDDD; the placeholder bold; a declined guide
// $D7D7FF; the main guide $C2E0BC; column 4 in the guide's own colour.
Guidegitterfarbe Guidegitterzellenfarbe(const Guidegitterzeile &zeile, int gitterzeile, int spalte);

// The guide grid's rows as the view reads them: texts, hints, boxes, colours
// and the font come from the rows on demand, so a build costs one reset
// whatever the number of guides, and only the cells shown are asked for.
class Guidegittermodell final : public QAbstractTableModel
{
public:
    explicit Guidegittermodell(QObject *eltern = nullptr);

    // The rows of a build, in one reset; gives back the former rows (for the next build to write over).
    QVector<Guidegitterzeile> setzeZeilen(QVector<Guidegitterzeile> zeilen);
    const QVector<Guidegitterzeile> &zeilen() const { return m_zeilen; }
    // Changes a row and has the view draw it again.
    void zeileAendern(int zeile, const std::function<void(Guidegitterzeile &)> &aenderung);
    // Whether the cell takes a change: the boxes of columns 1, 8, 10 and 12 and,
    // for a guide with an e-mail address, the template choice of column 9; never
    // on the placeholder row or a row without guide.
    bool bearbeitbar(int zeile, int spalte) const;
    // The guide of a row; 0 for none and for the placeholder row.
    int guide(int zeile) const;

    void setzeBild(const QIcon &bild) { m_bild = bild; }   // column 6
    void setzeFett(const QFont &fett) { m_fett = fett; }   // the placeholder row
    // A box ticked or unticked by the user; the row changes only when the handler says so.
    std::function<void(int zeile, int spalte, bool angehakt)> beimAnhaken;

    int rowCount(const QModelIndex &eltern = {}) const override;
    int columnCount(const QModelIndex &eltern = {}) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &wert, int rolle = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;

private:
    QVector<Guidegitterzeile> m_zeilen;
    QStringList m_koepfe;
    QIcon m_bild;
    QFont m_fett;
};

// Books (or with `gesetzt` false removes) the guide as a further guide of the tour.
void Guidezusaetzlichsetzen(int fuehrung, int guide, bool gesetzt);

// Guidemarkeschreiben in a transaction of its own.
void Guidemarkesetzen(int fuehrung, int guide, Guidemarke marke, bool gesetzt);

// What the room planning board is handed for a tour: the tour's values, the
// times of the start and end boxes, the group name shown and the topic chosen.
struct Raumplanungstour
{
    QVariant gruppennr, ansprechpartnernr, teilnehmerzahl, herkunft;
    QString zahlungsart, bemerkungen;
    QDateTime von, bis;
    QTime beginnzeit, endezeit;   // invalid: the time of von and bis
    QString gruppenname, thema;
    QString einrichtung;
};
// Group -1 without one (and no name then); an empty end is the start; at
// Tessenau the end is 30 minutes later; the length is end minus start.
Raumplanungsvorgaben Raumplanungsvorgabenfuellen(const Raumplanungstour &tour);

// Enters the room booking `belegung` made for the tour: the tour's
// raumbelegungszaehler and a fuehrungenraeume row, in one transaction.
void Fuehrungsraumbelegungeintragen(int fuehrung, int belegung);
