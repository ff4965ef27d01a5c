/*
 * A line edit that looks up addresses while the user types and offers the matches in a list below
 * it. A key press decides through fKeys whether the edit it causes may search; the textEdited
 * handler then drops the earlier choice and calls suchen, which fills the list model page by page.
 * A click or Enter leads to waehlen, which keeps the address key, writes the name into the field
 * and emits verlassen. Losing the focus emits it too, unless the mouse is over the open list.
 */
#include "controls/Searchedit.h"

#include "data/Abfragebau.h"
#include "data/Dialekt.h"
#include "data/Tabelle.h"

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QListView>
#include <QSqlQuery>

// Both placeholders take the same pattern, and the columns are read by position in lesen and
// eintragstext, so their order must stay. With anzahl 30 and ab 60 each branch delivers up to 90
// rows, of which the outer limit skips 60 and returns 30.
QString Tippsuchanweisung(const Dialekt &dialekt, qint64 anzahl, qint64 ab)
{
    // Each branch takes its own first rows in the order of its index, (name,
    // vorname) and (organisation, vorname) with the key after them, so that a
    // letter matching thousands of addresses costs no more than a rare one;
    // the union orders only those rows. SQLite allows LIMIT inside a compound
    // only in a subquery.
    const QString je = dialekt.begrenzung(ab + anzahl, 0);
    // An address with both a name and an organisation can match in both branches. The key and teil
    // at the end of the sort order keep the sequence unambiguous, which paging by offset relies
    // on.
    return QStringLiteral(
               "select * from (select zaehler, name, vorname, strasse, ort, plz, institution, 0 as teil "
               "from gruppen where name <> '' and name like ? escape '!' order by name, vorname, zaehler%1) namen "
               "union all "
               "select * from (select zaehler, organisation as name, vorname, strassedienst as strasse, "
               "ortdienst as ort, plzdienst as plz, institution, 1 as teil from gruppen "
               "where organisation like ? escape '!' order by organisation, vorname, zaehler%1) organisationen "
               "order by name, vorname, zaehler, teil")
               .arg(je)
        + dialekt.begrenzung(anzahl, ab);
}

// The entries of one search: the rows of the statement above read a page at a
// time as the list scrolls, so that a typed character costs one statement.
class TSearchEdit::Eintragsmodell : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // The first page for the pattern; throws Datenbankfehler, the list then empty.
    void suchen(Verbindung *verbindung, const QString &muster)
    {
        beginResetModel();
        m_verbindung = verbindung;
        m_muster = muster;
        m_eintraege.clear();
        // Stays true until a page has been read, so that after a failed query the view does not
        // ask for more. The entries must be empty before lesen, which uses their number as its
        // offset.
        m_ende = true;
        endResetModel();
        const QVector<Eintrag> erste = lesen();
        // A short page is the last one. Exactly 30 matches cost one further read, which comes back
        // empty and ends the list in fetchMore.
        m_ende = erste.size() < kSeite;
        if (erste.isEmpty())
            return;
        beginInsertRows({}, 0, int(erste.size()) - 1);
        m_eintraege = erste;
        endInsertRows();
    }

    // A row outside the list gives 0, which getzaehler passes on as "no address".
    int zaehler(int zeile) const { return zeile >= 0 && zeile < m_eintraege.size() ? m_eintraege.at(zeile).zaehler : 0; }

    int rowCount(const QModelIndex &eltern = {}) const override { return eltern.isValid() ? 0 : int(m_eintraege.size()); }

    QVariant data(const QModelIndex &index, int rolle) const override
    {
        if (rolle != Qt::DisplayRole || !index.isValid() || index.row() >= m_eintraege.size())
            return {};
        return m_eintraege.at(index.row()).text;
    }

    bool canFetchMore(const QModelIndex &eltern) const override { return !eltern.isValid() && !m_ende; }

    void fetchMore(const QModelIndex &eltern) override
    {
        if (!canFetchMore(eltern))
            return;
        // Read before beginInsertRows, because an exception between begin and end would leave the
        // model's views in the middle of an insertion.
        QVector<Eintrag> neu;
        try {
            neu = lesen();
        } catch (const Datenbankfehler &) {
            // The list keeps what it has; the user goes on typing.
            m_ende = true;
            return;
        }
        m_ende = neu.size() < kSeite;
        if (neu.isEmpty())
            return;
        beginInsertRows({}, int(m_eintraege.size()), int(m_eintraege.size() + neu.size()) - 1);
        m_eintraege += neu;
        endInsertRows();
    }

