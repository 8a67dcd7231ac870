// The voucher list inside the real voucher page on the open books, offscreen: the year's
// rows after opening it, a click and the arrows loading vouchers into the entry grid, and
// a save while the list is hidden.
#include "tositelista_fixture.h"

#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "core/pm3error.h"
#include "core/tositteet.h"
#include "tositesivu_rig.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using Col = TTositeruudukko::Column;

struct ListOnPage : ::testing::Test {
    // Declared before rig, so the temporary folder outlives the page that reads from it: members
    // are destroyed in reverse order.
    TTositelistaFixture books;
    TVoucherPageRig rig;
    // Both point into rig's page and stay null until Open sets them.
    TTositesivu* page = nullptr;
    TTositelista* list = nullptr;

    void Open()
    {
        // The year's files are written before the rig opens the books, so the page and its list
        // start from the ThreeAndTwo vouchers.
        books.WriteYear(TTositelistaFixture::ThreeAndTwo());
        rig.Open(books.Folder, TTositelistaFixture::Practitioner, TTositelistaFixture::Year,
                 QSize(890, 650));
        page = rig.page.get();
        // The list is found by object name, and the assertion stops the test when the page has no
        // such child.
        list = page->findChild<TTositelista*>(QStringLiteral("pnlTositelista"));
        ASSERT_NE(list, nullptr);
    }

    QString Number() const { return page->edtTositenro->text(); }
    QString EntryAccount(int row) const { return page->grdTapahtuma->Cell(row, Col::ColAccount); }
    void NumberKey(Qt::Key key) const { QTest::keyClick(page->edtTositenro, key); }
};

