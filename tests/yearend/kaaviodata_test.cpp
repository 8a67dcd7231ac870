// What the charts draw, from the open books: entries joined with the chart, the curves
// month by month with their stop month, and the group totals.
#include "yearend/kaavio_fixture.h"

#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/pm3error.h"
#include "yearend/kaaviodata.h"

#include <gtest/gtest.h>

namespace
{

const QColor kFace(240, 240, 240);

// Each test gets fresh files and then opens books on them; progress collects every channel and
// count the run reports.
struct KaavioData : ::testing::Test {
    TKaavioFixture files;
    std::unique_ptr<TAvoimetKirjat> books;
    std::vector<std::pair<int, int>> progress;

    std::vector<TKaavioVienti> Open(const std::vector<TKaavioFixture::Entry>& entries)
    {
        files.WriteEntries(entries);
        books = std::make_unique<TAvoimetKirjat>(files.Root);
        books->OpenFiscalYear(TTositeFixture::Practitioner, TTositeFixture::Year);
        // Channel 5 comes back in every progress report; the books stay a member so Curves can
        // read the opening assets from the same open year.
        return KaavioViennit(*books->Chart(), *books->OpenYearEntries(), 5,
                             [this](int channel, int count, const QString&) {
                                 progress.emplace_back(channel, count);
                             });
    }
    TTuloskayrat Curves(const std::vector<TKaavioFixture::Entry>& entries)
    {
        const auto read = Open(entries);
        // The curves run over the 12 months of 2025 with opening assets from the previous year's
        // file, which come to 0 when none was written.
        return LaskeTuloskayrat(
            Months(), read,
            AloitusOmaisuus(*books, TTositeFixture::Practitioner, TTositeFixture::Year));
    }
    QStringList Months() const
    {
        QStringList months;
        for (int m = 1; m <= 12; ++m)
            months << QStringLiteral("2025%1").arg(m, 2, 10, QLatin1Char('0'));
        return months;
    }
};

// Pads to count with the last given value, or with 0 for an empty list: Values({1500, 1500, 3000},
// 12) ends in ten values of 3000.
std::vector<Extended> Values(std::initializer_list<Extended> first, size_t count)
{
    std::vector<Extended> values(first);
    values.resize(count, values.empty() ? 0 : values.back());
    return values;
}

TEST_F(KaavioData, EntriesAreJoinedWithTheChartAndStepTheProgress)
{
    const auto entries = Open(
        {{"20250105", "3000", "10,00"}, {"20250210", "9999", "5,00"}, {"20250301", "4100", ""}});
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].YearMonth, 202501);
    EXPECT_EQ(entries[0].Kind, 0);
    EXPECT_EQ(entries[0].Group, 1);
    EXPECT_EQ(entries[0].GroupTitle, QStringLiteral("Liikevaihto"));
    EXPECT_EQ(entries[0].Amount, 10);
    EXPECT_EQ(entries[1].Kind, -1) << "group 77 is missing";
    EXPECT_EQ(entries[1].Group, -1);
    EXPECT_EQ(entries[2].Kind, 2);
    EXPECT_EQ(entries[2].Amount, 0) << "an empty amount counts as 0";
    // The count of entries comes first, then one step with count 0 for each of the three entries.
    const std::vector<std::pair<int, int>> expected{{5, 3}, {5, 0}, {5, 0}, {5, 0}};
    EXPECT_EQ(progress, expected);
}

TEST_F(KaavioData, AnAccountThatIsNotANumberFailsTheRun)
{
    // A bad account stops the whole run rather than leaving the one entry out.
    EXPECT_THROW(Open({{"20250105", "30x0", "10,00"}}), EPelmaroError);
}

