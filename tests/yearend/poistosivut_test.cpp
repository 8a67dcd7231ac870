// The fixed asset register and depreciation pages alone with a fake window, and both through
// the real main window: figures and messages of each outcome, storing, posting, removal of a
// register row and its print.
#include "yearend/poisto_fixture.h"

#include "widgets/fakewindow.h"

#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "core/tositteet.h"
#include "reports/raporttiapu.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "widgets/pagemessage.h"
#include "widgets/poistodlg.h"
#include "yearend/kayttoomaisuussivu.h"
#include "yearend/poistolaskelmasivu.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Records the voucher numbers the page asks the window to show, in place of opening a voucher
// page.
struct TPoistoWindow : TFakeWindow {
    QList<int> vouchers;
    void ShowVoucher(int number, const QString&) override { vouchers << number; }
};

// Message colours are set through the label's palette, so reading WindowText shows whether a text
// is green, red or black.
QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

// The fixture files sit behind a pointer so a test can swap in the variant without a depreciation
// account before Open. Members are destroyed in reverse order: the page goes first, before the
// books and window it refers to.
struct Poistosivu : ::testing::Test {
    std::unique_ptr<TPoistoFixture> files = std::make_unique<TPoistoFixture>();
    TPoistoWindow window;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TPoistolaskelmasivu> page;

    // The chart has to be loaded before the year is opened. Choosing the page's own menu number is
    // what gathers, computes and stores; constructing and showing alone do not.
    void Open()
    {
        books = std::make_unique<TAvoimetKirjat>(files->Root);
        books->LoadChart();
        books->OpenFiscalYear(TTositeFixture::Practitioner, TTositeFixture::Year);
        page = std::make_unique<TPoistolaskelmasivu>(*books, window);
        page->show();
        page->MenuItemChosen(TPoistolaskelmasivu::Number);
    }
    // Label order matches the rows of the statement: start, additions, disposed, sold, value,
    // allowed, booked, left to post, after.
    QStringList Figures() const
    {
        QStringList texts;
        for (const QLabel* label :
             {page->lblKOAlku, page->lblKOLisays, page->lblKOhavitetty, page->lblKOmyyty,
              page->lblKO1, page->lblKOpoistooikeus, page->lblKOPoistot, page->lblKOPoistamatta,
              page->lblKOpoistettu})
            texts << label->text();
        return texts;
    }
    // Reads the year record straight from disk with a fresh TTilikausi, so it shows what was
    // written rather than what the open books hold.
    QString Stored(const char* field) const { return files->Field(TTositeFixture::Year, field); }
};

