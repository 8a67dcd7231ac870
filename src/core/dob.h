#pragma once
// The record file engine: one INI-style file of records (sections of name=value lines),
// Windows-1252 with CR LF on disk. An object holds one current record and the key list.
// All objects share one process-wide cache of parsed files, so objects on one file see
// each other's changes at once; every write or erase replaces the file atomically before
// the call returns (unless a TDobBatch defers it, below).
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

struct TRecordFileEntry;
class TRecordFile;

enum class FieldKind {
    Number = 0,
    Text = 1,
    Date = 2,
    Money = 3,
    Flag = 4,
    SignedMoney = 5, // money that keeps a leading "-" (the fiscal year's VAT balance)
};

// The declared fields of a record type. Objects of one type share one table, so that a year
// of 100,000 entries does not fold 100,000 copies of the same names.
struct TDobFields {
    std::vector<QString> names;
    std::vector<FieldKind> kinds;
    std::shared_ptr<const std::vector<QString>> upper; // names folded a-z, for reading
};

// Tag of the constructor that makes another object on the same file as an existing one.
struct TSameFile {
};

class TDob
{
public:
    // folder ends with "/"; it is the subclass's folder, the file name its file.
    TDob(const QString& folder, const QString& fileName);
    // Same folder, file and fields as `sibling`, without its path work; no record read.
    TDob(const TDob& sibling, TSameFile);
    virtual ~TDob();
    TDob(const TDob&) = delete;
    TDob& operator=(const TDob&) = delete;

    QString Folder;
    QString FilePath;
    QString CurrentKey;
    QStringList Keys;

    void AddField(const QString& name, FieldKind kind);
    int LoadKeys();
    int LoadNumericKeys(); // throws EPelmaroError on a non-numeric key
    // The keys as numbers, rising, each once, without filling Keys; `names` receives how many
    // sections there are. Throws as LoadNumericKeys.
    std::vector<qint64> NumericKeyValues(int* names = nullptr);
    // Reads the file into the shared cache (again if it changed on the disk), nothing else.
    void ReadFile();
    // After looking at the disk: a stamp that changes whenever the file's content may have.
    quint64 FileVersion();
    bool ScanSectionNames(QStringList& names);
    bool ReadRecord(const QString& key);
    // Present = a section with a field line; changes no state.
    bool HasRecord(const QString& key) const;
    QString GetValue(const QString& name) const;
    void SetValue(const QString& name, const QString& value);
    void EraseRecord(); // throws EPelmaroError("Unable to write to ...")
    void WriteRecord(); // throws EPelmaroError("Unable to write to ...")
    void ClearValues();
    bool First();
    bool Next();
    int KeyCount() const { return static_cast<int>(Keys.size()); }
    bool MakeWritable();
    // Decodes every record of the file once for this type's fields; until the file changes
    // outside the engine, ReadRecord of any object of the type copies from that table.
    void DecodeAllRecords();
    // Every record with a field line, in key order (Keys is loaded): take(key, values), where
    // values[i] is the stored value of field fields[i]. The values live for the call only:
    // they are the decoded table's when there is one, else buffers reused from record to
    // record, so that a walk over a year makes no text per record. No current record is set;
    // `take` must not change the file.
    using TRecordVisitor = std::function<void(const QString& key, const QString* const* values)>;
    void WalkRecords(const std::vector<int>& fields, const TRecordVisitor& take);
    // The same for the records from key `first` to `last` (both included), without loading
    // Keys: one voucher's rows of a year.
    void WalkRecordsBetween(const QString& first, const QString& last,
                            const std::vector<int>& fields, const TRecordVisitor& take);
    // The same for the records whose keys `wanted` takes, without loading Keys.
    void WalkRecordsWhere(const std::function<bool(const QString& key)>& wanted,
                          const std::vector<int>& fields, const TRecordVisitor& take);

    int FieldCount() const { return static_cast<int>(m_values.size()); }
    QString FieldName(int i) const { return m_fields->names[size_t(i)]; }
    // The current record's value of field i as stored (a date as yyyymmdd), without a copy.
    const QString& StoredValue(int i) const { return m_values[size_t(i)]; }

protected:
    // For types made by the thousand: one field table for every object of the type.
    static std::shared_ptr<const TDobFields>
    MakeFields(std::initializer_list<std::pair<QString, FieldKind>> fields);
    void UseFields(std::shared_ptr<const TDobFields> fields);

private:
    void WalkKeys(const TRecordFile& file, const QStringList& keys, const std::vector<int>& fields,
                  const TRecordVisitor& take) const;
    int FieldIndex(const QString& name) const;
    TRecordFileEntry& File() const;
    std::shared_ptr<const TDobFields> m_fields;
    std::vector<QString> m_values;
    int m_position = 0;
    // The cache entry of FilePath, found once per object (and again if FilePath changes or
    // the cache was dropped).
    mutable TRecordFileEntry* m_file = nullptr;
    mutable quint64 m_generation = 0;
    mutable QString m_boundPath;
};

// Defers the atomic file writes of every TDob while it lives, so that a group of record
// writes and erases (one voucher save) costs one atomic replace per file touched. Reads see
// the pending changes at once. Commit() writes every changed file or none of them: on a
// failure every file keeps its bytes and the pending changes are dropped, as they are when
// a batch ends without Commit (an exception). Batches nest: only the outermost commits.
class TDobBatch
{
public:
    TDobBatch();
    ~TDobBatch();
    TDobBatch(const TDobBatch&) = delete;
    TDobBatch& operator=(const TDobBatch&) = delete;
    void Commit(); // throws EPelmaroError("Unable to write to ...")
private:
    bool m_done = false;
};
