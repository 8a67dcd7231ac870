#pragma once
// The inventory count page (tsVaihtoomaisuus): a free list of articles with their values,
// saved as the open year's inventory list with its total as the year's inventory balance,
// and printed as saved.
#include "widgets/sivu.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
class TAvoimetKirjat;
class TIkkuna;

class TVaihtoomaisuussivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TVaihtoomaisuussivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent = nullptr);

    static constexpr int Number = 7;
    // Rows counted as the list knows them: the header row and 99 rows for articles.
    static constexpr int InitialRowCount = 100;
    // A hand-written key from this on is not made into a grid row; the save leaves it be.
    static constexpr int MaxRowCount = 10000;

    QLabel* lblVaihtoomaisuus;
    QTableWidget* grdVaihtoomaisuus;
    QPushButton* cmdTallennaVO;
    QPushButton* cmdPrintVaihtoomaisuus;
    QLabel* lblVoMsg;

    // Asked before the total replaces an inventory balance typed by hand; a test answers.
    std::function<bool(const QStringList&)> AskReplace;

    // Whether a print goes to the preview first; the window ties it to the reports page.
    std::function<bool()> PreviewWanted;

    // Header row included: data rows are 1 .. RowCount() - 1.
    int RowCount() const;
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);

    void LoadInventoryGrid();
    // Saves the grid; false when no year is open.
    bool SaveInventory();

    QWidget* FirstField() const override;

public slots:
    void cmdTallennaVOClick();
    void cmdPrintVaihtoomaisuusClick();

private:
    void BuildPage();
    void SetRowCount(int rows);
    QList<QStringList> GridRows() const;
    void FinishEditing();

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
};
