// The chart of accounts page driven through its named controls on the open books of a
// program folder; the page alone with a fake of the window, and once through the real one.
#include "tosite_fixture.h"

#include "bookkeeping/tilikarttalogiikka.h"
#include "bookkeeping/tilikarttasivu.h"
#include "bookkeeping/tilipoistodlg.h"
#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositetarkastus.h"
#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/tilikartta.h"
#include "reports/formtilikartta.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "widgets/fakewindow.h"
#include "widgets/typekeys.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// The fixture adds to the fixture folder before any test runs. Open then loads the books and
// builds the page against the fake window. The destructor resets the page first, so the page never
// outlives the books or the window it was built from.
struct ChartPage : ::testing::Test {
    TTositeFixture files;
    std::unique_ptr<TAvoimetKirjat> books;
    TFakeWindow window;
    std::unique_ptr<TTilikarttasivu> page;
    // A snapshot of the delete dialog at the moment AskDelete runs: its title, status text and
    // colour, its lines, and whether the progress bar was still visible.
    struct Asked {
        QString title, status;
        QColor colour;
        QStringList lines;
        bool barShown;
    };
    QList<Asked> asked;
    // The value the AskDelete hook returns. With true the deletion goes ahead. Tests set it to
    // false to answer no and then check that the account is still in the file.
    bool answer = true;

    // Runs before Open, so the books read these extra sections when they load. Group 90 is the one
    // left out of the page's choices (GroupKeys ends up as 1, 5, 22, 23).
    ChartPage()
    {
        // A group kept out of the chart's choices, with an account in it.
        files.Write(QStringLiteral("tiliryhma.pm3"),
                    {"[1]",  "nimi=Liikevaihto", "laji=0",  "lajittelu=010", "tulos=K", "",
                     "[5]",  "nimi=Kulut",       "laji=1",  "lajittelu=020", "tulos=K", "",
                     "[22]", "nimi=Myynnin ALV", "laji=22", "lajittelu=900", "tulos=",  "",
                     "[23]", "nimi=Ostojen ALV", "laji=23", "lajittelu=910", "tulos=",  "",
                     "[90]", "nimi=Sisäiset",    "laji=90", "lajittelu=990", "tulos="});
        // Built through fromUtf8 so that the ä in the name survives into the file.
        QStringList chart;
        for (const char* line :
             {"[9000]", "ryhma=90", "nimi=Sisäinen siirto", "selite=", "prosentti=0"})
            chart << QString::fromUtf8(line);
        // Appended to the fixture's chart file. The leading CRLF makes section [9000] start on its
        // own line after the file's last line.
        QFile file(files.Root + QStringLiteral("Tilikartta.pm3"));
        file.open(QIODevice::Append);
        file.write("\r\n" + TestFileLines(chart));
    }
    ~ChartPage() override { page.reset(); }

    // Vouchers of 2025: 4000 on one entry, 3000 on three.
    void StoreVouchers() const
    {
        // Both files go into the year's folder, so the entries only count when that fiscal year is
        // open. The tests call this before Open.
        files.Write(files.YearPath() + QStringLiteral("tosite.pm3"),
                    {"[00001]", "tapahtumat=0000101;0000102;", "", "[00002]",
                     "tapahtumat=0000201;0000202;"});
        // Amounts use a comma as the decimal separator, as in the other test files.
        files.Write(files.YearPath() + QStringLiteral("tapahtuma.pm3"),
                    {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=A", "",
                     "[0000102]", "tili=4000", "pvm=20250105", "arvo=4,00",  "selite=B", "",
                     "[0000201]", "tili=3000", "pvm=20250205", "arvo=20,00", "selite=C", "",
                     "[0000202]", "tili=3000", "pvm=20250205", "arvo=30,00", "selite=D"});
    }

