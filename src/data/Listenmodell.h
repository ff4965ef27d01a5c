#pragma once
// A list of a dataset's rows for Qt item views. It reads its own pages of the
// dataset's statement as the view scrolls (never the whole table) and reads
// them again when the dataset's data change. A dataset that can read any
// stretch of its list by key (Datenmenge::listenlaenge) lets the list know
// every row at once; it then reads only the pages shown and keeps a few
// recent ones. Listenleser reads the same rows in blocks for outputs that
// take the whole list.

#include "data/Datenmenge.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QSqlQuery>
#include <functional>
#include <optional>

using Listenzeile = QVector<QVariant>;   // the values of one row, in field order

// Reads the rows of a dataset's list statement (as it stands when the reader
// is made) in blocks, so that a long list never sits in memory whole.
class Listenleser
{
public:
    // With `felder` (field indexes) only those fields get their values; the
    // others stay empty, which spares an output the conversions it does not need.
    // With `kompakt` a row holds only those fields (and the key fields after
    // them) in the order of felder(), so that large blocks stay small.
    // With `durchgang` a reader that is read from position 0 on, each block
    // where the last one ended, takes one pass over the list's statement
    // (with only its fields where the dataset can narrow it) instead of
    // statements per block; for outputs that walk the whole list without
    // writing to its rows meanwhile. The statement stays open from the first
    // block until a block comes back short (or the reader goes, or reads
    // elsewhere), so that no read stays open on the connection afterwards.
    explicit Listenleser(const Datenmenge &menge, QVector<int> felder = {}, bool kompakt = false,
                         bool durchgang = false);
    const QVector<int> &felder() const { return m_felder; }

    // Rows from position `ab` (from 0) on, at most `anzahl`. A statement that
    // cannot be paged delivers all its rows at position 0 and none after. A
    // block after the first comes by key where the dataset can: after the
    // last row read, or from the keys of the whole list.
    QVector<Listenzeile> lesen(qint64 ab, qint64 anzahl) const;
    // The number of rows the statement lists.
    qint64 anzahl() const;
    bool seitenweise() const { return m_abfrage.seitenweise; }

private:
    // The dataset still lists what this reader was made for.
    bool gleicheListe() const;
    // The dataset still lists what this reader was made for, and can read any stretch of it.
    bool wahlfrei() const;
    // Rows of the dataset (with every field, or with nurFelder only this
    // reader's fields in order) in this reader's form; reading goes on after them.
    QVector<Listenzeile> uebernehmen(const QVector<QVector<QVariant>> &gelesen, qint64 ab, bool nurFelder) const;
    // At most `anzahl` rows of the statement `q` (which lists `abfrage`) in this reader's form.
    QVector<Listenzeile> zeilenLesen(QSqlQuery &q, const Listenabfrage &abfrage, qint64 ab, qint64 anzahl) const;

    const Datenmenge &m_menge;
    Listenabfrage m_abfrage;
    QVector<int> m_felder;
    bool m_kompakt;
    bool m_durchgang;
    mutable std::optional<QSqlQuery> m_durchlauf;   // the open pass, reading on at m_naechstesAb
    // Reading on where the last block ended goes on from its last row by key.
    mutable qint64 m_naechstesAb = -1;
    mutable Listenzeile m_letzteZeile;
};

// One row read by Felderlesen: the values by the place of their name in the names asked for.
class Feldzeile
{
public:
    Feldzeile(const Listenzeile &zeile, const QVector<int> &stelle) : m_zeile(zeile), m_stelle(stelle) {}
    // Empty for a name the list lacks.
    QVariant wert(int name) const { return m_stelle.at(name) < 0 ? QVariant() : m_zeile.at(m_stelle.at(name)); }
    QString text(int name) const { return wert(name).toString(); }
    int zahl(int name) const { return wert(name).toInt(); }
    bool schalter(int name) const { return wert(name).toBool(); }
    // A count as text, empty where there is none.
    QString zahltext(int name) const;

private:
    const Listenzeile &m_zeile;
    const QVector<int> &m_stelle;
};

// Every row of the list the dataset has open, with only the named fields, in
// one pass over its statement narrowed to them where the dataset can narrow
// it (its order and conditions kept), in blocks, so that no page of wide rows
// is held; for a view that takes a list whole into records of its own.
void Felderlesen(const Datenmenge &liste, const QStringList &namen, const std::function<void(const Feldzeile &)> &jede);

