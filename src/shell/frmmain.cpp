#include "main.h"

#include "asetukset.h"
#include "initiedosto.h"
#include "instanceguard.h"
#include "praktiikat.h"
#include "versioninfo.h"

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

    // The navigation fills this column with its sections; the version stays at the bottom.
    pnlMenu = new QWidget(this);
    pnlMenu->setObjectName(QStringLiteral("pnlMenu"));
    pnlMenu->setFixedWidth(kMenuWidth);
    pnlMenu->setAutoFillBackground(true);
    QPalette menuColours = pnlMenu->palette();
    menuColours.setColor(QPalette::Window, QColor(0, 174, 239));
    menuColours.setColor(QPalette::WindowText, Qt::white);
    pnlMenu->setPalette(menuColours);
    auto* menu = new QVBoxLayout(pnlMenu);
    menu->setContentsMargins(4, 4, 4, 6);
    menu->addStretch(1);
    lblVersio = new QLabel(pnlMenu);
    lblVersio->setObjectName(QStringLiteral("lblVersio"));
    lblVersio->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    menu->addWidget(lblVersio);
    window->addWidget(pnlMenu);

    pgSivut = new QStackedWidget(this);
    pgSivut->setObjectName(QStringLiteral("pgSivut"));
    // The cover page; the navigation may give it its picture.
    tsKansi = new QWidget(pgSivut);
    tsKansi->setObjectName(QStringLiteral("tsKansi"));
    auto* cover = new QVBoxLayout(tsKansi);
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
    pgSivut->addWidget(tsKansi);
    tsAsetukset = new TAsetussivu(pgSivut);
    pgSivut->addWidget(tsAsetukset);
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
    RunStep([&] { EnsureBooksExist(); });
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

int TfrmMain::ListPractitioners()
{
    PractitionerNames = TPraktiikat::ListPractitioners(DataRoot);
    return PractitionerNames.size();
}

void TfrmMain::BuildPractitionerTree()
{
    PractitionerCount = 0;
    FiscalYearCount = 0;
    for (const QString& name : std::as_const(PractitionerNames)) {
        ++PractitionerCount;
        FiscalYearCount += TPraktiikat::FiscalYears(DataRoot, name).size();
    }
    // The practitioner page builds its tree here.
}

void TfrmMain::SelectPractitioner(const QString& name)
{
    DisableMenuHeaders();
    CurrentPractitioner = name.trimmed();
    // The practitioner page shows the name, selects its node and resets its form here.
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
    CurrentPractitioner = name.trimmed();
    CurrentYear = year;
    FiscalYearRecord = std::make_unique<Ttilikausi>(DataRoot, year, CurrentPractitioner);
    const bool found = FiscalYearRecord->LoadFiscalYear();
    YearLocked = found && FiscalYearRecord->GetValue(QStringLiteral("lukitus")) == u"1";
    setWindowTitle(
        QStringLiteral("Pelmaro3 , %1, tilikausi %2").arg(CurrentPractitioner).arg(year));
    VoucherList = std::make_unique<TTositteet>(DataRoot, year, CurrentPractitioner);
    VoucherList->LoadVouchers();
    Inventory = std::make_unique<TVaihtoomaisuus>(DataRoot, year, CurrentPractitioner);
    ShowFiscalYearOnPages();
    EnableMenuHeaders();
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
    // The practitioner page shows or hides its VAT balance field here.
}

// ---- Places the later pages fill in --------------------------------------------------------

void TfrmMain::LayOutMenu()
{
    // The navigation lays out its sections in pnlMenu and numbers its items and pages.
}

void TfrmMain::CollapseMenu()
{
    // The navigation collapses its sections here; until then the cover page is all there is.
    pgSivut->setCurrentWidget(tsKansi);
}

void TfrmMain::DisableMenuHeaders()
{
    // The navigation disables its section headers other than "Hallinta" here.
}

void TfrmMain::EnableMenuHeaders()
{
    // The navigation enables its section headers here.
}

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
    // The practitioner page clears its message; when books are missing it expands
    // "Perustiedot", marks its item, shows itself and the message in green here.
    Q_UNUSED(message);
}

void TfrmMain::ShowFiscalYearOnPages()
{
    // The practitioner page shows the year's form, tree node and lock picture, the report
    // page its month choices, the VAT page its months, the voucher list and the inventory
    // grid their rows here.
}
