#pragma once
// The practitioners and fiscal years page: the tree of practitioners and their years, the
// practitioner group and the fiscal-year form. It works on the open books; opening a year
// here opens it for every page.
#include "widgets/sivu.h"

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TAvoimetKirjat;
class TIkkuna;
class TfrmAvaavatSaldot;
class TfrmPoistoDlg;

// What every tree node carries.
struct NoodiRec {
    QString name;  // practitioner
    int year = 0;  // 0 on a practitioner node
    int level = 0; // 1 practitioner, 2 fiscal year
};

class TTilikausisivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TTilikausisivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent = nullptr);

    static NoodiRec Noodi(const QTreeWidgetItem* node);
    static const QString AlreadyExistsMessage; // %1 the practitioner
    // After a transfer file was written from a year with receipts; %1 vouchers with any.
    static const QString ReceiptsNotCarriedMessage;

    QTreeWidget* TreeView;
    QLineEdit* edtPraktiikka;
    QPushButton* cmdLisaaPraktiikka;
    QPushButton* cmdRenamePraktiikka;
    QPushButton* cmdPoistaPraktiikka;
    QGroupBox* pnlTilikausi;
    QLineEdit* edtTilikausi;
    QLineEdit* edtAlkupvm;
    QLineEdit* edtLoppupvm;
    QLineEdit* edtKayttoomaisuus;
    QLineEdit* edtVaihtoomaisuus;
    QLineEdit* edtVaraukset;
    QLineEdit* edtPoistoprosentti;
    QLineEdit* edtALV;
    QLabel* lblALV;
    QLabel* lblVelkaValtiolle;
    QCheckBox* cbxLukitus;
    QPushButton* cmdPaivitaTilikausi;
    QPushButton* cmdPoistaTilikausi;
    QPushButton* cmdAvaavatSaldot; // the first year's opening balances
    QLabel* lblLoppusaldot;        // says whose values the balance fields hold
    QLabel* imgLukko;
    QWidget* pnlSiirto; // the transfer-file controls
    QPushButton* cmdSiirtoLue;
    QPushButton* cmdSiirtoKirjoita;
    QLabel* lblSiirtoerotin;
    QComboBox* cbxSiirtoErotin;
    QProgressBar* pBarSiirto;
    QLabel* lblTilikausiMsg;
    QPlainTextEdit* mmoTilikausiNeuvo;

    // Answers a confirmation; shows the dialog modally unless a test answers it.
    std::function<bool(TfrmPoistoDlg&)> Confirm;
    // The opening balances dialog; exec() unless a test answers it.
    std::function<int(TfrmAvaavatSaldot&)> RunOpeningDialog;
    // The modal message box of a failed rename.
    std::function<void(const QString&)> MessageBox;
    // The transfer file's save dialog (given the suggested name) and open dialog; an empty
    // name is a cancel. Tests answer them.
    std::function<QString(const QString&)> SaveTransferFile;
    std::function<QString()> OpenTransferFile;

    void BuildPractitionerTree();
    void SelectPractitioner(const QString& name);
    void OpenFiscalYear(const QString& name, int year);
    // Start-up and every reopen: the stored practitioner and year if they still exist (else
    // the latest year, or the only practitioner); the page is shown with its message while
    // the books lack a practitioner or a year.
    void OpenLastBooks(const QString& practitioner, int year);
    // Shows the page with "Lisää ammatinharjoittaja!" or "Lisää tilikausi!" while the books
    // lack one; true when they have both.
    bool EnsureBooksExist();
    void RefreshFiscalYearFields();
    void ClearFiscalYearForm();
    void EnableFiscalYearForm();
    void ShowVatField(bool on);
    void ShowMessage(const QString& text, bool error = false);
    // Reading into a year without vouchers, writing a year with them.
    void UpdateTransferButtons();
    QWidget* FirstField() const override;

    bool ConfirmDeletePractitioner();
    bool ConfirmDeleteFiscalYear(const QString& year);
    enum class TPoisto { Deleted, Declined, Failed };
    TPoisto DeleteFolder(const QString& path);

public slots:
    void TreeViewChanging(QTreeWidgetItem* node);
    void TreeViewExpanding(QTreeWidgetItem* node);
    void TreeViewClick();
    // The user made the node current or clicked it: the form goes to it unless it shows it.
    void TreeItemChosen(QTreeWidgetItem* node);
    // A click chooses the node again, unless its press has just made it current.
    void TreeItemClicked(QTreeWidgetItem* node);
    void edtPraktiikkaChange();
    void cmdLisaaPraktiikkaClick();
    void cmdRenamePraktiikkaClick();
    void cmdPoistaPraktiikkaClick();
    void edtTilikausiChange();
    void tilikausiAttrChange();
    void cmdPaivitaTilikausiClick();
    void cmdPoistaTilikausiClick();
    void cmdAvaavatSaldotClick();
    void cmdSiirtoKirjoitaClick();
    void cmdSiirtoLueClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPage();
    QGroupBox* BuildPractitionerGroup();
    QGroupBox* BuildForm();
    void BuildTransferControls();
    void TilikausiAttrMouseMove(QObject* control);
    void FillMonthChoices();
    QTreeWidgetItem* PractitionerNode(const QString& name) const;
    void DeselectYearNodes();
    void SelectNode(QTreeWidgetItem* node);
    void SetSaveCaption(bool newYear);
    // Offered for a saved open year without a year of its own before it.
    void UpdateOpeningButton();
    void SelectOpenYearNode();
    void ClearFormFields();
    bool FormShows(const QTreeWidgetItem* node) const;
    // After the name field changed: the form of the open year, or none.
    void ShowFormForTypedName();

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
    int m_treeChanges = 0; // the program is changing the tree: no user choice
    bool m_pressChose = false;
};
