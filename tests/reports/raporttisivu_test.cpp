// The reports page alone, on the fixture year, with a fake window and a report output that
// records what would be shown.
#include "../widgets/fakewindow.h"
#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "pkirjakirjat.h"
#include "reports/okdlg.h"
#include "reports/raporttiapu.h"
#include "reports/raporttisivu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// One record per report that reached the output: preview is true when it came through Preview and
// false through Print, and printEnabled is read at that moment, so a test can tell whether the
// button was off while the report ran.
struct TShownReport {
    bool preview;
    TRaporttiSivut pages;
    bool printEnabled; // cmdPrinttaa while the report was shown
};

// Installed by Open through TRaporttiapu::SetNayttaja. Both overrides call printEnabled
// unconditionally, so it must be set before any report is shown; an empty std::function would
// throw std::bad_function_call.
struct TRecordingOutput : TRaportinNayttaja {
    std::function<bool()> printEnabled;
    std::vector<TShownReport> shown;
    void Preview(const TRaporttiSivut& pages) override
    {
        shown.push_back({true, pages, printEnabled()});
    }
    void Print(const TRaporttiSivut& pages) override
    {
        shown.push_back({false, pages, printEnabled()});
    }
};

// Keeps every ShowVoucher request in order, so a test can check both the voucher number and the
// message the page asked the window to show.
struct TReportWindow : TFakeWindow {
    QList<QPair<int, QString>> vouchers;
    void ShowVoucher(int number, const QString& message) override
    {
        vouchers.append({number, message});
    }
};

class Raporttisivu : public ::testing::Test
{
protected:
    // The order matters: the books are written, the chart is loaded and the year is opened before
    // the page is built on them. missingAccount is passed to WriteBooks; only the deleted-account
    // test sets it.
    void Open(bool missingAccount = false)
    {
        ASSERT_TRUE(dir.isValid());
        const QString root = dir.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(pkirja::WriteBooks(root, missingAccount));
        books = std::make_unique<TAvoimetKirjat>(root);
        books->LoadChart();
        books->OpenFiscalYear(pkirja::Practitioner, pkirja::Year);
        page = std::make_unique<TRaporttisivu>(*books, settings, window);
        // Replacing RunDialog keeps a notice from opening a modal dialog that would block the
        // test; each notice is kept as "title|message" instead.
        page->RunDialog = [this](TfrmOkDlg& dialog) {
            notices.append(dialog.windowTitle() + QLatin1Char('|') +
                           dialog.mmoViesti->toPlainText());
        };
        // This must come after the page exists, because the lambda dereferences page each time a
        // report is shown.
        output.printEnabled = [this] { return page->cmdPrinttaa->isEnabled(); };
        // The output is process-wide; TearDown sets it back to nullptr so that no later test
        // reaches this fixture's destroyed recorder.
        TRaporttiapu::SetNayttaja(&output);
        page->show();
    }
    void TearDown() override { TRaporttiapu::SetNayttaja(nullptr); }

    // Both calls are made, clicked first and then chosen, so the page goes through both steps for
    // the item.
    void Choose(int code)
    {
        page->MenuItemClicked(code);
        page->MenuItemChosen(code);
    }
    // Clicks at a fixed point near the top-left corner rather than at the widget's centre, which
    // is where QTest clicks by default.
    void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 8)); }
    // Month(3) is cbxKK[2], which the first test shows is labelled "03 / 2025".
    QCheckBox* Month(int month) { return page->cbxKK[month - 1]; } // fiscal year from January

    // Members are destroyed in reverse order, so page goes before books, window and settings,
    // which it was built on.
    QTemporaryDir dir;
    TNayttoasetukset settings;
    TReportWindow window;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TRaporttisivu> page;
    TRecordingOutput output;
    QStringList notices;
};

