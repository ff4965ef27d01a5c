#pragma once
// The column chooser of the data-bound grid: which columns show, in which
// order, with which title, alignment and width; the grid's row height, word
// wrap and print settings; and the window's saved views (formsave), listed,
// opened, saved and deleted by name. Every change takes effect on the grid at
// once; there is no cancel. It works on the grids' shared column routines
// (Brixelgitter), so that the grid, which opens it, is not needed here.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class Brixelgitter;

class TSpaltenwahl : public QDialog
{
    Q_OBJECT
public:
    TSpaltenwahl(Brixelgitter *grid, QWidget *formular, const QString &sortierung, QWidget *eltern = nullptr);

    Brixelgitter *Grid() const { return m_grid; }
    QWidget *Formular() const { return m_formular; }
    QString Sortierung() const { return m_sortierung; }
    // False once the user deleted the window's default layout.
    bool defaultabspeichern() const { return m_defaultabspeichern; }

    // Ticks or unticks every column (hidden ones come back at their former width).
    void Spaltensichtbarkeitsetzen(bool sichtbar);

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void aufbauen();
    void spaltenFuellen();
    void einstellungenFuellen();
    void layoutsFuellen();
    int gewaehlteSpalte() const;   // the grid column of the selected entry, or -1
    void spalteGewaehlt();
    void spalteAngehakt(QListWidgetItem *eintrag);
    void verschieben(int nach);
    void layoutSpeichern();
    void layoutOeffnen();
    void layoutLoeschen();
    void alsStandardGeaendert(bool standard);

    Brixelgitter *m_grid;
    QWidget *m_formular;
    QString m_sortierung;
    bool m_defaultabspeichern = true;
    bool m_edit = false;   // set while the window fills its own controls

    QListWidget *m_spalten = nullptr;
    QComboBox *m_titelausrichtung = nullptr;
    QLineEdit *m_titel = nullptr;
    QComboBox *m_datenausrichtung = nullptr;
    QLineEdit *m_breite = nullptr;
    QLineEdit *m_zeilenhoehe = nullptr;
    QCheckBox *m_umbruch = nullptr;
    QLineEdit *m_seitentitel = nullptr;
    QCheckBox *m_gitternetz = nullptr;
    QCheckBox *m_grau = nullptr;
    QCheckBox *m_druckdatum = nullptr;
    QGroupBox *m_layoutgruppe = nullptr;
    QListWidget *m_layouts = nullptr;
    QLabel *m_namelabel = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_oeffnen = nullptr;
    QPushButton *m_speichern = nullptr;
    QPushButton *m_loeschen = nullptr;
    QCheckBox *m_alsStandard = nullptr;
};
