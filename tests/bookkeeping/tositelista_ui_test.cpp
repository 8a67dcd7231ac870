// The voucher list widget driven through its named controls, offscreen: the rows and their
// look, picking by click, the search panel, the arrow buttons, hiding and showing the list.
#include "tositelista_fixture.h"

#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositelistamalli.h"
#include "core/avoimetkirjat.h"
#include "core/levykirjat.h"
#include "core/nayttoasetukset.h"
#include "core/tositteet.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <map>

namespace
{

// In the fixture's colour map, kind 0 is drawn in kRevenue and kind 1 in kExpense. Any other kind,
// -1 included, falls back to kGrey.
const QColor kRevenue(0, 128, 0);

// Typed as key presses; QTest's own typing knows only ASCII keys.
void TypeText(QWidget* target, const QString& text)
{
    for (const QChar c : text) {
        // The key code is 0 and the character travels as the event text, so a line edit inserts
        // letters such as "ä". Only the press is sent.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}
const QColor kExpense(200, 0, 0);
const QColor kGrey(128, 128, 128);

// The widget on a window of its own, with a number field standing in for the page's.
struct ListWidget : ::testing::Test {
    TTositelistaFixture books;
    // The sources below read vouchers, chart and colours through this on every call. Resetting
    // vouchers or changing colours later in a test is therefore seen by the widget without
    // rebuilding it.
    std::unique_ptr<TTositteet> vouchers;
    std::shared_ptr<const TTilikarttaArvot> chart;
    std::map<int, QColor> colours{{0, kRevenue}, {1, kExpense}};
    QWidget window;
    QSplitter* splitter = nullptr;
    QLineEdit* edtTositenro = nullptr;
    TTositelista* list = nullptr;
    // Every number the widget emits through VoucherChosen, in order.
    std::vector<int> chosen;

    void Open(const std::vector<TListaTosite>& year, QSize size = QSize(900, 300))
    {
        books.WriteYear(year);
        vouchers = books.Open();
        chart = TLevykirjat::ReadChart(books.Root);
        TTositelistaLahteet sources;
        // The list does not keep the TTositteet itself; it asks the source each time. A null
        // result is what WithoutAVoucherListNothingIsFilled relies on.
        sources.Vouchers = [this] { return vouchers.get(); };
        sources.Chart = [this] { return chart; };
        sources.KindColour = [this](int kind) {
            const auto it = colours.find(kind);
            return it == colours.end() ? kGrey : it->second;
        };
        auto* layout = new QVBoxLayout(&window);
        edtTositenro = new QLineEdit(&window);
        edtTositenro->setObjectName(QStringLiteral("edtTositenro"));
        splitter = new QSplitter(Qt::Vertical, &window);
        list = new TTositelista(sources, splitter);
        splitter->addWidget(list);
        // The second pane gives the splitter something to hand the space to when the list is
        // hidden.
        splitter->addWidget(new QWidget(splitter)); // the entry half
        layout->addWidget(list->HeaderControls());
        layout->addWidget(edtTositenro);
        layout->addWidget(splitter, 1);
        // The arrow buttons read the number they step from out of this field.
        list->SetNumberField(edtTositenro);
        // What the page does with a chosen number.
        QObject::connect(list, &TTositelista::VoucherChosen, &window, [this](int number) {
            chosen.push_back(number);
            // The number is written back into the field, so the next arrow steps from the voucher
            // just chosen.
            edtTositenro->setText(QString::number(number));
        });
        window.resize(size);
        window.show();
        // The window has to be exposed first, so the grid has a real height when the fill computes
        // its top row.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // -999 opens the list at its end, as in TopRowFor.
        list->FillVoucherList(-999);
    }

    // gridRow counts the header as row 0, so the model row is gridRow − 1. The default column 3 is
    // the account name. The row must be in view, or the click would miss.
    void ClickRow(int gridRow, int column = 3)
    {
        QTableView* grid = list->grdTositteet;
        const QRect cell = grid->visualRect(grid->model()->index(gridRow - 1, column));
        ASSERT_TRUE(cell.isValid()) << "row " << gridRow << " is not in view";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // count vouchers, each with rowsEach identical entries on account 4000, so row positions
    // follow directly: with two entries each, voucher n starts at row 2n − 1.
    static std::vector<TListaTosite> Numbered(int count, int rowsEach = 1)
    {
        std::vector<TListaTosite> year;
        for (int v = 0; v < count; ++v)
            year.push_back(TListaTosite(static_cast<std::size_t>(rowsEach),
                                        {"20250301", "4000", "10,00", "rivi"}));
        return year;
    }
};

TEST_F(ListWidget, FiveRowsForThreeAndTwoEntriesInTwoGreys)
{
    Open(TTositelistaFixture::ThreeAndTwo());
    // Row 0 of Cell is the header. The header has no background of its own (an invalid QColor),
    // voucher 1's rows are the darker grey and voucher 2's the lighter.
    ASSERT_EQ(list->RowCount(), 6); // the header and five entries
    const char* numbers[] = {"Tosite", "1", "", "", "2", ""};
    const QColor dark(218, 218, 218), light(230, 230, 230);
    const QColor backgrounds[] = {QColor(), dark, dark, dark, light, light};
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list->Cell(row, 0), QLatin1String(numbers[row]));
        if (row > 0)
            for (int column = 0; column < 6; ++column)
                EXPECT_EQ(list->CellBackground(row, column), backgrounds[row]) << column;
    }
    // Column 6 holds the voucher number on every row and column 7 the band as 1 or 0. Both are
    // hidden, as the loop below checks.
    EXPECT_EQ(list->Cell(2, 6), QStringLiteral("1"));
    EXPECT_EQ(list->Cell(5, 7), QStringLiteral("0"));
    EXPECT_EQ(list->Cell(1, 7), QStringLiteral("1"));
    EXPECT_EQ(list->Cell(2, 4), QStringLiteral("40,00"));

    QTableView* grid = list->grdTositteet;
    const QStringList headers = {"Tosite", "Pvm", "Tili", "Tilin nimi", "Vienti", "Selite"};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(grid->isColumnHidden(column), column >= 6) << column;
        if (column < 6)
            EXPECT_EQ(list->Cell(0, column), headers[column]);
    }
    EXPECT_TRUE(grid->model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grid->objectName(), QStringLiteral("grdTositteet"));
    EXPECT_EQ(list->objectName(), QStringLiteral("pnlTositelista"));
}

TEST_F(ListWidget, AmountInKindColourRightAlignedGreyForMissingAccount)
{
    Open(TTositelistaFixture::ThreeAndTwo());
    struct Case {
        int row;
        QColor colour;
    };
    // Rows 3 and 5 are kind -1 (a missing group and a missing account), so their amounts are grey.
    // The account name stays black whatever the kind.
    const Case cases[] = {{1, kRevenue}, {2, kExpense}, {3, kGrey}, {4, kRevenue}, {5, kGrey}};
    for (const Case& c : cases) {
        EXPECT_EQ(list->CellColour(c.row, TTositelistaMalli::ColAmount), c.colour) << c.row;
        EXPECT_EQ(list->CellColour(c.row, TTositelistaMalli::ColAccountName), QColor(Qt::black));
    }
    // A colour changed on the settings page shows at the next drawing, without a refill.
    colours[0] = QColor(0, 0, 255);
    // The colour is looked up from the source when the cell is drawn, not stored in the row.
    EXPECT_EQ(list->CellColour(1, TTositelistaMalli::ColAmount), QColor(0, 0, 255));

    const QAbstractItemModel* model = list->grdTositteet->model();
    // Model row 0 is the first entry. The header's alignment is checked apart from the rows.
    const auto alignment = [&](int column) {
        return model->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(TTositelistaMalli::ColAmount), Qt::AlignRight);
    EXPECT_EQ(alignment(TTositelistaMalli::ColDescription), Qt::AlignLeft);
    EXPECT_EQ(model->headerData(4, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST_F(ListWidget, ClickingAnEntryRowChoosesItsVoucher)
{
    Open(TTositelistaFixture::ThreeAndTwo());
    // Row 3 is the third entry of voucher 1. The click also moves focus to the number field.
    ClickRow(3); // third entry of voucher 1
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(list->SelectedListRow, 3);
    EXPECT_EQ(edtTositenro->text(), QStringLiteral("1"));
    EXPECT_TRUE(edtTositenro->hasFocus());
    ClickRow(5, 5);
    ClickRow(4, 0);
    // Clicks on different rows of voucher 2 each choose it again, so it is recorded twice.
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 2}));
}

TEST_F(ListWidget, RightButtonOnTheListOpensTheSearch)
{
    Open(TTositelistaFixture::ThreeAndTwo());
    EXPECT_TRUE(list->pnlTositehaku->isHidden());
    // A right click opens the search and chooses nothing.
    QTest::mouseClick(list->grdTositteet->viewport(), Qt::RightButton, {}, QPoint(20, 10));
    EXPECT_FALSE(list->pnlTositehaku->isHidden());
    EXPECT_TRUE(list->edtTositehaku->hasFocus());
    EXPECT_TRUE(chosen.empty());
    // Inside the list panel, against the grid's right edge.
    const QRect panel = list->pnlTositehaku->geometry();
    EXPECT_TRUE(list->rect().contains(panel)) << panel.x() << "," << panel.y();
    EXPECT_GT(panel.x(), list->width() / 2);

    list->cmdSuljeTositehaku->click();
    EXPECT_TRUE(list->pnlTositehaku->isHidden());
    list->cmdAvaaTositehaku->click();
    EXPECT_FALSE(list->pnlTositehaku->isHidden());
    // A right click on the open button closes the panel.
    QTest::mouseClick(list->cmdAvaaTositehaku, Qt::RightButton);
    EXPECT_TRUE(list->pnlTositehaku->isHidden());
}

TEST_F(ListWidget, SearchFindsVuokraInAnyCaseButKeepsÄApart)
{
    Open({{{"20250101", "3010", "800,00", "VUOKRA tammikuu"}},
          {{"20250201", "4000", "20,00", "Toimisto"}, {"20250201", "3010", "800,00", "Vuokra"}},
          {{"20250301", "4000", "99,00", "ÄÄNILEVY"}}});
    // Before any search, the label already shows a count of 0.
    EXPECT_EQ(list->lblTositehakuesiintymat->text(),
              QStringLiteral("Teksti esiintyy 0 tositteen selitteissä."));
    list->cmdAvaaTositehaku->click();
    QTest::keyClicks(list->edtTositehaku, QStringLiteral("vuokra"));
    QStringList lines;
    for (int i = 0; i < list->lbxTositehaku->count(); ++i)
        lines << list->lbxTositehaku->item(i)->text();
    // Voucher 2 appears once here because only one of its rows matches.
    EXPECT_EQ(lines, QStringList({"1", "2"}));
    EXPECT_EQ(list->lblTositehakuesiintymat->text(),
              QStringLiteral("Teksti esiintyy 2 tositteen selitteissä."));

    list->edtTositehaku->clear();
    // TypeText is needed for "ä". It does not match "ÄÄNILEVY", because only A to Z are folded.
    TypeText(list->edtTositehaku, QStringLiteral("ä"));
    EXPECT_EQ(list->lbxTositehaku->count(), 0);
    EXPECT_EQ(list->lblTositehakuesiintymat->text(),
              QStringLiteral("Teksti esiintyy 0 tositteen selitteissä."));
    // setText alone runs the search again, with no key press.
    list->edtTositehaku->setText(QStringLiteral("Ä"));
    ASSERT_EQ(list->lbxTositehaku->count(), 1);

    // A result line chooses its voucher.
    const QRect line = list->lbxTositehaku->visualItemRect(list->lbxTositehaku->item(0));
    QTest::mouseClick(list->lbxTositehaku->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_EQ(chosen, std::vector<int>{3});
}

TEST_F(ListWidget, SearchResultScrollsTheVoucherToTheTopAndEveryFillRerunsIt)
{
    // One entry each, so voucher 40 is row 40. Only it matches "erikoinen".
    std::vector<TListaTosite> year = Numbered(120);
    year[39] = {{"20250301", "4000", "10,00", "Erikoinen"}};
    Open(year, QSize(900, 260));
    ASSERT_GT(list->TopRow(), 1) << "a long year opens at its end";
    list->edtTositehaku->setText(QStringLiteral("erikoinen"));
    ASSERT_EQ(list->lbxTositehaku->count(), 1);
    // Choosing a result both emits the voucher and scrolls its first row to the top.
    list->lbxTositehakuClick(0);
    EXPECT_EQ(chosen, std::vector<int>{40});
    EXPECT_EQ(list->TopRow(), 40);

    // A new matching voucher shows in the results after the next fill.
    const int added = vouchers->NewVoucher();
    vouchers->Voucher(added)->ReplaceVoucher({{"1.4.2025", "4000", "Erikoinen toinen", "5"}});
    // A fill runs the kept search term again, so the added match shows, and passing TopRow keeps
    // the view where it was.
    list->FillVoucherList(list->TopRow());
    EXPECT_EQ(list->lbxTositehaku->count(), 2);
    EXPECT_EQ(list->TopRow(), 40);
}

// A save changes the saved voucher's rows where they stand: the view keeps its place, the
// search runs again, and the rows are those a fill would show. A new last voucher scrolls
// the list to its end.
TEST_F(ListWidget, ASaveChangesTheSavedVouchersRowsInPlace)
{
    // 60 vouchers of two rows each. The search term is set first, so the save has a search to run
    // again.
    Open(Numbered(60, 2), QSize(900, 260));
    list->edtTositehaku->setText(QStringLiteral("lisätty"));
    list->ScrollVoucherList(41);
    ASSERT_EQ(list->TopRow(), 41);
    const auto grid = [this] {
        QStringList cells;
        for (int row = 1; row < list->RowCount(); ++row)
            for (int column = 0; column < TTositelistaMalli::ColumnCount; ++column)
                cells << list->Cell(row, column) + "|" + list->CellBackground(row, column).name();
        return cells;
    };
    // modelReset counts whole refills, which an in-place change must not cause.
    QSignalSpy resets(list->grdTositteet->model(), &QAbstractItemModel::modelReset);

    // Voucher 10 starts at row 19 and grows from two rows to three, so row 21 is its new third
    // entry and the list grows to 122 rows.
    vouchers->Voucher(10)->ReplaceVoucher({{"2.3.2025", "3000", "Lisätty", "1"},
                                           {"2.3.2025", "4000", "rivi", "2"},
                                           {"2.3.2025", "4000", "rivi", "3"}});
    list->VoucherSaved(10);
    EXPECT_EQ(resets.count(), 0) << "changed in place, not filled again";
    EXPECT_EQ(list->TopRow(), 41);
    EXPECT_EQ(list->RowCount(), 122);
    EXPECT_EQ(list->Cell(21, 5), QStringLiteral("rivi"));
    EXPECT_EQ(list->lbxTositehaku->count(), 1);
    const QStringList changed = grid();
    // A full fill has to give the same cells and backgrounds as the in-place change.
    list->FillVoucherList(list->TopRow());
    EXPECT_EQ(grid(), changed);

    const int added = vouchers->NewVoucher();
    vouchers->Voucher(added)->ReplaceVoucher({{"1.4.2025", "4000", "Lisätty taas", "5"}});
    // The view is moved to the top first, so the scroll to the new last voucher can be seen.
    list->ScrollVoucherList(1);
    list->VoucherSaved(added);
    EXPECT_EQ(list->RowCount(), 123);
    EXPECT_EQ(list->Cell(122, 0), QStringLiteral("61"));
    EXPECT_GT(list->TopRow(), 100) << "a new last voucher is scrolled into view";
    EXPECT_EQ(list->lbxTositehaku->count(), 2);
    const QStringList appended = grid();
    list->FillVoucherList(list->TopRow());
    EXPECT_EQ(grid(), appended);
}

TEST_F(ListWidget, ScrollRequests)
{
    Open(Numbered(60, 2), QSize(900, 260));
    const int rows = list->RowCount(); // 121
    ASSERT_EQ(rows, 121);
    const QTableView* grid = list->grdTositteet;
    // -999: the last row is in view.
    EXPECT_TRUE(grid->viewport()->rect().contains(
        grid->visualRect(grid->model()->index(rows - 2, 0)).bottomLeft()));
    list->ScrollVoucherList(10);
    EXPECT_EQ(list->TopRow(), 10);
    list->ScrollVoucherList(0);
    // A request of 0 leaves the top row unchanged.
    EXPECT_EQ(list->TopRow(), 10);
    list->ScrollVoucherList(1);
    EXPECT_EQ(list->TopRow(), 1);
    list->ScrollVoucherList(rows);
    // A request past the end is held to row count − 5 at most.
    EXPECT_LE(list->TopRow(), rows - 5);
    // Voucher 31 starts at row 61, that is 2 × 30 + 1. An unknown number returns the current top
    // row.
    EXPECT_EQ(list->FindVoucherRow(QStringLiteral("31")), 61);
    EXPECT_EQ(list->FindVoucherRow(QStringLiteral("99")), list->TopRow());
}

TEST_F(ListWidget, ArrowButtonsAtTheEndsAndWithOddFields)
{
    Open(Numbered(7));
    struct Case {
        const char* field;
        // A pointer to the button member, so one loop can click each of the four buttons.
        QPushButton* TTositelista::*button;
        int expected;
    };
    const Case cases[] = {
        {"7", &TTositelista::cmdNext, 7},   {"1", &TTositelista::cmdPrev, 1},
        {"", &TTositelista::cmdNext, 1},    {"abc", &TTositelista::cmdNext, 7},
        {"abc", &TTositelista::cmdPrev, 1}, {"4", &TTositelista::cmdNext, 5},
        {"4", &TTositelista::cmdPrev, 3},   {"4", &TTositelista::cmdFirst, 1},
        {"4", &TTositelista::cmdLast, 7},
    };
    for (const Case& c : cases) {
        chosen.clear();
        // The field is set before each click because the step starts from its text.
        edtTositenro->setText(QLatin1String(c.field));
        (list->*c.button)->click();
        EXPECT_EQ(chosen, std::vector<int>{c.expected})
            << "field '" << c.field << "' " << (list->*c.button)->objectName().toStdString();
    }
    const std::pair<QPushButton*, const char*> hints[] = {
        {list->cmdFirst, "Hae ensimmäinen tosite"},
        {list->cmdPrev, "Hae edellinen tosite"},
        {list->cmdNext, "Hae seuraava tosite"},
        {list->cmdLast, "Hae viimeinen tosite"}};
    for (const auto& [button, hint] : hints)
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
    EXPECT_EQ(list->cmdPrev->property("tag").toInt(), 2);
}

// An unsaved new voucher at the end is dropped before an arrow steps, so Last and Next
// stop at the last saved voucher; the number field's keys step without dropping it.
TEST_F(ListWidget, ArrowsDropAnUnsavedLastVoucherFirst)
{
    Open(Numbered(7));
    ASSERT_EQ(vouchers->NewVoucher(), 8);
    edtTositenro->setText(QStringLiteral("7"));
    // GoToVoucher is the number field's path and keeps the new voucher 8, so Next reaches it.
    // cmdLast drops voucher 8 first.
    list->GoToVoucher(StepNext);
    EXPECT_EQ(chosen.back(), 8);
    list->cmdLast->click();
    EXPECT_EQ(chosen.back(), 7);
    EXPECT_EQ(vouchers->VoucherCount(), 7);
}

TEST_F(ListWidget, EmptyYearFirstOffersVoucherOne)
{
    // Only the header row is there.
    Open({});
    EXPECT_EQ(list->RowCount(), 1);
    // A click on the empty grid makes no choice.
    QTest::mouseClick(list->grdTositteet->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(chosen.empty());
    // With no vouchers, First still offers voucher 1.
    list->cmdFirst->click();
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST_F(ListWidget, HiddenListIsNotRefilledAndShowsTheSavedVoucherWhenTickedAgain)
{
    Open(TTositelistaFixture::ThreeAndTwo(), QSize(900, 400));
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    ASSERT_GT(total, 250);
    splitter->setSizes({150, total - 150});
    QCoreApplication::processEvents();
    // ListPanelHeight follows the list's height while it is shown.
    ASSERT_EQ(list->height(), 150);
    EXPECT_EQ(list->ListPanelHeight, 150);
    EXPECT_TRUE(list->ListShown());

    list->cbxNaytaTositteet->click();
    EXPECT_FALSE(list->ListShown());
    // Unticking collapses the pane to 0 and disables the handle, but the stored height stays, so
    // ticking again can put it back.
    EXPECT_EQ(splitter->sizes().at(0), 0);
    EXPECT_FALSE(splitter->handle(1)->isEnabled());
    EXPECT_EQ(list->ListPanelHeight, 150);

    // What a save does while the list is hidden: the voucher is written, the list is not
    // refilled.
    const int number = vouchers->NewVoucher();
    ASSERT_EQ(number, 3);
    vouchers->Voucher(number)->ReplaceVoucher({{"1.3.2025", "3000", "Uusi myynti", "70"}});
    // Mirrors the page: refill only while the list is shown, so the hidden list keeps its 6 rows.
    if (list->ListShown())
        list->FillVoucherList(list->TopRow());
    EXPECT_EQ(list->RowCount(), 6);

    list->cbxNaytaTositteet->click();
    EXPECT_TRUE(list->ListShown());
    EXPECT_TRUE(splitter->handle(1)->isEnabled());
    EXPECT_EQ(splitter->sizes().at(0), 150);
    ASSERT_EQ(list->RowCount(), 7);
    EXPECT_EQ(list->Cell(6, 0), QStringLiteral("3"));
    EXPECT_EQ(list->Cell(6, 5), QStringLiteral("Uusi myynti"));
    EXPECT_EQ(list->Cell(6, 4), QStringLiteral("70,00"));
    // Ticking again refills. The third voucher is back on the first band (1), and "70" is shown as
    // "70,00".
    EXPECT_EQ(list->Cell(6, 7), QStringLiteral("1"));
}

TEST_F(ListWidget, WithoutAVoucherListNothingIsFilled)
{
    Open(TTositelistaFixture::ThreeAndTwo());
    // The source now returns null.
    vouchers.reset();
    list->FillVoucherList(-999);
    // A fill without vouchers keeps the old rows, and an arrow chooses nothing.
    EXPECT_EQ(list->RowCount(), 6) << "the last fill stays";
    list->cmdNext->click();
    EXPECT_TRUE(chosen.empty());
}

// Through the open books and the display settings: the open year's vouchers, the chart,
// the kind colours; the list follows the books by itself, and a list not on screen fills
// when it first appears, so opening a year does not wait for it.
TEST(ListOnOpenBooks, ReadsTheOpenYearAndTheSettingsColours)
{
    TTositelistaFixture books;
    books.WriteYear(TTositelistaFixture::ThreeAndTwo());
    TAvoimetKirjat open(books.Root);
    TNayttoasetukset settings;
    open.LoadChart();
    settings.SetKindColour(0, TColor(0x0000FF)); // red in the Windows byte order
    // The sources come from the open books and the settings instead of lambdas written in the
    // test.
    TTositelista list(TTositelistaLahteet::Of(open, settings));
    list.FollowBooks(open);
    open.OpenFiscalYear(TTositelistaFixture::Practitioner, TTositelistaFixture::Year);
    // A widget not on screen only marks itself for filling, so only the header is there.
    EXPECT_EQ(list.RowCount(), 1) << "not filled while not shown";
    list.show();
    ASSERT_EQ(list.RowCount(), 6) << "filled when it appeared";
    EXPECT_EQ(list.CellColour(1, TTositelistaMalli::ColAmount), QColor(255, 0, 0));
    // Row 3's account has no group, so its kind is -1 and is not in the settings colours.
    EXPECT_EQ(list.CellColour(3, TTositelistaMalli::ColAmount), kGrey);

    // Opening another year replaces the list the widget reads, and refills it.
    books.WriteYear({{{"20250101", "3000", "1,00", "yksi"}}});
    open.OpenFiscalYear(TTositelistaFixture::Practitioner, TTositelistaFixture::Year);
    // Reopening after the files change refills the shown list: one voucher gives two rows.
    EXPECT_EQ(list.RowCount(), 2);
    open.CloseFiscalYear();
    EXPECT_EQ(list.RowCount(), 1) << "no rows of a closed year";

    // Hidden again: another year waits, and no rows of the year before stay meanwhile.
    open.OpenFiscalYear(TTositelistaFixture::Practitioner, TTositelistaFixture::Year);
    list.hide();
    books.WriteYear(TTositelistaFixture::ThreeAndTwo());
    open.OpenFiscalYear(TTositelistaFixture::Practitioner, TTositelistaFixture::Year);
    // While hidden, the old year's rows are cleared, and the fill waits until the list appears.
    EXPECT_EQ(list.RowCount(), 1);
    list.show();
    EXPECT_EQ(list.RowCount(), 6);
}

} // namespace
