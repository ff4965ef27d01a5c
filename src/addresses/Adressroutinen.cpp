#include "addresses/Adressroutinen.h"

#include "addresses/Gruppenstammdaten2.h"

#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "output/Serienfelder.h"

#include <QtDebug>

namespace {

const QString kZaehler = QStringLiteral("zaehler");
constexpr QChar kZeilenumbruch = QChar(13);
constexpr int kSpaltenbreite = 255;

Verbindung &verbindung() { return datenbank->Connection; }

bool istKorvenhaus() { return Einrichtunglesen() == u"Korvenhaus"; }

// Reads a data-module cursor again after rows changed beneath it, unless a
// window is editing it.
// After a committed change: a cursor that cannot be read now is read again
// at its next use; the change stands all the same.
void neuLesen(Datenmenge *menge)
{
    try {
        if (menge && menge->active() && menge->state() == Zustand::Anzeigen)
            menge->refresh();
    } catch (const Datenbankfehler &fehler) {
        qWarning("%s", qUtf8Printable(fehler.text()));
    }
}

QString text(Datenmenge *menge, const char *feld) { return menge->value(QString::fromLatin1(feld)).toString(); }

QString strassenschluessel(QString strasse)
{
    strasse.replace(QChar(0x00DF), QStringLiteral("ss")).replace(QChar(0x1E9E), QStringLiteral("ss"));
    strasse.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    return strasse;
}

// The address lines of one kind: street, postcode and place, federal state
// and country.
QString adressspalte(const QString &strasse, const QString &plz, const QString &ort, const QString &land,
                     const QString &staat)
{
    QString ergebnis = strasse;
    if (!plz.isEmpty() && !ort.isEmpty())
        ergebnis += kZeilenumbruch + plz + QLatin1Char(' ') + ort;
    if (ergebnis.isEmpty())
        return ergebnis;
    if (!land.isEmpty())
        ergebnis += kZeilenumbruch + land;
    if (!staat.isEmpty())
        ergebnis += QStringLiteral(", ") + staat;
    return ergebnis;
}

QString gekuerzt(QString wert)
{
    if (wert.size() > kSpaltenbreite) {
        wert.truncate(kSpaltenbreite);
        if (wert.back().isHighSurrogate())
            wert.chop(1);
    }
    return wert;
}

} // namespace

// ---- Postcodes --------------------------------------------------------------

QString Ortzurpostleitzahl(const QString &postleitzahl)
{
    const QStringList orte = Ortezurpostleitzahl(postleitzahl);
    return orte.isEmpty() ? QString() : orte.first();
}

QStringList Ortezurpostleitzahl(const QString &postleitzahl)
{
    QStringList orte;
    if (postleitzahl.isEmpty())
        return orte;
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select postleitzahl, ortsname from plz where postleitzahl = ? order by zaehler"), {postleitzahl});
    while (q.next())
        if (q.value(0).toString() == postleitzahl)   // the column compares without case
            orte << q.value(1).toString();
    return orte;
}

QString Bundeslandzurpostleitzahl(const QString &postleitzahl, const QString &ort)
{
    QString land;
    if (!postleitzahl.isEmpty()) {
        QSqlQuery q = verbindung().ausfuehren(
            QStringLiteral("select postleitzahl, bundesland from plz where postleitzahl = ? order by zaehler"),
            {postleitzahl});
        while (q.next())
            if (q.value(0).toString() == postleitzahl) {
                land = q.value(1).toString();
                break;
            }
    }
    if (land.isEmpty() && ort.toUpper() == u"BERLIN")
        land = QStringLiteral("Berlin");
    if (land.startsWith(u"Th") && land.contains(u"ringen"))
        land = QStringLiteral("Thüringen");
    if (land.startsWith(u"Baden-W") && land.contains(u"rttemberg"))
        land = QStringLiteral("Baden-Württemberg");
    return land;
}

