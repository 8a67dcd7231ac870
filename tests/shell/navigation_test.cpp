/*
 * Drives the main window's menu with mouse and keyboard. Each test writes a small set of books
 * into a temporary folder through Open, builds a TfrmMain on it, then clicks headers and items. It
 * checks which page is shown, which captions carry the mark colour, how the section panels stack
 * and which headers are enabled. Helpers find pages by number and their controls by object name,
 * so a renamed widget makes Control return null. Help opening goes to a recording lambda, except
 * in the last test, which uses the window's own help window.
 */
#include "core/avoimetkirjat.h"
#include "shell/asetukset.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "shell/ohjeikkuna.h"
#include "testfiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using S = TNavigaatio::TSection;

// A program folder with books, and the window opened on them the way start-up does.
class Navigation : public ::testing::Test
{
protected:
    // The window is declared after the folder, so it is destroyed first and never outlives the
    // files it opened.
    QTemporaryDir dir;
    std::unique_ptr<TfrmMain> window;

    // Every path in the tests is built by appending to this, so it ends in a slash.
    QString folder() const { return dir.path() + QLatin1Char('/'); }
    void WriteFile(const QString& relative, const QByteArray& bytes) const
    {
        // ASSERT inside a void helper only leaves the helper; the calling test goes on after a
        // failed write.
        ASSERT_TRUE(WriteTestFile(folder(), relative, bytes));
    }
    // A fiscal year of practitioner "Acme", locked or not; VAT bookkeeping by group "22".
    void Open(bool vat, const char* lock = "0", bool withYear = true)
    {
        // Records in the books' CRLF layout; group 22 with laji=22 is the one that turns VAT mode
        // on, which TheVatSectionOnlyWithGroup22 reads back through VatMode.
        QByteArray groups = "[1]\r\nnimi=Tuotot\r\nlaji=0\r\n";
        if (vat)
            groups += "[22]\r\nnimi=ALV\r\nlaji=22\r\n";
        WriteFile(QStringLiteral("pm3data/tiliryhma.pm3"), groups);
        // Without tilikausi.pm3 no fiscal year is open, which HeadersEnabledByTheOpenYear relies
        // on.
        if (withYear)
            WriteFile(QStringLiteral("pm3data/Acme/2025/tilikausi.pm3"),
                      "[TILIKAUSI]\r\nalkupvm=20250101\r\nloppupvm=20251231\r\nlukitus=" +
                          QByteArray(lock) + "\r\n");
        // The files must exist before the window is built, since the tests read the loaded books
        // right after Open returns.
        window = std::make_unique<TfrmMain>(folder());
        // Replaces the opener so no help window or browser appears; each file asked for is
        // recorded, and true reports that opening succeeded.
        window->OpenHelp = [this](const QString& file) {
            helpOpened.append(file);
            return true;
        };
        window->show();
    }
    QStringList helpOpened;

