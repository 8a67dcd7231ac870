#pragma once
// The upper half of the voucher page (pnlTositelista): every entry of the open year in one
// grid, the search over descriptions, and the arrow buttons and keys that step through the
// vouchers. Everything here only reads; picking a voucher is handed to the page through
// VoucherChosen.
//
// How the page uses it:
//  - put the widget as the first child of the page's splitter; unticking "Näytä" collapses
//    it there and disables the splitter's handles, ticking restores ListPanelHeight;
//  - place HeaderControls() in the page header: "Näytä", the search toggle and the four
//    arrow buttons live there, so they stay usable while the list is collapsed;
//  - SetNumberField(edtTositenro), so the arrows read the current number;
//  - on VoucherChosen(n): put n into the number field and load the voucher
//    (LoadAndCheckVoucher) even when the text did not change, then focus the field;
//  - Up/Down in the number field: GoToVoucher(StepNext) / GoToVoucher(StepPrevious);
//  - FollowBooks(books): the list refills itself when a year is opened or closed and after a
//    save or delete (a hidden list is not refilled). While its page is not shown, a new
//    year's rows wait until the list appears: opening a year does not wait for them.
#include "tositelistarivit.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class TTilikarttaArvot;
class TTositelistaMalli;
class TTositteet;
class TAvoimetKirjat;
class TNayttoasetukset;

// Where the list finds the open year; read at every use, since opening another year
// replaces the objects.
struct TTositelistaLahteet {
    std::function<TTositteet*()> Vouchers;
    // Null while the chart is not loaded.
    std::function<std::shared_ptr<const TTilikarttaArvot>()> Chart;
    std::function<QColor(int kind)> KindColour;
    // The open year's vouchers that keep receipts, read when the filled list is drawn.
    std::function<std::set<int>()> ReceiptVouchers;

    static TTositelistaLahteet Of(const TAvoimetKirjat& books, const TNayttoasetukset& settings);
};

class TTositelista : public QWidget
{
    Q_OBJECT
public:
    explicit TTositelista(TTositelistaLahteet sources, QWidget* parent = nullptr);
    ~TTositelista() override;

    static constexpr int DesignHeight = 180;

    QTableView* grdTositteet;
    QWidget* pnlTositehaku;
    QLineEdit* edtTositehaku;
    QLabel* lblTositehakuesiintymat;
    QListWidget* lbxTositehaku;
    QPushButton* cmdSuljeTositehaku;
    // In HeaderControls():
    QCheckBox* cbxNaytaTositteet;
    QPushButton* cmdAvaaTositehaku;
    QPushButton* cmdFirst;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdLast;

    QWidget* HeaderControls() const { return m_header.data(); }
    void SetNumberField(QLineEdit* field);

    int SelectedListRow = 0; // last grid row selected (1 …); 0 for none
    int ListPanelHeight = DesignHeight;

    // Rebuilds the grid from the voucher list, scrolls to topRow (-999: the end) and runs
    // the search again. Nothing happens without a voucher list.
    void FillVoucherList(int topRow);
    void ClearVoucherList();
    void FollowBooks(TAvoimetKirjat& books);
    void ScrollVoucherList(int row);
    int FindVoucherRow(const QString& number) const;
    // direction: StepFirst, StepNext, StepPrevious, StepLast; emits VoucherChosen.
    void GoToVoucher(int direction);

    int TopRow() const; // the first grid row in view (1 …)
    bool ListShown() const;
    int RowCount() const; // grid rows, the header included
    QString Cell(int gridRow, int column) const;
    QColor CellColour(int gridRow, int column) const; // the text colour
    QColor CellBackground(int gridRow, int column) const;
    const TTositelistaMalli& Model() const { return *m_model; }

signals:
    void VoucherChosen(int number);

public slots:
    void grdTositteetSelectCell(int gridRow);
    void grdTositteetClick();
    void grdTositteetMouseDown(); // right button: the search panel
    void cmdAvaaTositehakuClick();
    void cmdSuljeTositehakuClick();
    void edtTositehakuChange();
    void lbxTositehakuClick(int line);
    void cbxNaytaTositteetClick();
    void cmdNuoletClick(int tag);
    void VoucherSaved(int number);
    void VoucherDeleted(int number);
    void SetReceiptCount(int voucher, int count);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid();
    void BuildSearchPanel();
    void BuildHeaderControls();
    void LayOutSearchPanel();
    void OpenSearchPanel();
    void SetListVisible(bool shown);
    // Fills now when the list is on screen, else when it appears.
    void FillWhenShown(int topRow);
    bool ChangeSavedVoucher(int number); // false: the list must be filled again
    void RowsChanged(int topRow);        // selection, scroll and search after new rows

    TTositelistaLahteet m_sources;
    TTositelistaMalli* m_model;
    QPointer<QWidget> m_header; // the page takes it into its header
    QPointer<QLineEdit> m_numberField;
    std::optional<int> m_pendingTop; // a fill waits for the list to appear, then scrolls here
};
