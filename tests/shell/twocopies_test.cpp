// Two real copies of the program, started the way a user starts them.
#include "../reports/pkirjakirjat.h"
#include "shell/instanceguard.h"

#include <QDateTime>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

constexpr int kDeadlineMs = 30000;

// A started program that is killed (no closing steps) when the test is done with it.
struct Program {
    QProcess process;
    explicit Program(const QString& folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.setProgram(QStringLiteral(PM3_PROGRAM));
        process.start();
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kDeadlineMs);
        }
    }
    bool Running() const { return process.state() == QProcess::Running; }
};

// Up as soon as its guard answers under the folder's name.
bool WaitGuardUp(const QString& folder)
{
    return QTest::qWaitFor(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(TInstanceGuard::ServerName(folder));
            return probe.waitForConnected(200);
        },
        kDeadlineMs);
}

// Copies started within one second do not end each other, so the next start waits.
void NextSecond()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentSecsSinceEpoch() > now; }, 3000));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TwoCopies, TheNewerEndsTheOlderWhichSavesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString ini = folder + QStringLiteral("pelmaro3.ini");
    const QByteArray settings("[MAIN]\r\npraktiikka=\r\ntilikausi=-99\r\nmitat=1\r\ncw=700\r\n");
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    Program first(folder);
    ASSERT_TRUE(first.process.waitForStarted(kDeadlineMs));
    ASSERT_TRUE(WaitGuardUp(folder));
    NextSecond();
    Program second(folder);
    ASSERT_TRUE(second.process.waitForStarted(kDeadlineMs));

    ASSERT_TRUE(first.process.waitForFinished(kDeadlineMs)) << "the older copy keeps running";
    EXPECT_EQ(first.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ReadAll(ini), settings) << "the ended copy wrote its settings";
    QTest::qWait(1000);
    EXPECT_TRUE(second.Running()) << second.process.readAllStandardError().toStdString();
}

TEST(TwoCopies, CopiesFromTwoFoldersBothKeepRunning)
{
    QTemporaryDir one;
    QTemporaryDir two;
    Program first(one.path());
    ASSERT_TRUE(first.process.waitForStarted(kDeadlineMs));
    ASSERT_TRUE(WaitGuardUp(one.path()));
    NextSecond();
    Program second(two.path());
    ASSERT_TRUE(second.process.waitForStarted(kDeadlineMs));
    ASSERT_TRUE(WaitGuardUp(two.path()));
    QTest::qWait(1500);
    EXPECT_TRUE(first.Running()) << first.process.readAllStandardError().toStdString();
    EXPECT_TRUE(second.Running()) << second.process.readAllStandardError().toStdString();
}

TEST(TwoCopies, AnExportNeitherEndsNorIsEndedByAWindowCopy)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(pkirja::WriteBooks(folder + QStringLiteral("pm3data/")));
    Program window(folder);
    ASSERT_TRUE(window.process.waitForStarted(kDeadlineMs));
    ASSERT_TRUE(WaitGuardUp(folder));
    NextSecond();
    const QString csv = folder + QStringLiteral("paivakirja.csv");
    QProcess exporter;
    exporter.setWorkingDirectory(folder);
    exporter.start(QStringLiteral(PM3_PROGRAM),
                   {QStringLiteral("--raportti"), QStringLiteral("paivakirja"),
                    QStringLiteral("--ammatinharjoittaja"), pkirja::Practitioner,
                    QStringLiteral("--tilikausi"), QStringLiteral("2025"), QStringLiteral("--data"),
                    folder + QStringLiteral("pm3data"), QStringLiteral("--csv"), csv});
    ASSERT_TRUE(exporter.waitForFinished(kDeadlineMs));
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    EXPECT_TRUE(ReadAll(csv).contains("Myynti maaliskuu"));
    QTest::qWait(1000);
    EXPECT_TRUE(window.Running()) << window.process.readAllStandardError().toStdString();
}

} // namespace
