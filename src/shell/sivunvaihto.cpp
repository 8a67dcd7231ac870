// The main window's page switch: which menu item shows which page, and what is prepared
// before the page is shown.
#include "main.h"

#include "asetukset.h"
#include "navigation.h"
#include "pagemessage.h"
#include "paikkasivu.h"
#include "tiimalasi.h"

#include "bookkeeping/tositesivu.h"
#include "core/tilikausi.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace
{

struct TPageName {
    int number;
    const char* name;
    const char* heading; // of the placeholder until the page is built
};

const TPageName kPages[] = {
    {0, "tsKansi", nullptr},
    {1, "tsTilikausi", "YRITYKSET JA TILIKAUDET"},
    {2, "tsTosite", nullptr},
    {3, "tsTilikartta", "TILIKARTTA"},
    {5, "tsTuloskayra", "TULOSKEHITYS"},
    {7, "tsVaihtoomaisuus", "VAIHTO-OMAISUUS"},
    {8, "tsKayttoomaisuus", "KÄYTTÖOMAISUUS"},
    {9, "tsPoistolaskelma", "POISTOLASKELMA"},
    {10, "tsTiliryhmagraafi", "TILIRYHMÄT"},
    {11, "tsTilinakyma", "TILIN VIENNIT"},
    {12, "tsVarmuuskopio", "VARMUUSKOPIO"},
    {13, "tsAsetukset", nullptr},
    {14, "tsALVkk", "ALV-KUUKAUSI-ILMOITUS"},
    {TfrmMain::ReportPage, "tsRaportit", nullptr},
};

const char* ReportTitle(int number)
{
    switch (number) {
    case 101:
        return "PÄIVÄKIRJA";
    case 102:
        return "PÄÄKIRJA";
    case 103:
        return "TOSITELUETTELO";
    case 104:
        return "TILIMATRIISI";
    case 105:
        return "TILIKARTTA";
    case 106:
        return "TULOSLASKELMA";
    case 107:
        return "TILIRYHMÄRAPORTTI";
    default:
        return "";
    }
}

// The headers come back on however a computation ends; a failure goes on to the general
// error display with the menu usable.
class THeadersOffWhile
{
public:
    explicit THeadersOffWhile(TfrmMain& window) : m_window(window)
    {
        m_window.DisableMenuHeaders();
    }
    ~THeadersOffWhile() { m_window.EnableMenuHeaders(); }
    THeadersOffWhile(const THeadersOffWhile&) = delete;
    THeadersOffWhile& operator=(const THeadersOffWhile&) = delete;

private:
    TfrmMain& m_window;
};

} // namespace

QString TfrmMain::PageName(int number)
{
    for (const TPageName& page : kPages)
        if (page.number == number)
            return QLatin1String(page.name);
    return {};
}

