// Many objects, one file: objects see each other's writes at once, changes by other
// programs are noticed, and file names are found without regard to letter case.
#include "dob_fixture.h"

#include "core/tapahtuma.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThread>

namespace
{

using DobCache = DobFixture;

TEST_F(DobCache, TwoObjectsOnOneFileSeeEachOthersWritesAndErases)
{
    TEntryRecord a(Folder());
    TEntryRecord b(Folder());
    EXPECT_EQ(b.LoadKeys(), 0);
    a.CurrentKey = QStringLiteral("0000101");
    a.SetValue(QStringLiteral("selite"), QStringLiteral("eka"));
    a.WriteRecord();
    EXPECT_EQ(b.LoadKeys(), 1);
    ASSERT_TRUE(b.ReadRecord(QStringLiteral("0000101")));
    EXPECT_EQ(Std(b.GetValue(QStringLiteral("selite"))), "eka");
    b.EraseRecord();
    EXPECT_FALSE(a.HasRecord(QStringLiteral("0000101")));
    EXPECT_EQ(a.LoadKeys(), 0);
}

TEST_F(DobCache, ChangeByAnotherProgramIsSeen)
{
    Cache().SetCheckInterval(0); // every read looks at the disk
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=aaaa\r\n");
    TEntryRecord e(Folder());
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));

    // Another size.
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=bb\r\n[2]\r\nselite=c\r\n");
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(Std(e.GetValue(QStringLiteral("selite"))), "bb");

    // The same size, a later modification time.
    const QString path = PathOf(QStringLiteral("tapahtuma.pm3"));
    const QDateTime stamp = QFileInfo(path).lastModified();
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=dd\r\n[2]\r\nselite=e\r\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(stamp.addSecs(2), QFileDevice::FileModificationTime));
    f.close();
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(Std(e.GetValue(QStringLiteral("selite"))), "dd");

    // Removed.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(e.HasRecord(QStringLiteral("1")));
    QStringList names;
    EXPECT_FALSE(e.ScanSectionNames(names));
}

// A file decoded once for a record type keeps the engine's promises: objects see each
// other's writes, pending and dropped batch changes, and other programs' changes.
TEST_F(DobCache, DecodedFileFollowsEveryChange)
{
    Cache().SetCheckInterval(0);
    Put(QStringLiteral("tapahtuma.pm3"),
        "[0000101]\r\ntili=100\r\npvm=20240105\r\narvo=1,00\r\nselite=eka\r\n");
    TTapahtuma a(Folder());
    TTapahtuma b(Folder());
    a.DecodeAllRecords();
    const auto selite = [&a](const char* key) {
        return a.ReadRecord(QString::fromLatin1(key)) ? Std(a.GetValue(QStringLiteral("selite")))
                                                      : std::string("<none>");
    };
    EXPECT_EQ(selite("0000101"), "eka");
    EXPECT_EQ(Std(a.GetValue(QStringLiteral("pvm"))), "5.1.2024");

    b.CurrentKey = QStringLiteral("0000102");
    b.SetValue(QStringLiteral("selite"), QStringLiteral("toka"));
    b.WriteRecord();
    EXPECT_EQ(selite("0000102"), "toka");
    ASSERT_TRUE(b.ReadRecord(QStringLiteral("0000101")));
    b.SetValue(QStringLiteral("selite"), QStringLiteral("muutettu"));
    b.WriteRecord();
    EXPECT_EQ(selite("0000101"), "muutettu");
    b.EraseRecord();
    EXPECT_EQ(selite("0000101"), "<none>");

    {
        TDobBatch batch; // ends without Commit: the change is dropped
        ASSERT_TRUE(b.ReadRecord(QStringLiteral("0000102")));
        b.SetValue(QStringLiteral("selite"), QStringLiteral("kesken"));
        b.WriteRecord();
        EXPECT_EQ(selite("0000102"), "kesken");
    }
    EXPECT_EQ(selite("0000102"), "toka");

    a.DecodeAllRecords();
    Put(QStringLiteral("tapahtuma.pm3"), "[0000102]\r\nselite=toisesta ohjelmasta\r\n");
    EXPECT_EQ(selite("0000102"), "toisesta ohjelmasta");
}

