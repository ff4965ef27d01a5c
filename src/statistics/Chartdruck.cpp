#include "statistics/Chartdruck.h"

#include "common/Meldungen.h"
#include "controls/Seitenplan.h"
#include "data/Datenmenge.h"
#include "data/Feldtitel.h"
#include "data/Tools.h"
#include "data/Verbindung.h"
#include "statistics/Diagrammdaten.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QRadioButton>
#include <QSaveFile>
#include <QStackedBarSeries>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// "Bezeichnung, 12,5 %": the label with its share of the total, 0 % for a total of 0.
QString Markentext(const QString &bezeichnung, double wert, double gesamt)
{
    const double anteil = gesamt == 0 ? 0 : std::round(wert / gesamt * 1000) / 10;
    return bezeichnung + QStringLiteral(", ") + QLocale(QLocale::German).toString(anteil, 'g', 15)
           + QStringLiteral(" %");
}

// Up to this many points each is named under its bar; more are told apart
// by the legend alone, their bars' values written upright up to the second
// number, and not at all beyond. A line names its points as far as they fit.
constexpr int kBenanntHoechstens = 12;
constexpr int kWerteHoechstens = 40;

// A slice below this share carries no mark on the pie: the marks of slices of
// at least this share stand far enough apart never to meet.
constexpr double kKleinsterMarkenanteil = 0.08;

// The chart's texts in the reports' typeface, as in Velmor's other PDFs.
QFont Diagrammschrift() { return Berichtsfont({9}); }

// The room a text takes on the chart, with at least the margin its text item
// keeps on each side.
constexpr double kTextrand = 4;
QSizeF Textgroesse(const QFont &schrift, const QString &text)
{
    const QFontMetricsF mass(schrift);
    return {mass.horizontalAdvance(text) + 2 * kTextrand, mass.height() + 2 * kTextrand};
}

// A category axis of Qt Charts gives each name at most its width divided by
// the number of its ticks (one more than its names), less this padding on
// either side, and cuts a longer name; the names also keep it from each other.
constexpr double kAchsenpolster = 4;

struct Achsenteilung
{
    QList<int> punkte;   // the points named, in order
    double rand = 0.5;   // in points: how far the axis reaches beyond the first and the last
};

// Which of the points of a line, their names `breiten` pixels wide, an X axis
// `breite` pixels wide names: the first, the last and every k-th between, for
// the smallest k at which each name stands whole and clear of its neighbours.
// The axis reaches far enough beyond the outer points for their names to stand
// inside it. None when not even the first and the last fit.
Achsenteilung Achseteilen(const QList<double> &breiten, double breite)
{
    Achsenteilung teilung;
    const int n = int(breiten.size());
    if (n == 0)
        return teilung;
    const double halb = std::max(breiten.first(), breiten.last()) / 2 + kAchsenpolster;
    if (breite > 2 * halb)
        teilung.rand = std::max(teilung.rand, halb * (n - 1) / (breite - 2 * halb));
    const double abstand = breite / (n - 1 + 2 * teilung.rand);   // from one point to the next
    const auto frei = [&](int a, int b) {
        return (b - a) * abstand >= (breiten.at(a) + breiten.at(b)) / 2 + 2 * kAchsenpolster;
    };
    for (int k = 1; k < std::max(n, 2); ++k) {
        QList<int> punkte;
        for (int i = 0; i < n - 1; i += k)
            punkte << i;
        if (punkte.size() > 1 && !frei(punkte.last(), n - 1))
            punkte.removeLast();   // too close to the last
        punkte << n - 1;
        const double platz = breite / double(punkte.size() + 1) - 2 * kAchsenpolster;
        bool passt = true;
        for (int j = 0; j < punkte.size() && passt; ++j)
            passt = breiten.at(punkte.at(j)) <= platz && (j == 0 || frei(punkte.at(j - 1), punkte.at(j)));
        if (passt) {
            teilung.punkte = punkte;
            break;
        }
    }
    return teilung;
}

