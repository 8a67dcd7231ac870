// Quick backup and quick restore of a data root holding a generated 100,000-entry year: the
// copy of the tree, and the restore that copies beside the books and swaps them in.
#include "genbooks.h"

#include "shell/varmistus.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

void BM_QuickBackup(benchmark::State& state)
{
    QTemporaryDir dir;
    GenerateBooksOrStop(dir.path(), QStringLiteral("Bench Oy"), 2025, int(state.range(0)));
    const QString root = dir.path() + QStringLiteral("/pm3data");
    qint64 bytes = 0;
    int n = 0;
    for (auto _ : state) {
        TVarmistus::TLista out;
        out.list = true;
        bytes = TVarmistus::CopyTree(root, dir.path() + QStringLiteral("/backup/%1").arg(++n), out);
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_QuickBackup)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_QuickRestore(benchmark::State& state)
{
    QTemporaryDir dir;
    GenerateBooksOrStop(dir.path(), QStringLiteral("Bench Oy"), 2025, int(state.range(0)));
    const QString root = dir.path() + QStringLiteral("/pm3data");
    TVarmistus::TLista made;
    TVarmistus::CopyTree(root, dir.path() + QStringLiteral("/backup/1"), made);
    for (auto _ : state) {
        TVarmistus::TLista out;
        out.list = true;
        TVarmistus::QuickRestore(dir.path() + QStringLiteral("/backup/1"), root, out);
    }
}
BENCHMARK(BM_QuickRestore)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
