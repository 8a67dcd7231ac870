/*
 * Builds the chart-of-accounts page and keeps the grid, group list and edit fields in step with
 * the open books' chart. FillChartOfAccounts fills the grid from the chart and refills the group
 * list, recording each group's key in GroupKeys at the same position. Typing a number runs
 * edtTilinroChange, which clears the fields and sets the buttons; for a stored number it goes on
 * to ShowAccount, which fills the fields quietly and selects the group. Saving and deleting write
 * through TTilikarttakirjoitus, tell the books the chart changed, refill the grid and then rerun
 * edtTilinroChange so the buttons match the new chart.
 */
#include "tilikarttasivu.h"

#include "alvkoodivalinta.h"
#include "tilikarttalogiikka.h"
#include "tilipoistodlg.h"

#include "core/apufunktiot.h"
#include "core/avoimetkirjat.h"
#include "core/ryhmavalinnat.h"
#include "core/tilikarttakirjoitus.h"
#include "widgets/boldlabel.h"
#include "widgets/pagemessage.h"
#include "widgets/tiimalasi.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// Smallest grid row height in pixels; a larger font raises it to the font height plus two.
constexpr int kRowHeight = 15;
// One width per Column value; the trailing 0 belongs to the hidden group-key column, which the
// width loop never reaches.
constexpr int kWidths[] = {43, 295, 206, 154, 0};
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

// Blocking signals keeps the text-changed handlers from running, so filling a field does not clear
// the others or change the buttons.
void SetQuietly(QLineEdit* edit, const QString& text)
{
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

} // namespace

TTilikarttasivu::TTilikarttasivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent)
    : QWidget(parent), m_books(books), m_window(window)
{
    setObjectName(QStringLiteral("tsTilikartta"));
    // Shows the dialog modally and deletes only on acceptance; tests replace this with their own
    // answer.
    AskDelete = [](TfrmTilipoistoDlg& dialog) { return dialog.exec() == QDialog::Accepted; };
    // The widgets must exist before the dialog and before SetButtons and
    // UpdateVatPercentVisibility touch them.
    BuildPage();
    frmTilipoistoDlg = new TfrmTilipoistoDlg(this);
    SetButtons(false, false, false);
    // GroupKeys is still empty here, so no group key matches and the VAT percent field starts
    // hidden.
    UpdateVatPercentVisibility();
}

