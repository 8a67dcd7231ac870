#pragma once
// The one process-wide cache of parsed record files that every TDob reads and writes
// through, so that objects on one file see each other's changes at once. Before a read the
// file's size and modification time are compared with the parsed copy and the file is read
// again when another program changed it; every change replaces the whole file atomically
// (QSaveFile) before the call returns, unless a batch defers it.
//
// File names are matched without regard to letter case: a file asked for as "Tilikartta.pm3"
// is found as "TILIKARTTA.PM3" and written back there; a new file takes the name as asked.
// An exact match wins, so two folders that differ only in case ("Acme", "ACME") keep two
// files apart.
#include "recordfile.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// The steps at which the disk can refuse the cache: reading a file, writing the new content
// (into a temporary beside the file), and putting it in place of the file.
enum class TDiskStep { Read, Write, Replace };
// Says whether the disk refuses a step on a path, as an unreadable file, a folder that
// cannot be written or a full disk would. Tests use it to refuse what permissions cannot
// refuse the user running them (root reads and writes past every permission).
using TDiskRefusal = std::function<bool(TDiskStep step, const QString& path)>;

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
    // Set when another entry turned out to hold the same file (a file asked for in two
    // spellings before it existed); every call then goes to that entry.
    TRecordFileEntry* alias = nullptr;
    qint64 size = -1;
    qint64 mtime = 0;
    qint64 checkedAt = 0; // monotonic ns of the last look at the disk
    // Stamped anew whenever what the cache holds of the file changes (read, written, changed
    // in a batch, forgotten): values made from the file stay right while it is the same.
    quint64 changes = 0;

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
    // The entry that holds the file (the entry itself unless it became an alias).
    static TRecordFileEntry& Canonical(TRecordFileEntry& entry);

    void BeginBatch();
    // Ends the innermost batch. The outermost commit writes every changed file or none: all
    // are encoded and written beside their files first, then put in place in the order they
    // were first changed; if one cannot be put in place, the ones already replaced get their
    // old bytes back. An end without commit drops every pending change.
    void EndBatch(bool commit);

    // Writes `bytes` into an open save file: false when the disk took only part of them (a full
    // disk), which QSaveFile alone would report as success and commit cut.
    static bool WrittenWhole(QSaveFile& out, const QByteArray& bytes);

    [[noreturn]] static void ThrowUnencodable(const QString& character, const QString& path);

    // For tests, benchmarks and code that changed record files behind the engine's back
    // (restoring a backup): forget every parsed file, pending batch changes included.
    void DropAll();
    // Finishes a save of several files that was stopped after its journal was written: the
    // new files it names are put in place and the journal goes. True when there was one.
    // What a save stopped before its journal left is removed by TTallennusjaljet.
    static bool FinishJournal(const QString& folder);
    static const QString JournalName; // "tallennus.kesken"
    static const QString NewSuffix;   // ".uusi", a new file waiting to replace its target
    void SetCheckInterval(qint64 nanoseconds) { m_intervalNs = nanoseconds; }
    qint64 CheckInterval() const { return m_intervalNs; }
    quint64 WriteCount() const { return m_writes; } // atomic replaces done so far
    void SetDiskRefusal(TDiskRefusal refusal) { m_refusal = std::move(refusal); }

private:
    TRecordFileCache();
    struct TStat {
        bool exists = false;
        bool isDir = false;
        qint64 size = -1;
        qint64 mtime = 0;
    };
    TStat Look(TRecordFileEntry& entry);
    void Stamp(TRecordFileEntry& entry) { entry.changes = ++m_changeStamp; }
    void Load(TRecordFileEntry& entry, const TStat& stat);
    void Remember(TRecordFileEntry& entry, const TStat& stat);
    struct TStaged;
    bool Refused(TDiskStep step, const QString& path) const;
    bool Stage(const QString& path, const QByteArray& bytes, TStaged& staged);
    bool Install(TStaged& staged);
    void Written(TRecordFileEntry& entry, const QByteArray& bytes,
                 const std::vector<qsizetype>& offsets);
    void Rekey(TRecordFileEntry& entry, const QString& found);
    void Forget(TRecordFileEntry& entry);
    void CommitPending(std::vector<TRecordFileEntry*>& pending);
    void CommitTogether(const std::vector<TRecordFileEntry*>& pending,
                        const std::vector<QByteArray>& bytes,
                        const std::function<void(const QString&, const QString&)>& fail);
    void RestoreReplaced(const std::vector<TRecordFileEntry*>& pending, size_t replaced);
    static bool WriteWhole(const QString& path, const QByteArray& bytes);
    static bool RenameOver(const QString& from, const QString& to);

    // By the path on disk; on file systems that ignore letter case, by that path folded.
    std::unordered_map<QString, std::unique_ptr<TRecordFileEntry>> m_entries;
    std::vector<std::unique_ptr<TRecordFileEntry>> m_aliases; // kept alive for their users
    QHash<QString, TRecordFileEntry*> m_asked;                // by absolute path as asked
    TDiskRefusal m_refusal;
    std::vector<TRecordFileEntry*> m_dirty;
    QElapsedTimer m_clock;
    qint64 m_intervalNs = 2'000'000;
    quint64 m_generation = 1;
    quint64 m_writes = 0;
    quint64 m_changeStamp = 0;
    int m_depth = 0;
};
