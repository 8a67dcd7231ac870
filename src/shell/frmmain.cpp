/*
 * Builds and runs the program's main window. Construction fixes the folders, recovers an
 * interrupted restore, and opens the books and the display settings. It then builds the menu
 * column and the stacked pages, which hold references to those two objects, and runs start-up
 * steps that may each fail without stopping the rest. A close saves the settings unless the window
 * is ending at once because of another copy. Unsaved voucher input is asked about before a close
 * and before yielding to a newer copy.
 */
#include "main.h"

#include "asetukset.h"
#include "initiedosto.h"
#include "instanceguard.h"
#include "navigation.h"
#include "ohjeikkuna.h"
#include "varmuuskopiointi.h"
#include "varmuuskopiosivu.h"
#include "versioninfo.h"

#include "bookkeeping/tilikarttasivu.h"
#include "bookkeeping/tilikausisivu.h"
#include "bookkeeping/tiliotesivu.h"
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "core/levypolku.h"
#include "core/nayttoasetukset.h"
#include "core/pm3error.h"
#include "core/ryhmavalinnat.h"
#include "core/tulostinvalinta.h"
#include "reports/edistymisnaytto.h"
#include "reports/formtilikartta.h"
#include "reports/raporttisivu.h"
#include "reports/tilinakymasivu.h"
#include "widgets/tiimalasi.h"
#include "yearend/alvkksivu.h"
#include "yearend/kayttoomaisuussivu.h"
#include "yearend/poistolaskelmasivu.h"
#include "yearend/ryhmapylvassivu.h"
#include "yearend/tuloskayrasivu.h"
#include "yearend/vaihtoomaisuussivu.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace
{

// The title shown at start and again whenever the open year closes.
const QString kTitle = QStringLiteral("Pelmaro3 ");
// The default client size, used whenever no remembered size applies.
constexpr int kClientWidth = 850;
constexpr int kClientHeight = 520;
constexpr int kMenuWidth = 110;

} // namespace

// A blank program folder falls back to the current directory before the classic folder layout is
// derived from it.
TfrmMain::TfrmMain(const QString& programFolder, QWidget* parent)
    : TfrmMain(TKansiopaatos::Classic(programFolder.trimmed().isEmpty() ? QDir::currentPath()
                                                                        : programFolder),
               parent)
{
}

TfrmMain::TfrmMain(const TOhjelmakansiot& folders, QWidget* parent) : QWidget(parent)
{
    // The hooks are std::function members given their interactive defaults first, so that the
    // steps below and the pages can call them.
    EndProgram = [] { QCoreApplication::exit(0); };
    OpenHelp = [this](const QString& file) { return ShowHelp(file); };
    AskBeforeEnding = [this](int voucher) { return TLopetuskysymys::Ask(this, voucher); };
    AskBeforeClosing = [this](int voucher) {
        return TLopetuskysymys::Ask(this, voucher, TLopetuskysymys::ClosingQuestion);
    };
    TellAlreadyRunning = [this](const QString& text) { TLopetuskysymys::Tell(this, text); };
    FixFolders(folders);
    // A restore stopped half-way is finished or undone before anything reads the books.
    TVarmuuskopiointi::RecoverDataRoot(DataRoot);
    // The books and the display settings must exist before BuildWindow, because the pages are
    // built with references to them.
    m_books = std::make_unique<TAvoimetKirjat>(DataRoot);
    m_displaySettings = std::make_unique<TNayttoasetukset>();
    // Reports go to the preview window, the printer or a PDF; the printer chosen last is
    // offered again in the next run.
    m_reportOutput.SetRememberedPrinter(TTulostinvalinta::Read(SettingsFolder));
    // The folder is captured by value, so the hook writes the printer choice without going through
    // the window.
    m_reportOutput.RememberPrinter = [folder = SettingsFolder](const QString& printer) {
        TTulostinvalinta::Write(folder, printer);
    };
    // Registered as the global report output; the destructor removes it only while it is still
    // this window's.
    TRaporttiapu::SetNayttaja(&m_reportOutput);
    // BuildWindow creates the pages that FollowBooks and FormCreate reach, so this order is
    // required.
    BuildWindow();
    FollowBooks();
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    if (TRaporttiapu::Nayttaja() == &m_reportOutput)
        TRaporttiapu::SetNayttaja(nullptr);
    // The pages go before the books they follow.
    delete pgSivut;
    pgSivut = nullptr;
}

