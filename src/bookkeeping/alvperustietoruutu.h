#pragma once
// The practitioner's VAT details on the fiscal-year page: business ID, VAT period length and
// the contact phone of the return, saved with their own button into the practitioner's folder.
// Shown in the VAT edition only; follows the current practitioner.
#include <QGroupBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAvoimetKirjat;

class TAlvPerustietoruutu : public QGroupBox
{
    Q_OBJECT
public:
    TAlvPerustietoruutu(TAvoimetKirjat& books, QWidget* parent = nullptr);

    QLineEdit* edtYtunnus;
    QComboBox* cmbALVjakso;
    QLineEdit* edtPuhelin;
    QPushButton* cmdTallennaALVtiedot;
    QLabel* lblALVtiedotMsg;

public slots:
    void cmdTallennaALVtiedotClick();

private:
    void Show();
    void ShowMessage(const QString& text, bool error = false);

    TAvoimetKirjat& m_books;
};
