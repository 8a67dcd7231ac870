// The VAT statement page on its own: entry with the bar and the headers off, a month chosen,
// the year-end step in an open and a locked year, and the page following the books.
#include "reports/alv_fixture.h"
#include "widgets/fakewindow.h"

#include "core/avoimetkirjat.h"
#include "core/tilikausi.h"
#include "core/tositteet.h"
#include "widgets/pagemessage.h"
#include "yearend/alvkksivu.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Runs the monthly VAT page on its own over the fixture's books and a fake window that records
// progress reports, page changes and header switching.
class AlvSivu : public ::testing::Test
{
protected:
    void Open()
    {
        books = std::make_unique<TAvoimetKirjat>(files.Root);
        books->LoadChart();
        books->ListPractitioners();
        ASSERT_TRUE(books->OpenFiscalYear(TAlvFixture::Practitioner, TAlvFixture::Year));
        page = std::make_unique<TALVkksivu>(*books, window);
        page->resize(740, 500);
        page->show();
    }
    // setCurrentIndex does not emit activated, which is emitted only for user choices, so it is
    // emitted by hand to run the page's month handler.
    void Choose(int k)
    {
        page->cmbALVkk->setCurrentIndex(k);
        emit page->cmbALVkk->activated(k);
    }
    // A cell with no item reads as empty text.
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem* item = page->grdALV->item(row, column);
        return item ? item->text() : QString();
    }
    QColor MessageColour() const
    {
        return page->lblALVkkMsg->palette().color(QPalette::WindowText);
    }
    void LastMonth(bool locked);
    // Raw bytes of the year's record file, compared before and after to prove nothing was written.
    QByteArray Record() const
    {
        return files.Read(files.YearPath(TAlvFixture::Year) + "tilikausi.pm3");
    }

    TAlvFixture files;
    TFakeWindow window;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TALVkksivu> page;
};

TEST_F(AlvSivu, EntryCollectsBothYearsAndAMonthShowsItsStatement)
{
    // A year before the main year with one entry in November 2024, so collection has to span both
    // years.
    files.WriteYear(TAlvFixture::Year - 1);
    files.WriteEntries(TAlvFixture::Year - 1, {{"20241115", "2930", "300,00"}});
    files.WriteMainYear();
    Open();
    ASSERT_EQ(page->cmbALVkk->count(), 12);
    EXPECT_EQ(page->cmbALVkk->itemText(6), QStringLiteral("HEINÄKUU    072025"));
    EXPECT_EQ(page->cmbALVkk->currentIndex(), -1);
    // Before MenuItemChosen has built the figures, choosing a month leaves the labels empty.
    Choose(1); // before the page was built: nothing
    EXPECT_EQ(page->lblMakALVkk->text(), QString());

    page->MenuItemChosen(TALVkksivu::Number);
    ASSERT_FALSE(window.progress.isEmpty());
    // The first report, on channel 8, counts 9 entries, and a later report on channel 9 has count
    // 0.
    EXPECT_EQ(window.progress.first().channel, 8);
    EXPECT_EQ(window.progress.first().count, 9) << "the entries of both years";
    EXPECT_TRUE(std::any_of(window.progress.begin(), window.progress.end(),
                            [](const auto& p) { return p.channel == 9 && p.count == 0; }));
    // The headers are switched on again once collection ends, as the fake's last recorded state
    // shows.
    EXPECT_TRUE(window.headersOn);
    EXPECT_TRUE(page->pBarALV->isHidden());
    EXPECT_FALSE(page->pnlALV->isHidden());
    EXPECT_EQ(page->lblALVkkMsg->text(), QString());
    ASSERT_EQ(page->grdALV->rowCount(), 14);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("300,00")) << "the year before's November";
    EXPECT_EQ(Cell(3, 4), QStringLiteral("200,00"));

    // Index 1 shows a payable of 200,00 in bold and carries nothing forward.
    Choose(1);
    EXPECT_EQ(page->lblVahALVkk->text(), QStringLiteral("100,00"));
    EXPECT_EQ(page->lblNegALVkk->text(), QStringLiteral("-500,00"));
    EXPECT_EQ(page->lblPalALVkk->text(), QString());
    EXPECT_EQ(page->lblMakALVkk->text(), QStringLiteral("200,00"));
    EXPECT_TRUE(page->lblMakALVkk->font().bold());
    EXPECT_EQ(page->lblNegALVsiirto->text(), QString());
    ASSERT_EQ(page->grdALVmyynti->rowCount(), 2);
    EXPECT_EQ(page->grdALVmyynti->item(0, 1)->text(), QStringLiteral("800,00"));

    // Index 0 has nothing payable: the amount is shown not bold, and -500,00 is carried forward.
    Choose(0);
    EXPECT_FALSE(page->lblMakALVkk->font().bold());
    EXPECT_EQ(page->lblMakALVkk->text(), QStringLiteral("ei maksettavaa!"));
    EXPECT_EQ(page->lblNegALVsiirto->text(), QStringLiteral("-500,00"));

    // The payable cells of the target months are painted white, the ones past the year not.
    const QImage image = page->grdALV->viewport()->grab().toImage();
    // Samples a pixel 3 across and 2 down inside the column-4 cell of the given row, clear of the
    // grid line.
    const auto background = [&](int row) {
        const QRect cell = page->grdALV->visualRect(page->grdALV->model()->index(row, 4));
        return image.pixelColor(cell.left() + 3, cell.top() + 2);
    };
    EXPECT_EQ(background(2), QColor(Qt::white));
    EXPECT_NE(background(12), QColor(Qt::white));
}

