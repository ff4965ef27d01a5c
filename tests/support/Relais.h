#pragma once
// A small TCP relay between a MariaDB client and its server, for tests of
// lost connections. It runs its own thread, since the client blocks while it
// waits for the server. It can drop every connection, refuse new ones (a
// server that is down), and pass one statement on to the server but swallow
// its reply and drop the connection (a reply lost after the server did the work),
// or answer one statement itself with an error that the server never sent.

#include <QString>
#include <QThread>

#include <atomic>

class QObject;

class Relais : public QThread
{
public:
    Relais(const QString &zielHost, quint16 zielPort);
    ~Relais() override;

    // The local port the clients connect to.
    quint16 port() const { return m_port; }
    // "127.0.0.1:<port>", as the connection settings name a server.
    QString server() const;

    // The next statement any client sends reaches the server; its reply is
    // thrown away and that client's connection dropped.
    void antwortVerlieren() { m_scharf = true; }
    // The next statement any client sends never reaches the server; the relay
    // answers it with the server error of that number (the connection stays).
    void fehlerAntworten(int code) { m_fehlercode = code; }
    // Drops every open connection now.
    void alleTrennen();
    // False: new connections are closed at once, as by a stopped server.
    void annehmen(bool ja) { m_annehmen = ja; }
    // How many replies were swallowed so far.
    int verloreneAntworten() const { return m_verloren; }

protected:
    void run() override;

private:
    void verbindungAnnehmen();

    QString m_zielHost;
    quint16 m_zielPort;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_scharf{false};
    std::atomic<bool> m_annehmen{true};
    std::atomic<int> m_verloren{0};
    std::atomic<int> m_fehlercode{0};
    QObject *m_kontext = nullptr;   // lives in the relay's thread
};
