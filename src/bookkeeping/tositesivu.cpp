/*
 * Shows one voucher of the open books in an entry grid and lets the user pick, type, validate,
 * save and delete it, with the voucher list above and a receipt strip beside the grid. The number
 * field drives the page: its change handler empties and locks the grid, loads the stored rows
 * through ShowVoucher and validates them. Each keystroke in the grid reaches
 * grdTapahtumaSetEditText, and each cursor move reaches grdTapahtumaSelectCell. Both lead to
 * Validate, which reads the rows, lets the rules rewrite them, writes them back and enables the
 * save button only when the voucher passes. Saving validates again and asks about VAT before
 * handing the rows to the books. Several handlers share the state m_tooLong, m_selectEvents and
 * PickerRow.
 */
#include "tositesivu.h"

#include "alvkysymys.h"
#include "kuittinauha.h"
#include "tallentamaton.h"
#include "tositelista.h"
#include "tositeruudukko.h"
#include "widgets/poistodlg.h"

#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/tositteet.h"
#include "widgets/boldlabel.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/tiimalasi.h"

#include <algorithm>

#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace
{
// The picker lists the chart's accounts first and these two entries last. Index
// m_pickerKeys.size() therefore clears the row, and the index one above it only closes the picker.
const QString kClearRow = QStringLiteral("TYHJENNÄ RIVI");
const QString kClosePicker = QStringLiteral("SULJE IKKUNA");

} // namespace

// Validate fills %1 with the stored row count and %2 with the grid's entry rows, 98.
const QString TTositesivu::TooLongMessage = QStringLiteral(
    "Tositteella on %1 vientiä, enemmän kuin tositteelle voi syöttää (%2). Tositetta voi vain "
    "katsella, ei muuttaa.");

const QString TTositesivu::NothingToSaveMessage =
    QStringLiteral("Tositteella ei ole yhtään tallennettavaa vientiä!");

const QString TTositesivu::LockedMessage = QStringLiteral(
    "Tilikausi on lukittu. Avaa lukitus perustiedoista, jos haluat päivittää tositteita.");

// The order matters: BuildEntryPanel creates pnlTosite, the grid, the number field and the receipt
// strip. BuildPicker and the connections below all use them. The final ClearVoucherPage leaves the
// page empty and locked.
TTositesivu::TTositesivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window,
                         QWidget* parent)
    : QWidget(parent), m_books(books), m_settings(settings), m_window(window)
{
    setObjectName(QStringLiteral("tsTosite"));
    // The default shows the dialog modally. Every dialog on the page goes through this member, and
    // so do the VAT questions and the strip's dialogs, so one replacement covers them all.
    RunDialog = [](TfrmPoistoDlg& dialog) { return dialog.exec(); };
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(6, 4, 6, 4);
    page->setSpacing(4);
    auto* header = new QWidget(this);
    BuildHeader(header);
    page->addWidget(header);

    splTosite = new QSplitter(Qt::Vertical, this);
    splTosite->setObjectName(QStringLiteral("splTosite"));
    splTosite->setChildrenCollapsible(false);
    pnlTositelista = new TTositelista(TTositelistaLahteet::Of(books, settings), splTosite);
    splTosite->addWidget(pnlTositelista);
    splTosite->addWidget(BuildEntryPanel());
    // The list is widget 0 and the entry panel widget 1, so the list gets two fifths of the spare
    // height.
    splTosite->setStretchFactor(0, 2);
    splTosite->setStretchFactor(1, 3);
    page->addWidget(splTosite, 1);
    BuildPicker();
    // The list's own controls (Näytä, search, arrows) stand in the page header.
    static_cast<QHBoxLayout*>(header->layout())->insertWidget(0, pnlTositelista->HeaderControls());
    pnlTositelista->SetNumberField(edtTositenro);
    connect(pnlTositelista, &TTositelista::VoucherChosen, this, &TTositesivu::ChooseVoucher);
    pnlKuitit->RunDialog = [this](TfrmPoistoDlg& dialog) { return RunDialog(dialog); };
    pnlKuitit->AcceptDropsOn(this);
    connect(pnlKuitit, &TKuittinauha::ReceiptsChanged, pnlTositelista,
            &TTositelista::SetReceiptCount);
    // Only the count is used here. A positive count opens the strip through the button's toggled
    // signal, which calls ShowReceipts.
    connect(pnlKuitit, &TKuittinauha::ReceiptsChanged, this, [this](int, int count) {
        ShowReceiptCount(count);
        if (count > 0)
            cmdKuitit->setChecked(true); // a drop shows what it added
    });
    pnlTositelista->FollowBooks(books);
    // A voucher of the year left behind is forgotten before anything could save it into
    // another year.
    connect(&books, &TAvoimetKirjat::YearOpened, this, &TTositesivu::ClearVoucherPage);
    connect(&books, &TAvoimetKirjat::YearClosed, this, &TTositesivu::ClearVoucherPage);
    connect(&books, &TAvoimetKirjat::ChartChanged, this, &TTositesivu::FillAccountPicker);
    connect(&books, &TAvoimetKirjat::VouchersAppended, this, &TTositesivu::VouchersAppended);
    // A settings change only repaints the list.
    connect(&settings, &TNayttoasetukset::Changed, pnlTositelista,
            [this] { pnlTositelista->update(); });
    ClearVoucherPage();
}

