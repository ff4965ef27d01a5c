/*
 * Finds address records that look like duplicates and lets the user open, delete or merge them.
 * Bereinigungsuchen() reduces each address to a normalised key, sorts by it and numbers the rows
 * that share one; aktualisieren() runs it and puts the result into the grid. From then on the grid
 * is the working state: its hidden columns hold the record key and the group key that the row
 * commands read. A row that has been dealt with stays in place but loses its record key, which
 * turns its commands off. `m_suche` blocks the commands while a search is processing events.
 */
#include "addresses/Gruppendatensatzbereinigungen.h"

#include "addresses/Adressdaten.h"
#include "addresses/Adressroutinen.h"
#include "addresses/Gruppenliste2.h"
#include "common/DatumundZeittools.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "common/Uhr.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/Tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QSqlRecord>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rows per read. The paging loop also uses it to recognise the end: a block with fewer rows is the
// last one.
constexpr int kBlock = 1000;

Verbindung &verbindung() { return datenbank->Connection; }

// Used to prefer the name over the organisation, and the plain address columns over those ending
// in "dienst".
QString oder(const QString &erstes, const QString &zweites) { return erstes.isEmpty() ? zweites : erstes; }

// The grid's buttons: a cell of the button columns that holds a caption is drawn as a button; a click on it is reported.
class Knopfdelegat : public QStyledItemDelegate
{
public:
    Knopfdelegat(QObject *eltern, std::function<void(int, int)> klick)
        : QStyledItemDelegate(eltern), m_klick(std::move(klick))
    {
    }

    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Clearing a cell's caption is thus enough to take its button away; the cell is then
        // painted as a normal one.
        const QString text = index.data().toString();
        if (text.isEmpty()) {
            QStyledItemDelegate::paint(maler, option, index);
            return;
        }
        QStyleOptionButton knopf;
        knopf.rect = option.rect.adjusted(1, 1, -1, -1);
        knopf.text = text;
        // A fixed state, so the button looks enabled whatever the row's selection is.
        knopf.state = QStyle::State_Enabled | QStyle::State_Raised;
        QApplication::style()->drawControl(QStyle::CE_PushButton, &knopf, maler);
    }

    bool editorEvent(QEvent *ereignis, QAbstractItemModel *modell, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // Any mouse button counts, on release. Returning true marks the event as handled and keeps
        // it from the base class.
        if (ereignis->type() == QEvent::MouseButtonRelease && !index.data().toString().isEmpty()) {
            m_klick(index.row(), index.column());
            return true;
        }
        return QStyledItemDelegate::editorEvent(ereignis, modell, option, index);
    }

private:
    std::function<void(int, int)> m_klick;
};

// The rows naming each address in the column, by one grouped statement over
// the table (or the count for one address).
QHash<int, qint64> anzahlen(const QString &tabelle, const QString &spalte, int nur = 0)
{
    // An address without rows gets no entry; callers read with value(), which then yields 0.
    QHash<int, qint64> anzahl;
    // Table and column are put into the statement as text and must be constants from the code;
    // only the key is bound. Without the null filter, rows naming no address would be counted
    // under key 0.
    QSqlQuery q = nur > 0 ? verbindung().ausfuehren(
                                QStringLiteral("select %1, count(*) from %2 where %1 = ? group by %1").arg(spalte, tabelle),
                                {nur})
                          : verbindung().ausfuehren(
                                QStringLiteral("select %1, count(*) from %2 where %1 is not null group by %1")
                                    .arg(spalte, tabelle));
    while (q.next())
        anzahl.insert(q.value(0).toInt(), q.value(1).toLongLong());
    return anzahl;
}

QHash<int, qint64> anzahlfuehrungen(int nur = 0) { return anzahlen(QStringLiteral("fuehrungen"), QStringLiteral("gruppennr"), nur); }
QHash<int, qint64> anzahlansprechpartner(int nur = 0)
{
    return anzahlen(QStringLiteral("gruppen"), QStringLiteral("ansprechpartnervon"), nur);
}

} // namespace

QString Suchkriteriumname(int position)
{
    static const char *const namen[] = {"Name, PLZ, Strasse",
                                        "Name, PLZ",
                                        "Name (übereinstimmend)",
                                        "Name (ähnlich)",
                                        "Name (drei Wörter übereinstimmend)",
                                        "Name (zwei Wörter übereinstimmend)",
                                        "Name (ein Wort übereinstimmend)"};
    // Positions outside the range take the nearest name: 9 gives the one at 6.
    return QString::fromUtf8(namen[std::clamp(position, 0, 6)]);
}

