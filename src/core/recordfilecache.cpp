#include "recordfilecache.h"

#include "levypolku.h"
#include "pm3error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <functional>

namespace
{

// The key of a path on disk. Where the file system itself ignores letter case, two
// spellings are one file and must share one entry.
QString CacheKey(const QString& path)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return path.toCaseFolded();
#else
    return path;
#endif
}

// A file without any write permission was made read-only to be kept. The rename of an
// atomic write would replace it anyway (and an administrator may write past permissions),
// so the program refuses it itself.
bool IsReadOnly(const QFileInfo& info)
{
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

} // namespace

// A new content written and flushed beside its file, not yet in place.
struct TRecordFileCache::TStaged {
    QString path;
    std::unique_ptr<QSaveFile> file; // discards its temporary unless committed
};

TRecordFileCache& TRecordFileCache::Instance()
{
    static TRecordFileCache cache;
    return cache;
}

TRecordFileCache::TRecordFileCache()
{
    m_clock.start();
}

TRecordFileEntry& TRecordFileCache::Canonical(TRecordFileEntry& entry)
{
    TRecordFileEntry* e = &entry;
    while (e->alias)
        e = e->alias;
    return *e;
}

TRecordFileEntry& TRecordFileCache::Open(const QString& filePath)
{
    // An absolute path asked for before needs no path work (objects by the thousand).
    const bool absolutePath = QDir::isAbsolutePath(filePath);
    if (absolutePath) {
        if (TRecordFileEntry* known = m_asked.value(filePath))
            return Canonical(*known);
    }
    const QString absolute = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
    if (TRecordFileEntry* known = m_asked.value(absolute))
        return Canonical(*known);
    const QString path = TLevypolku::Resolve(absolute);
    std::unique_ptr<TRecordFileEntry>& slot = m_entries[CacheKey(path)];
    if (!slot) {
        slot = std::make_unique<TRecordFileEntry>();
        slot->asked = absolute;
        slot->path = path;
    }
    m_asked.insert(absolute, slot.get());
    if (absolutePath)
        m_asked.insert(filePath, slot.get());
    return *slot;
}

// The entry's file now stands at `found`. When another entry already holds that file, this
// one becomes its alias, so that the two never cache one file twice.
void TRecordFileCache::Rekey(TRecordFileEntry& entry, const QString& found)
{
    const QString oldKey = CacheKey(entry.path);
    const QString newKey = CacheKey(found);
    entry.path = found;
    if (oldKey == newKey)
        return;
    std::unique_ptr<TRecordFileEntry> own;
    if (const auto it = m_entries.find(oldKey);
        it != m_entries.end() && it->second.get() == &entry) {
        own = std::move(it->second);
        m_entries.erase(it);
    }
    std::unique_ptr<TRecordFileEntry>& slot = m_entries[newKey];
    if (slot && slot.get() != &entry) {
        entry.alias = slot.get();
        entry.file.Clear();
        entry.loaded = false;
        if (own)
            m_aliases.push_back(std::move(own));
        return;
    }
    if (own)
        slot = std::move(own);
}

TRecordFileCache::TStat TRecordFileCache::Look(TRecordFileEntry& entry)
{
    QFileInfo info(entry.path);
    if (!info.exists()) {
        const QString found = TLevypolku::Resolve(entry.asked);
        if (found != entry.path) {
            Rekey(entry, found);
            if (entry.alias)
                return {};
            info = QFileInfo(found);
        }
    }
    TStat stat;
    stat.exists = info.exists();
    if (stat.exists) {
        stat.isDir = info.isDir();
        stat.size = info.size();
        stat.mtime = info.lastModified().toMSecsSinceEpoch();
    }
    return stat;
}

void TRecordFileCache::Remember(TRecordFileEntry& entry, const TStat& stat)
{
    entry.exists = stat.exists;
    entry.size = stat.size;
    entry.mtime = stat.mtime;
}

