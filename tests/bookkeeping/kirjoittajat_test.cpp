// The core writers the bookkeeping pages save through: an account of the chart, the fiscal
// year record of the form and the opening balances, and a voucher's stored rows read back.
#include "tosite_fixture.h"

#include "core/diskrefusal.h"
#include "core/levykirjat.h"
#include "core/pm3error.h"
#include "core/tilikarttakirjoitus.h"
#include "core/tilikausikirjoitus.h"
#include "core/tositteet.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{

// One case of the parameterised chart test: the account number as typed, the group handed to
// SaveAccount (none means no group is given), whether the save should report a write, and the name
// and group key the chart should show afterwards.
struct AccountSave {
    const char* what;
    const char* number;
    std::optional<int> group;
    bool written;
    const char* name;     // of the account afterwards; "" = no such account
    const char* groupKey; // afterwards
};

class ChartWriter : public ::testing::TestWithParam<AccountSave>
{
};

TEST_P(ChartWriter, SavesAnAccountOrRefusesWithoutTouchingTheFile)
{
    const AccountSave& c = GetParam();
    TTositeFixture files;
    // The chart file is read before the save so that a refused save can be checked to leave
    // Tilikartta.pm3 unchanged byte for byte.
    const QByteArray before = files.Read(QStringLiteral("Tilikartta.pm3"));
    // The name is passed with spaces around it and every written case expects "Uusi nimi", so the
    // save trims the name before storing it.
    const bool written =
        TTilikarttakirjoitus(files.Root)
            .SaveAccount(QString::fromUtf8(c.number), QStringLiteral(" Uusi nimi "),
                         QStringLiteral("Selite"), QStringLiteral("0"), c.group);
    EXPECT_EQ(written, c.written);
    if (!written)
        EXPECT_EQ(files.Read(QStringLiteral("Tilikartta.pm3")), before);
    const auto chart = TLevykirjat::ReadChart(files.Root);
    // The number is trimmed for the lookup because the case " 3100 " must be found as 3100; a
    // number of spaces alone trims to empty and finds nothing.
    const TTiliArvo* account = chart->Account(QString::fromUtf8(c.number).trimmed());
    // An empty expected name means no account may exist afterwards, which is the outcome for both
    // refused cases.
    if (*c.name == 0) {
        EXPECT_EQ(account, nullptr);
        return;
    }
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->Name, QString::fromUtf8(c.name));
    EXPECT_EQ(account->Group, QString::fromUtf8(c.groupKey));
}

