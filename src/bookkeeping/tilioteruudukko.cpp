/*
 * Shows bank-statement suggestions as a table, one row each: a booking checkbox, read-only
 * transaction columns, account and VAT account cells that are editable only on bookable rows, and
 * a status column. ShowRows fills the rows with signals blocked; later edits and ticks pass
 * through itemChanged to CellChanged, which emits them as BookToggled or AccountEdited. F4 or a
 * right click opens an account list over an editable account cell. FillPicker must have filled
 * that list first, and PickLine writes the chosen number into the cell, which reports it through
 * itemChanged. Enter outside an edit emits EnterPressed, and Space ticks the row's checkbox.
 */
#include "tilioteruudukko.h"

#include "core/apufunktiot.h"
#include "core/kirjanpitoarvot.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

namespace
{
// These two lines close the list after the accounts; PickLine acts on their position, not their
// text.
const QString kClearCell = QStringLiteral("TYHJENNÄ");
const QString kClosePicker = QStringLiteral("SULJE IKKUNA");
// Red marks the status of an accepted row with a problem; grey is the text of a row that cannot be
// booked.
const QColor kProblem{255, 0, 0};
const QColor kOut{128, 128, 128};

} // namespace

TTilioteruudukko::TTilioteruudukko(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("grdTiliote"));
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels(
        {QStringLiteral("Kirjaa"), QStringLiteral("Pvm"), QStringLiteral("Vastapuoli"),
         QStringLiteral("Viesti / viite"), QStringLiteral("Summa"), QStringLiteral("Tili"),
         QStringLiteral("Tilin nimi"), QStringLiteral("ALV-tili"), QStringLiteral("ALV %"),
         QStringLiteral("Tila"), QStringLiteral("Sääntö")});
    setToolTip(QStringLiteral("Tilin voi valita luettelosta F4-näppäimellä tai hiiren "
                              "oikealla painikkeella"));
    // One width per column, in header order; the loop reads ColumnCount entries, so this list
    // needs as many.
    const int widths[] = {44, 76, 130, 150, 70, 46, 120, 55, 45, 190, 180};
    for (int c = 0; c < ColumnCount; ++c)
        setColumnWidth(c, widths[c]);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setDefaultSectionSize(20);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Any key starts an edit. keyPressEvent takes F4, Space and Enter before the base class, but
    // only while no edit is open.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(true);
    connect(this, &QTableWidget::itemChanged, this, &TTilioteruudukko::CellChanged);

    // The list is a child of the grid, so OpenPicker places it in grid coordinates. The filter
    // gives it Enter, Escape and focus-loss handling.
    m_picker = new QListWidget(this);
    m_picker->setObjectName(QStringLiteral("lbxTiliotetilit"));
    m_picker->hide();
    m_picker->installEventFilter(this);
    connect(m_picker, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PickLine(m_picker->row(item)); });
}

void TTilioteruudukko::ShowRows(const std::vector<TTiliotehdotus>& rows,
                                const TTilikarttaArvot& chart)
{
    // Blocking keeps the refill from emitting itemChanged, so no BookToggled or AccountEdited is
    // reported for content the program wrote. ShowRow blocks again, and each blocker restores the
    // state it found.
    const QSignalBlocker quiet(this);
    clearContents();
    setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        ShowRow(r, rows[size_t(r)], chart);
}

// The line's items are changed in place, never replaced: the edited item is still in its
// own change signal, and the cursor stays where it is.
QTableWidgetItem* TTilioteruudukko::Put(int row, int column, const QString& text,
                                        Qt::ItemFlags flags, const QColor& colour)
{
    // A cell that does not exist yet is created once. The Kirjaa cell never gets text; it shows
    // only its check state.
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
    }
    cell->setFlags(flags);
    if (column != ColBook)
        cell->setText(text);
    cell->setForeground(colour);
    return cell;
}

