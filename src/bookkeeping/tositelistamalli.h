#pragma once
// The voucher list's table: six visible columns and two hidden ones (the voucher number on
// every row and the band flag), with the look the list asks for given through the item
// roles: two greys alternating by voucher, the amount right-aligned in its account kind's
// colour, a bold header. The rows are copies, so the model never points into the vouchers.
#include "tositelistarivit.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>
#include <optional>
#include <set>

class TTositelistaMalli : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        ColNumber = 0,
        ColDate,
        ColAccount,
        ColAccountName,
        ColAmount,
        ColDescription,
        ColVoucher, // hidden
        ColBand,    // hidden
        ColumnCount
    };
    static const QColor DarkBand;  // RGB 218,218,218: the 1st, 3rd … voucher
    static const QColor LightBand; // RGB 230,230,230

    explicit TTositelistaMalli(QObject* parent = nullptr);

    // The colour of an account kind; grey for every kind when not set.
    std::function<QColor(int kind)> KindColour;

    void SetRows(TTositelistaRivit rows);
    // Replaces some rows in place, so the view keeps its place and the rest of its rows.
    void ChangeRows(TTositelistaMuutos change);
    const TTositelistaRivit& Rows() const { return m_rows; }
    // The cell text as the list shows it (trimmed); row 0 is the header.
    QString Cell(int gridRow, int column) const;
    // Vouchers with receipts are marked on their first row with a sheet and a hint. The
    // source is read when a mark is first asked for after new rows (the list is drawn), so
    // a year opens without listing its receipts.
    void SetReceiptSource(std::function<std::set<int>()> source);
    void SetHasReceipts(int voucher, bool has);
    bool HasReceipts(int voucher) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    TTositelistaRivit m_rows;
    std::function<std::set<int>()> m_receiptSource;
    mutable std::optional<std::set<int>> m_receipts;
    const std::set<int>& Receipts() const;
};
