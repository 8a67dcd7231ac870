#pragma once
// The backup page ("Hallinta" → "Varmuuskopio"): quick backups into the program's backup
// folder, listed newest first, restored or deleted; and one media backup into a "pm3data"
// folder at a place the user picks. Every operation writes its lines into the memo.
#include "varmistus.h"

#include "widgets/sivu.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TAvoimetKirjat;
class TIkkuna;
class TfrmPoistoDlg;

struct TKansiot {
    QString Program, DataRoot, Backup, Help; // each ending with "/"
};

class TVarmuuskopiosivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TVarmuuskopiosivu(TAvoimetKirjat& books, TIkkuna& window, TKansiot folders,
                      QWidget* parent = nullptr);

    QPushButton* cmdVarmista;
    QPushButton* cmdPalauta;
    QPushButton* cmdTuhoa;
    QTableWidget* grdBackup;
    QPlainTextEdit* mmoInfo;
    QLabel* lblPikaMsg; // red messages of the quick backups
    QComboBox* cobLaite;
    QListWidget* lbxHakemisto;
    QLineEdit* edtSijoituspaikka;
    QPushButton* cmdKopioi;
    QPushButton* cmdPalautaMedia;
    QLabel* lblVarmistusMsg;

    // The yes/no question; tests answer it.
    std::function<bool(TfrmPoistoDlg&)> Confirm;
    // Reopens the open practitioner and year as start-up does (with its rescue).
    std::function<void()> ReopenBooks;

    void ListBackups();
    void ShowInformation();
    void MenuItemChosen(int number) override;

public slots:
    void grdBackupSelect();
    void cmdVarmistaClick();
    void cmdPalautaClick();
    void cmdTuhoaClick();
    void cobLaiteChange();
    void lbxHakemistoClick();
    void edtSijoituspaikkaChange();
    void cmdKopioiClick();
    void cmdPalautaMediaClick();

private:
    QWidget* BuildQuickHalf();
    QWidget* BuildMediaHalf();
    void ShowFolder(const QString& folder);
    void CheckPlace(const QString& place);
    bool UpdateMediaButtons(const QString& place);
    void ShowFailure(QLabel* label, const QString& header, const QList<TKopiovirhe>& failures);
    void Write(const QStringList& lines);
    TVarmistus::TLista Listing();
    bool AskRestore();
    void AfterRestore();

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
    TKansiot m_folders;
    QString m_folder; // the folder the list shows
};