void TTilikarttasivu::BuildPage()
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 6, 8, 6);
    auto* top = new QHBoxLayout;
    lblTilikartta = BoldLabel(QStringLiteral("TILIKARTTA"), this);
    lblTilikartta->setObjectName(QStringLiteral("lblTilikartta"));
    cmdPrintTilikartta1 = new QPushButton(QStringLiteral("Tulosta"), this);
    cmdPrintTilikartta1->setObjectName(QStringLiteral("cmdPrintTilikartta1"));
    cmdPrintTilikartta1->setToolTip(QStringLiteral("Tulosta tilikartta kirjoittimelle"));
    top->addWidget(lblTilikartta);
    top->addStretch(1);
    top->addWidget(cmdPrintTilikartta1);
    page->addLayout(top);

    grdTilikartta = new QTableWidget(1, 5, this);
    grdTilikartta->setObjectName(QStringLiteral("grdTilikartta"));
    grdTilikartta->setHorizontalHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Nimi"),
                                              QStringLiteral("Selite"), QStringLiteral("Ryhmä"),
                                              QStringLiteral("#")});
    grdTilikartta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTilikartta->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTilikartta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTilikartta->verticalHeader()->hide();
    grdTilikartta->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdTilikartta->verticalHeader()->setDefaultSectionSize(
        std::max(kRowHeight, grdTilikartta->fontMetrics().height() + 2));
    // Only the four visible columns get a width; the key column is hidden just after.
    for (int c = ColNumber; c <= ColGroup; ++c)
        grdTilikartta->setColumnWidth(c, kWidths[c]);
    grdTilikartta->setColumnHidden(ColGroupKey, true);
    grdTilikartta->horizontalHeader()->setStretchLastSection(false);
    grdTilikartta->setRowCount(0);
    page->addWidget(grdTilikartta, 1);
    page->addWidget(BuildEditFields());

    // Both signals reach one handler, which reads the current row itself, so mouse clicks and
    // keyboard moves show the account alike.
    connect(grdTilikartta, &QTableWidget::cellClicked, this, &TTilikarttasivu::grdTilikarttaClick);
    connect(grdTilikartta, &QTableWidget::currentCellChanged, this,
            &TTilikarttasivu::grdTilikarttaClick);
    connect(edtTilinro, &QLineEdit::textChanged, this, &TTilikarttasivu::edtTilinroChange);
    connect(edtTilinimi, &QLineEdit::textChanged, this, &TTilikarttasivu::edtTilinimiChange);
    connect(cobTiliryhma, &QComboBox::currentIndexChanged, this,
            &TTilikarttasivu::cobTiliryhmaChange);
    connect(cmdPaivitaTili, &QPushButton::clicked, this, &TTilikarttasivu::cmdUpdateTiliClick);
    // Adding and saving share one handler, because SaveAccount writes a new number and an existing
    // one alike.
    connect(cmdLisaaTili, &QPushButton::clicked, this, &TTilikarttasivu::cmdUpdateTiliClick);
    connect(cmdPoistaTili, &QPushButton::clicked, this, &TTilikarttasivu::cmdPoistaTiliClick);
    connect(cmdPrintTilikartta1, &QPushButton::clicked, this,
            &TTilikarttasivu::cmdPrintTilikartta1Click);
}

QWidget* TTilikarttasivu::BuildEditFields()
{
    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 4, 0, 0);
    auto field = [&](const char* name, int maxLength) {
        auto* edit = new QLineEdit(fields);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(maxLength);
        return edit;
    };
    // The number field takes at most four characters.
    edtTilinro = field("edtTilinro", 4);
    edtTilinro->setFixedWidth(60);
    edtTilinimi = field("edtTilinimi", 100);
    edtTiliselite = field("edtTiliselite", 100);
    cobTiliryhma = new QComboBox(fields);
    cobTiliryhma->setObjectName(QStringLiteral("cobTiliryhma"));
    const char* captions[] = {"Nro", "Nimi", "Selite", "Ryhmä"};
    QWidget* controls[] = {edtTilinro, edtTilinimi, edtTiliselite, cobTiliryhma};
    for (int row = 0; row < 4; ++row) {
        auto* label = new QLabel(QString::fromUtf8(captions[row]), fields);
        label->setBuddy(controls[row]);
        grid->addWidget(label, row, 0);
        // The number field keeps its own width at the left; the other fields span all three
        // columns.
        grid->addWidget(controls[row], row, 1, 1, row == 0 ? 1 : 3,
                        row == 0 ? Qt::AlignLeft : Qt::Alignment());
    }
    auto* vat = new QHBoxLayout;
    lblALV = new QLabel(QStringLiteral("ALV "), fields);
    lblALV->setObjectName(QStringLiteral("lblALV"));
    edtALVpros = field("edtALVpros", 5);
    edtALVpros->setFixedWidth(50);
    lblALVpros = new QLabel(QStringLiteral("%"), fields);
    lblALVpros->setObjectName(QStringLiteral("lblALVpros"));
    vat->addWidget(lblALV);
    vat->addWidget(edtALVpros);
    vat->addWidget(lblALVpros);
    cobALVkoodi = TAlvKoodivalinta::Uusi(fields);
    // Starts hidden; UpdateVatPercentVisibility shows it only while the books are in VAT mode.
    cobALVkoodi->hide();
    vat->addWidget(cobALVkoodi);
    vat->addStretch(1);
    grid->addLayout(vat, 4, 1, 1, 3);

    auto* buttons = new QHBoxLayout;
    cmdPaivitaTili = new QPushButton(QStringLiteral("Tallenna"), fields);
    cmdPaivitaTili->setObjectName(QStringLiteral("cmdPaivitaTili"));
    cmdLisaaTili = new QPushButton(QStringLiteral("Lisää uusi tili"), fields);
    cmdLisaaTili->setObjectName(QStringLiteral("cmdLisaaTili"));
    cmdPoistaTili = new QPushButton(QStringLiteral("Poista tili"), fields);
    cmdPoistaTili->setObjectName(QStringLiteral("cmdPoistaTili"));
    for (QPushButton* button : {cmdPaivitaTili, cmdLisaaTili, cmdPoistaTili})
        buttons->addWidget(button);
    buttons->addStretch(1);
    grid->addLayout(buttons, 5, 1, 1, 3);
    lblTilikarttaMsg = new QLabel(fields);
    lblTilikarttaMsg->setObjectName(QStringLiteral("lblTilikarttaMsg"));
    lblTilikarttaMsg->setWordWrap(true);
    grid->addWidget(lblTilikarttaMsg, 6, 1, 1, 3);
    grid->setColumnStretch(3, 1);
    return fields;
}

