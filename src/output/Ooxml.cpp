/*
 * Reads an XML part into a tree of nodes, lets callers search and change that tree, and turns it
 * back into bytes. Reading hangs everything under a nameless container node, so comments and
 * processing instructions beside the root element survive as its siblings. A node owns its
 * children through unique_ptr and knows its parent by a plain pointer, which is set in einfuegen
 * and cleared in herausnehmen; other changes to the tree go through these two. On writing, texts
 * and attribute values pass through Xmltext first.
 */
#include "output/Ooxml.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

void Xmlknoten::setzeAttribut(const QString &name, const QString &wert)
{
    // An existing attribute is replaced at its place, so the order read from the document is kept;
    // a new name goes to the end.
    for (QXmlStreamAttribute &a : attribute)
        if (a.qualifiedName() == name) {
            a = QXmlStreamAttribute(name, wert);
            return;
        }
    attribute.append(name, wert);
}

int Xmlknoten::index() const
{
    // The position is searched among the siblings on each call, so calling this in a loop over
    // many siblings costs quadratic time.
    if (!m_eltern)
        return -1;
    for (size_t i = 0; i < m_eltern->m_kinder.size(); ++i)
        if (m_eltern->m_kinder[i].get() == this)
            return int(i);
    return -1;
}

Xmlknoten *Xmlknoten::anhaengen(std::unique_ptr<Xmlknoten> kind) { return einfuegen(int(m_kinder.size()), std::move(kind)); }

Xmlknoten *Xmlknoten::einfuegen(int position, std::unique_ptr<Xmlknoten> kind)
{
    // The parent and the plain pointer are taken before the move, because `kind` is null
    // afterwards.
    kind->m_eltern = this;
    Xmlknoten *zeiger = kind.get();
    // The position is clamped: with three children, -1 inserts at the front and 99 at the end.
    m_kinder.insert(m_kinder.begin() + qBound(0, position, int(m_kinder.size())), std::move(kind));
    return zeiger;
}

std::unique_ptr<Xmlknoten> Xmlknoten::herausnehmen(int position)
{
    // `position` must name an existing child; it is not checked. Moving the pointer out first
    // leaves an empty slot for erase, so the node itself survives and now belongs to the caller.
    std::unique_ptr<Xmlknoten> kind = std::move(m_kinder[size_t(position)]);
    m_kinder.erase(m_kinder.begin() + position);
    kind->m_eltern = nullptr;
    return kind;
}

std::unique_ptr<Xmlknoten> Xmlknoten::kopie() const
{
    // The copy is deep but has no parent until it is inserted somewhere; its descendants get
    // theirs through anhaengen.
    auto neu = std::make_unique<Xmlknoten>(m_art, m_name);
    neu->text = text;
    neu->attribute = attribute;
    for (const auto &kind : m_kinder)
        neu->anhaengen(kind->kopie());
    return neu;
}

QString Xmlknoten::elementtext() const
{
    QString t;
    for (const auto &kind : m_kinder)
        if (kind->m_art == Art::Text || kind->m_art == Art::CData)
            t += kind->text;
    return t;
}

void Xmlknoten::setzeElementtext(const QString &neu)
{
    // Backwards, since removing a child shifts the ones behind it. The returned nodes are dropped
    // here and thereby destroyed, so pointers to the old text nodes become invalid.
    for (int i = int(m_kinder.size()) - 1; i >= 0; --i)
        if (m_kinder[size_t(i)]->m_art == Art::Text || m_kinder[size_t(i)]->m_art == Art::CData)
            herausnehmen(i);
    // The new text stands before the remaining child elements. Even an empty text adds a node, so
    // the element is then written with a start and an end tag.
    auto knoten = std::make_unique<Xmlknoten>(Art::Text);
    knoten->text = neu;
    einfuegen(0, std::move(knoten));
}

Xmlknoten *Xmlknoten::kindelement(const QString &name) const
{
    for (const auto &kind : m_kinder)
        if (kind->istElement(name))
            return kind.get();
    return nullptr;
}

void Xmlknoten::sammeln(const QString &name, QVector<Xmlknoten *> &gefunden, const QString &nichtIn)
{
    // Hits are appended without clearing `gefunden`, and the node the search starts from is not
    // tested itself.
    for (const auto &kind : m_kinder) {
        if (kind->m_art != Art::Element)
            continue;
        if (kind->m_name == name)
            gefunden.append(kind.get());
        // The match is taken before this check: with "w:p" as both `name` and `nichtIn`, the outer
        // paragraphs are found but not those nested inside them.
        if (!nichtIn.isEmpty() && kind->m_name == nichtIn)
            continue;
        kind->sammeln(name, gefunden, nichtIn);
    }
}

namespace {
// Office documents nest a few dozen elements deep (tables in tables in text
// boxes); the tree's walks recurse, so a deeper file is refused.
constexpr int kTiefeHoechstens = 1000;
} // namespace

