// The backup page in the real window, "Hallinta" → "Varmuuskopio": quick backups made,
// listed and restored into the open books; the media backup merged back.
#include "bookkeeping/tosite_fixture.h"

#include "core/avoimetkirjat.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "shell/varmuuskopiosivu.h"
#include "widgets/poistodlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Shared state for the three tests: the fixture's files, the main window opened on them, the
// backup page taken from that window, and the title of each confirmation dialog the page raised,
// in order.
struct BackupPage : ::testing::Test {
    TTositeFixture files;
    std::unique_ptr<TfrmMain> window;
    TVarmuuskopiosivu* page = nullptr;
    QStringList asked;

    // The voucher and its one entry are written before the window is made, so the year it opens
    // already holds one voucher, which Vouchers() then counts as 1.
    void Open()
    {
        files.Write(files.YearPath() + QStringLiteral("tosite.pm3"),
                    {"[00001]", "tapahtumat=0000101;"});
        files.Write(files.YearPath() + QStringLiteral("tapahtuma.pm3"),
                    {"[0000101]", "tili=3000", "pvm=20250105", "arvo=10,00", "selite=A"});
        window = std::make_unique<TfrmMain>(files.Folder);
        window->show();
        // Checked before the page is touched, so a window that opened some other year, or none,
        // stops the helper here.
        ASSERT_EQ(window->Books().CurrentYear(), TTositeFixture::Year);
        page = window->tsVarmuuskopio;
        // Each confirmation is answered yes without showing a modal dialog, and its title is kept
        // so a test can check which question was asked and how many times.
        page->Confirm = [this](TfrmPoistoDlg& dialog) {
            asked << dialog.windowTitle();
            return true;
        };
        // The section is opened first and its item 12 clicked, as a user would; the assert makes
        // sure page 12 is the one on show before any test uses the page.
        window->OpenMenuSection(TNavigaatio::Hallinta);
        QTest::mouseClick(window->pnlMenu->Item(12), Qt::LeftButton);
        ASSERT_EQ(window->ShownPage(), 12);
    }
    // Counts the vouchers held by the window's open books in memory, not in the files, so a drop
    // after a restore shows that memory was reloaded.
    int Vouchers() const { return window->Books().VoucherList()->VoucherCount(); }
};

TEST_F(BackupPage, AQuickBackupIsListedAndItsRestoreReachesTheOpenYear)
{
    Open();
    EXPECT_EQ(page->grdBackup->rowCount(), 1) << "no backup folder: one empty row";
    EXPECT_EQ(page->grdBackup->item(0, 0), nullptr);
    EXPECT_FALSE(page->cmdPalauta->isEnabled());
    EXPECT_FALSE(page->cmdTuhoa->isEnabled());
    EXPECT_TRUE(page->mmoInfo->toPlainText().startsWith(QStringLiteral("Pikavarmistus tallentaa")));

    QTest::mouseClick(page->cmdVarmista, Qt::LeftButton);
    ASSERT_EQ(page->grdBackup->rowCount(), 1);
    ASSERT_NE(page->grdBackup->item(0, 2), nullptr);
    // Only the length of the third column's text is fixed here, not its content.
    EXPECT_EQ(page->grdBackup->item(0, 2)->text().size(), 17);
    EXPECT_TRUE(page->mmoInfo->toPlainText().contains(
        QStringLiteral("Varmuuskopio tallennettu hakemistoon")));

    // A voucher saved after the backup goes with the restore, in the files and in memory.
    const int number = window->Books().VoucherList()->NewVoucher();
    window->Books().SaveVoucher(number, {{QStringLiteral("6.1.2025"), QStringLiteral("3000"),
                                          QStringLiteral("B"), QStringLiteral("5,00")}});
    ASSERT_EQ(Vouchers(), 2);
    // Restore is enabled only once a row is selected, and selecting it also replaces the info
    // text.
    page->grdBackup->selectRow(0);
    EXPECT_TRUE(page->cmdPalauta->isEnabled());
    EXPECT_TRUE(page->mmoInfo->toPlainText().startsWith(QStringLiteral("TILANNE ")));
    QTest::mouseClick(page->cmdPalauta, Qt::LeftButton);
    // Comparing whole lists checks both that there was exactly one question and what its title
    // was.
    EXPECT_EQ(asked, QStringList{QStringLiteral("Varmistuksen palauttaminen")});
    EXPECT_EQ(window->Books().CurrentYear(), TTositeFixture::Year) << "the open year reopened";
    EXPECT_EQ(Vouchers(), 1) << "the restored vouchers, not a stale copy";
    EXPECT_TRUE(page->mmoInfo->toPlainText().contains(QStringLiteral("Palautetun aineiston koko")));
}

