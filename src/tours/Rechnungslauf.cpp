/*
 * Bills the due tours of a list in one run, creates the invoice document of a single tour, and
 * takes the stamps of listed tours back. A run draws an export number, then stamps each tour in
 * fuehrungen.exportiert and writes its record to a temporary file within one transaction. The file
 * gets its final name just before the commit, and the error handling takes it away again when the
 * stamps do not stand. Documents come last, after the commit, so their failures no longer touch
 * the billing. All stamps of a run carry the same time, which both the check after a lost commit
 * and the cancelling rely on.
 */
#include "tours/Rechnungslauf.h"

#include "addresses/Adressroutinen.h"
#include "common/Betrag.h"
#include "common/Grossklein.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Tablehistory.h"
#include "common/Umgebung.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Listenmodell.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "output/Dokumentkontext.h"
#include "output/ExportSchnittstelleNewsystem.h"
#include "output/Serienfelder.h"
#include "output/Wordbriefe.h"
#include "tours/Fuehrungstools.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>

namespace {

// Rows read at a time when stamps are taken back; a block shorter than this ends that loop.
constexpr qint64 kBlock = 1000;
// Booking numbers a statement: the SQLite driver's work on a statement grows
// with the square of its bound values.
constexpr qsizetype kNummern = 100;

Verbindung &verbindung() { return datenbank->Connection; }

// Three values give "?,?,?". Zero would give an empty list and so "in ()", which is why no
// statement is built for an empty block.
QString platzhalter(qsizetype anzahl) { return QStringList(anzahl, QStringLiteral("?")).join(QLatin1Char(',')); }

bool leer(const QVariant &wert) { return wert.isNull() || wert.toString().isEmpty(); }

// One listed row as the run reads it.
struct Zeile
{
    int zaehler = 0;
    QString buchungsnr;
    QDateTime von;
    int gruppennr = 0;
    int themennr = 0;
    int teilnehmer = 0;
    int zahlende = 0;
    Betrag preis = 0;
    int herkunft = 0;
    QString thema;

