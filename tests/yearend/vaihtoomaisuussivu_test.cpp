// The inventory page alone on the open books: the grid loaded when a year opens, typed rows
// saved with their one message and the total announced, and the print of the saved list.
#include "bookkeeping/tosite_fixture.h"
#include "widgets/fakewindow.h"
#include "widgets/typekeys.h"

#include "core/avoimetkirjat.h"
#include "core/inventaario.h"
#include "core/recordfilecache.h"
#include "core/tilikausi.h"
#include "reports/raporttiapu.h"
#include "widgets/pagemessage.h"
#include "yearend/vaihtoomaisuussivu.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Records each report it is handed as a pair, true for a preview and false for a print, with the
// pages' dump text, so a test can check both which path was taken and what was laid out.
struct TKoeNayttaja : TRaportinNayttaja {
    void Preview(const TRaporttiSivut& pages) override { Shown.push_back({true, pages.Dump()}); }
    void Print(const TRaporttiSivut& pages) override { Shown.push_back({false, pages.Dump()}); }
    std::vector<std::pair<bool, QString>> Shown;
};

// Each test gets its own fixture files and fake window, but the books and the page exist only
// after Open(), so a test can write the list file before anything reads it.
struct VaihtoomaisuusSivu : ::testing::Test {
    TTositeFixture files;
    TFakeWindow window;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TVaihtoomaisuussivu> page;

    // Drops cached records so that records read by an earlier test are not served in place of the
    // files this test writes.
    VaihtoomaisuusSivu() { TRecordFileCache::Instance().DropAll(); }
    ~VaihtoomaisuusSivu() override
    {
        // The page is reset before the books because it was built on a reference to *books; the
        // cache is dropped last so the next test starts empty.
        page.reset();
        books.reset();
        TRecordFileCache::Instance().DropAll();
    }
    // Writes the inventory list into the fixture year's folder; it is seen only by an Open() or a
    // year reopening that comes after it.
    void WriteList(const QStringList& lines)
    {
        files.Write(files.YearPath() + QStringLiteral("vaihtoomaisuus.pm3"), lines);
    }
    void Open()
    {
        // The page is built, shown and made active before the year is opened, so the grid is
        // filled by the year opening and keyboard focus is in place for Type().
        books = std::make_unique<TAvoimetKirjat>(files.Root);
        page = std::make_unique<TVaihtoomaisuussivu>(*books, window);
        page->resize(700, 500);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        books->OpenFiscalYear(TTositeFixture::Practitioner, TTositeFixture::Year);
    }
    // Types into the cell as the user does: the first key opens the cell's editor.
    void Type(int row, int column, const QString& text)
    {
        // Grid rows are zero-based while Type, Cell and SetCell take one-based rows, so Type(4, …)
        // works on grid row 3.
        page->grdVaihtoomaisuus->setFocus();
        page->grdVaihtoomaisuus->setCurrentCell(row - 1, column);
        for (const QChar c : text)
            TypeKeys(QApplication::focusWidget(), QString(c));
    }
    QString Message() const { return page->lblVoMsg->text(); }
    // Read from the label palette's WindowText role, which is what PageMessageGreen and
    // PageMessageRed are compared against.
    QColor MessageColour() const { return page->lblVoMsg->palette().color(QPalette::WindowText); }
    QByteArray List() const
    {
        // Raw bytes of the saved list, compared with TestFileLines so the blank line between
        // sections is checked too.
        return files.Read(files.YearPath() + QStringLiteral("vaihtoomaisuus.pm3"));
    }
};

