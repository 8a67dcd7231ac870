// The books' values: the same answers the record files give, rows typed once, and the open
// year's values kept right when vouchers, the record or the chart change.
#include "core/avoimetkirjat.h"
#include "core/kirjanpitoarvot.h"
#include "core/levykirjat.h"
#include "core/pm3error.h"
#include "core/tilikartta.h"
#include "core/tilikausi.h"
#include "core/tiliryhma.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "ledgerfixture.h"

#include <gtest/gtest.h>

namespace
{

struct BooksValues : ::testing::Test {
    TLedgerFixture f;
    // Every test starts with the chart files written into the fixture's root.
    void SetUp() override { f.WriteChart(); }

    // Writes the 2024 record, with VAT -12,50 and the given start day, and the year's entry file
    // with the given lines.
    void WriteYear(const QStringList& entries, const char* start = "20240101")
    {
        f.Write(QStringLiteral("Acme/2024/tilikausi.pm3"),
                {"[TILIKAUSI]", QStringLiteral("alkupvm=") + start, "loppupvm=20241231",
                 "lukitus=0", "alv=-12,50"});
        f.Write(QStringLiteral("Acme/2024/tapahtuma.pm3"), entries);
    }
};

// Every lookup of the values against the record classes on the same files, including the
// absent account, the account whose group is absent, and text around a key.
TEST_F(BooksValues, ChartAnswersAsTheRecordFiles)
{
    const auto values = TLevykirjat::ReadChart(f.Root);
    TTilikartta chart(f.Root);
    // The keys cover padding, an absent account, an empty key and text that is no number; both
    // readers must give the same answer for each one.
    for (const char* key : {"3000", " 4000 ", "1100", "7777", "9999", "", "abc"}) {
        const QString account = QString::fromLatin1(key);
        SCOPED_TRACE(key);
        EXPECT_EQ(values->AccountName(account), chart.AccountName(account));
        EXPECT_EQ(values->AccountKind(account), chart.AccountKind(account));
        EXPECT_EQ(values->AccountGroupName(account), chart.AccountGroupName(account));
    }
    for (const char* key : {"1", "5", "18", "77", " 5"}) {
        const QString group = QString::fromLatin1(key);
        SCOPED_TRACE(key);
        EXPECT_EQ(values->GroupName(group), chart.Groups.GroupName(group));
        EXPECT_EQ(values->GroupSortKey(group), chart.Groups.GroupSortKey(group));
    }
    // The record class lists result groups only after this load, so the call comes before its keys
    // are compared.
    chart.Groups.LoadResultGroups();
    QStringList lines;
    for (const TTiliryhmaArvo* group : values->ResultGroups())
        lines << group->Key;
    EXPECT_EQ(lines, chart.Groups.ResultGroupKeys);
    // Likewise, Keys is filled only by LoadNumericKeys.
    chart.LoadNumericKeys();
    EXPECT_EQ(values->AccountNumbersByValue(), chart.Keys);
    EXPECT_FALSE(values->HasVatGroup());
}

TEST_F(BooksValues, AKindThatIsNoNumberThrowsWhereTheRecordFileDid)
{
    // Group 1 is rewritten with a kind that is no number.
    f.Write(QStringLiteral("tiliryhma.pm3"), {"[1]", "nimi=Myynti", "laji=x", "tulos=K"});
    const auto values = TLevykirjat::ReadChart(f.Root);
    // The name lookup still works, because only reading the kind as a number fails.
    EXPECT_EQ(values->AccountName(QStringLiteral("3000")), QStringLiteral("Myynti"));
    try {
        values->AccountKind(QStringLiteral("3000"));
        FAIL() << "no throw";
    } catch (const EPelmaroError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("'x' is not a valid integer value"));
    }
    // Listing the result groups reads the same kind and throws too.
    EXPECT_THROW(values->ResultGroups(), EPelmaroError);
}

