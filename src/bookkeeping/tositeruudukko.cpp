#include "tositeruudukko.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace
{
constexpr int kColumns = 6;
constexpr int kWidths[kColumns] = {66, 35, 245, 62, 269, 0};
constexpr int kRowHeight = 20;

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

TTositeruudukko::TTositeruudukko(QWidget* parent) : QTableWidget(EntryRows, kColumns, parent)
{
    setObjectName(QStringLiteral("grdTapahtuma"));
    setToolTip(QStringLiteral("Hiiren oikealla painikkeella aukeaa tilivalintaikkuna"));
    setHorizontalHeaderLabels({QStringLiteral("Pvm"), QStringLiteral("Tili"),
                               QStringLiteral("Tilinimi"), QStringLiteral("Vienti"),
                               QStringLiteral("Selite"), QString()});
    // The design widths, widened where this platform's font needs more for a full date,
    // a five-digit account or a six-digit amount.
    const char* samples[kColumns] = {"31.12.2025", "99999", "", "999999,99", "", ""};
    for (int c = 0; c < kColumns; ++c)
        setColumnWidth(
            c,
            std::max(kWidths[c], fontMetrics().horizontalAdvance(QLatin1String(samples[c])) + 12));
    setColumnHidden(ColPrevAccount, true);
    horizontalHeader()->setStretchLastSection(false);
    // The description takes the width the window gives beyond the design size.
    horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setItemDelegate(new TTositeEditori(this));
    for (int r = 0; r < EntryRows; ++r)
        FillRowItems(r);
    SetEditable(true);
}

void TTositeruudukko::FillRowItems(int gridRow)
{
    for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem;
        if (c == ColName)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (c == ColAmount)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(gridRow, c, item);
    }
}

void TTositeruudukko::EnsureRows(int rows)
{
    for (int r = rowCount(); r < rows; ++r) {
        insertRow(r);
        FillRowItems(r);
    }
}

QString TTositeruudukko::Cell(int row, int column) const
{
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell ? cell->text() : QString();
}

void TTositeruudukko::SetCell(int row, int column, const QString& text)
{
    QTableWidgetItem* cell = item(row - 1, column);
    if (cell && cell->text() != text)
        cell->setText(text);
}

void TTositeruudukko::ClearRows()
{
    if (rowCount() > EntryRows)
        setRowCount(EntryRows);
    for (int r = 1; r <= EntryRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            SetCell(r, c, QString());
}

void TTositeruudukko::GoToCell(int row, int column)
{
    setCurrentCell(row - 1, column);
    const QModelIndex index = currentIndex();
    if (!m_editable || !isEnabled() || !(index.flags() & Qt::ItemIsEditable))
        return;
    if (!indexWidget(index))
        edit(index);
    // The editor may have opened already when the grid took the focus; typing goes to it.
    if (QWidget* editor = indexWidget(index); editor && hasFocus())
        editor->setFocus();
}

void TTositeruudukko::PlaceCursor(int row, int column)
{
    const EditTriggers triggers = editTriggers();
    setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
    setCurrentCell(row - 1, column);
    setEditTriggers(triggers);
}

void TTositeruudukko::SetEditable(bool editable)
{
    m_editable = editable;
    if (!editable)
        if (QWidget* editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                             : QAbstractItemView::NoEditTriggers);
}

// Tab and Shift+Tab pass over the read-only name column, so Tab from the account lands on
// the amount; from the description Tab goes on to the next row's date.
QModelIndex TTositeruudukko::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    QModelIndex index = QTableWidget::moveCursor(action, modifiers);
    // Down from the last filled row starts the next one where a row starts: at its date.
    if (action == MoveDown && index.isValid() && index.row() != currentRow() &&
        RowIsEmpty(index.row() + 1) && !RowIsEmpty(currentRow() + 1))
        return model()->index(index.row(), ColDate);
    if (action != MoveNext && action != MovePrevious)
        return index;
    for (int guard = 0; index.isValid() && index.column() == ColName && guard < 2; ++guard) {
        setCurrentIndex(index);
        index = QTableWidget::moveCursor(action, modifiers);
    }
    return index;
}

bool TTositeruudukko::RowIsEmpty(int row) const
{
    for (int c = ColDate; c <= ColDescription; ++c)
        if (!Cell(row, c).trimmed().isEmpty())
            return false;
    return true;
}

void TTositeruudukko::keyPressEvent(QKeyEvent* event)
{
    if (IsEnter(event)) {
        emit EnterPressed();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TTositeruudukko::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        emit RightButtonPressed(event->position().toPoint());
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void TTositeruudukko::EditorTextEdited(const QModelIndex& index, const QString& text)
{
    SetCell(index.row() + 1, index.column(), text);
    emit CellEdited(index.row() + 1, index.column(), text);
}

TTositeEditori::TTositeEditori(TTositeruudukko* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QWidget* TTositeEditori::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    // The right button opens the account picker over the editor too, not a menu of its own.
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    if (index.column() == TTositeruudukko::ColAmount)
        editor->setAlignment(Qt::AlignRight);
    const QPersistentModelIndex cell(index);
    connect(editor, &QLineEdit::textEdited, m_grid, [grid = m_grid, cell](const QString& text) {
        if (cell.isValid())
            grid->EditorTextEdited(cell, text);
    });
    return editor;
}

// The page writes cells while their editor is open (each keystroke lands in the model at
// once); an editor already showing the text keeps its cursor where the user has it.
void TTositeEditori::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (line->text() != text)
        line->setText(text);
}

// Enter stays in the editor with its text: it saves when the voucher may be saved, and
// otherwise the user types on where the cursor is.
bool TTositeEditori::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event))) {
        emit commitData(editor);
        emit m_grid->EnterPressed();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && editor &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        emit m_grid->RightButtonPressed(editor->mapTo(m_grid->viewport(), at));
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