void TfrmMain::BuildWindow()
{
    setObjectName(QStringLiteral("frmMain"));
    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);

    // The menu column with its sections; the version stays at its bottom.
    pnlMenu = new TNavigaatio(this);
    pnlMenu->setFixedWidth(kMenuWidth);
    // lblVersio points into the menu widget, and ShowVersion writes the version through it.
    lblVersio = pnlMenu->lblVersio;
    connect(pnlMenu, &TNavigaatio::HeaderClicked, this, &TfrmMain::cmdMenuotsikkoClick);
    connect(pnlMenu, &TNavigaatio::ItemClicked, this, &TfrmMain::cmdMenuClick);
    EnterPressesButtons(pnlMenu);
    window->addWidget(pnlMenu);

    pgSivut = new QStackedWidget(this);
    pgSivut->setObjectName(QStringLiteral("pgSivut"));
    tsKansi = BuildCover();
    tsAsetukset = new TAsetussivu(*m_displaySettings, pgSivut);
    tsTilikausi = new TTilikausisivu(*m_books, *this, pgSivut);
    tsTosite = new TTositesivu(*m_books, *m_displaySettings, *this, pgSivut);
    tsTilikartta = new TTilikarttasivu(*m_books, *this, pgSivut);
    tsTilikartta->PrintChart = [this] {
        const TTiimalasi hourglass;
        TfrmTilikartta form;
        form.PrepareChartPrint(*m_books, m_books->CurrentPractitioner());
        form.ShowChartPrint(true);
    };
    // SetPage files each page under a number; 2 is the voucher page, which ShowVoucher and
    // AskAboutUnsaved open by that number.
    SetPage(0, tsKansi);
    SetPage(13, tsAsetukset);
    SetPage(1, tsTilikausi);
    SetPage(2, tsTosite);
    SetPage(3, tsTilikartta);
    tsVarmuuskopio = new TVarmuuskopiosivu(
        *m_books, *this, {ProgramFolder, DataRoot, BackupFolder, HelpFolder}, pgSivut);
    // Reopens the practitioner and the year that are open at the time of the call.
    tsVarmuuskopio->ReopenBooks = [this] {
        tsTilikausi->OpenLastBooks(m_books->CurrentPractitioner(), m_books->CurrentYear());
    };
    SetPage(12, tsVarmuuskopio);
    tsTuloskayra = new TTuloskayrasivu(*m_books, *m_displaySettings, *this, pgSivut);
    SetPage(TTuloskayrasivu::Number, tsTuloskayra);
    tsTiliryhmagraafi = new TRyhmapylvassivu(*m_books, *m_displaySettings, *this, pgSivut);
    SetPage(TRyhmapylvassivu::Number, tsTiliryhmagraafi);
    tsRaportit = new TRaporttisivu(*m_books, *m_displaySettings, *this, pgSivut);
    // The group report offers the groups an account may be put in, as the books hold them.
    tsRaportit->FillGroupChoices = [this] {
        QList<int> keys;
        QStringList names;
        // keys and names are filled in step, so one index gives both the key and the name of a
        // group.
        for (const TRyhmavalintaArvo& group : TarjottavatRyhmat(*m_books->Chart())) {
            keys.append(group.Key);
            names.append(group.Name);
        }
        tsRaportit->SetGroupChoices(keys, names);
    };
    // Reads the setting at call time, so the three pages given this hook follow a change made
    // after start-up.
    const auto previewWanted = [this] { return m_displaySettings->Preview(); };
    SetPage(ReportPage, tsRaportit);
    SetPage(TALVkksivu::Number, new TALVkksivu(*m_books, *this, pgSivut));
    auto* tsKayttoomaisuus = new TKayttoomaisuussivu(*m_books, pgSivut);
    tsKayttoomaisuus->PreviewWanted = previewWanted;
    SetPage(TKayttoomaisuussivu::Number, tsKayttoomaisuus);
    SetPage(TPoistolaskelmasivu::Number, new TPoistolaskelmasivu(*m_books, *this, pgSivut));
    auto* tsVaihtoomaisuus = new TVaihtoomaisuussivu(*m_books, *this, pgSivut);
    tsVaihtoomaisuus->PreviewWanted = previewWanted;
    SetPage(TVaihtoomaisuussivu::Number, tsVaihtoomaisuus);
    auto* tsTilinakyma = new TTilinakymasivu(*m_books, *this, pgSivut);
    tsTilinakyma->PreviewWanted = previewWanted;
    // Compile-time check that the account view page's section constant equals the navigation's
    // Kirjaus section.
    static_assert(TTilinakymasivu::KirjausSection == TNavigaatio::Kirjaus);
    SetPage(TTilinakymasivu::Number, tsTilinakyma);
    SetPage(TTiliotesivu::Number, new TTiliotesivu(*m_books, *this, pgSivut));
    CreatePages();
    // The cover is on top until a menu choice or a start-up step changes the page.
    pgSivut->setCurrentWidget(tsKansi);
    window->addWidget(pgSivut, 1);
    resize(kClientWidth, kClientHeight);
}

