/*
 * Shows the open year's vouchers in a read-only table over TTositelistaMalli, whose rows
 * TTositelistaLogiikka builds from the vouchers and the chart that the TTositelistaLahteet
 * callbacks return. A search panel is laid over the grid's right edge, and the header controls
 * (the show box, the search button and four step arrows) are built without a parent for the page
 * to place. Book signals refill the list or change the saved voucher's rows; while the panel is
 * hidden, the wanted top row waits in m_pendingTop until showEvent. Grid rows count the header as
 * row 0, so model row i is grid row i + 1, and TopRow, RowCount, SelectedListRow and the Cell
 * methods all use that count; -999 as a row asks for the end of the list.
 */
#include "tositelista.h"

#include "tositelistamalli.h"

#include "core/avoimetkirjat.h"
#include "core/kuitit.h"
#include "core/nayttoasetukset.h"
#include "core/tositteet.h"
#include "widgets/boldlabel.h"
#include "widgets/tiimalasi.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

const QColor kSearchPanelColour(218, 218, 218);
constexpr int kSearchPanelWidth = 250;
// Design widths of the visible columns, widened to what the font needs for their longest
// usual text (and the bold header).
constexpr int kColumnWidths[] = {66, 62, 33, 242, 62, 277};
// The samples pair by index with kColumnWidths, and the loop in BuildGrid reads six of each, so
// both arrays must keep six entries in the model's column order.
const char* const kColumnSamples[] = {"99999",      "30.12.2025",
                                      "99999",      "Käyttöomaisuuden lisäykset",
                                      "9999999,99", "Lasku 1420 Väisänen Tmi, palvelut"};

bool IsRightPress(QEvent* event)
{
    // Only a press of the right button counts; releases and other buttons pass through.
    return event->type() == QEvent::MouseButtonPress &&
           static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

} // namespace

TTositelistaLahteet TTositelistaLahteet::Of(const TAvoimetKirjat& books,
                                            const TNayttoasetukset& settings)
{
    // The callbacks keep references to books and settings, so the sources must not outlive them;
    // Chart gives null while no chart is loaded, and ReceiptVouchers gives an empty set while no
    // year is open, otherwise building a new TKuitit on each call.
    TTositelistaLahteet sources;
    sources.Vouchers = [&books] { return books.VoucherList(); };
    sources.Chart = [&books] {
        return books.ChartLoaded() ? books.Chart() : std::shared_ptr<const TTilikarttaArvot>();
    };
    sources.KindColour = [&settings](int kind) { return settings.KindColour(kind); };
    sources.ReceiptVouchers = [&books] {
        if (!books.YearOpen())
            return std::set<int>();
        return TKuitit(books.DataRoot(), books.CurrentPractitioner(), books.CurrentYear())
            .Vouchers();
    };
    return sources;
}

void TTositelista::FollowBooks(TAvoimetKirjat& books)
{
    // A newly opened year is shown from its end.
    connect(&books, &TAvoimetKirjat::YearOpened, this, [this] { FillWhenShown(-999); });
    connect(&books, &TAvoimetKirjat::YearClosed, this, &TTositelista::ClearVoucherList);
    connect(&books, &TAvoimetKirjat::VoucherSaved, this, &TTositelista::VoucherSaved);
    connect(&books, &TAvoimetKirjat::VoucherDeleted, this, &TTositelista::VoucherDeleted);
    // Account names come from the chart: a changed chart shows at the same place.
    connect(&books, &TAvoimetKirjat::ChartChanged, this, [this] { FillWhenShown(TopRow()); });
}

void TTositelista::FillWhenShown(int topRow)
{
    // A visible list fills at once and drops any pending request.
    if (isVisible()) {
        m_pendingTop.reset();
        FillVoucherList(topRow);
        return;
    }
    // The rows of what was open before are not shown again.
    if (!m_pendingTop)
        ClearVoucherList();
    // An end request (-999) already pending wins over later rows: opening a year while hidden and
    // then changing the chart with the top at 5 still fills from the end.
    m_pendingTop = m_pendingTop && *m_pendingTop == -999 ? -999 : topRow;
}

void TTositelista::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only a fill that was put off while hidden is done here, after the base class has shown the
    // widget.
    if (!m_pendingTop)
        return;
    const int top = *m_pendingTop;
    m_pendingTop.reset();
    FillVoucherList(top);
}

