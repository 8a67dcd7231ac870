#pragma once
// The return view of the VAT page: the period the practitioner's VAT period length gives,
// its boxes 301-320 in the tax service's order, the due date and the amount to pay, the file
// for the e-filing service and the mark that the period was filed (with the difference when
// its figures changed since).
#include "reports/alvilmoitus.h"

#include <QGroupBox>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TAvoimetKirjat;

class TALVilmoitusnakyma : public QGroupBox
{
    Q_OBJECT
public:
    TALVilmoitusnakyma(TAvoimetKirjat& books, QWidget* parent = nullptr);

    // The name to save the file under (suggestion given); empty when cancelled. A test answers.
    std::function<QString(const QString& suggestion)> AskFileName;
    // The time written into the file and the day of a filing mark.
    std::function<QDateTime()> Now;

    // The open year's periods again, the chosen one shown.
    void Rakenna();
    void Tyhjenna();
    const std::optional<TAlvIlmoitus>& Ilmoitus() const { return m_return; }

    QComboBox* cmbALVkausi;
    QTableWidget* grdALVilmoitus;
    QLabel* lblALVerapaiva;
    QLabel* lblALVmaksettava;
    QLabel* lblALVilmoitettu;
    QLabel* lblALVilmoitusMsg;
    QPushButton* cmdTallennaIlmoitus;
    QPushButton* cmdMerkitseIlmoitetuksi;

public slots:
    void cmbALVkausiChange();
    void cmdTallennaIlmoitusClick();
    void cmdMerkitseIlmoitetuksiClick();

private:
    void ShowFiled();
    void ShowMessage(const QString& text, bool error = false);

    TAvoimetKirjat& m_books;
    std::vector<TAlvKausi> m_periods;
    std::optional<TAlvIlmoitus> m_return;
};
