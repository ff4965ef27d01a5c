/*
 * Asks for a condition and a new value and applies them to the addresses of the current list.
 * Showing the dialog fills the field choices from `Suchtabelle`; OK leads to ersetzen(), which
 * checks the value, counts the hits, asks for confirmation and only then runs Ersetzenkern()
 * inside Adressaenderungausfuehren(). `anzahl` and `abbruch` take their final values after that
 * call has succeeded. The opener has to set both data sets before showing the window.
 */
#include "addresses/Ersetzen.h"

#include "addresses/Adressdaten.h"
#include "common/Meldungen.h"
#include "data/Datenbanken.h"
#include "data/Feldtitel.h"
#include "data/Listenmodell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tersetzen::Tersetzen(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("ersetzen"));
    setWindowTitle(QStringLiteral("ersetzen"));
    auto *layout = new QVBoxLayout(this);
    const auto auswahl = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto eingabe = [this](const char *name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    Suchfeld = auswahl("Suchfeld");
    Bedingung = auswahl("Bedingung");
    // The position in this list is cast to Filteroperator in ersetzen(), so the order must match
    // that enumeration: "ist kleiner" is passed on as value 3.
    Bedingung->addItems({QStringLiteral("ist gleich"), QStringLiteral("ist ungleich"), QStringLiteral("ist größer"),
                         QStringLiteral("ist kleiner"), QStringLiteral("ist leer"), QStringLiteral("ist nicht leer")});
    Suchwert = eingabe("Suchwert");
    AllesBox = new QCheckBox(QStringLiteral("alles ersetzen"), this);
    AllesBox->setObjectName(QStringLiteral("AllesBox"));
    Zielfeld = auswahl("Zielfeld");
    Zielwert = eingabe("Zielwert");

    auto *suche = new QGroupBox(QStringLiteral("Suchkriterien"), this);
    auto *sl = new QGridLayout(suche);
    m_suchfeldLabel = new QLabel(QStringLiteral("Feld:"), suche);
    m_bedingungLabel = new QLabel(QStringLiteral("Bedingung:"), suche);
    m_suchwertLabel = new QLabel(QStringLiteral("Wert:"), suche);
    sl->addWidget(m_suchfeldLabel, 0, 0);
    sl->addWidget(Suchfeld, 0, 1);
    sl->addWidget(m_bedingungLabel, 1, 0);
    sl->addWidget(Bedingung, 1, 1);
    sl->addWidget(m_suchwertLabel, 2, 0);
    sl->addWidget(Suchwert, 2, 1);
    sl->addWidget(AllesBox, 3, 1);
    layout->addWidget(suche);

    auto *setzen = new QGroupBox(QStringLiteral("Daten setzen"), this);
    auto *zl = new QGridLayout(setzen);
    zl->addWidget(new QLabel(QStringLiteral("Feld:"), setzen), 0, 0);
    zl->addWidget(Zielfeld, 0, 1);
    zl->addWidget(new QLabel(QStringLiteral("Wert:"), setzen), 1, 0);
    zl->addWidget(Zielwert, 1, 1);
    layout->addWidget(setzen);

    auto *knoepfe = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    AbbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
    AbbruchButton->setObjectName(QStringLiteral("AbbruchButton"));
    knoepfe->addStretch();
    knoepfe->addWidget(OKButton);
    knoepfe->addWidget(AbbruchButton);
    layout->addLayout(knoepfe);

    connect(AllesBox, &QCheckBox::toggled, this, &Tersetzen::allesUmgeschaltet);
    connect(OKButton, &QPushButton::clicked, this, &Tersetzen::ersetzen);
    // An earlier successful run leaves the flag false, so cancelling has to set it again.
    connect(AbbruchButton, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}

void Tersetzen::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    // Filled only while empty; a later showing keeps the entries and the user's selection.
    if (Suchfeld->count() == 0)
        felderFuellen();
}

void Tersetzen::felderFuellen()
{
    // The choices stay empty in this case, and the next showing tries again.
    if (!Suchtabelle)
        return;
    // The fields by their titles; each entry keeps its field name.
    for (const Feldangebot &angebot : Feldangebote(*Suchtabelle, Suchtabelle->fieldNames())) {
        // The flag separates searching (false) from setting (true), so a field may be offered in
        // one choice and be absent from the other.
        if (Ersetzungsfeldzulaessig(angebot.feld, false))
            Suchfeld->addItem(angebot.titel, angebot.feld);
        if (Ersetzungsfeldzulaessig(angebot.feld, true))
            Zielfeld->addItem(angebot.titel, angebot.feld);
    }
    Suchfeld->setCurrentIndex(0);
    Bedingung->setCurrentIndex(0);
    Zielfeld->setCurrentIndex(0);
    Suchwert->setFocus();
}

void Tersetzen::allesUmgeschaltet()
{
    // With everything being replaced, the condition and its labels are greyed out; their contents
    // are kept for when the box is cleared.
    const bool frei = !AllesBox->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Suchfeld, Bedingung, Suchwert, m_suchfeldLabel,
                                                       m_bedingungLabel, m_suchwertLabel})
        w->setEnabled(frei);
}

void Tersetzen::ersetzen()
{
    // The current data is also empty when no target field was offered.
    if (!sqltabelle || Zielfeld->currentData().toString().isEmpty())
        return;
    // One snapshot of the inputs, used for both the count and the replacement, so that the
    // confirmed question and the work agree.
    const Ersetzung ersetzung{Suchfeld->currentData().toString(), Filteroperator(Bedingung->currentIndex()),
                              Suchwert->text(), AllesBox->isChecked(), Zielfeld->currentData().toString(),
                              Zielwert->text()};
    // Checked before anything is counted or asked; the dialog stays open for a correction.
    if (!Ersetzungswert(ersetzung.zielfeld, ersetzung.zielwert)) {
        Meldungen::warnung(QStringLiteral("Der Wert \"%1\" passt nicht in das Feld \"%2\".")
                               .arg(ersetzung.zielwert, Zielfeld->currentText()));
        return;
    }
    // The keys are taken once, so the count and the replacement work on the same addresses.
    const QList<int> gruppen = Gelistetezaehler(*sqltabelle);
    int betroffen = 0;
    try {
        betroffen = Ersetzungstreffer(gruppen, ersetzung);
    } catch (const std::exception &fehler) {
        Meldungen::fehler(fehler);
        return;
    }
    if (!Meldungen::frage(QStringLiteral("Soll wirklich ersetzt werden?") + Betroffen(betroffen)))
        return;
    // Cleared before the run, so that a failed one doesn't leave the number of an earlier run
    // behind.
    anzahl = 0;
    int gezaehlt = 0;
    QList<int> inzwischen;
    if (!Adressaenderungausfuehren(this, [&](const Fortschritt &fortschritt) {
            // Emptied at the start of the work itself, so entries from a previous call of the
            // lambda can't add up.
            inzwischen.clear();
            gezaehlt = Ersetzenkern(gruppen, ersetzung, fortschritt, &inzwischen);
        }))
        return;
    anzahl = gezaehlt;
    abbruch = false;
    Meldungen::info(QString::number(anzahl) + QStringLiteral(" Ersetzungen durchgeführt."));
    Zulangmelden(0, int(inzwischen.size()));
    accept();
}
