#pragma once
// The chart of accounts page (tsTilikartta): every account of the shared chart in a grid,
// one account edited at a time below it, and deleting with a count of the open year's
// entries on the account. The chart changes only through the open books, which tell the
// other pages.
#include "widgets/sivu.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TAvoimetKirjat;
class TIkkuna;
class TTilikarttaArvot;
class TfrmTilipoistoDlg;

class TTilikarttasivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TTilikarttasivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent = nullptr);

    enum Column { ColNumber = 0, ColName, ColDescription, ColGroup, ColGroupKey };

    QLabel* lblTilikartta;
    QPushButton* cmdPrintTilikartta1;
    QTableWidget* grdTilikartta;
    QLineEdit* edtTilinro;
    QLineEdit* edtTilinimi;
    QLineEdit* edtTiliselite;
    QComboBox* cobTiliryhma;
    QLabel* lblALV;
    QLineEdit* edtALVpros;
    QLabel* lblALVpros;
    QComboBox* cobALVkoodi; // the VAT return box of the account's amounts
    QPushButton* cmdPaivitaTili;
    QPushButton* cmdLisaaTili;
    QPushButton* cmdPoistaTili;
    QLabel* lblTilikarttaMsg;            // red for a refused number, green for a note
    TfrmTilipoistoDlg* frmTilipoistoDlg; // made once, reused for every deletion

    // Group keys in the order of the group list: position i is group GroupKeys[i].
    QList<int> GroupKeys;

    // The modal question of a deletion; true deletes. Tests answer it.
    std::function<bool(TfrmTilipoistoDlg&)> AskDelete;
    // Prints the chart, always in the preview first; the window supplies it.
    std::function<void()> PrintChart;

    void FillChartOfAccounts();
    void ShowAccount(const QString& number);
    void UpdateVatPercentVisibility();
    void DeleteAccount();

    // "Tilikartta": the first group selected, the chart filled.
    void MenuItemChosen(int number) override;
    QWidget* FirstField() const override;

public slots:
    void grdTilikarttaClick();
    void edtTilinroChange();
    void edtTilinimiChange();
    void cobTiliryhmaChange();
    void cmdUpdateTiliClick();
    void cmdPoistaTiliClick();
    void cmdPrintTilikartta1Click();

private:
    void BuildPage();
    QWidget* BuildEditFields();
    void SetButtons(bool add, bool erase, bool save);
    void SelectGroup(int key); // the list keeps its position for a group not offered
    int CountEntriesOnAccount(int account);
    // The books' chart values; null before the chart is loaded.
    std::shared_ptr<const TTilikarttaArvot> Chart() const;

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
};
