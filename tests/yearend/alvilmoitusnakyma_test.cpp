// The return view of the VAT page: the quarter the practitioner's details give, its boxes,
// due date and payable, the file written under the suggested name, the filed mark and the
// difference shown once a voucher of the filed quarter changes.
#include "reports/alv_fixture.h"
#include "widgets/fakewindow.h"

#include "core/alvperustiedot.h"
#include "core/avoimetkirjat.h"
#include "core/tositerivi.h"
#include "core/tositteet.h"
#include "widgets/pagemessage.h"
#include "yearend/alvilmoitusnakyma.h"
#include "yearend/alvkksivu.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Builds the VAT page on a fake window over the fixture's books, collects the figures, and
// switches to the return view, which each test then uses.
class AlvIlmoitusNakyma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        files.WriteMainYear();
        // The accounts with their VAT percentages; the entries themselves come from WriteMainYear.
        files.Write(QStringLiteral("Tilikartta.pm3"),
                    {"[2930]",  "ryhma=22",       "nimi=Myynnin ALV 25,5 %",
                     "selite=", "prosentti=25,5", "",
                     "[2931]",  "ryhma=22",       "nimi=Myynnin ALV 14 %",
                     "selite=", "prosentti=14",   "",
                     "[2940]",  "ryhma=23",       "nimi=Ostojen ALV 25,5 %",
                     "selite=", "prosentti=25,5", "",
                     "[2950]",  "ryhma=24",       "nimi=ALV-tilitys",
                     "selite=", "prosentti=0",    "",
                     "[3000]",  "ryhma=1",        "nimi=Myynti",
                     "selite=", "prosentti=0"});
        // Quarterly period and business id 1234567-1: these give the quarter list, the id in the
        // suggested file name and the value of box 010.
        TAlvPerustiedot{"1234567-1", TAlvKausi::Neljannes, QString()}.Kirjoita(
            files.Root, TAlvFixture::Practitioner);
        // The order used here is chart, then practitioners, then the year.
        books = std::make_unique<TAvoimetKirjat>(files.Root);
        books->LoadChart();
        books->ListPractitioners();
        ASSERT_TRUE(books->OpenFiscalYear(TAlvFixture::Practitioner, TAlvFixture::Year));
        page = std::make_unique<TALVkksivu>(*books, window);
        view = page->grpALVilmoitus;
        // A fixed clock on 2 May 2025 at 09:30 chooses the quarter shown, the date in the filed
        // mark and the 198 value in the written file, 02052025093000.
        view->Now = [] { return QDateTime(QDate(2025, 5, 2), QTime(9, 30, 0)); };
        page->resize(740, 500);
        page->show();
        page->CollectVatFigures();
        page->tabALV->setCurrentWidget(view);
    }
    // Returns the value column of the row whose first column holds the code; "?" means no such
    // row, which keeps it apart from an empty box ("").
    QString Box(int code) const
    {
        for (int r = 0; r < view->grdALVilmoitus->rowCount(); ++r)
            if (view->grdALVilmoitus->item(r, 0)->text() == QString::number(code))
                return view->grdALVilmoitus->item(r, 2)->text();
        return QStringLiteral("?");
    }
    // Compares the label's text colour with PageMessageRed.
    bool Red(const QLabel* label) const
    {
        return label->palette().color(QPalette::WindowText) == PageMessageRed;
    }

    TAlvFixture files;
    TFakeWindow window;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TALVkksivu> page;
    TALVilmoitusnakyma* view = nullptr;
};

// With the clock on 2 May, the first quarter is chosen; its payable is box 301 minus box 307:
// 1800,00 - 1600,00 = 200,00, which is also box 308.
TEST_F(AlvIlmoitusNakyma, QuarterDueByNowIsShownWithItsBoxes)
{
    EXPECT_EQ(view->cmbALVkausi->count(), 4);
    EXPECT_EQ(view->cmbALVkausi->currentText(), QStringLiteral("1. neljännes 2025"));
    EXPECT_EQ(Box(301), QStringLiteral("1800,00"));
    EXPECT_EQ(Box(307), QStringLiteral("1600,00"));
    EXPECT_EQ(Box(308), QStringLiteral("200,00"));
    EXPECT_EQ(Box(302), QString()) << "an empty box shows nothing";
    EXPECT_EQ(view->lblALVerapaiva->text(), QStringLiteral("12.5.2025"));
    EXPECT_EQ(view->lblALVmaksettava->text(), QStringLiteral("200,00"));

    // Index 2 is the third quarter; with no entries it shows the zero-return text and an empty box
    // 308.
    view->cmbALVkausi->setCurrentIndex(2); // nothing in July-September
    EXPECT_EQ(view->lblALVmaksettava->text(), QStringLiteral("ei toimintaa (nollailmoitus)"));
    EXPECT_EQ(Box(308), QString());
}