TEST_F(BooksValues, EntryRowsReadOnceWithWhatTheirTextsReadAs)
{
    // Five section keys are written, but the section 0000202 holds only an empty line, which
    // leaves four entries.
    WriteYear({"[0000101]", "tili=3000", "pvm=20240105", "arvo=100,50",  "selite=Myynti",
               "[0000102]", "tili=4000", "pvm=20241305", "arvo=",        "selite=",
               "[0000201]", "tili=x1",   "pvm=20240105", "arvo=-30,00x", "selite=Väärä",
               "[0000202]", "",          "[0000301]",    "tili=4000",    "pvm=20240229",
               "arvo=-7",   "selite="});
    const auto rows = TLevykirjat::ReadEntries(f.Root, QStringLiteral("Acme"), 2024);
    ASSERT_EQ(rows->size(), 4u) << "the section without fields is no entry";
    const TVienti& a = (*rows)[0];
    EXPECT_EQ(a.Voucher, 1);
    EXPECT_EQ(a.Row, 1);
    // The voucher key is the first five digits of 0000101, and the row is its last two.
    EXPECT_EQ(a.VoucherKey(), QStringLiteral("00001"));
    EXPECT_TRUE(a.AccountValid);
    EXPECT_EQ(a.AccountNumber, 3000);
    EXPECT_EQ(a.Day, 20240105);
    EXPECT_TRUE(a.ValueValid);
    EXPECT_EQ(a.Value, Extended(100.5L));
    EXPECT_EQ(a.Description, QStringLiteral("Myynti"));

    const TVienti& b = (*rows)[1];
    // 20241305 names month 13, so the day reads as 0.
    EXPECT_EQ(b.Day, 0) << "month 13";
    EXPECT_TRUE(b.ValueValid) << "an empty amount is no amount";
    EXPECT_EQ(b.Value, 0);

    const TVienti& c = (*rows)[2];
    EXPECT_FALSE(c.AccountValid);
    EXPECT_FALSE(c.ValueValid);
    // A value that does not parse keeps its text in Amount, while ValueValid is false.
    EXPECT_EQ(c.Amount, QStringLiteral("-30,00x"));
    // 2024 is a leap year, so 29 February is a valid day.
    EXPECT_EQ((*rows)[3].Day, 20240229);
}

TEST_F(BooksValues, FiscalYearFieldsAndMonths)
{
    WriteYear({}, "20231101");
    const auto year = TLevykirjat::ReadFiscalYear(f.Root, QStringLiteral("Acme"), 2024);
    ASSERT_TRUE(year);
    EXPECT_EQ(year->Start, QStringLiteral("20231101"));
    EXPECT_EQ(year->Vat, QStringLiteral("-12,50"));
    EXPECT_FALSE(year->Locked());
    // Worked: from 20231101 to 20241231 there are 2 + 12 = 14 months, and December 2023 is index
    // 1, so November 2023 is index 0.
    EXPECT_EQ(year->MonthCount(), 14);
    EXPECT_EQ(year->MonthIndex(202312), 1);
    // No record exists for 2023, so the read gives nothing.
    EXPECT_FALSE(TLevykirjat::ReadFiscalYear(f.Root, QStringLiteral("Acme"), 2023));
}

// One row per account, with the same date, text and amount, so only the accounts tell the rows
// apart.
std::vector<TVoucherRow> Rows(std::initializer_list<const char*> accounts)
{
    std::vector<TVoucherRow> rows;
    for (const char* account : accounts)
        rows.push_back({QStringLiteral("5.3.2024"), QString::fromLatin1(account),
                        QStringLiteral("rivi"), QStringLiteral("10,00")});
    return rows;
}

QStringList Keys(const TViennit& rows)
{
    QStringList keys;
    for (const TVienti& row : rows)
        keys << row.Key + QLatin1Char(':') + row.Account;
    return keys;
}

