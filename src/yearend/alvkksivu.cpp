/*
 * Builds the VAT page, with a monthly statement tab and a VAT return tab, and keeps both in step
 * with the open books. Choosing the page's menu item runs CollectVatFigures, which builds a
 * TAlvlaskenta for the current practitioner and year into m_vat, fills the settlement grid and
 * rebuilds the return tab; any stop is kept in m_failure and shown. Picking a month in the combo
 * reads that month's statement from m_vat. A statement flagged LastMonth also stores the year-end
 * VAT balance through TLoppusaldot, asking before a hand-typed value is replaced. Signals from the
 * books refill the month list or drop the figures, and both grids are painted cell by cell through
 * a delegate.
 */
#include "alvkksivu.h"

#include "alvilmoitusnakyma.h"

#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/loppusaldot.h"
#include "core/pm3error.h"
#include "widgets/boldlabel.h"
#include "widgets/ikkuna.h"
#include "widgets/pagemessage.h"
#include "widgets/poistodlg.h"
#include "widgets/tiimalasi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace
{

// Every settlement-grid column is 78 pixels wide; the span captions above the grid use multiples
// of this so they line up with the columns.
constexpr int kColumnWidth = 78;
// This is the gap kept between right-aligned cell text and the cell's right edge.
constexpr int kRightMargin = 10;
const QColor kGrey{128, 128, 128};
const QColor kGreen{0, 128, 0};
const QColor kRed{255, 0, 0};

using TDrawCell = std::function<void(QPainter&, const QRect&, int row, int column)>;

// The grids draw every cell themselves, as the page's painting rules say.
class TSolupiirto : public QStyledItemDelegate
{
public:
    // Stores the callback; every cell the view paints goes through it instead of the default
    // drawing.
    TSolupiirto(TDrawCell draw, QObject* parent) : QStyledItemDelegate(parent), m_draw(draw) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // save and restore keep the callback's pen and font from reaching the next cell.
        painter->save();
        m_draw(*painter, option.rect, index.row(), index.column());
        painter->restore();
    }

private:
    TDrawCell m_draw;
};

// Creates a read-only grid with no row headers, rows the font height plus 4 pixels, and no
// horizontal scroll bar, since callers give each grid a fixed width.
QTableWidget* NewGrid(const char* name, int columns, QWidget* parent)
{
    auto* grid = new QTableWidget(0, columns, parent);
    grid->setObjectName(QLatin1String(name));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

// Returns empty text for a cell that has no item, which the painters then draw as blank.
QString CellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text)
{
    // The grid takes ownership of the new item.
    grid->setItem(row, column, new QTableWidgetItem(text));
}

QLabel* Amount(const char* name, QWidget* parent, bool bold = false)
{
    // Amount labels are right-aligned and at least 100 pixels wide, so the figures line up in one
    // column.
    auto* label = bold ? BoldLabel(QString(), parent) : new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(100);
    return label;
}

// The open year's months; none while no year is open or the year has no record.
QStringList OpenMonths(const TAvoimetKirjat& books)
{
    const std::optional<TTilikaudenTiedot> year = books.OpenYear();
    return year ? year->Months : QStringList();
}

} // namespace

TALVkksivu::TALVkksivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    setObjectName(QStringLiteral("tsALVkk"));
    // By default the question is the shared two-button dialog. YearEndStep hands it to
    // WriteBalance as the question to ask before a typed balance is replaced.
    AskReplace = [this](const QStringList& lines) { return AskReplaceTyped(this, lines); };
    BuildPage();
    // Opening or closing a year changes the months themselves, so the list is rebuilt and the old
    // year's figures are dropped.
    connect(&books, &TAvoimetKirjat::YearOpened, this, [this] {
        FillMonthChoices();
        Drop();
    });
    connect(&books, &TAvoimetKirjat::YearClosed, this, [this] {
        FillMonthChoices();
        Drop();
    });
    // The balance stored by this page does not move the months; new dates do.
    connect(&books, &TAvoimetKirjat::FiscalYearChanged, this, [this] {
        // m_months is the list the combo was last filled from, so a change that leaves the months
        // as they were keeps the figures.
        if (m_books.YearOpen() && OpenMonths(m_books) != m_months) {
            FillMonthChoices();
            Drop();
        }
    });
    // A saved or deleted voucher, or a chart change, can alter the figures, so BooksChanged either
    // collects them again or drops them.
    for (auto signal : {&TAvoimetKirjat::VoucherSaved, &TAvoimetKirjat::VoucherDeleted})
        connect(&books, signal, this, &TALVkksivu::BooksChanged);
    connect(&books, &TAvoimetKirjat::ChartChanged, this, &TALVkksivu::BooksChanged);
    // Fills the list for a year that is already open when the page is made.
    FillMonthChoices();
}

