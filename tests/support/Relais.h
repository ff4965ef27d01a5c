#pragma once
// A small TCP relay between a MariaDB client and its server, for tests of
// lost connections. It runs its own thread, since the client blocks while it
// waits for the server. It can drop every connection, refuse new ones (a
// server that is down), and disturb one statement: pass it on to the server
// but swallow its reply and drop the connection (a reply lost after the
// server did the work), drop the connection before the statement reaches the
// server, or answer it itself with an error that the server never sent. It
// counts the statements that pass, so that a test can disturb the k-th
// statement of a routine.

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

    enum class Stoerung {
        AntwortVerlieren,   // the statement reaches the server; its reply is thrown away and the connection dropped
        Trennen,            // the connection is dropped before the statement reaches the server
        Fehler,             // the relay answers with a server error (the connection stays)
    };
    // Disturbs the k-th statement (from 1) that any client sends from now on;
    // `code` is the error number of Stoerung::Fehler.
    void stoeren(Stoerung art, int k = 1, int code = 0);
    // The next statement: its reply is lost, or the relay answers with the error.
    void antwortVerlieren() { stoeren(Stoerung::AntwortVerlieren); }
    void fehlerAntworten(int code) { stoeren(Stoerung::Fehler, 1, code); }
    // Lets the statements pass undisturbed again.
    void nichtStoeren() { m_ziel = 0; }
    // How many statements all clients sent so far.
    int anweisungen() const { return m_anweisungen; }
    // Drops every open connection now.
    void alleTrennen();
    // False: new connections are closed at once, as by a stopped server.
    void annehmen(bool ja) { m_annehmen = ja; }
    // How many replies were swallowed so far.
    int verloreneAntworten() const { return m_verloren; }

protected:
    void run() override;

private:
    friend class RelaisPaar;

    QString m_zielHost;
    quint16 m_zielPort;
    std::atomic<quint16> m_port{0};
    std::atomic<bool> m_annehmen{true};
    std::atomic<int> m_verloren{0};
    std::atomic<int> m_anweisungen{0};
    std::atomic<int> m_ziel{0};         // the number of the statement to disturb; 0: none
    std::atomic<Stoerung> m_art{Stoerung::AntwortVerlieren};
    std::atomic<int> m_fehlercode{0};
    QObject *m_kontext = nullptr;   // lives in the relay's thread
};
