/*
 * Keeps a booking and its party in step while the user types, picks or removes a name or contact.
 * Gruppennamenverlassen decides between linking, renaming, searching and creating, and reports the
 * outcome through its result and the shared state z. Links are stored as keys in the booking row,
 * with the contact's salutation and name copied beside the key. The functions share the current
 * row of Gruppen, so it has to be moved to the booking's address before that row is read or
 * edited.
 */
#include "tours/Fuehrungsgruppe.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Gruppenwahl.h"
#include "common/Feldbindung.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "output/Serienfelder.h"

#include <QHash>

namespace {
const QString kZaehler = QStringLiteral("zaehler");

// A null booking stands for the tour, so the functions below work on either record without asking
// which one it is.
Tabelle *tour(Tabelle *buchung) { return buchung ? buchung : datenbank->Fuehrungen; }

// A new address named by the text, linked to the tour.
void neueGruppe(const QString &text, bool institution, Tabelle *buchung)
{
    const int gruppe = Gruppenvorbelegen(true);
    Tabelle *f = tour(buchung);
    f->edit();
    f->setValue(QStringLiteral("gruppennr"), gruppe);
    f->post();
    Tabelle *g = datenbank->Gruppen;
    // The edit below works on the current row, so Gruppen has to stand on the new address first.
    datenbank->Gruppen->aufSchluessel(gruppe);
    g->edit();
    g->setValue(institution ? QStringLiteral("organisation") : QStringLiteral("name"), text);
    g->setValue(QStringLiteral("institution"), institution);
    g->post();
}
} // namespace

Gruppenauswahl Gruppenauswahldialog(QWidget *eltern)
{
    // The parent pointer is captured by value and used at each call, so the window must outlive
    // the returned function.
    return [eltern](const QString &suchtext) {
        TGruppenauswahl picker(eltern);
        picker.search = suchtext;
        picker.makegrid();
        Gruppenauswahlergebnis wahl;
        wahl.anzahl = picker.anzahlgruppen;
        // Without matches the window stays closed and zaehler keeps its -1, which elsewhere means
        // cancelled; callers therefore have to test anzahl first.
        if (wahl.anzahl > 0) {
            Meldungen::zeigeModal(picker);
            wahl.zaehler = picker.uebernommergruppenzaehler;
            wahl.institution = picker.Instititionanlegen;
        }
        return wahl;
    };
}

QString Gruppenspalte(const QString &privatspalte, bool institution)
{
    static const QHash<QString, QString> dienstlich{
        {QStringLiteral("strasse"), QStringLiteral("strassedienst")}, {QStringLiteral("staat"), QStringLiteral("staatdienst")},
        {QStringLiteral("land"), QStringLiteral("landdienst")},       {QStringLiteral("plz"), QStringLiteral("plzdienst")},
        {QStringLiteral("ort"), QStringLiteral("ortdienst")},         {QStringLiteral("telefon"), QStringLiteral("teldienst")},
        {QStringLiteral("handy"), QStringLiteral("handydienst")},     {QStringLiteral("fax"), QStringLiteral("faxdienst")},
        {QStringLiteral("email"), QStringLiteral("email1dienst")},    {QStringLiteral("vorname"), QStringLiteral("abteilung")}};
    // A column without a business counterpart falls back to itself: for an institution "ort" gives
    // "ortdienst", while "name" stays "name".
    return institution ? dienstlich.value(privatspalte, privatspalte) : privatspalte;
}

bool Gruppeaufsuchen(Tabelle *buchung)
{
    // An empty gruppennr reads as 0, so a booking without an address leaves Gruppen where it
    // stands.
    const int gruppe = tour(buchung)->value(QStringLiteral("gruppennr")).toInt();
    return gruppe > 0 && datenbank->Gruppen->aufSchluessel(gruppe);
}

void Gruppenvorgabenergaenzen()
{
    Tabelle *g = datenbank->Gruppen;
    // Both flags mean that the field is empty, not what it holds. A stored false is therefore
    // kept, and an address with both fields filled is not written at all.
    const bool institution = g->value(QStringLiteral("institution")).isNull();
    const bool weiterverarbeiten = g->value(QStringLiteral("datennichtweiterverarbeit")).isNull();
    if (!institution && !weiterverarbeiten)
        return;
    g->edit();
    if (institution)
        g->setValue(QStringLiteral("institution"), true);
    if (weiterverarbeiten)
        g->setValue(QStringLiteral("datennichtweiterverarbeit"), false);
    g->post();
}

