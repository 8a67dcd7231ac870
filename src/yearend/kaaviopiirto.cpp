/*
 * Replays a list of drawing steps onto any painter and holds the arithmetic both charts lay
 * themselves out with. Images made here carry 96 dpi, the PDF writer is set to the same
 * resolution, and font metrics are taken on such an image, so what a chart measures while laying
 * out is what Piirra draws on screen, in PNG or in PDF. The kaavio functions round, pick scale
 * tops and grid steps, and add value labels and grid lines to a drawing.
 */
#include "kaaviopiirto.h"

#include "anglefont.h"

#include "core/apufunktiot.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

QFont KaavioFontti(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

QImage KaavioKuva(QSize size)
{
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Dots per metre of 96 dpi: point sizes give the same pixels on every screen.
    const int dpm = qRound(KaavioDpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

void Piirra(QPainter& painter, const TPiirrot& drawing)
{
    // A fill covers the whole device, so a Taytto step paints over every step before it.
    const QRect all(0, 0, painter.device()->width(), painter.device()->height());
    for (const TPiirto& step : drawing) {
        switch (step.Kind) {
        case TPiirto::Taytto:
            painter.fillRect(all, step.Colour);
            break;
        case TPiirto::Viiva:
            painter.setPen(QPen(step.Colour, step.PenWidth));
            painter.drawLine(step.Line);
            break;
        case TPiirto::Laatikko:
            painter.fillRect(step.Box, step.Colour);
            break;
        case TPiirto::Teksti:
            // save and restore keep each text's font, pen and clip out of the steps that follow.
            painter.save();
            painter.setFont(KaavioFontti(step.PointSize, step.Bold));
            painter.setPen(step.Colour);
            if (!step.Clip.isNull())
                painter.setClipRect(step.Clip);
            TextOutAngle(painter, step.At.x(), step.At.y(), step.Angle, step.Text);
            painter.restore();
            break;
        }
    }
}

bool TallennaPng(const TPiirrot& drawing, QSize size, const QString& path)
{
    QImage image = KaavioKuva(size);
    {
        QPainter painter(&image);
        Piirra(painter, drawing);
    }
    return image.save(path, "PNG");
}

bool TallennaPdf(const TPiirrot& drawing, QSize size, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(KaavioDpi);
    // A pixel is 72/96 of a point, so a 960 × 480 chart gives a 720 × 360 point page.
    const QSizeF points(size.width() * 72.0 / KaavioDpi, size.height() * 72.0 / KaavioDpi);
    writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter;
    // A painter that cannot begin on the writer makes the save return false with nothing drawn.
    if (!painter.begin(&writer))
        return false;
    Piirra(painter, drawing);
    return painter.end();
}

QFontMetrics KaavioMitat(int pointSize, bool bold)
{
    // One 1×1 image, made on first use, serves every measurement at 96 dpi whatever the screen.
    static const QImage device = KaavioKuva(QSize(1, 1));
    return QFontMetrics(KaavioFontti(pointSize, bold), &device);
}

namespace kaavio
{

int Round(long double value)
{
    // NaN is the only value unequal to itself; it rounds to 0.
    if (!(value == value))
        return 0;
    constexpr long double limit = 1e9L;
    // The clamp keeps the floor within long long and the result within int.
    value = std::clamp(value, -limit, limit);
    const long double down = std::floor(value);
    const long double rest = value - down;
    long long result = static_cast<long long>(down);
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, rest 0.5,
    // odd) gives -2.
    if (rest > 0.5L || (rest == 0.5L && (result % 2 != 0)))
        ++result;
    return static_cast<int>(result);
}

// Multiplying by 2, 2.5 and 2 in turn walks 1, 2, 5, 10, 20 million; a max of 3 000 000 stops at 5
// 000 000. The 60-step cap ends the loop for an infinite max.
long double TopAboveMillion(long double max)
{
    long double top = 1000000;
    for (int step = 0; top < max && step < 60; ++step)
        top *= (step % 3 == 1) ? 2.5L : 2.0L;
    return top;
}

int GridStep(long double range)
{
    // Beyond the ranges of the fixed table the step grows by 2, 5 and 10 times a power of
    // ten, so that the grid keeps at most 40 lines.
    if (range > 4000000) {
        // For a range of 10 000 000 the step goes 100 000, 200 000, 500 000, the first at which 40
        // steps reach the range.
        long double step = 100000;
        for (int i = 0; range > 40 * step && step < 1e9L; ++i)
            step *= (i % 3 == 1) ? 2.5L : 2.0L;
        return int(step);
    }
    if (range >= 500000)
        return 100000;
    if (range >= 200000)
        return 50000;
    if (range >= 100000)
        return 10000;
    if (range > 10000)
        return 5000;
    if (range > 5000)
        return 1000;
    if (range > 2000)
        return 500;
    return 100;
}

void AddValueLabel(TPiirrot& drawing, const QString& text, int y, const QColor& colour)
{
    const QFontMetrics metrics = KaavioMitat(8, false);
    const int height = metrics.height();
    const int top = y - height / 2;
    TPiirto label;
    label.Kind = TPiirto::Teksti;
    label.Colour = colour;
    label.Text = text;
    label.PointSize = 8;
    label.Clip = QRect(QPoint(2, top), QPoint(51, top + height - 1));
    // The text ends at x 52 while the clip stops at 51, so a label wider than the 50 pixels loses
    // its left part.
    label.At = QPoint(52 - metrics.horizontalAdvance(text), top);
    drawing.push_back(label);
}

void AddGrid(TPiirrot& drawing, int zeroY, int plotTop, int right, int height, int step,
             long double scale, const QColor& gridColour, const QColor& axisColour)
{
    const auto line = [&](int y) {
        TPiirto grid;
        grid.Kind = TPiirto::Viiva;
        grid.Colour = gridColour;
        grid.Line = QLine(55, y, right, y);
        drawing.push_back(grid);
    };
    AddValueLabel(drawing, QStringLiteral("0"), zeroY, axisColour);
    // On an image too low for a step of one pixel the lines would never leave the zero line.
    const int pixels = Round(step * scale);
    if (pixels <= 0)
        return;
    qint64 value = step;
    // value counts whole steps, so labels read step, 2 × step and so on; with zeroY 200, 50 pixels
    // a step and plotTop 20, lines fall at 150, 100 and 50.
    for (int y = zeroY; y > 0; value += step) {
        y -= pixels;
        if (y < plotTop)
            break;
        line(y);
        AddValueLabel(drawing, TApufunktiot::FormatIntGrouped(value), y, axisColour);
    }
    value = step;
    // Downward lines have no plotTop check; they go on until one reaches the image's height.
    for (int y = zeroY; y < height; value += step) {
        y += pixels;
        line(y);
        AddValueLabel(drawing, TApufunktiot::FormatIntGrouped(-value), y, axisColour);
    }
}

} // namespace kaavio
