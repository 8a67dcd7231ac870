// The account view page alone on the open books, with a fake window: views of the fixture
// year's accounts, the kept entries and when they go, the double click and the print.
#include "../widgets/fakewindow.h"
#include "core/avoimetkirjat.h"
#include "core/pm3error.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "reports/raporttiapu.h"
#include "reports/tilinakyma.h"
#include "reports/tilinakymaruudukko.h"
#include "reports/tilinakymasivu.h"
#include "tilinakymakirjat.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Records the voucher openings. At its first progress report with a count of 0, it runs
// whileCollecting. std::exchange clears the callback before calling it, so a report made by the
// action itself cannot run it a second time.
struct TVoucherWindow : TFakeWindow {
    QList<int> vouchers;                   // ShowVoucher calls
    QStringList messages;                  // and their messages
    std::function<void()> whileCollecting; // runs once, as a user action while messages run
    void ReportProgress(int channel, int count, const QString& text) override
    {
        TFakeWindow::ReportProgress(channel, count, text);
        if (count == 0 && whileCollecting)
            std::exchange(whileCollecting, nullptr)();
    }
    void ShowVoucher(int number, const QString& message) override
    {
        vouchers.append(number);
        messages.append(message);
    }
};

// Keeps each preview (true) or print (false), together with its pages, in the order they arrive.
struct TRecordingOutput : TRaportinNayttaja {
    std::vector<std::pair<bool, TRaporttiSivut>> shown;
    void Preview(const TRaporttiSivut& pages) override { shown.emplace_back(true, pages); }
    void Print(const TRaporttiSivut& pages) override { shown.emplace_back(false, pages); }
};

class Tilinakymasivu : public ::testing::Test
{
protected:
    // The books are written, the chart is loaded and the year is opened before the page is built
    // on them. The page is resized and shown so that mouse clicks land on visible items.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(tilinakyma::WriteBooks(root));
        books = std::make_unique<TAvoimetKirjat>(root);
        books->LoadChart();
        books->OpenFiscalYear(tilinakyma::Practitioner, tilinakyma::Year);
        page = std::make_unique<TTilinakymasivu>(*books, window);
        page->resize(850, 520);
        page->show();
        grid = page->grdTilinakyma;
        // As the menu does: the section "Kirjaus" opened, then the page's item.
        page->MenuHeaderClicked(TTilinakymasivu::KirjausSection);
        page->MenuItemChosen(TTilinakymasivu::Number);
        // The output is set for all code; TearDown clears it again, so no later test reaches this
        // fixture's member.
        TRaporttiapu::SetNayttaja(&output);
    }
    void TearDown() override { TRaporttiapu::SetNayttaja(nullptr); }

    // Clicks the centre of the item whose text starts with "number:" the way a user would, so the
    // list reacts as it does in the window. Exactly one matching item is required.
    void Click(const QString& account)
    {
        const auto found =
            page->lbxTilinakyma->findItems(account + QLatin1Char(':'), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1) << account.toStdString();
        QListWidget* list = page->lbxTilinakyma;
        list->scrollToItem(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found[0]).center());
    }
    // Collections run so far: each reports its count on channel 4 once.
    int Collections() const
    {
        // Example: the first click on account 3000 reports 7, the year's entries, on channel 4,
        // and that counts as one run.
        int runs = 0;
        for (const auto& p : window.progress)
            runs += p.channel == 4 && p.count > 0;
        return runs;
    }
    // The grid counts its header as row 0, while the model holds only the view rows, hence row -
    // 1. For example, grid row 5 is model row 4, the Myynti C entry. A single click comes before
    // the double click, as it does for a user.
    void DoubleClick(int row)
    {
        const QModelIndex cell = grid->model()->index(row - 1, 0);
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // Members are destroyed in reverse order, so the page goes before the books and the window it
    // refers to.
    QTemporaryDir dir;
    QString root;
    TVoucherWindow window;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TTilinakymasivu> page;
    // Belongs to the page; this pointer does not own it.
    TTilinakymaRuudukko* grid = nullptr;
    TRecordingOutput output;
};

