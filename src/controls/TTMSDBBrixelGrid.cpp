#include "controls/TTMSDBBrixelGrid.h"

#include <QHeaderView>

TTMSDBBrixelGrid::TTMSDBBrixelGrid(QWidget *eltern) : QTableView(eltern)
{
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
}

void TTMSDBBrixelGrid::setDatenmenge(Datenmenge *menge)
{
    if (m_modell)
        m_modell->deleteLater();
    m_modell = new Listenmodell(menge, this);
    setModel(m_modell);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &aktuell) { zeileGewaehlt(aktuell); });
    connect(menge, &Datenmenge::bewegt, this, &TTMSDBBrixelGrid::cursorBewegt);
    connect(m_modell, &QAbstractItemModel::modelReset, this, &TTMSDBBrixelGrid::cursorBewegt);
    cursorBewegt();
}

void TTMSDBBrixelGrid::setSpalten(const QList<Listenmodell::Listenspalte> &spalten)
{
    if (m_modell)
        m_modell->setSpalten(spalten);
}

void TTMSDBBrixelGrid::spalteAusblenden(const QString &feld, bool ausblenden)
{
    if (!m_modell)
        return;
    const int spalte = m_modell->spaltennummer(feld);
    if (spalte >= 0)
        setColumnHidden(spalte, ausblenden);
}

void TTMSDBBrixelGrid::zeileGewaehlt(const QModelIndex &aktuell)
{
    Datenmenge *menge = datenmenge();
    if (m_folgt || !menge || !aktuell.isValid() || !menge->active())
        return;
    const QVariant zaehler = m_modell->wert(aktuell.row(), QStringLiteral("zaehler"));
    if (!zaehler.isValid() || menge->value(QStringLiteral("zaehler")) == zaehler)
        return;
    m_folgt = true;
    menge->locate(QStringLiteral("zaehler"), zaehler);
    m_folgt = false;
}

void TTMSDBBrixelGrid::cursorBewegt()
{
    Datenmenge *menge = datenmenge();
    if (m_folgt || !menge || menge->controlsDisabled())
        return;
    const int zeile = m_modell->zeileSuchen(menge->value(QStringLiteral("zaehler")));
    m_folgt = true;
    if (zeile >= 0) {
        const QModelIndex index = m_modell->index(zeile, qMax(0, currentIndex().column()));
        setCurrentIndex(index);
        scrollTo(index);
    } else {
        clearSelection();
    }
    m_folgt = false;
}
