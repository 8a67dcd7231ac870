// Receipts kept with their vouchers: copied in whole or not at all under the voucher's own
// folder, names kept and clashes numbered, listed with their sizes, counted per voucher for
// the year, moved to the trash, and dealt with when their voucher is deleted.
#include "core/kuitit.h"

#include "core/pm3error.h"
#include "core/taysilevy.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Each test gets a fresh temporary folder. It holds the data root with the "Koe Oy/2025" year
// folder and a separate source folder. HOME and XDG_DATA_HOME are pointed inside it, so anything
// sent to the trash lands under home/.local/share/Trash in the temporary folder, where
// TrashedNames reads it.
struct Kuitit : ::testing::Test {
    QTemporaryDir dir;
    QString root;    // data root
    QString outside; // where the user's files come from
    // These hold the environment values from before SetUp so TearDown can put them back, even
    // after a test unsets both variables.
    QByteArray savedHome, savedData;

    void SetUp() override
    {
        root = dir.path() + QStringLiteral("/pm3data/");
        outside = dir.path() + QStringLiteral("/lataukset/");
        QDir().mkpath(root + QStringLiteral("Koe Oy/2025"));
        QDir().mkpath(outside);
        // The trash lives under the home folder: keep it inside the test's folder.
        savedHome = qgetenv("HOME");
        savedData = qgetenv("XDG_DATA_HOME");
        QDir().mkpath(dir.path() + QStringLiteral("/home/.local/share"));
        qputenv("HOME", (dir.path() + QStringLiteral("/home")).toUtf8());
        qputenv("XDG_DATA_HOME", (dir.path() + QStringLiteral("/home/.local/share")).toUtf8());
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome);
        // qgetenv gives an empty value both for an unset variable and an empty one. An empty saved
        // XDG_DATA_HOME is therefore removed rather than set to an empty string, while HOME is
        // always set back, empty or not.
        if (savedData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
    }
    // A new TKuitit is built on every call, so each check reads the folders as they are now rather
    // than state held in one object.
    TKuitit Year() const { return TKuitit(root, QStringLiteral("Koe Oy"), 2025); }
    // Writes the bytes into the source folder and returns the full path. A failed write is
    // recorded, but the test goes on.
    QString Source(const QString& name, const QByteArray& bytes) const
    {
        EXPECT_TRUE(WriteTestFile(outside, name, bytes));
        return outside + name;
    }
    // Keeps the order List gives, so comparisons with this list also check the listing order.
    QStringList Names(int voucher) const
    {
        QStringList names;
        for (const TKuitti& receipt : Year().List(voucher))
            names << receipt.Name;
        return names;
    }
    // Lists the trash's files folder under the test's home. It is empty when nothing has been
    // trashed.
    QStringList TrashedNames() const
    {
        return QDir(dir.path() + QStringLiteral("/home/.local/share/Trash/files"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

// A pattern that varies from byte to byte, so a truncated or shifted copy cannot compare equal.
// For example, byte 9 is 9 * 31 = 279, and 279 % 256 = 23.
QByteArray Bytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 31 % 256);
    return bytes;
}

TEST_F(Kuitit, AddedFilesKeepTheirNamesAndBytesAndAClashIsNumbered)
{
    const QByteArray photo = Bytes(5000);
    const TKuitti first = Year().Add(12, Source("kuitti.jpg", photo));
    EXPECT_EQ(first.Name, QStringLiteral("kuitti.jpg"));
    // Voucher 12 is zero-padded to five digits in a folder under kuitit in the year folder.
    EXPECT_EQ(first.Path, root + QStringLiteral("Koe Oy/2025/kuitit/00012/kuitti.jpg"));
    EXPECT_EQ(first.Size, 5000);
    QFile copy(first.Path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), photo);

    // The same name again, in any letter case, and the numbered name itself taken.
    EXPECT_EQ(Year().Add(12, Source("kuitti.jpg", "b")).Name, QStringLiteral("kuitti (2).jpg"));
    // The clash check ignores letter case. KUITTI.JPG clashes with kuitti.jpg, and (2) is already
    // taken, so it gets (3) while keeping its own spelling, with the number before the extension.
    EXPECT_EQ(Year().Add(12, Source("KUITTI.JPG", "c")).Name, QStringLiteral("KUITTI (3).JPG"));
    EXPECT_EQ(Year().Add(12, Source("Lasku.PDF", "%PDF")).Name, QStringLiteral("Lasku.PDF"));
    // The expected order is by name without letter case: the space before "(2)" sorts ahead of the
    // dot in "kuitti.jpg".
    EXPECT_EQ(Names(12),
              (QStringList{"kuitti (2).jpg", "KUITTI (3).JPG", "kuitti.jpg", "Lasku.PDF"}));
    // A voucher with no folder lists nothing and raises no error.
    EXPECT_TRUE(Names(13).isEmpty());
}

TEST_F(Kuitit, OnlyPdfJpegAndPngAreTakenAndNothingIsLeftOfARefusal)
{
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"a.pdf", true},  {"b.JPEG", true},     {"c.Png", true}, {"d.jpg", true},
                 {"e.txt", false}, {"f.pdf.exe", false}, {"pdf", false},  {".pdf", false}};
    // Accepted names all go to voucher 1 and refused ones to voucher 2. The check below can then
    // show that no refusal left even a folder behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString source = Source(c.name, "x");
        if (c.taken) {
            EXPECT_NO_THROW(Year().Add(1, source));
        } else {
            try {
                Year().Add(2, source);
                ADD_FAILURE() << "taken";
            } catch (const EPelmaroError& error) {
                // The message carries the source file's name as given.
                EXPECT_EQ(error.Text(), TKuitit::WrongKindMessage.arg(c.name));
            }
        }
    }
    EXPECT_FALSE(QFileInfo::exists(Year().VoucherFolder(2)));
    // The four accepted names are all distinct, so four receipts are listed.
    EXPECT_EQ(Year().List(1).size(), 4u);
}

