// The income statement on the reports page, with a fake window: the combined statement
// panel, the heading it builds, the run to the preview and its stops at an invalid voucher.
#include "../widgets/fakewindow.h"
#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/pm3error.h"
#include "core/tilikausi.h"
#include "reports/okdlg.h"
#include "reports/raporttiapu.h"
#include "reports/raporttisivu.h"
#include "reports/tulospraktiikat.h"
#include "tuloskirjat.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

const QString A = QStringLiteral("Aputoiminimi A");
const QString B = QStringLiteral("Bisnes B");

// Stands in for both preview and print and keeps every page set shown. At the moment of showing it
// asks printEnabled whether the print button is on; with no callback this reads as false.
struct TRecorder : TRaportinNayttaja {
    std::vector<TRaporttiSivut> shown;
    std::function<bool()> printEnabled;
    bool enabledWhileShown = true;
    void Preview(const TRaporttiSivut& pages) override { Show(pages); }
    void Print(const TRaporttiSivut& pages) override { Show(pages); }
    void Show(const TRaporttiSivut& pages)
    {
        shown.push_back(pages);
        enabledWhileShown = printEnabled && printEnabled();
    }
};

// Records each request to open a voucher instead of opening it.
struct TWindow : TFakeWindow {
    QList<QPair<int, QString>> vouchers;
    void ShowVoucher(int number, const QString& message) override
    {
        vouchers.append({number, message});
    }
};

class TulosSivu : public ::testing::Test
{
protected:
    // Every test starts with the chart and A's 2025: 900 revenue and a 20 reserves increase, so
    // the result is 880 and the stored reserves 0 + 20 = 20.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(tulos::WriteChart(root));
        tulos::TVuosi a;
        a.entries = {{"3000", "900,00"}, {"8900", "20,00"}};
        ASSERT_TRUE(tulos::WriteYear(root, A, 2025, a));
    }
    // The display is global, so it is cleared before the recorder goes with the fixture.
    void TearDown() override { TRaporttiapu::SetNayttaja(nullptr); }

    // The chart, the practitioner list and A's 2025 are loaded before the page is built on them.
    void Open()
    {
        books = std::make_unique<TAvoimetKirjat>(root);
        books->LoadChart();
        books->ListPractitioners();
        books->OpenFiscalYear(A, 2025);
        page = std::make_unique<TRaporttisivu>(*books, settings, window);
        // Replaces the modal dialog: each notice is kept as "title|message".
        page->RunDialog = [this](TfrmOkDlg& dialog) {
            notices.append(dialog.windowTitle() + QLatin1Char('|') +
                           dialog.mmoViesti->toPlainText());
        };
        output.printEnabled = [this] { return page->cmdPrinttaa->isEnabled(); };
        TRaporttiapu::SetNayttaja(&output);
        page->show();
        Choose();
    }
    void Choose()
    {
        // Sends both the click and the choice of item 106; calling it again resets the panel's
        // chosen list and heading.
        page->MenuItemClicked(106);
        page->MenuItemChosen(106);
    }
    TTulosPraktiikat& Panel() { return *page->pnlTulosPraktiikat; }
    // Clicks the item's visible centre so the list's own click handling runs; exactly one item may
    // carry the name.
    void ClickName(QListWidget* list, const QString& name)
    {
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(items[0]).center());
    }
    static QStringList Names(QListWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }
    // Writes B's 2025 with default balances, before Open or Choose lists the companies.
    void AddB(const std::vector<tulos::TVienti>& entries)
    {
        tulos::TVuosi b;
        b.entries = entries;
        ASSERT_TRUE(tulos::WriteYear(root, B, 2025, b));
    }

    // Members are destroyed in reverse order, so the page and the books go before the temporary
    // directory.
    QTemporaryDir dir;
    QString root;
    TNayttoasetukset settings;
    TWindow window;
    TRecorder output;
    QStringList notices;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TRaporttisivu> page;
};

TEST_F(TulosSivu, OnePractitionerHidesThePanelAndPrintsUnderItsName)
{
    Open();
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
    Panel().edtPraktiikkaOtsikko->clear(); // an empty field gives the practitioner's name
    QSignalSpy changed(books.get(), &TAvoimetKirjat::FiscalYearChanged);
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    ASSERT_EQ(output.shown.size(), 1u);
    // Printing is off while the pages are shown, so no second run can start inside the first, and
    // it is on again afterwards.
    EXPECT_FALSE(output.enabledWhileShown) << "no second run inside the first";
    EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
    const QStringList texts = output.shown[0].PageTexts(0);
    EXPECT_EQ(texts.mid(0, 3), QStringList({A, QStringLiteral("TULOSLASKELMA"),
                                            QStringLiteral("1.1.2025 - 31.12.2025")}));
    // The stored reserves reach the open books at once.
    EXPECT_EQ(changed.count(), 1);
    // 0 + 20 = 20 from the reserves increase on 8900.
    EXPECT_EQ(books->FiscalYearRecord()->GetValue(QStringLiteral("varaukset")),
              QStringLiteral("20,00"));
    EXPECT_TRUE(Panel().mmoTuloslaskelmanEdistyminen->toPlainText().isEmpty());
}