// Qt Charts draws a pie's outside mark at the end of an arm that starts this
// far beyond the pie's edge in the middle of its slice.
constexpr double kArmabstand = 5;

// Whether the mark of the slice, of the given size, stands whole inside the
// plot area of size `flaeche`, placed as Qt Charts places it: level with the
// end of its arm, to the right of it on the pie's right half and to the left
// on its left half, the arm turned away from pointing straight down.
bool Markepasst(const QPieSeries &reihe, const QPieSlice &stueck, const QSizeF &flaeche, const QSizeF &marke)
{
    const auto weg = [](double grad, double laenge) {
        return QPointF(std::sin(qDegreesToRadians(grad)) * laenge, -std::cos(qDegreesToRadians(grad)) * laenge);
    };
    const double radius = std::min(flaeche.width(), flaeche.height()) / 2 * reihe.pieSize();
    const QPointF mitte(flaeche.width() * reihe.horizontalPosition(), flaeche.height() * reihe.verticalPosition());
    const double winkel = stueck.startAngle() + stueck.angleSpan() / 2;
    double arm = std::fmod(winkel, 360);
    if (arm < 0)
        arm += 360;
    if (arm > 170 && arm < 180)
        arm = 170;
    else if (arm > 180 && arm < 190)
        arm = 190;
    const QPointF ende = mitte + weg(winkel, radius + kArmabstand) + weg(arm, radius * stueck.labelArmLengthFactor());
    const QRectF feld(QPointF(arm < 180 ? ende.x() : ende.x() - marke.width(), ende.y() - marke.height()), marke);
    return QRectF(QPointF(0, 0), flaeche).adjusted(1, 1, -1, -1).contains(feld);
}

// The value axis counts in whole steps of 1, 2 or 5 times a power of ten, at
// most eight of them, from 0 (or below the lowest value) to above the
// highest, with room for the marks; the numbers as written in German.
void Wertachseteilen(QValueAxis &achse, const QList<double> &werte)
{
    double hoechster = 0, niedrigster = 0;
    for (double w : werte) {
        hoechster = std::max(hoechster, w);
        niedrigster = std::min(niedrigster, w);
    }
    const double oben = hoechster * 1.1, spanne = std::max(1.0, oben - niedrigster);
    double schritt = 1;
    for (double basis = 1; schritt * 8 < spanne; basis *= 10)
        for (const double faktor : {1, 2, 5}) {
            schritt = basis * faktor;
            if (schritt * 8 >= spanne)
                break;
        }
    achse.setTickType(QValueAxis::TicksDynamic);
    achse.setTickAnchor(0);
    achse.setTickInterval(schritt);
    achse.setRange(std::floor(niedrigster / schritt) * schritt, std::max(1.0, std::ceil(oben / schritt)) * schritt);
    achse.setLabelFormat(QStringLiteral("%.0f"));
}

QToolButton *Werkzeugknopf(QWidget *eltern, const QString &name, const QString &hinweis, QStyle::StandardPixmap bild)
{
    auto *k = new QToolButton(eltern);
    k->setObjectName(name);
    k->setToolTip(hinweis);
    k->setText(hinweis);
    k->setIcon(eltern->style()->standardIcon(bild));
    k->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return k;
}

} // namespace

