/*
 * Draws the tree and lock pictures with QPainter onto transparent pixmaps at run time: folders and
 * calendars at 16 px and the lock at 24 px. Both folders come from one drawing, and the open one
 * adds a lighter front. The year icon pairs a calendar with a blue header with one that has a
 * green header for the selected state.
 */
#include "puukuvat.h"

#include <QPainter>
#include <QPainterPath>

namespace
{

constexpr int kSize = 16;

QPixmap Blank(int size = kSize)
{
    // A new QPixmap holds undefined pixels, so it is filled with transparency before any drawing.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap Folder(bool open)
{
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(230, 180, 60));
    // Half-pixel coordinates place the antialiased 1 px outlines on pixel centres, which keeps
    // them sharp.
    p.drawRect(QRectF(1.5, 3.5, 6, 3));  // tab
    p.drawRect(QRectF(1.5, 5.5, 13, 8)); // back
    if (open) {
        QPainterPath front;
        // The front is a quadrilateral whose top edge is shifted right of its bottom, so the
        // folder looks tipped open.
        front.moveTo(3.5, 8.5);
        front.lineTo(15.5, 8.5);
        front.lineTo(13.5, 13.5);
        front.lineTo(1.5, 13.5);
        front.closeSubpath();
        p.setBrush(QColor(255, 220, 120));
        p.drawPath(front);
    }
    return pixmap;
}

QPixmap Calendar(const QColor& header)
{
    QPixmap pixmap = Blank();
    QPainter p(&pixmap);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(2, 2, 12, 12);
    p.fillRect(3, 3, 11, 3, header);
    p.setPen(QColor(140, 140, 140));
    // Rows at y 8, 10 and 12 and columns at x 4, 7 and 10 draw nine day dots; x 13 would pass the
    // limit of 12.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 4; x <= 12; x += 3)
            p.drawPoint(x, y);
    return pixmap;
}

} // namespace

QIcon TPuukuvat::ClosedFolder()
{
    return QIcon(Folder(false));
}

QIcon TPuukuvat::OpenFolder()
{
    return QIcon(Folder(true));
}

QIcon TPuukuvat::Year()
{
    QIcon icon(Calendar(QColor(0, 120, 215)));
    icon.addPixmap(Calendar(QColor(0, 160, 0)), QIcon::Selected);
    return icon;
}

QPixmap TPuukuvat::Lock()
{
    QPixmap pixmap = Blank(24);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), 2.5));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, so 0 to 180 × 16 draws the upper half, the
    // shackle's bow. The two lines that follow carry its legs down to the body.
    p.drawArc(QRectF(6.5, 2.5, 11, 13), 0, 180 * 16);
    p.drawLine(QPointF(6.5, 9), QPointF(6.5, 11));
    p.drawLine(QPointF(17.5, 9), QPointF(17.5, 11));
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(230, 180, 60));
    p.drawRoundedRect(QRectF(3.5, 10.5, 17, 12), 2, 2);
    p.setBrush(QColor(90, 60, 10));
    p.drawEllipse(QRectF(10.5, 14, 3, 3));
    return pixmap;
}