TTositesivu::~TTositesivu() = default;

void TTositesivu::BuildHeader(QWidget* header)
{
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch keeps the list's controls, which the constructor inserts at index 0, at the left
    // and the hidden timing labels at the right.
    row->addStretch(1);
    // The save time is for diagnosis only and stays hidden.
    Label45 = new QLabel(QStringLiteral("Päivitysaika:"), header);
    Label45->setObjectName(QStringLiteral("Label45"));
    lblSec = new QLabel(QStringLiteral("0 millisekuntia"), header);
    lblSec->setObjectName(QStringLiteral("lblSec"));
    Label45->hide();
    lblSec->hide();
    row->addWidget(Label45);
    row->addWidget(lblSec);
}

QWidget* TTositesivu::BuildEntryPanel()
{
    pnlTosite = new QWidget(splTosite);
    pnlTosite->setObjectName(QStringLiteral("pnlTosite"));
    auto* panel = new QVBoxLayout(pnlTosite);
    panel->setContentsMargins(0, 2, 0, 0);
    panel->setSpacing(3);
    panel->addWidget(BoldLabel(QStringLiteral("Tositteiden syöttö ja ylläpito"), pnlTosite));

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* label = new QLabel(QStringLiteral("Tosite"), pnlTosite);
    edtTositenro = new QLineEdit(pnlTosite);
    edtTositenro->setObjectName(QStringLiteral("edtTositenro"));
    edtTositenro->setToolTip(QStringLiteral("Tositenro"));
    edtTositenro->setMaxLength(5);
    edtTositenro->setFixedWidth(60);
    QFont bold = edtTositenro->font();
    bold.setBold(true);
    edtTositenro->setFont(bold);
    label->setBuddy(edtTositenro);
    cmdPaivitaTosite = new QPushButton(QStringLiteral("Tallenna"), pnlTosite);
    cmdPaivitaTosite->setObjectName(QStringLiteral("cmdPaivitaTosite"));
    cmdPoistaTosite = new QPushButton(QStringLiteral("Poista"), pnlTosite);
    cmdPoistaTosite->setObjectName(QStringLiteral("cmdPoistaTosite"));
    row->addWidget(label);
    row->addWidget(edtTositenro);
    row->addSpacing(12);
    row->addWidget(cmdPaivitaTosite);
    row->addWidget(cmdPoistaTosite);
    cmdKuitit = new QPushButton(QStringLiteral("Kuitit"), pnlTosite);
    cmdKuitit->setObjectName(QStringLiteral("cmdKuitit"));
    cmdKuitit->setCheckable(true);
    cmdKuitit->setToolTip(QStringLiteral("Näytä tai piilota tositteen kuitit"));
    row->addSpacing(12);
    row->addWidget(cmdKuitit);
    row->addStretch(1);
    panel->addLayout(row);

    grdTapahtuma = new TTositeruudukko(pnlTosite);
    // The minimum is the header plus four fixed rows of 20 px. For example, a 22 px header gives
    // 22 + 80 = 102 px.
    grdTapahtuma->setMinimumHeight(grdTapahtuma->horizontalHeader()->sizeHint().height() +
                                   4 * grdTapahtuma->verticalHeader()->defaultSectionSize());
    // The receipts beside the grid, closed until asked for: at the design size the grid
    // needs the whole width for its description column.
    splKuitit = new QSplitter(Qt::Horizontal, pnlTosite);
    splKuitit->setObjectName(QStringLiteral("splKuitit"));
    splKuitit->addWidget(grdTapahtuma);
    pnlKuitit = new TKuittinauha(m_books, splKuitit);
    splKuitit->addWidget(pnlKuitit);
    // The grid can never be collapsed. Stretch factors of 1 and 0 send every resize of the panel
    // to the grid and not to the strip.
    splKuitit->setCollapsible(0, false);
    splKuitit->setStretchFactor(0, 1);
    splKuitit->setStretchFactor(1, 0);
    pnlKuitit->hide();
    panel->addWidget(splKuitit, 1);
    connect(cmdKuitit, &QPushButton::toggled, this, &TTositesivu::ShowReceipts);
    connect(splKuitit, &QSplitter::splitterMoved, this, [this] {
        // The blocker keeps setChecked from firing toggled. Otherwise ShowReceipts would reset the
        // sizes the user has just dragged. The button only follows whether the strip still has any
        // width.
        const QSignalBlocker blocker(cmdKuitit);
        cmdKuitit->setChecked(splKuitit->sizes().value(1) > 0);
    });
    lblTositeMsg = BoldLabel(QString(), pnlTosite);
    lblTositeMsg->setObjectName(QStringLiteral("lblTositeMsg"));
    // One text line plus 2 px is reserved even while the message is empty, so showing a message
    // does not shift the grid.
    lblTositeMsg->setMinimumHeight(lblTositeMsg->fontMetrics().height() + 2);
    ShowPageMessage(QString(), lblTositeMsg, PageMessageRed);
    panel->addWidget(lblTositeMsg);

    // textChanged fires for the user's typing and for any unblocked setText, such as
    // StartNewVoucher or clear(). SetNumberText blocks it on purpose.
    connect(edtTositenro, &QLineEdit::textChanged, this, &TTositesivu::edtTositenroChange);
    // The page's eventFilter gets the field's key presses and focus-in events.
    edtTositenro->installEventFilter(this);
    connect(cmdPaivitaTosite, &QPushButton::clicked, this, &TTositesivu::cmdPaivitaTositeClick);
    connect(cmdPoistaTosite, &QPushButton::clicked, this, &TTositesivu::cmdPoistaTositeClick);
    connect(grdTapahtuma, &TTositeruudukko::CellEdited, this,
            &TTositesivu::grdTapahtumaSetEditText);
    connect(grdTapahtuma, &TTositeruudukko::EnterPressed, this, &TTositesivu::grdTapahtumaKeyDown);
    connect(grdTapahtuma, &TTositeruudukko::RightButtonPressed, this,
            &TTositesivu::grdTapahtumaMouseDown);
    // Validation runs on every change of the current cell, and grdTapahtumaSelectCell decides
    // whether to act.
    connect(grdTapahtuma, &QTableWidget::currentCellChanged, this,
            &TTositesivu::grdTapahtumaSelectCell);
    return pnlTosite;
}

