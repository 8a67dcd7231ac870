#pragma once
// Lets copies of the program started from one program folder find each other. The copy
// that started later announces its start stamp; every copy with a smaller stamp ends.
// Copies from other folders use another channel and never meet.
//
// Over a local socket named after the folder: the first copy holds the name. A newcomer
// connects and announces its stamp; the holder passes every announcement on to the copies
// that stayed connected to it (copies started in the same second), then ends itself if the
// stamp is greater than its own, or answers that it stays. When the holder goes away, the
// copies linked to it take the name over.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

class TInstanceGuard : public QObject
{
    Q_OBJECT
public:
    TInstanceGuard(const QString& programFolder, qint64 stamp, QObject* parent = nullptr);
    ~TInstanceGuard() override;

    // A valid socket name for any folder; equal for equal folders.
    static QString ServerName(const QString& programFolder);
    // Seconds since the epoch: 64 bits, never wraps, and grows across month and year ends.
    static qint64 StartStamp(const QDateTime& now = QDateTime::currentDateTime());

    void Start();
    qint64 Stamp() const { return m_stamp; }
    bool IsHolder() const;

signals:
    // A copy started later from the same folder: this copy must end at once.
    void NewerCopyStarted();

private:
    void Join();
    bool BecomeHolder();
    void OnNewConnection();
    void OnAnnouncement(QLocalSocket* socket);
    void OnLinkData();
    void OnLinkLost();
    void Retire();

    const QString m_name;
    const qint64 m_stamp;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_link = nullptr;   // to the holder, while this copy is not it
    QList<QLocalSocket*> m_followers; // copies that stayed after announcing
    bool m_retired = false;
    int m_joinAttempts = 0;
};
