// The journal, ledger and voucher list form on the fixture year: golden page dumps and the
// cases the reports must get right.
#include "core/levykirjat.h"
#include "golden.h"
#include "pkirjakirjat.h"
#include "reports/formpkirja.h"
#include "reports/raportticsv.h"
#include "reports/tapahtumat.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace
{

// Each test gets a fresh temporary directory holding the fixture books. SetUp calls the virtual
// MissingAccount after construction, so the subclass override does take effect.
class Pkirja : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Root = m_dir.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(pkirja::WriteBooks(Root, MissingAccount()));
    }
    virtual bool MissingAccount() const { return false; }
    // The books are opened on first use, so a test can rewrite files before anything is read.
    // Resetting m_books makes the next call reread the disk.
    const TLevykirjat& Books()
    {
        if (!m_books)
            m_books.emplace(Root);
        return *m_books;
    }
    std::optional<TLevykirjat> m_books;

    // Each call gives a new form prepared on the current books for the fixture's year and
    // practitioner.
    std::unique_ptr<TfrmPkirja> Form(int kind)
    {
        auto form = std::make_unique<TfrmPkirja>();
        form->PrepareReport(kind, Books(), pkirja::Year, pkirja::Practitioner);
        return form;
    }

    static QStringList Texts(const TRaporttiSivut& pages, int page)
    {
        return pages.PageTexts(page);
    }
    // Texts below the page header (which ends with the column titles).
    static QStringList Body(const TRaporttiSivut& pages, int page, int headerTexts)
    {
        // mid drops the first headerTexts texts; with 0 it returns every text on the page.
        return pages.PageTexts(page).mid(headerTexts);
    }

    QString Root;

private:
    QTemporaryDir m_dir;
};

// The same books written with the variant that loses an account, so some voucher refers to a
// deleted account.
class PkirjaMissing : public Pkirja
{
protected:
    bool MissingAccount() const override { return true; }
};

TEST_F(Pkirja, GoldenJournalLedgerAndLedgerByMonths)
{
    {
        auto form = Form(TfrmPkirja::Journal);
        ASSERT_EQ(form->BuildJournal(0, TTapahtumat::AllMonths), 0);
        EXPECT_EQ(form->Title, QStringLiteral("Päiväkirja / 2025"));
        ExpectGolden(QStringLiteral("paivakirja.txt"), form->Generate());
    }
    {
        auto form = Form(TfrmPkirja::Ledger);
        ASSERT_EQ(form->BuildLedger(), 0);
        EXPECT_EQ(form->Title, QStringLiteral("Pääkirja / 2025"));
        ExpectGolden(QStringLiteral("paakirja.txt"), form->Generate());
    }
    {
        // Three BuildLedgerMonth calls on one form accumulate into one report.
        auto form = Form(TfrmPkirja::Ledger);
        for (int month : {3, 4, 5})
            ASSERT_EQ(form->BuildLedgerMonth(2025, month), 0);
        ExpectGolden(QStringLiteral("paakirja_kk.txt"), form->Generate());
    }
}

TEST_F(PkirjaMissing, GoldenVoucherListCompletesTheListAndNamesTheBadVoucher)
{
    auto form = Form(TfrmPkirja::VoucherList);
    // The list still builds to the end and generates pages while returning the bad voucher's
    // number.
    EXPECT_EQ(form->BuildVoucherList(), pkirja::MissingAccountVoucher);
    EXPECT_EQ(form->Title, QStringLiteral("Tositeluettelo / 2025"));
    const TRaporttiSivut pages = form->Generate();
    ExpectGolden(QStringLiteral("tositeluettelo.txt"), pages);
}

