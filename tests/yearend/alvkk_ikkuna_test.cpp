// The VAT statement in the real window: "ALV" -> "Kk-ilmoitus", a month chosen from the list
// with the keyboard.
#include "reports/alv_fixture.h"

#include "core/avoimetkirjat.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "yearend/alvkksivu.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Opens the VAT section of the main window, picks the monthly statement page from the menu, and
// chooses a month with the keyboard.
TEST(AlvIkkunassa, MonthStatementFromTheMenu)
{
    TAlvFixture files;
    files.WriteMainYear();
    TfrmMain window(files.Folder);
    window.show();
    ASSERT_EQ(window.Books().CurrentYear(), TAlvFixture::Year);
    // The year must be in VAT mode before the VAT section is used.
    ASSERT_TRUE(window.Books().VatMode());
    window.OpenMenuSection(TNavigaatio::Alv);
    QTest::mouseClick(window.pnlMenu->Item(TALVkksivu::Number), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), TALVkksivu::Number);
    // qobject_cast returns null if the shown page is of some other type, so the next assert stops
    // the test there.
    auto* page = qobject_cast<TALVkksivu*>(window.Page(TALVkksivu::Number));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->grdALV->rowCount(), 14);
    EXPECT_TRUE(window.pnlMenu->Header(TNavigaatio::Alv)->isEnabled());

    // Two Down presses end at index 1, so the list starts with no month chosen.
    QTest::keyClick(page->cmbALVkk, Qt::Key_Down);
    QTest::keyClick(page->cmbALVkk, Qt::Key_Down);
    EXPECT_EQ(page->cmbALVkk->currentIndex(), 1);
    // These are the same figures the page shows for index 1 when used on its own.
    EXPECT_EQ(page->lblNegALVkk->text(), QStringLiteral("-500,00"));
    EXPECT_EQ(page->lblMakALVkk->text(), QStringLiteral("200,00"));
}

} // namespace