// December's net is a debt: the balance stored is 0,00, in place of the old -5,00.
void AlvSivu::LastMonth(bool locked)
{
    // The record starts with the lock flag and alv=-5,00, so a store is seen as a change to 0,00.
    const QString lock = locked ? QStringLiteral("1") : QStringLiteral("0");
    files.WriteMainYear();
    files.Write(files.YearPath(TAlvFixture::Year) + "tilikausi.pm3",
                {"[TILIKAUSI]", "alkupvm=20250101", "loppupvm=20251231",
                 QStringLiteral("lukitus=") + lock, "alv=-5,00"});
    Open();
    // The spy is made before the page runs, so each FiscalYearChanged sent during the update is
    // counted.
    QSignalSpy changed(books.get(), &TAvoimetKirjat::FiscalYearChanged);
    const QByteArray before = Record();
    page->MenuItemChosen(TALVkksivu::Number);
    Choose(11);
    EXPECT_EQ(page->lblMakALVkk->text(), QStringLiteral("33,75")) << "shown as usual";
    // Read again from disk, not from the open books, so the check sees what was actually stored.
    TTilikausi record(files.Root, TAlvFixture::Year, TAlvFixture::Practitioner);
    record.LoadFiscalYear();
    if (locked) {
        EXPECT_EQ(page->lblALVkkMsg->text(),
                  QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos "
                                 "haluat päivittää tilikauden lopun ALV-tilanteen!"));
        EXPECT_EQ(MessageColour(), PageMessageRed);
        EXPECT_EQ(Record(), before);
        EXPECT_EQ(changed.count(), 0);
    } else {
        EXPECT_EQ(page->lblALVkkMsg->text(),
                  QStringLiteral("Tilikauden lopun ALV-tilanne päivitetty perustietoihin!"));
        EXPECT_EQ(MessageColour(), PageMessageGreen);
        EXPECT_EQ(record.GetValue(QStringLiteral("alv")), QStringLiteral("0,00"));
        EXPECT_EQ(changed.count(), 1) << "the fiscal year page shows the balance";
    }
}

TEST_F(AlvSivu, LastMonthStoresTheBalance)
{
    LastMonth(false);
}

TEST_F(AlvSivu, LastMonthOfALockedYearStoresNothing)
{
    LastMonth(true);
}

// A year whose entries cannot all be read shows what was collected, says so in red, and
// does not store a year-end balance made of part of the year.
TEST_F(AlvSivu, StoppedCollectionIsShownAndStoresNothing)
{
    // The December entry has account 29x0, which cannot be read, so collection stops partway
    // through the year.
    files.WriteYear(TAlvFixture::Year);
    files.WriteEntries(TAlvFixture::Year,
                       {{"20250110", "2930", "10,00"}, {"20251210", "29x0", "75,00"}});
    Open();
    const QByteArray before = Record();
    page->MenuItemChosen(TALVkksivu::Number);
    EXPECT_TRUE(page->lblALVkkMsg->text().startsWith("ALV-tapahtumien kokoaminen keskeytyi:"))
        << page->lblALVkkMsg->text().toStdString();
    EXPECT_EQ(MessageColour(), PageMessageRed);
    // Even after a stop, the headers are switched on again.
    EXPECT_TRUE(window.headersOn);
    Choose(11);
    // Choosing December still stores nothing, and the red message stays.
    EXPECT_EQ(MessageColour(), PageMessageRed);
    EXPECT_EQ(Record(), before);
}

TEST_F(AlvSivu, FollowsTheBooks)
{
    files.WriteMainYear();
    Open();
    page->MenuItemChosen(TALVkksivu::Number);
    ASSERT_NE(page->Figures(), nullptr);

    // A voucher saved on the voucher page: the old figures go, nothing can be stored from
    // them, and the next entry has the new entry.
    page->hide();
    const int number = books->VoucherList()->NewVoucher();
    books->SaveVoucher(number, {{QStringLiteral("5.2.2025"), QStringLiteral("2930"), QString(),
                                 QStringLiteral("50,00")}});
    // The save drops the old figures and empties the grid.
    EXPECT_EQ(page->Figures(), nullptr);
    EXPECT_EQ(page->grdALV->rowCount(), 0);
    const QByteArray before = Record();
    // With no figures, choosing December writes nothing.
    Choose(11);
    EXPECT_EQ(Record(), before);
    page->show();
    // Entering the page again collects the figures anew, including the 5.2.2025 entry.
    page->MenuItemChosen(TALVkksivu::Number);
    EXPECT_EQ(Cell(3, 1), QStringLiteral("850,00"));

    // Closing the year empties the month list and drops the figures.
    books->CloseFiscalYear();
    EXPECT_EQ(page->cmbALVkk->count(), 0);
    EXPECT_EQ(page->Figures(), nullptr);
}

} // namespace