QString Gruppeverknuepfen(int gruppe, Tabelle *buchung)
{
    Tabelle *f = tour(buchung);
    f->edit();
    f->setValue(QStringLiteral("gruppennr"), gruppe);
    f->post();
    if (!datenbank->Gruppen->aufSchluessel(gruppe))
        return {};
    // Works on the current row of Gruppen, hence after the successful move to the address.
    Gruppenvorgabenergaenzen();
    Tabelle *g = datenbank->Gruppen;
    // An address without a payment type leaves the booking's own one as it is. The booking was
    // already posted above, so it needs a second edit.
    if (const QString zahlungsart = g->value(QStringLiteral("zahlungsart")).toString(); !zahlungsart.isEmpty()) {
        f->edit();
        f->setValue(QStringLiteral("zahlungsart"), zahlungsart);
        f->post();
    }
    return Parteiname(g);
}

Gruppennamenergebnis Gruppennamenverlassen(const QString &text, int gewaehlt, bool institutionangehakt,
                                           Gruppenfeldzustand &z, const Gruppenauswahl &auswahl)
{
    Gruppennamenergebnis e;
    e.feldtext = text;
    Tabelle *f = tour(z.buchung);
    // Picking the address that is already linked does not count as a choice; the exit then goes on
    // to compare the texts.
    const int bisher = f->value(QStringLiteral("gruppennr")).toInt();

    // An address chosen in the type-ahead list is linked at once.
    if (gewaehlt > 0 && gewaehlt != bisher) {
        z.Datengeaendert = true;
        e.feldtext = Gruppeverknuepfen(gewaehlt, z.buchung);
        // Remembering the name as displayed makes the next exit with unchanged text return early
        // instead of asking for a rename.
        z.Gruppennamealt = e.feldtext;
        e.maskeanpassen = true;
        e.kontaktefuellen = true;
        return e;
    }
    if (text == z.Gruppennamealt)
        return e;

    Tabelle *g = datenbank->Gruppen;
    // Needs a matching enableControls on the way out: the return after the rename, the catch and
    // the normal end each have their own.
    g->disableControls();
    try {
        // Two filled, different names mean a rename, such as "Meier" to "Maier". The conditions
        // run in order: without a linked address or the permission no question appears, and
        // Gruppen is moved after a yes.
        if (!z.Gruppennamealt.isEmpty() && !text.isEmpty()) {
            // Rename the linked address, for every tour booked for it.
            if (bisher > 0 && Gruppenberechtigungpruefen(bisher)
                && Meldungen::frage(z.raumbelegung
                                        ? QStringLiteral("Soll der Gruppenname in %1 geändert werden?").arg(text)
                                        : QStringLiteral("Soll der Gruppenname \"%1\" in \"%2\" geändert werden?")
                                              .arg(z.Gruppennamealt, text))
                && datenbank->Gruppen->aufSchluessel(bisher)) {
                g->edit();
                // The address row itself decides which column holds its name, not the tick in the
                // window.
                g->setValue(g->value(QStringLiteral("institution")).toBool() ? QStringLiteral("organisation")
                                                                             : QStringLiteral("name"),
                            text);
                g->setValue(QStringLiteral("letzteaenderung"), Jetzt());
                g->setValue(QStringLiteral("letzteaenderungvon"), Globalkonfig.vollstaendigerbenutzername);
                g->post();
                z.Datengeaendert = true;
                z.Gruppennamealt = text;
            } else {
                // A missing link, a missing permission, a no or an address that is not found all
                // put the former name back into the field.
                e.feldtext = z.Gruppennamealt;
            }
            g->enableControls();
            return e;
        }
        if (text.isEmpty()) {
            // A name was shown before in this case, because two empty texts have already returned
            // above. Gruppennamealt keeps it, so typing the same name again changes nothing.
            Meldungen::info(QStringLiteral("Bitte einen Gruppennamen eingeben oder auswählen."));
            e.fokusinsfeld = true;
        } else {
            // An empty function object counts as zero matches, which leads a tour straight to a
            // new address.
            const Gruppenauswahlergebnis wahl = auswahl ? auswahl(text) : Gruppenauswahlergebnis{};
            if (wahl.anzahl <= 0 && z.raumbelegung) {
                // Nothing found: the typed text stays, nothing is stored.
            } else if (wahl.anzahl <= 0) {
                neueGruppe(text, institutionangehakt, z.buchung);
                z.Gruppennamealt = text;
                z.GruppenDatengeaendert = true;
                e.kontaktefuellen = true;
                e.maskeanpassen = true;
            } else if (wahl.zaehler > 0) {
                z.Datengeaendert = true;
                e.feldtext = Gruppeverknuepfen(wahl.zaehler, z.buchung);
                z.Gruppennamealt = e.feldtext;
                e.maskeanpassen = true;
                e.kontaktefuellen = true;
            } else if (wahl.zaehler == 0) {
                // There were matches, but the user asked for a new address; here the picker says
                // whether it is an institution, not the tick in the window.
                neueGruppe(text, wahl.institution, z.buchung);
                z.Gruppennamealt = text;
                e.maskeanpassen = true;
                e.kontaktefuellen = true;
            } else {
                // Gruppennamealt is empty here, since two filled names were handled as a rename,
                // so the removal asks no question.
                Gruppenverknuepfungentfernen(z);
                z.Gruppennamealt.clear();
                e.feldtext.clear();
                e.gruppeentfernt = true;
                e.kontaktefuellen = true;
            }
        }
    } catch (const Datenbankfehler &fehler) {
        g->enableControls();
        // A change of the address not written is given up: no later move of the address writes it on its own.
        Nachabschlussneulesen({g});
        Meldungen::fehler(QStringLiteral("Die Gruppe konnte nicht übernommen werden.\n") + fehler.text());
        return e;
    }
    g->enableControls();
    return e;
}

