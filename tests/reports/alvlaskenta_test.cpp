// The monthly VAT statement's figures: the statement of a month, the settlement grid with its
// painting, the carry from month to month and from year to year, and the year-end balance.
#include "reports/alv_fixture.h"

#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/levykirjat.h"
#include "core/loppusaldot.h"
#include "core/recordfilecache.h"
#include "core/tilikausi.h"
#include "reports/alvlaskenta.h"

#include <gtest/gtest.h>

namespace
{

// Builds the computation for the fixture's practitioner and the given year and fills it from the
// books on disk under Root.
TAlvlaskenta Collected(const TAlvFixture& books, int year = TAlvFixture::Year)
{
    TAlvlaskenta vat(TAlvFixture::Practitioner, year);
    vat.CollectVatFigures(TLevykirjat(books.Root));
    return vat;
}

// k counts from 0 for the year's first month. When there is no statement the test is marked failed
// and a default month is returned, so later checks still run.
TAlvKuukausi Statement(const TAlvlaskenta& vat, int k)
{
    TAlvKuukausi month;
    EXPECT_TRUE(vat.MonthStatement(k, month)) << "month " << k;
    return month;
}

// Reads the "alv" value of the year's record, which is where the year-end VAT balance is written.
QString StoredVat(const TAlvFixture& books, int year = TAlvFixture::Year)
{
    TTilikausi record(books.Root, year, TAlvFixture::Practitioner);
    record.LoadFiscalYear();
    return record.GetValue(QStringLiteral("alv"));
}

namespace
{
// The year's VAT balance written as the VAT page writes it, through the open books.
TLoppusaldot::TTulos StoreYearEndBalance(const TAlvFixture& fixture, qint64 cents)
{
    // The chart and the fiscal year have to be open before WriteBalance gets the books.
    TAvoimetKirjat books(fixture.Root);
    books.LoadChart();
    books.OpenFiscalYear(TAlvFixture::Practitioner, TAlvFixture::Year);
    // Cents become money text, e.g. -7500 gives -75,00. The callback answers true to whatever list
    // it is given, so no confirmation stops the write.
    return TLoppusaldot::WriteBalance(books, QStringLiteral("alv"),
                                      TApufunktiot::FormatMoney(Extended(cents) / 100),
                                      [](const QStringList&) { return true; });
}
} // namespace

TEST(AlvKuukausi, CreditCarriedIntoTheNextMonthAndItsPaymentOnTheDueRow)
{
    TAlvFixture books;
    books.WriteMainYear();
    const TAlvlaskenta vat = Collected(books);

    // January: sales VAT 1000,00 against deductible 1500,00 leaves nothing to pay and -500,00
    // carried into February.
    const TAlvKuukausi january = Statement(vat, 0);
    EXPECT_EQ(january.Deductible, QStringLiteral("1500,00"));
    EXPECT_EQ(january.Payable, QStringLiteral("ei maksettavaa!"));
    EXPECT_FALSE(january.PayableBold);
    EXPECT_EQ(january.CarriedOn, QStringLiteral("-500,00"));
    EXPECT_EQ(january.PreviousNegative, QString());
    ASSERT_EQ(january.SalesRows.size(), 2u);
    EXPECT_EQ(january.SalesRows[0].first, QStringLiteral("Myynnin ALV 25,5 %"))
        << "accounts in number order";
    EXPECT_EQ(january.SalesRows[0].second, QStringLiteral("1000,00"));
    // A sales account with no VAT in the month shows an empty string, not 0,00.
    EXPECT_EQ(january.SalesRows[1].second, QString());

    // February: 800,00 sales VAT - 100,00 deductible - 500,00 carried from January = 200,00 to
    // pay.
    const TAlvKuukausi february = Statement(vat, 1);
    EXPECT_EQ(february.PreviousNegative, QStringLiteral("-500,00"));
    EXPECT_EQ(february.Payable, QStringLiteral("200,00"));
    EXPECT_TRUE(february.PayableBold);
    EXPECT_EQ(february.CarriedOn, QString());
    EXPECT_FALSE(february.LastMonth);

    // Row 3: target month February, due month April with April's payment.
    ASSERT_EQ(vat.Grid.size(), 14u);
    // Columns: target month, sales VAT, deductible, previous negative, payable, payment, refund,
    // due month. The due month is two months after the target, and the row index is the month
    // index plus 2.
    const TAlvlaskenta::TRivi febRow{"2/2025", "800,00", "100,00", "-500,00",
                                     "200,00", "200,00", "",       "4/2025"};
    EXPECT_EQ(vat.Grid[3], febRow);
    // Here the payment equals the payable amount and is green; row 2 below has a payment with an
    // empty payable cell and is red.
    EXPECT_TRUE(AlvSolunTyyli(vat.Grid, 3, 5).Green);
    EXPECT_FALSE(AlvSolunTyyli(vat.Grid, 3, 5).Red);
    // March's payment is due for January, which had nothing to pay.
    EXPECT_EQ(vat.Grid[2][5], QStringLiteral("150,00"));
    EXPECT_EQ(vat.Grid[2][4], QString());
    EXPECT_TRUE(AlvSolunTyyli(vat.Grid, 2, 5).Red);
}

TEST(AlvKuukausi, TwelveMonthsGiveFourteenRowsWithTheOuterMonthsGrey)
{
    TAlvFixture books;
    books.WriteMainYear();
    const TAlvlaskenta vat = Collected(books);
    // Twelve months give 14 rows, because two rows for the previous year's last months come first.
    ASSERT_EQ(vat.Grid.size(), 14u);
    const struct {
        int row;
        const char* target;
        const char* due;
        bool greyTarget, greyDue, whitePayable;
    } rows[] = {{0, "11/2024", "1/2025", true, false, true},
                {1, "12/2024", "2/2025", true, false, true},
                {2, "1/2025", "3/2025", false, false, true},
                {11, "10/2025", "12/2025", false, false, true},
                {12, "11/2025", "1/2026", false, true, false},
                {13, "12/2025", "2/2026", false, true, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(vat.Grid[r.row][0], QLatin1String(r.target));
        EXPECT_EQ(vat.Grid[r.row][7], QLatin1String(r.due));
        // Grey marks months outside the year: the 2024 target months in rows 0 and 1 and the 2026
        // due months in rows 12 and 13. Those last two rows also lose the white payable
        // background.
        EXPECT_EQ(AlvSolunTyyli(vat.Grid, r.row, 0).Grey, r.greyTarget);
        EXPECT_EQ(AlvSolunTyyli(vat.Grid, r.row, 7).Grey, r.greyDue);
        EXPECT_EQ(AlvSolunTyyli(vat.Grid, r.row, 4).WhiteBack, r.whitePayable);
        // Deductible and previous-negative cells are green in every row checked; the sales cell is
        // not.
        EXPECT_TRUE(AlvSolunTyyli(vat.Grid, r.row, 2).Green);
        EXPECT_TRUE(AlvSolunTyyli(vat.Grid, r.row, 3).Green);
        EXPECT_FALSE(AlvSolunTyyli(vat.Grid, r.row, 1).Green);
    }
    // No year before: rows 0 and 1 hold only their months.
    for (int c = 1; c < 7; ++c)
        EXPECT_EQ(vat.Grid[0][c] + vat.Grid[1][c], QString()) << c;
}

TEST(AlvKuukausi, RefundAfterACreditEvensOut)
{
    TAlvFixture books;
    books.WriteYear(TAlvFixture::Year);
    // 500,00 purchase VAT in February leaves a -500,00 credit, and the March entry on 2960 is the
    // refund of that credit.
    books.WriteEntries(TAlvFixture::Year,
                       {{"20250210", "2940", "500,00"}, {"20250320", "2960", "500,00"}});
    const TAlvlaskenta vat = Collected(books);
    const TAlvKuukausi march = Statement(vat, 2);
    EXPECT_EQ(march.PreviousNegative, QStringLiteral("-500,00"));
    EXPECT_EQ(march.Refunded, QStringLiteral("500,00"));
    // In March the refund shows as -500,00 deductible, so the credit and the refund cancel and Net
    // is 0 with nothing carried on.
    EXPECT_EQ(march.Deductible, QStringLiteral("-500,00"));
    EXPECT_EQ(march.Payable, QStringLiteral("ei maksettavaa!"));
    EXPECT_EQ(march.CarriedOn, QString());
    EXPECT_EQ(march.Net, 0);
    EXPECT_EQ(vat.Grid[4][0], QStringLiteral("3/2025"));
    // Row 4 is March (month index 2 plus 2); column 6 is the refund.
    EXPECT_EQ(vat.Grid[4][6], QStringLiteral("500,00"));
    EXPECT_EQ(vat.Grid[4][4], QString());
}

// Amounts of the decimal tax rates add up to the cent: 0,10 + 0,20 against 0,30 is nothing
// to pay and nothing to carry, not a credit of a fraction of a cent.
TEST(AlvKuukausi, DecimalRatesStayExactToTheCent)
{
    TAlvFixture books;
    books.WriteYear(TAlvFixture::Year);
    // 0,10 + 0,20 of sales VAT against 0,30 purchase VAT, then 300 entries of 12,75 in February,
    // which should add up to exactly 3825,00.
    std::vector<TAlvFixture::Entry> entries{
        {"20250105", "2930", "0,10"}, {"20250106", "2930", "0,20"}, {"20250107", "2940", "0,30"}};
    for (int i = 0; i < 300; ++i)
        entries.push_back({"20250210", "2931", "12,75"});
    books.WriteEntries(TAlvFixture::Year, entries);
    const TAlvlaskenta vat = Collected(books);
    const TAlvKuukausi january = Statement(vat, 0);
    EXPECT_EQ(january.Net, 0);
    EXPECT_EQ(january.Payable, QStringLiteral("ei maksettavaa!"));
    EXPECT_EQ(january.CarriedOn, QString());
    // January's row carries neither a previous negative nor a payable amount.
    EXPECT_EQ(vat.Grid[2][3] + vat.Grid[2][4], QString());
    EXPECT_EQ(Statement(vat, 1).Payable, QStringLiteral("3825,00"));
    // 382500 cents is 300 × 12,75 held exactly as an integer.
    EXPECT_EQ(vat.CurrentVat.SalesVat[1], 382500);
}

TEST(AlvKuukausi, YearEndBalanceIsStoredSignedAndOpensTheNextYear)
{
    // Without a December purchase, December's 33,75 is payable and the stored balance is 0,00. A
    // 75,00 December purchase leaves a credit that is stored as -75,00.
    const struct {
        const char* december; // purchase VAT booked in December
        const char* stored;
    } cases[] = {{nullptr, "0,00"}, {"75,00", "-75,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TAlvFixture books;
        books.WriteYear(TAlvFixture::Year, "-12,00");
        std::vector<TAlvFixture::Entry> entries{{"20251203", "2931", "33,75"}};
        if (c.december)
            entries = {{"20251215", "2940", c.december}};
        books.WriteEntries(TAlvFixture::Year, entries);
        const TAlvlaskenta vat = Collected(books);
        const TAlvKuukausi december = Statement(vat, 11);
        ASSERT_TRUE(december.LastMonth);
        ASSERT_EQ(StoreYearEndBalance(books, TAlvlaskenta::YearEndBalance(december.Net)),
                  TLoppusaldot::TTulos::Written);
        EXPECT_EQ(StoredVat(books), QLatin1String(c.stored));

        // The following year is then read back: a stored credit comes in as January's previous
        // negative, so 10,00 of sales VAT leaves nothing to pay. With no credit the 10,00 is
        // payable.
        books.WriteYear(TAlvFixture::Year + 1);
        books.WriteEntries(TAlvFixture::Year + 1, {{"20260110", "2930", "10,00"}});
        const TAlvlaskenta next = Collected(books, TAlvFixture::Year + 1);
        const QString carried = c.december ? QStringLiteral("-75,00") : QString();
        EXPECT_EQ(Statement(next, 0).PreviousNegative, carried);
        EXPECT_EQ(Statement(next, 0).Payable,
                  c.december ? QStringLiteral("ei maksettavaa!") : QStringLiteral("10,00"));
        // The year before fills the first two rows: its own target months, no settlements.
        EXPECT_EQ(next.Grid[1][0], QStringLiteral("12/2025"));
        EXPECT_EQ(next.Grid[1][2], c.december ? QStringLiteral("75,00") : QString());
        EXPECT_EQ(next.Grid[1][1], c.december ? QString() : QStringLiteral("33,75"));
    }
}

TEST(AlvKuukausi, LockedYearKeepsItsRecord)
{
    TAlvFixture books;
    // With the "1" argument the year's record is expected to refuse writes: WriteBalance returns
    // Locked and the record's bytes stay exactly as they were.
    books.WriteMainYear("1");
    const QByteArray before = books.Read(books.YearPath(TAlvFixture::Year) + "tilikausi.pm3");
    Collected(books); // the page shows the statement before it stores
    EXPECT_EQ(StoreYearEndBalance(books, -100), TLoppusaldot::TTulos::Locked);
    EXPECT_EQ(books.Read(books.YearPath(TAlvFixture::Year) + "tilikausi.pm3"), before);
}

TEST(AlvKuukausi, WithoutSalesAccountsTheOtherFiguresStillWork)
{
    // Books without VAT sales accounts: with no sales VAT to offset it, January's 1500,00
    // deductible is carried on whole as -1500,00.
    TAlvFixture books(false);
    books.WriteMainYear();
    const TAlvlaskenta vat = Collected(books);
    EXPECT_TRUE(vat.VatSalesAccounts.empty());
    const TAlvKuukausi january = Statement(vat, 0);
    EXPECT_TRUE(january.SalesRows.empty());
    EXPECT_EQ(january.Deductible, QStringLiteral("1500,00"));
    EXPECT_EQ(january.CarriedOn, QStringLiteral("-1500,00"));
}

TEST(AlvKuukausi, ShortAndMissingYears)
{
    TAlvFixture books;
    TAlvKuukausi month;
    // With no fiscal year there is no month statement and the grid stays empty.
    EXPECT_FALSE(Collected(books).MonthStatement(0, month)) << "no fiscal year";
    EXPECT_TRUE(Collected(books).Grid.empty());

    // A one-month year has three rows, the later two past its end.
    books.Write(books.YearPath(TAlvFixture::Year) + "tilikausi.pm3",
                {"[TILIKAUSI]", "alkupvm=20250101", "loppupvm=20250131", "alv=0,00"});
    books.WriteEntries(TAlvFixture::Year, {{"20250110", "2930", "10,00"}});
    // Written behind the engine's back within its look-again interval.
    TRecordFileCache::Instance().DropAll();
    const TAlvlaskenta vat = Collected(books);
    // One month plus the previous year's two rows makes three. Row 2 is January, with its 10,00
    // payable and due in March.
    ASSERT_EQ(vat.Grid.size(), 3u);
    EXPECT_EQ(vat.Grid[2][0] + " " + vat.Grid[2][4] + " " + vat.Grid[2][7],
              QStringLiteral("1/2025 10,00 3/2025"));
    EXPECT_EQ(vat.Grid[1][0] + " " + vat.Grid[1][7], QStringLiteral("12/2024 2/2025"));
    EXPECT_TRUE(vat.MonthStatement(0, month));
    EXPECT_TRUE(month.LastMonth);
    // Only month index 0 exists; both -1 and 1 are refused.
    EXPECT_FALSE(vat.MonthStatement(-1, month));
    EXPECT_FALSE(vat.MonthStatement(1, month));
}

TEST(AlvKuukausi, MonthTexts)
{
    EXPECT_EQ(TAlvlaskenta::MonthText(QStringLiteral("200807")), QStringLiteral("7/2008"));
    // The optional offset moves across year ends: 200801 minus 2 months gives 11/2007, and 200712
    // plus 2 gives 2/2008.
    EXPECT_EQ(TAlvlaskenta::MonthText(QStringLiteral("200801"), -2), QStringLiteral("11/2007"));
    EXPECT_EQ(TAlvlaskenta::MonthText(QStringLiteral("200712"), 2), QStringLiteral("2/2008"));
    // The choice text is the upper-case month name, padded, followed by mmyyyy.
    EXPECT_EQ(TAlvlaskenta::MonthChoice(QStringLiteral("200807")),
              QStringLiteral("HEINÄKUU    072008"));
}

} // namespace
