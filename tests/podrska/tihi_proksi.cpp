/*
 * A TCP relay whose worker object lives on a thread of its own and owns the listening server and
 * every socket pair. TihiProksi creates the worker, moves it to the thread and blocks until it
 * listens, so port() is valid once the constructor returns. Falling silent only sets an atomic
 * flag that the worker's relay lambdas check; speaking again runs progovori on the worker thread
 * and waits for it. When the thread finishes, the worker is deleted there, taking its sockets with
 * it.
 */
#include "podrska/tihi_proksi.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

class TihiProksiRadnik : public QObject {
public:
    explicit TihiProksiRadnik(quint16 cilj) : m_cilj(cilj) {}

    quint16 slusaj()
    {
        m_server = new QTcpServer(this);
        // Port 0 lets the system choose; 0 is returned when listening fails.
        if (!m_server->listen(QHostAddress::LocalHost, 0))
            return 0;
        QObject::connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* klijent = m_server->nextPendingConnection())
                prihvati(klijent);
        });
        return m_server->serverPort();
    }

    void progovori(bool iServeru)
    {
        // The connections that met the silence are gone for their clients
        // (and for the server, unless it is never to hear of it).
        for (const QPointer<QTcpSocket>& s : std::as_const(m_utiseni))
            if (s)
                s->abort();
        if (iServeru)
            for (const QPointer<QTcpSocket>& s : std::as_const(m_serveri))
                if (s)
                    s->abort();
        m_utiseni.clear();
        m_serveri.clear();
        // The flag is cleared only after the aborts, so the disconnected handlers those aborts
        // trigger still see silence and do not close the other side; this keeps the server side
        // open when iServeru is false.
        m_tiho = false;
    }

    std::atomic<bool> m_tiho{false};

private:
    void prihvati(QTcpSocket* klijent)
    {
        klijent->setParent(this);
        auto* server = new QTcpSocket(this);
        m_utiseni << klijent;
        m_serveri << server;
        const auto prenesi = [this](QTcpSocket* od, QTcpSocket* ka) {
            if (m_tiho)
                return;   // left unread: the sender waits, nothing is closed
            ka->write(od->readAll());
        };
        QObject::connect(klijent, &QTcpSocket::readyRead, server, [=] { prenesi(klijent, server); });
        QObject::connect(server, &QTcpSocket::readyRead, klijent, [=] { prenesi(server, klijent); });
        // Flushes whatever the client sent before the connection to the server side was up.
        QObject::connect(server, &QTcpSocket::connected, klijent, [=] { prenesi(klijent, server); });
        QObject::connect(klijent, &QTcpSocket::disconnected, server, [=] {
            if (!m_tiho)
                server->disconnectFromHost();
        });
        QObject::connect(server, &QTcpSocket::disconnected, klijent, [=] {
            if (!m_tiho)
                klijent->disconnectFromHost();
        });
        server->connectToHost(QHostAddress::LocalHost, m_cilj);
    }

    quint16 m_cilj;
    QTcpServer* m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_utiseni;   // the clients' sides
    QList<QPointer<QTcpSocket>> m_serveri;   // the server's sides
};

TihiProksi::TihiProksi(quint16 cilj) : m_nit(std::make_unique<QThread>())
{
    m_radnik = new TihiProksiRadnik(cilj);
    m_radnik->moveToThread(m_nit.get());
    QObject::connect(m_nit.get(), &QThread::finished, m_radnik, &QObject::deleteLater);
    m_nit->start();
    // Blocks until slusaj has run on the worker thread, so m_port is set before the constructor
    // returns.
    QMetaObject::invokeMethod(m_radnik, [this] { m_port = m_radnik->slusaj(); }, Qt::BlockingQueuedConnection);
}

TihiProksi::~TihiProksi()
{
    m_nit->quit();
    m_nit->wait();
}

void TihiProksi::utisaj(bool tiho, bool serverCuje)
{
    if (tiho) {
        // Set directly from the caller's thread with no round trip; the atomic makes this safe to
        // read on the worker thread.
        m_radnik->m_tiho = true;
        return;
    }
    // Blocks until progovori has finished, so the aborts are done when utisaj returns.
    QMetaObject::invokeMethod(m_radnik, [this, serverCuje] { m_radnik->progovori(serverCuje); },
                              Qt::BlockingQueuedConnection);
}

