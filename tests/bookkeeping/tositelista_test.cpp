// The voucher list's rules without a screen: rows built from a year's files, search,
// finding and picking rows, the next number of the arrows, the top row of a scroll.
#include "tositelista_fixture.h"

#include "bookkeeping/tositelistamalli.h"
#include "bookkeeping/tositelistarivit.h"
#include "core/levykirjat.h"

#include <gtest/gtest.h>

namespace
{

// Each test gets its own fixture, so every year written here starts from fresh files under
// books.Root.
struct ListRows : ::testing::Test {
    TTositelistaFixture books;

    // The year is written first and then read back through Open and ReadChart from the same root,
    // so the rows come from the files and not from the vectors passed in. numbers sets the file
    // numbering of the vouchers: {1, 2, 4} leaves slot 3 empty, and an empty vector lets WriteYear
    // choose.
    TTositelistaRivit Build(const std::vector<TListaTosite>& vouchers,
                            std::vector<int> numbers = {})
    {
        books.WriteYear(vouchers, std::move(numbers));
        auto list = books.Open();
        const auto chart = TLevykirjat::ReadChart(books.Root);
        return TTositelistaLogiikka::Build(*list, *chart);
    }
};

TEST_F(ListRows, EveryEntryOneRowNumberOnFirstRowBandsAlternate)
{
    // Three entries of voucher 1 and two of voucher 2 give five rows. The number shows only on a
    // voucher's first row, VoucherNumber is on every row, and Band flips once per voucher, not
    // once per row.
    const TTositelistaRivit rows = Build(TTositelistaFixture::ThreeAndTwo());
    ASSERT_EQ(rows.size(), 5u);
    const char* numbers[] = {"1", "", "", "2", ""};
    const char* vouchers[] = {"1", "1", "1", "2", "2"};
    const bool bands[] = {true, true, true, false, false};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(rows[i].Number, QLatin1String(numbers[i]));
        EXPECT_EQ(rows[i].VoucherNumber, QLatin1String(vouchers[i]));
        EXPECT_EQ(rows[i].Band, bands[i]);
    }
    // The first row's fields come out as the list shows them: the date as d.m.yyyy without leading
    // zeros, and the amount with two decimals after a comma.
    EXPECT_EQ(rows[0].Date, QStringLiteral("5.1.2025"));
    EXPECT_EQ(rows[0].Account, QStringLiteral("3000"));
    EXPECT_EQ(rows[0].AccountName, QStringLiteral("Myynti"));
    EXPECT_EQ(rows[0].Amount, QStringLiteral("100,00"));
    EXPECT_EQ(rows[0].Description, QStringLiteral("Myynti A"));
}

TEST_F(ListRows, AmountLosesItsMinusAndAccountsGiveNameAndKind)
{
    const TTositelistaRivit rows = Build(TTositelistaFixture::ThreeAndTwo());
    ASSERT_EQ(rows.size(), 5u);
    struct Case {
        std::size_t row;
        const char* name;
        int kind;
        const char* amount;
    };
    // Row 2 is stored "-40,00"; the group of 7777 is missing.
    const Case cases[] = {
        {0, "Myynti", 0, "100,00"},
        {1, "Ostot", 1, "40,00"},
        {2, "Orpo tili", -1, "5,00"},
        {3, "Vuokratuotot", 0, "500,00"},
        {4, "TILIKARTASTA PUUTTUVA TILI!", -1, "12,50"},
    };
    // Kind is 0 or 1 when the account's group is found, and -1 both when the group is missing
    // (7777) and when the account is not in the chart at all. Only an account missing from the
    // chart gets the warning name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(rows[c.row].AccountName, QString::fromUtf8(c.name));
        EXPECT_EQ(rows[c.row].Kind, c.kind);
        EXPECT_EQ(rows[c.row].Amount, QLatin1String(c.amount));
    }
}

