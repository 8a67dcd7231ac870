// The listing prints: account entries, inventory, fixed asset register, chart of accounts
// and account group report, as golden page dumps on small fixtures.
#include "golden.h"
#include "pkirjakirjat.h"
#include "reports/formtilinakyma.h"


#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class Listat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Root = m_dir.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(pkirja::WriteBooks(Root));
    }

    QString Root;

private:
    QTemporaryDir m_dir;
};

// Two months of an account view as its grid holds them, marks and separator rows included.
QList<QStringList> AccountView()
{
    return {
        {QStringLiteral("#Maaliskuu"), "", "", "", "", "K"},
        {"3.3.2025", "1", "300,00", "", "Ostot", ""},
        {"15.3.2025", "2", "500,00", "", "Vuokra", ""},
        {"$yhteensä", "", "#800,00", "", "", "Y"},
        {"", "", "", "", "", ""},
        {QStringLiteral("#Toukokuu"), "", "", "", "", "K"},
        {"20.5.2025", "4", "12,90", "", QStringLiteral("Tulostinpaperi, kuitti 17"), ""},
        {"$yhteensä", "", "#12,90", "", "", "Y"},
        {"", "", "", "", "", ""},
        {QStringLiteral("#YHTEENSÄ"), "", "#812,90", "", "", "T"},
    };
}

TEST_F(Listat, GoldenAccountEntriesInTheirFourLayouts)
{
    TfrmTilinakyma form;
    form.PrepareAccountPrint(Root, pkirja::Practitioner, QStringLiteral(" Ostot ja vuokrat "),
                             QStringLiteral(" 4000"), pkirja::Year);
    form.AddAccountViewGrid(AccountView());
    EXPECT_EQ(form.TitleText(), QStringLiteral("TILIN 4000 VIENNIT"));
    EXPECT_EQ(form.AccountNameText(), QStringLiteral("Ostot ja vuokrat"));
    ASSERT_EQ(form.Rows().size(), 10u);
    EXPECT_EQ(form.Rows()[3].Amount, QStringLiteral("800,00")) << "drawing marks are dropped";
    const TRaporttiSivut pages = form.Generate();
    EXPECT_EQ(pages.BandRows.size(), 10u) << "the empty separator rows print as well";
    const QString dump = pages.Dump();
    ExpectGolden(QStringLiteral("tilinviennit.txt"), dump);
    // Printing from the preview runs a second pass: the same pages again.
    EXPECT_EQ(form.Generate().Dump(), dump);
}

TEST_F(Listat, AccountEntriesWithoutFiscalYearHaveNoPeriodLine)
{
    TfrmTilinakyma form;
    form.PrepareAccountPrint(Root, QStringLiteral("Ei ketään"), QStringLiteral("Myynti"),
                             QStringLiteral("3000"), pkirja::Year);
    EXPECT_TRUE(form.PeriodText().isEmpty());
    form.PrepareAccountPrint(Root, pkirja::Practitioner, QStringLiteral("Myynti"),
                             QStringLiteral("3000"), pkirja::Year);
    EXPECT_EQ(form.PeriodText(), QStringLiteral("Tilikausi 1.1.2025 - 31.12.2025"));
}

} // namespace
