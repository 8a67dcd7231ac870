#pragma once
// The main window: a menu column on the left and the page area on the right. It owns the
// state every page shares for the whole run: the settings, the chart of accounts and the
// account groups, and the open fiscal year's record, vouchers and inventory.
#include "core/apufunktiot.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class TAsetussivu;
class TInstanceGuard;
class TNavigaatio;
class TTilikausisivu;
class TTilikartta;
class TTiliryhma;
class TTositteet;
class TVaihtoomaisuus;
class Tinitiedosto;
class Ttilikausi;

class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    // programFolder: the folder the program works in; the working folder by default.
    explicit TfrmMain(const QString& programFolder = QString(), QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Folders, each ending with "/".
    QString ProgramFolder;
    QString DataRoot;
    QString BackupFolder;
    QString HelpFolder;

    // Text of a failure that stopped start-up part way; the window still opens.
    QString StartError;

    // Long-lived state.
    std::unique_ptr<Tinitiedosto> Settings;
    std::unique_ptr<TTilikartta> ChartOfAccounts;
    std::unique_ptr<TTiliryhma> AccountGroups;
    TApufunktiot Apufunktiot;
    std::unique_ptr<Ttilikausi> FiscalYearRecord;
    std::unique_ptr<TTositteet> VoucherList;
    std::unique_ptr<TVaihtoomaisuus> Inventory;
    QString CurrentPractitioner;
    int CurrentYear = -99;
    bool YearLocked = false;
    bool VatMode = false;
    int PractitionerCount = 0;
    int FiscalYearCount = 0;
    QStringList PractitionerNames;

    // Controls.
    TNavigaatio* pnlMenu;
    QLabel* lblVersio;
    QStackedWidget* pgSivut;
    QWidget* tsKansi;
    TAsetussivu* tsAsetukset;

    // Practitioners and fiscal years: the page holds the tree and the form and works on the
    // state above; these operations forward to it.
    TTilikausisivu* tsTilikausi = nullptr;
    int ListPractitioners();
    void BuildPractitionerTree();
    void SelectPractitioner(const QString& name);
    bool HasFiscalYears(const QString& name) const;
    bool IsNewPractitionerName(const QString& name) const;
    bool FiscalYearExists(const QString& name, int year);
    bool FindLatestFiscalYear();
    void OpenFiscalYear(const QString& name, int year);
    void RefreshFiscalYearFields();
    void ClearFiscalYearForm();
    void EnableFiscalYearForm();
    void OpenLastBooks(const QString& practitioner, int year);
    bool EnsureBooksExist();
    // The fiscal-year page's message when books are missing; empty when there are some.
    static QString MissingBooksMessage(int practitioners, int fiscalYears);

    // What opening or leaving a fiscal year asks of the later pages; each page fills its own.
    void ShowReportMonths(const QStringList& months); // at most 24 "yyyymm"
    void FillVatMonthList(const QStringList& lines);
    void FillVoucherList();
    void FillInventoryGrid();
    void UpdateTransferButtons();
    void ClearVoucherPage();
    void ShowDepreciationPercentage(const QString& percentage);

    // Navigation. Pages carry numbers: 0 the cover, one per menu item; the report items
    // all show the report page, 100. Each page stands in the stack under its own name.
    static constexpr int ReportPage = 100;
    static QString PageName(int number); // "tsTosite" for 2; empty for an unknown number
    QWidget* Page(int number) const;
    int ShownPage() const; // -1 for a page without a number
    // Puts `page` in the place of the page with that number; the old one is deleted.
    void SetPage(int number, QWidget* page);
    void ShowPage(int number);
    void MarkItem(int number);
    // Expands the section unless it is expanded already, as a click on its header does.
    void OpenMenuSection(int section);
    void CollapseMenu();
    void DisableMenuHeaders();
    void EnableMenuHeaders();
    // The colour amounts of an account kind are drawn in (grey for a kind without one).
    QColor KindColour(int kind) const;
    // Opens the help page; the desktop's default program by default.
    std::function<bool(const QString& file)> OpenHelp;

    // Ends the program without the closing steps; leaves the event loop by default.
    std::function<void()> EndProgram;

public slots:
    // A newer copy started from the same folder: end now, without the closing steps.
    void EndAtOnce();
    // Section header and menu item clicks.
    void cmdMenuotsikkoClick(int section);
    void cmdMenuClick(int number);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildWindow();
    void FormCreate();
    void FormClose();
    void FormResize();
    void FixFolders(const QString& programFolder);
    void ShowVersion();
    void ApplySettings();
    void ShowVatControls(bool on);

    // Places the later pages fill in.
    void LayOutMenu();
    void ClearVatMonthLabels();
    void PreparePages();
    void SetGridTitles();
    void PrepareVoucherPage();
    void LayOutVoucherSearchPanel();
    void ShowFiscalYearPage(const QString& message);
    void CreateFiscalYearPage();
    void RunStep(const std::function<void()>& step);

    // The page switch and what it asks of the pages (sivunvaihto.cpp).
    void CreatePages();
    template <class T> T* PageControl(int number, const char* name) const
    {
        QWidget* page = Page(number);
        return page ? page->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    void ShowVoucherPage();
    void ShowReportPage(int number);
    void RunPageComputation(int number, const std::function<void()>& compute);
    void DropEntryCache();
    void ClearAccountView();
    void FillAccountViewList();
    void RebuildAccountView();
    void FillAccountPicker();
    void SetVoucherGridEvents(bool attached);
    void PlaceVoucherMessage();
    void SelectFirstAccountGroup();
    void FillChartOfAccounts();
    void ShowPageProgress(int number, bool running);
    void BuildResultCurves();
    void BuildGroupBars();
    void CollectVatFigures();
    void LoadFixedAssetList();
    void BuildDepreciationStatement();
    void ClearBackupMessage();
    void ListBackups();
    void ShowBackupInfo();
    void ApplyWholePeriodChoice();
    void PrepareCombinedStatement();
    bool FillGroupReportList();

    std::unique_ptr<TInstanceGuard> m_guard;
    bool m_ending = false;
};