std::shared_ptr<const TTilikarttaArvot> TTilikarttasivu::Chart() const
{
    // Null until the chart is loaded; every caller returns early on null.
    return m_books.ChartLoaded() ? m_books.Chart() : nullptr;
}

QWidget* TTilikarttasivu::FirstField() const
{
    return edtTilinro;
}

void TTilikarttasivu::SetButtons(bool add, bool erase, bool save)
{
    cmdLisaaTili->setEnabled(add);
    cmdPoistaTili->setEnabled(erase);
    cmdPaivitaTili->setEnabled(save);
}

void TTilikarttasivu::MenuItemChosen(int number)
{
    Q_UNUSED(number);
    // Selecting the first group before the fill makes FillChartOfAccounts keep position 0 when it
    // rebuilds the list.
    if (cobTiliryhma->count() > 0)
        cobTiliryhma->setCurrentIndex(0);
    FillChartOfAccounts();
    grdTilikartta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grdTilikartta->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // An account shown with a group the list does not offer keeps the list empty.
    const auto chart = Chart();
    // A typed number that is a stored account has just had its group selected by the fill, so the
    // reset is skipped for it.
    if (cobTiliryhma->currentText().isEmpty() && cobTiliryhma->count() > 0 &&
        !(chart && TTilikarttaLogiikka::IsAccount(*chart, edtTilinro->text())))
        cobTiliryhma->setCurrentIndex(0);
}

// ---- Filling and showing ---------------------------------------------------------------------

void TTilikarttasivu::FillChartOfAccounts()
{
    const auto chart = Chart();
    // Without a loaded chart the grid and group list are left as they are.
    if (!chart)
        return;
    grdTilikartta->setColumnHidden(ColGroupKey, true);
    // The grid lists the accounts by number; the books' values stay in their own order.
    const QStringList keys = chart->AccountNumbersByValue();
    if (!keys.isEmpty()) {
        grdTilikartta->setRowCount(int(keys.size()));
        int row = 0;
        for (const QString& key : keys) {
            // A key with no account behind it gets an empty value, so its row shows only the
            // number and the group name.
            const TTiliArvo* account = key.isEmpty() ? nullptr : chart->Account(key);
            const TTiliArvo shown = account ? *account : TTiliArvo{};
            // Indexed by Column, so this order must match the enum: number, name, description,
            // group name, then the raw group text in the hidden key column.
            const QString texts[] = {key, shown.Name, shown.Description,
                                     chart->AccountGroupName(key), shown.Group};
            for (int c = ColNumber; c <= ColGroupKey; ++c) {
                auto* item = grdTilikartta->item(row, c);
                // Rows are reused across fills; items are made only for cells that have none yet.
                if (!item) {
                    item = new QTableWidgetItem;
                    grdTilikartta->setItem(row, c, item);
                }
                item->setText(texts[c]);
            }
            ++row;
        }
    }

    // Signals stay blocked while the list is rebuilt, so the group change handler does not run for
    // each added item; the earlier position is restored only if the new list still has it.
    const int shown = cobTiliryhma->currentIndex();
    {
        const QSignalBlocker blocker(cobTiliryhma);
        cobTiliryhma->clear();
        GroupKeys.clear();
        for (const TRyhmavalintaArvo& group : TarjottavatRyhmat(*chart)) {
            cobTiliryhma->addItem(group.Name);
            GroupKeys.append(group.Key);
        }
        if (shown >= 0 && shown < cobTiliryhma->count())
            cobTiliryhma->setCurrentIndex(shown);
    }
    // The typed account is shown again so its fields and group reflect the refreshed chart.
    if (!edtTilinro->text().trimmed().isEmpty())
        ShowAccount(edtTilinro->text().trimmed());
}

