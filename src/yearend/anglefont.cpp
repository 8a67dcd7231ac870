/*
 * Turns the painter about the text's top left and draws one font ascent below it.
 */
#include "anglefont.h"

#include <QFontMetrics>
#include <QPainter>

void TextOutAngle(QPainter& painter, int x, int y, int angle, const QString& text)
{
    painter.save();
    painter.translate(x, y);
    painter.rotate(-angle / 10.0);
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), text);
    painter.restore();
}
