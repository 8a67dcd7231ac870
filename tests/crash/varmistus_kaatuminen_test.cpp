// Killed in the middle of a backup or a restore: a child runs a quick backup, a quick
// restore, a copy to the medium or a restore from it over and over, and is killed with
// SIGKILL at random moments. After every kill the recovery the program runs at start (and
// the backup page on its place) must leave the books whole and equal to the state before or
// after the operation, leave nothing beside them, and list no backup that is not complete.
// PM3_CRASH_KILLS sets the number of kills of each operation (10 by default; the long run
// uses 100 or more).
#include "core/avoimetkirjat.h"
#include "core/recordfilecache.h"
#include "core/tositteet.h"
#include "shell/kansiokuva.h"
#include "shell/varmuuskopiointi.h"
#include "shell/varmuuskopiolista.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>

namespace
{

const QString kPractitioner = QStringLiteral("Kaatuva Oy");
constexpr int kYear = 2025;

bool GenerateBooks(const QString& folder, int seed)
{
    QProcess gen;
    gen.start(QStringLiteral(PM3_GEN_BOOKS),
              {QStringLiteral("--root"), folder, QStringLiteral("--practitioner"), kPractitioner,
               QStringLiteral("--year"), QString::number(kYear), QStringLiteral("--entries"),
               QStringLiteral("3000"), QStringLiteral("--seed"), QString::number(seed)});
    return gen.waitForFinished(600000) && gen.exitCode() == 0;
}

int Kills()
{
    return qEnvironmentVariableIsSet("PM3_CRASH_KILLS")
               ? qEnvironmentVariableIntValue("PM3_CRASH_KILLS")
               : 10;
}

struct TOperaatio {
    const char* name;
    bool changesBooks;
};

void PrintTo(const TOperaatio& c, std::ostream* os)
{
    *os << c.name;
}

class BackupCrash : public ::testing::TestWithParam<TOperaatio>
{
};

TEST_P(BackupCrash, AfterEveryKillTheBooksAreBeforeOrAfterAndEveryListedBackupComplete)
{
    const TOperaatio& op = GetParam();
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/ohjelma/");
    const QString root = folder + QStringLiteral("pm3data/");
    ASSERT_TRUE(GenerateBooks(dir.path() + QStringLiteral("/b"), 7));
    ASSERT_TRUE(GenerateBooks(folder, 42));
    const QString rootB = dir.path() + QStringLiteral("/b/pm3data/");
    const auto before = FolderImage(root);
    TVarmistus::TLista none;
    ASSERT_TRUE(
        TVarmuuskopiointi::QuickBackup(root, folder + "backup", "20250101000000001", none).Ok());
    ASSERT_TRUE(
        TVarmuuskopiointi::QuickBackup(rootB, folder + "backup", "20250101000000002", none).Ok());
    // The books after a restore are the backup's, without its list.
    auto after = FolderImage(folder + "backup/20250101000000002");
    after.remove(TVarmuuskopiolista::FileName);
    ASSERT_NE(before, after);
    QDir().mkpath(folder + "mediaA");
    QDir().mkpath(folder + "mediaB");
    ASSERT_TRUE(TVarmuuskopiointi::MediaBackup(root, folder + "mediaA", none).Ok());
    ASSERT_TRUE(TVarmuuskopiointi::MediaBackup(rootB, folder + "mediaB", none).Ok());

    const int kills = Kills();
    QRandomGenerator random(20261217);
    int torn = 0, lost = 0, midway = 0, changed = 0;
    QStringList stagedBefore;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.start(QStringLiteral(PM3_BACKUP_CHILD), {QLatin1String(op.name), folder});
        ASSERT_TRUE(child.waitForReadyRead(120000)) << "the child never started";
        QThread::msleep(random.bounded(1, 120));
        child.kill();
        child.waitForFinished(30000);
        SCOPED_TRACE(kill);
        // A kill inside an operation leaves its folders beside the books or the backups;
        // a stopped quick backup's folder stays until it is an hour old.
        const QStringList beside = QDir(folder).entryList({QStringLiteral("pm3data.*")},
                                                          QDir::AllEntries | QDir::NoDotAndDotDot);
        const QStringList staged =
            QDir(folder + "mediaA").entryList({QStringLiteral("pm3data.*")}, QDir::Dirs) +
            QDir(folder + "backup")
                .entryList({QStringLiteral("*.*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        if (!beside.isEmpty() || staged != stagedBefore)
            ++midway;

        // What the program does before it uses the books or the place again.
        TVarmuuskopiointi::RecoverDataRoot(root);
        TVarmuuskopiointi::RecoverMedia(folder + "mediaA");
        TVarmuuskopiointi::RecoverMedia(folder + "mediaB");
        stagedBefore = QDir(folder + "backup")
                           .entryList({QStringLiteral("*.*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        const auto now = FolderImage(root);
        const bool whole = now == before || (op.changesBooks && now == after);
        if (!whole)
            ++torn;
        if (now != before)
            ++changed;
        EXPECT_TRUE(whole);
        EXPECT_TRUE(
            QDir(folder)
                .entryList({QStringLiteral("pm3data.*")}, QDir::AllEntries | QDir::NoDotAndDotDot)
                .isEmpty());
        TRecordFileCache::Instance().DropAll();
        TAvoimetKirjat books(root);
        books.OpenFiscalYear(kPractitioner, kYear);
        EXPECT_GT(books.VoucherList()->VoucherCount(), 0);

        QStringList complete;
        for (const QString& name : TVarmistus::QuickBackups(folder + "backup"))
            complete << folder + "backup/" + name;
        for (const char* place : {"mediaA", "mediaB"})
            if (QFileInfo::exists(TVarmistus::MediaFolder(folder + place)))
                complete << TVarmistus::MediaFolder(folder + place);
        for (const QString& backup : std::as_const(complete)) {
            const bool ok =
                TVarmuuskopiolista::ExistsIn(backup) && TVarmuuskopiolista::Check(backup).isEmpty();
            EXPECT_TRUE(ok) << backup.toStdString();
            if (!ok)
                ++lost;
        }
        EXPECT_TRUE(QFileInfo::exists(TVarmistus::MediaFolder(folder + "mediaA")))
            << "the medium always holds a backup";
        if (HasFailure())
            break;
    }
    std::printf("%s: kaatumisia %d, kesken operaation %d, toisessa tilassa %d, torn %d, "
                "lost %d\n",
                op.name, kills, midway, changed, torn, lost);
}

INSTANTIATE_TEST_SUITE_P(Operaatiot, BackupCrash,
                         ::testing::Values(TOperaatio{"pika", false}, TOperaatio{"palautus", true},
                                           TOperaatio{"media", false},
                                           TOperaatio{"mediapalautus", true}),
                         [](const ::testing::TestParamInfo<TOperaatio>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
