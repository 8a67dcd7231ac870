// Quick backup and quick restore of a data root holding a generated 100,000-entry year: the
// checked copy into a folder beside the backup's place with its list, and the restore that
// builds the books beside the data root, checks them against the list and swaps them in.
#include "genbooks.h"

#include "shell/varmuuskopiointi.h"

#include <QDir>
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
        const auto result = TVarmuuskopiointi::QuickBackup(
            root, dir.path() + QStringLiteral("/backup"), QString::number(++n), out);
        if (!result.Ok())
            state.SkipWithError("the backup failed");
        bytes = result.bytes;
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
    TVarmuuskopiointi::QuickBackup(root, dir.path() + QStringLiteral("/backup"),
                                   QStringLiteral("1"), made);
    for (auto _ : state) {
        TVarmistus::TLista out;
        out.list = true;
        if (!TVarmuuskopiointi::Restore(dir.path() + QStringLiteral("/backup/1"), root, false, out)
                 .Ok())
            state.SkipWithError("the restore failed");
    }
}
BENCHMARK(BM_QuickRestore)->Arg(100000)->Unit(benchmark::kMillisecond);

// The media restore keeps what exists only in the data root: a walk of the books besides.
void BM_MediaRestore(benchmark::State& state)
{
    QTemporaryDir dir;
    GenerateBooksOrStop(dir.path(), QStringLiteral("Bench Oy"), 2025, int(state.range(0)));
    const QString root = dir.path() + QStringLiteral("/pm3data");
    QDir().mkpath(dir.path() + QStringLiteral("/usb"));
    TVarmistus::TLista made;
    TVarmuuskopiointi::MediaBackup(root, dir.path() + QStringLiteral("/usb"), made);
    for (auto _ : state) {
        TVarmistus::TLista out;
        out.list = true;
        if (!TVarmuuskopiointi::Restore(dir.path() + QStringLiteral("/usb/pm3data"), root, true,
                                        out)
                 .Ok())
            state.SkipWithError("the restore failed");
    }
}
BENCHMARK(BM_MediaRestore)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
