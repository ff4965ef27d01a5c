#pragma once
// A list of a dataset's rows for Qt item views. It reads its own pages of the
// dataset's statement as the view scrolls (never the whole table) and reads
// them again when the dataset's data change.

#include "data/Datenmenge.h"

#include <QAbstractTableModel>
#include <QColor>
#include <functional>

class Listenmodell : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Listenspalte
    {
        QString feld;
        QString titel;
    };
    using Formatierer = std::function<QString(const QVariant &)>;
    // Background of a row, or an invalid colour for the view's own.
    using Zeilenfarbe = std::function<QColor(const Listenmodell &, int zeile)>;

    explicit Listenmodell(Datenmenge *menge, QObject *eltern = nullptr);

    Datenmenge *datenmenge() const { return m_menge; }

    // The columns shown, by field name; without any, every field of the dataset.
    void setSpalten(const QList<Listenspalte> &spalten);
    QList<Listenspalte> spalten() const { return m_spalten; }
    void spalteHinzufuegen(const QString &feld, const QString &titel = {});
    void spalteEntfernen(const QString &feld);
    int spaltennummer(const QString &feld) const;
    QString feldname(int spalte) const;

    void setFormatierer(const QString &feld, Formatierer formatierer);
    void setZeilenfarbe(Zeilenfarbe farbe) { m_zeilenfarbe = std::move(farbe); }
    void setSeitengroesse(int zeilen) { m_seitengroesse = qMax(1, zeilen); }

    QVariant wert(int zeile, const QString &feld) const;
    QString text(int zeile, const QString &feld) const;
    // The row with this key among the rows read so far, or -1.
    int zeileMitZaehler(const QVariant &zaehler) const;
    // Reads rows until the key is found or the list ends; -1 when it is not listed.
    int zeileSuchen(const QVariant &zaehler);
    bool alleGelesen() const { return m_ende; }

    void neuLaden();

    int rowCount(const QModelIndex &eltern = {}) const override;
    int columnCount(const QModelIndex &eltern = {}) const override;
    QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &eltern) const override;
    void fetchMore(const QModelIndex &eltern) override;

private:
    int feldindex(int spalte) const;
    void seiteLesen();

    Datenmenge *m_menge;
    QList<Listenspalte> m_spalten;
    QHash<QString, Formatierer> m_formatierer;
    Zeilenfarbe m_zeilenfarbe;
    QVector<QVector<QVariant>> m_zeilen;
    bool m_ende = true;
    int m_seitengroesse = 100;
};