    // How the user is told about the tour.
    QString name() const
    {
        return QStringLiteral("%1 %2 (Nr. %3)").arg(von.toString(QStringLiteral("dd.MM.yyyy hh:mm")), thema).arg(zaehler);
    }
};

// The order is a contract: abrechnen reads the cells by position, so 8 is bestaetigt, 9
// zahlungsart, 10 nichterschienen and 11 exportiert. A new field belongs at the end, or the
// numbers there must change too.
const QStringList kFelder = {"zaehler",  "buchungsnr", "von",   "gruppennr",       "themennr",   "teilnehmerzahl",
                             "zuzahlendeteilnehmer", "preis", "bestaetigt", "zahlungsart", "nichterschienen",
                             "exportiert", "fuehrungsherkunft", "thema"};

// The other unstamped tours of a booking number, with their prices without minimum.
struct Partner
{
    int zaehler;
    Betrag preis;
};

// Collects the distinct booking numbers first and then reads their tours. The lists also contain
// the listed tours themselves; abrechnen skips the tour it is billing by its key.
QHash<QString, QList<Partner>> Partnerlesen(const QList<Zeile> &zeilen, const QHash<int, Preisregel> &regeln)
{
    QHash<QString, QList<Partner>> partner;
    QSet<QString> gesehen;
    QVariantList nummern;
    for (const Zeile &z : zeilen)
        if (!z.buchungsnr.isEmpty() && !gesehen.contains(z.buchungsnr)) {
            // Without this a number occurring twice could fall into two blocks, and its tours
            // would be entered twice.
            gesehen.insert(z.buchungsnr);
            nummern.append(z.buchungsnr);
        }
    // At most a block of numbers a statement; each number lies in one block,
    // so its tours come in key order.
    for (qsizetype ab = 0; ab < nummern.size(); ab += kNummern) {
        // 250 numbers make three statements with 100, 100 and 50 values; mid() cuts the last one
        // short by itself.
        const QVariantList werte = nummern.mid(ab, kNummern);
        QSqlQuery q = verbindung().ausfuehren(
            QStringLiteral("select zaehler, buchungsnr, themennr, teilnehmerzahl, zuzahlendeteilnehmer, preis from "
                           "fuehrungen where buchungsnr in (%1) and exportiert is null order by zaehler")
                .arg(platzhalter(werte.size())),
            werte);
        while (q.next())
            partner[q.value(1).toString()].append(
                {q.value(0).toInt(), Fuehrungspreisbetrag(regeln.value(q.value(2).toInt()), q.value(3).toInt(),
                                                          q.value(4).toInt(), Betragaus(q.value(5).toDouble()), false)});
    }
    return partner;
}

// Stamps the tour unless it has a stamp already; false when it had one. The
// statement stays prepared in `anweisung` for the run's next stamp.
bool stempeln(Vorbereiteteanweisung &anweisung, int zaehler, const QDateTime &stempel)
{
    // Test and write are one statement, so two workstations cannot both stamp the same tour: the
    // later one changes no row and gets false. The same holds for a second attempt within this
    // run.
    return verbindung()
               .wiederholen(anweisung,
                            QStringLiteral("update fuehrungen set exportiert = ? where zaehler = ? and exportiert is null"),
                            {stempel, zaehler})
               .numRowsAffected()
           > 0;
}

// What a run has achieved so far. It belongs to the caller of abrechnen and is filled as the run
// goes, so it can still be read after an exception.
struct Lauf
{
    QList<Zeile> abgerechnet;
    QStringList ohneAdresse;
};

// The rows of the list that may be due, as a condition over its columns: the
// rows the run checks with Rechnungsfaellig (which decides, whatever the
// engine's comparison of texts).
const QString kVorauswahl = QStringLiteral("bestaetigt <> 0 and exportiert is null and (nichterschienen <> 0 or "
                                           "lower(zahlungsart) = 'rechnung')");

// Stamps and writes the records of the listed tours that are due; throws
// Datenbankfehler, returns a reason when the run must stop otherwise.
QString abrechnen(const Datenmenge &liste, TExportNewSystem &x, const QDateTime &stempel, const Fortschritt &fortschritt,
                  Lauf &lauf)
{
    // Positions of kFelder in the list, in the same order, so that r.at(n) below means kFelder[n].
    QVector<int> felder;
    for (const QString &f : kFelder)
        felder.append(liste.feldindex(f));
    // The list is read once, only the rows that may be due; their addresses
    // (and at Tessenau the other tours of their booking numbers) with them.
    QList<Zeile> faellig;
    // May hold a group several times, and 0 for a tour without one.
    QList<int> gruppen;
    for (const Listenzeile &r : Listenauswahllesen(liste, felder, kVorauswahl)) {
        // The preselection lets rows through on the engine's view of the texts; this check has the
        // last word before a row is taken.
        if (!Rechnungsfaellig(r.at(8).toBool(), r.at(11), r.at(9).toString(), r.at(10).toBool()))
            continue;
        Zeile z;
        z.zaehler = r.at(0).toInt();
        z.buchungsnr = r.at(1).toString();
        z.von = ZeitpunktAusWert(r.at(2));
        z.gruppennr = r.at(3).toInt();
        z.themennr = r.at(4).toInt();
        z.teilnehmer = r.at(5).toInt();
        z.zahlende = r.at(6).toInt();
        z.preis = Betragaus(r.at(7).toDouble());
        z.herkunft = r.at(12).toInt();
        z.thema = r.at(13).toString();
        faellig.append(z);
        gruppen.append(z.gruppennr);
    }
    const QHash<int, Preisregel> regeln = Preisregelnlesen(verbindung());
    const QHash<int, Rechnungsadresse> adressen = Rechnungsadressenlesen(gruppen);
    // For any other installation the hash stays empty, so the partner loop below finds nothing and
    // each tour is billed alone.
    const QHash<QString, QList<Partner>> partner =
        Einrichtunglesen() == u"Tessenau" ? Partnerlesen(faellig, regeln) : QHash<QString, QList<Partner>>();
    const qint64 gesamt = faellig.size();
    Vorbereiteteanweisung stempelung;
    qint64 erledigt = 0;
    for (const Zeile &z : std::as_const(faellig)) {
        // Called before each tour with the number already handled: three due tours report 0, 1 and
        // 2 here and 3 after the loop. A returned reason keeps the caller from committing.
        if (fortschritt && !fortschritt(erledigt, gesamt))
            return QStringLiteral("Der Lauf wurde abgebrochen.");
        ++erledigt;
        // Skipped before stamping, so the tour gets no stamp of its own here; its name goes into
        // the closing message.
        if (z.gruppennr <= 0 || !adressen.contains(z.gruppennr)) {
            lauf.ohneAdresse.append(z.name());
            continue;
        }
        // Stamped elsewhere since the list was read: not billed again.
        if (!stempeln(stempelung, z.zaehler, stempel))
            continue;
        // The other tours of the booking number are stamped here and their prices go into this one
        // record. If tours 7 and 9 share a number and both have addresses, 7 stamps 9 and includes
        // its price; when 9 has its turn, stempeln returns false and it gets no second record. A
        // partner stamped elsewhere in the meantime adds nothing.
        QList<Betrag> andere;
        for (const Partner &p : partner.value(z.buchungsnr))
            if (p.zaehler != z.zaehler && stempeln(stempelung, p.zaehler, stempel))
                andere.append(p.preis);
        const Betrag betrag = Gesamtpreisbetrag(regeln.value(z.themennr), z.teilnehmer, z.zahlende, z.preis, andere);
        const QString name = adressen.value(z.gruppennr).name;
        x.makeFibusatz(QString::number(z.zaehler), z.buchungsnr, z.von.date(), QString::number(z.gruppennr),
                       Betragzahltext(betrag), name.isEmpty() ? z.thema : z.thema + QStringLiteral(", ") + name,
                       z.herkunft, z.themennr);
        lauf.abgerechnet.append(z);
    }
    // The last chance to cancel, with every tour handled but nothing committed yet; it is also
    // asked when no tour was due.
    if (fortschritt && !fortschritt(erledigt, gesamt))
        return QStringLiteral("Der Lauf wurde abgebrochen.");
    return {};
}

// Whether the stamps of a run stand, read again after the reply to its commit
// was lost: the commit wrote all of them or none, so one of them tells.
enum class Stempelstand { Stehen, Fehlen, Unbekannt };
// Tells a missing stamp from a failed answer: a different or empty stamp means Fehlen, while a
// missing row or a failing read proves nothing and gives Unbekannt.
Stempelstand Stempellesen(int tour, const QDateTime &stempel)
{
    try {
        QSqlQuery q = verbindung().ausfuehren(QStringLiteral("select exportiert from fuehrungen where zaehler = ?"), {tour});
        if (!q.next())
            return Stempelstand::Unbekannt;
        const QDateTime gelesen = ZeitpunktAusWert(q.value(0));
        // The milliseconds are cut from the stamp, so one set at 10:15:30.420 matches a value read
        // back as 10:15:30.
        const QDateTime gesetzt = stempel.addMSecs(-stempel.time().msec());
        return gelesen.isValid() && gelesen == gesetzt ? Stempelstand::Stehen : Stempelstand::Fehlen;
    } catch (const Datenbankfehler &) {
        return Stempelstand::Unbekannt;
    }
}

// One group of the closing message: a line of the summary that counts the
// tours, and in the details a heading with the tours below it.
void gruppe(Rechnungslaufergebnis &e, const QStringList &namen, const QString &einzahl, const QString &mehrzahl,
            const QString &ueberschrift)
{
    // An empty group leaves no trace in either text, so callers need not check first.
    if (namen.isEmpty())
        return;
    e.meldung += QLatin1Char('\n') + (namen.size() == 1 ? einzahl : mehrzahl.arg(namen.size()));
    // A blank line separates the groups but does not precede the first.
    if (!e.einzelheiten.isEmpty())
        e.einzelheiten << QString();
    e.einzelheiten << ueberschrift << namen;
}

} // namespace

