#pragma once
// The main window: a menu column on the left and the page area on the right. It creates the
// open books and the display settings for the whole run, puts the pages in the page area
// under their numbers, and does for them what only the window does (TIkkuna).
#include "kansiopaatos.h"
#include "lopetuskysymys.h"

#include "reports/raportintulostus.h"
#include "widgets/ikkuna.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QStackedWidget;
class QLabel;
class TAsetussivu;
class TAvoimetKirjat;
class TInstanceGuard;
class TfrmOhje;
class TNavigaatio;
class TNayttoasetukset;
class TRyhmapylvassivu;
class TTilikarttasivu;
class TTilikausisivu;
class TTositesivu;
class TTuloskayrasivu;
class TVarmuuskopiosivu;
class TRaporttisivu;
class TInitiedosto;

class TfrmMain : public QWidget, public TIkkuna
{
    Q_OBJECT
public:
    // programFolder: the folder the program works in; the working folder by default.
    explicit TfrmMain(const QString& programFolder = QString(), QWidget* parent = nullptr);
    // The folders the start-up decided on (the program folder, or the user's own folders).
    explicit TfrmMain(const TOhjelmakansiot& folders, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Folders, each ending with "/".
    QString ProgramFolder;
    QString DataRoot;
    QString BackupFolder;
    QString HelpFolder;
    QString SettingsFolder; // holds the settings file
    QString ProgramFile;    // whose version is shown

    // Text of a failure that stopped start-up part way; the window still opens.
    QString StartError;

    TAvoimetKirjat& Books() const { return *m_books; }
    TNayttoasetukset& DisplaySettings() const { return *m_displaySettings; }
    std::unique_ptr<TInitiedosto> Settings;

    // Controls.
    TNavigaatio* pnlMenu;
    QLabel* lblVersio;
    QStackedWidget* pgSivut;
    QWidget* tsKansi;
    TAsetussivu* tsAsetukset;
    TTilikausisivu* tsTilikausi;
    TTositesivu* tsTosite;
    TTilikarttasivu* tsTilikartta;
    TVarmuuskopiosivu* tsVarmuuskopio;
    TTuloskayrasivu* tsTuloskayra;
    TRyhmapylvassivu* tsTiliryhmagraafi;
    TRaporttisivu* tsRaportit;

    // Pages carry numbers: 0 the cover, one per menu item; the report items all show the
    // report page, 100. Each page stands in the stack under its own name.
    static constexpr int ReportPage = 100;
    static QString PageName(int number); // "tsTosite" for 2; empty for an unknown number
    QWidget* Page(int number) const;
    int ShownPage() const; // -1 for a page without a number
    // Puts `page` in the place of the page with that number; the old one is deleted.
    void SetPage(int number, QWidget* page);
    void MarkItem(int number);
    // Expands the section unless it is expanded already, as a click on its header does.
    void OpenMenuSection(int section);
    void CollapseMenu();

    // TIkkuna: what the pages may ask of the window.
    void ShowPage(int number) override;
    void DisableMenuHeaders() override;
    void EnableMenuHeaders() override;
    void SetTitle(const QString& title) override;
    void ReportProgress(int channel, int count, const QString& text) override;
    void ShowVoucher(int number, const QString& message) override;

    // Opens the help page; in the program's own help window by default.
    std::function<bool(const QString& file)> OpenHelp;
    TfrmOhje* HelpWindow() const { return m_help; }
    // Ends the program without the closing steps; leaves the event loop by default.
    std::function<void()> EndProgram;
    // The question when a newer copy starts while a voucher is not saved (voucher number),
    // and the notice of a newer copy that an older one refused; message boxes by default.
    std::function<TLopetusvastaus(int voucher)> AskBeforeEnding;
    // Asked when the window is closed while a voucher holds input that is not saved.
    std::function<TLopetusvastaus(int voucher)> AskBeforeClosing;
    std::function<void(const QString& text)> TellAlreadyRunning;

public slots:
    // A newer copy started from the same folder: end now, without the closing steps.
    void EndAtOnce();
    // A newer copy started while a voucher holds unsaved input: the user decides.
    void NewerCopyAsks();
    // An older copy refused to end: this copy says so and ends.
    void OlderCopyStays();
    // Section header and menu item clicks.
    void cmdMenuotsikkoClick(int section);
    void cmdMenuClick(int number);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TLopetusvastaus AskAboutUnsaved(const std::function<TLopetusvastaus(int voucher)>& ask);
    void BuildWindow();
    QWidget* BuildCover();
    void CreatePages();
    void FollowBooks();
    void FormCreate();
    void FormClose();
    void FixFolders(const TOhjelmakansiot& folders);
    void ShowVersion();
    void ApplySettings();
    void LayOutMenu();
    static void EnterPressesButtons(QWidget* root);
    static void FocusFirstField(QWidget* page);
    static QWidget* FirstInTabOrder(QWidget* page);
    void RunStep(const std::function<void()>& step);

    std::unique_ptr<TAvoimetKirjat> m_books;
    std::unique_ptr<TNayttoasetukset> m_displaySettings;
    std::map<int, QWidget*> m_pages;
    TRaportinTulostus m_reportOutput;
    std::unique_ptr<TInstanceGuard> m_guard;
    bool m_ending = false;
    TfrmOhje* m_help = nullptr; // made at the first "Ohje", kept for the next ones
    bool ShowHelp(const QString& file);
};
