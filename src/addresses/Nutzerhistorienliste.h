#pragma once
// The change history viewer "Historie": the history rows of one record or a
// pair of records (a tour with its address) for a period or for all dates,
// filtered, grouped by a column with counts and shares, charted, printed,
// exported and pruned. Every view, the count and the deletes take one
// condition (TDatenbank::Nutzerhistoriebedingungen); the deletes are the
// routines of addresses/Nutzerhistorienregeln.

#include <QByteArray>
#include <QDateTime>
#include <QDialog>
#include <QList>

#include "data/Listenmodell.h"

class Bedingungen;
class Listenstatusleiste;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;
class QToolButton;
class TTMSDBBrixelGrid;
class Zeitraumwahl;

class TNutzerhistorienliste : public QDialog
{
    Q_OBJECT
public:
    explicit TNutzerhistorienliste(QWidget *eltern = nullptr);   // FormCreate
    ~TNutzerhistorienliste() override;

    // Set by the opener before the first view.
    QString Tabelle;            // the window shows nothing while it is empty
    QString Datensatz;
    QString Tabelle2;
    QString Datensatz2;
    bool keinDatum = false;     // all dates, the period bar hidden
    QString sortierung = QStringLiteral("Datum");   // the plain view's order
    QString groupby;            // the grouping column of the current view, empty for the plain view
    int c = 0;                  // the rows of the last plain view, counted once its first rows are shown
    bool defaultabspeichern = true;   // handed to the column chooser
    QString Filterstring;       // the filter dialog's condition, in every view until switched off

    // Runs the view for the days `von` to `bis` (both whole; ignored with keinDatum).
    void sqlausfuehren(const QDateTime &von, const QDateTime &bis);
    // Shows the period as "Benutzerdefiniert" from `von` to `bis`, without running the view.
    void Zeitraumzeigen(const QDate &von, const QDate &bis);

    QTabWidget *AdvToolBarPager1;
    QToolButton *Loeschenbutton, *Anpassenbutton, *Excelbutton, *Grafikbutton, *Rueckgaengigbutton;
    QToolButton *Druckenbutton, *Seitenansichtbutton;
    QToolButton *Angezeigteloeschenbutton, *Alleloeschenbutton;
    QToolButton *Filternbutton;
    QCheckBox *Filterdeaktivieren;
    QToolButton *Schliessenbutton, *Infobutton, *Handbuchbutton;
    QWidget *Zeitraumleiste;    // the tool bar "filtern": period choice and pickers
    QComboBox *Zeitraumbox;
    QLabel *Label1, *Label2;
    QDateEdit *Dateedit1, *Dateedit2;
    QCheckBox *Gruppierung;
    QComboBox *Gruppierbox;
    TTMSDBBrixelGrid *Grid;
    Listenstatusleiste *Statusleiste;
    QLabel *Filteranzeige;

protected:
    void showEvent(QShowEvent *ereignis) override;
    void done(int ergebnis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // The view again with the pickers' dates.
    void neuAnzeigen();
    Bedingungen ansicht() const;
    void spaltenEinrichten(bool gruppiert);
    void knoepfeSetzen();
    void loeschen();
    void angezeigteLoeschen();
    void alleLoeschen();
    void filtern();
    void filterAus();
    void grafik();

    Zeitraumwahl *m_zeitraum;
    QDateTime m_von, m_bis;     // the period of the last view
    bool m_gruppiert = false;   // the grid shows the grouped columns
    // Shows table, field and record columns by their names.
    void Namenzeigen();
    QHash<QString, QString> m_bezeichnungen;   // record names by "table/key", read once per view
    QList<Listenmodell::Listenspalte> m_spalten;   // the plain view's columns while grouped
    QByteArray m_kopf;          // and their header (order, widths)
};

// Shows the history of the record `datensatz` of `tabelle` (and of
// `datensatz2` of `tabelle2`, when given) maximised and modally, with the short
// date format "dd.mm.yyyy" meanwhile; with keinDatum all dates, otherwise
// yesterday and today. The opener, when given, is hidden meanwhile.
void Nutzerhistoriezeigen(const QString &tabelle, const QString &datensatz, const QString &tabelle2,
                          const QString &datensatz2, bool keinDatum, QWidget *oeffner = nullptr);