void Ortundbundeslandsetzen(Datenmenge *menge, const QString &postleitzahl, QStringList *orte,
                            const QString &ortfeld, const QString &landfeld, const QString &staatfeld)
{
    if (!menge)
        return;
    try {
        if (!Datensatzspeichern(menge))
            return;
        const QStringList gefunden = Ortezurpostleitzahl(postleitzahl);
        const QString ort = gefunden.isEmpty() ? QString() : gefunden.first();
        if (orte)
            *orte = gefunden;
        const QString land = Bundeslandzurpostleitzahl(postleitzahl, ort);
        bool bundesland = false;
        if (!land.isEmpty()) {
            QSqlQuery q = verbindung().ausfuehren(
                QStringLiteral("select bundesland from bundeslaender where bundesland = ?"), {land});
            while (q.next() && !bundesland)
                bundesland = q.value(0).toString() == land;
        }
        if (menge->isEmpty() && menge->state() == Zustand::Anzeigen)
            return;
        menge->edit();
        if (!ort.isEmpty())
            menge->setValue(ortfeld, ort);
        if (!land.isEmpty())
            menge->setValue(landfeld, land);
        if (bundesland)
            menge->setValue(staatfeld, QStringLiteral("Deutschland"));
        menge->post();
    } catch (const std::exception &fehler) {
        qWarning("Ort und Bundesland zur Postleitzahl nicht gesetzt: %s", fehler.what());
        if (menge->state() == Zustand::Bearbeiten)
            menge->cancel();
    }
}

// ---- New records --------------------------------------------------------------

int Gruppenvorbelegen(bool ausBuchung)
{
    Tabelle *gruppen = datenbank->Gruppen;
    if (!gruppen->active())
        gruppen->open();
    gruppen->disableControls();
    try {
        if (gruppen->hasRange())
            gruppen->cancelRange();
        gruppen->append();
        const QDateTime jetzt = Jetzt();
        gruppen->setValue(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
        gruppen->setValue(QStringLiteral("angelegtam"), jetzt);
        gruppen->setValue(QStringLiteral("letzteaenderung"), jetzt);
        gruppen->setValue(QStringLiteral("letzteaenderungvon"), Globalkonfig.vollstaendigerbenutzername);
        gruppen->setValue(QStringLiteral("institution"), true);
        gruppen->setValue(QStringLiteral("datennichtweiterverarbeit"), false);
        gruppen->setValue(QStringLiteral("zahlungsart"), Globalkonfig.default_zahlungsart);
        if (Globalkonfig.Fuherung4930inTeleintragen)
            gruppen->setValue(QStringLiteral("telefon"), QStringLiteral("+49 30 "));
        if (!istKorvenhaus()) {
            gruppen->setValue(QStringLiteral("herkunft"), Globalkonfig.BenutzerHerkunft);
            gruppen->setValue(QStringLiteral("geberinnerung"), false);
            gruppen->setValue(QStringLiteral("kontaktkvt"), false);
            gruppen->setValue(QStringLiteral("kontaktwdt"), false);
            gruppen->setValue(QStringLiteral("staat"), QStringLiteral("Deutschland"));
            gruppen->setValue(QStringLiteral("staatdienst"), QStringLiteral("Deutschland"));
            gruppen->setValue(QStringLiteral("auswebabfrage"), ausBuchung);
            // Made in the program, not imported: the list shows it without "auch Webdaten".
            gruppen->setValue(QStringLiteral("webimport"), false);
        }
        gruppen->post();
    } catch (...) {
        if (gruppen->state() == Zustand::Einfuegen)
            gruppen->cancel();
        gruppen->enableControls();
        throw;
    }
    gruppen->enableControls();
    return gruppen->value(kZaehler).toInt();
}

int Ansprechpartnervorbelegen(int institution)
{
    Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable;
    if (!kontakte->active())
        kontakte->open();
    try {
        kontakte->append();
        const QDateTime jetzt = Jetzt();
        kontakte->setValue(QStringLiteral("angelegtvonnutzernr"), Globalkonfig.Benutzernr);
        kontakte->setValue(QStringLiteral("angelegtam"), jetzt);
        kontakte->setValue(QStringLiteral("letzteaenderung"), jetzt);
        kontakte->setValue(QStringLiteral("ansprechpartnervon"), institution);
        kontakte->setValue(QStringLiteral("institution"), false);
        kontakte->setValue(QStringLiteral("datennichtweiterverarbeit"), false);
        kontakte->setValue(QStringLiteral("anrede"), QStringLiteral("Frau"));
        if (!istKorvenhaus()) {
            kontakte->setValue(QStringLiteral("herkunft"), Globalkonfig.BenutzerHerkunft);
            // Made in the program, not imported: the list shows it without "auch Webdaten".
            kontakte->setValue(QStringLiteral("auswebabfrage"), false);
            kontakte->setValue(QStringLiteral("webimport"), false);
        }
        kontakte->post();
    } catch (...) {
        if (kontakte->state() == Zustand::Einfuegen)
            kontakte->cancel();
        throw;
    }
    return kontakte->value(kZaehler).toInt();
}

// ---- Permissions, deleting, duplicates -----------------------------------------

bool Gruppenberechtigungpruefen(int gruppe)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select nutzernr from gruppenbrechtigungen where gruppennr = ?"), {gruppe});
    bool zeilen = false;
    while (q.next()) {
        zeilen = true;
        if (!q.value(0).isNull() && q.value(0).toInt() == Globalkonfig.Benutzernr)
            return true;
    }
    return !zeilen;
}