bool Gruppenverknuepfungentfernen(Gruppenfeldzustand &z)
{
    if (!Schreibrecht(Modul::Fuehrungen) || !tour(z.buchung)->active())
        return false;
    if (!z.raumbelegung && !z.Gruppennamealt.isEmpty()
        && !Meldungen::frage(QStringLiteral("Gruppenverknüpfung wirklich löschen?\n"
                                            "Der Gruppendatensatz wird dabei nicht gelöscht.")))
        return false;
    Tabelle *f = tour(z.buchung);
    f->edit();
    // The contact belongs to the address and goes with it. The fields become null rather than 0 or
    // an empty text.
    for (const char *feld : {"gruppennr", "ansprechpartnernr", "ansprechpartner"})
        f->setValue(QString::fromLatin1(feld), QVariant());
    f->post();
    // With no former name, the next one typed is searched for instead of being taken as a rename.
    z.Gruppennamealt.clear();
    return true;
}

QList<QPair<int, QString>> Ansprechpartnerlisten(Tabelle *buchung)
{
    QList<QPair<int, QString>> liste;
    Tabelle *k = datenbank->GruppenAnsprechpartnerTable;
    if (!k->active())
        k->open();
    k->disableControls();
    // The range left by an earlier call is lifted before the index changes. The new one has the
    // address key as both bounds: 7 to 7 leaves the rows whose Ansprechpartnervon is 7.
    k->cancelRange();
    k->setIndexFieldNames(QStringLiteral("Ansprechpartnervon"));
    const int gruppe = tour(buchung)->value(QStringLiteral("gruppennr")).toInt();
    k->setRange({gruppe}, {gruppe});
    if (gruppe > 0)
        for (k->first(); !k->eof(); k->next())
            liste.append({k->value(kZaehler).toInt(),
                          Personennameformatieren(k->value(QStringLiteral("name")).toString(),
                                                  k->value(QStringLiteral("vorname")).toString(), false)});
    // The loop leaves the table at its end, so it is moved back to the booking's contact.
    const int kontakt = tour(buchung)->value(QStringLiteral("ansprechpartnernr")).toInt();
    if (kontakt > 0)
        k->locate(kZaehler, kontakt);
    k->enableControls();
    return liste;
}

void Ansprechpartnersetzen(int kontakt, Tabelle *buchung)
{
    Tabelle *f = tour(buchung);
    f->edit();
    if (kontakt <= 0) {
        f->setValue(QStringLiteral("ansprechpartnernr"), QVariant());
        f->setValue(QStringLiteral("ansprechpartner"), QVariant());
    } else {
        f->setValue(QStringLiteral("ansprechpartnernr"), kontakt);
        // Contacts are rows of gruppen too. Reading this one by query leaves the current row of
        // datenbank->Gruppen on the address.
        QSqlQuery q = datenbank->Connection.ausfuehren(
            QStringLiteral("select anrede, name from gruppen where zaehler = ?"), {kontakt});
        if (q.next()) {
            // "Frau" and "Meier" become "Frau Meier", cut to the size of the booking's field.
            const QString name = Textkuerzen(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(),
                                             f->fieldByName(QStringLiteral("ansprechpartner")).groesse());
            f->setValue(QStringLiteral("ansprechpartner"), name);
        }
    }
    f->post();
}