private:
    static constexpr int kSeite = 30;

    struct Eintrag
    {
        int zaehler;
        QString text;
    };

    // The page after the entries read.
    QVector<Eintrag> lesen() const
    {
        QVector<Eintrag> seite;
        // The number of entries held is the offset: with 60 read, this fetches rows 61 to 90.
        QSqlQuery q = m_verbindung->ausfuehren(Tippsuchanweisung(m_verbindung->dialekt(), kSeite, m_eintraege.size()),
                                               {m_muster, m_muster});
        while (q.next())
            seite.append({q.value(0).toInt(), eintragstext(q)});
        return seite;
    }

    // Name, first name, street, postcode and place, and whether it is a
    // private or a business address.
    static QString eintragstext(const QSqlQuery &q)
    {
        // Column 1 holds the name in the first branch and the organisation in the second. Postcode
        // and place appear only if both are filled, and the ending follows the institution field,
        // not the branch the row came from.
        QString eintrag = q.value(1).toString();
        if (const QString vorname = q.value(2).toString(); !vorname.isEmpty())
            eintrag += QStringLiteral(", ") + vorname;
        if (const QString strasse = q.value(3).toString(); !strasse.isEmpty())
            eintrag += QStringLiteral(", ") + strasse;
        const QString ort = q.value(4).toString();
        const QString plz = q.value(5).toString();
        if (!plz.isEmpty() && !ort.isEmpty())
            eintrag += QStringLiteral(", ") + plz + QLatin1Char(' ') + ort;
        eintrag += Feldwert(q.value(6), Feldart::Logisch).toBool() ? QStringLiteral(" (dienstl.)")
                                                                  : QStringLiteral(" (privat)");
        return eintrag;
    }

    Verbindung *m_verbindung = nullptr;
    QString m_muster;
    QVector<Eintrag> m_eintraege;
    bool m_ende = true;
};

TSearchEdit::TSearchEdit(QWidget *eltern) : QLineEdit(eltern)
{
    // Typing over a chosen address forgets the choice.
    connect(this, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from edits by the user and not from setText, so the texts set in suchen
        // and waehlen neither clear the choice nor start another search.
        m_gewaehlt = 0;
        FListBoxSelection = -1;
        if (FListBox)
            FListBox->setCurrentIndex({});
        if (fKeys)
            suchen();
    });
}

TSearchEdit::~TSearchEdit() = default;

int TSearchEdit::getzaehler() const
{
    // A chosen address takes precedence; otherwise the row marked with the arrow keys counts, even
    // before Enter confirms it.
    if (m_gewaehlt > 0)
        return m_gewaehlt;
    if (!FListBox || FListBoxSelection < 0 || !m_eintraege)
        return 0;
    return m_eintraege->zaehler(FListBoxSelection);
}

QStringList TSearchEdit::eintraege(int hoechstens) const
{
    QStringList texte;
    if (!m_eintraege || !FListBox || !FListBox->isVisible())
        return texte;
    // Loads whole pages until there are enough: for 50 entries two pages are read and the first 50
    // returned.
    while (m_eintraege->rowCount() < hoechstens && m_eintraege->canFetchMore({}))
        m_eintraege->fetchMore({});
    for (int i = 0; i < qMin(hoechstens, m_eintraege->rowCount()); ++i)
        texte << m_eintraege->index(i, 0).data().toString();
    return texte;
}

void TSearchEdit::suchen()
{
    // Used up by this search; the next edit searches only if a key press sets it again.
    fKeys = false;
    if (!Table)
        return;
    // A single small letter is turned into a capital, "m" into "M", before the pattern is built.
    if (text().size() == 1 && text() != text().toUpper()) {
        const QString gross = text().toUpper();
        setText(gross);
    }
    // Hidden before the checks, so that each early return below leaves no list from an earlier
    // text on screen.
    listeVerstecken();
    const QString tabelle = Table->tableName();
    Verbindung *verbindung = Table->verbindung();
    if ((tabelle.compare(QStringLiteral("gruppen"), Qt::CaseInsensitive) != 0
         && tabelle.compare(QStringLiteral("gruppen2"), Qt::CaseInsensitive) != 0)
        || !verbindung || !verbindung->verbunden())
        return;

    if (!FListBox) {
        m_eintraege = new Eintragsmodell(this);
        // Created at the first search. As a child of the field's parent the list can reach below
        // the field; a child of the field itself would be cut off at its edges. It takes no focus,
        // so typing goes on in the field.
        FListBox = new QListView(parentWidget() ? parentWidget() : this);
        FListBox->setObjectName(objectName() + QStringLiteral("Liste"));
        FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
        FListBox->setFocusPolicy(Qt::NoFocus);
        FListBox->setModel(m_eintraege);
        FListBox->hide();
        connect(FListBox, &QListView::clicked, this, [this](const QModelIndex &index) { waehlen(index.row()); });
    }
    const QString muster = Beginntmitmuster(text());
    // Both ways out of the query call enableControls, so that the pair stays balanced.
    Table->disableControls();
    try {
        m_eintraege->suchen(verbindung, muster);
    } catch (const Datenbankfehler &) {
        // No list, no message: the user goes on typing.
        Table->enableControls();
        return;
    }
    Table->enableControls();
    // No row is marked after a search, so Enter chooses nothing until an arrow key has been used.
    FListBoxSelection = -1;
    if (m_eintraege->rowCount() == 0)
        return;
    FListBox->setFont(font());
    FListBox->clearSelection();
    // The position is converted to the parent's coordinates, because the list is placed there. Its
    // height is ten text lines but at least 120 pixels: a line height of 10 gives 120, one of 20
    // gives 200.
    const QPoint unten = parentWidget() ? mapTo(parentWidget(), QPoint(0, height())) : QPoint(0, height());
    FListBox->setGeometry(unten.x(), unten.y(), width(), qMax(fontMetrics().height() * 10, 120));
    FListBox->show();
    FListBox->raise();
    if (!text().isEmpty() && cursorPosition() == 0)
        setCursorPosition(text().size());
}

