/*
 * Builds two settings windows and carries out the deletion of a category with its subcategories.
 * The first window works directly on tables shared through datenbank, so it sets their order,
 * filter and range while it is built, and done() takes the filter and ranges off again. Most lists
 * get their page from one helper that wires adding and deleting; the distribution lists differ,
 * because deleting or renaming one also concerns data outside its table. Switches and colours live
 * in Globalkonfig: the switches are copied there and into the ini file on closing, while a colour
 * is put there as soon as it is chosen.
 */
#include "addresses/Gruppenkonfiguration.h"

#include "addresses/Adresslistenhilfen.h"
#include "addresses/Verteilerlistengenerator.h"
#include "common/Farben.h"
#include "common/Meldungen.h"
#include "common/Rechte.h"
#include "controls/TTMSDBBrixelGrid.h"
#include "data/Datenbanken.h"
#include "data/Datenmodulhilfen.h"
#include "data/IniDatei.h"
#include "data/Neulesen.h"
#include "data/Tools.h"
#include "data/Transaktion.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Separates the category names inside kategoriespalte. The address list turns this character into
// a line feed for display, so the two places have to agree.
constexpr QChar kZeilenumbruch = QChar(13);
// The category and its subcategories.
QVariantList Kategoriemitunteren(Verbindung &v, int kategorie)
{
    // The category itself comes first, so the list is not empty even without subcategories and the
    // "in (...)" built from it has at least one marker. Category 5 with subcategories 8 and 9
    // gives 5, 8, 9. One level is followed; children of 8 would not be found.
    QVariantList ids{kategorie};
    QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler from kategorien where oberkategorie = ?"), {kategorie});
    while (q.next())
        ids << q.value(0);
    return ids;
}

// The button belongs to eltern, which deletes it. The object name is what a caller can still
// replace afterwards, as the lookup list pages do.
QToolButton *werkzeug(const char *name, const QString &text, const QString &hinweis, QWidget *eltern)
{
    auto *k = new QToolButton(eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setText(text);
    k->setToolTip(hinweis);
    return k;
}

TTMSDBBrixelGrid *gitter(Tabelle *tabelle, const QString &feld, const QString &titel, QWidget *eltern)
{
    // A table opened here stays open when the window closes; done() takes off ranges and the
    // filter but closes no table.
    if (!tabelle->active())
        tabelle->open();
    auto *g = new TTMSDBBrixelGrid(eltern);
    g->setObjectName(QStringLiteral("Grid_") + tabelle->tableName() + QLatin1Char('_') + feld);
    g->setDatenmenge(tabelle);
    g->setSpalten({{feld, titel}});
    g->setBearbeitbar(true);
    g->setSpaltenbreite(0, 300);
    return g;
}

void farbeZeigen(QFrame *feld, TColor farbe)
{
    // Without this flag a plain frame does not paint its Window colour, and the change of palette
    // below would not be seen.
    feld->setAutoFillBackground(true);
    QPalette p = feld->palette();
    p.setColor(QPalette::Window, TColorzuQColor(farbe));
    feld->setPalette(p);
}

} // namespace

// Counts distinct addresses, so one that is linked to the main category and to a subcategory
// counts once: address 12 in categories 5 and 8 adds 1, not 2.
qint64 Kategoriebetroffene(Verbindung &v, int kategorie)
{
    const QVariantList ids = Kategoriemitunteren(v, kategorie);
    return v.einzelwert(QStringLiteral("select count(distinct gruppennr) from gruppennrkategorienr where kategorienr in (%1)")
                            .arg(Schluesselmarken(ids.size())),
                        ids)
        .toLongLong();
}

