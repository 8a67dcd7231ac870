/*
 * Runs the backup page's two halves: quick backups kept as subfolders of the backup folder, and
 * one media backup at a place the user picks. Each action follows the same path: clear the memo,
 * write heading lines, run a TVarmuuskopiointi operation with a TLista from Listing(), append the
 * lines it collected, then either write a success summary or show the red failure message. A
 * successful restore ends in AfterRestore, so the open books are rebuilt from the restored files.
 * The media half keeps two paths apart: m_folder, which the folder list shows, and the typed
 * place, which CheckPlace and UpdateMediaButtons check to set the two media buttons.
 */
#include "varmuuskopiosivu.h"
#include "varmuuskopiointi.h"

#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/recordfilecache.h"
#include "widgets/boldlabel.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/poistodlg.h"
#include "widgets/tiimalasi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
using V = TVarmistus;
using O = TVarmuuskopiointi;
// Both the click and the double-click handlers compare item text with this to mean "the parent
// folder". The folder list never holds a real ".." entry, because ShowFolder asks for
// NoDotAndDotDot.
const QString kUp = QStringLiteral("..");
} // namespace

TVarmuuskopiosivu::TVarmuuskopiosivu(TAvoimetKirjat& books, TIkkuna& window, TKansiot folders,
                                     QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window), m_folders(std::move(folders))
{
    setObjectName(QStringLiteral("tsVarmuuskopio"));
    // By default the dialog runs modally and a press of its OK button counts as yes; any other way
    // of closing it counts as no.
    Confirm = [](TfrmPoistoDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
    auto* page = new QHBoxLayout(this);
    // Both halves are built before the drive loop, because cobLaite only exists once
    // BuildMediaHalf has run.
    page->addWidget(BuildQuickHalf(), 1);
    page->addWidget(BuildMediaHalf(), 1);
    // Volumes that are not valid or not ready are left out. Roots are stored with forward slashes,
    // the same form ShowFolder gives m_folder.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            cobLaite->addItem(QDir::fromNativeSeparators(volume.rootPath()));
    // The folder list starts at the first drive, as the drive box shows it.
    ShowFolder(cobLaite->count() > 0 ? cobLaite->itemText(0) : QDir::homePath());
    // This is connected only after the box is filled. Adding the first item moves the current
    // index from -1 to 0, which would otherwise run cobLaiteChange during construction.
    connect(cobLaite, &QComboBox::currentIndexChanged, this, &TVarmuuskopiosivu::cobLaiteChange);
}

QWidget* TVarmuuskopiosivu::BuildQuickHalf()
{
    auto* half = new QWidget(this);
    auto* box = new QVBoxLayout(half);
    box->addWidget(BoldLabel(QStringLiteral("PIKAVARMISTUS"), half));
    cmdVarmista =
        new QPushButton(QStringLiteral("Varmista nykyinen tilanne backup-kansioon"), half);
    cmdVarmista->setObjectName(QStringLiteral("cmdVarmista"));
    cmdPalauta = new QPushButton(QStringLiteral("Palauta valitun tilanteen varmistus"), half);
    cmdPalauta->setObjectName(QStringLiteral("cmdPalauta"));
    cmdTuhoa = new QPushButton(QStringLiteral("Tuhoa valittu varmistus"), half);
    cmdTuhoa->setObjectName(QStringLiteral("cmdTuhoa"));
    // The table starts with one row. Hidden column 2 holds the backup's folder name, which every
    // quick action reads; column 0 shows only the formatted time.
    grdBackup = new QTableWidget(1, 3, half);
    grdBackup->setObjectName(QStringLiteral("grdBackup"));
    grdBackup->setHorizontalHeaderLabels(
        {QStringLiteral("Varmistushetki"), QStringLiteral("Koko"), QString()});
    grdBackup->setColumnHidden(2, true);
    grdBackup->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With single selection, currentRow() always names the one backup the buttons act on.
    grdBackup->setSelectionMode(QAbstractItemView::SingleSelection);
    grdBackup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBackup->verticalHeader()->hide();
    grdBackup->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    box->addWidget(cmdVarmista);
    box->addWidget(grdBackup, 1);
    box->addWidget(cmdPalauta);
    box->addWidget(cmdTuhoa);
    box->addWidget(new QLabel(QStringLiteral("Infoikkuna"), half));
    mmoInfo = new QPlainTextEdit(half);
    mmoInfo->setObjectName(QStringLiteral("mmoInfo"));
    mmoInfo->setReadOnly(true);
    box->addWidget(mmoInfo, 2);
    lblPikaMsg = BoldLabel(QString(), half);
    lblPikaMsg->setObjectName(QStringLiteral("lblPikaMsg"));
    lblPikaMsg->setWordWrap(true);
    box->addWidget(lblPikaMsg);
    connect(cmdVarmista, &QPushButton::clicked, this, &TVarmuuskopiosivu::cmdVarmistaClick);
    connect(cmdPalauta, &QPushButton::clicked, this, &TVarmuuskopiosivu::cmdPalautaClick);
    connect(cmdTuhoa, &QPushButton::clicked, this, &TVarmuuskopiosivu::cmdTuhoaClick);
    connect(grdBackup, &QTableWidget::itemSelectionChanged, this,
            &TVarmuuskopiosivu::grdBackupSelect);
    return half;
}

QWidget* TVarmuuskopiosivu::BuildMediaHalf()
{
    auto* half = new QWidget(this);
    auto* box = new QVBoxLayout(half);
    box->addWidget(BoldLabel(QStringLiteral("VARMISTUS SIIRTOMEDIALLE"), half));
    box->addWidget(new QLabel(QStringLiteral("Laite"), half));
    cobLaite = new QComboBox(half);
    cobLaite->setObjectName(QStringLiteral("cobLaite"));
    box->addWidget(cobLaite);
    box->addWidget(new QLabel(QStringLiteral("Hakemisto"), half));
    lbxHakemisto = new QListWidget(half);
    lbxHakemisto->setObjectName(QStringLiteral("lbxHakemisto"));
    box->addWidget(lbxHakemisto, 1);
    box->addWidget(new QLabel(QStringLiteral("Varmistuksen sijoituspaikka "), half));
    edtSijoituspaikka = new QLineEdit(half);
    edtSijoituspaikka->setObjectName(QStringLiteral("edtSijoituspaikka"));
    box->addWidget(edtSijoituspaikka);
    cmdKopioi = new QPushButton(QStringLiteral("Kopioi kirjanpito sijoituspaikkaan"), half);
    cmdKopioi->setObjectName(QStringLiteral("cmdKopioi"));
    cmdPalautaMedia = new QPushButton(QStringLiteral("Palauta kirjanpito sijoituspaikasta"), half);
    cmdPalautaMedia->setObjectName(QStringLiteral("cmdPalautaMedia"));
    box->addWidget(cmdKopioi);
    box->addWidget(cmdPalautaMedia);
    lblVarmistusMsg = BoldLabel(QString(), half);
    lblVarmistusMsg->setObjectName(QStringLiteral("lblVarmistusMsg"));
    lblVarmistusMsg->setWordWrap(true);
    box->addWidget(lblVarmistusMsg);
    // Both media buttons stay off until a typed or clicked place passes UpdateMediaButtons.
    cmdKopioi->setEnabled(false);
    cmdPalautaMedia->setEnabled(false);
    connect(lbxHakemisto, &QListWidget::itemClicked, this, &TVarmuuskopiosivu::lbxHakemistoClick);
    connect(lbxHakemisto, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Entering a folder only changes the list, not the place. For the parent,
        // QFileInfo(m_folder).dir() drops the last part, so "E:/a/b" becomes "E:/a". m_folder
        // never ends in "/" below the root, and the root has no ".." item.
        ShowFolder(item->text() == kUp ? QFileInfo(m_folder).dir().path()
                                       : QDir(m_folder).filePath(item->text()));
    });
    connect(edtSijoituspaikka, &QLineEdit::textEdited, this,
            &TVarmuuskopiosivu::edtSijoituspaikkaChange);
    connect(cmdKopioi, &QPushButton::clicked, this, &TVarmuuskopiosivu::cmdKopioiClick);
    connect(cmdPalautaMedia, &QPushButton::clicked, this, &TVarmuuskopiosivu::cmdPalautaMediaClick);
    return half;
}

