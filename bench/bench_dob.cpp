// The record file engine on generated books: opening an entry file (all keys, every record)
// against one plain parse of the same file, and one record write against one whole-file
// write through QSaveFile.
#include "benchmain.h"
#include "core/cp1252.h"
#include "core/dob.h"
#include "core/recordfilecache.h"
#include "genbooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>
#include <memory>

namespace
{

class TEntryRows : public TDob
{
public:
    explicit TEntryRows(const QString& folder) : TDob(folder, QStringLiteral("tapahtuma.pm3"))
    {
        AddField(QStringLiteral("tili"), FieldKind::Number);
        AddField(QStringLiteral("pvm"), FieldKind::Date);
        AddField(QStringLiteral("arvo"), FieldKind::Money);
        AddField(QStringLiteral("selite"), FieldKind::Text);
    }
};

// Year folder of generated books with `entries` entry rows, made once per run; empty when
// the generator cannot be run.
QString BooksFolder(int entries)
{
    static QTemporaryDir root;
    static std::map<int, QString> made;
    if (const auto it = made.find(entries); it != made.end())
        return it->second;
    QString folder;
    const QString dir = root.path() + QStringLiteral("/books") + QString::number(entries);
    const bool generated = GenerateBooks(dir, QStringLiteral("Bench"), 2025, entries);
    const QString year = dir + QStringLiteral("/pm3data/Bench/2025/");
    if (generated && QFileInfo::exists(year + QStringLiteral("tapahtuma.pm3")))
        folder = year;
    made[entries] = folder;
    return folder;
}

bool Prepare(benchmark::State& state, QString& folder)
{
    folder = BooksFolder(int(state.range(0)));
    if (folder.isEmpty()) {
        state.SkipWithError("genbooks could not be run (" PM3_GEN_BOOKS ")");
        return false;
    }
    state.counters["bytes"] = double(QFileInfo(folder + QStringLiteral("tapahtuma.pm3")).size());
    return true;
}

// LoadKeys and ReadRecord of every key, from a cold cache.
void BM_Open(benchmark::State& state)
{
    QString folder;
    if (!Prepare(state, folder))
        return;
    for (auto _ : state) {
        // Freeing the last copy is timed, as the floor's freeing of its lines is.
        TRecordFileCache::Instance().DropAll();
        TEntryRows rows(folder);
        rows.LoadKeys();
        int read = 0;
        for (const QString& key : rows.Keys)
            read += rows.ReadRecord(key) ? 1 : 0;
        benchmark::DoNotOptimize(read);
        if (read != state.range(0))
            state.SkipWithError("not every entry was read");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor: read all bytes and split them into lines and name=value spans; no text is
// made, so nothing an engine can skip is counted.
void BM_OpenFloor(benchmark::State& state)
{
    QString folder;
    if (!Prepare(state, folder))
        return;
    for (auto _ : state) {
        QFile in(folder + QStringLiteral("tapahtuma.pm3"));
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        QByteArray bytes(qsizetype(in.size()), Qt::Uninitialized);
        bytes.truncate(qsizetype(in.read(bytes.data(), bytes.size())));
        std::vector<std::pair<qsizetype, qsizetype>> spans; // (line start, "=" or -1)
        spans.reserve(size_t(bytes.size() / 8)); // lines are longer: untouched room costs nothing
        const char* data = bytes.constData();
        qsizetype pos = 0;
        while (pos < bytes.size()) {
            const void* nl = std::memchr(data + pos, '\n', size_t(bytes.size() - pos));
            const qsizetype end = nl ? static_cast<const char*>(nl) - data : bytes.size();
            const void* eq = std::memchr(data + pos, '=', size_t(end - pos));
            spans.emplace_back(pos, eq ? static_cast<const char*>(eq) - data : -1);
            pos = end + 1;
        }
        benchmark::DoNotOptimize(spans.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One record rewritten (erase + append = one atomic replace of the file), warm cache.
void BM_WriteRecord(benchmark::State& state)
{
    QString folder;
    if (!Prepare(state, folder))
        return;
    TRecordFileCache::Instance().DropAll();
    TEntryRows rows(folder);
    rows.LoadKeys();
    const QStringList keys = rows.Keys;
    qsizetype i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rows.ReadRecord(keys[i++ % keys.size()]);
        state.ResumeTiming();
        rows.WriteRecord();
    }
}

// The floor: the whole file written once through QSaveFile.
void BM_WriteFloor(benchmark::State& state)
{
    QString folder;
    if (!Prepare(state, folder))
        return;
    const QString path = folder + QStringLiteral("tapahtuma.pm3");
    QFile in(path);
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    in.close();
    for (auto _ : state) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            state.SkipWithError("cannot write");
    }
}

BENCHMARK(BM_OpenFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFloor)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRecord)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks<QCoreApplication>(argc, argv);
}