TALVkksivu::~TALVkksivu() = default;

void TALVkksivu::BuildPage()
{
    auto* page = new QVBoxLayout(this);
    page->addWidget(BoldLabel(QStringLiteral("ARVONLISÄVERON TIEDOT"), this));
    // The progress bar shows only while figures are collected, in place of the panel.
    pBarALV = new QProgressBar(this);
    pBarALV->setObjectName(QStringLiteral("pBarALV"));
    pBarALV->setTextVisible(false);
    pBarALV->hide();
    page->addWidget(pBarALV);

    pnlALV = new QWidget(this);
    pnlALV->setObjectName(QStringLiteral("pnlALV"));
    // The month's statement and the return of a VAT period, each on its own tab.
    auto* tabs = new QVBoxLayout(pnlALV);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabALV = new QTabWidget(pnlALV);
    tabALV->setObjectName(QStringLiteral("tabALV"));
    tabs->addWidget(tabALV);
    auto* monthTab = new QWidget(tabALV);
    auto* panel = new QVBoxLayout(monthTab);
    tabALV->addTab(monthTab, QStringLiteral("Kuukausi-ilmoitus"));
    // The return tab shares the open books; CollectVatFigures rebuilds it and Drop empties it.
    grpALVilmoitus = new TALVilmoitusnakyma(m_books, tabALV);
    tabALV->addTab(grpALVilmoitus, QStringLiteral("Arvonlisäveroilmoitus"));
    page->addWidget(pnlALV, 1);

    auto* top = new QHBoxLayout;
    panel->addLayout(top);
    auto* left = new QVBoxLayout;
    top->addLayout(left);
    left->addWidget(new QLabel(QStringLiteral("Kohdekuukausi  kkvvvv"), pnlALV));
    cmbALVkk = new QComboBox(pnlALV);
    cmbALVkk->setObjectName(QStringLiteral("cmbALVkk"));
    cmbALVkk->setMaxVisibleItems(12);
    // A fixed-pitch font keeps the characters of the month choices lined up.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    cmbALVkk->setFont(courier);
    left->addWidget(cmbALVkk);
    left->addWidget(new QLabel(QStringLiteral("Vero kotimaan myynnistä\nverokannoittain"), pnlALV));
    grdALVmyynti = NewGrid("grdALVmyynti", 2, pnlALV);
    grdALVmyynti->horizontalHeader()->hide();
    grdALVmyynti->setColumnWidth(0, 170);
    grdALVmyynti->setColumnWidth(1, 90);
    // The width is the two columns plus the frame on both sides and 18 pixels more; the height
    // fits four rows.
    grdALVmyynti->setFixedWidth(170 + 90 + 2 * grdALVmyynti->frameWidth() + 18);
    grdALVmyynti->setFixedHeight(4 * grdALVmyynti->verticalHeader()->defaultSectionSize() + 4);
    grdALVmyynti->setItemDelegate(
        new TSolupiirto([this](QPainter& p, const QRect& r, int row,
                               int column) { grdALVmyyntiDrawCell(p, r, row, column); },
                        grdALVmyynti));
    left->addWidget(grdALVmyynti);
    left->addStretch(1);

    auto* figures = new QGridLayout;
    top->addSpacing(20);
    top->addLayout(figures);
    top->addStretch(1);
    lblVahALVkk = Amount("lblVahALVkk", pnlALV, true);
    lblNegALVkk = Amount("lblNegALVkk", pnlALV);
    lblPalALVkk = Amount("lblPalALVkk", pnlALV);
    lblMakALVkk = Amount("lblMakALVkk", pnlALV);
    lblNegALVsiirto = Amount("lblNegALVsiirto", pnlALV);
    const struct {
        const char* caption;
        QLabel* value;
    } rows[] = {{"Kohdekuukauden\nvähennettävä vero", lblVahALVkk},
                {"Edellisen kuukauden\nnegatiivinen vero", lblNegALVkk},
                {"Palautettu verotilille", lblPalALVkk},
                {"Maksettava vero (+)", lblMakALVkk},
                {"Seuraavalle kuukaudelle\nsiirrettävä negatiivinen\nvero (-)", lblNegALVsiirto}};
    int y = 0;
    // Only the deductible-tax row gets a bold caption, matching its bold value label.
    for (const auto& row : rows) {
        QLabel* caption = row.value == lblVahALVkk
                              ? BoldLabel(QString::fromUtf8(row.caption), pnlALV)
                              : new QLabel(QString::fromUtf8(row.caption), pnlALV);
        figures->addWidget(caption, y, 0);
        figures->addWidget(row.value, y++, 1);
    }
    // A stretch row below the five pairs keeps them at the top.
    figures->setRowStretch(y, 1);

    auto* box = new QGroupBox(QStringLiteral("Tilitykset valtiolle"), pnlALV);
    auto* boxLayout = new QVBoxLayout(box);
    auto* spans = new QHBoxLayout;
    spans->setSpacing(0);
    auto* debt = new QLabel(QStringLiteral("Alv-velan muodostuminen"), box);
    // "Alv-velan muodostuminen" spans five columns (390 pixels) and "Tilitykset" spans the next
    // three (234 pixels), matching the eight column captions below.
    debt->setFixedWidth(5 * kColumnWidth);
    debt->setAlignment(Qt::AlignCenter);
    auto* settlements = new QLabel(QStringLiteral("Tilitykset"), box);
    settlements->setFixedWidth(3 * kColumnWidth);
    settlements->setAlignment(Qt::AlignCenter);
    spans->addWidget(debt);
    spans->addWidget(settlements);
    spans->addStretch(1);
    boxLayout->addLayout(spans);
    grdALV = NewGrid("grdALV", TAlvlaskenta::Columns, box);
    grdALV->setHorizontalHeaderLabels(
        {QStringLiteral("kohde-kk"), QStringLiteral("myyntivero"), QStringLiteral("väh. vero"),
         QStringLiteral("ed. kk:n\nneg. alv"), QStringLiteral("maksettava"),
         QStringLiteral("suoritus"), QStringLiteral("palautus"), QStringLiteral("erä-kk")});
    // Fixed columns keep the span captions aligned over them.
    grdALV->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < TAlvlaskenta::Columns; ++c)
        grdALV->setColumnWidth(c, kColumnWidth);
    grdALV->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The vertical scroll bar is always shown, so the grid's fixed width (columns, frames and 18
    // more pixels) holds whether or not the rows overflow.
    grdALV->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grdALV->setFixedWidth(TAlvlaskenta::Columns * kColumnWidth + 2 * grdALV->frameWidth() + 18);
    grdALV->setItemDelegate(
        new TSolupiirto([this](QPainter& p, const QRect& r, int row,
                               int column) { grdALVDrawCell(p, r, row, column); },
                        grdALV));
    boxLayout->addWidget(grdALV, 1);
    panel->addWidget(box, 1);

    lblALVkkMsg = BoldLabel(QString(), this);
    lblALVkkMsg->setObjectName(QStringLiteral("lblALVkkMsg"));
    page->addWidget(lblALVkkMsg);

    // activated fires only on a user choice, so the code's own setCurrentIndex(-1) calls never
    // open a statement.
    connect(cmbALVkk, &QComboBox::activated, this, &TALVkksivu::cmbALVkkChange);
}