    TNavigaatio* menu() const { return window->pnlMenu; }
    void ClickHeader(int section) const
    {
        QTest::mouseClick(menu()->Header(section), Qt::LeftButton);
    }
    void ClickItem(int number) const
    {
        QWidget* item = menu()->Item(number);
        ASSERT_NE(item, nullptr) << number;
        QTest::mouseClick(item, Qt::LeftButton);
    }
    // Looks up a named child of page number `page`; either a missing page or a missing child gives
    // null, so callers check before use.
    template <class T> T* Control(int page, const char* name) const
    {
        QWidget* widget = window->Page(page);
        return widget ? widget->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    QLabel* VoucherMessage() const { return Control<QLabel>(2, "lblTositeMsg"); }
    static QColor TextColour(const QLabel* label)
    {
        return label->palette().color(QPalette::WindowText);
    }
    // Lists each entry number having at least one caption in MarkColour, once even when the entry
    // has two captions, in the order of Entries().
    QList<int> Marked() const
    {
        QList<int> marked;
        for (const TMenuEntry& entry : TNavigaatio::Entries())
            for (QLabel* caption : menu()->Captions(entry.number))
                if (TextColour(caption) == TNavigaatio::MarkColour &&
                    !marked.contains(entry.number))
                    marked.append(entry.number);
        return marked;
    }
};

// Keyboard alone: Tab reaches a header, Enter opens its section, Tab goes into the open
// section's items in menu order (the report captions too) and Enter on one shows its page;
// Tab past the last item reaches the next header, passing over closed sections' items.
TEST_F(Navigation, KeyboardAloneReachesAndOpensTheItemsOfTheOpenSection)
{
    Open(true);
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Keys go to whatever widget has focus at that moment, which is why the window is made active
    // first.
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    const auto tabTo = [&press](QWidget* target) {
        // At most 200 Tabs, so a target focus never reaches ends with false instead of looping
        // forever.
        for (int i = 0; i < 200 && QApplication::focusWidget() != target; ++i)
            press(Qt::Key_Tab);
        return QApplication::focusWidget() == target;
    };

    ASSERT_TRUE(tabTo(menu()->Header(S::Raportit)));
    press(Qt::Key_Return);
    EXPECT_TRUE(menu()->IsExpanded(S::Raportit));
    press(Qt::Key_Tab);
    // Item 106 lies in the Tilinpaatos section (see the report-page cases), so the Raportit items
    // run 101 to 105 and then 107.
    EXPECT_EQ(QApplication::focusWidget(), menu()->Item(101));
    for (const int number : {102, 103, 104, 105, 107}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), menu()->Item(number)) << number;
    }
    // One Tab past 107 lands on the Graafit header; Backtab returns to 107, whose Enter shows the
    // shared report page.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), menu()->Header(S::Graafit));
    press(Qt::Key_Backtab);
    press(Qt::Key_Return);
    EXPECT_EQ(window->ShownPage(), TfrmMain::ReportPage);
    EXPECT_EQ(Marked(), QList<int>({107}));

    ASSERT_TRUE(tabTo(menu()->Header(S::Tilinpaatos)));
    // The keypad Enter opens a header as Return does; opening Tilinpaatos closes Raportit.
    press(Qt::Key_Enter);
    EXPECT_TRUE(menu()->IsExpanded(S::Tilinpaatos));
    EXPECT_FALSE(menu()->IsExpanded(S::Raportit));
    for (const int number : {7, 8}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), menu()->Item(number)) << number;
    }
    press(Qt::Key_Return);
    EXPECT_EQ(window->ShownPage(), 8);
    EXPECT_EQ(Marked(), QList<int>({8}));
}

TEST_F(Navigation, AHeaderClickedTwiceExpandsThenCollapses)
{
    Open(false);
    QWidget* perustiedot = menu()->SectionPanel(S::Perustiedot);
    QWidget* kirjaus = menu()->SectionPanel(S::Kirjaus);
    // A collapsed panel is exactly as tall as its header.
    const int collapsed = menu()->HeaderHeight(S::Perustiedot);
    ASSERT_EQ(perustiedot->height(), collapsed);

    ClickHeader(S::Perustiedot);
    EXPECT_TRUE(menu()->IsExpanded(S::Perustiedot));
    EXPECT_EQ(perustiedot->height(), menu()->FullHeight(S::Perustiedot));
    EXPECT_GT(menu()->FullHeight(S::Perustiedot), collapsed);
    // Panels stack with no gap: each panel's top is the previous panel's bottom, before and after
    // collapsing.
    EXPECT_EQ(kirjaus->y(), perustiedot->y() + perustiedot->height()) << "restacked below";
    EXPECT_TRUE(menu()->Header(S::Perustiedot)->font().bold());
    EXPECT_TRUE(menu()->Item(1)->isVisible());
    EXPECT_EQ(window->ShownPage(), 0);

    ClickHeader(S::Perustiedot);
    EXPECT_FALSE(menu()->IsExpanded(S::Perustiedot));
    EXPECT_EQ(perustiedot->height(), collapsed);
    EXPECT_EQ(kirjaus->y(), perustiedot->y() + collapsed);
    EXPECT_FALSE(menu()->Header(S::Perustiedot)->font().bold());
    EXPECT_FALSE(menu()->Item(1)->isVisible());
    EXPECT_EQ(window->ShownPage(), 0);
}

