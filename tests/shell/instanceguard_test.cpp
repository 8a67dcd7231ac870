/*
 * Tests the single-instance guard. Copies started against the same folder meet through a local
 * server name derived from that folder. A copy with a later start stamp makes the current holder
 * end and then takes over the name, while an equal or smaller stamp ends nobody. Each Copy wraps
 * one guard and records its signals, and the QTest waits spin Qt's event loop so those signals can
 * arrive. Also covered: asking a copy with unsaved input first, how the name is formed, and how
 * stamps order.
 */
#include "shell/instanceguard.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// An upper bound only: qWaitFor returns as soon as its condition holds, so this lengthens failing
// runs, not passing ones.
constexpr int kDeadlineMs = 10000;

// One copy of the program as far as the guard sees it: its guard and whether it was told
// to end. An ended copy is gone, as the real program is: its guard is destroyed.
struct Copy {
    std::unique_ptr<TInstanceGuard> guard;
    bool ended = false;
    bool refused = false; // told that an older copy stays
    int asked = 0;        // times this copy was asked whether to end

    // The signals are connected before Start, so nothing the guard emits while starting is lost.
    Copy(const QString& folder, qint64 stamp)
        : guard(std::make_unique<TInstanceGuard>(folder, stamp))
    {
        QObject::connect(guard.get(), &TInstanceGuard::NewerCopyStarted, [this] { ended = true; });
        QObject::connect(guard.get(), &TInstanceGuard::AlreadyRunning, [this] { refused = true; });
        QObject::connect(guard.get(), &TInstanceGuard::EndRequested, [this] { ++asked; });
        guard->Start();
    }
    // Returns false if no end arrives before the deadline. On success it destroys the guard as the
    // ended program would, so the next WaitHolder sees the state that follows the older copy's
    // exit.
    bool WaitEnded()
    {
        if (!QTest::qWaitFor([this] { return ended; }, kDeadlineMs))
            return false;
        guard.reset();
        return true;
    }
    bool WaitHolder()
    {
        return QTest::qWaitFor([this] { return guard->IsHolder(); }, kDeadlineMs);
    }
};

// A fixed pause for cases whose point is that nothing happens, where there is no condition to wait
// for.
void Settle()
{
    QTest::qWait(300);
}

class InstanceGuard : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.path() + QLatin1Char('/'); }
};

TEST_F(InstanceGuard, NewerCopyEndsTheOlderAndTakesOverTheName)
{
    // The first copy holds the name as soon as Start returns; later copies are checked with waits,
    // because the handover goes through the event loop.
    Copy first(folder(), 100);
    ASSERT_TRUE(first.guard->IsHolder());
    Copy second(folder(), 101);
    ASSERT_TRUE(first.WaitEnded());
    ASSERT_TRUE(second.WaitHolder());
    EXPECT_FALSE(second.ended);

    Copy third(folder(), 102);
    ASSERT_TRUE(second.WaitEnded());
    ASSERT_TRUE(third.WaitHolder());
    EXPECT_FALSE(third.ended);
}

// Stamps 100, 100 and 99: neither the same second nor an earlier clock counts as newer, so the
// first copy keeps the name.
TEST_F(InstanceGuard, EqualOrSmallerStampEndsNobody)
{
    Copy first(folder(), 100);
    Copy sameSecond(folder(), 100);
    Copy clockBehind(folder(), 99);
    Settle();
    EXPECT_FALSE(first.ended);
    EXPECT_FALSE(sameSecond.ended);
    EXPECT_FALSE(clockBehind.ended);
    EXPECT_TRUE(first.guard->IsHolder());
}

TEST_F(InstanceGuard, CopiesOfTheSameSecondAllEndWhenALaterOneStarts)
{
    Copy first(folder(), 100);
    Copy sameSecond(folder(), 100);
    // Settling lets the same-second copy join the first before the later one starts; stamp 101
    // must then end both of them.
    Settle();
    Copy later(folder(), 101);
    EXPECT_TRUE(first.WaitEnded());
    EXPECT_TRUE(sameSecond.WaitEnded());
    EXPECT_TRUE(later.WaitHolder());
    EXPECT_FALSE(later.ended);
}

TEST_F(InstanceGuard, LinkedCopyTakesOverWhenTheHolderCloses)
{
    auto first = std::make_unique<Copy>(folder(), 100);
    Copy sameSecond(folder(), 100);
    Settle();
    // Closing the holder, as opposed to ending it through a newer copy, must pass the name to the
    // linked copy of the same second.
    first.reset(); // closed by the user
    ASSERT_TRUE(sameSecond.WaitHolder());
    Copy later(folder(), 101);
    EXPECT_TRUE(sameSecond.WaitEnded());
    EXPECT_FALSE(later.ended);
}

