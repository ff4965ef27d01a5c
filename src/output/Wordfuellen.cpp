/*
 * Unpacks a Word file into its zip parts, edits the XML trees of the text parts in memory and
 * packs everything into the target. Both public functions pass a lambda to dokumentbearbeiten,
 * which reads and parses before it and serialises and writes after it; the lambda makes a
 * Teilfueller for each tree it works on. Filling has two stages: values first go into text
 * elements with their CR, LF and VT still inside, and those elements are queued in m_geaendert;
 * umbruecheSetzen then turns the control characters into paragraphs and breaks. The target is not
 * touched when the template cannot be read or parsed.
 */
#include "output/Wordfuellen.h"

#include "common/Grossklein.h"
#include "output/Ooxml.h"
#include "output/Zipdatei.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>

namespace {

const QString kWordNamensraum = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QChar kCR(13), kLF(10), kVT(11);

// The parts that hold text: body, headers, footers, foot- and endnotes.
bool textteil(const QString &name)
{
    // The anchors keep relationship parts out: "word/header2.xml" matches,
    // "word/_rels/document.xml.rels" and "word/styles.xml" do not.
    static const QRegularExpression muster(
        QStringLiteral("^word/(document|header\\d*|footer\\d*|footnotes|endnotes)\\.xml$"));
    return muster.match(name).hasMatch();
}

// A template's content type becomes that of a document.
void inhaltstypAnpassen(QVector<Zipteil> &teile)
{
    // Works on the raw bytes, as this part is no text part and is never parsed here. A .docx does
    // not hold the searched text and stays as it is.
    for (Zipteil &teil : teile)
        if (teil.name == u"[Content_Types].xml")
            teil.daten.replace("wordprocessingml.template.main+xml", "wordprocessingml.document.main+xml");
}

// A value as it may stand in XML: CR LF becomes CR; other control
// characters than tab, CR, LF and VT are dropped.
QString wertbereinigen(QString wert)
{
    // Must come before the breaks are set: otherwise "a CR LF b" would give a new paragraph that
    // starts with an extra line break.
    wert.replace(QStringLiteral("\r\n"), QString(kCR));
    wert.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != kCR && c != kLF && c != kVT; });
    return wert;
}

// Fills one XML tree. m_geaendert is the work list between inserting a value and setting its
// breaks; platzhalter and textmarke empty it before they return after an insertion, so no node
// pointer waits there between calls.
class Teilfueller
{
public:
    explicit Teilfueller(Xmldokument &dokument) : m_dok(dokument)
    {
        // The element names are built from the prefix the document itself gives for the namespace,
        // because XML binds a prefix per document and comparing with a fixed "w:" could miss every
        // element.
        const QString w = dokument.praefix(kWordNamensraum, QStringLiteral("w"));
        P = w + QStringLiteral(":p");
        R = w + QStringLiteral(":r");
        T = w + QStringLiteral(":t");
        BR = w + QStringLiteral(":br");
        PPR = w + QStringLiteral(":pPr");
        RPR = w + QStringLiteral(":rPr");
        BOOKMARK = w + QStringLiteral(":bookmarkStart");
        NAME = w + QStringLiteral(":name");
    }

    int platzhalter(const QHash<QString, QString> &werte)
    {
        // The paragraphs are gathered before the first change. Those that come from a CR in a
        // value arise only in umbruecheSetzen, after the loop, so they are not searched and the
        // list stays valid while it is walked.
        QVector<Xmlknoten *> absaetze;
        m_dok.wurzel()->sammeln(P, absaetze);
        int ersetzt = 0;
        for (Xmlknoten *absatz : absaetze)
            ersetzt += absatzfuellen(absatz, werte);
        umbruecheSetzen();
        return ersetzt;
    }

