#pragma once
// The dialog of a first year's opening balances: the balances at the start of the year,
// which are the closing balances of the year before. It checks the values as the
// fiscal-year form does and closes only on values that can be saved.
#include "avaavatsaldot.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmAvaavatSaldot : public QDialog
{
    Q_OBJECT
public:
    TfrmAvaavatSaldot(int year, bool vatMode, QWidget* parent = nullptr);

    QLineEdit* edtAvaavaKayttoomaisuus;
    QLineEdit* edtAvaavaVaihtoomaisuus;
    QLineEdit* edtAvaavatVaraukset;
    QLineEdit* edtAvaavaALV;
    QLabel* lblAvaavatMsg;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void SetValues(const TAvaavatArvot& values);
    TAvaavatArvot Values() const;

public slots:
    void accept() override;
};
