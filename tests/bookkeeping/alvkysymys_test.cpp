// The voucher page asks before saving a VAT row at a rate that did not hold on its date, and
// before saving or deleting a voucher in a VAT period marked as filed; "Ei" writes nothing.
#include "tosite_fixture.h"

#include "bookkeeping/tositeruudukko.h"
#include "bookkeeping/tositesivu.h"
#include "core/ilmoitetutkaudet.h"
#include "tositesivu_rig.h"
#include "widgets/poistodlg.h"
#include "widgets/typekeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

using Col = TTositeruudukko::Column;

// A fixture with a voucher page whose dialogs are recorded in asked and answered by answer instead
// of being shown.
struct AlvKysymys : ::testing::Test {
    TTositeFixture books;
    TVoucherPageRig rig;
    TTositesivu* page = nullptr;
    QStringList asked; // title, then the lines of every question met
    // Starts as a refusal, so every question is declined until a test sets Accepted.
    int answer = QDialog::Rejected;

    void Open()
    {
        // A 24 % sales VAT account beside the chart's 25,5 %.
        QByteArray chart = books.Read(QStringLiteral("Tilikartta.pm3"));
        chart += "\r\n[2936]\r\nryhma=22\r\nnimi=Myynnin ALV 24 %\r\nselite=\r\nprosentti=24\r\n";
        // The chart must be written before rig.Open so that the page loads the added account.
        WriteTestFile(books.Root, QStringLiteral("Tilikartta.pm3"), chart);
        rig.Open(books.Folder, TTositeFixture::Practitioner, TTositeFixture::Year);
        page = rig.page.get();
        // Stands in for the modal dialog: records its title and lines, then answers without
        // waiting for a user.
        page->RunDialog = [this](TfrmPoistoDlg& dialog) {
            asked << dialog.windowTitle() << dialog.Lines();
            return answer;
        };
    }
    void TypeInto(int row, int column, const QString& text)
    {
        // Focuses the grid before moving, so the keys go to whatever widget has the focus in that
        // cell.
        page->grdTapahtuma->setFocus();
        page->grdTapahtuma->GoToCell(row, column);
        TypeKeys(QApplication::focusWidget(), text);
    }
    // A new voucher: a sale and its VAT row on the account, saved by Enter.
    void EnterSale(const char* date, const char* vatAccount)
    {
        page->edtTositenro->setFocus();
        // Enter in the number field starts a new voucher.
        QTest::keyClick(page->edtTositenro, Qt::Key_Return);
        TypeInto(1, Col::ColDate, QLatin1String(date));
        TypeInto(1, Col::ColAccount, "3000");
        TypeInto(1, Col::ColAmount, "100");
        // Row 2 gets only the VAT account; its amount is left for the page to fill in.
        TypeInto(2, Col::ColAccount, QLatin1String(vatAccount));
        page->grdTapahtuma->GoToCell(2, Col::ColDescription);
        // Enter on row 2's description saves the voucher.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QByteArray Entries() const
    {
        // The year's entry file, which is empty while nothing has been saved.
        return books.Read(books.YearPath() + QStringLiteral("tapahtuma.pm3"));
    }
};

TEST_F(AlvKysymys, RateThatDidNotHoldIsSavedOnlyWhenConfirmed)
{
    Open();
    EnterSale("5.3.2025", "2936");
    // The 24 % rate of account 2936 is checked against the general rate on the entry date.
    EXPECT_EQ(asked, (QStringList{"ALV-verokanta", "Yleinen verokanta 5.3.2025 oli 25,5 %. "
                                                   "Tallennetaanko silti 24 %:lla?"}));
    EXPECT_EQ(Entries(), QByteArray()) << "declined";
    EXPECT_EQ(page->lblTositeMsg->text(), QStringLiteral("Tositetta ei tallennettu."));

    asked.clear();
    answer = QDialog::Accepted;
    // The update button repeats the save of the same voucher, and the question is asked again.
    QTest::mouseClick(page->cmdPaivitaTosite, Qt::LeftButton);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(Entries().contains("tili=2936\r\n"));
}

TEST_F(AlvKysymys, RateThatHeldAsksNothing)
{
    Open();
    answer = QDialog::Accepted;
    EnterSale("5.3.2025", "2935");
    // Account 2935's rate held on that date, so nothing is asked.
    EXPECT_EQ(asked, QStringList());
    EXPECT_TRUE(Entries().contains("tili=2935\r\n"));
}

TEST_F(AlvKysymys, FiledPeriodAsksBeforeSaveAndDelete)
{
    // Marks 2025Q1 as filed, with the date 10.5.2025 that the question later shows.
    TIlmoitetutKaudet::Merkitse(books.Root, TTositeFixture::Practitioner,
                                {*TAlvKausi::Lue("2025Q1"), 20250510, 2550});
    Open();
    EnterSale("5.4.2025", "2935"); // outside the filed quarter
    EXPECT_EQ(asked, QStringList());
    ASSERT_TRUE(Entries().contains("pvm=20250405\r\n"));

    // A March date falls inside the filed quarter, so this save asks.
    EnterSale("5.3.2025", "2935");
    const QStringList question{"Ilmoitettu ALV-kausi",
                               "ALV-kausi 1. neljännes 2025 on merkitty ilmoitetuksi 10.5.2025.",
                               "Tallennetaanko tosite silti?"};
    EXPECT_EQ(asked, question);
    EXPECT_FALSE(Entries().contains("pvm=20250305\r\n")) << "declined";
    asked.clear();
    answer = QDialog::Accepted;
    QTest::mouseClick(page->cmdPaivitaTosite, Qt::LeftButton);
    EXPECT_EQ(asked, question);
    ASSERT_TRUE(Entries().contains("pvm=20250305\r\n"));

    asked.clear();
    answer = QDialog::Rejected;
    page->edtTositenro->setFocus();
    page->edtTositenro->selectAll();
    // Voucher 2 is the March one, because the April voucher was saved first.
    TypeKeys(page->edtTositenro, "2");
    QTest::mouseClick(page->cmdPoistaTosite, Qt::LeftButton);
    EXPECT_EQ(asked, (QStringList{"Ilmoitettu ALV-kausi",
                                  "ALV-kausi 1. neljännes 2025 on merkitty ilmoitetuksi 10.5.2025.",
                                  "Poistetaanko tosite silti?"}));
    EXPECT_TRUE(Entries().contains("pvm=20250305\r\n")) << "declined";
}

} // namespace