    // The chart is loaded and practitioners listed before the year is opened, and the page is
    // built last, so it sees the open year when it counts entries. Passing false leaves no year
    // open.
    void Open(bool withYear = true)
    {
        books = std::make_unique<TAvoimetKirjat>(files.Root);
        books->LoadChart();
        books->ListPractitioners();
        if (withYear)
            books->OpenFiscalYear(TTositeFixture::Practitioner, TTositeFixture::Year);
        page = std::make_unique<TTilikarttasivu>(*books, window);
        // The hook replaces the modal dialog, so no test blocks. It records what the dialog shows
        // and answers with the answer field.
        page->AskDelete = [this](TfrmTilipoistoDlg& dialog) {
            asked.append({dialog.windowTitle(), dialog.lblMsg->text(),
                          dialog.lblMsg->palette().color(QPalette::WindowText), dialog.Lines(),
                          !dialog.pBar->isHidden()});
            return answer;
        };
        // The page is shown at a fixed size because the isVisible checks only hold for a shown
        // widget.
        page->resize(760, 480);
        page->show();
        // Item 3 is the same menu index the real window uses to reach this page. Choosing it fills
        // the grid and the group list.
        page->MenuItemChosen(3);
    }
    // The field is emptied by select-all and Delete, then typed key by key, so the page's
    // per-keystroke handling runs as for a user. An empty number leaves the field empty.
    void TypeNumber(const QString& number) const
    {
        page->edtTilinro->setFocus();
        page->edtTilinro->selectAll();
        QTest::keyClick(page->edtTilinro, Qt::Key_Delete);
        TypeKeys(page->edtTilinro, number);
    }
    // Does not clear first: the typed text is added to whatever the name field already holds.
    void TypeName(const QString& name) const
    {
        page->edtTilinimi->setFocus();
        TypeKeys(page->edtTilinimi, name);
    }
    // Order is add, delete, save, matching the cases below.
    QList<bool> Buttons() const
    {
        return {page->cmdLisaaTili->isEnabled(), page->cmdPoistaTili->isEnabled(),
                page->cmdPaivitaTili->isEnabled()};
    }
    // Raw bytes, so the expectations match the CRLF line endings exactly.
    QByteArray ChartFile() const { return files.Read(QStringLiteral("Tilikartta.pm3")); }
    // Empty when no group is selected (index -1).
    QString GroupShown() const { return page->cobTiliryhma->currentText(); }
};

// The grid orders numerically, so "300" precedes "2930", while the books' Keys stay in text order
// with "2930" first. Row 4 is account 3000.
TEST_F(ChartPage, TheGridListsEveryAccountInNumericOrderAndOnlyUsableGroupsAreOffered)
{
    Open();
    QStringList numbers;
    for (int r = 0; r < page->grdTilikartta->rowCount(); ++r)
        numbers << page->grdTilikartta->item(r, TTilikarttasivu::ColNumber)->text();
    EXPECT_EQ(numbers, QStringList({"300", "2930", "2935", "2940", "3000", "4000", "9000"}));
    EXPECT_EQ(page->grdTilikartta->item(4, TTilikarttasivu::ColGroup)->text(),
              QStringLiteral("Liikevaihto"));
    EXPECT_EQ(page->grdTilikartta->item(4, TTilikarttasivu::ColGroupKey)->text(),
              QStringLiteral("1"));
    EXPECT_TRUE(page->grdTilikartta->isColumnHidden(TTilikarttasivu::ColGroupKey));
    EXPECT_EQ(page->GroupKeys, QList<int>({1, 5, 22, 23})) << "laji 90 is not offered";
    EXPECT_EQ(books->ChartOfAccounts()->Keys.first(), QStringLiteral("2930"))
        << "the shared chart's keys are left in text order";
    EXPECT_EQ(Buttons(), QList<bool>({false, false, false}));
}

// The cases run in turn on the same page. Each one clears the number field but not the name field,
// so an unknown number must clear the name the previous case showed ("Myynti" before "9999").
TEST_F(ChartPage, TheButtonsFollowWhatIsTyped)
{
    Open();
    const struct {
        const char* number;
        const char* name;    // typed after the number; nullptr for none
        QList<bool> buttons; // add, delete, save
        const char* shownName;
    } cases[] = {
        {"30", nullptr, {false, false, false}, ""},
        {"3000", nullptr, {false, true, true}, "Myynti"},
        {"9999", "Uusi tili", {true, false, false}, "Uusi tili"},
        {"12a", "Uusi tili", {false, false, false}, "Uusi tili"},
        {"", "Uusi tili", {false, false, false}, "Uusi tili"},
    };
    // SCOPED_TRACE tags each failure with the number being typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        TypeNumber(QString::fromUtf8(c.number));
        if (c.name)
            TypeName(QString::fromUtf8(c.name));
        EXPECT_EQ(Buttons(), c.buttons);
        EXPECT_EQ(page->edtTilinimi->text(), QString::fromUtf8(c.shownName));
    }
}

