// The monthly VAT statement of the last month: both fiscal years collected, the grid built
// and the month's statement made, on generated years of 10,000 and 100,000 entries each
// (genbooks --seed 42), with the record files already parsed and freshly read.
#include "benchmain.h"
#include "core/avoimetkirjat.h"
#include "core/levykirjat.h"
#include "reports/alvlaskenta.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

// The QTemporaryDir owns the generated folders and removes them when the Books is destroyed, and
// the static map in BooksOf keeps each one alive for the whole run.
struct Books {
    QTemporaryDir dir;
    QString root;
};

// The seed is fixed, so each size yields the same books; a generator still running after 600000
// ms, or exiting non-zero, stops the whole run through qFatal with its error output.
void Generate(const QString& root, int year, int entries)
{
    QProcess gen;
    gen.start(QStringLiteral(PM3_GEN_BOOKS),
              {"--root", root, "--practitioner", Practitioner, "--year", QString::number(year),
               "--entries", QString::number(entries), "--seed", "42"});
    if (!gen.waitForFinished(600000) || gen.exitCode() != 0)
        qFatal("genbooks failed: %s", gen.readAllStandardError().constData());
}

Books& BooksOf(int entries)
{
    static std::map<int, std::unique_ptr<Books>> made;
    auto& slot = made[entries];
    if (!slot) {
        slot = std::make_unique<Books>();
        // Both years share one folder: with Year 2025 it holds 2024 and 2025, generated once per
        // size and then used by both benchmarks.
        Generate(slot->dir.path(), Year - 1, entries);
        Generate(slot->dir.path(), Year, entries);
        slot->root = slot->dir.path() + QStringLiteral("/pm3data/");
    }
    return *slot;
}

// Each call stamps both entry files with now plus tick seconds, so every stamp is later than the
// stamp of any earlier call.
void Touch(const Books& books)
{
    static qint64 tick = 0;
    ++tick;
    for (int year : {Year - 1, Year}) {
        QFile file(books.root + Practitioner + "/" + QString::number(year) + "/tapahtuma.pm3");
        // Qt's setFileTime works only on an open file.
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::currentDateTime().addSecs(tick),
                         QFileDevice::FileModificationTime);
    }
}

TAlvKuukausi LastMonth(const Books& books, const TKirjalahde* source = nullptr)
{
    TAlvlaskenta vat(Practitioner, Year);
    const TLevykirjat disk(books.root);
    // Reads from the given source when there is one, otherwise from the disk books at root.
    vat.CollectVatFigures(source ? *source : disk, [](int, int, const QString&) {});
    TAlvKuukausi month;
    // The last month is index MonthCount() - 1, e.g. 11 for a year of 12 months.
    vat.MonthStatement(vat.CurrentVat.MonthCount() - 1, month);
    return month;
}

void BM_VatStatementLastMonth(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    // The year open in the window: its rows are read once and kept.
    TAvoimetKirjat open(books.root);
    open.LoadChart();
    open.OpenFiscalYear(Practitioner, Year);
    // An untimed call comes first, so one-time work on the open year stays out of the timed loop.
    LastMonth(books, &open);
    for (auto _ : state)
        benchmark::DoNotOptimize(LastMonth(books, &open).Net);
    state.counters["entries/year"] = static_cast<double>(state.range(0));
}

void BM_VatStatementLastMonthFromFile(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Touch runs with timing paused, and LastMonth then reads through a fresh TLevykirjat
        // because no source is given.
        Touch(books);
        state.ResumeTiming();
        benchmark::DoNotOptimize(LastMonth(books).Net);
    }
    state.counters["entries/year"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_VatStatementLastMonth)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VatStatementLastMonthFromFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
