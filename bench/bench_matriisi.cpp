// The account matrix of a generated year from the entry collection to laid-out pages, in
// process (the record files already parsed, as after opening the year) and freshly read.
// The whole export run (`--raportti matriisi`) is measured with hyperfine (README).
#include "benchmain.h"
#include "core/levykirjat.h"
#include "genbooks.h"
#include "reports/formmatriisi.h"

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

void Matrix(const Books& books, benchmark::State& state)
{
    const TLevykirjat disk(books.root);
    TfrmMatriisi form;
    form.PrepareMatrix(disk, Practitioner, Year);
    form.BuildMatrix();
    const TRaporttiSivut pages = form.Generate();
    benchmark::DoNotOptimize(pages.Pages.data());
    state.counters["rows"] = static_cast<double>(pages.BandRows.size());
}

void BM_MatrixToPages(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    Matrix(books, state); // parses the record files once
    for (auto _ : state)
        Matrix(books, state);
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_MatrixToPagesFromFile(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Touch(books);
        state.ResumeTiming();
        Matrix(books, state);
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_MatrixToPages)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixToPagesFromFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
