#pragma once
// The entry grid of the voucher page (grdTapahtuma): 98 entry rows, five visible columns
// and a hidden one. It behaves like a spreadsheet: a cell's editor opens as soon as the
// cell is current, typing goes straight into it, Tab moves on (past the read-only name
// column), and every keystroke reaches the page at once.
#include <QStyledItemDelegate>
#include <QTableWidget>

class TTositeruudukko : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { ColDate = 0, ColAccount, ColName, ColAmount, ColDescription, ColPrevAccount };
    static constexpr int EntryRows = 98;

    explicit TTositeruudukko(QWidget* parent = nullptr);

    // Grid rows are numbered 1 … 98 as the page counts them.
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // Empties the entry rows; rows added for a longer stored voucher go.
    void ClearRows();
    // At least `rows` rows, for showing a stored voucher longer than the entry rows.
    void EnsureRows(int rows);
    int CurrentRow() const { return currentRow() + 1; }
    // Moves the cursor without opening an editor (the focus stays where it is).
    void PlaceCursor(int row, int column);
    // Moves the cursor and opens the cell's editor where the cell may be edited.
    void GoToCell(int row, int column);
    // A read-only grid can still be scrolled and read.
    void SetEditable(bool editable);
    bool Editable() const { return m_editable; }
    bool RowIsEmpty(int row) const; // no text in the visible cells

signals:
    // The text of a cell changed by the user's typing (each keystroke).
    void CellEdited(int row, int column, const QString& text);
    void EnterPressed();
    void RightButtonPressed(const QPoint& viewportPos);

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class TTositeEditori;
    void FillRowItems(int gridRow);
    void EditorTextEdited(const QModelIndex& index, const QString& text);
    bool m_editable = true;
};

// The in-place editor: a plain line edit that reports each keystroke and the Enter key.
class TTositeEditori : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TTositeEditori(TTositeruudukko* grid);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TTositeruudukko* m_grid;
};