// Runs in one transaction that is completed only after the last statement; an exception on the way
// leaves the function before abschliessen() and goes to the caller. The work has a fixed order:
// note the addresses, delete links and categories, then rebuild the category text of the noted
// addresses from the links that remain.
void Kategorieloeschen(Verbindung &v, int kategorie)
{
    Transaktion t(v);
    const QVariantList ids = Kategoriemitunteren(v, kategorie);
    const QString liste = Schluesselmarken(ids.size());
    QVariantList adressen;
    // The addresses have to be read before the links go, since afterwards nothing tells which
    // addresses had one of these categories.
    QSqlQuery q = v.ausfuehren(
        QStringLiteral("select distinct gruppennr from gruppennrkategorienr where kategorienr in (%1)").arg(liste), ids);
    while (q.next())
        adressen << q.value(0);
    // Links go before the categories they name, so no link points to a category that is already
    // deleted.
    v.ausfuehren(QStringLiteral("delete from gruppennrkategorienr where kategorienr in (%1)").arg(liste), ids);
    v.ausfuehren(QStringLiteral("delete from kategorien where zaehler in (%1)").arg(liste), ids);
    // The category column of each address concerned, as the address's display columns have it;
    // one update per resulting text.
    for (qsizetype ab = 0; ab < adressen.size(); ab += kSchluesselblock) {
        // mid() returns a shorter last block, which is why the markers are counted from
        // block.size() and not from kSchluesselblock.
        const QVariantList block = adressen.mid(ab, kSchluesselblock);
        // Each address of the block gets an entry first, with an empty list. One that has just
        // lost its last category brings no row from the join, but through this entry it still gets
        // an empty text instead of keeping the old one.
        QMap<int, QStringList> namen;
        for (const QVariant &a : block)
            namen[a.toInt()];
        QSqlQuery k = v.ausfuehren(
            QStringLiteral("select g.gruppennr, k.kategorie from gruppennrkategorienr g join kategorien k "
                           "on k.zaehler = g.kategorienr where g.gruppennr in (%1) order by g.gruppennr, k.zaehler")
                .arg(Schluesselmarken(block.size())),
            block);
        // The query sorts by category key within an address, so the same set of categories gives
        // the same text for two addresses and lets them share an update.
        while (k.next())
            namen[k.value(0).toInt()] << k.value(1).toString();
        // Turns the map round, from text to addresses. If addresses 3 and 7 are both left with
        // "Presse" and address 9 with nothing, two updates run: one for 3 and 7, one with the
        // empty text for 9.
        QHash<QString, QVariantList> nachText;
        // The joined text is cut to 255 characters. Two names of 200 and 100 characters make 301
        // with the separator, and the last 46 are dropped.
        for (auto it = namen.cbegin(); it != namen.cend(); ++it)
            nachText[it.value().join(kZeilenumbruch).left(255)] << it.key();
        // The text is bound first and the keys after it, in the order of the question marks in the
        // statement.
        for (auto it = nachText.cbegin(); it != nachText.cend(); ++it)
            v.ausfuehren(QStringLiteral("update gruppen set kategoriespalte = ? where zaehler in (%1)")
                             .arg(Schluesselmarken(it.value().size())),
                         QVariantList{it.key()} + it.value());
    }
    t.abschliessen();
}

// hauptkategorie changes only the wording of the question. The deletion looks for subcategories in
// either case, through the same helper that the count uses, so the number shown and the addresses
// touched follow the same rule.
bool Kategoriefragenundloeschen(int kategorie, bool hauptkategorie)
{
    Verbindung &v = datenbank->Connection;
    const QString frage = QStringLiteral("Kategorie wirklich löschen?")
                          + (hauptkategorie ? QStringLiteral("\nAlle Unterkategorien werden ebenfalls gelöscht!") : QString())
                          + QStringLiteral("\nBetroffen: %1 Adressen.").arg(Kategoriebetroffene(v, kategorie));
    if (!Meldungen::frage(frage))
        return false;
    // Two different failures are told apart for the user: one where the outcome is open, so the
    // category may be gone, and one where it is certainly still there. Either way the caller gets
    // false and the tables are not read anew here.
    try {
        Kategorieloeschen(v, kategorie);
    } catch (const std::exception &fehler) {
        Meldungen::fehler((Ausgangoffen(fehler) ? QStringLiteral("Ob die Kategorie gelöscht wurde, ist nicht sicher.\n\n")
                                                : QStringLiteral("Die Kategorie wurde nicht gelöscht.\n\n"))
                          + Meldungen::fehlertext(fehler));
        return false;
    }
    // The deletion went by SQL past these two tables, which would otherwise go on showing the
    // deleted rows.
    Nachabschlussneulesen({datenbank->Kategorien, datenbank->Kategorien2});
    return true;
}

