#pragma once
// The finance export file for the outside finance system NewSystem: a header
// record, then per invoice a booking record followed by its counter-account
// record; a master record of a debtor can be written too. Fields are joined
// by "|" without one at the end of the line, every record ends in CR LF, the
// text is Windows-1252 ("?" for characters it lacks). Inside a field "|" and
// control characters (CR, LF, tab ...) become one blank each, so that a text
// never breaks a record.
//
// Record numbers run per record kind in steps of 10000; document numbers are
// "12ARZN" and the running number with at least four digits. The due days,
// the cost unit, the cost centres of the origins, the offers of the topics
// and the account numbers are read once when the file is created.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>

class Verbindung;

class TExportNewSystem
{
public:
    // `dateinummer` goes into the header; the settings give the due days
    // (ExportNewSystemFaelligkeitinTagen, 0 when it is no integer) and the cost
    // unit (ExportNewSystemKostentraeger).
    TExportNewSystem(Verbindung &verbindung, const QString &dateinummer);

    // Creates (or empties) the file `datei`, reads the lookups and sets the
    // counters to 0. False with a German reason.
    bool create(const QString &datei, QString *fehler);
    // Record 0: "0", "Velmor", the file number, today's date, the time now, "0", four empty fields.
    void makekopfsatz();
    // Record 1 and, through makeGegenkontosatz with the same values, record 2.
    // `zaehler` and `buchungsnr` are taken and not written; `Gruppenzaehler` is
    // the debtor, `preis` the amount as text, `herkunft` the tour's origin and
    // `Themenzaehler` its topic.
    void makeFibusatz(const QString &zaehler, const QString &buchungsnr, const QDate &fuehrungsdatum,
                      const QString &Gruppenzaehler, const QString &preis, const QString &Beschreibung, int herkunft,
                      int Themenzaehler);
    // Record 2 with the document number of the last booking record and the
    // amount negated ("-" before it; a "-" it has is dropped instead).
    void makeGegenkontosatz(const QString &zaehler, const QString &buchungsnr, const QDate &fuehrungsdatum,
                            const QString &Gruppenzaehler, const QString &preis, const QString &Beschreibung,
                            int herkunft, int Themenzaehler);
    // Record 3, a debtor's master data; the salutation "herr" gives "1",
    // "frau" "2" (a to z in any case), any other "3".
    void makeStammdatensatz(const QString &zaehler, const QString &Name, const QString &strasse, const QString &plz,
                            const QString &ort, const QString &telefon, const QString &fax, const QString &blz,
                            const QString &bkto, const QString &anrede);
    // Closes the file; false with a German reason when it could not be written whole.
    bool free(QString *fehler);

    // The cost centre of the origin; empty when it is unknown.
    QString getKostenstelle(int herkunft) const;
    // The account of the origin's cost centre and the topic's offer name (a
    // to z in any case); of several rows the last by key wins; empty without one.
    QString getKontonummer(int herkunft, int thema) const;

    // The document number of the last booking record: "12ARZN0001".
    QString belegnummer() const;

private:
    void addfeld(const QString &text);
    // A field that is plain ASCII already (numbers, dates, fixed values).
    void addtext(QByteArrayView text);
    void leerfelder(int anzahl);
    void zeileschreiben();

    struct Konto
    {
        QString herkunft, angebot, kontonummer;
    };

    Verbindung &m_verbindung;
    QString m_dateinummer;
    int m_faelligkeitstage = 0;
    QString m_kostentraeger;
    QFile m_datei;
    QByteArray m_zeile;
    bool m_erstesFeld = true;
    int m_buchungssatz = 0;
    int m_gegenkontosatz = 0;
    int m_stammsatz = 0;
    int m_beleg = 0;
    QByteArray m_belegtext;
    QHash<int, QString> m_kostenstellen;
    QHash<int, QString> m_angebote;
    QList<Konto> m_konten;
    mutable QHash<qint64, QString> m_kontocache;   // by origin and topic
};