void TTositesivu::BuildPicker()
{
    // The picker is a child of pnlTosite but is never added to a layout. It stays hidden until
    // grdTapahtumaMouseDown sets its geometry by hand over the grid.
    pnlTilivalinta = new QWidget(pnlTosite);
    pnlTilivalinta->setObjectName(QStringLiteral("pnlTilivalinta"));
    auto* box = new QVBoxLayout(pnlTilivalinta);
    box->setContentsMargins(0, 0, 0, 0);
    lbxTilivalinta = new QListWidget(pnlTilivalinta);
    lbxTilivalinta->setObjectName(QStringLiteral("lbxTilivalinta"));
    box->addWidget(lbxTilivalinta);
    pnlTilivalinta->hide();
    lbxTilivalinta->installEventFilter(this);
    connect(lbxTilivalinta, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbxTilivalintaClick(lbxTilivalinta->row(item)); });
}

// ---- State of the page -------------------------------------------------------------------

void TTositesivu::ShowMessage(const QString& text, bool red)
{
    ShowPageMessage(text, lblTositeMsg, red ? PageMessageRed : PageMessageGreen);
}

// Enabling and editability are separate. An enabled grid is still read-only in a locked year or
// for a voucher longer than the entry rows, and the rule is recomputed on every call.
void TTositesivu::EnableGrid(bool enabled)
{
    grdTapahtuma->setEnabled(enabled);
    grdTapahtuma->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    // A locked year's vouchers can be read but not changed, nor one longer than the grid.
    grdTapahtuma->SetEditable(!m_books.YearLocked() && !m_tooLong);
}

void TTositesivu::SetNumberText(const QString& text)
{
    // Blocking textChanged means edtTositenroChange does not run. Callers that want the voucher
    // loaded call it themselves, as ChooseVoucher does.
    const QSignalBlocker blocker(edtTositenro);
    edtTositenro->setText(text);
}

void TTositesivu::LockVoucherEditing()
{
    cmdPaivitaTosite->setEnabled(false);
    cmdPoistaTosite->setEnabled(false);
    EnableGrid(false);
}

void TTositesivu::ClearVoucherPage()
{
    // m_tooLong is cleared before LockVoucherEditing so that EnableGrid computes editability for
    // an empty page. ClearRows also drops rows added for a long voucher.
    m_tooLong = 0;
    LockVoucherEditing();
    grdTapahtuma->ClearRows();
    SetNumberText(QString());
}

// The list rows and m_pickerKeys stay aligned index by index. A key that is empty or has no
// account is skipped in both, so line n of the list is always m_pickerKeys[n] for n below the key
// count.
void TTositesivu::FillAccountPicker()
{
    lbxTilivalinta->clear();
    m_pickerKeys.clear();
    const auto chart = m_books.Chart();
    for (const QString& key : chart->AccountNumbersByValue()) {
        const TTiliArvo* account = key.isEmpty() ? nullptr : chart->Account(key);
        if (!account)
            continue;
        m_pickerKeys.append(key);
        lbxTilivalinta->addItem(key + QStringLiteral(": ") + account->Name);
    }
    lbxTilivalinta->addItem(kClearRow);
    lbxTilivalinta->addItem(kClosePicker);
    // Selecting the first row lets Enter, without any arrow key, pick the first account.
    lbxTilivalinta->setCurrentRow(0);
}

// ---- The voucher in the grid -------------------------------------------------------------

int TTositesivu::CurrentVoucherNumber() const
{
    bool ok = false;
    // Surrounding spaces are ignored, and any text that is not a whole number gives 0. For
    // example, " 12 " gives 12 while "12a" and "" give 0; every caller treats 0 as no voucher.
    const int number = edtTositenro->text().trimmed().toInt(&ok);
    return ok ? number : 0;
}