// A group the list does not offer selects nothing: a save then keeps the account's group,
// where the first group in view would have moved it there.
void TTilikarttasivu::SelectGroup(int key)
{
    // GroupKeys and the list share positions; a key not offered gives -1, which leaves the list
    // showing no group.
    const int position = GroupKeys.indexOf(key);
    cobTiliryhma->setCurrentIndex(position);
    if (position < 0)
        ShowPageMessage(TTilikarttaLogiikka::GroupKeptMessage, lblTilikarttaMsg, PageMessageGreen);
}

void TTilikarttasivu::ShowAccount(const QString& number)
{
    const auto chart = Chart();
    if (!chart || !TTilikarttaLogiikka::IsAccount(*chart, number))
        return;
    // Compared untrimmed, so " 400" is rewritten as "400"; setting the text clears the fields, and
    // the nested ShowAccount finds the text already equal and does not set it again.
    if (edtTilinro->text() != number)
        edtTilinro->setText(number); // runs edtTilinroChange, which shows the account
    const TTiliArvo* account = chart->Account(number);
    if (!account)
        return;
    // Filled after the nested call so its clearing does not wipe them; quiet so a name change does
    // not touch the buttons.
    SetQuietly(edtTilinimi, account->Name);
    SetQuietly(edtTiliselite, account->Description);
    SetQuietly(edtALVpros, account->Percent);
    TAlvKoodivalinta::Nayta(cobALVkoodi, m_books.DataRoot(), number);
    bool isKey = false;
    // A group text that is not an integer selects no group and shows the kept-group note.
    const int group = account->Group.trimmed().toInt(&isKey);
    SelectGroup(isKey ? group : -1);
    // Called directly because an unchanged list position emits no change signal.
    UpdateVatPercentVisibility();
}

void TTilikarttasivu::UpdateVatPercentVisibility()
{
    const int position = cobTiliryhma->currentIndex();
    // A list position outside GroupKeys, including -1, counts as no group.
    const int key = position >= 0 && position < GroupKeys.size() ? GroupKeys[position] : -1;
    // Only the groups keyed 22 and 23 show the percent field and its labels.
    const bool vat = key == 22 || key == 23;
    for (QWidget* control : std::initializer_list<QWidget*>{lblALV, edtALVpros, lblALVpros})
        control->setVisible(vat);
    // The VAT code list depends only on the books' VAT mode, not on the group.
    cobALVkoodi->setVisible(m_books.VatMode());
}

// ---- Event handlers ---------------------------------------------------------------------------

void TTilikarttasivu::grdTilikarttaClick()
{
    const int row = grdTilikartta->currentRow();
    // A current row of -1 or an empty number cell shows nothing.
    const QTableWidgetItem* number = row >= 0 ? grdTilikartta->item(row, ColNumber) : nullptr;
    if (number && !number->text().isEmpty())
        ShowAccount(number->text());
}

