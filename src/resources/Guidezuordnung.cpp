/*
 * Assigns a guide to a tour from two typed numbers, in a dialog that looks both up while they are
 * entered. Each change of the inputs runs one read that fills a display record with the names
 * found, an existing assignment and the first thing still missing; labels and buttons are set from
 * that record alone. Confirming reads the record again, asks the user and hands its two numbers to
 * the writing function. That function checks for a double booking first, then changes the tour and
 * writes the history entry inside one transaction.
 */
#include "resources/Guidezuordnung.h"

#include "common/Formate.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Tablehistory.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"
#include "resources/Guidepruefungen.h"
#include "tours/Fuehrungstools.h"
#include "tours/Fuehrungsverwaltung.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// A NULL column becomes an empty string, so callers can test for missing values with isEmpty().
QString text(const QVariant &wert) { return wert.isNull() ? QString() : wert.toString(); }

// Gives "Huber, Anna", or just "Huber" when the first name is NULL, empty or blank. The trimming
// serves only that test; the first name is appended as stored.
QString nameMitVorname(const QVariant &name, const QVariant &vorname)
{
    return text(vorname).trimmed().isEmpty() ? text(name) : text(name) + QStringLiteral(", ") + text(vorname);
}

// Returns 0 for empty text, for text that is no number and for one too large for int. The lookups
// run only for values above 0, so 0 means there is nothing to look up.
int nummer(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

// Compares with '0' to '9' because QChar::isDigit() would also let digits of other scripts
// through.
QString ziffern(const QString &text)
{
    QString z;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            z += c;
    return z;
}

const QString kNichtgefunden = QStringLiteral("Der Datensatz wurde nicht gefunden.");
} // namespace

// Splits at the first hyphen and then drops all but the digits on both sides: "4711-12" gives
// "4711" and "12", "47 11-1-2" gives "4711" and "12". Without a hyphen the second part is empty.
QPair<QString, QString> Nummernfolgezerlegen(const QString &text)
{
    const qsizetype strich = text.indexOf(u'-');
    if (strich < 0)
        return {ziffern(text), {}};
    return {ziffern(text.left(strich)), ziffern(text.mid(strich + 1))};
}

// The two numbers are looked up independently, so a guide's name is shown even while the tour is
// missing. The number fields of the result are set only when a row was found; a 0 there means
// unknown. Database errors pass through to the caller.
Guidezuordnungsanzeige Guidezuordnunglesen(const QString &fuehrungsnummer, const QString &guidenummer)
{
    Guidezuordnungsanzeige a;
    if (const int f = nummer(fuehrungsnummer); f > 0) {
        // The left joins keep the tour's row when it has no group or no guide; inner joins would
        // make such a tour look nonexistent.
        QSqlQuery q = datenbank->Connection.ausfuehren(
            QStringLiteral("select f.teilnehmerzahl, f.von, f.guidenr, g.zaehler, g.name, g.vorname, u.zaehler, u.name, "
                           "u.vorname from fuehrungen f left join gruppen g on g.zaehler = f.gruppennr "
                           "left join guides u on u.zaehler = f.guidenr where f.zaehler = ?"),
            {f});
        if (q.next()) {
            a.fuehrung = f;
            a.teilnehmer = text(q.value(0)) + QStringLiteral(" Teiln. am ")
                           + Datumzeittext(ZeitpunktAusWert(q.value(1)), QStringLiteral("c"));
            if (!q.value(3).isNull())
                a.gruppenname = nameMitVorname(q.value(4), q.value(5));
            // The configured nichtgebuchterGuide may be entered on a tour without counting as an
            // assignment, so it gives no notice.
            if (!q.value(6).isNull() && text(q.value(2)) != Globalkonfig.nichtgebuchterGuide)
                a.bereitszugeordnet = QStringLiteral("Führung bereits zugeordnet, ") + text(q.value(7))
                                      + QStringLiteral(", ") + text(q.value(8));
        }
    }
    if (const int g = nummer(guidenummer); g > 0) {
        QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select name, vorname from guides where zaehler = ?"),
                                                       {g});
        if (q.next()) {
            a.guide = g;
            a.guidename = nameMitVorname(q.value(0), q.value(1));
        }
    }
    // Only the first matching case is reported, the tour's before the guide's: with both inputs
    // empty the user is asked for the tour number. The empty input is tested before the 0, which
    // would otherwise report a nonexistent tour with a blank number.
    if (fuehrungsnummer.isEmpty())
        a.fehlt = QStringLiteral("Bitte geben Sie die Führungsnummer ein.");
    else if (a.fuehrung == 0)
        a.fehlt = QStringLiteral("Eine Führung mit der Nummer %1 gibt es nicht.").arg(fuehrungsnummer);
    else if (a.gruppenname.isEmpty())
        a.fehlt = QStringLiteral("Die Führung hat keine Gruppe.");
    else if (guidenummer.isEmpty())
        a.fehlt = QStringLiteral("Bitte geben Sie die Guidenummer ein.");
    else if (a.guide == 0)
        a.fehlt = QStringLiteral("Einen Guide mit der Nummer %1 gibt es nicht.").arg(guidenummer);
    return a;
}

