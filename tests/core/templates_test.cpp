// The chart-of-accounts templates shipped in data/: both editions must load, cover every
// account kind, give a well-ordered income statement, and be stored in the record format.
#include "core/alvkannat.h"
#include "core/apufunktiot.h"
#include "core/levykirjat.h"
#include "core/tilikartta.h"
#include "core/tiliryhma.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace
{

struct Edition {
    const char* folder;
    bool vat;
};

class Templates : public ::testing::TestWithParam<Edition>
{
protected:
    QString Root() const { return QStringLiteral(PM3_DATA "/") + GetParam().folder + "/"; }
};

TEST_P(Templates, FilesAreWindows1252WithCrLf)
{
    for (const char* name : {"Tilikartta.pm3", "tiliryhma.pm3"}) {
        QFile file(Root() + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name;
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << name;
        EXPECT_TRUE(bytes.contains('\xE4')) << name << ": no single-byte \"ä\"";
        EXPECT_FALSE(bytes.contains("\xC3\xA4")) << name << ": UTF-8 text";
    }
}

TEST_P(Templates, GroupsCoverEveryKindAndTheFixedGroups)
{
    TTiliryhma groups(Root());
    groups.LoadKeys();
    QSet<int> kinds;
    for (const QString& key : groups.Keys) {
        ASSERT_TRUE(groups.ReadRecord(key)) << key.toStdString();
        kinds.insert(groups.GetValue(QStringLiteral("laji")).toInt());
        EXPECT_FALSE(groups.GetValue(QStringLiteral("lajittelu")).isEmpty());
    }
    for (int kind : {0, 1, 2, 4, 5, 6, 7, 8, 10, 11, 91, 92, 100, 101, 102, 999})
        EXPECT_TRUE(kinds.contains(kind)) << kind;
    for (int kind : {22, 23, 24, 25})
        EXPECT_EQ(kinds.contains(kind), GetParam().vat) << kind;
    EXPECT_EQ(groups.HasVatGroup(), GetParam().vat);

    const struct {
        const char* key;
        int kind;
    } fixed[] = {{"13", 5}, {"18", 4}, {"20", 8}, {"21", 8}};
    for (const auto& f : fixed) {
        ASSERT_TRUE(groups.ReadRecord(f.key)) << f.key;
        EXPECT_EQ(groups.GetValue(QStringLiteral("laji")).toInt(), f.kind) << f.key;
    }
}

TEST_P(Templates, IncomeStatementLinesAreOrderedOnce)
{
    TTiliryhma groups(Root());
    groups.LoadResultGroups();
    const QStringList& keys = groups.ResultGroupKeys;
    const std::vector<int>& kinds = groups.ResultGroupKinds;
    ASSERT_EQ(static_cast<std::size_t>(keys.size()), kinds.size());
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());

    // Every "K" group is a line, and sort keys are distinct and ascending.
    int marked = 0;
    groups.LoadKeys();
    for (const QString& key : groups.Keys) {
        groups.ReadRecord(key);
        if (UpperAZ(groups.GetValue(QStringLiteral("tulos")).trimmed()) == QLatin1String("K"))
            ++marked;
    }
    EXPECT_EQ(keys.size(), marked);
    for (int i = 1; i < keys.size(); ++i)
        EXPECT_LT(CompareTextAZ(groups.GroupSortKey(keys[i - 1]), groups.GroupSortKey(keys[i])), 0)
            << keys[i].toStdString();

    auto first = [&](int kind) {
        return static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    };
    auto last = [&](int kind) {
        return static_cast<int>(kinds.rend() - std::find(kinds.rbegin(), kinds.rend(), kind)) - 1;
    };
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), 100);
    EXPECT_EQ(kinds.back(), 999);
    // revenues, their total, inventory and purchases, expenses, their total, the result
    EXPECT_LT(last(0), first(10));
    EXPECT_LT(last(6), first(10));
    EXPECT_LT(first(10), first(91));
    EXPECT_LT(first(91), first(2));
    EXPECT_LT(last(2), first(92));
    EXPECT_LT(first(10), first(1));
    EXPECT_LT(last(1), first(11));
    EXPECT_LT(last(5), first(11));
    EXPECT_LT(last(7), first(11));
    for (int kind : {4, 8, 22, 23, 24, 25})
        EXPECT_EQ(first(kind), static_cast<int>(kinds.size())) << kind << " is not a line";
}

