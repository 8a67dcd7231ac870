#pragma once
// Shows ReportProgress calls on the bars of a window: the main window forwards its
// ReportProgress here. A channel whose bar is not (yet) in the window is ignored.
#include <QString>

class QWidget;

class TEdistymisnaytto
{
public:
    // root: the window that holds the channel's bar (the main window; the account deletion
    // dialog for channel 10).
    static void Apply(QWidget* root, int channel, int count, const QString& text);
};
