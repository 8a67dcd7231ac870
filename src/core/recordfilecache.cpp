#include "recordfilecache.h"

#include "pm3error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace
{

QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The path as it stands on disk when some of its parts differ from it only in letter case;
// parts that do not exist are kept as asked.
QString ResolveLetterCase(const QString& path)
{
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString parent = info.path();
    const QString name = info.fileName();
    if (name.isEmpty() || parent == path)
        return path;
    const QString realParent = ResolveLetterCase(parent);
    const QString joined = Join(realParent, name);
    if (realParent != parent && QFileInfo::exists(joined))
        return joined;
    const QStringList entries =
        QDir(realParent)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return Join(realParent, entry);
    }
    return joined;
}

// Temporary file, flush, rename: a crash leaves the old file or the new one, never a torn one.
bool WriteAtomically(const QString& path, const QByteArray& bytes)
{
    const QFileInfo target(path);
    // A rename would replace a read-only file; the user made it read-only to keep it.
    if (target.exists() && (target.isDir() || !target.isWritable()))
        return false;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

TRecordFileCache& TRecordFileCache::Instance()
{
    static TRecordFileCache cache;
    return cache;
}

TRecordFileCache::TRecordFileCache()
{
    m_clock.start();
}

TRecordFileEntry& TRecordFileCache::Open(const QString& filePath)
{
    const QString absolute = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
    if (TRecordFileEntry* known = m_asked.value(absolute))
        return *known;
    std::unique_ptr<TRecordFileEntry>& slot = m_entries[absolute.toCaseFolded()];
    if (!slot) {
        slot = std::make_unique<TRecordFileEntry>();
        slot->asked = absolute;
        slot->path = absolute;
    }
    m_asked.insert(absolute, slot.get());
    return *slot;
}

TRecordFileCache::TStat TRecordFileCache::Look(TRecordFileEntry& entry)
{
    QFileInfo info(entry.path);
    if (!info.exists()) {
        const QString found = ResolveLetterCase(entry.asked);
        if (found != entry.path) {
            entry.path = found;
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

void TRecordFileCache::Load(TRecordFileEntry& entry, const TStat& stat)
{
    entry.file.Clear();
    entry.unreadable = false;
    if (stat.exists) {
        QFile in(entry.path);
        if (stat.isDir || !in.open(QIODevice::ReadOnly)) {
            entry.unreadable = true;
        } else {
            const QByteArray bytes = in.readAll();
            if (in.error() != QFileDevice::NoError)
                entry.unreadable = true;
            else
                entry.file.Parse(bytes);
        }
    }
    Remember(entry, stat);
    entry.loaded = true;
}

const TRecordFile& TRecordFileCache::Read(TRecordFileEntry& entry, Check check)
{
    if (entry.dirty)
        return entry.file; // pending changes of a batch win over the disk
    const qint64 now = m_clock.nsecsElapsed();
    if (entry.loaded && check == Check::Throttled && now - entry.checkedAt < m_intervalNs)
        return entry.file;
    entry.checkedAt = now;
    const TStat stat = Look(entry);
    if (!entry.loaded || stat.exists != entry.exists || stat.size != entry.size ||
        stat.mtime != entry.mtime)
        Load(entry, stat);
    return entry.file;
}

TRecordFileCache::Flushed TRecordFileCache::Flush(TRecordFileEntry& entry, QString& badChar)
{
    QByteArray bytes;
    std::vector<qsizetype> offsets;
    if (!entry.file.Serialise(bytes, offsets, badChar))
        return Flushed::Unencodable;
    if (!WriteAtomically(entry.path, bytes))
        return Flushed::Refused;
    entry.file.Rebase(bytes, offsets);
    const QFileInfo info(entry.path);
    TStat stat;
    stat.exists = true;
    stat.size = info.size();
    stat.mtime = info.lastModified().toMSecsSinceEpoch();
    Remember(entry, stat);
    entry.unreadable = false;
    entry.checkedAt = m_clock.nsecsElapsed();
    ++m_writes;
    return Flushed::Ok;
}

void TRecordFileCache::Store(TRecordFileEntry& entry, const QString& key, const QByteArray* section)
{
    Read(entry, Check::Always);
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
    if (m_depth > 0) {
        if (!entry.dirty) {
            entry.dirty = true;
            m_dirty.push_back(&entry);
        }
        return;
    }
    QString badChar;
    const Flushed result = Flush(entry, badChar);
    if (result == Flushed::Ok)
        return;
    if (section)
        file.RemoveLast();
    if (old >= 0)
        file.Unerase(old);
    if (result == Flushed::Unencodable)
        ThrowUnencodable(badChar, entry.path);
    ThrowWriteError(entry.path);
}

bool TRecordFileCache::MakeWritable(TRecordFileEntry& entry)
{
    Read(entry, Check::Always);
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
    for (size_t i = 0; i < pending.size(); ++i) {
        TRecordFileEntry& entry = *pending[i];
        entry.dirty = false;
        QString badChar;
        const Flushed result = Flush(entry, badChar);
        if (result == Flushed::Ok)
            continue;
        // Files are independent: the ones written stay written; this one and the rest are
        // read again from the disk.
        for (size_t j = i; j < pending.size(); ++j)
            Forget(*pending[j]);
        if (result == Flushed::Unencodable)
            ThrowUnencodable(badChar, entry.path);
        ThrowWriteError(entry.path);
    }
}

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
    ++m_generation;
}