bool Xmldokument::lesen(const QByteArray &xml, QString *fehler)
{
    m_dokument = std::make_unique<Xmlknoten>(Xmlknoten::Art::Element);
    QXmlStreamReader r(xml);
    // Without namespace processing, names keep their prefix and xmlns declarations stay ordinary
    // attributes, which praefix() and an unchanged write-back depend on.
    r.setNamespaceProcessing(false);
    Xmlknoten *aktuell = m_dokument.get();
    int tiefe = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The root is level 1, so level 1001 is the first to be refused. The partial tree is
            // dropped, and wurzel() then gives nullptr.
            if (++tiefe > kTiefeHoechstens) {
                m_dokument.reset();
                if (fehler)
                    *fehler = QStringLiteral("Das Dokument ist zu tief verschachtelt (mehr als %1 Ebenen).")
                                  .arg(kTiefeHoechstens);
                return false;
            }
            auto e = std::make_unique<Xmlknoten>(Xmlknoten::Art::Element, r.qualifiedName().toString());
            e->attribute = r.attributes();
            aktuell = aktuell->anhaengen(std::move(e));
            break;
        }
        case QXmlStreamReader::EndElement:
            // An end tag without its start tag makes the reader report an error instead, so
            // `aktuell` cannot climb above the container.
            aktuell = aktuell->eltern();
            --tiefe;
            break;
        case QXmlStreamReader::Characters: {
            // Text outside the root (the line break after the declaration) is not kept.
            if (aktuell == m_dokument.get())
                break;
            auto t = std::make_unique<Xmlknoten>(r.isCDATA() ? Xmlknoten::Art::CData : Xmlknoten::Art::Text);
            t->text = r.text().toString();
            aktuell->anhaengen(std::move(t));
            break;
        }
        case QXmlStreamReader::Comment: {
            auto k = std::make_unique<Xmlknoten>(Xmlknoten::Art::Kommentar);
            k->text = r.text().toString();
            aktuell->anhaengen(std::move(k));
            break;
        }
        case QXmlStreamReader::ProcessingInstruction: {
            auto a = std::make_unique<Xmlknoten>(Xmlknoten::Art::Anweisung, r.processingInstructionTarget().toString());
            a->text = r.processingInstructionData().toString();
            aktuell->anhaengen(std::move(a));
            break;
        }
        default: break;
        }
    }
    // An XML error also ends the loop above, so it shows up only here.
    if (r.hasError() || !wurzel()) {
        if (fehler)
            *fehler = QStringLiteral("Das Dokument enthält fehlerhaftes XML (%1).").arg(r.errorString());
        m_dokument.reset();
        return false;
    }
    return true;
}

Xmlknoten *Xmldokument::wurzel() const
{
    if (!m_dokument)
        return nullptr;
    for (const auto &kind : m_dokument->kinder())
        if (kind->art() == Xmlknoten::Art::Element)
            return kind.get();
    return nullptr;
}

QString Xmltext(const QString &text)
{
    const auto erlaubt = [](char16_t c) { return c >= 0x20 ? c < 0xFFFE : c == 0x9 || c == 0xA || c == 0xD; };
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode()))
            ++i;
        else if (QChar::isSurrogate(c) || !erlaubt(c))
            break;
    }
    // Text without anything to change is returned as it is, with no new string built.
    if (i == text.size())
        return text;
    // The first `i` units are known to be valid. For "a", U+0001, "b" the scan stops at 1, and the
    // loop skips the control character and gives "ab".
    QString gueltig = text.left(i);
    gueltig.reserve(text.size());
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            gueltig += text.at(i);
            gueltig += text.at(++i);
        } else if (QChar::isSurrogate(c)) {
            gueltig += QChar(QChar::ReplacementCharacter);
        } else if (erlaubt(c)) {
            gueltig += text.at(i);
        }
    }
    return gueltig;
}

namespace {
void schreibeKnoten(QXmlStreamWriter &w, const Xmlknoten &k)
{
    switch (k.art()) {
    case Xmlknoten::Art::Element:
        // The kind of tag is settled before the attributes, because the writer takes attributes
        // only directly after it. An empty element needs no writeEndElement, hence the early
        // return.
        if (k.kinder().empty())
            w.writeEmptyElement(k.name());
        else
            w.writeStartElement(k.name());
        for (const QXmlStreamAttribute &a : k.attribute)
            w.writeAttribute(a.qualifiedName().toString(), Xmltext(a.value().toString()));
        if (k.kinder().empty())
            return;
        for (const auto &kind : k.kinder())
            schreibeKnoten(w, *kind);
        w.writeEndElement();
        return;
    case Xmlknoten::Art::Text: w.writeCharacters(Xmltext(k.text)); return;
    case Xmlknoten::Art::CData: w.writeCDATA(Xmltext(k.text)); return;
    case Xmlknoten::Art::Kommentar: w.writeComment(Xmltext(k.text)); return;
    case Xmlknoten::Art::Anweisung: w.writeProcessingInstruction(k.name(), Xmltext(k.text)); return;
    }
}
} // namespace

QByteArray Xmldokument::schreiben() const
{
    QByteArray aus;
    if (!m_dokument)
        return aus;
    QXmlStreamWriter w(&aus);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    // writeStartDocument has already put out the declaration; a node named "xml" would add a
    // second one.
    for (const auto &kind : m_dokument->kinder())
        if (!(kind->art() == Xmlknoten::Art::Anweisung && kind->name() == u"xml"))
            schreibeKnoten(w, *kind);
    w.writeEndDocument();
    return aus;
}

QString Xmldokument::praefix(const QString &namensraum, const QString &standard) const
{
    // "xmlns:w" gives "w". A default namespace, declared as plain "xmlns", has no prefix and does
    // not count.
    if (Xmlknoten *w = wurzel())
        for (const QXmlStreamAttribute &a : w->attribute)
            if (a.value() == namensraum && a.qualifiedName().startsWith(QStringLiteral("xmlns:")))
                return a.qualifiedName().mid(6).toString();
    return standard;
}