TEST_F(TulosSivu, ChoosingCompaniesBuildsTheHeadingAndTheCombinedStatement)
{
    AddB({{"3000", "100,00"}});
    Open();
    ASSERT_TRUE(Panel().isVisible());
    EXPECT_EQ(Panel().edtPraktiikkaOtsikko->text(), A);
    EXPECT_EQ(Names(Panel().lbxPraktiikat), QStringList({A, B}));
    // A click moves a name from the list of companies to the chosen list; the heading follows the
    // chosen names.
    ClickName(Panel().lbxPraktiikat, A);
    ClickName(Panel().lbxPraktiikat, B);
    EXPECT_EQ(Panel().edtPraktiikkaOtsikko->text(), A + QStringLiteral(" & ") + B);
    ClickName(Panel().lbxPraktiikatTulos, A);
    EXPECT_EQ(Panel().edtPraktiikkaOtsikko->text(), B);
    EXPECT_EQ(Names(Panel().lbxPraktiikat), QStringList{A});
    // A name chosen again goes to the end, so the order is now B, A, and the heading and statement
    // follow it.
    ClickName(Panel().lbxPraktiikat, A);
    EXPECT_EQ(Names(Panel().lbxPraktiikatTulos), QStringList({B, A}));

    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    ASSERT_EQ(output.shown.size(), 1u);
    const QStringList texts = output.shown[0].PageTexts(0);
    EXPECT_EQ(texts.value(0), B + QStringLiteral(" & ") + A);
    // The run also writes one progress line per company, in the chosen order.
    EXPECT_TRUE(texts.contains(QStringLiteral("980,00"))); // 900 + 100 - 20
    // Each progress line of the run went to the memo's channel.
    QStringList lines;
    for (const auto& p : window.progress)
        if (p.channel == 3)
            lines << p.text;
    EXPECT_EQ(lines,
              QStringList({QStringLiteral("Käsitellään yrityksen Bisnes B tositteet"),
                           QStringLiteral("Käsitellään yrityksen Aputoiminimi A tositteet")}));

    // Opening the page again forgets the choice.
    Choose();
    EXPECT_TRUE(Names(Panel().lbxPraktiikatTulos).isEmpty());
    EXPECT_EQ(Panel().edtPraktiikkaOtsikko->text(), A);
}

// E kept books only the year before: combining it would add its closing stock to a year it
// has no books for. The panel offers only the companies that have the open year.
TEST_F(TulosSivu, OnlyCompaniesWithTheOpenYearAreOffered)
{
    const QString E = QStringLiteral("Edellinen E");
    tulos::TVuosi e;
    e.start = QStringLiteral("20240101");
    e.end = QStringLiteral("20241231");
    e.inventory = QStringLiteral("1000,00");
    ASSERT_TRUE(tulos::WriteYear(root, E, 2024, e));
    Open();
    EXPECT_FALSE(Panel().isVisible()) << "A is the only company with 2025";
    EXPECT_TRUE(Names(Panel().lbxPraktiikat).isEmpty());
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    ASSERT_EQ(output.shown.size(), 1u);
    // 880 = 900 - 20, A's books alone.
    EXPECT_TRUE(output.shown[0].PageTexts(0).contains(QStringLiteral("880,00")));

    AddB({{"3000", "100,00"}});
    // B now has 2025, and choosing the page again lists it.
    Choose();
    ASSERT_TRUE(Panel().isVisible());
    EXPECT_EQ(Names(Panel().lbxPraktiikat), QStringList({A, B}));
}

TEST_F(TulosSivu, InvalidVoucherOfAnotherCompanyStaysOnThePageWithTheMemo)
{
    // The 7777 entry makes B's voucher 2 invalid.
    AddB({{"3000", "100,00"}, {"7777", "1,00"}});
    Open();
    ClickName(Panel().lbxPraktiikat, B);
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    EXPECT_TRUE(output.shown.empty());
    EXPECT_TRUE(window.vouchers.isEmpty()); // not the current books' voucher 2
    const QString third = QStringLiteral("Yrityksen Bisnes B kirjanpidon tositteella 2 on virhe!");
    // The memo ends with the error line naming B and the voucher, then the request to correct it.
    EXPECT_TRUE(Panel().mmoTuloslaskelmanEdistyminen->toPlainText().endsWith(
        QStringLiteral("VIRHE!\n") + third +
        QStringLiteral("\nKorjaa tosite ennen tuloslaskelman suorittamista!")));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Virheellinen tosite 2|") + third));
}

TEST_F(TulosSivu, InvalidVoucherOfTheCurrentPractitionerOpensTheVoucher)
{
    tulos::TVuosi a;
    a.entries = {{"3000", "900,00"}, {"7777", "1,00"}};
    // A's own voucher 2 is now invalid.
    ASSERT_TRUE(tulos::WriteYear(root, A, 2025, a));
    Open();
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    EXPECT_TRUE(output.shown.empty());
    const QString message = QStringLiteral("Tuloslaskelma löysi virheen tositteelta: 2");
    ASSERT_EQ(window.vouchers.size(), 1);
    // The page asks the window to open voucher 2 with the message; the memo stays empty, unlike
    // the case of another company.
    EXPECT_EQ(window.vouchers[0], qMakePair(2, message));
    EXPECT_TRUE(Panel().mmoTuloslaskelmanEdistyminen->toPlainText().isEmpty());
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].startsWith(QStringLiteral("Virheellinen tosite 2|") + message));
}

} // namespace

namespace
{

TEST_F(TulosSivu, RefusedGroupFileLeavesThePageReadyForTheNextRun)
{
    ASSERT_TRUE(
        tulos::WriteChart(root, {"[8]", "nimi=Muut tuotot", "laji=0", "lajittelu=10", "tulos=K"}));
    Open();
    try {
        // Called directly, so the EPelmaroError reaches the test.
        page->cmdPrinttaaClick();
        FAIL() << "no error";
    } catch (const EPelmaroError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("1 Liikevaihto ja 8 Muut tuotot")));
    }
    EXPECT_TRUE(output.shown.empty());
    // After the refusal the button is on again and no override cursor is left, so the page can run
    // again.
    EXPECT_TRUE(page->cmdPrinttaa->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
