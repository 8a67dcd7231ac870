#include "tositelistamalli.h"

#include <QFont>
#include <algorithm>

const QColor TTositelistaMalli::DarkBand = QColor(218, 218, 218);
const QColor TTositelistaMalli::LightBand = QColor(230, 230, 230);

namespace
{

const QColor kMissingKindGrey(128, 128, 128);

const QString& HeaderText(int column)
{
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

} // namespace

TTositelistaMalli::TTositelistaMalli(QObject* parent) : QAbstractTableModel(parent) {}

void TTositelistaMalli::SetRows(TTositelistaRivit rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TTositelistaMalli::ChangeRows(TTositelistaMuutos change)
{
    const int first = change.First;
    const int added = static_cast<int>(change.Rows.size());
    const int common = std::min(change.Removed, added);
    const auto at = [this](int row) { return m_rows.begin() + row; };
    std::move(change.Rows.begin(), change.Rows.begin() + common, at(first));
    if (common > 0)
        emit dataChanged(index(first, 0), index(first + common - 1, ColumnCount - 1));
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
        return row.VoucherNumber;
    case ColBand:
        return row.Band ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return {};
    }
}

int TTositelistaMalli::rowCount(const QModelIndex& parent) const
{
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
        return Cell(index.row() + 1, index.column());
    case Qt::BackgroundRole:
        return row.Band ? DarkBand : LightBand;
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
