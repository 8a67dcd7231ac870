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
//
// A copy that has something to lose (HasUnsavedInput) does not end by itself: it asks
// (EndRequested) and then either yields, or refuses and the newcomer is told to end.
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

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

    // True while this copy holds input that ending would lose; unset means nothing to lose.
    std::function<bool()> HasUnsavedInput;
    // The answers to EndRequested: end after all (NewerCopyStarted follows), or stay and
    // have the newer copy end instead.
    void Yield();
    void Refuse();

signals:
    // A copy started later from the same folder: this copy must end at once.
    void NewerCopyStarted();
    // A newer copy started while this one holds unsaved input: Yield() or Refuse().
    void EndRequested();
    // An older copy of the same folder refused to end: this copy must end instead.
    void AlreadyRunning();

private:
    void Join();
    bool BecomeHolder();
    void OnNewConnection();
    void OnAnnouncement(QLocalSocket* socket);
    void OnLinkData();
    void OnLinkLost();
    void Retire();
    void NewerCopy(QLocalSocket* announcer);

    const QString m_name;
    const qint64 m_stamp;
    QLocalServer* m_server = nullptr;
    QLocalSocket* m_link = nullptr;   // to the holder, while this copy is not it
    QList<QLocalSocket*> m_followers; // copies that stayed after announcing
    QList<QLocalSocket*> m_waiting;   // newer copies waiting for Yield() or Refuse()
    bool m_asking = false;
    bool m_retired = false;
    int m_joinAttempts = 0;
};