void Ansprechpartnerentfernen(Tabelle *buchung)
{
    if (!Schreibrecht(Modul::Fuehrungen) || !tour(buchung)->active())
        return;
    // The contact text exists twice, in the address and in the booking. The booking's copy is
    // cleared even when there is no address to move to.
    if (Gruppeaufsuchen(buchung)) {
        Tabelle *g = datenbank->Gruppen;
        g->edit();
        g->setValue(QStringLiteral("ansprechpartner"), QVariant());
        g->post();
    }
    Ansprechpartnersetzen(0, buchung);
}

namespace {
// The caption of the address window for a contact: the institution's name.
QString kontaktueberschrift()
{
    // Reads the current row, so callers move Gruppen to the booking's address beforehand.
    Tabelle *g = datenbank->Gruppen;
    const QString organisation = g->value(QStringLiteral("organisation")).toString();
    return organisation.isEmpty() ? g->value(QStringLiteral("name")).toString() : organisation;
}
} // namespace

bool Ansprechpartnerbearbeiten(Gruppenfeldzustand &z)
{
    Tabelle *f = tour(z.buchung);
    f->post();
    const int kontakt = f->value(QStringLiteral("ansprechpartnernr")).toInt();
    if (kontakt <= 0 || !Gruppeaufsuchen(z.buchung))
        return false;
    // The booking holds just a key; if no row has it any more, the address window is not opened.
    const bool vorhanden = datenbank->Connection
                               .einzelwert(QStringLiteral("select zaehler from gruppen where zaehler = ?"), {kontakt})
                               .isValid();
    if (!vorhanden)
        return false;
    Ansprechpartneroeffnen(kontakt, true, kontaktueberschrift());
    z.GruppenDatengeaendert = true;
    // Copies salutation and name again, so that the booking's text follows what was changed in the
    // window.
    Ansprechpartnersetzen(kontakt, z.buchung);
    Gruppeaufsuchen(z.buchung);
    // Lifts the restriction to one address that Ansprechpartnerlisten sets; the list has to be
    // built again to restore it.
    datenbank->GruppenAnsprechpartnerTable->cancelRange();
    return true;
}

int Ansprechpartneranlegen(Gruppenfeldzustand &z)
{
    if (!Gruppeaufsuchen(z.buchung))
        return 0;
    Tabelle *g = datenbank->Gruppen;
    g->post();
    const int gruppe = g->value(kZaehler).toInt();
    // Key and caption are taken while Gruppen stands on the address, before the contact is
    // created; afterwards Gruppen is moved there again.
    const QString ueberschrift = kontaktueberschrift();
    int kontakt = Ansprechpartnervorbelegen(gruppe);
    Gruppeaufsuchen(z.buchung);
    z.GruppenDatengeaendert = true;
    Ansprechpartneroeffnen(kontakt, true, ueberschrift);
    Verbindung &v = datenbank->Connection;
    // The row is read afresh after the window to see what was entered. If contact 42 has no name
    // and is no institution, row 42 is deleted, kontakt becomes 0 and Ansprechpartnersetzen clears
    // the booking's contact fields.
    QSqlQuery q = v.ausfuehren(QStringLiteral("select name, institution from gruppen where zaehler = ?"), {kontakt});
    if (q.next() && q.value(0).toString().isEmpty() && !Feldwert(q.value(1), Feldart::Logisch).toBool()) {
        // Releases the select before the delete runs on the same connection.
        q.finish();
        v.ausfuehren(QStringLiteral("delete from gruppen where zaehler = ?"), {kontakt});
        // The delete went directly to the database, past both table objects, so they have to be
        // told about it.
        datenbank->GruppenAnsprechpartnerTable->refresh();
        datenbank->Gruppen->bestandGeaendert();
        kontakt = 0;
    }
    Ansprechpartnersetzen(kontakt, z.buchung);
    z.Datengeaendert = true;
    Gruppeaufsuchen(z.buchung);
    return kontakt;
}
