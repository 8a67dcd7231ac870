// Vouchers and entries: keys, saving with fixed asset copies, deleting, the voucher list,
// and what the loader makes of files left by an interrupted save.
#include "core/kayttoomaisuus.h"
#include "core/pm3error.h"
#include "core/recordfilecache.h"
#include "core/tapahtuma.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "diskrefusal.h"
#include "ledgerfixture.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace
{

// Practitioner folder name. YearPath is its 2008 year folder relative to the fixture root, with a
// trailing slash so file names can be appended.
const QString Practitioner = QStringLiteral("Testi Oy");
const QString YearPath = QStringLiteral("Testi Oy/2008/");

// Row i gets date (i+5).1.2008, description Rivi i+1 and amount (100·(i+1)),5. For example, the
// second row is 6.1.2008, Rivi 2, 200,5, which the files store as 200,50.
std::vector<TVoucherRow> Rows(const QStringList& accounts)
{
    std::vector<TVoucherRow> rows;
    for (int i = 0; i < accounts.size(); ++i)
        rows.push_back({QStringLiteral("%1.1.2008").arg(i + 5), accounts[i],
                        QStringLiteral("Rivi %1").arg(i + 1),
                        QStringLiteral("%1,5").arg(100 * (i + 1))});
    return rows;
}

// Keys of the entry records stored under one voucher number.
QStringList StoredRows(const QString& root, const QString& voucherKey)
{
    // A fresh entry object reads the files as they stand now, apart from any voucher object in
    // memory.
    TTapahtuma probe(root, 2008, Practitioner);
    QStringList keys;
    // An entry key is the five-digit voucher key plus a two-digit row, so "00012" with row 1 gives
    // "0001201". Only rows 1 to 99 are probed, and keys come out in row order.
    for (int row = 1; row <= 99; ++row) {
        const QString key = voucherKey + QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
        if (probe.HasRecord(key))
            keys.append(key);
    }
    return keys;
}

// Keys of the entries the voucher object holds, in its own order.
QStringList EntryKeys(const TTosite& voucher)
{
    QStringList keys;
    for (const auto& entry : voucher.Entries)
        keys.append(entry->CurrentKey);
    return keys;
}

class VoucherTest : public ::testing::Test
{
protected:
    // Each test starts with the chart written and the 2008 year folder made in the shared fixture.
    void SetUp() override
    {
        fx.WriteChart();
        fx.MakeFolder(YearPath);
    }
    // Voucher `number` saved with one row per account, the way the voucher page does it.
    void Save(int number, const QStringList& accounts)
    {
        // Loading names the voucher even when nothing is stored under that number yet;
        // ReplaceVoucher then writes it under that number.
        TTosite voucher(fx.Root, 2008, Practitioner);
        voucher.LoadVoucher(QString::number(number));
        voucher.ReplaceVoucher(Rows(accounts));
    }
    TLedgerFixture fx;
};

TEST_F(VoucherTest, KeysArePaddedAndSplit)
{
    TTapahtuma entry(fx.Root, 2008, Practitioner);
    // Voucher "12" is padded to five digits and row "2" to two: 00012 + 02.
    entry.SetEntryKey(QStringLiteral("12"), QStringLiteral("2"));
    EXPECT_EQ(entry.CurrentKey, QStringLiteral("0001202"));
    EXPECT_EQ(entry.EntryVoucherNumber(), QStringLiteral("00012"));
    TTosite voucher(fx.Root, 2008, Practitioner);
    voucher.SetVoucherKey(QStringLiteral("12"));
    EXPECT_EQ(voucher.CurrentKey, QStringLiteral("00012"));
    EXPECT_EQ(voucher.VoucherNumber(), QStringLiteral("12"));
    // The fixed asset register key puts the year in front of the entry key: 2008 + 0001202.
    EXPECT_EQ(TKayttoomaisuus::RegisterKey(2008, entry.CurrentKey), QStringLiteral("20080001202"));
}

// The record-level sequence and the page's one-call replace must store the same thing.
class VoucherSavePaths : public VoucherTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SaveThreeRows()
    {
        TTosite voucher(fx.Root, 2008, Practitioner);
        voucher.LoadVoucher(QStringLiteral("12"));
        const auto rows = Rows({"3000", "1100", "4000"});
        // true runs the one-call replace; false runs the record-level sequence of delete, clear,
        // add and save.
        if (GetParam()) {
            voucher.ReplaceVoucher(rows);
        } else {
            voucher.DeleteVoucher();
            voucher.ClearVoucher();
            for (const auto& r : rows)
                voucher.AddEntry(r.Date, r.Account, r.Description, r.Amount);
            EXPECT_TRUE(voucher.SaveVoucher());
        }
        // Either way the entries are numbered 01 to 03 in row order.
        EXPECT_EQ(EntryKeys(voucher), QStringList({"0001201", "0001202", "0001203"}));
    }
};

