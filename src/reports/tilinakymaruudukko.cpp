/*
 * Shows the rows of TTilinakyma in a read-only table. A table model holds the rows, a delegate
 * paints each cell as CellLook says, and the widget sets fixed column widths, selection of one
 * whole row and a hidden marker column. Callers count the header as row 0 and the model's rows
 * from 1 on, as RowCount, Cell and CurrentRow do. SetRows and ClearCells swap in new rows with a
 * model reset.
 */
#include "tilinakymaruudukko.h"

#include "tilinakyma.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{

// Pixel widths in column order; the marker column gets 0 and is hidden as well.
constexpr int kWidths[TTilinakyma::ColumnCount] = {87, 66, 80, 19, 252, 0};
const char* const kTitles[TTilinakyma::ColumnCount] = {"Pvm", "Tosite", "Vienti", "", "Selite", ""};
constexpr int kLeftMargin = 2;

// Over the style's own background (the selected row's highlight included), always black.
class TSoluPiirto : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The option is copied and its text emptied, so the style draws only the background and
        // highlight; the marked text is then drawn over it by hand.
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const TTilinakyma::TSolu look = TTilinakyma::CellLook(item.text, index.column(), false);
        item.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);

        painter->save();
        QFont font = option.font;
        font.setBold(look.Bold);
        painter->setFont(font);
        painter->setPen(Qt::black);
        // The right margin comes from CellLook: 5 px for right-aligned body cells and 0 for left
        // ones; the left margin is always 2 px.
        const QRect cell = option.rect.adjusted(kLeftMargin, 0, -look.RightMargin, 0);
        const Qt::Alignment align = Qt::AlignVCenter | (look.Left ? Qt::AlignLeft : Qt::AlignRight);
        painter->drawText(cell, int(align), look.Text);
        painter->restore();
    }
};

} // namespace

class TTilinakymaMalli : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Starts with one empty row, so the grid shows a row before any account is loaded.
    QList<QStringList> Rows{TTilinakyma::EmptyRow()};

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A flat table: only the invalid root index has rows.
        return parent.isValid() ? 0 : int(Rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : TTilinakyma::ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // QStringList::value gives an empty string for a column that a short row lacks.
        return Rows[index.row()].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= TTilinakyma::ColumnCount)
            return {};
        if (role == Qt::DisplayRole)
            return QString::fromLatin1(kTitles[section]);
        if (role == Qt::TextAlignmentRole) {
            const TTilinakyma::TSolu look =
                TTilinakyma::CellLook(QString::fromLatin1(kTitles[section]), section, true);
            return int(Qt::AlignVCenter | (look.Left ? Qt::AlignLeft : Qt::AlignRight));
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    void Replace(QList<QStringList> rows)
    {
        // A reset, not row inserts, because the whole list changes; the view drops its current
        // index and selection with it.
        beginResetModel();
        Rows = std::move(rows);
        endResetModel();
    }
};

TTilinakymaRuudukko::TTilinakymaRuudukko(QWidget* parent)
    : QTableView(parent), m_model(new TTilinakymaMalli(this))
{
    setObjectName(QStringLiteral("grdTilinakyma"));
    setModel(m_model);
    setItemDelegate(new TSoluPiirto(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font's height plus 4 pixels, fixed so that every row is the same.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView* header = horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    for (int c = 0; c < TTilinakyma::ColumnCount; ++c)
        setColumnWidth(c, kWidths[c]);
    setColumnHidden(TTilinakyma::ColMarker, true);
    // The description takes what the window gives beyond its own width.
    header->setMinimumSectionSize(kWidths[TTilinakyma::ColSpacer]);
    header->setSectionResizeMode(TTilinakyma::ColDescription, QHeaderView::Stretch);
    setToolTip(QStringLiteral("Tuplaklikkaamalla tositenumerollista riviä pääset tutkimaan "
                              "vientiä tositenäytöltä"));
}

int TTilinakymaRuudukko::RowCount() const
{
    // One more than the model's rows, for the header row that Cell and CurrentRow count as row 0.
    return int(m_model->Rows.size()) + 1;
}

QString TTilinakymaRuudukko::Cell(int row, int column) const
{
    if (row == 0)
        return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    // value() gives an empty row, and so an empty cell, for a row outside the model.
    return m_model->Rows.value(row - 1).value(column);
}

const QList<QStringList>& TTilinakymaRuudukko::Rows() const
{
    return m_model->Rows;
}

void TTilinakymaRuudukko::SetRows(const QList<QStringList>& rows)
{
    m_model->Replace(rows);
}

void TTilinakymaRuudukko::ClearCells()
{
    // Keeps the number of rows but blanks each one, so the grid keeps its height and VoucherOfRow
    // gives 0 for every row.
    QList<QStringList> empty(m_model->Rows.size(), TTilinakyma::EmptyRow());
    m_model->Replace(std::move(empty));
}

int TTilinakymaRuudukko::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    // 0 means no current cell, because row 0 is the header in this numbering.
    return current.isValid() ? current.row() + 1 : 0;
}