bool TTositesivu::VoucherExists() const
{
    const TTositteet* list = m_books.VoucherList();
    bool ok = false;
    const int number = edtTositenro->text().trimmed().toInt(&ok);
    // The number must lie in 1 … VoucherCount and the list must return a voucher for it. A number
    // in range with no voucher behind it does not count as existing.
    return list && ok && number >= 1 && number <= list->VoucherCount() &&
           list->Voucher(number) != nullptr;
}

void TTositesivu::ShowVoucher()
{
    TTositteet* list = m_books.VoucherList();
    if (!list)
        return;
    list->DropEmptyLastVoucher();
    grdTapahtuma->ClearRows();
    // The field is rewritten in its trimmed form without re-entering the change handler.
    SetNumberText(edtTositenro->text().trimmed());
    const int number = CurrentVoucherNumber();
    if (number < 1 || number > list->VoucherCount())
        return;
    const std::vector<TVoucherRow> stored = list->VoucherRows(number);
    const auto chart = m_books.Chart();
    // Every stored row is shown; a voucher longer than the entry rows can only be read.
    const int count = int(stored.size());
    // A voucher of 120 stored rows gives m_tooLong = 120 and a grid of 120 rows. A voucher of 98
    // or fewer gives 0 and keeps the 98 entry rows.
    m_tooLong = count > TTositeruudukko::EntryRows ? count : 0;
    if (m_tooLong)
        grdTapahtuma->EnsureRows(count);
    int row = 1;
    for (const TVoucherRow& entry : stored) {
        grdTapahtuma->SetCell(row, TTositeruudukko::ColDate, entry.Date);
        grdTapahtuma->SetCell(row, TTositeruudukko::ColAccount, entry.Account);
        // The hidden column keeps the account as loaded, next to the visible account cell the user
        // may change.
        grdTapahtuma->SetCell(row, TTositeruudukko::ColPrevAccount, entry.Account);
        grdTapahtuma->SetCell(row, TTositeruudukko::ColAmount, entry.Amount);
        grdTapahtuma->SetCell(row, TTositeruudukko::ColDescription, entry.Description);
        // Without a loaded chart the name cell stays empty and no name lookup is made.
        grdTapahtuma->SetCell(row, TTositeruudukko::ColName,
                              m_books.ChartLoaded() ? chart->AccountName(entry.Account)
                                                    : QString());
        ++row;
    }
    // PlaceCursor moves to row 1 without opening an editor, so loading a voucher does not take the
    // focus from the number field.
    grdTapahtuma->PlaceCursor(1, TTositeruudukko::ColAccount);
}

void TTositesivu::LoadAndCheckVoucher()
{
    // Clearing and resetting m_tooLong first makes EnableGrid(true) treat the number as a fresh,
    // editable voucher. ShowVoucher may then set m_tooLong, and ValidateVoucher reports it.
    grdTapahtuma->ClearRows();
    m_tooLong = 0;
    if (!m_books.YearLocked())
        EnableGrid(true);
    if (VoucherExists())
        ShowVoucher();
    ValidateVoucher();
}

void TTositesivu::StartNewVoucher()
{
    if (!m_books.VoucherList())
        return;
    // The change handler runs: the grid is emptied for the new number.
    edtTositenro->setText(QString::number(m_books.VoucherList()->NewVoucher()));
}

void TTositesivu::ChooseVoucher(int number)
{
    // The text is set silently and the handler is then run exactly once. If the field did not have
    // the focus, its focus-in then puts the grid cursor at row 1's date.
    SetNumberText(QString::number(number));
    edtTositenroChange();
    edtTositenro->setFocus();
}

void TTositesivu::ShowInvalidVoucher(int number, const QString& message)
{
    // The message is shown last because ChooseVoucher validates, and Validate starts by clearing
    // the message.
    SetNumberText(QString());
    ChooseVoucher(number);
    pnlTositelista->ScrollVoucherList(pnlTositelista->FindVoucherRow(QString::number(number)));
    ShowMessage(message, true);
}

// ---- Validation --------------------------------------------------------------------------

TTositetarkastus TTositesivu::Rules() const
{
    QString start, end;
    // Without an open year, start and end stay empty for the rules.
    if (const std::optional<TTilikaudenTiedot> year = m_books.OpenYear()) {
        start = TApufunktiot::StoredToDate(year->Start);
        end = TApufunktiot::StoredToDate(year->End);
    }
    return TTositetarkastus(m_books.Chart(), m_books.VatMode(), m_settings.StandardDescriptions(),
                            start, end);
}

