#pragma once
// What a chart draws, in order: fills, lines, boxes and texts in pixels. The charts lay
// themselves out as such a list (plain arithmetic, read by tests) and any paint device
// (image, PDF) replays it.
#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

class QPaintDevice;
class QPainter;

struct TPiirto {
    enum Laji { Taytto, Viiva, Laatikko, Teksti };
    Laji Kind = Taytto;
    QColor Colour;
    QLine Line; // Viiva
    int PenWidth = 1;
    QRect Box; // Laatikko: the filled pixels
    QPoint At; // Teksti: top left of the text cell before rotation
    QString Text;
    int PointSize = 8;
    bool Bold = false;
    QRect Clip;    // Teksti: drawn only inside it; a null rectangle clips nothing
    int Angle = 0; // tenths of a degree, anticlockwise
};

using TPiirrot = std::vector<TPiirto>;

// The charts' fonts: Arial (Liberation Sans where Arial is missing) in points.
QFont KaavioFontti(int pointSize, bool bold);
// The charts measure and draw at 96 dots per inch on every device.
constexpr int KaavioDpi = 96;
// A new image of that size at the charts' resolution.
QImage KaavioKuva(QSize size);

void Piirra(QPainter& painter, const TPiirrot& drawing);
// The drawing as a PNG file or as a one-page vector PDF of the same size; false when the
// file cannot be written.
bool TallennaPng(const TPiirrot& drawing, QSize size, const QString& path);
bool TallennaPdf(const TPiirrot& drawing, QSize size, const QString& path);

// Metrics of the charts' font as the charts draw it.
QFontMetrics KaavioMitat(int pointSize, bool bold);

// The arithmetic both charts share.
namespace kaavio
{
// Rounds halves to the even neighbour; clamped to the int range.
int Round(long double value);
// The grid step of a value range.
int GridStep(long double range);
// A scale top above a million: the next of 2, 5 and 10 times a power of ten that holds the
// largest value, so that nothing leaves the plot.
long double TopAboveMillion(long double max);
// A value label: Arial 8 in the axis colour, right-aligned at x 52, clipped to x 2..52,
// centred on y.
void AddValueLabel(TPiirrot& drawing, const QString& text, int y, const QColor& colour);
// Horizontal grid lines with their labels every step from the zero line: upwards while they
// stay below plotTop, downwards to the bottom of the image. Right: where the lines end.
void AddGrid(TPiirrot& drawing, int zeroY, int plotTop, int right, int height, int step,
             long double scale, const QColor& gridColour, const QColor& axisColour);
} // namespace kaavio
