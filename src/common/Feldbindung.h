#pragma once
// How a window binds an input control to a field of a dataset, so that the
// mandatory-field routines and the field-order dialog find the field.
//
// A window binds a control once, when it builds it:
//     Feldbinden(edit, datenbank->Fuehrungen, "ansprechpartner");
// - a QLineEdit bound this way is a data-bound edit;
// - a QComboBox bound with a field only is a data-bound combo box (the
//   field holds the text chosen);
// - a QComboBox bound with a list field as well is a lookup combo box: the
//   field holds the key, the list field names the field of the lookup
//   dataset whose values the box shows.
// The binding is kept in three dynamic properties of the control:
// A bound line edit (or the edit of a data-bound combo box) takes no more
// characters than the field's text column holds.
// "velmorFeld" and "velmorListenfeld" (texts) and "velmorDatenmenge" (a
// QPointer<QObject> to the dataset). Moving values between the control and
// the dataset stays the window's work.

#include <QString>
#include <Qt>

class Datenmenge;
class QLineEdit;
class QWidget;

void Feldbinden(QWidget *steuerelement, Datenmenge *menge, const QString &feld, const QString &listenfeld = {});
// The width of a text field as the database has it; 0 for other fields or
// an unknown width.
int Feldbreite(Datenmenge &menge, const QString &feld);
// The text cut to at most `breite` UTF-16 units, as a column's width and a
// line edit's maximum length count, never inside a character: a character
// outside the BMP that would be cut in two is left out whole. 0 or less: no limit.
QString Textkuerzen(const QString &text, qsizetype breite);
// The edit takes at most `breite` units, whether typed, pasted or set, and
// cuts at character boundaries (see Textkuerzen). 0 or less: no limit.
void Textbreitesetzen(QLineEdit *edit, int breite);
// The bound field; empty for a control that is not bound.
QString Datenfeld(const QWidget *steuerelement);
QString Listenfeld(const QWidget *steuerelement);
// The bound dataset, or nullptr (also once the dataset is gone).
Datenmenge *Felddatenmenge(const QWidget *steuerelement);

// Item model role under which a list model may answer the field name of a
// column (horizontal header data); grids save their column layouts by it.
inline constexpr int Feldnamenrolle = Qt::UserRole + 0x4646;