TEST_F(AlvIlmoitusNakyma, FileIsWrittenUnderTheSuggestedName)
{
    QString suggested;
    // Records the suggested name and writes into the fixture folder, keeping only the file name
    // part.
    view->AskFileName = [&](const QString& name) {
        suggested = name;
        return files.Folder + QFileInfo(name).fileName();
    };
    QTest::mouseClick(view->cmdTallennaIlmoitus, Qt::LeftButton);
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/ALV_1234567-1_2025Q1.txt")));
    EXPECT_FALSE(Red(view->lblALVilmoitusMsg)) << view->lblALVilmoitusMsg->text().toStdString();
    QFile file(files.Folder + QStringLiteral("ALV_1234567-1_2025Q1.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds code:value lines ended with CR LF; boxes 301, 307 and 308 match the view, and
    // empty box 302 is left out.
    EXPECT_EQ(file.readAll(), QByteArray("000:VSRALVKV\r\n198:02052025093000\r\n048:Pelmaro3\r\n"
                                         "014:1234567-1_P3\r\n010:1234567-1\r\n050:Q\r\n052:1\r\n"
                                         "053:2025\r\n301:1800,00\r\n307:1600,00\r\n"
                                         "308:200,00\r\n999:1\r\n"));
}

TEST_F(AlvIlmoitusNakyma, InvalidBusinessIdIsRefusedNamingTheBox)
{
    // The id is changed on disk after the view was built; the refusal shows the save reads the
    // details again and checks the id before asking for a name.
    files.Write(TAlvFixture::Practitioner + QStringLiteral("/alvtiedot.pm3"),
                {"[ALV]", "ytunnus=1234567-2", "kausi=Q", "puhelin="});
    bool asked = false;
    // The comma operator sets the flag and returns an empty name; the flag staying false proves no
    // name was asked.
    view->AskFileName = [&](const QString&) { return asked = true, QString(); };
    QTest::mouseClick(view->cmdTallennaIlmoitus, Qt::LeftButton);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(Red(view->lblALVilmoitusMsg));
    EXPECT_TRUE(view->lblALVilmoitusMsg->text().contains(QStringLiteral("kenttä 010")));
}

TEST_F(AlvIlmoitusNakyma, FiledQuarterShowsTheDifferenceAfterAChange)
{
    EXPECT_FALSE(Red(view->lblALVilmoitettu));
    // Marking uses the fixed clock for the date and stores the payable at that time, 200,00.
    QTest::mouseClick(view->cmdMerkitseIlmoitetuksi, Qt::LeftButton);
    EXPECT_EQ(view->lblALVilmoitettu->text(),
              QStringLiteral("Ilmoitettu 2.5.2025, maksettava vero 200,00."));
    // A sale added to the filed quarter afterwards.
    const int number = books->VoucherList()->NewVoucher();
    // A row dated 20.3.2025 on account 2930 falls inside the filed first quarter.
    books->SaveVoucher(number, {TVoucherRow{"20.3.2025", "2930", "Lisä", "25,50"}});
    EXPECT_EQ(view->cmbALVkausi->currentText(), QStringLiteral("1. neljännes 2025"));
    // 200,00 + 25,50 = 225,50: the view updates after the save with no manual refresh.
    EXPECT_EQ(Box(308), QStringLiteral("225,50"));
    // The mark turns red and gives the new figure and the difference, 225,50 - 200,00 = 25,50.
    EXPECT_TRUE(Red(view->lblALVilmoitettu));
    EXPECT_EQ(view->lblALVilmoitettu->text(),
              QStringLiteral("Ilmoitettu 2.5.2025, maksettava vero 200,00. Luvut ovat muuttuneet "
                             "ilmoituksen jälkeen: nyt 225,50, erotus 25,50."));
}

} // namespace