void TTilikarttasivu::edtTilinroChange()
{
    // Everything is cleared first, so a number that is not stored leaves no fields from the
    // previous account.
    SetQuietly(edtTilinimi, QString());
    SetQuietly(edtTiliselite, QString());
    SetQuietly(edtALVpros, QString());
    TAlvKoodivalinta::Nayta(cobALVkoodi, m_books.DataRoot(), QString());
    // The first group is the default for a new account; ShowAccount replaces it for a stored one.
    if (cobTiliryhma->count() > 0)
        cobTiliryhma->setCurrentIndex(0);
    UpdateVatPercentVisibility();
    ShowPageMessage(QString(), lblTilikarttaMsg, PageMessageGreen);
    const auto chart = Chart();
    if (!chart)
        return SetButtons(false, false, false);
    const QString number = edtTilinro->text().trimmed();
    // The red note is shown only for all-digit input; it stays visible alongside whatever Buttons
    // allows.
    if (TApufunktiot::IsDigits(number) && TTilikarttaLogiikka::HasLeadingZero(number))
        ShowPageMessage(TTilikarttaLogiikka::LeadingZeroMessage, lblTilikarttaMsg, PageMessageRed);
    // Called with an empty name, so Add stays off until edtTilinimiChange sees a name.
    const TTilinappaimet buttons = TTilikarttaLogiikka::Buttons(*chart, number, QString());
    SetButtons(buttons.Add, buttons.Delete, buttons.Save);
    // Save is true only for a stored account.
    if (buttons.Save)
        ShowAccount(number);
}

void TTilikarttasivu::edtTilinimiChange()
{
    const auto chart = Chart();
    if (!chart)
        return;
    const QString number = edtTilinro->text().trimmed();
    // A stored account's buttons do not depend on its name.
    if (TTilikarttaLogiikka::IsAccount(*chart, number))
        return;
    const TTilinappaimet buttons =
        TTilikarttaLogiikka::Buttons(*chart, number, edtTilinimi->text());
    // Only enables adding; the other buttons stay off for a number that is not stored.
    if (buttons.Add)
        SetButtons(true, false, false);
}

void TTilikarttasivu::cobTiliryhmaChange()
{
    UpdateVatPercentVisibility();
}

void TTilikarttasivu::cmdUpdateTiliClick()
{
    const TTiimalasi hourglass;
    const QString number = edtTilinro->text().trimmed();
    const int position = cobTiliryhma->currentIndex();
    // Position -1, or one beyond GroupKeys, means no group chosen; then nullopt reaches
    // SaveAccount, which keeps the stored group.
    const bool groupChosen = position >= 0 && position < GroupKeys.size();
    // The buttons allow only these; a save never writes another key.
    if (!TApufunktiot::IsDigits(number) || number.isEmpty() ||
        TTilikarttaLogiikka::HasLeadingZero(number))
        return;
    // A refused write leaves the file as it was and the page as it is; its error goes on to the
    // general error display, so the user is not left thinking the account was saved.
    // A new account needs a group.
    if (!Chart() ||
        !TTilikarttakirjoitus(m_books.DataRoot())
             .SaveAccount(number, edtTilinimi->text(), edtTiliselite->text(), edtALVpros->text(),
                          groupChosen ? std::optional<int>(GroupKeys[position]) : std::nullopt))
        return;
    // The VAT code is written only after the chart write has succeeded.
    if (m_books.VatMode())
        TAlvKoodivalinta::Tallenna(cobALVkoodi, m_books.DataRoot(), number);
    m_books.ChartWasChanged();
    FillChartOfAccounts();
    // Rerunning the number handler resets the buttons and shows the saved account again from the
    // refreshed chart.
    edtTilinroChange();
}