// A hidden list is not refilled: that is what hiding it is for. A shown one changes the
// saved voucher's rows only, where that gives the same rows as a fill.
void TTositelista::VoucherSaved(int number)
{
    // Nothing happens while the show box is off or while a put-off fill is still pending; that
    // fill will include this voucher anyway.
    if (!ListShown() || m_pendingTop)
        return;
    if (!ChangeSavedVoucher(number))
        FillVoucherList(TopRow());
    const TTositteet* vouchers = m_sources.Vouchers ? m_sources.Vouchers() : nullptr;
    // Saving the last voucher scrolls to the end so the new voucher is in sight.
    if (vouchers && number == vouchers->LastVoucherNumber())
        ScrollVoucherList(-999);
}

bool TTositelista::ChangeSavedVoucher(int number)
{
    TTositteet* vouchers = m_sources.Vouchers ? m_sources.Vouchers() : nullptr;
    const std::shared_ptr<const TTilikarttaArvot> chart =
        m_sources.Chart ? m_sources.Chart() : nullptr;
    // Returning false makes the caller fill the whole list instead.
    if (!vouchers || !chart)
        return false;
    std::optional<TTositelistaMuutos> change =
        TTositelistaLogiikka::SavedVoucher(m_model->Rows(), *vouchers, *chart, number);
    if (!change)
        return false;
    // The top row is read before the rows change so RowsChanged can put the view back at the same
    // place.
    const int top = TopRow();
    m_model->ChangeRows(std::move(*change));
    RowsChanged(top);
    return true;
}

void TTositelista::VoucherDeleted(int number)
{
    // The voucher before the deleted one is looked up in the current rows, before the fill
    // replaces them, and the refill starts at that row.
    if (ListShown() && !m_pendingTop)
        FillVoucherList(FindVoucherRow(QString::number(number - 1)));
}

void TTositelista::ClearVoucherList()
{
    // A put-off fill is dropped along with the rows, and the search results are redone over the
    // empty list.
    m_pendingTop.reset();
    m_model->SetRows({});
    SelectedListRow = 0;
    edtTositehakuChange();
}

TTositelista::TTositelista(TTositelistaLahteet sources, QWidget* parent)
    : QWidget(parent), m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("pnlTositelista"));
    BuildGrid();
    BuildSearchPanel();
    BuildHeaderControls();
}

TTositelista::~TTositelista()
{
    // The header controls belong to the page once it has placed them.
    if (m_header && !m_header->parent())
        delete m_header.data();
}

void TTositelista::BuildGrid()
{
    m_model = new TTositelistaMalli(this);
    m_model->SetReceiptSource(m_sources.ReceiptVouchers);
    // Without a colour source every voucher kind is drawn in grey.
    m_model->KindColour = [this](int kind) {
        return m_sources.KindColour ? m_sources.KindColour(kind) : QColor(128, 128, 128);
    };

    grdTositteet = new QTableView(this);
    grdTositteet->setObjectName(QStringLiteral("grdTositteet"));
    grdTositteet->setModel(m_model);
    grdTositteet->setToolTip(QStringLiteral("Tositteen valinta hiiren vasemmalla painikkeella - "
                                            "oikealla painikkeella aukeaa hakuikkuna. "));
    grdTositteet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTositteet->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTositteet->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTositteet->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grdTositteet->setWordWrap(false);
    grdTositteet->setTabKeyNavigation(false);
    QPalette colours = grdTositteet->palette();
    // The cells use the palette's button colour as their background.
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    grdTositteet->setPalette(colours);

    // Fixed row heights keep a year of many thousand rows as cheap as a short one.
    QHeaderView* rowsHeader = grdTositteet->verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    // A 13-pixel font gives rows of 16 pixels; the height never goes below 15.
    const int rowHeight = std::max(15, grdTositteet->fontMetrics().height() + 3);
    rowsHeader->setMinimumSectionSize(rowHeight);
    rowsHeader->setDefaultSectionSize(rowHeight);
    QHeaderView* columns = grdTositteet->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setHighlightSections(false);
    QFont headerFont = grdTositteet->font();
    headerFont.setBold(true);
    const QFontMetrics text = grdTositteet->fontMetrics();
    const QFontMetrics header(headerFont);
    for (int c = 0; c < 6; ++c) {
        const int needed =
            std::max(text.horizontalAdvance(QString::fromUtf8(kColumnSamples[c])),
                     header.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()));
        // Each column gets the larger of its design width and its sample or bold header text plus
        // 16 pixels of padding: a sample of 70 pixels in the first column gives max(66, 86) = 86.
        grdTositteet->setColumnWidth(c, std::max(kColumnWidths[c], needed + 16));
    }
    columns->setStretchLastSection(true);
    grdTositteet->setColumnHidden(TTositelistaMalli::ColVoucher, true);
    grdTositteet->setColumnHidden(TTositelistaMalli::ColBand, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdTositteet);

    // The model row becomes a grid row: model row 0 is stored as SelectedListRow 1.
    connect(grdTositteet->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    grdTositteetSelectCell(current.row() + 1);
            });
    connect(grdTositteet, &QTableView::clicked, this, &TTositelista::grdTositteetClick);
    // Right presses on the cells are caught in eventFilter and open the search panel instead of
    // selecting a row.
    grdTositteet->viewport()->installEventFilter(this);
}