TEST_P(Templates, AccountsBelongToGroupsAndCarryTheVatRates)
{
    TTilikartta chart(Root());
    const int count = chart.LoadKeys();
    EXPECT_GE(count, 50);
    EXPECT_LE(count, 90);
    QSet<QString> salesRates;
    QSet<QString> purchaseRates;
    const QStringList keys = chart.Keys;
    for (const QString& key : keys) {
        EXPECT_TRUE(TApufunktiot::IsDigits(key)) << key.toStdString();
        const int kind = chart.AccountKind(key);
        EXPECT_NE(kind, -1) << key.toStdString();
        EXPECT_FALSE(chart.GetValue(QStringLiteral("nimi")).isEmpty()) << key.toStdString();
        const QString rate = chart.GetValue(QStringLiteral("prosentti"));
        EXPECT_TRUE(TApufunktiot::IsNumber(rate)) << key.toStdString();
        if (kind == 22)
            salesRates.insert(rate);
        else if (kind == 23)
            purchaseRates.insert(rate);
        else
            EXPECT_EQ(rate, QStringLiteral("0")) << key.toStdString();
    }
    // The rates in force and those that held until 2024 and 2025, whose books are still kept.
    const QSet<QString> inForce =
        GetParam().vat ? QSet<QString>{"25,5", "24", "13,5", "14", "10"} : QSet<QString>{};
    EXPECT_EQ(salesRates, inForce);
    EXPECT_EQ(purchaseRates, inForce);
    // Depreciation is posted to the first account of group 13.
    TTilikartta depreciation(Root());
    bool found = false;
    for (const QString& key : keys)
        if (depreciation.ReadRecord(key) &&
            depreciation.GetValue(QStringLiteral("ryhma")) == QLatin1String("13"))
            found = true;
    EXPECT_TRUE(found);
}

// The owner's withdrawals and investments have accounts of their own in the VAT edition,
// in groups the income statement leaves out and whose kind moves no result or VAT figure.
TEST(VatTemplate, PrivateWithdrawalsAndInvestmentsStayOutOfTheResult)
{
    const QString root = QStringLiteral(PM3_DATA "/PM3DATA_ALV/");
    TTilikartta chart(root);
    chart.LoadKeys();
    TTiliryhma groups(root);
    groups.LoadResultGroups();
    for (const char* account : {"2080", "2090"}) {
        ASSERT_TRUE(chart.ReadRecord(QLatin1String(account))) << account;
        const QString name = chart.GetValue(QStringLiteral("nimi"));
        const QString group = chart.GetValue(QStringLiteral("ryhma"));
        EXPECT_TRUE(name.startsWith(QStringLiteral("Yksityis"))) << account;
        EXPECT_FALSE(groups.ResultGroupKeys.contains(group)) << account << " is on the statement";
        const int kind = chart.AccountKind(QLatin1String(account));
        for (int meaningful : {0, 1, 2, 4, 5, 6, 7, 8, 22, 23, 24, 25})
            EXPECT_NE(kind, meaningful) << account;
        EXPECT_TRUE(TApufunktiot::KindSign(kind).isEmpty()) << account;
    }
    chart.ReadRecord(QStringLiteral("2080"));
    const QString withdrawals = chart.GetValue(QStringLiteral("ryhma"));
    chart.ReadRecord(QStringLiteral("2090"));
    EXPECT_NE(withdrawals, chart.GetValue(QStringLiteral("ryhma"))) << "one group each";
}

INSTANTIATE_TEST_SUITE_P(Editions, Templates,
                         ::testing::Values(Edition{"PM3DATA", false}, Edition{"PM3DATA_ALV", true}),
                         [](const auto& info) { return std::string(info.param.folder); });

} // namespace

// The VAT edition has sales and purchase VAT accounts for every rate of the rate table, each
// named with its rate and the dates the rate holds, so that a 2024 sale at 24 % has an account
// of its own and no account's name promises a rate on a date it did not hold.
TEST(VatTemplate, EveryRateHasItsAccountsNamedWithItsDates)
{
    const TTilikarttaArvot chart =
        *TLevykirjat::ReadChart(QStringLiteral(PM3_DATA "/PM3DATA_ALV/"));
    std::map<std::pair<int, int>, int> found; // (kind, rate) -> accounts
    for (const TTiliArvo& account : chart.Accounts()) {
        const int kind = chart.AccountKind(account.Number);
        if (kind != 22 && kind != 23)
            continue;
        const std::optional<int> rate = TAlvKannat::LuePros(account.Percent);
        ASSERT_TRUE(rate && TAlvKannat::Luokka(*rate)) << account.Number.toStdString();
        const QString held = TAlvKannat::Voimassa(*rate);
        EXPECT_TRUE(
            account.Name.contains(TAlvKannat::ProsenttiTeksti(*rate) + QStringLiteral(" %")))
            << account.Name.toStdString();
        if (!held.isEmpty())
            EXPECT_TRUE(account.Name.endsWith(held)) << account.Name.toStdString();
        else
            EXPECT_FALSE(account.Name.contains(QLatin1Char('('))) << account.Name.toStdString();
        ++found[{kind, *rate}];
    }
    for (const TVerokanta& rate : TAlvKannat::Taulu())
        for (int kind : {22, 23})
            EXPECT_EQ(found[std::make_pair(kind, rate.Sadasosat)], 1)
                << kind << " " << rate.Sadasosat;
}