    // True when the bookmark was found.
    bool textmarke(const QString &name, const QString &wert)
    {
        QVector<Xmlknoten *> marken;
        m_dok.wurzel()->sammeln(BOOKMARK, marken);
        for (Xmlknoten *marke : marken) {
            if (!GleichOhneGrossklein(marke->attributwert(NAME), name))
                continue;
            // The value's run is inserted only straight into a paragraph. The first bookmark of
            // the name decides: if its parent is something else, the search ends with false.
            Xmlknoten *eltern = marke->eltern();
            if (!eltern || !eltern->istElement(P))
                return false;
            auto lauf = std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, R);
            // The run takes the format of the run that follows the bookmark.
            for (size_t i = size_t(marke->index()) + 1; i < eltern->kinder().size(); ++i) {
                // Only the first run behind the bookmark counts, also when it has no format of its
                // own; the new run then has none either.
                const Xmlknoten *folgend = eltern->kinder()[i].get();
                if (folgend->istElement(R)) {
                    if (const Xmlknoten *format = folgend->kindelement(RPR))
                        lauf->anhaengen(format->kopie());
                    break;
                }
            }
            Xmlknoten *t = lauf->anhaengen(std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, T));
            // Without this attribute Word drops blanks at the start and end of the text.
            t->setzeAttribut(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            t->setzeElementtext(wert);
            // The pointer stays good when the run moves into the paragraph below, since only the
            // ownership of the node changes hands.
            m_geaendert << t;
            // Directly behind the start mark, so the text already in the bookmark stays and
            // follows the value. When two values go to the same bookmark, the later one therefore
            // stands in front of the earlier.
            eltern->einfuegen(marke->index() + 1, std::move(lauf));
            umbruecheSetzen();
            return true;
        }
        return false;
    }

