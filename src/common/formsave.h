#pragma once
// Saved views of a window: the state of its input controls and the column
// layout of its grids, kept in the user's settings (QSettings, native
// format) under organisation "Dorvald-Software", application = the program
// file's name without extension, key = the window's object name. The
// window's default state lives in that key itself, further views saved under
// a name in "_Liste/<name>".
//
// Every control below the window that has an object name (not one of Qt's
// own "qt_..." parts) and is of a kind below keeps its state in a subkey of
// its name:
//   QLineEdit                     "Text"
//   QDateEdit / QDateTimeEdit     "Text" ("dd.MM.yyyy", "HH:mm:ss" or both)
//   QSpinBox / QDoubleSpinBox     "Text" (the value, C notation)
//   QCheckBox / QRadioButton      "checked" (0 or 1)
//   QComboBox                     "itemindex"
//   QListWidget (check list)      a subkey per checkable entry, by its text:
//                                 "nr" (row) and "checked" (0 or 1)
//   QTabWidget                    "TabIndex"
//   QSplitter                     "sizes" ("120,300")
//   QTableView (grid)             see Tabellenlayoutspeichern
//   a Formzustand                 whatever the control writes itself
// Controls bound to a dataset field (Feldbinden) and password fields keep
// nothing: they show the current record or a secret.
// Controls of these kinds are handled as a whole; other widgets (group
// boxes, frames, pages, splitters, tab widgets) are searched for controls.
// View names, entry texts and other names become keys through
// Schluesselname, so that no character of theirs can break a key.

#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QSettings;
class QTableView;
class QWidget;

// A control that keeps its own state in a saved view (a planner, a grid
// class with print settings, ...) implements this; the routines then hand
// it its subkey instead of handling it by kind. The settings are opened at
// the control's own subkey, and a control reads only values that exist.
class Formzustand
{
public:
    virtual ~Formzustand() = default;
    virtual void formzustandSpeichern(QSettings &schluessel) const = 0;
    virtual void formzustandLaden(QSettings &schluessel) = 0;
};

// Saves the window's state: as its default state when `standard` is set,
// else as the view `ansichtsname` (an empty name is refused with a warning).
// The state saved before under that key is replaced; the default state keeps
// the named views. Controls named in `auslassen` are not saved. Failures
// are reported to the user; the result tells whether the state was stored.
bool Formularzustandspeichern(QWidget *fenster, const QString &sortierung, const QString &ansichtsname, bool standard,
                              const QStringList &auslassen = {});

// Restores the view `ansichtsname` when one was saved under that name, else
// the default state; false (and nothing changed) when the window has no saved
// state. A saved non-empty sort text replaces `sortierung`.
bool Formularzustandladen(QWidget *fenster, QString &sortierung, const QString &ansichtsname = {});

// Deletes the view `ansichtsname` alone when a view was saved under that
// name (and it is not the name of the default state); otherwise, and for an
// empty name or the "(default)" entry, the window's whole saved state: the
// default state and every view. Tells the user what was deleted.
void Formularzustandloeschen(QWidget *fenster, const QString &ansichtsname = {});

// The window's saved views for a choice list: the view names (sorted without
// regard to case), then one entry "(default)" — followed by the name saved
// with the default state when there are no named views. Empty when the
// window has no saved state or none is given.
QStringList Layoutnamenlesen(QWidget *fenster);

// The "(default)" entry of Layoutnamenlesen.
QString Standardansichtseintrag();

// A text as one key of the settings and back: "%", "/", "\\" and control
// characters are percent-encoded ("%2F"), the empty text becomes "%".
QString Schluesselname(const QString &text);
QString Schluesseltext(const QString &schluessel);

// The column layout of a grid, in the settings opened at the grid's subkey:
// "defaultrowheight", "wordwrap", "differentrowcolor" and, when the grid has
// more than one column, a subkey per column by its field name (Spaltenfeld)
// with "width" (0 hidden), "Pos" (visual position), "DefIdx" (model column),
// "Fieldname", "header" and "HeaderAlignment" (0 left, 1 centre, 2 right).
// Grid classes that keep more (print title, column tags) implement
// Formzustand and call these for the columns.
void Tabellenlayoutspeichern(QSettings &schluessel, const QTableView &tabelle);
// Restores what exists, with the grid's painting suspended: the row height
// when above 0, word wrap, alternating colours; then the saved columns moved
// to their positions in ascending order of position (a move out of range is
// skipped); then each saved column's width (missing: hidden), header and
// header alignment where the model accepts them. Columns without a saved
// subkey keep their settings.
void Tabellenlayoutladen(QSettings &schluessel, QTableView &tabelle);

// The field name of a model column: the header's Feldnamenrolle, the list
// model's field, or else the header text.
QString Spaltenfeld(const QAbstractItemModel &modell, int spalte);
