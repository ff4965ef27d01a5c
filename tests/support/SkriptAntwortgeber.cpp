/*
 * Answers the program's messages, questions, dialogs and menus from lists a test fills beforehand,
 * and records what was asked or shown. The object registers itself with Meldungen while it lives.
 * Questions, selections and menus each take the first entry of their own list, so the answers must
 * stand in the order of the calls; an empty list gives the declining answer.
 */
#include "SkriptAntwortgeber.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>

namespace {
// Every enabled entry of the menu and its sub-menus, as the user would see
// them when the menu opens.
void eintraegesammeln(QMenu &menue, QList<QAction *> &eintraege)
{
    // Slots that fill or enable entries as a menu opens run on this signal, so it must come before
    // the entries are read. Sub-menus get it through the recursion.
    Q_EMIT menue.aboutToShow();
    for (QAction *eintrag : menue.actions()) {
        if (eintrag->isSeparator() || !eintrag->isVisible() || !eintrag->isEnabled())
            continue;
        if (eintrag->menu())
            eintraegesammeln(*eintrag->menu(), eintraege);
        else
            eintraege << eintrag;
    }
}

// Lets a test name an entry as it reads on screen: "&Drucken" becomes "Drucken".
QString ohneKuerzel(QString text) { return text.remove(QLatin1Char('&')); }
} // namespace

SkriptAntwortgeber::SkriptAntwortgeber() { Meldungen::setzeAntwortgeber(this); }
// Leaves no pointer to a destroyed object behind.
SkriptAntwortgeber::~SkriptAntwortgeber() { Meldungen::setzeAntwortgeber(nullptr); }

QStringList SkriptAntwortgeber::texte() const
{
    QStringList ergebnis;
    for (const Eintrag &e : meldungen)
        ergebnis << e.text;
    return ergebnis;
}

// Empties the scripted answers and the records. The handlers in `fenster`, the next file, the
// printer settings and the count of printer set-ups stay.
void SkriptAntwortgeber::leeren()
{
    antworten.clear();
    auswahlen.clear();
    beschriftungen.clear();
    meldungen.clear();
    fragen.clear();
    gezeigteFenster.clear();
    geoeffneteUrls.clear();
    gestarteteProgramme.clear();
    menueeintraege.clear();
    gezeigteMenues.clear();
}

void SkriptAntwortgeber::meldung(Meldungen::Art art, const QString &text, const QString &titel)
{
    meldungen.append({art, text, titel});
}

void SkriptAntwortgeber::ergebnis(Meldungen::Art art, const QString &zusammenfassung, const QStringList &einzelheiten,
                                  const QString &titel)
{
    meldungen.append({art, zusammenfassung, titel, einzelheiten});
}

bool SkriptAntwortgeber::frage(const QString &text, const QString &)
{
    fragen << text;
    return antworten.isEmpty() ? false : antworten.takeFirst();
}

int SkriptAntwortgeber::auswahl(const QString &text, const QString &, const QStringList &knoepfe)
{
    fragen << text;
    beschriftungen << knoepfe;
    return auswahlen.isEmpty() ? -1 : auswahlen.takeFirst();
}

bool SkriptAntwortgeber::druckereinrichtung(QWidget *, QPrinter &drucker)
{
    ++druckereinrichtungen;
    // Without a file name the printer stays as the caller set it up, even when confirmed.
    if (druckerBestaetigen && !druckdatei.isEmpty()) {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(druckdatei);
    }
    return druckerBestaetigen;
}

int SkriptAntwortgeber::zeigeModal(QDialog &dialog)
{
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    gezeigteFenster << name;
    // A handler for the exact class name comes before the one for "*". With neither, the dialog is
    // never run and counts as rejected.
    auto handler = fenster.value(name, fenster.value(QStringLiteral("*")));
    if (!handler)
        return QDialog::Rejected;
    return handler(dialog);
}

QString SkriptAntwortgeber::dateiOeffnen(QWidget *, const QString &, const QString &, const QString &)
{
    return naechsteDatei;
}

QString SkriptAntwortgeber::dateiSpeichern(QWidget *, const QString &, const QString &, const QString &)
{
    return naechsteDatei;
}

bool SkriptAntwortgeber::oeffneUrl(const QUrl &url)
{
    geoeffneteUrls << url;
    return urlsOeffnen;
}

int SkriptAntwortgeber::starteProgramm(const QString &programm, const QStringList &argumente, bool)
{
    gestarteteProgramme << (QStringList{programm} + argumente);
    // The parameter hides the member of the same name, hence this->; a function set there decides
    // the result before the fixed one does.
    return this->programm ? this->programm(programm, argumente) : programmErgebnis;
}

QAction *SkriptAntwortgeber::menue(QMenu &menue, const QPoint &)
{
    QList<QAction *> eintraege;
    eintraegesammeln(menue, eintraege);
    QStringList texte;
    for (QAction *eintrag : eintraege)
        texte << ohneKuerzel(eintrag->text());
    gezeigteMenues << texte;
    const QString wahl = menueeintraege.isEmpty() ? QString() : menueeintraege.takeFirst();
    // Both lists have the same order, so an index found in the texts fits the actions; of two
    // equal texts the first is taken. An unknown or empty choice closes the menu without an
    // action.
    const qsizetype index = wahl.isEmpty() ? -1 : texte.indexOf(wahl);
    if (index < 0)
        return nullptr;
    // Runs the entry's slots before returning it, as a click in a real menu does.
    eintraege.at(index)->trigger();
    return eintraege.at(index);
}