// The year's percentage is 20, but the page is also checked with a typed 25. Typing only
// recomputes; the percentage is saved with the posting.
TEST_F(Poistosivu, TheExampleIsOfferedPostedAndStoredWithThePercentageUsed)
{
    files->WriteYearWith("20");
    files->WriteExample();
    Open();
    EXPECT_EQ(page->edtPoistoprosentti2->text(), QStringLiteral("20")) << "the year's own";
    EXPECT_TRUE(window.headersOn);
    EXPECT_TRUE(page->pBarPoistolaskelma->isHidden());
    ASSERT_FALSE(window.progress.isEmpty());
    // Channel 7 and the count 5 match the five entries of the example, reported to the window
    // while the page's own progress bar stays hidden.
    EXPECT_EQ(window.progress.first().channel, 7);
    EXPECT_EQ(window.progress.first().count, 5);
    // At 20 % nothing is booked, so "after" is 10000,00. That value is written just by opening the
    // page.
    EXPECT_EQ(Stored("kayttoomaisuus"), QStringLiteral("10000,00")) << "stored on every visit";

    // A temporary 25 %: the figures of the example, the year keeps 20.
    page->edtPoistoprosentti2->setText(QStringLiteral("25"));
    // With 25 % the allowance is 2500,00 of the value 10000,00. Nothing is booked, so all 2500,00
    // is left and offered.
    EXPECT_EQ(Figures(), (QStringList{"10000,00", "2000,00", "-500,00", "-1500,00", "10000,00",
                                      "2500,00", "0,00", "2500,00", "10000,00"}));
    EXPECT_EQ(page->lblPoistolaskelmaMsg->text(), TPoistolaskelma::OfferMessage("2500,00"));
    EXPECT_EQ(TextColour(page->lblPoistolaskelmaMsg), PageMessageGreen);
    ASSERT_FALSE(page->cmdKirjaaPoisto->isHidden());
    EXPECT_EQ(Stored("poistoprosentti"), QStringLiteral("20"));
    EXPECT_EQ(page->DepreciationAccount(), 6800);

    // The five example entries are vouchers 1 to 5, so the posting becomes voucher 6. The window
    // is asked to show it.
    QTest::mouseClick(page->cmdKirjaaPoisto, Qt::LeftButton);
    ASSERT_EQ(window.vouchers, QList<int>{6});
    const TTosite* voucher = books->VoucherList()->Voucher(6);
    ASSERT_TRUE(voucher && voucher->EntryCount() == 1);
    const TTapahtuma& entry = *voucher->Entries.front();
    // The posting is dated the last day of the year on the lowest group-13 account, for the full
    // allowance, with the fixed description.
    EXPECT_EQ(entry.GetValue(QStringLiteral("pvm")), QStringLiteral("31.12.2025"));
    EXPECT_EQ(entry.GetValue(QStringLiteral("tili")), QStringLiteral("6800"));
    EXPECT_EQ(entry.GetValue(QStringLiteral("arvo")), QStringLiteral("2500,00"));
    EXPECT_EQ(entry.GetValue(QStringLiteral("selite")), TPoistolaskelma::PostingDescription);
    EXPECT_TRUE(page->cmdKirjaaPoisto->isHidden());
    EXPECT_TRUE(page->lblPoistolaskelmaMsg->text().isEmpty());
    // Booked depreciation now shows as −2500,00. The value after posting, 10000 − 2500 = 7500, is
    // stored with the percentage that was used.
    EXPECT_EQ(page->lblKOPoistot->text(), QStringLiteral("-2500,00"));
    EXPECT_EQ(page->lblKOpoistettu->text(), QStringLiteral("7500,00"));
    EXPECT_EQ(Stored("kayttoomaisuus"), QStringLiteral("7500,00"));
    EXPECT_EQ(Stored("poistoprosentti"), QStringLiteral("25"));
    // The open books' copy of the year record must also hold 7500,00. Otherwise later pages would
    // read the old value.
    EXPECT_EQ(books->FiscalYearRecord()->GetValue(QStringLiteral("kayttoomaisuus")),
              QStringLiteral("7500,00"))
        << "the open books follow";

    // Now 0 % allows nothing: booked too much, in red. Clearing computes with 0 as well.
    for (const char* text : {"0", ""}) {
        page->edtPoistoprosentti2->setText(QLatin1String(text));
        EXPECT_EQ(page->edtPoistoprosentti2->text(), QStringLiteral("0"));
        EXPECT_EQ(page->lblKOpoistooikeus->text(), QStringLiteral("0,00"));
        EXPECT_EQ(page->lblPoistolaskelmaMsg->text(), TPoistolaskelma::OverDepreciationMessage);
        EXPECT_EQ(TextColour(page->lblKOPoistot), PageMessageRed);
        EXPECT_TRUE(page->cmdKirjaaPoisto->isHidden());
    }
    // No number: nothing recomputed, nothing offered, nothing said.
    page->edtPoistoprosentti2->setText(QStringLiteral("5"));
    const QStringList shown = Figures();
    page->edtPoistoprosentti2->setText(QStringLiteral("x"));
    EXPECT_EQ(Figures(), shown);
    EXPECT_TRUE(page->cmdKirjaaPoisto->isHidden());
    EXPECT_TRUE(page->lblPoistolaskelmaMsg->text().isEmpty());
    // Invalid text changes nothing on disk either. The percentage stays the one stored with the
    // posting.
    EXPECT_EQ(Stored("poistoprosentti"), QStringLiteral("25"));
}

// The booking already equals 25 % of 10000, so the result is Tasan: no message, no button, black
// text. The stored value is 10000 − 2500 = 7500.
TEST_F(Poistosivu, BookedEqualToAllowedSaysNothing)
{
    files->WriteYearWith("25");
    files->WriteExample("2500,00");
    Open();
    EXPECT_TRUE(page->lblPoistolaskelmaMsg->text().isEmpty());
    EXPECT_TRUE(page->cmdKirjaaPoisto->isHidden());
    EXPECT_EQ(TextColour(page->lblKOPoistot), QColor(Qt::black));
    EXPECT_EQ(Stored("kayttoomaisuus"), QStringLiteral("7500,00"));
}

