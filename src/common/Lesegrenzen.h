#pragma once
// Readers of text from outside (distribution-list conditions typed or read
// from "verteilerlisten.ini", filter texts, files) that descend into nested
// parts by recursion go no deeper than kLesetiefe levels: a deeper text is
// refused with a German message instead of running out of stack. SQLite's
// parser refuses a condition nested about 90 deep, and the lists wrap a
// condition in a few levels of their own; the office's texts nest a handful.

#include <QString>

#include <stdexcept>

constexpr int kLesetiefe = 50;

// A text nested deeper than the reader takes; what() is the German message.
class Zutiefverschachtelt : public std::runtime_error
{
public:
    explicit Zutiefverschachtelt(const QString &was);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// One level of a recursive reader for the length of a block: `tiefe` is the
// reader's own counter; `was` names the text in the message ("Die Bedingung").
class Leseebene
{
public:
    Leseebene(int &tiefe, const QString &was);
    ~Leseebene() { --m_tiefe; }
    Leseebene(const Leseebene &) = delete;
    Leseebene &operator=(const Leseebene &) = delete;

private:
    int &m_tiefe;
};