// A copy with unsaved input is asked instead of ended; its answer decides which copy ends.
TEST_F(InstanceGuard, CopyWithUnsavedInputIsAskedAndItsAnswerDecides)
{
    struct Case {
        bool refuse;
        bool olderEnds;
    };
    // When refuse is true, the newer copy is told an older one stays and the older keeps the name.
    // When it is false, the older copy ends and the newer takes over.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        QTemporaryDir place;
        Copy older(place.path(), 100);
        // Set after Start: it matters only once a newer copy arrives, which the asked count
        // reaching 1 shows.
        older.guard->HasUnsavedInput = [] { return true; };
        Copy newer(place.path(), 101);
        ASSERT_TRUE(QTest::qWaitFor([&] { return older.asked == 1; }, kDeadlineMs));
        EXPECT_FALSE(older.ended) << "ended before the user answered";
        // Refuse or Yield stands for the user's answer; until one is called, the older copy must
        // not have ended.
        c.refuse ? older.guard->Refuse() : older.guard->Yield();
        if (c.olderEnds) {
            EXPECT_TRUE(older.WaitEnded());
            EXPECT_TRUE(newer.WaitHolder());
            EXPECT_FALSE(newer.refused);
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return newer.refused; }, kDeadlineMs));
            EXPECT_FALSE(older.ended);
            EXPECT_TRUE(older.guard->IsHolder());
        }
    }
}

TEST_F(InstanceGuard, CopiesFromOtherFoldersNeverMeet)
{
    QTemporaryDir other;
    Copy first(folder(), 100);
    // Different folders give different server names, so both copies hold a name and the larger
    // stamp ends nothing.
    Copy elsewhere(other.path(), 200);
    Settle();
    EXPECT_FALSE(first.ended);
    EXPECT_TRUE(first.guard->IsHolder());
    EXPECT_TRUE(elsewhere.guard->IsHolder());
}

#ifndef Q_OS_WIN
TEST_F(InstanceGuard, SocketLeftByAKilledCopyIsTakenOver)
{
    // Off Windows a local server name maps to a file in the temp folder; a plain file left there
    // by a killed copy must not stop a new copy from holding the name.
    QFile stale(QDir::tempPath() + QLatin1Char('/') + TInstanceGuard::ServerName(folder()));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    Copy copy(folder(), 100);
    EXPECT_TRUE(copy.guard->IsHolder());
    // Removed by hand because it lives outside the test's temporary folder.
    QFile::remove(stale.fileName());
}
#endif

TEST(InstanceGuardName, OneNamePerFolderWhateverItsSpelling)
{
    QTemporaryDir dir;
    // Spaces and a non-ASCII letter in the path must still give a name of only PELMARO3_ and
    // lowercase hex digits.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a b/ä")));
    const QString base = dir.path() + QStringLiteral("/a b/ä");
    const QString name = TInstanceGuard::ServerName(base);
    EXPECT_EQ(TInstanceGuard::ServerName(base + QLatin1Char('/')), name);
    // A trailing slash or a "." segment names the same folder and so must give the same name; the
    // parent folder must give another.
    EXPECT_EQ(TInstanceGuard::ServerName(dir.path() + QStringLiteral("/a b/./ä/")), name);
    EXPECT_NE(TInstanceGuard::ServerName(dir.path() + QStringLiteral("/a b/")), name);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^PELMARO3_[0-9a-f]+$")).match(name).hasMatch())
        << name.toStdString();
}

TEST(InstanceGuardStamp, GrowsAcrossYearEndsAndDoesNotWrap)
{
    // Builds a local date-time from its parts; the checks cover a year end, a month end and years
    // as late as 2067 and 2100.
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return TInstanceGuard::StartStamp(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
    };
    EXPECT_LT(at(2025, 12, 31, 23, 59, 59), at(2026, 1, 1, 0, 0, 0));
    EXPECT_LT(at(2026, 1, 31, 12, 0, 0), at(2026, 2, 1, 12, 0, 0));
    EXPECT_LT(at(2066, 12, 31, 23, 59, 59), at(2067, 1, 1, 0, 0, 0));
    EXPECT_LT(at(2099, 12, 31, 23, 59, 59), at(2100, 1, 1, 0, 0, 0));
    EXPECT_EQ(at(2026, 5, 5, 10, 0, 0), at(2026, 5, 5, 10, 0, 0));
}

} // namespace