// Builds the text by which two addresses count as the same. At position 0, "Grund-Schule
// Weißbach", "12345" and "Am Ring 1" become "grundweissbach,12345,amring1". Position 1 leaves out
// the street; from 2 on the name stands alone. The commas between the parts survive, which
// Leeresuchkriterium() has to allow for.
QString Bereinigungsschluessel(int position, const QString &name, const QString &plz, const QString &strasse)
{
    QString s = name;
    if (position <= 1)
        s += QStringLiteral(", ") + plz;
    if (position == 0)
        s += QStringLiteral(", ") + strasse;
    s.remove(QLatin1Char('/'));
    s.replace(QStringLiteral("ß"), QStringLiteral("ss"), Qt::CaseInsensitive);
    s.remove(QLatin1Char('\\'));
    s.remove(QLatin1Char('-'));
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\''));
    s.remove(QStringLiteral("schule"), Qt::CaseInsensitive);
    return s.trimmed().toLower();
}

// True if nothing but separators is left. Three empty parts give ",,", and an empty string passes
// as well because all_of holds for an empty range. A name consisting only of "Schule" also ends up
// here at position 2, since that word is removed.
bool Leeresuchkriterium(const QString &schluessel)
{
    return std::all_of(schluessel.begin(), schluessel.end(), [](QChar c) { return c == QLatin1Char(','); });
}

