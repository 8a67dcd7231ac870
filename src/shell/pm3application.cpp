/*
 * Sends every event delivery through DeliverGuarded. An exception thrown by a handler then becomes
 * a modal critical message box, and the program does not end.
 */
#include "pm3application.h"
#include "kansiopaatos.h"

#include "core/pm3error.h"
#include "widgets/qtsuomeksi.h"

#include <QMessageBox>

bool DeliverGuarded(const std::function<bool()>& deliver,
                    const std::function<void(const QString&)>& show)
{
    try {
        return deliver();
    } catch (const EPelmaroError& error) {
        show(error.Text());
    } catch (const std::exception& error) {
        show(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

TPm3Application::TPm3Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(TKansiopaatos::ApplicationName);
    // Ties the window to the installed desktop entry and its icon.
    setDesktopFileName(TKansiopaatos::DesktopId);
    InstallQtFinnish(*this);
}

bool TPm3Application::notify(QObject* receiver, QEvent* event)
{
    // A failed delivery returns false to Qt, which reads as the event not being handled.
    return DeliverGuarded([&] { return QApplication::notify(receiver, event); }, &ShowError);
}

void TPm3Application::ShowError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Pelmaro3"), text, QMessageBox::Ok,
                    activeWindow());
    box.exec();
}
