#pragma once
// What the two grid classes of the program share: alternating row colours,
// the print settings, the cell painting, and the windows around printing and
// export (file dialog, progress, preview, messages).

#include "common/formsave.h"
#include "controls/Gitterausgabe.h"

#include <QColor>
#include <QPointer>
#include <QProgressDialog>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QTableView;

// Saved views keep a grid's columns (Tabellenlayoutspeichern) and, for these
// grids, "differentrowcolor", "PrintSettings.TitleText", "PrintGitternetz"
// and per column "Alignment" (of the data) and "tag" (the width a hidden
// column comes back with).
class Brixelgitter : public Formzustand
{
public:

    // Rows alternate between the two colours on screen (the first data row
    // takes the first), and every second printed line is striped.
    bool differentROWColor() const { return m_abwechselnd; }
    void setDifferentROWColor(bool an);
    QColor RowFirstColor() const { return m_ersteFarbe; }
    void setRowFirstColor(const QColor &farbe);
    QColor RowSecondColor() const { return m_zweiteFarbe; }
    void setRowSecondColor(const QColor &farbe);
    // The background of a data row (from 0) while the rows alternate, else invalid.
    QColor zeilenfarbe(int zeile) const;

    bool PrintGitternetz() const { return m_gitternetz; }
    void setPrintGitternetz(bool an) { m_gitternetz = an; }
    bool PrintDruckdatum() const { return m_druckdatum; }
    void setPrintDruckdatum(bool an) { m_druckdatum = an; }
    // The print title; its first line heads every page.
    QString PrintTitleText() const { return m_titel; }
    void setPrintTitleText(const QString &titel) { m_titel = titel; }

    void formzustandSpeichern(QSettings &schluessel) const override;
    void formzustandLaden(QSettings &schluessel) override;

protected:
    virtual void darstellungGeaendert() = 0;
    virtual QTableView &tabelle() = 0;
    const QTableView &tabelle() const { return const_cast<Brixelgitter *>(this)->tabelle(); }
    // Remembers the width of columns as they are hidden; call once the view exists.
    void breitenMerken();
    // The print settings of a report on the given columns and rows.
    Berichtsauftrag berichtsauftrag(Gitterart art, QList<Ausgabespalte> spalten, bool kopfband,
                                    std::function<std::unique_ptr<Zeilenquelle>()> quelle) const;

private:
    bool m_abwechselnd = true;
    QColor m_ersteFarbe = Qt::white;
    QColor m_zweiteFarbe = QColor(0xF0, 0xF0, 0xF0);
    bool m_gitternetz = false;
    bool m_druckdatum = true;
    QString m_titel;
    QHash<QString, int> m_verborgeneBreiten;   // by field name
};

// Paints the cells of a grid: the alternating row colours over the cell's own
// background, and the formatting tags of a text as bold and plain text.
class Brixelzellen : public QStyledItemDelegate
{
public:
    Brixelzellen(const Brixelgitter &gitter, QObject *eltern) : QStyledItemDelegate(eltern), m_gitter(gitter) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const Brixelgitter &m_gitter;
};

// The settings every grid of the program starts with.
void Gittergrundeinstellungen(QAbstractItemView &gitter);

// The hourglass while it lives.
class Sanduhr
{
public:
    Sanduhr();
    ~Sanduhr();
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
};

// A progress window for a long output: it appears when the output takes a
// while and lets the user stop it; the cursor shows the hourglass meanwhile.
class Ausgabefortschritt
{
public:
    Ausgabefortschritt(QWidget *eltern, const QString &text);
    Ausgabefortschritt(const Ausgabefortschritt &) = delete;
    Ausgabefortschritt &operator=(const Ausgabefortschritt &) = delete;
    Fortschritt rueckruf();

private:
    Sanduhr m_sanduhr;
    QProgressDialog m_fenster;
};

namespace Gitterausgabefenster {
// Asks for the file to write; empty when the user cancelled. A name without
// an extension gets `endung`.
QString speicherdatei(QWidget *eltern, const QString &filter, const QString &endung);
// Prints the report on the program's output printer: with a preview, or
// after the print dialog. False when nothing was printed; a failure is reported.
bool drucken(QWidget *eltern, const Ausgabeauftrag &auftrag, bool seitenansicht);
bool drucken(QWidget *eltern, const Berichtsauftrag &auftrag, bool seitenansicht);
// Writes the report as a PDF file; a failure is reported.
bool pdfSchreiben(QWidget *eltern, const Ausgabeauftrag &auftrag, const QString &datei);
bool pdfSchreiben(QWidget *eltern, const Berichtsauftrag &auftrag, const QString &datei);
// Reports a failed output unless it was cancelled (empty text).
void fehlerMelden(const QString &fehler);
// Names the file an export wrote in the status bar of the window of
// `eltern`, or in a box when that window has none.
void geschriebenMelden(QWidget *eltern, const QString &datei);
} // namespace Gitterausgabefenster