TGridRows TTositesivu::ReadRows() const
{
    // Rows are indexed by the grid's 1-based row number, so rows[1] is grid row 1. Only the 98
    // entry rows are read; a longer voucher never reaches the rules because Validate and
    // HasUnsavedInput stop at m_tooLong first.
    TGridRows rows = TTositetarkastus::EmptyRows();
    for (int r = 1; r <= TTositeruudukko::EntryRows; ++r) {
        TGridRow& row = rows[size_t(r)];
        row.Date = grdTapahtuma->Cell(r, TTositeruudukko::ColDate);
        row.Account = grdTapahtuma->Cell(r, TTositeruudukko::ColAccount);
        row.Name = grdTapahtuma->Cell(r, TTositeruudukko::ColName);
        row.Amount = grdTapahtuma->Cell(r, TTositeruudukko::ColAmount);
        row.Description = grdTapahtuma->Cell(r, TTositeruudukko::ColDescription);
        row.PrevAccount = grdTapahtuma->Cell(r, TTositeruudukko::ColPrevAccount);
    }
    return rows;
}

void TTositesivu::WriteRows(const TGridRows& rows)
{
    // SetCell leaves cells whose text is unchanged untouched. Writing back all 98 rows after each
    // validation therefore changes only what the rules rewrote.
    for (int r = 1; r <= TTositeruudukko::EntryRows; ++r) {
        const TGridRow& row = rows[size_t(r)];
        grdTapahtuma->SetCell(r, TTositeruudukko::ColDate, row.Date);
        grdTapahtuma->SetCell(r, TTositeruudukko::ColAccount, row.Account);
        grdTapahtuma->SetCell(r, TTositeruudukko::ColName, row.Name);
        grdTapahtuma->SetCell(r, TTositeruudukko::ColAmount, row.Amount);
        grdTapahtuma->SetCell(r, TTositeruudukko::ColDescription, row.Description);
        grdTapahtuma->SetCell(r, TTositeruudukko::ColPrevAccount, row.PrevAccount);
    }
}

// The number NewVoucher will give: after the last stored voucher.
int TTositesivu::NewVoucherNumber() const
{
    const TTositteet* list = m_books.VoucherList();
    // An empty or missing list starts at 1. When the last voucher is stored the next number is
    // last + 1; otherwise its number is the one reused. For example, a stored 41 gives 42, and an
    // unstored 42 gives 42 again.
    if (!list || list->VoucherCount() == 0)
        return 1;
    const int last = list->LastVoucherNumber();
    return list->IsStored(last) ? last + 1 : last;
}

QString TTositesivu::LastEntryDate(int number) const
{
    const TTositteet* list = m_books.VoucherList();
    // Numbers below 1 give an empty date without asking the list.
    if (!list || number < 1)
        return {};
    return list->LastEntryDate(number);
}

TVoucherContext TTositesivu::Context() const
{
    TVoucherContext context;
    context.Locked = m_books.YearLocked();
    context.NumberText = edtTositenro->text();
    // VoucherList is dereferenced unchecked, so the list must exist. Validate checks this before
    // calling Context.
    context.LastVoucherNumber = m_books.VoucherList()->LastVoucherNumber();
    context.Exists = VoucherExists();
    context.NewVoucherNumber = NewVoucherNumber();
    context.CursorColumn = grdTapahtuma->currentColumn();
    // The callback captures this, so the context must not outlive the page.
    context.LastEntryDate = [this](int n) { return LastEntryDate(n); };
    return context;
}

bool TTositesivu::ValidateVoucher()
{
    return Validate(grdTapahtuma->currentColumn());
}

bool TTositesivu::Validate(int cursorColumn)
{
    // The message is cleared and saving disabled first, so every early return below leaves the
    // save button off.
    ShowMessage(QString(), false);
    cmdPaivitaTosite->setEnabled(false);
    if (!m_books.VoucherList() || !m_books.ChartLoaded())
        return false;
    if (m_tooLong) {
        ShowMessage(TooLongMessage.arg(m_tooLong).arg(TTositeruudukko::EntryRows), true);
        return false;
    }
    TGridRows rows = ReadRows();
    TVoucherContext context = Context();
    // The caller's column replaces the real cursor column. Enter passes ColAccount to have a short
    // date read as if the cursor had left the date column.
    context.CursorColumn = cursorColumn;
    const TTarkastusViesti result = Rules().ValidateVoucher(rows, context);
    // The rules may have rewritten rows, for example by completing a date, so the grid takes their
    // version back.
    WriteRows(rows);
    ShowMessage(result.Text, result.Red);
    cmdPaivitaTosite->setEnabled(result.Ok);
    return result.Ok;
}

// ---- Event handlers ----------------------------------------------------------------------

void TTositesivu::edtTositenroChange()
{
    // Any text set on the field while the voucher loads does not re-enter this handler.
    const QSignalBlocker blocker(edtTositenro);
    LockVoucherEditing();
    grdTapahtuma->ClearRows();
    const QString text = edtTositenro->text().trimmed();
    const bool digits = TApufunktiot::IsDigits(text);
    // Text with other characters leaves the grid empty and unvalidated.
    if (digits || text.isEmpty())
        LoadAndCheckVoucher();
    EnableGrid(false);
    // The grid is disabled first and re-enabled only for a positive number, so "" and "0" keep it
    // locked. Deleting is offered only for the last voucher of an unlocked year. For example, with
    // 42 as the last voucher, "42" enables Poista and "41" does not.
    if (digits && text.toLongLong() > 0) {
        EnableGrid(true);
        if (m_books.VoucherList() &&
            text.toLongLong() == m_books.VoucherList()->LastVoucherNumber() &&
            !m_books.YearLocked())
            cmdPoistaTosite->setEnabled(true);
    }
    // The strip follows the field; a non-number gives 0.
    pnlKuitit->ShowVoucher(CurrentVoucherNumber());
    ShowReceiptCount(pnlKuitit->lbxKuitit->count());
}

