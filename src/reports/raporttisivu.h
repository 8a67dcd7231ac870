#pragma once
// The reports page "tsRaportit": every menu report item shows it with that report's title
// and choices; "Tulosta " runs the report. The journal and the ledger print the whole
// fiscal period or the checked months; a missing account stops the run at its voucher.
#include "widgets/sivu.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TAvoimetKirjat;
class TIkkuna;
class TNayttoasetukset;
class TfrmOkDlg;
class TTulosPraktiikat;
struct TRaporttirivi;

class TRaporttisivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TRaporttisivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window,
                  QWidget* parent = nullptr);

    static constexpr int MonthBoxCount = 24;
    static QString ReportTitle(int code); // "PÄIVÄKIRJA" for 101; empty when unknown

    QLabel* lblRaporttiotsikko;
    QPushButton* cmdPrinttaa;
    QCheckBox* cbxPreview;
    QGroupBox* pnlPrinttikuut;
    QCheckBox* cbxKokoTilikausi;
    QCheckBox* cbxKK[MonthBoxCount];
    QProgressBar* pbarRaportti;
    TTulosPraktiikat* pnlTulosPraktiikat;
    QGroupBox* pnlRapTiliryhmat;
    QComboBox* cobRapTiliryhma;
    // Group keys in the order of cobRapTiliryhma: position i is group GroupKeys[i].
    QList<int> GroupKeys;
    QLabel* lblRaporttiMsg;

    // Refreshes the group choices (SetGroupChoices) when the group report is chosen; the
    // chart of accounts page owns which groups are offered.
    std::function<void()> FillGroupChoices;
    void SetGroupChoices(const QList<int>& keys, const QStringList& names);

    // Runs the notice dialog; exec() unless a test answers it.
    std::function<void(TfrmOkDlg&)> RunDialog;

    void MenuItemChosen(int number) override;
    void MenuItemClicked(int number) override;

    void FillMonthChoices();
    void ShowInvalidVoucher(int voucher, const QString& message);
    // The notice alone, the voucher page left as it is.
    void ShowNotice(int voucher, const QString& message);

public slots:
    void cbxKokoTilikausiClick();
    void cbxKKClick();
    void cmdPrinttaaClick();

private:
    // The row's report as the table builds it, with the page's choices, to the preview
    // window or the printer; the income statement runs through its companies' panel.
    void RunReport(int code);
    void PrintReport(const TRaporttirivi& row);
    void PrintIncomeStatement();

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
};
