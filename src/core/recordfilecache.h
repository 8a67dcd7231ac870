#pragma once
// The one process-wide cache of parsed record files that every TDob reads and writes
// through, so that objects on one file see each other's changes at once. Before a read the
// file's size and modification time are compared with the parsed copy and the file is read
// again when another program changed it; every change replaces the whole file atomically
// (QSaveFile) before the call returns, unless a batch defers it.
//
// File names are matched without regard to letter case: a file asked for as "Tilikartta.pm3"
// is found as "TILIKARTTA.PM3" and written back there; a new file takes the name as asked.
#include "recordfile.h"

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

// One file of the cache. `path` is where it stands on disk (letter case as found) or, while it
// does not exist, where it will be created.
struct TRecordFileEntry {
    QString asked; // absolute path as first asked for
    QString path;
    TRecordFile file;
    bool loaded = false;
    bool exists = false;
    bool unreadable = false; // there but not readable: reads see nothing, writes are refused
    bool dirty = false;      // changed in a batch, not yet written
    qint64 size = -1;
    qint64 mtime = 0;
    qint64 checkedAt = 0; // monotonic ns of the last look at the disk

    bool Readable() const { return dirty || (exists && !unreadable); }
};

class TRecordFileCache
{
public:
    static TRecordFileCache& Instance();

    TRecordFileEntry& Open(const QString& filePath);
    quint64 Generation() const { return m_generation; }

    // `Always` looks at the disk before every call (key listings, writes). `Throttled` looks at
    // most once per check interval per file, so that a walk over 100,000 records is not a
    // walk over 100,000 stat calls.
    enum class Check { Always, Throttled };
    const TRecordFile& Read(TRecordFileEntry& entry, Check check);

    // Replaces (section != nullptr) or erases the section of `key`: at once on disk, or in the
    // cache alone while a batch is open. Throws "Unable to write to <path>" when the disk
    // refuses; then the file and the cache stay as they were.
    void Store(TRecordFileEntry& entry, const QString& key, const QByteArray* section);
    bool MakeWritable(TRecordFileEntry& entry);

    void BeginBatch();
    // Ends the innermost batch. The outermost commit writes each changed file once, in the
    // order they were first changed; an end without commit drops every pending change.
    void EndBatch(bool commit);

    [[noreturn]] static void ThrowUnencodable(const QString& character, const QString& path);

    // For tests, benchmarks and code that changed record files behind the engine's back
    // (restoring a backup): forget every parsed file, pending batch changes included.
    void DropAll();
    void SetCheckInterval(qint64 nanoseconds) { m_intervalNs = nanoseconds; }
    qint64 CheckInterval() const { return m_intervalNs; }
    quint64 WriteCount() const { return m_writes; } // atomic replaces done so far

private:
    TRecordFileCache();
    struct TStat {
        bool exists = false;
        bool isDir = false;
        qint64 size = -1;
        qint64 mtime = 0;
    };
    TStat Look(TRecordFileEntry& entry);
    void Load(TRecordFileEntry& entry, const TStat& stat);
    void Remember(TRecordFileEntry& entry, const TStat& stat);
    enum class Flushed { Ok, Refused, Unencodable };
    Flushed Flush(TRecordFileEntry& entry, QString& badChar);
    void Forget(TRecordFileEntry& entry);

    std::unordered_map<QString, std::unique_ptr<TRecordFileEntry>> m_entries; // folded path
    QHash<QString, TRecordFileEntry*> m_asked; // by absolute path as asked
    std::vector<TRecordFileEntry*> m_dirty;
    QElapsedTimer m_clock;
    qint64 m_intervalNs = 2'000'000;
    quint64 m_generation = 1;
    quint64 m_writes = 0;
    int m_depth = 0;
};