Tchartdruck::Tchartdruck(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("chartdruck"));
    setWindowTitle(QStringLiteral("Datendiagramm"));
    resize(1000, 700);

    SchliessenButton = Werkzeugknopf(this, QStringLiteral("SchliessenButton"), QStringLiteral("Fenster schließen"),
                                     QStyle::SP_DialogCloseButton);
    DruckenButton = Werkzeugknopf(this, QStringLiteral("DruckenButton"), QStringLiteral("Liste drucken"),
                                  QStyle::SP_FileDialogDetailedView);
    BildButton = Werkzeugknopf(this, QStringLiteral("BildButton"), QStringLiteral("Als Bild speichern"),
                               QStyle::SP_DialogSaveButton);
    PdfButton = Werkzeugknopf(this, QStringLiteral("PdfButton"), QStringLiteral("Als PDF speichern"),
                              QStyle::SP_DialogSaveButton);
    auto *werkzeuge = new QHBoxLayout;
    for (QToolButton *k : {SchliessenButton, DruckenButton, BildButton, PdfButton})
        werkzeuge->addWidget(k);
    werkzeuge->addStretch();

    Diagrammtitel = new QLineEdit(this);
    Diagrammtitel->setObjectName(QStringLiteral("Diagrammtitel"));
    auto *typ = new QGroupBox(QStringLiteral("Diagrammtyp:"), this);
    auto *typzeile = new QHBoxLayout(typ);
    Kreisdiagramm = new QRadioButton(QStringLiteral("Kreisdiagramm"), typ);
    Kreisdiagramm->setObjectName(QStringLiteral("Kreisdiagramm"));
    Kreisdiagramm->setChecked(true);
    Balkendiagramm = new QRadioButton(QStringLiteral("Balkendiagramm"), typ);
    Balkendiagramm->setObjectName(QStringLiteral("Balkendiagramm"));
    Liniendiagramm = new QRadioButton(QStringLiteral("Liniendiagramm"), typ);
    Liniendiagramm->setObjectName(QStringLiteral("Liniendiagramm"));
    for (QRadioButton *r : {Kreisdiagramm, Balkendiagramm, Liniendiagramm})
        typzeile->addWidget(r);
    Legende = new QCheckBox(QStringLiteral("Legende sichtbar"), this);
    Legende->setObjectName(QStringLiteral("Legende"));
    Legende->setChecked(true);
    XFeld = new QComboBox(this);
    XFeld->setObjectName(QStringLiteral("XFeld"));
    YFeld = new QComboBox(this);
    YFeld->setObjectName(QStringLiteral("YFeld"));
    Zusammenfassungwahl = new QComboBox(this);
    Zusammenfassungwahl->setObjectName(QStringLiteral("Zusammenfassung"));
    Zusammenfassungwahl->addItems(Zusammenfassungen());
    Zusammenfassungwahl->setCurrentIndex(-1);
    Zusammenfassunglabel = new QLabel(QStringLiteral("Zusammenfassung Y:"), this);
    Zusammenfassungwahl->setEnabled(false);
    Zusammenfassunglabel->setEnabled(false);

    auto *einstellungen = new QFormLayout;
    einstellungen->addRow(QStringLiteral("Diagrammtitel:"), Diagrammtitel);
    einstellungen->addRow(typ);
    einstellungen->addRow(Legende);
    einstellungen->addRow(QStringLiteral("Feld für die X-Achse:"), XFeld);
    einstellungen->addRow(QStringLiteral("Feld für die Y-Achse:"), YFeld);
    einstellungen->addRow(Zusammenfassunglabel, Zusammenfassungwahl);

    Diagramm = new QChart;
    Diagramm->setTheme(QChart::ChartThemeLight);
    Diagramm->setLocale(QLocale(QLocale::German, QLocale::Germany));
    Diagramm->setLocalizeNumbers(true);
    Diagramm->setTitleFont(Berichtsfont({12, true}));
    // At the side, one entry a line: each label has the width it needs.
    Diagramm->legend()->setAlignment(Qt::AlignRight);
    Diagramm->legend()->setFont(Diagrammschrift());
    Diagramm->legend()->setShowToolTips(true);
    connect(Diagramm, &QChart::plotAreaChanged, this, &Tchartdruck::beschriftungenEinpassen);
    Ansicht = new QChartView(Diagramm, this);
    Ansicht->setObjectName(QStringLiteral("Ansicht"));
    Ansicht->setRenderHint(QPainter::Antialiasing);

    auto *unten = new QHBoxLayout;
    unten->addLayout(einstellungen);
    unten->addWidget(Ansicht, 1);
    auto *haupt = new QVBoxLayout(this);
    haupt->addLayout(werkzeuge);
    haupt->addLayout(unten, 1);

    connect(Diagrammtitel, &QLineEdit::textChanged, this,
            [this](const QString &text) { Diagramm->setTitle(QString(text).replace(u'\n', u' ')); });
    for (QRadioButton *r : {Kreisdiagramm, Balkendiagramm, Liniendiagramm})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                makechart();
        });
    connect(Legende, &QCheckBox::toggled, this, [this] { makechart(); });
    connect(YFeld, &QComboBox::currentIndexChanged, this, [this] { makechart(); });
    connect(Zusammenfassungwahl, &QComboBox::currentIndexChanged, this, [this] { makechart(); });
    connect(XFeld, &QComboBox::currentIndexChanged, this, [this] { xFeldRegel(false); });
    connect(SchliessenButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(DruckenButton, &QToolButton::clicked, this, &Tchartdruck::drucken);
    connect(BildButton, &QToolButton::clicked, this, [this] { speichern(false); });
    connect(PdfButton, &QToolButton::clicked, this, [this] { speichern(true); });
}

