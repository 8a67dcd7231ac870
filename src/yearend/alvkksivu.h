#pragma once
// The page "Kk-ilmoitus" of the VAT menu: the statement of a chosen target month and the
// year's settlement grid, each target month beside its due month two months later. Choosing
// the last month of an unlocked year stores the year-end VAT balance.
#include "reports/alvlaskenta.h"
#include "widgets/sivu.h"

#include <QWidget>

#include <functional>

#include <memory>

class QComboBox;
class QLabel;
class QPainter;
class QProgressBar;
class QTabWidget;
class QTableWidget;
class TALVilmoitusnakyma;
class TAvoimetKirjat;
class TIkkuna;

class TALVkksivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TALVkksivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent = nullptr);
    ~TALVkksivu() override;

    static constexpr int Number = 14;

    // Asked before the year-end step replaces a VAT balance typed by hand; a test answers.
    std::function<bool(const QStringList&)> AskReplace;

    void MenuItemChosen(int number) override;
    QWidget* FirstField() const override;

    // The page entry: collects both years with the menu headers off and the bar shown.
    void CollectVatFigures();
    // The figures as last collected; nullptr before the page was built for the open books.
    const TAlvlaskenta* Figures() const { return m_vat.get(); }

    QWidget* pnlALV;
    QComboBox* cmbALVkk;
    QTableWidget* grdALVmyynti;
    QLabel* lblVahALVkk;
    QLabel* lblNegALVkk;
    QLabel* lblPalALVkk;
    QLabel* lblMakALVkk;
    QLabel* lblNegALVsiirto;
    QLabel* lblALVkkMsg;
    QProgressBar* pBarALV;
    QTableWidget* grdALV;
    QTabWidget* tabALV;                 // the month's statement, the return
    TALVilmoitusnakyma* grpALVilmoitus; // the return of a VAT period

public slots:
    void cmbALVkkChange();

private:
    void BuildPage();
    void FillMonthChoices();
    void ClearStatement();
    void ShowGrid();
    void Drop();
    void BooksChanged();
    void YearEndStep(TSentit net);
    void ShowMessage(const QString& text, bool error = false);
    void grdALVDrawCell(QPainter& painter, const QRect& rect, int row, int column);
    void grdALVmyyntiDrawCell(QPainter& painter, const QRect& rect, int row, int column);

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
    std::unique_ptr<TAlvlaskenta> m_vat;
    QString m_failure; // why the last build stopped short; empty when it was whole
    QStringList m_months;
};
