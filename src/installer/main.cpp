// The installer's entry: the window, its start-up, and the event loop.
#include "asennus.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Qt's own buttons and dialogs in Finnish, as the rest of the installer.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Finnish), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    TfrmMain frmMain;
    frmMain.FormCreate();
    if (frmMain.Ended)
        return 0;
    frmMain.show();
    return app.exec();
}