bool TRecordFileCache::Refused(TDiskStep step, const QString& path) const
{
    return m_refusal && m_refusal(step, path);
}

void TRecordFileCache::Load(TRecordFileEntry& entry, const TStat& stat)
{
    entry.file.Clear();
    entry.unreadable = false;
    if (stat.exists) {
        QFile in(entry.path);
        if (stat.isDir || Refused(TDiskStep::Read, entry.path) || !in.open(QIODevice::ReadOnly)) {
            entry.unreadable = true;
        } else {
            // Read at the size the file has: readAll grows its buffer to twice the file.
            QByteArray bytes(qsizetype(in.size()), Qt::Uninitialized);
            const qint64 got = in.read(bytes.data(), bytes.size());
            if (got >= 0 && got < bytes.size())
                bytes.truncate(got);
            if (got == bytes.size() && in.bytesAvailable() > 0)
                bytes += in.readAll(); // it grew since
            if (got < 0 || in.error() != QFileDevice::NoError)
                entry.unreadable = true;
            else
                entry.file.Parse(bytes);
        }
    }
    Remember(entry, stat);
    Stamp(entry);
    entry.loaded = true;
}

const TRecordFile& TRecordFileCache::Read(TRecordFileEntry& given, Check check)
{
    TRecordFileEntry& entry = Canonical(given);
    if (entry.dirty)
        return entry.file; // pending changes of a batch win over the disk
    const qint64 now = m_clock.nsecsElapsed();
    if (entry.loaded && check == Check::Throttled && now - entry.checkedAt < m_intervalNs)
        return entry.file;
    entry.checkedAt = now;
    const TStat stat = Look(entry);
    if (entry.alias)
        return Read(Canonical(entry), check);
    // A file that could not be read is tried again: its rights may have been given back.
    if (!entry.loaded || entry.unreadable || stat.exists != entry.exists ||
        stat.size != entry.size || stat.mtime != entry.mtime)
        Load(entry, stat);
    return entry.file;
}

// Temporary file beside the target, written and flushed: a crash leaves the old file.
bool TRecordFileCache::Stage(const QString& path, const QByteArray& bytes, TStaged& staged)
{
    const QFileInfo target(path);
    if (target.exists() && (target.isDir() || IsReadOnly(target)))
        return false;
    staged.path = path;
    staged.file = std::make_unique<QSaveFile>(path);
    QSaveFile& out = *staged.file;
    if (!out.open(QIODevice::WriteOnly)) {
        staged.file.reset();
        return false;
    }
    if (!WrittenWhole(out, bytes) || Refused(TDiskStep::Write, path)) {
        out.cancelWriting();
        staged.file.reset();
        return false;
    }
    return true;
}

// The rename that puts a staged file in place of its target.
bool TRecordFileCache::Install(TStaged& staged)
{
    if (!staged.file)
        return false;
    bool ok = false;
    if (Refused(TDiskStep::Replace, staged.path))
        staged.file->cancelWriting();
    else
        ok = staged.file->commit();
    staged.file.reset();
    return ok;
}

void TRecordFileCache::Written(TRecordFileEntry& entry, const QByteArray& bytes,
                               const std::vector<qsizetype>& offsets)
{
    entry.file.Rebase(bytes, offsets);
    const QFileInfo info(entry.path);
    TStat stat;
    stat.exists = true;
    stat.size = info.size();
    stat.mtime = info.lastModified().toMSecsSinceEpoch();
    Remember(entry, stat);
    entry.unreadable = false;
    entry.checkedAt = m_clock.nsecsElapsed();
    Stamp(entry);
    ++m_writes;
}

