// The voucher page driven as a user drives it: keys typed into the real grid (offscreen),
// each test in a program folder of its own with a small VAT chart and a 2025 fiscal year
// opened through the open books; the page alone with a fake of the window.
#include "tosite_fixture.h"

#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "core/tositteet.h"
#include "tositesivu_rig.h"
#include "widgets/poistodlg.h"
#include "widgets/typekeys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using Col = TTositeruudukko::Column;

// Fixture shared by the page tests: each test gets its own TTositeFixture folder and its own rig,
// so no file or window state carries over. Store must come before Open, because Open reads the
// year's files; page and grid stay null until Open sets them.
struct VoucherPage : ::testing::Test {
    TTositeFixture books;
    TVoucherPageRig rig;
    // Borrowed pointers into the rig's page; the refusal test points them at a page of its own rig
    // for each case.
    TTositesivu* page = nullptr;
    TTositeruudukko* grid = nullptr;

    // Vouchers stored before the year is opened.
    void Store(const QStringList& vouchers, const QStringList& entries) const
    {
        // The two record files are linked by key: a voucher section such as [00001] lists its
        // entry keys in tapahtumat=0000101;…, and each key names a section of tapahtuma.pm3.
        books.Write(books.YearPath() + QStringLiteral("tosite.pm3"), vouchers);
        books.Write(books.YearPath() + QStringLiteral("tapahtuma.pm3"), entries);
    }

    // The year opened and the page's menu item chosen.
    void Open()
    {
        rig.Open(books.Folder, TTositeFixture::Practitioner, TTositeFixture::Year);
        // Taken from the rig only after it has opened the year, since the page exists only from
        // then on.
        page = rig.page.get();
        grid = page->grdTapahtuma;
    }

    // Keys go to whatever widget holds focus, as they would for a user, so each helper's result
    // depends on where the step before left the focus.
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Type(const QString& text) { TypeKeys(Focus(), text); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(Focus(), key, mods);
    }
    // Number field, then Enter: a new voucher with the cursor on row 1's date.
    void NewVoucher()
    {
        // Enter in the number field is what starts a new voucher; in a locked year the same keys
        // leave the field empty.
        page->edtTositenro->setFocus();
        Key(Qt::Key_Return);
    }
    void TypeNumber(const QString& number)
    {
        page->edtTositenro->setFocus();
        // Selecting first makes the typed number replace the old one: typing "1" over "2" gives
        // "1", not "21".
        page->edtTositenro->selectAll();
        Type(number);
    }
    // Types into a cell as a user does: the cell made current, then keys.
    void TypeInto(int row, int column, const QString& text)
    {
        // GoToCell and Cell count entry rows from 1, while Qt's currentRow counts from 0: the
        // cursor on row 1's date reports currentRow 0.
        grid->setFocus();
        grid->GoToCell(row, column);
        Type(text);
    }
    QString Cell(int row, int column) const { return grid->Cell(row, column); }
    QString Message() const { return page->lblTositeMsg->text(); }
    QColor MessageColour() const
    {
        // Faults are expected in QColor(255, 0, 0) and passing hints in QColor(0, 128, 0).
        return page->lblTositeMsg->palette().color(QPalette::WindowText);
    }
    bool SaveEnabled() const { return page->cmdPaivitaTosite->isEnabled(); }
    QByteArray File(const char* name) const
    {
        // Raw bytes are compared, so CRLF line ends and key order are part of each expectation.
        return books.Read(books.YearPath() + QString::fromLatin1(name));
    }
};

