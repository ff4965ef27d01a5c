/*
 * Computes, checks and saves the tour that is the current row of the shared tour table, so callers
 * must place that table on the right row first. Small functions derive price, end and paying
 * participants; some post the row themselves, others leave it in edit for the caller to post.
 * Closing a tour window first collects its gaps and then asks about them. Saving runs in fixed
 * steps: booking number, address, tour row, payment rule, times, guide request columns, derived
 * columns, split parts, stamp and history. Changes found on the way are gathered in one flag that
 * decides the later steps.
 */
#include "tours/Fuehrungsregeln.h"

#include "addresses/Adressroutinen.h"
#include "common/DatumundZeittools.h"
#include "common/Feldbindung.h"
#include "common/Grossklein.h"
#include "common/Meldungen.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "data/Verweise.h"
#include "tours/Fuehrungstools.h"

#include <QLocale>

namespace {
const QString kZaehler = QStringLiteral("zaehler");

// Fetched anew at each use, so the functions share the table's current row and any edit still open
// on it.
Tabelle *tour() { return datenbank->Fuehrungen; }

// A 0 is not empty here; where 0 also means none, the caller has to test for it separately.
bool leer(const QVariant &wert) { return !wert.isValid() || wert.isNull() || wert.toString().isEmpty(); }

// A subtopic of 0 counts as none.
int unterthema(Tabelle *f)
{
    const QVariant wert = f->value(QStringLiteral("subthema"));
    return leer(wert) ? 0 : wert.toInt();
}

// A derived text cut to the width of its column.
QString passend(Tabelle *f, const QString &feld, const QString &text)
{
    // Fuehrungspeichern compares the result with the stored column. Without the cut, a text longer
    // than the column would differ at every save and count as a change each time.
    return Textkuerzen(text, f->fieldByName(feld).groesse());
}

QString mitEndung(const QString &frage, bool neu)
{
    // For a new tour, breaking off also removes it, so the question has to say so.
    QString text = frage + QStringLiteral("\nEingabe abbrechen?");
    if (neu)
        text += QStringLiteral("\nDas Angebot wird gelöscht!");
    return text;
}

// The columns every part of a split tour takes from the saved part.
const char *const kSplitspalten[] = {"reserviertbis", "zahlungsart", "anreiseart", "anreise", "kategorie",
                                     "storno", "absage", "bezahlt", "ermaessigt", "nichterschienen",
                                     "bestaetigt", "bemerkungen", "bemerkungen2", "fuehrungenaltersstruktur",
                                     "gruppentyp", "gruppenbeschreibung", "gruppenland", "gruppenbundesland",
                                     "ansprechpartner", "ansprechpartnernr"};
} // namespace

QDateTime Endenachlaenge(const QDateTime &von, double stunden)
{
    // A valid time of day is added by its hours and minutes, seconds dropped: 1:30 adds 5400
    // seconds. If the length gives no valid time, the hours are added as seconds instead.
    const QTime dauer = Stundenzuuhrzeit(stunden);
    if (!dauer.isValid())
        return von.addSecs(qRound64(stunden * 3600));
    return von.addSecs(dauer.hour() * 3600 + dauer.minute() * 60);
}

bool Fuehrungspreisberechnen(bool ermaessigt, bool preisspeichern)
{
    Tabelle *f = tour();
    // False means that the price was left as it is: not wanted, no tour, no topic, or a topic no
    // longer found.
    if (!preisspeichern || !f->active() || f->isEmpty())
        return false;
    const QVariant thema = f->value(QStringLiteral("themennr"));
    if (leer(thema))
        return false;
    Verbindung &v = datenbank->Connection;
    QSqlQuery themenpreis =
        v.ausfuehren(QStringLiteral("select preis, preiserm from themen where zaehler = ?"), {thema.toInt()});
    if (!themenpreis.next())
        return false;
    QVariant preis = themenpreis.value(0);
    QVariant ermaessigterPreis = themenpreis.value(1);
    // A subtopic replaces both prices of the topic. They are emptied first, so a subtopic without
    // a row leaves no price rather than that of the topic.
    if (const int sub = unterthema(f); sub > 0) {
        QSqlQuery unterpreis =
            v.ausfuehren(QStringLiteral("select preis, preiserm from unterthemen where zaehler = ?"), {sub});
        preis = QVariant();
        ermaessigterPreis = QVariant();
        if (unterpreis.next()) {
            preis = unterpreis.value(0);
            ermaessigterPreis = unterpreis.value(1);
        }
    }
    // An empty reduced price does not fall back to the normal one; the price column is then
    // emptied.
    const QVariant neu = ermaessigt ? ermaessigterPreis : preis;
    // The row stays in edit; posting is left to the caller.
    f->edit();
    f->setValue(QStringLiteral("preis"), leer(neu) ? QVariant() : QVariant(neu.toDouble()));
    return true;
}

