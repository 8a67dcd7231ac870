// Program entry: the application with its general error display, the main window, and the
// event loop until the main window closes.
#include "main.h"
#include "pm3application.h"

int main(int argc, char** argv)
{
    TPm3Application app(argc, argv);
    TfrmMain frmMain;
    // The account deletion dialog of the chart of accounts page is created here.
    frmMain.show();
    if (!frmMain.StartError.isEmpty())
        TPm3Application::ShowError(frmMain.StartError);
    return app.exec();
}
