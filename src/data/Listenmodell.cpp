#include "data/Listenmodell.h"

#include <QSqlQuery>

Listenmodell::Listenmodell(Datenmenge *menge, QObject *eltern) : QAbstractTableModel(eltern), m_menge(menge)
{
    connect(m_menge, &Datenmenge::geaendert, this, &Listenmodell::neuLaden);
    neuLaden();
}

void Listenmodell::setSpalten(const QList<Listenspalte> &spalten)
{
    beginResetModel();
    m_spalten = spalten;
    endResetModel();
}

void Listenmodell::spalteHinzufuegen(const QString &feld, const QString &titel)
{
    if (spaltennummer(feld) >= 0 && !m_spalten.isEmpty())
        return;
    QList<Listenspalte> neu = m_spalten;
    if (neu.isEmpty())
        for (const QString &f : m_menge->fieldNames())
            neu.append({f, f});
    if (std::none_of(neu.cbegin(), neu.cend(), [&](const Listenspalte &s) { return s.feld.compare(feld, Qt::CaseInsensitive) == 0; }))
        neu.append({feld, titel.isEmpty() ? feld : titel});
    setSpalten(neu);
}

void Listenmodell::spalteEntfernen(const QString &feld)
{
    QList<Listenspalte> neu = m_spalten;
    if (neu.isEmpty())
        for (const QString &f : m_menge->fieldNames())
            neu.append({f, f});
    neu.removeIf([&](const Listenspalte &s) { return s.feld.compare(feld, Qt::CaseInsensitive) == 0; });
    setSpalten(neu);
}

int Listenmodell::spaltennummer(const QString &feld) const
{
    if (m_spalten.isEmpty()) {
        const QStringList namen = m_menge->fieldNames();
        for (int i = 0; i < namen.size(); ++i)
            if (namen.at(i).compare(feld, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    for (int i = 0; i < m_spalten.size(); ++i)
        if (m_spalten.at(i).feld.compare(feld, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString Listenmodell::feldname(int spalte) const
{
    if (m_spalten.isEmpty())
        return spalte >= 0 && spalte < m_menge->fieldCount() ? m_menge->spalte(spalte).name : QString();
    return m_spalten.value(spalte).feld;
}

int Listenmodell::feldindex(int spalte) const { return m_menge->feldindex(feldname(spalte)); }

void Listenmodell::setFormatierer(const QString &feld, Formatierer formatierer)
{
    m_formatierer.insert(feld.toLower(), std::move(formatierer));
}

void Listenmodell::neuLaden()
{
    beginResetModel();
    m_zeilen.clear();
    m_ende = !m_menge->active();
    endResetModel();
    if (!m_ende)
        fetchMore({});
}

void Listenmodell::seiteLesen()
{
    const Listenabfrage abfrage = m_menge->listenabfrage();
    Verbindung *v = m_menge->verbindung();
    QString sql = abfrage.sql;
    if (abfrage.seitenweise)
        sql += v->dialekt().begrenzung(m_seitengroesse, m_zeilen.size());
    QSqlQuery q = abfrage.benannt.isEmpty() ? v->ausfuehren(sql, abfrage.werte) : v->ausfuehren(sql, abfrage.benannt);
    QVector<QVector<QVariant>> neu;
    const int felder = m_menge->fieldCount();
    while (q.next()) {
        QVector<QVariant> zeile(felder);
        for (int i = 0; i < felder; ++i)
            zeile[i] = Feldwert(q.value(i), m_menge->spalte(i).art);
        neu.append(zeile);
    }
    if (!abfrage.seitenweise || neu.size() < m_seitengroesse)
        m_ende = true;
    if (neu.isEmpty())
        return;
    beginInsertRows({}, int(m_zeilen.size()), int(m_zeilen.size() + neu.size() - 1));
    m_zeilen += neu;
    endInsertRows();
}

bool Listenmodell::canFetchMore(const QModelIndex &eltern) const { return !eltern.isValid() && !m_ende; }

void Listenmodell::fetchMore(const QModelIndex &eltern)
{
    if (!canFetchMore(eltern))
        return;
    seiteLesen();
}

int Listenmodell::rowCount(const QModelIndex &eltern) const { return eltern.isValid() ? 0 : int(m_zeilen.size()); }

int Listenmodell::columnCount(const QModelIndex &eltern) const
{
    if (eltern.isValid())
        return 0;
    return m_spalten.isEmpty() ? m_menge->fieldCount() : int(m_spalten.size());
}

QVariant Listenmodell::wert(int zeile, const QString &feld) const
{
    const int index = m_menge->feldindex(feld);
    if (zeile < 0 || zeile >= m_zeilen.size() || index < 0)
        return {};
    return m_zeilen.at(zeile).value(index);
}

QString Listenmodell::text(int zeile, const QString &feld) const
{
    const QVariant w = wert(zeile, feld);
    const auto it = m_formatierer.constFind(feld.toLower());
    return it != m_formatierer.cend() ? (*it)(w) : m_menge->anzeigetext(feld, w);
}

int Listenmodell::zeileMitZaehler(const QVariant &zaehler) const
{
    const int index = m_menge->feldindex(QStringLiteral("zaehler"));
    if (index < 0 || !zaehler.isValid())
        return -1;
    for (int i = 0; i < m_zeilen.size(); ++i)
        if (m_zeilen.at(i).at(index) == zaehler)
            return i;
    return -1;
}

int Listenmodell::zeileSuchen(const QVariant &zaehler)
{
    int zeile = zeileMitZaehler(zaehler);
    while (zeile < 0 && !m_ende) {
        const int vorher = int(m_zeilen.size());
        seiteLesen();
        for (int i = vorher; i < m_zeilen.size() && zeile < 0; ++i)
            if (m_zeilen.at(i).at(m_menge->feldindex(QStringLiteral("zaehler"))) == zaehler)
                zeile = i;
    }
    return zeile;
}

QVariant Listenmodell::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid() || index.row() >= m_zeilen.size())
        return {};
    if (rolle == Qt::DisplayRole)
        return text(index.row(), feldname(index.column()));
    if (rolle == Qt::BackgroundRole && m_zeilenfarbe) {
        const QColor farbe = m_zeilenfarbe(*this, index.row());
        return farbe.isValid() ? QVariant(farbe) : QVariant();
    }
    return {};
}

QVariant Listenmodell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (rolle != Qt::DisplayRole)
        return {};
    if (richtung == Qt::Vertical)
        return abschnitt + 1;
    if (m_spalten.isEmpty())
        return feldname(abschnitt);
    const Listenspalte &s = m_spalten.value(abschnitt);
    return s.titel.isEmpty() ? s.feld : s.titel;
}
