#include "tours/Fuehrung.h"

#include "common/Meldungen.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "tours/Buchungsnummern.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFuehrungen::TFuehrungen(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Fuehrungen"));
    setWindowTitle(QStringLiteral("Führung bearbeiten"));
    schliessenButton = new QPushButton(QStringLiteral("schließen"), this);
    schliessenButton->setObjectName(QStringLiteral("schliessenButton"));
    auto *spalte = new QVBoxLayout(this);
    spalte->addWidget(schliessenButton);
    connect(schliessenButton, &QPushButton::clicked, this, &QDialog::close);
}

TFuehrungen::~TFuehrungen() = default;

void TFuehrungen::preisberechnen(bool, bool) {}

void TFuehrungen::themenlaengesetzen() {}

void TFuehrungen::closeEvent(QCloseEvent *ereignis)
{
    abbruch = false;
    ereignis->accept();
}

namespace {

Fuehrungsfensterergebnis oeffnen(int fuehrung, bool neu, const QString &buchungsnr, QWidget *oeffner)
{
    Fuehrungsfensterergebnis ergebnis;
    ergebnis.neu = neu;
    datenbank->FuehrungenSplitfueralleuebernehmen = false;
    Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable;
    if (kontakte->active())
        kontakte->cancelRange();
    Tabelle *f = datenbank->Fuehrungen;
    if (!f->active())
        f->open();
    f->cancelRange();
    f->setIndexFieldNames(QStringLiteral("Zaehler"));
    if (!f->locate(QStringLiteral("zaehler"), fuehrung))
        return ergebnis;
    ergebnis.zaehler = fuehrung;
    const Fuehrungsstand stand = Fuehrungsstandlesen();

    TFuehrungen fenster;
    if (neu) {
        fenster.neu = true;
        fenster.preisberechnen(true, true);
    }
    const bool verstecken = oeffner && oeffner->isVisible();
    if (verstecken)
        oeffner->hide();
    Meldungen::zeigeModal(fenster);
    if (verstecken)
        oeffner->show();
    ergebnis.geoeffnet = true;
    ergebnis.abbruch = fenster.abbruch;
    ergebnis.Datengeaendert = fenster.Datengeaendert;
    ergebnis.leeresangebotloeschen = fenster.leeresangebotloeschen;

    if (!ergebnis.abbruch)
        return ergebnis;
    Tabelle *gruppen = datenbank->Gruppen;
    if (gruppen->active() && gruppen->state() != Zustand::Anzeigen)
        gruppen->cancel();
    if (neu) {
        Buchungsnummerzurueckgeben(buchungsnr);
        if (kontakte->active())
            kontakte->cancelRange();
        ergebnis.geloescht = Fuehrungloeschen(fuehrung);
    } else {
        Fuehrungsstandwiederherstellen(fuehrung, stand);
    }
    return ergebnis;
}

} // namespace

Fuehrungsfensterergebnis Fuehrungsfensteroeffnen(int fuehrung, QWidget *oeffner)
{
    return oeffnen(fuehrung, false, {}, oeffner);
}

Fuehrungsfensterergebnis Fuehrungsfensteroeffnen(const Fuehrungsvorgaben &vorgaben, QWidget *oeffner)
{
    if (!Globalkonfig.benutzerfuehrungenschreiben) {
        Meldungen::info(QStringLiteral("Sie haben keine Schreibrechte."));
        return {};
    }
    QString buchungsnr;
    const int fuehrung = Fuehrunganlegen(vorgaben, &buchungsnr);
    if (fuehrung <= 0) {
        Fuehrungsfensterergebnis ergebnis;
        ergebnis.neu = true;
        return ergebnis;
    }
    return oeffnen(fuehrung, true, buchungsnr, oeffner);
}
