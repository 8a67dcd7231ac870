// The band layout engine, read through its page model.
#include "core/pm3error.h"
#include "golden.h"
#include "koeraportti.h"
#include "qtprint.h"
#include "reports/raportticsv.h"
#include "reports/sarakejako.h"
#include "reports/tekstimitta.h"

#include <QFontInfo>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

QString Line(int n)
{
    return QStringLiteral("Rivi %1").arg(n);
}

void AddLines(TKoeraportti& report, int first, int last)
{
    for (int n = first; n <= last; ++n)
        report.AddLine(QStringLiteral("1.1.2025"), QString::number(n), Line(n),
                       QStringLiteral("%1,00").arg(n));
}

// Page (1-based) on which a text stands, 0 when it is nowhere.
int PageOf(const TRaporttiSivut& pages, const QString& text)
{
    for (const TRaporttiSivu& page : pages.Pages)
        for (const TSivuTeksti& t : page.Texts)
            if (t.Text == text)
                return page.Number;
    return 0;
}

const TSivuTeksti* Find(const TRaporttiSivu& page, const QString& text)
{
    for (const TSivuTeksti& t : page.Texts)
        if (t.Text == text)
            return &t;
    return nullptr;
}

TEST(RaporttiSivutus, LoopBandOf120PrintsSpansThreePagesEachWithHeader)
{
    TKoeraportti report;
    AddLines(report, 1, 120);
    const TRaporttiSivut pages = report.Generate();

    // 297 mm less 2 x 10 mm margins less the 25 mm header leaves 252 mm: 56 lines of 17 px.
    ASSERT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(PageOf(pages, Line(1)), 1);
    EXPECT_EQ(PageOf(pages, Line(56)), 1);
    EXPECT_EQ(PageOf(pages, Line(57)), 2);
    EXPECT_EQ(PageOf(pages, Line(112)), 2);
    EXPECT_EQ(PageOf(pages, Line(113)), 3);
    EXPECT_EQ(PageOf(pages, Line(120)), 3);
    for (const TRaporttiSivu& page : pages.Pages) {
        SCOPED_TRACE(page.Number);
        EXPECT_TRUE(Find(page, QStringLiteral("PÄIVÄKIRJA")));
        EXPECT_TRUE(Find(page, QStringLiteral("Toiminimi Ääkkönen")));
        EXPECT_TRUE(Find(page, QStringLiteral("Tosnro")));
        EXPECT_TRUE(Find(page, QStringLiteral("Sivu %1").arg(page.Number)));
        ASSERT_EQ(page.Rules.size(), 1u); // the rule under the header
        EXPECT_DOUBLE_EQ(page.Rules[0].Line.y1(), 10 + 25);
        for (const TSivuTeksti& t : page.Texts) {
            EXPECT_LE(t.Rect.bottom(), 297 - 10 + 1e-6) << t.Text.toStdString();
            EXPECT_GE(t.Rect.left(), 10 - 1e-6) << t.Text.toStdString();
            EXPECT_LE(t.Rect.right(), 210 - 10 + 1e-6) << t.Text.toStdString();
        }
    }
    // The page number stands at the top right, ending at the right margin.
    const TSivuTeksti* number = Find(pages.Pages[0], QStringLiteral("Sivu 1"));
    EXPECT_NEAR(number->Rect.right(), 200, 1e-6);
    EXPECT_NEAR(number->Rect.top(), 10, 1e-6);
}

TEST(RaporttiSivutus, RowsFollowEachOtherOneLineApartInPrintOrder)
{
    TKoeraportti report;
    AddLines(report, 1, 3);
    const TRaporttiSivut pages = report.Generate();
    const TRaporttiSivu& page = pages.Pages.at(0);
    const qreal line = TRaporttiapu::PixelsToMm(17);
    for (int n = 1; n <= 3; ++n) {
        const TSivuTeksti* t = Find(page, Line(n));
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->Rect.top(), 35 + (n - 1) * line, 1e-9);
    }
}