QString Gruppenanzeigename(int gruppe)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select namespalte, name, organisation from gruppen where zaehler = ?"), {gruppe});
    if (!q.next())
        return {};
    for (int i = 0; i < 3; ++i)
        if (!q.value(i).toString().isEmpty())
            return q.value(i).toString();
    return {};
}

namespace {

// "existiert ein Angebot am ..." / "existieren 3 Angebote." for the rows of
// the table naming the address; empty without rows.
QString abhaengige(const QString &tabelle, int gruppe, const QString &einzahl, const QString &mehrzahl)
{
    QSqlQuery q = verbindung().ausfuehren(
        QStringLiteral("select count(*), min(von) from %1 where gruppennr = ?").arg(tabelle), {gruppe});
    if (!q.next())
        return {};
    const qint64 anzahl = q.value(0).toLongLong();
    if (anzahl == 0)
        return {};
    if (anzahl == 1)
        return einzahl + Feldtext(ZeitpunktAusWert(q.value(1))) + QLatin1Char('.');
    return QStringLiteral("existieren ") + QString::number(anzahl) + mehrzahl;
}

} // namespace

bool Gruppeloeschen(int gruppe)
{
    QSqlQuery vorhanden = verbindung().ausfuehren(QStringLiteral("select zaehler from gruppen where zaehler = ?"), {gruppe});
    if (!vorhanden.next())
        return false;
    const QString anzeigename = Gruppenanzeigename(gruppe);
    if (!Meldungen::frage(QStringLiteral("Gruppendatensatz \"") + anzeigename + QStringLiteral("\" wirklich löschen?")))
        return false;
    QString text = abhaengige(QStringLiteral("fuehrungen"), gruppe, QStringLiteral("existiert ein Angebot am "),
                              QStringLiteral(" Angebote."));
    if (text.isEmpty())
        text = abhaengige(QStringLiteral("raumbelegungen"), gruppe, QStringLiteral("existiert eine Raumbuchung am "),
                          QStringLiteral(" Raumbuchungen."));
    if (!text.isEmpty()
        && !Meldungen::frage(QStringLiteral("Zur gewählten Gruppe ") + text
                             + QStringLiteral("\nSoll die Gruppe trotzdem gelöscht werden?")))
        return false;
    return Gruppeentfernen(gruppe, anzeigename);
}

namespace {

// Deletes the address in one transaction; throws, having changed nothing, when that fails.
void adresseentfernen(int gruppe, const QString &anzeigename)
{
    Verbindung &v = verbindung();
    static const char *const anweisungen[] = {
        "update fuehrungen set gruppennr = null, ansprechpartnernr = null, ansprechpartner = '' where gruppennr = ?",
        "update fuehrungen set ansprechpartnernr = null, ansprechpartner = '' where ansprechpartnernr = ?",
        "update raumbelegungen set gruppennr = null, ansprechpartnernr = null, ansprechpartner = '' "
        "where gruppennr = ?",
        "update raumbelegungen set ansprechpartnernr = null, ansprechpartner = '' where ansprechpartnernr = ?",
        "update gruppen set ansprechpartnervon = null where ansprechpartnervon = ?",
        "delete from gruppennrkategorienr where gruppennr = ?",
        "delete from gruppennrverteilerprionr where gruppennr = ?",
        "delete from gruppenbrechtigungen where gruppennr = ?",
        "delete from gruppenrechnungsadressen where gruppe = ?",
        "delete from gruppen where zaehler = ?",
    };
    v.transaktionBeginnen();
    try {
        for (const char *anweisung : anweisungen)
            v.ausfuehren(QString::fromLatin1(anweisung), {gruppe});
        Nutzerhistorieschreiben(QStringLiteral("Datensatz gelöscht"), gruppe, QStringLiteral("gruppen"), {},
                                anzeigename);
        v.transaktionAbschliessen();
    } catch (...) {
        v.transaktionVerwerfen();
        throw;
    }
}

// The data module's cursors that show addresses or point at them, read again.
void adresscursorNeuLesen()
{
    for (Datenmenge *menge : {static_cast<Datenmenge *>(datenbank->Gruppen), static_cast<Datenmenge *>(datenbank->Gruppen2),
                              static_cast<Datenmenge *>(datenbank->Gruppen3),
                              static_cast<Datenmenge *>(datenbank->GruppenAnsprechpartnerTable),
                              static_cast<Datenmenge *>(datenbank->Fuehrungen),
                              static_cast<Datenmenge *>(datenbank->Raumbelegungen)})
        neuLesen(menge);
}

} // namespace

