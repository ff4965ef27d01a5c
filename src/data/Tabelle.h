#pragma once
// A cursor over one table. Opening costs one short statement; the rows are
// read a page at a time in the order of the index fields (and the key), and
// locate, range and filter become conditions with bound values.

#include "data/Datenmenge.h"

class Tabelle : public Datenmenge
{
    Q_OBJECT
public:
    Tabelle(Verbindung *verbindung, const QString &tabellenname, QObject *eltern = nullptr);

    QString tableName() const { return m_tabelle; }

    // Sort order as field names separated by ";" or ","; a name may end in " DESC".
    void setIndexFieldNames(const QString &felder);
    QString indexFieldNames() const { return m_indexfelder; }

    // Restricts the rows to those whose leading index fields lie between the
    // two value lists (both inclusive); equal lists select one key.
    void setRange(const QVariantList &von, const QVariantList &bis);
    void cancelRange();
    bool hasRange() const { return m_bereichAktiv; }

    // An SQL condition on the table's columns; values for its ? marks are bound.
    void setFilter(const QString &bedingung, const QVariantList &werte = {});
    QString filter() const { return m_filter; }
    void setFiltered(bool aktiv);
    bool filtered() const { return m_gefiltert; }

    void setSeitengroesse(int zeilen) { m_seitengroesse = qMax(1, zeilen); }

    // The table, opened when it was closed.
    Tabelle *geoeffnet();
    // Orders the table by its key, without a range, and moves to the row with
    // that key (posting a pending edit); true when found. A table standing on
    // the row already stays as it is; a key of 0 or less is never found.
    bool aufSchluessel(int schluessel);

    void first() override;
    void next() override;
    void prior() override;
    void last() override;
    // Both are counted once and then kept: the row number moves with next()
    // and prior() and stays over a post that leaves the row where it was in
    // the order. A jump (locate, a new order, range or filter, refresh) counts
    // the number again, a new range or filter and refresh the count as well;
    // an insert through this table counts both again, a delete the count.
    qint64 recordCount() override;
    qint64 recNo() override;
    // Rows of the table were inserted or deleted past this cursor (by a
    // statement of its own or on another table object): the next recNo() and
    // recordCount() count again.
    void bestandGeaendert();

    Listenabfrage listenabfrage() const override;
    Listenabfrage listenabfrage(const QVector<int> &felder) const override;
    Listenabfrage listenabfrageNach(const QVector<QVariant> &zeile, const QVector<int> &felder) const override;
    QVector<int> schluesselfelder() const override;

protected:
    void oeffnenIntern() override;
    void schliessenIntern() override;
    bool suchen(const QString &felder, const QVariantList &werte, const Suchoptionen &optionen) override;
    void nachSchreiben(const QVector<QVariant> &zeile) override;
    void nachLoeschen(const QVector<QVariant> &geloescht) override;
    void nachAbbruchEinfuegen() override;

private:
    struct Schluessel
    {
        int spalte;
        bool absteigend;
    };

    void schluesselBilden();
    void basis(QStringList &bedingungen, QVariantList &werte) const;
    QString vergleich(int anzahl, const QVariantList &werte, bool danach, bool einschliesslich,
                      QVariantList &bindungen) const;
    QString reihenfolge(bool rueckwaerts) const;
    QVector<QVector<QVariant>> lesen(const QVector<QVariant> *nachbar, bool danach, int anzahl) const;
    QVariantList schluesselwerte(const QVector<QVariant> &zeile) const;
    QVector<int> mitSchluesseln(QVector<int> felder) const;
    QString spaltenlisteVon(const QVector<int> &felder) const;
    QString auswahl(const QString &spalten, const QStringList &bedingungen) const;
    void neuPositionieren();
    void zeigePuffer(int position);
    void weiterzaehlen(int schritt);

    QString m_indexfelder;
    QVector<Schluessel> m_schluessel;
    bool m_bereichAktiv = false;
    QVariantList m_bereichVon;
    QVariantList m_bereichBis;
    QString m_filter;
    QVariantList m_filterwerte;
    bool m_gefiltert = false;
    int m_seitengroesse = 100;

    QVector<QVector<QVariant>> m_puffer;
    int m_position = -1;
    bool m_pufferAmAnfang = false;
    bool m_pufferAmEnde = false;
    qint64 m_anzahl = -1;
    qint64 m_nummer = -1;   // recNo() of the current row; -1 until counted
};
