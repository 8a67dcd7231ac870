// Nothing lost: refused writes leave the file and the cache as they were, batches write
// each file once or not at all, and hostile files neither crash nor hang the engine.
#include "core/recordfile.h"
#include "diskrefusal.h"
#include "dob_fixture.h"
#include "taysilevy.h"

#include <QFileInfo>

namespace
{

using DobSafety = DobFixture;

const QByteArray kBooks =
    "[0000101]\r\ntili=4000\r\npvm=20080105\r\narvo=10,00\r\nselite=a\r\n"
    "\r\n[0000102]\r\ntili=3000\r\npvm=20080106\r\narvo=20,00\r\nselite=b\r\n";

// Writes one record and erases another through `e`; both must fail the same way.
void ExpectBothRefused(TEntryRecord& e, const QString& path)
{
    const QString expected = QStringLiteral("Unable to write to ") + path;
    e.CurrentKey = QStringLiteral("0000103");
    e.SetValue(QStringLiteral("selite"), QStringLiteral("uusi"));
    EXPECT_EQ(DobFixture::ErrorOf([&] { e.WriteRecord(); }), expected);
    e.CurrentKey = QStringLiteral("0000101");
    EXPECT_EQ(DobFixture::ErrorOf([&] { e.EraseRecord(); }), expected);
    EXPECT_FALSE(e.HasRecord(QStringLiteral("0000103")));
    EXPECT_TRUE(e.HasRecord(QStringLiteral("0000101")));
}

// A file without any write permission stays as it is for every user: root, who may write
// past permissions, included.
TEST_F(DobSafety, ReadOnlyFileRefusesWritesAndStaysByteIdentical)
{
    Put(QStringLiteral("tapahtuma.pm3"), kBooks);
    const QString path = PathOf(QStringLiteral("tapahtuma.pm3"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    TEntryRecord e(Folder());
    ExpectBothRefused(e, path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), kBooks);
    ExpectCacheMatchesDisk(QStringLiteral("tapahtuma.pm3"));
}

// A folder the disk will not write in (no rights, or no room): the new content is written
// beside the file and refused, and nothing of it is left behind.
TEST_F(DobSafety, RefusedFolderLeavesTheFileByteIdenticalAndNoTemporary)
{
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("lukittu")));
    const QString folder = PathOf(QStringLiteral("lukittu/"));
    Put(QStringLiteral("lukittu/tapahtuma.pm3"), kBooks);
    TEntryRecord e(folder);
    {
        TDiskRefusalGuard refuse(TDiskStep::Write, folder);
        ExpectBothRefused(e, folder + QStringLiteral("tapahtuma.pm3"));
    }
    EXPECT_EQ(Get(QStringLiteral("lukittu/tapahtuma.pm3")), kBooks);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{"tapahtuma.pm3"}); // no temporary left
    ExpectCacheMatchesDisk(QStringLiteral("lukittu/tapahtuma.pm3"));
}

// The last step, putting the written file in place, refused: the old file stays.
TEST_F(DobSafety, RefusedReplaceLeavesTheFileByteIdenticalAndNoTemporary)
{
    Put(QStringLiteral("tapahtuma.pm3"), kBooks);
    const QString path = PathOf(QStringLiteral("tapahtuma.pm3"));
    TEntryRecord e(Folder());
    {
        TDiskRefusalGuard refuse(TDiskStep::Replace, path);
        ExpectBothRefused(e, path);
    }
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), kBooks);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"tapahtuma.pm3"});
    ExpectCacheMatchesDisk(QStringLiteral("tapahtuma.pm3"));
}

