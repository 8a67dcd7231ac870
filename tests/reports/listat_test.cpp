// The listing prints: account entries, inventory, fixed asset register, chart of accounts
// and account group report, as golden page dumps on small fixtures.
#include "core/levykirjat.h"
#include "core/pm3error.h"
#include "golden.h"
#include "pkirjakirjat.h"
#include "reports/formkayttoomaisuus.h"
#include "reports/formtilikartta.h"
#include "reports/formtilinakyma.h"
#include "reports/formtiliryhma.h"
#include "reports/formvaihtoomaisuus.h"

#include "testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace
{

// Fixture giving each test a fresh temporary data folder holding the pkirja books, opened as Books
// once the files are written.
class Listat : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Root = m_dir.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(pkirja::WriteBooks(Root));
        // Books is optional so it can be built only after WriteBooks has succeeded.
        Books.emplace(Root);
    }

    QString Root;
    std::optional<TLevykirjat> Books;

private:
    // Removed with its contents when the fixture is destroyed, so tests never share files.
    QTemporaryDir m_dir;
};

// Two months of an account view as its grid holds them, marks and separator rows included.
QList<QStringList> AccountView()
{
    // Leading # and $ are drawing marks inside the cell text, the last column carries a letter per
    // row, and the all-empty rows are separators that still print as band rows.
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
    // Name and account number come with surrounding spaces; the checks below show both trimmed,
    // with the number inside the title.
    form.PrepareAccountPrint(*Books, pkirja::Practitioner, QStringLiteral(" Ostot ja vuokrat "),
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
    // A practitioner with no fiscal year in the books leaves the period text empty; the same form
    // prepared again with the fixture's practitioner fills it, so each Prepare replaces the last.
    form.PrepareAccountPrint(*Books, QStringLiteral("Ei ketään"), QStringLiteral("Myynti"),
                             QStringLiteral("3000"), pkirja::Year);
    EXPECT_TRUE(form.PeriodText().isEmpty());
    form.PrepareAccountPrint(*Books, pkirja::Practitioner, QStringLiteral("Myynti"),
                             QStringLiteral("3000"), pkirja::Year);
    EXPECT_EQ(form.PeriodText(), QStringLiteral("Tilikausi 1.1.2025 - 31.12.2025"));
}

TEST_F(Listat, GoldenInventoryPrintsOnlyCompleteRowsAndTheirTotal)
{
    TfrmVaihtoomaisuus form;
    form.PrepareInventoryPrint(*Books, pkirja::Practitioner, pkirja::Year);
    // Only A has both a name and a value; B lacks the value, the third row lacks the name, and the
    // fourth holds only spaces, so A and its total remain.
    form.AddInventoryGrid({{"A", "10,5"}, {"B", ""}, {"", "3"}, {"  ", "  "}});
    ASSERT_EQ(form.Rows().size(), 2u);
    EXPECT_TRUE(form.Rows()[1].Total);
    ExpectGolden(QStringLiteral("vaihtoomaisuus.txt"), form.Generate());
}

TEST_F(Listat, InventorySumCountsOnlyValuesThatAreNumbers)
{
    // Each case uses a fresh form with one row and its total: the total shows the parsed sum with
    // two decimals, or 0,00 when the text is not a non-negative number, while the row keeps the
    // text as typed.
    const struct {
        const char* value;
        const char* total;
    } cases[] = {
        {"10,5", "10,50"},
        {"1.234,56", "1234,56"},
        {"abc", "0,00"},
        {"-5", "0,00"},
        {"123456789012345678901234567890", "0,00"}, // too many digits: not a value
    };
    for (const auto& c : cases) {
        TfrmVaihtoomaisuus form;
        form.AddInventoryRow(QStringLiteral("Artikkeli"), QLatin1String(c.value));
        form.AddInventoryTotal();
        EXPECT_EQ(form.Rows().back().Value, QLatin1String(c.total)) << c.value;
        EXPECT_EQ(form.Rows().front().Value, QLatin1String(c.value)) << "printed as typed";
    }
}

TEST_F(Listat, GoldenFixedAssetRegister)
{
    {
        TfrmKayttoomaisuus form;
        form.PrepareAssetPrint(*Books, pkirja::Practitioner, pkirja::Year);
        // A grid of empty cells gives no rows, yet the form still generates pages, compared
        // against their own golden file.
        form.AddAssetGrid({{"", "", "", "", ""}});
        EXPECT_TRUE(form.Rows().empty());
        ExpectGolden(QStringLiteral("kayttoomaisuus_tyhja.txt"), form.Generate());
    }
    TfrmKayttoomaisuus form;
    form.PrepareAssetPrint(*Books, pkirja::Practitioner, pkirja::Year);
    // Two assets with an all-empty row between them; the golden file fixes how the long
    // description prints.
    form.AddAssetGrid({
        {"3.3.2025", "1",
         QStringLiteral("Kannettava tietokone ja telakka, kuitti 4411 Verkkokauppa"), "1450,00",
         "0000103"},
        {"", "", "", "", ""},
        {"20.5.2025", "4", QStringLiteral("Työtuoli"), "389,90", "0000401"},
    });
    ExpectGolden(QStringLiteral("kayttoomaisuus.txt"), form.Generate());
}

TEST_F(Listat, GoldenChartWithOneAndTwoLineAccountsAndAMissingGroup)
{
    // Accounts are out of number order, with spaces around a name and a description, an empty
    // description, one account without any, and 8000 in group 42 as the missing group.
    ASSERT_TRUE(
        WriteTestFile(Root, QStringLiteral("Tilikartta.pm3"),
                      TestFileLines({"[2000]", "ryhma=5", "nimi=Ostot", "selite=", "[100]",
                                     "ryhma=1", "nimi= Kassa ", "selite=  Käteismaksut ja kuitit  ",
                                     "[3000]", "ryhma=1", "nimi=Myynti", "[8000]", "ryhma=42",
                                     "nimi=Vanha tili", "selite=Ryhmä poistettu"})));
    TfrmTilikartta form;
    form.PrepareChartPrint(*Books, pkirja::Practitioner);
    const TRaporttiSivut pages = form.Generate();
    ExpectGolden(QStringLiteral("tilikartta.txt"), pages);
    // The description is the italic one; the name stands bold above it.
    int italics = 0;
    for (const TSivuTeksti& text : pages.Pages.front().Texts)
        if (text.Italic) {
            ++italics;
            EXPECT_FALSE(text.Bold);
        }
    // Only 100 and 8000 have a description; the empty one of 2000 adds no italic text.
    EXPECT_EQ(italics, 2);
}

// Adds a group file with groups 1, 5 and 7; group 3 is left out.
class Tiliryhma : public Listat
{
protected:
    void SetUp() override
    {
        Listat::SetUp();
        ASSERT_TRUE(
            WriteTestFile(Root, QStringLiteral("tiliryhma.pm3"),
                          TestFileLines({"[1]", "nimi=Liikevaihto", "laji=0", "[5]", "nimi=Kulut",
                                         "laji=1", "[7]", "nimi=Rahoituskulut", "laji=1"})));
    }

    QString Dump(int group)
    {
        // The progress callback records each report's channel and count in Steps, which keeps
        // growing across Dump calls.
        TfrmTiliryhma form([this](int channel, int count, const QString&) {
            Steps.push_back({channel, count});
        });
        form.PrepareGroupReport(*Books, pkirja::Practitioner, pkirja::Year);
        form.BuildGroupReport(group);
        return form.Generate().Dump();
    }

    std::vector<std::pair<int, int>> Steps;
};

TEST_F(Tiliryhma, GoldenGroupWithTwoAccountsAndGroupsWithoutEntries)
{
    ExpectGolden(QStringLiteral("tiliryhma.txt"), Dump(5));
    ASSERT_FALSE(Steps.empty());
    // Checked after the first Dump only, before the later calls add entries.
    EXPECT_EQ(Steps.front().first, 0) << "the reports page's bar";
    ExpectGolden(QStringLiteral("tiliryhma_tyhja.txt"), Dump(7));
    // Group 3 is not in the group file, so the missing-group text prints.
    EXPECT_TRUE(Dump(3).contains(QStringLiteral("PUUTTUVA TILIRYHMÄ!")));
}

TEST_F(Tiliryhma, CollectionFailureAbandonsTheRun)
{
    // An account field that is not a number makes the collection throw, and BuildGroupReport
    // passes the error on.
    ASSERT_TRUE(WriteTestFile(
        Root, QStringLiteral("Toiminimi Ääkkönen/2025/tapahtuma.pm3"),
        TestFileLines({"[0000101]", "tili=30x0", "pvm=20250303", "arvo=1,00", "selite=x"})));
    TfrmTiliryhma form;
    form.PrepareGroupReport(*Books, pkirja::Practitioner, pkirja::Year);
    EXPECT_THROW(form.BuildGroupReport(1), EPelmaroError);
}

} // namespace
