// The statement import page in the real main window, driven by keyboard: a statement chosen,
// accounts typed and picked, lines ticked, the ticked lines booked as vouchers that the
// voucher list and the journal's rows follow; a file whose balances do not agree or that
// cannot be read says so in red.
#include "bookkeeping/tosite_fixture.h"

#include "bookkeeping/tilioteruudukko.h"
#include "bookkeeping/tiliotesivu.h"
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "core/recordfilecache.h"
#include "core/tositteet.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "widgets/pagemessage.h"
#include "widgets/typekeys.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using Col = TTilioteruudukko::Column;

struct TiliotesivuIkkunassa : ::testing::Test {
    TTositeFixture files;
    std::unique_ptr<TfrmMain> window;

    void SetUp() override { TRecordFileCache::Instance().DropAll(); }
    void TearDown() override
    {
        window.reset();
        TRecordFileCache::Instance().DropAll();
    }
    void Start()
    {
        window = std::make_unique<TfrmMain>(files.Folder);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->OpenMenuSection(TNavigaatio::Kirjaus);
        QWidget* entry = window->pnlMenu->Item(TTiliotesivu::Number);
        ASSERT_TRUE(entry && entry->isEnabled());
        QTest::mouseClick(entry, Qt::LeftButton);
        ASSERT_EQ(window->ShownPage(), TTiliotesivu::Number);
    }
    TTiliotesivu& Page() const
    {
        return *static_cast<TTiliotesivu*>(window->Page(TTiliotesivu::Number));
    }
    // A statement of the fixture moved into the fixture's year.
    QString Statement(const char* name, const QList<QPair<QByteArray, QByteArray>>& moves)
    {
        QFile in(QStringLiteral(PM3_FIXTURES "/tiliote/") + QLatin1String(name));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        for (const auto& [from, to] : moves)
            bytes.replace(from, to);
        const QString path = files.Folder + QLatin1String(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    // The editor commits its text queued: the events run as the event loop would run them.
    static void Key(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    }
    // Each key to the widget that has the focus then: the first opens the cell's editor.
    static void Type(const QString& text)
    {
        for (const QChar c : text)
            TypeKeys(QApplication::focusWidget(), QString(c));
    }
    QString Cell(int row, int column) const { return Page().grdTiliote->item(row, column)->text(); }
};

TEST_F(TiliotesivuIkkunassa, LinesBookedByKeyboardBecomeVouchersOfTheJournal)
{
    Start();
    Page().OpenStatement(Statement("camt053_001_02.xml", {{"2026-", "2025-"}}));
    TTilioteruudukko* grid = Page().grdTiliote;
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_TRUE(Page().lblTiliotetili->text().contains(u"FI2112345600000785"));
    EXPECT_EQ(Page().lblTiliotesaldot->palette().color(QPalette::WindowText) == PageMessageRed,
              false);
    EXPECT_EQ(Cell(0, Col::ColStatus), u"uusi");
    EXPECT_FALSE(Page().cmdKirjaaValitut->isEnabled());
    ASSERT_EQ(QApplication::focusWidget(), grid);
    ASSERT_EQ(grid->currentColumn(), Col::ColAccount);

    // Money in: the account typed, the VAT account picked from the list with F4.
    Type(QStringLiteral("3000"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(0, Col::ColAccountName), u"Myynti");
    EXPECT_EQ(grid->item(0, Col::ColBook)->checkState(), Qt::Checked);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_F4);
    ASSERT_TRUE(grid->Picker()->isVisible());
    grid->Picker()->keyboardSearch(QStringLiteral("2935"));
    Key(Qt::Key_Return);
    EXPECT_FALSE(grid->Picker()->isVisible());
    EXPECT_EQ(Cell(0, Col::ColVatAccount), u"2935");
    EXPECT_EQ(Cell(0, Col::ColVatPercent), u"25,5");

    // Money out: the purchase VAT account, then the account.
    Key(Qt::Key_Down);
    Type(QStringLiteral("2940"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Left);
    Key(Qt::Key_Left);
    Type(QStringLiteral("4000"));
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(1, Col::ColStatus), u"uusi");

    // A line ticked without an account says so, and is ticked out again.
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(2, Col::ColStatus), u"uusi: Valitse tili");
    Key(Qt::Key_Space);
    EXPECT_EQ(grid->item(2, Col::ColBook)->checkState(), Qt::Unchecked);

    ASSERT_TRUE(Page().cmdKirjaaValitut->isEnabled());
    Key(Qt::Key_Return);
    EXPECT_EQ(Page().lblTilioteMsg->text(), u"Kirjattu 2 tositetta: 1 - 2.");
    EXPECT_EQ(Cell(0, Col::ColStatus), u"kirjattu tositteeksi 1");
    EXPECT_EQ(Cell(1, Col::ColStatus), u"kirjattu tositteeksi 2");
    EXPECT_EQ(Cell(2, Col::ColStatus), u"uusi");

    TAvoimetKirjat& books = window->Books();
    EXPECT_EQ(books.VoucherList()->VoucherCount(), 2);
    const auto entries = books.OpenYearEntries();
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[0].Account, u"3000");
    EXPECT_EQ((*entries)[0].Amount, u"197,61");
    EXPECT_EQ((*entries)[1].Amount, u"50,39");
    EXPECT_EQ((*entries)[2].Account, u"4000");
    EXPECT_EQ((*entries)[2].Amount, u"51,43");
    EXPECT_EQ((*entries)[3].Amount, u"11,32");
    EXPECT_TRUE((*entries)[2].Description.startsWith(QString::fromUtf8("Kahvila Pöllö Oy")));
}

