#pragma once
// The voucher page (tsTosite): the voucher list above a splitter and the entry half
// (pnlTosite) below it: the number field, the entry grid, Save and Delete, the message
// label and the account picker. The page works on the main window's open fiscal year.
#include "sekkari.h"
#include "tositetarkastus.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class TTositelista;
class TTositeruudukko;
class TfrmMain;
class TfrmPoistoDlg;
class TTositteet;

class TTositesivu : public QWidget
{
    Q_OBJECT
public:
    explicit TTositesivu(TfrmMain& main, QWidget* parent = nullptr);
    ~TTositesivu() override;

    static const QString LockedMessage;

    QLabel* Label45;
    QLabel* lblSec;
    QSplitter* splTosite;
    TTositelista* pnlTositelista; // the voucher list (upper half)
    QWidget* pnlTosite;
    QLineEdit* edtTositenro;
    QPushButton* cmdPaivitaTosite;
    QPushButton* cmdPoistaTosite;
    TTositeruudukko* grdTapahtuma;
    QLabel* lblTositeMsg;
    QWidget* pnlTilivalinta;
    QListWidget* lbxTilivalinta;

    int PickerRow = 0; // grid row the picker was opened for; 0 when closed

    // Runs the delete question; the dialog's exec() unless a test answers it.
    std::function<int(TfrmPoistoDlg&)> RunDialog;

    void FillAccountPicker();
    void ClearVoucherPage();
    void LockVoucherEditing();

    void ShowVoucher();
    void LoadAndCheckVoucher();
    bool ValidateVoucher();
    int CurrentVoucherNumber() const;
    bool VoucherExists() const;
    void StartNewVoucher();

    // Puts the number into the number field and loads that voucher.
    void ChooseVoucher(int number);
    // The navigation attaches the grid's cell handlers for an unlocked year only.
    void SetGridEvents(bool attached);

public slots:
    void edtTositenroChange();
    void edtTositenroEnter();
    void grdTapahtumaSelectCell();
    void grdTapahtumaSetEditText(int row, int column, const QString& text);
    void grdTapahtumaKeyDown(); // Enter
    void grdTapahtumaMouseDown(const QPoint& viewportPos);
    void lbxTilivalintaClick(int line);
    void lbxTilivalintaExit();
    void cmdPaivitaTositeClick();
    void cmdPoistaTositeClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildHeader(QWidget* header);
    QWidget* BuildEntryPanel();
    void BuildPicker();
    void edtTositenroKeyDown(int key);
    void ShowMessage(const QString& text, bool red);
    void EnableGrid(bool enabled);
    void SetNumberText(const QString& text); // without the change handler
    TTositetarkastus Rules() const;
    TGridRows ReadRows() const;
    void WriteRows(const TGridRows& rows);
    TVoucherContext Context() const;
    int NewVoucherNumber() const;
    QString LastEntryDate(int number) const;
    bool ShowsOpenYear();
    void RefreshAfterSave(int number);
    void RefreshAfterDelete(int topRow);

    TfrmMain& m_main;
    TSekkari m_sekkari;
    QStringList m_pickerKeys;
    // The voucher list the grid's voucher belongs to.
    const TTositteet* m_list = nullptr;
    int m_listYear = 0;
    QString m_listPractitioner;
    bool m_selectEvents = true;
};
