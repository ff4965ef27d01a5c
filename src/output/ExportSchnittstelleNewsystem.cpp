/*
 * Writes bookings and master data to a text file, one record per line, with "|" between the fields
 * and CR LF at the end. create loads the look-up tables and opens the file, the make methods
 * append records, and free closes it and reports the result. Each make method collects its fields
 * in m_zeile through addfeld, addtext or leerfelder, and zeileschreiben sends the line off.
 * makeFibusatz yields two lines, as it calls makeGegenkontosatz for the counter entry with the
 * same document number.
 */
#include "output/ExportSchnittstelleNewsystem.h"

#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "common/Uhr.h"
#include "data/Tools.h"
#include "data/Verbindung.h"
#include "output/Excelausgabe.h"

#include <QDir>
#include <QSqlQuery>

#include <cstdio>

namespace {

// "04.05.2026"
QByteArray datumtext(const QDate &datum)
{
    // An invalid date gives an empty text, so its field stays in place but blank.
    char text[16];
    const int laenge = std::snprintf(text, sizeof text, "%02d.%02d.%04d", datum.day(), datum.month(), datum.year());
    return QByteArray(text, datum.isValid() ? laenge : 0);
}

} // namespace

TExportNewSystem::TExportNewSystem(Verbindung &verbindung, const QString &dateinummer)
    : m_verbindung(verbindung), m_dateinummer(dateinummer)
{
}

// Must come before the make methods, and free must have closed a former file. The account cache is
// emptied along with the tables because its numbers were derived from them.
bool TExportNewSystem::create(const QString &datei, QString *fehler)
{
    bool ganz = false;
    // A text that is no whole number, an empty one included, counts as 0 days; the due date is
    // then the tour date.
    const int tage = Globalkonfig.ExportNewSystemFaelligkeitinTagen.trimmed().toInt(&ganz);
    m_faelligkeitstage = ganz ? tage : 0;
    m_kostentraeger = Globalkonfig.ExportNewSystemKostentraeger;
    m_buchungssatz = m_gegenkontosatz = m_stammsatz = m_beleg = 0;

    m_kostenstellen.clear();
    m_angebote.clear();
    m_konten.clear();
    m_kontocache.clear();
    QSqlQuery q = m_verbindung.ausfuehren(QStringLiteral("select zaehler, kostenstelle from herkunft"));
    while (q.next())
        m_kostenstellen.insert(q.value(0).toInt(), q.value(1).toString());
    q = m_verbindung.ausfuehren(QStringLiteral(
        "select themen.zaehler, angebote.name from themen join angebote on angebote.zaehler = themen.angebot"));
    while (q.next())
        m_angebote.insert(q.value(0).toInt(), q.value(1).toString());
    // The order matters: getKontonummer keeps the last match, so of two equal entries the one with
    // the higher zaehler wins.
    q = m_verbindung.ausfuehren(
        QStringLiteral("select herkunft, angebot, kontonummer from kontonummern order by zaehler"));
    while (q.next())
        m_konten.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});

    m_datei.setFileName(datei);
    if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (fehler)
            *fehler = QStringLiteral("Die Exportdatei \"%1\" kann nicht angelegt werden: %2")
                          .arg(QDir::toNativeSeparators(datei), m_datei.errorString());
        return false;
    }
    return true;
}

// A flag and not an empty m_zeile marks the first field, because that field may itself be empty.
// The fields "1", "" and "x" give "1||x".
void TExportNewSystem::addfeld(const QString &text)
{
    if (!m_erstesFeld)
        m_zeile += '|';
    m_erstesFeld = false;
    // The separator and control characters become blanks; the code page does the rest.
    QString feld = text;
    // A "|" within a value would shift the fields behind it, and a line break would split the
    // record.
    for (QChar &c : feld)
        if (c == u'|' || c.category() == QChar::Other_Control)
            c = u' ';
    m_zeile += windows1252(feld);
}

// Takes the bytes as they are, so it suits constants, numbers and dates; texts from the data go
// through addfeld.
void TExportNewSystem::addtext(QByteArrayView text)
{
    if (!m_erstesFeld)
        m_zeile += '|';
    m_erstesFeld = false;
    m_zeile += text;
}

void TExportNewSystem::leerfelder(int anzahl)
{
    for (int i = 0; i < anzahl; ++i)
        addtext({});
}

void TExportNewSystem::zeileschreiben()
{
    m_zeile += "\r\n";
    m_datei.write(m_zeile);
    m_zeile.clear();
    m_erstesFeld = true;
}

void TExportNewSystem::makekopfsatz()
{
    // Date and time come from one reading of the clock, so midnight cannot fall between them.
    const QDateTime jetzt = Jetzt();
    addtext("0");
    addtext("Velmor");
    addfeld(m_dateinummer);
    addtext(datumtext(jetzt.date()));
    addfeld(jetzt.time().toString(QStringLiteral("hh:mm:ss")));
    addtext("0");
    leerfelder(4);
    zeileschreiben();
}

QString TExportNewSystem::belegnummer() const
{
    return QString::fromLatin1(m_belegtext);
}