// With oeffnen the user sees the messages at once; without it nothing is reported here, and the
// run gathers the outcome and reason for its closing message. Database errors pass to the caller
// in both cases.
Rechnungsdokument Rechnungsdokumenterstellen(int tour, bool oeffnen)
{
    Rechnungsdokument ergebnis;
    // These settings are not local and outlast the call, so they are set before the merge fields
    // are built and the letter is created.
    Vorlagedirektdrucken = false;
    Vorlagendatenquelle = QStringLiteral("fuehrungen");
    VorlagealsPDF = false;
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select herkunft, nichterschienen from fuehrungen where zaehler = ?"), {tour});
    if (!q.next() || !Serienfelderbilden(tour, QStringLiteral("fuehrungen"))) {
        ergebnis.grund = QStringLiteral("Die Führung gibt es nicht mehr.");
        if (oeffnen)
            Meldungen::fehler(ergebnis.grund);
        return ergebnis;
    }
    // The form depends on the tour's origin and on whether the guests failed to appear.
    const QString vorlage = Rechnungsvorlagelesen(q.value(0).toInt(), q.value(1).toBool());
    if (vorlage.isEmpty()) {
        ergebnis.ergebnis = Rechnungsdokument::Ergebnis::KeineVorlage;
        if (oeffnen)
            Meldungen::info(QStringLiteral("Das Rechnungsformular wurde nicht gefunden.\nBitte tragen Sie im "
                                           "Konfigurationsmodul ein Rechnungsformular im Bereich Herkunft ein."));
        return ergebnis;
    }
    // A template named without a folder lies in the program's Word template folder.
    const QString datei = QDir(Programmpfad() + QStringLiteral("Wordvorlagen")).absoluteFilePath(vorlage);
    if (!Wordbrieferstellen(Serienfelder, datei, nullptr, oeffnen, oeffnen ? nullptr : &ergebnis.grund))
        return ergebnis;
    ergebnis.ergebnis = Rechnungsdokument::Ergebnis::Erstellt;
    // Reached only once the letter has been created, so a failed attempt leaves no such entry.
    Nutzerhistorieschreiben(QStringLiteral("Dokument \"") + vorlage + QStringLiteral("\" geöffnet"), tour,
                            QStringLiteral("fuehrungen"));
    return ergebnis;
}