TEST_P(VoucherSavePaths, WritesEntriesKeyListAndFixedAssetCopy)
{
    SaveThreeRows();
    // The key list ends in a semicolon, and lines end in CR LF.
    const QByteArray vouchers = fx.Read(YearPath + "tosite.pm3");
    EXPECT_TRUE(vouchers.contains("[00012]\r\ntapahtumat=0001201;0001202;0001203;\r\n"))
        << vouchers.constData();
    const QByteArray entries = fx.Read(YearPath + "tapahtuma.pm3");
    // Dates are stored as yyyymmdd, and the amount 200,5 as 200,50.
    EXPECT_TRUE(entries.contains(
        "[0001202]\r\ntili=1100\r\npvm=20080106\r\narvo=200,50\r\nselite=Rivi 2\r\n"))
        << entries.constData();

    // Only the row on account 1100 has a register copy, under the year plus the entry key. Its
    // date is in d.M.yyyy form, and it names voucher 12 without padding.
    TKayttoomaisuus reg(fx.Root, Practitioner);
    ASSERT_TRUE(reg.ReadRecord(QStringLiteral("20080001202")));
    EXPECT_EQ(reg.GetValue(QStringLiteral("tosnro")), QStringLiteral("12"));
    EXPECT_EQ(reg.GetValue(QStringLiteral("tili")), QStringLiteral("1100"));
    EXPECT_EQ(reg.GetValue(QStringLiteral("Pvm")), QStringLiteral("6.1.2008"));
    EXPECT_EQ(reg.GetValue(QStringLiteral("arvo")), QStringLiteral("200,50"));
    EXPECT_EQ(reg.GetValue(QStringLiteral("selite")), QStringLiteral("Rivi 2"));
    EXPECT_FALSE(reg.HasRecord(QStringLiteral("20080001201")));
    EXPECT_FALSE(reg.HasRecord(QStringLiteral("20080001203")));

    TTosite loaded(fx.Root, 2008, Practitioner);
    ASSERT_TRUE(loaded.LoadVoucher(QStringLiteral("12")));
    ASSERT_EQ(loaded.EntryCount(), 3);
    EXPECT_EQ(loaded.Entries[2]->GetValue(QStringLiteral("tili")), QStringLiteral("4000"));
}

TEST_P(VoucherSavePaths, DeleteErasesEntriesCopiesAndRecord)
{
    SaveThreeRows();
    // Voucher 13's 1100 row leaves a register copy that the delete must not touch.
    Save(13, {"1100"});
    TTosite voucher(fx.Root, 2008, Practitioner);
    ASSERT_TRUE(voucher.LoadVoucher(QStringLiteral("12")));
    voucher.DeleteVoucher();
    // The object is emptied, and no entry record of voucher 12 is left in the file.
    EXPECT_EQ(voucher.EntryCount(), 0);
    EXPECT_TRUE(StoredRows(fx.Root, QStringLiteral("00012")).isEmpty());
    TKayttoomaisuus reg(fx.Root, Practitioner);
    EXPECT_FALSE(reg.HasRecord(QStringLiteral("20080001202")));
    EXPECT_TRUE(reg.HasRecord(QStringLiteral("20080001301"))); // another voucher's copy
    // A fresh object no longer finds voucher 12, while 13 still loads.
    EXPECT_FALSE(TTosite(fx.Root, 2008, Practitioner).LoadVoucher(QStringLiteral("12")));
    EXPECT_TRUE(TTosite(fx.Root, 2008, Practitioner).LoadVoucher(QStringLiteral("13")));
}

INSTANTIATE_TEST_SUITE_P(Paths, VoucherSavePaths, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "Replace" : "RecordLevel");
                         });