// A locked year still shows the allowance but says so in red and offers no posting. The year file
// keeps the 0,00 that WriteYearWith wrote.
TEST_F(Poistosivu, ALockedYearShowsTheStatementButStoresNothing)
{
    files->WriteYearWith("25", "1");
    files->WriteExample();
    Open();
    EXPECT_EQ(page->lblKOpoistooikeus->text(), QStringLiteral("2500,00"));
    EXPECT_EQ(page->lblPoistolaskelmaMsg->text(), TPoistolaskelma::LockedMessage);
    EXPECT_EQ(TextColour(page->lblPoistolaskelmaMsg), PageMessageRed);
    EXPECT_TRUE(page->cmdKirjaaPoisto->isHidden());
    EXPECT_EQ(Stored("kayttoomaisuus"), QStringLiteral("0,00"));
}

// A start value of 1000 minus 1500 sold gives −500. The allowance is 0,00, the record stores 0,00,
// and the page says that a negative value was stored as zero.
TEST_F(Poistosivu, ANegativeValueIsStoredAsZeroAndTheUserIsTold)
{
    files->WriteYearWith("25");
    files->WritePreviousYear("1000,00", "0,00");
    files->WriteEntries({{"20250501", "1200", "1500,00"}});
    Open();
    EXPECT_EQ(page->lblKO1->text(), QStringLiteral("-500,00"));
    EXPECT_EQ(page->lblKOpoistooikeus->text(), QStringLiteral("0,00"));
    EXPECT_EQ(page->lblKOpoistettu->text(), QStringLiteral("-500,00"));
    EXPECT_TRUE(page->cmdKirjaaPoisto->isHidden());
    EXPECT_EQ(Stored("kayttoomaisuus"), QStringLiteral("0,00"));
    EXPECT_EQ(page->lblPoistolaskelmaMsg->text(), TPoistolaskelma::NegativeStoredMessage);
}

// The offer is still shown, because the statement does not depend on the account. Only the click
// finds no account, reports it in red and hides the button.
TEST_F(Poistosivu, WithoutADepreciationAccountNothingIsPosted)
{
    files = std::make_unique<TPoistoFixture>(false);
    files->WriteYearWith("25");
    files->WriteExample();
    Open();
    ASSERT_FALSE(page->cmdKirjaaPoisto->isHidden());
    // The entry file is read before the click, so its bytes can be compared afterwards. This
    // proves the failed posting wrote nothing.
    const QByteArray entries = files->Read(files->YearPath() + QStringLiteral("tapahtuma.pm3"));
    QTest::mouseClick(page->cmdKirjaaPoisto, Qt::LeftButton);
    EXPECT_EQ(page->lblPoistolaskelmaMsg->text(), TPoistolaskelma::NoAccountMessage);
    EXPECT_EQ(TextColour(page->lblPoistolaskelmaMsg), PageMessageRed);
    EXPECT_TRUE(page->cmdKirjaaPoisto->isHidden());
    EXPECT_TRUE(window.vouchers.isEmpty());
    EXPECT_EQ(books->VoucherList()->VoucherCount(), 5);
    EXPECT_EQ(files->Read(files->YearPath() + QStringLiteral("tapahtuma.pm3")), entries);
}

// ---- The register page ---------------------------------------------------------------------

struct Rekisterisivu : Poistosivu {
    // The register page is kept separate from the statement page the base fixture can open.
    std::unique_ptr<TKayttoomaisuussivu> list;
    // Each confirmation adds one list: title, the two button texts, then the dialog's lines.
    QList<QStringList> asked; // the confirmation's title, buttons and lines
    // The reply the hooked confirmation returns. It starts as false, which keeps the row.
    bool answer = false;

    void OpenList()
    {
        books = std::make_unique<TAvoimetKirjat>(files->Root);
        books->LoadChart();
        books->OpenFiscalYear(TTositeFixture::Practitioner, TTositeFixture::Year);
        list = std::make_unique<TKayttoomaisuussivu>(*books);
        // Replacing Confirm means the dialog is built but never run modally, so the test reads it
        // and answers without user input.
        list->Confirm = [this](TfrmPoistoDlg& dialog) {
            asked << QStringList{dialog.windowTitle(), dialog.cmdOk->text(),
                                 dialog.cmdCancel->text()} +
                         dialog.Lines();
            return answer;
        };
        list->show();
        list->MenuItemChosen(TKayttoomaisuussivu::Number);
    }
    QStringList Ids() const
    {
        QStringList ids;
        for (const QStringList& row : list->GridRows())
            ids << row.value(TKayttoomaisuussivu::ColId);
        return ids;
    }
    // Clicks the centre of the row's first cell inside the viewport, so selection goes through
    // real mouse handling.
    void ClickRow(int row)
    {
        QTableWidget* grid = list->grdKayttoomaisuus;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(row, 0)).center());
    }
    // Saving voucher 1 with a line on 1100, an additions account of kind 4, writes a register row
    // for it. The 3000 line writes none.
    void SaveSorvi()
    {
        books->SaveVoucher(
            1, {{"1.3.2025", "1100", "Sorvi", "2000,00"}, {"1.3.2025", "3000", "Myynti", "10,00"}});
    }
};