// Runs each time the page is shown. It clears both messages, reloads the backup table and the info
// text, and re-checks whatever place is still typed, which may put a red message back.
void TVarmuuskopiosivu::MenuItemChosen(int number)
{
    Q_UNUSED(number);
    ShowPageMessage(QString(), lblVarmistusMsg, PageMessageRed);
    ShowPageMessage(QString(), lblPikaMsg, PageMessageRed);
    ListBackups();
    ShowInformation();
    UpdateMediaButtons(edtSijoituspaikka->text().trimmed());
}

void TVarmuuskopiosivu::ShowFailure(QLabel* label, const QString& header,
                                    const QList<TKopiovirhe>& failures)
{
    // The memo gets a blank separator line and then the full failure lines. The label gets a
    // shorter summary built from the same header and failures.
    Write(QStringList{QStringLiteral(" ")} + O::FailureLines(header, failures));
    ShowPageMessage(O::FailureMessage(header, failures), label, PageMessageRed);
}

void TVarmuuskopiosivu::ShowInformation()
{
    // This replaces the whole memo, so it also removes any earlier operation's lines.
    mmoInfo->setPlainText(V::InformationText);
}

void TVarmuuskopiosivu::Write(const QStringList& lines)
{
    // Each line becomes its own paragraph at the end of the memo.
    for (const QString& line : lines)
        mmoInfo->appendPlainText(line);
}