void TRecordFileCache::Store(TRecordFileEntry& given, const QString& key, const QByteArray* section)
{
    Read(given, Check::Always);
    TRecordFileEntry& entry = Canonical(given);
    if (entry.unreadable)
        ThrowWriteError(entry.path); // writing would throw away what could not be read
    TRecordFile& file = entry.file;
    const int old = file.Find(key);
    if (!section && old < 0)
        return;
    if (old >= 0)
        file.Erase(old);
    if (section)
        file.Append(key, *section);
    Stamp(entry);
    if (m_depth > 0) {
        if (!entry.dirty) {
            entry.dirty = true;
            m_dirty.push_back(&entry);
        }
        return;
    }
    QByteArray bytes;
    std::vector<qsizetype> offsets;
    QString badChar;
    const bool encoded = file.Serialise(bytes, offsets, badChar);
    TStaged staged;
    if (encoded && Stage(entry.path, bytes, staged) && Install(staged)) {
        Written(entry, bytes, offsets);
        return;
    }
    if (section)
        file.RemoveLast();
    if (old >= 0)
        file.Unerase(old);
    if (!encoded)
        ThrowUnencodable(badChar, entry.path);
    ThrowWriteError(entry.path);
}

bool TRecordFileCache::MakeWritable(TRecordFileEntry& given)
{
    Read(given, Check::Always);
    TRecordFileEntry& entry = Canonical(given);
    if (!entry.exists)
        return false;
    return QFile::setPermissions(entry.path,
                                 QFile::permissions(entry.path) | QFileDevice::WriteOwner);
}

void TRecordFileCache::Forget(TRecordFileEntry& entry)
{
    entry.dirty = false;
    entry.loaded = false;
    entry.file.Clear();
    Stamp(entry);
}

void TRecordFileCache::BeginBatch()
{
    ++m_depth;
}

void TRecordFileCache::EndBatch(bool commit)
{
    if (m_depth == 0)
        return;
    --m_depth;
    if (!commit) {
        for (TRecordFileEntry* entry : m_dirty)
            Forget(*entry);
        m_dirty.clear();
        return;
    }
    if (m_depth > 0)
        return;
    std::vector<TRecordFileEntry*> pending;
    pending.swap(m_dirty);
    CommitPending(pending);
}