TEST_F(VoucherPage, KeyboardAloneEntersAndSavesAVoucherAndOffersTheNext)
{
    Open();
    NewVoucher();
    EXPECT_EQ(page->edtTositenro->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), int(Col::ColDate));
    // "15" alone in the date column stays partial until the cursor leaves; typing the account then
    // completes it from the year's start, giving 15.1.2025.
    Type("15");
    Key(Qt::Key_Tab);
    Type("3000");
    EXPECT_EQ(Cell(1, Col::ColName), QStringLiteral("Myynti"));
    EXPECT_EQ(Cell(1, Col::ColDate), QStringLiteral("15.1.2025")) << "completed on leaving";
    Key(Qt::Key_Tab);
    // Tab from the account skips the name column, which the account fills by itself.
    EXPECT_EQ(grid->currentColumn(), int(Col::ColAmount)) << "Tab from the account: amount";
    Type("100");
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->currentColumn(), int(Col::ColDescription));
    Key(Qt::Key_Tab);
    // Tab from the description wraps to the next row's date.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), int(Col::ColDate));
    Type("16");
    Key(Qt::Key_Tab);
    Type("4000");
    Key(Qt::Key_Tab);
    // A comma decimal is accepted and stored with two decimals, 40,5 becoming 40,50.
    Type("40,5");
    Key(Qt::Key_Tab);
    Type("Paperia");
    EXPECT_TRUE(SaveEnabled());
    Key(Qt::Key_Return);

    EXPECT_EQ(page->edtTositenro->text(), QStringLiteral("2")) << "the next voucher offered";
    EXPECT_EQ(Cell(1, Col::ColAccount), QString());
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), int(Col::ColDate));
    EXPECT_TRUE(page->lblSec->text().endsWith(QStringLiteral(" millisekuntia")));
    // Entry keys are the voucher number with a two-digit row: row 2 of voucher 00001 is 0000102.
    // Row 1's empty description was stored as the account's standard description.
    EXPECT_EQ(File("tosite.pm3"), QByteArray("[00001]\r\ntapahtumat=0000101;0000102;\r\n"));
    EXPECT_EQ(File("tapahtuma.pm3"),
              QByteArray("[0000101]\r\ntili=3000\r\npvm=20250115\r\narvo=100,00\r\n"
                         "selite=Palvelumyynti\r\n\r\n"
                         "[0000102]\r\ntili=4000\r\npvm=20250116\r\narvo=40,50\r\n"
                         "selite=Paperia\r\n"));
    // The in-memory voucher list is updated as well as the files.
    ASSERT_NE(rig.books->VoucherList()->Voucher(1), nullptr);
    EXPECT_EQ(rig.books->VoucherList()->Voucher(1)->EntryCount(), 2);

    // Calling it up again shows the stored form.
    TypeNumber("1");
    EXPECT_EQ(Cell(2, Col::ColAmount), QStringLiteral("40,50"));
    EXPECT_EQ(Cell(2, Col::ColDate), QStringLiteral("16.1.2025"));
    EXPECT_EQ(Cell(1, Col::ColName), QStringLiteral("Myynti"));
    EXPECT_TRUE(page->cmdPoistaTosite->isEnabled()) << "the last voucher can be deleted";
}

TEST_F(VoucherPage, NumberingMustRunOn)
{
    Open();
    // With no vouchers stored, 2 skips number 1, so the rows are refused whatever they hold.
    TypeNumber("2");
    TypeInto(1, Col::ColDate, "1.1.2025");
    TypeInto(1, Col::ColAccount, "3000");
    EXPECT_EQ(Message(), QStringLiteral("Tositenumeroinnin tulee olla juokseva!"));
    EXPECT_EQ(MessageColour(), QColor(255, 0, 0));
    EXPECT_FALSE(SaveEnabled());
    TypeNumber("1");
    EXPECT_EQ(page->edtTositenro->text(), QStringLiteral("1"));
    TypeInto(1, Col::ColDate, "1.1.2025");
    TypeInto(1, Col::ColAccount, "3000");
    TypeInto(1, Col::ColAmount, "5");
    EXPECT_EQ(Message(), QString());
    EXPECT_TRUE(SaveEnabled());
}

