#pragma once
// Record cursors over the database: the semantics the rest of the program is
// written against (open, first/next/eof, locate, index order, range, filter,
// edit/append/post/cancel/delete, fields by name, bookmarks). Two kinds exist:
// Tabelle (one table, paged by its sort key) and Abfrage (a statement).

#include "data/Verbindung.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QVector>

#include <initializer_list>

class Datenmenge;

enum class Zustand { Inaktiv, Anzeigen, Bearbeiten, Einfuegen };

// A post that found a changed column of its row written by another
// workstation since the row was read. The dataset stays in edit mode with
// the row read again and the user's own changes kept on it; posting again
// applies them.
class Datensatzkonflikt : public Datenbankfehler
{
public:
    Datensatzkonflikt();
};

// Typed access to one field of the current record.
class Feld
{
public:
    Feld(Datenmenge *menge, int index) : m_menge(menge), m_index(index) {}

    QString name() const;
    Feldart art() const;
    int groesse() const;
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QDate asDate() const;
    QTime asTime() const;

    void setValue(const QVariant &wert);
    void clear() { setValue(QVariant()); }

private:
    Datenmenge *m_menge;
    int m_index;
};

// Converts what a driver delivers into the value of a field kind: SQLite
// keeps dates as text and Booleans as numbers; MariaDB delivers them typed.
QVariant Feldwert(const QVariant &roh, Feldart art);
QDateTime ZeitpunktAusWert(const QVariant &wert);
// The stand-ins stored for "no date" (1 January 1900 and the day count 0,
// 30 December 1899, each at midnight): lists and grids show them as empty cells.
bool LeererZeitpunkt(const QDateTime &zeitpunkt);
// A field value as text: dates "dd.mm.yyyy", times "hh:mm:ss", Booleans "True"/"False".
QString Feldtext(const QVariant &wert);

// The statement that lists a dataset's rows in its order, for list views that
// read their own pages of it.
struct Listenabfrage
{
    QString sql;
    QVariantList werte;
    QVariantMap benannt;
    bool seitenweise = true;   // LIMIT/OFFSET may be appended
    // The field each result column holds; empty when the statement returns
    // every field of the dataset in order.
    QVector<int> felder;

    // The same statement with the same values lists the same rows.
    bool operator==(const Listenabfrage &andere) const = default;
};

struct Suchoptionen
{
    bool ohneGrossklein = false;   // compare texts without regard to case
    bool teilschluessel = false;   // the field starts with the value
};

// A remembered record: its key, found again by gotoBookmark().
struct Lesezeichen
{
    QVariant zaehler;
    bool gueltig() const { return zaehler.isValid() && !zaehler.isNull(); }
};

class Datenmenge : public QObject
{
    Q_OBJECT
public:
    explicit Datenmenge(Verbindung *verbindung, QObject *eltern = nullptr);
    ~Datenmenge() override;

    Verbindung *verbindung() const { return m_verbindung; }

    void open();
    void close();
    bool active() const { return m_zustand != Zustand::Inaktiv; }
    void setActive(bool aktiv) { aktiv ? open() : close(); }
    Zustand state() const { return m_zustand; }

    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual void last() = 0;
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return !m_hatZeile; }
    virtual qint64 recordCount() = 0;
    virtual qint64 recNo() = 0;   // 1-based; 0 without a current record

    int fieldCount() const { return int(m_spalten.size()); }
    QStringList fieldNames() const;
    bool hasField(const QString &name) const { return feldindex(name) >= 0; }
    int feldindex(const QString &name) const;
    const Spalte &spalte(int index) const { return m_spalten.at(index); }
    Feld fieldByName(const QString &name);
    Feld field(int index) { return Feld(this, index); }
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &wert);

    void edit();
    void append();
    void insert() { append(); }
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const { return !m_geaendert.isEmpty(); }
    // Posts a pending edit or insert; cancels an insert in which nothing was set.
    void checkBrowseMode();

    // Moves to the first record (in the current order) whose fields equal the
    // values; the position stays when none does.
    bool locate(const QString &felder, const QVariantList &werte, Suchoptionen optionen = {});
    bool locate(const QString &feld, const QVariant &wert, Suchoptionen optionen = {})
    {
        return locate(feld, QVariantList{wert}, optionen);
    }

    Lesezeichen bookmark() const;
    bool gotoBookmark(const Lesezeichen &zeichen);

    // Reads the data again and stays on the current record where it still exists.
    void refresh();

    // While disabled, the data-aware views do not follow the cursor.
    void disableControls() { ++m_steuerungAus; }
    void enableControls();
    bool controlsDisabled() const { return m_steuerungAus > 0; }

    virtual Listenabfrage listenabfrage() const = 0;
    // The same list reading only the given fields (and the key fields), where
    // the dataset can narrow its statement; otherwise listenabfrage().
    virtual Listenabfrage listenabfrage(const QVector<int> &felder) const
    {
        Q_UNUSED(felder);
        return listenabfrage();
    }
    // The rows of listenabfrage(felder) that may meet `bedingung`, a condition
    // over the statement's result columns named unqualified (only fields of
    // `felder`), in the list's order: at least every row that meets it, so
    // that the reader checks each row itself; all of them where the dataset
    // cannot add a condition to its statement.
    virtual Listenabfrage listenauswahl(const QVector<int> &felder, const QString &bedingung) const
    {
        Q_UNUSED(bedingung);
        return listenabfrage(felder);
    }
    // The rows of listenabfrage(felder) that come after the given row, for
    // reading a long list block by block without an OFFSET; empty when the
    // dataset cannot say (its statement is then read by position). The row
    // needs the values of schluesselfelder().
    virtual Listenabfrage listenabfrageNach(const QVector<QVariant> &zeile, const QVector<int> &felder) const
    {
        Q_UNUSED(zeile);
        Q_UNUSED(felder);
        return {};
    }
    virtual QVector<int> schluesselfelder() const { return {}; }

    // --- Any stretch of the list by position. A dataset that can read the
    // keys of its list in order (a query over rows with a unique `zaehler`)
    // reads any part of it by key, without the rows before it.
    // The number of rows listed, reading the keys once when needed; -1 when
    // the dataset cannot.
    virtual qint64 listenlaenge() const { return -1; }
    // Rows ab .. ab + anzahl - 1 of the list with every field, once
    // listenlaenge() answered; a row deleted since then holds only its key
    // (and nothing with `felder` that leave the key out).
    // With `felder`, a row holds only those fields, in that order.
    virtual QVector<QVector<QVariant>> listenabschnitt(qint64 ab, qint64 anzahl, const QVector<int> &felder = {}) const
    {
        Q_UNUSED(ab);
        Q_UNUSED(anzahl);
        Q_UNUSED(felder);
        return {};
    }
    // The first rows of the list that the dataset holds already, at most
    // anzahl; `ganz` when they are the whole list. Spares a list view the
    // statement the dataset has just run.
    virtual QVector<QVector<QVariant>> listenanfang(qint64 anzahl, bool &ganz) const
    {
        Q_UNUSED(anzahl);
        ganz = false;
        return {};
    }
    // The position (from 0) of the row with this key once the keys are read; -1 otherwise.
    virtual qint64 listenposition(const QVariant &zaehler) const
    {
        Q_UNUSED(zaehler);
        return -1;
    }

    // How a field is shown in lists: a date-time pattern in the program's
    // notation ("dd.mm.yy, hh:mm"), a number pattern ("0.00"), or for
    // Booleans the two texts "wahr;falsch" ("X;--").
    void setAnzeigeformat(const QString &feld, const QString &format);
    QString anzeigeformat(const QString &feld) const { return m_anzeigeformate.value(feld.toLower()); }
    QString anzeigetext(const QString &feld, const QVariant &wert) const;
    // The same with the field's format and kind looked up already, for many rows of one column.
    static QString Anzeigetext(const QVariant &wert, const QString &format, Feldart art);

    // The table that posts write to (a Tabelle's own table).
    QString aktualisierungstabelle() const { return m_tabelle; }

