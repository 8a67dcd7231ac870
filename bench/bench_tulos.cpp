// The income statement of a generated year from the entry collection to laid-out pages, in
// process (the record files already parsed) and freshly read from disk. The whole export
// command against `ledger balance` is measured with hyperfine (README).
#include "benchmain.h"
#include "core/levykirjat.h"
#include "genbooks.h"
#include "reports/formtulos.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

using Books = TBenchBooks;

Books& BooksOf(int entries)
{
    return BenchBooksOf(Practitioner, Year, entries);
}

void Touch(const Books& books)
{
    TouchEntryFile(books, Practitioner, Year);
}

void Statement(const Books& books, benchmark::State& state)
{
    const TLevykirjat disk(books.root);
    TfrmTulos form; // stores no reserves: the same books every round
    form.PrepareStatement(disk, Practitioner, Year);
    if (form.BuildStatement({Practitioner}) != 0)
        state.SkipWithError("invalid voucher in generated books");
    const TRaporttiSivut pages = form.Generate();
    benchmark::DoNotOptimize(pages.Pages.data());
}

void BM_StatementToPages(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        Statement(books, state);
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_StatementToPagesFromFile(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Touch(books);
        state.ResumeTiming();
        Statement(books, state);
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_StatementToPages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatementToPagesFromFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