bool Fuehrungsthemenlaengesetzen()
{
    Tabelle *f = tour();
    if (!f->active() || f->isEmpty())
        return false;
    const QVariant thema = f->value(QStringLiteral("themennr"));
    const QDateTime von = f->value(QStringLiteral("von")).toDateTime();
    // The end is counted from the start, so without a valid start nothing can be set.
    if (leer(thema) || !von.isValid())
        return false;
    const int sub = unterthema(f);
    // With a subtopic only its own length counts. If that is empty or 0, the end stays unchanged,
    // even when the topic has a length.
    const double laenge =
        sub > 0 ? datenbank->Connection.einzelwert(QStringLiteral("select laenge from unterthemen where zaehler = ?"),
                                                   {sub})
                      .toDouble()
                : Themenlaengelesen(thema.toInt());
    if (laenge <= 0)
        return false;
    // The post also writes any other input still pending on the row.
    f->edit();
    f->setValue(QStringLiteral("bis"), Endenachlaenge(von, laenge));
    f->post();
    return true;
}

bool Fuehrungsendenachziehen(const QDateTime &altervon, bool folgt)
{
    Tabelle *f = tour();
    if (!f->active() || f->isEmpty())
        return false;
    const QDateTime von = f->value(QStringLiteral("von")).toDateTime();
    const QDateTime bis = f->value(QStringLiteral("bis")).toDateTime();
    // Following needs only the new start; keeping the end's time of day needs an end to take it
    // from.
    if (!von.isValid() || (!folgt && !bis.isValid()))
        return false;
    QDateTime neu;
    if (folgt) {
        // The old duration is carried along: with an old start of 10:00, an end of 11:30 and a new
        // start of 14:00 the end becomes 15:30. A missing end or old start, or an end before the
        // old start, counts as 0, so the end equals the new start.
        const qint64 abstand = bis.isValid() && altervon.isValid() ? altervon.secsTo(bis) : 0;
        neu = von.addSecs(qMax<qint64>(0, abstand));
    } else {
        // The end keeps its time and only moves to the day of the start.
        neu = QDateTime(von.date(), bis.time());
    }
    // An unchanged end needs no edit and no post, and the caller learns that nothing was written.
    if (neu == bis)
        return false;
    f->edit();
    f->setValue(QStringLiteral("bis"), neu);
    f->post();
    return true;
}

bool Zahlungsartkostenlos(const QString &zahlungsart)
{
    // The word may stand anywhere in the payment type, with other text around it.
    return GrossAZ(zahlungsart).contains(QStringLiteral("KOSTENLOS"));
}

bool Zahlungsartanwenden()
{
    Tabelle *f = tour();
    // Any other payment type leaves the price untouched and the row unposted. When the rule
    // applies, the row is posted and has to be put into edit again before further changes.
    if (!Zahlungsartkostenlos(f->value(QStringLiteral("zahlungsart")).toString()))
        return false;
    f->edit();
    f->setValue(QStringLiteral("preis"), 0.0);
    f->post();
    return true;
}

