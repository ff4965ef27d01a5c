#include "SkriptAntwortgeber.h"

SkriptAntwortgeber::SkriptAntwortgeber() { Meldungen::setzeAntwortgeber(this); }
SkriptAntwortgeber::~SkriptAntwortgeber() { Meldungen::setzeAntwortgeber(nullptr); }

QStringList SkriptAntwortgeber::texte() const
{
    QStringList ergebnis;
    for (const Eintrag &e : meldungen)
        ergebnis << e.text;
    return ergebnis;
}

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
}

void SkriptAntwortgeber::meldung(Meldungen::Art art, const QString &text, const QString &titel)
{
    meldungen.append({art, text, titel});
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

int SkriptAntwortgeber::zeigeModal(QDialog &dialog)
{
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    gezeigteFenster << name;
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
    return true;
}

int SkriptAntwortgeber::starteProgramm(const QString &programm, const QStringList &argumente, bool)
{
    gestarteteProgramme << (QStringList{programm} + argumente);
    return this->programm ? this->programm(programm, argumente) : programmErgebnis;
}
