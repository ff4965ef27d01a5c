#include "statistics/Chartdruck.h"

#include "common/Meldungen.h"
#include "data/Datenmenge.h"
#include "data/Feldtitel.h"
#include "data/Tools.h"
#include "data/Verbindung.h"
#include "statistics/Diagrammdaten.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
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
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

// "Bezeichnung, 12,5 %": the label with its share of the total, 0 % for a total of 0.
QString Markentext(const QString &bezeichnung, double wert, double gesamt)
{
    const double anteil = gesamt == 0 ? 0 : std::round(wert / gesamt * 1000) / 10;
    return bezeichnung + QStringLiteral(", ") + QLocale(QLocale::German).toString(anteil, 'g', 15)
           + QStringLiteral(" %");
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
        bezeichnungen << e->Bezeichnung;
        gesamt += werte.back();
    }

    if (Kreisdiagramm->isChecked()) {
        auto *reihe = new QPieSeries;
        for (int i = 0; i < werte.size(); ++i) {
            QPieSlice *stueck = reihe->append(Markentext(bezeichnungen.at(i), werte.at(i), gesamt), werte.at(i));
            stueck->setLabelVisible(true);
            stueck->setLabelArmLengthFactor(0.08);
        }
        Diagramm->addSeries(reihe);
        return;
    }
    auto *achse = new QBarCategoryAxis;
    auto *wertachse = new QValueAxis;
    Diagramm->addAxis(achse, Qt::AlignBottom);
    Diagramm->addAxis(wertachse, Qt::AlignLeft);
    if (Balkendiagramm->isChecked()) {
        // One set per point: each bar gets a colour of its own, the legend its mark.
        auto *reihe = new QBarSeries;
        for (int i = 0; i < werte.size(); ++i) {
            auto *satz = new QBarSet(Markentext(bezeichnungen.at(i), werte.at(i), gesamt));
            *satz << werte.at(i);
            reihe->append(satz);
        }
        reihe->setLabelsVisible(true);
        reihe->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        achse->append(titel.isEmpty() ? QStringLiteral(" ") : titel);
        Diagramm->addSeries(reihe);
        reihe->attachAxis(achse);
        reihe->attachAxis(wertachse);
    } else {
        auto *reihe = new QLineSeries;
        reihe->setName(YFeld->currentText());
        for (int i = 0; i < werte.size(); ++i)
            reihe->append(i, werte.at(i));
        achse->append(bezeichnungen);
        Diagramm->addSeries(reihe);
        reihe->attachAxis(achse);
        reihe->attachAxis(wertachse);
    }
    double hoechster = 0, niedrigster = 0;
    for (double w : werte) {
        hoechster = std::max(hoechster, w);
        niedrigster = std::min(niedrigster, w);
    }
    wertachse->setRange(niedrigster, hoechster == 0 ? 1 : hoechster * 1.1);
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