TEST_F(Kuitit, AFullDiskLeavesNoHalfFileAndSaysWhy)
{
    // At 200000 bytes the source is larger than the 50000 given to the guard below.
    const QString source = Source("iso.pdf", Bytes(200000));
    // This earlier receipt shows that a failed copy leaves the files already present untouched.
    Year().Add(5, Source("vanha.pdf", "jo ennen"));
    try {
        const TFullDiskGuard full(50000);
        Year().Add(5, source);
        ADD_FAILURE() << "a full disk took the file";
    } catch (const EPelmaroError& error) {
        EXPECT_EQ(error.Text(), TKuitit::CopyFailedMessage.arg("iso.pdf", "levy on täynnä"));
    }
    // Neither the receipt nor a temporary file of it; the earlier one as it was.
    EXPECT_EQ(QDir(Year().VoucherFolder(5))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"vanha.pdf"});
    // The raw listing above includes hidden entries, so a dot-named leftover would fail it. This
    // line checks that the receipt list agrees.
    EXPECT_EQ(Names(5), QStringList{"vanha.pdf"});

    // The first receipt of a voucher: no folder is left to mark it either.
    try {
        const TFullDiskGuard full(50000);
        Year().Add(6, source);
        ADD_FAILURE() << "a full disk took the file";
    } catch (const EPelmaroError&) {
    }
    // Voucher 6 had no folder before. After the failed first copy none may remain, so Vouchers
    // still reports only 5.
    EXPECT_FALSE(QFileInfo::exists(Year().VoucherFolder(6)));
    EXPECT_EQ(Year().Vouchers(), std::set<int>{5});
}

TEST_F(Kuitit, AMissingSourceIsRefusedWithItsName)
{
    try {
        // poissa.pdf is never written, so the copy cannot read its source.
        Year().Add(1, outside + QStringLiteral("poissa.pdf"));
        ADD_FAILURE();
    } catch (const EPelmaroError& error) {
        EXPECT_EQ(error.Text(),
                  TKuitit::CopyFailedMessage.arg("poissa.pdf", "tiedostoa ei voi lukea"));
    }
}