// A disk that fills up part way through the new content: the write is refused wherever it
// stops, the old files stay and no cut file is put in their place, for one file alone and for
// a save of two files together.
TEST_F(DobSafety, FullDiskAtAnyByteLeavesTheFilesByteIdentical)
{
    const QByteArray vouchers = "[00001]\r\ntili=1\r\n";
    for (const qint64 at : {qint64(1), qint64(kBooks.size() / 2), qint64(kBooks.size() + 10)}) {
        for (const bool together : {false, true}) {
            SCOPED_TRACE(QStringLiteral("byte %1%2")
                             .arg(at)
                             .arg(together ? ", two files" : "")
                             .toStdString());
            Cache().DropAll();
            Put(QStringLiteral("tapahtuma.pm3"), kBooks);
            Put(QStringLiteral("tosite.pm3"), vouchers);
            TEntryRecord e(Folder());
            TEntryRecord v(Folder(), QStringLiteral("tosite.pm3"));
            e.CurrentKey = QStringLiteral("0000103");
            e.SetValue(QStringLiteral("selite"), QStringLiteral("uusi"));
            v.CurrentKey = QStringLiteral("00002");
            QString error;
            {
                const TFullDiskGuard full(at);
                error = ErrorOf([&] {
                    if (!together)
                        return e.WriteRecord();
                    TDobBatch batch;
                    v.WriteRecord();
                    e.WriteRecord();
                    batch.Commit();
                });
            }
            EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to write to ") + Folder()))
                << error.toStdString();
            EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), kBooks);
            EXPECT_EQ(Get(QStringLiteral("tosite.pm3")), vouchers);
            EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden),
                      QStringList({"tapahtuma.pm3", "tosite.pm3"}));
            EXPECT_FALSE(e.HasRecord(QStringLiteral("0000103")));
            EXPECT_FALSE(v.HasRecord(QStringLiteral("00002")));
            e.WriteRecord(); // room again
            EXPECT_TRUE(e.HasRecord(QStringLiteral("0000103")));
        }
    }
}

// These fail for every user, root included.
TEST_F(DobSafety, MissingFolderFailsAndIsNotCreated)
{
    const QString folder = PathOf(QStringLiteral("ei/ole/"));
    TEntryRecord e(folder);
    e.CurrentKey = QStringLiteral("1");
    EXPECT_EQ(ErrorOf([&] { e.WriteRecord(); }),
              QStringLiteral("Unable to write to ") + folder + QStringLiteral("tapahtuma.pm3"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_FALSE(e.HasRecord(QStringLiteral("1")));
    EXPECT_EQ(e.LoadKeys(), 0);
}

TEST_F(DobSafety, FolderInPlaceOfTheFileFailsAndReadsAsNoFile)
{
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("tapahtuma.pm3")));
    TEntryRecord e(Folder());
    QStringList names;
    EXPECT_FALSE(e.ScanSectionNames(names));
    e.CurrentKey = QStringLiteral("1");
    EXPECT_EQ(ErrorOf([&] { e.WriteRecord(); }),
              QStringLiteral("Unable to write to ") + PathOf(QStringLiteral("tapahtuma.pm3")));
    EXPECT_FALSE(e.HasRecord(QStringLiteral("1")));
    EXPECT_TRUE(QFileInfo(PathOf(QStringLiteral("tapahtuma.pm3"))).isDir());
}

TEST_F(DobSafety, UnreadableFileIsNeverReplaced)
{
    // A file that is there but cannot be read must not be overwritten with only the new
    // record: that would lose every other record in it.
    Put(QStringLiteral("tapahtuma.pm3"), kBooks);
    const QString path = PathOf(QStringLiteral("tapahtuma.pm3"));
    TEntryRecord e(Folder());
    {
        TDiskRefusalGuard refuse(TDiskStep::Read, path);
        EXPECT_EQ(e.LoadKeys(), 0);
        QStringList names;
        EXPECT_FALSE(e.ScanSectionNames(names));
        e.CurrentKey = QStringLiteral("3");
        EXPECT_EQ(ErrorOf([&] { e.WriteRecord(); }), QStringLiteral("Unable to write to ") + path);
        e.CurrentKey = QStringLiteral("0000101");
        EXPECT_EQ(ErrorOf([&] { e.EraseRecord(); }), QStringLiteral("Unable to write to ") + path);
    }
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), kBooks);
    EXPECT_EQ(e.LoadKeys(), 2); // readable again: everything is still there
}

// ---- batches --------------------------------------------------------------------------

