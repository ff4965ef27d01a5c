/*
 * Fills a check list from a value table and keeps a list of keys in step with it: row i of the
 * widget belongs to Zaehlerstrlist[i]. The list is filled once, by the constructor; after that the
 * tick state lives in the widget and is read back from there for conditions, key lists and the
 * saved choice.
 */
#include "controls/Mschecklistboxen.h"

#include "data/Tabelle.h"
#include "data/Tools.h"

#include <QListWidget>
#include <QScopeGuard>

namespace {
const QString kZaehler = QStringLiteral("zaehler");
const QString kLeer = QStringLiteral("leer");
} // namespace

Tmschecklistbox::Tmschecklistbox(QListWidget *checklistbox, Tabelle *Wertetabelle, Tabelle *IndexTabelle,
                                 const QString &Wertetabellenindex, const QString &IndexTabellenIndex,
                                 const QString &WertetabelleFeldName, bool BenutzerHerkunftfeldsetzen,
                                 const QString &basistabellenname, bool mitleerfeld)
    : checklistbox(checklistbox), Wertetabelle(Wertetabelle), IndexTabelle(IndexTabelle),
      Wertetabellenindex(Wertetabellenindex), IndexTabellenIndex(IndexTabellenIndex),
      WertetabelleFeldName(WertetabelleFeldName), BenutzerHerkunftfeldsetzen(BenutzerHerkunftfeldsetzen),
      basistabellenname(basistabellenname), mitleerfeld(mitleerfeld)
{
    fuellen();
}

void Tmschecklistbox::eintragAnhaengen(const QString &text, const QString &zaehler, bool angehakt)
{
    // Giving the list widget to the constructor appends the item and hands it over to the widget.
    // Its key is appended in the same call, which keeps both lists equally long.
    auto *eintrag = new QListWidgetItem(text, checklistbox);
    eintrag->setFlags(eintrag->flags() | Qt::ItemIsUserCheckable);
    eintrag->setCheckState(angehakt ? Qt::Checked : Qt::Unchecked);
    Zaehlerstrlist << zaehler;
}

void Tmschecklistbox::fuellen()
{
    checklistbox->clear();
    Zaehlerstrlist.clear();
    anzahlwerte = 0;
    Wertetabelle->disableControls();
    const auto freigeben = qScopeGuard([this] { Wertetabelle->enableControls(); });
    Wertetabelle->open();
    // A range still set on the table would limit the list to part of the values.
    Wertetabelle->cancelRange();
    const bool vorbelegen = BenutzerHerkunftfeldsetzen && IndexTabelle;
    if (IndexTabelle) {
        IndexTabelle->open();
        IndexTabelle->cancelRange();
        if (!IndexTabellenIndex.isEmpty())
            IndexTabelle->setIndexFieldNames(IndexTabellenIndex);
    }
    // Has to come before the values: eintraege() recognises the empty entry by its row 0 alone.
    if (mitleerfeld)
        eintragAnhaengen(kLeer, QStringLiteral("NULL"), false);
    Wertetabelle->setIndexFieldNames(Wertetabellenindex);
    for (Wertetabelle->first(); !Wertetabelle->eof(); Wertetabelle->next()) {
        const QString text = Wertetabelle->fieldByName(WertetabelleFeldName).asString();
        // Records without a text get neither a row nor a key, so list rows and record numbers can
        // differ.
        if (text.isEmpty())
            continue;
        const QVariant zaehler = Wertetabelle->value(kZaehler);
        // vorbelegen is tested first, so a null IndexTabelle is not touched. A value is ticked
        // when the assignment holds a record with the user's number and this key.
        const bool angehakt = vorbelegen
                              && IndexTabelle->locate(QStringLiteral("benutzer;herkunft"),
                                                      QVariantList{Globalkonfig.Benutzernr, zaehler});
        eintragAnhaengen(text, zaehler.toString(), angehakt);
        ++anzahlwerte;
    }
}

QVector<Auswahleintrag> Tmschecklistbox::eintraege() const
{
    QVector<Auswahleintrag> liste;
    for (int i = 0; i < checklistbox->count(); ++i)
        liste.append({checklistbox->item(i)->text(), Zaehlerstrlist.value(i), mitleerfeld && i == 0,
                      checklistbox->item(i)->checkState() == Qt::Checked});
    return liste;
}

QString Tmschecklistbox::getsqlstring() const { return getsqlstring(WertetabelleFeldName, false, true); }

QString Tmschecklistbox::getsqlstring(const QString &wherefield, bool negation, bool zaehlerausgeben) const
{
    return Auswahlbedingung(*Wertetabelle->verbindung(),
                            Auswahlspalte(wherefield, basistabellenname, Wertetabelle->tableName()), eintraege(),
                            negation, zaehlerausgeben);
}

QStringList Tmschecklistbox::angehakteZaehler() const
{
    QStringList zaehler;
    for (const Auswahleintrag &e : eintraege())
        if (e.angehakt)
            zaehler << e.zaehler;
    return zaehler;
}

void Tmschecklistbox::setAngehakteZaehler(const QStringList &zaehler)
{
    // Sets each row, so entries whose key is not in the argument lose their tick, and keys unknown
    // to the list have no effect.
    for (int i = 0; i < checklistbox->count(); ++i)
        checklistbox->item(i)->setCheckState(zaehler.contains(Zaehlerstrlist.value(i)) ? Qt::Checked : Qt::Unchecked);
}

QStringList Tmschecklistbox::GetWerteZaehlerchecked() const
{
    const QStringList angehakt = angehakteZaehler();
    return angehakt.isEmpty() ? Zaehlerstrlist : angehakt;
}

int Tmschecklistbox::GetWerteZaehler(const QString &Wert)
{
    Suchoptionen ohneGrossklein;
    ohneGrossklein.ohneGrossklein = true;
    if (!Wertetabelle->locate(Wertetabellenindex, Wert, ohneGrossklein))
        return 0;
    return Wertetabelle->fieldByName(kZaehler).asInteger();
}