int Zahlendeteilnehmerergaenzen(int eingesetzt)
{
    Tabelle *f = tour();
    const int teilnehmer = f->value(QStringLiteral("teilnehmerzahl")).toInt();
    const QVariant zahlende = f->value(QStringLiteral("zuzahlendeteilnehmer"));
    // `eingesetzt` is the number this function returned last time. A value that differs from it,
    // or any value while it is 0, was entered by the user and is kept. From an empty field and 20
    // participants, 20 is written and returned; at 25 participants it follows to 25; if the user
    // then types 18, it stays and 0 is returned.
    const bool eigene = !leer(zahlende) && (eingesetzt <= 0 || zahlende.toInt() != eingesetzt);
    if (eigene)
        return 0;
    // Nothing to write: no participants yet, or the number already matches. The remembered number
    // is passed back so that the field can still follow later, unless the field is empty.
    if (teilnehmer <= 0 || zahlende.toInt() == teilnehmer)
        return leer(zahlende) ? 0 : eingesetzt;
    // The row is left in edit, not posted, so this can run while the user is still typing.
    f->edit();
    f->setValue(QStringLiteral("zuzahlendeteilnehmer"), teilnehmer);
    return teilnehmer;
}

QString Gesamtpreistext()
{
    Tabelle *f = tour();
    // Empty fields count as 0 through the conversions, so a half-filled tour gives a text too.
    const double gesamt = Fuehrungspreisermitteln(f->value(QStringLiteral("themennr")).toInt(),
                                                  f->value(QStringLiteral("teilnehmerzahl")).toInt(),
                                                  f->value(QStringLiteral("zuzahlendeteilnehmer")).toInt(),
                                                  f->value(QStringLiteral("preis")).toDouble(), true);
    return QStringLiteral("ges. Preis: ")
           + QLocale(QLocale::German, QLocale::Germany).toCurrencyString(gesamt, QStringLiteral("€"), 2);
}

Schliessangaben Schliessangabenlesen(bool neu, bool einfachemaske)
{
    Tabelle *f = tour();
    Schliessangaben a;
    a.neu = neu;
    a.einfachemaske = einfachemaske;
    // Both fields must be empty. A participant number of 0 is an entry here, whereas a guide
    // number of 0 or below counts as no guide.
    a.ohneTeilnehmerundGruppe =
        leer(f->value(QStringLiteral("teilnehmerzahl"))) && leer(f->value(QStringLiteral("gruppennr")));
    a.ohneRaum = leer(f->value(QStringLiteral("raumbelegungszaehler")));
    a.ohneGuide = f->value(QStringLiteral("guidenr")).toInt() <= 0;
    // `geaendert` and `pflichtfelderfehlen` are not set here; the caller adds them before
    // Schliessfragenstellen reads them.
    return a;
}

Schliessergebnis Schliessfragenstellen(const Schliessangaben &a, bool &Datengeaendert, bool &leeresangebotloeschen)
{
    // The result gathers the answers of several questions: a tour without participants, group and
    // guide is asked about twice, and one No is enough to set `offenlassen`.
    Schliessergebnis ergebnis;
    // One question: Yes drops the input, No keeps the window open.
    const auto fragen = [&](const QString &text, bool immerLeer) {
        // Set before the question is put, because either answer stops the normal closing with a
        // save.
        ergebnis.abbruch = true;
        // Yes clears the change flag, so the input no longer counts as something to save. The
        // empty tour is marked for deletion when it is new, or whenever the question passes
        // `immerLeer`.
        if (Meldungen::frage(mitEndung(text, a.neu))) {
            Datengeaendert = false;
            if (a.neu || immerLeer)
                leeresangebotloeschen = true;
            return true;
        }
        ergebnis.offenlassen = true;
        return false;
    };
    if (!a.einfachemaske && a.ohneTeilnehmerundGruppe)
        fragen(QStringLiteral("Es wurden keine Daten für dieses Angebot angegeben."), true);
    // In the simple window an existing tour without a room is asked about only after a change, so
    // merely looking at it closes without a question.
    if (a.einfachemaske && a.ohneRaum && (a.neu || a.geaendert))
        fragen(QStringLiteral("Es wurde kein Raum für dieses Angebot angegeben."), false);
    if (!a.einfachemaske) {
        // The required fields are examined only when there is a guide, and only if the caller
        // supplied a check; a tour without a guide gets the guide question instead.
        if (a.ohneGuide) {
            fragen(QStringLiteral("Es wurden keine Guidedaten angegeben."), false);
        } else if (a.pflichtfelderfehlen && a.pflichtfelderfehlen()) {
            // Only a No to this question sets the flag for leaving out the follow-up work.
            if (!fragen(QStringLiteral("Es wurden nicht alle Pflichtfelder ausgefüllt."), false))
                ergebnis.nachbereitungauslassen = true;
        }
    }
    return ergebnis;
}

