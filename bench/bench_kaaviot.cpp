// Both charts of a generated year, from the open books' vouchers in memory to a painted
// image of the page's size: entries joined with the chart, curves or group totals, layout
// and painting. Books come from genbooks.
#include "benchmain.h"
#include "genbooks.h"

#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/tilikausi.h"
#include "yearend/kaaviodata.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;
const QSize kImage(720, 380); // the chart area of the page in the default window

// Members are destroyed in reverse order, so the open books go before the QTemporaryDir removes
// their folder.
struct Books {
    QTemporaryDir dir;
    std::unique_ptr<TAvoimetKirjat> books;
};

// One generated year per size is opened once and kept, and every iteration of both benchmarks
// works on these same open books, so generating and opening are never timed.
TAvoimetKirjat& BooksOf(int entries)
{
    static std::map<int, std::unique_ptr<Books>> made;
    auto& slot = made[entries];
    if (!slot) {
        slot = std::make_unique<Books>();
        GenerateBooksOrStop(slot->dir.path(), Practitioner, Year, entries);
        slot->books =
            std::make_unique<TAvoimetKirjat>(slot->dir.path() + QStringLiteral("/pm3data/"));
        slot->books->OpenFiscalYear(Practitioner, Year);
    }
    return *slot->books;
}

// Paints the drawing onto a fresh image of kImage's size made by KaavioKuva.
QImage Painted(const TPiirrot& drawing)
{
    QImage image = KaavioKuva(kImage);
    QPainter painter(&image);
    Piirra(painter, drawing);
    return image;
}

void BM_ResultCurves(benchmark::State& state)
{
    TAvoimetKirjat& books = BooksOf(int(state.range(0)));
    // Counts the progress callbacks of the collection.
    int steps = 0;
    for (auto _ : state) {
        const auto entries = KaavioViennit(*books.Chart(), *books.OpenYearEntries(), 5,
                                           [&](int, int, const QString&) { ++steps; });
        // The curves take the open year's months, the collected entries and AloitusOmaisuus of the
        // same practitioner and year.
        const TTuloskayrat curves = LaskeTuloskayrat(books.OpenYear()->Months, entries,
                                                     AloitusOmaisuus(books, Practitioner, Year));
        const QImage image =
            Painted(PiirraTuloskayrat(curves, books.YearLocked(), kImage, KaavioPohja()).Drawing());
        // Keeps the painted pixels from being optimized away.
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["entries"] = double(state.range(0));
}

void BM_GroupBars(benchmark::State& state)
{
    TAvoimetKirjat& books = BooksOf(int(state.range(0)));
    // Default settings are built once outside the timing and give each bar kind its colour through
    // PylvaanVari.
    TNayttoasetukset settings;
    int steps = 0;
    for (auto _ : state) {
        const auto entries = KaavioViennit(*books.Chart(), *books.OpenYearEntries(), 6,
                                           [&](int, int, const QString&) { ++steps; });
        // Group totals are taken over the keys that RyhmaAvaimet gets from the chart, and the
        // lambda colours them per kind.
        const TRyhmapylvaat bars =
            LaskeRyhmapylvaat(RyhmaAvaimet(*books.Chart()), entries,
                              [&](int kind) { return PylvaanVari(settings, kind); });
        const QImage image = Painted(PiirraRyhmapylvaat(bars, kImage, KaavioPohja()).Drawing());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["entries"] = double(state.range(0));
}

} // namespace

// Each size is timed in milliseconds, and its books are generated and opened before its timing
// starts.
BENCHMARK(BM_ResultCurves)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupBars)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