TEST_F(Tilinakymasivu, TheListHoldsTheChartInNumericOrder)
{
    QStringList items;
    for (int i = 0; i < page->lbxTilinakyma->count(); ++i)
        items << page->lbxTilinakyma->item(i)->text();
    // The list is in numeric order even though the chart file lists 4000 before 3000. Before any
    // click the grid has its header and one empty row.
    EXPECT_EQ(items, QStringList({QStringLiteral("3000: Myynti"), QStringLiteral("4000: Ostot"),
                                  QStringLiteral("6000: Pankkikulut")}));
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_FALSE(page->cmdPrintTilinakyma->isVisible());
}

TEST_F(Tilinakymasivu, AnAccountWithoutEntriesShowsTheHeaderAndOneEmptyRow)
{
    // Account 3000 is clicked first so that the print button is visible before account 6000 hides
    // it again.
    Click(QStringLiteral("3000"));
    ASSERT_TRUE(page->cmdPrintTilinakyma->isVisible());
    Click(QStringLiteral("6000"));
    EXPECT_EQ(page->lblTilinro->text(), QStringLiteral("6000"));
    EXPECT_EQ(page->lblTilinakymaOts->text(), QStringLiteral("Pankkikulut"));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Rows(), QList<QStringList>{TTilinakyma::EmptyRow()});
    EXPECT_FALSE(page->cmdPrintTilinakyma->isVisible());
}

TEST_F(Tilinakymasivu, AClickShowsTheViewAndAnotherAccountOnlyWalksTheKeptEntries)
{
    Click(QStringLiteral("3000"));
    EXPECT_EQ(page->lblTilinro->text(), QStringLiteral("3000"));
    EXPECT_EQ(page->lblTilinakymaOts->text(), QStringLiteral("Myynti"));
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(page->pBarTilinakyma->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(grid->Rows(), tilinakyma::Account3000());
    // 13 rows: the header plus the twelve view rows.
    EXPECT_EQ(grid->RowCount(), 13);
    EXPECT_EQ(grid->Cell(0, 0), QStringLiteral("Pvm"));
    EXPECT_TRUE(page->cmdPrintTilinakyma->isVisible());
    ASSERT_EQ(Collections(), 1);
    EXPECT_EQ(window.progress[0].count, 7) << "the year's entries";

    // Switching to another account builds its view from the entries kept by the first click; the
    // collection count stays at 1.
    Click(QStringLiteral("4000"));
    EXPECT_EQ(grid->Cell(1, 0), QStringLiteral("#Tammikuu"));
    EXPECT_EQ(grid->Cell(2, 4), QStringLiteral("Ostot 2025"));
    EXPECT_EQ(Collections(), 1);
    EXPECT_NE(page->EntryCache(), nullptr);
}

// Whatever changes the books, or a menu header click, drops the kept entries; the page
// shown again then collects them afresh and shows the new voucher.
TEST_F(Tilinakymasivu, TheKeptEntriesGoWithEveryChangeOfTheBooks)
{
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"voucher saved",
         [&] {
             // Five vouchers exist, so the next free number is 6.
             ASSERT_EQ(books->VoucherList()->NewVoucher(), 6);
             books->SaveVoucher(6, {{QStringLiteral("20.3.2025"), QStringLiteral("3000"),
                                     QStringLiteral("Uusi myynti"), QStringLiteral("5,00")}});
         }},
        {"voucher deleted", [&] { books->DeleteVoucher(6); }},
        {"chart changed", [&] { books->ChartWasChanged(); }},
        {"year opened", [&] { books->OpenFiscalYear(tilinakyma::Practitioner, tilinakyma::Year); }},
        {"other header", [&] { page->MenuHeaderClicked(TTilinakymasivu::KirjausSection + 1); }},
    };
    Click(QStringLiteral("3000"));
    // Before each change, showing the page rebuilds the entries that the previous change dropped.
    // After the change, one more showing must collect exactly once.
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        page->MenuItemChosen(TTilinakymasivu::Number);
        ASSERT_NE(page->EntryCache(), nullptr);
        const int before = Collections();
        c.make();
        EXPECT_EQ(page->EntryCache(), nullptr);
        page->MenuItemChosen(TTilinakymasivu::Number);
        EXPECT_EQ(Collections(), before + 1);
        // The new row exists only after the save; the very next case deletes voucher 6 again.
        EXPECT_EQ(grid->Rows().contains(
                      QStringList{"20.3.2025", "6", "5,00", "", QStringLiteral("Uusi myynti"), ""}),
                  QLatin1String(c.change) == QLatin1String("voucher saved"));
    }
}

