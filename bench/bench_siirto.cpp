// The voucher transfer file on a generated year: writing the whole year, parsing a file, and
// reading it into an empty year (parse, then every voucher stored in one batch). The
// reference is one plain pass over the same file: read, decode and split into fields.
#include "benchmain.h"
#include "core/recordfilecache.h"
#include "core/siirtotiedosto.h"
#include "genbooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace
{

const QString Practitioner = QStringLiteral("Bench Oy");
constexpr int Year = 2025;

struct Books {
    QTemporaryDir dir;
    QString root;  // generated books, ends with "/"
    QString file;  // the year written as a transfer file
    QString empty; // data root of a second copy of the chart with an empty year
    QString emptyYear;
};

// One generated year per size with its transfer file, made on first use and kept.
Books& BooksOf(int entries)
{
    static std::map<int, std::unique_ptr<Books>> made;
    auto& slot = made[entries];
    if (!slot) {
        slot = std::make_unique<Books>();
        Books& b = *slot;
        GenerateBooksOrStop(b.dir.path(), Practitioner, Year, entries);
        b.root = b.dir.path() + QStringLiteral("/pm3data/");
        b.file = b.dir.path() + QStringLiteral("/siirto.txt");
        TSiirtotiedosto(b.root, Practitioner, Year).WriteFile(b.file, u'~');
        b.empty = b.dir.path() + QStringLiteral("/tyhja/");
        const QString year = Practitioner + QStringLiteral("/%1/").arg(Year);
        b.emptyYear = b.empty + year;
        QDir().mkpath(b.emptyYear);
        for (const QString& name : {QStringLiteral("Tilikartta.pm3"),
                                    QStringLiteral("tiliryhma.pm3"), year + "tilikausi.pm3"})
            QFile::copy(b.root + name, b.empty + name);
    }
    return *slot;
}

// The empty year again: what a read stored goes, behind the engine's back.
void EmptyTheYear(const Books& books)
{
    for (const QString& path : {books.emptyYear + "tosite.pm3", books.emptyYear + "tapahtuma.pm3",
                                books.empty + Practitioner + "/kayttoomaisuus.pm3"})
        QFile::remove(path);
    TRecordFileCache::Instance().DropAll();
}

void BM_WriteYear(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)));
    const QString out = books.dir.path() + QStringLiteral("/ulos.txt");
    for (auto _ : state) {
        TSiirtotiedosto siirto(books.root, Practitioner, Year);
        siirto.ProcessMessages = nullptr;
        benchmark::DoNotOptimize(siirto.WriteFile(out, u'~'));
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_PlainPassOverFile(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile file(books.file);
        file.open(QIODevice::ReadOnly);
        const QString text = QString::fromLatin1(file.readAll());
        qsizetype fields = 0;
        for (QStringView line : QStringView(text).split(QStringLiteral("\r\n")))
            fields += line.split(u'~').size();
        benchmark::DoNotOptimize(fields);
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_ParseFile(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)));
    QFile file(books.file);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        TSiirtotiedosto siirto(books.empty, Practitioner, Year);
        benchmark::DoNotOptimize(siirto.ParseText(bytes));
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

void BM_ReadIntoEmptyYear(benchmark::State& state)
{
    const Books& books = BooksOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        EmptyTheYear(books);
        state.ResumeTiming();
        TSiirtotiedosto siirto(books.empty, Practitioner, Year);
        siirto.ProcessMessages = nullptr;
        if (siirto.ReadFile(books.file) != 0)
            state.SkipWithError("the written file did not read back");
    }
    state.counters["entries"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_PlainPassOverFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteYear)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoEmptyYear)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