TEST_F(KaavioData, EachKindMovesItsCurveAndTheSumsRunOverTheMonths)
{
    files.WritePreviousYear("1000,00", "500,00");
    // Trace: revenue 1000 (kind 0) less 300 (kind 1), 100 (kind 2) and 50 (kind 7), plus 20 (kind
    // 6), gives 570 from January on, while groups 22 and 77 leave it alone. The assets start at
    // 1000 + 500 = 1500 and in March gain 2000 (kind 4) and lose 400 (kind 5) and 100 (kind 8),
    // ending at 3000. March, the month of the latest entry, is the stop.
    const TTuloskayrat curves = Curves({{"20250301", "1100", "2000,00"},
                                        {"20250115", "3000", "1000,00"},
                                        {"20250116", "4000", "300,00"},
                                        {"20250117", "4100", "100,00"},
                                        {"20250118", "8000", "50,00"},
                                        {"20250119", "8100", "20,00"},
                                        {"20250120", "2930", "999,00"},
                                        {"20250121", "9999", "5000,00"},
                                        {"20250305", "6800", "400,00"},
                                        {"20250306", "1200", "100,00"}});
    EXPECT_EQ(curves.Opening, 1500);
    EXPECT_EQ(curves.Result, Values({570}, 12));
    EXPECT_EQ(curves.Assets, Values({1500, 1500, 3000}, 12));
    EXPECT_EQ(curves.Stop, QStringLiteral("202503"));

    // An open year ends the curves after March; a locked one draws every month.
    const TKayra open = PiirraTuloskayrat(curves, false, QSize(655, 332), kFace);
    int segments = 0;
    for (const TPiirto& step : open.Drawing())
        segments += step.Kind == TPiirto::Viiva && step.Colour == TulosVari;
    EXPECT_EQ(segments, 3);
    const TKayra locked = PiirraTuloskayrat(curves, true, QSize(655, 332), kFace);
    segments = 0;
    for (const TPiirto& step : locked.Drawing())
        segments += step.Kind == TPiirto::Viiva && step.Colour == TulosVari;
    EXPECT_EQ(segments, 12);
}

TEST_F(KaavioData, EntriesOutsideTheYearAreLeftOutAndTheRestCounted)
{
    struct Case {
        const char* name;
        std::vector<TKaavioFixture::Entry> entries;
        std::vector<Extended> result;
        const char* stop;
        int leftOut;
    };
    // The months run from 202501 to 202512; entries outside them count in LeftOut, and the stop is
    // the month of the last entry kept, or the first month when none is kept.
    const Case cases[] = {
        {"an entry before the first month",
         {{"20250110", "3000", "100,00"}, {"20241231", "3000", "7,00"}},
         Values({100}, 12),
         "202501",
         1},
        {"an entry after the last month",
         {{"20250110", "3000", "100,00"},
          {"20260101", "3000", "7,00"},
          {"20251201", "4000", "30,00"}},
         Values({100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 70}, 12),
         "202512",
         1},
        {"no entries: the first month", {}, Values({0}, 12), "202501", 0},
    };
    for (const Case& c : cases) {
        // Cleared so each case's reports start afresh.
        progress.clear();
        const TTuloskayrat curves = Curves(c.entries);
        EXPECT_EQ(curves.Result, c.result) << c.name;
        EXPECT_EQ(curves.Assets, Values({0}, 12)) << c.name;
        EXPECT_EQ(curves.Stop, QLatin1String(c.stop)) << c.name;
        EXPECT_EQ(curves.LeftOut, c.leftOut) << c.name;
    }
    // Drawn, the year's entry stands on the curve.
    const TTuloskayrat curves = Curves(cases[0].entries);
    const TKayra chart = PiirraTuloskayrat(curves, false, QSize(655, 332), kFace);
    bool raised = false;
    for (const TPiirto& step : chart.Drawing())
        raised = raised || (step.Kind == TPiirto::Viiva && step.Colour == TulosVari &&
                            step.Line.y2() < chart.ZeroY);
    EXPECT_TRUE(raised);
    EXPECT_EQ(LeftOutMessage(1),
              QStringLiteral("Käyristä puuttuu 1 vientiä, joiden päivämäärä ei ole tilikaudella."));
}