// Returns true only after the transaction was completed; a missing row, a refused double booking
// check or a database error gives false.
bool Guidezuordnen(int fuehrung, int guide)
{
    Tabelle *f = datenbank->Fuehrungen;
    try {
        QSqlQuery q = datenbank->Connection.ausfuehren(QStringLiteral("select von, bis from fuehrungen where zaehler = ?"),
                                                       {fuehrung});
        if (!q.next()) {
            Meldungen::info(kNichtgefunden);
            return false;
        }
        // Runs before the transaction begins and before the dataset is touched, so a refusal
        // leaves nothing to undo.
        if (!Guidedoppelbuchungpruefen(guide, fuehrung, true, ZeitpunktAusWert(q.value(0)), ZeitpunktAusWert(q.value(1))))
            return false;
        Transaktion transaktion(datenbank->Connection);
        // The edit below changes the dataset's current row, so the dataset must stand on this tour
        // first.
        if (!Wertsuchen(f, QStringLiteral("zaehler"), fuehrung)) {
            Meldungen::info(kNichtgefunden);
            return false;
        }
        // The old guide has to be read before setValue overwrites it; the history entry takes the
        // new value and then this one.
        const QString alt = f->fieldByName(QStringLiteral("guidenr")).asString();
        f->edit();
        f->setValue(QStringLiteral("guidenr"), guide);
        f->setValue(QStringLiteral("letzteaenderung"), Jetzt());
        f->setValue(QStringLiteral("letzteaenderungvon"), Globalkonfig.vollstaendigerbenutzername);
        f->post();
        Fuehrungsspaltenaktualisieren();
        Nutzerhistorieschreiben(QStringLiteral("Datensatz geändert"), fuehrung, QStringLiteral("fuehrungen"),
                                QString::number(guide), alt, QStringLiteral("guidenr"));
        transaktion.abschliessen();
        return true;
    } catch (const Datenbankfehler &fehler) {
        // The error may come before edit() or after it. Cancelling only outside the Anzeigen state
        // drops a half-made change, so that the data module's dataset is not left in edit state.
        if (f->state() != Zustand::Anzeigen)
            f->cancel();
        Meldungen::fehler(QStringLiteral("Der Guide konnte nicht zugeordnet werden.\n") + fehler.text());
        return false;
    }
}