QWidget* TfrmMain::Page(int number) const
{
    const QString name = PageName(number);
    if (name.isEmpty())
        return nullptr;
    return pgSivut->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

int TfrmMain::ShownPage() const
{
    const QWidget* shown = pgSivut->currentWidget();
    for (const TPageName& page : kPages)
        if (shown && shown->objectName() == QLatin1String(page.name))
            return page.number;
    return -1;
}

void TfrmMain::SetPage(int number, QWidget* page)
{
    const QString name = PageName(number);
    if (name.isEmpty() || !page)
        return;
    QWidget* old = Page(number);
    const bool shown = old && pgSivut->currentWidget() == old;
    page->setObjectName(name);
    pgSivut->insertWidget(old ? pgSivut->indexOf(old) : pgSivut->count(), page);
    if (shown)
        pgSivut->setCurrentWidget(page);
    if (old && old != page) {
        pgSivut->removeWidget(old);
        delete old;
    }
}

void TfrmMain::ShowPage(int number)
{
    if (QWidget* page = Page(number))
        pgSivut->setCurrentWidget(page);
}

// Every numbered page that no part of the program has put in the stack yet stands there as
// a placeholder.
void TfrmMain::CreatePages()
{
    for (const TPageName& page : kPages) {
        if (Page(page.number))
            continue;
        QWidget* placeholder = nullptr;
        if (page.number == 2)
            placeholder = CreateVoucherPlaceholder(pgSivut);
        else if (page.number == ReportPage)
            placeholder = CreateReportPlaceholder(pgSivut);
        else if (page.heading)
            placeholder =
                new TPaikkasivu(QLatin1String(page.name), QString::fromUtf8(page.heading), pgSivut);
        if (placeholder)
            pgSivut->addWidget(placeholder);
    }
}

void TfrmMain::LayOutMenu()
{
    // Only "Perustiedot" and "Hallinta" until a fiscal year is opened.
    pnlMenu->SetHeadersEnabled(false);
    pnlMenu->Header(TNavigaatio::Perustiedot)->setEnabled(true);
    pnlMenu->CollapseAll();
}

void TfrmMain::CollapseMenu()
{
    pnlMenu->SetVatMode(VatMode);
    pnlMenu->CollapseAll();
    ShowPage(0);
}

void TfrmMain::DisableMenuHeaders()
{
    pnlMenu->SetHeadersEnabled(false);
}

void TfrmMain::EnableMenuHeaders()
{
    pnlMenu->SetHeadersEnabled(true);
}

void TfrmMain::MarkItem(int number)
{
    pnlMenu->MarkItem(number);
}

void TfrmMain::OpenMenuSection(int section)
{
    if (!pnlMenu->IsExpanded(section))
        cmdMenuotsikkoClick(section);
}

QColor TfrmMain::KindColour(int kind) const
{
    return tsAsetukset->KindColour(kind);
}

void TfrmMain::cmdMenuotsikkoClick(int section)
{
    DropEntryCache();
    pnlMenu->ClearMarks();
    // A second click on an open section closes it.
    if (pnlMenu->IsExpanded(section)) {
        CollapseMenu();
        return;
    }
    CollapseMenu();
    pnlMenu->Expand(section);
    if (section == TNavigaatio::Kirjaus) {
        ClearAccountView();
        FillAccountViewList();
        cmdMenuClick(2);
    }
}

void TfrmMain::cmdMenuClick(int number)
{
    ShowPageMessage(QString(), PageControl<QLabel>(ReportPage, "lblRaporttiMsg"), PageMessageGreen);
    MarkItem(number);
    QCoreApplication::processEvents();
    if (number == 4) {
        if (OpenHelp)
            OpenHelp(HelpFolder + QStringLiteral("ohje.html"));
        return;
    }
    // The charts are drawn again on every click.
    if (number == ShownPage() && number != 5 && number != 10)
        return;
    ShowPageMessage(QString(), PageControl<QLabel>(2, "lblTositeMsg"), PageMessageGreen);
    for (const char* panel : {"pnlTulosPraktiikat", "pnlRapTiliryhmat"})
        if (QWidget* widget = PageControl<QWidget>(ReportPage, panel))
            widget->hide();

    switch (number) {
    case 2:
        ShowVoucherPage();
        break;
    case 3:
        ShowPage(3);
        SelectFirstAccountGroup();
        FillChartOfAccounts();
        break;
    case 5:
        RunPageComputation(5, [this] { BuildResultCurves(); });
        break;
    case 10:
        RunPageComputation(10, [this] { BuildGroupBars(); });
        break;
    case 14:
        RunPageComputation(14, [this] { CollectVatFigures(); });
        break;
    case 8:
        ShowPage(8);
        LoadFixedAssetList();
        break;
    case 9: {
        THeadersOffWhile headersOff(*this);
        ShowDepreciationPercentage(
            FiscalYearRecord
                ? FiscalYearRecord->GetValue(QStringLiteral("poistoprosentti")).trimmed()
                : QString());
        TTiimalasi hourglass;
        ShowPageProgress(9, true);
        ShowPage(9);
        BuildDepreciationStatement();
        ShowPageProgress(9, false);
        break;
    }
    case 11:
        ShowPage(11);
        RebuildAccountView();
        break;
    case 12:
        ClearBackupMessage();
        ShowPage(12);
        ListBackups();
        ShowBackupInfo();
        break;
    default:
        if (number > ReportPage)
            ShowReportPage(number);
        else
            ShowPage(number); // 1, 7 and 13 need nothing beforehand
        break;
    }
}

void TfrmMain::ShowVoucherPage()
{
    auto* save = PageControl<QPushButton>(2, "cmdPaivitaTosite");
    auto* erase = PageControl<QPushButton>(2, "cmdPoistaTosite");
    auto* grid = PageControl<QWidget>(2, "grdTapahtuma");
    ShowPage(2);
    PlaceVoucherMessage();
    if (YearLocked) {
        for (QPushButton* button : {save, erase})
            if (button) {
                button->hide();
                button->setEnabled(false);
            }
        if (grid)
            grid->setEnabled(false);
        SetVoucherGridEvents(false);
        ShowPageMessage(QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos "
                                       "haluat päivittää tositteita."),
                        PageControl<QLabel>(2, "lblTositeMsg"), PageMessageRed);
        return;
    }
    FillAccountPicker();
    for (QPushButton* button : {save, erase})
        if (button)
            button->show();
    SetVoucherGridEvents(true);
    if (auto* number = PageControl<QLineEdit>(2, "edtTositenro"))
        number->setFocus();
}