TEST_F(DobSafety, BatchWritesEachFileOnceAndReadsSeePendingChanges)
{
    Put(QStringLiteral("tapahtuma.pm3"), kBooks);
    const quint64 writes = Cache().WriteCount();
    TEntryRecord e(Folder());
    {
        TDobBatch batch;
        e.CurrentKey = QStringLiteral("0000103");
        e.SetValue(QStringLiteral("selite"), QStringLiteral("c"));
        e.WriteRecord();
        e.CurrentKey = QStringLiteral("0000104");
        e.WriteRecord();
        e.CurrentKey = QStringLiteral("0000101");
        e.EraseRecord();
        EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), kBooks); // nothing on disk yet
        TEntryRecord reader(Folder());
        EXPECT_EQ(reader.LoadKeys(), 3);
        ASSERT_TRUE(reader.ReadRecord(QStringLiteral("0000103")));
        EXPECT_EQ(Std(reader.GetValue(QStringLiteral("selite"))), "c");
        EXPECT_FALSE(reader.HasRecord(QStringLiteral("0000101")));
        batch.Commit();
    }
    EXPECT_EQ(Cache().WriteCount(), writes + 1);
    const QByteArray disk = Get(QStringLiteral("tapahtuma.pm3"));
    EXPECT_FALSE(disk.contains("[0000101]"));
    EXPECT_TRUE(disk.contains("[0000104]"));
    ExpectCacheMatchesDisk(QStringLiteral("tapahtuma.pm3"));
}

TEST_F(DobSafety, BatchWithoutCommitLeavesFilesAndDropsPendingChanges)
{
    Put(QStringLiteral("tapahtuma.pm3"), kBooks);
    const quint64 writes = Cache().WriteCount();
    TEntryRecord e(Folder());
    try {
        TDobBatch batch;
        e.CurrentKey = QStringLiteral("0000101");
        e.EraseRecord();
        TEntryRecord other(Folder(), QStringLiteral("tosite.pm3"));
        other.CurrentKey = QStringLiteral("00001");
        other.WriteRecord();
        throw std::runtime_error("keskeytys");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Cache().WriteCount(), writes);
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), kBooks);
    EXPECT_FALSE(QFileInfo::exists(PathOf(QStringLiteral("tosite.pm3"))));
    EXPECT_TRUE(e.HasRecord(QStringLiteral("0000101")));
    TEntryRecord other(Folder(), QStringLiteral("tosite.pm3"));
    EXPECT_EQ(other.LoadKeys(), 0);
}

// A record written back as it stood, last in its file, leaves that file as the disk holds
// it: the batch writes only the file that changed, and a disk that would refuse the other is
// never asked.
TEST_F(DobSafety, BatchLeavesAFileWhoseBytesComeOutAsOnDisk)
{
    Put(QStringLiteral("tapahtuma.pm3"), kBooks);
    Put(QStringLiteral("tosite.pm3"), kBooks);
    const quint64 writes = Cache().WriteCount();
    TEntryRecord entries(Folder());
    TEntryRecord vouchers(Folder(), QStringLiteral("tosite.pm3"));
    {
        TDiskRefusalGuard refuse(TDiskStep::Write, PathOf(QStringLiteral("tosite.pm3")));
        TDobBatch batch;
        ASSERT_TRUE(vouchers.ReadRecord(QStringLiteral("0000102")));
        vouchers.WriteRecord();
        ASSERT_TRUE(entries.ReadRecord(QStringLiteral("0000102")));
        entries.SetValue(QStringLiteral("selite"), QStringLiteral("c"));
        entries.WriteRecord();
        batch.Commit();
    }
    EXPECT_EQ(Cache().WriteCount(), writes + 1);
    EXPECT_EQ(Get(QStringLiteral("tosite.pm3")), kBooks);
    EXPECT_TRUE(Get(QStringLiteral("tapahtuma.pm3")).endsWith("selite=c\r\n"));
    ExpectCacheMatchesDisk(QStringLiteral("tosite.pm3"));
    ExpectCacheMatchesDisk(QStringLiteral("tapahtuma.pm3"));
}

TEST_F(DobSafety, NestedBatchesCommitOnlyAtTheOutermost)
{
    TEntryRecord e(Folder());
    const quint64 writes = Cache().WriteCount();
    {
        TDobBatch outer;
        {
            TDobBatch inner;
            e.CurrentKey = QStringLiteral("1");
            e.WriteRecord();
            inner.Commit();
        }
        EXPECT_EQ(Cache().WriteCount(), writes);
        e.CurrentKey = QStringLiteral("2");
        e.WriteRecord();
        outer.Commit();
    }
    EXPECT_EQ(Cache().WriteCount(), writes + 1);
    EXPECT_TRUE(Get(QStringLiteral("tapahtuma.pm3")).contains("[2]"));
    EXPECT_TRUE(Get(QStringLiteral("tapahtuma.pm3")).contains("[1]"));
}