void TTilioteruudukko::ShowRow(int row, const TTiliotehdotus& p, const TTilikarttaArvot& chart)
{
    const QSignalBlocker quiet(this);
    const TTilitapahtuma& t = p.Tx;
    const Qt::ItemFlags readOnly = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A row that cannot be booked is grey throughout. Its checkbox loses ItemIsEnabled and
    // ItemIsUserCheckable, and shows unchecked even when Accepted is set.
    const QColor text = p.Bookable() ? palette().color(QPalette::Text) : kOut;
    Put(row, ColBook, {}, p.Bookable() ? readOnly | Qt::ItemIsUserCheckable : Qt::ItemIsSelectable,
        text)
        ->setCheckState(p.Accepted && p.Bookable() ? Qt::Checked : Qt::Unchecked);
    Put(row, ColDate, TApufunktiot::FormatDate(t.BookingDate), readOnly, text);
    Put(row, ColName, t.Name, readOnly, text);
    QString about = t.Message;
    // Example: reference 123 with an empty message gives "viite 123 ", trimmed to "viite 123"; a
    // reversal then becomes "OIKAISU viite 123".
    if (!t.Reference.isEmpty())
        about = (QStringLiteral("viite ") + t.Reference + u' ' + about).trimmed();
    if (t.Reversal)
        about = QStringLiteral("OIKAISU ") + about;
    Put(row, ColMessage, about, readOnly, text);
    Put(row, ColAmount, TApufunktiot::FormatCents(t.Cents), readOnly, text)
        ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const Qt::ItemFlags editable = p.Bookable() ? readOnly | Qt::ItemIsEditable : readOnly;
    Put(row, ColAccount, p.Account, editable, text);
    Put(row, ColVatAccount, p.VatAccount, editable, text);
    // A blank account looks nothing up. A number the chart lacks gives null, and the name cell
    // stays empty.
    const TTiliArvo* chosen = p.Account.trimmed().isEmpty() ? nullptr : chart.Account(p.Account);
    Put(row, ColAccountName, chosen ? chosen->Name : QString(), readOnly, text);
    const TTiliArvo* vatAccount =
        p.VatAccount.trimmed().isEmpty() ? nullptr : chart.Account(p.VatAccount);
    Put(row, ColVatPercent, vatAccount ? vatAccount->Percent : QString(), readOnly, text);
    Put(row, ColRule, p.Rule, readOnly, text);
    QString status = p.StatusText();
    QColor colour = text;
    // Problems are looked for only on accepted, bookable rows; one found turns the status red.
    if (p.Bookable() && p.Accepted) {
        const QString problem = TTiliotehdotukset::Problem(p, chart);
        if (!problem.isEmpty()) {
            status += QStringLiteral(": ") + problem;
            colour = kProblem;
        }
    }
    bool replaced = false;
    // Called only for its flag; the description it returns is dropped.
    TTiliotehdotukset::Description(t, &replaced);
    if (replaced && p.Bookable())
        status += QStringLiteral(" (merkkejä korvattu ?-merkillä)");
    Put(row, ColStatus, status, readOnly, colour);
}

// m_pickerKeys runs parallel to the list: line i holds key i. Keys the chart has no account for
// are skipped in both, keeping them aligned. The clear line and the close line follow at positions
// size and size + 1.
void TTilioteruudukko::FillPicker(const TTilikarttaArvot& chart)
{
    m_picker->clear();
    m_pickerKeys.clear();
    for (const QString& key : chart.AccountNumbersByValue()) {
        if (const TTiliArvo* account = chart.Account(key)) {
            m_pickerKeys.append(key);
            m_picker->addItem(key + QStringLiteral(": ") + account->Name);
        }
    }
    m_picker->addItem(kClearCell);
    m_picker->addItem(kClosePicker);
    m_picker->setCurrentRow(0);
}