TEST_F(BackupPage, TheMediaBackupIsRefusedAtAPm3dataFolderAndMergedBack)
{
    Open();
    QTemporaryDir media;
    // A place that ends in pm3data is rejected with the message below and copying stays off; its
    // parent folder is then accepted.
    page->edtSijoituspaikka->setText(media.path() + QStringLiteral("/pm3data"));
    // The change handler is called directly after each setText, so the page's checks run at that
    // moment.
    page->edtSijoituspaikkaChange();
    EXPECT_EQ(page->lblVarmistusMsg->text(),
              QStringLiteral("Valitse pm3data-tasoa ylempi kansio!"));
    EXPECT_FALSE(page->cmdKopioi->isEnabled());

    page->edtSijoituspaikka->setText(media.path());
    page->edtSijoituspaikkaChange();
    EXPECT_TRUE(page->cmdKopioi->isEnabled());
    // Media restore stays off while the chosen place holds no backup yet.
    EXPECT_FALSE(page->cmdPalautaMedia->isEnabled());
    QTest::mouseClick(page->cmdKopioi, Qt::LeftButton);
    // The copy puts the data under a pm3data folder in the chosen place, keeping the practitioner
    // and year folders.
    EXPECT_TRUE(
        QFileInfo::exists(media.path() + QStringLiteral("/pm3data/Koe Oy/2025/tosite.pm3")));
    EXPECT_TRUE(page->cmdPalautaMedia->isEnabled()) << "the place now holds a backup";

    // A practitioner made after the backup exists only here: the restore keeps it.
    files.Write(QStringLiteral("Vain täällä/2026/tilikausi.pm3"),
                {"[TILIKAUSI]", "alkupvm=20260101"});
    // Rechecking the place before the restore click confirms the backup is still found there.
    page->edtSijoituspaikkaChange();
    ASSERT_TRUE(page->cmdPalautaMedia->isEnabled());
    QTest::mouseClick(page->cmdPalautaMedia, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo::exists(files.Root + QStringLiteral("Vain täällä/2026/tilikausi.pm3")));
    EXPECT_TRUE(page->mmoInfo->toPlainText().endsWith(QStringLiteral("Varmuuskopio palautettu!")));
    EXPECT_EQ(window->Books().CurrentYear(), TTositeFixture::Year);
}

TEST_F(BackupPage, TheMediaRestoreIsOfferedAfterTheCopyAndOnLaterVisits)
{
    Open();
    QTemporaryDir media;
    page->edtSijoituspaikka->setText(media.path());
    page->edtSijoituspaikkaChange();
    ASSERT_FALSE(page->cmdPalautaMedia->isEnabled());
    QTest::mouseClick(page->cmdKopioi, Qt::LeftButton);
    EXPECT_TRUE(page->mmoInfo->toPlainText().endsWith(QStringLiteral("Varmuuskopio on valmis!")));
    EXPECT_TRUE(page->cmdPalautaMedia->isEnabled());
    EXPECT_TRUE(page->cmdKopioi->isEnabled());

    // Away to the settings page and back: the path is still there, and so is its backup.
    window->ShowPage(13);
    window->OpenMenuSection(TNavigaatio::Hallinta);
    QTest::mouseClick(window->pnlMenu->Item(12), Qt::LeftButton);
    ASSERT_EQ(window->ShownPage(), 12);
    EXPECT_TRUE(page->cmdPalautaMedia->isEnabled());
}

} // namespace