TEST_F(DobSafety, InnerBatchEndingWithoutCommitDropsEverythingPending)
{
    TEntryRecord e(Folder());
    {
        TDobBatch outer;
        e.CurrentKey = QStringLiteral("1");
        e.WriteRecord();
        {
            TDobBatch inner;
        }
        EXPECT_FALSE(e.HasRecord(QStringLiteral("1")));
        e.CurrentKey = QStringLiteral("2");
        e.WriteRecord();
        outer.Commit();
    }
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")),
              QByteArray("[2]\r\ntili=\r\npvm=\r\narvo=\r\nselite=\r\n"));
}

// A batch that cannot put one of its files in place leaves every file as it was, whatever
// step fails and whichever file it hits: files written before the failure get their bytes
// back, a file the batch created is removed again.
TEST_F(DobSafety, FailedCommitLeavesEveryFileAsItWas)
{
    const QByteArray vouchers = "[00001]\r\ntili=1\r\n";
    // UTF-8 with a character the code page cannot hold: readable, but never written back.
    const QByteArray utf8 = "\xEF\xBB\xBF[0000101]\r\nselite=\xC5\x81\xC3\xB3"
                            "d\xC5\xBA\r\n";
    struct TCase {
        const char* name;
        bool vouchersExist;    // tosite.pm3 there before the batch
        const char* entries;   // relative folder of tapahtuma.pm3
        QByteArray entryBytes; // its bytes before, if any
        std::function<bool(TDiskStep, const QString&)> refusal;
        const char* error; // start of the message
    };
    const auto on = [](TDiskStep step, const char* name) {
        return [step, name](TDiskStep s, const QString& path) {
            return s == step && path.endsWith(QLatin1String(name));
        };
    };
    const TCase cases[] = {
        {"second file's folder missing", true, "puuttuu/", {}, {}, "Unable to write to "},
        {"second file refused at write", true, "", kBooks, on(TDiskStep::Write, "tapahtuma.pm3"),
         "Unable to write to "},
        {"second file refused in place", true, "", kBooks, on(TDiskStep::Replace, "tapahtuma.pm3"),
         "Unable to write to "},
        {"second file refused in place, first one new", false, "", kBooks,
         on(TDiskStep::Replace, "tapahtuma.pm3"), "Unable to write to "},
        {"first file refused at write", true, "", kBooks, on(TDiskStep::Write, "tosite.pm3"),
         "Unable to write to "},
        {"second file holds a character the code page cannot",
         true,
         "",
         utf8,
         {},
         "Merkkiä 'Ł' ei voi tallentaa"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Cache().DropAll();
        QDir(Folder()).removeRecursively();
        QDir().mkpath(Folder());
        if (c.vouchersExist)
            Put(QStringLiteral("tosite.pm3"), vouchers);
        const QString entryFolder = Folder() + QLatin1String(c.entries);
        if (!c.entryBytes.isEmpty())
            Put(QLatin1String(c.entries) + QStringLiteral("tapahtuma.pm3"), c.entryBytes);
        const QStringList before =
            QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        TEntryRecord first(Folder(), QStringLiteral("tosite.pm3"));
        TEntryRecord second(entryFolder);
        QString error;
        {
            TDiskRefusalGuard refuse(c.refusal);
            TDobBatch batch;
            first.CurrentKey = QStringLiteral("00002");
            first.WriteRecord(); // changed first: put in place first
            second.CurrentKey = QStringLiteral("0000201");
            second.WriteRecord();
            EXPECT_TRUE(second.HasRecord(QStringLiteral("0000201")));
            error = ErrorOf([&] { batch.Commit(); });
        }
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_EQ(Get(QStringLiteral("tosite.pm3")),
                  c.vouchersExist ? vouchers : QByteArray("<missing>"));
        if (!c.entryBytes.isEmpty())
            EXPECT_EQ(Get(QLatin1String(c.entries) + QStringLiteral("tapahtuma.pm3")),
                      c.entryBytes);
        EXPECT_EQ(QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  before); // nothing created, no temporary left
        EXPECT_FALSE(first.HasRecord(QStringLiteral("00002")));
        EXPECT_FALSE(second.HasRecord(QStringLiteral("0000201")));
        // The engine works normally afterwards.
        first.CurrentKey = QStringLiteral("00003");
        first.WriteRecord();
        EXPECT_TRUE(Get(QStringLiteral("tosite.pm3")).contains("[00003]"));
    }
}

// ---- hostile files ------------------------------------------------------------------------

TEST_F(DobSafety, HostileFilesNeitherCrashNorLoseTheirNeighbours)
{
    struct TCase {
        const char* name;
        QByteArray bytes;
        int keys; // LoadKeys
    };
    const QByteArray longName(5000, '7');
    const QByteArray megaLine(1 << 20, 'x');
    const TCase cases[] = {
        {"5000-character section name", "[" + longName + "]\r\nselite=a\r\n[1]\r\nselite=b\r\n", 2},
        {"1 MB line as a value", "[1]\r\nselite=" + megaLine + "\r\n[2]\r\nselite=b\r\n", 2},
        {"1 MB line without =", "[1]\r\n" + megaLine + "\r\n[2]\r\nselite=b\r\n", 2},
        // NUL is a character like any other: kept in names and values
        {"NUL bytes", QByteArray("[1]\r\nselite=a\0b\r\n[2\0]\r\nselite=b\r\n", 33), 2},
        {"undefined and control bytes",
         "[\x81\x8D]\r\nselite=\x8F\x90\x9D\x01\x7F\r\n[2]\r\nselite=b\r\n", 2},
        {"bare CR line ends", "[1]\rselite=a\r[2]\rselite=b\r", 1},
        {"unterminated header", "[1\r\nselite=a\r\n[2]\r\nselite=b\r\n", 2},
        {"only brackets", "[]\r\nselite=a\r\n[[]]\r\nselite=c\r\n[2]\r\nselite=b\r\n", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Cache().DropAll();
        Put(QStringLiteral("h.pm3"), c.bytes);
        TEntryRecord e(Folder(), QStringLiteral("h.pm3"));
        EXPECT_EQ(e.LoadKeys(), c.keys);
        for (const QString& key : e.Keys)
            e.ReadRecord(key);
        // A write keeps every other record readable as before.
        TEntryRecord before(Folder(), QStringLiteral("h.pm3"));
        const QStringList old = Dump(before);
        e.CurrentKey = QStringLiteral("uusi");
        e.WriteRecord();
        TEntryRecord after(Folder(), QStringLiteral("h.pm3"));
        QStringList now = Dump(after);
        now.removeIf([](const QString& s) { return s.startsWith(QStringLiteral("uusi:")); });
        EXPECT_EQ(now, old);
        ExpectCacheMatchesDisk(QStringLiteral("h.pm3"));
    }
}

TEST_F(DobSafety, NulAndLongValuesAreKeptAsRead)
{
    Put(QStringLiteral("h.pm3"), QByteArray("[1]\r\nselite=a\0b\r\n", 18));
    TEntryRecord e(Folder(), QStringLiteral("h.pm3"));
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(e.GetValue(QStringLiteral("selite")),
              QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b"));
}

TEST_F(DobSafety, HundredThousandSectionsAreAllListedAndReadable)
{
    QByteArray bytes;
    bytes.reserve(100000 * 40);
    for (int i = 0; i < 100000; ++i)
        bytes += "[" + QByteArray::number(i) + "]\r\nselite=v" + QByteArray::number(i) + "\r\n\r\n";
    Put(QStringLiteral("h.pm3"), bytes);
    TEntryRecord e(Folder(), QStringLiteral("h.pm3"));
    ASSERT_EQ(e.LoadNumericKeys(), 100000);
    EXPECT_EQ(Std(e.Keys.front()), "0");
    EXPECT_EQ(Std(e.Keys.back()), "99999");
    int visited = 0;
    bool ok = e.First();
    while (ok && e.Next()) {
        if (e.GetValue(QStringLiteral("selite")) != QLatin1Char('v') + e.CurrentKey)
            break;
        ++visited;
    }
    EXPECT_EQ(visited, 100000);
    e.CurrentKey = QStringLiteral("50000");
    e.EraseRecord();
    EXPECT_EQ(e.LoadKeys(), 99999);
    // The rest stays byte for byte; only the blank line at the very end is not written.
    QByteArray expected = bytes;
    expected.replace("[50000]\r\nselite=v50000\r\n\r\n", "");
    expected.chop(2);
    EXPECT_TRUE(Get(QStringLiteral("h.pm3")) == expected);
}

} // namespace