// Folders copied from Windows may stand in other letter case; no name reaches out of the
// voucher's folder.
TEST_F(Kuitit, FoldersAreFoundWithoutLetterCaseAndNamesStayInside)
{
    // The folders are written in upper case. Then the "Koe Oy" folder made in SetUp is removed, so
    // only the upper-case spelling is left for the lookups to find.
    ASSERT_TRUE(WriteTestFile(root, "KOE OY/2025/KUITIT/00007/Kuitti.png", "png"));
    // This file sits one level above voucher 7's folder. It is the target that "../salainen.pdf"
    // would reach.
    ASSERT_TRUE(WriteTestFile(root, "KOE OY/2025/KUITIT/salainen.pdf", "ei tämä"));
    QDir(root + "Koe Oy").removeRecursively();
    EXPECT_EQ(Names(7), QStringList{"Kuitti.png"});
    // The lookup ignores case and returns the name as stored on disk.
    EXPECT_EQ(Year().Find(7, "KUITTI.PNG").Name, QStringLiteral("Kuitti.png"));
    // Every one of these is refused, including "../00007/Kuitti.png", which would lead back to an
    // existing receipt.
    for (const char* name : {"../salainen.pdf", "..", ".", "", "../00007/Kuitti.png"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Year().Find(7, name), EPelmaroError);
    }
    // A name that would climb on Windows is made plain.
    const QString sneaky = Source("a..\\..\\b.pdf", "x");
    // Backslashes become underscores: "a..\..\b.pdf" gives "a.._.._b.pdf". The dots stay, since
    // with no separator left they cannot climb.
    EXPECT_EQ(Year().Add(7, sneaky).Name, QStringLiteral("a.._.._b.pdf"));
}

TEST_F(Kuitit, CountsListTheYearsReceiptFolderOnce)
{
    Year().Add(1, Source("a.pdf", "a"));
    Year().Add(1, Source("b.png", "b"));
    Year().Add(3, Source("c.jpg", "c"));
    // Voucher 3 gets a non-receipt file beside its receipt, voucher 4 gets only such a file, and
    // "00009 poistettu 1" is a folder set apart rather than a voucher number.
    ASSERT_TRUE(WriteTestFile(Year().YearReceiptFolder(), "00003/muistio.txt", "ei kuitti"));
    ASSERT_TRUE(WriteTestFile(Year().YearReceiptFolder(), "00004/muistio.txt", "ei kuitti"));
    ASSERT_TRUE(WriteTestFile(Year().YearReceiptFolder(), "00009 poistettu 1/d.pdf", "pois"));
    // Only receipts are counted. Voucher 3 counts 1, not 2, voucher 4 is absent, and the set-apart
    // folder is not read as voucher 9.
    EXPECT_EQ(Year().Counts(), (std::map<int, int>{{1, 2}, {3, 1}}));
    // The list's mark takes a voucher's folder for its receipts, from one listing.
    EXPECT_EQ(Year().Vouchers(), (std::set<int>{1, 3, 4}));
    // A year with no receipt folder gives empty counts rather than an error.
    EXPECT_TRUE(TKuitit(root, QStringLiteral("Koe Oy"), 2024).Counts().empty());
}

TEST_F(Kuitit, RemovedReceiptsGoToTheTrash)
{
    Year().Add(2, Source("a.pdf", "a"));
    Year().Add(2, Source("b.pdf", "b"));
    // The name matches without letter case, and the trashed file keeps its stored spelling.
    EXPECT_EQ(Year().Trash(2, "A.PDF"), TTrashResult::Trashed);
    EXPECT_EQ(Names(2), QStringList{"b.pdf"});
    EXPECT_EQ(TrashedNames(), QStringList{"a.pdf"});
    EXPECT_EQ(Year().Trash(2, "b.pdf"), TTrashResult::Trashed);
    // Trashing the last receipt also removes the voucher's folder.
    EXPECT_FALSE(QFileInfo::exists(Year().VoucherFolder(2))) << "an empty folder is dropped";
    // Trashing a name that is no longer there throws.
    EXPECT_THROW(Year().Trash(2, "b.pdf"), EPelmaroError);
}

