#pragma once
// A panel that paints its whole area as a colour gradient — or as two, one
// on each half (the mirror half) — and its caption over it. Used as header
// strip and background of windows.

#include "common/Farben.h"
#include "controls/TMSStil.h"

#include <QColor>
#include <QList>
#include <QWidget>

// One band of a gradient: the stretch [von, bis) along the gradient's
// direction, in one colour.
struct Farbband
{
    int von = 0;
    int bis = 0;
    QColor farbe;

    bool operator==(const Farbband &) const = default;
};

// The 128 bands of a gradient from `anfang` to `ende` (exclusive) and from
// colour `von` to colour `bis`: band i starts at anfang + round(i * h), h =
// (ende - anfang) / 128, reaches trunc(h) + 1 further (cut at `ende`), and
// has each colour component von + round(i * (bis - von) / 128); rounding
// takes halves to the even neighbour. The last band stops one step short of
// `bis`. Bands of a short stretch overlap or are empty.
QList<Farbband> Farbverlaufsbaender(int anfang, int ende, const QColor &von, const QColor &bis);

class TShader : public QWidget, public ITMSStyle
{
    Q_OBJECT
    Q_PROPERTY(quint32 FromColor READ FromColor WRITE setFromColor)
    Q_PROPERTY(quint32 ToColor READ ToColor WRITE setToColor)
    Q_PROPERTY(quint32 FromColorMirror READ FromColorMirror WRITE setFromColorMirror)
    Q_PROPERTY(quint32 ToColorMirror READ ToColorMirror WRITE setToColorMirror)
    Q_PROPERTY(quint16 Steps READ Steps WRITE setSteps)
    Q_PROPERTY(bool Direction READ Direction WRITE setDirection)
    Q_PROPERTY(QString Version READ Version)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    explicit TShader(QWidget *eltern = nullptr);

    // Start and end colour of the (first) gradient.
    TColor FromColor() const { return m_fromColor; }
    void setFromColor(TColor farbe);
    TColor ToColor() const { return m_toColor; }
    void setToColor(TColor farbe);
    // Colours of the second half; FromColorMirror clNone: one gradient over the whole area.
    TColor FromColorMirror() const { return m_fromColorMirror; }
    void setFromColorMirror(TColor farbe);
    TColor ToColorMirror() const { return m_toColorMirror; }
    void setToColorMirror(TColor farbe);
    // Kept for the panels that set it; the painting always uses 128 bands.
    quint16 Steps() const { return m_steps; }
    void setSteps(quint16 schritte);
    // false: colours change from top to bottom (halves above and below);
    // true: from left to right (halves left and right).
    bool Direction() const { return m_direction; }
    void setDirection(bool waagerecht);

    QString Caption() const { return m_caption; }
    void setCaption(const QString &text);
    // Horizontal placement of the caption: left, right or centred (the default).
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment ausrichtung);

    virtual int GetVersionNr() const;
    // "1.4.1.0": the four bytes of GetVersionNr from the highest.
    QString Version() const;

    void SetComponentStyle(TTMSStyle AStyle) override;

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    void aendern(TColor &feld, TColor farbe);

    TColor m_fromColor = clBlue;
    TColor m_toColor = clBlack;
    TColor m_fromColorMirror = clNone;
    TColor m_toColorMirror = clNone;
    quint16 m_steps = 20;
    bool m_direction = false;
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
};