TEST_F(KaavioData, AnEmptyOpenYearDrawsOneSegmentPerCurve)
{
    // The empty inventory value counts as 0, so the opening is just the 250.
    files.WritePreviousYear("250,00", "");
    const TTuloskayrat curves = Curves({});
    EXPECT_EQ(curves.Opening, 250);
    const TKayra chart = PiirraTuloskayrat(curves, false, QSize(655, 332), kFace);
    std::vector<QLine> result, assets;
    for (const TPiirto& step : chart.Drawing()) {
        if (step.Kind != TPiirto::Viiva)
            continue;
        if (step.Colour == TulosVari)
            result.push_back(step.Line);
        if (step.Colour == OmaisuusVari)
            assets.push_back(step.Line);
    }
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(assets.size(), 1u);
    // With no entries the stop is January, so each curve covers only the first column: the result
    // flat on zero, the assets flat at the opening above it.
    EXPECT_EQ(result[0], QLine(55, chart.ZeroY, 55 + chart.ColumnWidth, chart.ZeroY));
    EXPECT_EQ(assets[0].y1(), assets[0].y2());
    EXPECT_LT(assets[0].y1(), chart.ZeroY);
    Extended min = 0, max = 0;
    TKayra::FindMinMax(curves.Result, min, max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
}

TEST_F(KaavioData, GroupTotalsInGroupNumberOrder)
{
    // Group 1 sums 1000 and 250.50 to 1250.5; account 9999, whose group 77 is missing, adds to no
    // total.
    const auto entries = Open({{"20250105", "4000", "300,00"},
                               {"20250105", "3000", "1000,00"},
                               {"20250106", "3000", "250,50"},
                               {"20250107", "9999", "5000,00"}});
    TNayttoasetukset settings;
    const TRyhmapylvaat bars =
        LaskeRyhmapylvaat(RyhmaAvaimet(*books->Chart()), entries,
                          [&](int kind) { return PylvaanVari(settings, kind); });
    // Keys in number order, so 13 comes after 6 rather than before 5 as text order would put it.
    const QStringList keys{"1", "5", "6", "13", "18", "21", "22", "30", "31"};
    ASSERT_EQ(RyhmaAvaimet(*books->Chart()), keys);
    EXPECT_EQ(bars.Names[0], QStringLiteral("Liikevaihto"));
    EXPECT_EQ(bars.Names[1], QStringLiteral("Kulut"));
    // Group 6 has no entries here and shows an empty name, a total of 0 and grey.
    EXPECT_EQ(bars.Names[2], QString());
    EXPECT_EQ(bars.Totals, (std::vector<Extended>{1250.5L, 300, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(bars.Colours[0], PylvaanVari(settings, 0));
    EXPECT_EQ(bars.Colours[2], QColor(128, 128, 128));
}

// Books made in memory: the chart data needs no files.
struct KaavioArvoista : ::testing::Test {
    // Group 9 has the kind x, which is not a number, and group X has a letter key but a numeric
    // kind; account 6000 and 5000 lead to each below.
    const TTilikarttaArvot chart{{{"3000", "1", "Myynti", "", ""},
                                  {"4000", "5", "Ostot", "", ""},
                                  {"5000", "X", "Kirjainryhmän tili", "", ""},
                                  {"6000", "9", "Rikkinäisen ryhmän tili", "", ""}},
                                 {{"1", "Liikevaihto", "0", "010", "K"},
                                  {"5", "Kulut", "1", "020", "K"},
                                  {"9", "Rikki", "x", "030", ""},
                                  {"X", "Kirjainryhmä", "4", "040", ""}}};
    std::vector<std::pair<int, int>> progress;

    struct Row {
        const char* Key;
        const char* Account;
        const char* Date;
        const char* Amount;
    };
    // Each row is read by TVienninLukija before it is stored, then the whole list is joined with
    // the chart on channel 6.
    std::vector<TKaavioVienti> Read(std::initializer_list<Row> rows)
    {
        TViennit entries;
        TVienninLukija reader;
        for (const Row& row : rows) {
            TVienti entry;
            entry.Key = QLatin1String(row.Key);
            entry.Account = QLatin1String(row.Account);
            entry.Date = QLatin1String(row.Date);
            entry.Amount = QLatin1String(row.Amount);
            reader.Read(entry);
            entries.push_back(entry);
        }
        return KaavioViennit(chart, entries, 6, [this](int channel, int count, const QString&) {
            progress.emplace_back(channel, count);
        });
    }
};

TEST_F(KaavioArvoista, RowsAreJoinedWithTheChartValues)
{
    // A known account, a negative amount, an account in the letter group, and an account with a
    // leading space that the chart does not match.
    const auto entries = Read({{"0000101", "3000", "20250105", "10,00"},
                               {"0000102", "4000", "20250210", "-30,00"},
                               {"0000201", "5000", "20250301", "5,00"},
                               {"0000202", " 7777", "20250302", "1,00"}});
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].YearMonth, 202501);
    EXPECT_EQ(entries[0].Kind, 0);
    EXPECT_EQ(entries[0].Group, 1);
    EXPECT_EQ(entries[0].GroupTitle, QStringLiteral("Liikevaihto"));
    EXPECT_EQ(entries[0].Amount, 10);
    EXPECT_EQ(entries[1].Kind, 1);
    EXPECT_EQ(entries[1].Amount, 0) << "an amount that does not read counts as 0";
    // The kind still comes from group X even though its key gives no group number.
    EXPECT_EQ(entries[2].Kind, 4);
    EXPECT_EQ(entries[2].Group, -1) << "a group key that is not a number";
    EXPECT_EQ(entries[2].GroupTitle, QStringLiteral("Kirjainryhmä"));
    EXPECT_EQ(entries[3].Kind, -1) << "an account the chart lacks";
    EXPECT_EQ(entries[3].Group, -1);
    EXPECT_EQ(entries[3].GroupTitle, QString());
    // The count of four, then four steps of 0.
    const std::vector<std::pair<int, int>> expected{{6, 4}, {6, 0}, {6, 0}, {6, 0}, {6, 0}};
    EXPECT_EQ(progress, expected);
}

TEST_F(KaavioArvoista, ARowThatDoesNotReadStopsTheRunWithItsText)
{
    struct Case {
        Row row;
        const char* text;
    };
    // Each bad row follows a good one, so the run has started when it stops; the thrown text
    // quotes the value that failed to read.
    const Case cases[] = {
        {{"0000101", "3000", "20251340", "1,00"}, "'' is not a valid integer value"},
        {{"0000101", "3000", "", "1,00"}, "'' is not a valid integer value"},
        {{"0000101", "30x0", "20250105", "1,00"}, "'30x0' is not a valid integer value"},
        {{"0000101", "6000", "20250105", "1,00"}, "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        try {
            Read({{"0000100", "3000", "20250101", "2,00"}, c.row});
            // Reached only when Read returns without throwing.
            ADD_FAILURE() << c.text;
        } catch (const EPelmaroError& error) {
            EXPECT_EQ(error.Text(), QLatin1String(c.text));
        }
    }
}

TEST_F(KaavioArvoista, GroupKeysRiseByNumber)
{
    const TTilikarttaArvot numbered{{},
                                    {{"10", "Kymmenen", "0", "", ""},
                                     {"9", "Yhdeksän", "0", "", ""},
                                     {"100", "Sata", "1", "", ""}}};
    // Number order, where text order would put 10 and 100 before 9.
    EXPECT_EQ(RyhmaAvaimet(numbered), (QStringList{"9", "10", "100"}));
}

} // namespace