TEST_F(Kuitit, ADeletedVouchersReceiptsGoOrStayApartFromItsNumber)
{
    Year().Add(4, Source("a.pdf", "a"));
    // Keep renames the folder aside, freeing the number for a new voucher 4.
    Year().VoucherDeleted(4, TKuittienKohtalo::Keep);
    EXPECT_TRUE(Year().List(4).empty()) << "a new voucher 4 starts without them";
    const QStringList aside =
        QDir(Year().YearReceiptFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(aside.size(), 1);
    // Only the prefix is fixed; the rest of the name is not checked.
    EXPECT_TRUE(aside.first().startsWith(QStringLiteral("00004 poistettu ")));
    EXPECT_TRUE(QFileInfo::exists(Year().YearReceiptFolder() + aside.first() + "/a.pdf"));
    EXPECT_TRUE(Year().Counts().empty());

    Year().Add(4, Source("b.pdf", "b"));
    // Delete sends the whole voucher folder to the trash as "00004", and the folder set aside
    // earlier is left as it was.
    Year().VoucherDeleted(4, TKuittienKohtalo::Delete);
    EXPECT_TRUE(Year().List(4).empty());
    EXPECT_EQ(TrashedNames(), QStringList{"00004"});
    EXPECT_EQ(QDir(Year().YearReceiptFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), aside);
    // A voucher that never had receipts is deleted without error.
    EXPECT_NO_THROW(Year().VoucherDeleted(5, TKuittienKohtalo::Delete)) << "none to delete";
}

// Without a trash the user decides: deleted for good, or kept apart as a "no" keeps them.
TEST_F(Kuitit, WithoutATrashDeletedReceiptsGoOnlyWhenTheUserSays)
{
    // With both variables unset, the test expects no trash to be found. VoucherDeleted then asks
    // the callback, and Trash reports NoTrash.
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    // In the first round, false keeps the receipts apart, giving one set-apart folder. In the
    // second, true deletes them, so the count stays at that one folder.
    for (const bool forGood : {false, true}) {
        SCOPED_TRACE(forGood);
        Year().Add(6, Source("a.pdf", "a"));
        int asked = 0;
        // The callback must be called exactly once per deletion. Its answer decides between
        // deleting for good and keeping apart.
        Year().VoucherDeleted(6, TKuittienKohtalo::Delete, [&] {
            ++asked;
            return forGood;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(Year().List(6).empty());
        EXPECT_EQ(QDir(Year().YearReceiptFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
                  1) << "the one kept first stays, the second is gone";
    }
    // One receipt removed: nothing is touched until the user says so.
    Year().Add(6, Source("b.pdf", "b"));
    // NoTrash leaves the file in place. The caller then decides whether to call DeleteForGood.
    EXPECT_EQ(Year().Trash(6, "b.pdf"), TTrashResult::NoTrash);
    EXPECT_EQ(Names(6), QStringList{"b.pdf"});
    // Matches the name without letter case and reports true once the file is removed.
    EXPECT_TRUE(Year().DeleteForGood(6, "B.pdf"));
    EXPECT_TRUE(Names(6).isEmpty());
}

// A relative folder counts when its first three parts are company, year and kuitit in any case, at
// that level or below. The year folder alone, kuitit as the first part, kuitit directly under the
// company and an empty path do not.
TEST(KuittiKansio, TheBackupTakesEverythingUnderAYearsReceiptFolder)
{
    struct Case {
        const char* folder;
        bool receipts;
    } cases[] = {{"Koe Oy/2025/kuitit/00001/", true},
                 {"Koe Oy/2025/KUITIT/00001 poistettu 1/", true},
                 {"Koe Oy/2025/kuitit/", true},
                 {"Koe Oy/2025/", false},
                 {"kuitit/2025/00001/", false},
                 {"Koe Oy/kuitit/", false},
                 {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(TKuitit::InReceiptFolder(c.folder), c.receipts) << c.folder;
}

TEST(KuittiKoko, SizesReadAsTheListShowsThem)
{
    EXPECT_EQ(TKuitit::SizeText(512), QStringLiteral("512 t"));
    // Thousands are by 1000, not 1024: 152600 / 1000 = 152.6, shown as 153. Divided by 1024 it
    // would give 149.
    EXPECT_EQ(TKuitit::SizeText(152600), QStringLiteral("153 kt"));
    // Millions show one decimal with a comma: 2450000 reads as 2,5.
    EXPECT_EQ(TKuitit::SizeText(2450000), QStringLiteral("2,5 Mt"));
}

} // namespace
