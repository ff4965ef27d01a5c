#include "controls/Brixelgitter.h"


#include <QAbstractItemView>
#include <QHeaderView>
#include <QSettings>
#include <QTableView>

void Brixelgitter::setDifferentROWColor(bool an)
{
    m_abwechselnd = an;
    darstellungGeaendert();
}

void Brixelgitter::setRowFirstColor(const QColor &farbe)
{
    m_ersteFarbe = farbe;
    darstellungGeaendert();
}

void Brixelgitter::setRowSecondColor(const QColor &farbe)
{
    m_zweiteFarbe = farbe;
    darstellungGeaendert();
}

QColor Brixelgitter::zeilenfarbe(int zeile) const
{
    if (!m_abwechselnd)
        return {};
    return zeile % 2 == 0 ? m_ersteFarbe : m_zweiteFarbe;
}

namespace {
// Alignments in saved views: 0 left, 1 centre, 2 right.
int ausrichtungszahl(Qt::Alignment a) { return a & Qt::AlignHCenter ? 1 : a & Qt::AlignRight ? 2 : 0; }
Qt::Alignment ausrichtungAusZahl(int zahl)
{
    return (zahl == 1 ? Qt::AlignHCenter : zahl == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool ganzzahl(const QSettings &s, const QString &name, int &wert)
{
    bool ok = false;
    const int gelesen = s.value(name).toInt(&ok);
    if (ok && s.contains(name))
        wert = gelesen;
    return ok && s.contains(name);
}
} // namespace

void Brixelgitter::breitenMerken()
{
    QHeaderView *kopf = tabelle().horizontalHeader();
    QObject::connect(kopf, &QHeaderView::sectionResized, kopf, [this](int spalte, int alt, int neu) {
        if (neu == 0 && alt > 0 && tabelle().model())
            m_verborgeneBreiten.insert(Spaltenfeld(*tabelle().model(), spalte), alt);
    });
}

void Brixelgitter::formzustandSpeichern(QSettings &schluessel) const
{
    const QTableView &t = tabelle();
    Tabellenlayoutspeichern(schluessel, t);
    // The grid paints its rows itself; the view's own alternation stays off.
    schluessel.setValue(QStringLiteral("differentrowcolor"), int(m_abwechselnd));
    schluessel.setValue(QStringLiteral("PrintSettings.TitleText"), m_titel);
    schluessel.setValue(QStringLiteral("PrintGitternetz"), int(m_gitternetz));
    const QAbstractItemModel *modell = t.model();
    if (!modell || modell->columnCount() <= 1)
        return;
    for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
        const QString feld = Spaltenfeld(*modell, spalte);
        if (feld.isEmpty())
            continue;
        schluessel.beginGroup(Schluesselname(feld));
        const QVariant ausrichtung = modell->headerData(spalte, Qt::Horizontal, Listenmodell::DatenausrichtungRolle);
        if (ausrichtung.isValid())
            schluessel.setValue(QStringLiteral("Alignment"), ausrichtungszahl(Qt::Alignment(ausrichtung.toInt())));
        schluessel.setValue(QStringLiteral("tag"), t.isColumnHidden(spalte) ? m_verborgeneBreiten.value(feld)
                                                                             : t.columnWidth(spalte));
        schluessel.endGroup();
    }
}

void Brixelgitter::formzustandLaden(QSettings &schluessel)
{
    QTableView &t = tabelle();
    Tabellenlayoutladen(schluessel, t);
    t.setAlternatingRowColors(false);
    int wert = 0;
    if (ganzzahl(schluessel, QStringLiteral("differentrowcolor"), wert))
        setDifferentROWColor(wert != 0);
    if (ganzzahl(schluessel, QStringLiteral("PrintGitternetz"), wert))
        m_gitternetz = wert != 0;
    const QString titel = schluessel.value(QStringLiteral("PrintSettings.TitleText")).toString();
    if (!titel.isEmpty())
        m_titel = titel;
    QAbstractItemModel *modell = t.model();
    for (int spalte = 0; modell && spalte < modell->columnCount(); ++spalte) {
        const QString gruppe = Schluesselname(Spaltenfeld(*modell, spalte));
        if (!schluessel.childGroups().contains(gruppe))
            continue;
        schluessel.beginGroup(gruppe);
        if (ganzzahl(schluessel, QStringLiteral("Alignment"), wert))
            modell->setHeaderData(spalte, Qt::Horizontal, int(ausrichtungAusZahl(wert)),
                                  Listenmodell::DatenausrichtungRolle);
        // A hidden column keeps the width it comes back with.
        if (ganzzahl(schluessel, QStringLiteral("tag"), wert) && wert > 0 && t.isColumnHidden(spalte)) {
            t.setColumnHidden(spalte, false);
            t.setColumnWidth(spalte, wert);
            t.setColumnHidden(spalte, true);
        }
        schluessel.endGroup();
    }
}

QString Brixelgitter::spaltentitel(int spalte) const
{
    return tabelle().model() ? tabelle().model()->headerData(spalte, Qt::Horizontal).toString() : QString();
}

void Brixelgitter::setSpaltentitel(int spalte, const QString &titel)
{
    if (tabelle().model())
        tabelle().model()->setHeaderData(spalte, Qt::Horizontal, titel);
}

Qt::Alignment Brixelgitter::spaltenausrichtung(int spalte) const
{
    return tabelle().model() ? Qt::Alignment(tabelle().model()->headerData(spalte, Qt::Horizontal,
                                                         Listenmodell::DatenausrichtungRolle).toInt())
                    : Qt::Alignment();
}

void Brixelgitter::setSpaltenausrichtung(int spalte, Qt::Alignment ausrichtung)
{
    if (tabelle().model())
        tabelle().model()->setHeaderData(spalte, Qt::Horizontal, int(ausrichtung), Listenmodell::DatenausrichtungRolle);
}

Qt::Alignment Brixelgitter::titelausrichtung(int spalte) const
{
    return tabelle().model() ? Qt::Alignment(tabelle().model()->headerData(spalte, Qt::Horizontal, Qt::TextAlignmentRole).toInt())
                    : Qt::Alignment();
}

void Brixelgitter::setTitelausrichtung(int spalte, Qt::Alignment ausrichtung)
{
    if (tabelle().model())
        tabelle().model()->setHeaderData(spalte, Qt::Horizontal, int(ausrichtung), Qt::TextAlignmentRole);
}

int Brixelgitter::spaltenbreite(int spalte) const
{
    return tabelle().isColumnHidden(spalte) ? 0 : tabelle().columnWidth(spalte);
}

void Brixelgitter::setSpaltenbreite(int spalte, int breite)
{
    if (breite <= 0) {
        tabelle().setColumnHidden(spalte, true);
        return;
    }
    tabelle().setColumnHidden(spalte, false);
    tabelle().setColumnWidth(spalte, breite);
}

void Brixelgitter::setSpaltesichtbar(int spalte, bool sichtbar)
{
    tabelle().setColumnHidden(spalte, !sichtbar);
    if (sichtbar && tabelle().columnWidth(spalte) <= 0)
        tabelle().setColumnWidth(spalte, kNeueSpaltenbreite);
}

QList<int> Brixelgitter::spaltenfolge() const
{
    QList<int> folge;
    for (int position = 0; position < tabelle().horizontalHeader()->count(); ++position)
        folge << tabelle().horizontalHeader()->logicalIndex(position);
    return folge;
}

void Brixelgitter::spalteVerschieben(int von, int nach)
{
    tabelle().horizontalHeader()->moveSection(von, nach);
}

int Brixelgitter::defaultRowHeight() const { return tabelle().verticalHeader()->defaultSectionSize(); }

void Brixelgitter::setDefaultRowHeight(int hoehe)
{
    if (hoehe > 0)
        tabelle().verticalHeader()->setDefaultSectionSize(hoehe);
}

Berichtsauftrag Brixelgitter::berichtsauftrag(Gitterart art, QList<Ausgabespalte> spalten, bool kopfband,
                                              std::function<std::unique_ptr<Zeilenquelle>()> quelle) const
{
    Berichtsauftrag auftrag;
    auftrag.art = art;
    auftrag.titel = m_titel;
    auftrag.druckdatum = m_druckdatum;
    auftrag.streifen = m_abwechselnd;
    auftrag.streifenfarbe = m_zweiteFarbe;
    auftrag.kopfband = kopfband;
    auftrag.spalten = std::move(spalten);
    auftrag.quelle = std::move(quelle);
    return auftrag;
}

void Brixelzellen::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QColor farbe = m_gitter.zeilenfarbe(index.row());
    if (farbe.isValid())
        option->backgroundBrush = farbe;
    if (option->text.contains(QLatin1Char('<'))) {
        const Zellenanzeige anzeige = Zellentextaufbereiten(option->text);
        option->text = anzeige.text;
        option->font.setBold(option->font.bold() || anzeige.fett);
    }
}

void Gittergrundeinstellungen(QAbstractItemView &gitter)
{
    auto *tabelle = qobject_cast<QTableView *>(&gitter);
    if (tabelle) {
        tabelle->verticalHeader()->setDefaultSectionSize(20);
        tabelle->verticalHeader()->setMinimumSectionSize(1);
        // A new column is as wide as the grids of the old system made it.
        tabelle->horizontalHeader()->setDefaultSectionSize(64);
        tabelle->horizontalHeader()->setSectionsMovable(true);
    }
    gitter.setAlternatingRowColors(false);
    gitter.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection shines from light yellow to orange, the text stays black.
    QPalette palette = gitter.palette();
    QLinearGradient verlauf(0, 0, 0, 1);
    verlauf.setCoordinateMode(QGradient::ObjectMode);
    verlauf.setColorAt(0, QColor(0xFB, 0xE6, 0x94));
    verlauf.setColorAt(1, QColor(0xEF, 0x99, 0x1C));
    palette.setBrush(QPalette::Highlight, verlauf);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    gitter.setPalette(palette);
}
