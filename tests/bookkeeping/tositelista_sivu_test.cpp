// The voucher list inside the real voucher page of the main window, offscreen: the year's
// rows after opening it, a click and the arrows loading vouchers into the entry grid, and
// a save while the list is hidden.
#include "tositelista_fixture.h"

#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "core/tositteet.h"
#include "shell/main.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using Col = TTositeruudukko::Column;

struct ListOnPage : ::testing::Test {
    TTositelistaFixture books;
    std::unique_ptr<TfrmMain> window;
    TTositesivu* page = nullptr;
    TTositelista* list = nullptr;

    void Open()
    {
        books.WriteYear(TTositelistaFixture::ThreeAndTwo());
        window = std::make_unique<TfrmMain>(books.Folder);
        window->OpenFiscalYear(TTositelistaFixture::Practitioner, TTositelistaFixture::Year);
        page = qobject_cast<TTositesivu*>(window->Page(2));
        ASSERT_NE(page, nullptr);
        list = window->findChild<TTositelista*>(QStringLiteral("pnlTositelista"));
        ASSERT_NE(list, nullptr);
        window->resize(1000, 650);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->cmdMenuClick(2);
        ASSERT_EQ(window->ShownPage(), 2);
    }

    QString Number() const { return page->edtTositenro->text(); }
    QString EntryAccount(int row) const { return page->grdTapahtuma->Cell(row, Col::ColAccount); }
    void NumberKey(Qt::Key key) const { QTest::keyClick(page->edtTositenro, key); }
};

TEST_F(ListOnPage, OpeningTheYearFillsTheListAndAClickLoadsTheVoucher)
{
    Open();
    ASSERT_EQ(list->RowCount(), 6);
    EXPECT_EQ(list->Cell(4, 0), QStringLiteral("2"));
    // The page header holds the list's own controls.
    for (const char* name :
         {"cbxNaytaTositteet", "cmdAvaaTositehaku", "cmdFirst", "cmdPrev", "cmdNext", "cmdLast"})
        EXPECT_NE(page->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    QTableView* grid = list->grdTositteet;
    const QRect third = grid->visualRect(grid->model()->index(2, 3));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(Number(), QStringLiteral("1"));
    EXPECT_EQ(EntryAccount(1), QStringLiteral("3000"));
    EXPECT_EQ(EntryAccount(3), QStringLiteral("7777"));
    EXPECT_TRUE(page->edtTositenro->hasFocus());
}

TEST_F(ListOnPage, UpAndDownKeysAndArrowsStepThroughTheVouchers)
{
    Open();
    page->edtTositenro->setFocus();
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
    page->edtTositenro->setText(QStringLiteral("abc"));
    list->cmdPrev->click();
    EXPECT_EQ(Number(), QStringLiteral("1"));
    EXPECT_EQ(EntryAccount(1), QStringLiteral("3000"));
}

TEST_F(ListOnPage, SavingWhileHiddenLeavesTheListAndTickingShowsTheSavedVoucher)
{
    Open();
    list->cbxNaytaTositteet->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->height(), 0);
    EXPECT_FALSE(page->splTosite->handle(1)->isEnabled());

    // A new voucher entered and saved through the page.
    page->edtTositenro->setFocus();
    QTest::keyClick(page->edtTositenro, Qt::Key_Return);
    ASSERT_EQ(Number(), QStringLiteral("3"));
    TTositeruudukko* entries = page->grdTapahtuma;
    const std::pair<int, const char*> cells[] = {{Col::ColDate, "1.3.2025"},
                                                 {Col::ColAccount, "3000"},
                                                 {Col::ColAmount, "70"},
                                                 {Col::ColDescription, "Uusi myynti"}};
    for (const auto& [column, text] : cells) {
        entries->setFocus();
        entries->GoToCell(1, column);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text));
    }
    ASSERT_TRUE(page->cmdPaivitaTosite->isEnabled()) << page->lblTositeMsg->text().toStdString();
    page->cmdPaivitaTosite->click();
    ASSERT_NE(window->VoucherList->Voucher(3), nullptr);
    ASSERT_EQ(window->VoucherList->Voucher(3)->EntryCount(), 1);
    EXPECT_EQ(list->RowCount(), 6) << "a hidden list is not refilled";

    list->cbxNaytaTositteet->click();
    QCoreApplication::processEvents();
    EXPECT_GT(list->height(), 0);
    EXPECT_TRUE(page->splTosite->handle(1)->isEnabled());
    ASSERT_EQ(list->RowCount(), 7);
    EXPECT_EQ(list->Cell(6, 0), QStringLiteral("3"));
    EXPECT_EQ(list->Cell(6, 5), QStringLiteral("Uusi myynti"));
}

} // namespace
