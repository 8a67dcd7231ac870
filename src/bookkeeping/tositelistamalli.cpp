/*
 * Serves the voucher list's rows to a Qt view as a flat table of eight columns. SetRows replaces
 * the whole list with a model reset. ChangeRows splices one voucher's rows in place, so the view
 * keeps its scroll and selection. data() derives each cell's text, band background, amount colour,
 * alignment and receipt mark from the stored row. Cell counts the header as grid row 0, so data()
 * asks it for index.row() + 1. The receipt set is fetched lazily from a source function the first
 * time a mark is asked for, is dropped with every new row set, and SetHasReceipts edits it only
 * after it has been read.
 */
#include "tositelistamalli.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

// Background for rows whose Band is true; LightBand is used for the rest, so neighbouring vouchers
// alternate.
const QColor TTositelistaMalli::DarkBand = QColor(218, 218, 218);
const QColor TTositelistaMalli::LightBand = QColor(230, 230, 230);

namespace
{

// The amount colour when no KindColour function has been given.
const QColor kMissingKindGrey(128, 128, 128);

const QString& HeaderText(int column)
{
    // One entry per column, with the two hidden columns blank. It is indexed directly, so callers
    // keep column within 0 … ColumnCount - 1; headerData checks this before calling.
    static const QString texts[TTositelistaMalli::ColumnCount] = {QStringLiteral("Tosite"),
                                                                  QStringLiteral("Pvm"),
                                                                  QStringLiteral("Tili"),
                                                                  QStringLiteral("Tilin nimi"),
                                                                  QStringLiteral("Vienti"),
                                                                  QStringLiteral("Selite"),
                                                                  QString(),
                                                                  QString()};
    return texts[column];
}

// A small sheet with a folded corner: the voucher keeps receipts.
const QIcon& ReceiptIcon()
{
    // Drawn once on first use and then shared by every marked row. The coordinates sit on half
    // pixels so that the one-pixel pen lines fall on pixel centres. The polygon cuts off the
    // top-right corner, and the two lines after it draw the fold.
    static const QIcon icon = [] {
        QImage image(12, 14, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(40, 40, 40), 1));
        painter.setBrush(Qt::white);
        const QPointF sheet[] = {{0.5, 0.5}, {7.5, 0.5}, {11.5, 4.5}, {11.5, 13.5}, {0.5, 13.5}};
        painter.drawPolygon(sheet, 5);
        painter.drawLine(QPointF(7.5, 0.5), QPointF(7.5, 4.5));
        painter.drawLine(QPointF(7.5, 4.5), QPointF(11.5, 4.5));
        // Three short strokes stand for lines of text on the sheet.
        for (const qreal y : {7.5, 9.5, 11.5})
            painter.drawLine(QPointF(2.5, y), QPointF(9.5, y));
        // Painting is ended before the image is turned into a pixmap.
        painter.end();
        return QIcon(QPixmap::fromImage(image));
    }();
    return icon;
}

} // namespace

TTositelistaMalli::TTositelistaMalli(QObject* parent) : QAbstractTableModel(parent) {}

void TTositelistaMalli::SetReceiptSource(std::function<std::set<int>()> source)
{
    m_receiptSource = std::move(source);
    // Forgets the cached set so that the new source is read on the next lookup.
    m_receipts.reset();
}

const std::set<int>& TTositelistaMalli::Receipts() const
{
    // Read at most once per row set. With no source an empty set is cached, so HasReceipts stays
    // false until SetRows or SetReceiptSource clears the cache.
    if (!m_receipts)
        m_receipts = m_receiptSource ? m_receiptSource() : std::set<int>();
    return *m_receipts;
}

bool TTositelistaMalli::HasReceipts(int voucher) const
{
    return Receipts().count(voucher) > 0;
}

void TTositelistaMalli::SetHasReceipts(int voucher, bool has)
{
    if (!m_receipts)
        return; // read afresh when next drawn
    if (has)
        m_receipts->insert(voucher);
    else
        m_receipts->erase(voucher);
    // Only a voucher's first row carries its number and shows the mark. The scan therefore stops
    // at that row and repaints only its number cell.
    const QString number = QString::number(voucher);
    for (size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].Number.trimmed() == number) {
            emit dataChanged(index(int(row), ColNumber), index(int(row), ColNumber));
            break;
        }
}

