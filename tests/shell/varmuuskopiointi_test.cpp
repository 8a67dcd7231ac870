// The backup operations without the page: a backup is complete with its list or does not
// exist, a restore changes the books whole or not at all, a media backup replaces the old
// one only when the new one is complete, and what a kill leaves half-way is recovered.
#include "shell/varmuuskopiointi.h"
#include "shell/varmuuskopiolista.h"

#include "core/taysilevy.h"
#include "kansiokuva.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using O = TVarmuuskopiointi;

// Each test gets a fresh folder; out is passed to every operation a test calls.
struct Operations : ::testing::Test {
    QTemporaryDir dir;
    TVarmistus::TLista out;
    QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    void Write(const QString& relative, const QByteArray& bytes) const
    {
        ASSERT_TRUE(WriteTestFile(dir.path() + QLatin1Char('/'), relative, bytes));
    }
    // Books whose entry file is far the largest, as in real books.
    void Books(const QByteArray& tag = "A")
    {
        Write("pm3data/Tilikartta.pm3", "[3000]\r\nnimi=Myynti\r\n");
        Write("pm3data/Koe Oy/2025/tilikausi.pm3", "[TILIKAUSI]\r\nalkupvm=20250101\r\n");
        // The tag ends the voucher and entry files, so a test can tell which version of the books
        // a restore left.
        Write("pm3data/Koe Oy/2025/tosite.pm3", "[00001]\r\ntapahtumat=0000101;\r\n" + tag);
        // The entry file is 20000 bytes plus the tag, so limits of 5000 bytes let every other file
        // through and stop this one.
        Write("pm3data/Koe Oy/2025/tapahtuma.pm3", QByteArray(20000, 'x') + tag);
    }
    // The media places exist, as a mounted medium does.
    void SetUp() override
    {
        // These two folders always exist, which is why the checks of the temporary folder's
        // entries expect kopio, pm3data and usb.
        QDir().mkpath(Path("usb"));
        QDir().mkpath(Path("kopio"));
    }
    QStringList Listed() const { return TVarmistus::QuickBackups(Path("backup")); }
};

