#pragma once
// The planner of the planning boards: quarter-hour rows between a display
// start and end (absolute quarter hours counted from midnight), a time sidebar,
// positions (columns) with header captions, and items placed on them by
// relative slots (slot 0 = the display start's row). It knows no dates and no
// database: boards set positions and items and answer its signals.

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QFont;
class QTextDocument;

// Paints a vertical gradient over the rectangle, both edges included: row y
// gets each channel round((y − top) × (to − from) / (bottom − top) + from);
// a rectangle one pixel high gets the from colour, none when bottom < top.
void Farbverlaufzeichnen(QPainter &maler, const QColor &von, const QColor &bis, const QRect &rechteck);

struct Planereintrag
{
    enum class Form { Rechteck, Abgerundet };

    QString schluessel;            // the record's key as text
    QString text;                  // HTML: <b>, <br>, <center>
    int anfang = 0;                // relative slot of the begin
    int ende = 1;                  // relative slot after the last covered one
    int position = 0;
    bool zeitbeschriftung = true;  // the caption bar shows the time span
    QString beschriftung;          // the caption bar's text; empty: the time span
    QColor farbe{0xB6, 0xCA, 0xEA};
    QColor farbe2;                 // end of the vertical gradient; invalid: farbe
    bool schraffiert = false;      // horizontal hatch instead of a solid brush
    Form form = Form::Rechteck;
    QPixmap bild;
    int bildnummer = -1;           // what the image stands for, as the board counts them
    bool anhang = false;           // attachment mark
    QColor spurfarbe{Qt::blue};
    QColor beschriftungshintergrund{0xFF, 0xFF, 0xE1};
    bool fest = false;             // cannot be dragged or resized
    bool nurlesen = true;          // text not edited in the grid
};