TEST_F(VoucherPage, RowChecksShowTheirMessages)
{
    // Each case names the cell typed into, the text, the message expected and whether it is red.
    const struct {
        const char* what;
        int row, column;
        const char* text;
        const char* message;
        bool red;
    } cases[] = {
        {"description alone", 1, Col::ColDescription, "Vuokra", "Tositteen riviltä 1 puuttuu tili!",
         true},
        {"letters as amount", 1, Col::ColAmount, "12a",
         "Tositteen rivillä 1 on virheellinen vienti!", true},
        {"day after the year's end", 1, Col::ColDate, "1.1.2026",
         "Päiväys (1.1.2026) on myöhäisempi kuin tilikauden loppumispäivä!", true},
        {"account not in the chart", 1, Col::ColAccount, "9999", "Tilikartasta puuttuva tili: 9999",
         true},
    };
    Open();
    for (const auto& c : cases) {
        TypeNumber("1");
        // Date and amount cases start from a passing row, so the message can come only from the
        // one cell typed next; account and description cases type into row 1 without filling it
        // first.
        if (c.column != Col::ColAccount && c.column != Col::ColDescription) {
            TypeInto(1, Col::ColDate, "1.1.2025");
            TypeInto(1, Col::ColAccount, "3000");
            TypeInto(1, Col::ColAmount, "5");
            ASSERT_TRUE(SaveEnabled()) << c.what;
        }
        grid->setFocus();
        grid->GoToCell(c.row, c.column);
        // Emptying the open editor makes the typed text replace the cell's content instead of
        // being appended to it.
        Focus()->setProperty("text", QString());
        Type(QString::fromUtf8(c.text));
        EXPECT_EQ(Message(), QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(MessageColour(), c.red ? QColor(255, 0, 0) : QColor(0, 128, 0)) << c.what;
        EXPECT_FALSE(SaveEnabled()) << c.what;
    }
    // The year's last day itself passes.
    TypeNumber("1");
    TypeInto(1, Col::ColAccount, "3000");
    TypeInto(1, Col::ColAmount, "5");
    // The date is typed last, so the full date 31.12.2025 is what decides whether Save is offered.
    TypeInto(1, Col::ColDate, "31.12.2025");
    EXPECT_TRUE(SaveEnabled()) << Message().toStdString();
}

TEST_F(VoucherPage, DatesCompleteFromTheYearStartAndOnlyOutsideTheDateColumn)
{
    // A year from 1.3.2025 to 28.2.2026: a day alone takes its month and year from the year's
    // start, so "15" becomes 15.3.2025.
    books.WriteYear("20250301", "20260228");
    Open();
    NewVoucher();
    Type("15");
    Key(Qt::Key_Tab);
    Type("3000");
    EXPECT_EQ(Cell(1, Col::ColDate), QStringLiteral("15.3.2025"));
    TypeInto(1, Col::ColAmount, "10");
    EXPECT_TRUE(SaveEnabled());

    // A partial date in the date column is left as typed until another column is edited.
    TypeInto(2, Col::ColAccount, "3000");
    // Typing an account on an empty row copies the date of the row above.
    EXPECT_EQ(Cell(2, Col::ColDate), QStringLiteral("15.3.2025")) << "copied from the row above";
    grid->GoToCell(2, Col::ColDate);
    Focus()->setProperty("text", QString());
    Type("3.4");
    EXPECT_EQ(Cell(2, Col::ColDate), QStringLiteral("3.4"));
    EXPECT_EQ(Message(), QStringLiteral("Kirjaa viennin päiväys"));
    EXPECT_EQ(MessageColour(), QColor(0, 128, 0));
    // Editing another column completes the partial "3.4" with the year of the dates around it,
    // giving 3.4.2025.
    TypeInto(2, Col::ColAmount, "7");
    EXPECT_EQ(Cell(2, Col::ColDate), QStringLiteral("3.4.2025"));
    EXPECT_TRUE(SaveEnabled());
}

TEST_F(VoucherPage, MinusAmountIsSavedWithoutSign)
{
    Open();
    NewVoucher();
    Type("2.2.2025");
    Key(Qt::Key_Tab);
    Type("4000");
    Key(Qt::Key_Tab);
    Type("-50");
    ASSERT_TRUE(SaveEnabled()) << Message().toStdString();
    // Saved with the button, the voucher stays on screen in its stored form. Enter instead moves
    // on to the next number.
    QTest::mouseClick(page->cmdPaivitaTosite, Qt::LeftButton);
    EXPECT_EQ(Cell(1, Col::ColAmount), QStringLiteral("50,00"));
    EXPECT_TRUE(File("tapahtuma.pm3").contains("arvo=50,00\r\n"));
}

TEST_F(VoucherPage, VatRowsFollowTheTaxableRowAbove)
{
    const struct {
        const char* above;
        const char* vat;
        const char* amount;
        const char* message;
    } cases[] = {
        {"3000", "2930", "22,00", ""},
        {"3000", "2935", "25,50", ""},
        {"4000", "2940", "22,00", ""},
        {"4000", "2930", "", "ALV myynnistä ei sovi edeltävän viennin yhteyteen!"},
    };
    Open();
    // The cases assume the fixture's books have VAT on.
    ASSERT_TRUE(rig.books->VatMode());
    for (const auto& c : cases) {
        TypeNumber("1");
        TypeInto(1, Col::ColDate, "1.1.2025");
        TypeInto(1, Col::ColAccount, c.above);
        TypeInto(1, Col::ColAmount, "100");
        TypeInto(2, Col::ColAccount, c.vat);
        EXPECT_EQ(Cell(2, Col::ColAmount), QString::fromUtf8(c.amount)) << c.above << c.vat;
        // An empty message stands for a row that must pass.
        if (*c.message)
            EXPECT_EQ(Message(), QString::fromUtf8(c.message)) << c.vat;
        else
            EXPECT_TRUE(SaveEnabled()) << c.vat << Message().toStdString();
    }
}

TEST_F(VoucherPage, StandardDescriptionDigitByDigitAndReplaced)
{
    Open();
    NewVoucher();
    Type("1.1.2025");
    Key(Qt::Key_Tab);
    // The description follows each digit: "30" matches nothing, "300" brings that account's
    // description, and "3000" replaces it because it was the previous account's own.
    Type("30");
    EXPECT_EQ(Cell(1, Col::ColDescription), QString());
    Type("0");
    EXPECT_EQ(Cell(1, Col::ColDescription), QStringLiteral("Muut tuotot"));
    Type("0");
    EXPECT_EQ(Cell(1, Col::ColDescription), QStringLiteral("Palvelumyynti")) << "replaced";
    EXPECT_EQ(Cell(1, Col::ColName), QStringLiteral("Myynti"));
    // A description of the user's own stays.
    TypeInto(2, Col::ColDescription, "Oma");
    TypeInto(2, Col::ColAccount, "3000");
    EXPECT_EQ(Cell(2, Col::ColDescription), QStringLiteral("Oma"));
}

TEST_F(VoucherPage, PickerPutsAnAccountAndClearsARowHiddenColumnToo)
{
    Open();
    NewVoucher();
    Type("1.1.2025");
    // Right button on row 1: the picker over the name column.
    grid->setFocus();
    // Five pixels inside the name cell of the first entry row, in viewport coordinates.
    const QPoint onRow1(grid->columnViewportPosition(Col::ColName) + 5,
                        grid->rowViewportPosition(0) + 5);
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, onRow1);
    ASSERT_TRUE(page->pnlTilivalinta->isVisible());
    // PickerRow counts entry rows from 1, as GoToCell does; 0 means the picker is closed.
    EXPECT_EQ(page->PickerRow, 1);
    QListWidget* list = page->lbxTilivalinta;
    // The last two items are the row-clearing and closing actions, so the accounts come first.
    ASSERT_EQ(list->count(), 8);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("300: Muu myynti"));
    EXPECT_EQ(list->item(6)->text(), QStringLiteral("TYHJENNÄ RIVI"));
    EXPECT_EQ(list->item(7)->text(), QStringLiteral("SULJE IKKUNA"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center()); // 2930 … numeric order
    EXPECT_FALSE(page->pnlTilivalinta->isVisible());
    EXPECT_EQ(page->PickerRow, 0);
    EXPECT_EQ(Cell(1, Col::ColAccount), list->item(2)->text().section(':', 0, 0));
    // The hidden previous-account column is set along with the account; the standard-description
    // rule reads it.
    EXPECT_EQ(Cell(1, Col::ColPrevAccount), Cell(1, Col::ColAccount));

    // -1 stands for a click on no item, which only closes the picker.
    page->lbxTilivalintaClick(-1); // nothing chosen: closes
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, onRow1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(6)).center());
    // Relies on the columns being consecutive numbers from ColDate to ColPrevAccount, so the
    // hidden column is checked too.
    for (int c = Col::ColDate; c <= Col::ColPrevAccount; ++c)
        EXPECT_EQ(Cell(1, c), QString()) << c;
    EXPECT_FALSE(SaveEnabled());
}