// Only a year record exists, so the grid holds a single row with five empty cells. Clicking it
// chooses nothing and leaves removal disabled.
TEST_F(Rekisterisivu, AnEmptyRegisterShowsOneEmptyRowThatRemovesNothing)
{
    files->WriteYearWith("25");
    OpenList();
    EXPECT_EQ(list->grdKayttoomaisuus->rowCount(), 1);
    EXPECT_EQ(list->GridRows().value(0), (QStringList{"", "", "", "", ""}));
    ClickRow(0);
    EXPECT_FALSE(list->cmdPoistaKOrivi->isEnabled());
    EXPECT_TRUE(list->lblKOid->text().isEmpty());
}

// The file lists 20250000201 before 20240000301, but the grid is sorted by key. The row written by
// SaveSorvi falls in between.
TEST_F(Rekisterisivu, RowsInKeyOrderRemovalKeepsTheVoucherAndASaveWritesTheRowBack)
{
    files->WriteYearWith("25");
    files->Write(TTositeFixture::Practitioner + QStringLiteral("/kayttoomaisuus.pm3"),
                 {"[20250000201]", "tili=1100", "tosnro=2", "Pvm=20250402", "arvo=50,00",
                  "selite=Pora", "", "[20240000301]", "tili=1100", "tosnro=3", "Pvm=20240615",
                  "arvo=700,00", "selite=Vanha"});
    files->WriteEntries({{"20250301", "1100", "2000,00"}});
    OpenList();
    SaveSorvi();
    list->LoadFixedAssetList();
    EXPECT_EQ(Ids(), (QStringList{"20240000301", "20250000101", "20250000201"}));
    // Grid columns are date, voucher number, description, amount and id. The stored yyyyMMdd date
    // is shown as d.M.yyyy.
    EXPECT_EQ(list->GridRows().value(1),
              (QStringList{"1.3.2025", "1", "Sorvi", "2000,00", "20250000101"}));
    EXPECT_TRUE(list->lblKOid->text().isEmpty()) << "nothing chosen after loading";

    ClickRow(1);
    EXPECT_EQ((QStringList{list->lblKOid->text(), list->lblKOPvm->text(), list->lblKOTosnro->text(),
                           list->lblKOSelite->text(), list->lblKOArvo->text()}),
              (QStringList{"20250000101", "1.3.2025", "1", "Sorvi", "2000,00"}));
    ASSERT_TRUE(list->cmdPoistaKOrivi->isEnabled());

    // "Ei" keeps the row.
    QTest::mouseClick(list->cmdPoistaKOrivi, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0],
              (QStringList{QStringLiteral("Tiedon poisto Käyttöomaisuusluettelosta"), "Kyllä", "Ei",
                           QStringLiteral("Olet poistamassa tiedon käyttöomaisuusluettelosta. "
                                          "Toimenpide on sallittu, jos kyseinen omaisuus on "
                                          "hävitetty tai myyty. "),
                           QStringLiteral("Poistetaanko rivi?")}));
    EXPECT_EQ(Ids().size(), 3);

    answer = true;
    // The entry file is read before the removal, so its bytes can be compared afterwards. Removing
    // a register row must leave its voucher's entries untouched.
    const QByteArray entries = files->Read(files->YearPath() + QStringLiteral("tapahtuma.pm3"));
    QTest::mouseClick(list->cmdPoistaKOrivi, Qt::LeftButton);
    EXPECT_EQ(Ids(), (QStringList{"20240000301", "20250000201"}));
    EXPECT_TRUE(list->lblKOid->text().isEmpty());
    EXPECT_FALSE(list->cmdPoistaKOrivi->isEnabled());
    EXPECT_EQ(files->Read(files->YearPath() + QStringLiteral("tapahtuma.pm3")), entries)
        << "the voucher keeps its entries";
    EXPECT_EQ(books->VoucherList()->Voucher(1)->EntryCount(), 2);

    // Saving the voucher again recreates the row under the same id, so it returns between the
    // other two.
    SaveSorvi();
    list->LoadFixedAssetList();
    EXPECT_EQ(Ids(), (QStringList{"20240000301", "20250000101", "20250000201"}));
}

