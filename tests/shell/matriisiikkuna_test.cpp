// The account matrix through the real main window: menu item, print button, the report
// shown and the page's bar back at rest.
#include "../reports/matriisikirjat.h"
#include "core/avoimetkirjat.h"
#include "reports/raporttiapu.h"
#include "reports/raporttisivu.h"
#include "shell/main.h"
#include "shell/navigation.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Takes the place of the report output, so the test receives the pages the print button produces.
// A direct print with no preview first counts as a failure.
struct TRecordingOutput : TRaportinNayttaja {
    std::vector<TRaporttiSivut> previews;
    void Preview(const TRaporttiSivut& pages) override { previews.push_back(pages); }
    void Print(const TRaporttiSivut&) override { ADD_FAILURE() << "printed without preview"; }
};

TEST(MatrixThroughTheWindow, TheMenuItemRunsTheMatrixOfTheOpenYear)
{
    QTemporaryDir dir;
    ASSERT_TRUE(matriisi::WriteBooks(dir.path() + QStringLiteral("/pm3data/"), true));
    TfrmMain window(dir.path());
    window.show();
    ASSERT_TRUE(window.Books().YearOpen());
    // The output installed before is kept and put back by TPalauta's destructor. Later tests then
    // get the usual output even when an ASSERT below returns early.
    TRaportinNayttaja* installed = TRaporttiapu::Nayttaja();
    TRecordingOutput output;
    TRaporttiapu::SetNayttaja(&output);
    struct TPalauta {
        TRaportinNayttaja* n;
        ~TPalauta() { TRaporttiapu::SetNayttaja(n); }
    } palauta{installed};

    // Clicking the Raportit header first expands that section, so item 104 can take the click.
    QTest::mouseClick(window.pnlMenu->Header(TNavigaatio::Raportit), Qt::LeftButton);
    QTest::mouseClick(window.pnlMenu->Item(104), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), TfrmMain::ReportPage);
    auto* page = dynamic_cast<TRaporttisivu*>(window.Page(TfrmMain::ReportPage));
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);

    ASSERT_EQ(output.previews.size(), 1u);
    const TRaporttiSivut& pages = output.previews[0];
    EXPECT_TRUE(pages.Landscape);
    const QStringList texts = pages.PageTexts(0);
    for (const char* expected :
         {"TILIMATRIISI", "Toiminimi Ääkkönen", "Tilikausi 1.1.2025 - 30.6.2026", "Joulu",
          "Yhteensä", "2310,50", "178,83"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // After the run the bar is back at 0, while its maximum stays at the 11 steps the report took.
    EXPECT_EQ(page->pbarRaportti->value(), 0);
    EXPECT_EQ(page->pbarRaportti->maximum(), 11) << "the collection's entries went to the bar";
    EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
}

} // namespace
