#pragma once
// Answers the program's message seam from a script and records what was asked.

#include "common/Meldungen.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QStringList>
#include <functional>

class SkriptAntwortgeber final : public Meldungen::Antwortgeber
{
public:
    struct Eintrag
    {
        Meldungen::Art art;
        QString text;
        QString titel;
        QStringList einzelheiten;   // the details of a result (Meldungen::ergebnis)
    };

    SkriptAntwortgeber();   // installs itself in the seam
    ~SkriptAntwortgeber() override; // and removes itself again

    // Answers for the next Yes/No questions, in order; when none is left, "Nein".
    QList<bool> antworten;
    // Button indexes for the next choices with own captions; when none is left, -1.
    QList<int> auswahlen;
    // What the seam was told, in order; a result with its summary as the text.
    QList<Eintrag> meldungen;
    QStringList fragen;               // texts of Yes/No questions and of choices
    QList<QStringList> beschriftungen; // the captions each choice offered
    QStringList gezeigteFenster;   // class names of the windows shown modally
    QList<QUrl> geoeffneteUrls;
    bool urlsOeffnen = true;       // false: no program on the desktop opens links and documents
    QList<QStringList> gestarteteProgramme;  // program followed by its arguments
    QString naechsteDatei;         // answer of the next file dialog
    QColor naechsteFarbe;          // answer of the next colour dialog (invalid: cancelled)
    QString naechsterOrdner;       // answer of the next folder chooser (empty: cancelled)
    bool druckerBestaetigen = false;  // answer of the printer set-up
    int druckereinrichtungen = 0;     // how often the printer set-up was offered
    // When set, the choice made in a confirmed printer set-up: print into this PDF file.
    QString druckdatei;
    // The entries to choose in the next menus popped up, one per menu, by
    // their text without "&" (entries of sub-menus included); an empty text
    // or none left closes the menu without a choice.
    QStringList menueeintraege;
    // The enabled entries each menu offered (sub-menu entries included), in order.
    QList<QStringList> gezeigteMenues;
    int programmErgebnis = 0;
    // When set, answers started programs instead of programmErgebnis (for
    // example by writing the files a converter would write).
    std::function<int(const QString &programm, const QStringList &argumente)> programm;

    // Called for a window shown modally, by its class name (or "*" for any);
    // returns the window's result. Without a handler the window is rejected.
    QMap<QString, std::function<int(QDialog &)>> fenster;

    QStringList texte() const; // the texts of all messages
    void leeren();

    void meldung(Meldungen::Art art, const QString &text, const QString &titel) override;
    void ergebnis(Meldungen::Art art, const QString &zusammenfassung, const QStringList &einzelheiten,
                  const QString &titel) override;
    bool frage(const QString &text, const QString &titel) override;
    int auswahl(const QString &text, const QString &titel, const QStringList &beschriftungen) override;
    int zeigeModal(QDialog &fenster) override;
    QString dateiOeffnen(QWidget *, const QString &, const QString &, const QString &) override;
    QString dateiSpeichern(QWidget *, const QString &, const QString &, const QString &) override;
    bool oeffneUrl(const QUrl &url) override;
    int starteProgramm(const QString &programm, const QStringList &argumente, bool warten) override;
    QAction *menue(QMenu &menue, const QPoint &position) override;
    QColor farbe(QWidget *, const QColor &, const QString &) override { return naechsteFarbe; }
    QString ordner(QWidget *, const QString &, const QString &) override { return naechsterOrdner; }
    bool druckereinrichtung(QWidget *, QPrinter &drucker) override;
};