void TTositesivu::ShowReceiptCount(int count)
{
    cmdKuitit->setText(count > 0 ? QStringLiteral("Kuitit (%1)").arg(count)
                                 : QStringLiteral("Kuitit"));
}

void TTositesivu::ShowReceipts(bool show)
{
    pnlKuitit->setVisible(show);
    const int width = splKuitit->width();
    // The strip gets a third of the width, at least its minimum and at most half. With width 900
    // and minimum 200 it gets 300, giving sizes {600, 300}. With width 300 it gets min(200, 150) =
    // 150, and the grid always keeps at least 1.
    const int strip = show ? std::min(std::max(pnlKuitit->minimumWidth(), width / 3), width / 2) : 0;
    splKuitit->setSizes({std::max(1, width - strip), strip});
}

void TTositesivu::edtTositenroEnter()
{
    // Entering the number field puts the grid cursor at row 1's date without opening an editor.
    grdTapahtuma->PlaceCursor(1, TTositeruudukko::ColDate);
}

void TTositesivu::edtTositenroKeyDown(int key)
{
    // Up goes to the next (higher) number, Down to the previous one.
    if (key == Qt::Key_Up)
        pnlTositelista->GoToVoucher(StepNext);
    else if (key == Qt::Key_Down)
        pnlTositelista->GoToVoucher(StepPrevious);
    // Enter always starts a new voucher, whatever number was shown, but never in a locked year.
    // Its date editor then opens with the focus.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_books.YearLocked() &&
        m_books.VoucherList()) {
        StartNewVoucher();
        grdTapahtuma->setFocus();
        grdTapahtuma->GoToCell(1, TTositeruudukko::ColDate);
    }
}

// The message follows the voucher, not the cursor: a row's fault stays shown until the row
// is fixed, and a date left short is completed as the cursor leaves its column.
void TTositesivu::grdTapahtumaSelectCell()
{
    // Cursor moves validate only while grid events are attached and the grid is editable and
    // enabled.
    if (m_selectEvents && grdTapahtuma->Editable() && grdTapahtuma->isEnabled())
        ValidateVoucher();
}

void TTositesivu::grdTapahtumaSetEditText(int row, int column, const QString& text)
{
    // When the account changes, the rules adjust the row for the new account and the previous
    // row's date is copied in before the rows go back to the grid. Every other column only
    // validates.
    if (column == TTositeruudukko::ColAccount) {
        TGridRows rows = ReadRows();
        TTositetarkastus rules = Rules();
        rules.AccountChanged(rows, row, text.trimmed());
        TTositetarkastus::CopyPreviousDate(rows, row);
        WriteRows(rows);
    }
    ValidateVoucher();
}

void TTositesivu::grdTapahtumaKeyDown()
{
    // A hidden save button, as MenuItemChosen leaves it in a locked year, or a read-only grid
    // makes Enter do nothing.
    if (cmdPaivitaTosite->isHidden() || !grdTapahtuma->Editable())
        return;
    // Enter reads a short date as leaving its cell would; a voucher that still cannot be saved
    // says why, in red, since the key did nothing else.
    if (!cmdPaivitaTosite->isEnabled() && !Validate(TTositeruudukko::ColAccount)) {
        // A failed validation with no message of its own still explains the refusal with
        // NothingToSaveMessage.
        const QString why = lblTositeMsg->text();
        ShowMessage(why.isEmpty() ? NothingToSaveMessage : why, true);
        return;
    }
    if (!SaveShownVoucher())
        return;
    // Only saving the last voucher moves on to a new one. A saved older voucher stays shown.
    if (m_books.VoucherList() &&
        CurrentVoucherNumber() == m_books.VoucherList()->LastVoucherNumber()) {
        StartNewVoucher();
        grdTapahtuma->setFocus();
        grdTapahtuma->GoToCell(1, TTositeruudukko::ColDate);
    }
}

void TTositesivu::grdTapahtumaMouseDown(const QPoint& viewportPos)
{
    if (m_books.YearLocked() || !grdTapahtuma->Editable())
        return;
    // rowAt gives -1 below the last row, which becomes 0 and is ignored.
    const int row = grdTapahtuma->rowAt(viewportPos.y()) + 1;
    if (row <= 0)
        return;
    // The clicked grid row is remembered for lbxTilivalintaClick, because the picker's focus-out
    // can hide the panel in between.
    PickerRow = row;
    // Over the name column, from the grid's top to its bottom.
    const int left =
        grdTapahtuma->x() + grdTapahtuma->columnViewportPosition(2) + grdTapahtuma->viewport()->x();
    pnlTilivalinta->setGeometry(left, grdTapahtuma->y(), grdTapahtuma->columnWidth(2) + 1,
                                grdTapahtuma->height());
    pnlTilivalinta->show();
    pnlTilivalinta->raise();
    lbxTilivalinta->setFocus();
}