TGuidezuordnung::TGuidezuordnung(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Guidezuordnung"));
    setWindowTitle(QStringLiteral("Guidezuordnung"));
    auto *hinweis = new QLabel(
        QStringLiteral("Bitte geben Sie die mitgeteilte Nummernfolge ohne Bindestriche oder Leerzeichen ein:"), this);
    hinweis->setWordWrap(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Guidelabel = new QLabel(this);
    Gruppenlabel = new QLabel(this);
    Teilnehmerlabel = new QLabel(this);
    Zugeordnetlabel = new QLabel(this);
    Zugeordnetlabel->hide();
    Hinweislabel = new QLabel(this);
    Hinweislabel->setObjectName(QStringLiteral("Hinweislabel"));
    Oeffnen = new QPushButton(QStringLiteral("öffnen"), this);
    Oeffnen->setObjectName(QStringLiteral("Oeffnen"));
    Oeffnen->setEnabled(false);
    Zuordnen = new QPushButton(QStringLiteral("&Zuordnen"), this);
    Zuordnen->setObjectName(QStringLiteral("Zuordnen"));
    Zuordnen->setEnabled(false);
    Abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));

    auto *nummern = new QHBoxLayout;
    nummern->addWidget(Edit1);
    nummern->addWidget(new QLabel(QStringLiteral("-"), this));
    nummern->addWidget(Edit2);
    nummern->addWidget(Oeffnen);
    auto *zeilen = new QGridLayout;
    zeilen->addWidget(new QLabel(QStringLiteral("Guide:"), this), 0, 0);
    zeilen->addWidget(Guidelabel, 0, 1);
    zeilen->addWidget(new QLabel(QStringLiteral("Führung:"), this), 1, 0);
    zeilen->addWidget(Gruppenlabel, 1, 1);
    zeilen->addWidget(Teilnehmerlabel, 2, 1);
    zeilen->addWidget(Zugeordnetlabel, 3, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Zuordnen);
    knoepfe->addWidget(Abbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hinweis);
    layout->addLayout(nummern);
    layout->addWidget(Hinweislabel);
    layout->addLayout(zeilen);
    layout->addLayout(knoepfe);

    // Digits only; a pasted "4711-12" fills both numbers.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &eingabe) {
        // textEdited fires for user input only, so the setText calls here do not run these filters
        // again.
        const auto [fuehrung, guide] = Nummernfolgezerlegen(eingabe);
        if (eingabe.contains(u'-'))
            Edit2->setText(guide);
        if (fuehrung != eingabe)
            Edit1->setText(fuehrung);
    });
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &eingabe) {
        const QString guide = Nummernfolgezerlegen(eingabe).first;
        if (guide != eingabe)
            Edit2->setText(guide);
    });
    // textChanged, unlike textEdited, also fires after setText, so numbers filled in by the
    // filters above are looked up too.
    for (QLineEdit *e : {Edit1, Edit2})
        connect(e, &QLineEdit::textChanged, this, &TGuidezuordnung::anzeigen);
    connect(Zuordnen, &QPushButton::clicked, this, &TGuidezuordnung::zuordnen);
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(Oeffnen, &QPushButton::clicked, this, &TGuidezuordnung::oeffnen);
    // Brings labels and buttons into the state for empty inputs, with the request for the tour
    // number as hint.
    anzeigen();
}

void TGuidezuordnung::anzeigen()
{
    try {
        m_anzeige = Guidezuordnunglesen(Edit1->text(), Edit2->text());
    } catch (const Datenbankfehler &fehler) {
        // Clears the previous result, so the buttons cannot act on numbers that no longer match
        // the inputs.
        m_anzeige = {};
        Meldungen::fehler(QStringLiteral("Die Führung oder der Guide konnte nicht gelesen werden.\n") + fehler.text());
    }
    Oeffnen->setEnabled(m_anzeige.fuehrung > 0);
    Oeffnen->setToolTip(m_anzeige.fuehrung > 0 ? QStringLiteral("Führung öffnen") : m_anzeige.fehlt);
    Hinweislabel->setText(m_anzeige.fehlt);
    Gruppenlabel->setText(m_anzeige.gruppenname);
    Teilnehmerlabel->setText(m_anzeige.teilnehmer);
    Zugeordnetlabel->setText(m_anzeige.bereitszugeordnet);
    Zugeordnetlabel->setVisible(!m_anzeige.bereitszugeordnet.isEmpty());
    Guidelabel->setText(m_anzeige.guidename);
    Zuordnen->setEnabled(m_anzeige.zuordenbar());
}

void TGuidezuordnung::zuordnen()
{
    if (!Schreibrechtpruefen(Modul::Fuehrungen))
        return;
    // Tour or guide may have changed in the database since the last keystroke; the question and
    // the assignment use the fresh record.
    anzeigen();
    if (!m_anzeige.zuordenbar())
        return;
    if (Meldungen::frage(QStringLiteral("Soll diese Führung wirklich dem Guide ") + m_anzeige.guidename
                         + QStringLiteral(" zugeordnet werden?")))
        Guidezuordnen(m_anzeige.fuehrung, m_anzeige.guide);
    // Reached after a yes, a no or a failed assignment alike, so the dialog's result does not tell
    // whether the guide was assigned.
    accept();
}

void TGuidezuordnung::oeffnen()
{
    if (m_anzeige.fuehrung <= 0)
        return;
    Fuehrungsfensteroeffnen(m_anzeige.fuehrung, this);
    // The tour may have been edited in its window, so its group, participants and guide are read
    // again.
    anzeigen();
}
