#pragma once
// The main window: a menu column on the left and the page area on the right. It owns the
// state every page shares for the whole run: the settings, the chart of accounts and the
// account groups, and the open fiscal year's record, vouchers and inventory.
#include "core/apufunktiot.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class TAsetussivu;
class TInstanceGuard;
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
    QWidget* pnlMenu;
    QLabel* lblVersio;
    QStackedWidget* pgSivut;
    QWidget* tsKansi;
    TAsetussivu* tsAsetukset;

    // Practitioners and fiscal years.
    int ListPractitioners();
    void BuildPractitionerTree();
    void SelectPractitioner(const QString& name);
    bool FiscalYearExists(const QString& name, int year);
    bool FindLatestFiscalYear();
    void OpenFiscalYear(const QString& name, int year);
    void OpenLastBooks(const QString& practitioner, int year);
    bool EnsureBooksExist();
    // The fiscal-year page's message when books are missing; empty when there are some.
    static QString MissingBooksMessage(int practitioners, int fiscalYears);

    // Navigation.
    void CollapseMenu();
    void DisableMenuHeaders();
    void EnableMenuHeaders();

    // Ends the program without the closing steps; leaves the event loop by default.
    std::function<void()> EndProgram;

public slots:
    // A newer copy started from the same folder: end now, without the closing steps.
    void EndAtOnce();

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
    void ShowFiscalYearOnPages();
    void RunStep(const std::function<void()>& step);

    std::unique_ptr<TInstanceGuard> m_guard;
    bool m_ending = false;
};
