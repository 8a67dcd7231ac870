#pragma once
// The account deletion dialog of the chart page: made once and reused. While the open year's
// entries are counted it stands beside the page with its bar; then it asks, modally.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfrmTilipoistoDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTilipoistoDlg(QWidget* parent = nullptr);

    static const QColor Green;

    QLabel* lblMsg;
    QProgressBar* pBar;
    QPlainTextEdit* mmoViesti;
    QPushButton* BitBtn1; // "Poista tili"
    QPushButton* BitBtn2; // "Älä poista"

    // Each deletion starts from an empty memo, a hidden bar at 0 and the default caption.
    void Reset();
    void ShowStatus(const QString& text, const QColor& colour);
    void AddLine(const QString& line);
    QStringList Lines() const;

public slots:
    void btnClick(int result);

private:
    QStringList m_lines;
};