Guideanfragespalten Guideanfragespaltenbilden(int fuehrung)
{
    Guideanfragespalten s;
    // An early start value for the search for the latest request. It remains when no row has a
    // valid request date, so `anfragen` tells separately whether there are rows at all.
    s.letzteanfrage = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select guide, anfrageguide, absageguide, guiderechnungerhalten from guideanfragenabsagen "
                       "where fuehrung = ? order by zaehler"),
        {fuehrung});
    const QString tagformat = QStringLiteral("dd.MM.");
    const auto anhaengen = [](QString &text, const QString &eintrag) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += eintrag;
    };
    while (q.next()) {
        // Any row counts, even one without a decline or an invoice.
        s.anfragen = true;
        const QDateTime anfrage = Feldwert(q.value(1), Feldart::DatumZeit).toDateTime();
        const QDateTime absage = Feldwert(q.value(2), Feldart::DatumZeit).toDateTime();
        const QDateTime rechnung = Feldwert(q.value(3), Feldart::DatumZeit).toDateTime();
        // The rows come in the order of their numbers, not of their dates, so the latest request
        // has to be searched for.
        if (anfrage.isValid() && anfrage > s.letzteanfrage)
            s.letzteanfrage = anfrage;
        // Rows with neither date add nothing to the two texts, so the guide's name is not looked
        // up for them.
        if (!absage.isValid() && !rechnung.isValid())
            continue;
        const QString kurzname = Guidenamelesen(q.value(0).toInt(), true);
        // One row can add to both texts. Entries have the form name, colon, day and month, as in
        // "<name>:24.12.", and are joined by commas without blanks.
        if (absage.isValid())
            anhaengen(s.absagen, kurzname + QLatin1Char(':') + absage.toString(tagformat));
        if (rechnung.isValid())
            anhaengen(s.rechnungen, kurzname + QLatin1Char(':') + rechnung.toString(tagformat));
    }
    return s;
}

bool Buchungsnummervergeben(const QString &buchungsnr, int fuehrung)
{
    // The tour's own row is excluded, otherwise saving it again under its own number would count
    // as a clash. One hit is enough.
    return datenbank->Connection
        .einzelwert(QStringLiteral("select zaehler from fuehrungen where buchungsnr = ? and zaehler <> ? limit 1"),
                    {buchungsnr, fuehrung})
        .isValid();
}

