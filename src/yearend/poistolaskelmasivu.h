#pragma once
// The depreciation statement page (tsPoistolaskelma): the year's figures from the ledger, a
// percentage the user may change for the moment, the value after depreciation stored as the
// year's fixed asset balance, and a missing depreciation posted as a voucher.
#include "core/kasinsyotetyt.h"
#include "reports/poistolaskelma.h"
#include "widgets/sivu.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TAvoimetKirjat;
class TIkkuna;

class TPoistolaskelmasivu : public QWidget, public TSivu
{
    Q_OBJECT
public:
    TPoistolaskelmasivu(TAvoimetKirjat& books, TIkkuna& window, QWidget* parent = nullptr);

    static constexpr int Number = 9;

    QLabel* lblKOAlku;
    QLabel* lblKOLisays;
    QLabel* lblKOhavitetty;
    QLabel* lblKOmyyty;
    QLabel* lblKO1;
    QLineEdit* edtPoistoprosentti2;
    QLabel* lblKOpoistooikeus;
    QLabel* lblKOPoistot;
    QLabel* lblKOPoistamatta;
    QLabel* lblKOpoistettu;
    QPushButton* cmdKirjaaPoisto;
    QLabel* lblPoistolaskelmaMsg;
    QProgressBar* pBarPoistolaskelma;

    // Asked before the statement replaces a fixed asset balance typed by hand; a test answers.
    TKorvauskysymys AskReplace;

    // The posting account and the amount of the last offer.
    int DepreciationAccount() const { return m_account; }
    const QString& PendingDepreciation() const { return m_pending; }

    void BuildDepreciationStatement();
    // False when the percentage is no whole number: nothing shown changes, no offer.
    bool ShowDepreciationFigures(const TPoistoluvut& figures);

    void MenuItemChosen(int number) override;
    QWidget* FirstField() const override;

public slots:
    void edtPoistoprosentti2Change();
    void cmdKirjaaPoistoClick();

private:
    void BuildPage();
    void ShowMessage(const QString& text, bool error);
    void Forget();

    TAvoimetKirjat& m_books;
    TIkkuna& m_window;
    TPoistoluvut m_figures;
    bool m_built = false; // m_figures come from the books
    int m_account = 0;
    QString m_pending;
};