TEST_F(Navigation, OneSectionAtATimeAndEachHeaderClickShowsTheCover)
{
    Open(true);
    ClickHeader(S::Hallinta);
    ClickItem(13);
    ASSERT_EQ(window->ShownPage(), 13);
    ClickHeader(S::Tilinpaatos);
    // A header click shows the cover page 0 even while an item page is shown.
    EXPECT_EQ(window->ShownPage(), 0);
    for (int section = 0; section < TNavigaatio::SectionCount; ++section) {
        EXPECT_EQ(menu()->IsExpanded(section), section == S::Tilinpaatos) << section;
        EXPECT_EQ(menu()->Header(section)->font().bold(), section == S::Tilinpaatos) << section;
    }
    EXPECT_TRUE(Marked().isEmpty()) << "a header click whitens every caption";
}

TEST_F(Navigation, KirjausOpensTheVoucherPageAtOnce)
{
    Open(false);
    ClickHeader(S::Kirjaus);
    EXPECT_TRUE(menu()->IsExpanded(S::Kirjaus));
    EXPECT_EQ(window->ShownPage(), 2);
    EXPECT_EQ(Marked(), QList<int>({2}));
    auto* save = Control<QPushButton>(2, "cmdPaivitaTosite");
    auto* erase = Control<QPushButton>(2, "cmdPoistaTosite");
    ASSERT_TRUE(save && erase);
    EXPECT_TRUE(save->isVisible());
    EXPECT_TRUE(erase->isVisible());
    EXPECT_EQ(VoucherMessage()->text(), QString());
}

TEST_F(Navigation, ASecondClickOnTheShownItemDoesNothing)
{
    Open(false);
    ClickHeader(S::Kirjaus);
    ASSERT_EQ(window->ShownPage(), 2);
    // Messages are planted on both pages to see whether the next click prepares them again.
    VoucherMessage()->setText(QStringLiteral("Kirjaa viennin arvo"));
    Control<QLabel>(TfrmMain::ReportPage, "lblRaporttiMsg")->setText(QStringLiteral("vanha"));

    ClickItem(2);
    EXPECT_EQ(window->ShownPage(), 2);
    EXPECT_EQ(VoucherMessage()->text(), QStringLiteral("Kirjaa viennin arvo"))
        << "the page is not prepared again";
    // The report page's message is cleared even though the click went to the already shown voucher
    // item.
    EXPECT_EQ(Control<QLabel>(TfrmMain::ReportPage, "lblRaporttiMsg")->text(), QString())
        << "the report page's message goes with every item click";

    // Another item and back prepares the voucher page afresh.
    ClickItem(11);
    EXPECT_EQ(window->ShownPage(), 11);
    ClickItem(2);
    EXPECT_EQ(window->ShownPage(), 2);
    EXPECT_EQ(VoucherMessage()->text(), QString());
}

TEST_F(Navigation, ALockedYearOpensTheVoucherPageReadOnly)
{
    Open(false, "1");
    ASSERT_TRUE(window->Books().YearLocked());
    ClickHeader(S::Kirjaus);
    ASSERT_EQ(window->ShownPage(), 2);
    for (const char* name : {"cmdPaivitaTosite", "cmdPoistaTosite"}) {
        auto* button = Control<QPushButton>(2, name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->isVisible()) << name;
        EXPECT_FALSE(button->isEnabled()) << name;
    }
    EXPECT_FALSE(Control<QWidget>(2, "grdTapahtuma")->isEnabled());
    EXPECT_EQ(VoucherMessage()->text(),
              QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos haluat "
                             "päivittää tositteita."));
    // Pure red for the lock message.
    EXPECT_EQ(TextColour(VoucherMessage()), QColor(255, 0, 0));
}

