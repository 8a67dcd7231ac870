/*
 * Manages the receipts of one voucher at a time. m_voucher is the voucher shown, and each action
 * builds a fresh TKuitit for the open year through Receipts(), then works on it by voucher number
 * and receipt name. FillList rebuilds the list and the button states and picks a row, which drives
 * the side view through lbxKuititSelect. Adding, removing and voucher deletion all end in FillList
 * and, when something changed, in ReceiptsChanged with the new count. The file dialog, the delete
 * dialog's exec and the desktop opener are reached only through the std::function members, and
 * drops reach AddFiles through the event filter.
 */
#include "kuittinauha.h"

#include "kuittinakyma.h"

#include "core/avoimetkirjat.h"
#include "core/pm3error.h"
#include "core/tositteet.h"
#include "widgets/boldlabel.h"
#include "widgets/pagemessage.h"
#include "widgets/poistodlg.h"
#include "widgets/tiimalasi.h"
#include "widgets/tiedostodialogi.h"

#include <QDesktopServices>
#include <QDropEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace
{

// The local files a drag carries; none when it carries anything else.
QStringList LocalFiles(const QMimeData* mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    // URLs that are not local files, such as web links, are skipped, so a drag carrying only those
    // gives an empty list and is not accepted.
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

QStringList AskReceiptFiles(QWidget* parent)
{
    // Both letter cases of each suffix are listed so that upper-case names show on file systems
    // that match case.
    QFileDialog dialog(
        parent, QStringLiteral("Lisää kuitteja"), QString(),
        QStringLiteral("Kuitit (*.pdf *.jpg *.jpeg *.png *.PDF *.JPG *.JPEG *.PNG)"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    SuomennaTiedostodialogi(dialog, QStringLiteral("Lisää"));
    // A cancelled dialog gives an empty list, which AddFiles ignores.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

} // namespace

const QString TKuittinauha::SaveFirstText =
    QStringLiteral("Kuitteja voi lisätä tallennetulle tositteelle.");

TKuittinauha::TKuittinauha(TAvoimetKirjat& books, QWidget* parent) : QWidget(parent), m_books(books)
{
    setObjectName(QStringLiteral("pnlKuitit"));
    setMinimumWidth(220);
    // Each seam is called through its member at the time of use, so a replacement assigned after
    // construction takes effect.
    AskFiles = [this] { return AskReceiptFiles(this); };
    RunDialog = [](TfrmPoistoDlg& dialog) { return dialog.exec(); };
    OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* row = new QHBoxLayout;
    lblKuitit = BoldLabel(QStringLiteral("Kuitit"), this);
    lblKuitit->setObjectName(QStringLiteral("lblKuitit"));
    cmdKuittiLisaa = new QPushButton(QStringLiteral("Lisää…"), this);
    cmdKuittiLisaa->setObjectName(QStringLiteral("cmdKuittiLisaa"));
    cmdKuittiLisaa->setToolTip(
        QStringLiteral("Lisää tositteelle kuitti (PDF, JPEG tai PNG); tiedoston voi myös "
                       "pudottaa sivulle"));
    cmdKuittiAvaa = new QPushButton(QStringLiteral("Avaa"), this);
    cmdKuittiAvaa->setObjectName(QStringLiteral("cmdKuittiAvaa"));
    cmdKuittiAvaa->setToolTip(QStringLiteral("Avaa kuitti työpöydän omassa katseluohjelmassa"));
    cmdKuittiPoista = new QPushButton(QStringLiteral("Poista"), this);
    cmdKuittiPoista->setObjectName(QStringLiteral("cmdKuittiPoista"));
    cmdKuittiPoista->setToolTip(QStringLiteral("Siirrä kuitti roskakoriin"));
    column->addWidget(lblKuitit);
    row->addWidget(cmdKuittiLisaa);
    row->addWidget(cmdKuittiAvaa);
    row->addWidget(cmdKuittiPoista);
    row->addStretch(1);
    column->addLayout(row);
    lbxKuitit = new QListWidget(this);
    lbxKuitit->setObjectName(QStringLiteral("lbxKuitit"));
    // Caps the list at five text lines plus 8 pixels; with a 16 px font height that is 88 px. The
    // side view below gets the rest of the height.
    lbxKuitit->setMaximumHeight(5 * lbxKuitit->fontMetrics().height() + 8);
    column->addWidget(lbxKuitit);
    lblKuittiMsg = new QLabel(this);
    lblKuittiMsg->setObjectName(QStringLiteral("lblKuittiMsg"));
    lblKuittiMsg->setWordWrap(true);
    column->addWidget(lblKuittiMsg);
    nkyKuitti = new TKuittinakyma(this);
    // Stretch factor 1 gives the viewer all the height that is left over.
    column->addWidget(nkyKuitti, 1);

    connect(cmdKuittiLisaa, &QPushButton::clicked, this, &TKuittinauha::cmdKuittiLisaaClick);
    connect(cmdKuittiAvaa, &QPushButton::clicked, this, &TKuittinauha::cmdKuittiAvaaClick);
    connect(cmdKuittiPoista, &QPushButton::clicked, this, &TKuittinauha::cmdKuittiPoistaClick);
    connect(lbxKuitit, &QListWidget::currentRowChanged, this, &TKuittinauha::lbxKuititSelect);
    connect(lbxKuitit, &QListWidget::itemDoubleClicked, this, &TKuittinauha::cmdKuittiAvaaClick);
    // Another year's voucher numbers are other vouchers.
    connect(&books, &TAvoimetKirjat::YearOpened, this, [this] { ShowVoucher(0); });
    connect(&books, &TAvoimetKirjat::YearClosed, this, [this] { ShowVoucher(0); });
    // Only a save of the voucher shown matters. That voucher may now be stored, which makes
    // Editable true and enables adding.
    connect(&books, &TAvoimetKirjat::VoucherSaved, this, [this](int number) {
        if (number == m_voucher)
            ShowVoucher(number);
    });
    // The strip starts with no voucher, so the list is empty and the buttons are disabled.
    ShowVoucher(0);
}

std::optional<TKuitit> TKuittinauha::Receipts() const
{
    // Without an open year there is no receipts folder; callers take nullopt to mean nothing to
    // show or do.
    if (!m_books.YearOpen())
        return std::nullopt;
    return TKuitit(m_books.DataRoot(), m_books.CurrentPractitioner(), m_books.CurrentYear());
}

// Receipts belong to a voucher on disk: one typed but never saved may yet be dropped.
bool TKuittinauha::Editable() const
{
    const TTositteet* list = m_books.VoucherList();
    // The range check comes first, so IsStored is only asked about numbers from 1 to VoucherCount.
    return list && m_voucher >= 1 && m_voucher <= list->VoucherCount() &&
           list->IsStored(m_voucher) && !m_books.YearLocked();
}

void TKuittinauha::ShowMessage(const QString& text, bool red)
{
    ShowPageMessage(text, lblKuittiMsg, red ? PageMessageRed : PageMessageGreen);
}

void TKuittinauha::ShowVoucher(int number)
{
    // With no year open, or with a negative number, the strip shows voucher 0, which means no
    // voucher.
    m_voucher = m_books.YearOpen() ? qMax(0, number) : 0;
    ShowMessage(QString(), false);
    FillList();
}

void TKuittinauha::FillList(const QString& select)
{
    // Blocks signals so that clearing and adding items do not fire currentRowChanged and load
    // receipts one at a time. The selection is shown once at the end by a direct call.
    const QSignalBlocker blocker(lbxKuitit);
    lbxKuitit->clear();
    nkyKuitti->Clear();
    const std::optional<TKuitit> receipts = Receipts();
    // The selected row is 0 unless select matches a listed name; in that case it is the row where
    // that item is added.
    int selectRow = 0;
    if (receipts && m_voucher > 0) {
        for (const TKuitti& receipt : receipts->List(m_voucher)) {
            auto* item = new QListWidgetItem(receipt.Name + QStringLiteral("  (") +
                                             TKuitit::SizeText(receipt.Size) + QLatin1Char(')'));
            // The bare name is kept in UserRole so that SelectedName never has to parse the
            // display text with its size.
            item->setData(Qt::UserRole, receipt.Name);
            item->setToolTip(receipt.Name);
            if (receipt.Name == select)
                selectRow = lbxKuitit->count();
            lbxKuitit->addItem(item);
        }
    }
    const bool editable = Editable();
    const bool any = lbxKuitit->count() > 0;
    cmdKuittiLisaa->setEnabled(editable);
    cmdKuittiPoista->setEnabled(editable && any);
    // Opening needs only a receipt, so a locked year's receipts can still be viewed. Adding and
    // deleting need Editable.
    cmdKuittiAvaa->setEnabled(any);
    lbxKuitit->setEnabled(m_voucher > 0);
    // The save-first hint shows only for a voucher with no receipts that cannot be edited for some
    // reason other than a locked year.
    if (m_voucher > 0 && !editable && !any && !m_books.YearLocked())
        ShowMessage(SaveFirstText, false);
    if (any) {
        // Signals are still blocked here, so the selection is shown by calling lbxKuititSelect
        // directly.
        lbxKuitit->setCurrentRow(selectRow);
        lbxKuititSelect();
    }
}

QString TKuittinauha::SelectedName() const
{
    const QListWidgetItem* item = lbxKuitit->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void TKuittinauha::lbxKuititSelect()
{
    const std::optional<TKuitit> receipts = Receipts();
    const QString name = SelectedName();
    if (!receipts || name.isEmpty()) {
        nkyKuitti->Clear();
        return;
    }
    // The hourglass lasts as long as the file is being loaded into the view.
    const TTiimalasi hourglass;
    nkyKuitti->ShowFile(receipts->Find(m_voucher, name).Path);
}

void TKuittinauha::AddFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const std::optional<TKuitit> receipts = Receipts();
    // Checked here as well because drops call AddFiles directly, without going through the Lisää
    // button.
    if (!receipts || !Editable()) {
        ShowMessage(m_books.YearLocked() ? QStringLiteral("Lukitun tilikauden tositteille ei voi "
                                                          "lisätä kuitteja.")
                                         : SaveFirstText,
                    true);
        return;
    }
    QStringList added, failed;
    QString last;
    {
        const TTiimalasi hourglass;
        for (const QString& path : paths) {
            // Each file on its own: one that cannot be copied leaves the others to come.
            try {
                const TKuitti receipt = receipts->Add(m_voucher, path);
                added << receipt.Name;
                // Remembered so that the refreshed list selects the last receipt added.
                last = receipt.Name;
            } catch (const EPelmaroError& error) {
                failed << error.Text();
            }
        }
    }
    // With nothing added, last is empty and row 0 is selected.
    FillList(last);
    // Any failure replaces the success message, even when other files were added; those files
    // still count in ReceiptsChanged.
    if (!failed.isEmpty())
        ShowMessage(failed.join(QLatin1Char('\n')), true);
    else
        ShowMessage(QStringLiteral("Tositteelle %1 lisätty: %2")
                        .arg(m_voucher)
                        .arg(added.join(QStringLiteral(", "))),
                    false);
    // The count comes from the list after it has been refilled, so it covers both the earlier
    // receipts and the added ones.
    if (!added.isEmpty())
        emit ReceiptsChanged(m_voucher, lbxKuitit->count());
}

void TKuittinauha::cmdKuittiLisaaClick()
{
    // Checked again so that the file dialog never opens for a voucher that cannot take receipts.
    if (Editable())
        AddFiles(AskFiles());
}

void TKuittinauha::cmdKuittiAvaaClick()
{
    const std::optional<TKuitit> receipts = Receipts();
    const QString name = SelectedName();
    if (!receipts || name.isEmpty())
        return;
    const QString path = receipts->Find(m_voucher, name).Path;
    // A false result from OpenUrl, meaning the desktop found no handler, is reported in red.
    if (!OpenUrl(QUrl::fromLocalFile(path)))
        ShowMessage(QStringLiteral("Kuitille %1 ei löytynyt katseluohjelmaa.").arg(name), true);
}

bool TKuittinauha::Ask(const QString& title, const QString& ok, const QStringList& lines)
{
    TfrmPoistoDlg dialog(this);
    dialog.setWindowTitle(title);
    dialog.resize(420, 110);
    dialog.cmdOk->setText(ok);
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    for (const QString& line : lines)
        dialog.AddLine(line);
    // Only Accepted counts as yes; closing the dialog in any other way answers no.
    return RunDialog(dialog) == QDialog::Accepted;
}

void TKuittinauha::cmdKuittiPoistaClick()
{
    const std::optional<TKuitit> receipts = Receipts();
    const QString name = SelectedName();
    if (!receipts || name.isEmpty() || !Editable())
        return;
    if (!Ask(QStringLiteral("Kuitin poisto"), QStringLiteral("Poista"),
             {QStringLiteral("Olet poistamassa tositteen %1 kuitin %2.").arg(m_voucher).arg(name),
              QStringLiteral("Kuitti siirretään roskakoriin.")}))
        return;
    nkyKuitti->Clear(); // the viewer lets go of the file first
    bool removed = false;
    // There are three outcomes. The file goes to the trash; or there is no trash, and a second
    // question decides a permanent delete, with no leaving the file in place; or the trash fails,
    // which keeps the file and shows a red message.
    switch (receipts->Trash(m_voucher, name)) {
    case TTrashResult::Trashed:
        removed = true;
        break;
    case TTrashResult::NoTrash:
        removed = Ask(QStringLiteral("Pysyvä poisto"), QStringLiteral("Poista"),
                      {TApufunktiot::NoTrashQuestion}) &&
                  receipts->DeleteForGood(m_voucher, name);
        break;
    case TTrashResult::Failed:
        ShowMessage(TApufunktiot::TrashFailedMessage, true);
        break;
    }
    // Refilled in every case, because the view was cleared before the file was touched.
    FillList();
    if (removed) {
        ShowMessage(QStringLiteral("Kuitti %1 poistettu.").arg(name), false);
        emit ReceiptsChanged(m_voucher, lbxKuitit->count());
    }
}

std::optional<TKuittienKohtalo> TKuittinauha::AskAboutReceipts(int number)
{
    const std::optional<TKuitit> receipts = Receipts();
    // With no year open the count is 0, so nothing is asked.
    const size_t count = receipts ? receipts->List(number).size() : 0;
    if (count == 0)
        return std::nullopt;
    const bool remove =
        Ask(QStringLiteral("Tositteen kuitit"), QStringLiteral("Poista"),
            {QStringLiteral("Tositteella %1 on kuitteja %2 kpl.").arg(number).arg(count),
             QStringLiteral("Poistetaanko kuitit roskakoriin tositteen mukana? Muuten ne jäävät "
                            "kuittikansioon tositteesta erilleen.")});
    // The fate is only ever decided here for a voucher that has receipts; AskBoutReceipts returns
    // nullopt otherwise.
    return remove ? TKuittienKohtalo::Delete : TKuittienKohtalo::Keep;
}

void TKuittinauha::VoucherDeleted(int number, std::optional<TKuittienKohtalo> fate)
{
    nkyKuitti->Clear();
    // Files are touched only when a fate was given. The callback lets TKuitit put the
    // permanent-delete question to the user.
    if (const std::optional<TKuitit> receipts = Receipts(); receipts && fate)
        receipts->VoucherDeleted(number, *fate, [this] {
            return Ask(QStringLiteral("Pysyvä poisto"), QStringLiteral("Poista"),
                       {TApufunktiot::NoTrashQuestion});
        });
    // The count of 0 is reported only when a fate was given, that is, when the voucher had
    // receipts.
    if (fate)
        emit ReceiptsChanged(number, 0);
    // Afterwards the strip shows no voucher.
    ShowVoucher(0);
}

void TKuittinauha::AcceptDropsOn(QWidget* page)
{
    page->setAcceptDrops(true);
    // The strip filters the page's drag and drop events itself, so the page needs no handlers of
    // its own.
    page->installEventFilter(this);
}

bool TKuittinauha::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Drags without local files go to the base filter, which does not consume them, so the
        // page handles them as usual.
        if (LocalFiles(drag->mimeData()).isEmpty())
            return QWidget::eventFilter(watched, event);
        drag->acceptProposedAction();
        // Returning true keeps the page from handling an accepted drag itself.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = LocalFiles(drop->mimeData());
        if (files.isEmpty())
            return QWidget::eventFilter(watched, event);
        drop->acceptProposedAction();
        // The drop is accepted first, and AddFiles then decides. A locked year or an unsaved
        // voucher gets a red message instead of new receipts.
        AddFiles(files);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}