Tchartdruck::~Tchartdruck() = default;

void Tchartdruck::felderFuellen()
{
    gestartet = true;
    m_fuellt = true;
    XFeld->clear();
    YFeld->clear();
    const Diagrammfelder felder = dbsource ? Diagrammfelderlesen(*dbsource) : Diagrammfelder{{}, {kAnzahl}};
    // The fields by their titles; each entry keeps its field name.
    if (dbsource)
        for (const Feldangebot &angebot : Feldangebote(*dbsource, felder.x))
            XFeld->addItem(angebot.titel, angebot.feld);
    YFeld->addItem(QStringLiteral("Anzahl der Einträge"), kAnzahl);
    QStringList zahlen = felder.y;
    zahlen.removeAll(kAnzahl);
    if (dbsource)
        for (const Feldangebot &angebot : Feldangebote(*dbsource, zahlen))
            YFeld->addItem(angebot.titel, angebot.feld);
    const auto waehlen = [](QComboBox *wahl, const QString &feld) {
        const int i = wahl->findData(feld, Qt::UserRole, Qt::MatchFixedString);   // without regard to case
        if (i >= 0)
            wahl->setCurrentIndex(i);
    };
    waehlen(XFeld, xvalue);
    waehlen(YFeld, yvalue);
    m_fuellt = false;
    xFeldRegel(true);
}

void Tchartdruck::xFeldRegel(bool datum)
{
    if (m_fuellt)
        return;
    const bool zeitpunkt = dbsource && Zeitpunktfeld(*dbsource, XFeld->currentData().toString());
    Zusammenfassungwahl->setEnabled(zeitpunkt);
    Zusammenfassunglabel->setEnabled(zeitpunkt);
    if (zeitpunkt && datum) {
        const QSignalBlocker still(Zusammenfassungwahl);
        Zusammenfassungwahl->setCurrentIndex(int(Zusammenfassung::Datum));
    }
    makechart();
}

