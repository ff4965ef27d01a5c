/*
 * Renames a group type in all its addresses and runs two data migrations, each of the three jobs
 * inside one transaction. The migrations walk the shared cursors of `datenbank` row by row through
 * `inTransaktion`, which hands them a connection check to call after each row and, on an error,
 * rolls back, re-reads the cursors and rethrows. `Migration80` must do addresses before tours,
 * because tours copy fields from the addresses already converted, and it thins out the country
 * list last. Two functions at the end put the dialogs, the progress display and the error messages
 * around this work, so the database routines themselves show nothing.
 */
#include "admin/Datenmigration.h"

#include "addresses/Adressdaten.h"
#include "addresses/Adressroutinen.h"
#include "common/Meldungen.h"
#include "controls/TDruckvorschau.h"
#include "data/Datenbanken.h"
#include "data/Neulesen.h"
#include "resources/Guidepruefungen.h"
#include "tours/Fuehrungstools.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Written as the country wherever a German state is found in a country field; `Migration80` also
// makes sure that `laender` has a row with this exact spelling.
const QString kDeutschland = QStringLiteral("Deutschland");

// Runs the work in one transaction of the data module's connection. A lost
// connection in between (noticed by a reconnect) fails it as well. After a
// failure the data module's cursors read their rows again.
template<typename Arbeit> void inTransaktion(const QList<Datenmenge *> &mengen, Arbeit arbeit)
{
    Verbindung &v = datenbank->Connection;
    // The count of reconnects is kept because a new connection no longer holds the open
    // transaction: going on after one would lose the earlier changes and keep the later ones. The
    // check handed to the work compares it with the current count, so the work has to call it
    // regularly.
    const int vorher = v.wiederverbindungen();
    v.transaktionBeginnen();
    try {
        arbeit([&v, vorher] {
            if (v.wiederverbindungen() != vorher || !v.inTransaktion())
                throw Datenbankfehler(QStringLiteral("Die Verbindung zur Datenbank war unterbrochen."));
        });
        v.transaktionAbschliessen();
    } catch (...) {
        // The rollback comes before the cursors are refreshed, so that they read the restored
        // rows. A pending edit is cancelled first, since it belongs to the failed run.
        v.transaktionVerwerfen();
        for (Datenmenge *m : mengen) {
            try {
                if (m->state() == Zustand::Bearbeiten || m->state() == Zustand::Einfuegen)
                    m->cancel();
                if (m->active())
                    m->refresh();
            } catch (const Datenbankfehler &) {
                // The cursor is read again at its next use.
            }
        }
        // Rethrows the error of the work itself; one raised while refreshing a cursor was already
        // handled inside the loop and does not replace it.
        throw;
    }
}

// Sets a field when its value differs; true when it did.
bool setzen(Datenmenge *m, const QString &feld, const QString &wert)
{
    // A null field counts as different even from an empty text, so setting "" on null does write.
    // Callers that want to keep null have to test for an empty value first.
    if (m->value(feld).toString() == wert && !m->value(feld).isNull())
        return false;
    // Edit mode starts only with the first real difference. The callers rely on this: a state
    // still at `Anzeigen` after all their calls tells them that there is nothing to post.
    if (m->state() == Zustand::Anzeigen)
        m->edit();
    m->setValue(feld, wert);
    return true;
}

// A null field reads as an empty text, so the tests with `isEmpty()` cover both.
QString text(Datenmenge *m, const char *feld) { return m->value(QString::fromLatin1(feld)).toString(); }

QSet<QString> bundeslaender(Verbindung &v)
{
    // Lookups in this set are exact: a country field with other letter case or an extra blank is
    // not recognised as a state.
    QSet<QString> namen;
    QSqlQuery q = v.ausfuehren(QStringLiteral("select bundesland from bundeslaender"));
    while (q.next())
        namen.insert(q.value(0).toString());
    return namen;
}

qint64 anzahl(Verbindung &v, const char *tabelle)
{
    // The table name goes into the statement unquoted, so pass only fixed names from the code.
    return v.einzelwert(QStringLiteral("select count(*) from ") + QString::fromLatin1(tabelle)).toLongLong();
}