void TSearchEdit::listeVerstecken()
{
    if (FListBox)
        FListBox->hide();
}

bool TSearchEdit::mausUeberListe() const
{
    // Compares the current mouse position with the open list; the focus handlers use this to tell
    // a move to the list from a real change of field.
    return FListBox && FListBox->isVisible() && FListBox->rect().contains(FListBox->mapFromGlobal(QCursor::pos()));
}

void TSearchEdit::markieren(int zeile)
{
    FListBoxSelection = zeile;
    FListBox->setCurrentIndex(m_eintraege->index(zeile, 0));
}

void TSearchEdit::waehlen(int zeile)
{
    if (!m_eintraege || zeile < 0)
        return;
    listeVerstecken();
    // Set while the choice is carried out: a focusOutEvent arriving meanwhile takes its first
    // branch, which clears the flag and hides the list.
    flistboxclicked = true;
    FListBoxSelection = zeile;
    const int zaehler = m_eintraege->zaehler(zeile);
    // Stored before the query, so that getzaehler knows the address even if reading its name
    // fails.
    m_gewaehlt = zaehler;
    try {
        QSqlQuery q = Table->verbindung()->ausfuehren(
            QStringLiteral("select name, organisation, institution from gruppen where zaehler = ?"), {zaehler});
        if (q.next()) {
            const bool institution = Feldwert(q.value(2), Feldart::Logisch).toBool();
            // A business address shows its organisation, a private one its name. If the record is
            // gone, the typed text stays.
            setText(institution ? q.value(1).toString() : q.value(0).toString());
        }
    } catch (const Datenbankfehler &) {
        // The text stays as typed; the key is still reported.
    }
    setFocus();
    flistboxclicked = false;
    listeVerstecken();
    // Sent last, when key and text are both set, so that a receiver can ask getzaehler at once.
    emit verlassen();
}

void TSearchEdit::keyPressEvent(QKeyEvent *ereignis)
{
    // Must be set before QLineEdit handles the key, since textEdited is emitted during that call.
    // Deleting text drops the choice but does not search.
    fKeys = !(ereignis->key() == Qt::Key_Backspace || ereignis->key() == Qt::Key_Delete);
    const bool offen = FListBox && FListBox->isVisible();
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
        // Enter on a marked row is consumed here; without one the list closes and the key goes on
        // to QLineEdit.
        if (offen && FListBoxSelection >= 0) {
            waehlen(FListBoxSelection);
            return;
        }
        listeVerstecken();
    }
    if (offen && (ereignis->key() == Qt::Key_Down || ereignis->key() == Qt::Key_Up)) {
        fKeys = false;
        int zeile = FListBoxSelection;
        if (ereignis->key() == Qt::Key_Down) {
            // On the last loaded row the next page is fetched first: from row 29 of 30 the mark
            // moves to row 30 if there is one, and wraps to 0 only at the real end. With no mark,
            // −1, it starts at 0.
            if (zeile + 1 >= m_eintraege->rowCount() && m_eintraege->canFetchMore({}))
                m_eintraege->fetchMore({});
            zeile = zeile + 1 >= m_eintraege->rowCount() ? 0 : zeile + 1;
        } else {
            // Wrapping to the end needs the whole list.
            if (zeile <= 0)
                while (m_eintraege->canFetchMore({}))
                    m_eintraege->fetchMore({});
            zeile = zeile <= 0 ? m_eintraege->rowCount() - 1 : zeile - 1;
        }
        // An empty list makes Up arrive at −1, and there is nothing to mark.
        if (zeile < 0)
            return;
        markieren(zeile);
        return;
    }
    QLineEdit::keyPressEvent(ereignis);
}

void TSearchEdit::focusInEvent(QFocusEvent *ereignis)
{
    QLineEdit::focusInEvent(ereignis);
    if (!mausUeberListe())
        emit betreten();
}

void TSearchEdit::focusOutEvent(QFocusEvent *ereignis)
{
    QLineEdit::focusOutEvent(ereignis);
    // The flag is tested before the mouse position, because a choice made by click leaves the
    // mouse where the list was.
    if (flistboxclicked) {
        flistboxclicked = false;
        listeVerstecken();
    } else if (mausUeberListe()) {
        // The list stays open so that the click can reach it, and verlassen is left to waehlen.
        return;
    } else {
        listeVerstecken();
    }
    emit verlassen();
}

void TSearchEdit::mousePressEvent(QMouseEvent *ereignis)
{
    // A click into the field closes the list; the text and any choice remain.
    listeVerstecken();
    QLineEdit::mousePressEvent(ereignis);
}
