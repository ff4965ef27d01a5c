/*
 * Passes bytes between each client and the server, cutting only the client's side into packets so
 * that statements can be counted. run() listens in the relay's thread and makes a RelaisPaar for
 * each accepted client; the pair forwards, swallows or answers in the same thread. The test's
 * thread steers this through atomic members: stoeren() sets the number of a coming statement, and
 * the pair whose statement reaches it carries out the disturbance.
 */
#include "Relais.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

// One client and its connection to the server. MariaDB packets are a 3-byte
// length, a sequence number and the payload; a command packet has sequence 0
// and begins with the command byte.
class RelaisPaar : public QObject
{
public:
    RelaisPaar(QTcpSocket *client, Relais *relais, QObject *eltern)
        : QObject(eltern), m_client(client), m_server(new QTcpSocket(this)), m_relais(relais)
    {
        // The accepted socket belongs to the listening server at first; now it is deleted with its
        // pair.
        m_client->setParent(this);
        connect(m_client, &QTcpSocket::readyRead, this, [this] { vomClient(); });
        connect(m_server, &QTcpSocket::readyRead, this, [this] { vomServer(); });
        connect(m_client, &QTcpSocket::disconnected, this, [this] { beenden(); });
        connect(m_server, &QTcpSocket::disconnected, this, [this] { beenden(); });
        // A connection that could not be made gives an error but no disconnected signal, so the
        // client would otherwise wait on.
        connect(m_server, &QTcpSocket::errorOccurred, this, [this] { beenden(); });
        // Small packets go at once, as between client and server without the relay.
        m_client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(m_server, &QTcpSocket::connected, this,
                [this] { m_server->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        m_server->connectToHost(relais->m_zielHost, relais->m_zielPort);
    }

    void beenden()
    {
        if (m_beendet)
            return;
        // Set before the aborts, because abort() emits disconnected and so calls this method
        // again.
        m_beendet = true;
        m_client->abort();
        m_server->abort();
        deleteLater();
    }

private:
    void vomClient()
    {
        m_eingang += m_client->readAll();
        // A read may bring part of a packet or several at once. A header of 05 00 00 00 means 5
        // bytes of payload, so the packet waits in m_eingang until 9 bytes are there. Dropping the
        // connection ends the loop and leaves the rest unsent.
        while (!m_beendet && m_eingang.size() >= 4) {
            const auto *b = reinterpret_cast<const unsigned char *>(m_eingang.constData());
            const qsizetype laenge = b[0] | (b[1] << 8) | (b[2] << 16);
            if (m_eingang.size() < 4 + laenge)
                break;
            const bool befehl = b[3] == 0 && laenge >= 1;
            const unsigned char art = befehl ? b[4] : 0;
            // COM_QUERY and COM_STMT_EXECUTE run a statement.
            const bool anweisung = befehl && (art == 0x03 || art == 0x17);
            const QByteArray paket = m_eingang.left(4 + laenge);
            m_eingang.remove(0, 4 + laenge);
            // The counter is shared by all pairs and rises for statements only. It is at least 1
            // here, so a target of 0 matches nothing.
            const bool gestoert = anweisung && ++m_relais->m_anweisungen == m_relais->m_ziel;
            if (!gestoert) {
                m_server->write(paket);
                continue;
            }
            // Cleared at once, so one call of stoeren() disturbs one statement.
            m_relais->m_ziel = 0;
            switch (m_relais->m_art.load()) {
            case Relais::Stoerung::AntwortVerlieren:
                m_verschlucken = true;
                m_server->write(paket);
                break;
            case Relais::Stoerung::Trennen:
                beenden();
                break;
            case Relais::Stoerung::Fehler:
                fehlerSenden(m_relais->m_fehlercode);
                break;
            }
        }
    }

    // An error packet in reply to a command: 0xff, the code, "#", the SQL state, the text.
    void fehlerSenden(int code)
    {
        QByteArray nutzlast;
        nutzlast += char(0xff);
        // Numbers go low byte first: code 1213 is 0x04bd and is sent as bd 04.
        nutzlast += char(code & 0xff);
        nutzlast += char((code >> 8) & 0xff);
        nutzlast += "#HY000";
        nutzlast += "Error injected by the test relay";
        QByteArray paket;
        paket += char(nutzlast.size() & 0xff);
        paket += char((nutzlast.size() >> 8) & 0xff);
        paket += char((nutzlast.size() >> 16) & 0xff);
        // The command had sequence number 0, so its reply carries 1.
        paket += char(1);
        m_client->write(paket + nutzlast);
    }

    void vomServer()
    {
        const QByteArray daten = m_server->readAll();
        if (m_verschlucken) {
            // The server has done the work and answered: the answer never arrives.
            ++m_relais->m_verloren;
            beenden();
            return;
        }
        m_client->write(daten);
    }

    QTcpSocket *m_client;
    QTcpSocket *m_server;
    Relais *m_relais;
    QByteArray m_eingang;
    bool m_verschlucken = false;
    bool m_beendet = false;
};

Relais::Relais(const QString &zielHost, quint16 zielPort) : m_zielHost(zielHost), m_zielPort(zielPort)
{
    start();
    // Waits until clients can connect; if listening fails, run() returns and the port stays 0.
    while (m_port == 0 && isRunning())
        QThread::msleep(5);
}

Relais::~Relais()
{
    quit();
    // The thread uses the members, so it must have ended before they are destroyed.
    wait();
}

void Relais::stoeren(Stoerung art, int k, int code)
{
    m_art = art;
    m_fehlercode = code;
    // Written last, so the relay's thread finds kind and code in place when the number matches.
    // After 7 statements, k = 1 aims at the 8th.
    m_ziel = m_anweisungen + k;
}

QString Relais::server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port.load()); }

void Relais::run()
{
    // Made here so that it lives in the relay's thread. The Relais object itself belongs to the
    // thread that created it, and slots bound to it would run there.
    QObject kontext;
    QTcpServer lauscher;
    m_kontext = &kontext;
    QObject::connect(&lauscher, &QTcpServer::newConnection, &kontext, [this, &lauscher, &kontext] {
        while (QTcpSocket *client = lauscher.nextPendingConnection()) {
            if (!m_annehmen) {
                client->abort();
                client->deleteLater();
                continue;
            }
            new RelaisPaar(client, this, &kontext);
        }
    });
    if (!lauscher.listen(QHostAddress::LocalHost, 0))
        return;
    // Set once context and listener are ready, since the waiting constructor takes it as the
    // signal to go on.
    m_port = lauscher.serverPort();
    exec();
    m_kontext = nullptr;
}

void Relais::alleTrennen()
{
    // Returns after the connections are dropped. Calling it from the relay's own thread would
    // deadlock. beenden() deletes its pair later, so the list of children does not change during
    // the loop.
    QMetaObject::invokeMethod(
        m_kontext,
        [this] {
            for (QObject *kind : m_kontext->children())
                static_cast<RelaisPaar *>(kind)->beenden();
        },
        Qt::BlockingQueuedConnection);
}
