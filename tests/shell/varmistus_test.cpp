// Backups without the page: what a copy takes, sizes, the quick backups listed, the safe
// quick restore and the places a media backup may use.
#include "shell/varmistus.h"
#include "shell/varmuuskopiointi.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Each test gets its own fresh temporary folder, removed with the fixture; Path joins a relative
// path onto it with a forward slash.
struct Backups : ::testing::Test {
    QTemporaryDir dir;
    QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        // On failure, ASSERT_TRUE ends only this helper, not the calling test, but the failure is
        // still recorded against the test.
        ASSERT_TRUE(WriteTestFile(dir.path() + QLatin1Char('/'), relative, bytes));
    }
    QByteArray Read(const QString& relative) const
    {
        QFile file(Path(relative));
        // A missing file reads as a fixed marker text rather than as empty bytes, so a copy that
        // was never made cannot compare equal to an empty original.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(ei tiedostoa)");
    }
    // A data root with a practitioner whose name has a point, and a stray file.
    void Books(const QByteArray& vouchers = "[00001]\r\ntapahtumat=0000101;\r\n") const
    {
        // The .txt file written last is the one file the copy test expects CopyTree to leave out.
        Write(QStringLiteral("pm3data/Tilikartta.pm3"), "[3000]\r\nnimi=Myynti\r\n");
        Write(QStringLiteral("pm3data/Oy Ab./2025/tosite.pm3"), vouchers);
        Write(QStringLiteral("pm3data/Oy Ab./2025/tilikausi.pm3"), "[TILIKAUSI]\r\n");
        Write(QStringLiteral("pm3data/muistiinpanot.txt"), "ei varmisteta");
    }
};

TEST(BackupTexts, SizesTimesAndPlaces)
{
    // Sizes step by 1000, not 1024: 152600 is 152.6 kb and rounds up to 153, where 1024 would give
    // 149.
    EXPECT_EQ(TVarmistus::SizeText(512), QStringLiteral("512 b"));
    EXPECT_EQ(TVarmistus::SizeText(152600), QStringLiteral("153 kb"));
    // 2500000 is 2.5 Mb and rounds to the even 2, while 3500000 rounds to the even 4; a size above
    // the 32-bit range still comes out in Mb.
    EXPECT_EQ(TVarmistus::SizeText(2500000), QStringLiteral("2 Mb")) << "halves to even";
    EXPECT_EQ(TVarmistus::SizeText(3500000), QStringLiteral("4 Mb"));
    EXPECT_EQ(TVarmistus::SizeText(5000000000LL), QStringLiteral("5000 Mb")) << "past 32 bits";
    // A 17-digit stamp reads as year, month, day, hour, minute, second and milliseconds; any other
    // folder name comes back unchanged.
    EXPECT_EQ(TVarmistus::BackupTime(QStringLiteral("20080314101530123")),
              QStringLiteral("14.03.2008 10:15:30,123"));
    EXPECT_EQ(TVarmistus::BackupTime(QStringLiteral("vanha")), QStringLiteral("vanha"));

    // The places PlaceError compares a chosen place against, each with a trailing slash.
    const QStringList own = {"/ohjelma/pm3data/", "/ohjelma/", "/ohjelma/backup/",
                             "/ohjelma/ohje/"};
    // The media backup goes into a pm3data folder under the chosen place, here the root.
    EXPECT_EQ(TVarmistus::MediaFolder(QStringLiteral("/")), QStringLiteral("/pm3data/"));
    EXPECT_EQ(TVarmistus::PlaceError(QStringLiteral("/"), own), QString());
    // A place that is itself a pm3data folder is refused, whatever the case of its letters.
    EXPECT_EQ(TVarmistus::PlaceError(QStringLiteral("/media/usb/PM3DATA"), own),
              QStringLiteral("Valitse pm3data-tasoa ylempi kansio!"));
    // "/Ohjelma" matches "/ohjelma/" even though its case and trailing slash differ.
    EXPECT_EQ(TVarmistus::PlaceError(QStringLiteral("/Ohjelma"), own),
              QStringLiteral("Valitse muu kuin kirjanpidon alkuperäiskansio!"));
    EXPECT_EQ(TVarmistus::PlaceError(QStringLiteral("/ohjelma/backup/"), own),
              QStringLiteral("Valitse muu kuin kirjanpidon alkuperäiskansio!"));
}

