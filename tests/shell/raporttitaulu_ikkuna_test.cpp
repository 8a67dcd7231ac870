// The table of reports in the real main window: each row's menu item stands in its section
// with its caption and shows the row's page, and the bars its channels name are on that page.
#include "../reports/pkirjakirjat.h"
#include "core/avoimetkirjat.h"
#include "reports/raportinedistyminen.h"
#include "reports/raporttisivu.h"
#include "reports/raporttitaulu.h"
#include "shell/main.h"
#include "shell/navigation.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

TEST(ReportTableInTheWindow, EveryRowHasItsMenuItemItsPageAndItsBars)
{
    QTemporaryDir dir;
    ASSERT_TRUE(pkirja::WriteBooks(dir.path() + QStringLiteral("/pm3data/")));
    TfrmMain window(dir.path());
    window.show();
    ASSERT_TRUE(window.Books().YearOpen());
    // The reports table and the main window have to agree on which page number is the reports
    // page, or rows pointing there would land elsewhere.
    ASSERT_EQ(TRaporttitaulu::ReportPage, TfrmMain::ReportPage);
    TNavigaatio* menu = window.pnlMenu;
    auto* reports = dynamic_cast<TRaporttisivu*>(window.Page(TfrmMain::ReportPage));
    ASSERT_NE(reports, nullptr);

    for (const TRaporttirivi& row : TRaporttitaulu::Rows()) {
        // Every failure inside the loop is labelled with the row's export code.
        SCOPED_TRACE(row.ExportCode);
        QWidget* page = window.Page(row.Page);
        ASSERT_NE(page, nullptr);
        // Each progress channel names a bar that has to exist on the row's page; a channel that
        // appends text also needs the shared progress memo there.
        for (const TProgressChannel& channel : row.Progress) {
            EXPECT_NE(page->findChild<QProgressBar*>(QLatin1String(channel.BarName)), nullptr)
                << channel.BarName;
            if (channel.AppendsText)
                EXPECT_NE(page->findChild<QWidget*>(
                              QLatin1String(TRaportinEdistyminen::ProgressMemoName)),
                          nullptr);
        }
        // Rows without an item name have no menu item, so only their page and bars are checked.
        if (!row.ItemName)
            continue;
        QWidget* item = menu->Item(row.Code);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), QLatin1String(row.ItemName));
        EXPECT_TRUE(menu->SectionPanel(row.Section)->isAncestorOf(item));
        QStringList captions;
        for (const QLabel* caption : menu->Captions(row.Code))
            captions.append(caption->text());
        // The labels under the item, joined with newlines, must match the row's caption exactly.
        EXPECT_EQ(captions.join(QLatin1Char('\n')), QString::fromUtf8(row.Caption));

        // The header toggles its section, so it is clicked only while the section is closed.
        if (!menu->IsExpanded(row.Section)) // a second click closes it
            QTest::mouseClick(menu->Header(row.Section), Qt::LeftButton);
        ASSERT_TRUE(menu->IsExpanded(row.Section));
        QTest::mouseClick(item, Qt::LeftButton);
        EXPECT_EQ(window.ShownPage(), row.Page);
        if (row.Page == TfrmMain::ReportPage) {
            EXPECT_EQ(reports->lblRaporttiotsikko->text(), QString::fromUtf8(row.Title));
            // The print button carries the row's code in its "tag" property, which tells the
            // report run which report to make.
            EXPECT_EQ(reports->cmdPrinttaa->property("tag").toInt(), row.Code);
        }
    }
}

} // namespace
