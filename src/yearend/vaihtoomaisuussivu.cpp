/*
 * Runs the inventory count page: a two-column table of articles and values. LoadInventoryGrid
 * fills it from the open year's stored inventory rows, and SaveInventory hands it back to
 * TLoppusaldot::SaveInventory as text rows. Row numbers follow the stored list, where row 0 is the
 * header, so table row r - 1 holds list row r and RowCount is one more than the table's own count.
 * Printing saves first and then reads the rows back from the books. AskReplace and PreviewWanted
 * get defaults here and can be reassigned from outside.
 */
#include "vaihtoomaisuussivu.h"

#include "core/avoimetkirjat.h"
#include "core/loppusaldot.h"
#include "core/pm3error.h"
#include "reports/formvaihtoomaisuus.h"
#include "widgets/boldlabel.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/poistodlg.h"
#include "widgets/tiimalasi.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

TVaihtoomaisuussivu::TVaihtoomaisuussivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    setObjectName(QStringLiteral("tsVaihtoomaisuus"));
    PreviewWanted = [] { return true; };
    AskReplace = [this](const QStringList& lines) { return AskReplaceTyped(this, lines); };
    BuildPage();
    // The table is reloaded on every YearOpened signal from the books.
    connect(&m_books, &TAvoimetKirjat::YearOpened, this, &TVaihtoomaisuussivu::LoadInventoryGrid);
}

void TVaihtoomaisuussivu::BuildPage()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 6, 8, 6);
    auto* top = new QHBoxLayout;
    lblVaihtoomaisuus =
        BoldLabel(QStringLiteral("Vaihto-omaisuuden inventaariotulos tilikauden lopussa"), this);
    lblVaihtoomaisuus->setObjectName(QStringLiteral("lblVaihtoomaisuus"));
    cmdPrintVaihtoomaisuus = new QPushButton(this);
    cmdPrintVaihtoomaisuus->setObjectName(QStringLiteral("cmdPrintVaihtoomaisuus"));
    cmdPrintVaihtoomaisuus->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    if (cmdPrintVaihtoomaisuus->icon().isNull())
        cmdPrintVaihtoomaisuus->setText(QStringLiteral("Tulosta"));
    cmdPrintVaihtoomaisuus->setToolTip(QStringLiteral("Tulosta vaihto-omaisuus kirjoittimelle"));
    top->addWidget(lblVaihtoomaisuus);
    top->addStretch(1);
    top->addWidget(cmdPrintVaihtoomaisuus);
    page->addLayout(top);

    // InitialRowCount counts the header row, which the table shows as its column headers, so the
    // table starts with 99 data rows.
    grdVaihtoomaisuus = new QTableWidget(InitialRowCount - 1, 2, this);
    grdVaihtoomaisuus->setObjectName(QStringLiteral("grdVaihtoomaisuus"));
    grdVaihtoomaisuus->setHorizontalHeaderLabels(
        {QStringLiteral("Artikkeli"), QStringLiteral("Arvo")});
    grdVaihtoomaisuus->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdVaihtoomaisuus->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVaihtoomaisuus->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdVaihtoomaisuus->setColumnWidth(0, 420);
    grdVaihtoomaisuus->setColumnWidth(1, 130);
    grdVaihtoomaisuus->verticalHeader()->setDefaultSectionSize(
        grdVaihtoomaisuus->fontMetrics().height() + 6);
    page->addWidget(grdVaihtoomaisuus, 1);

    lblVoMsg = BoldLabel(QString(), this);
    lblVoMsg->setObjectName(QStringLiteral("lblVoMsg"));
    // A long message wraps rather than widening the window.
    lblVoMsg->setWordWrap(true);
    page->addWidget(lblVoMsg);

    auto* bottom = new QHBoxLayout;
    cmdTallennaVO =
        new QPushButton(QStringLiteral("Tallenna vaihto-omaisuuden inventaariotulos"), this);
    cmdTallennaVO->setObjectName(QStringLiteral("cmdTallennaVO"));
    bottom->addWidget(cmdTallennaVO);
    bottom->addStretch(1);
    page->addLayout(bottom);

    connect(cmdTallennaVO, &QPushButton::clicked, this, &TVaihtoomaisuussivu::cmdTallennaVOClick);
    connect(cmdPrintVaihtoomaisuus, &QPushButton::clicked, this,
            &TVaihtoomaisuussivu::cmdPrintVaihtoomaisuusClick);
}

int TVaihtoomaisuussivu::RowCount() const
{
    // Adds back the header row that the table does not hold; for example, 99 table rows give 100.
    return grdVaihtoomaisuus->rowCount() + 1;
}

void TVaihtoomaisuussivu::SetRowCount(int rows)
{
    grdVaihtoomaisuus->setRowCount(rows - 1);
}

QString TVaihtoomaisuussivu::Cell(int row, int column) const
{
    // List row 1 is table row 0. A cell that was never filled has no item and reads as an empty
    // string.
    const QTableWidgetItem* item = grdVaihtoomaisuus->item(row - 1, column);
    return item ? item->text() : QString();
}

