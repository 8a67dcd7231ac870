/*
 * Shows the current practitioner's fixed asset register in a read-only grid with the chosen row's
 * details beneath. LoadFixedAssetList fills the grid when menu item 8 is chosen or the
 * practitioner changes while the page is visible. Choosing a row copies its cells into the detail
 * labels, and removal is enabled only when the row has an id. Removal confirms through Confirm,
 * erases the record with that id and reloads. Printing hands the grid's cells, through GridRows,
 * to the report form.
 */
#include "kayttoomaisuussivu.h"

#include "core/avoimetkirjat.h"
#include "core/kayttoomaisuus.h"
#include "core/pm3error.h"
#include "reports/formkayttoomaisuus.h"
#include "widgets/boldlabel.h"
#include "widgets/poistodlg.h"
#include "widgets/tiimalasi.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
// The grid starts with this many rows; the first load sets the real count.
constexpr int kInitialRows = 99; // data rows under the header row
// Indexed by the Column values ColDate to ColId, 0 to 4, so its order must match theirs.
constexpr int kWidths[] = {80, 60, 330, 90, 110};
} // namespace

TKayttoomaisuussivu::TKayttoomaisuussivu(TAvoimetKirjat& books, QWidget* parent)
    : QWidget(parent), m_books(books)
{
    setObjectName(QStringLiteral("tsKayttoomaisuus"));
    // The default runs the dialog modally; replacing it lets a caller answer without a window.
    Confirm = [](TfrmPoistoDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
    PreviewWanted = [] { return true; };
    BuildPage();
    // Another practitioner's register must not stay on the page.
    connect(&m_books, &TAvoimetKirjat::PractitionerSelected, this, [this] {
        // A hidden page is not reloaded here; choosing its menu item reloads it.
        if (isVisible())
            LoadFixedAssetList();
    });
}

void TKayttoomaisuussivu::BuildPage()
{
    auto* page = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(BoldLabel(QStringLiteral("Käyttöomaisuus"), this));
    top->addStretch(1);
    cmdPrintKayttoomaisuus = new QPushButton(QStringLiteral("Tulosta"), this);
    cmdPrintKayttoomaisuus->setObjectName(QStringLiteral("cmdPrintKayttoomaisuus"));
    cmdPrintKayttoomaisuus->setToolTip(QStringLiteral("Tulosta käyttöomaisuus kirjoittimelle"));
    top->addWidget(cmdPrintKayttoomaisuus);
    page->addLayout(top);

    grdKayttoomaisuus = new QTableWidget(kInitialRows, 5, this);
    grdKayttoomaisuus->setObjectName(QStringLiteral("grdKayttoomaisuus"));
    grdKayttoomaisuus->setHorizontalHeaderLabels({QStringLiteral("Pvm"), QStringLiteral("Tosnro"),
                                                  QStringLiteral("Selite"), QStringLiteral("Arvo"),
                                                  QStringLiteral("Id")});
    grdKayttoomaisuus->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdKayttoomaisuus->setSelectionMode(QAbstractItemView::SingleSelection);
    grdKayttoomaisuus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdKayttoomaisuus->verticalHeader()->hide();
    grdKayttoomaisuus->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdKayttoomaisuus->verticalHeader()->setDefaultSectionSize(
        grdKayttoomaisuus->fontMetrics().height() + 4);
    for (int c = ColDate; c <= ColId; ++c)
        grdKayttoomaisuus->setColumnWidth(c, kWidths[c]);
    page->addWidget(grdKayttoomaisuus, 1);

    auto* details = new QGridLayout;
    const QString captions[] = {QStringLiteral("Id"), QStringLiteral("Pvm"),
                                QStringLiteral("Tosnro"), QStringLiteral("Selite"),
                                QStringLiteral("Arvo")};
    // Pointers to the member fields let the loop store each new label in its field; captions,
    // labels and names must stay in the same order.
    QLabel** labels[] = {&lblKOid, &lblKOPvm, &lblKOTosnro, &lblKOSelite, &lblKOArvo};
    const char* names[] = {"lblKOid", "lblKOPvm", "lblKOTosnro", "lblKOSelite", "lblKOArvo"};
    for (int i = 0; i < 5; ++i) {
        details->addWidget(BoldLabel(captions[i], this), 0, i);
        *labels[i] = new QLabel(this);
        (*labels[i])->setObjectName(QLatin1String(names[i]));
        (*labels[i])->setTextInteractionFlags(Qt::TextSelectableByMouse);
        details->addWidget(*labels[i], 1, i);
    }
    details->setColumnStretch(3, 1);
    lblKOArvo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    page->addLayout(details);

    auto* bottom = new QHBoxLayout;
    cmdPoistaKOrivi = new QPushButton(QStringLiteral("Poista rivi luettelosta"), this);
    cmdPoistaKOrivi->setObjectName(QStringLiteral("cmdPoistaKOrivi"));
    cmdPoistaKOrivi->setToolTip(QStringLiteral("Valitse taulukosta poistettava rivi"));
    cmdPoistaKOrivi->setEnabled(false);
    bottom->addWidget(cmdPoistaKOrivi);
    bottom->addStretch(1);
    page->addLayout(bottom);

    connect(grdKayttoomaisuus, &QTableWidget::cellClicked, this,
            &TKayttoomaisuussivu::grdKayttoomaisuusClick);
    // Keyboard moves change the current cell without a click, so they update the details too.
    connect(grdKayttoomaisuus, &QTableWidget::currentCellChanged, this,
            &TKayttoomaisuussivu::grdKayttoomaisuusClick);
    connect(cmdPoistaKOrivi, &QPushButton::clicked, this,
            &TKayttoomaisuussivu::cmdPoistaKOriviClick);
    connect(cmdPrintKayttoomaisuus, &QPushButton::clicked, this,
            &TKayttoomaisuussivu::cmdPrintKayttoomaisuusClick);
}

void TKayttoomaisuussivu::MenuItemChosen(int number)
{
    if (number == Number)
        LoadFixedAssetList();
}

QWidget* TKayttoomaisuussivu::FirstField() const
{
    return grdKayttoomaisuus;
}

void TKayttoomaisuussivu::SetRow(int row, const QStringList& cells)
{
    for (int c = ColDate; c <= ColId; ++c) {
        QTableWidgetItem* item = grdKayttoomaisuus->item(row, c);
        if (!item) {
            item = new QTableWidgetItem;
            if (c == ColVoucher || c == ColValue)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdKayttoomaisuus->setItem(row, c, item);
        }
        // cells.value gives an empty string for a missing column, so an empty list blanks the
        // whole row.
        item->setText(cells.value(c));
    }
}

void TKayttoomaisuussivu::LoadFixedAssetList()
{
    ClearFixedAssetDetails();
    // Blocks currentCellChanged while rows and the current cell change, so the details stay
    // cleared and removal disabled until the user chooses a row.
    const QSignalBlocker blocker(grdKayttoomaisuus);
    QList<QStringList> rows;
    if (!m_books.CurrentPractitioner().isEmpty())
        rows = m_books.AssetRows(m_books.CurrentPractitioner());
    // One empty row stands for an empty register.
    grdKayttoomaisuus->setRowCount(std::max<int>(1, int(rows.size())));
    // setRowCount keeps row 0's items, so an empty register would otherwise show the old first
    // row.
    SetRow(0, {});
    for (int r = 0; r < int(rows.size()); ++r)
        SetRow(r, rows[r]);
    grdKayttoomaisuus->setCurrentCell(0, ColDate);
}

void TKayttoomaisuussivu::ClearFixedAssetDetails()
{
    for (QLabel* label : {lblKOid, lblKOPvm, lblKOTosnro, lblKOSelite, lblKOArvo})
        label->clear();
    // Nothing chosen, nothing to remove.
    cmdPoistaKOrivi->setEnabled(false);
}

void TKayttoomaisuussivu::grdKayttoomaisuusClick()
{
    // With no current row item returns null, the labels go empty and removal stays disabled.
    const int row = grdKayttoomaisuus->currentRow();
    auto cell = [&](int column) {
        const QTableWidgetItem* item = grdKayttoomaisuus->item(row, column);
        return item ? item->text() : QString();
    };
    lblKOid->setText(cell(ColId));
    lblKOPvm->setText(cell(ColDate));
    lblKOTosnro->setText(cell(ColVoucher));
    lblKOSelite->setText(cell(ColDescription));
    lblKOArvo->setText(cell(ColValue));
    cmdPoistaKOrivi->setEnabled(!lblKOid->text().trimmed().isEmpty());
}

bool TKayttoomaisuussivu::ConfirmFixedAssetRowRemoval()
{
    TfrmPoistoDlg dialog(this);
    dialog.resize(500, 130);
    dialog.setWindowTitle(QStringLiteral("Tiedon poisto Käyttöomaisuusluettelosta"));
    dialog.cmdOk->setText(QStringLiteral("Kyllä"));
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    dialog.AddLine(QStringLiteral("Olet poistamassa tiedon käyttöomaisuusluettelosta. "
                                  "Toimenpide on sallittu, jos kyseinen omaisuus on hävitetty "
                                  "tai myyty. "));
    dialog.AddLine(QStringLiteral("Poistetaanko rivi?"));
    // Routed through Confirm so the answer can come from a test instead of exec.
    return Confirm(dialog);
}

void TKayttoomaisuussivu::cmdPoistaKOriviClick()
{
    if (!ConfirmFixedAssetRowRemoval())
        return;
    // Disabled before the work; only a later row choice enables it again.
    cmdPoistaKOrivi->setEnabled(false);
    TKayttoomaisuus register_(m_books.DataRoot(), m_books.CurrentPractitioner());
    const QString key = lblKOid->text().trimmed();
    // Only the register row goes; the voucher and its entry stay in the books.
    if (register_.ReadRecord(key)) {
        register_.EraseRecord();
        LoadFixedAssetList();
        ClearFixedAssetDetails();
    }
}

QList<QStringList> TKayttoomaisuussivu::GridRows() const
{
    QList<QStringList> rows;
    // Empty rows are included, so an empty register prints as one row of five empty cells.
    for (int r = 0; r < grdKayttoomaisuus->rowCount(); ++r) {
        QStringList cells;
        for (int c = ColDate; c <= ColId; ++c) {
            const QTableWidgetItem* item = grdKayttoomaisuus->item(r, c);
            cells << (item ? item->text() : QString());
        }
        rows << cells;
    }
    return rows;
}

void TKayttoomaisuussivu::cmdPrintKayttoomaisuusClick()
{
    const TTiimalasi hourglass;
    try {
        TfrmKayttoomaisuus form;
        form.PrepareAssetPrint(m_books, m_books.CurrentPractitioner(), m_books.CurrentYear());
        form.AddAssetGrid(GridRows());
        // PreviewWanted decides whether the print goes to the preview first.
        form.ShowAssetPrint(PreviewWanted());
    } catch (const EPelmaroError&) {
        // A print that fails is dropped; the page goes on.
    } catch (const std::exception&) {
    }
}
