#pragma once
// A transaction on a connection for the length of a block: begun when made,
// committed by abschliessen(), rolled back when the block is left otherwise
// (an exception or an early return), so that changes that belong together are
// written together or not at all.

class Verbindung;

class Transaktion
{
public:
    explicit Transaktion(Verbindung &verbindung);
    ~Transaktion();
    Transaktion(const Transaktion &) = delete;
    Transaktion &operator=(const Transaktion &) = delete;

    void abschliessen();

private:
    Verbindung &m_verbindung;
    bool m_offen = true;
};