// A voucher saved or the section opened while the year is being collected: what was read
// may be stale, so it is neither kept nor shown.
TEST_F(Tilinakymasivu, AChangeDuringTheCollectionKeepsNothingOfIt)
{
    // Runs during the collection that the click below starts, at its first progress report with a
    // count of 0.
    window.whileCollecting = [&] {
        ASSERT_EQ(books->VoucherList()->NewVoucher(), 6);
        books->SaveVoucher(6, {{QStringLiteral("20.3.2025"), QStringLiteral("3000"),
                                QStringLiteral("Uusi myynti"), QStringLiteral("5,00")}});
    };
    Click(QStringLiteral("3000"));
    EXPECT_EQ(page->EntryCache(), nullptr);
    // Nothing read in that collection is shown, so the grid holds only the empty row.
    EXPECT_EQ(grid->Rows(), QList<QStringList>{TTilinakyma::EmptyRow()});
    EXPECT_FALSE(page->pBarTilinakyma->isVisible());
    page->MenuItemChosen(TTilinakymasivu::Number);
    EXPECT_NE(page->EntryCache(), nullptr);
    // Grid row 10 is the new entry of 20.3.2025: the January heading is row 1, its entries are
    // rows 2-5, the month total is row 6, the separator is row 7, the March heading is row 8 and
    // the 10.3.2025 entry is row 9.
    EXPECT_EQ(grid->Cell(10, 4), QStringLiteral("Uusi myynti")) << "shown again: read afresh";

    window.whileCollecting = [&] { page->MenuHeaderClicked(TTilinakymasivu::KirjausSection); };
    // Dropping the kept entries makes the next click collect again, so the callback has a
    // collection to run in.
    page->DropEntryCache();
    Click(QStringLiteral("4000"));
    EXPECT_EQ(page->EntryCache(), nullptr);
    EXPECT_EQ(page->lbxTilinakyma->currentRow(), -1) << "the refilled list stays unselected";
    EXPECT_EQ(page->lblTilinro->text(), QString());
    EXPECT_FALSE(page->cmdPrintTilinakyma->isVisible());
}

TEST_F(Tilinakymasivu, OpeningTheSectionEmptiesTheViewAndTheSelection)
{
    Click(QStringLiteral("4000"));
    page->MenuHeaderClicked(TTilinakymasivu::KirjausSection);
    EXPECT_EQ(page->lbxTilinakyma->currentRow(), -1);
    EXPECT_EQ(page->lblTilinro->text(), QString());
    EXPECT_EQ(page->lblTilinakymaOts->text(), QString());
    EXPECT_FALSE(page->cmdPrintTilinakyma->isVisible());
    for (const QStringList& row : grid->Rows())
        EXPECT_EQ(row, TTilinakyma::EmptyRow());
    page->MenuItemChosen(TTilinakymasivu::Number);
    // Only the click on 4000 collected. Showing the page again with nothing selected builds
    // nothing.
    EXPECT_EQ(Collections(), 1) << "nothing selected, nothing built";
}

