// The account view through the real main window: the section "Kirjaus", the page's item, an
// account clicked, a voucher saved on the voucher page and seen on return, a double click
// back to the voucher, and the print with the reports page's preview choice.
#include "../reports/tilinakymakirjat.h"
#include "../widgets/typekeys.h"
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "reports/raporttiapu.h"
#include "reports/raporttisivu.h"
#include "reports/tilinakymaruudukko.h"
#include "reports/tilinakymasivu.h"
#include "shell/main.h"
#include "shell/navigation.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Records every output instead of showing it; the bool is true for Preview and false for Print.
struct TRecordingOutput : TRaportinNayttaja {
    std::vector<std::pair<bool, TRaporttiSivut>> shown;
    void Preview(const TRaporttiSivut& pages) override { shown.emplace_back(true, pages); }
    void Print(const TRaporttiSivut& pages) override { shown.emplace_back(false, pages); }
};

// Type and Key send to whichever widget holds the focus, so they follow it as Tab moves from field
// to field.
void Type(const QString& text)
{
    TypeKeys(QApplication::focusWidget(), text);
}

void Key(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}

TEST(AccountViewThroughTheWindow, ANewVoucherAppearsOnReturnAndADoubleClickLeadsBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(tilinakyma::WriteBooks(dir.path() + QStringLiteral("/pm3data/")));
    TfrmMain window(dir.path());
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.Books().YearOpen());
    // The window's own output is kept so that TPalauta can restore it when the scope ends, even
    // after a failed ASSERT returns early.
    TRaportinNayttaja* installed = TRaporttiapu::Nayttaja();
    TRecordingOutput output;
    TRaporttiapu::SetNayttaja(&output);
    struct TPalauta {
        TRaportinNayttaja* n;
        ~TPalauta() { TRaporttiapu::SetNayttaja(n); }
    } palauta{installed};

    QTest::mouseClick(window.pnlMenu->Header(TNavigaatio::Kirjaus), Qt::LeftButton);
    QTest::mouseClick(window.pnlMenu->Item(TTilinakymasivu::Number), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), TTilinakymasivu::Number);
    auto* page = dynamic_cast<TTilinakymasivu*>(window.Page(TTilinakymasivu::Number));
    ASSERT_NE(page, nullptr);
    QListWidget* list = page->lbxTilinakyma;
    // The fixture books have three accounts in the list; clicking the first fills the grid with
    // the rows of account 3000.
    ASSERT_EQ(list->count(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    TTilinakymaRuudukko* grid = page->grdTilinakyma;
    ASSERT_EQ(grid->Rows(), tilinakyma::Account3000());

    // A new voucher on the voucher page, typed as a user types it.
    QTest::mouseClick(window.pnlMenu->Item(2), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), 2);
    auto* vouchers = dynamic_cast<TTositesivu*>(window.Page(2));
    ASSERT_NE(vouchers, nullptr);
    vouchers->edtTositenro->setFocus();
    // Return in the voucher-number field starts a new voucher, which is expected to get number 6
    // after the fixture's five.
    Key(Qt::Key_Return);
    ASSERT_EQ(vouchers->edtTositenro->text(), QStringLiteral("6"));
    Type(QStringLiteral("20.3.2025"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("3000"));
    Key(Qt::Key_Tab);
    Type(QStringLiteral("5"));
    // The save button has to be enabled by the typed date, account and amount before it can be
    // clicked.
    ASSERT_TRUE(vouchers->cmdPaivitaTosite->isEnabled());
    QTest::mouseClick(vouchers->cmdPaivitaTosite, Qt::LeftButton);

    QTest::mouseClick(window.pnlMenu->Item(TTilinakymasivu::Number), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), TTilinakymasivu::Number);
    // Coming back through the menu item must not reset the list to another account.
    EXPECT_EQ(list->currentRow(), 0) << "the list keeps its account within the section";
    // The new entry is expected in grid row 10, and row 13 shows the changed figure 2050,00.
    EXPECT_EQ(grid->Cell(10, 0), QStringLiteral("20.3.2025"));
    EXPECT_EQ(grid->Cell(10, 1), QStringLiteral("6"));
    EXPECT_EQ(grid->Cell(10, 2), QStringLiteral("5,00"));
    EXPECT_EQ(grid->Cell(13, 2), QStringLiteral("#2050,00"));

    // The print follows the reports page's preview choice.
    auto* reports = dynamic_cast<TRaporttisivu*>(window.Page(TfrmMain::ReportPage));
    ASSERT_NE(reports, nullptr);
    // The account view's print reads the reports page's preview box, so unticking it sends the
    // pages to Print.
    reports->cbxPreview->setChecked(false);
    QTest::mouseClick(page->cmdPrintTilinakyma, Qt::LeftButton);
    ASSERT_EQ(output.shown.size(), 1u);
    EXPECT_FALSE(output.shown[0].first) << "straight to the printer";
    EXPECT_TRUE(output.shown[0].second.PageTexts(0).contains(QStringLiteral("2050,00")));

    const QModelIndex entry = grid->model()->index(9, 0);
    // A single click selects the entry before the double click, which opens voucher 6 on the
    // voucher page.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(entry).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(entry).center());
    EXPECT_EQ(window.ShownPage(), 2);
    EXPECT_EQ(vouchers->edtTositenro->text(), QStringLiteral("6"));
}

} // namespace