void TTositesivu::lbxTilivalintaClick(int line)
{
    const int row = PickerRow;
    // For line < key count the account is written and the rules adjust the row. For line == key
    // count every column, the hidden one too, is emptied. Any higher line, such as the close entry
    // or Escape, changes nothing.
    if (row > 0 && line >= 0) {
        if (line < m_pickerKeys.size()) {
            TGridRows rows = ReadRows();
            rows[size_t(row)].Account = m_pickerKeys[line];
            TTositetarkastus rules = Rules();
            rules.AccountChanged(rows, row, m_pickerKeys[line]);
            TTositetarkastus::CopyPreviousDate(rows, row);
            WriteRows(rows);
        } else if (line == m_pickerKeys.size()) {
            for (int c = TTositeruudukko::ColDate; c <= TTositeruudukko::ColPrevAccount; ++c)
                grdTapahtuma->SetCell(row, c, QString());
        }
    }
    // Each way out resets the row, hides the picker and sets its selection back to the first
    // account. The grid then gets the focus back and the voucher is validated again.
    PickerRow = 0;
    pnlTilivalinta->hide();
    lbxTilivalinta->setCurrentRow(0);
    grdTapahtuma->setFocus();
    ValidateVoucher();
}

void TTositesivu::lbxTilivalintaExit()
{
    // PickerRow is kept, because grdTapahtumaMouseDown sets it again before the picker next shows.
    pnlTilivalinta->hide();
}

void TTositesivu::cmdPaivitaTositeClick()
{
    SaveShownVoucher();
}

bool TTositesivu::ConfirmVatDifferences()
{
    const std::vector<TAlvPoikkeama> differences = Rules().VatDifferences(ReadRows());
    if (differences.empty())
        return true;
    TfrmPoistoDlg dialog(this);
    dialog.setWindowTitle(QStringLiteral("ALV-vienti"));
    // The height grows 20 px for each difference line; three differences give 90 + 60 = 150.
    dialog.resize(480, 90 + 20 * int(differences.size()));
    dialog.cmdOk->setText(QStringLiteral("Tallenna"));
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    for (const QString& line : TTositetarkastus::VatDifferenceLines(differences))
        dialog.AddLine(line);
    // A second Enter does not save a difference the user may not have meant.
    dialog.cmdCancel->setDefault(true);
    dialog.cmdCancel->setFocus();
    if (RunDialog(dialog) == QDialog::Accepted)
        return true;
    // The refusal names only the first difference.
    ShowMessage(QStringLiteral("Tositetta ei tallennettu: rivin %1 ALV poikkeaa lasketusta (%2).")
                    .arg(differences.front().Row)
                    .arg(differences.front().Computed),
                true);
    return false;
}

bool TTositesivu::SaveShownVoucher()
{
    // The timing starts before validation and the dialogs, so lblSec includes the time the user
    // spent answering.
    m_sekkari.Start();
    TTositteet* list = m_books.VoucherList();
    // The checks run in order: the rules, the VAT differences, then the VAT question. A refusal at
    // any step stops the save with nothing stored.
    if (!list || !ValidateVoucher() || !ConfirmVatDifferences())
        return false;
    if (!AlvKysymysEnnenTallennusta(this, m_books, CurrentVoucherNumber(),
                                    Rules().RowsToSave(ReadRows()), RunDialog)) {
        ShowMessage(QStringLiteral("Tositetta ei tallennettu."), true);
        return false;
    }
    TTiimalasi hourglass;
    const int number = CurrentVoucherNumber();
    bool shown = false;
    // An existing voucher is saved under its number. A new one is saved only if NewVoucher hands
    // out exactly the shown number, for example 42 when 42 is shown; any other number is refused.
    if (VoucherExists()) {
        shown = list->Voucher(number) != nullptr;
    } else if (list->NewVoucher() == number) {
        shown = list->Voucher(number) != nullptr;
    } else {
        // The entries go under the number the user sees, or nowhere.
        list->DropEmptyLastVoucher();
        cmdPaivitaTosite->setEnabled(false);
        ShowMessage(QStringLiteral("Tositenumeroinnin tulee olla juokseva!"), true);
        return false;
    }
    if (!shown)
        return false;
    // The voucher list, the fiscal-year page and the later pages follow the save.
    m_books.SaveVoucher(number, Rules().RowsToSave(ReadRows()));
    // Reloading shows the stored form and resets m_tooLong. The second validation then sets the
    // button for the saved state.
    ShowVoucher();
    ValidateVoucher();
    lblSec->setText(QString::number(m_sekkari.ElapsedMs()) + QStringLiteral(" millisekuntia"));
    return true;
}

