#pragma once
// The settings windows of the address book: "Gruppenkonfiguration" (the
// categories, the lookup lists of the address windows and four switches) and
// "Benutzerdefinierte Einstellungen" (the colours of the address list and
// form, grey rows in list prints), and the deletion of a category.

#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;
class QTabWidget;
class QToolButton;
class TTMSDBBrixelGrid;
class Verbindung;

// The addresses that belong to the category or (for a main category) to one
// of its subcategories.
qint64 Kategoriebetroffene(Verbindung &verbindung, int kategorie);
// Deletes the category, with its subcategories, their memberships, and
// computes the category column of the addresses that had them anew, in one
// transaction.
void Kategorieloeschen(Verbindung &verbindung, int kategorie);
// Asks ("Kategorie wirklich löschen?", for a main category also that its
// subcategories go, and how many addresses are concerned) and deletes the
// category; a failure is shown. True when deleted.
bool Kategoriefragenundloeschen(int kategorie, bool hauptkategorie);

class TGruppenkonfiguration : public QDialog
{
    Q_OBJECT
public:
    explicit TGruppenkonfiguration(QWidget *eltern = nullptr);

    QTabWidget *Seiten;
    TTMSDBBrixelGrid *Hauptkategorien, *Unterkategorien, *Verteiler;
    QToolButton *HauptNeu, *HauptLoeschen, *UnterNeu, *UnterLoeschen, *VerteilerLoeschen;
    QCheckBox *Telefonpruefen, *ExcelOle, *Dragndrop, *Verteilerund;
    QPushButton *Schliessen;

protected:
    void done(int ergebnis) override;

private:
    void unterkategorienZeigen();
    void verteilerUmbenannt(const QVariant &zaehler, const QStringList &felder);
    QString m_verteilername;   // the name of the list being edited, as read
};

class TFarbgebung : public QDialog
{
    Q_OBJECT
public:
    explicit TFarbgebung(QWidget *eltern = nullptr);

    QFrame *Listenfarbe, *Maskenfarbe;
    QPushButton *ListenfarbeWaehlen, *MaskenfarbeWaehlen, *OK, *Abbrechen;
    QCheckBox *Listendruckgrau;

private:
    void farbenZeigen();
};