// For a twelve-month year, boxes 0 to 11 are visible with the tag yyyymm, so box 2 is 202503, and
// the rest are hidden with tag 0. The bar is 12 * 16 - 3 = 189 pixels high.
TEST_F(Raporttisivu, MonthBoxesFollowTheOpenedYear)
{
    Open();
    for (int i = 0; i < TRaporttisivu::MonthBoxCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(page->cbxKK[i]->isVisible(), i < 12);
        EXPECT_EQ(page->cbxKK[i]->property("tag").toInt(), i < 12 ? 202501 + i : 0);
    }
    EXPECT_EQ(page->cbxKK[2]->text(), QStringLiteral("03 / 2025"));
    EXPECT_EQ(page->pbarRaportti->height(), 12 * 16 - 3);

    // Another year of six months: new boxes, unchecked.
    Choose(101);
    Click(Month(3));
    ASSERT_TRUE(Month(3)->isChecked());
    ASSERT_TRUE(WriteTestFile(
        dir.path() + QStringLiteral("/pm3data/"),
        pkirja::Practitioner + QStringLiteral("/2026/tilikausi.pm3"),
        TestFileLines({"[TILIKAUSI]", "alkupvm=20260101", "loppupvm=20260630", "lukitus=0"})));
    // The year is opened on the books alone, not through the page. The test expects the page to
    // follow anyway: six visible boxes for 20260101 to 20260630, cbxKK[6] hidden, and the March
    // box relabelled and unchecked.
    books->OpenFiscalYear(pkirja::Practitioner, 2026);
    EXPECT_FALSE(Month(3)->isChecked());
    EXPECT_EQ(Month(3)->text(), QStringLiteral("03 / 2026"));
    EXPECT_TRUE(page->cbxKK[5]->isVisible());
    EXPECT_FALSE(page->cbxKK[6]->isVisible());
}

// Print is enabled when at least one month is checked or the whole period is ticked. Ticking the
// whole period disables the boxes but leaves their marks, and unticking it brings them back as
// they were.
TEST_F(Raporttisivu, WholePeriodDisablesTheMonthBoxesButKeepsTheirMarks)
{
    Open();
    Choose(101);
    EXPECT_FALSE(page->cmdPrinttaa->isEnabled()) << "nothing chosen yet";
    Click(Month(3));
    EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
    Click(page->cbxKokoTilikausi);
    EXPECT_FALSE(Month(3)->isEnabled());
    EXPECT_TRUE(Month(3)->isChecked());
    EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
    Click(Month(3)); // disabled: no change
    EXPECT_TRUE(Month(3)->isChecked());
    Click(page->cbxKokoTilikausi);
    EXPECT_TRUE(Month(3)->isEnabled());
    EXPECT_TRUE(Month(3)->isChecked());
    EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
    Click(Month(3));
    EXPECT_FALSE(page->cmdPrinttaa->isEnabled()) << "no month left";
}

// Each case gives the menu code, whether the whole period is used, the checked months, preview or
// print, the page count expected and the title. Code 105, the chart, is the only title without a
// year.
TEST_F(Raporttisivu, PrintRunsTheChosenReportWithTheButtonOffMeanwhile)
{
    Open();
    const struct {
        int code;
        bool whole;
        QList<int> months;
        bool preview;
        int pages;
        const char* title;
    } cases[] = {
        {101, false, {3, 4, 5}, true, 2, "Päiväkirja / 2025"},
        {101, true, {}, false, 2, "Päiväkirja / 2025"},
        {102, false, {4}, true, 1, "Pääkirja / 2025"},
        {102, true, {}, true, 2, "Pääkirja / 2025"},
        {103, false, {}, true, 1, "Tositeluettelo / 2025"},
        {105, false, {}, true, 1, "Tilikartta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        Choose(c.code);
        // Months apply only to codes 101 and 102. setChecked does not emit clicked(), so
        // cbxKokoTilikausiClick is called by hand to let the page act on the new state.
        if (c.code == 101 || c.code == 102) {
            for (int m = 1; m <= 12; ++m)
                Month(m)->setChecked(c.months.contains(m));
            page->cbxKokoTilikausi->setChecked(c.whole);
            page->cbxKokoTilikausiClick();
        }
        page->cbxPreview->setChecked(c.preview);
        // Cleared for each case, so the size check sees only the run of this case.
        output.shown.clear();
        QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
        ASSERT_EQ(output.shown.size(), 1u);
        EXPECT_EQ(output.shown[0].preview, c.preview);
        EXPECT_EQ(output.shown[0].pages.PageCount(), c.pages);
        EXPECT_EQ(output.shown[0].pages.Title, QString::fromUtf8(c.title));
        // The button must have been off while the report was shown, checked for every code but
        // 105.
        if (c.code != 105)
            EXPECT_FALSE(output.shown[0].printEnabled);
        // After the run the page is ready again: the button is back on and the progress bar is
        // reset to 0.
        EXPECT_TRUE(page->cmdPrinttaa->isEnabled()) << "ready for the next run";
        EXPECT_EQ(page->pbarRaportti->value(), 0);
    }
    // None of these runs on sound books asked the window to show a voucher.
    EXPECT_TRUE(window.vouchers.isEmpty());
}

TEST_F(Raporttisivu, ADeletedAccountStopsTheRunAtItsVoucher)
{
    // With the account missing, each of 101, 102 and 103 over the whole period must stop at
    // voucher 5. The window gets exactly one ShowVoucher, a single notice is titled "Virheellinen
    // tosite 5" with the message plus a line telling the user to correct it, nothing is shown, and
    // the button is enabled again.
    Open(true);
    for (const int code : {101, 102, 103}) {
        SCOPED_TRACE(code);
        Choose(code);
        page->cbxKokoTilikausi->setChecked(true);
        page->cbxKokoTilikausiClick();
        window.vouchers.clear();
        notices.clear();
        QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
        EXPECT_TRUE(output.shown.empty()) << "nothing printed";
        const QString message = QStringLiteral("Raporttiajo löysi virheen tositteelta: 5");
        ASSERT_EQ(window.vouchers.size(), 1);
        EXPECT_EQ(window.vouchers[0], qMakePair(5, message));
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0], QStringLiteral("Virheellinen tosite 5|") + message +
                                  QStringLiteral("\nTositteen tiedot on korjattava, jotta "
                                                 "tulosteelle saataisiin oikeat tiedot!"));
        EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
    }
}