// A new voucher typed on the voucher page and left unsaved has the number the import takes:
// the typed rows move on to the next number, and saving them leaves the booked ones alone.
TEST_F(TiliotesivuIkkunassa, ANewVoucherLeftOnTheVoucherPageMovesPastTheBookedOnes)
{
    Start();
    window->OpenMenuSection(TNavigaatio::Kirjaus);
    QTest::mouseClick(window->pnlMenu->Item(2), Qt::LeftButton);
    TTositesivu& vouchers = *window->tsTosite;
    vouchers.edtTositenro->setFocus();
    Key(Qt::Key_Return);
    ASSERT_EQ(vouchers.edtTositenro->text(), u"1");
    Type(QStringLiteral("20.12.2025"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("4000"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("10"));
    ASSERT_TRUE(vouchers.HasUnsavedInput());

    window->OpenMenuSection(TNavigaatio::Kirjaus);
    QTest::mouseClick(window->pnlMenu->Item(TTiliotesivu::Number), Qt::LeftButton);
    Page().OpenStatement(Statement("tito.txt", {{"2612", "2512"}, {"261130", "251130"}}));
    Type(QStringLiteral("3000"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Down);
    Type(QStringLiteral("4000"));
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    ASSERT_EQ(Page().lblTilioteMsg->text(), u"Kirjattu 2 tositetta: 1 - 2.");

    EXPECT_EQ(vouchers.edtTositenro->text(), u"3");
    EXPECT_EQ(vouchers.lblTositeMsg->text(),
              u"Tositteet 1 - 2 kirjattiin tiliotteelta: tämä tosite on nyt numero 3.");
    ASSERT_TRUE(vouchers.cmdPaivitaTosite->isEnabled());
    QTest::mouseClick(vouchers.cmdPaivitaTosite, Qt::LeftButton);
    TAvoimetKirjat& books = window->Books();
    ASSERT_EQ(books.VoucherList()->VoucherCount(), 3);
    EXPECT_EQ(books.VoucherList()->VoucherRows(1).front().Account, u"3000");
    EXPECT_EQ(books.VoucherList()->VoucherRows(2).front().Account, u"4000");
    EXPECT_EQ(books.VoucherList()->VoucherRows(3).front().Amount, u"10,00");
}

TEST_F(TiliotesivuIkkunassa, BalancesThatDoNotAgreeAndBadFilesAreShownInRed)
{
    Start();
    Page().OpenStatement(
        Statement("tito_vaarat_saldot.txt", {{"2612", "2512"}, {"261130", "251130"}}));
    EXPECT_EQ(Page().grdTiliote->rowCount(), 5);
    EXPECT_TRUE(
        Page().lblTiliotesaldot->text().startsWith(QString::fromUtf8("Saldot eivät täsmää")));
    EXPECT_EQ(Page().lblTiliotesaldot->palette().color(QPalette::WindowText), PageMessageRed);

    Page().OpenStatement(Statement("tito.txt", {{"+000000000000024800", "+00000000000002480X"}}));
    EXPECT_EQ(Page().grdTiliote->rowCount(), 0);
    EXPECT_TRUE(Page().lblTilioteMsg->text().contains(QString::fromUtf8("rivillä 2")));
    EXPECT_EQ(Page().lblTilioteMsg->palette().color(QPalette::WindowText), PageMessageRed);
    EXPECT_FALSE(Page().cmdKirjaaValitut->isEnabled());
}

} // namespace
