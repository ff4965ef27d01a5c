/*
 * Previews, prints and exports reports, and runs long changes to the database under a progress
 * window. A Berichtsauftrag is first turned into an Ausgabeauftrag, so both kinds of report take
 * the same path. Ausgabefortschritt supplies the callback that carries progress out of the work
 * and the user's cancel back into it. Report output returns its failure as a text for
 * fehlerMelden(), while Aenderungmitfortschritt() relies on exceptions to leave the transaction
 * early.
 */
#include "controls/TDruckvorschau.h"

#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Uhr.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "data/Verbindung.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPrintDialog>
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
    // An empty name leaves QPrinter on the printer it chose itself. The page set-up follows
    // afterwards, so that it applies to the printer finally in use.
    const QString name = Ausgabedruckername();
    if (!name.isEmpty())
        printer()->setPrinterName(name);
    m_auftrag.seiteeinrichten(*printer());
    // QPrintPreviewDialog offers no access to its inner widgets, so they are searched by type.
    // Either may be missing: m_vorschau and m_pdf then stay null, and their users must check for
    // that.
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
    // Sets the clock at once; the timer's first tick comes only after a second.
    uhrStellen();

    // The preview can ask for its pages again, for example after a change of orientation. Each
    // request draws the report anew from m_auftrag, which therefore has to live as long as the
    // dialog.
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

// Qt keeps override cursors on a stack, so nested Sanduhr objects work as long as each constructor
// is matched by its destructor; this is why the class cannot be copied.
Sanduhr::Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Sanduhr::~Sanduhr() { QApplication::restoreOverrideCursor(); }

Ausgabefortschritt::Ausgabefortschritt(QWidget *eltern, const QString &text)
    : m_fenster(text, QStringLiteral("Abbrechen"), 0, 0, eltern)
{
    m_fenster.setWindowTitle(Meldungen::standardtitel());
    m_fenster.setWindowModality(Qt::WindowModal);
    m_fenster.setMinimumDuration(1500);
    // Reaching the maximum must not reset or close the window, since work may continue after a
    // report of 100 percent. It goes away with this object.
    m_fenster.setAutoReset(false);
    m_fenster.setAutoClose(false);
}

Fortschritt Ausgabefortschritt::rueckruf()
{
    // The callback holds a pointer to this object and must not be called after its end.
    return [this](qint64 erledigt, qint64 gesamt) {
        // The window counts in thousandths, so that any number of rows fits.
        m_fenster.setMaximum(1000);
        // For example, 250 of 2000 rows give 125. An unknown total gives 0, and a count beyond the
        // total stays at 1000. As the window is modal, setValue also processes events, which lets
        // a click on "Abbrechen" arrive before wasCanceled() is asked.
        m_fenster.setValue(gesamt > 0 ? int(qMin<qint64>(1000, erledigt * 1000 / gesamt)) : 0);
        return !m_fenster.wasCanceled();
    };
}

namespace {

// Derived from std::exception, so the catch in Aenderungmitfortschritt() treats a cancel like an
// error.
class Abgebrochen : public std::runtime_error
{
public:
    Abgebrochen() : std::runtime_error("Der Vorgang wurde abgebrochen.") {}
};

} // namespace

void Fortschrittmelden(const Fortschritt &fortschritt, qint64 erledigt, qint64 gesamt)
{
    // An empty callback means that nobody is watching, and the work goes on.
    if (fortschritt && !fortschritt(erledigt, gesamt))
        throw Abgebrochen();
}

bool Aenderungmitfortschritt(QWidget *eltern, Verbindung &verbindung, const QString &text, const QString &fehlertext,
                             const std::function<void(const Fortschritt &)> &aenderung)
{
    try {
        // Both objects belong inside the try block: an exception destroys the transaction first,
        // then the progress window with its hourglass, and only then does the message appear.
        Ausgabefortschritt fortschritt(eltern, text);
        Transaktion transaktion(verbindung);
        aenderung(fortschritt.rueckruf());
        // Reached only when the change has returned without an exception. A cancel that no
        // progress report has picked up by then has no effect.
        transaktion.abschliessen();
    } catch (const std::exception &fehler) {
        Meldungen::fehler((Ausgangoffen(fehler) ? QString() : fehlertext + QStringLiteral("\n\n"))
                          + QString::fromUtf8(fehler.what()));
        return false;
    }
    return true;
}

