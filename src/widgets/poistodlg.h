#pragma once
// The shared two-button confirmation: a small tool window on top of the main window with a
// bold message and two buttons. The result is Cancel unless a button is clicked; callers set
// the captions, the size and the message lines, and take OK as consent.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmPoistoDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPoistoDlg(QWidget* parent = nullptr);

    QPlainTextEdit* mmoViesti;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

    void AddLine(const QString& line);
    QStringList Lines() const;
    // Each button half the client width less 5 pixels, the second 3 pixels right of the middle.
    void ArrangeButtons();
    // Grows the dialog until every message line shows whole, from the first.
    void FitMessage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

// A year-end run would replace a balance typed by hand: "Korvaa" or "Ei", the lines naming
// both values. True to replace.
bool AskReplaceTyped(QWidget* parent, const QStringList& lines);