class Planer : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit Planer(QWidget *eltern = nullptr);
    ~Planer() override;

    // A column title broken into lines at word boundaries; a word wider than the column is elided.
    static QStringList Kopfzeilen(const QString &titel, const QFontMetrics &masse, int breite);
    // The lines of an item's text as an item of that text width shows them: broken at word
    // boundaries, a word wider than the item cut with "…".
    static QStringList Textzeilen(const QString &text, const QFont &schrift, int breite);

    // ---- grid
    void setAnzeigebereich(int anfang, int ende);  // absolute slots, both shown
    int anzeigeanfang() const { return m_anfang; }
    int anzeigeende() const { return m_ende; }
    int zeilen() const { return m_ende - m_anfang + 1; }
    void setZeilenhoehe(int hoehe);
    int zeilenhoehe() const;                       // in force (scale-to-fit included)
    void setPassendzoomen(bool an);
    bool passendzoomen() const { return m_passend; }
    void setSeitenleistenbreite(int breite);
    // At least `breite`, and as wide as the sidebar's time labels need in the planner's font,
    // also after the font changes.
    void setSeitenleistenbreiteLesbar(int breite);
    int seitenleistenbreite() const { return m_seitenleiste; }
    // The room a row's minute label ("15", "30") has across in the sidebar.
    int minutenbreite() const { return minutenfeld(QRect(0, 0, m_seitenleiste, 1)).width(); }

    // ---- positions and header
    void setPositionen(int anzahl);
    int positionen() const { return int(m_breiten.size()); }
    void setPositionsbreite(int breite);           // every position
    void setPositionsbreite(int position, int breite);
    int positionsbreite(int position) const;
    // Caption 0 stands above the time column, caption p + 1 above position p.
    void setUeberschriften(const QStringList &titel);
    QStringList ueberschriften() const { return m_titel; }
    void setKopfhoehe(int hoehe);
    int kopfhoehe() const { return m_kopfhoehe; }
    void setErsteSichtbarePosition(int position);
    int ersteSichtbarePosition() const;

    // Header section n (0 the corner) drawn by the board; false draws the default.
    std::function<bool(QPainter &, int abschnitt, const QRect &)> kopfZeichnen;
    std::function<QString(int abschnitt)> kopfHinweis;

    // Header items: stacked per position below its caption (their begin and
    // end are not read), never selected or dragged; their balloon comes from
    // ballonText. With items the header grows to hold the highest stack, up to
    // a third of the board; without, it keeps the height set.
    void setKopfeintraege(const QList<Planereintrag> &eintraege);
    QList<Planereintrag> kopfeintraege() const { return m_kopfeintraege; }
    int kopfeintragshoehe() const;
    // The rectangle of a header item in content coordinates; empty when it is not shown.
    QRect kopfeintragsrechteck(const QString &schluessel) const;

    // ---- cells
    void setZellfarbe(int position, int zeile, const QColor &farbe);  // relative row
    void setAlleZellfarben(const QColor &farbe);                    // clears the single ones
    QColor zellfarbe(int position, int zeile) const;

    // ---- items
    // Between beginUpdate and endUpdate nothing is laid out or painted.
    void beginUpdate();
    void endUpdate();
    void leeren();
    void hinzufuegen(const Planereintrag &eintrag);
    void entfernen(const QString &schluessel);
    // Replaces the item of that key (also its place); false when there is none.
    bool aendern(const Planereintrag &eintrag);
    const Planereintrag *eintrag(const QString &schluessel) const;
    QList<Planereintrag> eintraege() const { return m_eintraege; }
    QString gewaehlterSchluessel() const { return m_gewaehlt; }
    void setGewaehlt(const QString &schluessel);
    // The caption bar text of an item: its own caption, else "10:00 - 11:30".
    QString zeittext(const Planereintrag &eintrag) const;

    // The selected span of empty cells (relative rows), or -1 when none.
    int auswahlposition() const { return m_auswahl.position; }
    int auswahlanfang() const { return m_auswahl.anfang; }
    int auswahlende() const { return m_auswahl.ende; }

    // Hooks: can an item be selected; can it stand at begin, end, position
    // (asked while it is dragged; a refused place is not taken and a refused
    // drop snaps back). An item's balloon hint: title and text.
    std::function<bool(const Planereintrag &)> kannWaehlen;
    std::function<bool(const Planereintrag &, int anfang, int ende, int position)> kannVerschieben;
    std::function<QPair<QString, QString>(const Planereintrag &)> ballonText;

    // The geometry as drawn: an item's rectangle in content coordinates (all
    // rows and positions, before scrolling), the header and sidebar included.
    QRect eintragsrechteck(const QString &schluessel) const;
    QRect zellrechteck(int position, int zeile) const;
    QSize inhaltsgroesse() const;
    // Whether the item was cut to the visible rows.
    bool abgeschnitten(const QString &schluessel) const;
    // The narrowest width at which an item can be read: its caption bar shows
    // the start time whole and its text the first word whole.
    int mindestbreite(const Planereintrag &eintrag) const;
    // What a drawn item shows: its caption bar's text as drawn (when it has
    // one), then the lines of its text that lie inside it as they are laid
    // out at its width; empty when the item is not drawn.
    QStringList gezeigteZeilen(const QString &schluessel) const;
    // An item alone at its time is drawn over its position's whole width,
    // however narrow: as itself, in its colour, showing as much as that width
    // holds (its balloon tells it whole). Overlapping items share their
    // position's width side by side, each at least as wide as it needs to be
    // read (mindestbreite); those that would be narrower are not drawn (they
    // get no rectangle) and a field "+N" stands for them, beside the others or
    // over the position's whole width when none can be read; its balloon names
    // them, and a click on it reports the position (mehrGeklickt).
    struct Mehrfeld
    {
        int position = 0;
        int anzahl = 0;
        QRect rechteck;           // content coordinates
        QStringList schluessel;   // the items it stands for
    };
    QList<Mehrfeld> mehrfelder() const { return m_mehr; }
    // The balloon of a field "+N": the count and a line for each item it stands for.
    QString mehrfeldHinweis(const Mehrfeld &feld) const;
    // An item on one line: its caption bar's text (when it has one) and its text without marks.
    QString eintragszeile(const Planereintrag &eintrag) const;

    // Paints the whole board (header, sidebar, cells, items) in content
    // coordinates on any painter: screen, image or printer.
    void zeichnen(QPainter &maler) const;
    QImage alsBild() const;
    // Prints the whole board scaled to one landscape page, job "Planungsdruck".
    void drucken(QPrinter &drucker) const;

signals:
    void eintragGewaehlt(const QString &schluessel);
    void zelleGeklickt(int position, int absoluteZeile);
    void spanneGewaehlt(int position, int vonAbsolut, int bisAbsolut);
    void zelleDoppelklick(int position, int vonAbsolut, int bisAbsolut);
    void zelleRechtsklick(int position, int absoluteZeile, const QPoint &bildschirm);
    void eintragRechtsklick(const QString &schluessel, const QPoint &bildschirm);
    void eintragDoppelklick(const QString &schluessel);
    void eintragVerschoben(const QString &schluessel, int anfang, int ende, int position, int anfangsdelta,
                           int positionsdelta);
    void eintragGroesseGeaendert(const QString &schluessel, int anfangsdelta, int endedelta);
    void kopfDoppelklick(int abschnitt);
    void kopfhoeheGeaendert(int hoehe);
    // a field "+N" clicked: its position and the items it stands for
    void mehrGeklickt(int position, const QStringList &schluessel = {});

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent *ereignis) override;
    void leaveEvent(QEvent *ereignis) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *ereignis) override;
    bool viewportEvent(QEvent *ereignis) override;
    // A new font lays the board out again: what an item needs to be read and
    // what the sidebar's labels need depend on it.
    void changeEvent(QEvent *ereignis) override;