void TTilioteruudukko::OpenPicker()
{
    const int row = currentRow();
    const int column = currentColumn();
    const QTableWidgetItem* cell = item(row, column);
    // Only an existing, editable account cell opens the list, so the account cells of a row that
    // cannot be booked never do.
    if (row < 0 || !IsAccountColumn(column) || !cell || !(cell->flags() & Qt::ItemIsEditable))
        return;
    m_pickerRow = row;
    m_pickerColumn = column;
    const QRect at = visualRect(model()->index(row, column));
    // The list is the name column's width plus 80 pixels. Its top is the cell's bottom plus the
    // header height, but no lower than half the grid, and it is at least 120 pixels tall. Example:
    // grid height 400, cell bottom 300, header 22: top = min(322, 200) = 200, height = max(120,
    // 196) = 196.
    const int width = columnWidth(ColAccountName) + 80;
    const int top = std::min(at.bottom() + horizontalHeader()->height(), height() / 2);
    m_picker->setGeometry(at.left(), top, width, std::max(120, height() - top - 4));
    // The line of the account the cell holds, else the first.
    const int line = int(m_pickerKeys.indexOf(cell->text().trimmed()));
    m_picker->setCurrentRow(line >= 0 ? line : 0);
    m_picker->show();
    m_picker->raise();
    m_picker->setFocus();
}

void TTilioteruudukko::PickLine(int line)
{
    // Copied first, because ClosePicker resets m_pickerRow to -1.
    const int row = m_pickerRow;
    const int column = m_pickerColumn;
    ClosePicker();
    if (row < 0 || line < 0 || line > int(m_pickerKeys.size()))
        return;
    // The line after the accounts empties the cell; the last closes the list.
    const QString text = line < int(m_pickerKeys.size()) ? m_pickerKeys[line] : QString();
    // Signals are not blocked here, so CellChanged emits AccountEdited with the key, or with an
    // empty text for the clear line.
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text); // itemChanged reports it
}

void TTilioteruudukko::ClosePicker()
{
    // The grid takes the focus first: a hidden list's focus would pass on as a Tab does,
    // moving the cursor a cell on.
    setFocus();
    m_picker->hide();
    m_pickerRow = -1;
}

void TTilioteruudukko::CellChanged(QTableWidgetItem* changed)
{
    if (changed->column() == ColBook)
        emit BookToggled(changed->row(), changed->checkState() == Qt::Checked);
    else if (IsAccountColumn(changed->column()))
        emit AccountEdited(changed->row(), changed->column(), changed->text().trimmed());
}

// When the editor held the focus, or nothing did, the commit came from typing, so the grid takes
// the focus back and later keys reach keyPressEvent. If the user clicked another widget, that
// widget keeps the focus.
void TTilioteruudukko::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QWidget* focus = QApplication::focusWidget();
    const bool typing = editor && (focus == editor || focus == nullptr);
    QTableWidget::closeEditor(editor, hint);
    if (typing)
        setFocus();
}

void TTilioteruudukko::keyPressEvent(QKeyEvent* event)
{
    // All four special keys are handled only while no edit is open, so an open editor gets them
    // itself.
    const bool editing = state() == QAbstractItemView::EditingState;
    if (!editing && event->key() == Qt::Key_F4) {
        OpenPicker();
        return;
    }
    // Ticks the current row's checkbox whatever column is current, and the tick reaches
    // BookToggled through itemChanged. On a row without a checkbox, Space is swallowed and nothing
    // changes.
    if (!editing && event->key() == Qt::Key_Space && currentRow() >= 0) {
        if (QTableWidgetItem* book = item(currentRow(), ColBook);
            book && (book->flags() & Qt::ItemIsUserCheckable))
            book->setCheckState(book->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return;
    }
    // An editor's Enter ends the edit only: it comes here while the grid is still editing.
    if (!editing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit EnterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TTilioteruudukko::mousePressEvent(QMouseEvent* event)
{
    // The base handling runs first, so OpenPicker reads the current cell after the press has been
    // handled.
    QTableWidget::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        OpenPicker();
}

bool TTilioteruudukko::eventFilter(QObject* watched, QEvent* event)
{
    // Enter picks the current line and Escape closes without touching the cell. Returning true
    // keeps the list from handling either key itself. Losing the focus only hides the list.
    if (watched == m_picker) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                PickLine(m_picker->currentRow());
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                ClosePicker();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            m_picker->hide();
        }
    }
    return QTableWidget::eventFilter(watched, event);
}
