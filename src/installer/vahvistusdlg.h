#pragma once
// A question with two buttons: "Kyllä" closes with OK, "Ei" with Cancel; callers set their
// own caption and button texts.
#include <QDialog>

class QPushButton;
class QTextEdit;

class TfrmVahvistusDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmVahvistusDlg(QWidget* parent = nullptr);

    // The message, each line centred and bold.
    void SetMessage(const QStringList& lines);

    QTextEdit* mmoViesti;
    QPushButton* cmdKylla;
    QPushButton* cmdEi;
};
