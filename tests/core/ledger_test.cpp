// Ledger record files: folder layout, fiscal year months, chart and group lookups.
#include "core/kayttoomaisuus.h"
#include "core/pm3error.h"
#include "core/tapahtuma.h"
#include "core/tilikartta.h"
#include "core/tilikausi.h"
#include "core/tiliryhma.h"
#include "core/tosite.h"
#include "core/vaihtoomaisuus.h"
#include "ledgerfixture.h"

#include <gtest/gtest.h>

namespace
{

// Matches the practitioner folder the fixture's files are written under.
const QString Practitioner = QStringLiteral("Testi Oy");

TEST(LedgerPaths, EveryRecordFileLandsInItsFolder)
{
    // Each case checks where a record file lands. The padded practitioner name is trimmed, the
    // padded root without a trailing slash is trimmed and given one, the chart and group files sit
    // directly under the root, fixed assets under the practitioner, and the rest under
    // practitioner/year.
    const QString root = QStringLiteral("/data/pm3data/");
    const QString padded = QStringLiteral("  Testi Oy ");
    const QString year = root + QStringLiteral("Testi Oy/2008/");
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {TTilikartta(root).FilePath, root + "Tilikartta.pm3"},
        {TTiliryhma(root).FilePath, root + "tiliryhma.pm3"},
        {TTilikartta(QStringLiteral(" /data/pm3data ")).FilePath, root + "Tilikartta.pm3"},
        {TKayttoomaisuus(root, padded).FilePath, root + "Testi Oy/kayttoomaisuus.pm3"},
        {TTilikausi(root, 2008, padded).FilePath, year + "tilikausi.pm3"},
        {TVaihtoomaisuus(root, 2008, padded).FilePath, year + "vaihtoomaisuus.pm3"},
        {TTosite(root, 2008, padded).FilePath, year + "tosite.pm3"},
        {TTapahtuma(root, 2008, padded).FilePath, year + "tapahtuma.pm3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.path, c.expected);
}

// An empty record means no file is written. months holds the expected first and last month, and it
// is read only when count is above zero.
struct MonthCase {
    const char* name;
    QStringList record; // lines of tilikausi.pm3; empty: no file
    bool found;
    QStringList months; // first and last month, or empty
    int count;
};

class FiscalYearMonths : public ::testing::TestWithParam<MonthCase>
{
};

TEST_P(FiscalYearMonths, AreBuiltFromTheDates)
{
    const MonthCase& c = GetParam();
    TLedgerFixture fx;
    fx.MakeFolder(QStringLiteral("Testi Oy/2008"));
    if (!c.record.isEmpty())
        fx.Write(QStringLiteral("Testi Oy/2008/tilikausi.pm3"), c.record);
    TTilikausi year(fx.Root, 2008, Practitioner);
    // found reports that the record was read even when its dates give no months, as
    // EndBeforeStart, InvalidEnd and EmptyStart show.
    EXPECT_EQ(year.LoadFiscalYear(), c.found);
    EXPECT_EQ(year.MonthCount(), c.count);
    if (c.count > 0) {
        EXPECT_EQ(year.Months.first(), c.months[0]);
        EXPECT_EQ(year.Months.last(), c.months[1]);
    }
    // Loading twice must not append the months again.
    year.LoadFiscalYear();
    EXPECT_EQ(year.MonthCount(), c.count);
}

// Dates are written as yyyymmdd inside a [TILIKAUSI] section.
QStringList Record(const char* start, const char* end)
{
    return {"[TILIKAUSI]", QStringLiteral("alkupvm=") + start, QStringLiteral("loppupvm=") + end,
            "lukitus=0"};
}

// Worked counts: July 2008 to June 2009 is 6 + 6 = 12 months, and July 2008 to December 2009 is 6
// + 12 = 18. A single day gives its own month. February 31 is no date, so InvalidEnd gives no
// months, and the December 9999 cases must stop there.
INSTANTIATE_TEST_SUITE_P(
    Cases, FiscalYearMonths,
    ::testing::Values(
        MonthCase{"SplitYear", Record("20080701", "20090630"), true, {"200807", "200906"}, 12},
        MonthCase{"CalendarYear", Record("20080101", "20081231"), true, {"200801", "200812"}, 12},
        MonthCase{"EighteenMonths", Record("20080701", "20091231"), true, {"200807", "200912"}, 18},
        MonthCase{"OneDay", Record("20080515", "20080515"), true, {"200805", "200805"}, 1},
        MonthCase{"EndBeforeStart", Record("20081231", "20080101"), true, {}, 0},
        MonthCase{"InvalidEnd", Record("20080101", "20080231"), true, {}, 0},
        MonthCase{"EmptyStart", Record("", "20081231"), true, {}, 0},
        MonthCase{"NoRecord", {}, false, {}, 0},
        // The month after December 9999 has no yyyymm text: the list must still end there.
        MonthCase{
            "EndsInDecember9999", Record("99990101", "99991231"), true, {"999901", "999912"}, 12},
        MonthCase{
            "RunsIntoDecember9999", Record("99980701", "99991231"), true, {"999807", "999912"}, 18},
        MonthCase{"YearOne", Record("00010101", "00011231"), true, {"000101", "000112"}, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// MonthIndex takes a yyyymm number and returns its position in Months, or -1.
TEST(FiscalYear, MonthIndexFindsThePosition)
{
    TLedgerFixture fx;
    fx.Write(QStringLiteral("Testi Oy/2008/tilikausi.pm3"), Record("20080101", "20081231"));
    fx.Write(QStringLiteral("Testi Oy/2009/tilikausi.pm3"), Record("20090701", "20100630"));
    TTilikausi calendar(fx.Root, 2008, Practitioner);
    TTilikausi split(fx.Root, 2009, Practitioner);
    ASSERT_TRUE(calendar.LoadFiscalYear());
    ASSERT_TRUE(split.LoadFiscalYear());
    const struct {
        TTilikausi& year;
        int month;
        int index;
    } cases[] = {
        {calendar, 200801, 0},  {calendar, 200812, 11}, {calendar, 200901, -1},
        {calendar, 200713, -1}, {split, 200907, 0},     {split, 201001, 6},
        {split, 201006, 11},    {split, 200906, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.year.MonthIndex(c.month), c.index) << c.month;
}

// The dates are set in d.m.yyyy form and no record is read first. The test expects them stored as
// yyyymmdd with CRLF line ends, the negative alv kept as given, and the negative varaukset written
// as 0,00.
TEST(FiscalYear, NewRecordIsWrittenWithoutReadAndKeepsNegativeVat)
{
    TLedgerFixture fx;
    fx.MakeFolder(QStringLiteral("Testi Oy/2008"));
    {
        TTilikausi year(fx.Root, 2008, Practitioner);
        year.SetValue(QStringLiteral("alkupvm"), QStringLiteral("1.1.2008"));
        year.SetValue(QStringLiteral("loppupvm"), QStringLiteral("31.12.2008"));
        year.SetValue(QStringLiteral("alv"), QStringLiteral("-123,45"));
        year.SetValue(QStringLiteral("varaukset"), QStringLiteral("-5"));
        // The writer goes out of scope in this block before the file is read back.
        year.WriteRecord();
    }
    const QByteArray text = fx.Read(QStringLiteral("Testi Oy/2008/tilikausi.pm3"));
    EXPECT_TRUE(text.contains("[TILIKAUSI]\r\nalkupvm=20080101\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("\r\nalv=-123,45\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("\r\nvaraukset=0,00\r\n")) << text.constData();

    // Reading the record back gives 12 months from the converted dates.
    TTilikausi again(fx.Root, 2008, Practitioner);
    ASSERT_TRUE(again.LoadFiscalYear());
    EXPECT_EQ(again.GetValue(QStringLiteral("alv")), QStringLiteral("-123,45"));
    EXPECT_EQ(again.MonthCount(), 12);
}

// A padded key is still found. An unknown account, an account whose group is missing and an empty
// key all give the fixed name, kind -1 and an empty group name.
TEST(ChartOfAccounts, LookupsFallBackForMissingAccountsAndGroups)
{
    TLedgerFixture fx;
    fx.WriteChart();
    TTilikartta chart(fx.Root);
    const struct {
        const char* account;
        QString name;
        int kind;
        QString groupName;
    } cases[] = {
        {"3000", "Myynti", 0, "Liikevaihto"},
        {"1100", "Koneet ja kalusto", 4, "Käyttöomaisuuden lisäykset"},
        {" 4000 ", "Ostot", 1, "Kulut"},
        {"9999", "TILIKARTASTA PUUTTUVA TILI!", -1, ""},
        {"7777", "Orpo tili", -1, ""}, // its group 77 is missing
        {"", "TILIKARTASTA PUUTTUVA TILI!", -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chart.AccountName(c.account), c.name) << c.account;
        EXPECT_EQ(chart.AccountKind(c.account), c.kind) << c.account;
        EXPECT_EQ(chart.AccountGroupName(c.account), c.groupName) << c.account;
    }
    // A missing group gets its own fixed name and the sort key "XXX".
    EXPECT_EQ(chart.Groups.GroupName(QStringLiteral("77")), QStringLiteral("PUUTTUVA TILIRYHMÄ!"));
    EXPECT_EQ(chart.Groups.GroupSortKey(QStringLiteral("77")), QStringLiteral("XXX"));
    EXPECT_EQ(chart.Groups.GroupName(QStringLiteral("18")),
              QStringLiteral("Käyttöomaisuuden lisäykset"));
    EXPECT_EQ(chart.Groups.GroupSortKey(QStringLiteral("5")), QStringLiteral("020"));

    // Callers read more fields of the account (and its group) right after a lookup.
    chart.AccountName(QStringLiteral("4000"));
    ASSERT_EQ(chart.AccountKind(QStringLiteral("3000")), 0);
    EXPECT_EQ(chart.GetValue(QStringLiteral("selite")), QStringLiteral("Palvelumyynti"));
    EXPECT_EQ(chart.Groups.GetValue(QStringLiteral("lajittelu")), QStringLiteral("010"));
}

TEST(ChartOfAccounts, NonIntegerKindIsAConversionError)
{
    TLedgerFixture fx;
    // A group kind that is not an integer makes AccountKind throw with the conversion message.
    // LoadResultGroups meets the same group and throws too.
    fx.Write(QStringLiteral("tiliryhma.pm3"),
             {"[9]", "nimi=Rikki", "laji=abc", "lajittelu=010", "tulos=K"});
    fx.Write(QStringLiteral("Tilikartta.pm3"), {"[9000]", "ryhma=9", "nimi=Tili"});
    TTilikartta chart(fx.Root);
    try {
        chart.AccountKind(QStringLiteral("9000"));
        FAIL() << "no error";
    } catch (const EPelmaroError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("'abc' is not a valid integer value"));
    }
    EXPECT_THROW(chart.Groups.LoadResultGroups(), EPelmaroError);
}

TEST(AccountGroups, Group22SwitchesVatOn)
{
    TLedgerFixture fx;
    fx.WriteChart();
    // Each check builds a new TTiliryhma, so it reads the group file as written by the block
    // before it.
    EXPECT_FALSE(TTiliryhma(fx.Root).HasVatGroup());
    {
        TTiliryhma groups(fx.Root);
        // Key 22 is not in the chart here. The return value is not checked, and the SetValue and
        // WriteRecord calls that follow add the group.
        groups.ReadRecord(QStringLiteral("22"));
        groups.SetValue(QStringLiteral("nimi"), QStringLiteral("Myynnin arvonlisävero"));
        groups.SetValue(QStringLiteral("laji"), QStringLiteral("22"));
        groups.WriteRecord();
    }
    EXPECT_TRUE(TTiliryhma(fx.Root).HasVatGroup());
    {
        TTiliryhma groups(fx.Root);
        ASSERT_TRUE(groups.ReadRecord(QStringLiteral("22")));
        // Once group 22 is erased, the check below reports no VAT group again.
        groups.EraseRecord();
    }
    EXPECT_FALSE(TTiliryhma(fx.Root).HasVatGroup());
}

TEST(AccountGroups, ResultGroupsComeInSortKeyOrderAndNoneIsLost)
{
    TLedgerFixture fx;
    auto group = [](const char* key, const char* laji, const char* sort, const char* tulos) {
        return QStringList{QStringLiteral("[%1]").arg(key),  "nimi=Ryhmä " + QString(key),
                           QStringLiteral("laji=") + laji,   QStringLiteral("lajittelu=") + sort,
                           QStringLiteral("tulos=") + tulos, ""};
    };
    // Only groups whose tulos is K are taken, in any case and with spaces trimmed; 7 (empty) and 8
    // (E) drop out. Order goes by sort key as plain text, so "900" < "A" < "b". Keys 12 and 3
    // share "050" and both stay, "12" before "3" as text.
    fx.Write(QStringLiteral("tiliryhma.pm3"),
             group("5", "1", "020", "K") + group("1", "0", "010", " k ") +
                 group("7", "1", "015", "") + group("8", "1", "016", "E") +
                 group("99", "999", "900", "K") + group("100", "100", "b", "K") +
                 group("11", "10", "A", "K") +
                 // two groups sharing a sort key both stay, in key order
                 group("3", "2", "050", "K") + group("12", "0", "050", "K"));
    TTiliryhma groups(fx.Root);
    groups.LoadResultGroups();
    EXPECT_EQ(groups.ResultGroupKeys, QStringList({"1", "5", "12", "3", "99", "11", "100"}));
    // The kinds come in the same order as the keys.
    EXPECT_EQ(groups.ResultGroupKinds, std::vector<int>({0, 1, 0, 2, 999, 10, 100}));

    // A second run starts afresh.
    groups.LoadResultGroups();
    // A second run gives 7 keys, not 14.
    EXPECT_EQ(groups.ResultGroupKeys.size(), 7);
}

} // namespace