namespace Gitterausgabefenster {

QString speicherdatei(QWidget *eltern, const QString &filter, const QString &endung)
{
    QString datei = Meldungen::dateiSpeichern(eltern, QStringLiteral("Speichern unter"), {}, filter);
    // "Liste" becomes "Liste.pdf" for the ending "pdf", while "Liste.txt" stays as it is.
    if (!datei.isEmpty() && QFileInfo(datei).suffix().isEmpty())
        datei += QLatin1Char('.') + endung;
    return datei;
}

void fehlerMelden(const QString &fehler)
{
    if (!fehler.isEmpty())
        Meldungen::fehler(fehler);
}

void geschriebenMelden(QWidget *eltern, const QString &datei)
{
    const QString text = QStringLiteral("Gespeichert unter %1").arg(QDir::toNativeSeparators(datei));
    // A null parent has no window to search and leads to the message box as well.
    if (QStatusBar *leiste = eltern ? eltern->window()->findChild<QStatusBar *>() : nullptr)
        leiste->showMessage(text);
    else
        Meldungen::info(text);
}

bool drucken(QWidget *eltern, const Ausgabeauftrag &auftrag, bool seitenansicht, bool einrichtung)
{
    // The preview prints from its own dialog, so `einrichtung` plays no part here, and the result
    // tells only whether the dialog was accepted.
    if (seitenansicht) {
        TDruckvorschau vorschau(auftrag, eltern);
        return Meldungen::zeigeModal(vorschau) == QDialog::Accepted;
    }
    QPrinter drucker(QPrinter::HighResolution);
    const QString name = Ausgabedruckername();
    if (!name.isEmpty())
        drucker.setPrinterName(name);
    // Comes before the dialogs, which work on this same printer object, so that the user's choices
    // there are not overwritten.
    auftrag.seiteeinrichten(drucker);
    if (einrichtung) {
        if (!Meldungen::druckerEinrichten(eltern, drucker))
            return false;
    } else {
        QPrintDialog dialog(&drucker, eltern);
        if (Meldungen::zeigeModal(dialog) != QDialog::Accepted)
            return false;
    }
    // Created after the dialogs, so that the hourglass covers the drawing only.
    Ausgabefortschritt fortschritt(eltern, QStringLiteral("Die Liste wird gedruckt ..."));
    QString fehler;
    const bool gedruckt = auftrag.zeichnen(drucker, fortschritt.rueckruf(), &fehler);
    fehlerMelden(fehler);
    return gedruckt;
}

bool drucken(QWidget *eltern, const Berichtsauftrag &auftrag, bool seitenansicht, bool einrichtung)
{
    return drucken(eltern, Ausgabeauftragfuer(auftrag), seitenansicht, einrichtung);
}

bool pdfSchreiben(QWidget *eltern, const Ausgabeauftrag &auftrag, const QString &datei)
{
    Ausgabefortschritt fortschritt(eltern, QStringLiteral("Die PDF-Datei wird geschrieben ..."));
    QString fehler;
    // Only a failure shows a message here; announcing success is left to the caller.
    const bool geschrieben = Alspdfschreiben(datei, auftrag, fortschritt.rueckruf(), &fehler);
    fehlerMelden(fehler);
    return geschrieben;
}

bool pdfSchreiben(QWidget *eltern, const Berichtsauftrag &auftrag, const QString &datei)
{
    return pdfSchreiben(eltern, Ausgabeauftragfuer(auftrag), datei);
}

} // namespace Gitterausgabefenster