// An amount stored with a sign was shown on its line and counted as 0 in the totals beside
// it: the view stops on its voucher instead, as the reports do.
TEST_F(Tilinakymasivu, AnUnreadableAmountOpensItsVoucherInsteadOfAView)
{
    // Reads the whole entries file, swaps one stored amount for a signed one, and writes it back,
    // so the other entries stay as they stand.
    QFile file(root + tilinakyma::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Checked first so that the replace below is sure to change something.
    ASSERT_TRUE(bytes.contains("arvo=34,50"));
    ASSERT_TRUE(WriteTestFile(root,
                              tilinakyma::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"),
                              bytes.replace("arvo=34,50", "arvo=-30,00")));
    Click(QStringLiteral("3000"));
    // Voucher 2 holds the entry whose amount was 34,50.
    EXPECT_EQ(window.vouchers, QList<int>{2});
    EXPECT_EQ(window.messages,
              QStringList{QStringLiteral("Raporttiajo löysi virheen tositteelta: 2")});
    EXPECT_FALSE(grid->isVisible()) << "no view whose total disagrees with its lines";
    EXPECT_FALSE(page->cmdPrintTilinakyma->isVisible());
    // isHidden is true only when the bar itself was hidden, not merely when an ancestor of it is
    // hidden.
    EXPECT_TRUE(page->pBarTilinakyma->isHidden());
}

TEST_F(Tilinakymasivu, ADoubleClickOpensTheVoucherOfAnEntryRowOnly)
{
    Click(QStringLiteral("3000"));
    // Heading, month total, separator, grand total: nothing.
    for (const int row : {1, 6, 7, 12})
        DoubleClick(row);
    EXPECT_TRUE(window.vouchers.isEmpty());
    // Row 5 is the Myynti C entry of voucher 2, and row 9 is the March entry of voucher 3.
    DoubleClick(5);
    DoubleClick(9);
    EXPECT_EQ(window.vouchers, QList<int>({2, 3}));
    EXPECT_EQ(window.messages, QStringList({QString(), QString()})) << "no message to show";
}

TEST_F(Tilinakymasivu, ThePrintRepeatsTheViewWithoutItsMarks)
{
    Click(QStringLiteral("3000"));
    for (const bool preview : {true, false}) {
        // Decides whether the print button previews or prints. The two clicks give one preview and
        // then one print.
        page->PreviewWanted = [preview] { return preview; };
        QTest::mouseClick(page->cmdPrintTilinakyma, Qt::LeftButton);
    }
    ASSERT_EQ(output.shown.size(), 2u);
    EXPECT_TRUE(output.shown[0].first);
    EXPECT_FALSE(output.shown[1].first);
    const TRaporttiSivut& pages = output.shown[0].second;
    // The print has one band row for each of the view's twelve rows.
    EXPECT_EQ(pages.BandRows.size(), 12u) << "row for row, the separators included";
    const QStringList texts = pages.PageTexts(0);
    for (const char* expected : {"TILIN 3000 VIENNIT", "Myynti", "Tammikuu", "yhteensä", "1245,00",
                                 "0,5", "YHTEENSÄ", "2045,00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Tilinakymasivu, AFailedPrintGoesToTheErrorDisplayWithTheCursorBack)
{
    Click(QStringLiteral("3000"));
    // With no output set, printing throws. The click handler is called directly so that the
    // exception reaches EXPECT_THROW.
    TRaporttiapu::SetNayttaja(nullptr);
    EXPECT_THROW(page->cmdPrintTilinakymaClick(), EPelmaroError);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Tilinakymasivu, UnreadableEntriesLeaveNoGridAndTheListUsable)
{
    // The entries file now holds a single entry whose account "30x0" is not a number.
    ASSERT_TRUE(WriteTestFile(
        root, tilinakyma::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"),
        TestFileLines(pkirja::Entry("0000101", "30x0", "20250115", "1,00", QStringLiteral("x")))));
    Click(QStringLiteral("3000"));
    EXPECT_FALSE(grid->isVisible());
    EXPECT_FALSE(page->pBarTilinakyma->isVisible());
    EXPECT_FALSE(page->cmdPrintTilinakyma->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Mended on the disk: the open books read a year's files when the year is opened.
    ASSERT_TRUE(tilinakyma::WriteBooks(root));
    // Opening the year again reads the mended files from disk.
    books->OpenFiscalYear(tilinakyma::Practitioner, tilinakyma::Year);
    Click(QStringLiteral("4000"));
    EXPECT_TRUE(grid->isVisible()) << "the list still reacts";
    // Row 1 is the January heading, so row 2 is the first entry of account 4000.
    EXPECT_EQ(grid->Cell(2, 0), QStringLiteral("20.1.2025"));
}

} // namespace
