// The journal of a generated year from the entry collection to laid-out pages, in process
// (the record files already parsed, as after opening the year) and freshly read from disk.
// The whole export command against `ledger register` is measured with hyperfine (README).
#include "benchmain.h"
#include "core/levykirjat.h"
#include "genbooks.h"
#include "reports/formpkirja.h"
#include "reports/raportticsv.h"
#include "reports/tapahtumat.h"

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

// Delegates to BenchBooksOf with this file's practitioner and year.
Books& BooksOf(int entries)
{
    return BenchBooksOf(Practitioner, Year, entries);
}

void Touch(const Books& books)
{
    TouchEntryFile(books, Practitioner, Year);
}

// Every call builds the journal from a fresh TLevykirjat over root with BuildJournal(0,
// AllMonths), then lays out the pages.
void Journal(const Books& books, benchmark::State& state)
{
    const TLevykirjat disk(books.root);
    TfrmPkirja form;
    form.PrepareReport(TfrmPkirja::Journal, disk, Year, Practitioner);
    // A non-zero result marks the benchmark skipped, but the layout below still runs for this
    // iteration.
    if (form.BuildJournal(0, TTapahtumat::AllMonths) != 0)
        state.SkipWithError("invalid voucher in generated books");
    const TRaporttiSivut pages = form.Generate();
    benchmark::DoNotOptimize(pages.Pages.data());
    // Set on every call, so the last iteration's page count is the one reported.
    state.counters["pages"] = pages.PageCount();
}

void BM_JournalToPages(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    // No untimed call comes before the loop, so the first iteration also carries any first-time
    // work.
    for (auto _ : state)
        Journal(books, state);
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_JournalToPagesFromFile(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Touching is untimed, and each iteration then builds the journal as above.
        Touch(books);
        state.ResumeTiming();
        Journal(books, state);
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_JournalCsvText(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    const TLevykirjat disk(books.root);
    TfrmPkirja form;
    form.PrepareReport(TfrmPkirja::Journal, disk, Year, Practitioner);
    form.BuildJournal(0, TTapahtumat::AllMonths);
    // Pages are built once, untimed; only turning them into CSV text is measured, and its size
    // keeps the result alive.
    const TRaporttiSivut pages = form.Generate();
    for (auto _ : state)
        benchmark::DoNotOptimize(TRaporttiCsv::Text(pages).size());
}

} // namespace

BENCHMARK(BM_JournalToPages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalToPagesFromFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// CSV text is timed at the larger size only.
BENCHMARK(BM_JournalCsvText)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