TGruppenkonfiguration::TGruppenkonfiguration(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Gruppenkonfiguration"));
    setWindowTitle(QStringLiteral("Gruppenkonfiguration"));
    resize(760, 560);
    auto *layout = new QVBoxLayout(this);
    Seiten = new QTabWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    layout->addWidget(Seiten, 1);

    // ---- Kategorien: main categories only, the subcategories of the current one beside them
    Tabelle *haupt = datenbank->Kategorien;
    Tabelle *unter = datenbank->Kategorien2;
    if (!haupt->active())
        haupt->open();
    // A range left by an earlier user of the shared table would hide main categories.
    if (haupt->hasRange())
        haupt->cancelRange();
    if (!unter->active())
        unter->open();
    // unterkategorienZeigen() sets a range of one value, and that value is compared with this
    // index field. With another order the range would select by the wrong column.
    unter->setIndexFieldNames(QStringLiteral("oberkategorie"));
    if (unter->hasRange())
        unter->cancelRange();
    // Main categories have the level null or 0. Subcategories are added below with level 1 and so
    // stay out of the left grid.
    haupt->setFilter(QStringLiteral("(ebene is null) or (ebene = 0)"));
    haupt->setFiltered(true);
    haupt->setIndexFieldNames(QStringLiteral("kategorie"));
    haupt->first();
    auto *kategorien = new QWidget;
    auto *kl = new QGridLayout(kategorien);
    HauptNeu = werkzeug("HauptNeu", QStringLiteral("+"), QStringLiteral("neuen Gruppendatensatz einfügen"), kategorien);
    HauptLoeschen = werkzeug("HauptLoeschen", QStringLiteral("−"), QStringLiteral("gewählten Gruppendatensatz löschen"),
                             kategorien);
    UnterNeu = werkzeug("UnterNeu", QStringLiteral("+"), QStringLiteral("neuen Gruppendatensatz einfügen"), kategorien);
    UnterLoeschen = werkzeug("UnterLoeschen", QStringLiteral("−"), QStringLiteral("gewählten Gruppendatensatz löschen"),
                             kategorien);
    Hauptkategorien = gitter(haupt, QStringLiteral("kategorie"), QStringLiteral("Hauptkategorie"), kategorien);
    Unterkategorien = gitter(unter, QStringLiteral("kategorie"), QStringLiteral("Unterkategorie"), kategorien);
    auto *hl = new QHBoxLayout;
    hl->addWidget(HauptNeu);
    hl->addWidget(HauptLoeschen);
    hl->addStretch();
    auto *ul = new QHBoxLayout;
    ul->addWidget(UnterNeu);
    ul->addWidget(UnterLoeschen);
    ul->addStretch();
    kl->addLayout(hl, 0, 0);
    kl->addLayout(ul, 0, 1);
    kl->addWidget(Hauptkategorien, 1, 0);
    kl->addWidget(Unterkategorien, 1, 1);
    Seiten->addTab(kategorien, QStringLiteral("Kategorien"));
    // Sets the first range before any signal is connected, so the right grid opens with the
    // subcategories of the first main category and not with those of all.
    unterkategorienZeigen();
    // Follows the row only while the left grid has the focus. Where the main table moves for
    // another reason, as when a category is added or deleted, the handlers call
    // unterkategorienZeigen() themselves.
    connect(haupt, &Datenmenge::bewegt, this, [this] {
        if (Hauptkategorien->hasFocus())
            unterkategorienZeigen();
    });
    connect(Hauptkategorien, &QTableView::clicked, this, &TGruppenkonfiguration::unterkategorienZeigen);
    connect(HauptNeu, &QToolButton::clicked, this, [this, haupt] {
        // The conditions run from left to right: without the right nothing is saved, and if the
        // row being edited cannot be saved no new one is begun.
        if (!Schreibrechtpruefen(Modul::Adressen) || !Hauptkategorien->Bearbeitungspeichern())
            return;
        // The row is posted empty and named in the grid afterwards. Its level is not set here, and
        // the filter's null case lets such a row through.
        haupt->append();
        haupt->post();
        unterkategorienZeigen();
    });
    connect(UnterNeu, &QToolButton::clicked, this, [this, haupt, unter] {
        // A subcategory needs the key of its parent, so without a main category nothing is added.
        if (!Schreibrechtpruefen(Modul::Adressen) || haupt->isEmpty() || !Unterkategorien->Bearbeitungspeichern())
            return;
        unter->append();
        // Parent key and level have to be set before post(). The key puts the row inside the
        // current range of the right grid, and the level keeps it out of the left one.
        unter->setValue(QStringLiteral("oberkategorie"), haupt->value(QStringLiteral("zaehler")));
        unter->setValue(QStringLiteral("ebene"), 1);
        unter->post();
    });
    connect(HauptLoeschen, &QToolButton::clicked, this, [this, haupt] {
        if (!Schreibrechtpruefen(Modul::Adressen) || !Hauptkategorien->Bearbeitungspeichern() || haupt->isEmpty())
            return;
        Kategoriefragenundloeschen(haupt->value(QStringLiteral("zaehler")).toInt(), true);
        // After a deletion another main category is current, and the range still holds the old
        // key.
        unterkategorienZeigen();
    });
    connect(UnterLoeschen, &QToolButton::clicked, this, [this, unter] {
        if (!Schreibrechtpruefen(Modul::Adressen) || !Unterkategorien->Bearbeitungspeichern() || unter->isEmpty())
            return;
        Kategoriefragenundloeschen(unter->value(QStringLiteral("zaehler")).toInt(), false);
    });

    // ---- Lookup lists
    const auto listenseite = [this](Tabelle *tabelle, const QString &feld, const QString &titel) {
        // Builds one page and returns the grid with its delete button, for the caller that has to
        // wire the button itself. The page is created without a parent; addTab() gives it to the
        // tab widget.
        auto *seite = new QWidget;
        auto *l = new QVBoxLayout(seite);
        auto *leiste = new QHBoxLayout;
        TTMSDBBrixelGrid *g = gitter(tabelle, feld, titel, seite);
        auto *neu = werkzeug("Neu", QStringLiteral("+"), QStringLiteral("Datensatz einfügen"), seite);
        // Replaces the common name given a line earlier, as several pages have such a button and
        // findChild() could not tell them apart.
        neu->setObjectName(QStringLiteral("Neu_") + tabelle->tableName());
        auto *weg = werkzeug("Loeschen", QStringLiteral("−"), QStringLiteral("Datensatz löschen"), seite);
        weg->setObjectName(QStringLiteral("Loeschen_") + tabelle->tableName());
        leiste->addWidget(neu);
        leiste->addWidget(weg);
        leiste->addStretch();
        l->addLayout(leiste);
        l->addWidget(g, 1);
        Seiten->addTab(seite, titel);
        connect(neu, &QToolButton::clicked, g, [g] {
            if (Schreibrechtpruefen(Modul::Adressen))
                g->Datensatzeinfuegen();
        });
        // The distribution lists keep an unconnected delete button here, because a plain row
        // deletion would leave out the members. The constructor connects it further down.
        if (tabelle != datenbank->VerteilerPrio)
            connect(weg, &QToolButton::clicked, g, [g] {
                if (Schreibrechtpruefen(Modul::Adressen))
                    g->Datensatzloeschen();
            });
        return std::pair{g, weg};
    };
    Tabelle *verteiler = datenbank->VerteilerPrio;
    // Both members have to be filled before the connections below use them.
    std::tie(Verteiler, VerteilerLoeschen) =
        listenseite(verteiler, QStringLiteral("verteilerprio"), QStringLiteral("Verteiler / Prioritäten"));
    listenseite(datenbank->Suffixe, QStringLiteral("suffix"), QStringLiteral("Suffixe"));
    listenseite(datenbank->Medienressorliste, QStringLiteral("medienressor"), QStringLiteral("Medienressort"));
    // A list goes as the generator deletes it, with its members.
    connect(VerteilerLoeschen, &QToolButton::clicked, this, [this, verteiler] {
        if (!Schreibrechtpruefen(Modul::Adressen) || !Verteiler->Bearbeitungspeichern() || verteiler->isEmpty())
            return;
        if (Verteilerlistefragenundloeschen(verteiler->value(QStringLiteral("zaehler")).toInt(),
                                            verteiler->value(QStringLiteral("verteilerprio")).toString()))
            Nachabschlussneulesen({verteiler});
    });
    // The name as it was before the row is edited.
    connect(verteiler, &Datenmenge::zustandGeaendert, this, [this, verteiler] {
        // By the time zeileGeschrieben arrives the table holds only the new name, so
        // verteilerUmbenannt() depends on the old one being noted when editing begins.
        if (verteiler->state() == Zustand::Bearbeiten)
            m_verteilername = verteiler->value(QStringLiteral("verteilerprio")).toString();
    });
    connect(verteiler, &Datenmenge::zeileGeschrieben, this, &TGruppenkonfiguration::verteilerUmbenannt);

    // ---- Globales
    auto *globales = new QWidget;
    auto *gl = new QVBoxLayout(globales);
    // Takes the starting state from Globalkonfig. A click changes only the box; the setting
    // follows when the window is closed with its button.
    const auto schalter = [globales, gl](const char *name, const QString &text, bool an) {
        auto *b = new QCheckBox(text, globales);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(an);
        gl->addWidget(b);
        return b;
    };
    Telefonpruefen = schalter("Telefonpruefen",
                              QStringLiteral("Telefon-, Fax und Handynummern beim Schließen der Gruppenmaske auf das "
                                             "Fromat +xx xx xxxxxxx prüfen"),
                              Globalkonfig.Telefonfaxhandynummernpruefen);
    ExcelOle = schalter("ExcelOle", QStringLiteral("Excel via OLE ansprechen (sonst als XLS 97-2003 Sheet abspeichern)"),
                        Globalkonfig.excelviaole);
    Dragndrop = schalter("Dragndrop", QStringLiteral("Drag´n Drop in der Gruppenmaske aktivieren"),
                         Globalkonfig.Gruppenmaskendragndrop);
    Verteilerund = schalter("Verteilerund", QStringLiteral("Verteilerlisten mit \"UND\" verknüpfen (sonst ODER)"),
                            Globalkonfig.Gruppenverteilermittelsundverknuepfen);
    gl->addStretch();
    Seiten->addTab(globales, QStringLiteral("Globales"));

    // Opened before the order is set; gitter() then finds the table active and leaves it as it is.
    if (!datenbank->Titel->active())
        datenbank->Titel->open();
    datenbank->Titel->setIndexFieldNames(QStringLiteral("titel"));
    listenseite(datenbank->Titel, QStringLiteral("titel"), QStringLiteral("Titel"));
    listenseite(datenbank->Briefanreden, QStringLiteral("briefanrede"), QStringLiteral("Briefanreden"));
    listenseite(datenbank->anreden, QStringLiteral("anrede"), QStringLiteral("Anreden"));

    Schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    Schliessen->setObjectName(QStringLiteral("Schliessen"));
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(Schliessen);
    layout->addLayout(unten);
    connect(Schliessen, &QPushButton::clicked, this, [this] {
        // Only the two category tables are saved here, the lookup lists in done(). If a row is
        // refused the window stays open and no switch has been taken over yet.
        if (!Datensatzspeichern(datenbank->Kategorien) || !Datensatzspeichern(datenbank->Kategorien2))
            return;
        Globalkonfig.Telefonfaxhandynummernpruefen = Telefonpruefen->isChecked();
        Globalkonfig.excelviaole = ExcelOle->isChecked();
        Globalkonfig.Gruppenmaskendragndrop = Dragndrop->isChecked();
        Globalkonfig.Gruppenverteilermittelsundverknuepfen = Verteilerund->isChecked();
        // Only these four keys: the other settings stay as other workstations wrote them.
        IniDatei ini(Konfigurationsdatei());
        const QString abschnitt = QStringLiteral("Gruppen");
        // The four writes are held together until endUpdate(), whose result is the one place where
        // a failure is noticed. The switches are then already in force for this session, and the
        // window closes after the message.
        ini.beginUpdate();
        ini.writeBool(abschnitt, QStringLiteral("Telefonfaxhandynummernpruefen"), Globalkonfig.Telefonfaxhandynummernpruefen);
        ini.writeBool(abschnitt, QStringLiteral("excelviaole"), Globalkonfig.excelviaole);
        ini.writeBool(abschnitt, QStringLiteral("Gruppenmaskendragndrop"), Globalkonfig.Gruppenmaskendragndrop);
        ini.writeBool(abschnitt, QStringLiteral("Gruppenverteilermittelsundverknuepfen"),
                      Globalkonfig.Gruppenverteilermittelsundverknuepfen);
        if (!ini.endUpdate())
            Meldungen::fehler(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.\n\n") + ini.errorString());
        // accept() leads to done(), which can still keep the window open if a row of a lookup list
        // cannot be saved.
        accept();
    });
}

void TGruppenkonfiguration::unterkategorienZeigen()
{
    Tabelle *haupt = datenbank->Kategorien;
    // An empty table has no key to read, so -1 takes its place.
    const QVariant oben = haupt->isEmpty() ? QVariant(-1) : haupt->value(QStringLiteral("zaehler"));
    // Start and end are the same, which limits the right grid to one parent: key 5 gives the range
    // from 5 to 5 in oberkategorie.
    datenbank->Kategorien2->setRange({oben}, {oben});
}

// Runs when a row has already been written. A name that is not allowed therefore has to be put
// back, and an allowed one has to be carried over to the stored condition, which is kept by name.
void TGruppenkonfiguration::verteilerUmbenannt(const QVariant &zaehler, const QStringList &felder)
{
    Tabelle *verteiler = datenbank->VerteilerPrio;
    const bool umbenannt = std::any_of(felder.cbegin(), felder.cend(), [](const QString &f) {
        return f.compare(QStringLiteral("verteilerprio"), Qt::CaseInsensitive) == 0;
    });
    const QString alt = m_verteilername;
    const QString neu = verteiler->value(QStringLiteral("verteilerprio")).toString();
    // An empty old name means there is no condition to carry over. The comparison heeds case, so
    // "Presse" to "presse" counts as a renaming while an unchanged name ends here.
    if (!umbenannt || alt.trimmed().isEmpty() || alt == neu)
        return;
    Verbindung &v = datenbank->Connection;
    if (const QString fehler = Verteilerlistennamepruefen(v, neu, zaehler.toInt()); !fehler.isEmpty()) {
        // The name stays as it was.
        Meldungen::fehler(fehler);
        // Written by SQL and not through the table, whose own write would call this handler again.
        try {
            v.ausfuehren(QStringLiteral("update verteilerprio set verteilerprio = ? where zaehler = ?"), {alt, zaehler});
        } catch (const std::exception &f) {
            Meldungen::fehler(f);
        }
        // Read anew even when the update failed, so the grid shows the name that is really stored.
        Nachabschlussneulesen({verteiler});
        return;
    }
    if (!Verteilerlisteumbenennen(alt, neu))
        Meldungen::fehler(QStringLiteral("Die Bedingung der Verteilerliste konnte in der Datei \"verteilerlisten.ini\" "
                                         "nicht umbenannt werden."));
}

// Button, Escape and the window's close box all end here. The lookup lists are saved one after the
// other; the first that is refused keeps the window open, while those before it are already saved.
void TGruppenkonfiguration::done(int ergebnis)
{
    for (Tabelle *t : {datenbank->VerteilerPrio, datenbank->Suffixe, datenbank->Medienressorliste, datenbank->Titel,
                       datenbank->Briefanreden, datenbank->anreden})
        if (!Datensatzspeichern(t))
            return;
    for (Tabelle *t : {datenbank->Kategorien, datenbank->Kategorien2}) {
        // After the close button nothing is pending in these tables, as it saved them before. By
        // any other way an unfinished category is dropped here.
        if (t->state() != Zustand::Anzeigen)
            t->cancel();
        if (t->hasRange())
            t->cancelRange();
    }
    // The tables are shared with other windows, which would otherwise see only main categories.
    datenbank->Kategorien->setFiltered(false);
    QDialog::done(ergebnis);
}

TFarbgebung::TFarbgebung(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Farbgebung"));
    setWindowTitle(QStringLiteral("Benutzerdefinierte Einstellungen"));
    auto *layout = new QGridLayout(this);
    const auto feld = [this](const char *name) {
        auto *f = new QFrame(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setFrameShape(QFrame::Box);
        f->setMinimumSize(40, 20);
        return f;
    };
    const auto knopf = [this](const char *name, const QString &text) {
        auto *k = new QPushButton(text, this);
        k->setObjectName(QString::fromLatin1(name));
        return k;
    };
    Listenfarbe = feld("Listenfarbe");
    Maskenfarbe = feld("Maskenfarbe");
    ListenfarbeWaehlen = knopf("ListenfarbeWaehlen", QStringLiteral("Farbe wählen"));
    MaskenfarbeWaehlen = knopf("MaskenfarbeWaehlen", QStringLiteral("Farbe wählen"));
    Listendruckgrau = new QCheckBox(QStringLiteral("Listendruck: Jede zweite Zeile in grau hinterlegen:"), this);
    Listendruckgrau->setObjectName(QStringLiteral("Listendruckgrau"));
    Listendruckgrau->setChecked(Globalkonfig.Listendruckgrau);
    OK = knopf("OK", QStringLiteral("&OK"));
    Abbrechen = knopf("Abbrechen", QStringLiteral("&Abbrechen"));
    layout->addWidget(new QLabel(QStringLiteral("Listenhintergrundfarbe für jeden 2. Datensatz:"), this), 0, 0);
    layout->addWidget(Listenfarbe, 0, 1);
    layout->addWidget(ListenfarbeWaehlen, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Maskenhintergrundfarbe:"), this), 1, 0);
    layout->addWidget(Maskenfarbe, 1, 1);
    layout->addWidget(MaskenfarbeWaehlen, 1, 2);
    layout->addWidget(Listendruckgrau, 2, 0, 1, 3);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(OK);
    unten->addWidget(Abbrechen);
    layout->addLayout(unten, 3, 0, 1, 3);
    farbenZeigen();
    // A chosen colour is in force at once; only "OK" stores it.
    for (auto [k, wert] : {std::pair{ListenfarbeWaehlen, &Globalkonfig.Gruppenlistenhintergrundfarbe2},
                           {MaskenfarbeWaehlen, &Globalkonfig.Gruppenmaskenhintergrundfarbe}}) {
        // A plain pointer for the lambda to keep. It points into the global Globalkonfig and not
        // to a loop variable, so it is still valid when the button is clicked.
        TColor *ziel = wert;
        connect(k, &QPushButton::clicked, this, [this, ziel] {
            const QColor farbe = Meldungen::farbeWaehlen(this, TColorzuQColor(*ziel));
            if (!farbe.isValid())
                return;
            *ziel = QColorzuTColor(farbe);
            farbenZeigen();
        });
    }
    connect(OK, &QPushButton::clicked, this, [this] {
        // The grey rows switch is taken over only here, unlike the colours. If storing fails the
        // window stays open so that "OK" can be tried again.
        Globalkonfig.Listendruckgrau = Listendruckgrau->isChecked();
        try {
            Registryfarbenschreiben();
        } catch (const std::exception &fehler) {
            Meldungen::fehler(fehler);
            return;
        }
        accept();
    });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TFarbgebung::farbenZeigen()
{
    farbeZeigen(Listenfarbe, Globalkonfig.Gruppenlistenhintergrundfarbe2);
    farbeZeigen(Maskenfarbe, Globalkonfig.Gruppenmaskenhintergrundfarbe);
}
