// Killed in the middle of a form save: a child saves one form of a generated year through its
// page and is killed with SIGKILL at random moments. After every kill the year must open,
// every record file of the practitioner must read as whole lines, and the form's record must
// be one save whole, never older than a save already seen.
// PM3_CRASH_KILLS sets the number of kills (100 by default).
#include "core/avoimetkirjat.h"
#include "core/recordfilecache.h"
#include "core/tilikausi.h"
#include "kokonainen.h"
#include "lomakeleima.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace
{

const QString kPractitioner = QStringLiteral("Kaatuva Oy");
constexpr int kYear = 2025;

struct TTulos {
    bool opened = false;
    int torn = 0;            // record files that do not read as whole lines
    std::optional<qint64> k; // the save the record holds; 0 = as generated
};

// One form under the harness: the child's name for it, its record's fields as text and the
// save its record holds. The inventory form joins this table with its page.
struct TLomake {
    const char* form;
    QStringList (*fields)(const QString& root);
    std::optional<qint64> (*stamp)(const QString& root);
};

QStringList FiscalYearFields(const QString& root)
{
    TTilikausi record(root, kYear, kPractitioner);
    QStringList fields;
    if (record.ReadRecord(TTilikausi::RecordKey))
        for (const char* field : {"alkupvm", "loppupvm", "kayttoomaisuus", "vaihtoomaisuus",
                                  "varaukset", "poistoprosentti", "alv", "lukitus"})
            fields << record.GetValue(QLatin1String(field));
    return fields;
}

std::optional<qint64> FiscalYearStamp(const QString& root)
{
    TTilikausi record(root, kYear, kPractitioner);
    if (!record.ReadRecord(TTilikausi::RecordKey))
        return std::nullopt;
    return TLomakeleima::FiscalYearStamp(record);
}

// `generated`: the record's fields before the first save, which count as save 0.
TTulos Check(const QString& root, const TLomake& lomake, const QStringList& generated)
{
    TRecordFileCache::Instance().DropAll();
    TTulos result;
    // The year opens as the program opens it, finishing a save the kill interrupted.
    TAvoimetKirjat books(root);
    books.LoadChart();
    result.opened = books.OpenFiscalYear(kPractitioner, kYear);
    QDirIterator files(root + kPractitioner, {QStringLiteral("*.pm3")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext())
        if (!Whole(files.next()))
            ++result.torn;
    result.k = lomake.stamp(root);
    if (!result.k && lomake.fields(root) == generated)
        result.k = 0;
    return result;
}

class FormCrashHarness : public ::testing::TestWithParam<TLomake>
{
};

TEST_P(FormCrashHarness, AKilledSaveLeavesTheRecordOldOrNewAndEveryFileWhole)
{
    QTemporaryDir dir;
    QProcess gen;
    gen.start(QStringLiteral(PM3_GEN_BOOKS),
              {QStringLiteral("--root"), dir.path(), QStringLiteral("--practitioner"),
               kPractitioner, QStringLiteral("--year"), QString::number(kYear),
               QStringLiteral("--entries"), QStringLiteral("300")});
    ASSERT_TRUE(gen.waitForFinished(600000) && gen.exitCode() == 0)
        << gen.readAllStandardError().constData();
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    const TLomake& lomake = GetParam();
    TRecordFileCache::Instance().DropAll();
    const QStringList generated = lomake.fields(root);
    ASSERT_FALSE(generated.isEmpty());
    const TTulos before = Check(root, lomake, generated);
    ASSERT_TRUE(before.opened);
    ASSERT_EQ(before.torn, 0);
    ASSERT_EQ(before.k, 0);

    const int kills = qEnvironmentVariableIsSet("PM3_CRASH_KILLS")
                          ? qEnvironmentVariableIntValue("PM3_CRASH_KILLS")
                          : 100;
    QRandomGenerator random(20261215);
    qint64 seen = 0;
    int unopened = 0, torn = 0, mixed = 0, older = 0;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.start(QStringLiteral(PM3_FORM_SAVER),
                    {QLatin1String(lomake.form), root, kPractitioner, QString::number(kYear)});
        ASSERT_TRUE(child.waitForReadyRead(120000)) << "the child never opened the year";
        QThread::msleep(random.bounded(5, 400));
        child.kill();
        child.waitForFinished(30000);
        const TTulos now = Check(root, lomake, generated);
        SCOPED_TRACE(kill);
        unopened += !now.opened;
        torn += now.torn;
        mixed += !now.k;
        const bool back = now.k && *now.k < seen;
        older += back;
        if (!now.opened || now.torn || !now.k || back)
            break;
        seen = *now.k;
    }
    EXPECT_EQ(unopened, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(mixed, 0);
    EXPECT_EQ(older, 0);
    EXPECT_GT(seen, 0) << "no save finished in any run";
    std::printf("%s: kills %d, saves %lld, unopened %d, torn %d, half-saved %d, lost %d\n",
                lomake.form, kills, static_cast<long long>(seen), unopened, torn, mixed, older);
}

INSTANTIATE_TEST_SUITE_P(Forms, FormCrashHarness,
                         ::testing::Values(TLomake{"tilikausi", FiscalYearFields, FiscalYearStamp}),
                         [](const auto& info) { return std::string(info.param.form); });

} // namespace