bool Fuehrungspeichern(Fuehrungsspeicherung &z)
{
    Tabelle *f = tour();
    Tabelle *gruppen = datenbank->Gruppen;
    const QString jetztVon = Globalkonfig.vollstaendigerbenutzername;
    try {
        // 0. A booking number of another tour.
        const QString buchungsnr = f->value(QStringLiteral("buchungsnr")).toString();
        // Checked before anything is posted, so a refusal leaves address and tour unwritten. An
        // unchanged number is not checked again, and blank numbers are passed over, since many
        // tours may have none.
        if (!buchungsnr.trimmed().isEmpty() && (z.neu || buchungsnr != z.startbuchungsnr)
            && Buchungsnummervergeben(buchungsnr, f->value(kZaehler).toInt())) {
            Meldungen::warnung(QStringLiteral("Die Buchungsnummer „%1“ hat schon eine andere Führung. Bitte geben Sie "
                                              "eine andere Buchungsnummer ein.")
                                   .arg(buchungsnr));
            return false;
        }

        // 1. The address, when it is the tour's.
        const int gruppe = f->value(QStringLiteral("gruppennr")).toInt();
        // The address table may stand on another address than the tour's. Only on a match may it
        // be posted and stamped, otherwise the stamp would land on a stranger's row.
        const bool aufAdresse = gruppe > 0 && gruppen->active() && !gruppen->isEmpty()
                                && gruppen->value(kZaehler).toInt() == gruppe;
        if (aufAdresse) {
            gruppen->post();
            // The stamp is set only when the address itself was changed, not at every save of a
            // tour.
            if (z.GruppenDatengeaendert) {
                gruppen->edit();
                gruppen->setValue(QStringLiteral("letzteaenderung"), Jetzt());
                gruppen->setValue(QStringLiteral("letzteaenderungvon"), jetztVon);
                gruppen->post();
            }
            Adressspaltenaktualisieren(gruppen);
        }

        // 2. The tour with the payment rule; its guide, topic and addresses
        // may have been deleted on another workstation meanwhile.
        {
            Verbindung &v = datenbank->Connection;
            // The check of the references and the post share one transaction, and an exception
            // from either skips its completion.
            Transaktion t(v);
            // The placeholder guide of unassigned tours is a setting, not necessarily a row.
            const QVariant guide = f->value(QStringLiteral("guidenr"));
            const bool platzhalter = guide.toString() == Globalkonfig.nichtgebuchterGuide;
            Verweisepruefen(v, {{Verweisart::Guide, platzhalter ? QVariant() : guide, {}},
                                {Verweisart::Thema, f->value(QStringLiteral("themennr")), {}},
                                {Verweisart::Adresse, f->value(QStringLiteral("gruppennr")), {}},
                                {Verweisart::Adresse, f->value(QStringLiteral("ansprechpartnernr")), {}}});
            f->post();
            t.abschliessen();
        }
        Zahlungsartanwenden();

        // 4. and 5. The times of the boxes; the end on the start's day.
        f->edit();
        // An invalid time means that the box gave none; the column then keeps its value.
        if (z.ankunft.isValid())
            f->setValue(QStringLiteral("ankunft"), z.ankunft);
        if (z.von.isValid())
            f->setValue(QStringLiteral("von"), z.von);
        if (z.bis.isValid())
            f->setValue(QStringLiteral("bis"), z.bis);
        // Read back from the row rather than from `z`, because a box without a time leaves the
        // column's own value in force.
        const QDateTime von = f->value(QStringLiteral("von")).toDateTime();
        const QDateTime bis = f->value(QStringLiteral("bis")).toDateTime();
        if (von.isValid() && bis.isValid() && bis.date() != von.date())
            f->setValue(QStringLiteral("bis"), QDateTime(von.date(), bis.time()));

        // 6. The guide request columns.
        const Guideanfragespalten spalten = Guideanfragespaltenbilden(f->value(kZaehler).toInt());
        // Each column is written only when its text differs. A needless write would set the change
        // flag, which below releases the reservation and renews the stamp.
        const QString absagen = passend(f, QStringLiteral("absageguides"), spalten.absagen);
        if (absagen != f->value(QStringLiteral("absageguides")).toString()) {
            f->setValue(QStringLiteral("absageguides"), absagen);
            z.Datengeaendert = true;
        }
        const QString rechnungen = passend(f, QStringLiteral("guiderechnungerhaltenspalte"), spalten.rechnungen);
        if (rechnungen != f->value(QStringLiteral("guiderechnungerhaltenspalte")).toString()) {
            f->setValue(QStringLiteral("guiderechnungerhaltenspalte"), rechnungen);
            z.Datengeaendert = true;
        }
        // Without request rows the function returns only its early start value, which must not
        // reach the column.
        if (spalten.anfragen && spalten.letzteanfrage != f->value(QStringLiteral("letzteguideanfrage")).toDateTime()) {
            f->setValue(QStringLiteral("letzteguideanfrage"), spalten.letzteanfrage);
            z.Datengeaendert = true;
        }

        // 7. The derived columns.
        f->post();
        // A change in the derived columns counts like a change by the user.
        if (Fuehrungsspaltenaktualisieren())
            z.Datengeaendert = true;

        // 8. The other parts of a split tour.
        const bool zeitgeaendert = f->value(QStringLiteral("von")).toDateTime() != z.startdate;
        // The call comes after the post above because it reads the parts from the database, this
        // tour among them. It returns true only when the other parts were written.
        if (f->value(QStringLiteral("gesplittetvon")).toInt() > 0 && DateninsplittFuehrungeneintragen(zeitgeaendert))
            z.Datengeaendert = true;

        // 9. Release of the reservation and the stamp of the last change.
        if (z.themageaendert || z.guidegeaendert)
            z.Datengeaendert = true;
        // A changed start alone renews the stamp below but does not release the reservation; that
        // takes the change flag.
        if (z.Datengeaendert && !leer(f->value(QStringLiteral("reserviertbis")))) {
            f->edit();
            f->setValue(QStringLiteral("reserviertbis"), QVariant());
        }
        if (z.Datengeaendert || zeitgeaendert) {
            f->edit();
            f->setValue(QStringLiteral("letzteaenderung"), Jetzt());
            f->setValue(QStringLiteral("letzteaenderungvon"), jetztVon);
        }
        f->post();

        // 10. The change history.
        if (z.HIS)
            z.HIS->d(f);
        // The address row is compared once more, since the steps in between may have moved the
        // table. This runs after the last post, when stamp and derived columns are in place.
        if (z.His2 && aufAdresse && gruppen->value(kZaehler).toInt() == gruppe)
            z.His2->d(gruppen);
        if (datenbank->GruppenAnsprechpartnerTable->active())
            datenbank->GruppenAnsprechpartnerTable->cancelRange();
    } catch (const Datenbankfehler &fehler) {
        // Only database errors end here, including one passed on by the split update after its
        // rollback. Other exceptions go on to the caller.
        Meldungen::fehler(QStringLiteral("Die Führung konnte nicht gespeichert werden.\n") + fehler.text());
        return false;
    }
    return true;
}