// Confirmation and a missing stamp are required in every case; a no-show is then due whatever its
// way of payment. A confirmed no-show paid in cash is due, an unconfirmed one is not.
bool Rechnungsfaellig(bool bestaetigt, const QVariant &exportiert, const QString &zahlungsart, bool nichterschienen)
{
    return bestaetigt && leer(exportiert) && (KleinAZ(zahlungsart) == u"rechnung" || nichterschienen);
}

// The checks up to the drawing of the number change nothing, so they simply return with a message.
// From then on each way out must either use the number, give it back or deliberately keep it. The
// result counts as ausgefuehrt even when no tour was billed.
Rechnungslaufergebnis Rechnungslaufausfuehren(const Datenmenge &liste, bool nurdatei, const Fortschritt &fortschritt)
{
    Rechnungslaufergebnis e;
    if (!Schreibrecht(Modul::Fuehrungsbuero)) {
        e.meldung = QStringLiteral("Sie haben keine Schreibrechte.");
        return e;
    }
    Exportnummerladen();
    const QString nummertext = Globalkonfig.ExportNewSystemlaufendeDateinummer;
    if (!Exportnummerganz(nummertext)) {
        e.meldung = QStringLiteral("Die laufende Exportdateinummer \"%1\" ist keine ganze Zahl.").arg(nummertext);
        return e;
    }
    const QString ordner = Globalkonfig.ExportNewSystemAblagePfad;
    if (const QString grund = Ordnerbereitstellen(ordner, QStringLiteral("Der Ablagepfad für die Exportdateien"));
        !grund.isEmpty()) {
        e.meldung = grund + QLatin1Char('\n')
                    + Einstellungsort(QStringLiteral("Schnittstellen"), QStringLiteral("Ablagepfad der Exportdatei"));
        return e;
    }
    // Number 12 gives "12.txt" in the export folder.
    const auto dateiname = [&ordner](int nummer) { return QDir(ordner).filePath(QString::number(nummer) + QStringLiteral(".txt")); };
    const auto vorhanden = [](const QString &datei) {
        return QStringLiteral("Die Exportdatei \"%1\" gibt es schon und wird nicht überschrieben.")
            .arg(QDir::toNativeSeparators(datei));
    };
    // Checked with the configured number before one is drawn, so this refusal has no number to
    // give back.
    if (QFileInfo::exists(dateiname(nummertext.toInt()))) {
        e.meldung = vorhanden(dateiname(nummertext.toInt()));
        return e;
    }
    const Nummernkreis kreis = Exportnummernkreis();
    const Gezogenenummer gezogen = Nummerziehen(kreis, nummertext.toInt());
    // Whether the number was taken is open here, so it is not given back.
    if (gezogen.offen) {
        e.meldung = QStringLiteral("Der Rechnungslauf wurde nicht begonnen; es wurde nichts exportiert.\n") + gezogen.text;
        return e;
    }
    if (gezogen.fehler != Gezogenenummer::Fehler::Keiner) {
        e.meldung = QStringLiteral("Es konnte keine Exportdateinummer vergeben werden.");
        if (gezogen.fehler == Gezogenenummer::Fehler::Gesperrt)
            e.meldung += QStringLiteral(" Ein anderer Arbeitsplatz vergibt gerade eine. Bitte versuchen Sie es noch einmal.");
        else if (!gezogen.text.isEmpty())
            e.meldung += QLatin1Char('\n') + gezogen.text;
        return e;
    }
    const QString datei = dateiname(gezogen.nummer);
    // Checked again because the number drawn need not be the one tested above.
    if (QFileInfo::exists(datei)) {
        Nummerzurueckgeben(kreis, gezogen.nummer);
        Exportnummerladen();
        e.meldung = vorhanden(datei);
        return e;
    }

    // A name that no reader of ".txt" files takes for an export file.
    const QString teil = datei + QStringLiteral(".teil");
    TExportNewSystem x(verbindung(), QString::number(gezogen.nummer));
    Lauf lauf;
    QString fehler;
    bool umbenannt = false;
    bool offen = false;   // whether the stamps stand is not known: file and number are kept
    // Taken once for the whole run: Stempellesen can judge all tours by one of them, and
    // Rechnungslaufstornieren finds the tours billed together by their equal stamp.
    const QDateTime stempel = Jetzt();
    try {
        if (x.create(teil, &fehler)) {
            x.makekopfsatz();
            Transaktion transaktion(verbindung());
            fehler = abrechnen(liste, x, stempel, fortschritt, lauf);
            // The order matters: the file must be finished before it is renamed, and renamed
            // before the stamps are committed. So no committed stamp can lack its file. A run
            // without a billed tour commits nothing and gets no file.
            if (fehler.isEmpty() && !lauf.abgerechnet.isEmpty() && x.free(&fehler)) {
                if (!QFile::rename(teil, datei))
                    fehler = QStringLiteral("Die Exportdatei \"%1\" konnte nicht angelegt werden.")
                                 .arg(QDir::toNativeSeparators(datei));
                else {
                    // Set before the commit, so that the handler below knows the file already
                    // bears its final name if the commit throws. It also implies that abgerechnet
                    // is not empty, which the handler needs for first().
                    umbenannt = true;
                    transaktion.abschliessen();
                }
            }
        }
    } catch (const Datenbankfehler &f) {
        fehler = f.text();
        // The reply to the commit was lost: the stamps decide whether the run stands.
        const Stempelstand stand = umbenannt && f.ausgangOffen() ? Stempellesen(lauf.abgerechnet.first().zaehler, stempel)
                                                                 : Stempelstand::Fehlen;
        // The stamps stand after all, so the cleared error lets the run go on as a successful one.
        if (stand == Stempelstand::Stehen)
            fehler.clear();
        else if (stand == Stempelstand::Unbekannt)
            offen = true;
        // Without stamps the file would list tours that are still due, so it is removed.
        if (stand == Stempelstand::Fehlen && umbenannt) {
            QFile::remove(datei);
            if (f.ausgangOffen())
                fehler = QStringLiteral("Die Verbindung zur Datenbank wurde beim Abschließen unterbrochen; die Führungen "
                                        "sind nicht als exportiert gestempelt.");
        }
    }
    // Runs on every path. After a success the file has already been renamed, so nothing is found
    // under the temporary name.
    x.free(nullptr);
    QFile::remove(teil);
    if (offen) {
        // The number is kept on this path; given back, it could lead a later run to the name of
        // the file that stays.
        Exportnummerladen();
        e.meldung = QStringLiteral("Ob der Rechnungslauf abgeschlossen wurde, ist nicht sicher. Die Exportdatei \"%1\" "
                                   "bleibt mit ihrer Nummer erhalten; bitte prüfen Sie, ob die Führungen als exportiert "
                                   "gestempelt sind, bevor die Datei weitergegeben wird.\n")
                        .arg(QDir::toNativeSeparators(datei))
                    + fehler;
        return e;
    }
    // Nothing billed: the number is given back, and no file is left.
    const bool zurueck = (fehler.isEmpty() && !lauf.abgerechnet.isEmpty()) || Nummerzurueckgeben(kreis, gezogen.nummer);
    Exportnummerladen();
    if (!fehler.isEmpty()) {
        e.meldung = QStringLiteral("Der Rechnungslauf wurde abgebrochen; es wurde nichts exportiert.\n") + fehler;
        // Giving the number back failed, so it is lost to the sequence and the user is told which
        // one.
        if (!zurueck)
            e.meldung += QStringLiteral("\nDie Exportdateinummer %1 bleibt ungenutzt.").arg(gezogen.nummer);
        return e;
    }
    e.ausgefuehrt = true;
    e.anzahl = int(lauf.abgerechnet.size());
    // Empty when nothing was billed, which also keeps the file line out of the message.
    e.datei = lauf.abgerechnet.isEmpty() ? QString() : datei;

    QStringList ohneVorlage, ohneDokument;
    // The stamps are committed by now, so a missing form or a failing document only adds to the
    // message and the loop goes on with the next tour.
    if (!nurdatei) {
        for (const Zeile &z : std::as_const(lauf.abgerechnet)) {
            Rechnungsdokument d;
            try {
                d = Rechnungsdokumenterstellen(z.zaehler, false);
            } catch (const Datenbankfehler &f) {
                d.grund = f.text();   // the invoice stands billed; only its document is missing
            }
            if (d.ergebnis == Rechnungsdokument::Ergebnis::KeineVorlage)
                ohneVorlage.append(z.name());
            else if (d.ergebnis == Rechnungsdokument::Ergebnis::Nichterstellt)
                ohneDokument.append(z.name() + QStringLiteral(": ") + d.grund);
        }
    }
    e.meldung = e.anzahl == 1 ? QStringLiteral("Es wurde 1 Rechnung erstellt.")
                              : QStringLiteral("Es wurden %1 Rechnungen exportiert.").arg(e.anzahl);
    if (!e.datei.isEmpty())
        e.meldung += QStringLiteral("\nExportdatei: ") + QDir::toNativeSeparators(e.datei);
    gruppe(e, lauf.ohneAdresse, QStringLiteral("1 Führung ohne Adresse wurde nicht abgerechnet."),
           QStringLiteral("%1 Führungen ohne Adresse wurden nicht abgerechnet."),
           QStringLiteral("Ohne Adresse, nicht abgerechnet:"));
    gruppe(e, ohneVorlage, QStringLiteral("Für 1 Rechnung fehlt das Rechnungsformular; sie wurde nicht erstellt."),
           QStringLiteral("Für %1 Rechnungen fehlt das Rechnungsformular; sie wurden nicht erstellt."),
           QStringLiteral("Ohne Rechnungsformular, keine Rechnung erstellt:"));
    gruppe(e, ohneDokument, QStringLiteral("1 Rechnung konnte nicht erstellt werden."),
           QStringLiteral("%1 Rechnungen konnten nicht erstellt werden."), QStringLiteral("Rechnung nicht erstellt:"));
    return e;
}

