#pragma once
// The grid of the statement import page (grdTiliote): one line per transaction with its
// proposal. The account and VAT account cells are typed into or picked from the account
// list (F4 or the right mouse button, as on the voucher grid); Space ticks a line in or
// out; Enter outside an editor books the ticked lines.
#include "core/tiliotehdotus.h"

#include <QTableWidget>

class QColor;
class QListWidget;
class TTilikarttaArvot;

class TTilioteruudukko : public QTableWidget
{
    Q_OBJECT
public:
    enum Column {
        ColBook = 0,
        ColDate,
        ColName,
        ColMessage,
        ColAmount,
        ColAccount,
        ColAccountName,
        ColVatAccount,
        ColVatPercent,
        ColStatus,
        ColRule,
        ColumnCount
    };

    explicit TTilioteruudukko(QWidget* parent = nullptr);

    // All lines anew.
    void ShowRows(const std::vector<TTiliotehdotus>& rows, const TTilikarttaArvot& chart);
    // One line's cells from its proposal, without the edit signals.
    void ShowRow(int row, const TTiliotehdotus& proposal, const TTilikarttaArvot& chart);
    // The account list: "number: name" per account, then "TYHJENNÄ" and "SULJE IKKUNA".
    void FillPicker(const TTilikarttaArvot& chart);
    QListWidget* Picker() const { return m_picker; }
    // Opens the list for the current account cell.
    void OpenPicker();

signals:
    void AccountEdited(int row, int column, const QString& text);
    void BookToggled(int row, bool on);
    void EnterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The keyboard stays in the grid after an edit, also where the window system has not
    // made the window active.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    static bool IsAccountColumn(int column)
    {
        return column == ColAccount || column == ColVatAccount;
    }
    QTableWidgetItem* Put(int row, int column, const QString& text, Qt::ItemFlags flags,
                          const QColor& colour);
    void PickLine(int line);
    void ClosePicker();
    void CellChanged(QTableWidgetItem* item);

    QListWidget* m_picker;
    QStringList m_pickerKeys;
    int m_pickerRow = -1;
    int m_pickerColumn = -1;
};