bool DateninsplittFuehrungeneintragen(bool zeitgeaendert)
{
    Tabelle *f = tour();
    // All parts of a split carry the same number in this column; 0 or empty means that the tour is
    // not split.
    const int split = f->value(QStringLiteral("gesplittetvon")).toInt();
    if (split <= 0)
        return false;
    const int eigen = f->value(kZaehler).toInt();
    Verbindung &v = datenbank->Connection;

    struct Teil
    {
        // Topic and old times are kept for each part, because its new end is worked out from its
        // own length, not from that of the saved part.
        int zaehler, thema;
        QDateTime von, bis;
    };
    QVector<Teil> andere;
    QSqlQuery q = v.ausfuehren(
        QStringLiteral("select zaehler, themennr, von, bis from fuehrungen where gesplittetvon = ? order by zaehler"),
        {split});
    // Counts the saved part as well, hence the number in the question is one less: three parts ask
    // about 2 others.
    int anzahl = 0;
    while (q.next()) {
        ++anzahl;
        if (q.value(0).toInt() != eigen)
            andere.append({q.value(0).toInt(), q.value(1).toInt(), Feldwert(q.value(2), Feldart::DatumZeit).toDateTime(),
                           Feldwert(q.value(3), Feldart::DatumZeit).toDateTime()});
    }
    if (anzahl <= 1 || andere.isEmpty())
        return false;

    // Once "Ja, alle" was chosen, the question is skipped for later tours too; the flag lives in
    // the data module and is not reset here.
    if (!datenbank->FuehrungenSplitfueralleuebernehmen) {
        const QString n = QString::number(anzahl - 1);
        const QString text =
            zeitgeaendert
                ? QStringLiteral("Diese Führung wurde aufgesplittet und die Zeiten haben sich geändert.\n"
                                 "Sollen die Zeiten dieser Führung auch in den anderen Führungen (%1) aktualisiert "
                                 "werden?")
                      .arg(n)
                : QStringLiteral("Diese Führung wurde aufgesplittet.\nSollen die Stammdaten dieser Führung auch in den "
                                 "anderen Führungen (%1) aktualisiert werden?\nDie Sprachen und Zeiten bzw. Themen "
                                 "der gesplitteten Führungen werden dabei nicht geändert!")
                      .arg(n);
        const int antwort =
            Meldungen::auswahl(text, {QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Ja, alle")});
        // The answers are numbered from 0 in the order of the buttons. Anything but "Ja" and "Ja,
        // alle" counts as No and leaves the other parts alone.
        if (antwort == 2)
            datenbank->FuehrungenSplitfueralleuebernehmen = true;
        else if (antwort != 0)
            return false;
    }

    // Assignments and values grow in step, because the placeholders are bound by position. These
    // columns are written after every Yes, also when the question spoke only of the times.
    QStringList zuweisungen;
    QVariantList werte;
    for (const char *spalte : kSplitspalten) {
        zuweisungen << QString::fromLatin1(spalte) + QStringLiteral(" = ?");
        werte << f->value(QString::fromLatin1(spalte));
    }
    const QDateTime von = f->value(QStringLiteral("von")).toDateTime();
    struct Anfrage
    {
        QVariant guide, anfrage, absage;
    };
    // The requests of the saved part are read once, before the transaction, and then applied to
    // each other part.
    QVector<Anfrage> anfragen;
    QSqlQuery zeilen = v.ausfuehren(
        QStringLiteral("select guide, anfrageguide, absageguide from guideanfragenabsagen where fuehrung = ? "
                       "order by zaehler"),
        {eigen});
    while (zeilen.next())
        anfragen.append({zeilen.value(0), Feldwert(zeilen.value(1), Feldart::DatumZeit),
                         Feldwert(zeilen.value(2), Feldart::DatumZeit)});
    // The parts are updated together or not at all, so an error midway cannot leave them with
    // different master data.
    v.transaktionBeginnen();
    try {
        for (const Teil &teil : andere) {
            QStringList setzen = zuweisungen;
            QVariantList gesetzt = werte;
            // With an unchanged start the parts keep their own times, which may differ from each
            // other on purpose of the split.
            if (zeitgeaendert && von.isValid()) {
                const double laenge = Themenlaengelesen(teil.thema);
                // The part's topic length comes first, then its old duration: a part from 10:00 to
                // 11:30 without a topic length and a new start of 14:00 ends at 15:30. With
                // neither, the end equals the start.
                QDateTime bis = von;
                if (laenge > 0)
                    bis = Endenachlaenge(von, laenge);
                else if (teil.von.isValid() && teil.bis.isValid())
                    bis = von.addSecs(teil.von.secsTo(teil.bis));
                setzen << QStringLiteral("von = ?") << QStringLiteral("bis = ?");
                gesetzt << von << bis;
            }
            // The key goes last because the where clause holds the last placeholder.
            gesetzt << teil.zaehler;
            v.ausfuehren(QStringLiteral("update fuehrungen set %1 where zaehler = ?").arg(setzen.join(QStringLiteral(", "))),
                         gesetzt);

            // The requests and declines of this part's guides.
            for (const Anfrage &a : anfragen) {
                // If the part has several rows for this guide, the one with the lowest number is
                // used.
                const QVariant vorhanden = v.einzelwert(
                    QStringLiteral("select zaehler from guideanfragenabsagen where fuehrung = ? and guide = ? "
                                   "order by zaehler"),
                    {teil.zaehler, a.guide});
                if (vorhanden.isValid()) {
                    // coalesce keeps the dates the part already has and fills only empty ones, so
                    // a part's own request or decline is not overwritten.
                    v.ausfuehren(QStringLiteral("update guideanfragenabsagen set "
                                                "absageguide = coalesce(absageguide, ?), "
                                                "anfrageguide = coalesce(anfrageguide, ?) where zaehler = ?"),
                                 {a.absage, a.anfrage, vorhanden});
                } else {
                    v.ausfuehren(QStringLiteral("insert into guideanfragenabsagen (guide, fuehrung, absageguide, "
                                                "anfrageguide) values (?, ?, ?, ?)"),
                                 {a.guide, teil.zaehler, a.absage, a.anfrage});
                }
            }
        }
        v.transaktionAbschliessen();
    } catch (...) {
        // Every kind of exception is rolled back and then passed on, so Fuehrungspeichern can
        // report a database error to the user.
        v.transaktionVerwerfen();
        throw;
    }
    return true;
}
