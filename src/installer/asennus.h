#pragma once
// The installer's window: the agreement first, then the edition and the target folder,
// the installation with its progress lines, and the way out.
#include "asennusini.h"
#include "asennuspolut.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TfrmKuvakeDlg;
class TfrmSopimusDlg;
class TfrmVahvistusDlg;

class TfrmMain : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Start-up; the window is shown after it unless the installer has ended.
    void FormCreate();

    QString SourceFolder;
    QString TargetFolder;
    TAsennusIni Settings;
    // Set once the installer has been told to end.
    bool Ended = false;

    QLabel* imgKuva;
    QLabel* lblPM3versio;
    QLabel* lblVersio;
    QLabel* lblKohde;
    QLineEdit* edtToPath;
    QComboBox* dcbLevy;
    QListWidget* lbxDirectory;
    QLabel* lblOhje;
    QGroupBox* gbxAsennusversio;
    QRadioButton* rbtRVL;
    QRadioButton* rbtEiAlv;
    QRadioButton* rbtALV;
    QPushButton* cmdAsenna;
    QLabel* lblMsg;
    QPlainTextEdit* mmoEdistyminen;

    // The dialogs run modally unless a test answers them; each returns the dialog's result.
    std::function<int(TfrmSopimusDlg&)> ShowAgreement;
    std::function<int(TfrmVahvistusDlg&)> ShowConfirm;
    std::function<int(TfrmKuvakeDlg&)> ShowShortcutChoice;
    // Ends the application.
    std::function<void()> Exit;
    // The roots of the mounted volumes for the drive list.
    std::function<QStringList()> MountedVolumes;
    // Where the shortcuts go; unset means the user's desktop and applications menu.
    std::function<QString()> DesktopFolder;
    std::function<QString()> StartMenuFolder;

    bool ConfirmAgreement();
    void ShowInstallMessage(const QString& text, const QColor& colour);
    bool ConfirmChartReplace();
    // The account groups and the settings file of an existing installation; keep by default.
    bool ConfirmOwnFileReplace(const QString& destination);
    int AskShortcuts();
    void ExitInstaller();

    TAsennusversio Edition() const;
    // The drive list's roots, as the folder list's rule needs them.
    QStringList DriveRoots() const;
    // Fills the drive list and shows `folder` in the folder list.
    void FillDrives();
    void ShowFolder(const QString& folder);
    // A progress line; errors in red.
    void AddProgressLine(const QString& text, bool error = false);

public slots:
    void rbtAsennustyyppiClick();
    void edtToPathChange();
    void lbxDirectoryClick(QListWidgetItem* item);
    void lbxDirectoryOpen(QListWidgetItem* item);
    void dcbLevyChange();
    void cmdAsennaClick();

private:
    void BuildWindow();
    // The button's last role: it only leaves the installer.
    void MakeExitButton(const QString& caption);

    bool m_exitButton = false;
};

// The roots of the mounted volumes that can be written to.
QStringList WritableVolumeRoots();
