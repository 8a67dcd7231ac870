#pragma once
// The hourglass cursor for as long as the guard lives, restored however the work ends.
#include <QGuiApplication>

class TTiimalasi
{
public:
    TTiimalasi() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TTiimalasi() { QGuiApplication::restoreOverrideCursor(); }
    TTiimalasi(const TTiimalasi&) = delete;
    TTiimalasi& operator=(const TTiimalasi&) = delete;
};
