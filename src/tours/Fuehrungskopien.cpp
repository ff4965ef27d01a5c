/*
 * Derives new tours from existing ones and moves tours to a new start. Values travel as a map:
 * columns are read from the row a table stands on, the values that differ are put over them, and
 * the result is appended as a new row. Splitting, copying, merging and moving write inside
 * inTransaktion, which completes the transaction or passes the error on. Fuehrungen stands on the
 * tour being split, merged or moved, while Fuehrungen2 is the cursor for copies and for running
 * through a split group. Dialogs and questions come before the transaction, so the tour is sought
 * again inside it.
 */
#include "tours/Fuehrungskopien.h"

#include "common/Meldungen.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "resources/Raumbelegungstools.h"
#include "tours/Fuehrungstools.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include <memory>

namespace {
const QString kZaehler = QStringLiteral("zaehler");
const QString kVon = QStringLiteral("von");
const QString kBis = QStringLiteral("bis");
const QString kAnkunft = QStringLiteral("ankunft");
// The parts of a split tour hold the same value here, the first part included; 0 or less counts as
// not split.
const QString kSplitschluessel = QStringLiteral("gesplittetvon");

// The columns a derived tour takes over from its source unchanged.
const QStringList kGemeinsam{
    QStringLiteral("herkunft"),        QStringLiteral("buchungsnr"),        QStringLiteral("themennr"),
    QStringLiteral("gruppennr"),       QStringLiteral("anreise"),           QStringLiteral("sprache"),
    QStringLiteral("bemerkungen"),     QStringLiteral("bemerkungen2"),      QStringLiteral("zahlungsart"),
    QStringLiteral("ermaessigt"),      QStringLiteral("bestaetigt"),        QStringLiteral("nichterschienen"),
    QStringLiteral("bezahlt"),         QStringLiteral("kategorie"),         QStringLiteral("preis"),
    QStringLiteral("ansprechpartner"), QStringLiteral("ansprechpartnernr"), QStringLiteral("treffpunkt"),
    QStringLiteral("fuehrungenaltersstruktur"), QStringLiteral("gruppenbeschreibung"),
    QStringLiteral("gruppentyp"),      QStringLiteral("gruppenland"),       QStringLiteral("gruppenbundesland"),
    QStringLiteral("zahlungsdatum")};
// The series memory, carried over by copies.
const QStringList kSerienspeicher{
    QStringLiteral("sab"),   QStringLiteral("sbis"),  QStringLiteral("smuster"), QStringLiteral("spin1"),
    QStringLiteral("spin2"), QStringLiteral("spin3"), QStringLiteral("smo"),     QStringLiteral("sdi"),
    QStringLiteral("smi"),   QStringLiteral("sdo"),   QStringLiteral("sfr"),     QStringLiteral("ssa"),
    QStringLiteral("sso")};

// The placeholder guide of the settings, when one is configured.
QVariant Platzhalterguide()
{
    // The setting is text, so an empty or non-numeric one fails the conversion. " 12 " gives 12,
    // while "0" and "" give a null value and leave the new tour without a guide.
    bool ok = false;
    const int guide = Globalkonfig.nichtgebuchterGuide.trimmed().toInt(&ok);
    return ok && guide > 0 ? QVariant(guide) : QVariant();
}

// Reads from the row the table stands on, so the caller has to position it first. Empty columns
// stay in the map as the table delivers them and are written that way.
QVariantMap lesen(Tabelle *tabelle, const QStringList &spalten)
{
    QVariantMap werte;
    for (const QString &spalte : spalten)
        werte.insert(spalte, tabelle->value(spalte));
    return werte;
}

// Appends one row with the values; every Boolean column left empty becomes
// false. The new row's key.
int anhaengen(Tabelle *tabelle, const QVariantMap &werte)
{
    tabelle->append();
    for (auto it = werte.cbegin(); it != werte.cend(); ++it)
        tabelle->setValue(it.key(), it.value());
    // Runs after the given values are set, so it fills just the gaps: a Boolean that is missing
    // from the map or was empty in the source becomes false, a given true stays.
    for (int i = 0; i < tabelle->fieldCount(); ++i) {
        const Spalte &s = tabelle->spalte(i);
        if (s.art == Feldart::Logisch && tabelle->value(s.name).isNull())
            tabelle->setValue(s.name, false);
    }
    tabelle->post();
    // No map built here contains zaehler; the key is read back from the row after the post, so the
    // table has to stay on it until then.
    return tabelle->value(kZaehler).toInt();
}

// Runs the changes in one transaction. When they fail the transaction is
// rolled back, the tour cursors give up a pending change and read again,
// and the error goes on to the caller.
template<typename Aenderung>
auto inTransaktion(Aenderung aenderung)
{
    Transaktion transaktion(datenbank->Connection);
    try {
        // Only an exception leads to the catch branch. A callback that returns early with -1 or
        // false still runs through abschliessen like a successful one.
        auto ergebnis = aenderung();
        transaktion.abschliessen();
        return ergebnis;
    } catch (...) {
        // The changes may have gone through either cursor, so both are reset. Each has its own
        // try, so that a failure on the first does not keep the second from being reset.
        for (Tabelle *t : {datenbank->Fuehrungen, datenbank->Fuehrungen2}) {
            try {
                t->cancel();
                if (t->active())
                    t->refresh();
            } catch (const std::exception &) {
                // The error that brought us here is the one to report.
            }
        }
        // The inner handler has ended by now, so this passes on the error of the change itself and
        // not one from the refresh.
        throw;
    }
}

// A new tour of this user, now, with the placeholder guide.
void alsNeuAngelegt(QVariantMap &werte)
{
    // Taken once, so that creation and last change of the new row carry exactly the same moment.
    const QDateTime jetzt = Jetzt();
    werte.insert(QStringLiteral("guidenr"), Platzhalterguide());
    werte.insert(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
    werte.insert(QStringLiteral("angelegtam"), jetzt);
    werte.insert(QStringLiteral("letzteaenderung"), jetzt);
    werte.insert(QStringLiteral("letzteaenderungvon"), Globalkonfig.vollstaendigerbenutzername);
}

// The values of a copy of the tour on which `quelle` stands.
QVariantMap Kopiewerte(Tabelle *quelle, const QDateTime &beginn, const QDateTime &ende)
{
    // The split key is in neither column list and is not added below, so a copy of a split part
    // does not count towards the sums of the group.
    QVariantMap werte = lesen(quelle, kGemeinsam + kSerienspeicher);
    alsNeuAngelegt(werte);
    werte.insert(QStringLiteral("teilnehmerzahl"), quelle->value(QStringLiteral("teilnehmerzahl")));
    werte.insert(QStringLiteral("zuzahlendeteilnehmer"), quelle->value(QStringLiteral("zuzahlendeteilnehmer")));
    const QDateTime alterBeginn = quelle->fieldByName(kVon).asDateTime();
    const QDateTime neuerBeginn = beginn.isValid() ? beginn : alterBeginn;
    // Without a valid new start the column's own value is taken over, so an empty start stays
    // empty. The end below is treated the same way, independently of the start.
    werte.insert(kVon, beginn.isValid() ? QVariant(beginn) : quelle->value(kVon));
    werte.insert(kBis, ende.isValid() ? QVariant(ende) : quelle->value(kBis));
    const QDateTime ankunft = quelle->fieldByName(kAnkunft).asDateTime();
    werte.insert(kAnkunft, ankunft.isValid() ? QVariant(Ankunftverschieben(ankunft, alterBeginn, neuerBeginn))
                                             : quelle->value(kAnkunft));
    werte.insert(QStringLiteral("absage"), false);
    werte.insert(QStringLiteral("storno"), false);
    return werte;
}

// Has no transaction of its own, because a series calls it once per date inside a single one.
// Returns -1 before anything is written when the source is not found.
int kopieren(int quelle, const QDateTime &beginn, const QDateTime &ende)
{
    Tabelle *t = datenbank->Fuehrungen2->geoeffnet();
    // Changes may have been written past this cursor, for instance the room link that
    // Fuehrungsraumverknuepfen sets by SQL on the copy which is the next source.
    t->refresh();
    if (!t->aufSchluessel(quelle))
        return -1;
    // The map is complete before anhaengen starts. That matters because source and copy use the
    // same cursor, and the append leaves the source row.
    return anhaengen(t, Kopiewerte(t, beginn, ende));
}
} // namespace

QDateTime Ankunftverschieben(const QDateTime &ankunft, const QDateTime &alterBeginn, const QDateTime &neuerBeginn)
{
    // With one of the three times missing there is no distance to keep, and the arrival comes back
    // unchanged.
    if (!ankunft.isValid() || !alterBeginn.isValid() || !neuerBeginn.isValid())
        return ankunft;
    // Start 10:00 with arrival 09:45 gives -900 seconds; for a new start at 14:00 the arrival
    // becomes 13:45. An arrival after the start gives a positive distance and stays after it.
    return neuerBeginn.addSecs(alterBeginn.secsTo(ankunft));
}

Splitsummen Splitteilnehmersummieren(int fuehrung)
{
    Splitsummen summen;
    if (fuehrung <= 0 || !datenbank->Fuehrungen->aufSchluessel(fuehrung))
        return summen;
    const int schluessel = datenbank->Fuehrungen->fieldByName(kSplitschluessel).asInteger();
    Tabelle *teile = datenbank->Fuehrungen2->geoeffnet();
    // The old range is dropped before the index changes, and the new one is set on the split key
    // afterwards.
    teile->cancelRange();
    teile->setIndexFieldNames(kSplitschluessel);
    teile->setRange({schluessel}, {schluessel});
    // Checked after the range is set, so Fuehrungen2 is left in the same state in either case.
    // Tours with key 0 are not one group and must not be added up.
    if (schluessel <= 0)
        return summen;
    for (teile->first(); !teile->eof(); teile->next()) {
        summen.teilnehmer += teile->fieldByName(QStringLiteral("teilnehmerzahl")).asInteger();
        summen.zahlende += teile->fieldByName(QStringLiteral("zuzahlendeteilnehmer")).asInteger();
    }
    return summen;
}

// With 25 participants, 12 paying, in parts of 10, 10 and 5, there are 13 non-paying: the first
// part takes 10 and pays 0, the second takes 3 and pays 7, the third pays 5. The sum is 12 again.
QList<int> Splitzahlendeverteilen(const QList<int> &teilnehmer, int gesamt, int zahlende, bool aufteilen)
{
    QList<int> ergebnis;
    // More paying than participants would give a negative number; it counts as nobody being
    // exempt, and each part then pays for all its participants.
    int nichtzahlend = qMax(0, gesamt - zahlende);
    for (const int q : teilnehmer) {
        // Undivided, 12 paying out of 25 give 12 in each part of 25, so the sum over the parts is
        // larger than the tour's own count.
        if (!aufteilen) {
            ergebnis << qBound(0, zahlende, q);
            continue;
        }
        const int genommen = qMin(nichtzahlend, qMax(0, q));
        nichtzahlend -= genommen;
        ergebnis << qMax(0, q) - genommen;
    }
    return ergebnis;
}

bool Fuehrungsplitten(int fuehrung)
{
    Tabelle *tour = datenbank->Fuehrungen;
    datenbank->Themen->geoeffnet()->setIndexFieldNames(QStringLiteral("Thema"));
    if (!tour->aufSchluessel(fuehrung))
        return false;
    const int m = tour->fieldByName(QStringLiteral("teilnehmerzahl")).asInteger();
    const int z = tour->fieldByName(QStringLiteral("zuzahlendeteilnehmer")).asInteger();
    const int vorhanden = tour->fieldByName(kSplitschluessel).asInteger();
    // Tour 50, not split before, starts group 50. If part 57 of that group is split again, its new
    // parts also get 50 and not 57, so the group stays in one piece.
    const int schluessel = vorhanden >= 1 ? vorhanden : fuehrung;

    TSplitten dialog;
    dialog.Label1->setText(QStringLiteral("Eine Führung mit %1 Teilnehmern aufsplitten in:").arg(m));
    dialog.SpinEdit1->setValue(Splitteilevorschlagen(m, Globalkonfig.maximaleTeilnehmerzahlproGruppe));
    dialog.teilnehmeranzahl = m;
    dialog.startberechnung();
    Meldungen::zeigeModal(dialog);
    if (dialog.abbruch)
        return false;
    const bool aufteilen = dialog.CheckBox1->isChecked();
    const Splitaufteilung aufteilung = dialog.aufteilung();
    // The code below takes the first element of both lists, which needs at least one part.
    if (aufteilung.teile < 1)
        return false;

    // The dialog counts its parts from 1, the list from 0: part 1 becomes element 0 and stays with
    // the existing tour.
    QList<int> teilnehmer;
    for (int i = 1; i <= aufteilung.teile; ++i)
        teilnehmer << aufteilung.teilnehmer(i);
    const QList<int> zahlende = Splitzahlendeverteilen(teilnehmer, m, z, aufteilen);
    const QString tabelle = tour->tableName();

    return inTransaktion([&] {
        // The split tour is read again: the dialog may have stood open a
        // while, and another workstation may have changed or split it meanwhile.
        if (!tour->aufSchluessel(fuehrung) || !tour->locate(kZaehler, fuehrung)
            || tour->fieldByName(QStringLiteral("teilnehmerzahl")).asInteger() != m
            || tour->fieldByName(QStringLiteral("zuzahlendeteilnehmer")).asInteger() != z
            || tour->fieldByName(kSplitschluessel).asInteger() != vorhanden)
            throw Datenbankfehler(QStringLiteral("Die Führung wurde inzwischen an einem anderen Arbeitsplatz geändert "
                                                 "oder gelöscht; sie wurde nicht gesplittet."));
        // Read before the tour is edited, so the further parts start from its unchanged values.
        QVariantMap neu = lesen(tour, kGemeinsam + QStringList{kVon, kBis});
        neu.insert(QStringLiteral("angelegtam"), tour->value(QStringLiteral("angelegtam")));
        const QVariant ankunft = tour->value(kAnkunft);
        // A tour without an arrival hands its start to the further parts as their arrival; the
        // tour itself keeps its empty one.
        neu.insert(kAnkunft, ankunft.isNull() ? tour->value(kVon) : ankunft);
        neu.insert(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
        neu.insert(QStringLiteral("guidenr"), Platzhalterguide());
        neu.insert(kSplitschluessel, schluessel);
        neu.insert(QStringLiteral("absage"), false);
        neu.insert(QStringLiteral("storno"), false);
        neu.insert(QStringLiteral("subthema"), tour->fieldByName(QStringLiteral("subthema")).asInteger());
        neu.insert(QStringLiteral("teilnehmernichtgesplittet"), !aufteilen);

        // The tour becomes the first part under its old key, so whatever refers to that key still
        // finds it.
        tour->edit();
        tour->setValue(kSplitschluessel, schluessel);
        tour->setValue(QStringLiteral("teilnehmerzahl"), teilnehmer.first());
        tour->setValue(QStringLiteral("zuzahlendeteilnehmer"), zahlende.first());
        tour->setValue(QStringLiteral("letzteaenderung"), Jetzt());
        tour->post();
        // The history entry carries the new and the former number. Splitting 25 into 13 and 12
        // enters 13 and 25 for the tour, 12 and 25 for the new part.
        Nutzerhistorieschreiben(QStringLiteral("Datensatz gesplittet"), fuehrung, tabelle,
                                QString::number(teilnehmer.first()), QString::number(m),
                                QStringLiteral("Teilnehmer"));

        // Starts at 1 because element 0 is the tour itself. The map is reused from part to part;
        // only the time of change and the two participant numbers are replaced.
        for (int i = 1; i < teilnehmer.size(); ++i) {
            neu.insert(QStringLiteral("letzteaenderung"), Jetzt());
            neu.insert(QStringLiteral("teilnehmerzahl"), teilnehmer.at(i));
            neu.insert(QStringLiteral("zuzahlendeteilnehmer"), zahlende.at(i));
            const int teil = anhaengen(tour, neu);
            // Runs while Fuehrungen still stands on the part just appended, before the next append
            // moves it.
            Fuehrungsspaltenaktualisieren();
            Nutzerhistorieschreiben(QStringLiteral("Datensatz gesplittet"), teil, tabelle,
                                    QString::number(teilnehmer.at(i)), QString::number(m),
                                    QStringLiteral("Teilnehmer"));
        }
        return true;
    });
}

int Fuehrungkopieren(int quelle, const QDateTime &beginn, const QDateTime &ende)
{
    return inTransaktion([&] { return kopieren(quelle, beginn, ende); });
}

QList<Serientermin> Serientermine(const QStringList &zeiten, const QTime &beginn, const QTime &ende,
                                  const QDate &eigenerTag)
{
    QList<Serientermin> termine;
    for (const QString &text : zeiten) {
        // Qt reads MM as the month and mm as minutes, so the capitals matter although the lists
        // are described with small letters.
        const QDate tag = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!tag.isValid() || tag == eigenerTag)
            continue;
        const QDateTime von(tag, beginn);
        const QDateTime bis(tag, ende);
        // 22:00 to 01:00 would end before it starts on the same day; such a date gets 22:00 as its
        // end too.
        termine.append({von, bis < von ? von : bis});
    }
    return termine;
}

std::optional<Terminmuster> Serienspeicherlesen(const Datenmenge &tour)
{
    const QDate ab = tour.value(QStringLiteral("sab")).toDate();
    if (!ab.isValid())
        return std::nullopt;
    Terminmuster muster;
    muster.ab = ab;
    muster.bis = tour.value(QStringLiteral("sbis")).toDate();
    const QVariant art = tour.value(QStringLiteral("smuster"));
    // A number outside the known kinds is ignored like an empty column, and the pattern keeps its
    // default kind.
    if (!art.isNull() && art.toInt() >= Terminmuster::Taeglich && art.toInt() <= Terminmuster::Jaehrlich)
        muster.art = art.toInt();
    // Pairs a column with the pattern's field it fills; the pointer is written through only for
    // numbers above 0.
    for (auto [spalte, wert] : {std::pair{"spin1", &muster.intervall}, std::pair{"spin2", &muster.tag},
                                std::pair{"spin3", &muster.monat}})
        if (const int zahl = tour.value(QString::fromLatin1(spalte)).toInt(); zahl > 0)
            *wert = zahl;
    // The first six entries of kSerienspeicher are sab to spin3, so the weekdays start at 6 (smo)
    // and end at 12 (sso). Reordering that list would shift the days here and in
    // Serienspeicherwerte.
    for (int i = 0; i < 7; ++i) {
        const QVariant tag = tour.value(kSerienspeicher.at(6 + i));
        if (!tag.isNull())
            muster.wochentage[i] = Feldwert(tag, Feldart::Logisch).toBool();
    }
    return muster;
}

// The counterpart of Serienspeicherlesen. The map names all columns of the memory, so writing it
// replaces an older pattern completely.
QVariantMap Serienspeicherwerte(const Terminmuster &muster)
{
    QVariantMap werte{{QStringLiteral("sab"), muster.ab},           {QStringLiteral("sbis"), muster.bis},
                      {QStringLiteral("smuster"), muster.art},      {QStringLiteral("spin1"), muster.intervall},
                      {QStringLiteral("spin2"), muster.tag},        {QStringLiteral("spin3"), muster.monat}};
    for (int i = 0; i < 7; ++i)
        werte.insert(kSerienspeicher.at(6 + i), muster.wochentage.at(i));
    return werte;
}

void Fuehrungsraumverknuepfen(int fuehrung, int belegung)
{
    Verbindung &v = datenbank->Connection;
    // Written by SQL and not through the tour cursors, which see it only after they are refreshed.
    v.ausfuehren(QStringLiteral("update fuehrungen set raumbelegungszaehler = ? where zaehler = ?"), {belegung, fuehrung});
    v.ausfuehren(QStringLiteral("insert into fuehrungenraeume (fuehrung, raumbuchung) values (?, ?)"),
                 {fuehrung, belegung});
}

QList<int> Fuehrungserienkopieren(int quelle, const QList<Serientermin> &termine, const QVariantMap &serienspeicher)
{
    return inTransaktion([&] {
        QList<int> kopien;
        if (!serienspeicher.isEmpty()) {
            Tabelle *t = datenbank->Fuehrungen2->geoeffnet();
            t->refresh();
            if (!t->aufSchluessel(quelle))
                return kopien;
            t->edit();
            for (auto it = serienspeicher.cbegin(); it != serienspeicher.cend(); ++it)
                t->setValue(it.key(), it.value());
            // Posted before the first copy, because kopieren refreshes this same cursor and seeks
            // the source again.
            t->post();
        }
        // The join gives no row when the tour has no booking or its key points to none; the number
        // is then 0 and no rooms are copied.
        const int raum = datenbank->Connection
                             .einzelwert(QStringLiteral("select b.zaehler from fuehrungen f join raumbelegungen b "
                                                        "on b.zaehler = f.raumbelegungszaehler where f.zaehler = ?"),
                                         {quelle})
                             .toInt();
        // Source 100 gives copy 101, and 101 gives 102. The room booking is different: each copy
        // of it is made from the source's booking.
        int von = quelle;
        for (const Serientermin &termin : termine) {
            const int kopie = kopieren(von, termin.beginn, termin.ende);
            if (kopie < 0)
                return QList<int>();
            if (raum > 0)
                Fuehrungsraumverknuepfen(kopie, Raumbelegungkopieren(raum, true, false, termin.beginn, termin.ende, 0));
            kopien << kopie;
            von = kopie;
        }
        return kopien;
    });
}

int Splitzusammenfuehren(int fuehrung)
{
    Tabelle *tour = datenbank->Fuehrungen;
    datenbank->Themen->geoeffnet()->setIndexFieldNames(QStringLiteral("Thema"));
    if (!tour->aufSchluessel(fuehrung))
        return -1;
    return inTransaktion([&] {
        // Summing puts a range on Fuehrungen2 and moves Fuehrungen, so the tour is sought again
        // before its values are read.
        const Splitsummen summen = Splitteilnehmersummieren(fuehrung);
        if (!tour->aufSchluessel(fuehrung))
            return -1;
        QVariantMap werte = lesen(tour, kGemeinsam);
        // These five columns are left out of the merged tour. The parts themselves are neither
        // changed nor deleted.
        werte.remove(QStringLiteral("bemerkungen2"));
        werte.remove(QStringLiteral("gruppenbeschreibung"));
        werte.remove(QStringLiteral("gruppentyp"));
        werte.remove(QStringLiteral("gruppenland"));
        werte.remove(QStringLiteral("gruppenbundesland"));
        alsNeuAngelegt(werte);
        for (const QString &spalte : {kVon, kBis}) {
            const QDateTime zeit = tour->fieldByName(spalte).asDateTime();
            // 10:00 to 11:00 becomes 11:00 to 12:00; an empty time stays empty.
            werte.insert(spalte, zeit.isValid() ? QVariant(zeit.addSecs(3600)) : QVariant());
        }
        werte.insert(kAnkunft, tour->value(kAnkunft));
        werte.insert(QStringLiteral("teilnehmerzahl"), summen.teilnehmer);
        werte.insert(QStringLiteral("zuzahlendeteilnehmer"), summen.zahlende);
        werte.insert(QStringLiteral("absage"), false);
        werte.insert(QStringLiteral("storno"), false);
        return anhaengen(tour, werte);
    });
}

bool Fuehrungumbuchen(int fuehrung, const QDateTime &neuerBeginn)
{
    Tabelle *tour = datenbank->Fuehrungen;
    if (!neuerBeginn.isValid() || !tour->aufSchluessel(fuehrung))
        return false;
    const QDateTime beginn = tour->fieldByName(kVon).asDateTime();
    // 10:00 to 11:30 are 5400 seconds, so a move to 14:00 ends at 15:30. Without a valid old start
    // the duration is 0 and the end equals the new start.
    const qint64 dauer = beginn.isValid() ? beginn.secsTo(tour->fieldByName(kBis).asDateTime()) : 0;
    const QDateTime neuesEnde = neuerBeginn.addSecs(dauer);
    const int schluessel = tour->fieldByName(kSplitschluessel).asInteger();

    // The user is asked before anything is written, so no transaction waits on an answer.
    bool teileMit = false;
    if (schluessel > 0) {
        const qint64 weitere = datenbank->Connection
                                   .einzelwert(QStringLiteral("select count(*) from fuehrungen "
                                                              "where gesplittetvon = ? and zaehler <> ?"),
                                               {schluessel, fuehrung})
                                   .toLongLong();
        if (weitere > 0)
            teileMit = Meldungen::frage(QStringLiteral("Diese Führung wurde aufgesplittet.\nSollen die anderen "
                                                       "Führungen (%1) auch verschoben werden?")
                                            .arg(weitere));
    }
    // Works on the row the given table stands on. The old start is read before the edit overwrites
    // it, because the arrival's distance is measured from it, for each part from its own start.
    const auto verschieben = [&](Tabelle *t) {
        const QDateTime alt = t->fieldByName(kVon).asDateTime();
        const QDateTime ankunft = t->fieldByName(kAnkunft).asDateTime();
        t->edit();
        t->setValue(kVon, neuerBeginn);
        t->setValue(kBis, neuesEnde);
        if (ankunft.isValid())
            t->setValue(kAnkunft, Ankunftverschieben(ankunft, alt, neuerBeginn));
        t->post();
    };
    return inTransaktion([&] {
        // The question may have stood open for a while, so the tour is sought again before it is
        // changed.
        if (!tour->aufSchluessel(fuehrung))
            return false;
        verschieben(tour);
        if (teileMit) {
            Tabelle *teile = datenbank->Fuehrungen2->geoeffnet();
            const Steuerungaus aus(teile);
            teile->cancelRange();
            teile->setIndexFieldNames(kSplitschluessel);
            teile->setRange({schluessel}, {schluessel});
            // The range runs over the split key, which verschieben does not touch, so no row drops
            // out of it during the loop. The tour itself was already moved through Fuehrungen and
            // is skipped.
            for (teile->first(); !teile->eof(); teile->next()) {
                if (teile->fieldByName(kZaehler).asInteger() != fuehrung)
                    verschieben(teile);
            }
        }
        return true;
    });
}