TEST_F(Operations, ABackupOntoAFullDiskDoesNotExistAndNamesTheFileAndTheCause)
{
    Books();
    const auto before = FolderImage(Path("pm3data"));
    O::TTulos result;
    {
        const TFullDiskGuard full(5000); // every file but the entry file fits
        // The stamp argument names the backup folder, as Listed shows when a backup succeeds.
        result = O::QuickBackup(Path("pm3data"), Path("backup"), "20250101120000000", out);
    }
    ASSERT_FALSE(result.Ok());
    // A failure names the file by its path below the data root, with forward slashes, together
    // with its cause.
    EXPECT_EQ(result.failures.first().file, QStringLiteral("Koe Oy/2025/tapahtuma.pm3"));
    EXPECT_EQ(result.failures.first().cause, TKopioSyy::TaysiLevy);
    EXPECT_TRUE(O::FailureMessage(O::BackupFailed, result.failures)
                    .contains(QStringLiteral("Syy: levy on täynnä.")));
    // The cut backup is neither listed nor left in the backup folder, and the books are unchanged.
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_TRUE(QDir(Path("backup")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << "nothing of the cut backup stays";
    EXPECT_EQ(FolderImage(Path("pm3data")), before);
}

TEST_F(Operations, ACompleteBackupCarriesAListThatTellsAChangedFile)
{
    Books();
    const O::TTulos result =
        O::QuickBackup(Path("pm3data"), Path("backup"), "20250101120000000", out);
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(Listed(), QStringList{"20250101120000000"});
    TVarmuuskopiolista list;
    ASSERT_TRUE(list.Read(result.folder));
    // One entry for each of the four .pm3 files Books wrote.
    EXPECT_EQ(list.Files.size(), 4);
    EXPECT_TRUE(TVarmuuskopiolista::Check(result.folder).isEmpty());

    Write("backup/20250101120000000/Koe Oy/2025/tapahtuma.pm3", "xx");
    QFile::remove(Path("backup/20250101120000000/Tilikartta.pm3"));
    // Check reports both the rewritten and the removed file, the root's chart before the year's
    // entry file.
    const QList<TKopiovirhe> differ = TVarmuuskopiolista::Check(result.folder);
    ASSERT_EQ(differ.size(), 2);
    EXPECT_EQ(differ[0].file, QStringLiteral("Tilikartta.pm3"));
    EXPECT_EQ(differ[1].file, QStringLiteral("Koe Oy/2025/tapahtuma.pm3"));

    // Restoring it is refused before the books are touched.
    Write("pm3data/Koe Oy/2025/tosite.pm3", "muutettu");
    // The changed voucher makes the books differ from the backup, so an unchanged snapshot proves
    // they were not touched.
    const auto before = FolderImage(Path("pm3data"));
    const O::TTulos restore = O::Restore(result.folder, Path("pm3data"), false, out);
    EXPECT_FALSE(restore.Ok());
    // A backup that does not match its list is refused with cause Vioittunut.
    EXPECT_EQ(restore.failures.first().cause, TKopioSyy::Vioittunut);
    EXPECT_EQ(FolderImage(Path("pm3data")), before);
}

// A backup copied with plain CopyTree has no list. Check finds nothing to report for it, and it is
// listed and restored like any other.
TEST_F(Operations, ABackupWithoutAListIsListedAndRestorable)
{
    Books("vanha");
    TVarmistus::CopyTree(Path("pm3data"), Path("backup/20080314101530123"), out);
    Books("uusi");
    EXPECT_EQ(Listed(), QStringList{"20080314101530123"});
    EXPECT_TRUE(TVarmuuskopiolista::Check(Path("backup/20080314101530123")).isEmpty());
    ASSERT_TRUE(O::Restore(Path("backup/20080314101530123"), Path("pm3data"), false, out).Ok());
    // The restored voucher file is there and can be opened.
    EXPECT_TRUE(QFile(Path("pm3data/Koe Oy/2025/tosite.pm3")).open(QIODevice::ReadOnly));
    EXPECT_EQ(FolderImage(Path("pm3data")), FolderImage(Path("backup/20080314101530123")));
}

// Receipts are files of any name in the year's receipt folder; a file of another name
// elsewhere in the books stays out, as before.
TEST_F(Operations, ReceiptsGoIntoTheBackupAndComeBackByteForByte)
{
    Books();
    // The photo is 70000 bytes of a fixed pattern that includes zero bytes, so only a
    // byte-for-byte copy matches.
    QByteArray photo(70000, '\0');
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = char(i * 7 % 251);
    Write("pm3data/Koe Oy/2025/kuitit/00001/kuitti.jpg", photo);
    Write("pm3data/Koe Oy/2025/kuitit/00001/lasku (2).PDF", "%PDF-1.4 lasku");
    // A receipt folder spelled with a capital letter, in a subfolder whose name has spaces, is
    // taken too.
    Write("pm3data/Koe Oy/2025/Kuitit/00002 poistettu 20250101-120000/vanha.png", "png");
    // A .txt file beside the year's files is not a receipt and stays out.
    Write("pm3data/Koe Oy/2025/muistiinpano.txt", "ei kirjanpitoa");
    const O::TTulos backup =
        O::QuickBackup(Path("pm3data"), Path("backup"), "20250101120000000", out);
    ASSERT_TRUE(backup.Ok());
    TVarmuuskopiolista list;
    ASSERT_TRUE(list.Read(backup.folder));
    QStringList listed;
    for (const TTiedostotieto& file : list.Files)
        listed << file.path;
    EXPECT_TRUE(listed.contains("Koe Oy/2025/kuitit/00001/kuitti.jpg"))
        << listed.join(", ").toStdString();
    EXPECT_TRUE(listed.contains("Koe Oy/2025/kuitit/00001/lasku (2).PDF"));
    EXPECT_TRUE(listed.contains("Koe Oy/2025/Kuitit/00002 poistettu 20250101-120000/vanha.png"));
    EXPECT_FALSE(listed.contains("Koe Oy/2025/muistiinpano.txt"));

    // The note is removed before the snapshot because the backup lacks it and the restore replaces
    // the whole root.
    QFile::remove(Path("pm3data/Koe Oy/2025/muistiinpano.txt"));
    const auto before = FolderImage(Path("pm3data"));
    ASSERT_TRUE(QDir(Path("pm3data/Koe Oy/2025/kuitit")).removeRecursively());
    // The receipts are deleted and a later one is added; the restore must give back exactly the
    // backup's receipts and drop the later one.
    Write("pm3data/Koe Oy/2025/kuitit/00003/uusi.pdf", "myöhempi");
    ASSERT_TRUE(O::Restore(backup.folder, Path("pm3data"), false, out).Ok());
    EXPECT_EQ(FolderImage(Path("pm3data")), before);
}

TEST_F(Operations, AMediaRestoreKeepsWhatExistsOnlyHereAndLeavesNothingBeside)
{
    Books("media");
    // MediaBackup writes the books into a pm3data folder under the place, which the restore below
    // reads from.
    ASSERT_TRUE(O::MediaBackup(Path("pm3data"), Path("usb"), out).Ok());
    Books("paikallinen");
    Write("pm3data/Vain täällä/2026/tilikausi.pm3", "[TILIKAUSI]\r\n");
    Write("pm3data/muistiinpanot.txt", "oma");
    // With the last flag true, the restore overlays the backup on the books. Backed-up files take
    // the medium's version, while a company and a stray file found only here stay; neither the
    // list file nor the marker is left behind.
    ASSERT_TRUE(O::Restore(Path("usb/pm3data"), Path("pm3data"), true, out).Ok());
    const auto after = FolderImage(Path("pm3data"));
    EXPECT_TRUE(after.value("Koe Oy/2025/tosite.pm3").endsWith("media"));
    EXPECT_EQ(after.value("Vain täällä/2026/tilikausi.pm3"), QByteArray("[TILIKAUSI]\r\n"));
    EXPECT_EQ(after.value("muistiinpanot.txt"), QByteArray("oma"));
    EXPECT_FALSE(after.contains(TVarmuuskopiolista::FileName));
    EXPECT_FALSE(after.contains(O::RestoreMarker));
    // No staging or old copy is left beside the books.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"kopio", "pm3data", "usb"}));
}

TEST_F(Operations, AFullMediumKeepsThePreviousBackupWhole)
{
    Books("vanha");
    ASSERT_TRUE(O::MediaBackup(Path("pm3data"), Path("usb"), out).Ok());
    // A snapshot of the whole medium while it holds the complete earlier backup.
    const auto previous = FolderImage(Path("usb"));
    Books("uusi");
    O::TTulos result;
    {
        const TFullDiskGuard full(5000);
        result = O::MediaBackup(Path("pm3data"), Path("usb"), out);
    }
    EXPECT_FALSE(result.Ok());
    // The new backup does not fit, and the medium stays byte for byte as before.
    EXPECT_EQ(FolderImage(Path("usb")), previous);
    // A place that does not exist is refused and is not created.
    EXPECT_FALSE(O::MediaBackup(Path("pm3data"), Path("ei ole"), out).Ok());
    EXPECT_FALSE(QFileInfo::exists(Path("ei ole"))) << "a missing place is not made";
}

// The states a kill can leave between the steps of a restore, and what the recovery makes
// of each: the books before ("A") or after ("B"), never a mix, nothing left beside.
struct TKatkos {
    // stage means pm3data.palautus exists, holding "B". marker means the restore marker exists, in
    // the staging folder if there is one, else in the books. root means pm3data exists, and old
    // means pm3data.vanha holds "A".
    const char* name;
    bool stage, marker, root, old;
    const char* expected;
};

class RestoreKill : public Operations, public ::testing::WithParamInterface<TKatkos>
{
};

TEST_P(RestoreKill, RecoveryGivesTheBooksBeforeOrAfter)
{
    const TKatkos& c = GetParam();
    // Each version of the books is only its voucher file, holding the tag.
    auto books = [&](const QString& folder, const QByteArray& tag) {
        Write(folder + "/Koe Oy/2025/tosite.pm3", tag);
    };
    if (c.root)
        books("pm3data", c.old ? "B" : "A");
    if (c.old)
        books("pm3data.vanha", "A");
    if (c.stage)
        books("pm3data.palautus", "B");
    if (c.marker)
        Write(c.stage ? "pm3data.palautus/" + O::RestoreMarker : "pm3data/" + O::RestoreMarker,
              "1\n");
    // A marked staging folder with the books moved aside is finished into "B". An unmarked one is
    // dropped and the old books are moved back as "A". A marked one whose books are still in place
    // is dropped, and "A" stays.
    O::RecoverDataRoot(Path("pm3data/"));
    EXPECT_EQ(FolderImage(Path("pm3data")).value("Koe Oy/2025/tosite.pm3"), QByteArray(c.expected));
    // Whatever the case, only the three fixture folders remain at the top.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({"kopio", "pm3data", "usb"}));
    EXPECT_FALSE(QFileInfo::exists(Path("pm3data/") + O::RestoreMarker));
}

INSTANTIATE_TEST_SUITE_P(
    Katkokset, RestoreKill,
    ::testing::Values(TKatkos{"StagingHalfWritten", true, false, true, false, "A"},
                      TKatkos{"StagedWhole", true, true, true, false, "A"},
                      TKatkos{"BooksMovedAside", true, true, false, true, "B"},
                      TKatkos{"MovedAsideBeforeTheMarker", true, false, false, true, "A"},
                      TKatkos{"SwappedOldNotYetGone", false, true, true, true, "B"}),
    [](const ::testing::TestParamInfo<TKatkos>& info) { return std::string(info.param.name); });

TEST_F(Operations, AStoppedMediaCopyLeavesTheOldBackupOrTheNewCompleteOne)
{
    Books("vanha");
    ASSERT_TRUE(O::MediaBackup(Path("pm3data"), Path("usb"), out).Ok());
    Books("uusi");
    // A complete new backup is made in kopio so it can be moved onto the medium as a finished
    // staging folder.
    ASSERT_TRUE(O::MediaBackup(Path("pm3data"), Path("kopio"), out).Ok());
    // Stopped after the old one was moved aside: the new one is complete and takes its place.
    QDir().rename(Path("usb/pm3data"), Path("usb/pm3data.vanha"));
    QDir().rename(Path("kopio/pm3data"), Path("usb/pm3data.kesken"));
    O::RecoverMedia(Path("usb"));
    // The moved backup still matches its list file for file.
    EXPECT_TRUE(TVarmuuskopiolista::Check(Path("usb/pm3data")).isEmpty());
    EXPECT_TRUE(FolderImage(Path("usb/pm3data")).value("Koe Oy/2025/tosite.pm3").endsWith("uusi"));
    EXPECT_EQ(QDir(Path("usb")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"pm3data"});
    // Stopped while the new one was written: the old one stays.
    QDir().mkpath(Path("usb/pm3data.kesken/Koe Oy"));
    O::RecoverMedia(Path("usb"));
    EXPECT_EQ(QDir(Path("usb")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"pm3data"});
}

TEST(BackupPlaces, APlaceInsideTheBooksOrHoldingThemIsRefused)
{
    const QStringList own = {"/ohjelma/pm3data/", "/ohjelma/", "/ohjelma/backup/",
                             "/ohjelma/ohje/"};
    // Any place at or below the data root is refused, whatever the case of its letters.
    EXPECT_EQ(TVarmistus::PlaceError("/ohjelma/pm3data/Kulma Oy", own),
              TVarmistus::InsideDataRootText);
    EXPECT_EQ(TVarmistus::PlaceError("/OHJELMA/PM3DATA/Kulma Oy/2025", own),
              TVarmistus::InsideDataRootText);
    EXPECT_EQ(TVarmistus::PlaceError("/media/usb", own), QString());
    // A place that holds the data root overlaps it; a folder beside it does not.
    EXPECT_TRUE(TVarmistus::Overlaps("/ohjelma/", "/ohjelma/pm3data/")) << "holds the books";
    EXPECT_FALSE(TVarmistus::Overlaps("/ohjelma/backup/1/", "/ohjelma/pm3data/"));
}

} // namespace