// Clears the stamps of the listed tours, at Tessenau also those of the tours billed with them, and
// returns how many were cleared. That number can exceed the length of the list. Everything happens
// in one transaction, and a database error goes to the caller before the commit.
int Rechnungslaufstornieren(const Datenmenge &liste)
{
    Verbindung &v = verbindung();
    const Listenleser leser(liste, {liste.feldindex(QStringLiteral("zaehler"))}, true);
    const bool tessenau = Einrichtunglesen() == u"Tessenau";
    Transaktion transaktion(v);
    // Kept across all blocks: a tour can turn up both as a listed one and as a partner, yet must
    // be cleared, logged and counted once.
    QSet<int> erledigt;
    // 2500 rows are read as 1000, 1000 and 500; with exactly 2000 a third, empty block ends the
    // loop.
    for (qint64 ab = 0;; ab += kBlock) {
        const QVector<Listenzeile> block = leser.lesen(ab, kBlock);
        QVariantList schluessel;
        for (const Listenzeile &r : block)
            schluessel.append(r.at(0).toInt());
        struct Stempel
        {
            int zaehler;
            QVariant exportiert;
            QString buchungsnr;
        };
        QList<Stempel> gestempelt;
        if (!schluessel.isEmpty()) {
            QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, exportiert, buchungsnr from fuehrungen where zaehler "
                                                      "in (%1) and exportiert is not null")
                                           .arg(platzhalter(schluessel.size())),
                                       schluessel);
            while (q.next())
                gestempelt.append({q.value(0).toInt(), q.value(1), q.value(2).toString()});
        }
        if (tessenau) {
            // The loop below appends to gestempelt, so it walks over a copy; appending to the list
            // being walked would invalidate its iterators.
            const QList<Stempel> gelistet = gestempelt;
            for (const Stempel &s : gelistet) {
                if (s.buchungsnr.isEmpty())
                    continue;
                // The equal stamp restricts this to tours billed in the same run; those of the
                // same booking number with another stamp keep theirs. The listed tour is found
                // again here too, and erledigt sorts it out.
                QSqlQuery q = v.ausfuehren(
                    QStringLiteral("select zaehler, exportiert from fuehrungen where buchungsnr = ? and exportiert = ?"),
                    {s.buchungsnr, s.exportiert});
                while (q.next())
                    gestempelt.append({q.value(0).toInt(), q.value(1), s.buchungsnr});
            }
        }
        for (const Stempel &s : std::as_const(gestempelt)) {
            if (erledigt.contains(s.zaehler))
                continue;
            erledigt.insert(s.zaehler);
            v.ausfuehren(QStringLiteral("update fuehrungen set exportiert = null where zaehler = ?"), {s.zaehler});
            // The old stamp goes into the history as text, since the update has just removed it
            // from the tour.
            Nutzerhistorieschreiben(QStringLiteral("Datensatz geändert"), s.zaehler, QStringLiteral("fuehrungen"), {},
                                    ZeitpunktAusWert(s.exportiert).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                                    QStringLiteral("exportiert"));
        }
        if (block.size() < kBlock)
            break;
    }
    transaktion.abschliessen();
    return int(erledigt.size());
}