Q_SIGNALS:
    void geaendert();   // rows were written, deleted or read again
    // A post of an edit wrote these columns of the row with that key; the
    // current record holds the row as read back.
    void zeileGeschrieben(const QVariant &zaehler, const QStringList &felder);
    void bewegt();      // another record became the current one
    void zustandGeaendert();

protected:
    friend class Feld;
    virtual void oeffnenIntern() = 0;
    virtual void schliessenIntern() = 0;
    virtual bool suchen(const QString &felder, const QVariantList &werte, const Suchoptionen &optionen) = 0;
    virtual void nachSchreiben(const QVector<QVariant> &zeile) = 0;    // the posted record, read back
    virtual void nachLoeschen(const QVector<QVariant> &geloescht) = 0; // reposition after a delete
    virtual void nachAbbruchEinfuegen() = 0;                           // back to the record before append

    void setzeAktuell(const QVector<QVariant> &zeile);
    void setzeLeer();
    void meldeBewegung();
    QVector<QVariant> leseZeile(const QSqlQuery &abfrage) const;
    QVector<QVariant> zeileNachZaehler(const QVariant &zaehler);
    QString spaltenliste() const;   // quoted columns of the update table, in field order
    QString bez(const QString &name) const { return m_verbindung->dialekt().bezeichner(name); }
    static QStringList feldliste(const QString &felder);

    Verbindung *m_verbindung;
    QString m_tabelle;
    QVector<Spalte> m_spalten;
    QHash<QString, int> m_nachName;
    QHash<QString, QString> m_anzeigeformate;
    QVector<QVariant> m_aktuell;
    QVector<QVariant> m_original;
    QSet<int> m_geaendert;
    bool m_hatZeile = false;
    bool m_eof = true;
    bool m_bof = true;
    Zustand m_zustand = Zustand::Inaktiv;
    int m_steuerungAus = 0;
    bool m_bewegungVerpasst = false;

    void setzeSpalten(const QVector<Spalte> &spalten);

private:
    void setzeZustand(Zustand zustand);
};

// Disables a dataset's data-aware views for the length of a block; leaving the
// block enables them again, and they follow the record the cursor stands on.
// The handlers of that movement read the database and may fail: their error
// is shown once through the message seam (or, while another error is on its
// way out of the block, left to that one) and never leaves the destructor.
class Steuerungaus
{
public:
    explicit Steuerungaus(Datenmenge *menge);
    ~Steuerungaus();
    Steuerungaus(const Steuerungaus &) = delete;
    Steuerungaus &operator=(const Steuerungaus &) = delete;

private:
    Datenmenge *m_menge;
    int m_ausnahmen;
};

// A read after a committed change that failed (see data/Neulesen.h): the
// datasets to read again at the next refresh after a commit, and the one
// message that the display could not be read anew, the change itself being
// unaffected. Neulesenfehlgeschlagen does both for the datasets.
QList<QPointer<Datenmenge>> &Ausstehendeneulesungen();
void Anzeigefehlermelden(const QString &fehler);
void Neulesenfehlgeschlagen(std::initializer_list<Datenmenge *> mengen, const std::exception &fehler);