// Index 0 of the group box is group key 1, GroupKeys' first entry, which is why the file shows
// ryhma=1. No VAT figure is typed, so prosentti is written empty.
TEST_F(ChartPage, AddingAndSavingWriteTheAccountAndTheOtherPagesFollow)
{
    Open();
    QSignalSpy changed(books.get(), &TAvoimetKirjat::ChartChanged);
    TypeNumber(QStringLiteral("3100"));
    TypeName(QStringLiteral("Vuokratuotot"));
    page->cobTiliryhma->setCurrentIndex(0);
    QTest::mouseClick(page->cmdLisaaTili, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(ChartFile().contains("[3100]\r\nryhma=1\r\nnimi=Vuokratuotot\r\nselite=\r\n"
                                     "prosentti=\r\n"));
    EXPECT_EQ(Buttons(), QList<bool>({false, true, true})) << "the account exists now";
    EXPECT_EQ(page->edtTilinimi->text(), QStringLiteral("Vuokratuotot"));
    EXPECT_EQ(books->ChartOfAccounts()->AccountName(QStringLiteral("3100")),
              QStringLiteral("Vuokratuotot"));
}

// The grid is sorted by number from a copy: the books' chart values keep their key order,
// values once handed out never change, and an account added here reaches the voucher rules
// made from the books afterwards.
TEST_F(ChartPage, TheGridSortLeavesTheBooksChartAndAnAddedAccountReachesTheVoucherRules)
{
    // Chart() is compared by identity: after the fill, the same value is still handed out.
    Open();
    const auto handedOut = books->Chart();
    const auto numbers = [](const TTilikarttaArvot& chart) {
        QStringList out;
        for (const TTiliArvo& account : chart.Accounts())
            out << account.Number;
        return out;
    };
    const QStringList keyOrder = {"2930", "2935", "2940", "300", "3000", "4000", "9000"};
    page->FillChartOfAccounts();
    EXPECT_EQ(books->Chart(), handedOut) << "filling the grid changes nothing in the books";
    EXPECT_EQ(numbers(*books->Chart()), keyOrder);
    EXPECT_EQ(page->grdTilikartta->item(0, TTilikarttasivu::ColNumber)->text(),
              QStringLiteral("300"));

    // After the add, books->Chart() yields a new value holding 3100, while handedOut still lacks
    // it.
    TypeNumber(QStringLiteral("3100"));
    TypeName(QStringLiteral("Vuokratuotot"));
    page->cobTiliryhma->setCurrentIndex(0);
    QTest::mouseClick(page->cmdLisaaTili, Qt::LeftButton);
    EXPECT_EQ(numbers(*handedOut), keyOrder) << "values handed out stay as they were";
    EXPECT_EQ(handedOut->Account(QStringLiteral("3100")), nullptr);
    // Voucher rules built from the current chart. Row 1 is given account 3100 and picks up its
    // name. AccountKind 0 is the laji of group 1.
    TTositetarkastus rules(books->Chart(), books->VatMode(), true, QStringLiteral("1.1.2025"),
                           QStringLiteral("31.12.2025"));
    TGridRows rows = TTositetarkastus::EmptyRows();
    rules.AccountChanged(rows, 1, QStringLiteral("3100"));
    EXPECT_EQ(rows[1].Name, QStringLiteral("Vuokratuotot"));
    EXPECT_EQ(books->Chart()->AccountKind(QStringLiteral("3100")), 0);
}

// A VAT account shows its percentage; moved to another group the field hides, and the save
// still writes what it holds (with its decimals).
TEST_F(ChartPage, TheVatFieldFollowsTheGroupAndIsSavedEvenHidden)
{
    // 2935 belongs to group 22, whose VAT field is shown. indexOf(5) then moves it to "Kulut",
    // where the field hides but keeps 25,5.
    Open();
    TypeNumber(QStringLiteral("2935"));
    EXPECT_EQ(GroupShown(), QStringLiteral("Myynnin ALV"));
    EXPECT_TRUE(page->edtALVpros->isVisible());
    EXPECT_EQ(page->edtALVpros->text(), QStringLiteral("25,5"));
    page->cobTiliryhma->setCurrentIndex(page->GroupKeys.indexOf(5));
    EXPECT_FALSE(page->edtALVpros->isVisible());
    QTest::mouseClick(page->cmdPaivitaTili, Qt::LeftButton);
    EXPECT_TRUE(ChartFile().contains("[2935]\r\nryhma=5\r\nnimi=Myynnin ALV 25,5 %\r\nselite=\r\n"
                                     "prosentti=25,5\r\n"));
}

// Saving must not move the account to the first group in view (the income statement would
// change): no group is selected, a note says the save keeps the group, and only a group the
// user chooses replaces it.
TEST_F(ChartPage, AnAccountOfAGroupNotOfferedKeepsItsGroupWhenSaved)
{
    // 9000 lies in group 90, which is not offered, so the box shows no selection and the note is
    // set.
    Open();
    TypeNumber(QStringLiteral("9000"));
    EXPECT_EQ(page->edtTilinimi->text(), QStringLiteral("Sisäinen siirto"));
    EXPECT_EQ(page->cobTiliryhma->currentIndex(), -1);
    EXPECT_EQ(GroupShown(), QString());
    EXPECT_EQ(page->lblTilikarttaMsg->text(), TTilikarttaLogiikka::GroupKeptMessage);
    EXPECT_EQ(Buttons(), QList<bool>({false, true, true}));
    page->edtTilinimi->setFocus();
    // Appended to the loaded name, giving "Sisäinen siirto 2".
    TypeKeys(page->edtTilinimi, QStringLiteral(" 2"));
    QTest::mouseClick(page->cmdPaivitaTili, Qt::LeftButton);
    // The file bytes are compared in Latin-1, so the ä is expected as a single byte.
    EXPECT_TRUE(ChartFile().contains(
        QStringLiteral("[9000]\r\nryhma=90\r\nnimi=Sisäinen siirto 2\r\n").toLatin1()));
    EXPECT_EQ(page->cobTiliryhma->currentIndex(), -1) << "shown again as it is";
    // Choosing the menu item again must not select a group. The next save writes ryhma=90 once
    // more.
    page->MenuItemChosen(3); // the page shown again from the menu
    EXPECT_EQ(page->cobTiliryhma->currentIndex(), -1);
    QTest::mouseClick(page->cmdPaivitaTili, Qt::LeftButton);
    EXPECT_TRUE(ChartFile().contains("[9000]\r\nryhma=90\r\n"));

    // Only an explicit choice replaces the group, and it also clears the note.
    page->cobTiliryhma->setCurrentIndex(page->GroupKeys.indexOf(5));
    QTest::mouseClick(page->cmdPaivitaTili, Qt::LeftButton);
    EXPECT_TRUE(ChartFile().contains("[9000]\r\nryhma=5\r\n"));
    EXPECT_EQ(GroupShown(), QStringLiteral("Kulut"));
    EXPECT_EQ(page->lblTilikarttaMsg->text(), QString());
}

// "0400" would be stored as [0400] and read everywhere else as account 400, which the chart
// then lacks. Refused with a message; such an account stored by hand can still be deleted.
TEST_F(ChartPage, ANumberWithALeadingZeroIsRefused)
{
    // The bare "0" is not refused: add is enabled and no message shows. "0400" and "00" are
    // refused with add disabled.
    Open();
    const QByteArray before = ChartFile();
    for (const char* number : {"0400", "00", "0"}) {
        SCOPED_TRACE(number);
        TypeNumber(QString::fromUtf8(number));
        TypeName(QStringLiteral("Kassa"));
        const bool refused = QByteArray(number) != "0";
        EXPECT_EQ(Buttons(), QList<bool>({!refused, false, false}));
        EXPECT_EQ(page->lblTilikarttaMsg->text(),
                  refused ? TTilikarttaLogiikka::LeadingZeroMessage : QString());
        if (refused) {
            EXPECT_EQ(page->lblTilikarttaMsg->palette().color(QPalette::WindowText),
                      QColor(255, 0, 0));
            // Calling the slot bypasses the disabled button. The file must still be
            // byte-identical.
            page->cmdUpdateTiliClick(); // even called directly, nothing is written
            EXPECT_EQ(ChartFile(), before);
        }
    }
    TypeNumber(QStringLiteral("400"));
    EXPECT_EQ(page->lblTilikarttaMsg->text(), QString());

    // A [0400] section written by hand, then ChartWasChanged so the page reloads it. For that
    // number, delete is the only button enabled.
    QFile file(files.Root + QStringLiteral("Tilikartta.pm3"));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\r\n[0400]\r\nryhma=1\r\nnimi=Kassa\r\n");
    file.close();
    books->ChartWasChanged();
    TypeNumber(QStringLiteral("0400"));
    EXPECT_EQ(Buttons(), QList<bool>({false, true, false})) << "only its deletion";
    QTest::mouseClick(page->cmdPoistaTili, Qt::LeftButton);
    EXPECT_FALSE(ChartFile().contains("[0400]"));
}

// With answer false every case only asks. The status counts the open year's entries: 4000 has one,
// 3000 has three (red), and 300 none (black).
TEST_F(ChartPage, DeletingCountsTheOpenYearsEntriesAndAsks)
{
    StoreVouchers();
    Open();
    const struct {
        const char* account;
        const char* status;
        QColor colour;
        const char* last;
    } cases[] = {
        {"4000", "Poistettavaan tiliin kohdistuu tilikaudella 1 vienti!", QColor(255, 0, 0),
         "Poistetaanko tili nro 4000 kaikesta huolimatta?"},
        {"3000", "Poistettavaan tiliin kohdistuu tilikaudella 3 vientiä!", QColor(255, 0, 0),
         "Poistetaanko tili nro 3000 kaikesta huolimatta?"},
        {"300", "Poistettavaan tiliin ei kohdistu vientejä tällä tilikaudella.", QColor(0, 0, 0),
         "Poistetaanko tili nro 300?"},
    };
    answer = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        asked.clear();
        TypeNumber(QString::fromUtf8(c.account));
        QTest::mouseClick(page->cmdPoistaTili, Qt::LeftButton);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].title, QStringLiteral("Tilin %1 poisto tilikartasta").arg(c.account));
        EXPECT_EQ(asked[0].status, QString::fromUtf8(c.status));
        EXPECT_EQ(asked[0].colour, c.colour);
        EXPECT_EQ(asked[0].lines.last(), QString::fromUtf8(c.last));
        EXPECT_FALSE(asked[0].barShown) << "the bar goes once counted";
    }
    EXPECT_TRUE(ChartFile().contains("[3000]")) << "answered no";
}

