// Saving the inventory count: which rows are stored, the one message, the total in the fiscal
// year record, and the list and the total kept together when the disk refuses.
#include "diskrefusal.h"
#include "testfiles.h"

#include "core/inventaario.h"
#include "core/pm3error.h"
#include "core/recordfilecache.h"
#include "core/tilikausi.h"
#include "core/vaihtoomaisuus.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Gives the whole file, or an empty array when the file cannot be opened, so a missing file
// compares equal to a missing file before and after a save.
QByteArray ReadTestFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kName = QStringLiteral("Varasto Oy");
constexpr int kYear = 2025;

struct Inventaario : ::testing::Test {
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/pm3data/");
    // The literal 2025 repeats kYear, so the files the constructor writes are in the year folder
    // that the objects built from root, kYear and kName are given.
    QString year = root + kName + QStringLiteral("/2025/");

    Inventaario()
    {
        // The cache is one instance for the whole process, so it is cleared before the files are
        // written and each test starts with nothing cached from another test's folder.
        TRecordFileCache::Instance().DropAll();
        // The record holds three balances: the inventory balance 55,00 equals the value of the one
        // stored row, and the fixed-asset balance 700,00 is the one the tests check stays
        // untouched.
        WriteTestFile(
            year, QStringLiteral("tilikausi.pm3"),
            TestFileLines({"[TILIKAUSI]", "alkupvm=20250101", "loppupvm=20251231", "lukitus=0",
                           "kayttoomaisuus=700,00", "vaihtoomaisuus=55,00", "varaukset=0,00"}));
        // One stored row, under key 2; because every 99-row grid shows row 2, a save whose grid
        // leaves it empty removes it.
        WriteTestFile(year, QStringLiteral("vaihtoomaisuus.pm3"),
                      TestFileLines({"[2]", "artikkeli=Vanha", "arvo=55,00"}));
    }
    ~Inventaario() override { TRecordFileCache::Instance().DropAll(); }

    // Each call builds new list and record objects over the same files and returns the result, so
    // the cases can check Message, Fault, Saved and Kept.
    TInventaarioTulos Save(const QList<QStringList>& grid)
    {
        TVaihtoomaisuus inventory(root, kYear, kName);
        TTilikausi record(root, kYear, kName);
        return TInventaario::Save(inventory, record, grid);
    }
    // "row artikkeli arvo" for every stored row, as a fresh read of the disk finds them.
    QStringList Stored()
    {
        // Dropping the cache first sends the read to the files, so a row kept only in the cache
        // would not show up here.
        TRecordFileCache::Instance().DropAll();
        QStringList rows;
        for (const TInventaariorivi& row : TVaihtoomaisuus(root, kYear, kName).LoadRows())
            rows << QStringLiteral("%1 %2 %3").arg(row.Row).arg(row.Article, row.Value);
        return rows;
    }
    // A new record object is loaded on every call, so the value read is whatever the last write
    // left on disk.
    QString Balance(const char* field = "vaihtoomaisuus")
    {
        TTilikausi record(root, kYear, kName);
        record.LoadFiscalYear();
        return record.GetValue(QLatin1String(field));
    }
};

// Grid rows by number; the rows between stay empty.
QList<QStringList> Grid(std::initializer_list<std::pair<int, QStringList>> rows, int count = 99)
{
    // Every row starts with an empty article and an empty value; row numbers count from 1, so a
    // row must lie between 1 and count to land in the list.
    QList<QStringList> grid(count, QStringList{QString(), QString()});
    for (const auto& [row, cells] : rows)
        grid[row - 1] = cells;
    return grid;
}

