// Killed in the middle of saving: a child saves vouchers of a generated 10,000-entry year
// through the open books and is killed with SIGKILL at random moments. After every kill the
// year must open, every file must read as whole lines, every voucher must be one save whole
// (all its rows of one tag, as many as the tag says), and no entry may stand in the entry
// file that no voucher lists, nor be listed without standing there.
// The same child saving the inventory count instead: after every kill the list must read whole
// and its values add up to the year's inventory balance.
// PM3_CRASH_KILLS sets the number of kills (100 by default; the long run uses 1000).
#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/inventaario.h"
#include "core/recordfilecache.h"
#include "core/tapahtuma.h"
#include "core/tilikausi.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "core/vaihtoomaisuus.h"
#include "kokonainen.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace
{

const QString kPractitioner = QStringLiteral("Kaatuva Oy");
constexpr int kYear = 2025;

struct TTarkastus {
    int torn = 0;     // files that do not read as whole lines
    int unlisted = 0; // entries no voucher lists
    int lost = 0;     // listed entries that are not there
    int mixed = 0;    // vouchers holding rows of two saves, or too few rows of one
    int vouchers = 0;
};

TTarkastus Check(const QString& root)
{
    TRecordFileCache::Instance().DropAll();
    // The year opens as the program opens it, finishing a save the kill interrupted.
    TAvoimetKirjat books(root);
    books.OpenFiscalYear(kPractitioner, kYear);
    TTarkastus result;
    const QString year = root + kPractitioner + QStringLiteral("/%1/").arg(kYear);
    for (const char* name : {"tosite.pm3", "tapahtuma.pm3", "kayttoomaisuus.pm3"})
        if (!Whole(year + QLatin1String(name)))
            ++result.torn;
    const TTositteet& vouchers = *books.VoucherList();
    QSet<QString> listed;
    for (int n = 1; n <= vouchers.VoucherCount(); ++n) {
        const TTosite* voucher = vouchers.Voucher(n);
        if (!voucher)
            continue;
        ++result.vouchers;
        QSet<QString> tags;
        for (const auto& entry : voucher->Entries)
            tags.insert(entry->GetValue(QStringLiteral("selite")));
        for (const QString& key : voucher->GetValue(QStringLiteral("tapahtumat"))
                                      .split(QLatin1Char(';'), Qt::SkipEmptyParts))
            listed.insert(key.trimmed());
        const QString tag = *tags.begin();
        if (tag.startsWith(QLatin1Char('v')) &&
            (tags.size() != 1 || tag.section(QLatin1Char('/'), 1).toInt() != voucher->EntryCount()))
            ++result.mixed;
    }
    TTapahtuma entries(root, kYear, kPractitioner);
    entries.LoadKeys();
    const QSet<QString> stored(entries.Keys.begin(), entries.Keys.end());
    result.unlisted = int((stored - listed).size());
    result.lost = int((listed - stored).size());
    return result;
}

bool GenerateBooks(const QString& folder, int entries)
{
    QProcess gen;
    gen.start(QStringLiteral(PM3_GEN_BOOKS),
              {QStringLiteral("--root"), folder, QStringLiteral("--practitioner"), kPractitioner,
               QStringLiteral("--year"), QString::number(kYear), QStringLiteral("--entries"),
               QString::number(entries)});
    return gen.waitForFinished(600000) && gen.exitCode() == 0;
}

int Kills()
{
    return qEnvironmentVariableIsSet("PM3_CRASH_KILLS")
               ? qEnvironmentVariableIntValue("PM3_CRASH_KILLS")
               : 100;
}

TEST(CrashHarness, AKilledSaveLeavesEveryVoucherWholeAndNoEntryAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(GenerateBooks(dir.path(), 10000));
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    const TTarkastus before = Check(root);
    ASSERT_EQ(before.torn + before.unlisted + before.lost + before.mixed, 0);

    const int kills = Kills();
    QRandomGenerator random(20261215);
    TTarkastus worst;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.start(QStringLiteral(PM3_CRASH_SAVER),
                    {root, kPractitioner, QString::number(kYear), QString::number(kill + 1)});
        ASSERT_TRUE(child.waitForReadyRead(120000)) << "the child never opened the year";
        QThread::msleep(random.bounded(5, 250));
        child.kill();
        child.waitForFinished(30000);
        const TTarkastus now = Check(root);
        SCOPED_TRACE(kill);
        EXPECT_EQ(now.torn, 0);
        EXPECT_EQ(now.unlisted, 0);
        EXPECT_EQ(now.lost, 0);
        EXPECT_EQ(now.mixed, 0);
        worst.torn += now.torn;
        worst.unlisted += now.unlisted;
        worst.lost += now.lost;
        worst.mixed += now.mixed;
        worst.vouchers = now.vouchers;
        if (HasFailure())
            break;
    }
    std::printf("kaatumisia %d, vouchers at the end %d, torn %d, unlisted %d, lost %d, mixed %d\n",
                kills, worst.vouchers, worst.torn, worst.unlisted, worst.lost, worst.mixed);
}

