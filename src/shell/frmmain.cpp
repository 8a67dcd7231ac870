#include "main.h"

#include "asetukset.h"
#include "initiedosto.h"
#include "instanceguard.h"
#include "navigation.h"
#include "praktiikat.h"
#include "versioninfo.h"

#include "bookkeeping/tilikausisivu.h"
#include "bookkeeping/tositelista.h"
#include "bookkeeping/tositesivu.h"

#include "core/Vaihtoomaisuus.h"
#include "core/ledgerpaths.h"
#include "core/pm3error.h"
#include "core/tilikartta.h"
#include "core/tilikausi.h"
#include "core/tiliryhma.h"
#include "core/tositteet.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

const QString kTitle = QStringLiteral("Pelmaro3 ");
constexpr int kClientWidth = 850;
constexpr int kClientHeight = 520;
constexpr int kMenuWidth = 110;

QString WithSlash(QString folder)
{
    folder = QDir::fromNativeSeparators(folder.trimmed());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

TfrmMain::TfrmMain(const QString& programFolder, QWidget* parent) : QWidget(parent)
{
    EndProgram = [] { QCoreApplication::exit(0); };
    OpenHelp = [](const QString& file) { return TApufunktiot::OpenDocument(file); };
    BuildWindow();
    FixFolders(programFolder);
    FormCreate();
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::BuildWindow()
{
    setObjectName(QStringLiteral("frmMain"));
    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);

    // The menu column with its sections; the version stays at its bottom.
    pnlMenu = new TNavigaatio(this);
    pnlMenu->setFixedWidth(kMenuWidth);
    lblVersio = pnlMenu->lblVersio;
    connect(pnlMenu, &TNavigaatio::HeaderClicked, this, &TfrmMain::cmdMenuotsikkoClick);
    connect(pnlMenu, &TNavigaatio::ItemClicked, this, &TfrmMain::cmdMenuClick);
    window->addWidget(pnlMenu);

    pgSivut = new QStackedWidget(this);
    pgSivut->setObjectName(QStringLiteral("pgSivut"));
    // The cover page; the navigation may give it its picture.
    tsKansi = new QWidget(pgSivut);
    tsKansi->setObjectName(QStringLiteral("tsKansi"));
    auto* cover = new QVBoxLayout(tsKansi);
    cover->addStretch(1);
    auto* imgKansi = new QLabel(tsKansi);
    imgKansi->setObjectName(QStringLiteral("imgKansi"));
    imgKansi->setPixmap(TNavigaatio::Picture(QStringLiteral(":/kuvat/kansi.svg"), QSize(240, 180),
                                             devicePixelRatio()));
    imgKansi->setAlignment(Qt::AlignCenter);
    cover->addWidget(imgKansi);
    auto* lblKansi = new QLabel(QStringLiteral("Pelmaro3"), tsKansi);
    lblKansi->setObjectName(QStringLiteral("lblKansi"));
    lblKansi->setAlignment(Qt::AlignCenter);
    QFont coverFont = lblKansi->font();
    coverFont.setPointSizeF(coverFont.pointSizeF() * 3);
    coverFont.setBold(true);
    lblKansi->setFont(coverFont);
    QPalette coverColours = lblKansi->palette();
    coverColours.setColor(QPalette::WindowText, QColor(0, 174, 239));
    lblKansi->setPalette(coverColours);
    cover->addWidget(lblKansi);
    cover->addStretch(1);
    pgSivut->addWidget(tsKansi);
    tsAsetukset = new TAsetussivu(pgSivut);
    pgSivut->addWidget(tsAsetukset);
    CreateFiscalYearPage();
    SetPage(2, new TTositesivu(*this, pgSivut));
    CreatePages();
    pgSivut->setCurrentWidget(tsKansi);
    window->addWidget(pgSivut, 1);
    resize(kClientWidth, kClientHeight);
}

// A failing step is reported and the next ones still run, so the window is usable and the
// single-instance guard is on whatever the books hold.
void TfrmMain::RunStep(const std::function<void()>& step)
{
    try {
        step();
    } catch (const EPelmaroError& error) {
        if (StartError.isEmpty())
            StartError = error.Text();
    } catch (const std::exception& error) {
        if (StartError.isEmpty())
            StartError = QString::fromLocal8Bit(error.what());
    }
}

void TfrmMain::FormCreate()
{
    QString practitioner;
    int year = Tinitiedosto::UnusableFiscalYear;
    RunStep([&] { ShowVersion(); });
    RunStep([&] {
        Settings = std::make_unique<Tinitiedosto>(ProgramFolder);
        Settings->LoadSettings();
        practitioner = Settings->Practitioner();
        year = Settings->FiscalYear();
        ApplySettings();
    });
    setWindowTitle(kTitle);
    RunStep([&] { LayOutMenu(); });
    RunStep([&] {
        AccountGroups = std::make_unique<TTiliryhma>(DataRoot);
        ClearVatMonthLabels();
    });
    RunStep([&] { PreparePages(); });
    RunStep([&] { SetGridTitles(); });
    RunStep([&] {
        ChartOfAccounts = std::make_unique<TTilikartta>(DataRoot);
        ChartOfAccounts->LoadKeys();
        CurrentPractitioner.clear();
        CurrentYear = -99;
    });
    RunStep([&] { OpenLastBooks(practitioner, year); });
    RunStep([&] { PrepareVoucherPage(); });
    RunStep([&] { LayOutVoucherSearchPanel(); });
    RunStep([&] {
        m_guard = std::make_unique<TInstanceGuard>(ProgramFolder, TInstanceGuard::StartStamp());
        connect(m_guard.get(), &TInstanceGuard::NewerCopyStarted, this, &TfrmMain::EndAtOnce);
        m_guard->Start();
    });
    RunStep([&] {
        // A stored practitioner without years is selected with the menu headers off; only
        // the fiscal-year page (its tree) lets the user go on, so show it.
        if (EnsureBooksExist() && !CurrentPractitioner.isEmpty() &&
            !HasFiscalYears(CurrentPractitioner))
            ShowFiscalYearPage(MissingBooksMessage(PractitionerCount, 0));
    });
    RunStep([&] {
        if (Settings)
            Settings->MakeWritable();
        if (ChartOfAccounts)
            ChartOfAccounts->MakeWritable();
    });
}

void TfrmMain::FixFolders(const QString& programFolder)
{
    ProgramFolder =
        WithSlash(programFolder.trimmed().isEmpty() ? QDir::currentPath() : programFolder);
    DataRoot = ProgramFolder + QStringLiteral("pm3data/");
    BackupFolder = ProgramFolder + QStringLiteral("backup/");
    HelpFolder = ProgramFolder + QStringLiteral("ohje/");
}

void TfrmMain::ShowVersion()
{
    const QString version = GetFileVersionText(ProgramFolder + ProgramFileName());
    lblVersio->setText(version.isEmpty() ? QString() : QStringLiteral("V.") + version);
}

void TfrmMain::ApplySettings()
{
    tsAsetukset->cbxAsetukset_Vakioselitteet->setChecked(Settings->StandardDescriptions());
    resize(kClientWidth, kClientHeight);
    const bool remember = Settings->RememberSize();
    tsAsetukset->cbxAsetukset_Mitat->setChecked(remember);
    if (remember) {
        if (const auto w = Settings->ClientWidth())
            resize(*w, height());
        if (const auto h = Settings->ClientHeight())
            resize(width(), *h);
    }
    for (int kind : Tinitiedosto::ColourKinds)
        if (const auto colour = Settings->KindColour(kind))
            tsAsetukset->SetKindColour(kind, *colour);
}

void TfrmMain::FormClose()
{
    // Nothing may stop the close: a settings file that cannot be written is left as it is.
    try {
        TSettingsValues values;
        values.practitioner = CurrentPractitioner;
        values.year = CurrentYear;
        values.standardDescriptions = tsAsetukset->cbxAsetukset_Vakioselitteet->isChecked();
        values.clientWidth = width();
        values.clientHeight = height();
        values.rememberSize = tsAsetukset->cbxAsetukset_Mitat->isChecked();
        values.kindColours = tsAsetukset->KindColours();
        if (!Settings)
            Settings = std::make_unique<Tinitiedosto>(ProgramFolder);
        Settings->SaveSettings(values);
    } catch (...) {
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!m_ending)
        FormClose();
    event->accept();
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TfrmMain::FormResize()
{
    LayOutVoucherSearchPanel();
}

void TfrmMain::EndAtOnce()
{
    m_ending = true;
    EndProgram();
}

// ---- Practitioners and fiscal years ------------------------------------------------------

void TfrmMain::CreateFiscalYearPage()
{
    tsTilikausi = new TTilikausisivu(*this, pgSivut);
    SetPage(1, tsTilikausi);
}

int TfrmMain::ListPractitioners()
{
    PractitionerNames = TPraktiikat::ListPractitioners(DataRoot);
    return PractitionerNames.size();
}

void TfrmMain::BuildPractitionerTree()
{
    tsTilikausi->BuildPractitionerTree();
}

void TfrmMain::SelectPractitioner(const QString& name)
{
    tsTilikausi->SelectPractitioner(name);
}

bool TfrmMain::HasFiscalYears(const QString& name) const
{
    return tsTilikausi->HasFiscalYears(name);
}

bool TfrmMain::IsNewPractitionerName(const QString& name) const
{
    return tsTilikausi->IsNewPractitionerName(name);
}

bool TfrmMain::FiscalYearExists(const QString& name, int year)
{
    return Ttilikausi(DataRoot, year, name).LoadFiscalYear();
}

bool TfrmMain::FindLatestFiscalYear()
{
    const auto latest = TPraktiikat::LatestFiscalYear(DataRoot, CurrentPractitioner);
    if (!latest)
        return false;
    CurrentYear = *latest;
    return true;
}

void TfrmMain::OpenFiscalYear(const QString& name, int year)
{
    tsTilikausi->OpenFiscalYear(name, year);
}

void TfrmMain::RefreshFiscalYearFields()
{
    tsTilikausi->RefreshFiscalYearFields();
}

void TfrmMain::ClearFiscalYearForm()
{
    tsTilikausi->ClearFiscalYearForm();
}

void TfrmMain::EnableFiscalYearForm()
{
    tsTilikausi->EnableFiscalYearForm();
}

void TfrmMain::OpenLastBooks(const QString& practitioner, int year)
{
    VatMode = AccountGroups && AccountGroups->HasVatGroup();
    ShowVatControls(VatMode);
    CollapseMenu();
    ListPractitioners();
    TStartBooks books;
    books.yearExists = [this](const QString& name, int y) { return FiscalYearExists(name, y); };
    books.latestYear = [this](const QString& name) {
        return TPraktiikat::LatestFiscalYear(DataRoot, name);
    };
    const TStartChoice choice = books.Choose(practitioner, year, PractitionerNames);
    BuildPractitionerTree();
    if (choice.practitioner.isEmpty())
        return;
    SelectPractitioner(choice.practitioner);
    if (choice.year)
        OpenFiscalYear(choice.practitioner, *choice.year);
}

QString TfrmMain::MissingBooksMessage(int practitioners, int fiscalYears)
{
    if (practitioners <= 0)
        return QStringLiteral("Lisää ammatinharjoittaja!");
    if (fiscalYears <= 0)
        return QStringLiteral("Lisää tilikausi!");
    return {};
}

bool TfrmMain::EnsureBooksExist()
{
    const QString message = MissingBooksMessage(PractitionerCount, FiscalYearCount);
    ShowFiscalYearPage(message);
    return message.isEmpty();
}

void TfrmMain::ShowVatControls(bool on)
{
    tsAsetukset->ShowVatButtons(on);
    tsTilikausi->ShowVatField(on);
}

// ---- Places the later pages fill in --------------------------------------------------------

void TfrmMain::ClearVatMonthLabels()
{
    // The VAT statement page clears its month labels here.
}

void TfrmMain::PreparePages()
{
    // The pages clear their message labels, the voucher list remembers its panel height and
    // numbers its navigation buttons, the report page collects its month boxes and the
    // transfer file selects its first separator here.
}

void TfrmMain::SetGridTitles()
{
    // Each page with a grid puts its column titles in place here.
}

void TfrmMain::PrepareVoucherPage()
{
    // The result chart is cleared to white, the account picker fills its panel and the
    // voucher page's stopwatch is created here.
}

void TfrmMain::LayOutVoucherSearchPanel()
{
    // The voucher list keeps its search panel against its grid's right edge here.
}

void TfrmMain::ShowFiscalYearPage(const QString& message)
{
    tsTilikausi->ShowMessage(QString());
    if (message.isEmpty())
        return;
    OpenMenuSection(TNavigaatio::Perustiedot);
    MarkItem(1);
    pgSivut->setCurrentWidget(tsTilikausi);
    tsTilikausi->ShowMessage(message);
}

// ---- What a fiscal year asks of the later pages (each page fills its own) -------------------

void TfrmMain::ShowReportMonths(const QStringList& months)
{
    // The report page shows a month check box per month and sizes its progress bar here.
    Q_UNUSED(months);
}

void TfrmMain::FillVatMonthList(const QStringList& lines)
{
    // The VAT statement page fills its month list here.
    Q_UNUSED(lines);
}

void TfrmMain::FillVoucherList()
{
    if (auto* page = qobject_cast<TTositesivu*>(Page(2)))
        page->pnlTositelista->FillVoucherList(-999);
}

void TfrmMain::FillInventoryGrid()
{
    // The inventory page fills its grid from Inventory here.
}

void TfrmMain::UpdateTransferButtons()
{
    // The transfer file enables its buttons here.
}

void TfrmMain::ClearVoucherPage()
{
    if (auto* page = qobject_cast<TTositesivu*>(Page(2)))
        page->ClearVoucherPage();
}

void TfrmMain::ShowDepreciationPercentage(const QString& percentage)
{
    // The depreciation page shows the year's percentage here.
    Q_UNUSED(percentage);
}