// A gap in the file's numbering leaves an empty slot: it lists nothing and takes no band,
// so the vouchers on screen still alternate.
TEST_F(ListRows, EmptySlotsListNothingAndKeepTheAlternation)
{
    // Three one-row vouchers are filed as 1, 2 and 4. The bands go true, false, true, so the empty
    // slot 3 does not take a band.
    const TListaTosite one = {{"20250101", "3000", "1,00", "a"}};
    books.WriteYear({one, one, one}, {1, 2, 4});
    auto list = books.Open();
    list->NewVoucher(); // an unsaved new voucher at the end
    const auto chart = TLevykirjat::ReadChart(books.Root);
    const TTositelistaRivit rows = TTositelistaLogiikka::Build(*list, *chart);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].Number, QStringLiteral("4"));
    EXPECT_TRUE(rows[0].Band);
    EXPECT_FALSE(rows[1].Band);
    EXPECT_TRUE(rows[2].Band);
    // Build drops the unsaved empty voucher that NewVoucher added, so the count goes back to 4:
    // slot 3 is still counted, and only the new last slot is removed.
    EXPECT_EQ(list->VoucherCount(), 4) << "the empty last slot is dropped";
}

// Every field of a row, to compare lists whole.
QStringList Fields(const TTositelistaRivi& r)
{
    // Band is written as "band" or "-" and Kind as a number, so a failing comparison shows which
    // field differs.
    return {r.Number,
            r.Date,
            r.Account,
            r.AccountName,
            r.Amount,
            r.Description,
            r.VoucherNumber,
            r.Band ? "band" : "-",
            QString::number(r.Kind),
            r.SearchText};
}

