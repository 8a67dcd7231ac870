// The transfer-file controls of the fiscal-year page, driven through its named controls on
// the open books: a year written to a file, then read into an empty year.
#include "tilikausisivu_fixture.h"

#include "core/tositteet.h"

#include <QComboBox>
#include <QLayout>
#include <QProgressBar>

namespace
{

// Red is the colour of error messages on the page.
const QColor kRed(255, 0, 0);

// On top of the page fixture, adds the chart of accounts and account groups from the sample data,
// and years 2005 and 2006 for Acme. 2005 gets two vouchers with three entry rows. One description
// holds the ';' separator and one holds Windows-1252 bytes.
class TransferControls : public FiscalYearPage
{
protected:
    void SetUp() override
    {
        FiscalYearPage::SetUp();
        for (const char* name : {"Tilikartta.pm3", "tiliryhma.pm3"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(PM3_DATA "/PM3DATA_ALV/") + QLatin1String(name),
                                    root() + QLatin1String(name)));
        WriteYear(QStringLiteral("Acme"), 2005);
        WriteYear(QStringLiteral("Acme"), 2006);
        WriteFile(
            QStringLiteral("pm3data/Acme/2005/tosite.pm3"),
            "[00001]\r\ntapahtumat=0000101;0000102;\r\n\r\n[00002]\r\ntapahtumat=0000201;\r\n");
        WriteFile(QStringLiteral("pm3data/Acme/2005/tapahtuma.pm3"),
                  "[0000101]\r\ntili=3000\r\npvm=20050105\r\narvo=100,00\r\nselite=Kassa;myynti\r\n"
                  "\r\n[0000102]\r\ntili=1100\r\npvm=20050105\r\narvo=2000,00\r\nselite=Sorvi\r\n"
                  "\r\n[0000201]\r\ntili=3000\r\npvm=20050201\r\narvo=12,50\r\n"
                  "selite=\xC4yski\xF6\r\n");
    }