void melden(const Migrationsfortschritt &f, qint64 position, qint64 maximum)
{
    // Both migrations may be called without a progress function, and calling an empty
    // `std::function` would throw.
    if (f)
        f(position, maximum);
}

// The address's private fields move into the empty business fields of an institution.
void adresseMigrieren(Datenmenge *g, const QSet<QString> &laender)
{
    // The values are read through the callback from the current row, and those returned are then
    // written with `setzen`, which leaves equal ones alone.
    for (const auto &[feld, wert] : Institutionsfelderverschieben(g->value(QStringLiteral("institution")).toBool(),
                                                                  [g](const char *f) { return text(g, f); }))
        setzen(g, feld, wert);
    // The private and the business pair are treated alike. With land "Bayern" and an empty staat,
    // staat becomes "Deutschland"; with staat "Bayern" and an empty land, land becomes "Bayern"
    // and staat "Deutschland".
    for (const auto &[landfeld, staatfeld] : {std::pair{"land", "staat"}, std::pair{"landdienst", "staatdienst"}}) {
        const QString land = text(g, landfeld);
        if (!land.isEmpty() && laender.contains(land))
            setzen(g, QString::fromLatin1(staatfeld), kDeutschland);
        // Read only after the step above, so a state found in the land field wins: land "Bayern"
        // with staat "Hessen" has become "Bayern" and "Deutschland" by now, and "Hessen" is not
        // moved over it.
        const QString staat = text(g, staatfeld);
        if (!staat.isEmpty() && laender.contains(staat)) {
            setzen(g, QString::fromLatin1(landfeld), staat);
            setzen(g, QString::fromLatin1(staatfeld), kDeutschland);
        }
    }
    if (g->state() != Zustand::Anzeigen)
        g->post();
}

void fuehrungMigrieren(Datenmenge *f, QSqlQuery &adresse, const QSet<QString> &laender)
{
    // A null group number reads as 0, so a tour without an address skips the lookup but still gets
    // its country and remarks converted below.
    const int gruppe = f->value(QStringLiteral("gruppennr")).toInt();
    bool gefunden = false;
    if (gruppe > 0) {
        adresse.bindValue(0, gruppe);
        if (!adresse.exec())
            throw Datenbankfehler(Datenbankfehlertext(adresse.lastError()));
        gefunden = adresse.next();
    }
    if (gefunden) {
        const bool institution = Feldwert(adresse.value(0), Feldart::Logisch).toBool();
        // The indexes follow the select list in `Migration80`: 1 organisation, 2 name, 3 vorname,
        // 4 and 5 the private and business country, 6 and 7 the private and business state. Change
        // both places together.
        const auto a = [&adresse](int i) { return adresse.value(i).toString(); };
        // Only empty group fields are filled, so what was entered for the tour stays. An
        // institution gives its organisation; a person gives "Name, Vorname", or the one part that
        // is there, without a comma.
        if (text(f, "gruppenbeschreibung").isEmpty()) {
            QString beschreibung = a(1);
            if (!institution) {
                beschreibung = a(2);
                if (!a(3).isEmpty())
                    beschreibung += (beschreibung.isEmpty() ? QString() : QStringLiteral(", ")) + a(3);
            }
            if (!beschreibung.isEmpty())
                setzen(f, QStringLiteral("gruppenbeschreibung"), beschreibung);
        }
        if (text(f, "gruppenland").isEmpty() && !(institution ? a(5) : a(4)).isEmpty())
            setzen(f, QStringLiteral("gruppenland"), institution ? a(5) : a(4));
        if (text(f, "gruppenbundesland").isEmpty() && !(institution ? a(7) : a(6)).isEmpty())
            setzen(f, QStringLiteral("gruppenbundesland"), institution ? a(7) : a(6));
        // Ends the result set so that the prepared query can be run again for the next tour; `a`
        // must not be used after this.
        adresse.finish();
    }
    const QString land = text(f, "gruppenland");
    // Runs for tours without an address as well. A state in the country field replaces whatever
    // `gruppenbundesland` held: "Hessen" there gives state "Hessen" and country "Deutschland".
    if (!land.isEmpty() && laender.contains(land)) {
        setzen(f, QStringLiteral("gruppenbundesland"), land);
        setzen(f, QStringLiteral("gruppenland"), kDeutschland);
    }
    for (const char *feld : {"bemerkungen", "bemerkungen2"}) {
        QString bemerkung = text(f, feld);
        if (bemerkung.contains(QStringLiteral("<br>")))
            setzen(f, QString::fromLatin1(feld), bemerkung.replace(QStringLiteral("<br>"), QStringLiteral("\r")));
    }
    if (f->state() != Zustand::Anzeigen)
        f->post();
}

} // namespace

