// Program entry: the application with its general error display, the main window, and the
// event loop until the main window closes. With --raportti or --help the program exports a
// report instead, with --tiliote it checks a bank statement against the books, and with
// --varmuuskopioi or --tarkista-varmuuskopio it makes or checks a backup; these run without
// a window and without the single-instance guard. All work on the folders the start-up
// decides on (beside the program, or the user's own).
#include "main.h"
#include "kansiopaatos.h"
#include "pm3application.h"
#include "pohjavalinta.h"
#include "varmistusajo.h"

#include "reports/raporttivienti.h"
#include "reports/tiliotevienti.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{

int ExportReport(int argc, char** argv, const QStringList& given)
{
    // Pages measure their text with fonts, which needs a platform; none has to be shown.
    // A CSV measures nothing and starts without one.
    std::unique_ptr<QCoreApplication> app;
    if (TRaporttivienti::DrawsPages(given)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(TKansiopaatos::ApplicationName);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    const int code = TRaporttivienti::Run(
        arguments, TKansiopaatos::ForCommand(arguments).ProgramFolder, out, err);
    if (arguments.contains(QStringLiteral("--help"))) {
        out << '\n' << TVarmistusajo::Usage << '\n' << TTiliotevienti::Usage;
        out.flush();
    }
#if defined(__SANITIZE_ADDRESS__)
    return code; // the leak check runs at a normal exit
#else
    // The report file is complete and closed. Freeing the parsed books would only delay the
    // exit: the system takes the memory back at once.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(code);
#endif
}

int CheckStatement(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(TKansiopaatos::ApplicationName);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    return TTiliotevienti::Run(arguments, TKansiopaatos::ForCommand(arguments).ProgramFolder, err);
}

int RunBackup(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(TKansiopaatos::ApplicationName);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    return TVarmistusajo::Run(arguments, TKansiopaatos::ForCommand(arguments), out, err);
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (TVarmistusajo::Requested(arguments))
        return RunBackup(argc, argv);
    if (TTiliotevienti::Requested(arguments))
        return CheckStatement(argc, argv);
    if (TRaporttivienti::Requested(arguments))
        return ExportReport(argc, argv, arguments);

    TPm3Application app(argc, argv);
    const TOhjelmakansiot folders = TKansiopaatos::Decide(
        TKansiopaatos::FromEnvironment(QCoreApplication::arguments(), QDir::currentPath()));
    if (!TEnsikaynnistys::Prepare(folders))
        return 1;
    TfrmMain frmMain(folders);
    // The account deletion dialog of the chart of accounts page is created here.
    frmMain.show();
    if (!frmMain.StartError.isEmpty())
        TPm3Application::ShowError(frmMain.StartError);
    return app.exec();
}