// Stands in for the global report output. For each request it records whether it was a preview and
// the dumped pages.
struct TRecordingOutput : TRaportinNayttaja {
    QList<QPair<bool, QString>> shown; // preview, dump
    void Preview(const TRaporttiSivut& pages) override { shown.append({true, pages.Dump()}); }
    void Print(const TRaporttiSivut& pages) override { shown.append({false, pages.Dump()}); }
};

TEST_F(Rekisterisivu, ThePrintHasTheRowsWithADate)
{
    files->WriteYearWith("25");
    files->Write(
        TTositeFixture::Practitioner + QStringLiteral("/kayttoomaisuus.pm3"),
        {"[20250000201]", "tili=1100", "tosnro=2", "Pvm=20250402", "arvo=50,00", "selite=Pora"});
    OpenList();
    TRecordingOutput output;
    // The previous global output is restored before any assertion. An assertion that stopped the
    // test early could otherwise leave this local object installed.
    TRaportinNayttaja* before = TRaporttiapu::Nayttaja();
    TRaporttiapu::SetNayttaja(&output);
    QTest::mouseClick(list->cmdPrintKayttoomaisuus, Qt::LeftButton);
    // The first click used the default choice, which previews. Making PreviewWanted return false
    // sends the second click to the printer.
    list->PreviewWanted = [] { return false; };
    QTest::mouseClick(list->cmdPrintKayttoomaisuus, Qt::LeftButton);
    TRaporttiapu::SetNayttaja(before);
    ASSERT_EQ(output.shown.size(), 2);
    EXPECT_TRUE(output.shown[0].first);
    EXPECT_FALSE(output.shown[1].first);
    EXPECT_TRUE(output.shown[0].second.contains(QStringLiteral("Pora")));
    // The stored date 20250402 prints as 2.4.2025, and the key column is left out of the print.
    EXPECT_TRUE(output.shown[0].second.contains(QStringLiteral("2.4.2025")));
    EXPECT_FALSE(output.shown[0].second.contains(QStringLiteral("20250000201")))
        << "the id is not printed";
}

// ---- Through the main window ---------------------------------------------------------------

TEST(PoistotIkkunassa, RegisterAndStatementFromTheMenuAndThePostingOpensTheVoucher)
{
    TPoistoFixture files;
    files.WriteYearWith("25");
    files.WriteExample();
    TfrmMain window(files.Folder);
    window.show();
    ASSERT_EQ(window.Books().CurrentYear(), TTositeFixture::Year);
    window.OpenMenuSection(TNavigaatio::Tilinpaatos);

    // Menu item 8 opens the register page. With only a year record and no register file, it shows
    // the single empty row.
    QTest::mouseClick(window.pnlMenu->Item(8), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), 8);
    auto* list = dynamic_cast<TKayttoomaisuussivu*>(window.Page(8));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->grdKayttoomaisuus->rowCount(), 1);

    QTest::mouseClick(window.pnlMenu->Item(9), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), 9);
    auto* statement = dynamic_cast<TPoistolaskelmasivu*>(window.Page(9));
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->lblKOpoistooikeus->text(), QStringLiteral("2500,00"));
    // Computing the statement must leave the Kirjaus section enabled, because the posting below
    // switches to it.
    EXPECT_TRUE(window.pnlMenu->Header(TNavigaatio::Kirjaus)->isEnabled());
    ASSERT_FALSE(statement->cmdKirjaaPoisto->isHidden());

    // In the real window the posting opens page 2 on the new voucher 6, the last number in the
    // books. It stores the value after posting, 7500,00.
    QTest::mouseClick(statement->cmdKirjaaPoisto, Qt::LeftButton);
    EXPECT_EQ(window.ShownPage(), 2);
    EXPECT_EQ(window.tsTosite->CurrentVoucherNumber(), 6);
    EXPECT_EQ(window.Books().VoucherList()->LastVoucherNumber(), 6);
    EXPECT_EQ(files.Field(TTositeFixture::Year, "kayttoomaisuus"), QStringLiteral("7500,00"));
}

} // namespace