// Removing the practitioner's folder leaves no fiscal year to open. The dialog then has no number
// in its title and no count. answer stays true, so 4000 is deleted.
TEST_F(ChartPage, WithoutAnyFiscalYearItAsksWithoutCounting)
{
    QDir(files.Root + TTositeFixture::Practitioner).removeRecursively();
    Open(false);
    TypeNumber(QStringLiteral("4000"));
    QTest::mouseClick(page->cmdPoistaTili, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].title, QStringLiteral("Tilin poisto tilikartasta"));
    EXPECT_EQ(asked[0].status, QStringLiteral("Olet poistamassa tiliä tilikartasta!"));
    EXPECT_EQ(asked[0].lines, QStringList({"", "Poistetaanko tili nro 4000?"}));
    EXPECT_FALSE(ChartFile().contains("[4000]"));
}

// Entries keep the number of a deleted account: the voucher list, following the books, shows
// them at the same place with the missing-account name.
TEST_F(ChartPage, AfterDeletingAUsedAccountTheVoucherListShowsItMissing)
{
    // The list follows the books, so the deletion reaches it without a refill. The same cell is
    // read before and after, and the unchanged TopRow shows it did not scroll.
    StoreVouchers();
    Open();
    TNayttoasetukset settings;
    TTositelista list(TTositelistaLahteet::Of(*books, settings));
    list.FollowBooks(*books);
    list.resize(700, 90);
    list.show();
    list.FillVoucherList(-999);
    const int top = list.TopRow();
    ASSERT_EQ(list.Cell(2, 3), QStringLiteral("Ostot"));
    TypeNumber(QStringLiteral("4000"));
    QTest::mouseClick(page->cmdPoistaTili, Qt::LeftButton);
    EXPECT_FALSE(ChartFile().contains("[4000]"));
    EXPECT_EQ(list.Cell(2, 3), QStringLiteral("TILIKARTASTA PUUTTUVA TILI!"));
    EXPECT_EQ(list.TopRow(), top);
    // With 4000 still typed but gone from the chart, no button is enabled.
    EXPECT_EQ(Buttons(), QList<bool>({false, false, false}));
}

