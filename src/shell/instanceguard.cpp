#include "instanceguard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include <QtEndian>

namespace
{

// Every message is one kind byte and a 64-bit stamp.
constexpr int kFrameSize = 9;
constexpr char kAnnounce = 'A'; // newcomer -> holder: my stamp
constexpr char kStay = 'S';     // holder -> newcomer: I stay, keep the link
constexpr char kPassOn = 'P';   // holder -> linked copies: a newcomer's stamp
constexpr char kRefuse = 'R';   // holder -> newcomer: I keep running, you end

QByteArray Frame(char kind, qint64 stamp)
{
    QByteArray frame(kFrameSize, kind);
    qToBigEndian(stamp, frame.data() + 1);
    return frame;
}

bool ReadFrame(QLocalSocket* socket, char& kind, qint64& stamp)
{
    if (socket->bytesAvailable() < kFrameSize)
        return false;
    const QByteArray frame = socket->read(kFrameSize);
    kind = frame[0];
    stamp = qFromBigEndian<qint64>(frame.constData() + 1);
    return true;
}

QString FolderIdentity(const QString& programFolder)
{
    const QFileInfo info(programFolder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    path = path.toCaseFolded(); // file names match without regard to case there
#endif
    return path;
}

constexpr int kJoinAttempts = 50;
constexpr int kRetryMs = 100;

} // namespace

TInstanceGuard::TInstanceGuard(const QString& programFolder, qint64 stamp, QObject* parent)
    : QObject(parent), m_name(ServerName(programFolder)), m_stamp(stamp)
{
}

TInstanceGuard::~TInstanceGuard()
{
    // Close the sockets while the members their handlers touch are still alive.
    m_retired = true;
    delete m_server;
    delete m_link;
}

QString TInstanceGuard::ServerName(const QString& programFolder)
{
    const QByteArray hash = QCryptographicHash::hash(FolderIdentity(programFolder).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return QStringLiteral("PELMARO3_") + QString::fromLatin1(hash.toHex().left(32));
}

qint64 TInstanceGuard::StartStamp(const QDateTime& now)
{
    return now.toSecsSinceEpoch();
}

void TInstanceGuard::Start()
{
    m_joinAttempts = 0;
    Join();
}

bool TInstanceGuard::IsHolder() const
{
    return m_server && m_server->isListening();
}

void TInstanceGuard::Join()
{
    if (m_retired)
        return;
    auto* link = new QLocalSocket(this);
    link->connectToServer(m_name);
    if (!link->waitForConnected(1000)) {
        delete link;
        if (BecomeHolder())
            return;
        // Another copy took the name between the two steps: join it instead.
        if (++m_joinAttempts < kJoinAttempts)
            QTimer::singleShot(kRetryMs, this, &TInstanceGuard::Join);
        return;
    }
    m_link = link;
    connect(link, &QLocalSocket::readyRead, this, &TInstanceGuard::OnLinkData);
    connect(link, &QLocalSocket::disconnected, this, &TInstanceGuard::OnLinkLost);
    link->write(Frame(kAnnounce, m_stamp));
    link->flush();
}

bool TInstanceGuard::BecomeHolder()
{
    // Copies left by a holder try this at once; the lock lets one of them take the name and
    // the others find it, instead of removing each other's fresh socket.
    QLockFile lock(QDir::tempPath() + QLatin1Char('/') + m_name + QStringLiteral(".lock"));
    const bool locked = lock.tryLock(2000);
    if (locked) {
        QLocalSocket probe;
        probe.connectToServer(m_name);
        if (probe.waitForConnected(1000))
            return false; // taken meanwhile: join it instead
    }
    // Nobody answered, so a socket left under the name is stale (a copy that was killed).
    QLocalServer::removeServer(m_name);
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_name)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(server, &QLocalServer::newConnection, this, &TInstanceGuard::OnNewConnection);
    return true;
}

void TInstanceGuard::OnNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnAnnouncement(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_followers.removeAll(socket);
            m_waiting.removeAll(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            OnAnnouncement(socket);
    }
}

void TInstanceGuard::OnAnnouncement(QLocalSocket* socket)
{
    char kind = 0;
    qint64 stamp = 0;
    while (!m_retired && ReadFrame(socket, kind, stamp)) {
        if (kind != kAnnounce)
            continue;
        for (QLocalSocket* follower : std::as_const(m_followers)) {
            follower->write(Frame(kPassOn, stamp));
            follower->flush();
        }
        if (stamp > m_stamp) {
            NewerCopy(socket);
            return;
        }
        socket->write(Frame(kStay, m_stamp));
        socket->flush();
        if (!m_followers.contains(socket))
            m_followers.append(socket);
    }
}

void TInstanceGuard::OnLinkData()
{
    char kind = 0;
    qint64 stamp = 0;
    while (!m_retired && m_link && ReadFrame(m_link, kind, stamp)) {
        if (kind == kPassOn && stamp > m_stamp) {
            NewerCopy(nullptr);
        } else if (kind == kRefuse) {
            m_retired = true;
            emit AlreadyRunning();
            return;
        }
    }
}

void TInstanceGuard::OnLinkLost()
{
    if (m_retired || !m_link)
        return;
    m_link->deleteLater();
    m_link = nullptr;
    // The holder went away (ended or closed): one of the linked copies takes the name.
    m_joinAttempts = 0;
    QTimer::singleShot(0, this, &TInstanceGuard::Join);
}

void TInstanceGuard::NewerCopy(QLocalSocket* announcer)
{
    if (announcer && !m_waiting.contains(announcer))
        m_waiting.append(announcer);
    if (m_asking)
        return; // one question answers every copy that waits
    if (HasUnsavedInput && HasUnsavedInput()) {
        m_asking = true;
        emit EndRequested();
        return;
    }
    Retire();
}

void TInstanceGuard::Yield()
{
    m_asking = false;
    if (!m_retired)
        Retire();
}

void TInstanceGuard::Refuse()
{
    m_asking = false;
    // A copy linked to the holder cannot reach the newcomer; only the holder answers it.
    for (QLocalSocket* socket : std::as_const(m_waiting)) {
        if (socket->state() != QLocalSocket::ConnectedState)
            continue;
        socket->write(Frame(kRefuse, m_stamp));
        socket->flush();
    }
    m_waiting.clear();
}

void TInstanceGuard::Retire()
{
    m_retired = true;
    // Free the name at once: the newcomer takes it over as soon as its link drops.
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
        m_server = nullptr;
    }
    m_followers.clear();
    m_waiting.clear();
    emit NewerCopyStarted();
}
