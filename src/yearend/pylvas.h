#pragma once
// The account group bar chart: one bar per group with a non-zero total, side by side from
// x 58 right of the axis at x 55, the plot area from y 20, each bar with its group's name
// and total as vertical text.
#include "kaaviopiirto.h"

#include "core/apufunktiot.h"

#include <QSize>
#include <QStringList>

#include <vector>

class TPylvas
{
public:
    static constexpr int AxisX = 55;
    static constexpr int PlotTop = 20;
    static constexpr int BarsX = 58;

    // The whole image starts in the button face colour, as both colours do.
    TPylvas(QSize size, const QColor& buttonFace);

    QColor AxisColour;
    QColor GridColour;

    // Counts the non-zero values and widens the range over them.
    void AddSeries(const std::vector<Extended>& values);
    // Rounds the range and draws the grid; false only for an empty range.
    bool Scale();
    void DrawBars(const QStringList& names, const std::vector<Extended>& totals,
                  const std::vector<QColor>& colours);

    static Extended TopFor(Extended max);
    static Extended BottomFor(Extended min);

    const TPiirrot& Drawing() const { return m_drawing; }
    QSize Size() const { return m_size; }

    // The geometry, as Scale and DrawBars left it.
    int NonZero = 0;
    Extended Min = 0;
    Extended Max = 0;
    Extended Top = 0;
    Extended Bottom = 0;
    long double Scaling = 0; // pixels per unit
    int ZeroY = PlotTop;
    int Step = 0;
    int BarWidth = 0;

private:
    void DrawGrid();

    QSize m_size;
    TPiirrot m_drawing;
};