// The listed rows that may meet `bedingung` (see Datenmenge::listenauswahl),
// each with the values of `felder` in that order, read in one statement in
// the list's order; the caller checks each row against the condition itself.
// Empty when the dataset is closed.
QVector<Listenzeile> Listenauswahllesen(const Datenmenge &menge, const QVector<int> &felder, const QString &bedingung);

// The keys (`zaehler`) of the rows a list dataset lists, each once, in its
// order, read in blocks through the list's statement; empty when it is closed.
QList<int> Gelistetezaehler(const Datenmenge &liste);

class Listenmodell : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The alignment of a column's data (header data, horizontal); the header's
    // own alignment is Qt::TextAlignmentRole.
    static constexpr int DatenausrichtungRolle = Qt::UserRole + 2;

    struct Listenspalte
    {
        QString feld;
        QString titel;
        Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
        Qt::Alignment titelausrichtung = Qt::AlignLeft | Qt::AlignVCenter;
    };
    using Formatierer = std::function<QString(const QVariant &)>;
    // Background of a row, or an invalid colour for the view's own.
    using Zeilenfarbe = std::function<QColor(const Listenmodell &, int zeile)>;

    explicit Listenmodell(Datenmenge *menge, QObject *eltern = nullptr);

    Datenmenge *datenmenge() const { return m_menge; }

    // The columns shown, by field name; without any, every field of the dataset.
    void setSpalten(const QList<Listenspalte> &spalten);
    QList<Listenspalte> spalten() const;
    // Adds a column at the end unless one shows the field already (names
    // compared without regard to case); removes the column of a field. The
    // other columns keep their place, so a view keeps its header state.
    void spalteHinzufuegen(const Listenspalte &spalte);
    void spalteEntfernen(const QString &feld);
    int spaltennummer(const QString &feld) const;
    QString feldname(int spalte) const;

    void setFormatierer(const QString &feld, Formatierer formatierer);
    // A computed column: `feld` names no field of the dataset; its text comes
    // from the row's values of `quellfelder` (by field name), which prints and
    // exports read with it.
    using Zeilenwert = std::function<QVariant(const QString &feld)>;
    using Berechnung = std::function<QString(const Zeilenwert &wert)>;
    void setBerechnung(const QString &feld, const QStringList &quellfelder, Berechnung berechnung);
    void setZeilenfarbe(Zeilenfarbe farbe) { m_zeilenfarbe = std::move(farbe); }
    // Background of one cell (a model column), or an invalid colour for the row's.
    using Zellenfarbe = std::function<QColor(const Listenmodell &, int zeile, int spalte)>;
    void setZellenfarbe(Zellenfarbe farbe) { m_zellenfarbe = std::move(farbe); }
    // A column whose values are colours: its cells show the colour (`farbe`
    // gives it from the value, invalid for none) and no text, in prints and
    // exports too.
    using Farbwert = std::function<QColor(const QVariant &wert)>;
    void setFarbspalte(const QString &feld, Farbwert farbe);
    // Rows shown in bold, and the hint of a column by its field name.
    using Zeilenfett = std::function<bool(const Listenmodell &, int zeile)>;
    void setZeilenfett(Zeilenfett fett) { m_zeilenfett = std::move(fett); }
    using Spaltenhinweis = std::function<QString(const QString &feld)>;
    void setSpaltenhinweis(Spaltenhinweis hinweis) { m_spaltenhinweis = std::move(hinweis); }
    void setSeitengroesse(int zeilen);
    // Whether the view shows a column. Once the list reads its pages by key,
    // a page then holds only the fields of the columns shown, the key and
    // the fields ever asked for by name (wert, text); a field first asked for
    // when the pages lack it has them read again with it.
    using Spaltegezeigt = std::function<bool(int spalte)>;
    void setSpaltegezeigt(Spaltegezeigt gezeigt) { m_gezeigt = std::move(gezeigt); }

    QVariant wert(int zeile, const QString &feld) const;
    QString text(int zeile, const QString &feld) const;

    // How a column's values become texts, looked up once for many rows read
    // by a Listenleser of the dataset.
    struct Zellenformat
    {
        QString feld;
        int feldindex = -1;
        Formatierer formatierer;
        QString anzeigeformat;   // the dataset's display format of the field
        Feldart art = Feldart::Unbekannt;
        Berechnung berechnung;       // a computed column's text
        QVector<int> quellfelder;    // the fields it is computed from
    };
    Zellenformat zellenformat(int spalte) const;
    QString zellentext(const Listenzeile &zeile, const Zellenformat &format) const;
    // The row with this key among the rows read so far, or -1.
    int zeileMitZaehler(const QVariant &zaehler) const;
    // Reads rows until the key is found or the list ends; -1 when it is not listed.
    int zeileSuchen(const QVariant &zaehler);
    // The row of the dataset's current record, reading the list up to its
    // position (which the dataset counts) in one go; -1 when it is not listed.
    int zeileDesCursors();

    void neuLaden();

    int rowCount(const QModelIndex &eltern = {}) const override;
    int columnCount(const QModelIndex &eltern = {}) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;

    // --- Editing through the dataset (a table dataset). A cell edit puts the
    // dataset into edit state on that row and sets the field; the dataset
    // posts when its cursor leaves the row. While the dataset inserts, the
    // list shows one more row at its end for the new record. Booleans are
    // check boxes. The key `zaehler` is never edited.
    void setBearbeitbar(bool an);
    bool bearbeitbar() const { return m_bearbeitbar; }
    // The row of the record being inserted, or -1.
    int einfuegezeile() const { return m_einfuegen ? int(m_anzahl) : -1; }
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &wert, int rolle = Qt::EditRole) override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
    // Title (display or edit role), header alignment and data alignment of a column.
    bool setHeaderData(int abschnitt, Qt::Orientation richtung, const QVariant &wert,
                       int rolle = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &eltern) const override;
    void fetchMore(const QModelIndex &eltern) override;

