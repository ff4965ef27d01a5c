/*
 * Fills the four template menus, pops the Word and Excel ones up below a button and turns a chosen
 * entry into a letter, a form, an Excel sheet or a mail. Filling ties each entry to a handler with
 * its file path or template key; the record itself is read from the data module's current datasets
 * at the click. Showing and handling are linked by globals: the Word menu is shown with
 * Vorlagendatenquelle and VorlagealsPDF set, and the handler reads them later. A menu has to be
 * filled before it is shown, as an empty one brings only a message.
 */
#include "output/Vorlagenmenues.h"

#include "common/DatumundZeittools.h"
#include "common/Formate.h"
#include "common/Grossklein.h"
#include "common/Hilfsroutinen.h"
#include "common/Meldungen.h"
#include "common/Tablehistory.h"
#include "common/Umgebung.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "output/Dokumentkontext.h"
#include "output/Excelausgabe.h"
#include "output/Mail.h"
#include "output/Serienfelder.h"
#include "output/Wordbriefe.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QWidget>

QStringList Wordvorlagenliste;

namespace {
// Kept apart from the list, because an empty list may also mean that the folder was read and held
// no template. Files added during the run appear once Wordvorlagenauflisten is called again and
// the menu is refilled.
bool wordvorlagenGelesen = false;

// The menus live as long as the data module.
class Menues : public QObject
{
public:
    explicit Menues(QObject *eltern) : QObject(eltern) {}
    // A QMenu takes only a widget as parent, so the menus have none and are deleted here. The
    // QPointers are null for a menu that is already gone, and deleting null does nothing.
    ~Menues() override
    {
        for (QMenu *menue : {wort, excel, formular, mail})
            delete menue;
    }
    QPointer<QMenu> wort = new QMenu, excel = new QMenu, formular = new QMenu, mail = new QMenu;
};

// Turns null when the data module deletes its children, so a later data module gets new menus
// instead of a dangling pointer.
QPointer<Menues> menues;

Menues *alleMenues()
{
    // The cast fails for a plain QCoreApplication; creating a QMenu there would abort the program.
    // The data module is needed as the owner. Callers have to expect nullptr.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || !datenbank)
        return nullptr;
    if (!menues) {
        menues = new Menues(datenbank);
        menues->wort->setObjectName(QStringLiteral("wordpopup"));
        menues->excel->setObjectName(QStringLiteral("excelpopup"));
        menues->formular->setObjectName(QStringLiteral("fromularfuehrungenpopup"));
        menues->mail->setObjectName(QStringLiteral("mailpopup"));
    }
    return menues;
}

QString ordner(const QString &name) { return QDir(Programmpfad()).filePath(name); }

// The files of a folder matching the patterns, by name.
QStringList dateien(const QString &verzeichnis, const QStringList &muster)
{
    return QDir(verzeichnis).entryList(muster, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// One entry per file; the entry keeps the file's path ("&" in a name is shown, not taken as a mark).
void fuellen(QMenu *menue, const QString &verzeichnis, const QStringList &namen, void (*handler)(const QString &))
{
    if (!menue)
        return;
    // Deletes the old entries together with their connections, so a refill leaves no handler of
    // the previous list behind.
    menue->clear();
    for (const QString &name : namen) {
        QAction *eintrag = menue->addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        const QString pfad = QDir(verzeichnis).filePath(name);
        eintrag->setData(pfad);
        // The path is captured by value, since the loop's variables are gone at the click. With
        // the entry as context the connection ends when the entry is deleted.
        QObject::connect(eintrag, &QAction::triggered, eintrag, [handler, pfad] { handler(pfad); });
    }
}

// The field as text, empty when the dataset is null, closed or without rows. Callers can therefore
// pass the result of tourpartei() unchecked.
QString text(Datenmenge *menge, const char *feld)
{
    return menge && menge->active() && !menge->isEmpty() ? Feldtext(menge->value(QString::fromLatin1(feld)))
                                                         : QString();
}

// The booking party of the booking window's tour: the address dataset, when
// it stands on the tour's address. A tour without address has none.
Datenmenge *tourpartei()
{
    Datenmenge *tour = datenbank->Fuehrungen;
    // A null address number becomes 0 through toInt() and so counts as no address, like a closed
    // or empty tour dataset.
    const int gruppe = tour->active() && !tour->isEmpty() ? tour->value(QStringLiteral("gruppennr")).toInt() : 0;
    Datenmenge *partei = datenbank->Gruppen;
    // The address dataset moves independently of this check, so its key is compared. With a tour
    // on address 12 and the dataset on 15 the result is nullptr, and the letter does not get a
    // stranger's address.
    return gruppe > 0 && partei->active() && !partei->isEmpty() && partei->value(QStringLiteral("zaehler")).toInt() == gruppe
               ? partei
               : nullptr;
}

// Pops the menu of the templates in `verzeichnis` up below the button; an
// empty menu is not popped up (it would show nothing and take the next click):
// the user is told where the templates are looked for.
void untermKnopf(QMenu *menue, QWidget *knopf, const QString &verzeichnis)
{
    if (!menue || !knopf)
        return;
    if (menue->isEmpty()) {
        Meldungen::info(QStringLiteral("Im Vorlagenordner %1 liegen keine Vorlagen.")
                            .arg(QDir::toNativeSeparators(verzeichnis)));
        return;
    }
    // The point (0, height) of the button is its lower left corner; a popup needs it in screen
    // coordinates.
    Meldungen::menue(*menue, knopf->mapToGlobal(QPoint(0, knopf->height())));
}

void nichtGefunden() { Meldungen::warnung(QStringLiteral("Der Datensatz wurde nicht gefunden.")); }

// The key of the current record, or 0 when there is none; callers test for a value above 0.
int schluessel(Datenmenge *menge)
{
    return menge && menge->active() && !menge->isEmpty() ? menge->value(QStringLiteral("zaehler")).toInt() : 0;
}

// "2015-3-15, 10:00:00": the start's date for statements and its time in the long time format.
QString zeitraumtext(const QDateTime &von)
{
    return von.isValid() ? SQLDatumtext(von.date()) + QStringLiteral(", ") + Datumzeittext(von, QStringLiteral("tt"))
                         : QString();
}

// Collects the values for the bookmark letter from the dataset that Vorlagendatenquelle names. For
// a source other than the two handled here all values stay empty, and Wordbriefalt then fills no
// bookmark because the name is empty.
void textmarkenbrief(const QString &vorlage)
{
    // Both branches replace the whole list and must again give sixteen entries, as w[0] to w[15]
    // are read without a check. Places 5 (Name2) and 12 (Betrag) stay empty in both.
    QStringList w(16);   // Name ... Abteilung, in the order of Wordbriefalt
    const QString quelle = Vorlagendatenquelle;
    if (quelle == u"fuehrungen") {
        Datenmenge *partei = tourpartei();
        Datenmenge *tour = datenbank->Fuehrungen;
        QString kontakt, anrede;
        const QVariant nr = tour->active() && !tour->isEmpty() ? tour->value(QStringLiteral("ansprechpartnernr")) : QVariant();
        // A missing contact number is looked up as -1, a key no record is expected to have, so the
        // else branch then takes the contact typed into the tour.
        QSqlQuery person = datenbank->Connection.ausfuehren(
            QStringLiteral("select anrede, name from gruppen where zaehler = ?"), {nr.isNull() ? QVariant(-1) : nr});
        if (person.next()) {
            const QString a = person.value(0).toString();
            kontakt = a.isEmpty() ? QString() : a + QLatin1Char(' ') + person.value(1).toString();
            // Folded first, so "Frau" and "FRAU" are treated alike. "Frau" with the name "Muster"
            // gives "Sehr geehrte Frau Muster"; "Firma" gives the general form without a name, and
            // other values leave the salutation empty.
            const QString gross = GrossAZ(a);
            anrede = gross == u"FRAU"    ? QStringLiteral("Sehr geehrte ") + kontakt
                     : gross == u"HERR"  ? QStringLiteral("Sehr geehrter ") + kontakt
                     : gross == u"FIRMA" ? QStringLiteral("Sehr geehrte Damen und Herren")
                                         : QString();
        } else {
            kontakt = text(tour, "ansprechpartner");
        }
        const QDateTime von = ZeitpunktAusWert(tour->active() && !tour->isEmpty() ? tour->value(QStringLiteral("von")) : QVariant());
        const QVariant thema = datenbank->Connection.einzelwert(QStringLiteral("select thema from themen where zaehler = ?"),
                                                               {tour->active() && !tour->isEmpty() ? tour->value(QStringLiteral("themennr")) : QVariant(-1)});
        // The party's address as its other letters give it (an institution's business address).
        const Feldsatz satz = partei ? Feldsatzaus(*partei, QStringLiteral("gruppen")) : Feldsatz();
        const Anschrift anschrift = Anschriftlesen(satz, Dienstanschrift(satz));
        // The order must match the parameters of Wordbriefalt. Place 14, the start's date, is more
        // than display text: Wordbriefalt parses it back as yyyy-M-d to name the document, so both
        // forms have to stay in step.
        w = {Parteiname(partei), kontakt, anschrift.strasse, anschrift.plz, anschrift.ort, QString(),
             zeitraumtext(von), thema.toString(), text(tour, "teilnehmerzahl"), anrede, text(tour, "buchungsnr"),
             text(tour, "treffpunkt"), QString(), text(partei, "vorname"), von.isValid() ? SQLDatumtext(von.date()) : QString(),
             text(partei, "abteilung")};
    } else if (quelle == u"sqlfuehrungen") {
        // This dataset carries address, topic and contact in its own columns, so no further query
        // is needed. It yields no salutation, and place 9 stays empty.
        Datenmenge *z = datenbank->SQLFuehrungen;
        const QDateTime von = ZeitpunktAusWert(z->active() && !z->isEmpty() ? z->value(QStringLiteral("von")) : QVariant());
        w = {Parteiname(z), text(z, "ansprechpartner"), text(z, "strasse"), text(z, "plz"), text(z, "ort"), QString(),
             zeitraumtext(von), text(z, "thema"), text(z, "teilnehmerzahl"), QString(), text(z, "buchungsnr"),
             text(z, "treffpunkt"), QString(), text(z, "vorname"), von.isValid() ? SQLDatumtext(von.date()) : QString(),
             text(z, "abteilung")};
    }
    Wordbriefaltaufrufen(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13], w[14],
                         w[15], vorlage);
}
} // namespace

void Wordvorlagenauflisten()
{
    // Cleared first, so a repeated call replaces the list instead of doubling it. The "~" test
    // below drops the "~$..." files that Word keeps beside an open document.
    Wordvorlagenliste.clear();
    for (const QString &name : dateien(ordner(QStringLiteral("Wordvorlagen")),
                                       {QStringLiteral("*.dot"), QStringLiteral("*.dotx"), QStringLiteral("*.docx")}))
        if (!name.contains(QLatin1Char('~')))
            Wordvorlagenliste << name;
    wordvorlagenGelesen = true;
}

// The first call of one of these four functions creates all four menus; later calls return the
// same ones.
QMenu *wordpopup() { return alleMenues() ? alleMenues()->wort.data() : nullptr; }
QMenu *excelpopup() { return alleMenues() ? alleMenues()->excel.data() : nullptr; }
QMenu *fromularfuehrungenpopup() { return alleMenues() ? alleMenues()->formular.data() : nullptr; }
QMenu *mailpopup() { return alleMenues() ? alleMenues()->mail.data() : nullptr; }

void Wordvorlagenmenuefuellen()
{
    if (!wordvorlagenGelesen)
        Wordvorlagenauflisten();
    fuellen(wordpopup(), ordner(QStringLiteral("Wordvorlagen")), Wordvorlagenliste, &Wordpopuphandler);
}

void Excelvorlagenmenuefuellen()
{
    // Unlike the Word list, this folder is read again with each fill, so new Excel templates
    // appear at the next one.
    const QString verzeichnis = ordner(QStringLiteral("Excelvorlagen"));
    fuellen(excelpopup(), verzeichnis,
            dateien(verzeichnis, {QStringLiteral("*.xls"), QStringLiteral("*.xlsx"), QStringLiteral("*.xltx")}),
            &Excelpopuphandler);
}

void Wordvorlagenmenuezeigen(QWidget *knopf, const QString &datenquelle, bool alsPdf)
{
    // Both are set before the menu pops up, because the handler of a chosen entry reads them.
    // Nothing in this function resets them, so they keep their values until the next assignment.
    VorlagealsPDF = alsPdf;
    Vorlagendatenquelle = datenquelle;
    untermKnopf(wordpopup(), knopf, ordner(QStringLiteral("Wordvorlagen")));
}

void Excelvorlagenmenuezeigen(QWidget *knopf)
{
    untermKnopf(excelpopup(), knopf, ordner(QStringLiteral("Excelvorlagen")));
}

void Druckformularmenuefuellen(const QString &unterordner)
{
    const QString verzeichnis = QDir(ordner(QStringLiteral("Formulare"))).filePath(unterordner);
    const QStringList namen = dateien(verzeichnis, {QStringLiteral("*.lay")});
    // Emptied before the folder is checked, so a folder without forms does not leave the previous
    // folder's entries in the menu.
    if (QMenu *menue = fromularfuehrungenpopup())
        menue->clear();
    if (namen.isEmpty())
        return;
    // Reached only when forms exist; otherwise Modul keeps its former value. It is set without
    // widgets too, where fuellen gets no menu and returns.
    datenbank->Modul = unterordner;
    fuellen(fromularfuehrungenpopup(), verzeichnis, namen, &Formularpopuphandler);
}

QVector<Mailvorlagenwahl> Mailvorlagenauswaehlen()
{
    // Written back in lower case, so the comparisons with "gruppen" and "guides" below match any
    // spelling in a–z; the global stays changed after the call.
    Mailempfaengerart = KleinAZ(Mailempfaengerart);
    bool zahl = false;
    // The offer filter works only with a number above 0: " 17 " filters by offer 17, while an
    // empty or non-numeric text leaves zahl false and switches the filter off.
    const qint64 angebot = Mailempfaengerangebot.trimmed().toLongLong(&zahl);
    QVector<Mailvorlagenwahl> liste;
    QSqlQuery vorlagen = datenbank->Connection.ausfuehren(
        QStringLiteral("select zaehler, name, herkunft, fuergruppen, fuerguides from mailvorlagen order by name, zaehler"));
    while (vorlagen.next()) {
        const QVariant herkunft = vorlagen.value(2);
        // A template without an origin fits each one, and an empty Mailempfaengerherkunft lets all
        // origins through. Otherwise the texts must be equal, including case.
        if (!Mailempfaengerherkunft.isEmpty() && !herkunft.isNull() && herkunft.toString() != Mailempfaengerherkunft)
            continue;
        // Only a stored false excludes the template; null counts as allowed. Columns 3 and 4 are
        // fuergruppen and fuerguides in the select above, so its order must not change alone.
        const auto verboten = [&](int spalte) {
            const QVariant wert = vorlagen.value(spalte);
            return !wert.isNull() && !Feldwert(wert, Feldart::Logisch).toBool();
        };
        if ((Mailempfaengerart == u"gruppen" && verboten(3)) || (Mailempfaengerart == u"guides" && verboten(4)))
            continue;
        // Checked last, because it costs one query for each template that passed the tests before.
        if (zahl && angebot > 0
            && !datenbank->Connection
                    .einzelwert(QStringLiteral("select zaehler from mailvorlagenangebote where mailvorlage = ? and angebot = ?"),
                                {vorlagen.value(0), angebot})
                    .isValid())
            continue;
        liste.append({vorlagen.value(0).toInt(), vorlagen.value(1).toString()});
    }
    return liste;
}

void Mailvorlagenmenuefuellen()
{
    const QVector<Mailvorlagenwahl> liste = Mailvorlagenauswaehlen();
    // The names are collected even without a menu, and in the same order as its entries, so
    // position n means the same template in both.
    datenbank->Mailvorlagenliste.clear();
    QMenu *menue = mailpopup();
    if (menue)
        menue->clear();
    for (const Mailvorlagenwahl &wahl : liste) {
        datenbank->Mailvorlagenliste << wahl.name;
        if (!menue)
            continue;
        QAction *eintrag = menue->addAction(QString(wahl.name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        eintrag->setToolTip(QString::number(wahl.zaehler));
        eintrag->setData(wahl.zaehler);
        // The entry works by key, since two templates may bear the same name.
        const int zaehler = wahl.zaehler;
        QObject::connect(eintrag, &QAction::triggered, eintrag, [zaehler] { MailPopUpmenuOnclick(zaehler); });
    }
}

void Wordpopuphandler(const QString &vorlage)
{
    // In bookmark mode the letter takes its own path: VorlagealsPDF is not looked at there, and no
    // history entry is written.
    if (!Globalkonfig.Textfelder) {
        textmarkenbrief(vorlage);
        return;
    }
    // Done before the merge fields are built, because Serienfelderbilden is given only a key and
    // not the dataset with its pending edits.
    Datensatzspeichern(datenbank->Fuehrungen);
    int datensatz = 0;
    QString tabelle = QStringLiteral("fuehrungen");
    bool gefunden = true;
    if (Vorlagendatenquelle == u"sqlgruppen") {
        datensatz = schluessel(datenbank->SQLGruppen);
        tabelle = QStringLiteral("gruppen");
        Serienfelderbilden(datensatz, Vorlagendatenquelle);
    } else {
        datensatz = schluessel(Vorlagendatenquelle == u"sqlfuehrungen" ? static_cast<Datenmenge *>(datenbank->SQLFuehrungen)
                                                                       : datenbank->Fuehrungen);
        // Without a current record the key is 0 and Serienfelderbilden is not called, so
        // Serienfelder keeps its old content; the return below stops it from reaching a letter.
        gefunden = datensatz > 0 && Serienfelderbilden(datensatz, Vorlagendatenquelle);
    }
    if (!gefunden) {
        nichtGefunden();
        return;
    }
    // The history is written only after the document was made. The table name goes with the key,
    // as tours and addresses are counted separately.
    if (Wordbrieferstellen(Serienfelder, vorlage, QApplication::activeWindow()))
        Nutzerhistorieschreiben(QStringLiteral("Dokument \"") + vorlage + QStringLiteral("\" geöffnet"), datensatz,
                                tabelle);
}

void Formularpopuphandler(const QString &layout) { Textplatzhalter(layout); }

// Works on the booking window's tour whatever Vorlagendatenquelle holds, since the Excel menu is
// shown without setting a source.
void Excelpopuphandler(const QString &vorlage)
{
    Datenmenge *partei = tourpartei();
    Datenmenge *tour = datenbank->Fuehrungen;
    const QDateTime von = ZeitpunktAusWert(tour->active() && !tour->isEmpty() ? tour->value(QStringLiteral("von")) : QVariant());
    // The party's address as its letters give it (an institution's business address).
    const Feldsatz satz = partei ? Feldsatzaus(*partei, QStringLiteral("gruppen")) : Feldsatz();
    const Anschrift anschrift = Anschriftlesen(satz, Dienstanschrift(satz));
    Excelstarten(Parteiname(partei), text(tour, "ansprechpartner"), anschrift.strasse,
                 anschrift.plz + QLatin1Char(' ') + anschrift.ort, von.isValid() ? SQLDatumtext(von.date()) : QString(),
                 vorlage);
}

void MailPopUpmenuOnclick(int vorlage)
{
    // Without a recipient the click has no effect and no message. The same goes for a template
    // that was deleted after the menu was filled.
    if (Mailempfaenger.isEmpty())
        return;
    QSqlQuery zeile = datenbank->Connection.ausfuehren(
        QStringLiteral("select betreff, text from mailvorlagen where zaehler = ?"), {vorlage});
    if (!zeile.next())
        return;
    // The placeholders are filled from the booking window's tour, even when the mail goes to
    // another kind of recipient.
    const int tour = schluessel(datenbank->Fuehrungen);
    if (tour <= 0 || !Serienfelderbilden(tour, QStringLiteral("fuehrungen"))) {
        nichtGefunden();
        return;
    }
    // Line breaks are replaced after the placeholders, so that breaks brought in by field values
    // are treated too. The subject below goes without this step.
    const QString text = Zeilenumbruecheersetzen(Platzhalterersetzen(Serienfelder, zeile.value(1).toString()));
    const QString betreff = Platzhalterersetzen(Serienfelder, zeile.value(0).toString());
    Mailsenden(Mailempfaenger, betreff, text, QApplication::activeWindow(), std::nullopt, Mailblindkopie,
               QStringLiteral(";"));
}