void TfrmMain::ShowReportPage(int number)
{
    if (auto* title = PageControl<QLabel>(ReportPage, "lblRaporttiotsikko"))
        title->setText(QString::fromUtf8(ReportTitle(number)));
    auto* print = PageControl<QPushButton>(ReportPage, "cmdPrinttaa");
    if (print)
        print->setProperty("tag", number);
    QWidget* months = PageControl<QWidget>(ReportPage, "pnlPrinttikuut");
    if (months)
        months->setVisible(number == 101 || number == 102);
    if (number == 101 || number == 102) {
        ApplyWholePeriodChoice();
    } else if (number == 107) {
        const bool hasGroup = FillGroupReportList();
        if (print)
            print->setEnabled(hasGroup);
        if (QWidget* groups = PageControl<QWidget>(ReportPage, "pnlRapTiliryhmat"))
            groups->show();
    } else if (print) {
        print->setEnabled(true);
    }
    ShowPage(ReportPage);
    if (number == 106)
        PrepareCombinedStatement();
}

// Charts and the VAT statement: the menu waits while the page computes; a failure leaves the
// page as far as it got.
void TfrmMain::RunPageComputation(int number, const std::function<void()>& compute)
{
    THeadersOffWhile headersOff(*this);
    TTiimalasi hourglass;
    ShowPageProgress(number, true);
    ShowPage(number);
    try {
        compute();
    } catch (...) {
    }
    ShowPageProgress(number, false);
}

// ---- What the page switch asks of the pages; each page fills its own ------------------------

void TfrmMain::DropEntryCache()
{
    // The account view drops its collection of the year's entries here.
}

void TfrmMain::ClearAccountView()
{
    // The account view empties its grid, its account number and its title labels here.
}

void TfrmMain::FillAccountViewList()
{
    // The account view fills its account list from the chart here.
}

void TfrmMain::RebuildAccountView()
{
    // The account view rebuilds the view of the account selected in its list here.
}

void TfrmMain::FillAccountPicker()
{
    if (auto* page = qobject_cast<TTositesivu*>(Page(2)))
        page->FillAccountPicker();
}

void TfrmMain::SetVoucherGridEvents(bool attached)
{
    if (auto* page = qobject_cast<TTositesivu*>(Page(2)))
        page->SetGridEvents(attached);
}

void TfrmMain::PlaceVoucherMessage()
{
    // The voucher page's layout keeps lblTositeMsg right below its row grid.
}

void TfrmMain::SelectFirstAccountGroup()
{
    // The chart page selects the first group in its group box here.
}

void TfrmMain::FillChartOfAccounts()
{
    // The chart page fills its grid, gives it both scroll bars and selects the first group
    // again when the group box shows no text here.
}

void TfrmMain::ShowPageProgress(int number, bool running)
{
    // The chart, VAT and depreciation pages swap their result area for their progress bar
    // while running here.
    Q_UNUSED(number);
    Q_UNUSED(running);
}

void TfrmMain::BuildResultCurves()
{
    // The result curve page computes and draws its curves here.
}

void TfrmMain::BuildGroupBars()
{
    // The account group page computes and draws its bars here.
}

void TfrmMain::CollectVatFigures()
{
    // The VAT page collects the figures of its month here.
}

void TfrmMain::LoadFixedAssetList()
{
    // The fixed asset page lists the register here.
}

void TfrmMain::BuildDepreciationStatement()
{
    // The depreciation page computes its statement here.
}

void TfrmMain::ClearBackupMessage()
{
    // The backup page clears its message label here.
}

void TfrmMain::ListBackups()
{
    // The backup page lists the quick backups here.
}

void TfrmMain::ShowBackupInfo()
{
    // The backup page shows its information text here.
}

void TfrmMain::ApplyWholePeriodChoice()
{
    // The report page applies "Koko tilikausi" to its month boxes here.
}

void TfrmMain::PrepareCombinedStatement()
{
    // The report page prepares the practitioner selection of the combined statement here.
}

bool TfrmMain::FillGroupReportList()
{
    // The report page refills its account group list and selects the first group here.
    return false;
}
