// The chart geometry: rounded ranges, grid steps, month labels, curves and bars, laid out
// as plain arithmetic and replayed on an image.
#include "yearend/kaaviodata.h"
#include "yearend/kayra.h"
#include "yearend/pylvas.h"

#include "core/nayttoasetukset.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace
{

// The face colour given to every chart here; the tests also look for grid lines in it, set on the
// curve chart and used by the bar chart as it draws.
const QColor kFace(240, 240, 240);

// Takes a yyyymm number and counts forward, carrying into the next year after December:
// Months(202511, 3) gives 202511, 202512, 202601, months padded to two digits.
QStringList Months(int first, int count)
{
    QStringList months;
    int year = first / 100;
    int month = first % 100;
    for (int i = 0; i < count; ++i) {
        months << QStringLiteral("%1%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return months;
}

// Pointers into drawing, in drawing order; they are valid only while that drawing lives unchanged.
std::vector<const TPiirto*> Of(const TPiirrot& drawing, TPiirto::Laji kind)
{
    std::vector<const TPiirto*> found;
    for (const TPiirto& step : drawing)
        if (step.Kind == kind)
            found.push_back(&step);
    return found;
}

// Horizontal grid lines from the axis: their y and the label drawn right after each.
std::vector<std::pair<int, QString>> GridRows(const TPiirrot& drawing, const QColor& grid)
{
    std::vector<std::pair<int, QString>> rows;
    // Stops one step short of the end because a matching line is paired with the step after it,
    // which is taken as its label.
    for (size_t i = 0; i + 1 < drawing.size(); ++i) {
        const TPiirto& step = drawing[i];
        // Horizontal lines in the grid colour starting at x 55, where the curves begin, count as
        // grid rows.
        if (step.Kind == TPiirto::Viiva && step.Colour == grid && step.Line.x1() == 55 &&
            step.Line.y1() == step.Line.y2())
            rows.emplace_back(step.Line.y1(), drawing[i + 1].Text);
    }
    return rows;
}

// Curve segments are told from other lines of the same colour by their pen width of 2.
std::vector<QLine> Segments(const TPiirrot& drawing, const QColor& colour)
{
    std::vector<QLine> lines;
    for (const TPiirto* step : Of(drawing, TPiirto::Viiva))
        if (step->Colour == colour && step->PenWidth == 2)
            lines.push_back(step->Line);
    return lines;
}

QImage Painted(const TPiirrot& drawing, QSize size)
{
    // Replays the drawing steps with Piirra, so pixel checks look at the painted result rather
    // than the step list.
    QImage image = KaavioKuva(size);
    QPainter painter(&image);
    Piirra(painter, drawing);
    return image;
}

TEST(KaavioArvot, RoundingHalvesGoToTheEvenNeighbour)
{
    // Exact halves go to the even integer on both sides of zero, while values off the half round
    // to the nearest: 2.5 gives 2, 2.51 gives 3.
    const std::pair<long double, int> cases[] = {{0.5L, 0},   {1.5L, 2},  {2.5L, 2},
                                                 {24.5L, 24}, {-0.5L, 0}, {-1.5L, -2},
                                                 {2.49L, 2},  {2.51L, 3}, {-2.51L, -3}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(kaavio::Round(value), rounded) << double(value);
}

TEST(KaavioArvot, GridStepsFollowTheRange)
{
    // Each step holds up to the range written with it and the next takes over just above: 5000
    // keeps 500, 5001 already gets 1000.
    const std::pair<long double, int> cases[] = {
        {2000, 100},     {2001, 500},      {5000, 500},      {5001, 1000},    {6000, 1000},
        {10000, 1000},   {10001, 5000},    {51000, 5000},    {100000, 10000}, {200000, 50000},
        {499999, 50000}, {500000, 100000}, {4000000, 100000}};
    for (const auto& [range, step] : cases)
        EXPECT_EQ(kaavio::GridStep(range), step) << double(range);
    // Beyond the table the grid keeps at most 40 lines.
    const std::pair<long double, int> large[] = {
        {4001000, 200000}, {10001000, 500000}, {20001000, 1000000}, {1e12L, 1000000000}};
    for (const auto& [range, step] : large)
        EXPECT_EQ(kaavio::GridStep(range), step) << double(range);
}

TEST(Kayra, TopsAndBottomsRoundToTheTable)
{
    // A maximum equal to a table value keeps it as the top and anything above moves on: 1000 stays
    // 1000, 1000.01 jumps to 5000, and a maximum of 0 still gets 1000.
    const std::pair<Extended, Extended> tops[] = {
        {0, 1000},          {1000, 1000},       {1000.01L, 5000},   {5000, 5000},
        {5001, 10000},      {10001, 50000},     {50001, 100000},    {150000, 200000},
        {200001, 300000},   {300001, 400000},   {400001, 500000},   {500001, 1000000},
        {1000000, 1000000}, {1500000, 2000000}, {2000000, 2000000}, {2500000, 5000000}};
    for (const auto& [max, top] : tops)
        EXPECT_EQ(TKayra::TopFor(max), top) << double(max);
    // From two millions on the top still covers the largest value.
    const std::pair<Extended, Extended> large[] = {
        {5000001, 10000000}, {12345678, 20000000}, {60000000, 100000000}};
    for (const auto& [max, top] : large)
        EXPECT_EQ(TKayra::TopFor(max), top) << double(max);
    // Bottoms mirror the tops below zero, and a minimum of 0 still gets -1000, so a curve chart
    // without losses keeps room under its zero line.
    const std::pair<Extended, Extended> bottoms[] = {
        {0, -1000},         {-1000, -1000},      {-3000, -5000},       {-5001, -10000},
        {-150000, -200000}, {-600000, -1000000}, {-1500000, -2000000}, {-2500000, -5000000}};
    for (const auto& [min, bottom] : bottoms)
        EXPECT_EQ(TKayra::BottomFor(min), bottom) << double(min);
}

TEST(Kayra, MonthLabelsAreShortNamesUpTo16MonthsThenNumbers)
{
    const QStringList twelve = Months(202501, 12);
    // Up to 16 months the labels are names, from 17 on month numbers; a month 13 or text that is
    // no date gives an empty label.
    EXPECT_EQ(TKayra::MonthLabelText(twelve.first(), 12), QStringLiteral("Tammi"));
    EXPECT_EQ(TKayra::MonthLabelText(twelve.last(), 12), QStringLiteral("Joulu"));
    EXPECT_EQ(TKayra::MonthLabelText(QStringLiteral("202612"), 16), QStringLiteral("Joulu"));
    EXPECT_EQ(TKayra::MonthLabelText(QStringLiteral("202612"), 17), QStringLiteral("12"));
    EXPECT_EQ(TKayra::MonthLabelText(QStringLiteral("202613"), 12), QString());
    EXPECT_EQ(TKayra::MonthLabelText(QStringLiteral("abc"), 12), QString());

    // 18 months from July: numbers over the columns, centred and clipped to the column.
    TKayra chart(QSize(55 + 18 * 40, 300), kFace);
    chart.AxisColour = KaavioAkseli;
    chart.SetMonths(Months(202507, 18));
    ASSERT_TRUE(chart.Scale());
    QStringList texts;
    // Bold texts are the month labels; each must end above y 30, the top grid row in the next
    // test, and stay within its 40-pixel column.
    for (const TPiirto* text : Of(chart.Drawing(), TPiirto::Teksti))
        if (text->Bold) {
            texts << text->Text;
            EXPECT_LT(text->At.y() + KaavioMitat(8, true).height(), 30);
            EXPECT_LE(text->Clip.right(), text->Clip.left() + 40);
        }
    EXPECT_EQ(texts.join(QLatin1Char(',')),
              QStringLiteral("7,8,9,10,11,12,1,2,3,4,5,6,7,8,9,10,11,12"));
}

TEST(Kayra, LossesToMinus3000GiveBottomMinus5000AndStep1000)
{
    // Trace: the lowest value -3000 rounds to a bottom of -5000 and the highest, 0, to a top of
    // 1000, so 6000 euros span 300 pixels, 0.05 per euro, and zero falls at 30 + 1000 * 0.05 = 80;
    // a range of 6000 takes the grid step of 1000.
    TKayra chart(QSize(655, 332), kFace);
    chart.AxisColour = KaavioAkseli;
    chart.GridColour = kFace;
    chart.SetMonths(Months(202501, 12));
    // 600 pixels right of x 55, shared by 12 months.
    EXPECT_EQ(chart.ColumnWidth, 50);
    chart.AddSeries({-500, -3000, -1200});
    ASSERT_TRUE(chart.Scale());
    EXPECT_EQ(chart.Top, 1000);
    EXPECT_EQ(chart.Bottom, -5000);
    EXPECT_EQ(chart.Step, 1000);
    EXPECT_DOUBLE_EQ(double(chart.Scaling), 300.0 / 6000);
    EXPECT_EQ(chart.ZeroY, 80);
    EXPECT_EQ(chart.LastX, 655);
    // Rows are 50 pixels apart per 1000 euros; y 80 is not among them, and the row for -6000 at y
    // 380 lies below the 332-pixel image.
    const std::vector<std::pair<int, QString>> rows{
        {30, QStringLiteral("1.000")},   {130, QStringLiteral("-1.000")},
        {180, QStringLiteral("-2.000")}, {230, QStringLiteral("-3.000")},
        {280, QStringLiteral("-4.000")}, {330, QStringLiteral("-5.000")},
        {380, QStringLiteral("-6.000")}};
    EXPECT_EQ(GridRows(chart.Drawing(), kFace), rows);
    // Value labels end at x 52, inside their clip from x 2.
    for (const TPiirto* text : Of(chart.Drawing(), TPiirto::Teksti))
        if (!text->Bold) {
            EXPECT_EQ(text->At.x() + KaavioMitat(8, false).horizontalAdvance(text->Text), 52);
            EXPECT_EQ(text->Clip.left(), 2);
            EXPECT_EQ(text->Clip.right(), 51);
        }
}

TEST(Kayra, AnImageTooLowForAPixelPerStepStillDraws)
{
    // At these heights the plot has little or no room for a range in the millions; Scale must
    // still succeed.
    for (const int height : {0, 20, 40}) {
        TKayra chart(QSize(300, height), kFace);
        chart.SetMonths(Months(202501, 12));
        chart.AddSeries({-1500000});
        EXPECT_TRUE(chart.Scale()) << height;
    }
}

TEST(Kayra, CurvesStartAtTheAxisAndEndAtTheStopMonth)
{
    TTuloskayrat curves;
    curves.Months = Months(202501, 12);
    curves.Result.assign(12, 0);
    curves.Assets.assign(12, 0);
    curves.Result[0] = 2500000; // a peak of two and a half millions
    curves.Result[1] = 400;
    curves.Opening = 800;
    curves.Assets.assign(12, 800);
    curves.Stop = QStringLiteral("202503");

    // Trace: the peak 2500000 lies above the table value 2000000, so the top is 5000000; with Stop
    // at March the open year draws three segments per curve, the last ending at the right edge of
    // the third column.
    TKayra open = PiirraTuloskayrat(curves, false, QSize(655, 332), kFace);
    EXPECT_EQ(open.Top, 5000000);
    const std::vector<QLine> result = Segments(open.Drawing(), TulosVari);
    const std::vector<QLine> assets = Segments(open.Drawing(), OmaisuusVari);
    ASSERT_EQ(result.size(), 3u);
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(result[0].p1(), QPoint(55, open.ZeroY));
    EXPECT_GE(result[0].y2(), TKayra::PlotTop) << "the peak stays in the plot";
    EXPECT_EQ(result[2].x2(), 55 + 3 * open.ColumnWidth);
    // The asset curve starts from the opening 800, scaled and rounded as the chart places values.
    EXPECT_EQ(assets[0].y1(), kaavio::Round(open.ZeroY - 800 * open.Scaling));
    // The assets go first, the result lies on top.
    const TPiirrot& drawing = open.Drawing();
    const auto firstOf = [&](const QColor& colour) {
        return std::find_if(drawing.begin(), drawing.end(),
                            [&](const TPiirto& s) { return s.Colour == colour; });
    };
    EXPECT_LT(firstOf(OmaisuusVari), firstOf(TulosVari));

    // A locked year ignores Stop and draws one segment for each of the 12 months.
    TKayra locked = PiirraTuloskayrat(curves, true, QSize(655, 332), kFace);
    EXPECT_EQ(Segments(locked.Drawing(), TulosVari).size(), 12u);
    EXPECT_EQ(Segments(locked.Drawing(), OmaisuusVari).size(), 12u);

    const QImage image = Painted(locked.Drawing(), locked.Size());
    // From March on the result is 0, so its line lies on the zero line, drawn after the assets; x
    // 600 falls in the last column.
    EXPECT_EQ(image.pixelColor(600, locked.ZeroY), TulosVari) << "the result on the zero line";
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
}

TEST(Pylvas, BottomsRoundToTheTable)
{
    // Unlike the curves, a bar chart without losses keeps its bottom at 0, and small losses round
    // to -100 first: -101 already gives -1000.
    const std::pair<Extended, Extended> bottoms[] = {
        {0, 0},         {-1, -100},         {-100, -100},       {-101, -1000},
        {-3000, -5000}, {-120000, -150000}, {-160000, -200000}, {-1500000, -2000000}};
    for (const auto& [min, bottom] : bottoms)
        EXPECT_EQ(TPylvas::BottomFor(min), bottom) << double(min);
    const std::pair<Extended, Extended> tops[] = {
        {0, 1000},          {12000, 50000},     {120000, 150000},   {160000, 200000},
        {1500000, 2000000}, {2000000, 2000000}, {2500000, 5000000}, {12345678, 20000000}};
    for (const auto& [max, top] : tops)
        EXPECT_EQ(TPylvas::TopFor(max), top) << double(max);
}

TEST(Pylvas, TwoNonZeroTotalsStandSideBySideAgainstTop50000)
{
    TRyhmapylvaat bars;
    bars.Names = {QStringLiteral("Myynti"), QStringLiteral("Tyhjä"), QStringLiteral("Ostot")};
    bars.Totals = {12000, 0, 3500};
    bars.Colours = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 0, 0)};
    // Height 322: 0.006 pixels per euro.
    TPylvas chart = PiirraRyhmapylvaat(bars, QSize(655, 322), kFace);
    // Trace: the largest total, 12000, rounds to the top 50000 and the bottom stays 0, so 300
    // pixels over 50000 euros give the 0.006; the zero group gets no bar, leaving two.
    EXPECT_EQ(chart.NonZero, 2);
    EXPECT_EQ(chart.Top, 50000);
    EXPECT_EQ(chart.Bottom, 0);
    EXPECT_EQ(chart.Step, 5000);
    EXPECT_EQ(chart.ZeroY, 320);
    // Bars stand 300 pixels apart from x 58 and are 297 wide, 3 pixels short of that pitch.
    EXPECT_EQ(chart.BarWidth, 297);
    const auto boxes = Of(chart.Drawing(), TPiirto::Laatikko);
    ASSERT_EQ(boxes.size(), 2u);
    // Heights are the totals times 0.006: 12000 gives 72 and 3500 gives 21, both rising from the
    // zero line at y 320.
    EXPECT_EQ(boxes[0]->Box, QRect(58, 320 - 72, 297, 72));
    EXPECT_EQ(boxes[0]->Colour, QColor(0, 0, 255));
    EXPECT_EQ(boxes[1]->Box, QRect(358, 320 - 21, 297, 21)) << "no gap for the zero group";
    EXPECT_EQ(boxes[1]->Colour, QColor(255, 0, 0));

    // Wide bars: name and total as two upward lines of 10 points.
    std::vector<const TPiirto*> texts;
    for (const TPiirto* text : Of(chart.Drawing(), TPiirto::Teksti))
        if (text->Angle == 900)
            texts.push_back(text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->Text, QStringLiteral("Myynti"));
    // The first bar's centre is 58 + 148; the name sits 15 pixels left of it and the total on it,
    // both 5 pixels above the zero line.
    EXPECT_EQ(texts[0]->At, QPoint(58 + 148 - 15, 315));
    EXPECT_EQ(texts[1]->Text, QStringLiteral("12.000,00"));
    EXPECT_EQ(texts[1]->At, QPoint(58 + 148, 315));
    EXPECT_EQ(texts[3]->Text, QStringLiteral("3.500,00"));
    for (const TPiirto* text : texts) {
        EXPECT_EQ(text->PointSize, 10);
        EXPECT_TRUE(text->Bold);
        EXPECT_EQ(text->Colour, QColor(Qt::black));
    }
    // Grid every 5,000 up to the top at y 20; downwards one line falls below the image.
    const auto rows = GridRows(chart.Drawing(), kFace);
    // Rows go up first, 30 pixels per 5000 from y 290 to y 20, and the single row below zero comes
    // last.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], std::make_pair(290, QStringLiteral("5.000")));
    EXPECT_EQ(rows[9], std::make_pair(20, QStringLiteral("50.000")));
    EXPECT_EQ(rows[10], std::make_pair(350, QStringLiteral("-5.000")));

    const QImage image = Painted(chart.Drawing(), chart.Size());
    // x 280 into each bar lies within its width and y 310 within both heights; y 285 is above the
    // red bar's top at 299.
    EXPECT_EQ(image.pixelColor(58 + 280, 310), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(358 + 280, 310), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(358 + 280, 285), QColor(Qt::white)) << "above the short bar";
}

TEST(Pylvas, TwentyGroupsOn700PixelsShareOneEightPointLine)
{
    TRyhmapylvaat bars;
    for (int i = 1; i <= 20; ++i) {
        bars.Names << QStringLiteral("Ryhmä %1").arg(i);
        bars.Totals.push_back(i * 1000);
        bars.Colours.push_back(QColor(10 * i, 0, 0));
    }
    // With 20 groups the pitch shrinks to 32 pixels and each bar to 29; bars this narrow get name
    // and total on one 8-point line, 2 pixels in from the bar and 5 above zero.
    TPylvas chart = PiirraRyhmapylvaat(bars, QSize(700, 400), kFace);
    EXPECT_EQ(chart.BarWidth, 29);
    const auto boxes = Of(chart.Drawing(), TPiirto::Laatikko);
    ASSERT_EQ(boxes.size(), 20u);
    EXPECT_EQ(boxes[19]->Box.left(), 58 + 19 * 32);
    std::vector<const TPiirto*> texts;
    for (const TPiirto* text : Of(chart.Drawing(), TPiirto::Teksti))
        if (text->Angle == 900)
            texts.push_back(text);
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts[0]->Text, QStringLiteral("Ryhmä 1 1.000,00"));
    EXPECT_EQ(texts[0]->PointSize, 8);
    EXPECT_EQ(texts[0]->At, QPoint(60, chart.ZeroY - 5));
}

TEST(Pylvas, WithoutEntriesOnlyTheGridWithTheZeroLineAtTheBottom)
{
    TRyhmapylvaat bars;
    bars.Names = {QString(), QString()};
    bars.Totals = {0, 0};
    bars.Colours = {KaavioAkseli, KaavioAkseli};
    // All totals 0: the top falls back to 1000 and the bottom to 0, so 250 pixels from y 20 to y
    // 270 give 0.25 pixels per euro and a step of 100 lands every 25 pixels, -100 at y 295 below
    // the 272-pixel image.
    TPylvas chart = PiirraRyhmapylvaat(bars, QSize(655, 272), kFace);
    EXPECT_EQ(chart.Top, 1000);
    EXPECT_EQ(chart.Bottom, 0);
    EXPECT_EQ(chart.ZeroY, 270);
    EXPECT_TRUE(Of(chart.Drawing(), TPiirto::Laatikko).empty());
    const auto rows = GridRows(chart.Drawing(), kFace);
    ASSERT_EQ(rows.size(), 11u) << "every 100 up to 1.000, and one below the image";
    EXPECT_EQ(rows[9], std::make_pair(20, QStringLiteral("1.000")));
    EXPECT_EQ(rows[10], std::make_pair(295, QStringLiteral("-100")));
}

TEST(Pylvas, AKindSetToBlackDrawsGrey)
{
    TNayttoasetukset settings;
    // A kind set to 0, black, comes back grey, while another colour passes through as the settings
    // hold it.
    settings.SetKindColour(0, 0);
    settings.SetKindColour(1, 0x0000FF); // red in the settings' BGR order
    EXPECT_EQ(PylvaanVari(settings, 0), QColor(128, 128, 128));
    EXPECT_EQ(PylvaanVari(settings, 1), settings.KindColour(1));
    EXPECT_NE(PylvaanVari(settings, 1), QColor(128, 128, 128));
    // The design colour, the window text, is black here: grey too.
    TNayttoasetukset design;
    ASSERT_EQ(design.KindColour(4), QColor(Qt::black));
    EXPECT_EQ(PylvaanVari(design, 4), QColor(128, 128, 128));
}

} // namespace