    QComboBox* Separators() const { return Find<QComboBox>("cbxSiirtoErotin"); }
    QProgressBar* Bar() const { return Find<QProgressBar>("pBarSiirto"); }
    // Read enabled, write enabled, separator label and list shown.
    std::tuple<bool, bool, bool> Buttons() const
    {
        // The separator label and list are checked to be shown together, and the list is enabled
        // exactly when it is shown.
        const bool separatorShown = !Find<QLabel>("lblSiirtoerotin")->isHidden();
        EXPECT_EQ(!Separators()->isHidden(), separatorShown);
        EXPECT_EQ(Separators()->isEnabled(), separatorShown);
        return {Button("cmdSiirtoLue")->isEnabled(), Button("cmdSiirtoKirjoita")->isEnabled(),
                separatorShown};
    }
    QByteArray Read(const QString& path) const
    {
        QFile file(path);
        // "<missing>" makes a file that was never written fail the byte comparison visibly instead
        // of looking empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

using Controls = std::tuple<bool, bool, bool>;
// Read only when the open year has no vouchers. Write, with the separator shown, when it has
// vouchers. Nothing when no year is open.
const Controls kReadOnly{true, false, false};
const Controls kWriteOnly{false, true, true};
const Controls kNone{false, false, false};

TEST_F(TransferControls, WriteAYearThenReadItIntoAnEmptyYear)
{
    Start(); // the latest year, 2006, has no vouchers
    ASSERT_EQ(books->CurrentYear(), 2006);
    EXPECT_EQ(Button("cmdSiirtoLue")->text(), QStringLiteral("Lue tositteet tiedostosta"));
    EXPECT_EQ(Button("cmdSiirtoKirjoita")->text(), QStringLiteral("Kirjoita tositteet tiedostoon"));
    EXPECT_EQ(Find<QLabel>("lblSiirtoerotin")->text(),
              QStringLiteral("Kenttien välinen erotinmerkki tiedostossa:"));
    QStringList choices;
    for (int i = 0; i < Separators()->count(); ++i)
        choices << Separators()->itemText(i);
    // Six separator choices are offered, with "~" selected at first.
    EXPECT_EQ(choices, QStringList({"~", ";", "#", "^", "| ", "tab"}));
    EXPECT_EQ(Separators()->currentText(), QStringLiteral("~"));
    EXPECT_EQ(Buttons(), kReadOnly);
    EXPECT_TRUE(Bar()->isHidden());

    // Writing 2005 with ";": the separator in a description becomes a space.
    ClickYear(QStringLiteral("Acme"), 2005);
    ASSERT_EQ(books->CurrentYear(), 2005);
    EXPECT_EQ(Buttons(), kWriteOnly);
    // Index 1 is ";", the separator used for the written file.
    Separators()->setCurrentIndex(1);
    QStringList suggested;
    bool barShown = false;
    const QString file = folder() + QStringLiteral("siirto.txt");
    // This hook stands in for the save dialog. It records each suggested name and whether the
    // progress bar was visible while asking. Returning an empty name cancels, so the first click
    // writes nothing.
    page->SaveTransferFile = [&](const QString& name) {
        suggested << name;
        barShown = Bar()->isVisible();
        return suggested.size() == 1 ? QString() : file; // the first is cancelled
    };
    QTest::mouseClick(Button("cmdSiirtoKirjoita"), Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(file));
    // A cancelled save also reports no progress.
    EXPECT_TRUE(window.progress.isEmpty());
    QTest::mouseClick(Button("cmdSiirtoKirjoita"), Qt::LeftButton);
    // The suggested name is the practitioner and year joined by an underscore.
    EXPECT_EQ(suggested, QStringList({"Acme_2005.txt", "Acme_2005.txt"}));
    EXPECT_TRUE(barShown);
    EXPECT_TRUE(Bar()->isHidden());
    // The header is "PM3" plus the separator. Then there is one row per entry: voucher number,
    // date as d.m.yyyy, account number and name, description, a sign field and the amount. The ';'
    // inside "Kassa;myynti" became a space so it cannot split a field. The Windows-1252 bytes pass
    // through unchanged.
    EXPECT_EQ(Read(file), QByteArray("PM3;\r\n"
                                     "1;5.1.2005;3000:Myynti 25,5 % (1.9.2024-);Kassa myynti;+;100,00\r\n"
                                     "1;5.1.2005;1100:Koneet ja kalusto;Sorvi;K+;2000,00\r\n"
                                     "2;1.2.2005;3000:Myynti 25,5 % (1.9.2024-);\xC4yski\xF6;+;12,50\r\n"));
    // Writing reports three progress steps. The first is on channel 1 with a count of 2, matching
    // the two vouchers, and the last has a count of 0.
    ASSERT_EQ(window.progress.size(), 3);
    EXPECT_EQ(window.progress[0].channel, 1);
    EXPECT_EQ(window.progress[0].count, 2);
    EXPECT_EQ(window.progress[2].count, 0);
    EXPECT_EQ(Message(), QString());
    EXPECT_EQ(Buttons(), kWriteOnly);

    // Reading into 2006: a cancelled dialog reads nothing.
    ClickYear(QStringLiteral("Acme"), 2006);
    EXPECT_EQ(Buttons(), kReadOnly);
    int opened = 0;
    // Counts reopenings of the year, to show that a failed read leaves the books as they were.
    QObject::connect(books.get(), &TAvoimetKirjat::YearOpened, [&] { ++opened; });
    QString chosen;
    // This hook stands in for the open dialog. An empty name is a cancelled dialog.
    page->OpenTransferFile = [&] { return chosen; };
    QTest::mouseClick(Button("cmdSiirtoLue"), Qt::LeftButton);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(Buttons(), kReadOnly);
    EXPECT_TRUE(Bar()->isHidden());

    // A bad line stores nothing and names the line in red.
    chosen = folder() + QStringLiteral("huono.txt");
    WriteFile(QStringLiteral("huono.txt"),
              "PM3~\r\n1~5.1.2005~3000~A~+~1\r\n1~31.2.2005~3000~B~+~1\r\n");
    QTest::mouseClick(Button("cmdSiirtoLue"), Qt::LeftButton);
    EXPECT_EQ(Message(), QStringLiteral("Siirtotiedostossa virhe rivillä: 3!"));
    EXPECT_EQ(MessageColour(), kRed);
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("Acme/2006/tosite.pm3")));
    EXPECT_EQ(books->VoucherList()->VoucherCount(), 0);
    EXPECT_EQ(Buttons(), kReadOnly);
    EXPECT_TRUE(Bar()->isHidden());

    EXPECT_EQ(opened, 0);