// A walk over the records gives, for each record with fields in key order, what ReadRecord
// gives, with or without the decoded table, and sees a batch's pending changes.
TEST_F(DobCache, WalkGivesWhatReadRecordGives)
{
    Cache().SetCheckInterval(0);
    Put(QStringLiteral("tapahtuma.pm3"),
        "[0000201]\r\ntili=300\r\npvm=20240301\r\narvo=3,00\r\nselite=kolmas\r\n\r\n"
        "[0000101]\r\ntili=100\r\npvm=20240105\r\narvo='1,00'\r\n\r\n"
        "[0000102]\r\n\r\n"
        "[0000103]\r\nTILI=\xC5\r\narvo=2,00\r\n");
    const std::vector<int> fields{TTapahtuma::AmountField, TTapahtuma::AccountField};
    const auto walk = [&fields](TTapahtuma& e) {
        QStringList seen;
        e.WalkRecords(fields, [&seen](const QString& key, const QString* const* values) {
            seen << key + QLatin1Char(':') + *values[0] + QLatin1Char('/') + *values[1];
        });
        return seen;
    };
    const auto readEach = [&fields](TTapahtuma& e) {
        QStringList seen;
        e.LoadKeys();
        for (const QString& key : QStringList(e.Keys))
            if (e.ReadRecord(key))
                seen << key + QLatin1Char(':') + e.StoredValue(fields[0]) + QLatin1Char('/') +
                            e.StoredValue(fields[1]);
        return seen;
    };
    TTapahtuma a(Folder());
    const QStringList expected{"0000101:1,00/100", QStringLiteral("0000103:2,00/Å"),
                               "0000201:3,00/300"};
    EXPECT_EQ(walk(a), expected);
    EXPECT_EQ(readEach(a), expected);
    a.DecodeAllRecords();
    EXPECT_EQ(walk(a), expected);

    TDobBatch batch; // pending: seen by the walk before any commit
    TTapahtuma b(Folder());
    ASSERT_TRUE(b.ReadRecord(QStringLiteral("0000201")));
    b.EraseRecord();
    b.CurrentKey = QStringLiteral("0000104");
    b.SetValue(QStringLiteral("arvo"), QStringLiteral("4,00"));
    b.SetValue(QStringLiteral("tili"), QStringLiteral("400"));
    b.WriteRecord();
    const QStringList changed{"0000101:1,00/100", QStringLiteral("0000103:2,00/Å"),
                              "0000104:4,00/400"};
    EXPECT_EQ(walk(a), changed);
    EXPECT_EQ(readEach(a), changed);
}

// Types share their field table; a field added to one object stays that object's.
TEST_F(DobCache, FieldAddedToOneObjectIsNotAddedToItsType)
{
    TTapahtuma widened(Folder());
    widened.AddField(QStringLiteral("lisa"), FieldKind::Text);
    TTapahtuma plain(Folder());
    EXPECT_EQ(widened.FieldCount(), 5);
    EXPECT_EQ(plain.FieldCount(), 4);
    widened.CurrentKey = QStringLiteral("1");
    widened.SetValue(QStringLiteral("lisa"), QStringLiteral("x"));
    widened.WriteRecord();
    TTapahtuma sibling(plain, TSameFile{});
    ASSERT_TRUE(sibling.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(sibling.FieldCount(), 4);
    EXPECT_EQ(Std(sibling.GetValue(QStringLiteral("lisa"))), "");
}

TEST_F(DobCache, ListingsLookAtTheDiskAtOnceRecordReadsWithinTheInterval)
{
    // Record reads look at the disk at most once per interval (a walk over many records
    // is not a walk over as many stat calls); key listings and writes always look.
    Cache().SetCheckInterval(3'600'000'000'000); // an hour: only listings look
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=a\r\n");
    TEntryRecord e(Folder());
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=bb\r\n");
    EXPECT_EQ(e.LoadKeys(), 1);
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(Std(e.GetValue(QStringLiteral("selite"))), "bb");

    Cache().SetCheckInterval(1'000'000); // 1 ms
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=ccc\r\n");
    QThread::msleep(5);
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(Std(e.GetValue(QStringLiteral("selite"))), "ccc");
}

TEST_F(DobCache, WriteDoesNotOverwriteAChangeMadeByAnotherProgram)
{
    Cache().SetCheckInterval(3'600'000'000'000);
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=a\r\n");
    TEntryRecord e(Folder());
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=a\r\n\r\n[5]\r\nselite=muualta\r\n");
    e.CurrentKey = QStringLiteral("2");
    e.WriteRecord();
    EXPECT_TRUE(Get(QStringLiteral("tapahtuma.pm3")).contains("[5]\r\nselite=muualta\r\n"));
}

TEST_F(DobCache, FileNameIsFoundWithoutRegardToLetterCase)
{
    Put(QStringLiteral("TILIKARTTA.PM3"), "[4000]\r\nnimi=Ostot\r\n");
    TDob chart(Folder(), QStringLiteral("Tilikartta.pm3"));
    chart.AddField(QStringLiteral("nimi"), FieldKind::Text);
    ASSERT_TRUE(chart.ReadRecord(QStringLiteral("4000")));
    EXPECT_EQ(Std(chart.GetValue(QStringLiteral("nimi"))), "Ostot");

    chart.CurrentKey = QStringLiteral("3000");
    chart.SetValue(QStringLiteral("nimi"), QStringLiteral("Myynti"));
    chart.WriteRecord();
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{"TILIKARTTA.PM3"});
    EXPECT_EQ(Get(QStringLiteral("TILIKARTTA.PM3")),
              QByteArray("[4000]\r\nnimi=Ostot\r\n\r\n[3000]\r\nnimi=Myynti\r\n"));

    // Objects asking with other spellings share the one cached file.
    TDob lower(Folder(), QStringLiteral("tilikartta.pm3"));
    EXPECT_EQ(lower.LoadKeys(), 2);
}

