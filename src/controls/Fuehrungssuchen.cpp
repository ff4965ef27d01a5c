/*
 * Runs a search dialog over a dataset the caller supplies and moves its current record to the
 * match. A search starts with Enter or the button: a match either closes the dialog or turns it
 * into one that searches on, and a miss puts a position back and closes it. The flags abbruch and
 * gefunden and the bookmark myb carry the outcome to the caller. Tabelle has to be set before
 * Feldersetzen for shared field titles to be found, and before a search for it to do anything.
 */
#include "controls/Fuehrungssuchen.h"

#include "common/Meldungen.h"
#include "controls/Inhaltssuche.h"
#include "data/Feldtitel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFuehrungssuche::TFuehrungssuche(QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Schnellsuche"));
    ComboBox1 = new QComboBox(this);
    Edit1 = new QLineEdit(this);
    suchenButton = new QPushButton(QStringLiteral("&suchen"), this);
    abbruchButton = new QPushButton(QStringLiteral("&Abbruch"), this);
    // Enter in the text searches; the buttons do not take it.
    suchenButton->setAutoDefault(false);
    abbruchButton->setAutoDefault(false);

    auto *kriterien = new QGroupBox(QStringLiteral("Kriterien"), this);
    auto *gitter = new QGridLayout(kriterien);
    gitter->addWidget(new QLabel(QStringLiteral("Feld:"), kriterien), 0, 0);
    gitter->addWidget(ComboBox1, 0, 1);
    gitter->addWidget(new QLabel(QStringLiteral("enthält"), kriterien), 0, 2);
    gitter->addWidget(Edit1, 0, 3);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(suchenButton);
    knoepfe->addWidget(abbruchButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(kriterien);
    layout->addLayout(knoepfe);

    connect(Edit1, &QLineEdit::returnPressed, this, &TFuehrungssuche::suchen);
    connect(suchenButton, &QPushButton::clicked, this, &TFuehrungssuche::suchen);
    // After a match the button reads "&Ok" and closes without cancelling.
    connect(abbruchButton, &QPushButton::clicked, this, [this] { m_weiter ? accept() : reject(); });
}

void TFuehrungssuche::Feldersetzen(const QStringList &felder, const QString &vorauswahl,
                                   const QHash<QString, QString> &titel)
{
    QList<std::pair<QString, QString>> eintraege;   // shown text, field
    for (const QString &feld : felder)
        eintraege.append({titel.value(feld.toLower(), Tabelle ? Feldtitel(*Tabelle, feld) : feld), feld});
    std::sort(eintraege.begin(), eintraege.end(),
              [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    ComboBox1->clear();
    for (const auto &[text, feld] : eintraege)
        ComboBox1->addItem(text, feld);
    // findData gives -1 for a field not offered, which qMax turns into the first entry.
    ComboBox1->setCurrentIndex(qMax(0, ComboBox1->findData(vorauswahl)));
}

void TFuehrungssuche::showEvent(QShowEvent *ereignis)
{
    QDialog::showEvent(ereignis);
    Edit1->setFocus();
}

void TFuehrungssuche::reject()
{
    // Escape and the window's close button arrive here too, so leaving that way after a match
    // counts as cancelled although gefunden stays true.
    abbruch = true;
    QDialog::reject();
}

void TFuehrungssuche::suchen()
{
    if (!Tabelle)
        return;
    gefunden = false;
    abbruch = false;
    const Lesezeichen vorher = Tabelle->bookmark();
    gefunden = Inhaltsuchen(*Tabelle, ComboBox1->currentData().toString(), Edit1->text(), m_weiter);
    if (gefunden) {
        myb = Tabelle->bookmark();
        if (wenngefundenschliessen) {
            accept();
            return;
        }
        m_weiter = true;
        suchenButton->setText(QStringLiteral("&weitersuchen"));
        abbruchButton->setText(QStringLiteral("&Ok"));
        return;
    }
    Meldungen::info(QStringLiteral("Keine übereinstimmung gefunden!"));
    // Back to the last match, or to where the search began.
    if (!(myb.gueltig() && Tabelle->gotoBookmark(myb)))
        Tabelle->gotoBookmark(vorher);
    // Closing with accept leaves abbruch false while gefunden is false, which tells a search
    // without result from a cancelled one.
    accept();
}