TEST_F(ListOnPage, OpeningTheYearFillsTheListAndAClickLoadsTheVoucher)
{
    Open();
    // The expected counts put one row before the entries: five entries give six rows, voucher 1
    // fills rows 1 to 3, and voucher 2 starts at row 4.
    ASSERT_EQ(list->RowCount(), 6);
    EXPECT_EQ(list->Cell(4, 0), QStringLiteral("2"));
    // The page header holds the list's own controls.
    for (const char* name :
         {"cbxNaytaTositteet", "cmdAvaaTositehaku", "cmdFirst", "cmdPrev", "cmdNext", "cmdLast"})
        EXPECT_NE(page->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    QTableView* grid = list->grdTositteet;
    // Row 2 lies among voucher 1's rows, so clicking it loads voucher 1.
    const QRect third = grid->visualRect(grid->model()->index(2, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(Number(), QStringLiteral("1"));
    // Entry grid rows count from 1: row 1 holds the first entry and row 3 the third, the 7777 one.
    EXPECT_EQ(EntryAccount(1), QStringLiteral("3000"));
    EXPECT_EQ(EntryAccount(3), QStringLiteral("7777"));
    EXPECT_TRUE(page->edtTositenro->hasFocus());
}

// The page and its list follow the open books: another year empties the entry half once and
// refills the list; a year that fails to open changes neither.
TEST_F(ListOnPage, AnotherYearEmptiesThePageAndRefillsTheListAFailedOneChangesNothing)
{
    Open();
    page->ChooseVoucher(1);
    ASSERT_EQ(EntryAccount(1), QStringLiteral("3000"));
    // A 2024 year with one voucher and one entry, keyed the way WriteYear keys them.
    books.Write(TTositelistaFixture::Practitioner + QStringLiteral("/2024/tilikausi.pm3"),
                {"[TILIKAUSI]", "alkupvm=20240101", "loppupvm=20241231", "lukitus=0"});
    books.Write(TTositelistaFixture::Practitioner + QStringLiteral("/2024/tosite.pm3"),
                {"[00001]", "tapahtumat=0000101;"});
    books.Write(TTositelistaFixture::Practitioner + QStringLiteral("/2024/tapahtuma.pm3"),
                {"[0000101]", "tili=4000", "pvm=20240301", "arvo=7,00", "selite=Vanha"});
    QSignalSpy opened(rig.books.get(), &TAvoimetKirjat::YearOpened);

    rig.books->OpenFiscalYear(TTositelistaFixture::Practitioner, 2024);
    EXPECT_EQ(opened.count(), 1);
    // After the switch the number field and the entry grid are empty, and saving is off.
    EXPECT_EQ(Number(), QString());
    EXPECT_EQ(EntryAccount(1), QString());
    EXPECT_FALSE(page->cmdPaivitaTosite->isEnabled());
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Cell(1, 5), QStringLiteral("Vanha"));

    // 2023 cannot be read: the error goes to the general display, 2024 stays as it was.
    QDir().mkpath(books.Root + TTositelistaFixture::Practitioner +
                  QStringLiteral("/2023/tosite.pm3"));
    // Voucher 1 of 2024 is loaded first so the checks after the failed open can show the page kept
    // it; the mkpath above makes 2023's tosite.pm3 a folder, which is what cannot be read.
    page->ChooseVoucher(1);
    EXPECT_THROW(rig.books->OpenFiscalYear(TTositelistaFixture::Practitioner, 2023), EPelmaroError);
    // The failed open emits no YearOpened signal and leaves 2024 as the current year.
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(rig.books->CurrentYear(), 2024);
    EXPECT_EQ(Number(), QStringLiteral("1"));
    EXPECT_EQ(EntryAccount(1), QStringLiteral("4000"));
    EXPECT_EQ(list->RowCount(), 2);
}

TEST_F(ListOnPage, UpAndDownKeysAndArrowsStepThroughTheVouchers)
{
    Open();
    page->edtTositenro->setFocus();
    // Up moves to the next higher number and Down to the next lower, each stopping at the year's
    // ends, 2 and 1.
    NumberKey(Qt::Key_Up); // an empty field: the first voucher
    EXPECT_EQ(Number(), QStringLiteral("1"));
    EXPECT_EQ(EntryAccount(1), QStringLiteral("3000"));
    NumberKey(Qt::Key_Up);
    EXPECT_EQ(Number(), QStringLiteral("2"));
    EXPECT_EQ(EntryAccount(1), QStringLiteral("3010"));
    NumberKey(Qt::Key_Up);
    EXPECT_EQ(Number(), QStringLiteral("2")) << "never above the last voucher";
    NumberKey(Qt::Key_Down);
    EXPECT_EQ(Number(), QStringLiteral("1"));
    NumberKey(Qt::Key_Down);
    EXPECT_EQ(Number(), QStringLiteral("1"));

    list->cmdLast->click();
    EXPECT_EQ(Number(), QStringLiteral("2"));
    EXPECT_EQ(EntryAccount(2), QStringLiteral("9999"));
    // The field holds no number, yet cmdPrev still lands on voucher 1.
    page->edtTositenro->setText(QStringLiteral("abc"));
    list->cmdPrev->click();
    EXPECT_EQ(Number(), QStringLiteral("1"));
    EXPECT_EQ(EntryAccount(1), QStringLiteral("3000"));
}

TEST_F(ListOnPage, SavingWhileHiddenLeavesTheListAndTickingShowsTheSavedVoucher)
{
    Open();
    // Unticking collapses the list to zero height and disables the splitter handle.
    list->cbxNaytaTositteet->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->height(), 0);
    EXPECT_FALSE(page->splTosite->handle(1)->isEnabled());

    // A new voucher entered and saved through the page.
    page->edtTositenro->setFocus();
    // Return on the number field starts a new voucher with the next free number, 3 after the two
    // existing ones.
    QTest::keyClick(page->edtTositenro, Qt::Key_Return);
    ASSERT_EQ(Number(), QStringLiteral("3"));
    TTositeruudukko* entries = page->grdTapahtuma;
    const std::pair<int, const char*> cells[] = {{Col::ColDate, "1.3.2025"},
                                                 {Col::ColAccount, "3000"},
                                                 {Col::ColAmount, "70"},
                                                 {Col::ColDescription, "Uusi myynti"}};
    // Focus and GoToCell are set again for each cell, and the text goes to whichever widget has
    // the focus at that point.
    for (const auto& [column, text] : cells) {
        entries->setFocus();
        entries->GoToCell(1, column);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
    }
    ASSERT_TRUE(page->cmdPaivitaTosite->isEnabled()) << page->lblTositeMsg->text().toStdString();
    page->cmdPaivitaTosite->click();
    ASSERT_NE(rig.books->VoucherList()->Voucher(3), nullptr);
    ASSERT_EQ(rig.books->VoucherList()->Voucher(3)->EntryCount(), 1);
    EXPECT_EQ(list->RowCount(), 6) << "a hidden list is not refilled";

    // Ticking the list back refills it: seven rows, with the new voucher's single entry last at
    // row 6.
    list->cbxNaytaTositteet->click();
    QCoreApplication::processEvents();
    EXPECT_GT(list->height(), 0);
    EXPECT_TRUE(page->splTosite->handle(1)->isEnabled());
    ASSERT_EQ(list->RowCount(), 7);
    EXPECT_EQ(list->Cell(6, 0), QStringLiteral("3"));
    EXPECT_EQ(list->Cell(6, 5), QStringLiteral("Uusi myynti"));
}

} // namespace