QWidget* TALVkksivu::FirstField() const
{
    return cmbALVkk;
}

void TALVkksivu::ShowMessage(const QString& text, bool error)
{
    ShowPageMessage(text, lblALVkkMsg, error ? PageMessageRed : PageMessageGreen);
}

void TALVkksivu::FillMonthChoices()
{
    const QSignalBlocker blocker(cmbALVkk);
    cmbALVkk->clear();
    // The list used to fill the combo is kept for the comparison in the FiscalYearChanged handler.
    m_months = OpenMonths(m_books);
    for (const QString& month : std::as_const(m_months))
        cmbALVkk->addItem(TAlvlaskenta::MonthChoice(month));
    // No month is chosen until the user picks one, so no statement is shown and no year-end
    // balance is written on its own.
    cmbALVkk->setCurrentIndex(-1);
}

// ---- Building ------------------------------------------------------------------------------

void TALVkksivu::MenuItemChosen(int number)
{
    // Number is this page's own menu item; other items are ignored.
    if (number == Number)
        CollectVatFigures();
}

void TALVkksivu::CollectVatFigures()
{
    // With no open year nothing is collected and the page stays as it is.
    if (!m_books.YearOpen())
        return;
    const THeadersOffWhile headersOff(m_window);
    const TTiimalasi hourglass;
    // During collection the panel is hidden behind the progress bar; both are swapped back at the
    // end, since the errors below are caught.
    pnlALV->hide();
    pBarALV->show();
    ShowMessage(TAlvlaskenta::CollectingMessage);
    // The month statement and the month choice are cleared, as they came from figures that are
    // about to be replaced.
    ClearStatement();
    {
        const QSignalBlocker blocker(cmbALVkk);
        cmbALVkk->setCurrentIndex(-1);
    }
    // A fresh calculation for the current practitioner and year replaces any earlier one.
    m_vat = std::make_unique<TAlvlaskenta>(m_books.CurrentPractitioner(), m_books.CurrentYear());
    m_failure.clear();
    try {
        // Progress goes straight to the main window as channel, count and text.
        m_vat->CollectVatFigures(m_books, [this](int channel, int count, const QString& text) {
            m_window.ReportProgress(channel, count, text);
        });
    } catch (const EPelmaroError& error) {
        // Both kinds of failure are caught and kept as text. The grid still shows whatever m_vat
        // holds, and YearEndStep refuses to store a balance while m_failure is set.
        m_failure = error.Text();
    } catch (const std::exception& error) {
        m_failure = QString::fromLocal8Bit(error.what());
    }
    ShowGrid();
    // Rakenna rebuilds the return tab from the same books, so it matches the new figures.
    grpALVilmoitus->Rakenna();
    // The page shows what was built; a stop is not hidden, or a partial year-end balance
    // could be taken for the whole one.
    if (m_failure.isEmpty())
        ShowMessage(QString());
    else
        ShowMessage(QStringLiteral("ALV-tapahtumien kokoaminen keskeytyi: ") + m_failure, true);
    pBarALV->hide();
    pnlALV->show();
}

