#pragma once
// The visitor statistics entry: visitor counts per day, counting point and
// origin, listed by period and filters, with the derived outdoor counts of
// the KVT site. The rules are in statistics/Statistikeingaberegeln.h.

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QSpinBox;
class QToolButton;
class TTMSDBBrixelGrid;
class Tmschecklistbox;
class Zeitraumwahl;

class TStatistikeingabe : public QDialog
{
    Q_OBJECT
public:
    explicit TStatistikeingabe(QWidget *eltern = nullptr);
    ~TStatistikeingabe() override;

    // Rebuilds the list from the filters, keeps the current entry and shows the total.
    void Eingabenanzeigen();
    // Stores the count of the current entry with its derived outdoor entry.
    void automatischberechnen();

    QString sortierung = QStringLiteral("Datum");
    bool asc = true;
    bool berechnen = true;
    bool append = false;
    QStringList Zaehlpuktelist, Kategorienlist;
    std::unique_ptr<Tmschecklistbox> Herkunftchecklisthelper;

    TTMSDBBrixelGrid *Grid;
    QWidget *Dateneingabe;
    QDateEdit *Datumfeld;
    QComboBox *Zeitbox, *Zaehlpunktbox, *Kategoriebox, *Herkunftbox;
    QSpinBox *Besucheranzahl;
    QLabel *Automatischhinweis;
    QComboBox *Zeitraumbox;
    QDateEdit *VonEdit, *BisEdit;
    QListWidget *Herkunftcheckliste;
    QCheckBox *Zaehlpunktfilter, *Kategoriefilter, *Alleanderen;
    QComboBox *Zaehlpunktfilterbox, *Kategoriefilterbox;
    QToolButton *Hinzufuegen, *Tagloeschenknopf, *Datensatzloeschen, *Excel, *Aktualisieren, *Drucken, *Seitenansicht,
        *Neuberechnen, *Schliessen;
    QLabel *Anzahlanzeige, *Besucheranzeige;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    qint64 aktuellerZaehler() const;
    void Auswahlgeaendert();
    void hinzufuegen();
    void Anzahlverlassen();
    void Datumgeaendert();
    void Zeitgewaehlt();
    void Feldgewaehlt(QComboBox *box, const QString &spalte);
    void Tagloeschen();
    void Eintragloeschen();
    void neuberechnen();
    void sortieren(int spalte);
    // Runs a change; a failure is shown in German and the input stays.
    bool speichern(const std::function<void()> &aenderung);
    // Reads the list from the filters, on the entry with key `auf` (0: the
    // current one stays); a failure throws.
    void Listelesen(qint64 auf);
    // The list after a change that was written, on the entry `auf`: a list
    // that cannot be read then is a failed refresh, told as such.
    void Nachaenderunganzeigen(qint64 auf = 0);
    Zeitraumwahl *m_zeitraum;
    bool m_laedt = false;
    bool m_anzahlgetippt = false;   // the count was changed since the entry was shown
};
