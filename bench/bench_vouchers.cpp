// Opening a fiscal year (all vouchers and entries into TTositteet) and saving one voucher,
// against the plain costs underneath them: one byte parse of the year's two record files and
// one atomic write of the files a save touches. Books come from genbooks; with
// PM3_BENCH_BOOKS set they are kept in that folder between runs.
//
// The *FirstRun benchmarks time one iteration: run each alone in a fresh process
// (--benchmark_filter) to see the cost on a fresh heap, as a user opening the program does.
#include "benchmain.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "genbooks.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

struct Books {
    QTemporaryDir temporary;
    QString path; // the folder that holds pm3data
    QString root; // data root, ends with "/"
    QString yearFolder;
};

// One generated year per size, made on first use and kept for the run. Saving changes the
// books, so the save benchmarks get a year of their own.
Books& BooksOf(int entries, bool saved = false)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Books>> made;
    auto& slot = made[{entries, saved}];
    if (!slot) {
        slot = std::make_unique<Books>();
        const QString kept = qEnvironmentVariable("PM3_BENCH_BOOKS");
        slot->path = kept.isEmpty() ? slot->temporary.path()
                                    : kept + QStringLiteral("/books") + QString::number(entries) +
                                          (saved ? QStringLiteral("-tallennus") : QString());
        const QString done = slot->path + QStringLiteral("/valmis");
        if (!QFileInfo::exists(done)) {
            QDir(slot->path).removeRecursively();
            GenerateBooksOrStop(slot->path, Practitioner, Year, entries);
            QFile(done).open(QIODevice::WriteOnly);
        }
        slot->root = slot->path + QStringLiteral("/pm3data/");
        slot->yearFolder = slot->root + Practitioner + "/" + QString::number(Year) + "/";
    }
    return *slot;
}

// Gives the files a new modification time, so that the record file cache reads them again.
void Touch(const Books& books)
{
    static qint64 tick = 0;
    const QDateTime when = QDateTime::currentDateTime().addSecs(++tick);
    for (const char* name : {"tosite.pm3", "tapahtuma.pm3"}) {
        QFile file(books.yearFolder + name);
        file.open(QIODevice::ReadWrite);
        file.setFileTime(when, QFileDevice::FileModificationTime);
    }
}

// The floor: the bytes read and split into sections and name=value spans, no text made.
// Any engine must do at least this to open a year.
struct PlainFile {
    QByteArray bytes;
    std::vector<qsizetype> sections;                     // offset of each "[" line
    std::vector<std::pair<qsizetype, qsizetype>> fields; // (line start, "=" offset)
};

PlainFile PlainParse(const QString& path)
{
    PlainFile parsed;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    parsed.bytes = QByteArray(qsizetype(file.size()), Qt::Uninitialized);
    parsed.bytes.truncate(qsizetype(file.read(parsed.bytes.data(), parsed.bytes.size())));
    const char* data = parsed.bytes.constData();
    const qsizetype size = parsed.bytes.size();
    // Sized once, as a real parser would from the file size: growth is no part of the floor.
    parsed.sections.reserve(size_t(size / 32));
    parsed.fields.reserve(size_t(size / 12));
    for (qsizetype pos = 0; pos < size;) {
        const void* nl = std::memchr(data + pos, '\n', size_t(size - pos));
        const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
        if (data[pos] == '[') {
            parsed.sections.push_back(pos);
        } else if (const void* eq = std::memchr(data + pos, '=', size_t(end - pos))) {
            parsed.fields.emplace_back(pos, static_cast<const char*>(eq) - data);
        }
        pos = end + 1;
    }
    return parsed;
}