TEST_F(Inventaario, RowsAreCheckedStoredAndCounted)
{
    // Worked sums: in "rows 1, 4, 9" the spaces are trimmed and 10 + 2,05 + 0,50 gives 12,55. In
    // "two faults" the message names only row 2, though row 5 lacks its article, and rows 1 and 7
    // are still saved for 1,00 + 4,50 = 5,50.
    const struct {
        const char* what;
        QList<QStringList> grid;
        // Either SavedMessage or the text of the first fault found.
        QString message;
        QStringList stored;
        // The inventory balance the record should hold after the save, which is the sum of the
        // stored rows.
        const char* balance;
    } cases[] = {
        {"empty grid", Grid({}), TInventaario::SavedMessage, {}, "0,00"},
        {"rows 1, 4, 9",
         Grid({{1, {"Ruuvit", "10"}}, {4, {" Mutterit ", " 2,05 "}}, {9, {"Ääkköset", "0,5"}}}),
         TInventaario::SavedMessage,
         {"1 Ruuvit 10,00", "4 Mutterit 2,05", "9 Ääkköset 0,50"},
         "12,55"},
        {"decimals and thousands points",
         Grid({{1, {"A", "12,5"}}, {2, {"B", "1.234,56"}}}),
         TInventaario::SavedMessage,
         {"1 A 12,50", "2 B 1234,56"},
         "1247,06"},
        {"letters on row 3",
         Grid({{1, {"A", "1"}}, {3, {"B", "abc"}}}),
         QStringLiteral("Arvo \"abc\" rivillä 3 ei ole luku!"),
         {"1 A 1,00"},
         "1,00"},
        {"minus on row 3",
         Grid({{3, {"B", "-5"}}}),
         QStringLiteral("Arvo \"-5\" rivillä 3 ei ole luku!"),
         {},
         "0,00"},
        // Read as 1,234 it would keep 1,23 of what was meant as 1234.
        {"thousands point alone",
         Grid({{3, {"B", "1.234"}}}),
         QStringLiteral("Arvo \"1.234\" rivillä 3 ei ole luku!"),
         {},
         "0,00"},
        {"more digits than an amount holds",
         Grid({{3, {"B", "123456789012345678901234"}}}),
         QStringLiteral("Arvo \"123456789012345678901234\" rivillä 3 ei ole luku!"),
         {},
         "0,00"},
        {"two faults, later rows saved",
         Grid({{1, {"A", "1"}}, {2, {"B", ""}}, {5, {"", "3"}}, {7, {"C", "4,5"}}}),
         QStringLiteral("Riviltä 2 puuttuu arvo!"),
         {"1 A 1,00", "7 C 4,50"},
         "5,50"},
        {"value without article",
         Grid({{7, {"  ", "3"}}}),
         QStringLiteral("Riviltä 7 puuttuu artikkeli"),
         {},
         "0,00"},
        {"rows beyond the first 99",
         Grid({{150, {"Hyllyn takaa", "1"}}}, 150),
         TInventaario::SavedMessage,
         {"150 Hyllyn takaa 1,00"},
         "1,00"},
    };
    // The cases run in order on the same files. Every grid shows rows 1 to 99, or 1 to 150, so the
    // rows of the case before are left empty and removed; only the case's own rows remain, and the
    // first case also removes the fixture's row 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TInventaarioTulos result = Save(c.grid);
        EXPECT_EQ(result.Message, c.message);
        // Fault is expected to be set exactly when the message is not the saved message.
        EXPECT_EQ(result.Fault, c.message != TInventaario::SavedMessage);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Balance(), QLatin1String(c.balance));
        // The save rewrites only the inventory balance, and every case checks that.
        EXPECT_EQ(Balance("kayttoomaisuus"), QStringLiteral("700,00")) << "other balances kept";
    }
}

TEST_F(Inventaario, TheOtherBalancesAreTakenFromTheFileNotFromAnOldRead)
{
    TVaihtoomaisuus inventory(root, kYear, kName);
    TTilikausi books(root, kYear, kName);
    // The record is read here, while its fixed-asset balance is still 700,00, so this object holds
    // the old value through the save.
    books.LoadFiscalYear();
    // The depreciation statement writes through its own object meanwhile.
    TTilikausi other(root, kYear, kName);
    other.LoadFiscalYear();
    other.SetValue(QStringLiteral("kayttoomaisuus"), QStringLiteral("650,00"));
    other.WriteRecord();
    // If the save wrote back the books object's own copy of the record, the fixed-asset balance
    // would return to 700,00 instead of the 650,00 checked next.
    TInventaario::Save(inventory, books, Grid({{1, {"A", "2"}}}));
    EXPECT_EQ(Balance("kayttoomaisuus"), QStringLiteral("650,00"));
    EXPECT_EQ(Balance(), QStringLiteral("2,00"));
}