// Through the real window: "Perustiedot" → "Tilikartta".
TEST(ChartPageInTheWindow, TheMenuItemShowsTheFilledChart)
{
    // The real window reads the unaltered fixture folder. That makes 6 rows, since the ChartPage
    // fixture's [9000] is absent here.
    TTositeFixture files;
    TfrmMain window(files.Folder);
    window.show();
    window.OpenMenuSection(TNavigaatio::Perustiedot);
    QTest::mouseClick(window.pnlMenu->Item(3), Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), 3);
    auto* grid = window.Page(3)->findChild<QTableWidget*>(QStringLiteral("grdTilikartta"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(window.tsTilikartta->cobTiliryhma->currentText(), QStringLiteral("Liikevaihto"));
    // Accepted when either the number field holds focus or no widget has focus at all.
    EXPECT_TRUE(window.tsTilikartta->edtTilinro->hasFocus() ||
                QApplication::focusWidget() == nullptr);
}

// Through the real window: a number with a leading zero is refused on the page.
TEST(ChartPageInTheWindow, ALeadingZeroIsRefusedWithItsMessage)
{
    // Same refusal as in the fixture tests, but the label text is checked literally and visibly
    // through the real window.
    TTositeFixture files;
    TfrmMain window(files.Folder);
    window.show();
    window.OpenMenuSection(TNavigaatio::Perustiedot);
    QTest::mouseClick(window.pnlMenu->Item(3), Qt::LeftButton);
    TTilikarttasivu& page = *window.tsTilikartta;
    page.edtTilinro->setFocus();
    TypeKeys(page.edtTilinro, QStringLiteral("0400"));
    page.edtTilinimi->setFocus();
    TypeKeys(page.edtTilinimi, QStringLiteral("Kassa"));
    EXPECT_FALSE(page.cmdLisaaTili->isEnabled());
    EXPECT_TRUE(page.lblTilikarttaMsg->isVisible());
    EXPECT_EQ(page.lblTilikarttaMsg->text(), QStringLiteral("Tilinumero ei voi alkaa nollalla."));
}

} // namespace