TEST(RaporttiSivutus, EmptyReportPrintsItsHeaderOnOnePage)
{
    TKoeraportti report;
    const TRaporttiSivut pages = report.Generate();
    ASSERT_EQ(pages.PageCount(), 1);
    EXPECT_TRUE(Find(pages.Pages[0], QStringLiteral("Sivu 1")));
    EXPECT_TRUE(Find(pages.Pages[0], QStringLiteral("PÄIVÄKIRJA")));
}

TEST(RaporttiKasittelija, NewPageMovesTheNextLineToANewPageWithItsHeader)
{
    TKoeraportti report;
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Tammikuu/2025")});
    AddLines(report, 1, 3);
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Helmikuu/2025")});
    AddLines(report, 4, 5);
    const TRaporttiSivut pages = report.Generate();

    // A break before anything is printed reprints the first header instead of leaving a
    // page with the header alone.
    ASSERT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.PageTexts(0).mid(0, 3),
              QStringList({QStringLiteral("PÄIVÄKIRJA"), QStringLiteral("Sivu 1"),
                           QStringLiteral("Toiminimi Ääkkönen")}));
    EXPECT_TRUE(Find(pages.Pages[0], QStringLiteral("Tammikuu/2025")));
    EXPECT_FALSE(Find(pages.Pages[0], QStringLiteral("Helmikuu/2025")));
    EXPECT_TRUE(Find(pages.Pages[1], QStringLiteral("Helmikuu/2025")));
    EXPECT_EQ(PageOf(pages, Line(3)), 1);
    EXPECT_EQ(PageOf(pages, Line(4)), 2);
    // The first line of the new page stands right below its header.
    EXPECT_NEAR(Find(pages.Pages[1], Line(4))->Rect.top(), 35, 1e-9);
    EXPECT_EQ(pages.Pages[1].Number, 2);
    EXPECT_TRUE(Find(pages.Pages[1], QStringLiteral("Sivu 2")));
}

TEST(RaporttiKasittelija, SuppressedPrintLeavesNoLineAndNoGap)
{
    TKoeraportti report;
    AddLines(report, 1, 1);
    report.Add({TKoeRivi::Suppress, {}, {}, QStringLiteral("ei näy"), {}, {}});
    AddLines(report, 2, 2);
    const TRaporttiSivut pages = report.Generate();
    ASSERT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(PageOf(pages, QStringLiteral("ei näy")), 0);
    const qreal line = TRaporttiapu::PixelsToMm(17);
    EXPECT_NEAR(Find(pages.Pages[0], Line(2))->Rect.top(),
                Find(pages.Pages[0], Line(1))->Rect.top() + line, 1e-9);
}

TEST(RaporttiKasittelija, PrintThatWouldOpenAPageAndIsSuppressedLeavesNoEmptyPage)
{
    TKoeraportti report;
    AddLines(report, 1, 56); // exactly one full page
    report.Add({TKoeRivi::Suppress, {}, {}, {}, {}, {}});
    const TRaporttiSivut pages = report.Generate();
    EXPECT_EQ(pages.PageCount(), 1);
}

TEST(RaporttiKasittelija, HandlerThatMakesTheBandTallerMovesItToTheNextPage)
{
    TKoeraportti report;
    AddLines(report, 1, 56); // 0.12 mm left on the page
    TRaporttiBand& tall = report.AddLoopBand(0.1);
    tall.BeforePrint = [](TRaporttiBand& band, bool&) { band.Height = 10; };
    TRaporttiapu::AddLabel(tall, QStringLiteral("Korkea"), {.Size = 10});
    const TRaporttiSivut pages = report.Generate();
    ASSERT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(PageOf(pages, QStringLiteral("Korkea")), 2);
}

TEST(RaporttiKasittelija, SecondPassGivesIdenticalPages)
{
    TKoeraportti report;
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Maaliskuu/2025")});
    AddLines(report, 1, 70);
    report.Add({TKoeRivi::Suppress, {}, {}, {}, {}, {}});
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Toukokuu/2025")});
    AddLines(report, 71, 80);
    const TRaporttiSivut first = report.Generate();
    const TRaporttiSivut second = report.Generate();
    EXPECT_EQ(first.PageCount(), 3);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(first.Dump(), second.Dump());
}