TEST_F(VaihtoomaisuusSivu, OpeningTheYearFillsTheGridGrowingItToTheHighestRow)
{
    // Each case holds the lines written, the expected grid row count and the row holding "Käsin";
    // key 150 needs 151 rows, while key 9 leaves the grid at InitialRowCount.
    const struct {
        QStringList lines;
        int rows;
        int shownRow;
    } cases[] = {
        {{"[1]", "artikkeli=A", "arvo=1,00", "[4]", "artikkeli=B", "arvo=1234,50", "[150]",
          "artikkeli=Käsin", "arvo=3,00"},
         151,
         150},
        {{"[100]", "artikkeli=Käsin", "arvo=3,00"}, 101, 100},
        {{"[9]", "artikkeli=Käsin", "arvo=3,00"}, TVaihtoomaisuussivu::InitialRowCount, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        WriteList(c.lines);
        // Dropped after each write so the reopened books read the new file and not the record
        // cached from the previous case.
        TRecordFileCache::Instance().DropAll();
        Open();
        EXPECT_EQ(page->RowCount(), c.rows);
        EXPECT_EQ(page->Cell(c.shownRow, 0), QStringLiteral("Käsin"));
        EXPECT_EQ(page->Cell(c.shownRow, 1), QStringLiteral("3,00"));
        EXPECT_EQ(page->grdVaihtoomaisuus->currentRow(), 0) << "row 1 is the current row";
    }
    EXPECT_EQ(page->grdVaihtoomaisuus->horizontalHeaderItem(0)->text(),
              QStringLiteral("Artikkeli"));
    EXPECT_EQ(page->grdVaihtoomaisuus->horizontalHeaderItem(1)->text(), QStringLiteral("Arvo"));
}

TEST_F(VaihtoomaisuusSivu, TypedRowsAreSavedAndTheTotalAnnounced)
{
    // The loaded row 2 is cleared below, so the saved file holds only rows 1 and 4.
    WriteList({"[2]", "artikkeli=Vanha", "arvo=5,00"});
    Open();
    EXPECT_EQ(page->Cell(2, 0), QStringLiteral("Vanha"));
    // Counts FiscalYearChanged, which each save raises once while it updates the fiscal-year
    // record's inventory total.
    QSignalSpy changed(books.get(), &TAvoimetKirjat::FiscalYearChanged);
    page->SetCell(2, 0, QString());
    page->SetCell(2, 1, QString());
    Type(1, 0, QStringLiteral("Ruuvit"));
    Type(1, 1, QStringLiteral("12,5"));
    Type(4, 0, QStringLiteral("Hylly"));
    // The thousands dot is accepted: "1.234,56" is saved as 1234,56 and "12,5" as 12,50, giving a
    // total of 12,50 + 1234,56 = 1247,06.
    Type(4, 1, QStringLiteral("1.234,56"));
    // The last cell is still being typed in when the save runs.
    ASSERT_TRUE(page->grdVaihtoomaisuus->isAncestorOf(QApplication::focusWidget()));
    // The handler is called directly while the cell editor is still open, so the save itself must
    // commit the edit that is being typed.
    page->cmdTallennaVOClick();
    EXPECT_EQ(Message(), TInventaario::SavedMessage);
    EXPECT_EQ(MessageColour(), PageMessageGreen);
    EXPECT_EQ(List(), TestFileLines({"[1]", "artikkeli=Ruuvit", "arvo=12,50", "", "[4]",
                                     "artikkeli=Hylly", "arvo=1234,56"}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(books->FiscalYearRecord()->GetValue(QStringLiteral("vaihtoomaisuus")),
              QStringLiteral("1247,06"));

    // A refused row stays in the grid but leaves the file; the first fault alone is told.
    page->SetCell(3, 0, QStringLiteral("Naulat"));
    // Row 3 fails as "abc", and row 5 has an article but no value; the message names only row 3.
    page->SetCell(3, 1, QStringLiteral("abc"));
    page->SetCell(5, 0, QStringLiteral("Puuttuva"));
    page->cmdTallennaVOClick();
    EXPECT_EQ(Message(), QStringLiteral("Arvo \"abc\" rivillä 3 ei ole luku!"));
    EXPECT_EQ(MessageColour(), PageMessageRed);
    EXPECT_EQ(page->Cell(3, 1), QStringLiteral("abc"));
    // The total stays at 1247,06 because rows 1 and 4 are unchanged, yet the count below still
    // rises to 2, so the save ran despite the refusal.
    EXPECT_EQ(books->FiscalYearRecord()->GetValue(QStringLiteral("vaihtoomaisuus")),
              QStringLiteral("1247,06"));
    EXPECT_EQ(changed.count(), 2);

    // Unsaved edits go when the year is opened again.
    page->SetCell(6, 0, QStringLiteral("Kesken"));
    // Reopening reloads the grid from the file: unsaved row 6 and the refused row 3, which was
    // left out of the file, come back empty.
    books->OpenFiscalYear(TTositeFixture::Practitioner, TTositeFixture::Year);
    EXPECT_TRUE(page->Cell(6, 0).isEmpty());
    EXPECT_TRUE(page->Cell(3, 0).isEmpty());
    EXPECT_EQ(page->Cell(4, 1), QStringLiteral("1234,56"));
}

TEST_F(VaihtoomaisuusSivu, ThePrintShowsTheListAsSaved)
{
    Open();
    TKoeNayttaja output;
    // The output is registered globally and removed right after the click, so the second half of
    // this test runs with no output at all.
    TRaporttiapu::SetNayttaja(&output);
    // Answering no to the preview sends the report to Print, which the first flag of Shown[0]
    // confirms.
    page->PreviewWanted = [] { return false; };
    page->SetCell(1, 0, QStringLiteral("Ruuvit"));
    page->SetCell(1, 1, QStringLiteral("12,5"));
    page->SetCell(2, 0, QStringLiteral("Naulat"));
    // "-5" is refused, so the print follows a save and shows only the saved rows; Naulat is
    // missing from the dump.
    page->SetCell(2, 1, QStringLiteral("-5"));
    QTest::mouseClick(page->cmdPrintVaihtoomaisuus, Qt::LeftButton);
    TRaporttiapu::SetNayttaja(nullptr);
    EXPECT_EQ(Message(), QStringLiteral("Arvo \"-5\" rivillä 2 ei ole luku!"));
    ASSERT_EQ(output.Shown.size(), 1u);
    EXPECT_FALSE(output.Shown[0].first) << "straight to the printer";
    const QString dump = output.Shown[0].second;
    EXPECT_TRUE(dump.contains(QStringLiteral("L Ruuvit")));
    // The value is printed as saved, with two decimals: 12,5 becomes 12,50.
    EXPECT_TRUE(dump.contains(QStringLiteral("R 12,50\n")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Naulat"))) << "a refused row is not printed";
    EXPECT_TRUE(dump.contains(QStringLiteral("L Yhteensä")));

    // Without a report output the print fails; the save stands and nothing is shown.
    page->SetCell(2, 1, QStringLiteral("5"));
    EXPECT_NO_THROW(page->cmdPrintVaihtoomaisuusClick());
    EXPECT_EQ(Message(), TInventaario::SavedMessage);
    EXPECT_EQ(books->FiscalYearRecord()->GetValue(QStringLiteral("vaihtoomaisuus")),
              QStringLiteral("17,50"));
    // Any busy cursor set for the print must be restored on the failure path as well.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A row under a key of 10,000 or more has no grid row: the page says so, and a save of the
// grid keeps the row and its value in the total.
TEST_F(VaihtoomaisuusSivu, ARowBeyondTheGridIsToldOfAndKeptBySaving)
{
    // Key 12000 is past the grid, so that row is reported as hidden and, as the expected file
    // shows, is written first, before the grid rows.
    WriteList({"[3]", "artikkeli=A", "arvo=1,00", "[12000]", "artikkeli=Kaukana", "arvo=7,00"});
    Open();
    EXPECT_EQ(page->RowCount(), TVaihtoomaisuussivu::InitialRowCount);
    EXPECT_EQ(Message(), TInventaario::HiddenRowsMessage(1));
    page->SetCell(1, 0, QStringLiteral("Ruuvit"));
    page->SetCell(1, 1, QStringLiteral("2"));
    page->cmdTallennaVOClick();
    EXPECT_EQ(Message(), TInventaario::SavedMessage);
    EXPECT_EQ(List(), TestFileLines({"[12000]", "artikkeli=Kaukana", "arvo=7,00", "", "[1]",
                                     "artikkeli=Ruuvit", "arvo=2,00", "", "[3]", "artikkeli=A",
                                     "arvo=1,00"}));
    // The total counts the hidden row: 7,00 + 2,00 + 1,00 = 10,00.
    EXPECT_EQ(books->FiscalYearRecord()->GetValue(QStringLiteral("vaihtoomaisuus")),
              QStringLiteral("10,00"));
}

TEST_F(VaihtoomaisuusSivu, AListWithAKeyThatIsNoNumberStillOpensTheYear)
{
    // The key "kolme" cannot be read as an integer; the conversion's message is shown in red, yet
    // the year still counts as open.
    WriteList({"[1]", "artikkeli=A", "arvo=1,00", "[kolme]", "artikkeli=B", "arvo=1,00"});
    Open();
    EXPECT_TRUE(books->YearOpen());
    EXPECT_EQ(Message(), QStringLiteral("'kolme' is not a valid integer value"));
    EXPECT_EQ(MessageColour(), PageMessageRed);
}

} // namespace
