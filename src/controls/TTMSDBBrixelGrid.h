#pragma once
// The program's data-bound grid: a list of a dataset's rows with alternating
// row colours, columns by field name, and a current row that follows the
// dataset's cursor and moves it.

#include "data/Listenmodell.h"

#include <QTableView>

class TTMSDBBrixelGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TTMSDBBrixelGrid(QWidget *eltern = nullptr);

    void setDatenmenge(Datenmenge *menge);
    Datenmenge *datenmenge() const { return m_modell ? m_modell->datenmenge() : nullptr; }
    Listenmodell *modell() const { return m_modell; }

    void setSpalten(const QList<Listenmodell::Listenspalte> &spalten);
    void spalteAusblenden(const QString &feld, bool ausblenden = true);

private:
    void zeileGewaehlt(const QModelIndex &aktuell);
    void cursorBewegt();

    Listenmodell *m_modell = nullptr;
    bool m_folgt = false;   // set while the grid follows the cursor itself
};
