#pragma once
// "div. Aktivitäten": the office's own appointments on a day or week board.
// New activities are made from a selection, dragged, stretched, edited in
// "Aktivität bearbeiten" and deleted; an activity over several days shows
// one piece per day.

#include "controls/Planungsraster.h"
#include "resources/Aktivitaetsregeln.h"

#include <QDialog>
#include <QHash>

class Planer;
class Listenstatusleiste;
class QAction;
class QDateEdit;
class QToolButton;

class Taktivitaetsplanung : public QDialog
{
    Q_OBJECT
public:
    explicit Taktivitaetsplanung(QWidget *eltern = nullptr);

    QAction *SchliessenAktion, *NeuAktion, *LoeschenAktion, *TagesansichtAktion, *WochenansichtAktion,
        *PassendzoomenAktion, *UeberAktion;
    QToolButton *vorherigerTagButton, *naechsterTagButton;
    QDateEdit *Dateedit1;
    Planer *Plan;
    Listenstatusleiste *Statusleiste;

    // The activity last selected; -1 after a click on empty cells.
    int ausgewaehlteAktivitaet = 0;

    Planeransicht ansicht() const;
    // Reads the activities of the view at the date and lays the board out.
    void Aktivitaetenladen(const QDate &datum);
    void Aktivitaetenplanaufbauen();
    // A new activity from absolute slot von up to bis at the position, edited at once.
    void Neueaktivitaet(int vonAbsolut, int bisAbsolut, int position);
    void Aktivitaetloeschen();
    void Aktivitaetbearbeiten(const QString &schluessel);
    void verschieben(const QString &schluessel, int anfangsdelta, int positionsdelta);
    void dehnen(const QString &schluessel, int anfangsdelta, int endedelta);

private:
    void ansichtWaehlen(Planeransicht ansicht);
    void auswahlSetzen(int aktivitaet);
    // Replaces the items of the activity by those of its record; removes them when it is gone.
    void eintraegeErneuern(int aktivitaet);
    // Writes a gesture's new span; an activity gone or a refused write reloads the board.
    void zeitenSchreiben(int aktivitaet, const std::function<std::optional<Terminspanne>(const Terminspanne &)> &regel);
    bool schreibrecht() const;
    void editieren(int aktivitaet);

    QHash<int, Aktivitaet> m_aktivitaeten;   // those shown, by key
    QDate m_datum;
};

// Shows the board modally.
void Aktivitaetsplanungoeffnen(QWidget *eltern = nullptr);
