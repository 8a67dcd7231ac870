#pragma once
// The application object with the general error display: a failure that no page handles
// (a record write refused, a text that is not an integer) ends the user's action, its text
// is shown in a message box, and the program goes on.
#include <QApplication>

#include <functional>

class TPm3Application : public QApplication
{
    Q_OBJECT
public:
    TPm3Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    static void ShowError(const QString& text);
};

// Runs deliver; a project error or any standard exception goes to show instead of further
// up. Returns what deliver returned, or false after a failure.
bool DeliverGuarded(const std::function<bool()>& deliver,
                    const std::function<void(const QString&)>& show);