// Works in two passes to keep memory low: the first reads the whole table but keeps just key and
// number of the candidates, the second loads the full rows of those that are listed. A progress
// callback returning false ends the reading, and the rows read so far are still evaluated.
// `fortschritt` and `fraktionen` may both be empty.
QList<Bereinigungszeile> Bereinigungsuchen(const Bereinigungsauftrag &auftrag, const Fortschritt &fortschritt,
                                           int *fraktionen)
{
    Verbindung &v = verbindung();
    // Serves only as the total for the progress display.
    const qint64 gesamt = v.einzelwert(QStringLiteral("select count(*) from gruppen")).toLongLong();
    const QHash<int, qint64> fuehrungen = anzahlfuehrungen();
    // 1. The key of every address, kept only for the addresses that may be
    // listed: the institutions (a key two of them share makes a group), or
    // those without tours; and those of an empty key.
    struct Eintrag
    {
        QString schluessel;
        int zaehler;
    };
    QList<Eintrag> gelistet, institutionen;
    qint64 gelesen = 0;
    bool weiter = true;
    // Each block continues after the last key read instead of using an offset, so rows deleted
    // between two blocks don't shift the ones still to come. The smallest int as start lets
    // negative keys through too.
    for (QVariant letzter = std::numeric_limits<int>::min(); weiter;) {
        QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, institution, name, organisation, plz, plzdienst, "
                                                  "strasse, strassedienst from gruppen where zaehler > ? "
                                                  "order by zaehler limit %1")
                                       .arg(kBlock),
                                   {letzter});
        int imBlock = 0;
        while (q.next()) {
            ++imBlock;
            const int zaehler = q.value(0).toInt();
            // The fallback is chosen per field here, so a key can combine a plain postcode with a
            // street from "strassedienst".
            const QString schluessel =
                Bereinigungsschluessel(auftrag.position, oder(q.value(2).toString(), q.value(3).toString()),
                                       oder(q.value(4).toString(), q.value(5).toString()),
                                       oder(q.value(6).toString(), q.value(7).toString()));
            const bool leer = Leeresuchkriterium(schluessel);
            // In this mode the tour count alone decides and the institution flag is ignored.
            // Otherwise the institutions with a usable key are only collected; whether they are
            // listed depends on a second one with the same key.
            if (auftrag.ohneFuehrungen) {
                if (fuehrungen.value(zaehler) == 0)
                    gelistet.append({schluessel, zaehler});
            } else if (!leer && Feldwert(q.value(1), Feldart::Logisch).toBool()) {
                institutionen.append({schluessel, zaehler});
            }
            // With both options on, an address with an empty key and no tours is appended twice,
            // so later steps must cope with several rows per address.
            if (auftrag.leeresSuchkriterium && leer)
                gelistet.append({schluessel, zaehler});
            letzter = zaehler;
        }
        gelesen += imBlock;
        // 2500 addresses come as 1000, 1000 and 500, and the short block ends the loop without a
        // progress call. With exactly 2000, one more, empty block is read.
        weiter = imBlock == kBlock && (!fortschritt || fortschritt(gelesen, gesamt));
    }
    // The institutions of a key that two or more share, each group in key order.
    std::stable_sort(institutionen.begin(), institutionen.end(),
                     [](const Eintrag &a, const Eintrag &b) { return a.schluessel < b.schluessel; });
    // `i` and `ende` enclose a run of equal keys, which the sort above has made adjacent. For the
    // keys a, a, b the run 0 to 2 is taken over and the single b is dropped.
    for (qsizetype i = 0; i < institutionen.size();) {
        qsizetype ende = i + 1;
        while (ende < institutionen.size() && institutionen.at(ende).schluessel == institutionen.at(i).schluessel)
            ++ende;
        if (ende - i >= 2)
            gelistet.append(institutionen.mid(i, ende - i));
        i = ende;
    }
    // No longer needed; dropped before the full rows are loaded.
    institutionen = QList<Eintrag>();

    // 2. The listed rows by key (those of one key in the order found), then
    // their own columns, fill percentage and counts, read in key blocks.
    std::stable_sort(gelistet.begin(), gelistet.end(),
                     [](const Eintrag &a, const Eintrag &b) { return a.schluessel < b.schluessel; });
    // Has the same positions as the sorted `gelistet`, which is why the second pass can fill rows
    // in whatever order the database delivers them.
    QList<Bereinigungszeile> zeilen(gelistet.size());
    // From address number to its positions in `zeilen`; a multi hash because an address can be
    // listed twice.
    QMultiHash<int, qsizetype> stelle;
    QList<int> schluesselliste;
    for (qsizetype i = 0; i < gelistet.size(); ++i) {
        zeilen[i].zaehler = gelistet.at(i).zaehler;
        zeilen[i].schluessel = gelistet.at(i).schluessel;
        zeilen[i].nr = -1;   // not found yet
        // Asks for each address just once, even if it has two rows.
        if (!stelle.contains(zeilen.at(i).zaehler))
            schluesselliste << zeilen.at(i).zaehler;
        stelle.insert(zeilen.at(i).zaehler, i);
    }
    gelistet = QList<Eintrag>();
    const QHash<int, qint64> kontakte = anzahlansprechpartner();
    struct Spalten
    {
        int zaehler = -1, name, organisation, strasse, plz, ort, strassedienst, plzdienst, ortdienst, typ, anzahl;
    } sp;
    // All columns are needed, because the fill percentage is taken over the whole record.
    Schluesselbloecke(schluesselliste, QStringLiteral("select * from gruppen where zaehler in (%1)"), [&](const QSqlQuery &q) {
        // The column positions are looked up on the first record only and reused for the others;
        // -1 marks that this is still to be done.
        if (sp.zaehler < 0) {
            const QSqlRecord kopf = q.record();
            const auto i = [&kopf](const char *feld) { return kopf.indexOf(QLatin1String(feld)); };
            sp = {i("zaehler"), i("name"),          i("organisation"), i("strasse"),   i("plz"), i("ort"),
                  i("strassedienst"), i("plzdienst"), i("ortdienst"),   i("typ"),       int(kopf.count())};
        }
        const auto t = [&q](int spalte) { return q.value(spalte).toString(); };
        Bereinigungszeile z;
        z.zaehler = q.value(sp.zaehler).toInt();
        z.name = oder(t(sp.name), t(sp.organisation));
        // One filled plain field selects the plain address as a whole; the two sets aren't mixed
        // as they are in the key. With only the postcode filled, the result is ",12345 ".
        const bool privat = !t(sp.strasse).isEmpty() || !t(sp.plz).isEmpty() || !t(sp.ort).isEmpty();
        z.anschrift = privat ? t(sp.strasse) + QLatin1Char(',') + t(sp.plz) + QLatin1Char(' ') + t(sp.ort)
                             : t(sp.strassedienst) + QLatin1Char(',') + t(sp.plzdienst) + QLatin1Char(' ')
                                   + t(sp.ortdienst);
        z.typ = t(sp.typ);
        int gefuellt = 0;
        for (int i = 0; i < sp.anzahl; ++i)
            if (!Feldtext(q.value(i)).isEmpty())
                ++gefuellt;
        // In the default rounding mode halves go to the even number: 5 filled of 40 columns are
        // 12.5 percent and give 12.
        z.fuellgrad = sp.anzahl == 0 ? 0 : int(std::nearbyint(gefuellt * 100.0 / sp.anzahl));
        z.fuehrungen = fuehrungen.value(z.zaehler);
        z.ansprechpartner = kontakte.value(z.zaehler);
        // Equal keys are adjacent in a QMultiHash, so the loop stops at the first other key. The
        // sort key comes from the first pass, not from the record just read, so the order stays
        // valid even if the address was changed in between. Setting `nr` to 0 marks the row as
        // found.
        for (auto it = stelle.constFind(z.zaehler); it != stelle.constEnd() && it.key() == z.zaehler; ++it) {
            z.schluessel = zeilen.at(*it).schluessel;
            z.nr = 0;
            zeilen[*it] = z;
        }
    });
    // Rows deleted meanwhile drop out; then the numbering within each key.
    zeilen.removeIf([](const Bereinigungszeile &z) { return z.nr < 0; });
    // Counts the rows after the first of their key, not the keys: a, a, a, b, b are numbered 1, 2,
    // 3, 1, 2 and give 3.
    int anzahl = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Comparing with the row before is enough because the list is sorted by key; this must
        // come after the removal, or gaps in the numbering would result.
        if (i > 0 && zeilen.at(i).schluessel == zeilen.at(i - 1).schluessel) {
            zeilen[i].nr = zeilen.at(i - 1).nr + 1;
            ++anzahl;
        } else {
            zeilen[i].nr = 1;
        }
    }
    if (fraktionen)
        *fraktionen = anzahl;
    return zeilen;
}