namespace
{

// The print form reads the folder directly through TLevykirjat rather than open books. Its 6 rows
// are sorted numerically, so row 2 is 2935 in "Myynnin ALV".
TEST(ChartPrint, EveryAccountInNumericOrderWithItsGroup)
{
    TTositeFixture files;
    TfrmTilikartta form;
    form.PrepareChartPrint(TLevykirjat(files.Root), TTositeFixture::Practitioner);
    ASSERT_EQ(form.Rows.size(), 6u);
    EXPECT_EQ(form.Rows[0].Account, QStringLiteral("300"));
    EXPECT_EQ(form.Rows[4].Name, QStringLiteral("Myynti"));
    EXPECT_EQ(form.Rows[2].Group, QStringLiteral("Myynnin ALV"));
    EXPECT_EQ(form.Generate().Pages.size(), 1u);
}

} // namespace

// The VAT return box of an account is chosen beside its fields and kept in its own file beside
// the chart; the chart file itself keeps its fields.
TEST_F(ChartPage, TheReturnBoxOfAnAccountIsKeptBesideTheChart)
{
    // 3000 starts with data 0 in the return-box list. Saving another entry writes only
    // alvkoodit.pm3, and the chart section stays as it was.
    Open();
    TypeNumber(QStringLiteral("3000"));
    ASSERT_TRUE(page->cobALVkoodi->isVisible());
    EXPECT_EQ(page->cobALVkoodi->currentData().toInt(), 0);
    page->cobALVkoodi->setCurrentIndex(page->cobALVkoodi->findData(311));
    QTest::mouseClick(page->cmdPaivitaTili, Qt::LeftButton);
    QFile codes(files.Root + QStringLiteral("alvkoodit.pm3"));
    ASSERT_TRUE(codes.open(QIODevice::ReadOnly));
    EXPECT_EQ(codes.readAll(), QByteArray("[3000]\r\nkoodi=311\r\n"));
    EXPECT_TRUE(ChartFile().contains("[3000]\r\nryhma=1\r\nnimi=Myynti\r\nselite=Palvelumyynti\r\n"
                                     "prosentti=0\r\n"))
        << "the chart's fields stay";
    // Switching accounts reloads the box: 4000 shows 0, and 3000 shows its saved entry again.
    TypeNumber(QStringLiteral("4000"));
    EXPECT_EQ(page->cobALVkoodi->currentData().toInt(), 0);
    TypeNumber(QStringLiteral("3000"));
    EXPECT_EQ(page->cobALVkoodi->currentData().toInt(), 311);
    // Choosing index 0 (data 0) and saving leaves alvkoodit.pm3 empty.
    page->cobALVkoodi->setCurrentIndex(0);
    QTest::mouseClick(page->cmdPaivitaTili, Qt::LeftButton);
    codes.close();
    ASSERT_TRUE(codes.open(QIODevice::ReadOnly));
    EXPECT_EQ(codes.readAll(), QByteArray());
}
