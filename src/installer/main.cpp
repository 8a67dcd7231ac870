// The installer's entry: the window, its start-up, and the event loop.
#include "asennus.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TfrmMain frmMain;
    frmMain.FormCreate();
    if (frmMain.Ended)
        return 0;
    frmMain.show();
    return app.exec();
}