bool Gruppeentfernen(int gruppe, const QString &anzeigename)
{
    try {
        adresseentfernen(gruppe, anzeigename);
    } catch (const std::exception &fehler) {
        Meldungen::fehler((Ausgangoffen(fehler)
                               ? QStringLiteral("Beim Löschen der Adresse ist die Verbindung zur Datenbank abgebrochen.\n\n")
                               : QStringLiteral("Die Adresse konnte nicht gelöscht werden; es wurde nichts geändert.\n\n"))
                          + QString::fromUtf8(fehler.what()));
        return false;
    }
    adresscursorNeuLesen();
    return true;
}

int Importierteadressenloeschen()
{
    const QString marke = QStringLiteral("Excelimport-+@+-");
    QList<int> importiert;
    QSqlQuery zeilen = verbindung().ausfuehren(
        QStringLiteral("select zaehler, letzteaenderungvon from gruppen where letzteaenderungvon = ? order by zaehler"),
        {marke});
    while (zeilen.next())
        if (zeilen.value(1).toString() == marke)   // exactly the mark, letter case and blanks included
            importiert << zeilen.value(0).toInt();
    zeilen.finish();
    int geloescht = 0;
    QString fehlertext;
    bool offen = false;   // whether the address at which it stopped may be deleted all the same
    for (const int gruppe : std::as_const(importiert)) {
        // A failed read stops the run as a failed deletion does: the message names what was deleted.
        try {
            if (!Gruppenberechtigungpruefen(gruppe))
                continue;
            adresseentfernen(gruppe, Gruppenanzeigename(gruppe));
            ++geloescht;
        } catch (const std::exception &fehler) {
            fehlertext = QString::fromUtf8(fehler.what());
            offen = Ausgangoffen(fehler);
            break;
        }
    }
    if (geloescht > 0)
        adresscursorNeuLesen();
    if (!fehlertext.isEmpty())
        Meldungen::fehler((offen ? QStringLiteral("Von %1 importierten Adressen wurden %2 gelöscht; ob die nächste "
                                                  "gelöscht wurde, ist offen, die übrigen nicht.\n\n")
                                 : QStringLiteral("Von %1 importierten Adressen wurden %2 gelöscht, die übrigen nicht.\n\n"))
                              .arg(importiert.size())
                              .arg(geloescht)
                          + fehlertext);
    return geloescht;
}

bool Dublettepruefen(const QString &name, const QString &strasse, int eigenerZaehler, const QString &organisation)
{
    const QString gesucht = strassenschluessel(strasse);
    // An empty text and NULL are the same (an institution has no name).
    QString sql = QStringLiteral("select strasse, strassedienst, organisation from gruppen where zaehler <> ?");
    QVariantList werte{eigenerZaehler};
    for (const auto &[spalte, wert] : {std::pair{QStringLiteral("name"), name},
                                       std::pair{QStringLiteral("organisation"), organisation}}) {
        if (wert.isEmpty()) {
            sql += QStringLiteral(" and (%1 = '' or %1 is null)").arg(spalte);
        } else {
            sql += QStringLiteral(" and %1 = ?").arg(spalte);
            werte << wert;
        }
    }
    QSqlQuery q = verbindung().ausfuehren(sql, werte);
    while (q.next()) {
        QString andere = q.value(0).toString();
        if (andere.isEmpty())
            andere = q.value(1).toString();
        if (strassenschluessel(andere).compare(gesucht, Qt::CaseInsensitive) == 0
            && q.value(2).toString() == organisation)
            return true;
    }
    return false;
}

