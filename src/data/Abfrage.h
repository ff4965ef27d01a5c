#pragma once
// A cursor over the rows of one statement. A select without its own LIMIT is
// read a page at a time, so long results never sit in memory whole; a few
// recent pages are kept. The first page is the statement with a LIMIT. A plain
// select whose order ends with its unique key `zaehler` reads, when a row
// beyond the first page is wanted, the keys of all its rows in order once
// (one statement that sorts only keys), and then each page by its keys; any
// other statement reads each page with LIMIT/OFFSET.

#include "data/Datenmenge.h"

#include <QMap>

class Abfrage : public Datenmenge
{
    Q_OBJECT
public:
    explicit Abfrage(Verbindung *verbindung, QObject *eltern = nullptr);

    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    // Values for the statement's :name marks, or for its ? marks in order.
    void setParameter(const QString &name, const QVariant &wert);
    void setParameterliste(const QVariantList &werte);
    void clearParameter();

    // Runs a statement that returns no rows; the number of rows it touched.
    int execSQL();

    void setSeitengroesse(int zeilen) { m_seitengroesse = qMax(1, zeilen); }
    // Opening a paged statement then reads none of its rows, only its columns
    // (the database stops at once), for a list that is read afterwards in one
    // narrow pass (Listenleser over listenabfrage(felder)); the dataset stands
    // at its end until it is moved, and reads its rows from its first page on.
    void setOhneZeilenoeffnen(bool ohne) { m_ohneZeilen = ohne; }
    bool seitenweise() const;

    // The position (from 0), in the statement's own order, of the first row
    // whose result column `feld` equals the value (with `beginntMit`: begins
    // with the text, its wildcards taken literally, without regard to case).
    // -1 when no row does. One statement: the rows are numbered by the
    // statement's order, not read. A statement that cannot be numbered (named
    // values, or no plain select) is searched row by row.
    qint64 positionSuchen(const QString &feld, const QVariant &wert, bool beginntMit = false);
    // Moves to the row at the position, reading only its page. False when there is none.
    bool gehezuPosition(qint64 position);

    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    qint64 recordCount() override;
    qint64 recNo() override { return m_hatZeile ? m_position + 1 : 0; }

    Listenabfrage listenabfrage() const override;
    // A statement that can be read by key lists only the given fields (and
    // its key) over its result, in the same order.
    Listenabfrage listenabfrage(const QVector<int> &felder) const override;
    // A statement that can be read by key takes the condition over its result
    // in the same order (and with every field when `felder` name them all).
    Listenabfrage listenauswahl(const QVector<int> &felder, const QString &bedingung) const override;
    qint64 listenlaenge() const override;
    QVector<QVector<QVariant>> listenabschnitt(qint64 ab, qint64 anzahl, const QVector<int> &felder = {}) const override;
    qint64 listenposition(const QVariant &zaehler) const override;
    QVector<QVector<QVariant>> listenanfang(qint64 anzahl, bool &ganz) const override;

protected:
    void oeffnenIntern() override;
    void schliessenIntern() override;
    bool suchen(const QString &felder, const QVariantList &werte, const Suchoptionen &optionen) override;
    void nachSchreiben(const QVector<QVariant> &) override {}
    void nachLoeschen(const QVector<QVariant> &) override {}
    void nachAbbruchEinfuegen() override {}

private:
    QSqlQuery ausfuehren(const QString &sql) const;
    QString seitenSql(qint64 anzahl, qint64 ab) const;
    const QVector<QVariant> *zeileBei(qint64 index);
    // Where a row lies: its page, the page's first row and its length. The
    // first page is short, so that opening a long list costs little.
    struct Seitenlage
    {
        qint64 seite, ab, anzahl;
    };
    Seitenlage lage(qint64 index) const;
    int ersteSeite() const;
    void gehe(qint64 index);
    bool geheGefunden(qint64 index);
    // The position by one numbering statement; kNichtnummeriert when the statement cannot be numbered.
    static constexpr qint64 kNichtnummeriert = -2;
    qint64 nummerieren(const QString &feld, const QVariant &wert, bool beginntMit);
    // Reads the keys of the list once; false when the list cannot be read by key.
    bool schluesselLesen() const;
    bool eindeutigeNamen() const;
    // The statement without its order, with the given result columns and
    // those of the order, and only the tables they and the condition need.
    QString kernMit(const QVector<int> &felder) const;
    void schluesselwegBestimmen(const QVector<QVector<QVariant>> &erste);

    QString m_sql;
    QVariantList m_positionsWerte;
    QVariantMap m_benannt;
    int m_seitengroesse = 200;
    bool m_ohneZeilen = false;
    QMap<qint64, QVector<QVector<QVariant>>> m_seiten;
    QList<qint64> m_seitenfolge;   // most recently used last
    qint64 m_position = -1;
    qint64 m_gesamt = -1;
    bool m_geteilt = false;   // read a page at a time

    // Reading by key: the statement without its order, the order over its
    // result columns, and the key column; `m_kern` is empty when the
    // statement cannot be read by key.
    QString m_kern;
    QStringList m_ordnungsnamen;   // the result columns the order names
    QString m_schluesselordnung;
    QString m_schluesselspalte;
    QVector<qint64> m_ersteSchluessel;   // the keys of the first page as read
    enum class Schluesselstand { Ungelesen, Gelesen, Unmoeglich };
    mutable Schluesselstand m_schluesselstand = Schluesselstand::Unmoeglich;
    mutable QVector<qint64> m_schluessel;
    mutable QHash<qint64, qint64> m_schluesselposition;
};