// With list set, CopyTree lists the root's files first. Each folder then gets a " " line and its
// name, indented two spaces per level, and the files inside are sorted by name one level deeper.
TEST_F(Backups, ACopyTakesTheRecordFilesOfEveryFolderAPointInANameOrNot)
{
    Books();
    TVarmistus::TLista out;
    out.list = true;
    const qint64 size = TVarmistus::CopyTree(Path("pm3data"), Path("kopio"), out).bytes;
    EXPECT_EQ(Read("kopio/Oy Ab./2025/tosite.pm3"), Read("pm3data/Oy Ab./2025/tosite.pm3"));
    EXPECT_FALSE(QFileInfo::exists(Path("kopio/muistiinpanot.txt")));
    EXPECT_EQ(out.lines, QStringList({"Tilikartta.pm3", " ", "Oy Ab.", " ", "  2025",
                                      "    tilikausi.pm3", "    tosite.pm3"}));
    TVarmistus::TLista none;
    // With listing off, MeasureTree of the copy totals the same bytes CopyTree reported for it.
    EXPECT_EQ(TVarmistus::MeasureTree(Path("kopio"), none), size);
}

TEST_F(Backups, QuickBackupsAreTheFoldersNewestFirst)
{
    // A backup folder that does not exist yet gives an empty list rather than an error.
    EXPECT_TRUE(TVarmistus::QuickBackups(Path("backup")).isEmpty());
    QDir().mkpath(Path("backup/20080314101530123"));
    QDir().mkpath(Path("backup/20090101000000000"));
    QDir().mkpath(Path("backup/vanha"));
    // A plain file in the backup folder is not a backup and stays out of the list.
    Write(QStringLiteral("backup/lue.txt"), "x");
    // Names sort in descending order, so stamps come newest first, and a name with letters, which
    // sort after digits, comes before them.
    EXPECT_EQ(TVarmistus::QuickBackups(Path("backup")),
              QStringList({"vanha", "20090101000000000", "20080314101530123"}));
}

TEST_F(Backups, AQuickRestoreReplacesTheBooksWholeOrNotAtAll)
{
    Books();
    TVarmistus::TLista out;
    // The quick backup that both restores below start from.
    TVarmistus::CopyTree(Path("pm3data"), Path("backup/1"), out);
    // After the backup, the voucher file changes and a company appears that the backup lacks.
    Write(QStringLiteral("pm3data/Oy Ab./2025/tosite.pm3"), "[00001]\r\n[00002]\r\n");
    Write(QStringLiteral("pm3data/Uusi/2026/tilikausi.pm3"), "[TILIKAUSI]\r\n");
    const QByteArray changed = Read("pm3data/Oy Ab./2025/tosite.pm3");

    // The second file fails: nothing of the books is touched.
    TTarkistettuKopio::Refusal = [](const QString& path) {
        // TaysiLevy makes the voucher copy fail as if the disk were full; Ei lets every other file
        // through.
        return path.endsWith(QLatin1String("tosite.pm3")) ? TKopioSyy::TaysiLevy : TKopioSyy::Ei;
    };
    const TVarmuuskopiointi::TTulos failed =
        TVarmuuskopiointi::Restore(Path("backup/1"), Path("pm3data"), false, out);
    // The hook is static, so it is cleared before the first assertion that could end the test;
    // otherwise it would refuse copies in later tests.
    TTarkistettuKopio::Refusal = nullptr;
    ASSERT_FALSE(failed.Ok());
    EXPECT_EQ(
        TVarmuuskopiointi::FailureLines(TVarmuuskopiointi::RestoreFailed, failed.failures).first(),
        QStringLiteral("VIRHE!"));
    // Neither the changed voucher nor the new company is lost, and no pm3data.palautus staging
    // folder is left beside the books.
    EXPECT_EQ(Read("pm3data/Oy Ab./2025/tosite.pm3"), changed);
    EXPECT_TRUE(QFileInfo::exists(Path("pm3data/Uusi/2026/tilikausi.pm3")));
    EXPECT_FALSE(QFileInfo::exists(Path("pm3data.palautus")));

    TVarmistus::TLista restored;
    // Without the hook, the same restore succeeds and reports a byte count above zero.
    EXPECT_GT(TVarmuuskopiointi::Restore(Path("backup/1"), Path("pm3data"), false, restored).bytes,
              0);
    EXPECT_EQ(Read("pm3data/Oy Ab./2025/tosite.pm3"),
              QByteArray("[00001]\r\ntapahtumat=0000101;\r\n"));
    // A quick restore replaces the whole data root, so the company added after the backup is gone,
    // and no pm3data.vanha is left of the old books.
    EXPECT_FALSE(QFileInfo::exists(Path("pm3data/Uusi"))) << "the books are the backup's";
    EXPECT_FALSE(QFileInfo::exists(Path("pm3data.vanha")));
}

} // namespace
