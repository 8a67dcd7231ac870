#pragma once
// Which start shortcuts to add. The OK button closes with -4 (both), -3 (menu only),
// -2 (desktop only) or -1 (neither).
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TfrmKuvakeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKuvakeDlg(QWidget* parent = nullptr);

    // The result code of the two boxes.
    static int ChoiceResult(bool desktop, bool startMenu);

    QLabel* lblOtsikko;
    QCheckBox* cbxTyopoyta;
    QCheckBox* cbxKaynnistysvalikko;
    QPushButton* cmdOK;

public slots:
    void cmdOKClick();
};
