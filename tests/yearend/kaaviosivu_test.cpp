// The chart pages alone: the run with its progress channel and headers, the peaks, the
// redraw at a new size, the rebuild when the books change, and saving as PNG and PDF.
#include "widgets/fakewindow.h"
#include "yearend/kaavio_fixture.h"

#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/tositteet.h"
#include "yearend/ryhmapylvassivu.h"
#include "yearend/tuloskayrasivu.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// The fake window records the progress each page reports and whether headers are on; Open builds
// the books anew for each test.
struct KaavioSivu : ::testing::Test {
    TKaavioFixture files;
    TFakeWindow window;
    TNayttoasetukset settings;
    std::unique_ptr<TAvoimetKirjat> books;

    void Open(const std::vector<TKaavioFixture::Entry>& entries)
    {
        files.WriteEntries(entries);
        books = std::make_unique<TAvoimetKirjat>(files.Root);
        books->OpenFiscalYear(TTositeFixture::Practitioner, TTositeFixture::Year);
    }
    // The page is made on the current books, so Open must run first; waiting until the window is
    // exposed lets resizes and paints reach it before the checks.
    template <typename Page> std::unique_ptr<Page> Shown()
    {
        auto page = std::make_unique<Page>(*books, settings, window);
        page->resize(800, 500);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        return page;
    }
    // The progress the page reported on its channel: the count, then one step per entry.
    QList<int> Counts(int channel) const
    {
        QList<int> counts;
        for (const auto& step : window.progress)
            if (step.channel == channel)
                counts << step.count;
        return counts;
    }
};