// The delete question sized as the voucher page sizes it: every line shows whole and
// unbroken, the first one at the top, whatever the voucher number.
TEST(PoistoDlg, EveryLineShowsWholeFromTheFirst)
{
    // One case with a four-digit number in a long line, one with five short lines.
    const QStringList cases[] = {
        {QStringLiteral("Olet poistamassa tositteen numero 8444."),
         QStringLiteral("Haluatko varmasti poistaa kyseisen tositteen?")},
        {QStringLiteral("Yksi"), QStringLiteral("Kaksi"), QStringLiteral("Kolme"),
         QStringLiteral("Neljä"), QStringLiteral("Viisi")},
    };
    for (const QStringList& lines : cases) {
        TfrmPoistoDlg dialog;
        // The width is kept and the height set to 100, so the checks below pass only if adding the
        // lines and showing the dialog leave room for them.
        dialog.resize(dialog.width(), 100);
        for (const QString& line : lines)
            dialog.AddLine(line);
        dialog.show();
        // Geometry is measured only after the window is exposed and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QPlainTextEdit* memo = dialog.mmoViesti;
        QTextCursor start(memo->document());
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        EXPECT_GE(memo->cursorRect(start).top(), 0) << lines.first().toStdString();
        EXPECT_LE(memo->cursorRect(end).bottom(), memo->viewport()->height())
            << lines.last().toStdString();
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
            EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
        EXPECT_LE(memo->geometry().bottom(), dialog.cmdOk->geometry().top());
    }
}