// The cover page with the program's picture and name.
QWidget* TfrmMain::BuildCover()
{
    auto* page = new QWidget(pgSivut);
    auto* cover = new QVBoxLayout(page);
    cover->addStretch(1);
    auto* imgKansi = new QLabel(page);
    imgKansi->setObjectName(QStringLiteral("imgKansi"));
    imgKansi->setPixmap(TNavigaatio::Picture(QStringLiteral(":/kuvat/kansi.svg"), QSize(240, 180),
                                             devicePixelRatio()));
    imgKansi->setAlignment(Qt::AlignCenter);
    cover->addWidget(imgKansi);
    auto* lblKansi = new QLabel(QStringLiteral("Pelmaro3"), page);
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
    return page;
}

// The window follows the open books: the menu sections work only while a year is open, and
// the VAT controls only in VAT mode.
void TfrmMain::FollowBooks()
{
    // When the year closes, the menu headers are disabled and the title returns to the base title.
    connect(m_books.get(), &TAvoimetKirjat::YearClosed, this, [this] {
        DisableMenuHeaders();
        SetTitle(kTitle);
    });
    // Each chart change refreshes the VAT controls on the settings page and in the menu from the
    // books.
    connect(m_books.get(), &TAvoimetKirjat::ChartChanged, this, [this] {
        tsAsetukset->ShowVatButtons(m_books->VatMode());
        pnlMenu->SetVatMode(m_books->VatMode());
    });
}

// A failing step is reported and the next ones still run, so the window is usable and the
// single-instance guard is on whatever the books hold.
void TfrmMain::RunStep(const std::function<void()>& step)
{
    // Only the first error is kept in StartError, and later ones are dropped. EPelmaroError is
    // caught first so its own text is used; an exception of neither type passes out of RunStep.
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
    // These defaults remain when the settings step fails, so OpenLastBooks then gets no
    // practitioner and UnusableFiscalYear.
    int year = TInitiedosto::UnusableFiscalYear;
    RunStep([&] { ShowVersion(); });
    RunStep([&] {
        Settings = std::make_unique<TInitiedosto>(SettingsFolder);
        Settings->LoadSettings();
        practitioner = Settings->Practitioner();
        year = Settings->FiscalYear();
        ApplySettings();
    });
    // Set outside RunStep, so the title appears even when earlier steps failed.
    SetTitle(kTitle);
    RunStep([&] { LayOutMenu(); });
    // The chart is loaded before the next step opens the last books.
    RunStep([&] { m_books->LoadChart(); });
    RunStep([&] {
        CollapseMenu();
        tsTilikausi->OpenLastBooks(practitioner, year);
    });
    RunStep([&] {
        // The guard starts after the books are open. NewerCopyStarted is handled directly and ends
        // the program at once.
        m_guard = std::make_unique<TInstanceGuard>(ProgramFolder, TInstanceGuard::StartStamp());
        connect(m_guard.get(), &TInstanceGuard::NewerCopyStarted, this, &TfrmMain::EndAtOnce);
        // Asked outside the socket's handler, so the question may take its time.
        connect(m_guard.get(), &TInstanceGuard::EndRequested, this, &TfrmMain::NewerCopyAsks,
                Qt::QueuedConnection);
        connect(m_guard.get(), &TInstanceGuard::AlreadyRunning, this, &TfrmMain::OlderCopyStays,
                Qt::QueuedConnection);
        // The guard learns about unsaved input from the voucher page.
        m_guard->HasUnsavedInput = [this] { return tsTosite->HasUnsavedInput(); };
        m_guard->Start();
    });
    // Comes last, after every step that reads the settings and the chart.
    RunStep([&] {
        if (Settings)
            Settings->MakeWritable();
        m_books->MakeChartWritable();
    });
}

void TfrmMain::FixFolders(const TOhjelmakansiot& folders)
{
    ProgramFolder = folders.ProgramFolder;
    DataRoot = folders.DataRoot;
    BackupFolder = folders.BackupFolder;
    HelpFolder = folders.HelpFolder;
    SettingsFolder = folders.SettingsFolder;
    ProgramFile = folders.ProgramFile;
}

void TfrmMain::ShowVersion()
{
    const QString version = GetFileVersionText(ProgramFile);
    // With no version text the label stays blank rather than showing a bare prefix.
    lblVersio->setText(version.isEmpty() ? QString() : QStringLiteral("V.") + version);
}

