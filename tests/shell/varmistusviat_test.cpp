// The ways a backup or a restore used to cost the books, on the backup page of the real
// window: a full target (a real short write), a read-only target, a place inside the books,
// and restores that fail half-way. Each must show its message with the real cause, show no
// success text, and leave the books byte for byte as they were.
#include "bookkeeping/tosite_fixture.h"

#include "core/avoimetkirjat.h"
#include "core/taysilevy.h"
#include "kansiokuva.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "shell/tarkistettukopio.h"
#include "shell/varmuuskopiointi.h"
#include "shell/varmuuskopiosivu.h"
#include "widgets/poistodlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace
{

// TTeko is what the test does on the page; TLevy is the disk condition in force while it does it.
enum class TTeko { QuickBackup, QuickRestore, MediaCopy, MediaRestore, ChoosePlace };
enum class TLevy { Roomy, Full, ReadOnly, RefusesHalfWay };

struct TVika {
    const char* name;
    TTeko action;
    TLevy disk;
    bool quickHalf;       // the message stands in the quick backups' half
    const char* message;  // part of the red message
    const char* notShown; // the success text that must not show
};

// gtest prints a failing parameter with this, so a case shows by its name instead of as raw bytes.
void PrintTo(const TVika& c, std::ostream* os)
{
    *os << c.name;
}

// Drives the real main window over the fixture's books, with a temporary folder as the media
// place.
class BackupFaults : public ::testing::TestWithParam<TVika>
{
protected:
    TTositeFixture files;
    QTemporaryDir media;
    std::unique_ptr<TfrmMain> window;
    TVarmuuskopiosivu* page = nullptr;

    // A year of 250 vouchers: the entry file is the one file a small disk cannot take.
    void Books()
    {
        QStringList vouchers, entries;
        for (int n = 1; n <= 250; ++n) {
            // Keys are five digits with leading zeros, so n = 7 gives voucher 00007 and entry
            // 0000701, the entry that voucher's line names.
            const QString key = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
            vouchers << "[" + key + "]"
                     << "tapahtumat=" + key + "01;";
            entries << "[" + key + "01]"
                    << "tili=3000"
                    << "pvm=20250105" << QStringLiteral("arvo=%1,00").arg(n)
                    << QStringLiteral("selite=Myynti %1").arg(n);
        }
        files.Write(files.YearPath() + "tosite.pm3", vouchers);
        // Five lines per entry against two per voucher make the entry file the largest.
        files.Write(files.YearPath() + "tapahtuma.pm3", entries);
    }
    void Open()
    {
        window = std::make_unique<TfrmMain>(files.Folder);
        window->show();
        page = window->tsVarmuuskopio;
        // Every confirmation dialog is accepted at once, so clicks run through without waiting for
        // a user.
        page->Confirm = [](TfrmPoistoDlg&) { return true; };
        window->OpenMenuSection(TNavigaatio::Hallinta);
        // The page is reached the way a user would, through Item(12) of the Hallinta section's
        // menu.
        QTest::mouseClick(window->pnlMenu->Item(12), Qt::LeftButton);
    }
    void ChoosePlace(const QString& place)
    {
        page->edtSijoituspaikka->setText(place);
        // The change handler is called directly, so the page checks the place and sets its buttons
        // at once.
        page->edtSijoituspaikkaChange();
    }
    QString Memo() const { return page->mmoInfo->toPlainText(); }
};

TEST_P(BackupFaults, ShowsTheCauseNoSuccessAndLeavesTheBooksAsTheyWere)
{
    const TVika& c = GetParam();
    Books();
    Open();
    // What each action starts from: a quick backup to restore, a media backup to replace.
    if (c.action == TTeko::QuickRestore) {
        // The restore needs a backup to work from, so one is made and the first row of the grid is
        // selected.
        QTest::mouseClick(page->cmdVarmista, Qt::LeftButton);
        page->grdBackup->selectRow(0);
        // The books changed after the backup: a failed restore must keep this state.
        files.Write("Uusi Oy/2026/tilikausi.pm3", {"[TILIKAUSI]", "alkupvm=20260101"});
    }
    if (c.action == TTeko::MediaCopy || c.action == TTeko::MediaRestore) {
        ChoosePlace(media.path());
        // A complete media backup comes first, then a changed voucher file. A media restore then
        // has something to change, and a failed copy has an earlier backup to keep.
        QTest::mouseClick(page->cmdKopioi, Qt::LeftButton);
        ASSERT_TRUE(Memo().contains("Varmuuskopio on valmis!"));
        files.Write(files.YearPath() + "tosite.pm3", {"[00001]", "tapahtumat=0000101;"});
    }
    // These snapshots are taken after the setup and before the fault; everything checked below is
    // compared with them.
    const auto books = FolderImage(files.Root);
    const auto medium = FolderImage(media.path());
    const QStringList backups = TVarmistus::QuickBackups(files.Folder + "backup");

    // The guard lives in an optional so the limit is set only for the full-disk cases and can be
    // lifted before the checks.
    std::optional<TFullDiskGuard> full;
    if (c.disk == TLevy::Full)
        full.emplace(8000);
    if (c.disk == TLevy::ReadOnly) {
        // Only the place the action writes to refuses: the quick backup folder for a quick backup,
        // the media place otherwise.
        const QString target =
            c.action == TTeko::QuickBackup ? files.Folder + "backup" : media.path();
        TTarkistettuKopio::Refusal = [target](const QString& path) {
            return path.startsWith(target) ? TKopioSyy::EiOikeutta : TKopioSyy::Ei;
        };
    }
    if (c.disk == TLevy::RefusesHalfWay)
        TTarkistettuKopio::Refusal = [](const QString& path) {
            // Only the entry file is refused, so the action fails part way, possibly after other
            // files were written.
            return path.endsWith("tapahtuma.pm3") ? TKopioSyy::EiOikeutta : TKopioSyy::Ei;
        };
    switch (c.action) {
    case TTeko::QuickBackup:
        QTest::mouseClick(page->cmdVarmista, Qt::LeftButton);
        break;
    case TTeko::QuickRestore:
        QTest::mouseClick(page->cmdPalauta, Qt::LeftButton);
        break;
    case TTeko::MediaCopy:
        QTest::mouseClick(page->cmdKopioi, Qt::LeftButton);
        break;
    case TTeko::MediaRestore:
        QTest::mouseClick(page->cmdPalautaMedia, Qt::LeftButton);
        break;
    case TTeko::ChoosePlace:
        // A place inside the books disables both media buttons, so there is nothing to click.
        ChoosePlace(files.Root + "Koe Oy");
        EXPECT_FALSE(page->cmdKopioi->isEnabled());
        EXPECT_FALSE(page->cmdPalautaMedia->isEnabled());
        break;
    }
    // The fault ends here, so the checks below and any later test see a normal disk.
    full.reset();
    TTarkistettuKopio::Refusal = nullptr;

    // The message must appear in the half the action belongs to and carry the real cause, not
    // blame another program.
    const QLabel* label = c.quickHalf ? page->lblPikaMsg : page->lblVarmistusMsg;
    EXPECT_TRUE(label->text().contains(QString::fromUtf8(c.message)))
        << label->text().toStdString();
    EXPECT_FALSE(Memo().contains(QString::fromUtf8(c.notShown)));
    EXPECT_FALSE(label->text().contains("joku muu ohjelma"));
    // The books, the medium, the quick backup list and the data root's neighbours must all be as
    // they were before the action.
    EXPECT_EQ(FolderImage(files.Root), books);
    EXPECT_EQ(FolderImage(media.path()), medium);
    EXPECT_EQ(TVarmistus::QuickBackups(files.Folder + "backup"), backups)
        << "no cut backup is listed";
    EXPECT_EQ(QDir(files.Folder).entryList({"pm3data.*"}, QDir::AllEntries), QStringList())
        << "nothing left beside the books";
}

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, BackupFaults,
    ::testing::Values(
        TVika{"QuickBackupOntoAFullDisk", TTeko::QuickBackup, TLevy::Full, true,
              "Varmuuskopiota ei tallennettu. Syy: levy on täynnä.\nTiedosto: "
              "Koe Oy/2025/tapahtuma.pm3",
              "Varmuuskopio tallennettu"},
        TVika{"QuickBackupIntoAReadOnlyFolder", TTeko::QuickBackup, TLevy::ReadOnly, true,
              "Syy: kohteeseen ei ole kirjoitusoikeutta.", "Varmuuskopio tallennettu"},
        TVika{"RestoreFromTheMediumOntoAFullDisk", TTeko::MediaRestore, TLevy::Full, false,
              "Varmistusta ei palautettu. Kirjanpito on ennallaan. Syy: levy on täynnä.",
              "Varmuuskopio palautettu!"},
        TVika{"CopyOntoAFullMedium", TTeko::MediaCopy, TLevy::Full, false,
              "Siirtomedialla ennestään ollut varmuuskopio on ennallaan. Syy: levy on täynnä.",
              "Varmuuskopio on valmis!"},
        TVika{"CopyOntoAReadOnlyMedium", TTeko::MediaCopy, TLevy::ReadOnly, false,
              "Syy: kohteeseen ei ole kirjoitusoikeutta.", "Varmuuskopio on valmis!"},
        TVika{"APlaceInsideTheBooks", TTeko::ChoosePlace, TLevy::Roomy, false,
              "Valitse kansio kirjanpidon pm3data-kansion ulkopuolelta!",
              "Kopioidaan kirjanpitotiedostot"},
        TVika{"QuickRestoreOntoAFullDisk", TTeko::QuickRestore, TLevy::Full, true,
              "Varmistusta ei palautettu. Kirjanpito on ennallaan. Syy: levy on täynnä.",
              "Palautetun aineiston koko"},
        TVika{"QuickRestoreFailingHalfWay", TTeko::QuickRestore, TLevy::RefusesHalfWay, true,
              "Kirjanpito on ennallaan.", "Palautetun aineiston koko"}),
    [](const ::testing::TestParamInfo<TVika>& info) { return std::string(info.param.name); });

} // namespace