TEST(CrashHarness, AKilledInventorySaveLeavesTheListAndItsTotalTogether)
{
    QTemporaryDir dir;
    ASSERT_TRUE(GenerateBooks(dir.path(), 200));
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    const QString year = root + kPractitioner + QStringLiteral("/%1/").arg(kYear);
    {
        // Generated books carry a total without a list; a kill before the child's first save
        // must find the two in agreement, so the harness starts from a saved (empty) count.
        TAvoimetKirjat books(root);
        books.OpenFiscalYear(kPractitioner, kYear);
        TInventaario::Save(*books.Inventory(), *books.FiscalYearRecord(), {});
    }
    const int kills = Kills();
    QRandomGenerator random(20261216);
    int stopped = 0; // kills that left a save between its files and its journal's end
    QSet<QString> totals;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.start(QStringLiteral(PM3_CRASH_SAVER),
                    {root, kPractitioner, QString::number(kYear), QString::number(kill + 1),
                     QStringLiteral("inventaario")});
        ASSERT_TRUE(child.waitForReadyRead(120000)) << "the child never opened the year";
        QThread::msleep(random.bounded(5, 250));
        child.kill();
        child.waitForFinished(30000);
        SCOPED_TRACE(kill);
        const QDir folder(year);
        if (folder.exists(TRecordFileCache::JournalName) ||
            !folder.entryList({QStringLiteral("*") + TRecordFileCache::NewSuffix}).isEmpty())
            ++stopped;

        TRecordFileCache::Instance().DropAll();
        TAvoimetKirjat books(root);
        books.OpenFiscalYear(kPractitioner, kYear);
        EXPECT_TRUE(Whole(year + QStringLiteral("vaihtoomaisuus.pm3")));
        EXPECT_TRUE(Whole(year + QStringLiteral("tilikausi.pm3")));
        EXPECT_FALSE(folder.exists(TRecordFileCache::JournalName));
        Extended sum = 0;
        EXPECT_NO_THROW(for (const TInventaariorivi& row
                             : books.Inventory()->LoadRows()) sum +=
                        TApufunktiot::ParseNumber(row.Value));
        const TTilikausi& record = *books.FiscalYearRecord();
        EXPECT_EQ(record.GetValue(QStringLiteral("vaihtoomaisuus")),
                  TApufunktiot::FormatMoney(sum));
        EXPECT_EQ(record.GetValue(QStringLiteral("alkupvm")), QStringLiteral("1.1.%1").arg(kYear));
        totals.insert(TApufunktiot::FormatMoney(sum));
        if (HasFailure())
            break;
    }
    std::printf("kaatumisia %d, kesken jääneitä tallennuksia %d, eri summia %d\n", kills, stopped,
                int(totals.size()));
    EXPECT_GT(totals.size(), 1) << "the child saved nothing before it was killed";
}

} // namespace