void TVaihtoomaisuussivu::SetCell(int row, int column, const QString& text)
{
    // Reuses the existing item, or creates one for a cell that has none yet.
    if (QTableWidgetItem* item = grdVaihtoomaisuus->item(row - 1, column))
        item->setText(text);
    else
        grdVaihtoomaisuus->setItem(row - 1, column, new QTableWidgetItem(text));
}

void TVaihtoomaisuussivu::LoadInventoryGrid()
{
    // Blocks the table's signals so that filling the cells emits no change signals.
    const QSignalBlocker blocker(grdVaihtoomaisuus);
    // Clears any earlier message before the load.
    ShowPageMessage(QString(), lblVoMsg, PageMessageGreen);
    std::vector<TInventaariorivi> rows;
    try {
        if (m_books.YearOpen())
            rows = m_books.InventoryRows(m_books.CurrentPractitioner(), m_books.CurrentYear());
    } catch (const EPelmaroError& error) {
        // The year opens all the same; the list cannot be shown until the file is mended.
        ShowPageMessage(error.Text(), lblVoMsg, PageMessageRed);
    }
    grdVaihtoomaisuus->clearContents();
    // Grows the table only when the list has at least as many rows as RowCount, capped at
    // MaxRowCount. For example, 150 rows against 100 give RowCount 150, while a shorter list keeps
    // the current size.
    if (int(rows.size()) >= RowCount())
        SetRowCount(std::min(int(rows.size()), MaxRowCount));
    int hidden = 0;
    for (const TInventaariorivi& row : rows) {
        // A row beyond the grid stays in the list: the save leaves it as it stands.
        if (!TInventaario::Shown(row.Row, MaxRowCount - 1)) {
            ++hidden;
            continue;
        }
        // A row numbered past the current size, say 180 with RowCount 150, grows the table so that
        // RowCount becomes 181 and the row fits.
        if (row.Row >= RowCount())
            SetRowCount(row.Row + 1);
        SetCell(row.Row, 0, row.Article);
        SetCell(row.Row, 1, row.Value);
    }
    if (hidden > 0)
        ShowPageMessage(TInventaario::HiddenRowsMessage(hidden), lblVoMsg, PageMessageGreen);
    // Puts the cursor on the first data cell.
    grdVaihtoomaisuus->setCurrentCell(0, 0);
}

QList<QStringList> TVaihtoomaisuussivu::GridRows() const
{
    QList<QStringList> rows;
    rows.reserve(RowCount() - 1);
    // Starts at 1 to skip the header; every table row goes out, empty ones included.
    for (int row = 1; row < RowCount(); ++row)
        rows.append({Cell(row, 0), Cell(row, 1)});
    return rows;
}

// A cell still being typed in counts as typed: its editor hands the text over when it loses
// the focus.
void TVaihtoomaisuussivu::FinishEditing()
{
    QWidget* focused = QApplication::focusWidget();
    // Acts only on an editor inside the table; focus held anywhere else is left alone.
    if (focused && focused != grdVaihtoomaisuus && grdVaihtoomaisuus->isAncestorOf(focused))
        grdVaihtoomaisuus->setFocus();
}

bool TVaihtoomaisuussivu::SaveInventory()
{
    if (!m_books.YearOpen())
        return false;
    // This must come before GridRows so that a cell still being edited is included in the save.
    FinishEditing();
    ShowPageMessage(QString(), lblVoMsg, PageMessageGreen);
    const TInventaarioTulos result = TLoppusaldot::SaveInventory(m_books, GridRows(), AskReplace);
    // The save's own message replaces the cleared one, in red when it reports a fault.
    ShowPageMessage(result.Message, lblVoMsg, result.Fault ? PageMessageRed : PageMessageGreen);
    // Returns true even when the save reports a fault; only a missing open year gives false.
    return true;
}

void TVaihtoomaisuussivu::cmdTallennaVOClick()
{
    SaveInventory();
}

// The print shows the list as saved: rows refused by the save are not in it.
void TVaihtoomaisuussivu::cmdPrintVaihtoomaisuusClick()
{
    // With no open year there is nothing to print.
    if (!SaveInventory())
        return;
    // The hourglass object lasts for the whole print.
    const TTiimalasi hourglass;
    try {
        TfrmVaihtoomaisuus form;
        form.PrepareInventoryPrint(m_books, m_books.CurrentPractitioner(), m_books.CurrentYear());
        form.AddInventoryRows(
            m_books.InventoryRows(m_books.CurrentPractitioner(), m_books.CurrentYear()));
        // When no PreviewWanted is set, the print goes to the preview.
        form.ShowInventoryPrint(!PreviewWanted || PreviewWanted());
    } catch (const std::exception&) {
        // A print that fails leaves the saved list as it is; nothing to tell.
    }
}

QWidget* TVaihtoomaisuussivu::FirstField() const
{
    return grdVaihtoomaisuus;
}
