// The report entry collection of a generated year (order ByDateAndVoucher, as the journal
// uses it) with the record files already parsed and freshly read, and the band layout of
// a journal-like report. Books come from genbooks.
#include "benchmain.h"
#include "core/avoimetkirjat.h"
#include "core/levykirjat.h"
#include "genbooks.h"
#include "reports/raporttiapu.h"
#include "reports/raporttipiirto.h"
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

// Delegates to the shared BenchBooksOf with this file's practitioner and year.
Books& BooksOf(int entries)
{
    return BenchBooksOf(Practitioner, Year, entries);
}

void Touch(const Books& books)
{
    TouchEntryFile(books, Practitioner, Year);
}

void BM_CollectByDateAndVoucher(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    // The year open in the window: its rows are read once and kept.
    TAvoimetKirjat open(books.root);
    open.LoadChart();
    open.OpenFiscalYear(Practitioner, Year);
    // A collection is made and dropped before the loop, so one-time work on the open year is not
    // timed.
    TTapahtumat(open, Practitioner, Year, Year, TTapahtumat::AllMonths, ByDateAndVoucher, 0);
    for (auto _ : state) {
        TTapahtumat c(open, Practitioner, Year, Year, TTapahtumat::AllMonths, ByDateAndVoucher, 0);
        // Keeping the entry list's data alive stops the collection from being optimized away.
        benchmark::DoNotOptimize(c.EntryList.data());
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_CollectByDateAndVoucherFromFile(benchmark::State& state)
{
    Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Touch(books);
        state.ResumeTiming();
        // Each iteration makes a fresh TLevykirjat over root after the untimed touch.
        TTapahtumat c(TLevykirjat(books.root), Practitioner, Year, Year, TTapahtumat::AllMonths,
                      ByDateAndVoucher, 0);
        benchmark::DoNotOptimize(c.EntryList.data());
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

// Journal-like: header with title, page number and column titles; one loop band with seven
// labels, two of them of fixed width, filled from prepared rows before each print.
struct TJournal {
    // The callbacks below capture this, so a TJournal must stay where it was built; a copy's
    // report would still fill from the original's rows and counter.
    TRaportti report;
    TBandList bands;
    std::vector<QStringList> rows;
    size_t next = 0;

    explicit TJournal(int lines)
    {
        TRaporttiBand& header = report.PageHeader();
        header.Height = 30;
        header.BottomRule = true;
        TRaporttiapu::AddLabel(header, QStringLiteral("PÄIVÄKIRJA"),
                               {.Size = 18, .Style = TKirjaintyyli::Bold});
        TRaporttiapu::AddPageNumber(header, 10, report.BodyWidth());
        TRaporttiBand* band = TRaporttiapu::AddLineBand(report, bands);
        // The band prints at most lines times, and BeforePrint also stops it when the rows run
        // out; rows holds exactly lines entries.
        band->PrintCount = lines;
        const qreal left[] = {0, 33, 36, 50, 120, 162, 190};
        // Only the fourth and fifth labels, at left 50 and 120, get fixed widths of 69 and 40; the
        // other five have width 0.
        const qreal width[] = {0, 0, 0, 69, 40, 0, 0};
        const TTasaus L = TTasaus::Left, R = TTasaus::Right;
        // The second and last labels are right-aligned.
        const TTasaus align[] = {L, R, L, L, L, L, R};
        for (int i = 0; i < 7; ++i)
            TRaporttiapu::AddLabel(*band, QString(), {.Size = 10},
                                   {.Left = left[i], .Width = width[i], .Alignment = align[i]});
        // Row n = 29 gives 2.6.2025, 10, 3290, two texts ending in 29, "+" and 203,29; the second
        // column stays the same for three rows running.
        for (int n = 0; n < lines; ++n)
            rows.push_back({QStringLiteral("%1.%2.2025").arg(n % 28 + 1).arg(n % 12 + 1),
                            QString::number(n / 3 + 1), QString::number(3000 + n % 40 * 10),
                            QStringLiteral("Liiketoiminnan muut tuotot, tili %1").arg(n % 40),
                            QStringLiteral("Kuitti %1 toimistotarvikkeista ja postista").arg(n),
                            QStringLiteral("+"), QStringLiteral("%1,%2").arg(n * 7).arg(n % 100)});
        // Fills the seven captions from the next row and advances; once every row is used, it sets
        // print to false so no empty line is printed.
        band->BeforePrint = [this](TRaporttiBand& b, bool& print) {
            if (next >= rows.size()) {
                print = false;
                return;
            }
            const QStringList& row = rows[next++];
            for (int i = 0; i < 7; ++i)
                b.Label(i).Caption = row[i];
        };
        // Generate runs many times on one report, and without this reset every later run would
        // find next at the end and print no lines.
        report.BeforePass = [this] { next = 0; };
    }
};

void BM_LayoutLoopBandLines(benchmark::State& state)
{
    // The report and its rows are built once, untimed, so each iteration times only the layout in
    // Generate.
    TJournal journal(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state) {
        const TRaporttiSivut result = journal.report.Generate();
        pages = result.PageCount();
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
    // Page count of the last iteration's layout.
    state.counters["pages"] = pages;
}

void BM_WritePdf(benchmark::State& state)
{
    TJournal journal(static_cast<int>(state.range(0)));
    // Pages are laid out once, untimed, and each iteration writes the PDF to the same path.
    const TRaporttiSivut pages = journal.report.Generate();
    QTemporaryDir dir;
    for (auto _ : state)
        TRaporttiPiirto::WritePdf(pages, dir.filePath(QStringLiteral("r.pdf")));
    state.counters["pages"] = pages.PageCount();
}

} // namespace

BENCHMARK(BM_CollectByDateAndVoucher)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectByDateAndVoucherFromFile)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutLoopBandLines)->Arg(10000)->Unit(benchmark::kMillisecond);
// PDF writing is timed on 1000 lines only.
BENCHMARK(BM_WritePdf)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