// 3000 is stored with group key 1, so a save without a group keeps 1 and a save with 5 moves it.
// 3100 is new: it is refused without a group and stored with group 1 when one is given. A number
// of only spaces is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartWriter,
    ::testing::Values(AccountSave{"stored account keeps its group", "3000", std::nullopt, true,
                                  "Uusi nimi", "1"},
                      AccountSave{"stored account moves", "3000", 5, true, "Uusi nimi", "5"},
                      AccountSave{"new account needs a group", "3100", std::nullopt, false, "", ""},
                      AccountSave{"new account", " 3100 ", 1, true, "Uusi nimi", "1"},
                      AccountSave{"no number", "  ", 1, false, "", ""}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(ChartWriter, DeletesOnlyAStoredAccountAndARefusedWriteLeavesTheChart)
{
    TTositeFixture files;
    const TTilikarttakirjoitus writer(files.Root);
    // 3100 is not in the chart, so the delete reports false instead of throwing.
    EXPECT_FALSE(writer.DeleteAccount(QStringLiteral("3100")));
    {
        // While the guard refuses the replace step, both the delete and the save throw
        // EPelmaroError rather than returning false.
        const TDiskRefusalGuard refuse(TDiskStep::Replace, files.Root);
        EXPECT_THROW(writer.DeleteAccount(QStringLiteral("4000")), EPelmaroError);
        EXPECT_THROW(
            writer.SaveAccount(QStringLiteral("4100"), QStringLiteral("Vuokrat"), {}, {}, 5),
            EPelmaroError);
    }
    // Read back after the guard ends: 4000 is still there and 4100 was not added, so a refused
    // replace leaves the chart as it was.
    auto chart = TLevykirjat::ReadChart(files.Root);
    EXPECT_NE(chart->Account(QStringLiteral("4000")), nullptr);
    EXPECT_EQ(chart->Account(QStringLiteral("4100")), nullptr);
    // With the disk working again, the same delete succeeds and removes only 4000, while 3000
    // stays.
    EXPECT_TRUE(writer.DeleteAccount(QStringLiteral("4000")));
    chart = TLevykirjat::ReadChart(files.Root);
    EXPECT_EQ(chart->Account(QStringLiteral("4000")), nullptr);
    EXPECT_NE(chart->Account(QStringLiteral("3000")), nullptr);
}

// The form's texts stored by the record's rules, and read back as the page reads them.
TEST(FiscalYearWriter, SavesTheFormAndTheBalancesOnlyRecord)
{
    TTositeFixture files;
    const TTilikausikirjoitus year(files.Root, TTositeFixture::Practitioner, 2025);
    EXPECT_TRUE(year.Exists());
    // There are no voucher keys yet; the voucher-row test shows HasVoucherKeys turning true once
    // tosite.pm3 holds voucher sections.
    EXPECT_FALSE(year.HasVoucherKeys());
    TTilikaudenTiedot typed;
    // Dates are typed as d.m.yyyy and stored as yyyymmdd, so "1.7.2025" is stored as 20250701.
    typed.Start = QStringLiteral("1.7.2025");
    typed.End = QStringLiteral("30.6.2026");
    // Money is stored with two decimals after a comma, so "1200,5" becomes "1200,50" and "-3"
    // becomes "-3,00". The percentage "25" is kept as typed.
    typed.FixedAssets = QStringLiteral("1200,5");
    typed.Inventory = QStringLiteral("0");
    typed.Reserves = QStringLiteral("0");
    typed.Percentage = QStringLiteral("25");
    typed.Vat = QStringLiteral("-3");
    typed.Lock = QStringLiteral("1");
    year.SaveForm(typed);
    auto stored = TLevykirjat::ReadFiscalYear(files.Root, TTositeFixture::Practitioner, 2025);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Start, QStringLiteral("20250701"));
    EXPECT_EQ(stored->End, QStringLiteral("20260630"));
    EXPECT_EQ(stored->FixedAssets, QStringLiteral("1200,50"));
    EXPECT_EQ(stored->Vat, QStringLiteral("-3,00"));
    EXPECT_EQ(stored->Percentage, QStringLiteral("25"));
    EXPECT_TRUE(stored->Locked());
    // From 1.7.2025 to 30.6.2026 is 12 months.
    EXPECT_EQ(stored->MonthCount(), 12);

    const TTilikausikirjoitus before(files.Root, TTositeFixture::Practitioner, 2024);
    EXPECT_FALSE(before.Exists());
    // 2024 has no record, so its folder is made first to give SaveBalancesOnly somewhere to write.
    QDir().mkpath(files.Root + TTositeFixture::Practitioner + QStringLiteral("/2024"));
    // The same typed form is saved balances-only: the dates stay empty, while the normalised fixed
    // assets and the lock are stored.
    before.SaveBalancesOnly(typed);
    stored = TLevykirjat::ReadFiscalYear(files.Root, TTositeFixture::Practitioner, 2024);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Start.isEmpty());
    EXPECT_TRUE(stored->End.isEmpty());
    EXPECT_EQ(stored->FixedAssets, QStringLiteral("1200,50"));
    EXPECT_TRUE(stored->Locked());
}

// What the voucher page shows and compares unsaved input with: the voucher's stored rows.
TEST(VoucherRows, AStoredVoucherGivesItsRowsInOrderAndAnAbsentOneNone)
{
    TTositeFixture files;
    // Voucher 1 lists entry 102 before 101, voucher 3 has an empty list and voucher 2 has no
    // section.
    files.Write(files.YearPath() + QStringLiteral("tosite.pm3"),
                {"[00001]", "tapahtumat=0000102;0000101;", "", "[00003]", "tapahtumat="});
    files.Write(files.YearPath() + QStringLiteral("tapahtuma.pm3"),
                {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=A", "",
                 "[0000102]", "tili=4000", "pvm=20250106", "arvo=4,00", "selite=B"});
    TTositteet vouchers(files.Root, TTositeFixture::Year, TTositeFixture::Practitioner);
    // Rows follow the voucher's list order, not the key order. Row 0 is therefore entry 102, whose
    // date 20250106 is shown as 6.1.2025.
    const std::vector<TVoucherRow> rows = vouchers.VoucherRows(1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Date, QStringLiteral("6.1.2025"));
    EXPECT_EQ(rows[0].Account, QStringLiteral("4000"));
    EXPECT_EQ(rows[0].Amount, QStringLiteral("4,00"));
    EXPECT_EQ(rows[1].Description, QStringLiteral("A"));
    // The last entry date is taken from 101, the last entry listed, even though its date is
    // earlier than the first row's.
    EXPECT_EQ(vouchers.LastEntryDate(1), QStringLiteral("5.1.2025"));
    // Voucher 2 has no section, voucher 3 has a section with no entries, and 9 lies past the end;
    // each gives no rows.
    EXPECT_TRUE(vouchers.VoucherRows(2).empty());
    EXPECT_TRUE(vouchers.VoucherRows(3).empty());
    EXPECT_TRUE(vouchers.VoucherRows(9).empty());
    EXPECT_EQ(vouchers.LastEntryDate(3), QString());
    // Voucher 3 counts as stored because its section exists, even though it has no rows and no
    // last date.
    EXPECT_TRUE(vouchers.IsStored(3));
    EXPECT_FALSE(vouchers.IsStored(2));
    EXPECT_TRUE(
        TTilikausikirjoitus(files.Root, TTositeFixture::Practitioner, 2025).HasVoucherKeys());
}

} // namespace