TEST_F(Navigation, TheVatSectionOnlyWithGroup22)
{
    for (const bool vat : {false, true}) {
        SCOPED_TRACE(vat ? "VAT" : "no VAT");
        Open(vat);
        EXPECT_EQ(window->Books().VatMode(), vat);
        QWidget* alv = menu()->SectionPanel(S::Alv);
        QWidget* tilinpaatos = menu()->SectionPanel(S::Tilinpaatos);
        QWidget* hallinta = menu()->SectionPanel(S::Hallinta);
        EXPECT_EQ(alv->isVisible(), vat);
        // Bottom edge of Tilinpaatos; without VAT, Hallinta starts exactly there, with VAT the Alv
        // panel sits in between.
        const int below = tilinpaatos->y() + tilinpaatos->height();
        if (vat) {
            EXPECT_EQ(alv->y(), below);
            EXPECT_EQ(hallinta->y(), alv->y() + alv->height());
        } else {
            EXPECT_EQ(hallinta->y(), below) << "Hallinta directly below Tilinpäätös";
        }
        // Expanding a section keeps the order.
        ClickHeader(S::Tilinpaatos);
        EXPECT_EQ(hallinta->y(),
                  (vat ? alv->y() + alv->height() : tilinpaatos->y() + tilinpaatos->height()));
        // Dropped before the next round so Open builds a fresh window on the rewritten groups file
        // in the same folder.
        window.reset();
    }
}

TEST_F(Navigation, HeadersEnabledByTheOpenYear)
{
    const auto enabled = [this] {
        QList<int> on;
        for (int section = 0; section < TNavigaatio::SectionCount; ++section)
            if (menu()->Header(section)->isEnabled())
                on.append(section);
        return on;
    };
    // withYear false leaves out tilikausi.pm3, so no fiscal year is open.
    Open(true, "0", false);
    EXPECT_EQ(enabled(), QList<int>({S::Perustiedot, S::Hallinta})) << "no fiscal year";
    window.reset();

    Open(true);
    EXPECT_EQ(enabled(), QList<int>({0, 1, 2, 3, 4, 5, 6}));
    // Hallinta stays enabled even when the window disables the headers.
    window->DisableMenuHeaders();
    EXPECT_EQ(enabled(), QList<int>({S::Hallinta}));
    window->EnableMenuHeaders();
    EXPECT_EQ(enabled().size(), TNavigaatio::SectionCount);

    // A computing page gives the headers back when it is done.
    ClickHeader(S::Graafit);
    ClickItem(5);
    EXPECT_EQ(window->ShownPage(), 5);
    // The second click on the shown item 5 is checked to leave every header enabled.
    ClickItem(5);
    EXPECT_EQ(enabled().size(), TNavigaatio::SectionCount);
}

TEST_F(Navigation, HelpOpensWhicheverPageIsShownAndTheInstanceStays)
{
    Open(false);
    ClickHeader(S::Kirjaus);
    ClickHeader(S::Hallinta);
    ClickItem(13);
    ASSERT_EQ(window->ShownPage(), 13);
    ClickItem(4);
    // The opener receives ohje/ohje.html under the program folder, and the shown page is left
    // alone.
    EXPECT_EQ(helpOpened, QStringList({folder() + QStringLiteral("ohje/ohje.html")}));
    EXPECT_EQ(window->ShownPage(), 13);
    // Help takes the mark in the menu although the shown page stays 13.
    EXPECT_EQ(Marked(), QList<int>({4}));
    // Its caption answers as well.
    QTest::mouseClick(menu()->Captions(4).first(), Qt::LeftButton);
    EXPECT_EQ(helpOpened.size(), 2);
    // A failing opener changes nothing either.
    window->OpenHelp = [](const QString&) { return false; };
    ClickItem(4);
    EXPECT_EQ(window->ShownPage(), 13);
}