int Gruppentypneuzuordnen(Verbindung &v, int typzaehler, const QString &alt, const QString &neu)
{
    // The indexed comparison finds the candidates, the exact one decides.
    const QString bedingung = QStringLiteral("typ = ? and ") + v.dialekt().gleichMitGrossklein(QStringLiteral("typ"));
    int anzahl = 0;
    v.transaktionBeginnen();
    try {
        // Counted before the update, because afterwards the rows no longer carry the old type. The
        // condition has two placeholders, hence `alt` twice; in the update the new name is bound
        // ahead of them.
        anzahl = v.einzelwert(QStringLiteral("select count(*) from gruppen where ") + bedingung, {alt, alt}).toInt();
        if (anzahl > 0)
            v.ausfuehren(QStringLiteral("update gruppen set typ = ? where ") + bedingung, {neu, alt, alt});
        // The type row is found by its key and renamed even when no address uses the type. Being
        // in the same transaction, the list and the addresses cannot end up with different names.
        v.ausfuehren(QStringLiteral("update gruppentypen set gruppentyp = ? where zaehler = ?"), {neu, typzaehler});
        v.transaktionAbschliessen();
    } catch (...) {
        v.transaktionVerwerfen();
        throw;
    }
    return anzahl;
}

QString Gruppentypmeldung(const QString &alt, int anzahl, const QString &neu)
{
    return QStringLiteral("Gruppentyp \"%1\" %2 mal durch \"%3\" ersetzt.").arg(alt).arg(anzahl).arg(neu);
}

void Sprachenmigrieren(const Migrationsfortschritt &fortschritt)
{
    // Each pair is the flag column in `guides` and the language name passed on. They differ where
    // the column avoids umlauts, and for "sonstige", which becomes "andere".
    static const char *const spalten[][2] = {
        {"deutsch", "deutsch"},         {"englisch", "englisch"},       {"franzoesisch", "französisch"},
        {"spanisch", "spanisch"},       {"italienisch", "italienisch"}, {"russisch", "russisch"},
        {"polnisch", "polnisch"},       {"hebräisch", "hebräisch"},     {"daenisch", "dänisch"},
        {"japanisch", "japanisch"},     {"niederlaendisch", "niederländisch"}, {"tuerkisch", "türkisch"},
        {"schwedisch", "schwedisch"},   {"sonstige", "andere"}};
    Tabelle *guides = datenbank->Guides;
    inTransaktion({guides}, [&](const auto &verbindungPruefen) {
        const qint64 maximum = anzahl(datenbank->Connection, "guides");
        melden(fortschritt, 0, maximum);
        if (!guides->active())
            guides->open();
        // Walking by key keeps the order of the rows independent of the flags being read.
        guides->setIndexFieldNames(QStringLiteral("zaehler"));
        qint64 position = 0;
        for (guides->first(); !guides->eof(); guides->next()) {
            const int guide = guides->value(QStringLiteral("zaehler")).toInt();
            for (const auto &spalte : spalten) {
                // Decoded as UTF-8 because one column name contains an umlaut. A column the table
                // does not have is skipped; a flag that is false or null is passed on as false.
                const QString feld = QString::fromUtf8(spalte[0]);
                if (guides->hasField(feld))
                    Guidesprachesetzen(guide, QString::fromUtf8(spalte[1]), guides->value(feld).toBool());
            }
            verbindungPruefen();
            melden(fortschritt, ++position, maximum);
        }
    });
}