void TTositelista::BuildSearchPanel()
{
    // The panel is a child of the list but not part of its layout; LayOutSearchPanel places it
    // over the grid, and it starts hidden.
    pnlTositehaku = new QWidget(this);
    pnlTositehaku->setObjectName(QStringLiteral("pnlTositehaku"));
    pnlTositehaku->setAutoFillBackground(true);
    QPalette colours = pnlTositehaku->palette();
    colours.setColor(QPalette::Window, kSearchPanelColour);
    pnlTositehaku->setPalette(colours);

    edtTositehaku = new QLineEdit(pnlTositehaku);
    edtTositehaku->setObjectName(QStringLiteral("edtTositehaku"));
    edtTositehaku->setToolTip(QStringLiteral("Kirjoita tähän etsittävä teksti"));
    lblTositehakuesiintymat =
        new QLabel(QStringLiteral("Teksti esiintyy 0 tositteen selitteissä"), pnlTositehaku);
    lblTositehakuesiintymat->setObjectName(QStringLiteral("lblTositehakuesiintymat"));
    lbxTositehaku = new QListWidget(pnlTositehaku);
    lbxTositehaku->setObjectName(QStringLiteral("lbxTositehaku"));
    lbxTositehaku->setUniformItemSizes(true);
    cmdSuljeTositehaku = new QPushButton(QStringLiteral("Sulje ikkuna"), pnlTositehaku);
    cmdSuljeTositehaku->setObjectName(QStringLiteral("cmdSuljeTositehaku"));

    auto* layout = new QVBoxLayout(pnlTositehaku);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    layout->addWidget(
        BoldLabel(QStringLiteral("Tositteen haku selitteen perusteella"), pnlTositehaku));
    layout->addWidget(edtTositehaku);
    layout->addWidget(lblTositehakuesiintymat);
    layout->addWidget(BoldLabel(QStringLiteral("Tositteet"), pnlTositehaku));
    layout->addWidget(lbxTositehaku, 1);
    layout->addWidget(cmdSuljeTositehaku, 0, Qt::AlignRight);
    pnlTositehaku->hide();

    connect(edtTositehaku, &QLineEdit::textChanged, this, &TTositelista::edtTositehakuChange);
    // A click and an activation (Enter or a double click) both choose the voucher on that line.
    connect(lbxTositehaku, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbxTositehakuClick(lbxTositehaku->row(item)); });
    connect(lbxTositehaku, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { lbxTositehakuClick(lbxTositehaku->row(item)); });
    connect(cmdSuljeTositehaku, &QPushButton::clicked, this,
            &TTositelista::cmdSuljeTositehakuClick);
}

