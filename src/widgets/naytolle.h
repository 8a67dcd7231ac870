#pragma once
// A window as large as it wants to be, but never beyond the screen area it can use: its
// frame and title bar included, so its bottom buttons stay in reach on small screens.
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

inline void FitToScreen(QWidget* window, QSize wanted)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(wanted);
        return;
    }
    const QRect area = screen->availableGeometry();
    // The frame is known once the window has been shown; before that a typical one is kept.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (!window->isVisible() || frame.isEmpty())
        frame = QSize(16, 40);
    const QSize room = area.size() - frame;
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSizeHint().boundedTo(room)));
    const QRect outer(window->pos(), window->size() + frame);
    if (!area.contains(outer))
        window->move(area.topLeft() + QPoint((area.width() - outer.width()) / 2,
                                             (area.height() - outer.height()) / 2));
}
