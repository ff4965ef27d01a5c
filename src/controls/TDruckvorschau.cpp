#include "controls/TDruckvorschau.h"

#include "common/Formate.h"
#include "common/Uhr.h"
#include "controls/Brixelgitter.h"
#include "data/Tools.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

TDruckvorschau::TDruckvorschau(const Berichtsauftrag &auftrag, QWidget *eltern)
    : TDruckvorschau(Ausgabeauftragfuer(auftrag), eltern)
{
}

TDruckvorschau::TDruckvorschau(Ausgabeauftrag auftrag, QWidget *eltern)
    : QPrintPreviewDialog(eltern), m_auftrag(std::move(auftrag))
{
    setWindowTitle(QStringLiteral("Druckvorschau"));
    const QString name = Ausgabedruckername();
    if (!name.isEmpty())
        printer()->setPrinterName(name);
    m_auftrag.seiteeinrichten(*printer());
    m_vorschau = findChild<QPrintPreviewWidget *>();
    if (auto *leiste = findChild<QToolBar *>()) {
        m_pdf = leiste->addAction(QStringLiteral("PDF"));
        m_pdf->setObjectName(QStringLiteral("pdfexport"));
        m_pdf->setToolTip(QStringLiteral("Als PDF-Datei speichern"));
        connect(m_pdf, &QAction::triggered, this, &TDruckvorschau::pdfSpeichern);
    }

    auto *leiste = new QStatusBar(this);
    m_uhr = new QLabel(leiste);
    m_seite = new QLabel(leiste);
    leiste->addWidget(m_uhr);
    leiste->addWidget(m_seite, 1);
    if (layout())
        layout()->addWidget(leiste);
    auto *takt = new QTimer(this);
    auto uhrStellen = [this] { m_uhr->setText(Datumtext(Heute()) + QStringLiteral(", ") + Zeittext(Jetzt().time())); };
    connect(takt, &QTimer::timeout, this, uhrStellen);
    takt->start(1000);
    uhrStellen();

    connect(this, &QPrintPreviewDialog::paintRequested, this, &TDruckvorschau::zeichnen);
    if (m_vorschau)
        connect(m_vorschau, &QPrintPreviewWidget::previewChanged, this, &TDruckvorschau::seiteAnzeigen);
}

void TDruckvorschau::zeichnen(QPrinter *drucker)
{
    Ausgabefortschritt fortschritt(this, QStringLiteral("Die Seitenansicht wird aufgebaut ..."));
    QString fehler;
    m_auftrag.zeichnen(*drucker, fortschritt.rueckruf(), &fehler);
    Gitterausgabefenster::fehlerMelden(fehler);
}

QString TDruckvorschau::seitentext() const
{
    if (!m_vorschau)
        return {};
    return QStringLiteral("Seite %1 von %2").arg(m_vorschau->currentPage()).arg(m_vorschau->pageCount());
}

void TDruckvorschau::seiteAnzeigen() { m_seite->setText(seitentext()); }

void TDruckvorschau::pdfSpeichern()
{
    const QString datei =
        Gitterausgabefenster::speicherdatei(this, QStringLiteral("PDF-Datei (*.pdf)"), QStringLiteral("pdf"));
    if (!datei.isEmpty())
        Gitterausgabefenster::pdfSchreiben(this, m_auftrag, datei);
}
