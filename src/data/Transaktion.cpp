/*
 * Forwards begin, commit and rollback to the connection; a commit that throws leaves m_offen set,
 * so the destructor still discards.
 */
#include "data/Transaktion.h"

#include "data/Verbindung.h"

Transaktion::Transaktion(Verbindung &verbindung) : m_verbindung(verbindung)
{
    m_verbindung.transaktionBeginnen();
}

Transaktion::~Transaktion()
{
    if (m_offen)
        m_verbindung.transaktionVerwerfen();
}

void Transaktion::abschliessen()
{
    m_verbindung.transaktionAbschliessen();
    m_offen = false;
}