private:
    // The texts of the paragraph's own runs (not those of a text box inside it).
    int absatzfuellen(Xmlknoten *absatz, const QHash<QString, QString> &werte)
    {
        QVector<Xmlknoten *> texte;
        absatz->sammeln(T, texte, P);
        if (texte.isEmpty())
            return 0;
        // The texts are searched as one string, with the start of each piece noted. The pieces
        // "Hallo <na" and "me>!" give "Hallo <name>!" with the starts 0 and 9; the placeholder
        // then runs from 6 to 11.
        QStringList teile;
        QString ganz;
        QVector<qsizetype> anfang;
        for (Xmlknoten *t : texte) {
            anfang << ganz.size();
            teile << t->elementtext();
            ganz += teile.last();
        }
        struct Treffer
        {
            qsizetype von, bis;   // "<" and ">"
            QString wert;
        };
        QVector<Treffer> treffer;
        // After a hit the search goes on behind its ">", after a miss at the next "<", even one
        // inside the text just tried. So "<<name>" first tries "<name" in vain, then finds "name"
        // and keeps the first "<". Without a ">" behind the current "<" there is none for later
        // ones either, so the loop may end.
        for (qsizetype i = ganz.indexOf(QLatin1Char('<')); i >= 0;) {
            const qsizetype zu = ganz.indexOf(QLatin1Char('>'), i + 1);
            if (zu < 0)
                break;
            const auto gefunden = werte.constFind(KleinAZ(ganz.mid(i + 1, zu - i - 1)));
            if (gefunden != werte.constEnd()) {
                treffer.append({i, zu, *gefunden});
                i = ganz.indexOf(QLatin1Char('<'), zu + 1);
            } else {
                i = ganz.indexOf(QLatin1Char('<'), i + 1);
            }
        }
        // Index of the piece that holds a position of the joined text, found by walking back from
        // the last piece. With the starts 0 and 9, position 11 lies in piece 1 and position 6 in
        // piece 0.
        const auto teilVon = [&](qsizetype position) {
            int k = int(anfang.size()) - 1;
            while (k > 0 && (anfang[k] > position || teile[k].isEmpty()))
                --k;
            return k;
        };
        // From the back, so that the positions of earlier placeholders stay.
        for (int n = int(treffer.size()) - 1; n >= 0; --n) {
            const Treffer &tr = treffer[n];
            const int erster = teilVon(tr.von);
            const int letzter = teilVon(tr.bis);
            // Positions in the joined text become positions in the piece: with the starts 0 and 9,
            // "<" at 6 stays 6 in piece 0 and ">" at 11 becomes 2 in piece 1.
            const qsizetype a = tr.von - anfang[erster];
            const qsizetype b = tr.bis - anfang[letzter];
            if (erster == letzter) {
                teile[erster] = teile[erster].left(a) + tr.wert + teile[erster].mid(b + 1);
            } else {
                // The last piece keeps only what follows the ">", the pieces between lose
                // everything, and the first keeps what precedes the "<" and takes the value.
                // "Hallo <na" and "me>!" become "Hallo " with the value, and "!".
                teile[letzter] = teile[letzter].mid(b + 1);
                for (int k = erster + 1; k < letzter; ++k)
                    teile[k].clear();
                teile[erster] = teile[erster].left(a) + tr.wert;
            }
            // Emptied pieces are noted too, or their old text would stay in the tree. The set lets
            // a piece touched by several placeholders be written and queued only once.
            for (int k = erster; k <= letzter; ++k)
                m_zuSchreiben.insert(k);
        }
        // Texts without a placeholder are not written, so their elements keep their attributes as
        // they were.
        for (int k : std::as_const(m_zuSchreiben)) {
            texte[k]->setzeElementtext(teile[k]);
            texte[k]->setzeAttribut(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            m_geaendert << texte[k];
        }
        m_zuSchreiben.clear();
        return int(treffer.size());
    }

    // Line breaks and new paragraphs for the CR, LF and VT of inserted values.
    void umbruecheSetzen()
    {
        // Works until no element is left, because absatzteilen puts both halves back. Each split
        // uses up one CR, so the loop ends: "A CR B CR C" becomes "A" and "B CR C", then "B" and
        // "C", three paragraphs in all.
        while (!m_geaendert.isEmpty()) {
            Xmlknoten *t = m_geaendert.takeLast();
            const QString text = t->elementtext();
            const qsizetype cr = text.indexOf(kCR);
            // Run and paragraph are asked for only now, as an earlier split may have moved this
            // element into a new run or paragraph.
            Xmlknoten *lauf = t->eltern();
            Xmlknoten *absatz = lauf ? lauf->eltern() : nullptr;
            // A paragraph is split only when the text sits in a run directly inside it. Elsewhere,
            // as for a run inside a hyperlink, the CR falls through to zeilenumbrueche and becomes
            // a line break.
            if (cr >= 0 && lauf && lauf->istElement(R) && absatz && absatz->istElement(P) && absatz->eltern()) {
                absatzteilen(t, lauf, absatz, text.left(cr), text.mid(cr + 1));
                continue;
            }
            zeilenumbrueche(t, lauf);
        }
    }

    // Splits the paragraph at the CR. What follows the text in its run moves to the new run, and
    // what follows the run moves to the new paragraph: a paragraph of X, "a CR b" and Y becomes X,
    // "a" and then "b", Y.
    void absatzteilen(Xmlknoten *t, Xmlknoten *lauf, Xmlknoten *absatz, const QString &vorher, const QString &nachher)
    {
        t->setzeElementtext(vorher);
        m_geaendert << t;   // the part before may still hold line feeds
        auto neuerLauf = std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, R);
        // The format is copied before the text is added, since Word expects the run properties as
        // the first child; the same holds for the paragraph properties below.
        if (const Xmlknoten *format = lauf->kindelement(RPR))
            neuerLauf->anhaengen(format->kopie());
        Xmlknoten *neuT = neuerLauf->anhaengen(std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, T));
        neuT->setzeAttribut(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        neuT->setzeElementtext(nachher);
        m_geaendert << neuT;
        // The index stays fixed during the loop: each child taken out lets the next one move up to
        // this place, which keeps their order.
        const int nachT = t->index() + 1;
        while (int(lauf->kinder().size()) > nachT)
            neuerLauf->anhaengen(lauf->herausnehmen(nachT));
        auto neuerAbsatz = std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, P);
        if (const Xmlknoten *format = absatz->kindelement(PPR))
            neuerAbsatz->anhaengen(format->kopie());
        neuerAbsatz->anhaengen(std::move(neuerLauf));
        const int nachLauf = lauf->index() + 1;
        while (int(absatz->kinder().size()) > nachLauf)
            neuerAbsatz->anhaengen(absatz->herausnehmen(nachLauf));
        // The insertion comes directly behind the old paragraph, so the parts of a value with
        // several CR stay in order however the work list is walked.
        absatz->eltern()->einfuegen(absatz->index() + 1, std::move(neuerAbsatz));
    }

    // Turns each remaining break character into a break element followed by a new text element in
    // the same run. "a LF LF b" gives "a", a break, an empty text, a break and "b".
    void zeilenumbrueche(Xmlknoten *t, Xmlknoten *lauf)
    {
        QString text = t->elementtext();
        text.replace(kCR, kLF).replace(kVT, kLF);
        if (!text.contains(kLF) || !lauf)
            return;
        const QStringList zeilen = text.split(kLF);
        t->setzeElementtext(zeilen.first());
        // Counts up with each insertion, so that breaks and texts line up behind the first line
        // and in front of what already followed in the run.
        int position = t->index() + 1;
        for (qsizetype i = 1; i < zeilen.size(); ++i) {
            lauf->einfuegen(position++, std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, BR));
            Xmlknoten *neu = lauf->einfuegen(position++, std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, T));
            neu->setzeAttribut(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            neu->setzeElementtext(zeilen.at(i));
        }
    }

    Xmldokument &m_dok;
    QString P, R, T, BR, PPR, RPR, BOOKMARK, NAME;
    // Not owned: the nodes belong to the tree of m_dok.
    QVector<Xmlknoten *> m_geaendert;
    // Indexes into the texts of the paragraph in work; absatzfuellen clears it at its end, as they
    // mean nothing for the next paragraph.
    QSet<int> m_zuSchreiben;
};

