#pragma once
// The type-ahead edit for the name of a booking party: while the user types,
// a list drops down under the edit with the addresses whose name or
// organisation begins with the text (private and business address, each
// once); choosing an entry puts the address's name into the edit and tells
// the window through `verlassen` which address was chosen (`getzaehler`).
// The list reads its entries a page at a time: one short statement per typed
// character, and only the rows shown are read.

#include <QLineEdit>

class Dialekt;
class QListView;
class Tabelle;

// The statement of the list's entries from the `ab`-th on, `anzahl` of them;
// binds the pattern twice (name, organisation).
QString Tippsuchanweisung(const Dialekt &dialekt, qint64 anzahl, qint64 ab);

class TSearchEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TSearchEdit(QWidget *eltern = nullptr);
    ~TSearchEdit() override;

    // The address table searched (only "gruppen" or a second cursor on it
    // lists anything) and its name field, which the windows set.
    Tabelle *Table = nullptr;
    QString TableField;

    // The key of the entry chosen or highlighted in the list; 0 without a
    // list, without a highlighted entry, or once the text was typed over.
    int getzaehler() const;

    // The drop-down list (nullptr before the first search), for the window and tests.
    QListView *listbox() const { return FListBox; }
    // The entry texts the list shows, read up to `hoechstens` rows.
    QStringList eintraege(int hoechstens = 100) const;
    // Chooses the entry of that row, as a click does.
    void waehlen(int zeile);

Q_SIGNALS:
    // The window's exit event: the edit was left, Enter was pressed on an
    // entry or an entry was chosen.
    void verlassen();
    // The window's enter event.
    void betreten();

protected:
    void keyPressEvent(QKeyEvent *ereignis) override;
    void focusInEvent(QFocusEvent *ereignis) override;
    void focusOutEvent(QFocusEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;

private:
    void suchen();
    void listeVerstecken();
    bool mausUeberListe() const;
    void markieren(int zeile);

    class Eintragsmodell;
    Eintragsmodell *m_eintraege = nullptr;
    QListView *FListBox = nullptr;
    int FListBoxSelection = -1;
    bool fKeys = false;
    bool flistboxclicked = false;
    int m_gewaehlt = 0;   // key of the entry chosen last, until the text is typed over
};