TEST_F(PkirjaMissing, EveryRunStopsAtTheVoucherOnADeletedAccount)
{
    using Build = std::function<int(TfrmPkirja&)>;
    const struct {
        const char* name;
        int kind;
        Build build;
    } cases[] = {
        {"journal", TfrmPkirja::Journal,
         [](TfrmPkirja& f) { return f.BuildJournal(0, TTapahtumat::AllMonths); }},
        {"journal May", TfrmPkirja::Journal, [](TfrmPkirja& f) { return f.BuildJournal(2025, 5); }},
        {"ledger", TfrmPkirja::Ledger, [](TfrmPkirja& f) { return f.BuildLedger(); }},
        {"ledger May", TfrmPkirja::Ledger,
         [](TfrmPkirja& f) { return f.BuildLedgerMonth(2025, 5); }},
        {"voucher list", TfrmPkirja::VoucherList,
         [](TfrmPkirja& f) { return f.BuildVoucherList(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = Form(c.kind);
        EXPECT_EQ(c.build(*form), pkirja::MissingAccountVoucher);
    }
    // A month without the bad entry still runs.
    auto form = Form(TfrmPkirja::Journal);
    // March does not contain the bad entry, so its journal returns 0.
    EXPECT_EQ(form->BuildJournal(2025, 3), 0);
}

TEST_F(Pkirja, JournalByMonthsGivesAPagePerMonthWithEntries)
{
    auto form = Form(TfrmPkirja::Journal);
    for (int month : {3, 4, 5})
        ASSERT_EQ(form->BuildJournal(2025, month), 0);
    const TRaporttiSivut pages = form->Generate();
    ASSERT_EQ(pages.PageCount(), 2) << "April has no entries and adds no page";
    EXPECT_TRUE(Texts(pages, 0).contains(QStringLiteral("Maaliskuu/2025")));
    EXPECT_TRUE(Texts(pages, 1).contains(QStringLiteral("Toukokuu/2025")));
    EXPECT_FALSE(pages.Dump().contains(QStringLiteral("Huhtikuu")));
    // The three rows of voucher 1 keep their row order on one date.
    const QStringList march = Texts(pages, 0);
    EXPECT_LT(march.indexOf(QStringLiteral("Myynti maaliskuu")),
              march.indexOf(QStringLiteral("Ostot")));
    EXPECT_LT(march.indexOf(QStringLiteral("Ostot")), march.indexOf(QStringLiteral("Vuokra")));
}

TEST_F(Pkirja, JournalBlankLineIsNotPrintedAtTheTopOfAPage)
{
    // A page holds 56 lines: the closing blank of a full page would open the next one.
    for (const int lines : {55, 56}) {
        SCOPED_TRACE(lines);
        auto form = Form(TfrmPkirja::Journal);
        // The break and lines are added by hand so the count is exact. One page with both 55 and
        // 56 lines shows the trailing blank is dropped rather than opening a second page.
        form->AddMonthBreak(2025, 3);
        for (int i = 1; i <= lines; ++i)
            form->AddJournalLine(i, QStringLiteral("1.3.2025"), QStringLiteral("3000"),
                                 QStringLiteral("Myynti"), QStringLiteral("Rivi"),
                                 QStringLiteral("+"), QStringLiteral("1,00"));
        form->AddBlankLine();
        const TRaporttiSivut pages = form->Generate();
        EXPECT_EQ(pages.PageCount(), 1);
    }
    // An empty year prints the header alone.
    auto empty = Form(TfrmPkirja::Journal);
    empty->AddBlankLine();
    const TRaporttiSivut pages = empty->Generate();
    ASSERT_EQ(pages.PageCount(), 1);
    // The last text is the final column title, so the page holds the header and nothing printed
    // below it.
    EXPECT_EQ(Texts(pages, 0).last(), QStringLiteral("Arvo"));
}

TEST_F(Pkirja, LedgerTotalsArePerMonthAndAnEmptyMonthGetsAPageWithABlankLine)
{
    auto form = Form(TfrmPkirja::Ledger);
    for (int month : {3, 4, 5})
        ASSERT_EQ(form->BuildLedgerMonth(2025, month), 0);
    const TRaporttiSivut pages = form->Generate();
    // Unlike the journal, the empty April still gets a page.
    ASSERT_EQ(pages.PageCount(), 3);
    const QStringList april = Texts(pages, 1);
    EXPECT_TRUE(april.contains(QStringLiteral("Huhtikuu/2025")));
    EXPECT_EQ(april.last(), QStringLiteral("Selite")) << "a blank line only";
    const QStringList march = Texts(pages, 0), may = Texts(pages, 2);
    // Account 3000 on both pages with its own month's total, not a running one.
    EXPECT_TRUE(march.contains(QStringLiteral("1200,00")));
    EXPECT_TRUE(may.contains(QStringLiteral("Myynti")));
    EXPECT_EQ(may.count(QStringLiteral("800,00")), 2) << "entry and its total";
    EXPECT_FALSE(may.contains(QStringLiteral("2000,00")));
    EXPECT_TRUE(march.contains(QStringLiteral("800,00"))) << "4000: 300,00 + 500,00";

    // The whole-period ledger gives the same per-month totals.
    auto whole = Form(TfrmPkirja::Ledger);
    ASSERT_EQ(whole->BuildLedger(), 0);
    const TRaporttiSivut all = whole->Generate();
    // The whole-period ledger covers the same entries in two pages; the second holds two month
    // totals.
    ASSERT_EQ(all.PageCount(), 2);
    EXPECT_EQ(Texts(all, 1).count(QStringLiteral("Kuukausi yhteensä")), 2);
    EXPECT_FALSE(all.Dump().contains(QStringLiteral("2000,00")));
}

TEST_F(Pkirja, VoucherListAlternatesGreyAndWhiteAndNumbersFirstRowsOnly)
{
    auto form = Form(TfrmPkirja::VoucherList);
    ASSERT_EQ(form->BuildVoucherList(), 0);
    const auto& rows = form->Rows();
    // Voucher 1 has three rows and vouchers 2 to 4 one each. The colour alternates by voucher, not
    // by row, so rows 0, 1, 2 and 4 are grey.
    ASSERT_EQ(rows.size(), 6u);
    const struct {
        const char* voucher;
        bool grey;
    } expected[] = {{"1", true}, {"", true}, {"", true}, {"2", false}, {"3", true}, {"4", false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].RowKind, VoucherListLine);
        EXPECT_EQ(rows[i].VoucherCell, QLatin1String(expected[i].voucher));
        EXPECT_EQ(rows[i].RowColour, expected[i].grey ? TfrmPkirja::LightGrey : QColor(Qt::white));
    }
    const TRaporttiSivut pages = form->Generate();
    int greyFills = 0;
    for (const TSivuTaytto& fill : pages.Pages[0].Fills)
        greyFills += fill.Colour == TfrmPkirja::LightGrey;
    // Four grey rows give four grey fills on the first page.
    EXPECT_EQ(greyFills, 4) << "one fill per grey row";
}

// A voucher that keeps receipts gets a line of its own under its rows with their count, on
// the voucher's colour; the others print as before.
TEST_F(Pkirja, VoucherListCountsTheReceiptsOfEachVoucher)
{
    const QString receipts = pkirja::Practitioner + QStringLiteral("/2025/kuitit/");
    for (const char* file : {"00001/kuitti.pdf", "00001/kuva.jpg", "00003/lasku.png"})
        ASSERT_TRUE(WriteTestFile(Root, receipts + QLatin1String(file), "x"));
    // A .txt file under voucher 4 does not count as a receipt: only vouchers 1 and 3 gain a count
    // line, giving 6 + 2 = 8 rows.
    ASSERT_TRUE(WriteTestFile(Root, receipts + QStringLiteral("00004/muistio.txt"), "x"));
    auto form = Form(TfrmPkirja::VoucherList);
    ASSERT_EQ(form->BuildVoucherList(), 0);
    const auto& rows = form->Rows();
    ASSERT_EQ(rows.size(), 8u);
    const struct {
        size_t row;
        const char* text;
        bool grey;
    } counts[] = {{3, "Kuitteja 2 kpl", true}, {6, "Kuitteja 1 kpl", true}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(rows[c.row].AccountNameCell, QLatin1String(c.text));
        EXPECT_EQ(rows[c.row].VoucherCell, QString());
        EXPECT_EQ(rows[c.row].AmountCell, QString());
        EXPECT_EQ(rows[c.row].RowColour, c.grey ? TfrmPkirja::LightGrey : QColor(Qt::white));
    }
    // The count line after voucher 1 pushes voucher 2 to row 4, and the line after voucher 3
    // pushes voucher 4 to row 7.
    EXPECT_EQ(rows[4].VoucherCell, QStringLiteral("2"));
    EXPECT_EQ(rows[7].VoucherCell, QStringLiteral("4"));
    EXPECT_EQ(Body(form->Generate(), 0, 0).count(QStringLiteral("Kuitteja 2 kpl")), 1);
}

TEST_F(Pkirja, EmptyYearPrintsTheHeaderAndOneBlankLine)
{
    // Empty entry and voucher files give a year with no rows.
    ASSERT_TRUE(
        WriteTestFile(Root, pkirja::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"), {}));
    ASSERT_TRUE(WriteTestFile(Root, pkirja::Practitioner + QStringLiteral("/2025/tosite.pm3"), {}));
    for (const int kind : {int(TfrmPkirja::Ledger), int(TfrmPkirja::VoucherList)}) {
        SCOPED_TRACE(kind);
        auto form = Form(kind);
        ASSERT_EQ(kind == TfrmPkirja::Ledger ? form->BuildLedger() : form->BuildVoucherList(), 0);
        ASSERT_EQ(form->Rows().size(), 1u);
        // Both the ledger and the voucher list hold a single LedgerBlank row for an empty year.
        EXPECT_EQ(form->Rows()[0].RowKind, LedgerBlank);
        EXPECT_EQ(form->Generate().PageCount(), 1);
    }
    auto form = Form(TfrmPkirja::Journal);
    EXPECT_EQ(form->PeriodText(), QStringLiteral("Tilikausi 1.1.2025 - 31.12.2025"));
    EXPECT_EQ(form->PractitionerText(), pkirja::Practitioner);
}

// The ledger's CSV as the export writes it: rows as they print, no pages laid out.
QByteArray StreamedCsv(TfrmPkirja& form)
{
    QByteArray bytes;
    // Every part the writer emits is appended to bytes; Finish runs after GenerateRows, so the
    // result holds the whole output.
    TCsvRivit lines(form.CsvColumns, [&bytes](const QByteArray& part) { bytes += part; });
    form.GenerateRows(lines);
    lines.Finish();
    return bytes;
}

// A ledger that makes its rows as they print gives the pages and the CSV of one that holds
// them all, in every pass, also for a year without entries; a deleted account stops it on
// the same voucher.
TEST_F(Pkirja, LedgerMadeAsItPrintsIsTheLedgerHeldWhole)
{
    // One form holds all its rows and one makes them while printing. The page dumps and CSV must
    // match, and generating pages again after the CSV shows that the CSV pass leaves the made form
    // able to run once more.
    const auto compare = [this] {
        auto held = Form(TfrmPkirja::Ledger);
        ASSERT_EQ(held->BuildLedger(), 0);
        auto made = Form(TfrmPkirja::Ledger);
        made->RowsWhilePrinting = true;
        ASSERT_EQ(made->BuildLedger(), 0);
        EXPECT_LE(made->Rows().size(), 8u) << "the rows are not held";
        EXPECT_EQ(made->LoopBand()->PrintCount, held->LoopBand()->PrintCount);
        const QString pages = held->Generate().Dump();
        const QByteArray csv = StreamedCsv(*held);
        ASSERT_FALSE(csv.isEmpty());
        EXPECT_EQ(made->Generate().Dump(), pages);
        EXPECT_EQ(StreamedCsv(*made), csv);
        EXPECT_EQ(made->Generate().Dump(), pages) << "a pass after the CSV";
    };
    {
        SCOPED_TRACE("year with entries");
        compare();
    }
    ASSERT_TRUE(
        WriteTestFile(Root, pkirja::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"), {}));
    // Drops the opened books so the next Form reads the emptied entry file.
    m_books.reset();
    SCOPED_TRACE("year without entries");
    compare();
}

TEST_F(PkirjaMissing, LedgerMadeAsItPrintsStopsAtTheVoucherOnADeletedAccount)
{
    auto form = Form(TfrmPkirja::Ledger);
    form->RowsWhilePrinting = true;
    EXPECT_EQ(form->BuildLedger(), pkirja::MissingAccountVoucher);
}

TEST_F(Pkirja, PeriodLineIsEmptyWithoutAFiscalYearRecord)
{
    auto form = std::make_unique<TfrmPkirja>();
    // The fixture writes no fiscal year record for 2024, which is what leaves the period text
    // empty.
    form->PrepareReport(TfrmPkirja::Journal, Books(), 2024, pkirja::Practitioner);
    EXPECT_EQ(form->PeriodText(), QString());
}

} // namespace