void Migration80(const Migrationsfortschritt &fortschritt)
{
    Verbindung &v = datenbank->Connection;
    Tabelle *gruppen = datenbank->Gruppen;
    Tabelle *fuehrungen = datenbank->Fuehrungen;
    inTransaktion({gruppen, fuehrungen, datenbank->Laender}, [&](const auto &verbindungPruefen) {
        const QSet<QString> laender = bundeslaender(v);
        // The three counts share one scale. Addresses and tours advance it row by row, while the
        // countries, handled by single statements, jump to the end: with 100, 50 and 10 rows it
        // goes from 150 straight to 160.
        const qint64 maximum = anzahl(v, "gruppen") + anzahl(v, "fuehrungen") + anzahl(v, "laender");
        qint64 position = 0;
        melden(fortschritt, 0, maximum);

        // 1. Addresses, by key.
        if (!gruppen->active())
            gruppen->open();
        // A range or filter left by a window would hide rows, which would then stay unconverted
        // and also be missing from the progress. The key order is used because the conversion
        // changes other fields, and a row must not move while the loop passes over it.
        gruppen->cancelRange();
        gruppen->setFiltered(false);
        gruppen->setIndexFieldNames(QStringLiteral("zaehler"));
        for (gruppen->first(); !gruppen->eof(); gruppen->next()) {
            // The display columns follow the moved fields, so they are
            // computed after the moves.
            adresseMigrieren(gruppen, laender);
            Adressspaltenaktualisieren(gruppen);
            verbindungPruefen();
            melden(fortschritt, ++position, maximum);
        }

        // 2. Tours, by key.
        if (!fuehrungen->active())
            fuehrungen->open();
        fuehrungen->cancelRange();
        fuehrungen->setFiltered(false);
        fuehrungen->setIndexFieldNames(QStringLiteral("zaehler"));
        // Prepared once and run again for each tour. It uses the same connection, so it sees the
        // addresses converted in step 1 although nothing is committed yet.
        QSqlQuery adresse(v.datenbank());
        if (!adresse.prepare(QStringLiteral("select institution, organisation, name, vorname, staat, staatdienst, "
                                            "land, landdienst from gruppen where zaehler = ?")))
            throw Datenbankfehler(Datenbankfehlertext(adresse.lastError()));
        for (fuehrungen->first(); !fuehrungen->eof(); fuehrungen->next()) {
            Fuehrungsspaltenaktualisieren();
            fuehrungMigrieren(fuehrungen, adresse, laender);
            verbindungPruefen();
            melden(fortschritt, ++position, maximum);
        }

        // 3. Countries that are German states leave the country list in one
        // statement; 4. "Deutschland" is there afterwards.
        QVariantList staaten;
        QSqlQuery q = v.ausfuehren(QStringLiteral("select zaehler, land from laender"));
        while (q.next()) {
            if (laender.contains(q.value(1).toString()))
                staaten << q.value(0);
        }
        // One placeholder is made per key, so three keys give "?,?,?". Without this test an empty
        // list would produce `in ()`.
        if (!staaten.isEmpty())
            v.ausfuehren(QStringLiteral("delete from laender where zaehler in (")
                             + QStringList(staaten.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                         staaten);
        // Checked after the deletion, so the entry exists at the end whatever that removed.
        if (!v.einzelwert(QStringLiteral("select zaehler from laender where land = ?"), {kDeutschland}).isValid())
            v.ausfuehren(QStringLiteral("insert into laender (land) values (?)"), {kDeutschland});
        verbindungPruefen();
        melden(fortschritt, maximum, maximum);
    });
    // Reached only after the commit, as an error leaves by exception. The countries were changed
    // by plain statements, past their cursor, so that cursor has to read again.
    Nachabschlussneulesen({datenbank->Laender});
}

TTypenzuordnen::TTypenzuordnen(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Typenzuordnen"));
    setWindowTitle(QStringLiteral("Typen neu zuordnen"));
    resize(431, 147);
    auto *gruppe = new QGroupBox(this);
    Label2 = new QLabel(gruppe);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1 = new QLineEdit(gruppe);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    auto *raster = new QGridLayout(gruppe);
    raster->addWidget(new QLabel(QStringLiteral("alter Typ:"), gruppe), 0, 0);
    raster->addWidget(Label2, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("neuer Typ:"), gruppe), 1, 0);
    raster->addWidget(Edit1, 1, 1);
    bitbtn1 = new QPushButton(QStringLiteral("&OK"), this);
    bitbtn1->setObjectName(QStringLiteral("bitbtn1"));
    bitbtn2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    bitbtn2->setObjectName(QStringLiteral("bitbtn2"));
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(bitbtn1);
    knoepfe->addWidget(bitbtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gruppe);
    layout->addLayout(knoepfe);
    // Only this button clears `abbruch`. Closing the window in another way leaves the initial
    // true, so `Typenzuordnen` treats it as a cancel.
    connect(bitbtn1, &QPushButton::clicked, this, [this] {
        abbruch = false;
        accept();
    });
    connect(bitbtn2, &QPushButton::clicked, this, [this] {
        abbruch = true;
        reject();
    });
}

