#pragma once
// The record file engine: one INI-style file of records (sections of name=value lines),
// Windows-1252 with CR LF on disk. An object holds one current record and the key list.
// All objects share one process-wide cache of parsed files, so objects on one file see
// each other's changes at once; every write or erase replaces the file atomically before
// the call returns (unless a TDobBatch defers it, below).
#include <QString>
#include <QStringList>
#include <vector>

struct TRecordFileEntry;

enum class FieldKind {
    Number = 0,
    Text = 1,
    Date = 2,
    Money = 3,
    Flag = 4,
    SignedMoney = 5, // money that keeps a leading "-" (the fiscal year's VAT balance)
};

class TDob
{
public:
    // folder ends with "/"; it is the subclass's folder, the file name its file.
    TDob(const QString& folder, const QString& fileName);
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

    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    QString FieldName(int i) const { return m_fields[i].name; }

private:
    struct Field {
        QString name;
        QString value;
        FieldKind kind;
    };
    int FieldIndex(const QString& name) const;
    TRecordFileEntry& File() const;
    std::vector<Field> m_fields;
    std::vector<QString> m_upperNames; // field names folded a-z, for reading
    std::vector<QString> m_read;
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
