#pragma once
// The mails of the tour list to its guides: each guide's duty roster over the
// listed tours (or the overview of all listed tours to all guides), and the
// request to chosen guides to take the listed tours. The texts are plain
// functions of the tours, the settings and the day; the runs read the listed
// tours once (the list's own statement, in blocks, and one statement each for
// the further guides, the split parts and the guides), then hand every mail to
// the mail program. A request is recorded only once its mail was taken.

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class Abfrage;
class QWidget;
struct TKonfig;

// One listed tour, as the mails need it.
struct Dienstplanfuehrung
{
    int zaehler = 0;
    QDateTime von, bis;
    QString vontext;   // the start as the list shows it
    bool absage = false, storno = false;
    QString gruppenbeschreibung, name, vorname, organisation;
    bool institution = false;
    QString kategorie, ansprechpartner, telefon, handy, strasse, ort, sprache, treffpunkt;
    QString altersstruktur;   // the age structure's name; empty when it is not found
    int themennr = 0;
    QString thema, subthema;  // the topic and the subtopic's title; empty when not found
    QString teilnehmerzahl, bemerkungen;
    int guide = 0;            // the main guide's key; 0 for none
    QString guidevorname, guidename, guideanrede;
    int gesplittetvon = 0;
    QString gebuchtvon;
    QList<int> weitereGuides;
    int splitteile = 0;           // the number of parts of a split tour
    QStringList splitguides;      // "Name, V." of each part's main guide that exists
};
Q_DECLARE_TYPEINFO(Dienstplanfuehrung, Q_RELOCATABLE_TYPE);

// A guide as the mails address it.
struct Mailguide
{
    int zaehler = 0;
    QString anrede, name, vorname, email;
};
Q_DECLARE_TYPEINFO(Mailguide, Q_RELOCATABLE_TYPE);

// The line break of the duty roster: "<br>" for HTML mails, a CR for the
// mail interface, else VT CR; the request mail's break ("<br>" or CR); the
// warning word ("<b>ACHTUNG</b>" for HTML mails).
QString Dienstplanumbruch(const TKonfig &k);
QString Anfrageumbruch(const TKonfig &k);
QString Achtungwort(const TKonfig &k);
// Replaces the first "<#datumplusN#>" by the date N days after `heute` in the
// short date format (N not a whole number: 14); a text without "#>" after
// it stays as it is.
QString Datumplatzhalterersetzen(const QString &text, const QDate &heute);

// The duty roster's text: to the guide (with `guide`) or the overview (without).
QString Dienstplantext(const QList<Dienstplanfuehrung> &fuehrungen, const TKonfig &k, const QDate &heute,
                       const Mailguide *guide);
// "Auftragsdisposition vom ..." ("Dienstplan vom ..." at Tessenau) or, for the
// overview, "Übersicht der Führungen im Zeitraum vom ...".
QString Dienstplanbetreff(bool uebersicht, const QString &von, const QString &bis, const QString &einrichtung);
// The request's text over the tours: to one guide (with `guide`: the
// salutation, and the number line unless `ohneNummer`), or one mail to many.
QString Guideanfragetext(const QList<Dienstplanfuehrung> &fuehrungen, const TKonfig &k, const Mailguide *guide,
                         bool ohneNummer);
QString Guideanfragebetreff(const QString &von, const QString &bis);

// What the guides know, read once for a run: their (guide, topic) and
// (guide, language key) links and the languages (key, name) in key order.
struct Guidekenntnisse
{
    QSet<QPair<int, int>> themen;
    QSet<QPair<int, int>> sprachen;
    QList<QPair<int, QString>> sprachliste;
};
// Whether the guide leads the tour's topic and, for a tour with a language,
// speaks it (the first language of that name, a to z compared without case;
// a language that does not exist makes the guide unfit).
bool Guidepasstzurfuehrung(const Guidekenntnisse &kenntnisse, int guide, const Dienstplanfuehrung &fuehrung);

// The tours the list shows, in its order, with their further guides and
// split parts. Throws Datenbankfehler.
QList<Dienstplanfuehrung> Listenfuehrungenlesen(const Abfrage &liste);
// The guides with these keys, by key. Throws Datenbankfehler.
QHash<int, Mailguide> Mailguideslesen(const QList<int> &guides);
// The topic and language links of the guides for the topics of these tours.
Guidekenntnisse Guidekenntnisselesen(const QList<Dienstplanfuehrung> &fuehrungen);

// The pickers' texts of the list's period.
struct Guidemailzeitraum
{
    QString von, bis;
};

// Hands one mail to the mail program as plain text ("<b>" and "</b>" taken
// out); true when the program took it.
bool Guidemailuebergeben(const QString &empfaenger, const QString &betreff, const QString &text, QWidget *fenster,
                         bool blindkopie = false, const QString &trenner = {});
// The duty roster of one guide over the tours (the guide's own tours are the
// caller's choice). A guide without address gets the composer without recipient.
bool Dienstplanmailsenden(const QList<Dienstplanfuehrung> &fuehrungen, const Mailguide &guide,
                          const Guidemailzeitraum &zeitraum, QWidget *fenster);
// The overview of all tours to the addresses of all active guides, as blind copies.
bool Dienstplanuebersichtsenden(const QList<Dienstplanfuehrung> &fuehrungen, const Guidemailzeitraum &zeitraum,
                                QWidget *fenster);
// Every guide of `reihenfolge` (keys in that order; 0 or less skipped) that
// exists, has an address and leads a tour (as main or further guide) gets
// the roster of its tours; the "Name, Vorname" of those whose mail was taken.
QStringList Dienstplaenesenden(const QList<Dienstplanfuehrung> &fuehrungen, const QList<int> &reihenfolge,
                               const Guidemailzeitraum &zeitraum, QWidget *fenster);

// How the chosen guides are asked.
struct Guideanfrageart
{
    bool ohneNummer = true;
    bool eineMail = true;
    bool blindkopie = true;
    QString trenner = QStringLiteral(";");
};
// Asks the guides (in this order) to take the tours: one mail to all of them
// over every tour, or one mail per guide over the tours that fit the guide
// (none fitting: no mail). The requests of a mail are recorded once the mail
// program took it. The number of mails taken.
int Guideanfragensenden(const QList<Dienstplanfuehrung> &fuehrungen, const QList<Mailguide> &guides,
                        const Guideanfrageart &art, const Guidemailzeitraum &zeitraum, QWidget *fenster);