// Reads the template, lets `fuellen` work on each text part and writes the document.
template<typename F>
bool dokumentbearbeiten(const QString &vorlage, const QString &ziel, QString *fehler, F fuellen)
{
    QVector<Zipteil> teile;
    if (!Zipdateilesen(vorlage, teile, fehler))
        return false;
    // Holds pointers into teile, so no part may be added or removed until the trees are written
    // back.
    std::vector<std::pair<Zipteil *, std::unique_ptr<Xmldokument>>> dokumente;
    for (Zipteil &teil : teile) {
        if (!textteil(teil.name))
            continue;
        auto dok = std::make_unique<Xmldokument>();
        // One text part that cannot be parsed ends the whole job before anything is written.
        if (!dok->lesen(teil.daten, fehler))
            return false;
        // The body first, so that mandatory bookmarks are looked for there first.
        if (teil.name == u"word/document.xml")
            dokumente.insert(dokumente.begin(), {&teil, std::move(dok)});
        else
            dokumente.emplace_back(&teil, std::move(dok));
    }
    QVector<Xmldokument *> liste;
    for (auto &d : dokumente)
        liste << d.second.get();
    // fuellen has no way to report a failure: whatever it has done by its return is written.
    fuellen(liste);
    for (auto &d : dokumente)
        d.first->daten = d.second->schreiben();
    inhaltstypAnpassen(teile);
    return Zipdateischreiben(ziel, teile, fehler);
}

} // namespace

int Wordplatzhalterfuellen(const QString &vorlage, const QString &ziel, const QVector<TTupel> &felder,
                           QString *fehler)
{
    QHash<QString, QString> werte;
    // The names are folded with KleinAZ here and in absatzfuellen alike, or the lookup would miss.
    // Cleaning once here serves every place where the value is used.
    for (const TTupel &feld : felder)
        if (!feld.name.isEmpty() && !werte.contains(KleinAZ(feld.name)))
            werte.insert(KleinAZ(feld.name), wertbereinigen(feld.wert));
    int ersetzt = 0;
    const bool ok = dokumentbearbeiten(vorlage, ziel, fehler, [&](const QVector<Xmldokument *> &dokumente) {
        for (Xmldokument *dok : dokumente)
            ersetzt += Teilfueller(*dok).platzhalter(werte);
    });
    return ok ? ersetzt : -1;
}

int Wordtextmarkenfuellen(const QString &vorlage, const QString &ziel, const QVector<Wordtextmarke> &marken,
                          QString *fehler)
{
    int gefuellt = 0;
    const bool ok = dokumentbearbeiten(vorlage, ziel, fehler, [&](const QVector<Xmldokument *> &dokumente) {
        for (const Wordtextmarke &marke : marken) {
            // Comes before the search, so a mandatory bookmark with an empty value is not looked
            // for and does not end the filling unless auchLeer is set.
            if (marke.wert.isEmpty() && !marke.auchLeer)
                continue;
            bool gefunden = false;
            // Stops at the first part that has the bookmark, so a value is inserted only once even
            // when a header holds the same name.
            for (Xmldokument *dok : dokumente)
                if ((gefunden = Teilfueller(*dok).textmarke(marke.name, wertbereinigen(marke.wert))))
                    break;
            // A missing mandatory bookmark leaves only the lambda: the values inserted so far are
            // still written, and the result is their count, not -1.
            if (gefunden)
                ++gefuellt;
            else if (marke.pflicht)
                return;
        }
    });
    return ok ? gefuellt : -1;
}
