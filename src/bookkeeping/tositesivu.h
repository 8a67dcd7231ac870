#pragma once
// The voucher page (tsTosite): the voucher list above a splitter and the entry half
// (pnlTosite) below it: the number field, the entry grid, Save and Delete, the message
// label and the account picker. The page works on the open books' fiscal year and empties
// itself whenever another year is opened or the year is closed.
#include "sekkari.h"
#include "tositetarkastus.h"

#include "widgets/sivu.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class TKuittinauha;
class TTositelista;
class TTositeruudukko;
class TAvoimetKirjat;
class TIkkuna;
class TNayttoasetukset;
class TfrmPoistoDlg;

class TTositesivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TTositesivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window,
                QWidget* parent = nullptr);
    ~TTositesivu() override;

    static const QString LockedMessage;
    static const QString TooLongMessage;       // %1 entries, %2 the grid's entry rows
    static const QString NothingToSaveMessage; // Enter on a voucher without a whole row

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
    TKuittinauha* pnlKuitit; // the shown voucher's receipts, beside the grid
    QSplitter* splKuitit;
    QPushButton* cmdKuitit; // opens the strip; says how many receipts the voucher keeps

    int PickerRow = 0; // grid row the picker was opened for; 0 when closed

    // Runs the delete and VAT questions; the dialog's exec() unless a test answers it.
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

    // True while the grid holds input that no save has written (an open, unlocked year).
    bool HasUnsavedInput() const;
    // Saves it as "Tallenna" does; false when the voucher cannot be saved (the message line
    // says why).
    bool SaveUnsavedInput();

    // Puts the number into the number field and loads that voucher.
    void ChooseVoucher(int number);
    // A report stopped at this voucher: shows it, scrolls the list to its first row and
    // puts the message in red on the message line.
    void ShowInvalidVoucher(int number, const QString& message);
    // The grid's cell handlers work for an unlocked year only.
    void SetGridEvents(bool attached);

    // The menu item "Tositteet": a locked year is shown read-only, an open one ready to type.
    void MenuItemChosen(int number) override;
    QWidget* FirstField() const override;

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

private:
    void ShowReceiptCount(int count);
    void ShowReceipts(bool show);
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
    // ValidateVoucher as if the grid cursor stood in `cursorColumn` (dates are completed
    // outside the date column).
    bool Validate(int cursorColumn);
    // Save of the voucher shown, after the VAT question; false when nothing was saved.
    bool SaveShownVoucher();
    // Asks about VAT rows that differ from their computed amount; true to save.
    bool ConfirmVatDifferences();
    int NewVoucherNumber() const;
    QString LastEntryDate(int number) const;
    void VouchersAppended(int first, int last);

    TAvoimetKirjat& m_books;
    TNayttoasetukset& m_settings;
    TIkkuna& m_window;
    TSekkari m_sekkari;
    QStringList m_pickerKeys;
    bool m_selectEvents = true;
    int m_tooLong = 0; // entries of a shown voucher longer than the grid; 0 otherwise
};
