#pragma once
// The XML parts of OOXML documents as a small tree that keeps everything it
// read (names with their prefixes, namespace declarations, attributes in
// order, whitespace-only text), so that a document written back differs only
// where it was changed. QDomDocument of Qt 6.4 drops whitespace-only text,
// which in a Word document are the blanks between words.

#include <QString>
#include <QVector>
#include <QXmlStreamAttributes>

#include <memory>
#include <vector>

class QByteArray;

// The text as XML 1.0 may hold it: a lone UTF-16 surrogate becomes U+FFFD,
// control characters other than tab, line feed and carriage return, U+FFFE
// and U+FFFF are left out.
QString Xmltext(const QString &text);

class Xmlknoten
{
public:
    enum class Art { Element, Text, Kommentar, Anweisung, CData };

    explicit Xmlknoten(Art art, const QString &name = {}) : m_art(art), m_name(name) {}

    Art art() const { return m_art; }
    bool istElement(const QString &name) const { return m_art == Art::Element && m_name == name; }
    // Qualified name of an element ("w:p"), target of a processing instruction.
    const QString &name() const { return m_name; }
    // Text of a text, comment, CDATA node; data of a processing instruction.
    QString text;
    QXmlStreamAttributes attribute;

    QString attributwert(const QString &name) const { return attribute.value(name).toString(); }
    void setzeAttribut(const QString &name, const QString &wert);

    Xmlknoten *eltern() const { return m_eltern; }
    const std::vector<std::unique_ptr<Xmlknoten>> &kinder() const { return m_kinder; }
    int index() const;   // position among the parent's children, -1 without parent

    Xmlknoten *anhaengen(std::unique_ptr<Xmlknoten> kind);
    Xmlknoten *einfuegen(int position, std::unique_ptr<Xmlknoten> kind);
    std::unique_ptr<Xmlknoten> herausnehmen(int position);
    std::unique_ptr<Xmlknoten> kopie() const;

    // The text of an element: the concatenation of its text children.
    QString elementtext() const;
    void setzeElementtext(const QString &text);

    // The first child element of that name, or nullptr.
    Xmlknoten *kindelement(const QString &name) const;
    // Every descendant element of that name, in document order; with
    // `nichtIn`, elements below a descendant of that name are left out.
    void sammeln(const QString &name, QVector<Xmlknoten *> &gefunden, const QString &nichtIn = {});

private:
    Art m_art;
    QString m_name;
    Xmlknoten *m_eltern = nullptr;
    std::vector<std::unique_ptr<Xmlknoten>> m_kinder;
};

class Xmldokument
{
public:
    // False with a German reason for XML that is not well-formed or nests
    // more than 1000 elements deep.
    bool lesen(const QByteArray &xml, QString *fehler = nullptr);
    // Texts and attribute values are written as Xmltext makes them.
    QByteArray schreiben() const;
    Xmlknoten *wurzel() const;
    // The prefix bound to a namespace on the root element ("w" for
    // WordprocessingML); `standard` when none is declared.
    QString praefix(const QString &namensraum, const QString &standard) const;

private:
    // An element without name that holds the root and the nodes around it.
    std::unique_ptr<Xmlknoten> m_dokument;
};