// Rows taken as they print, as the CSV of the export command takes them.
struct TKeratytRivit : TRivivastaanotin {
    void HeaderCells(const QStringList& cells) override
    {
        header = cells;
        ++headers;
        EXPECT_TRUE(rows.empty()) << "the header comes before the rows";
    }
    void Row(const QStringList& cells) override { rows.push_back(cells); }
    QStringList header;
    int headers = 0;
    std::vector<QStringList> rows;
};

// Handlers see the same pages in a pass for rows alone: a break at the top reprints the
// header with its month, lines fill three pages, and each line tells where it printed.
TEST(RaporttiRivit, PassForRowsGivesTheRowsAndHeaderOfThePagesWithoutMeasuring)
{
    TKoeraportti report;
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Maaliskuu/2025")});
    AddLines(report, 1, 70);
    report.Add({TKoeRivi::Suppress, {}, {}, {}, {}, {}});
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Toukokuu/2025")});
    AddLines(report, 71, 130);
    std::vector<bool> measured;
    const auto fill = report.Band->BeforePrint;
    report.Band->BeforePrint = [&](TRaporttiBand& band, bool& print) {
        fill(band, print);
        measured.push_back(report.LaysOutText());
        if (print)
            band.Label(2).Caption += QStringLiteral(" s%1 %2").arg(report.PageNumber()).arg(
                report.AvailableSpace() > 100 ? QStringLiteral("ylä") : QStringLiteral("ala"));
    };
    const TRaporttiSivut pages = report.Generate();
    ASSERT_EQ(pages.PageCount(), 4);
    ASSERT_FALSE(measured.empty());
    EXPECT_TRUE(measured.back());

    TKeratytRivit rows;
    measured.clear();
    report.GenerateRows(rows);
    EXPECT_EQ(rows.headers, 1);
    EXPECT_EQ(rows.header, pages.HeaderCells);
    EXPECT_TRUE(rows.header.contains(QStringLiteral("Maaliskuu/2025")));
    EXPECT_EQ(rows.rows, pages.BandRows);
    EXPECT_EQ(std::count(measured.begin(), measured.end(), true), 0);
    EXPECT_EQ(TRaporttiCsv::Text(pages), [&] {
        QByteArray bytes;
        TCsvRivit lines(report.CsvColumns, [&](const QByteArray& part) { bytes += part; });
        report.GenerateRows(lines);
        lines.Finish();
        return bytes;
    }());
    // A report that prints nothing still has its header.
    TKoeraportti empty;
    TKeratytRivit none;
    empty.GenerateRows(none);
    EXPECT_EQ(none.headers, 1);
    EXPECT_EQ(none.header, empty.Generate().HeaderCells);
}

struct TLeikkausTapaus {
    const char* name;
    QString text;
    qreal width; // 0 = sizes itself
    TTasaus alignment;
    bool cut;
};

class RaporttiLabel : public ::testing::TestWithParam<TLeikkausTapaus>
{
};