int TTilikarttasivu::CountEntriesOnAccount(int account)
{
    // Without a voucher list the count is 0, and the dialog then says no entries were found.
    const auto* vouchers = m_books.VoucherList();
    if (!vouchers)
        return 0;
    QProgressBar* bar = frmTilipoistoDlg->pBar;
    return TTilikarttaLogiikka::CountEntries(*vouchers, account, [bar](int done, int total) {
        // The maximum is at least 1 even with no vouchers, so the bar never gets a zero range.
        bar->setMaximum(std::max(total, 1));
        bar->setValue(done);
        // Lets the dialog repaint the bar while the walk runs.
        QCoreApplication::processEvents();
    });
}

void TTilikarttasivu::cmdPoistaTiliClick()
{
    TfrmTilipoistoDlg& dialog = *frmTilipoistoDlg;
    const QString n = edtTilinro->text();
    // Number text that does not parse gives account 0.
    const int account = n.trimmed().toInt();
    dialog.Reset();
    const QString question = QStringLiteral("Poistetaanko tili nro ") + n;
    // With no fiscal year there are no entries to count, so the dialog asks at once without a bar.
    if (m_books.FiscalYearCount() == 0) {
        dialog.ShowStatus(QStringLiteral("Olet poistamassa tiliä tilikartasta!"), kBlack);
        dialog.AddLine(QString());
        dialog.AddLine(question + QLatin1Char('?'));
    } else {
        dialog.pBar->show();
        dialog.setWindowTitle(QStringLiteral("Tilin ") + n +
                              QStringLiteral(" poisto tilikartasta"));
        dialog.ShowStatus(QStringLiteral("Odota hetki, ohjelma tutkii kohdistuuko tiliin nro ") +
                              n + QStringLiteral(" vientejä!"),
                          TfrmTilipoistoDlg::Green);
        // Shown without blocking so the bar can move during the count; processEvents paints it
        // first.
        dialog.show();
        QCoreApplication::processEvents();
        int count = 0;
        {
            const TTiimalasi hourglass;
            count = CountEntriesOnAccount(account);
        }
        dialog.pBar->setValue(0);
        dialog.pBar->hide();
        if (count == 0) {
            dialog.ShowStatus(
                QStringLiteral("Poistettavaan tiliin ei kohdistu vientejä tällä tilikaudella."),
                kBlack);
            dialog.AddLine(
                QStringLiteral("Tiliin saattaa kuitenkin kohdistua vientejä muilta tilikausilta."));
            dialog.AddLine(QString());
            dialog.AddLine(question + QLatin1Char('?'));
        } else {
            // Any count above zero turns the status red and asks for deletion "despite
            // everything".
            dialog.ShowStatus(TTilikarttaLogiikka::UsedMessage(count), kRed);
            dialog.AddLine(QStringLiteral(
                "Poistettavaan tiliin kohdistuu vientejä käsiteltävällä tilikaudella."));
            dialog.AddLine(
                QStringLiteral("Lisäksi tiliin saattaa kohdistua vientejä muilta tilikausilta."));
            dialog.AddLine(QString());
            dialog.AddLine(question + QStringLiteral(" kaikesta huolimatta?"));
        }
    }
    // Hidden so that AskDelete can show it again, modally in the default.
    dialog.hide();
    if (AskDelete(dialog))
        DeleteAccount();
}

void TTilikarttasivu::DeleteAccount()
{
    const TTiimalasi hourglass;
    const QString number = edtTilinro->text().trimmed();
    const auto chart = Chart();
    // The account is checked again at deletion; a refused write returns with the page unchanged.
    if (!chart || !TTilikarttaLogiikka::IsAccount(*chart, number) ||
        !TTilikarttakirjoitus(m_books.DataRoot()).DeleteAccount(number))
        return;
    if (m_books.VatMode())
        TAlvKoodivalinta::Tallenna(cobALVkoodi, m_books.DataRoot(), number);
    m_books.ChartWasChanged();
    FillChartOfAccounts();
    edtTilinroChange();
}

void TTilikarttasivu::cmdPrintTilikartta1Click()
{
    // Nothing happens until the window supplies PrintChart.
    if (PrintChart)
        PrintChart();
}