TEST_F(DobCache, FolderNamesAreFoundWithoutRegardToLetterCaseToo)
{
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("Yritys Oy/2025")));
    TEntryRecord e(Folder() + QStringLiteral("YRITYS OY/2025/"));
    e.CurrentKey = QStringLiteral("1");
    e.WriteRecord();
    EXPECT_TRUE(QFileInfo::exists(PathOf(QStringLiteral("Yritys Oy/2025/tapahtuma.pm3"))));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Yritys Oy"});
}

// Practitioner folders "Acme" and "ACME" are two practitioners: an exact match wins, so
// neither one's saves go into the other's books.
TEST_F(DobCache, FoldersThatDifferOnlyInLetterCaseKeepTheirOwnFiles)
{
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("Acme/2025")));
    ASSERT_TRUE(QDir(Folder()).mkpath(QStringLiteral("ACME/2025")));
    const QByteArray acme = "[1]\r\nselite=pieni\r\n";
    Put(QStringLiteral("Acme/2025/tapahtuma.pm3"), acme);
    TEntryRecord small(Folder() + QStringLiteral("Acme/2025/"));
    TEntryRecord big(Folder() + QStringLiteral("ACME/2025/"));
    ASSERT_TRUE(small.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(big.LoadKeys(), 0);
    big.CurrentKey = QStringLiteral("2");
    big.SetValue(QStringLiteral("selite"), QStringLiteral("iso"));
    big.WriteRecord();
    EXPECT_EQ(Get(QStringLiteral("Acme/2025/tapahtuma.pm3")), acme);
    EXPECT_EQ(Get(QStringLiteral("ACME/2025/tapahtuma.pm3")),
              QByteArray("[2]\r\ntili=\r\npvm=\r\narvo=\r\nselite=iso\r\n"));
    EXPECT_EQ(small.LoadKeys(), 1);
    EXPECT_FALSE(small.HasRecord(QStringLiteral("2")));
    EXPECT_TRUE(big.HasRecord(QStringLiteral("2")));
    EXPECT_FALSE(big.HasRecord(QStringLiteral("1")));
}

// Two spellings of a file that does not exist yet end up on the one file the first write
// makes, and see each other's changes at once.
TEST_F(DobCache, TwoSpellingsOfANewFileShareItOnceItIsMade)
{
    TEntryRecord a(Folder(), QStringLiteral("Uusi.pm3"));
    TEntryRecord b(Folder(), QStringLiteral("UUSI.PM3"));
    EXPECT_EQ(a.LoadKeys(), 0);
    EXPECT_EQ(b.LoadKeys(), 0);
    a.CurrentKey = QStringLiteral("1");
    a.WriteRecord();
    EXPECT_EQ(b.LoadKeys(), 1);
    b.CurrentKey = QStringLiteral("2");
    b.WriteRecord();
    EXPECT_TRUE(a.HasRecord(QStringLiteral("2")));
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{"Uusi.pm3"});
}

TEST_F(DobCache, NewFileTakesTheNameAsWritten)
{
    TEntryRecord e(Folder(), QStringLiteral("Uusi.pm3"));
    e.CurrentKey = QStringLiteral("1");
    e.WriteRecord();
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{"Uusi.pm3"});
}

TEST_F(DobCache, MakeWritableClearsReadOnly)
{
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\ntili=1\r\n");
    const QString path = PathOf(QStringLiteral("tapahtuma.pm3"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    TEntryRecord e(Folder());
    EXPECT_TRUE(e.MakeWritable());
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    TEntryRecord missing(Folder(), QStringLiteral("ei.pm3"));
    EXPECT_FALSE(missing.MakeWritable());
}

TEST_F(DobCache, DroppingTheCacheRebindsLiveObjects)
{
    TEntryRecord a(Folder());
    a.CurrentKey = QStringLiteral("1");
    a.WriteRecord();
    Cache().DropAll();
    TEntryRecord b(Folder());
    b.CurrentKey = QStringLiteral("2");
    b.WriteRecord();
    EXPECT_EQ(a.LoadKeys(), 2); // a and b are on one cached file again
}

} // namespace