// A save changes the saved voucher's rows in place only where that gives exactly what a
// new build gives; where the bands after it would change, the list is built again.
TEST_F(ListRows, ASavedVoucherChangesItsOwnRowsAsAFullBuildWould)
{
    using Rows = std::vector<TVoucherRow>;
    // These rows are TVoucherRow values in the entry page's form: d.m.yyyy dates and signed
    // amounts such as "-3,00". Build turns them into list rows with the minus sign removed.
    const Rows two = {{"2.2.2025", "3010", "Vuokra", "300,00"},
                      {"2.2.2025", "4000", "Ostot", "-3,00"}};
    struct Case {
        const char* what;
        int number; // 0: a new voucher
        Rows rows;
        // inPlace is whether SavedVoucher returns a change. When it returns none, the caller has
        // to build the whole list again.
        bool inPlace;
    };
    // The stored year is voucher 1 (three rows), 2 (one row), empty 3, and 4 (one row). Growing,
    // shrinking or replacing a voucher's rows, or adding a voucher after the last one, leaves
    // every other voucher's band as it was. Giving rows to slot 3 adds a band between 2 and 4, and
    // emptying 2 takes one away, so in both cases the bands after them would flip.
    const Case cases[] = {
        {"more rows", 2, {two[0], two[1], {"3.2.2025", "9999", "Ei tiliä", "1,00"}}, true},
        {"fewer rows", 1, {two[0]}, true},
        {"as many rows, other accounts", 4, {{"9.9.2025", "1100", "Kone", "-900,00"}}, true},
        {"a new voucher after the last", 0, two, true},
        {"rows for a stored voucher without any, between others", 3, two, false},
        {"emptied", 2, {}, false},
    };
    const TListaTosite one = {{"20250101", "3000", "1,00", "a"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The year is written again for each case, so every case starts from the same four slots.
        // The {} is the empty slot 3.
        books.WriteYear({TTositelistaFixture::ThreeAndTwo()[0], one, {}, one});
        auto list = books.Open();
        const auto chart = TLevykirjat::ReadChart(books.Root);
        TTositelistaRivit rows = TTositelistaLogiikka::Build(*list, *chart);
        // A number of 0 means a new voucher, and its number comes from NewVoucher.
        const int number = c.number ? c.number : list->NewVoucher();
        TTosite* voucher = list->Voucher(number);
        ASSERT_NE(voucher, nullptr);
        voucher->ReplaceVoucher(c.rows);
        // SavedVoucher is given the rows built before the change. A change names the first row to
        // replace (First), how many rows to remove (Removed), and the rows to put in their place.
        const auto change = TTositelistaLogiikka::SavedVoucher(rows, *list, *chart, number);
        ASSERT_EQ(change.has_value(), c.inPlace);
        if (!change)
            continue;
        // The change is applied as the list would apply it: erase first, then insert at the same
        // First. The result has to match a fresh Build field for field.
        rows.erase(rows.begin() + change->First, rows.begin() + change->First + change->Removed);
        rows.insert(rows.begin() + change->First, change->Rows.begin(), change->Rows.end());
        const TTositelistaRivit built = TTositelistaLogiikka::Build(*list, *chart);
        ASSERT_EQ(rows.size(), built.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(Fields(rows[i]), Fields(built[i])) << "row " << i + 1;
    }
}

TEST_F(ListRows, YearWithoutVouchersGivesNoRows)
{
    books.WriteYear({});
    auto list = books.Open();
    const auto chart = TLevykirjat::ReadChart(books.Root);
    EXPECT_TRUE(TTositelistaLogiikka::Build(*list, *chart).empty());
}

TEST_F(ListRows, SearchFoldsOnlyAToZAndListsEveryMatchingRow)
{
    // Voucher 2 has two rows that match "vuokra", and voucher 4's text has spaces around it.
    const TTositelistaRivit rows = Build(
        {{{"20250101", "3000", "1,00", "Toimisto VUOKRA"}},
         {{"20250102", "3000", "1,00", "Vuokra"}, {"20250102", "3000", "1,00", "vuokra takaisin"}},
         {{"20250103", "3000", "1,00", "ÄLYPUHELIN"}},
         {{"20250104", "3000", "1,00", "  sähkö  "}}});
    struct Case {
        const char* term;
        QStringList found;
    };
    // The term is trimmed, and only A to Z are folded: "vuokra" matches "VUOKRA" and "Vuokra", but
    // "ä" does not match "Ä". Each matching row gives one entry, so voucher 2 appears twice. An
    // empty or blank term finds nothing.
    const Case cases[] = {
        {"vuokra", {"1", "2", "2"}},
        {"  Vuokra ", {"1", "2", "2"}},
        {"ä", {"4"}}, // "Ä" stays apart from "ä"
        {"Ä", {"3"}},
        {"älypuhelin", {}},
        {"sähkö", {"4"}},
        {"", {}},
        {"   ", {}},
        {"ei ole", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(TTositelistaLogiikka::Search(rows, QString::fromUtf8(c.term)), c.found);
    }
    EXPECT_EQ(TTositelistaLogiikka::CountText(3),
              QStringLiteral("Teksti esiintyy 3 tositteen selitteissä."));
}

TEST_F(ListRows, FindAndPickRows)
{
    const TTositelistaRivit rows = Build(TTositelistaFixture::ThreeAndTwo());
    struct FindCase {
        const char* number;
        int row;
    };
    // FindVoucherRow returns the 1-based row of the voucher's first entry: voucher 2 is row 4
    // because voucher 1 fills rows 1 to 3. The number is trimmed but compared as text, so "02"
    // misses. Any miss, and the empty string, returns the third argument, 9.
    const FindCase finds[] = {{"1", 1}, {"2", 4}, {" 2 ", 4}, {"3", 9}, {"", 9}, {"02", 9}};
    for (const FindCase& c : finds)
        EXPECT_EQ(TTositelistaLogiikka::FindVoucherRow(rows, QLatin1String(c.number), 9), c.row)
            << c.number;

    struct PickCase {
        int row;
        const char* number;
    };
    // Rows count from 1. A row past the end gives the last row's voucher (99 gives "2"). A row of
    // 0 or less, or an empty list, gives an empty string.
    const PickCase picks[] = {{1, "1"}, {3, "1"}, {4, "2"}, {5, "2"}, {99, "2"}, {0, ""}, {-1, ""}};
    for (const PickCase& c : picks)
        EXPECT_EQ(TTositelistaLogiikka::VoucherAtRow(rows, c.row), QLatin1String(c.number))
            << c.row;
    EXPECT_EQ(TTositelistaLogiikka::VoucherAtRow({}, 1), QString());
}

// The marks of vouchers with receipts are read when a mark is first drawn after new rows, so
// filling the list while the year opens lists no receipt folder.
TEST_F(ListRows, ReceiptMarksAreReadWhenDrawnAndFollowChanges)
{
    // The source counts its calls and reports receipts only for voucher 2.
    TTositelistaMalli model;
    int reads = 0;
    model.SetReceiptSource([&reads] {
        ++reads;
        return std::set<int>{2};
    });
    // SetRows alone does not call the source.
    model.SetRows(Build(TTositelistaFixture::ThreeAndTwo()));
    EXPECT_EQ(reads, 0);
    const auto mark = [&model](int row, int role) {
        return model.data(model.index(row, TTositelistaMalli::ColNumber), role);
    };
    // The first drawing of a mark calls the source. The mark is on voucher 2's first row (model
    // row 3) and only in the number column.
    EXPECT_FALSE(mark(0, Qt::DecorationRole).isValid());
    EXPECT_TRUE(mark(3, Qt::DecorationRole).isValid()) << "voucher 2's first row";
    EXPECT_EQ(mark(3, Qt::ToolTipRole).toString(), QStringLiteral("Tositteella on kuitteja"));
    EXPECT_FALSE(mark(4, Qt::DecorationRole).isValid()) << "only the first row";
    EXPECT_FALSE(
        model.data(model.index(3, TTositelistaMalli::ColDate), Qt::DecorationRole).isValid());
    // Five lookups read the source once: the set is kept until new rows are set.
    EXPECT_EQ(reads, 1);

    // SetHasReceipts changes the kept set directly, without another read.
    model.SetHasReceipts(1, true);
    model.SetHasReceipts(2, false);
    EXPECT_TRUE(mark(0, Qt::DecorationRole).isValid());
    EXPECT_FALSE(mark(3, Qt::DecorationRole).isValid());
    EXPECT_EQ(reads, 1);
    // New rows drop the kept set, so the next lookup calls the source again.
    model.SetRows(Build(TTositelistaFixture::ThreeAndTwo()));
    EXPECT_TRUE(model.HasReceipts(2)) << "new rows read the folders again";
    EXPECT_EQ(reads, 2);
}

TEST(VoucherSteps, NextNumberForEachDirection)
{
    struct Case {
        int direction;
        const char* field;
        int last;
        int expected;
    };
    // Arguments: direction, field text, first number 1, last number. Next from 6 gives 7 and stays
    // at 7 from 7 or from 9. Blank or "0" gives 1, and " 3 " is trimmed to give 4. Text that is
    // not a number goes to the last voucher for Next and to 1 for Previous. First always gives 1,
    // even when last is 0.
    const Case cases[] = {
        {StepNext, "7", 7, 7},       {StepNext, "6", 7, 7},     {StepNext, "", 7, 1},
        {StepNext, "abc", 7, 7},     {StepNext, " 3 ", 7, 4},   {StepNext, "0", 7, 1},
        {StepPrevious, "1", 7, 1},   {StepPrevious, "2", 7, 1}, {StepPrevious, "7", 7, 6},
        {StepPrevious, "abc", 7, 1}, {StepPrevious, "", 7, 1},  {StepPrevious, "0", 7, 0},
        {StepFirst, "5", 7, 1},      {StepFirst, "", 0, 1},     {StepLast, "2", 7, 7},
        {StepLast, "abc", 7, 7},     {StepNext, "", 0, 1},      {StepNext, "9", 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTositelistaLogiikka::GoToVoucher(c.direction, QLatin1String(c.field), 1, c.last),
                  c.expected)
            << "direction " << c.direction << " field '" << c.field << "' last " << c.last;
}

TEST(ListScroll, TopRowForEachRequest)
{
    struct Case {
        int request;
        int rowCount; // header included
        int visible;  // data rows in view
        int top;      // 0: unchanged
    };
    // Row counts include the header. -999 puts the last rows in view: 100 data rows with 10
    // visible gives top 91, and 11 rows with 9 visible gives 2. A request of 0 or less returns 0.
    // A request of the row count or more becomes row count − 5: 101 and 500 give 96, and 7 with 6
    // rows gives 1. A grid with only the header gives 0.
    const Case cases[] = {
        {-999, 101, 10, 91}, // rows 91 … 100 in view
        {-999, 11, 10, 0},   // all fit
        {-999, 11, 9, 2},    {0, 101, 10, 0},    {-5, 101, 10, 0},
        {1, 101, 10, 1},     {50, 101, 10, 50},  {100, 101, 10, 100},
        {101, 101, 10, 96},  {500, 101, 10, 96}, {7, 6, 3, 1}, // row count − 5 below 1
        {3, 1, 0, 0},                                          // an empty grid
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTositelistaLogiikka::TopRowFor(c.request, c.rowCount, c.visible), c.top)
            << c.request << " " << c.rowCount << " " << c.visible;
}

} // namespace
