#pragma once
// The result and asset curve chart: month columns right of an axis at x 55, the plot area
// from y 30, a value range rounded to fixed tops and bottoms, and curves that run from the
// axis to the right edge of each month's column.
#include "kaaviopiirto.h"

#include "core/apufunktiot.h"

#include <QSize>
#include <QStringList>

#include <vector>

class TKayra
{
public:
    static constexpr int AxisX = 55;
    static constexpr int PlotTop = 30;

    // The whole image starts in the button face colour, as both colours do.
    TKayra(QSize size, const QColor& buttonFace);

    QColor AxisColour;
    QColor GridColour;
    // The curves end after this month's column; empty or none of the months: all months.
    QString StopMonth;

    // Labels 'yyyymm'; the columns share the width right of the axis.
    void SetMonths(const QStringList& labels);
    void AddSeries(const std::vector<Extended>& values);
    // Rounds the range and draws the grid; false only for an empty range.
    bool Scale();
    void DrawSeries(const std::vector<Extended>& values, const QColor& colour, Extended start);

    // min only falls and max only rises.
    static void FindMinMax(const std::vector<Extended>& values, Extended& min, Extended& max);
    static Extended TopFor(Extended max);
    static Extended BottomFor(Extended min);
    // The month label: short name, or the month number over 16 months; empty for a label
    // that is not a month.
    static QString MonthLabelText(const QString& label, int monthCount);

    const TPiirrot& Drawing() const { return m_drawing; }
    QSize Size() const { return m_size; }

    // The geometry, as Scale left it.
    int ColumnWidth = 0;
    Extended Min = 0;
    Extended Max = 0;
    Extended Top = 0;
    Extended Bottom = 0;
    long double Scaling = 0; // pixels per unit
    int ZeroY = PlotTop;
    int Step = 0;
    int LastX = AxisX;

private:
    void DrawGrid();
    void DrawMonthLabel(const QString& label, int x);
    void AddLine(int x0, int y0, int x1, int y1, const QColor& colour, int width = 1);

    QSize m_size;
    QStringList m_months;
    TPiirrot m_drawing;
};
