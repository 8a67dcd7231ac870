#pragma once
// The pictures of the practitioner tree and the lock of a locked fiscal year, drawn here so
// the program carries no image files of its own for them.
#include <QIcon>
#include <QPixmap>

class TPuukuvat
{
public:
    static QIcon ClosedFolder();
    static QIcon OpenFolder();
    static QIcon Year(); // with a picture of its own for a selected year
    static QPixmap Lock();
};