private:
    struct Lage
    {
        QRect rechteck;
        bool obenAbgeschnitten = false;
        bool untenAbgeschnitten = false;
    };
    struct Auswahl
    {
        int position = -1;
        int anfang = -1;
        int ende = -1;
    };
    enum class Ziehart { Keine, Auswahl, Verschieben, Anfang, Ende, Kopf };

    void neuAuslegen();
    bool breitenVerteilen();
    void bildlaufAnpassen();
    int positionsx(int position) const;
    int positionBei(int x) const;  // -1 outside the positions
    int zeileBei(int y) const;     // relative row, clipped to the grid
    QPoint inhaltspunkt(const QPoint &viewportPunkt) const;
    QString eintragBei(const QPoint &inhalt) const;
    const Mehrfeld *mehrfeldBei(const QPoint &inhalt) const;
    const Planereintrag *kopfeintragBei(const QPoint &inhalt) const;
    int kopftitelhoehe() const;
    int titelbedarf() const;       // the height the captions need at the positions' widths
    int kopfueberhang(int kopfhoehe) const;
    int hoechsterStapel() const;
    QList<QRect> kopflagen() const;   // of each header item, in their order
    void kopfhoeheAnpassen();
    void zeichnenBereich(QPainter &maler, const QRect &sichtbar) const;
    // Where an item of that rectangle draws its caption bar, the caption's text and its text.
    struct Innenlage
    {
        QRect leiste;        // the caption bar; empty without one
        QRect beschriftung;  // the caption's text inside the bar
        QPoint bild;         // the image's top left
        int textlinks = 0;
        int textoben = 0;
        int textbreite = 0;
    };
    Innenlage innenlage(const Planereintrag &eintrag, const QRect &rechteck, const QFontMetrics &masse) const;
    QString beschriftungstext(const Planereintrag &eintrag) const;
    void eintragZeichnen(QPainter &maler, const Planereintrag &eintrag, const Lage &lage) const;
    QTextDocument *dokument(const Planereintrag &eintrag, int breite) const;
    void hinweisZeigen();
    void aktualisieren();

    // The sidebar's parts of a row: the hour's label (larger type) and the minutes' label.
    QRect stundenfeld(const QRect &zeile) const;
    QRect minutenfeld(const QRect &zeile) const;
    int seitenleistemindestens() const;

    int m_anfang = 28;
    int m_ende = 80;
    int m_zeilenhoehe = 20;
    bool m_passend = false;
    int m_seitenleiste = 49;
    int m_seitenleisteLesbar = -1;   // the width asked for by setSeitenleistenbreiteLesbar; -1 when set plainly
    int m_kopfhoehe = 80;
    QList<int> m_breiten{70};   // as set
    QList<int> m_wirksam{70};   // as drawn: the set widths spread over the planner's width
    QStringList m_titel{QString(), QString()};
    QColor m_grundfarbe{Qt::white};
    QHash<quint64, QColor> m_zellfarben;
    QList<Planereintrag> m_eintraege;
    QList<Planereintrag> m_kopfeintraege;
    int m_kopfhoeheOhneEintraege = 80;
    int m_titelbedarf = 0;
    int m_kopfversatz = 0;   // how far the header items are scrolled up
    QHash<QString, Lage> m_lagen;
    QList<Mehrfeld> m_mehr;
    mutable QHash<QString, std::shared_ptr<QTextDocument>> m_dokumente;
    // widths in m_breitenschrift: of a text's first word, of what a caption needs to show its start time
    mutable QHash<QString, qreal> m_wortbreiten;
    mutable QHash<QString, int> m_beschriftungsbreiten;
    mutable QFont m_breitenschrift;
    QString m_gewaehlt;
    int m_aktualisierung = 0;
    bool m_ausgelegt = false;

    // the gesture in progress
    Ziehart m_ziehart = Ziehart::Keine;
    QPoint m_druckpunkt;
    QString m_gezogen;
    Planereintrag m_vorZiehen;
    Auswahl m_auswahl;
    int m_auswahlStart = -1;
    bool m_auswahlBehalten = false;

    QTimer m_hinweistimer;
    QPoint m_hinweispunkt;
};