TEST_F(VoucherPage, DeletingTheOnlyVoucherLeavesAnEmptyYear)
{
    Store({"[00001]", "tapahtumat=0000101;"},
          {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=Myynti"});
    Open();
    ASSERT_EQ(rig.books->VoucherList()->VoucherCount(), 1);
    TypeNumber("1");
    ASSERT_TRUE(page->cmdPoistaTosite->isEnabled());
    QStringList asked;
    int answer = QDialog::Rejected;
    // The hook replaces the modal dialog; answer is captured by reference, so changing it later
    // changes the next click's result without installing the hook again.
    page->RunDialog = [&](TfrmPoistoDlg& dialog) {
        asked = dialog.Lines();
        asked.prepend(dialog.windowTitle());
        return answer;
    };
    QTest::mouseClick(page->cmdPoistaTosite, Qt::LeftButton);
    EXPECT_EQ(asked, (QStringList{"Tositteen poisto", "Olet poistamassa tositteen numero 1.",
                                  "Haluatko varmasti poistaa kyseisen tositteen?"}));
    // Declined, the voucher stays loaded as it was.
    EXPECT_EQ(Cell(1, Col::ColAccount), QStringLiteral("3000")) << "declined: nothing changes";

    answer = QDialog::Accepted;
    QTest::mouseClick(page->cmdPoistaTosite, Qt::LeftButton);
    EXPECT_EQ(page->edtTositenro->text(), QString());
    EXPECT_EQ(Cell(1, Col::ColAccount), QString());
    EXPECT_FALSE(page->cmdPoistaTosite->isEnabled());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(rig.books->VoucherList()->VoucherCount(), 0);
    // Deleting the only voucher leaves both files empty rather than holding empty sections.
    EXPECT_EQ(File("tosite.pm3"), QByteArray());
    EXPECT_EQ(File("tapahtuma.pm3"), QByteArray());
    // The number is given again.
    NewVoucher();
    // With none left, the next new voucher gets number 1 again.
    EXPECT_EQ(page->edtTositenro->text(), QStringLiteral("1"));
}

TEST_F(VoucherPage, LockedYearIsReadOnly)
{
    // The third argument sets the year's lock flag.
    books.WriteYear("20250101", "20251231", "1");
    Store({"[00001]", "tapahtumat=0000101;"},
          {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=Myynti"});
    Open();
    ASSERT_TRUE(rig.books->YearLocked());
    EXPECT_TRUE(page->cmdPaivitaTosite->isHidden());
    EXPECT_TRUE(page->cmdPoistaTosite->isHidden());
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(Message(), TTositesivu::LockedMessage);
    EXPECT_EQ(MessageColour(), QColor(255, 0, 0));
    NewVoucher();
    // Enter in the number field starts no voucher in a locked year.
    EXPECT_EQ(page->edtTositenro->text(), QString()) << "Enter creates nothing";
    TypeNumber("1");
    EXPECT_TRUE(grid->isEnabled()) << "vouchers can be read";
    EXPECT_EQ(Cell(1, Col::ColAccount), QStringLiteral("3000"));
    EXPECT_FALSE(SaveEnabled());
    EXPECT_FALSE(page->cmdPoistaTosite->isEnabled());
    grid->setFocus();
    grid->GoToCell(1, Col::ColAccount);
    // Keys are sent to the grid itself, since no editor opens in a locked year to take the focus.
    QTest::keyClicks(grid, "4");
    EXPECT_EQ(Cell(1, Col::ColAccount), QStringLiteral("3000")) << "cells cannot be edited";
}

} // namespace

namespace
{

TEST_F(VoucherPage, ListArrowKeysAndSavesKeepTheListAndTheGridTogether)
{
    // Voucher 2 has two entries, so the list and the grid show different row counts.
    Store({"[00001]", "tapahtumat=0000101;", "", "[00002]", "tapahtumat=0000201;0000202;"},
          {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=Eka", "", "[0000201]",
           "tili=4000", "pvm=20250106", "arvo=20,00", "selite=Toka", "", "[0000202]", "tili=4000",
           "pvm=20250107", "arvo=30,00", "selite=Kolmas"});
    Open();
    TTositelista* list = page->pnlTositelista;
    ASSERT_EQ(list->Cell(1, 0), QStringLiteral("1"));
    TypeNumber("1");
    // Up goes to the higher number and Down to the lower, as the assertions here require.
    Key(Qt::Key_Up);
    EXPECT_EQ(page->edtTositenro->text(), QStringLiteral("2")) << "Up: the next number";
    EXPECT_EQ(Cell(2, Col::ColDescription), QStringLiteral("Kolmas"));
    Key(Qt::Key_Down);
    EXPECT_EQ(page->edtTositenro->text(), QStringLiteral("1"));
    EXPECT_EQ(Cell(1, Col::ColDescription), QStringLiteral("Eka"));
    // Emitting the list's signal stands for the user choosing voucher 2 in the list.
    emit list->VoucherChosen(2);
    EXPECT_EQ(Cell(1, Col::ColDescription), QStringLiteral("Toka"));

    // A save shows at once in the list.
    TypeInto(1, Col::ColDescription, "Muutettu");
    ASSERT_TRUE(SaveEnabled());
    QTest::mouseClick(page->cmdPaivitaTosite, Qt::LeftButton);
    // The saved description shows at once in the list's sixth column of voucher 2's row, with no
    // reload.
    EXPECT_EQ(list->Cell(2, 5), QStringLiteral("Muutettu"));
    EXPECT_EQ(list->Cell(2, 0), QStringLiteral("2"));
}

} // namespace

namespace
{

TEST_F(VoucherPage, VoucherOfAnotherYearIsNeverSavedIntoTheNewlyOpenedOne)
{
    Store({"[00001]", "tapahtumat=0000101;"},
          {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=Myynti"});
    // A second, unlocked year for 2024, opened while a 2025 voucher is on screen.
    books.Write(TTositeFixture::Practitioner + QStringLiteral("/2024/tilikausi.pm3"),
                {"[TILIKAUSI]", "alkupvm=20240101", "loppupvm=20241231", "lukitus=0"});
    Open();
    TypeNumber("1");
    ASSERT_EQ(Cell(1, Col::ColAccount), QStringLiteral("3000"));
    rig.books->OpenFiscalYear(TTositeFixture::Practitioner, 2024);
    EXPECT_EQ(page->edtTositenro->text(), QString()) << "emptied as the other year opened";
    EXPECT_EQ(Cell(1, Col::ColAccount), QString());
    EXPECT_FALSE(page->cmdPaivitaTosite->isEnabled());
    grid->setFocus();
    grid->GoToCell(1, Col::ColDescription);
    // Keys typed after the switch must not create a voucher in the new year.
    Type("x");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(1, Col::ColAccount), QString());
    // The 2024 folder gets no voucher file, neither from the loaded 2025 voucher nor from the
    // typed text.
    EXPECT_FALSE(QFileInfo::exists(books.Root + TTositeFixture::Practitioner +
                                   QStringLiteral("/2024/tosite.pm3")));
}

} // namespace

namespace
{

// Enter while the voucher cannot be saved leaves the cell's editor open with its text, so
// the next key goes on after it rather than replacing the cell.
TEST_F(VoucherPage, EnterWhileSaveIsOffKeepsTheEditorAndItsText)
{
    Open();
    NewVoucher();
    // Tab from the empty date, then Tab twice from the account, passing the amount, leaves the
    // description empty of amount.
    Key(Qt::Key_Tab);
    Type("3000");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Type("abc");
    ASSERT_FALSE(SaveEnabled()) << "no amount yet";
    Key(Qt::Key_Return);
    Type("d");
    // The editor stayed open after Enter, so "d" was appended rather than starting the cell over.
    EXPECT_EQ(Cell(1, Col::ColDescription), QStringLiteral("abcd"));
    EXPECT_EQ(File("tosite.pm3"), QByteArray());
}

// A right click on the cell being edited opens the account picker for its row, as on any
// other cell, and never the line editor's own menu.
TEST_F(VoucherPage, RightClickOnTheCellBeingEditedOpensThePicker)
{
    Open();
    NewVoucher();
    TypeInto(2, Col::ColAccount, "30");
    // Model rows count from 0, so model row 1 is entry row 2.
    QWidget* editor = grid->indexWidget(grid->model()->index(1, Col::ColAccount));
    ASSERT_NE(editor, nullptr);
    // With no context menu of its own, the editor lets the right click reach the grid's picker.
    EXPECT_EQ(editor->contextMenuPolicy(), Qt::NoContextMenu);
    QTest::mouseClick(editor, Qt::RightButton, {}, editor->rect().center());
    EXPECT_TRUE(page->pnlTilivalinta->isVisible());
    EXPECT_EQ(page->PickerRow, 2);
}

// A stored voucher of 99 entries (from a transfer file, or written by hand) is shown whole
// and can only be read: no save can make it shorter.
TEST_F(VoucherPage, AVoucherLongerThanTheGridIsShownWholeAndReadOnly)
{
    QString keys;
    QStringList entries;
    for (int i = 1; i <= 99; ++i) {
        // Keys are "00001" plus a two-digit row: row 7 gives 0000107, row 99 gives 0000199.
        const QString key = QStringLiteral("00001%1").arg(i, 2, 10, QLatin1Char('0'));
        keys += key + QLatin1Char(';');
        entries << "[" + key + "]"
                << "tili=3000"
                << "pvm=20250105" << QStringLiteral("arvo=%1,00").arg(i)
                << QStringLiteral("selite=Rivi %1").arg(i);
    }
    Store({"[00001]", "tapahtumat=" + keys}, entries);
    const QByteArray before = File("tapahtuma.pm3");
    Open();
    TypeNumber("1");
    EXPECT_EQ(grid->rowCount(), 99);
    EXPECT_EQ(Cell(99, Col::ColDescription), QStringLiteral("Rivi 99"));
    EXPECT_EQ(MessageColour(), QColor(255, 0, 0));
    EXPECT_TRUE(Message().contains(QStringLiteral("99"))) << Message().toStdString();
    EXPECT_FALSE(SaveEnabled());
    // The whole voucher is shown but no cell can be edited.
    EXPECT_FALSE(grid->Editable());
    // The slot is called directly, since a click on a disabled button would do nothing; this shows
    // the save itself writes nothing.
    page->cmdPaivitaTositeClick();
    EXPECT_EQ(File("tapahtuma.pm3"), before);

    // The next voucher has the grid's own rows again.
    TypeNumber("2");
    // Loading another voucher restores the grid's normal row count.
    EXPECT_EQ(grid->rowCount(), TTositeruudukko::EntryRows);
}

} // namespace

namespace
{

// Typed as a user types them: what used to be saved wrong or half is refused with the
// row's message and the files stay byte for byte; a date typed with the keypad's comma is
// saved as the date it is.
TEST_F(VoucherPage, WhatCannotBeSavedWholeIsRefusedAndCommaDatesAreKept)
{
    struct Case {
        const char* name;
        QStringList row1; // date, account, amount, description
        QStringList row2;
        const char* message; // empty: the voucher saves
    };
    // A non-empty message is a fragment the shown message must contain; the comma date case
    // expects a save.
    const Case cases[] = {
        {"three decimals", {"5.1.2025", "4000", "1.234", "Ostot"}, {}, "virheellinen vienti"},
        {"two separators", {"5.1.2025", "4000", "1.234.567", "Ostot"}, {}, "virheellinen vienti"},
        {"ł in a description", {"5.1.2025", "4000", "10", "Łódź"}, {}, "Ł"},
        {"25,5 % sales VAT under a purchase",
         {"5.1.2025", "4000", "100", "Ostot"},
         {"5.1.2025", "2935", "", ""},
         "ALV myynnistä ei sovi"},
        {"comma date", {"5,2,2025", "4000", "10", "Ostot"}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets fresh books and a rig of its own, so an earlier case's save or refusal
        // cannot touch the next case's files.
        TTositeFixture fresh;
        TVoucherPageRig own;
        own.Open(fresh.Folder, TTositeFixture::Practitioner, TTositeFixture::Year);
        page = own.page.get();
        grid = page->grdTapahtuma;
        // Bytes kept before any typing, so a refused save can be compared byte for byte.
        const QByteArray vouchers = fresh.Read(fresh.YearPath() + QStringLiteral("tosite.pm3"));
        const QByteArray entries = fresh.Read(fresh.YearPath() + QStringLiteral("tapahtuma.pm3"));
        NewVoucher();
        int row = 1;
        // Row 2 is empty in all but the VAT case and is skipped; an empty amount is not typed, so
        // that row keeps whatever the account change left in it.
        for (const QStringList& cells : {c.row1, c.row2}) {
            if (cells.isEmpty())
                continue;
            TypeInto(row, Col::ColDate, cells[0]);
            TypeInto(row, Col::ColAccount, cells[1]);
            if (!cells[2].isEmpty())
                TypeInto(row, Col::ColAmount, cells[2]);
            if (!cells[3].isEmpty())
                TypeInto(row, Col::ColDescription, cells[3]);
            ++row;
        }
        if (QString::fromUtf8(c.message).isEmpty()) {
            ASSERT_TRUE(SaveEnabled()) << Message().toStdString();
            page->cmdPaivitaTositeClick();
            // The comma date 5,2,2025 must be stored as 20250205, not dropped.
            EXPECT_TRUE(fresh.Read(fresh.YearPath() + QStringLiteral("tapahtuma.pm3"))
                            .contains("pvm=20250205\r\n"));
        } else {
            EXPECT_TRUE(Message().contains(QString::fromUtf8(c.message)))
                << Message().toStdString();
            EXPECT_EQ(MessageColour(), QColor(255, 0, 0));
            EXPECT_FALSE(SaveEnabled());
            // Called directly although Save is off, to show both files stay unchanged.
            page->cmdPaivitaTositeClick();
            EXPECT_EQ(fresh.Read(fresh.YearPath() + QStringLiteral("tosite.pm3")), vouchers);
            EXPECT_EQ(fresh.Read(fresh.YearPath() + QStringLiteral("tapahtuma.pm3")), entries);
        }
    }
}

} // namespace

namespace
{

// A row's fault stays on the message line while the cursor moves on, until the row is
// fixed; Enter on a voucher that cannot be saved says why, in red.
TEST_F(VoucherPage, ARowFaultStaysShownAndEnterSaysWhyNothingWasSaved)
{
    const QString fault = QStringLiteral("Tositteen rivillä 1 on virheellinen vienti!");
    Open();
    NewVoucher();
    // Enter at once, before anything is typed: the empty voucher gets a red message instead of a
    // save.
    Key(Qt::Key_Return);
    EXPECT_EQ(Message(), TTositesivu::NothingToSaveMessage) << "Enter on an empty voucher";
    EXPECT_EQ(MessageColour(), QColor(255, 0, 0));

    // The cursor is still on row 1's date after NewVoucher, so "5" goes there.
    Type("5");
    Key(Qt::Key_Tab);
    Type("4000");
    Key(Qt::Key_Tab);
    Type("12a");
    ASSERT_EQ(Message(), fault);
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->currentColumn(), int(Col::ColDescription));
    EXPECT_EQ(Message(), fault) << "the cell changed, the row is still wrong";
    Type("Ostot");
    EXPECT_EQ(Message(), fault);
    Key(Qt::Key_Return);
    EXPECT_EQ(Message(), fault) << "Enter says why";
    EXPECT_EQ(MessageColour(), QColor(255, 0, 0));
    EXPECT_EQ(File("tosite.pm3"), QByteArray());

    // Retyping the amount as a number clears the message and enables Save.
    TypeInto(1, Col::ColAmount, "12");
    EXPECT_EQ(Message(), QString()) << "fixed";
    EXPECT_TRUE(SaveEnabled());
}

// A day typed on a row below an empty row is completed from the nearest date above, and
// Enter completes a day still being typed instead of leaving a passing green hint.
TEST_F(VoucherPage, ADayBelowAnEmptyRowIsCompletedAndEnterSavesIt)
{
    Open();
    NewVoucher();
    Type("3.2.2025");
    Key(Qt::Key_Tab);
    Type("3000");
    TypeInto(1, Col::ColAmount, "100");
    // Row 2 is left empty; row 3's date is copied from row 1, the nearest date above.
    TypeInto(3, Col::ColAccount, "4000");
    TypeInto(3, Col::ColAmount, "40");
    EXPECT_EQ(Cell(3, Col::ColDate), QStringLiteral("3.2.2025"));
    grid->GoToCell(3, Col::ColDate);
    Focus()->setProperty("text", QString());
    // "9" in the date column stays partial while the cursor is there; Enter completes it to
    // 9.2.2025 and saves, instead of stopping at the green hint.
    Type("9");
    EXPECT_EQ(Cell(3, Col::ColDate), QStringLiteral("9")) << "still being typed";
    Key(Qt::Key_Return);
    EXPECT_TRUE(File("tapahtuma.pm3").contains("pvm=20250209\r\n")) << Message().toStdString();
    EXPECT_EQ(page->edtTositenro->text(), QStringLiteral("2")) << "saved, the next one offered";
}

// A VAT row whose amount differs from its base row × percentage is saved only when the user
// says so, the question naming both amounts; declined, nothing is written.
TEST_F(VoucherPage, AVatRowDifferentFromItsBaseIsSavedOnlyWhenConfirmed)
{
    Open();
    QStringList asked;
    int answer = QDialog::Rejected;
    // The VAT question uses the same dialog class as the delete question, so the same hook catches
    // it.
    page->RunDialog = [&](TfrmPoistoDlg& dialog) {
        asked = dialog.Lines();
        asked.prepend(dialog.windowTitle());
        return answer;
    };
    NewVoucher();
    Type("5.1.2025");
    Key(Qt::Key_Tab);
    Type("3000");
    TypeInto(1, Col::ColAmount, "800");
    TypeInto(2, Col::ColAccount, "2935");
    // 25,5 % of 800 gives 204,00.
    ASSERT_EQ(Cell(2, Col::ColAmount), QStringLiteral("204,00"));
    grid->GoToCell(1, Col::ColAmount);
    Focus()->setProperty("text", QString());
    // Raising the base to 8000 does not change the VAT row, so it no longer matches 25,5 % of 8000
    // = 2040,00.
    Type("8000"); // the VAT row stays as it was
    ASSERT_EQ(Cell(2, Col::ColAmount), QStringLiteral("204,00"));
    grid->GoToCell(2, Col::ColDescription);
    Key(Qt::Key_Return);
    EXPECT_EQ(asked, (QStringList{"ALV-vienti",
                                  "Rivin 2 ALV on 204,00, mutta yllä olevan rivin mukaan se on "
                                  "2040,00.",
                                  "Tallennetaanko tosite silti?"}));
    EXPECT_EQ(File("tosite.pm3"), QByteArray()) << "declined";
    // Declined, the voucher stays unsaved under number 1 and the red message names the computed
    // amount.
    EXPECT_EQ(page->edtTositenro->text(), QStringLiteral("1"));
    EXPECT_EQ(MessageColour(), QColor(255, 0, 0));
    EXPECT_TRUE(Message().contains(QStringLiteral("2040,00"))) << Message().toStdString();

    answer = QDialog::Accepted;
    asked.clear();
    QTest::mouseClick(page->cmdPaivitaTosite, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(File("tapahtuma.pm3").contains("arvo=204,00\r\n"));

    // Agreeing to the cent: no question.
    asked.clear();
    // 2040 equals the computed VAT exactly, so the save asks nothing.
    TypeInto(2, Col::ColAmount, "2040");
    QTest::mouseClick(page->cmdPaivitaTosite, Qt::LeftButton);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(File("tapahtuma.pm3").contains("arvo=2040,00\r\n"));
}

// Down below the last filled row starts the next row by keyboard alone: the cursor lands on
// its date with the editor open.
TEST_F(VoucherPage, DownBelowTheLastFilledRowStartsANewRow)
{
    Open();
    NewVoucher();
    Type("5.1.2025");
    Key(Qt::Key_Tab);
    Type("3000");
    Key(Qt::Key_Tab);
    Type("100");
    // Down from the last filled row opens the next row at its date.
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), int(Col::ColDate));
    Type("6");
    Key(Qt::Key_Tab);
    Type("4000");
    Key(Qt::Key_Tab);
    Type("40");
    // Row 2's "6" took month and year from row 1 once the cursor left the date column.
    EXPECT_EQ(Cell(2, Col::ColDate), QStringLiteral("6.1.2025"));
    EXPECT_TRUE(SaveEnabled()) << Message().toStdString();
    Key(Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), int(Col::ColDate));
    Key(Qt::Key_Up);
    // Down below row 2 again lands on a date; Up back inside the filled rows keeps the column,
    // here the date.
    EXPECT_EQ(grid->currentRow(), 1) << "Up and Down within the filled rows keep the column";
    EXPECT_EQ(grid->currentColumn(), int(Col::ColDate));
}

} // namespace