TEST_F(KaavioSivu, TheCurvesRunWithTheirProgressAndShowThePeaks)
{
    Open({{"20250115", "3000", "1000,00"}, {"20250210", "4000", "1300,00"}});
    auto page = Shown<TTuloskayrasivu>();
    // Nothing is drawn until the page's own menu item is chosen.
    EXPECT_TRUE(page->Image().isNull());
    page->MenuItemChosen(TTuloskayrasivu::Number);
    EXPECT_EQ(Counts(5), (QList<int>{2, 0, 0}));
    EXPECT_TRUE(window.headersOn);
    EXPECT_TRUE(page->pBar->isHidden());
    EXPECT_FALSE(page->pnlTuloskayraHuiput->isHidden());
    EXPECT_EQ(page->Image().size(), page->img->size());
    // January's 1000 is the highest result, and February's 1300 of kind 1 takes it to 1000 - 1300
    // = -300, the lowest; without asset entries the assets stay at 0.
    EXPECT_EQ(page->lblTulosYlin->text(), QStringLiteral("1000,00"));
    EXPECT_EQ(page->lblTulosAlin->text(), QStringLiteral("-300,00"));
    EXPECT_FALSE(page->lblTulosAlin->isHidden());
    EXPECT_FALSE(page->lblTulospohjaOts->isHidden());
    EXPECT_EQ(page->lblOmaisuusYlin->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(page->lblOmaisuusAlin->isHidden()) << "a bottom of 0 is not shown";
    EXPECT_TRUE(page->lblOmaisuusPohjaOts->isHidden());
    EXPECT_EQ(page->Curves().Stop, QStringLiteral("202502"));

    // A bigger window draws the chart again at the image's new size.
    page->resize(1000, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->Image().size(), page->img->size());
    EXPECT_GT(page->Image().width(), 800 - 100);

    // A saved voucher shows at once while the page is shown.
    const int number = books->VoucherList()->NewVoucher();
    // A 2000 sale in March lifts the result from -300 to 1700 and moves the stop to March, without
    // choosing the menu item again.
    books->SaveVoucher(number, {{QStringLiteral("5.3.2025"), QStringLiteral("3000"),
                                 QStringLiteral("C"), QStringLiteral("2000,00")}});
    EXPECT_EQ(page->lblTulosYlin->text(), QStringLiteral("1700,00"));
    EXPECT_EQ(page->Curves().Stop, QStringLiteral("202503"));
    // Hidden, the page drops its chart until it is chosen again.
    page->hide();
    books->DeleteVoucher(number);
    EXPECT_TRUE(page->Image().isNull());
    EXPECT_FALSE(page->cmdTallennaPng->isEnabled());
}

// An entry dated before the year (a hand-edited date) no longer blanks the curves: it is left
// out, the page says so, and the year's entries are drawn.
TEST_F(KaavioSivu, AnEntryOutsideTheYearIsLeftOutAndTold)
{
    Open({{"20250115", "3000", "1000,00"}, {"20241231", "3000", "5,00"}});
    auto page = Shown<TTuloskayrasivu>();
    page->MenuItemChosen(TTuloskayrasivu::Number);
    // The 5,00 dated before the year is left out, so the top stays 1000 and the stop January.
    EXPECT_EQ(page->lblTulosYlin->text(), QStringLiteral("1000,00"));
    EXPECT_EQ(page->Curves().Stop, QStringLiteral("202501"));
    EXPECT_FALSE(page->lblTuloskayraPois->isHidden());
    EXPECT_EQ(page->lblTuloskayraPois->text(), LeftOutMessage(1));

    // The page goes before Open replaces the books it was made on.
    page.reset();
    Open({{"20250115", "3000", "1000,00"}});
    page = Shown<TTuloskayrasivu>();
    page->MenuItemChosen(TTuloskayrasivu::Number);
    EXPECT_TRUE(page->lblTuloskayraPois->isHidden());
}

TEST_F(KaavioSivu, AFailingRunKeepsTheMenuAndDrawsNothing)
{
    // An account that is not a number makes the run throw.
    Open({{"20250115", "30x0", "1000,00"}});
    auto page = Shown<TTuloskayrasivu>();
    page->MenuItemChosen(TTuloskayrasivu::Number);
    EXPECT_TRUE(window.headersOn);
    EXPECT_TRUE(page->Image().isNull());
    EXPECT_TRUE(page->pBar->isHidden());
    // The image widget stays in place even though no image is drawn.
    EXPECT_FALSE(page->img->isHidden());
}

TEST_F(KaavioSivu, TheBarsRunOnTheirOwnChannel)
{
    Open({{"20250115", "3000", "1000,00"}, {"20250210", "4000", "1300,00"}});
    auto page = Shown<TRyhmapylvassivu>();
    // The curve page's number is ignored by this page.
    page->MenuItemChosen(TTuloskayrasivu::Number);
    EXPECT_TRUE(page->Image().isNull()) << "another page's item";
    page->MenuItemChosen(TRyhmapylvassivu::Number);
    EXPECT_EQ(Counts(6), (QList<int>{2, 0, 0}));
    EXPECT_TRUE(Counts(5).isEmpty());
    EXPECT_TRUE(window.headersOn);
    ASSERT_FALSE(page->Image().isNull());
    EXPECT_EQ(page->Bars().Names.mid(0, 2),
              (QStringList{QStringLiteral("Liikevaihto"), QStringLiteral("Kulut")}));
    // Account 4000's 1300 sums into the second group.
    EXPECT_EQ(page->Bars().Totals[1], 1300);
    // The first bar stands from x 58 in the colour of revenues.
    const QImage& image = page->Image();
    const int y = image.height() - 10;
    // Ten pixels above the bottom lies inside the first bar, which starts at x 58.
    EXPECT_EQ(image.pixelColor(60, y), PylvaanVari(settings, 0));
}

TEST_F(KaavioSivu, EachChartSavesAsPngAndPdf)
{
    Open({{"20250115", "3000", "1000,00"}});
    auto page = Shown<TTuloskayrasivu>();
    QTemporaryDir out;
    QString asked;
    // Replaces the file dialog; the page adds .png or .pdf to the name returned.
    page->AskFileName = [&](const QString& caption, const QString&) {
        asked = caption;
        return out.filePath(QStringLiteral("kayra"));
    };
    page->MenuItemChosen(TTuloskayrasivu::Number);
    ASSERT_TRUE(page->cmdTallennaPng->isEnabled());
    QTest::mouseClick(page->cmdTallennaPng, Qt::LeftButton);
    EXPECT_EQ(asked, QStringLiteral("Tallenna kaavio PNG-kuvana"));
    const QImage saved(out.filePath(QStringLiteral("kayra.png")));
    EXPECT_EQ(saved.size(), page->Image().size());
    // Compared in one format, since the file may load in another than the image is held in.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              page->Image().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(page->lblKaavioMsg->text().startsWith(QStringLiteral("Kaavio tallennettu")));

    QTest::mouseClick(page->cmdTallennaPdf, Qt::LeftButton);
    QFile pdf(out.filePath(QStringLiteral("kayra.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    // A folder that does not exist makes the save fail with a message on the page.
    page->AskFileName = [&](const QString&, const QString&) {
        return out.filePath(QStringLiteral("puuttuu/kayra.png"));
    };
    QTest::mouseClick(page->cmdTallennaPng, Qt::LeftButton);
    EXPECT_TRUE(page->lblKaavioMsg->text().startsWith(QStringLiteral("Kaavion tallennus ei")));
    page->AskFileName = [&](const QString&, const QString&) { return QString(); };
    QTest::mouseClick(page->cmdTallennaPdf, Qt::LeftButton);
    EXPECT_TRUE(page->lblKaavioMsg->text().startsWith(QStringLiteral("Kaavion tallennus ei")))
        << "a cancelled dialog saves nothing";
}

} // namespace