TEST_F(Inventaario, ARefusedDiskLeavesTheListAndTheTotalAsTheyWere)
{
    // The bytes of both files as the fixture wrote them; every refused save must leave both files
    // exactly as these.
    const QByteArray list = ReadTestFile(year + QStringLiteral("vaihtoomaisuus.pm3"));
    const QByteArray record = ReadTestFile(year + QStringLiteral("tilikausi.pm3"));
    // Two steps times two files gives four refusals. Each save must throw, and neither file may
    // change, whichever file fails first.
    for (const TDiskStep step : {TDiskStep::Write, TDiskStep::Replace}) {
        for (const char* file : {"vaihtoomaisuus.pm3", "tilikausi.pm3"}) {
            SCOPED_TRACE(file);
            TDiskRefusalGuard refusal(step, year + QLatin1String(file));
            EXPECT_THROW(Save(Grid({{1, {"Uusi", "9"}}})), EPelmaroError);
            EXPECT_EQ(ReadTestFile(year + QStringLiteral("vaihtoomaisuus.pm3")), list);
            EXPECT_EQ(ReadTestFile(year + QStringLiteral("tilikausi.pm3")), record);
            // Stored reads the files anew, so this shows that no half-written list was left behind
            // for the next read.
            EXPECT_EQ(Stored(), QStringList{QStringLiteral("2 Vanha 55,00")});
        }
    }
}

// Rows written by hand under keys the grid has no row for are neither shown nor typed over:
// the save leaves them as they stand and counts them, as the print lists them.
TEST_F(Inventaario, RowsTheGridDoesNotShowAreKeptAndCounted)
{
    // gridRows sets how many rows the grid shows; kept is the number of hand-written rows that lie
    // outside them.
    const struct {
        const char* what;
        QStringList file;
        int gridRows;
        QStringList stored;
        const char* balance;
        // Worked: in the second case keys 0, 250000 and 99999999999 all fall outside rows 1 to 99,
        // so kept is 3 and the total is 1,00 + 9,00 + 2,50 + 3,00 = 15,50. The largest key is
        // listed with row 0.
        int kept;
    } cases[] = {
        {"key 10000 beside a grid row",
         {"[2]", "artikkeli=Vanha", "arvo=55,00", "[10000]", "artikkeli=Kaukana", "arvo=7,00"},
         9999,
         {"1 Uusi 9,00", "10000 Kaukana 7,00"},
         "16,00",
         1},
        {"keys beyond the grid and below its first row",
         {"[0]", "artikkeli=Nolla", "arvo=1,00", "[250000]", "artikkeli=Iso", "arvo=2,50",
          "[99999999999]", "artikkeli=Valtava", "arvo=3,00"},
         99,
         {"0 Nolla 1,00", "1 Uusi 9,00", "250000 Iso 2,50", "0 Valtava 3,00"},
         "15,50",
         3},
        {"a grid that shows the row takes it over",
         {"[150]", "artikkeli=Käsin", "arvo=3,00"},
         150,
         {"1 Uusi 9,00"},
         "9,00",
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list file is rewritten for each case, and the cache is dropped so that the save
        // reads the new file rather than what the case before left cached.
        WriteTestFile(year, QStringLiteral("vaihtoomaisuus.pm3"), TestFileLines(c.file));
        TRecordFileCache::Instance().DropAll();
        // In the third case the 150-row grid shows row 150 empty, so the hand-written row is
        // removed: kept is 0 and the total is 9,00.
        const TInventaarioTulos result = Save(Grid({{1, {"Uusi", "9"}}}, c.gridRows));
        EXPECT_EQ(result.Message, TInventaario::SavedMessage);
        EXPECT_EQ(result.Kept, c.kept);
        QStringList stored = Stored();
        // Only which rows are stored is checked, not their order, so both lists are sorted first.
        stored.sort();
        QStringList expected = c.stored;
        expected.sort();
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(Balance(), QLatin1String(c.balance));
    }
}

TEST_F(Inventaario, AKeyThatIsNoRowNumberStopsTheSaveBeforeAnyChange)
{
    WriteTestFile(year, QStringLiteral("vaihtoomaisuus.pm3"),
                  TestFileLines({"[2]", "artikkeli=Vanha", "arvo=55,00", "[x]", "artikkeli=?"}));
    TRecordFileCache::Instance().DropAll();
    // The key "x" is no row number, so the save throws; the balance staying at 55,00 shows that
    // nothing was written first.
    EXPECT_THROW(Save(Grid({})), EPelmaroError);
    EXPECT_EQ(Balance(), QStringLiteral("55,00"));
}

} // namespace