// Record numbers rise by 10000 (10000, 20000, ...), document numbers by 1. m_belegtext must be set
// before makeGegenkontosatz, which repeats it. With 14 days a tour on 04.05.2026 is due on
// 18.05.2026.
void TExportNewSystem::makeFibusatz(const QString &zaehler, const QString &buchungsnr, const QDate &fuehrungsdatum,
                                    const QString &Gruppenzaehler, const QString &preis, const QString &Beschreibung,
                                    int herkunft, int Themenzaehler)
{
    m_buchungssatz += 10000;
    ++m_beleg;
    m_belegtext = "12ARZN" + Fuehrendenullen(m_beleg, 4).toLatin1();
    const QByteArray datum = datumtext(fuehrungsdatum);
    // Fields are told apart by position alone, so the blank ones count: this line has 31 fields.
    addtext("1");
    addtext(QByteArray::number(m_buchungssatz));
    addtext("1");
    addtext(m_belegtext);
    addtext(m_belegtext);
    addtext({});
    addtext(datum);
    addtext(datum);
    addtext("1");
    addtext("000001");
    addfeld(Gruppenzaehler);
    leerfelder(3);
    addfeld(preis);
    addfeld(Beschreibung);
    addtext({});
    addtext(datumtext(fuehrungsdatum.addDays(m_faelligkeitstage)));
    leerfelder(12);
    addtext("01");
    zeileschreiben();
    makeGegenkontosatz(zaehler, buchungsnr, fuehrungsdatum, Gruppenzaehler, preis, Beschreibung, herkunft,
                       Themenzaehler);
}

// Runs after makeFibusatz has sent its own line, since both build theirs in m_zeile. This line has
// 46 fields.
void TExportNewSystem::makeGegenkontosatz(const QString &, const QString &, const QDate &, const QString &,
                                          const QString &preis, const QString &Beschreibung, int herkunft,
                                          int Themenzaehler)
{
    m_gegenkontosatz += 10000;
    addtext("2");
    addtext(QByteArray::number(m_gegenkontosatz));
    addtext("1");
    addtext(m_belegtext);
    addtext(m_belegtext);
    addtext("Sachkonto");
    addfeld(getKontonummer(herkunft, Themenzaehler));
    leerfelder(3);
    // The counter entry needs the opposite sign, changed in the text itself: "120,00" becomes
    // "-120,00" and "-15,50" becomes "15,50".
    addfeld(preis.startsWith(QLatin1Char('-')) ? preis.mid(1) : QLatin1Char('-') + preis);
    addfeld(Beschreibung);
    addfeld(getKostenstelle(herkunft));
    addfeld(m_kostentraeger);
    leerfelder(3);
    addtext("01");
    leerfelder(26);
    addtext("0");
    addtext("0");
    zeileschreiben();
}

// Independent of the bookings, with a counter of its own that also rises by 10000; the line has 63
// fields.
void TExportNewSystem::makeStammdatensatz(const QString &zaehler, const QString &Name, const QString &strasse,
                                          const QString &plz, const QString &ort, const QString &telefon,
                                          const QString &fax, const QString &blz, const QString &bkto,
                                          const QString &anrede)
{
    m_stammsatz += 10000;
    const QString anredeklein = KleinAZ(anrede);
    addfeld(QStringLiteral("3"));
    addfeld(QString::number(m_stammsatz));
    addfeld(QStringLiteral("1"));
    addfeld(zaehler);
    addfeld(zaehler);
    addfeld(Name);
    addfeld({});
    addfeld(strasse);
    addfeld({});
    addfeld(plz);
    addfeld(ort);
    addfeld({});
    addfeld(telefon);
    addfeld(fax);
    leerfelder(7);
    addfeld(blz);
    addfeld(bkto);
    leerfelder(20);
    // Compared after KleinAZ, so "Herr" gives 1 and "Frau" 2; another or an empty form of address
    // gives 3.
    addfeld(anredeklein == u"herr" ? QStringLiteral("1") : anredeklein == u"frau" ? QStringLiteral("2")
                                                                                  : QStringLiteral("3"));
    leerfelder(17);
    addfeld(QStringLiteral("JA"));
    addfeld(QStringLiteral("JA"));
    zeileschreiben();
}

// Without an open file there is nothing to do and the result is true, so a second call does no
// harm.
bool TExportNewSystem::free(QString *fehler)
{
    if (!m_datei.isOpen())
        return true;
    const bool geschrieben = m_datei.flush() && m_datei.error() == QFileDevice::NoError;
    // Fetched before close, which clears the error text.
    const QString grund = m_datei.errorString();
    m_datei.close();
    if (!geschrieben && fehler)
        *fehler = QStringLiteral("Die Exportdatei \"%1\" konnte nicht geschrieben werden: %2")
                      .arg(QDir::toNativeSeparators(m_datei.fileName()), grund);
    return geschrieben;
}

QString TExportNewSystem::getKostenstelle(int herkunft) const
{
    return m_kostenstellen.value(herkunft);
}

// The account rows hold the cost centre and the offer as texts, not as ids, so both ids are
// translated first. Without a match the number is empty, and that result is cached too.
QString TExportNewSystem::getKontonummer(int herkunft, int thema) const
{
    // herkunft fills the upper 32 bits and thema the lower; the unsigned cast keeps a negative
    // thema out of the upper half. 3 and 7 give 12884901895.
    const qint64 schluessel = (qint64(herkunft) << 32) | quint32(thema);
    if (const auto gefunden = m_kontocache.constFind(schluessel); gefunden != m_kontocache.cend())
        return *gefunden;
    const QString kostenstelle = getKostenstelle(herkunft);
    const QString angebot = m_angebote.value(thema);
    QString kontonummer;
    for (const Konto &k : m_konten)
        if (GleichOhneGrossklein(k.herkunft, kostenstelle) && GleichOhneGrossklein(k.angebot, angebot))
            kontonummer = k.kontonummer;
    m_kontocache.insert(schluessel, kontonummer);
    return kontonummer;
}
