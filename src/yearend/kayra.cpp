/*
 * Builds a curve chart as a list of drawing entries in m_drawing, which Drawing hands out. The
 * calls go in order: SetMonths sets the column width and resets the range, AddSeries widens Min
 * and Max once per series, Scale rounds the range and appends the white background, grid and axes,
 * and DrawSeries then appends each curve using the ZeroY and Scaling that Scale left.
 */
#include "kayra.h"

#include <algorithm>

TKayra::TKayra(QSize size, const QColor& buttonFace)
    : AxisColour(buttonFace), GridColour(buttonFace), m_size(size)
{
    TPiirto fill;
    fill.Colour = buttonFace;
    m_drawing.push_back(fill);
}

void TKayra::SetMonths(const QStringList& labels)
{
    m_months = labels;
    // Integer division leaves the remainder unused at the right: width 655 and 12 months give (655
    // - 55) / 12 = 50. No labels gives 0 instead of dividing by zero.
    ColumnWidth = labels.isEmpty() ? 0 : (m_size.width() - AxisX) / int(labels.size());
    // Starting at zero keeps zero inside the range, since FindMinMax only widens it.
    Min = Max = 0;
}

void TKayra::AddSeries(const std::vector<Extended>& values)
{
    FindMinMax(values, Min, Max);
}

void TKayra::FindMinMax(const std::vector<Extended>& values, Extended& min, Extended& max)
{
    for (const Extended value : values) {
        min = std::min(min, value);
        max = std::max(max, value);
    }
}

Extended TKayra::TopFor(Extended max)
{
    if (max > 1000000)
        return kaavio::TopAboveMillion(max);
    // The first row whose lower bound max exceeds gives the top: 120000 gives 200000, while
    // exactly 1000 or less gives 1000.
    static constexpr Extended rows[][2] = {{500000, 1000000}, {400000, 500000}, {300000, 400000},
                                           {200000, 300000},  {100000, 200000}, {50000, 100000},
                                           {10000, 50000},    {5000, 10000},    {1000, 5000}};
    for (const auto& row : rows)
        if (max > row[0])
            return row[1];
    return 1000;
}

Extended TKayra::BottomFor(Extended min)
{
    // Even min 0 gives -1000, so the plot always reaches below the zero line; min -7000 gives
    // -10000.
    return -TopFor(-min);
}

QString TKayra::MonthLabelText(const QString& label, int monthCount)
{
    if (label.size() != 6 || !TApufunktiot::IsDigits(label))
        return {};
    const int month = label.mid(4, 2).toInt();
    if (month < 1 || month > 12)
        return {};
    return monthCount > 16 ? QString::number(month) : TApufunktiot::MonthShortName(month);
}

bool TKayra::Scale()
{
    Top = TopFor(Max);
    Bottom = BottomFor(Min);
    const Extended range = Top - Bottom;
    if (range == 0)
        return false;
    // Height 232 over a range of 20000 gives (232 - 32) / 20000 = 0.01 pixels per unit.
    Scaling = (m_size.height() - 32) / range;
    DrawGrid();
    return true;
}

void TKayra::AddLine(int x0, int y0, int x1, int y1, const QColor& colour, int width)
{
    TPiirto line;
    line.Kind = TPiirto::Viiva;
    line.Colour = colour;
    line.Line = QLine(x0, y0, x1, y1);
    line.PenWidth = width;
    m_drawing.push_back(line);
}

void TKayra::DrawGrid()
{
    const int height = m_size.height();
    TPiirto white;
    white.Colour = Qt::white;
    m_drawing.push_back(white);

    int x = AxisX;
    for (const QString& label : std::as_const(m_months)) {
        x += ColumnWidth;
        AddLine(x, PlotTop, x, height, GridColour);
        DrawMonthLabel(label, x);
    }
    LastX = x;

    // Top 10000 with Scaling 0.01 puts the zero line at 30 + 100 = 130.
    ZeroY = Top > 0 ? PlotTop + kaavio::Round(Top * Scaling) : PlotTop;
    AddLine(AxisX, ZeroY, m_size.width(), ZeroY, AxisColour);
    AddLine(AxisX, PlotTop, AxisX, height, AxisColour);

    Step = kaavio::GridStep(Top - Bottom);
    kaavio::AddGrid(m_drawing, ZeroY, PlotTop, LastX, height, Step, Scaling, GridColour,
                    AxisColour);
}

void TKayra::DrawMonthLabel(const QString& label, int x)
{
    const QString text = MonthLabelText(label, int(m_months.size()));
    if (text.isEmpty())
        return;
    const QFontMetrics metrics = KaavioMitat(8, true);
    const int top = PlotTop - metrics.height() - 2;
    const int left = x - ColumnWidth - 1;
    TPiirto month;
    month.Kind = TPiirto::Teksti;
    month.Colour = AxisColour;
    month.Text = text;
    month.Bold = true;
    // The clip ends at y 27, above the plot; a narrower text is centred in its column, a wider one
    // starts at the column's left and is cut.
    month.Clip = QRect(QPoint(left, top), QPoint(x - 2, 27));
    month.At = QPoint(left + std::max(0, (ColumnWidth - metrics.horizontalAdvance(text)) / 2), top);
    m_drawing.push_back(month);
}

void TKayra::DrawSeries(const std::vector<Extended>& values, const QColor& colour, Extended start)
{
    int x0 = AxisX;
    int y0 = kaavio::Round(ZeroY - start * Scaling);
    const int count = std::min<int>(int(values.size()), int(m_months.size()));
    for (int i = 0; i < count; ++i) {
        const int x1 = x0 + ColumnWidth;
        const int y1 = kaavio::Round(ZeroY - values[size_t(i)] * Scaling);
        AddLine(x0, y0, x1, y1, colour, 2);
        x0 = x1;
        y0 = y1;
        // The stop month's segment is still drawn, so the curve ends at that column's right edge.
        if (m_months[i] == StopMonth)
            break;
    }
}
