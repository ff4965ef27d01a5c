#include "controls/Searchedit.h"

#include "data/Abfrage.h"
#include "data/Abfragebau.h"
#include "data/Listenmodell.h"
#include "data/Tabelle.h"

#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QListView>

namespace {

// The entry text of an address row: name, first name, street, postcode and
// place, and whether it is a private or a business address.
class Eintragsmodell : public QIdentityProxyModel
{
public:
    explicit Eintragsmodell(Listenmodell *quelle, QObject *eltern) : QIdentityProxyModel(eltern), m_quelle(quelle)
    {
        setSourceModel(quelle);
    }

    QVariant data(const QModelIndex &index, int rolle) const override
    {
        if (rolle != Qt::DisplayRole || !index.isValid())
            return QIdentityProxyModel::data(index, rolle);
        const int zeile = index.row();
        const auto text = [&](const char *feld) { return m_quelle->wert(zeile, QString::fromLatin1(feld)).toString(); };
        QString eintrag = text("name");
        if (const QString vorname = text("vorname"); !vorname.isEmpty())
            eintrag += QStringLiteral(", ") + vorname;
        if (const QString strasse = text("strasse"); !strasse.isEmpty())
            eintrag += QStringLiteral(", ") + strasse;
        const QString plz = text("plz");
        const QString ort = text("ort");
        if (!plz.isEmpty() && !ort.isEmpty())
            eintrag += QStringLiteral(", ") + plz + QLatin1Char(' ') + ort;
        const QVariant institution = m_quelle->wert(zeile, QStringLiteral("institution"));
        eintrag += Feldwert(institution, Feldart::Logisch).toBool() ? QStringLiteral(" (dienstl.)")
                                                                    : QStringLiteral(" (privat)");
        return eintrag;
    }

private:
    Listenmodell *m_quelle;
};

const QString kSuche = QStringLiteral(
    "select zaehler, name, vorname, strasse, ort, plz, institution, 0 as teil from gruppen "
    "where name <> '' and name like ? escape '!' "
    "union all "
    "select zaehler, organisation as name, vorname, strassedienst as strasse, ortdienst as ort, "
    "plzdienst as plz, institution, 1 as teil from gruppen where organisation like ? escape '!' "
    "order by name, vorname, zaehler, teil");

} // namespace

TSearchEdit::TSearchEdit(QWidget *eltern) : QLineEdit(eltern)
{
    // Typing over a chosen address forgets the choice.
    connect(this, &QLineEdit::textEdited, this, [this] {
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
    if (m_gewaehlt > 0)
        return m_gewaehlt;
    if (!FListBox || FListBoxSelection < 0 || !m_modell)
        return 0;
    return m_modell->wert(FListBoxSelection, QStringLiteral("zaehler")).toInt();
}

QStringList TSearchEdit::eintraege(int hoechstens) const
{
    QStringList texte;
    if (!m_eintraege || !FListBox || !FListBox->isVisible())
        return texte;
    while (m_eintraege->rowCount() < hoechstens && m_eintraege->canFetchMore({}))
        m_eintraege->fetchMore({});
    for (int i = 0; i < qMin(hoechstens, m_eintraege->rowCount()); ++i)
        texte << m_eintraege->index(i, 0).data().toString();
    return texte;
}

void TSearchEdit::suchen()
{
    fKeys = false;
    if (!Table)
        return;
    if (text().size() == 1 && text() != text().toUpper()) {
        const QString gross = text().toUpper();
        setText(gross);
    }
    listeVerstecken();
    const QString tabelle = Table->tableName();
    Verbindung *verbindung = Table->verbindung();
    if ((tabelle.compare(QStringLiteral("gruppen"), Qt::CaseInsensitive) != 0
         && tabelle.compare(QStringLiteral("gruppen2"), Qt::CaseInsensitive) != 0)
        || !verbindung || !verbindung->verbunden())
        return;

    if (!FListBox) {
        FQuery = new Abfrage(verbindung, this);
        FQuery->setSql(kSuche);
        // The cursor itself only tells whether anything matches; the list
        // reads its own rows.
        FQuery->setSeitengroesse(1);
        m_modell = new Listenmodell(FQuery, this);
        m_modell->setSeitengroesse(30);
        m_eintraege = new Eintragsmodell(m_modell, this);
        FListBox = new QListView(parentWidget() ? parentWidget() : this);
        FListBox->setObjectName(objectName() + QStringLiteral("Liste"));
        FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
        FListBox->setFocusPolicy(Qt::NoFocus);
        FListBox->setModel(m_eintraege);
        FListBox->hide();
        connect(FListBox, &QListView::clicked, this, [this](const QModelIndex &index) { waehlen(index.row()); });
    }
    const QString muster = Beginntmitmuster(text());
    Table->disableControls();
    try {
        FQuery->close();
        FQuery->setParameterliste({muster, muster});
        FQuery->open();
    } catch (const Datenbankfehler &) {
        // No list, no message: the user goes on typing.
        Table->enableControls();
        return;
    }
    Table->enableControls();
    FListBoxSelection = -1;
    if (FQuery->isEmpty())
        return;
    FListBox->setFont(font());
    FListBox->clearSelection();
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
    return FListBox && FListBox->isVisible() && FListBox->rect().contains(FListBox->mapFromGlobal(QCursor::pos()));
}

void TSearchEdit::markieren(int zeile)
{
    FListBoxSelection = zeile;
    FListBox->setCurrentIndex(m_eintraege->index(zeile, 0));
}

void TSearchEdit::waehlen(int zeile)
{
    if (!m_modell || zeile < 0)
        return;
    listeVerstecken();
    flistboxclicked = true;
    FListBoxSelection = zeile;
    const int zaehler = m_modell->wert(zeile, QStringLiteral("zaehler")).toInt();
    m_gewaehlt = zaehler;
    try {
        QSqlQuery q = Table->verbindung()->ausfuehren(
            QStringLiteral("select name, organisation, institution from gruppen where zaehler = ?"), {zaehler});
        if (q.next()) {
            const bool institution = Feldwert(q.value(2), Feldart::Logisch).toBool();
            setText(institution ? q.value(1).toString() : q.value(0).toString());
        }
    } catch (const Datenbankfehler &) {
        // The text stays as typed; the key is still reported.
    }
    setFocus();
    flistboxclicked = false;
    listeVerstecken();
    emit verlassen();
}

void TSearchEdit::keyPressEvent(QKeyEvent *ereignis)
{
    fKeys = !(ereignis->key() == Qt::Key_Backspace || ereignis->key() == Qt::Key_Delete);
    const bool offen = FListBox && FListBox->isVisible();
    if (ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter) {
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
    if (flistboxclicked) {
        flistboxclicked = false;
        listeVerstecken();
    } else if (mausUeberListe()) {
        return;
    } else {
        listeVerstecken();
    }
    emit verlassen();
}

void TSearchEdit::mousePressEvent(QMouseEvent *ereignis)
{
    listeVerstecken();
    QLineEdit::mousePressEvent(ereignis);
}