void Tchartdruck::makechart()
{
    if (m_fuellt)
        return;
    if (!gestartet) {
        felderFuellen();
        return;
    }
    Diagrammtitel->setText(titel);
    Diagramm->removeAllSeries();
    for (QAbstractAxis *achse : Diagramm->axes()) {
        Diagramm->removeAxis(achse);
        delete achse;
    }
    Diagramm->legend()->setVisible(Legende->isChecked());
    const QString xfeld = XFeld->currentData().toString(), yfeld = YFeld->currentData().toString();
    if (xfeld.isEmpty() || yfeld.isEmpty() || !dbsource)
        return;

    std::optional<Zusammenfassung> zusammenfassung;
    if (Zusammenfassungwahl->isEnabled() && Zusammenfassungwahl->currentIndex() >= 0)
        zusammenfassung = Zusammenfassung(Zusammenfassungwahl->currentIndex());
    TListe liste;
    try {
        liste = Diagrammpunktelesen(*dbsource, xfeld, yfeld, zusammenfassung);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Die Daten des Diagramms konnten nicht gelesen werden.\n") + fehler.text());
        return;
    }
    const bool anzahl = yfeld == kAnzahl;
    QList<double> werte;
    QStringList bezeichnungen;
    double gesamt = 0;
    for (const auto &e : liste.L) {
        werte << (anzahl ? e->Anzahl : e->Wert);
        // An empty value's label as an empty text, not a null one: the category
        // axis drops a null category, and the names under the bars would shift.
        bezeichnungen << (e->Bezeichnung.isNull() ? QStringLiteral("") : e->Bezeichnung);
        gesamt += werte.back();
    }

    if (Kreisdiagramm->isChecked()) {
        // Each slice's label and share stand in the legend; on the pie only the
        // slices large enough that their marks cannot meet carry one, where it
        // stands whole (beschriftungenEinpassen).
        auto *reihe = new QPieSeries;
        reihe->setPieSize(0.6);
        for (int i = 0; i < werte.size(); ++i) {
            QPieSlice *stueck = reihe->append(Markentext(bezeichnungen.at(i), werte.at(i), gesamt), werte.at(i));
            stueck->setLabelArmLengthFactor(0.08);
            stueck->setLabelFont(Diagrammschrift());
        }
        Diagramm->addSeries(reihe);
        beschriftungenEinpassen();
        return;
    }
    auto *wertachse = new QValueAxis;
    wertachse->setLabelsFont(Diagrammschrift());
    Diagramm->addAxis(wertachse, Qt::AlignLeft);
    if (Balkendiagramm->isChecked()) {
        auto *achse = new QBarCategoryAxis;
        achse->setLabelsFont(Diagrammschrift());
        Diagramm->addAxis(achse, Qt::AlignBottom);
        const bool benannt = werte.size() <= kBenanntHoechstens;
        achse->setLabelsVisible(benannt);
        // One set per point, each bar in a colour of its own with its label and
        // share in the legend; named points stacked, so that each set fills only
        // its own category.
        QAbstractBarSeries *reihe = benannt ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries) : new QBarSeries;
        for (int i = 0; i < werte.size(); ++i) {
            auto *satz = new QBarSet(Markentext(bezeichnungen.at(i), werte.at(i), gesamt));
            if (benannt)
                satz->append(QList<qreal>(i, 0));
            *satz << werte.at(i);
            satz->setLabelFont(Diagrammschrift());
            satz->setLabelColor(Diagramm->legend()->labelColor());   // above the bar, on the background
            reihe->append(satz);
        }
        reihe->setBarWidth(0.8);
        reihe->setLabelsVisible(werte.size() <= kWerteHoechstens);
        reihe->setLabelsAngle(benannt ? 0 : -90);
        reihe->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        achse->append(benannt ? bezeichnungen : QStringList{YFeld->currentText()});
        Diagramm->addSeries(reihe);
        reihe->attachAxis(achse);
        reihe->attachAxis(wertachse);
    } else {
        // The points named under themselves, as many as fit (beschriftungenEinpassen).
        auto *achse = new QCategoryAxis;
        achse->setLabelsFont(Diagrammschrift());
        achse->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        Diagramm->addAxis(achse, Qt::AlignBottom);
        auto *reihe = new QLineSeries;
        reihe->setName(YFeld->currentText());
        for (int i = 0; i < werte.size(); ++i)
            reihe->append(i, werte.at(i));
        Diagramm->addSeries(reihe);
        reihe->attachAxis(achse);
        reihe->attachAxis(wertachse);
        m_punktnamen = bezeichnungen;
    }
    Wertachseteilen(*wertachse, werte);
    beschriftungenEinpassen();
}