TDatenmigration::TDatenmigration(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("Datenmigration"));
    setWindowTitle(QStringLiteral("Datenmigration"));
    // The flags ask for a title but no close button, as the window offers no way to stop a
    // migration.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint);
    resize(438, 65);
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Bitte warten..."), this));
    layout->addWidget(pbar);
}

void Typenzuordnen(QWidget *eltern)
{
    Tabelle *typen = datenbank->Gruppentypen;
    if (!typen->active() || typen->isEmpty())
        return;
    typen->checkBrowseMode();
    // Old name and key are copied now, since the cursor is read again before the final message,
    // which still needs the old name.
    const QString alt = typen->value(QStringLiteral("gruppentyp")).toString();
    const int zaehler = typen->value(QStringLiteral("zaehler")).toInt();
    TTypenzuordnen fenster(eltern);
    fenster.Label2->setText(alt);
    Meldungen::zeigeModal(fenster);
    if (fenster.abbruch)
        return;
    const QString neu = fenster.Edit1->text();
    int anzahl = 0;
    try {
        anzahl = Gruppentypneuzuordnen(datenbank->Connection, zaehler, alt, neu);
    } catch (const Datenbankfehler &fehler) {
        Meldungen::fehler(QStringLiteral("Der Gruppentyp wurde nicht neu zugeordnet; es wurde nichts geändert.\n")
                          + fehler.text());
        return;
    }
    Nachabschlussneulesen({typen, datenbank->Gruppen});
    Meldungen::info(Gruppentypmeldung(alt, anzahl, neu));
}

void Datenmigrationausfuehren(QWidget *eltern, const std::function<void(const Migrationsfortschritt &)> &migration)
{
    if (!Meldungen::frage(QStringLiteral("Sind Sie sich wirklich sicher?")))
        return;
    TDatenmigration fenster(eltern);
    fenster.show();
    try {
        // Lives inside the `try`, so the hourglass is gone before the handler shows its message.
        Sanduhr sanduhr;
        migration([&fenster](qint64 position, qint64 maximum) {
            // The bar takes `int`, so larger counts are cut to INT_MAX instead of wrapping. Events
            // are processed to repaint it during the long loop, but without user input, so no
            // click can start other work in the middle of the transaction.
            fenster.pbar->setMaximum(int(qMin<qint64>(maximum, INT_MAX)));
            fenster.pbar->setValue(int(qMin<qint64>(position, INT_MAX)));
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const Datenbankfehler &fehler) {
        fenster.hide();
        // If the outcome is open, the connection broke where it is unknown whether the changes
        // were kept, so the text does not promise that nothing was changed.
        Meldungen::fehler((fehler.ausgangOffen()
                               ? QStringLiteral("Bei der Datenmigration ist die Verbindung zur Datenbank abgebrochen.\n")
                               : QStringLiteral("Die Datenmigration wurde abgebrochen; es wurde nichts geändert.\n"))
                          + fehler.text());
    }
}