// An entry whose date is not a date stops every report of the page on its voucher, the
// journal and the ledger by months too, where it was left out without a word.
TEST_F(Raporttisivu, AnEntryWithoutADateStopsEveryReportAtItsVoucher)
{
    Open();
    const QString path =
        dir.path() + QStringLiteral("/pm3data/") + pkirja::Practitioner + "/2025/tapahtuma.pm3";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Guards the premise: if the fixture no longer held this date, the replace would change
    // nothing and the test would prove nothing.
    ASSERT_TRUE(bytes.contains("pvm=20250315"));
    ASSERT_TRUE(WriteTestFile(dir.path() + QStringLiteral("/pm3data/"),
                              pkirja::Practitioner + "/2025/tapahtuma.pm3",
                              bytes.replace("pvm=20250315", "pvm=15,3,2025")));
    const QString message = QStringLiteral("Raporttiajo löysi virheen tositteelta: 2");
    const struct {
        int code;
        bool whole;
    } cases[] = {{101, true}, {101, false}, {102, true}, {102, false},
                 {103, true}, {104, true},  {106, true}, {107, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.whole ? " whole" : " by months"));
        Choose(c.code);
        if (c.code == 101 || c.code == 102) {
            for (int m = 1; m <= 12; ++m)
                Month(m)->setChecked(m == 5); // the bad entry lies in no month
            page->cbxKokoTilikausi->setChecked(c.whole);
            page->cbxKokoTilikausiClick();
        }
        // SetGroupChoices fills one group, 5 named "Kulut". Index 0 is selected and the button is
        // enabled by hand, since nothing else enables it here.
        if (c.code == 107) { // the window fills the groups from the chart page
            page->SetGroupChoices({5}, {QStringLiteral("Kulut")});
            page->cobRapTiliryhma->setCurrentIndex(0);
            page->cmdPrinttaa->setEnabled(true);
        }
        window.vouchers.clear();
        notices.clear();
        output.shown.clear();
        QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
        EXPECT_TRUE(output.shown.empty()) << "nothing printed";
        // The income statement, 106, words its stop differently from the other reports; the
        // voucher number is 2 either way.
        const QString expected =
            c.code == 106 ? QStringLiteral("Tuloslaskelma löysi virheen tositteelta: 2") : message;
        ASSERT_EQ(window.vouchers.size(), 1);
        EXPECT_EQ(window.vouchers[0], qMakePair(2, expected));
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Virheellinen tosite 2|") + expected));
        EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
        // After the stop, no override cursor must be left on the application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// Choosing 107 empties the old message, sets the page title, and shows the group panel instead of
// the month panel. Choosing 102 swaps the panels back, stores the code as the button's "tag", and
// leaves preview checked.
TEST_F(Raporttisivu, ChoosingAnItemTitlesThePageAndClearsItsMessage)
{
    Open();
    page->lblRaporttiMsg->setText(QStringLiteral("vanha"));
    Choose(107);
    EXPECT_EQ(page->lblRaporttiMsg->text(), QString());
    EXPECT_EQ(page->lblRaporttiotsikko->text(), QStringLiteral("TILIRYHMÄRAPORTTI"));
    EXPECT_TRUE(page->pnlRapTiliryhmat->isVisible());
    EXPECT_FALSE(page->pnlPrinttikuut->isVisible());
    Choose(102);
    EXPECT_FALSE(page->pnlRapTiliryhmat->isVisible());
    EXPECT_TRUE(page->pnlPrinttikuut->isVisible());
    EXPECT_EQ(page->cmdPrinttaa->property("tag").toInt(), 102);
    EXPECT_TRUE(page->cbxPreview->isChecked());
}

} // namespace
