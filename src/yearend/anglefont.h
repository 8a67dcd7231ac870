#pragma once
// Text drawn at an angle with the painter's current font.
#include <QString>

class QPainter;

// angle: tenths of a degree anticlockwise; (x, y) is the top left of the text cell before
// it is turned, so at 900 the text reads upwards from y with its top towards the left.
void TextOutAngle(QPainter& painter, int x, int y, int angle, const QString& text);