// The window stays alive while a large data root is walked.
TVarmistus::TLista TVarmuuskopiosivu::Listing()
{
    TVarmistus::TLista out;
    // Unlike the default TLista that ListBackups uses only for sizes, this one has list set and a
    // step callback, and its lines are written to the memo afterwards.
    out.list = true;
    // The counter lives inside the mutable lambda, so each TLista counts from zero. Events are
    // processed on calls 50, 100, 150 and so on. User input is left waiting, so no button can
    // start a second operation in the middle of a walk.
    out.step = [files = 0]() mutable {
        if (++files % 50 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    return out;
}

// ---- Quick backups ----------------------------------------------------------------------------

void TVarmuuskopiosivu::ListBackups()
{
    // Rebuilding the table drops the selection, so both buttons go off here. grdBackupSelect turns
    // them back on once a real row is chosen.
    cmdPalauta->setEnabled(false);
    cmdTuhoa->setEnabled(false);
    // This keeps itemSelectionChanged from calling grdBackupSelect while the table is cleared and
    // refilled.
    const QSignalBlocker blocker(grdBackup);
    const QStringList names = V::QuickBackups(m_folders.Backup);
    grdBackup->clearContents();
    // With no backups, one empty row remains. It has no column-2 item, so restore, delete and
    // select all return early on it.
    grdBackup->setRowCount(std::max<int>(1, int(names.size())));
    for (int row = 0; row < names.size(); ++row) {
        TVarmistus::TLista none;
        // Each backup's tree is walked again on every listing, only to get its size. The default
        // TLista collects no lines and makes no event steps. The path join depends on Backup
        // ending in "/".
        const QString size = V::SizeText(V::MeasureTree(m_folders.Backup + names[row], none));
        grdBackup->setItem(row, 0, new QTableWidgetItem(V::BackupTime(names[row])));
        grdBackup->setItem(row, 1, new QTableWidgetItem(size));
        grdBackup->setItem(row, 2, new QTableWidgetItem(names[row]));
    }
}

void TVarmuuskopiosivu::grdBackupSelect()
{
    const int row = grdBackup->currentRow();
    // A row with no name item is the placeholder row, so nothing is shown or enabled for it.
    const QTableWidgetItem* name = row >= 0 ? grdBackup->item(row, 2) : nullptr;
    if (!name || name->text().isEmpty())
        return;
    mmoInfo->clear();
    // Column 0 is read without a null check. This relies on ListBackups filling columns 0 and 2
    // together.
    Write({QStringLiteral("TILANNE ") + grdBackup->item(row, 0)->text(),
           QStringLiteral("Kansio ") + name->text(), QStringLiteral(" ")});
    TVarmistus::TLista out = Listing();
    // The walk's return value is not used; only the lines it lists go to the memo.
    V::MeasureTree(m_folders.Backup + name->text(), out);
    Write(out.lines);
    cmdPalauta->setEnabled(true);
    cmdTuhoa->setEnabled(true);
}

void TVarmuuskopiosivu::cmdVarmistaClick()
{
    // The hourglass lasts for the whole function, the table rebuild included.
    const TTiimalasi hourglass;
    ShowPageMessage(QString(), lblPikaMsg, PageMessageRed);
    const QDateTime now = QDateTime::currentDateTime();
    // The folder name has 17 digits down to milliseconds, so two backups made within the same
    // second still get different names.
    const QString stamp = now.toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    mmoInfo->clear();
    Write({QStringLiteral("Varmuuskopio tilanteesta: ") +
               now.toString(QStringLiteral("dd.MM.yyyy 'klo' HH:mm:ss,zzz")),
           QStringLiteral(" ")});
    TVarmistus::TLista out = Listing();
    // TTulos carries the copied byte count, the new folder and any failures; Ok() decides which of
    // the two endings is written.
    const O::TTulos result = O::QuickBackup(m_folders.DataRoot, m_folders.Backup, stamp, out);
    Write(out.lines);
    if (result.Ok())
        Write({QStringLiteral(" "), QStringLiteral("Koko ") + V::SizeText(result.bytes),
               QStringLiteral("Varmuuskopio tallennettu hakemistoon ") +
                   QDir::toNativeSeparators(result.folder)});
    else
        ShowFailure(lblPikaMsg, O::BackupFailed, result.failures);
    const QStringList shown = mmoInfo->toPlainText().split(QLatin1Char('\n'));
    // The table is rebuilt whether or not the backup succeeded, so it shows whatever folders
    // QuickBackups finds now.
    ListBackups();
    mmoInfo->setPlainText(shown.join(QLatin1Char('\n')));
}

void TVarmuuskopiosivu::cmdTuhoaClick()
{
    const int row = grdBackup->currentRow();
    const QTableWidgetItem* name = row >= 0 ? grdBackup->item(row, 2) : nullptr;
    // The name comes from the hidden column. One that contains "/" is refused before any path is
    // built from it.
    if (!name || name->text().isEmpty() || name->text().contains(QLatin1Char('/')))
        return;
    const QString folder = m_folders.Backup + name->text();
    // Moving to the trash is tried first. Only when no trash is available is the user asked about
    // a permanent delete; any other result skips the question.
    if (TApufunktiot::MoveToTrash(folder) == TTrashResult::NoTrash) {
        TfrmPoistoDlg dialog(this);
        dialog.setWindowTitle(QStringLiteral("Pysyvä poisto"));
        dialog.cmdOk->setText(QStringLiteral("Poista"));
        dialog.cmdCancel->setText(QStringLiteral("Ei"));
        dialog.AddLine(TApufunktiot::NoTrashQuestion);
        if (Confirm(dialog))
            O::Delete(folder);
    }
    // The table and info text are refreshed in every case, including when the user answers no.
    ListBackups();
    ShowInformation();
}

bool TVarmuuskopiosivu::AskRestore()
{
    // Both restores share this question; it returns true only when the user confirms.
    TfrmPoistoDlg dialog(this);
    dialog.setWindowTitle(QStringLiteral("Varmistuksen palauttaminen"));
    dialog.cmdOk->setText(QStringLiteral("Kyllä"));
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    dialog.resize(420, 160);
    dialog.AddLine(QStringLiteral(
        "Varmistuksen palauttaminen hävittää nykyisen tilanteen tiedot jokaista perustiedoissa "
        "olevaa toiminimeä sekä tilikautta myöten. Olemassa olevat tiedot korvataan "
        "varmistukselta löytyvillä tiedoilla!"));
    dialog.AddLine(QStringLiteral("Jatketaanko varmistuksen palauttamista?"));
    return Confirm(dialog);
}

// The files changed behind the engine's back: nothing parsed before may be trusted.
void TVarmuuskopiosivu::AfterRestore()
{
    // The cache is dropped before ReopenBooks runs, so reopening reads the restored files and not
    // records parsed earlier.
    TRecordFileCache::Instance().DropAll();
    // The headers go off as they do when no year is open. ReopenBooks is optional, and
    // AfterRestore stops here when it is unset.
    m_window.DisableMenuHeaders();
    m_books.ChartWasChanged();
    if (ReopenBooks)
        ReopenBooks();
}

void TVarmuuskopiosivu::cmdPalautaClick()
{
    const int row = grdBackup->currentRow();
    const QTableWidgetItem* name = row >= 0 ? grdBackup->item(row, 2) : nullptr;
    // The restore question is asked only once a real backup row is known.
    if (!name || name->text().isEmpty() || !AskRestore())
        return;
    const TTiimalasi hourglass;
    ShowPageMessage(QString(), lblPikaMsg, PageMessageRed);
    mmoInfo->clear();
    Write(
        {QStringLiteral("Palautetaan varmuuskopio tilanteesta: ") + grdBackup->item(row, 0)->text(),
         QStringLiteral(" ")});
    TVarmistus::TLista out = Listing();
    const O::TTulos result =
        O::Restore(m_folders.Backup + name->text(), m_folders.DataRoot, false, out);
    Write(out.lines);
    // On failure, the red message is shown and AfterRestore is skipped.
    if (!result.Ok()) {
        ShowFailure(lblPikaMsg, O::RestoreFailed, result.failures);
        return;
    }
    Write({QStringLiteral(" "),
           QStringLiteral("Palautetun aineiston koko ") + V::SizeText(result.bytes)});
    AfterRestore();
}

// ---- Media backup ----------------------------------------------------------------------------

void TVarmuuskopiosivu::ShowFolder(const QString& folder)
{
    // cleanPath resolves ".." and drops a trailing "/", so "E:/x/../y/" becomes "E:/y". This gives
    // the ".." handlers and isRoot one form to work with.
    m_folder = QDir::fromNativeSeparators(QDir::cleanPath(folder));
    lbxHakemisto->clear();
    if (!QDir(m_folder).isRoot())
        lbxHakemisto->addItem(kUp);
    const QStringList folders =
        QDir(m_folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    lbxHakemisto->addItems(folders);
}

void TVarmuuskopiosivu::cobLaiteChange()
{
    // A new drive drops the old place, so the media buttons cannot act on a path from another
    // drive.
    edtSijoituspaikka->clear();
    cmdKopioi->setEnabled(false);
    cmdPalautaMedia->setEnabled(false);
    ShowFolder(cobLaite->currentText());
    CheckPlace(m_folder);
}

void TVarmuuskopiosivu::lbxHakemistoClick()
{
    const QListWidgetItem* item = lbxHakemisto->currentItem();
    if (!item)
        return;
    // A single click picks the place (a subfolder or the parent) without entering it; double-click
    // does the entering.
    const QString path = item->text() == kUp ? QFileInfo(m_folder).dir().path()
                                             : QDir(m_folder).filePath(item->text());
    // The field shows native separators, while CheckPlace gets the forward-slash form.
    edtSijoituspaikka->setText(QDir::toNativeSeparators(path));
    CheckPlace(path);
}

void TVarmuuskopiosivu::edtSijoituspaikkaChange()
{
    // textEdited fires only on typing, not on the setText in lbxHakemistoClick, so one click
    // checks the place only once.
    CheckPlace(edtSijoituspaikka->text().trimmed());
}

// Both media buttons as the place allows; the red message when it does not. True when the
// place holds a media backup.
bool TVarmuuskopiosivu::UpdateMediaButtons(const QString& place)
{
    // Both buttons go off first, so every early return leaves them off.
    cmdKopioi->setEnabled(false);
    cmdPalautaMedia->setEnabled(false);
    // An empty place leaves the message label as it was and shows no error.
    if (place.trimmed().isEmpty())
        return false;
    // The place is checked against the data, program, backup and help folders. Any non-empty text
    // is the reason the place is refused.
    const QString error = V::PlaceError(
        place, {m_folders.DataRoot, m_folders.Program, m_folders.Backup, m_folders.Help});
    if (!error.isEmpty()) {
        ShowPageMessage(error, lblVarmistusMsg, PageMessageRed);
        return false;
    }
    // Copying is allowed to any accepted place; restoring only where a media backup is found.
    cmdKopioi->setEnabled(true);
    // Only looked at: a copy stopped half-way is finished or dropped when the medium is used.
    const bool there = O::HoldsMediaBackup(place);
    cmdPalautaMedia->setEnabled(there);
    return there;
}

void TVarmuuskopiosivu::CheckPlace(const QString& place)
{
    // The memo and message are reset before the check. When a backup is there, the memo is
    // replaced by a listing of its tree.
    ShowInformation();
    ShowPageMessage(QString(), lblVarmistusMsg, PageMessageRed);
    if (UpdateMediaButtons(place)) {
        mmoInfo->clear();
        TVarmistus::TLista out = Listing();
        V::MeasureTree(V::MediaFolder(place), out);
        Write(out.lines);
    }
}

void TVarmuuskopiosivu::cmdKopioiClick()
{
    const QString place = edtSijoituspaikka->text().trimmed();
    // This is decided before copying. It also picks the failure header: when replacing,
    // O::MediaKept is added after BackupFailed with a space between them.
    const bool replacing = QFileInfo::exists(V::MediaFolder(place));
    if (replacing) {
        TfrmPoistoDlg dialog(this);
        dialog.setWindowTitle(QStringLiteral("Varmistus siirtomedialle"));
        dialog.cmdOk->setText(QStringLiteral("Kyllä"));
        dialog.cmdCancel->setText(QStringLiteral("Ei"));
        dialog.AddLine(QStringLiteral("Siirtomedialla on jo entuudestaan pm3data-kansio. "
                                      "Korvataanko se uudella varmistuksella? "));
        // The old backup goes only once the new one is complete.
        if (!Confirm(dialog))
            return;
    }
    const TTiimalasi hourglass;
    ShowPageMessage(QString(), lblVarmistusMsg, PageMessageRed);
    mmoInfo->clear();
    Write({QStringLiteral("Kopioidaan kirjanpitotiedostot kohteeseen "), place, QString()});
    TVarmistus::TLista out = Listing();
    const O::TTulos result = O::MediaBackup(m_folders.DataRoot, place, out);
    Write(out.lines);
    if (result.Ok())
        Write({QString(), QStringLiteral("Varmuuskopio on valmis!")});
    else
        ShowFailure(lblVarmistusMsg,
                    replacing ? O::BackupFailed + QLatin1Char(' ') + O::MediaKept : O::BackupFailed,
                    result.failures);
    // The folder list is refreshed, since a pm3data folder may now be inside m_folder.
    ShowFolder(m_folder);
    // The place now holds a backup that can be restored.
    UpdateMediaButtons(place);
}

void TVarmuuskopiosivu::cmdPalautaMediaClick()
{
    // Nothing is touched before the user confirms the restore.
    if (!AskRestore())
        return;
    const TTiimalasi hourglass;
    ShowPageMessage(QString(), lblVarmistusMsg, PageMessageRed);
    const QString place = edtSijoituspaikka->text().trimmed();
    O::RecoverMedia(place); // a copy stopped half-way is finished or dropped first
    mmoInfo->clear();
    Write({QStringLiteral("Palautetaan varmuuskopio kohteesta"), place});
    // Merged: what exists only here stays.
    TVarmistus::TLista out = Listing();
    const O::TTulos result = O::Restore(V::MediaFolder(place), m_folders.DataRoot, true, out);
    Write(out.lines);
    // On failure, the red message is shown and AfterRestore is skipped, as in the quick restore.
    if (!result.Ok()) {
        ShowFailure(lblVarmistusMsg, O::RestoreFailed, result.failures);
        return;
    }
    Write({QString(), QStringLiteral("Varmuuskopio palautettu!")});
    AfterRestore();
}