void Tchartdruck::beschriftungenEinpassen()
{
    const QSizeF flaeche = Diagramm->plotArea().size();
    const QList<QAbstractSeries *> reihen = Diagramm->series();
    if (reihen.isEmpty() || flaeche.isEmpty())
        return;
    if (auto *kreis = qobject_cast<QPieSeries *>(reihen.first())) {
        for (QPieSlice *stueck : kreis->slices())
            stueck->setLabelVisible(stueck->percentage() >= kKleinsterMarkenanteil
                                    && Markepasst(*kreis, *stueck, flaeche,
                                                  Textgroesse(stueck->labelFont(), stueck->label())));
        return;
    }
    auto *achse = qobject_cast<QCategoryAxis *>(Diagramm->axes(Qt::Horizontal).value(0));
    if (!achse || !qobject_cast<QLineSeries *>(reihen.first()))
        return;
    QList<double> breiten;
    for (const QString &name : std::as_const(m_punktnamen))
        breiten << Textgroesse(achse->labelsFont(), name).width();
    const Achsenteilung teilung = Achseteilen(breiten, flaeche.width());
    QStringList namen;
    for (const int i : teilung.punkte)
        namen << m_punktnamen.at(i);
    if (namen == achse->categoriesLabels() && achse->startValue() == -teilung.rand)
        return;   // laid out as it stands: no new layout
    for (const QString &name : achse->categoriesLabels())
        achse->remove(name);
    achse->setStartValue(-teilung.rand);
    for (const int i : teilung.punkte)
        achse->append(m_punktnamen.at(i), i);
    achse->setRange(-teilung.rand, m_punktnamen.size() - 1 + teilung.rand);
}

bool Tchartdruck::zeichnen(QPrinter &drucker)
{
    drucker.setPageOrientation(QPageLayout::Landscape);
    QPainter maler;
    if (!maler.begin(&drucker))
        return false;
    Ansicht->render(&maler, QRectF(QPointF(0, 0), drucker.pageLayout().paintRectPixels(drucker.resolution()).size()));
    return maler.end();
}

bool Tchartdruck::bildSchreiben(const QString &datei)
{
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly) || !Ansicht->grab().save(&ziel, "PNG") || !ziel.commit()) {
        Meldungen::fehler(QStringLiteral("Das Bild konnte nicht gespeichert werden.\n") + ziel.errorString());
        return false;
    }
    return true;
}

bool Tchartdruck::pdfSchreiben(const QString &datei)
{
    QSaveFile ziel(datei);
    bool geschrieben = ziel.open(QIODevice::WriteOnly);
    if (geschrieben) {
        QPdfWriter pdf(&ziel);
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setTitle(Diagrammtitel->text());
        QPainter maler;
        geschrieben = maler.begin(&pdf);
        if (geschrieben) {
            Ansicht->render(&maler, QRectF(QPointF(0, 0), pdf.pageLayout().paintRectPixels(pdf.resolution()).size()));
            geschrieben = maler.end();
        }
    }
    if (!geschrieben || !ziel.commit()) {
        Meldungen::fehler(QStringLiteral("Die PDF-Datei konnte nicht gespeichert werden.\n") + ziel.errorString());
        return false;
    }
    return true;
}

void Tchartdruck::drucken()
{
    QPrinter drucker(QPrinter::HighResolution);
    const QString name = Ausgabedruckername();
    if (!name.isEmpty())
        drucker.setPrinterName(name);
    if (Meldungen::druckerEinrichten(this, drucker) && !zeichnen(drucker))
        Meldungen::fehler(QStringLiteral("Das Diagramm konnte nicht gedruckt werden."));
}

void Tchartdruck::speichern(bool pdf)
{
    const QString datei = Meldungen::dateiSpeichern(
        this, pdf ? QStringLiteral("Als PDF speichern") : QStringLiteral("Als Bild speichern"), {},
        pdf ? QStringLiteral("PDF-Dateien (*.pdf)") : QStringLiteral("PNG-Bilder (*.png)"));
    if (datei.isEmpty())
        return;
    pdf ? pdfSchreiben(datei) : bildSchreiben(datei);
}
