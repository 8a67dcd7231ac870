// The account matrix from the reports page alone, with a fake window and a report output
// that records what would be shown.
#include "../widgets/fakewindow.h"
#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/pm3error.h"
#include "matriisikirjat.h"
#include "reports/raporttiapu.h"
#include "reports/raporttisivu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// One snapshot taken during the output call itself: preview or print, the pages handed over,
// whether the print button was enabled at that moment, and whether the override cursor was the
// wait cursor.
struct TShown {
    bool preview;
    TRaporttiSivut pages;
    bool printEnabled;
    bool hourglass;
};

// Installed with TRaporttiapu::SetNayttaja in SetUp. Preview and Print each append one TShown, so
// shown.size() counts the calls and each entry records the page state while the report is on
// screen.
struct TRecordingOutput : TRaportinNayttaja {
    // Set by the fixture to read the page's print button. It must be set before any Record call,
    // because calling an empty std::function throws std::bad_function_call.
    std::function<bool()> printEnabled;
    std::vector<TShown> shown;
    void Record(bool preview, const TRaporttiSivut& pages)
    {
        // overrideCursor returns null when no override is active; the null check then leaves
        // hourglass false.
        const QCursor* cursor = QGuiApplication::overrideCursor();
        shown.push_back(
            {preview, pages, printEnabled(), cursor && cursor->shape() == Qt::WaitCursor});
    }
    void Preview(const TRaporttiSivut& pages) override { Record(true, pages); }
    void Print(const TRaporttiSivut& pages) override { Record(false, pages); }
};

class Matriisisivu : public ::testing::Test
{
protected:
    // The order matters here. The books are written, loaded and opened on a fiscal year before the
    // page is built on them. The recorder is installed before the menu calls, so any report shown
    // reaches it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(matriisi::WriteBooks(root));
        books = std::make_unique<TAvoimetKirjat>(root);
        books->LoadChart();
        books->OpenFiscalYear(matriisi::Practitioner, matriisi::Year);
        page = std::make_unique<TRaporttisivu>(*books, settings, window);
        output.printEnabled = [this] { return page->cmdPrinttaa->isEnabled(); };
        TRaporttiapu::SetNayttaja(&output);
        page->show();
        // The click and the choice are both sent for the same item. The first test expects the
        // heading TILIMATRIISI after them.
        page->MenuItemClicked(104);
        page->MenuItemChosen(104);
    }
    // Clears the installed output so nothing later reaches this fixture's recorder after the
    // fixture is destroyed.
    void TearDown() override { TRaporttiapu::SetNayttaja(nullptr); }

    QTemporaryDir dir;
    QString root;
    TNayttoasetukset settings;
    TFakeWindow window;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TRaporttisivu> page;
    TRecordingOutput output;
};

TEST_F(Matriisisivu, PrintShowsTheMatrixWithTheButtonOffMeanwhile)
{
    EXPECT_EQ(page->lblRaporttiotsikko->text(), QStringLiteral("TILIMATRIISI"));
    EXPECT_FALSE(page->pnlPrinttikuut->isVisible()) << "the matrix takes the whole year";
    ASSERT_TRUE(page->cmdPrinttaa->isEnabled());
    // Each pass clears the records, clears the progress log and sets the bar to 3. Each run is
    // therefore judged alone: the bar's return to 0 and the first progress entry both come from
    // this click.
    for (const bool preview : {true, false}) {
        SCOPED_TRACE(preview);
        page->cbxPreview->setChecked(preview);
        output.shown.clear();
        window.progress.clear();
        page->pbarRaportti->setValue(3);
        QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
        ASSERT_EQ(output.shown.size(), 1u);
        const TShown& shown = output.shown[0];
        EXPECT_EQ(shown.preview, preview);
        // The button is off while the report is shown and back on after the run, as checked below.
        EXPECT_FALSE(shown.printEnabled);
        EXPECT_FALSE(shown.hourglass) << "the user looks at the report with the normal pointer";
        EXPECT_EQ(shown.pages.Title, QStringLiteral("Tilimatriisi"));
        EXPECT_EQ(shown.pages.BandRows.size(), 5u);
        EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
        EXPECT_EQ(page->pbarRaportti->value(), 0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        ASSERT_FALSE(window.progress.isEmpty());
        EXPECT_EQ(window.progress[0].channel, 0);
        EXPECT_EQ(window.progress[0].count, 8) << "the year's entries";
    }
}

TEST_F(Matriisisivu, AFailedCollectionEndsTheRunAndGivesTheButtonBack)
{
    // Rewrites the year's entry file with one row that the collection cannot read, so the run must
    // throw.
    ASSERT_TRUE(WriteTestFile(
        root, matriisi::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"),
        TestFileLines(pkirja::Entry("0000101", "30x0", "20250115", "1,00", QStringLiteral("x")))));
    page->pbarRaportti->setValue(3);
    // Called directly rather than by a mouse click, so the thrown EPelmaroError propagates to
    // EXPECT_THROW.
    EXPECT_THROW(page->cmdPrinttaaClick(), EPelmaroError);
    // Even on failure nothing was shown, and the button, the progress bar and the cursor are all
    // restored.
    EXPECT_TRUE(output.shown.empty());
    EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
    EXPECT_EQ(page->pbarRaportti->value(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