void TTositelista::BuildHeaderControls()
{
    // The controls have no parent yet; the page places them, but they still act on this list.
    m_header = new QWidget;
    m_header->setObjectName(QStringLiteral("pnlTositelistaOhjaimet"));
    auto* layout = new QHBoxLayout(m_header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    cbxNaytaTositteet = new QCheckBox(QStringLiteral("Näytä"), m_header);
    cbxNaytaTositteet->setObjectName(QStringLiteral("cbxNaytaTositteet"));
    cbxNaytaTositteet->setToolTip(
        QStringLiteral("Tositeluettelon piilottaminen nopeuttaa päivitystä"));
    cbxNaytaTositteet->setChecked(true);
    connect(cbxNaytaTositteet, &QCheckBox::clicked, this, &TTositelista::cbxNaytaTositteetClick);
    layout->addWidget(cbxNaytaTositteet);

    cmdAvaaTositehaku = new QPushButton(QStringLiteral("Haku"), m_header);
    cmdAvaaTositehaku->setObjectName(QStringLiteral("cmdAvaaTositehaku"));
    cmdAvaaTositehaku->setToolTip(
        QStringLiteral("Tositteen haku selitteen perusteella - avaa/sulje ikkuna"));
    // The search button's right press is caught in eventFilter and toggles the panel like a left
    // click.
    cmdAvaaTositehaku->installEventFilter(this);
    connect(cmdAvaaTositehaku, &QPushButton::clicked, this, &TTositelista::cmdAvaaTositehakuClick);
    layout->addSpacing(8);
    layout->addWidget(cmdAvaaTositehaku);
    layout->addSpacing(8);

    struct Arrow {
        QPushButton** button;
        const char* name;
        const char* hint;
        QStyle::StandardPixmap icon;
        int tag;
    };
    const Arrow arrows[] = {
        {&cmdFirst, "cmdFirst", "Hae ensimmäinen tosite", QStyle::SP_MediaSkipBackward, StepFirst},
        {&cmdPrev, "cmdPrev", "Hae edellinen tosite", QStyle::SP_MediaSeekBackward, StepPrevious},
        {&cmdNext, "cmdNext", "Hae seuraava tosite", QStyle::SP_MediaSeekForward, StepNext},
        {&cmdLast, "cmdLast", "Hae viimeinen tosite", QStyle::SP_MediaSkipForward, StepLast},
    };
    for (const Arrow& arrow : arrows) {
        auto* button = new QPushButton(m_header);
        button->setObjectName(QLatin1String(arrow.name));
        button->setToolTip(QString::fromUtf8(arrow.hint));
        button->setIcon(style()->standardIcon(arrow.icon));
        button->setProperty("tag", arrow.tag);
        // The arrows take no focus, so stepping leaves the keyboard where it was, such as in the
        // number field.
        button->setFocusPolicy(Qt::NoFocus);
        const int tag = arrow.tag;
        connect(button, &QPushButton::clicked, this, [this, tag] { cmdNuoletClick(tag); });
        layout->addWidget(button);
        *arrow.button = button;
    }
}

void TTositelista::SetNumberField(QLineEdit* field)
{
    // The field may stay null; clicks and arrows then work without reading, clearing or focusing
    // it.
    m_numberField = field;
}

// ---- Filling and scrolling ---------------------------------------------------------------

void TTositelista::SetReceiptCount(int voucher, int count)
{
    // Only whether the voucher has any receipts is kept, not the count.
    m_model->SetHasReceipts(voucher, count > 0);
}

void TTositelista::FillVoucherList(int topRow)
{
    TTositteet* vouchers = m_sources.Vouchers ? m_sources.Vouchers() : nullptr;
    const std::shared_ptr<const TTilikarttaArvot> chart =
        m_sources.Chart ? m_sources.Chart() : nullptr;
    // Without vouchers or a chart the list is left as it is.
    if (!vouchers || !chart)
        return;
    TTiimalasi wait;
    // Built apart first: a failing account lookup leaves the list as it was.
    TTositelistaRivit rows = TTositelistaLogiikka::Build(*vouchers, *chart);
    // The model takes the new rows whole, and RowsChanged then repositions the view.
    m_model->SetRows(std::move(rows));
    RowsChanged(topRow);
}

void TTositelista::RowsChanged(int topRow)
{
    // Selection goes back to grid row 0, the header, which stands for no voucher.
    SelectedListRow = 0;
    grdTositteet->doItemsLayout(); // the scroll range now fits the new rows
    ScrollVoucherList(topRow);
    // The search results are redone because the rows they came from have changed.
    edtTositehakuChange();
    LayOutSearchPanel(); // the scroll bar may have come or gone
}

void TTositelista::ScrollVoucherList(int row)
{
    const int rowHeight = grdTositteet->verticalHeader()->defaultSectionSize();
    // A 300-pixel viewport with 16-pixel rows holds 18 whole rows.
    const int visibleRows = grdTositteet->viewport()->height() / std::max(rowHeight, 1);
    const int top = TTositelistaLogiikka::TopRowFor(row, RowCount(), visibleRows);
    // A top of 0 leaves the scroll position as it is; otherwise the scroll value is top - 1
    // because TopRow adds 1 to it, and the end request (-999) scrolls to the bottom.
    if (row == -999 && top > 0)
        grdTositteet->scrollToBottom();
    else if (top > 0)
        grdTositteet->verticalScrollBar()->setValue(top - 1);
}

int TTositelista::FindVoucherRow(const QString& number) const
{
    return TTositelistaLogiikka::FindVoucherRow(m_model->Rows(), number, TopRow());
}

int TTositelista::TopRow() const
{
    // The top visible row is counted from 1: a scroll value of 0 gives row 1.
    return grdTositteet->verticalScrollBar()->value() + 1;
}

bool TTositelista::ListShown() const
{
    // The show box decides this, not whether the widget is visible on screen.
    return cbxNaytaTositteet->isChecked();
}

int TTositelista::RowCount() const
{
    // The header counts as a row: 10 model rows give 11.
    return m_model->rowCount() + 1;
}

QString TTositelista::Cell(int gridRow, int column) const
{
    return m_model->Cell(gridRow, column);
}

QColor TTositelista::CellColour(int gridRow, int column) const
{
    // Grid row 0 asks the header's colour and other rows ask model row gridRow - 1; a role with no
    // data gives an invalid colour.
    const QVariant colour = gridRow == 0
                                ? m_model->headerData(column, Qt::Horizontal, Qt::ForegroundRole)
                                : m_model->index(gridRow - 1, column).data(Qt::ForegroundRole);
    return colour.value<QColor>();
}

QColor TTositelista::CellBackground(int gridRow, int column) const
{
    if (gridRow == 0)
        return grdTositteet->horizontalHeader()->palette().color(QPalette::Button);
    return m_model->index(gridRow - 1, column).data(Qt::BackgroundRole).value<QColor>();
}

// ---- Picking -----------------------------------------------------------------------------

void TTositelista::grdTositteetSelectCell(int gridRow)
{
    SelectedListRow = gridRow;
}

void TTositelista::grdTositteetClick()
{
    // SelectedListRow comes from currentRowChanged; a row with no voucher number clears the number
    // field instead of choosing anything.
    const QString number = TTositelistaLogiikka::VoucherAtRow(m_model->Rows(), SelectedListRow);
    if (number.isEmpty()) {
        if (m_numberField)
            m_numberField->clear();
        return;
    }
    emit VoucherChosen(number.toInt());
    if (m_numberField)
        m_numberField->setFocus();
}

void TTositelista::grdTositteetMouseDown()
{
    // A right press on the grid always opens the panel; it does not toggle it.
    OpenSearchPanel();
}

// ---- Search ------------------------------------------------------------------------------

void TTositelista::OpenSearchPanel()
{
    // The panel is placed before it is shown because the grid may have resized while the panel was
    // hidden, and it is raised above the grid.
    LayOutSearchPanel();
    pnlTositehaku->show();
    pnlTositehaku->raise();
    edtTositehaku->setFocus();
}

void TTositelista::cmdAvaaTositehakuClick()
{
    // The search button opens the panel when it is hidden and hides it otherwise.
    if (pnlTositehaku->isHidden())
        OpenSearchPanel();
    else
        pnlTositehaku->hide();
}

void TTositelista::cmdSuljeTositehakuClick()
{
    pnlTositehaku->hide();
}

void TTositelista::edtTositehakuChange()
{
    // The list and the count are recomputed from the model's current rows on every change of the
    // text.
    const QStringList found = TTositelistaLogiikka::Search(m_model->Rows(), edtTositehaku->text());
    lbxTositehaku->clear();
    lbxTositehaku->addItems(found);
    lblTositehakuesiintymat->setText(TTositelistaLogiikka::CountText(found.size()));
}

void TTositelista::lbxTositehakuClick(int line)
{
    // An out-of-range line is ignored; the line's text, trimmed, is the voucher number that is
    // chosen and then scrolled into the list.
    if (line < 0 || line >= lbxTositehaku->count())
        return;
    const QString number = lbxTositehaku->item(line)->text().trimmed();
    emit VoucherChosen(number.toInt());
    ScrollVoucherList(FindVoucherRow(number));
}

void TTositelista::LayOutSearchPanel()
{
    // Against the grid's right edge, clear of its scroll bar.
    const QRect grid = grdTositteet->geometry();
    const QScrollBar* bar = grdTositteet->verticalScrollBar();
    const int barWidth = bar->isVisible() ? bar->width() : 0;
    const int wanted = std::max(kSearchPanelWidth, pnlTositehaku->sizeHint().width());
    // With the grid at x 0 and 600 wide, a 16-pixel scroll bar and a wanted width of 250, the
    // panel is 250 wide at x 334; with a grid only 200 wide it shrinks to 184 at x 0.
    const int width = std::min(wanted, std::max(grid.width() - barWidth, 0));
    pnlTositehaku->setGeometry(grid.right() + 1 - barWidth - width, grid.top(), width,
                               grid.height());
}

// ---- Showing and hiding the list ---------------------------------------------------------

void TTositelista::cbxNaytaTositteetClick()
{
    // Checking the box refills the list, because saves and deletes made while it was off were
    // skipped; unchecking only hides it.
    SetListVisible(cbxNaytaTositteet->isChecked());
    if (cbxNaytaTositteet->isChecked())
        FillVoucherList(TopRow());
}

void TTositelista::SetListVisible(bool shown)
{
    auto* splitter = qobject_cast<QSplitter*>(parentWidget());
    // Outside a splitter, the list is simply shown or hidden.
    if (!splitter) {
        setVisible(shown);
        return;
    }
    for (int i = 1; i < splitter->count(); ++i)
        splitter->handle(i)->setEnabled(shown);
    const int at = splitter->indexOf(this);
    QList<int> sizes = splitter->sizes();
    int total = 0;
    for (int size : sizes)
        total += size;
    // The list gets back its last height, capped at the splitter's total: with sizes [300, 200]
    // and the list second, hiding gives [500, 0] and showing with ListPanelHeight 200 gives [300,
    // 200] again.
    const int mine = shown ? std::min(ListPanelHeight, total) : 0;
    // The pane below (or above) takes what the list gives up or gets back.
    const int other = at + 1 < sizes.size() ? at + 1 : at - 1;
    if (other >= 0)
        sizes[other] = std::max(sizes[other] + sizes[at] - mine, 0);
    sizes[at] = mine;
    // Collapsing must be allowed, or the splitter would not accept a size of 0 for the list.
    splitter->setCollapsible(at, true);
    splitter->setSizes(sizes);
}

void TTositelista::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The last height above zero is kept so that showing the list again restores it.
    if (height() > 0)
        ListPanelHeight = height();
    LayOutSearchPanel();
}