// A cut text ends with "…", so the reader sees it goes on: the longest beginning that fits
// together with the mark.
TEST_P(RaporttiLabel, FixedWidthCutsTheTextAtTheLastWholeCharacterThatFitsWithAMark)
{
    const TLeikkausTapaus& c = GetParam();
    TRaportti report;
    TBandList bands;
    TRaporttiBand* band = TRaporttiapu::AddLineBand(report, bands);
    TRaporttiapu::AddLabel(*band, c.text, {.Size = 10},
                           {.Left = 50, .Width = c.width, .Alignment = c.alignment});
    const TRaporttiSivut pages = report.Generate();
    ASSERT_EQ(pages.Pages.at(0).Texts.size(), 1u);
    const TSivuTeksti& t = pages.Pages[0].Texts[0];

    TTekstimitta mitta(QStringLiteral("Arial"));
    const qreal shown = mitta.Width(t.Text, 10, false, false);
    if (c.cut) {
        const QString mark(QChar(0x2026));
        ASSERT_TRUE(t.Text.endsWith(mark)) << t.Text.toStdString();
        const QString kept = t.Text.chopped(1);
        ASSERT_LT(kept.size(), c.text.size());
        EXPECT_TRUE(c.text.startsWith(kept));
        EXPECT_LE(shown, c.width);
        EXPECT_GT(mitta.Width(c.text.left(kept.size() + 1) + mark, 10, false, false), c.width);
    } else {
        EXPECT_EQ(t.Text, c.text);
    }
    const qreal width = c.width > 0 ? c.width : shown;
    EXPECT_NEAR(t.Rect.width(), width, 1e-6);
    // Left-aligned labels start at their offset; right-aligned ones end at the right edge
    // of a fixed width, or at the offset when they size themselves.
    const qreal left = 10 + 50;
    if (c.alignment == TTasaus::Left)
        EXPECT_NEAR(t.Rect.left(), left, 1e-6);
    else if (c.width > 0)
        EXPECT_NEAR(t.Rect.right(), left + c.width, 1e-6);
    else
        EXPECT_NEAR(t.Rect.right(), left, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, RaporttiLabel,
    ::testing::Values(
        TLeikkausTapaus{"LongLeft", QStringLiteral("Toimistotarvikkeet ja kirjallisuus"), 20,
                        TTasaus::Left, true},
        TLeikkausTapaus{"LongRight", QStringLiteral("Toimistotarvikkeet ja kirjallisuus"), 20,
                        TTasaus::Right, true},
        TLeikkausTapaus{"ShortFixed", QStringLiteral("Kirjat"), 40, TTasaus::Left, false},
        TLeikkausTapaus{"AutoLeft", QStringLiteral("Toimistotarvikkeet ja kirjallisuus"), 0,
                        TTasaus::Left, false},
        TLeikkausTapaus{"AutoRight", QStringLiteral("1234,50"), 0, TTasaus::Right, false},
        TLeikkausTapaus{"WideLetters", QStringLiteral("WWWWWWWWWWWWWWWWWWWW"), 30, TTasaus::Left,
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a text that still overflows its box after the cut is drawn clipped; a text that fits
// costs the PDF no clip.
TEST(RaporttiLeikkaus, OnlyATextThatOverflowsItsBoxIsClipped)
{
    const struct {
        const char* name;
        QString text;
        int size;
        qreal width; // 0 = sizes itself
        qreal top;
        bool clip;
    } cases[] = {
        {"fits", QStringLiteral("Kirjat"), 10, 40, 0, false},
        {"cut with the mark", QStringLiteral("Toimistotarvikkeet ja kirjallisuus"), 10, 20, 0,
         false},
        {"sizes itself", QStringLiteral("Toimistotarvikkeet ja kirjallisuus"), 10, 0, 0, false},
        {"taller than the band", QStringLiteral("Kirjat"), 24, 0, 0, true},
        {"low on the band", QStringLiteral("Kirjat"), 10, 40, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TRaportti report;
        TBandList bands;
        TRaporttiBand* band = TRaporttiapu::AddLineBand(report, bands);
        TRaporttiapu::AddLabel(*band, c.text, {.Size = c.size},
                               {.Left = 50, .Top = c.top, .Width = c.width});
        const TRaporttiSivut pages = report.Generate();
        ASSERT_EQ(pages.Pages.at(0).Texts.size(), 1u);
        EXPECT_EQ(pages.Pages[0].Texts[0].Clip, c.clip);
    }
}

// Two text columns between fixed edges: each as wide as its longest text while both fit,
// a short one leaving the rest to the other, and each cut to its share when both are long.
TEST(Sarakejako, TheColumnsShareTheRoomAsTheirTextsNeedIt)
{
    struct Case {
        qreal firstNeed, secondNeed, share;
        qreal firstWidth; // the second starts after it and the gap, and ends at the edge
    };
    // Room: 110 - 10 - 2 = 98 mm.
    const Case cases[] = {
        {30, 40, 0.5, 30},  // both whole: the second gets the rest (66)
        {30, 90, 0.5, 30},  // a short first leaves all the rest to the second
        {95, 10, 0.5, 88},  // a short second leaves all the rest to the first
        {80, 90, 0.5, 49},  // both long: halves
        {80, 90, 0.4, 39.2} // both long: the first's share
    };
    for (const Case& c : cases) {
        const TSarakejako jako = TSarakejako::Jaa(10, 110, 2, c.firstNeed, c.secondNeed, c.share);
        EXPECT_NEAR(jako.FirstWidth, c.firstWidth, 1e-9) << c.firstNeed << "/" << c.secondNeed;
        EXPECT_NEAR(jako.SecondLeft, 10 + c.firstWidth + 2, 1e-9);
        EXPECT_NEAR(jako.SecondLeft + jako.SecondWidth, 110, 1e-9);
    }
}

TEST(RaporttiBandi, ColourFillsTheBandAcrossTheBodyAndLabelsKeepStyle)
{
    TRaportti report;
    TBandList bands;
    TRaporttiBand* band = TRaporttiapu::AddLineBand(report, bands);
    band->Colour = QColor(230, 230, 230);
    TRaporttiapu::AddLabel(*band, QStringLiteral("Lihava"),
                           {.Size = 12, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddLabel(*band, QStringLiteral("Kursiivi"),
                           {.Size = 8, .Style = TKirjaintyyli::Italic}, {.Left = 60});
    const int hidden =
        TRaporttiapu::AddLabel(*band, QStringLiteral("Piilossa"), {.Size = 10}, {.Left = 120});
    band->Label(hidden).Visible = false;
    const TRaporttiSivut pages = report.Generate();
    const TRaporttiSivu& page = pages.Pages.at(0);
    ASSERT_EQ(page.Fills.size(), 1u);
    EXPECT_EQ(page.Fills[0].Colour, QColor(230, 230, 230));
    EXPECT_EQ(page.Fills[0].Rect, QRectF(10, 10, 190, TRaporttiapu::PixelsToMm(17)));
    ASSERT_EQ(page.Texts.size(), 2u);
    EXPECT_TRUE(page.Texts[0].Bold);
    EXPECT_FALSE(page.Texts[0].Italic);
    EXPECT_EQ(page.Texts[0].PointSize, 12);
    EXPECT_TRUE(page.Texts[1].Italic);
    EXPECT_FALSE(page.Texts[1].Bold);
    EXPECT_EQ(page.Texts[1].Family, QStringLiteral("Arial"));
}

TEST(RaporttiBandi, LandscapeTurnsThePaperAndWidensTheBody)
{
    TRaportti report;
    report.Landscape = true;
    EXPECT_EQ(report.PaperSize(), QSizeF(297, 210));
    EXPECT_DOUBLE_EQ(report.BodyWidth(), 277);
    TBandList bands;
    for (int i = 0; i < 50; ++i)
        TRaporttiapu::AddLabel(*TRaporttiapu::AddLineBand(report, bands), QString::number(i),
                               {.Size = 10});
    // 190 mm of body height holds 42 lines.
    const TRaporttiSivut pages = report.Generate();
    EXPECT_TRUE(pages.Landscape);
    ASSERT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(PageOf(pages, QStringLiteral("41")), 1);
    EXPECT_EQ(PageOf(pages, QStringLiteral("42")), 2);
}

TEST(RaporttiApu, LineBandIsOneLineWithPrintCountOneAndTagOne)
{
    TRaportti report;
    TBandList bands;
    TRaporttiBand* line = TRaporttiapu::AddLineBand(report, bands);
    TRaporttiBand* two = TRaporttiapu::AddBand(report, bands, 34);
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(bands[0], line);
    EXPECT_EQ(bands[1], two);
    EXPECT_EQ(report.LoopBandCount(), 2);
    EXPECT_NEAR(line->Height, 4.4979, 1e-4);
    EXPECT_NEAR(two->Height, 2 * line->Height, 1e-9);
    for (TRaporttiBand* band : bands) {
        EXPECT_EQ(band->PrintCount, 1);
        EXPECT_EQ(band->Tag, 1);
    }
    EXPECT_EQ(TRaporttiapu::AddLabel(*line, QStringLiteral("a"), {.Size = 10}), 0);
    EXPECT_EQ(TRaporttiapu::AddLabel(
                  *line, QStringLiteral("b"), {.Size = 8, .Style = TKirjaintyyli::Bold},
                  {.Left = 5, .Top = 2, .Width = 30, .Alignment = TTasaus::Right}),
              1);
    const TRaporttiLabel& b = line->Label(1);
    EXPECT_EQ(b.Caption, QStringLiteral("b"));
    EXPECT_EQ(b.Alignment, TTasaus::Right);
    EXPECT_TRUE(b.Bold);
    EXPECT_EQ(b.Width, 30);
    EXPECT_EQ(b.Top, 2);
}

class TKoeNayttaja : public TRaportinNayttaja
{
public:
    void Preview(const TRaporttiSivut& pages) override { Shown.push_back({true, pages}); }
    void Print(const TRaporttiSivut& pages) override { Shown.push_back({false, pages}); }
    std::vector<std::pair<bool, TRaporttiSivut>> Shown;
};

TEST(RaporttiApu, RunReportHandsTheLaidOutPagesToPreviewOrPrinter)
{
    TKoeNayttaja nayttaja;
    TRaporttiapu::SetNayttaja(&nayttaja);
    TKoeraportti report;
    AddLines(report, 1, 60);
    TRaporttiapu::RunReport(report, true);
    TRaporttiapu::RunReport(report, false);
    TRaporttiapu::SetNayttaja(nullptr);
    ASSERT_EQ(nayttaja.Shown.size(), 2u);
    EXPECT_TRUE(nayttaja.Shown[0].first);
    EXPECT_FALSE(nayttaja.Shown[1].first);
    EXPECT_EQ(nayttaja.Shown[0].second.PageCount(), 2);
    EXPECT_TRUE(nayttaja.Shown[0].second == nayttaja.Shown[1].second);
    EXPECT_THROW(TRaporttiapu::RunReport(report, true), EPelmaroError);
}

} // namespace

namespace
{

// The layout adds glyph advances up; that must be the width the text is drawn with, also
// where a font would kern or join letters.
TEST(RaporttiMitta, WidthIsTheDrawnWidthOfTheReportFont)
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(TTekstimitta::DotsPerInch / 0.0254));
    device.setDotsPerMeterY(qRound(TTekstimitta::DotsPerInch / 0.0254));
    TTekstimitta mitta(QStringLiteral("Arial"));
    const QString texts[] = {QStringLiteral("AVATAR Type Wave"), QStringLiteral("1111,11"),
                             QStringLiteral("office flow"), QStringLiteral("Äänekoski–Öja"),
                             QStringLiteral("PUUTTUVA TILIRYHMÄ!")};
    for (const bool bold : {false, true})
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            const QFontMetricsF metrics(
                TTekstimitta::ReportFont(QStringLiteral("Arial"), 10, bold, false), &device);
            EXPECT_NEAR(mitta.Width(text, 10, bold, false),
                        metrics.horizontalAdvance(text) * 25.4 / TTekstimitta::DotsPerInch, 1e-6);
        }
    // Arial comes as its metric twin, so widths are the same on every machine.
    const QFontInfo info(TTekstimitta::ReportFont(QStringLiteral("Arial"), 10, false, false));
    EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans"));
}

} // namespace

namespace
{

// The dump that golden report tests compare: texts per page and line with their anchored
// column, independent of glyph widths except where a fixed width cuts a text.
TEST(RaporttiDump, TestReportMatchesItsGoldenDump)
{
    TKoeraportti report;
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Tammikuu/2025")});
    report.AddLine(QStringLiteral("2.1.2025"), QStringLiteral("1"), QStringLiteral("Kirjat"),
                   QStringLiteral("120,00"));
    report.AddLine(QStringLiteral("31.1.2025"), QStringLiteral("12"),
                   QStringLiteral("Toimistotarvikkeet ja kirjallisuus"), QStringLiteral("1234,50"));
    report.Add({TKoeRivi::Suppress, {}, {}, {}, {}, {}});
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Helmikuu/2025")});
    report.AddLine(QStringLiteral("1.2.2025"), QStringLiteral("13"), QStringLiteral("Vuokra"),
                   QStringLiteral("800,00"));
    ExpectGolden(QStringLiteral("koeraportti.txt"), report.Generate());
}

} // namespace
