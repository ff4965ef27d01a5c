#pragma once
// The duplicate clean-up: addresses that may be the same institution entered
// twice, grouped by a normalised comparison key, to be opened, deleted or
// merged; further modes list the addresses without tours and those whose key
// is empty. The search and the merge are plain routines; the window shows
// their rows.

#include "controls/Gitterausgabe.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QStatusBar;
class QTableWidget;
class QTimer;

// The criterion name of a slider position (0 to 6).
QString Suchkriteriumname(int position);
// The comparison key of an address at a slider position: the name (else the
// organisation), the postcode (else the business one) and the street (else
// the business one), normalised.
QString Bereinigungsschluessel(int position, const QString &name, const QString &plz, const QString &strasse);
// A key of nothing but the separators (",", ",," or empty).
bool Leeresuchkriterium(const QString &schluessel);

// One listed address.
struct Bereinigungszeile
{
    int zaehler = 0;
    int nr = 0;
    QString schluessel, name, anschrift, typ;
    qint64 fuehrungen = 0, ansprechpartner = 0;
    int fuellgrad = 0;
};

struct Bereinigungsauftrag
{
    int position = 0;
    bool leeresSuchkriterium = false;
    bool ohneFuehrungen = false;
};

// The search: the listed rows sorted by key and numbered within their
// groups. `fortschritt` (rows examined, all rows) may stop it; what was
// found until then is listed. `fraktionen` receives the rows that follow a
// row of the same key.
QList<Bereinigungszeile> Bereinigungsuchen(const Bereinigungsauftrag &auftrag, const Fortschritt &fortschritt,
                                           int *fraktionen);

// "Gruppendatensatzbereinigung", modal, without owner.
void Bereinigungzeigen();

class TGruppendatensatzbereinigung : public QDialog
{
    Q_OBJECT
public:
    explicit TGruppendatensatzbereinigung(QWidget *eltern = nullptr);

    enum Spalte { Zaehler, Nr, Suchkriterium, Name, Anschrift, Typ, F, A, Fprozent, Oeffnen, Loeschen, Zusammenfuehren,
                  Schluessel, Spaltenanzahl };

    QSlider *Suchkriteriumregler;
    QLabel *Suchkriteriumlabel;
    QCheckBox *LeeresSuchkriteriumBox, *OhneFuehrungenBox;
    QPushButton *AktualisierenButton, *SchliessenButton;
    QTableWidget *Gitter;
    QStatusBar *StatusBar1;
    QLabel *Panel0, *Panel1;
    bool abbruch = false;
    int anzahlfraktionen = 0;

    // "aktualisieren": the search (or, while it runs, its cancel).
    void aktualisieren();
    // The grid buttons of a row.
    void oeffnen(int zeile);
    void loeschen(int zeile);
    void zusammenfuehren(int zeile);

private:
    bool m_suche = false;
    QTimer *m_uhr;
    void zeilenZeigen(const QList<Bereinigungszeile> &zeilen);
    void zeileStreichen(int zeile);
    int schluessel(int zeile) const;
    void gitterKlick(int zeile, int spalte);
};