// ---- Display columns --------------------------------------------------------------

Adressspalten Adressspaltenberechnen(Datenmenge *m)
{
    Adressspalten s;
    const QString name = text(m, "name"), vorname = text(m, "vorname"), position = text(m, "position");
    if (!text(m, "organisation").isEmpty()) {
        if (!name.isEmpty()) {
            s.namespalte = Personennameformatieren(name, vorname, false);
            if (!position.isEmpty())
                s.namespalte += QStringLiteral(" (") + position + QLatin1Char(')');
        } else if (!position.isEmpty()) {
            s.namespalte = kZeilenumbruch + position;
        } else if (!text(m, "abteilung").isEmpty()) {
            s.namespalte = kZeilenumbruch + text(m, "abteilung");
        }
    } else {
        s.namespalte = Personennameformatieren(name, vorname, false);
    }
    s.adressedienstspalte = adressspalte(text(m, "strassedienst"), text(m, "plzdienst"), text(m, "ortdienst"),
                                         text(m, "landdienst"), text(m, "staatdienst"));
    s.adresseprivatspalte =
        adressspalte(text(m, "strasse"), text(m, "plz"), text(m, "ort"), text(m, "land"), text(m, "staat"));
    const QString tel2 = text(m, "tel2dienst"), handydienst = text(m, "handydienst");
    s.telefonspalte = (tel2.isEmpty() ? text(m, "teldienst") : tel2) + kZeilenumbruch
                      + (handydienst.isEmpty() ? text(m, "handy") : handydienst) + kZeilenumbruch + text(m, "telefon");
    s.mailspalte = text(m, "homepagedienst") + kZeilenumbruch + text(m, "email1dienst") + kZeilenumbruch
                   + text(m, "email");
    const QVariant zaehler = m->value(kZaehler);
    if (zaehler.isValid() && !zaehler.isNull()) {
        QSqlQuery q = m->verbindung()->ausfuehren(
            QStringLiteral("select k.kategorie from gruppennrkategorienr g join kategorien k on k.zaehler = g.kategorienr "
                           "where g.gruppennr = ? order by k.zaehler"),
            {zaehler});
        QStringList kategorien;
        while (q.next())
            kategorien << q.value(0).toString();
        s.kategoriespalte = kategorien.join(kZeilenumbruch);
    }
    s.briefkopfspalte = Adressblockbilden(Feldsatzaus(*m, QStringLiteral("gruppen")), nullptr, QStringLiteral("deutsch"),
                                          true, QString(kZeilenumbruch))
                            .block;
    return s;
}

void Adressspaltenaktualisieren(Datenmenge *menge)
{
    Datenmenge *m = menge ? menge : datenbank->Gruppen;
    if (!m || !m->active() || (m->isEmpty() && m->state() == Zustand::Anzeigen))
        return;
    // Inside a transaction the columns belong to the change.
    const bool teilEinerAenderung = m->verbindung()->inTransaktion();
    try {
        const Adressspalten s = Adressspaltenberechnen(m);
        const std::pair<const char *, const QString *> spalten[] = {
            {"namespalte", &s.namespalte},       {"adressedienstspalte", &s.adressedienstspalte},
            {"adresseprivatspalte", &s.adresseprivatspalte}, {"telefonspalte", &s.telefonspalte},
            {"mailspalte", &s.mailspalte},       {"kategoriespalte", &s.kategoriespalte},
            {"briefkopfspalte", &s.briefkopfspalte}};
        m->edit();
        for (const auto &[feld, wert] : spalten) {
            const QString neu = gekuerzt(*wert);
            if (m->value(QString::fromLatin1(feld)).toString() != neu || m->value(QString::fromLatin1(feld)).isNull())
                m->setValue(QString::fromLatin1(feld), neu);
        }
        m->post();
    } catch (const std::exception &fehler) {
        if (m->state() == Zustand::Bearbeiten)
            m->cancel();
        if (teilEinerAenderung)
            throw;
        qWarning("Anzeigespalten der Adresse nicht aktualisiert: %s", fehler.what());
    }
}

// ---- Opening an address -------------------------------------------------------

