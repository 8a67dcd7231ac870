#pragma once
// The account view's grid (grdTilinakyma): the header row 0 and the view's rows below it,
// each of six cells as TTilinakyma builds them; the drawing marks are drawn, not shown.
// Rows are counted as the grid counts them: row 1 is the first row below the header.
#include <QList>
#include <QStringList>
#include <QTableView>

class TTilinakymaMalli;

class TTilinakymaRuudukko : public QTableView
{
    Q_OBJECT
public:
    explicit TTilinakymaRuudukko(QWidget* parent = nullptr);

    int RowCount() const; // the header included
    QString Cell(int row, int column) const;
    const QList<QStringList>& Rows() const; // below the header
    void SetRows(const QList<QStringList>& rows);
    // Every row below the header keeps its place with empty cells.
    void ClearCells();
    // The grid row of the current cell; 0 when there is none.
    int CurrentRow() const;

private:
    TTilinakymaMalli* m_model;
};