void TALVkksivu::ShowGrid()
{
    const std::vector<TAlvlaskenta::TRivi>& rows =
        m_vat ? m_vat->Grid : std::vector<TAlvlaskenta::TRivi>();
    // Contents are cleared before the row count is set, so no old item stays in a reused row.
    grdALV->clearContents();
    grdALV->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < TAlvlaskenta::Columns; ++c)
            SetCell(grdALV, r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
}

void TALVkksivu::ClearStatement()
{
    // Empties the five statement figures and the sales grid; the settlement grid is left alone.
    for (QLabel* label : {lblVahALVkk, lblNegALVkk, lblPalALVkk, lblMakALVkk, lblNegALVsiirto})
        label->clear();
    grdALVmyynti->clearContents();
    grdALVmyynti->setRowCount(0);
}

// The figures no longer match the books: collected again while shown, else dropped until
// the page is entered, so that no month is shown (or stored) from old figures.
void TALVkksivu::BooksChanged()
{
    if (isVisible() && m_vat)
        CollectVatFigures();
    else
        Drop();
}

void TALVkksivu::Drop()
{
    // Forgets the figures and the failure, empties the statement, the settlement grid and the
    // return tab, and unselects the month. Nothing shows again until CollectVatFigures runs.
    m_vat.reset();
    m_failure.clear();
    ClearStatement();
    ShowGrid();
    grpALVilmoitus->Tyhjenna();
    ShowMessage(QString());
    const QSignalBlocker blocker(cmbALVkk);
    cmbALVkk->setCurrentIndex(-1);
}

// ---- The statement of a month --------------------------------------------------------------