void Bereinigungzeigen()
{
    TGruppendatensatzbereinigung fenster;
    Meldungen::zeigeModal(fenster);
}

TGruppendatensatzbereinigung::TGruppendatensatzbereinigung(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Gruppendatensatzbereinigung"));
    setWindowTitle(QStringLiteral("Gruppendatensatzbereinigung"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(1100, 700);
    auto *layout = new QVBoxLayout(this);
    auto *oben = new QGridLayout;
    Suchkriteriumregler = new QSlider(Qt::Horizontal, this);
    Suchkriteriumregler->setObjectName(QStringLiteral("Suchkriteriumregler"));
    // One step for each name in Suchkriteriumname().
    Suchkriteriumregler->setRange(0, 6);
    Suchkriteriumlabel = new QLabel(QStringLiteral("Suchkriterium: ") + Suchkriteriumname(0), this);
    Suchkriteriumlabel->setObjectName(QStringLiteral("Suchkriteriumlabel"));
    LeeresSuchkriteriumBox = new QCheckBox(QStringLiteral("leeres Suchkriterium"), this);
    LeeresSuchkriteriumBox->setObjectName(QStringLiteral("LeeresSuchkriteriumBox"));
    OhneFuehrungenBox = new QCheckBox(QStringLiteral("Gruppen ohne Führungen"), this);
    OhneFuehrungenBox->setObjectName(QStringLiteral("OhneFuehrungenBox"));
    AktualisierenButton = new QPushButton(QStringLiteral("aktualisieren"), this);
    AktualisierenButton->setObjectName(QStringLiteral("AktualisierenButton"));
    SchliessenButton = new QPushButton(QStringLiteral("Schließen"), this);
    SchliessenButton->setObjectName(QStringLiteral("SchliessenButton"));
    oben->addWidget(new QLabel(QStringLiteral("genau"), this), 0, 0);
    oben->addWidget(Suchkriteriumregler, 0, 1);
    oben->addWidget(new QLabel(QStringLiteral("ungenau"), this), 0, 2);
    oben->addWidget(Suchkriteriumlabel, 1, 1);
    oben->addWidget(LeeresSuchkriteriumBox, 0, 3);
    oben->addWidget(OhneFuehrungenBox, 1, 3);
    oben->addWidget(AktualisierenButton, 0, 4);
    oben->addWidget(SchliessenButton, 1, 4);
    layout->addLayout(oben);

    Gitter = new QTableWidget(1, Spaltenanzahl, this);
    Gitter->setObjectName(QStringLiteral("Gitter"));
    Gitter->setAccessibleName(QStringLiteral("doppelte Datensätze"));
    Gitter->setHorizontalHeaderLabels({QStringLiteral("Zaehler"), QStringLiteral("Nr."), QStringLiteral("Suchkriterium"),
                                       QStringLiteral("Name"), QStringLiteral("Anschrift"), QStringLiteral("Typ"),
                                       QStringLiteral("# F"), QStringLiteral("# A"), QStringLiteral("F %"),
                                       QStringLiteral("öffnen"), QStringLiteral("löschen"),
                                       QStringLiteral("zusammenführen"), {}});
    Gitter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Gitter->setSelectionBehavior(QAbstractItemView::SelectRows);
    Gitter->verticalHeader()->hide();
    // One delegate serves the three button columns. The view doesn't take ownership of it, so the
    // grid is its parent.
    auto *delegat = new Knopfdelegat(Gitter, [this](int zeile, int spalte) { gitterKlick(zeile, spalte); });
    for (const int spalte : {int(Oeffnen), int(Loeschen), int(Zusammenfuehren)})
        Gitter->setItemDelegateForColumn(spalte, delegat);
    // Hidden from the user but read by the commands: the record number and the group key.
    Gitter->setColumnHidden(Zaehler, true);
    Gitter->setColumnHidden(Schluessel, true);
    zeilenZeigen({});
    layout->addWidget(Gitter, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    Panel0 = new QLabel(StatusBar1);
    Panel0->setObjectName(QStringLiteral("Panel0"));
    Panel1 = new QLabel(StatusBar1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    StatusBar1->addWidget(Panel0);
    StatusBar1->addWidget(Panel1, 1);
    layout->addWidget(StatusBar1);
    m_uhr = new QTimer(this);
    m_uhr->setInterval(1000);
    connect(m_uhr, &QTimer::timeout, this, [this] { Panel0->setText(Statusuhrtext(Jetzt())); });
    m_uhr->start();
    // The timer fires for the first time after a second; until then the panel would be blank.
    Panel0->setText(Statusuhrtext(Jetzt()));

    connect(Suchkriteriumregler, &QSlider::valueChanged, this,
            [this](int position) { Suchkriteriumlabel->setText(QStringLiteral("Suchkriterium: ") + Suchkriteriumname(position)); });
    // The slider is locked because a shared key no longer decides which rows appear. Its value
    // still goes into the search, where it shapes the keys used for sorting and numbering.
    connect(OhneFuehrungenBox, &QCheckBox::toggled, this, [this](bool an) {
        Suchkriteriumregler->setEnabled(!an);
        Suchkriteriumlabel->setEnabled(!an);
    });
    connect(AktualisierenButton, &QPushButton::clicked, this, &TGruppendatensatzbereinigung::aktualisieren);
    connect(SchliessenButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The same button starts and cancels. While a search runs, the progress callback processes events,
// so a second click enters this method again; it then only sets `abbruch` and returns to the
// running search.
void TGruppendatensatzbereinigung::aktualisieren()
{
    if (m_suche) {
        abbruch = true;
        return;
    }
    // Has to be set before the search starts, because the first processed event may already be a
    // click on this button or on a row.
    m_suche = true;
    abbruch = false;
    AktualisierenButton->setText(QStringLiteral("abbrechen"));
    Gitter->setRowCount(1);
    Gitter->clearContents();
    Panel1->setText(QStringLiteral("erzeuge Hashtabelle"));
    QElapsedTimer uhr;
    uhr.start();
    const Bereinigungsauftrag auftrag{Suchkriteriumregler->value(), LeeresSuchkriteriumBox->isChecked(),
                                      OhneFuehrungenBox->isChecked()};
    QList<Bereinigungszeile> zeilen;
    try {
        zeilen = Bereinigungsuchen(
            auftrag,
            [this, &uhr](qint64 erledigt, qint64 gesamt) {
                // Limits the display to about ten updates a second. Events are processed only
                // here, so this is also the point where a click on cancel gets through.
                if (uhr.elapsed() >= 100) {
                    Panel1->setText(QStringLiteral("Untersuche Datensatz %1 von %2").arg(erledigt).arg(gesamt));
                    QCoreApplication::processEvents();
                    uhr.restart();
                }
                // False makes Bereinigungsuchen() stop reading after the current block.
                return !abbruch;
            },
            &anzahlfraktionen);
    } catch (const std::exception &fehler) {
        // `zeilen` stays empty in this case, and the code below still restores the button and
        // shows a blank grid.
        Meldungen::fehler(fehler);
    }
    // Saved before the flag is reset, since the status text needs it further down.
    const bool abgebrochen = abbruch;
    m_suche = false;
    abbruch = false;
    AktualisierenButton->setText(QStringLiteral("aktualisieren"));
    zeilenZeigen(zeilen);
    Panel1->setText(QStringLiteral("# Fraktionen: ") + QString::number(anzahlfraktionen)
                    + (abgebrochen ? QStringLiteral(" abgebrochen.") : QString()));
}

void TGruppendatensatzbereinigung::zeilenZeigen(const QList<Bereinigungszeile> &zeilen)
{
    // An empty result leaves one blank row. It has no items, so schluessel() returns 0 for it and
    // its commands do nothing.
    Gitter->setRowCount(std::max<qsizetype>(1, zeilen.size()));
    Gitter->clearContents();
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const Bereinigungszeile &z = zeilen.at(i);
        // Must follow the order of the grid's columns. The captions double as buttons: "löschen"
        // appears only for an address without tours. The key is given twice, once for display and
        // once for the hidden column by which zusammenfuehren() finds the group.
        const QStringList texte{QString::number(z.zaehler),
                                QString::number(z.nr),
                                z.schluessel,
                                z.name,
                                z.anschrift,
                                z.typ,
                                QString::number(z.fuehrungen),
                                QString::number(z.ansprechpartner),
                                QString::number(z.fuellgrad),
                                QStringLiteral("öffnen"),
                                z.fuehrungen == 0 ? QStringLiteral("löschen") : QString(),
                                QStringLiteral("zusammenführen"),
                                z.schluessel};
        for (int s = 0; s < Spaltenanzahl; ++s) {
            auto *item = new QTableWidgetItem(texte.at(s));
            // Relies on the columns from F to Fprozent lying side by side.
            if (s >= F && s <= Fprozent)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Gitter->setItem(int(i), s, item);
        }
    }
    Gitter->resizeColumnsToContents();
    // the key narrow, as wide as its title; the commands 70 pixels, wider where their word needs it
    Gitter->setColumnWidth(Suchkriterium, std::max(70, Gitter->horizontalHeader()->sectionSizeHint(Suchkriterium)));
    for (const int s : {int(Oeffnen), int(Loeschen), int(Zusammenfuehren)})
        Gitter->setColumnWidth(s, std::max(70, Gitter->columnWidth(s)));
}

// Returns 0 for a missing item, an empty text or one that isn't a number; the commands treat that
// as no record.
int TGruppendatensatzbereinigung::schluessel(int zeile) const
{
    const QTableWidgetItem *item = Gitter->item(zeile, Zaehler);
    return item && !item->text().isEmpty() ? item->text().toInt() : 0;
}

// The row is kept rather than removed, so the indexes of the other rows remain valid for a caller
// looping over them. Emptying the number is what disables the commands and keeps the row out of
// later merges. The row must have an item in the Zaehler column.
void TGruppendatensatzbereinigung::zeileStreichen(int zeile)
{
    for (int s = 0; s < Spaltenanzahl; ++s)
        if (QTableWidgetItem *item = Gitter->item(zeile, s)) {
            QFont schrift = item->font();
            schrift.setStrikeOut(true);
            item->setFont(schrift);
        }
    Gitter->item(zeile, Zaehler)->setText(QString());
}

void TGruppendatensatzbereinigung::gitterKlick(int zeile, int spalte)
{
    // Covers the blank row, rows already struck out, and clicks that arrive while a search is
    // processing events.
    if (m_suche || schluessel(zeile) <= 0)
        return;
    Gitter->selectRow(zeile);
    if (spalte == Oeffnen)
        oeffnen(zeile);
    else if (spalte == Loeschen)
        loeschen(zeile);
    else if (spalte == Zusammenfuehren)
        zusammenfuehren(zeile);
}

void TGruppendatensatzbereinigung::oeffnen(int zeile)
{
    const int gruppe = schluessel(zeile);
    if (m_suche || gruppe <= 0)
        return;
    TGruppenlisten2 liste(this);
    liste.sperren({liste.bereinigungButton});
    if (liste.gruppeZeigen(gruppe))
        Meldungen::zeigeModal(liste);
}

// The general write permission comes first, then the one for this address, then the question. The
// row is struck out only if Gruppeentfernen() reports success, so a failed deletion leaves it
// usable.
void TGruppendatensatzbereinigung::loeschen(int zeile)
{
    const int gruppe = schluessel(zeile);
    if (m_suche || gruppe <= 0 || !Schreibrecht(Modul::Adressen))
        return;
    if (!Gruppenberechtigungpruefen(gruppe)) {
        Meldungen::info(QStringLiteral("Sie haben keine Berechtigung diesen Datensatz zu löschen."));
        return;
    }
    if (!Meldungen::frage(QStringLiteral("Gruppe \"") + Gitter->item(zeile, Suchkriterium)->text()
                          + QStringLiteral("\" wirklich löschen?")))
        return;
    if (Gruppeentfernen(gruppe, Gruppenanzeigename(gruppe)))
        zeileStreichen(zeile);
}

// The clicked row is the target, and the other rows with the same hidden group key are merged into
// it. Sources the user may not change are left out without stopping the rest; their number is
// reported at the end. The grid is touched only after the database work has succeeded.
void TGruppendatensatzbereinigung::zusammenfuehren(int zeile)
{
    const int ziel = schluessel(zeile);
    if (m_suche || ziel <= 0 || !Schreibrecht(Modul::Adressen))
        return;
    const QString gruppe = Gitter->item(zeile, Schluessel)->text();
    QList<int> quellzeilen, quellen;
    // Skips struck-out rows, whose number reads as 0, and takes an address listed twice only once.
    // `quellzeilen` and `quellen` are filled together, so equal positions belong to each other.
    for (int r = 0; r < Gitter->rowCount(); ++r)
        if (r != zeile && Gitter->item(r, Schluessel) && Gitter->item(r, Schluessel)->text() == gruppe
            && schluessel(r) > 0 && schluessel(r) != ziel && !quellen.contains(schluessel(r))) {
            quellzeilen << r;
            quellen << schluessel(r);
        }
    if (!Meldungen::frage(QStringLiteral("ALLE Gruppendatensätze dieser Fraktion zu diesem Gruppendatensatz \"")
                          + Gitter->item(zeile, Nr)->text() + QStringLiteral("\" (#") + Gitter->item(zeile, Name)->text()
                          + QStringLiteral(") zusammenführen?") + Betroffen(quellen.size())))
        return;
    // Asked before the work begins, so that it doesn't have to wait for the user in the middle.
    const bool loeschen = Meldungen::frage(
        QStringLiteral("Sollen die dann keiner Führung zugeordneten Gruppendatensätze gelöscht werden?")
        + Betroffen(quellen.size()));
    const QSet<int> verweigert = Gruppenberechtigungverweigert(quellen);
    QList<int> erlaubt;
    for (const int q : std::as_const(quellen))
        if (!verweigert.contains(q))
            erlaubt << q;
    // Merging and deleting are handed over as a single piece of work; if it fails, the method ends
    // before any row is changed.
    if (!Adressaenderungausfuehren(this, [&](const Fortschritt &) {
            for (const int quelle : std::as_const(erlaubt))
                Gruppezusammenfuehrenkern(quelle, ziel);
            // Comes after all merges, because which addresses can be removed is determined from
            // the state these have left.
            if (loeschen)
                Gruppeentfernenkern(Gruppenzumentfernen(erlaubt, nullptr));
        }))
        return;
    if (loeschen)
        for (const int r : std::as_const(quellzeilen))
            if (erlaubt.contains(schluessel(r)))
                zeileStreichen(r);
    // Only the target's counts are read again, each limited to its key; value() gives 0 if no row
    // names it any more.
    Gitter->item(zeile, F)->setText(QString::number(anzahlfuehrungen(ziel).value(ziel)));
    Gitter->item(zeile, A)->setText(QString::number(anzahlansprechpartner(ziel).value(ziel)));
    // The target may have gained tours through the merge; an empty caption then removes its delete
    // button.
    Gitter->item(zeile, Loeschen)->setText(Gitter->item(zeile, F)->text() == u"0" ? QStringLiteral("löschen") : QString());
    Uebersprungenmelden(int(verweigert.size()));
}