// The open year's rows after each save and delete are the rows a fresh read of the file
// gives, and rows handed out before stay as they were.
TEST_F(BooksValues, OpenYearRowsFollowSavesAndDeletes)
{
    WriteYear({});
    TAvoimetKirjat books(f.Root);
    books.LoadChart();
    ASSERT_TRUE(books.OpenFiscalYear(QStringLiteral("Acme"), 2024));
    EXPECT_TRUE(books.OpenYearEntries()->empty());
    // Held here and checked at the end to show that later saves do not alter a list already handed
    // out.
    const auto empty = books.OpenYearEntries();
    const auto fresh = [&] {
        return Keys(*TLevykirjat::ReadEntries(f.Root, QStringLiteral("Acme"), 2024));
    };
    for (int i = 1; i <= 3; ++i) {
        // New vouchers are numbered 1, 2, 3 in order.
        ASSERT_EQ(books.VoucherList()->NewVoucher(), i);
        books.SaveVoucher(i, Rows({"3000"}));
    }
    books.SaveVoucher(2, Rows({"3000", "4000"}));
    books.SaveVoucher(1, Rows({"4000"}));
    books.SaveVoucher(3, Rows({"3000", "3000", "4000"}));
    EXPECT_EQ(Keys(*books.OpenYearEntries()), fresh());
    books.SaveVoucher(2, Rows({"1100"}));
    EXPECT_EQ(Keys(*books.OpenYearEntries()), fresh());
    books.DeleteVoucher(1);
    // The company is asked for in lower case and still gives the open year's rows, which must
    // match the file.
    EXPECT_EQ(Keys(*books.Entries(QStringLiteral("acme"), 2024)), fresh());
    // After voucher 1 is deleted, voucher 2 has one row (account 1100) and voucher 3 has three,
    // giving 4 rows, the first keyed 0000201.
    EXPECT_EQ(books.OpenYearEntries()->size(), 4u);
    EXPECT_EQ(books.OpenYearEntries()->front().Key, QStringLiteral("0000201"));
    EXPECT_TRUE(empty->empty()) << "values handed out never change";

    // A voucher written past the books (as a page writing its own voucher does) is seen at
    // the next asking, and a save after it still leaves the rows the file holds.
    TTosite other(f.Root, 2024, QStringLiteral("Acme"));
    // This voucher is written through TTosite, not through the books, and the next asking of the
    // books must still match the file.
    other.LoadVoucher(QStringLiteral("7"));
    other.ReplaceVoucher(Rows({"4000"}));
    EXPECT_EQ(Keys(*books.OpenYearEntries()), fresh());
    other.ReplaceVoucher(Rows({"3000", "3000"}));
    books.SaveVoucher(2, Rows({"4000"}));
    EXPECT_EQ(Keys(*books.OpenYearEntries()), fresh());
}

// Every field of the kept rows, as a fresh read of the file gives them.
QStringList Whole(const TViennit& rows)
{
    QStringList out;
    for (const TVienti& row : rows)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                   .arg(row.Key, row.Account, row.Date, row.Amount, row.Description)
                   .arg(row.Voucher)
                   .arg(row.Row)
                   .arg(row.Day)
                   .arg(double(row.Value));
    return out;
}

// A save changes the kept rows in place while nobody holds them: a voucher keeping its row
// count, shrinking and growing, first, in the middle and last; rows handed out before a save
// stay as they were.
TEST_F(BooksValues, KeptRowsChangedInPlaceReadAsTheFile)
{
    WriteYear({});
    TAvoimetKirjat books(f.Root);
    books.LoadChart();
    ASSERT_TRUE(books.OpenFiscalYear(QStringLiteral("Acme"), 2024));
    // Each row gets the next day of March, so rows within one voucher differ in date as well as
    // amount.
    const auto rows = [](std::initializer_list<const char*> amounts, const char* text) {
        std::vector<TVoucherRow> out;
        int day = 1;
        for (const char* amount : amounts)
            out.push_back({QStringLiteral("%1.3.2024").arg(day++), QStringLiteral("3000"),
                           QString::fromUtf8(text), QString::fromLatin1(amount)});
        return out;
    };
    for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(books.VoucherList()->NewVoucher(), i);
        books.SaveVoucher(i, rows({"1,00", "2,00"}, "alku"));
    }
    const auto fresh = [&] {
        return Whole(*TLevykirjat::ReadEntries(f.Root, QStringLiteral("Acme"), 2024));
    };
    ASSERT_EQ(Whole(*books.OpenYearEntries()), fresh());
    const struct {
        int voucher;
        std::vector<TVoucherRow> rows;
    } saves[] = {
        {2, rows({"3,00", "4,00"}, "sama määrä")},
        {1, rows({"5,00"}, "vähemmän")},
        {3, rows({"6,00", "7,00", "8,00"}, "enemmän")},
        {4, rows({"9,00", "10,00"}, "viimeinen")},
        {4, rows({"11,00", "12,00", "13,00", "14,00"}, "viimeinen kasvaa")},
        {2, rows({"15,50"}, "keskeltä pois")},
    };
    for (const auto& save : saves) {
        // The description names the kind of change, so a failure shows which save went wrong.
        SCOPED_TRACE(save.rows.front().Description.toStdString());
        books.SaveVoucher(save.voucher, save.rows);
        EXPECT_EQ(Whole(*books.OpenYearEntries()), fresh());
    }
    // Taken after all the saves above, then checked after one more save.
    const auto held = books.OpenYearEntries();
    const QStringList before = Whole(*held);
    books.SaveVoucher(3, rows({"99,00"}, "pidetyn jälkeen"));
    EXPECT_EQ(Whole(*held), before) << "rows handed out never change";
    EXPECT_EQ(Whole(*books.OpenYearEntries()), fresh());
}