bool TTositelista::eventFilter(QObject* watched, QEvent* event)
{
    // Right presses are consumed, so the grid does not select a row and the button does not react
    // to them in any other way.
    if (IsRightPress(event)) {
        if (watched == grdTositteet->viewport()) {
            grdTositteetMouseDown();
            return true;
        }
        if (watched == cmdAvaaTositehaku) {
            cmdAvaaTositehakuClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Stepping through the vouchers ---------------------------------------------------------

void TTositelista::cmdNuoletClick(int tag)
{
    // An empty last voucher is dropped before stepping.
    if (TTositteet* vouchers = m_sources.Vouchers ? m_sources.Vouchers() : nullptr)
        vouchers->DropEmptyLastVoucher();
    GoToVoucher(tag);
}

void TTositelista::GoToVoucher(int direction)
{
    TTositteet* vouchers = m_sources.Vouchers ? m_sources.Vouchers() : nullptr;
    if (!vouchers)
        return;
    const QString field = m_numberField ? m_numberField->text() : QString();
    // The target number comes from the number field's text and the year's first and last voucher
    // numbers, and it is always emitted once vouchers exist.
    emit VoucherChosen(TTositelistaLogiikka::GoToVoucher(
        direction, field, vouchers->FirstVoucherNumber(), vouchers->LastVoucherNumber()));
}
