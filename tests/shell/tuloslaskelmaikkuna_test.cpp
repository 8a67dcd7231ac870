// The income statement through the real main window: "Tilinpäätös" -> "Tuloslaskelma", the
// combined panel, the run to the report output and the stored reserves on the fiscal-year
// page.
#include "../reports/tuloskirjat.h"
#include "bookkeeping/tilikausisivu.h"
#include "core/avoimetkirjat.h"
#include "reports/raporttiapu.h"
#include "reports/raporttisivu.h"
#include "reports/tulospraktiikat.h"
#include "shell/main.h"
#include "shell/navigation.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Both Preview and Print are recorded in the same way, so the test sees the pages whatever the
// preview setting.
struct TRecorder : TRaportinNayttaja {
    std::vector<TRaporttiSivut> shown;
    void Preview(const TRaporttiSivut& pages) override { shown.push_back(pages); }
    void Print(const TRaporttiSivut& pages) override { shown.push_back(pages); }
};

TEST(TuloslaskelmaIkkunassa, MenuItemRunsTheStatementAndTheReservesShowOnTheYearPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    const QString a = QStringLiteral("Aputoiminimi A"), b = QStringLiteral("Bisnes B");
    ASSERT_TRUE(tulos::WriteChart(root));
    // The chart is shared; practitioner a gets 2024 with 100,00 of reserves and 2025 with entries,
    // and practitioner b gets 2025 only.
    tulos::TVuosi previous, year, other;
    previous.start = QStringLiteral("20240101");
    previous.end = QStringLiteral("20241231");
    previous.reserves = QStringLiteral("100,00");
    year.entries = {{"3000", "900,00"}, {"8900", "20,00"}};
    other.entries = {{"3000", "50,00"}};
    ASSERT_TRUE(tulos::WriteYear(root, a, 2024, previous));
    ASSERT_TRUE(tulos::WriteYear(root, a, 2025, year));
    ASSERT_TRUE(tulos::WriteYear(root, b, 2025, other));

    TfrmMain window(dir.path());
    window.show();
    // The books of a for 2025 are opened directly on the fiscal-year page, so a is the current
    // practitioner.
    window.tsTilikausi->OpenLastBooks(a, 2025);
    ASSERT_TRUE(window.Books().YearOpen());
    ASSERT_EQ(window.Books().CurrentPractitioner(), a);
    TRecorder output;
    TRaporttiapu::SetNayttaja(&output);
    // At scope end the output is set to null, not back to what the window had installed.
    struct TPalauta {
        ~TPalauta() { TRaporttiapu::SetNayttaja(nullptr); }
    } palauta;

    QTest::mouseClick(window.pnlMenu->Header(TNavigaatio::Tilinpaatos), Qt::LeftButton);
    QWidget* item = window.pnlMenu->Item(106);
    // Item 106 must exist and be enabled once a year is open.
    ASSERT_TRUE(item && item->isEnabled());
    QTest::mouseClick(item, Qt::LeftButton);
    ASSERT_EQ(window.ShownPage(), TfrmMain::ReportPage);
    auto* page = dynamic_cast<TRaporttisivu*>(window.Page(TfrmMain::ReportPage));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lblRaporttiotsikko->text(), QStringLiteral("TULOSLASKELMA"));
    TTulosPraktiikat& panel = *page->pnlTulosPraktiikat;
    ASSERT_TRUE(panel.isVisible());
    // Clicking each name in the panel's list selects both practitioners for one combined
    // statement.
    for (const QString& name : {a, b}) {
        const auto items = panel.lbxPraktiikat->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(panel.lbxPraktiikat->viewport(), Qt::LeftButton, {},
                          panel.lbxPraktiikat->visualItemRect(items[0]).center());
    }
    // The heading is built from the chosen names joined with " & ", in list order.
    EXPECT_EQ(panel.edtPraktiikkaOtsikko->text(), a + QStringLiteral(" & ") + b);

    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    ASSERT_EQ(output.shown.size(), 1u);
    const QStringList texts = output.shown[0].PageTexts(0);
    // The combined heading is the first text on the first page.
    EXPECT_EQ(texts.value(0), a + QStringLiteral(" & ") + b);
    EXPECT_TRUE(texts.contains(QStringLiteral("TILIKAUDEN VOITTO")));
    EXPECT_TRUE(texts.contains(QStringLiteral("930,00"))); // 900 + 50 - 20

    auto* reserves = window.Page(1)->findChild<QLineEdit*>(QStringLiteral("edtVaraukset"));
    ASSERT_NE(reserves, nullptr);
    // 120,00 matches the 100,00 of the previous year plus the 20,00 booked to 8900 in 2025.
    EXPECT_EQ(reserves->text(), QStringLiteral("120,00"));
}

} // namespace
