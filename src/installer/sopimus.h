#pragma once
// The terms-of-use agreement the user must accept before anything is installed.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TfrmSopimusDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSopimusDlg(QWidget* parent = nullptr);

    // The agreement shown in the memo.
    static QString AgreementText();

    QPlainTextEdit* mmoSopimus;
    QLabel* lblHuomautus;
    QPushButton* cmdHyvaksyn;
    QPushButton* cmdEnHyvaksy;
};