// One voucher's rows read alone are the year's rows whose voucher it is, keys not in the
// written form included (short, signed, without a row, with a letter), from the file and
// from the kept rows alike.
TEST_F(BooksValues, OneVouchersRowsReadAloneAreTheYearsRowsOfIt)
{
    QStringList lines;
    for (const char* key : {"0000701", "0000801", "7", "0000702", "+7", "00007", "000071",
                            "0000799x", "00017", "0700", "007ab", "0007"}) {
        // The amount is built from the list's growing length, so each key's row carries a
        // different amount.
        lines << QStringLiteral("[%1]").arg(QLatin1String(key)) << QStringLiteral("tili=3000")
              << QStringLiteral("pvm=20240105") << QStringLiteral("arvo=%1,00").arg(lines.size())
              << QStringLiteral("selite=%1").arg(QLatin1String(key));
    }
    WriteYear(lines);
    const auto year = TLevykirjat::ReadEntries(f.Root, QStringLiteral("Acme"), 2024);
    TAvoimetKirjat books(f.Root);
    books.LoadChart();
    ASSERT_TRUE(books.OpenFiscalYear(QStringLiteral("Acme"), 2024));
    // 9 has no rows, so both reads must give an empty list for it.
    for (const int voucher : {7, 8, 17, 700, 9}) {
        SCOPED_TRACE(voucher);
        TViennit expected;
        for (const TVienti& row : *year) {
            if (row.Voucher == voucher)
                expected.push_back(row);
        }
        EXPECT_EQ(
            Whole(TLevykirjat::ReadEntriesOfVoucher(f.Root, QStringLiteral("Acme"), 2024, voucher)),
            Whole(expected));
        EXPECT_EQ(Whole(books.VoucherEntries(voucher)), Whole(expected));
    }
    // Of the twelve keys, eight count as voucher 7.
    EXPECT_EQ(books.VoucherEntries(7).size(), 8u);
    // Loads the kept rows, so the next VoucherEntries answers from them rather than from the file.
    books.OpenYearEntries();
    EXPECT_EQ(Whole(books.VoucherEntries(7)),
              Whole(TLevykirjat::ReadEntriesOfVoucher(f.Root, QStringLiteral("Acme"), 2024, 7)));
}

TEST_F(BooksValues, OpenBooksKeepTheRecordAndChartRightOnTheirSignals)
{
    WriteYear({});
    f.Write(QStringLiteral("Acme/2023/tilikausi.pm3"),
            {"[TILIKAUSI]", "alkupvm=20230101", "loppupvm=20231231", "alv=5,00"});
    TAvoimetKirjat books(f.Root);
    books.LoadChart();
    books.OpenFiscalYear(QStringLiteral("Acme"), 2024);
    EXPECT_EQ(books.OpenYear()->Vat, QStringLiteral("-12,50"));
    // A year other than the open one is read from its own record, here with VAT 5,00.
    EXPECT_EQ(books.FiscalYear(QStringLiteral("Acme"), 2023)->Vat, QStringLiteral("5,00"));

    TTilikausi record(f.Root, 2024, QStringLiteral("Acme"));
    ASSERT_TRUE(record.ReadRecord(TTilikausi::RecordKey));
    record.SetValue(QStringLiteral("lukitus"), QStringLiteral("1"));
    record.WriteRecord();
    // The open books pick up the locking only when told that the record changed.
    books.FiscalYearWasChanged();
    EXPECT_TRUE(books.OpenYear()->Locked());

    // The chart held before the change; it must still answer as the old files did.
    const auto before = books.Chart();
    TTilikartta chart(f.Root);
    // Clears the values first, so the new account 5000 gets only the group and name set next.
    chart.ClearValues();
    chart.CurrentKey = QStringLiteral("5000");
    chart.SetValue(QStringLiteral("ryhma"), QStringLiteral("5"));
    chart.SetValue(QStringLiteral("nimi"), QStringLiteral("Uusi"));
    chart.WriteRecord();
    books.ChartWasChanged();
    EXPECT_EQ(books.Chart()->AccountName(QStringLiteral("5000")), QStringLiteral("Uusi"));
    EXPECT_EQ(before->AccountName(QStringLiteral("3000")), QStringLiteral("Myynti"));

    // After closing, there is no open year, and its entry list reads as empty.
    books.CloseFiscalYear();
    EXPECT_FALSE(books.OpenYear());
    EXPECT_TRUE(books.OpenYearEntries()->empty());
}

} // namespace
