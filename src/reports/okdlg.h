#pragma once
// The notice dialog: a caption, a read-only centred message and one button "Ok".
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class TfrmOkDlg : public QDialog
{
    Q_OBJECT
public:
    TfrmOkDlg(const QString& caption, const QStringList& lines, QWidget* parent = nullptr);

    QPlainTextEdit* mmoViesti;
    QPushButton* cmdOk;
};