void TTositelistaMalli::SetRows(TTositelistaRivit rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // New rows may come from another year, so the receipt set is read again on the next draw.
    m_receipts.reset();
    endResetModel();
}

void TTositelistaMalli::ChangeRows(TTositelistaMuutos change)
{
    // Rows [First, First + Removed) must already exist. Example: with First 10, Removed 3 and five
    // new rows, rows 10–12 are overwritten under one dataChanged, then two rows are inserted at
    // 13. With Removed 4 and two new rows, rows 10–11 are overwritten and rows 12–13 are removed.
    const int first = change.First;
    const int added = static_cast<int>(change.Rows.size());
    const int common = std::min(change.Removed, added);
    const auto at = [this](int row) { return m_rows.begin() + row; };
    // The shared part is overwritten in place, so the view sees changed data rather than rows
    // removed and inserted.
    std::move(change.Rows.begin(), change.Rows.begin() + common, at(first));
    if (common > 0)
        emit dataChanged(index(first, 0), index(first + common - 1, ColumnCount - 1));
    // At most one of removal or insertion follows, because common is the smaller count. When the
    // two counts are equal, neither runs.
    if (change.Removed > common) {
        beginRemoveRows({}, first + common, first + change.Removed - 1);
        m_rows.erase(at(first + common), at(first + change.Removed));
        endRemoveRows();
    } else if (added > common) {
        beginInsertRows({}, first + common, first + added - 1);
        m_rows.insert(at(first + common), std::make_move_iterator(change.Rows.begin() + common),
                      std::make_move_iterator(change.Rows.end()));
        endInsertRows();
    }
}

QString TTositelistaMalli::Cell(int gridRow, int column) const
{
    // Row 0 is the header and rows 1 … size map to m_rows[gridRow - 1]; any other row gives empty
    // text.
    if (gridRow == 0)
        return HeaderText(column);
    if (gridRow < 1 || gridRow > static_cast<int>(m_rows.size()))
        return {};
    const TTositelistaRivi& row = m_rows[static_cast<std::size_t>(gridRow - 1)];
    switch (column) {
    case ColNumber:
        return row.Number.trimmed();
    case ColDate:
        return row.Date.trimmed();
    case ColAccount:
        return row.Account.trimmed();
    case ColAccountName:
        return row.AccountName.trimmed();
    case ColAmount:
        return row.Amount.trimmed();
    case ColDescription:
        return row.Description.trimmed();
    case ColVoucher:
        // Returned as stored, untrimmed, unlike the visible columns.
        return row.VoucherNumber;
    case ColBand:
        return row.Band ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

int TTositelistaMalli::rowCount(const QModelIndex& parent) const
{
    // A flat table in which no item has children. The count leaves out the header, which the view
    // draws from headerData.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TTositelistaMalli::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TTositelistaMalli::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()))
        return {};
    const TTositelistaRivi& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        // Model rows start at 0, but Cell's row 0 is the header, hence the + 1.
        return Cell(index.row() + 1, index.column());
    case Qt::BackgroundRole:
        return row.Band ? DarkBand : LightBand;
    case Qt::DecorationRole:
    case Qt::ToolTipRole: {
        // Only the number cell of a voucher's first row can carry the mark. Asking for it here is
        // what first reads the receipt set.
        if (index.column() != ColNumber || row.Number.trimmed().isEmpty())
            return {};
        if (!HasReceipts(row.Number.trimmed().toInt()))
            return {};
        if (role == Qt::DecorationRole)
            return ReceiptIcon();
        return QStringLiteral("Tositteella on kuitteja");
    }
    case Qt::ForegroundRole:
        if (index.column() == ColAmount)
            return KindColour ? KindColour(row.Kind) : kMissingKindGrey;
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        if (index.column() == ColAmount)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TTositelistaMalli::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the columns get Qt's default.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return HeaderText(section);
    case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        if (section == ColAmount)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}
