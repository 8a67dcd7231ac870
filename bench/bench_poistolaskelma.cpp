// The depreciation statement of a generated year as the page builds it on every visit: the
// start value, every entry collected with its account's group, the four group sums and the
// figures. Books come from genbooks.
#include "benchmain.h"
#include "core/levykirjat.h"
#include "genbooks.h"

#include "reports/poistolaskelma.h"
#include "reports/tapahtumat.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

const QString& RootOf(int entries)
{
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, QString>> made;
    auto& slot = made[entries];
    if (!slot.first) {
        slot.first = std::make_unique<QTemporaryDir>();
        GenerateBooksOrStop(slot.first->path(), Practitioner, Year, entries);
        slot.second = slot.first->path() + QStringLiteral("/pm3data/");
    }
    return slot.second;
}

void BM_DepreciationStatement(benchmark::State& state)
{
    const QString& root = RootOf(int(state.range(0)));
    for (auto _ : state) {
        const TPoistoluvut figures = TPoistolaskelma::Gather(TLevykirjat(root), Practitioner, Year);
        benchmark::DoNotOptimize(TPoistolaskelma::Compute(figures, QStringLiteral("25"), false));
        benchmark::DoNotOptimize(TPoistolaskelma::DepreciationAccount(TLevykirjat(root)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DepreciationStatement)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The collection alone, which every statement of the year makes: the reference for the above.
void BM_EntryCollection(benchmark::State& state)
{
    const QString& root = RootOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TTapahtumat(TLevykirjat(root), Practitioner, Year, Year,
                                             TTapahtumat::AllMonths, ByGroupOrder,
                                             TPoistolaskelma::Channel)
                                     .Count());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EntryCollection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