void Ansprechpartneroeffnen(int gruppe, bool oeffnen, const QString &ueberschrift)
{
    Tabelle *gruppen = datenbank->Gruppen;
    if (!gruppen->active())
        gruppen->open();
    const QVariant vorher = gruppen->isEmpty() ? QVariant() : gruppen->value(kZaehler);
    bool gefunden = vorher.isValid() && vorher.toInt() == gruppe;
    if (!gefunden) {
        gefunden = gruppen->aufSchluessel(gruppe);
        if (gefunden && gruppen->controlsDisabled())
            gruppen->enableControls();
    }
    Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable;
    if (!kontakte->active())
        kontakte->open();
    const int aktuell = gruppen->isEmpty() ? 0 : gruppen->value(kZaehler).toInt();
    kontakte->setRange({aktuell}, {aktuell});
    if (oeffnen && gefunden) {
        Adressfensteroeffnen(gruppe, false, ueberschrift);
        kontakte->refresh();
    }
    // Only the opener returns to the row it stood on; a caller that re-positions stays on the address.
    if (oeffnen && vorher.isValid() && !vorher.isNull()
        && (gruppen->isEmpty() || gruppen->value(kZaehler) != vorher))
        gruppen->aufSchluessel(vorher.toInt());
}

// ---- Billing address and name ---------------------------------------------------

void Rechnungsadresseanlegen(int gruppe)
{
    if (gruppe <= 0)
        return;
    Tabelle *rechnung = datenbank->GruppenRechnungsadressen;
    if (!rechnung->active())
        rechnung->open();
    if (rechnung->indexFieldNames().compare(u"gruppe", Qt::CaseInsensitive) != 0)
        rechnung->setIndexFieldNames(QStringLiteral("gruppe"));
    if (rechnung->hasRange())
        rechnung->cancelRange();
    if (rechnung->locate(QStringLiteral("gruppe"), gruppe))
        return;
    rechnung->append();
    rechnung->setValue(QStringLiteral("gruppe"), gruppe);
    rechnung->post();
}

QHash<int, Rechnungsadresse> Rechnungsadressenlesen(const QList<int> &gruppen)
{
    QHash<int, Rechnungsadresse> adressen;
    QList<int> schluessel;
    for (int g : gruppen)
        if (g > 0 && !schluessel.contains(g))
            schluessel.append(g);
    // At most 1,000 keys a statement.
    for (qsizetype ab = 0; ab < schluessel.size(); ab += 1000) {
        const QList<int> teil = schluessel.mid(ab, 1000);
        QVariantList werte;
        for (int g : teil)
            werte.append(g);
        const QString fragen = QStringList(teil.size(), QStringLiteral("?")).join(QLatin1Char(','));
        // The first billing row by key wins.
        QSqlQuery q = verbindung().ausfuehren(
            QStringLiteral("select gruppe, name, strasse, plz, ort, anrede, blz, bankkontonr from "
                           "gruppenrechnungsadressen where gruppe in (%1) order by zaehler desc")
                .arg(fragen),
            werte);
        while (q.next())
            adressen.insert(q.value(0).toInt(),
                            {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                             q.value(5).toString(), q.value(6).toString(), q.value(7).toString()});
        q = verbindung().ausfuehren(
            QStringLiteral("select zaehler, name, strasse, plz, ort, anrede from gruppen where zaehler in (%1)").arg(fragen),
            werte);
        while (q.next())
            if (!adressen.contains(q.value(0).toInt()))
                adressen.insert(q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                     q.value(4).toString(), q.value(5).toString(), {}, {}});
    }
    return adressen;
}

bool Rechnungsadresselesen(int gruppe, Rechnungsadresse &adresse)
{
    const QHash<int, Rechnungsadresse> gefunden = Rechnungsadressenlesen({gruppe});
    if (!gefunden.contains(gruppe))
        return false;
    adresse = gefunden.value(gruppe);
    return true;
}

QString Gruppennamelesen(int gruppe)
{
    Tabelle *gruppen = datenbank->Gruppen;
    if (!gruppen->aufSchluessel(gruppe))
        return {};
    return Gruppennamebilden(gruppen->fieldByName(QStringLiteral("institution")).asBoolean(),
                             text(gruppen, "organisation"), text(gruppen, "name"), text(gruppen, "vorname"));
}

QString Gruppennamebilden(bool institution, const QString &organisation, const QString &name,
                          const QString &vorname)
{
    return institution ? organisation : Personennameformatieren(name, vorname, false);
}