void TRecordFileCache::CommitPending(std::vector<TRecordFileEntry*>& pending)
{
    const auto fail = [&](const QString& path, const QString& badChar) {
        // The disk holds what it held before; the cache reads it again.
        for (TRecordFileEntry* entry : pending)
            Forget(*entry);
        if (!badChar.isEmpty())
            ThrowUnencodable(badChar, path);
        ThrowWriteError(path);
    };
    // The files to write, with their bytes. A file that comes out as the disk holds it (a
    // voucher record written back as it stood) is left alone: its write would protect nothing.
    std::vector<TRecordFileEntry*> changed;
    std::vector<QByteArray> bytes;
    std::vector<std::vector<qsizetype>> offsets;
    for (TRecordFileEntry* entry : pending) {
        entry->dirty = false;
        QByteArray out;
        std::vector<qsizetype> starts;
        QString badChar;
        if (!entry->file.Serialise(out, starts, badChar))
            fail(entry->path, badChar);
        if (entry->exists && out == entry->file.DiskBytes()) {
            entry->file.Rebase(out, starts);
            continue;
        }
        changed.push_back(entry);
        bytes.push_back(std::move(out));
        offsets.push_back(std::move(starts));
    }
    const size_t count = changed.size();
    if (count > 1) {
        CommitTogether(changed, bytes, fail);
        for (size_t i = 0; i < count; ++i)
            Written(*changed[i], bytes[i], offsets[i]);
        return;
    }
    std::vector<TStaged> staged(count);
    for (size_t i = 0; i < count; ++i) {
        if (!Stage(changed[i]->path, bytes[i], staged[i])) {
            staged.clear();
            fail(changed[i]->path, {});
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (Install(staged[i]))
            continue;
        staged.clear();
        RestoreReplaced(changed, i);
        fail(changed[i]->path, {});
    }
    for (size_t i = 0; i < count; ++i)
        Written(*changed[i], bytes[i], offsets[i]);
}

// Several files of one save go in place together or not at all, even when the process is
// killed between two of them: each new file is first written whole beside its target, then
// a journal naming them makes the save count as done, then they are renamed into place and
// the journal goes. An open that finds a journal finishes the renames (FinishJournal).
void TRecordFileCache::CommitTogether(
    const std::vector<TRecordFileEntry*>& pending, const std::vector<QByteArray>& bytes,
    const std::function<void(const QString&, const QString&)>& fail)
{
    const size_t count = pending.size();
    const QDir folder = QFileInfo(pending[0]->path).absoluteDir();
    const QString journal = folder.filePath(JournalName);
    const auto dropStaged = [&] {
        for (TRecordFileEntry* entry : pending)
            QFile::remove(entry->path + NewSuffix);
    };
    QByteArray names;
    for (size_t i = 0; i < count; ++i) {
        const QString& path = pending[i]->path;
        const QFileInfo target(path);
        if ((target.exists() && (target.isDir() || IsReadOnly(target))) ||
            !WriteWhole(path + NewSuffix, bytes[i]) || Refused(TDiskStep::Write, path)) {
            dropStaged();
            fail(path, {});
        }
        names += folder.relativeFilePath(path).toUtf8() + '\n';
    }
    if (!WriteWhole(journal, names)) {
        dropStaged();
        fail(pending[0]->path, {});
    }
    for (size_t i = 0; i < count; ++i) {
        const QString& path = pending[i]->path;
        if (!Refused(TDiskStep::Replace, path) && RenameOver(path + NewSuffix, path))
            continue;
        RestoreReplaced(pending, i);
        dropStaged();
        QFile::remove(journal);
        fail(path, {});
    }
    QFile::remove(journal);
}

// The first `replaced` files of a failed batch get back the bytes they had, newest first. The
// cache still holds those bytes: a batch changes only its own copy of them.
void TRecordFileCache::RestoreReplaced(const std::vector<TRecordFileEntry*>& pending,
                                       size_t replaced)
{
    for (size_t j = replaced; j-- > 0;) {
        TRecordFileEntry& done = *pending[j];
        TStaged back;
        if (!done.exists)
            QFile::remove(done.path);
        else if (Stage(done.path, done.file.DiskBytes(), back))
            Install(back);
    }
}

// A full disk lets part of a write through and refuses the rest; the size on disk tells.
bool TRecordFileCache::WrittenWhole(QSaveFile& out, const QByteArray& bytes)
{
    return out.write(bytes) == bytes.size() && out.flush() && out.size() == bytes.size();
}

bool TRecordFileCache::WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && WrittenWhole(out, bytes))
        return out.commit();
    out.cancelWriting();
    return false;
}

bool TRecordFileCache::RenameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), error);
    return !error;
}

bool TRecordFileCache::FinishJournal(const QString& folderPath)
{
    const QDir folder(folderPath);
    QFile journal(folder.filePath(JournalName));
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> names = journal.readAll().split('\n');
    journal.close();
    for (const QByteArray& name : names) {
        const QString target = folder.filePath(QString::fromUtf8(name));
        if (!name.isEmpty() && QFileInfo::exists(target + NewSuffix))
            RenameOver(target + NewSuffix, target);
    }
    journal.remove();
    Instance().DropAll();
    return true;
}

const QString TRecordFileCache::JournalName = QStringLiteral("tallennus.kesken");
const QString TRecordFileCache::NewSuffix = QStringLiteral(".uusi");

void TRecordFileCache::ThrowUnencodable(const QString& character, const QString& path)
{
    throw EPelmaroError(
        QStringLiteral("Merkkiä '%1' ei voi tallentaa tiedostoon %2").arg(character, path));
}

void TRecordFileCache::DropAll()
{
    m_dirty.clear();
    m_asked.clear();
    m_entries.clear();
    m_aliases.clear();
    ++m_generation;
}