TEST_F(VoucherTest, ReplaceLeavesExactlyTheNewRows)
{
    // Each case replaces voucher 12 first with before, if it has rows, then with after. It then
    // checks that only the after rows remain in the entry file, the object, a fresh load and the
    // register.
    const struct {
        const char* name;
        QStringList before; // accounts of the stored voucher 12
        QStringList stray;  // extra entry records of voucher 12 that it does not list
        QStringList after;  // accounts saved over it
    } cases[] = {
        {"Shrink", {"3000", "1100", "4000", "3000", "4000"}, {}, {"3000", "4000", "4000"}},
        {"Grow", {"3000", "4000"}, {}, {"4000", "3000", "1100", "3000", "4000"}},
        {"SweepsStrays", {"3000", "4000", "3000"}, {"0001204", "0001209"}, {"4000", "4000"}},
        {"New", {}, {}, {"1100", "3000"}},
        {"Empty", {"1100"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own data root, so no files are shared between cases.
        TLedgerFixture local;
        local.WriteChart();
        // Voucher 13's entry, key list and register copy form a neighbour that every case must
        // leave intact. The register also holds a stray copy, 20080001209, naming voucher 12.
        QStringList entryLines = {"[0001301]", "tili=1100", "pvm=20080101", "arvo=1,00",
                                  "selite=Toinen"};
        for (const QString& key : c.stray)
            entryLines +=
                {"[" + key + "]", "tili=3000", "pvm=20080101", "arvo=9,00", "selite=Orpo"};
        local.Write(YearPath + "tapahtuma.pm3", entryLines);
        local.Write(YearPath + "tosite.pm3", {"[00013]", "tapahtumat=0001301;"});
        local.Write(QStringLiteral("Testi Oy/kayttoomaisuus.pm3"),
                    {"[20080001301]", "tili=1100", "tosnro=13", "Pvm=20080101", "arvo=1,00",
                     "selite=Toinen", "", "[20080001209]", "tili=1100", "tosnro=12", "Pvm=20080101",
                     "arvo=9,00", "selite=Orpo"});
        TTosite voucher(local.Root, 2008, Practitioner);
        voucher.LoadVoucher(QStringLiteral("12"));
        if (!c.before.isEmpty())
            voucher.ReplaceVoucher(Rows(c.before));
        voucher.ReplaceVoucher(Rows(c.after));

        QStringList expected;
        // Keys from 0001201 upwards, one per new row; the single-digit pattern holds because no
        // case has more than nine rows.
        for (int i = 1; i <= c.after.size(); ++i)
            expected.append(QStringLiteral("000120%1").arg(i));
        EXPECT_EQ(StoredRows(local.Root, QStringLiteral("00012")), expected);
        EXPECT_EQ(EntryKeys(voucher), expected);
        TTosite loaded(local.Root, 2008, Practitioner);
        EXPECT_TRUE(loaded.LoadVoucher(QStringLiteral("12")));
        EXPECT_EQ(EntryKeys(loaded), expected);

        // Fixed asset copies follow the rows; the other voucher's entry and copy stay.
        TKayttoomaisuus reg(local.Root, Practitioner);
        // A copy must exist for exactly the new rows on 1100, so the stray 20080001209 is gone in
        // every case.
        for (int i = 1; i <= 9; ++i) {
            const bool asset = i <= c.after.size() && c.after[i - 1] == QLatin1String("1100");
            EXPECT_EQ(reg.HasRecord(QStringLiteral("2008000120%1").arg(i)), asset) << i;
        }
        EXPECT_TRUE(reg.HasRecord(QStringLiteral("20080001301")));
        // Voucher 13 keeps its only entry.
        EXPECT_EQ(StoredRows(local.Root, QStringLiteral("00013")), QStringList({"0001301"}));
    }
}

// Files as an interrupted save or a hand edit can leave them: the loader shows only the
// entries that the voucher lists, exist, and belong to it.
TEST_F(VoucherTest, LoaderToleratesBrokenKeyLists)
{
    // Per the cases, the loader keeps the listed order, trims blanks, skips empty items and keeps
    // a repeated key once. It drops keys that are not stored or whose first five digits name
    // another voucher. So " 0000102 ; ;0000102;0000101" loads 0000102, then 0000101.
    const struct {
        const char* name;
        const char* list;
        QStringList stored;
        QStringList loaded;
    } cases[] = {
        {"NoFinalSemicolon", "0000101;0000102", {"0000101", "0000102"}, {"0000101", "0000102"}},
        {"ListedButMissing",
         "0000101;0000102;0000103;",
         {"0000101", "0000103"},
         {"0000101", "0000103"}},
        {"StoredButNotListed", "0000101;", {"0000101", "0000102"}, {"0000101"}},
        {"OtherVouchersEntry", "0000101;0000201;", {"0000101", "0000201"}, {"0000101"}},
        {"BlanksAndRepeats",
         " 0000102 ; ;0000102;0000101",
         {"0000101", "0000102"},
         {"0000102", "0000101"}},
        {"EmptyList", "", {"0000101"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLedgerFixture local;
        QStringList lines;
        for (const QString& key : c.stored)
            lines += {"[" + key + "]", "tili=3000", "pvm=20080105", "arvo=1,00", "selite=" + key};
        local.Write(YearPath + "tapahtuma.pm3", lines);
        // Voucher 2 really owns 0000201, so the OtherVouchersEntry case lists a key under the
        // wrong voucher.
        local.Write(YearPath + "tosite.pm3", {"[00001]", QStringLiteral("tapahtumat=") + c.list, "",
                                              "[00002]", "tapahtumat=0000201;"});
        TTosite voucher(local.Root, 2008, Practitioner);
        // Loading succeeds even when the list is empty or some listed keys are missing.
        EXPECT_TRUE(voucher.LoadVoucher(QStringLiteral("1")));
        EXPECT_EQ(EntryKeys(voucher), c.loaded);
        // Each entry's description is its own key, so this checks that every loaded entry read its
        // own record.
        for (int i = 0; i < voucher.EntryCount(); ++i)
            EXPECT_EQ(voucher.Entries[i]->GetValue(QStringLiteral("selite")), c.loaded[i]);
    }
}

// A write refused half-way (the register is a folder, so its file cannot be written) must
// not leave an entry that no voucher lists, and must leave the voucher as the files hold it.
TEST_F(VoucherTest, RefusedWriteLeavesNoUnlistedEntry)
{
    const struct {
        const char* name;
        QStringList before;
        QStringList after;
    } cases[] = {
        {"Grow", {"3000", "4000"}, {"3000", "1100", "4000"}},
        {"Shrink", {"3000", "4000", "3000"}, {"1100", "3000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLedgerFixture local;
        local.WriteChart();
        local.MakeFolder(YearPath);
        {
            TTosite voucher(local.Root, 2008, Practitioner);
            voucher.LoadVoucher(QStringLiteral("12"));
            voucher.ReplaceVoucher(Rows(c.before));
        }
        // A folder at the register's path makes writing that file fail. Both cases touch the
        // register because their after rows include 1100.
        local.MakeFolder(QStringLiteral("Testi Oy/kayttoomaisuus.pm3"));
        TTosite voucher(local.Root, 2008, Practitioner);
        ASSERT_TRUE(voucher.LoadVoucher(QStringLiteral("12")));
        EXPECT_THROW(voucher.ReplaceVoucher(Rows(c.after)), EPelmaroError);

        TTosite loaded(local.Root, 2008, Practitioner);
        ASSERT_TRUE(loaded.LoadVoucher(QStringLiteral("12")));
        // After the failure the object holds what the files hold.
        EXPECT_EQ(EntryKeys(voucher), EntryKeys(loaded));
        const QStringList listed =
            loaded.GetValue(QStringLiteral("tapahtumat")).split(';', Qt::SkipEmptyParts);
        // Every entry record stored for voucher 12 appears in its key list.
        for (const QString& key : StoredRows(local.Root, QStringLiteral("00012")))
            EXPECT_TRUE(listed.contains(key)) << key.toStdString();
        const int rows = loaded.EntryCount();
        // The stored voucher has either the old row count or the new one, never a mix.
        EXPECT_TRUE(rows == c.before.size() || rows == c.after.size()) << rows;
    }
}

// The voucher object as the page sees it: its key list and every entry with its values.
QStringList VoucherState(const TTosite& voucher)
{
    // The voucher key and its raw key list come first, then one key|tili|pvm|arvo|selite line per
    // entry.
    QStringList state{voucher.CurrentKey, voucher.GetValue(QStringLiteral("tapahtumat"))};
    for (const auto& entry : voucher.Entries) {
        QString line = entry->CurrentKey;
        for (const char* field : {"tili", "pvm", "arvo", "selite"})
            line += QLatin1Char('|') + entry->GetValue(QLatin1String(field));
        state.append(line);
    }
    return state;
}

// Every file under the data root with its bytes.
QStringList FilesWithBytes(const QString& root)
{
    QStringList out;
    // Hidden files are included, so a leftover hidden file would show up as a difference.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // Paths are made relative to the root and bytes are read as Latin-1, so snapshots of one
        // root compare by content.
        out.append(path.mid(root.size()) + QLatin1Char('=') + QString::fromLatin1(file.readAll()));
    }
    // Sorting removes any dependence on the order of the directory walk.
    out.sort();
    return out;
}

// A save or delete that fails, whatever fails and in whichever file, changes no file and
// leaves the voucher object as it was: no voucher record ever lists rows that the same save
// did not write.
TEST_F(VoucherTest, FailedSaveOrDeleteChangesNoFileAndKeepsTheVoucher)
{
    const QStringList stored = {"3000", "1100", "4000"};
    // Builds a refusal that fails one disk step on paths ending in the given file name and lets
    // every other step through.
    const auto refuse = [](TDiskStep step, const char* name) {
        return [step, name](TDiskStep s, const QString& path) {
            return s == step && path.endsWith(QLatin1String(name));
        };
    };
    // The Text cases use this default refusal and expect the error about the 'Ł' in the last
    // description.
    const TDiskRefusal none;
    const struct {
        const char* name;
        bool exists;       // voucher 12 stored before, with the rows `stored`
        QStringList after; // accounts saved; empty with `remove`
        const char* text;  // description of the last row
        TDiskRefusal refusal;
        bool remove;       // DeleteVoucher instead of a save
        const char* error; // start of the message
    } cases[] = {
        {"TextGrow",
         true,
         {"3000", "1100", "4000", "3000"},
         "Łódź Oy",
         none,
         false,
         "Merkkiä 'Ł' ei voi tallentaa"},
        {"TextShrink", true, {"4000"}, "Łódź Oy", none, false, "Merkkiä 'Ł' ei voi tallentaa"},
        {"TextNewVoucher",
         false,
         {"3000", "4000"},
         "Łódź Oy",
         none,
         false,
         "Merkkiä 'Ł' ei voi tallentaa"},
        {"EntriesRefusedAtWrite",
         true,
         {"3000", "1100", "4000", "4000"},
         "ok",
         refuse(TDiskStep::Write, "tapahtuma.pm3"),
         false,
         "Unable to write to "},
        {"VoucherRefusedInPlace",
         true,
         {"3000", "4000", "4000", "4000"},
         "ok",
         refuse(TDiskStep::Replace, "tosite.pm3"),
         false,
         "Unable to write to "},
        {"RegisterRefusedInPlaceLast",
         true,
         {"1100", "4000", "4000", "4000"},
         "ok",
         refuse(TDiskStep::Replace, "kayttoomaisuus.pm3"),
         false,
         "Unable to write to "},
        {"NewVoucherRegisterRefusedInPlace",
         false,
         {"1100", "3000"},
         "ok",
         refuse(TDiskStep::Replace, "kayttoomaisuus.pm3"),
         false,
         "Unable to write to "},
        {"DeleteRefusedInPlace",
         true,
         {},
         "",
         refuse(TDiskStep::Replace, "tosite.pm3"),
         true,
         "Unable to write to "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLedgerFixture local;
        local.WriteChart();
        local.MakeFolder(YearPath);
        {
            // Voucher 11, with a 1100 row, exists in every case. So the entry file and the
            // register hold another voucher's data, and the file snapshot covers it.
            TTosite other(local.Root, 2008, Practitioner);
            other.LoadVoucher(QStringLiteral("11"));
            other.ReplaceVoucher(Rows({"1100", "3000"}));
        }
        TTosite voucher(local.Root, 2008, Practitioner);
        voucher.LoadVoucher(QStringLiteral("12"));
        if (c.exists)
            voucher.ReplaceVoucher(Rows(stored));
        // Snapshot of every file and of the voucher object before the call that is to fail.
        const QStringList filesBefore = FilesWithBytes(local.Root);
        const QStringList voucherBefore = VoucherState(voucher);

        auto rows = Rows(c.after);
        // Only a non-empty row set gets the description; the delete case has no rows.
        if (!rows.empty())
            rows.back().Description = QString::fromUtf8(c.text);
        // A call that does not throw leaves this text, which fails the startsWith check.
        QString error = QStringLiteral("<no error>");
        try {
            // The refusal holds only inside this scope, so the checks and the later save run on a
            // normal disk.
            TDiskRefusalGuard guard(c.refusal);
            if (c.remove)
                voucher.DeleteVoucher();
            else
                voucher.ReplaceVoucher(rows);
        } catch (const EPelmaroError& e) {
            error = e.Text();
        }
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_EQ(FilesWithBytes(local.Root), filesBefore);
        EXPECT_EQ(VoucherState(voucher), voucherBefore);
        TTosite loaded(local.Root, 2008, Practitioner);
        // A voucher that was never stored is still absent after the failed save.
        EXPECT_EQ(loaded.LoadVoucher(QStringLiteral("12")), c.exists);
        EXPECT_EQ(VoucherState(loaded), voucherBefore);

        // The same voucher object saves normally afterwards.
        voucher.ReplaceVoucher(Rows({"4000"}));
        EXPECT_EQ(StoredRows(local.Root, QStringLiteral("00012")), QStringList({"0001201"}));
    }
}

// A save or delete replaces each file it changes once: voucher, entries and, with a fixed
// asset row before or after, the register.
TEST_F(VoucherTest, EachTouchedFileIsWrittenOnce)
{
    enum Mode { Replace, PageSequenceInOneBatch, Delete };
    // Expected writes: voucher, entries and register give 3. With no 1100 row before or after, the
    // register is untouched and the count is 2. The count-keeping case writes the entries alone.
    const struct {
        const char* name;
        QStringList before;
        QStringList after;
        Mode mode;
        quint64 writes;
    } cases[] = {
        {"ReplaceWithFixedAsset",
         {"3000", "1100", "4000"},
         {"3000", "4000", "1100", "4000", "3000"},
         Replace,
         3},
        {"ReplaceDroppingFixedAsset", {"1100", "4000"}, {"4000"}, Replace, 3},
        {"ReplaceWithoutFixedAsset", {"3000", "4000"}, {"4000"}, Replace, 2},
        // The voucher record comes out as it stood: the entries alone are written.
        {"ReplaceKeepingTheRowCount", {"3000", "4000"}, {"4000", "3000"}, Replace, 1},
        {"NewVoucher", {}, {"3000", "4000"}, Replace, 2},
        {"PageSequenceInOneBatch",
         {"3000", "1100"},
         {"1100", "3000", "4000"},
         PageSequenceInOneBatch,
         3},
        {"Delete", {"3000", "1100"}, {}, Delete, 3},
        {"DeleteWithoutFixedAsset", {"3000"}, {}, Delete, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLedgerFixture local;
        local.WriteChart();
        local.MakeFolder(YearPath);
        TTosite voucher(local.Root, 2008, Practitioner);
        voucher.LoadVoucher(QStringLiteral("12"));
        if (!c.before.isEmpty())
            voucher.ReplaceVoucher(Rows(c.before));
        // The write counter belongs to the cache instance, so only the difference around the call
        // is compared.
        const quint64 start = TRecordFileCache::Instance().WriteCount();
        switch (c.mode) {
        case Replace:
            voucher.ReplaceVoucher(Rows(c.after));
            break;
        case PageSequenceInOneBatch: {
            // The whole page sequence runs inside one batch, committed at the end. The expected 3
            // means each of voucher, entries and register is written once.
            TDobBatch batch;
            voucher.DeleteVoucher();
            voucher.ClearVoucher();
            for (const auto& r : Rows(c.after))
                voucher.AddEntry(r.Date, r.Account, r.Description, r.Amount);
            voucher.SaveVoucher();
            batch.Commit();
            break;
        }
        case Delete:
            voucher.DeleteVoucher();
            break;
        }
        EXPECT_EQ(TRecordFileCache::Instance().WriteCount() - start, c.writes);
    }
}

TEST_F(VoucherTest, ListLoadsPastAGapAndNeverReusesAStoredNumber)
{
    // Vouchers 1, 2 and 4 are stored, and 3 is missing.
    fx.Write(YearPath + "tapahtuma.pm3",
             {"[0000101]", "tili=3000", "pvm=20080105", "arvo=1,00", "selite=", "[0000201]",
              "tili=3000", "pvm=20080105", "arvo=2,00", "selite=", "[0000401]", "tili=4000",
              "pvm=20080105", "arvo=4,00", "selite=Tallessa"});
    fx.Write(YearPath + "tosite.pm3", {"[00001]", "tapahtumat=0000101;", "[00002]",
                                       "tapahtumat=0000201;", "[00004]", "tapahtumat=0000401;"});
    TTositteet list(fx.Root, 2008, Practitioner);
    // The count follows the highest number, 4, not the three stored.
    EXPECT_EQ(list.VoucherCount(), 4);
    EXPECT_EQ(list.FirstVoucherNumber(), 1);
    // Numbering starts at 1. Number 0, the gap at 3 and any number past the last all give null.
    EXPECT_EQ(list.Voucher(0), nullptr);
    ASSERT_NE(list.Voucher(2), nullptr);
    EXPECT_EQ(list.Voucher(3), nullptr);
    ASSERT_NE(list.Voucher(4), nullptr);
    EXPECT_EQ(list.Voucher(4)->EntryCount(), 1);
    EXPECT_EQ(list.Voucher(5), nullptr);

    // DropEmptyLastVoucher removes only a last voucher without rows.
    list.DropEmptyLastVoucher(); // voucher 4 has a row: it stays
    EXPECT_EQ(list.LastVoucherNumber(), 4);
    const int number = list.NewVoucher();
    // The new voucher takes 5, after the highest stored number, rather than the gap at 3.
    EXPECT_EQ(number, 5);
    EXPECT_EQ(list.Voucher(5)->EntryCount(), 0);
    // Making the new voucher leaves voucher 4's stored values in place.
    EXPECT_EQ(list.Voucher(4)->Entries[0]->GetValue(QStringLiteral("selite")),
              QStringLiteral("Tallessa"));
}

// The row walk gives what the voucher objects hold, row for row, with broken key lists, a gap
// in the numbering, and a voucher changed through its object since the year opened.
TEST_F(VoucherTest, RowWalkGivesWhatTheVoucherObjectsHold)
{
    fx.Write(YearPath + "tapahtuma.pm3",
             {"[0000101]", "tili=3000", "pvm=20080105", "arvo=-1,00", "selite=Eka", "[0000102]",
              "tili=4000", "pvm=20080106", "arvo=2,00", "selite=Toka", "[0000201]", "tili=3000",
              "pvm=", "arvo=3,00", "selite=Ilman päivää", "[0000401]", "tili=4000",
              "pvm=20080107", "arvo=4,00", "selite=Tallessa", "[0000402]", "tili=9",
              "pvm=20080107", "arvo=5,00", "selite=Listaamaton"});
    // Voucher 1's list has blanks, a repeat and a missing key, 0000199. Voucher 2 also lists
    // 0000101, which belongs to voucher 1. Entry 0000402 is stored but not listed.
    fx.Write(YearPath + "tosite.pm3",
             {"[00001]", "tapahtumat= 0000102 ; ;0000102;0000101;0000199;", "[00002]",
              "tapahtumat=0000201;0000101;", "[00004]", "tapahtumat=0000401;"});
    const auto walked = [](const TTositteet& list) {
        QStringList seen;
        // The walk calls back with each voucher's number and its row values.
        list.WalkVoucherRows([&seen](int number, const std::vector<TTositteet::TRowValues>& rows) {
            for (const auto& r : rows)
                seen << QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(number)
                            .arg(r.Date, r.Account, r.Amount, r.Description);
        });
        return seen;
    };
    const auto held = [](const TTositteet& list) {
        QStringList seen;
        for (int n = 1; n <= list.VoucherCount(); ++n)
            if (const TTosite* voucher = list.Voucher(n))
                for (const auto& e : voucher->Entries)
                    seen << QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(n)
                                .arg(e->GetValue(QStringLiteral("pvm")),
                                     e->GetValue(QStringLiteral("tili")),
                                     e->GetValue(QStringLiteral("arvo")),
                                     e->GetValue(QStringLiteral("selite")));
        return seen;
    };
    TTositteet list(fx.Root, 2008, Practitioner);
    const QStringList before = walked(list);
    // Voucher 1 yields 0000102, then 0000101, in list order, and an empty date stays empty.
    // Voucher 2 drops 0000101, the gap at 3 gives nothing and 0000402 never appears. Dates show as
    // d.M.yyyy.
    EXPECT_EQ(before, (QStringList{"1|6.1.2008|4000|2,00|Toka", "1|5.1.2008|3000|-1,00|Eka",
                                   QStringLiteral("2||3000|3,00|Ilman päivää"),
                                   "4|7.1.2008|4000|4,00|Tallessa"}));
    // A list opened fresh from the files gives the same rows through its voucher objects.
    EXPECT_EQ(before, held(TTositteet(fx.Root, 2008, Practitioner)));

    // Changes voucher 2 through the list's own object. The walk must follow the change and match a
    // list reopened from the files.
    list.Voucher(2)->ReplaceVoucher(Rows({"3000", "4000"}));
    const QStringList after = walked(list);
    EXPECT_EQ(after, held(list));
    EXPECT_EQ(after, held(TTositteet(fx.Root, 2008, Practitioner)));
    // The second new row is 6.1.2008, 4000, 200,50, Rivi 2.
    EXPECT_TRUE(after.contains("2|6.1.2008|4000|200,50|Rivi 2"));
}

// Voucher objects are made when first asked for: from what the files hold then, so a save
// by another object in between is not lost behind the state at opening.
TEST_F(VoucherTest, VoucherFirstAskedForAfterAnotherSaveShowsTheSavedRows)
{
    for (int n = 1; n <= 3; ++n) {
        TTosite voucher(fx.Root, 2008, Practitioner);
        voucher.LoadVoucher(QString::number(n));
        voucher.ReplaceVoucher(Rows({"3000", "4000"}));
    }
    TTositteet list(fx.Root, 2008, Practitioner);
    // Only voucher 1 is asked for before the other object changes the files.
    ASSERT_EQ(list.Voucher(1)->EntryCount(), 2);
    TTosite other(fx.Root, 2008, Practitioner);
    other.LoadVoucher(QStringLiteral("2"));
    // Another object grows voucher 2 to three rows and then deletes voucher 3, after the list was
    // opened.
    other.ReplaceVoucher(Rows({"3000", "4000", "3000"}));
    other.LoadVoucher(QStringLiteral("3"));
    other.DeleteVoucher();

    ASSERT_NE(list.Voucher(2), nullptr);
    // Voucher 2 shows all three saved rows. The third row's date is 7.1.2008, as Rows gives it for
    // row 3.
    EXPECT_EQ(EntryKeys(*list.Voucher(2)), (QStringList{"0000201", "0000202", "0000203"}));
    EXPECT_EQ(list.Voucher(2)->Entries[2]->GetValue(QStringLiteral("pvm")),
              QStringLiteral("7.1.2008"));
    // The deleted voucher still has a slot in the list, with no rows.
    EXPECT_EQ(list.Voucher(3)->EntryCount(), 0);
}

TEST_F(VoucherTest, NewVoucherTakesTheNumberAfterTheLast)
{
    // Each case stores vouchers 1 to stored with one row each. It may delete the last through the
    // list and drop its slot, then asks for a new number.
    const struct {
        const char* name;
        int stored;
        bool deleteLast;
        bool dropFirst;
        int expected;
    } cases[] = {
        {"EmptyYear", 0, false, false, 1},
        {"AfterLast", 7, false, false, 8},
        {"DeletedLastIsReused", 7, true, false, 7},
        {"DeletedLastDroppedFirst", 7, true, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLedgerFixture local;
        local.WriteChart();
        local.MakeFolder(YearPath);
        for (int n = 1; n <= c.stored; ++n) {
            TTosite voucher(local.Root, 2008, Practitioner);
            voucher.LoadVoucher(QString::number(n));
            voucher.ReplaceVoucher(Rows({"3000"}));
        }
        TTositteet list(local.Root, 2008, Practitioner);
        ASSERT_EQ(list.VoucherCount(), c.stored);
        // Deleting voucher 7 removes its rows but keeps it as the last slot.
        if (c.deleteLast)
            list.Voucher(c.stored)->DeleteVoucher();
        if (c.dropFirst) {
            list.DropEmptyLastVoucher();
            EXPECT_EQ(list.VoucherCount(), c.stored - 1);
        }
        // A deleted last voucher's number is given again, whether or not its empty slot was
        // dropped first: 7 in both such cases. Otherwise it is 8 after seven stored vouchers, and
        // 1 in an empty year.
        EXPECT_EQ(list.NewVoucher(), c.expected);
        EXPECT_EQ(list.VoucherCount(), c.expected);
        // An unsaved new voucher is dropped again, one slot per call.
        list.DropEmptyLastVoucher();
        EXPECT_EQ(list.VoucherCount(), c.expected - 1);
        // The second drop removes nothing: the last voucher then has a row, or the year is empty.
        list.DropEmptyLastVoucher();
        EXPECT_EQ(list.VoucherCount(), std::max(0, c.expected - 1));
    }
}

TEST_F(VoucherTest, WalkVisitsEveryVoucherInKeyOrder)
{
    // Saved out of order: 2, 1, 10.
    for (int n : {2, 1, 10})
        Save(n, {"3000", "4000"});
    TTosite walker(fx.Root, 2008, Practitioner);
    // The walk as driven here: keys loaded, FirstVoucher called, then each NextVoucher, including
    // the first call, moves to the next voucher until it returns false.
    walker.LoadKeys();
    ASSERT_TRUE(walker.FirstVoucher());
    QStringList seen;
    while (walker.NextVoucher()) {
        seen.append(walker.VoucherNumber());
        EXPECT_EQ(walker.EntryCount(), 2);
    }
    // Numeric order, because the padded keys 00001, 00002 and 00010 sort that way; 10 does not
    // fall between 1 and 2.
    EXPECT_EQ(seen, QStringList({"1", "2", "10"}));
}

} // namespace