void TALVkksivu::cmbALVkkChange()
{
    // Without figures, choosing a month does nothing.
    if (!m_vat)
        return;
    // A collection-failure message stays in place; otherwise the message line is cleared.
    if (m_failure.isEmpty())
        ShowMessage(QString());
    TAlvKuukausi month;
    // MonthStatement fills month for the chosen index and returns false when there is none,
    // leaving the page as it was.
    if (!m_vat->MonthStatement(cmbALVkk->currentIndex(), month))
        return;
    grdALVmyynti->clearContents();
    grdALVmyynti->setRowCount(static_cast<int>(month.SalesRows.size()));
    for (int r = 0; r < static_cast<int>(month.SalesRows.size()); ++r) {
        SetCell(grdALVmyynti, r, 0, month.SalesRows[static_cast<size_t>(r)].first);
        SetCell(grdALVmyynti, r, 1, month.SalesRows[static_cast<size_t>(r)].second);
    }
    lblVahALVkk->setText(month.Deductible);
    lblPalALVkk->setText(month.Refunded);
    lblNegALVkk->setText(month.PreviousNegative);
    // The payable figure is bold only when the statement says so.
    QFont font = lblMakALVkk->font();
    font.setBold(month.PayableBold);
    lblMakALVkk->setFont(font);
    lblMakALVkk->setText(month.Payable);
    lblNegALVsiirto->setText(month.CarriedOn);
    // Only a statement flagged as the last month stores the year-end balance, computed from its
    // net.
    if (month.LastMonth)
        YearEndStep(month.Net);
}

void TALVkksivu::YearEndStep(TSentit net)
{
    // Figures from a stopped collection are never stored, since they may be partial.
    if (!m_failure.isEmpty()) {
        ShowMessage(QStringLiteral("Kaikkia ALV-tapahtumia ei saatu koottua; tilikauden lopun "
                                   "ALV-tilannetta ei päivitetty."),
                    true);
        return;
    }
    // The balance is in cents, and Extended(balance) / 100 turns it into euros before formatting;
    // for example, 12345 cents becomes 123.45.
    const TSentit balance = TAlvlaskenta::YearEndBalance(net);
    // The fiscal year page shows the stored balance in its own field.
    switch (TLoppusaldot::WriteBalance(m_books, QStringLiteral("alv"),
                                       TApufunktiot::FormatMoney(Extended(balance) / 100),
                                       AskReplace)) {
    // The user chose to keep the hand-typed balance, so nothing was written.
    case TLoppusaldot::TTulos::KeptTyped:
        ShowMessage(QStringLiteral("Tilikauden lopun ALV-tilanne jätettiin käsin syötetyksi."));
        break;
    case TLoppusaldot::TTulos::Locked:
        ShowMessage(TAlvlaskenta::LockedMessage, true);
        break;
    case TLoppusaldot::TTulos::Written:
        ShowMessage(TAlvlaskenta::StoredMessage);
        break;
    }
}

// ---- Painting ------------------------------------------------------------------------------

void TALVkksivu::grdALVDrawCell(QPainter& painter, const QRect& rect, int row, int column)
{
    // With no figures an empty static grid is passed, so AlvSolunTyyli sees no rows.
    static const std::vector<TAlvlaskenta::TRivi> none;
    const TAlvSoluTyyli style = AlvSolunTyyli(m_vat ? m_vat->Grid : none, row, column);
    // Only cells the style marks get a white background; the rest take the palette's button
    // colour.
    painter.fillRect(rect, style.WhiteBack ? QColor(Qt::white) : palette().color(QPalette::Button));
    // Grey takes precedence over red, and red over green; otherwise the text is black.
    painter.setPen(style.Grey    ? kGrey
                   : style.Red   ? kRed
                   : style.Green ? kGreen
                                 : QColor(Qt::black));
    painter.setFont(grdALV->font());
    const QString text = CellText(grdALV, row, column);
    const int width = painter.fontMetrics().horizontalAdvance(text);
    // The text is right-aligned by hand: it ends kRightMargin pixels left of the cell's right
    // edge. For example, a 78-pixel cell at x 0 with text 40 wide is drawn from 28 to 68.
    painter.drawText(
        QRect(rect.left() + rect.width() - width - kRightMargin, rect.top(), width, rect.height()),
        Qt::AlignLeft | Qt::AlignVCenter, text);
}

void TALVkksivu::grdALVmyyntiDrawCell(QPainter& painter, const QRect& rect, int row, int column)
{
    // Sales cells are drawn in black on the button colour; column 1 is right-aligned, and column 0
    // is left-aligned with a 2-pixel inset.
    painter.fillRect(rect, palette().color(QPalette::Button));
    painter.setPen(Qt::black);
    painter.setFont(grdALVmyynti->font());
    painter.drawText(rect.adjusted(2, 0, 0, 0),
                     (column == 1 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                     CellText(grdALVmyynti, row, column));
}