void TfrmMain::ApplySettings()
{
    m_displaySettings->SetStandardDescriptions(Settings->StandardDescriptions());
    // The default size is applied first, and a remembered width or height replaces it only when
    // stored. Example: with remember on, a stored width of 1000 and no height, the window is 1000
    // × 520.
    resize(kClientWidth, kClientHeight);
    const bool remember = Settings->RememberSize();
    m_displaySettings->SetRememberSize(remember);
    if (remember) {
        if (const auto w = Settings->ClientWidth())
            resize(*w, height());
        if (const auto h = Settings->ClientHeight())
            resize(width(), *h);
    }
    // Only kinds with a stored colour are set; the other kinds keep their current colour.
    for (int kind : TInitiedosto::ColourKinds)
        if (const auto colour = Settings->KindColour(kind))
            m_displaySettings->SetKindColour(kind, *colour);
}

void TfrmMain::FormClose()
{
    // Nothing may stop the close: a settings file that cannot be written is left as it is.
    try {
        // The values come from the books and the display settings as they stand at close, not from
        // what was loaded.
        TSettingsValues values;
        values.practitioner = m_books->CurrentPractitioner();
        values.year = m_books->CurrentYear();
        values.standardDescriptions = m_displaySettings->StandardDescriptions();
        values.clientWidth = width();
        values.clientHeight = height();
        values.rememberSize = m_displaySettings->RememberSize();
        values.kindColours = m_displaySettings->KindColours();
        // Settings is null when the start-up settings step failed; a fresh object lets the close
        // still write.
        if (!Settings)
            Settings = std::make_unique<TInitiedosto>(SettingsFolder);
        Settings->SaveSettings(values);
    } catch (...) {
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Skipped while ending at once. Otherwise unsaved voucher input is asked about, and a Stay
    // answer (or a failed save) keeps the window open.
    if (!m_ending && tsTosite->HasUnsavedInput() &&
        AskAboutUnsaved(AskBeforeClosing) == TLopetusvastaus::Stay) {
        event->ignore();
        return;
    }
    // An immediate end writes no settings.
    if (!m_ending)
        FormClose();
    event->accept();
}

void TfrmMain::EndAtOnce()
{
    // Set before EndProgram, so any close arriving afterwards skips both the question and the
    // settings write.
    m_ending = true;
    EndProgram();
}

// The help window stays open beside the main window while the user works on.
bool TfrmMain::ShowHelp(const QString& file)
{
    // Created on first use, parented to the main window, and reused for later pages.
    if (!m_help)
        m_help = new TfrmOhje(this);
    // The window is shown and raised even when OpenPage reports failure; that result goes back to
    // the caller.
    const bool shown = m_help->OpenPage(file);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
    return shown;
}

void TfrmMain::NewerCopyAsks()
{
    // Without a guard there is no other copy to answer.
    if (!m_guard)
        return;
    // Input typed meanwhile is asked about too; input saved meanwhile needs no question.
    if (!tsTosite->HasUnsavedInput()) {
        m_guard->Yield();
        return;
    }
    // The window is restored and brought forward before the question, while the other copy waits
    // for the answer.
    showNormal();
    raise();
    activateWindow();
    // Stay refuses the newer copy and keeps this one running; any other answer yields.
    if (AskAboutUnsaved(AskBeforeEnding) == TLopetusvastaus::Stay)
        m_guard->Refuse();
    else
        m_guard->Yield();
}

// The voucher page with the typed voucher, the question, and the save when it is chosen; a
// save that fails keeps the window (the page's message line says why).
TLopetusvastaus TfrmMain::AskAboutUnsaved(const std::function<TLopetusvastaus(int voucher)>& ask)
{
    // Page 2 is the voucher page, so the user sees the input being asked about.
    ShowPage(2);
    const TLopetusvastaus answer = ask(tsTosite->CurrentVoucherNumber());
    // A SaveAndEnd whose save fails becomes Stay.
    if (answer == TLopetusvastaus::SaveAndEnd && !tsTosite->SaveUnsavedInput())
        return TLopetusvastaus::Stay;
    return answer;
}

void TfrmMain::OlderCopyStays()
{
    // The user is told, and this copy then ends without saving its settings.
    TellAlreadyRunning(TLopetuskysymys::AlreadyRunning);
    EndAtOnce();
}

void TfrmMain::SetTitle(const QString& title)
{
    setWindowTitle(title);
}

void TfrmMain::ShowVoucher(int number, const QString& message)
{
    ShowPage(2);
    tsTosite->ShowInvalidVoucher(number, message);
}

void TfrmMain::ReportProgress(int channel, int count, const QString& text)
{
    // Progress goes to whichever page is on top at the moment of each call.
    TEdistymisnaytto::Apply(pgSivut->currentWidget(), channel, count, text);
}