Q_SIGNALS:
    // Rows shown could not be read (they stay empty until the list is read
    // again); once per reading of the list, after the view has painted.
    void lesefehler(const QString &text);

private:
    QString formatiert(const QVariant &wert, const QString &feld) const;
    void spaltenFestlegen();
    // The row at the position, its page read when the list knows every row; nullptr when there is none.
    const Listenzeile *zeile(qint64 n) const;
    QVector<Listenzeile> zeilenHolen(qint64 bis);
    // The fields a page read by key holds, ascending; empty: every field.
    QVector<int> lesefelder() const;
    // A field asked for by name is read from then on; pages that lack it are
    // dropped, so that they are read again with it.
    void feldSichern(int feld) const;
    void erfragteFelderZuordnen() const;
    void seitenVerwerfen() const;
    void lesenBis(qint64 anzahl);   // reads the rows up to the given number in one statement
    void anhaengen(const QVector<Listenzeile> &neu);
    bool alleZeilenKennen();        // true when the dataset reads any stretch of its list

    Datenmenge *m_menge;
    QList<Listenspalte> m_spalten;
    bool m_alleFelder = true;   // the columns follow the dataset's fields
    QHash<QString, Formatierer> m_formatierer;
    struct Berechnet
    {
        QStringList quellfelder;
        Berechnung berechnung;
    };
    QHash<QString, Berechnet> m_berechnet;   // by lower-case column name
    QString berechnet(const Listenzeile &zeile, const Berechnet &b) const;
    Zeilenfarbe m_zeilenfarbe;
    Zellenfarbe m_zellenfarbe;
    QHash<QString, Farbwert> m_farbspalten;   // by lower-case field name
    Zeilenfett m_zeilenfett;
    Spaltenhinweis m_spaltenhinweis;
    // The rows read, by page of m_seitengroesse rows. Read in order, every
    // page stays; once every row is known (m_wahlfrei), pages are read as
    // they are shown and only recent ones stay.
    mutable QHash<qint64, QVector<Listenzeile>> m_seiten;
    mutable QList<qint64> m_seitenfolge;   // most recently used last
    Spaltegezeigt m_gezeigt;
    // Per field: held by every page kept; empty while they hold every field.
    mutable QVector<bool> m_gelesen;
    mutable QSet<QString> m_erfragt;   // fields asked for by name (lower case), read from then on
    mutable QVector<bool> m_erfragtFeld;   // the same by the dataset's field index
    qint64 m_anzahl = 0;                   // the rows the list shows
    bool m_wahlfrei = false;
    std::optional<Listenleser> m_leser;   // goes on where the last page ended
    Listenabfrage m_abfrage;   // the statement the rows were read with
    bool m_ende = true;
    int m_seitengroesse = 100;
    mutable bool m_fehlerGemeldet = false;
    bool m_bearbeitbar = false;
    bool m_einfuegen = false;   // the extra row of the record being inserted is shown

    // The value a cell shows: the dataset's own while its record is edited there.
    QVariant zellwert(int zeile, const QString &feld) const;
    bool bearbeiteteZeile(int zeile) const;
    void zustandFolgen();
};
