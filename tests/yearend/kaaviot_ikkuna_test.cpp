// Both charts in the real window, "Graafit" → "Tuloskehitys" and "Tiliryhmät": drawn on
// every click with the menu usable afterwards.
#include "yearend/kaavio_fixture.h"

#include "core/avoimetkirjat.h"
#include "core/tositteet.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "yearend/ryhmapylvassivu.h"
#include "yearend/tuloskayrasivu.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Drives the real main window by mouse. The pages are reached by their menu item indexes 5 and 10,
// and those indexes also identify the shown page.
TEST(KaaviotIkkunassa, EachChartIsDrawnFromItsMenuItem)
{
    TKaavioFixture files;
    // The entries use yyyyMMdd dates. This gives one January amount on 3000 and one February
    // amount on 4000, before any chart is drawn.
    files.WriteEntries({{"20250115", "3000", "1000,00"}, {"20250210", "4000", "300,00"}});
    TfrmMain window(files.Folder);
    window.show();
    ASSERT_EQ(window.Books().CurrentYear(), TTositeFixture::Year);
    window.OpenMenuSection(TNavigaatio::Graafit);

    QTest::mouseClick(window.pnlMenu->Item(5), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), 5);
    // The page at index 5 must be the window's own tsTuloskayra object, so the label checks below
    // read the page that is actually shown.
    EXPECT_EQ(window.Page(5), window.tsTuloskayra);
    ASSERT_FALSE(window.tsTuloskayra->Image().isNull());
    EXPECT_EQ(window.tsTuloskayra->lblTulosYlin->text(), QStringLiteral("1000,00"));
    EXPECT_TRUE(window.pnlMenu->Header(TNavigaatio::Graafit)->isEnabled());

    QTest::mouseClick(window.pnlMenu->Item(10), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), 10);
    ASSERT_FALSE(window.tsTiliryhmagraafi->Image().isNull());
    EXPECT_EQ(window.tsTiliryhmagraafi->Bars().Totals[0], 1000);
    // Checks the Raportit header, not only the opened Graafit section. Drawing the bars must leave
    // the other menu sections enabled too.
    EXPECT_TRUE(window.pnlMenu->Header(TNavigaatio::Raportit)->isEnabled());

    // Back on the curves, a voucher is saved; the bars drawn again have it.
    QTest::mouseClick(window.pnlMenu->Item(5), Qt::LeftButton);
    // SaveVoucher takes the display date form d.M.yyyy, unlike the yyyyMMdd form in the entry
    // file. It saves onto the number that NewVoucher handed out.
    const int number = window.Books().VoucherList()->NewVoucher();
    window.Books().SaveVoucher(number, {{QStringLiteral("5.3.2025"), QStringLiteral("3000"),
                                         QStringLiteral("C"), QStringLiteral("500,00")}});
    // No menu click happens between the save and this check. The curve page that is already shown
    // must redraw from the saved voucher by itself.
    EXPECT_EQ(window.tsTuloskayra->lblTulosYlin->text(), QStringLiteral("1200,00"));
    QTest::mouseClick(window.pnlMenu->Item(10), Qt::LeftButton);
    // The same account 3000 gains 500, so the first bar goes from 1000 to 1500. It does so only
    // because the click redraws the bars from the current books.
    EXPECT_EQ(window.tsTiliryhmagraafi->Bars().Totals[0], 1500);
    EXPECT_TRUE(window.pnlMenu->Header(TNavigaatio::Graafit)->isEnabled());
}

} // namespace