void TTositesivu::cmdPoistaTositeClick()
{
    TTiimalasi hourglass;
    // Nothing happens unless the shown number is an existing voucher. The VAT question comes
    // before the confirmation, and the receipts question before the deletion so that its answer
    // can go to the strip afterwards.
    if (VoucherExists()) {
        const int number = CurrentVoucherNumber();
        if (!AlvKysymysEnnenPoistoa(this, m_books, number, RunDialog))
            return;
        TfrmPoistoDlg dialog(this);
        dialog.setWindowTitle(QStringLiteral("Tositteen poisto"));
        dialog.resize(dialog.width(), 100);
        dialog.cmdOk->setText(QStringLiteral("Poista"));
        dialog.cmdCancel->setText(QStringLiteral("Ei"));
        dialog.AddLine(QStringLiteral("Olet poistamassa tositteen numero %1.").arg(number));
        dialog.AddLine(QStringLiteral("Haluatko varmasti poistaa kyseisen tositteen?"));
        if (RunDialog(dialog) == QDialog::Accepted) {
            const std::optional<TKuittienKohtalo> receipts = pnlKuitit->AskAboutReceipts(number);
            m_books.DeleteVoucher(number);
            pnlKuitit->VoucherDeleted(number, receipts);
            // An empty number field empties and locks the grid.
            edtTositenro->clear();
        }
    }
}

void TTositesivu::SetGridEvents(bool attached)
{
    m_selectEvents = attached;
    // The grid is editable only with events attached, an unlocked year and a voucher that fits the
    // entry rows.
    grdTapahtuma->SetEditable(attached && !m_books.YearLocked() && !m_tooLong);
}

void TTositesivu::MenuItemChosen(int number)
{
    Q_UNUSED(number);
    ShowMessage(QString(), false);
    // In a locked year both buttons are hidden as well as disabled. The hidden save button is what
    // makes grid Enter and SaveUnsavedInput refuse.
    if (m_books.YearLocked()) {
        for (QPushButton* button : {cmdPaivitaTosite, cmdPoistaTosite}) {
            button->hide();
            button->setEnabled(false);
        }
        grdTapahtuma->setEnabled(false);
        SetGridEvents(false);
        ShowMessage(LockedMessage, true);
        return;
    }
    // The picker is rebuilt from the current chart each time the page is chosen.
    FillAccountPicker();
    for (QPushButton* button : {cmdPaivitaTosite, cmdPoistaTosite})
        button->show();
    SetGridEvents(true);
    edtTositenro->setFocus();
}

QWidget* TTositesivu::FirstField() const
{
    return edtTositenro;
}

bool TTositesivu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtTositenro) {
        // The number field's events are only observed: returning false lets arrows and Enter still
        // reach the field.
        if (event->type() == QEvent::KeyPress)
            edtTositenroKeyDown(static_cast<QKeyEvent*>(event)->key());
        else if (event->type() == QEvent::FocusIn)
            edtTositenroEnter();
    } else if (watched == lbxTilivalinta) {
        if (event->type() == QEvent::FocusOut) {
            lbxTilivalintaExit();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                lbxTilivalintaClick(lbxTilivalinta->currentRow());
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Escape picks the index one past the clear-row entry, which only closes the
                // picker.
                lbxTilivalintaClick(int(m_pickerKeys.size()) + 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Input not saved yet -----------------------------------------------------------------

bool TTositesivu::HasUnsavedInput() const
{
    // A locked year, a long voucher, a read-only grid or no list never counts as unsaved.
    if (!m_books.VoucherList() || m_books.YearLocked() || m_tooLong || !grdTapahtuma->Editable())
        return false;
    // An existing voucher is compared with its stored rows. Any other number is compared with no
    // rows, so any typed text counts as unsaved.
    return TTallentamaton::Differs(
        ReadRows(), VoucherExists() ? m_books.VoucherList()->VoucherRows(CurrentVoucherNumber())
                                    : std::vector<TVoucherRow>());
}

bool TTositesivu::SaveUnsavedInput()
{
    // Returns false without saving while the save button is hidden; otherwise the result of the
    // full save.
    return !cmdPaivitaTosite->isHidden() && SaveShownVoucher();
}

// Vouchers stored elsewhere (a statement import) took the number of the new voucher shown
// here: its typed rows move on to the next number, so that a save cannot replace them.
void TTositesivu::VouchersAppended(int first, int last)
{
    const int shown = CurrentVoucherNumber();
    TTositteet* list = m_books.VoucherList();
    // Only a shown number inside first … last is affected.
    if (!list || shown < first || shown > last)
        return;
    // A grid with nothing typed simply goes empty and locked.
    if (!TTallentamaton::Differs(ReadRows(), {})) {
        ClearVoucherPage();
        return;
    }
    // The typed rows stay in the grid under whatever number NewVoucher gives. The field is set
    // silently, so the rows are not cleared, and the green message names the new number.
    SetNumberText(QString::number(list->NewVoucher()));
    ValidateVoucher();
    ShowMessage(QStringLiteral("Tositteet %1 - %2 kirjattiin tiliotteelta: tämä tosite on nyt "
                               "numero %3.")
                    .arg(first)
                    .arg(last)
                    .arg(CurrentVoucherNumber()),
                false);
}
