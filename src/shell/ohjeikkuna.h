#pragma once
// The help window of the program's own: the HTML pages of the help folder in a text
// browser, with back and forward, so no web browser needs to be installed. Links out of
// the help folder (web addresses) go to the desktop's own program.
#include <QWidget>

class QLabel;
class QPushButton;
class QTextBrowser;

class TfrmOhje : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmOhje(QWidget* parent = nullptr);

    static const QString MissingText; // %1 the file

    QTextBrowser* txtOhje;
    QPushButton* cmdTakaisin;
    QPushButton* cmdEteenpain;
    QPushButton* cmdSulje;
    QLabel* lblOhjeMsg;

    // Shows the page; false when the file is not there (the window says so in red).
    bool OpenPage(const QString& file);
};