TEST_F(Navigation, MarkingTheFiscalYearItemMarksBothCaptions)
{
    Open(false);
    ClickHeader(S::Perustiedot);
    ClickItem(1);
    // Item 1, the fiscal year, has two captions, and both take the mark colour.
    ASSERT_EQ(menu()->Captions(1).size(), 2);
    for (QLabel* caption : menu()->Captions(1))
        EXPECT_EQ(TextColour(caption), QColor(102, 204, 255)) << caption->text().toStdString();
    EXPECT_EQ(window->ShownPage(), 1);
    ClickItem(3);
    EXPECT_EQ(Marked(), QList<int>({3}));
    EXPECT_EQ(window->ShownPage(), 3);
}

TEST_F(Navigation, ReportItemsPrepareTheSharedReportPage)
{
    Open(false);
    auto* title = Control<QLabel>(TfrmMain::ReportPage, "lblRaporttiotsikko");
    auto* print = Control<QPushButton>(TfrmMain::ReportPage, "cmdPrinttaa");
    auto* months = Control<QWidget>(TfrmMain::ReportPage, "pnlPrinttikuut");
    auto* groups = Control<QWidget>(TfrmMain::ReportPage, "pnlRapTiliryhmat");
    ASSERT_TRUE(title && print && months && groups);
    // One row per report item: its section, title, whether the months panel and the account-group
    // panel show, and whether print is enabled.
    const struct {
        int section;
        int number;
        const char* title;
        bool months;
        bool groups;
        bool printable;
    } cases[] = {
        {S::Raportit, 107, "TILIRYHMÄRAPORTTI", false, true, true},
        {S::Raportit, 101, "PÄIVÄKIRJA", true, false, true},
        {S::Raportit, 102, "PÄÄKIRJA", true, false, true},
        {S::Raportit, 103, "TOSITELUETTELO", false, false, true},
        {S::Raportit, 104, "TILIMATRIISI", false, false, true},
        {S::Raportit, 105, "TILIKARTTA", false, false, true},
        {S::Tilinpaatos, 106, "TULOSLASKELMA", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Clicking an expanded header would collapse it, so the header is clicked only when its
        // section is closed; 106 needs Tilinpaatos opened.
        if (!menu()->IsExpanded(c.section))
            ClickHeader(c.section);
        ClickItem(c.number);
        EXPECT_EQ(window->ShownPage(), TfrmMain::ReportPage);
        EXPECT_EQ(title->text(), QString::fromUtf8(c.title));
        // The print button's tag property holds the number of the item that prepared the page.
        EXPECT_EQ(print->property("tag").toInt(), c.number);
        EXPECT_EQ(months->isVisible(), c.months);
        EXPECT_EQ(groups->isVisible(), c.groups);
        // For 101 and 102 the print button's state is left unchecked.
        if (c.number != 101 && c.number != 102)
            EXPECT_EQ(print->isEnabled(), c.printable);
        EXPECT_EQ(Marked(), QList<int>({c.number}));
    }
}

TEST_F(Navigation, APageRegisteredForANumberTakesThePlaceholdersPlace)
{
    Open(false);
    // QPointer turns null once its widget is deleted, which is how the test sees SetPage destroy
    // the placeholder.
    QPointer<QWidget> placeholder = window->Page(7);
    ASSERT_TRUE(placeholder);
    auto* inventory = new QWidget;
    window->SetPage(7, inventory);
    EXPECT_TRUE(placeholder.isNull()) << "the placeholder is gone";
    EXPECT_EQ(window->Page(7), inventory);
    EXPECT_EQ(inventory->objectName(), QStringLiteral("tsVaihtoomaisuus"));
    ClickHeader(S::Tilinpaatos);
    ClickItem(7);
    EXPECT_EQ(window->pgSivut->currentWidget(), inventory);

    // Replacing the shown page keeps it shown.
    auto* again = new QWidget;
    // The page being shown is replaced; the stack shows the new widget and page number 7 stays
    // current.
    window->SetPage(7, again);
    EXPECT_EQ(window->pgSivut->currentWidget(), again);
    EXPECT_EQ(window->ShownPage(), 7);
}

TEST_F(Navigation, EveryPageOfTheMenuExists)
{
    Open(true);
    // Item 4 is help and has no page; every item numbered above 100 shares the report page.
    for (const TMenuEntry& entry : TNavigaatio::Entries())
        if (entry.number != 4)
            EXPECT_NE(window->Page(entry.number > 100 ? TfrmMain::ReportPage : entry.number),
                      nullptr)
                << entry.number;
    EXPECT_EQ(window->Page(0), window->tsKansi);
    EXPECT_EQ(window->Page(13), window->tsAsetukset);
}

// The widest section open at the design size still leaves the version label clear.
TEST_F(Navigation, EverySectionFitsAtTheDesignSizeAndGrows)
{
    Open(true);
    // The first size is the design size; the larger one checks that the menu and pages grow with
    // the window.
    for (const QSize size : {QSize(850, 520), QSize(1200, 800)}) {
        window->resize(size);
        // Lets the resize reach the layouts before any geometry is read.
        QCoreApplication::processEvents();
        for (int section = 0; section < TNavigaatio::SectionCount; ++section) {
            // Opening one section closes the others, so each pass checks Hallinta's bottom against
            // the version label with just that section open.
            if (!menu()->IsExpanded(section))
                ClickHeader(section);
            const QWidget* last = menu()->SectionPanel(S::Hallinta);
            EXPECT_LE(last->y() + last->height(), menu()->lblVersio->y())
                << section << " at " << size.width();
        }
        // The pages take all the width the menu leaves, and the menu spans the full height.
        EXPECT_EQ(window->pgSivut->width(), size.width() - menu()->width());
        EXPECT_EQ(menu()->height(), size.height());
    }
}

// "Ohje" with the window's own opener: the help pages in the program's help window, links
// between them followed and back again; without the help file the window says so.
TEST(Help, OhjeShowsTheHelpPagesInTheProgramsOwnWindow)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // The help page holds UTF-8 bytes for the umlauts and a relative link to alv.html.
    ASSERT_TRUE(WriteTestFile(folder, QStringLiteral("ohje/ohje.html"),
                              "<html><body><h1>Pelmaro3</h1><p>Tositteen kirjaus "
                              "n\xC3\xA4pp\xC3\xA4imist\xC3\xB6ll\xC3\xA4.</p>"
                              "<a href=\"alv.html\">ALV</a></body></html>"));
    ASSERT_TRUE(WriteTestFile(folder, QStringLiteral("ohje/alv.html"),
                              "<html><body><p>Kuukausi-ilmoitus</p></body></html>"));
    TfrmMain window(folder);
    window.show();
    // Opens Hallinta directly, so item 4 is visible and can take the click.
    window.OpenMenuSection(TNavigaatio::Hallinta);
    QTest::mouseClick(window.pnlMenu->Item(4), Qt::LeftButton);
    TfrmOhje* help = window.HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(
        help->txtOhje->toPlainText().contains(QStringLiteral("Tositteen kirjaus näppäimistöllä.")));
    EXPECT_EQ(window.ShownPage(), 0) << "the page stays as it was";

    // setSource follows the relative link as a click would, which enables the back button.
    help->txtOhje->setSource(QUrl(QStringLiteral("alv.html")));
    EXPECT_EQ(help->txtOhje->toPlainText(), QStringLiteral("Kuukausi-ilmoitus"));
    ASSERT_TRUE(help->cmdTakaisin->isEnabled());
    QTest::mouseClick(help->cmdTakaisin, Qt::LeftButton);
    EXPECT_TRUE(help->txtOhje->toPlainText().contains(QStringLiteral("Tositteen kirjaus")));

    QTest::mouseClick(help->cmdSulje, Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
    // With ohje.html gone, the next opening shows the missing-file message with the path in native
    // separators.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("ohje/ohje.html")));
    QTest::mouseClick(window.pnlMenu->Item(4), Qt::LeftButton);
    EXPECT_EQ(window.HelpWindow(), help) << "one help window for the whole run";
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->lblOhjeMsg->text(),
              TfrmOhje::MissingText.arg(QDir::toNativeSeparators(folder + "ohje/ohje.html")));
    // Esc closes it, as it closes the program's dialogs.
    help->activateWindow();
    QTest::keyClick(help->txtOhje, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

} // namespace
