/*
 * Manages contact persons as ordinary `gruppen` rows tied to an institution by
 * `ansprechpartnervon`. Creating, linking and handing down share one copy step, which fills gaps
 * in the contact's business fields and leaves posting to its caller. After the post, the callers
 * recompute the contact's display columns. Unlinking and the label text go straight to the
 * database by key instead of moving a dataset.
 */
#include "addresses/Ansprechpartner.h"

#include "addresses/Adressroutinen.h"
#include "addresses/Adressspeichern.h"
#include "common/Meldungen.h"
#include "common/Tablehistory.h"
#include "data/Datenbanken.h"

#include <QtDebug>

const QStringList &Dienstadressfelder()
{
    static const QStringList felder{
        QStringLiteral("organisation"),  QStringLiteral("strassedienst"), QStringLiteral("amtsbezeichnung"),
        QStringLiteral("plzdienst"),     QStringLiteral("ortdienst"),     QStringLiteral("regiondienst"),
        QStringLiteral("landdienst"),    QStringLiteral("staatdienst"),   QStringLiteral("teldienst"),
        QStringLiteral("handydienst"),   QStringLiteral("faxdienst"),     QStringLiteral("tel2dienst"),
        QStringLiteral("email1dienst"),  QStringLiteral("homepagedienst"), QStringLiteral("email2dienst")};
    return felder;
}

bool Dienstadresseuebertragen(Datenmenge *institution, Datenmenge *kontakt)
{
    bool gefuellt = false;
    for (const QString &feld : Dienstadressfelder()) {
        const QString wert = institution->value(feld).toString();
        // An empty source value never clears anything, and a value the contact already has wins:
        // with "Berlin" at the institution and "Bonn" at the contact, "Bonn" stays.
        if (wert.isEmpty() || !kontakt->value(feld).toString().isEmpty())
            continue;
        // Edit state is entered only once there is something to fill, so a false result means this
        // function has not touched the contact and the caller can skip the post.
        kontakt->edit();
        kontakt->setValue(feld, wert);
        gefuellt = true;
    }
    return gefuellt;
}

namespace {

void weitergeben(Datenmenge *adresse, Datenmenge *kontakt)
{
    // Must be taken before the copy: the history is written at the end from the difference between
    // this snapshot and the posted row.
    const TTablehistory schnappschuss = Adressschnappschuss(kontakt);
    if (!Dienstadresseuebertragen(adresse, kontakt))
        return;
    kontakt->post();
    Adressspaltenaktualisieren(kontakt);
    schnappschuss.d(kontakt);
}

} // namespace

void Dienstadresseweitergeben(Datenmenge *adresse, Tabelle *kontakte, bool alle)
{
    if (!kontakte->active() || kontakte->isEmpty())
        return;
    kontakte->disableControls();
    try {
        if (alle) {
            // The contact dataset itself is moved, so each pass of `weitergeben` works on its
            // current row.
            for (kontakte->first(); !kontakte->eof(); kontakte->next())
                weitergeben(adresse, kontakte);
            kontakte->first();
        } else {
            weitergeben(adresse, kontakte);
        }
    } catch (...) {
        // A half-filled contact is dropped before the error goes on, so that a later move does not
        // write it. The controls are enabled again on this path too, to balance the
        // disableControls above.
        if (kontakte->state() != Zustand::Anzeigen)
            kontakte->cancel();
        kontakte->enableControls();
        throw;
    }
    kontakte->enableControls();
}

int Ansprechpartneranlegen(Datenmenge *adresse)
{
    // Relies on this call leaving GruppenAnsprechpartnerTable on the new contact, since the copy
    // and the display columns below work on that table's current row.
    const int schluessel = Ansprechpartnervorbelegen(adresse->value(QStringLiteral("zaehler")).toInt());
    Tabelle *kontakte = datenbank->GruppenAnsprechpartnerTable;
    if (Dienstadresseuebertragen(adresse, kontakte))
        kontakte->post();
    Adressspaltenaktualisieren(kontakte);
    return schluessel;
}

bool Ansprechpartnerverknuepfen(int institution, int gewaehlt)
{
    // Without a chosen address there is nothing to link; this ends without a message.
    if (gewaehlt <= 0)
        return false;
    if (gewaehlt == institution) {
        Meldungen::info(QStringLiteral("Eine Adresse kann nicht ihr eigener Ansprechpartner sein."));
        return false;
    }
    // Two separate datasets are needed because institution and contact are rows of the same table
    // and must both be current during the copy.
    Tabelle *quelle = datenbank->Gruppen3;
    Tabelle *ziel = datenbank->Gruppen2;
    for (Tabelle *t : {quelle, ziel}) {
        if (!t->active())
            t->open();
        // A range left from earlier use could hide the wanted row from `locate`, so it is lifted
        // and the index is put on the key.
        if (t->hasRange())
            t->cancelRange();
        if (t->indexFieldNames().compare(QStringLiteral("zaehler"), Qt::CaseInsensitive) != 0)
            t->setIndexFieldNames(QStringLiteral("zaehler"));
    }
    // If the institution is not found, the second `locate` is not run and `ziel` does not move.
    if (!quelle->locate(QStringLiteral("zaehler"), institution) || !ziel->locate(QStringLiteral("zaehler"), gewaehlt))
        return false;
    try {
        // Called here explicitly because the link must be written even when no business field is
        // missing.
        ziel->edit();
        ziel->setValue(QStringLiteral("ansprechpartnervon"), institution);
        Dienstadresseuebertragen(quelle, ziel);
        ziel->post();
    } catch (const std::exception &fehler) {
        qWarning("Ansprechpartnerverknüpfung: %s", fehler.what());
        if (ziel->state() != Zustand::Anzeigen)
            ziel->cancel();
        Meldungen::info(QStringLiteral("Fehler beim Speichern der Ansprechpartnerverknüpfung."));
        return false;
    }
    Adressspaltenaktualisieren(ziel);
    return true;
}

void Ansprechpartnerloesen(int kontakt)
{
    // Only the link is cleared; business data copied to the contact earlier stays there.
    datenbank->Connection.ausfuehren(QStringLiteral("update gruppen set ansprechpartnervon = null where zaehler = ?"),
                                     {kontakt});
}

QString Hauptdatensatzbeschreibung(int ansprechpartnervon)
{
    // An empty link read as an integer gives 0 and so ends here, without a query.
    if (ansprechpartnervon < 1)
        return QStringLiteral("niemand");
    QSqlQuery q = datenbank->Connection.ausfuehren(
        QStringLiteral("select organisation, name from gruppen where zaehler = ?"), {ansprechpartnervon});
    if (!q.next())
        return QStringLiteral("Hauptdatensatz wurde gelöscht.");
    // The name is used only when the organisation is empty, as for a private person.
    return q.value(0).toString().isEmpty() ? q.value(1).toString() : q.value(0).toString();
}
