/*
 * Builds a bar chart as a list of drawing entries in m_drawing: the button face fill, then on
 * Scale a white background, axes and value grid, then one bar per nonzero total. AddSeries must
 * see the values before Scale, and DrawBars must come after it, since it uses ZeroY and Scaling.
 */
#include "pylvas.h"

#include <algorithm>

TPylvas::TPylvas(QSize size, const QColor& buttonFace)
    : AxisColour(buttonFace), GridColour(buttonFace), m_size(size)
{
    TPiirto fill;
    fill.Colour = buttonFace;
    m_drawing.push_back(fill);
}

void TPylvas::AddSeries(const std::vector<Extended>& values)
{
    // Zeros are skipped here as in DrawBars, so NonZero is the bar count only when both get the
    // same totals.
    for (const Extended value : values) {
        if (value == 0)
            continue;
        ++NonZero;
        Min = std::min(Min, value);
        Max = std::max(Max, value);
    }
}

Extended TPylvas::TopFor(Extended max)
{
    if (max > 1000000)
        return kaavio::TopAboveMillion(max);
    // Against the curve chart a 150000 step is added: 120000 gives 150000.
    static constexpr Extended rows[][2] = {
        {500000, 1000000}, {400000, 500000}, {300000, 400000}, {200000, 300000}, {150000, 200000},
        {100000, 150000},  {50000, 100000},  {10000, 50000},   {5000, 10000},    {1000, 5000}};
    for (const auto& row : rows)
        if (max > row[0])
            return row[1];
    return 1000;
}

Extended TPylvas::BottomFor(Extended min)
{
    // Small negatives get fixed bottoms: -50 gives -100, -500 gives -1000, -3000 gives -5000; no
    // negative value gives 0, so the zero line is the bottom.
    if (min < -1000)
        return -TopFor(-min);
    if (min < -100)
        return -1000;
    if (min < 0)
        return -100;
    return 0;
}

bool TPylvas::Scale()
{
    Top = TopFor(Max);
    Bottom = BottomFor(Min);
    const Extended range = Top - Bottom;
    if (range == 0)
        return false;
    // 22 pixels of the height stay outside the value range.
    Scaling = (m_size.height() - 22) / range;
    DrawGrid();
    return true;
}

void TPylvas::DrawGrid()
{
    const int width = m_size.width();
    const int height = m_size.height();
    TPiirto white;
    white.Colour = Qt::white;
    m_drawing.push_back(white);

    ZeroY = Top > 0 ? PlotTop + kaavio::Round(Top * Scaling) : PlotTop;
    for (const QLine& axis :
         {QLine(AxisX, ZeroY, width, ZeroY), QLine(AxisX, PlotTop, AxisX, height)}) {
        TPiirto line;
        line.Kind = TPiirto::Viiva;
        line.Colour = AxisColour;
        line.Line = axis;
        m_drawing.push_back(line);
    }
    Step = kaavio::GridStep(Top - Bottom);
    // The grid here spans the full width, as there are no month columns.
    kaavio::AddGrid(m_drawing, ZeroY, PlotTop, width, height, Step, Scaling, GridColour,
                    AxisColour);
}

void TPylvas::DrawBars(const QStringList& names, const std::vector<Extended>& totals,
                       const std::vector<QColor>& colours)
{
    // Also keeps the width division below from dividing by zero.
    if (NonZero == 0)
        return; // the grid alone
    // Each bar is followed by a 3 pixel gap: width 555 and 5 bars give (555 - 55) / 5 - 3 = 97.
    BarWidth = (m_size.width() - AxisX) / NonZero - 3;
    int barIndex = 0;
    for (size_t i = 0; i < totals.size(); ++i) {
        if (totals[i] == 0)
            continue;
        // Grey stands in where the colour list is shorter than the totals.
        const QColor colour = i < colours.size() ? colours[i] : QColor(128, 128, 128);
        const QString name = i < size_t(names.size()) ? names[qsizetype(i)] : QString();
        const int h = kaavio::Round(totals[i] * Scaling);
        const int left = (BarWidth + 3) * barIndex + BarsX;
        TPiirto bar;
        bar.Kind = TPiirto::Laatikko;
        bar.Colour = colour;
        // The pixels from left to left + width and from the top to the zero line, exclusive.
        const int top = std::min(ZeroY - h, ZeroY);
        const int bottom = std::max(ZeroY - h, ZeroY);
        bar.Box = QRect(left, top, BarWidth, bottom - top);
        m_drawing.push_back(bar);

        TPiirto text;
        text.Kind = TPiirto::Teksti;
        text.Colour = Qt::black;
        text.Bold = true;
        text.Angle = 900;
        const QString value = TApufunktiot::FormatMoneyGrouped(totals[i]);
        // A bar 30 pixels or wider takes name and value as two texts side by side; a narrower one
        // takes both in one smaller text.
        if (BarWidth >= 30) {
            text.PointSize = 10;
            text.At = QPoint(left + BarWidth / 2 - 15, ZeroY - 5);
            text.Text = name;
            m_drawing.push_back(text);
            text.At = QPoint(left + BarWidth / 2, ZeroY - 5);
            text.Text = value;
            m_drawing.push_back(text);
        } else {
            text.PointSize = 8;
            text.At = QPoint(left + 2, ZeroY - 5);
            text.Text = name + QLatin1Char(' ') + value;
            m_drawing.push_back(text);
        }
        // Counts only drawn bars, so a zero total leaves no gap.
        ++barIndex;
    }
}