    // The written file: the year is reopened with its vouchers for every page.
    chosen = file;
    window.progress.clear();
    QTest::mouseClick(Button("cmdSiirtoLue"), Qt::LeftButton);
    EXPECT_EQ(Message(), QString());
    // A good read reopens the year once. It holds two vouchers, the first with two entries, and
    // the Windows-1252 description reads back as "Äyskiö".
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(books->CurrentYear(), 2006);
    ASSERT_EQ(books->VoucherList()->VoucherCount(), 2);
    EXPECT_EQ(books->VoucherList()->Voucher(1)->EntryCount(), 2);
    EXPECT_EQ(books->VoucherList()->Voucher(2)->Entries[0]->GetValue(QStringLiteral("selite")),
              QStringLiteral("Äyskiö"));
    EXPECT_EQ(Edit("edtTilikausi")->text(), QStringLiteral("2006"));
    // With vouchers now in the year, the page switches to writing.
    EXPECT_EQ(Buttons(), kWriteOnly);
    EXPECT_TRUE(Bar()->isHidden());
    ASSERT_FALSE(window.progress.isEmpty());
    EXPECT_EQ(window.progress[0].channel, 1);
    // The first progress report of the read carries 3, the number of entry rows in the file.
    EXPECT_EQ(window.progress[0].count, 3);
}

// A locked year takes no vouchers from a file: the page says so before asking for a file.
TEST_F(TransferControls, ALockedYearRefusesReadingWithAMessage)
{
    // The lock key in the 2006 record makes the year locked when it opens.
    WriteYear(QStringLiteral("Acme"), 2006, "lukitus=1\r\n");
    WriteFile(QStringLiteral("siirto.txt"), "PM3~\r\n1~5.1.2006~3000~A~+~1,00\r\n"
                                            "2~6.1.2006~3000~B~+~2,00\r\n"
                                            "3~7.1.2006~3000~C~+~3,00\r\n");
    Start();
    ASSERT_EQ(books->CurrentYear(), 2006);
    ASSERT_TRUE(books->YearLocked());
    int asked = 0;
    page->OpenTransferFile = [&] {
        ++asked;
        return folder() + QStringLiteral("siirto.txt");
    };
    QTest::mouseClick(Button("cmdSiirtoLue"), Qt::LeftButton);
    // The file dialog is never shown for a locked year, and nothing is stored.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(Message(), QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos "
                                        "haluat lukea tositteita tiedostosta."));
    EXPECT_EQ(MessageColour(), kRed);
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("Acme/2006/tosite.pm3")));
    EXPECT_EQ(books->VoucherList()->VoucherCount(), 0);
    EXPECT_TRUE(Bar()->isHidden());
}

// The buttons follow the open books: saves, deletions and closing the year.
TEST_F(TransferControls, ButtonsFollowTheOpenBooks)
{
    Start();
    ClickYear(QStringLiteral("Acme"), 2006);
    ASSERT_EQ(Buttons(), kReadOnly);
    const int number = books->VoucherList()->NewVoucher();
    // Saving a voucher turns the page to writing, and deleting it turns it back to reading.
    books->SaveVoucher(number, {{QStringLiteral("5.1.2006"), QStringLiteral("3000"),
                                 QStringLiteral("Myynti"), QStringLiteral("10,00")}});
    EXPECT_EQ(Buttons(), kWriteOnly);
    books->DeleteVoucher(number);
    EXPECT_EQ(Buttons(), kReadOnly);
    // Choosing the practitioner closes the open year, so both buttons are off and the separator
    // list is hidden.
    page->SelectPractitioner(QStringLiteral("Acme"));
    EXPECT_FALSE(books->YearOpen());
    EXPECT_EQ(Buttons(), kNone);
    ClickYear(QStringLiteral("Acme"), 2005);
    EXPECT_EQ(Buttons(), kWriteOnly);
}

// The main window's design size leaves the page 740 x 520: the controls fit it in every
// state, so that no state makes the window grow.
TEST_F(TransferControls, PageFitsTheDesignSizeInEveryState)
{
    Start();
    auto fits = [&](const char* state) {
        // The layout is activated first, so minimumSizeHint reflects the controls shown in the
        // current state.
        page->layout()->activate();
        const QSize needed = page->minimumSizeHint();
        EXPECT_LE(needed.width(), 740) << state;
        EXPECT_LE(needed.height(), 520) << state;
    };
    fits("reading");
    ClickYear(QStringLiteral("Acme"), 2005);
    fits("writing");
    // Checking inside the save hook measures the page while the progress bar is shown. Returning
    // an empty name then cancels the write.
    page->SaveTransferFile = [&](const QString&) {
        fits("while a transfer runs");
        return QString();
    };
    page->cmdSiirtoKirjoitaClick();
}

// The file carries entry rows only: the page says so when the year keeps receipts.
TEST_F(TransferControls, WritingAYearWithReceiptsSaysTheyStayBehind)
{
    Start();
    ClickYear(QStringLiteral("Acme"), 2005);
    const QString file = folder() + QStringLiteral("siirto.txt");
    page->SaveTransferFile = [&](const QString&) { return file; };
    // The slot is called directly instead of clicking, and the hook always returns the same file.
    page->cmdSiirtoKirjoitaClick();
    EXPECT_EQ(Message(), QString()) << "no receipts, nothing to say";

    WriteFile(QStringLiteral("pm3data/Acme/2005/kuitit/00001/kuitti.pdf"), "%PDF");
    WriteFile(QStringLiteral("pm3data/Acme/2005/kuitit/00002/a.png"), "png");
    WriteFile(QStringLiteral("pm3data/Acme/2005/kuitit/00002/b.png"), "png");
    page->cmdSiirtoKirjoitaClick();
    EXPECT_TRUE(QFileInfo::exists(file));
    // The message counts 2 although there are three receipt files, one count for each of the two
    // voucher folders. It is shown in green, and the file is still written.
    EXPECT_EQ(Message(), TTilikausisivu::ReceiptsNotCarriedMessage.arg(2));
    EXPECT_EQ(MessageColour(), QColor(0, 128, 0));
}

} // namespace