void PlainParseOfYear(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PlainFile vouchers = PlainParse(books.yearFolder + "tosite.pm3");
        PlainFile entries = PlainParse(books.yearFolder + "tapahtuma.pm3");
        benchmark::DoNotOptimize(vouchers.fields.data());
        benchmark::DoNotOptimize(entries.fields.data());
        if (entries.sections.size() != size_t(state.range(0)))
            state.SkipWithError("not every entry was found");
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_PlainParseOfYear(benchmark::State& state)
{
    PlainParseOfYear(state);
}

void BM_PlainParseOfYearFirstRun(benchmark::State& state)
{
    PlainParseOfYear(state);
}

// Opens the year once per iteration and passes it to `use` (timed too); freeing it is not
// opening one, so it is left out of the time. `before` runs untimed ahead of each opening.
template <typename Use>
void OpenYears(benchmark::State& state, const Books& books, Use&& use,
               const std::function<void()>& before = {})
{
    for (auto _ : state) {
        if (before) {
            state.PauseTiming();
            before();
            state.ResumeTiming();
        }
        auto list = std::make_unique<TTositteet>(books.root, Year, Practitioner);
        use(*list);
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void Count(const TTositteet& list)
{
    benchmark::DoNotOptimize(list.VoucherCount());
}

// Opening the year as the first work of the process: files read, nothing cached.
void BM_OpenYearFirstRun(benchmark::State& state)
{
    OpenYears(state, BooksOf(static_cast<int>(state.range(0))), Count);
}

// Opening the year and reading every voucher's rows, as the voucher list does right after a
// year opens: the first wait a user sees, on a fresh heap.
void BM_OpenYearAndReadAllFirstRun(benchmark::State& state)
{
    OpenYears(state, BooksOf(static_cast<int>(state.range(0))), [&state](const TTositteet& list) {
        size_t entries = 0;
        list.WalkVoucherRows([&entries](int, const std::vector<TTositteet::TRowValues>& rows) {
            entries += rows.size();
        });
        if (entries != size_t(state.range(0)))
            state.SkipWithError("not every entry was read");
    });
}

// Opening a year whose files the cache must read again (as after another program's change).
void BM_OpenYearFromFiles(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)));
    OpenYears(state, books, Count, [&books] { Touch(books); });
}

// Opening a year whose files are already in the cache (reopening in one session).
void BM_OpenYearCached(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)));
    {
        TTositteet warm(books.root, Year, Practitioner);
    }
    OpenYears(state, books, Count);
}

// The rows the save benchmarks write: 5, one of them a fixed asset, so the register is
// written too.
const std::vector<TVoucherRow>& SavedRows()
{
    static const std::vector<TVoucherRow> rows = {
        {"3.6.2025", "4000", "Tavaraostot", "120,00"}, {"3.6.2025", "2940", "Tavaraostot", "30,60"},
        {"3.6.2025", "1100", "Kone", "2400,00"},       {"3.6.2025", "2940", "Kone", "612,00"},
        {"3.6.2025", "8000", "Paperi", "12,40"},
    };
    return rows;
}

// What the voucher page does on save: delete the old rows, write the new ones and the
// voucher record. A description changes from save to save, so that each has rows to write.
void BM_SaveVoucher(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)), true);
    TTositteet list(books.root, Year, Practitioner);
    TTosite* voucher = list.Voucher(list.VoucherCount() / 2);
    std::vector<TVoucherRow> rows = SavedRows();
    int round = 0;
    for (auto _ : state) {
        rows.back().Description = QStringLiteral("Paperi %1").arg(++round);
        voucher->ReplaceVoucher(rows);
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

// The unit of the save budget: one atomic replace of each file a save touches, with the
// bytes those files hold.
void BM_AtomicWriteOfSavedFiles(benchmark::State& state)
{
    // The files as a save leaves them: generated books have no register until a fixed
    // asset is saved.
    const Books& books = BooksOf(static_cast<int>(state.range(0)), true);
    {
        TTositteet list(books.root, Year, Practitioner);
        list.Voucher(list.VoucherCount() / 2)->ReplaceVoucher(SavedRows());
    }
    QDir().mkpath(books.path + "/copy");
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& path : {books.yearFolder + "tapahtuma.pm3", books.yearFolder + "tosite.pm3",
                                books.root + Practitioner + "/kayttoomaisuus.pm3"}) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError(qPrintable(QStringLiteral("no file ") + path));
            return;
        }
        files.emplace_back(books.path + "/copy/" + QFileInfo(path).fileName(), file.readAll());
    }
    for (auto _ : state) {
        for (const auto& [path, bytes] : files) {
            QSaveFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            out.commit();
        }
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_AtomicWriteOfEntryFile(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)));
    QFile file(books.yearFolder + "tapahtuma.pm3");
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    const QString path = books.path + "/tapahtuma-copy.pm3";
    for (auto _ : state) {
        QSaveFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        out.commit();
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_PlainParseOfYear)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainParseOfYearFirstRun)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenYearFirstRun)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenYearAndReadAllFirstRun)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenYearFromFiles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenYearCached)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveVoucher)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtomicWriteOfEntryFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AtomicWriteOfSavedFiles)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
