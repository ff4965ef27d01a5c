#include "Relais.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
// One client and its connection to the server. MariaDB packets are a 3-byte
// length, a sequence number and the payload; a command packet has sequence 0
// and begins with the command byte.
class Paar : public QObject
{
public:
    Paar(QTcpSocket *client, const QString &host, quint16 port, std::atomic<bool> *scharf,
         std::atomic<int> *verloren, std::atomic<int> *fehlercode, QObject *eltern)
        : QObject(eltern), m_client(client), m_server(new QTcpSocket(this)), m_scharf(scharf),
          m_verloren(verloren), m_fehlercode(fehlercode)
    {
        m_client->setParent(this);
        connect(m_client, &QTcpSocket::readyRead, this, [this] { vomClient(); });
        connect(m_server, &QTcpSocket::readyRead, this, [this] { vomServer(); });
        connect(m_client, &QTcpSocket::disconnected, this, [this] { beenden(); });
        connect(m_server, &QTcpSocket::disconnected, this, [this] { beenden(); });
        connect(m_server, &QTcpSocket::errorOccurred, this, [this] { beenden(); });
        m_server->connectToHost(host, port);
    }

    void beenden()
    {
        if (m_beendet)
            return;
        m_beendet = true;
        m_client->abort();
        m_server->abort();
        deleteLater();
    }

private:
    void vomClient()
    {
        m_eingang += m_client->readAll();
        while (m_eingang.size() >= 4) {
            const auto *b = reinterpret_cast<const unsigned char *>(m_eingang.constData());
            const qsizetype laenge = b[0] | (b[1] << 8) | (b[2] << 16);
            if (m_eingang.size() < 4 + laenge)
                break;
            const bool befehl = b[3] == 0 && laenge >= 1;
            const unsigned char art = befehl ? b[4] : 0;
            // COM_QUERY and COM_STMT_EXECUTE run a statement.
            const bool anweisung = befehl && (art == 0x03 || art == 0x17);
            if (const int code = anweisung ? m_fehlercode->exchange(0) : 0) {
                fehlerSenden(code);
            } else {
                if (anweisung && m_scharf->exchange(false))
                    m_verschlucken = true;
                m_server->write(m_eingang.left(4 + laenge));
            }
            m_eingang.remove(0, 4 + laenge);
        }
    }

    // An error packet in reply to a command: 0xff, the code, "#", the SQL state, the text.
    void fehlerSenden(int code)
    {
        QByteArray nutzlast;
        nutzlast += char(0xff);
        nutzlast += char(code & 0xff);
        nutzlast += char((code >> 8) & 0xff);
        nutzlast += "#HY000";
        nutzlast += "Error injected by the test relay";
        QByteArray paket;
        paket += char(nutzlast.size() & 0xff);
        paket += char((nutzlast.size() >> 8) & 0xff);
        paket += char((nutzlast.size() >> 16) & 0xff);
        paket += char(1);
        m_client->write(paket + nutzlast);
    }

    void vomServer()
    {
        const QByteArray daten = m_server->readAll();
        if (m_verschlucken) {
            // The server has done the work and answered: the answer never arrives.
            ++*m_verloren;
            beenden();
            return;
        }
        m_client->write(daten);
    }

    QTcpSocket *m_client;
    QTcpSocket *m_server;
    std::atomic<bool> *m_scharf;
    std::atomic<int> *m_verloren;
    std::atomic<int> *m_fehlercode;
    QByteArray m_eingang;
    bool m_verschlucken = false;
    bool m_beendet = false;
};
} // namespace

Relais::Relais(const QString &zielHost, quint16 zielPort) : m_zielHost(zielHost), m_zielPort(zielPort)
{
    start();
    while (m_port == 0 && isRunning())
        QThread::msleep(5);
}

Relais::~Relais()
{
    quit();
    wait();
}

QString Relais::server() const { return QStringLiteral("127.0.0.1:%1").arg(m_port.load()); }

void Relais::run()
{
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
            new Paar(client, m_zielHost, m_zielPort, &m_scharf, &m_verloren, &m_fehlercode, &kontext);
        }
    });
    if (!lauscher.listen(QHostAddress::LocalHost, 0))
        return;
    m_port = lauscher.serverPort();
    exec();
    m_kontext = nullptr;
}

void Relais::alleTrennen()
{
    QMetaObject::invokeMethod(
        m_kontext,
        [this] {
            for (QObject *kind : m_kontext->children())
                static_cast<Paar *>(kind)->beenden();
        },
        Qt::BlockingQueuedConnection);
}
