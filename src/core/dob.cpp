/*
 * Each TDob holds the values of one current record of a record file and reaches that file only
 * through the process-wide TRecordFileCache. File() binds the object to the cache entry for
 * FilePath. Reads call Read with Check::Always or Check::Throttled, and WriteRecord and
 * EraseRecord hand Store an encoded section or null. Field tables are shared through shared_ptr
 * and copied before any change, and m_values keeps one slot per declared field. SetValue
 * normalises values by kind and GetValue turns stored dates back. TDobBatch brackets writes with
 * BeginBatch and EndBatch.
 */
#include "dob.h"

#include "apufunktiot.h"
#include "pm3error.h"
#include "recordfilecache.h"

#include <QDir>
#include <algorithm>

namespace
{

QString MoneyText(const QString& text)
{
    // A blank amount and one that fails to parse are both stored as formatted zero, not refused.
    if (text.trimmed().isEmpty())
        return TApufunktiot::FormatMoney(0);
    bool error = false;
    const Extended value = TApufunktiot::ParseNumber(text, error);
    return TApufunktiot::FormatMoney(error ? 0 : value);
}

// Money that keeps a leading "-" in front of the normalised amount; "-0" is plain zero.
QString SignedMoneyText(const QString& text)
{
    // "-12,5" becomes "-" plus MoneyText("12,5"); "-0" formats to the zero amount, so no sign is
    // added.
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('-')))
        return MoneyText(t);
    const QString amount = MoneyText(t.mid(1));
    return amount == TApufunktiot::FormatMoney(0) ? amount : QLatin1Char('-') + amount;
}

// A key that could not be read back as written (it would start a different section or
// none) is refused before anything is written.
void CheckKey(const QString& key, const QString& path)
{
    // An empty key, or one holding '[', ']', CR or LF, throws before any encoding or write.
    static const QString bad = QStringLiteral("[]\r\n");
    const bool refused = key.isEmpty() || std::any_of(key.begin(), key.end(),
                                                      [](QChar c) { return bad.contains(c); });
    if (refused)
        throw EPelmaroError(
            QStringLiteral("Tietueen avain '%1' ei kelpaa tiedostoon %2").arg(key, path));
}

} // namespace

// Separators are turned to '/' and a missing trailing '/' is added, so "C:\data" becomes
// "C:/data/" before the file name is appended.
TDob::TDob(const QString& folder, const QString& fileName)
    : Folder(QDir::fromNativeSeparators(folder))
{
    if (!Folder.isEmpty() && !Folder.endsWith(QLatin1Char('/')))
        Folder += QLatin1Char('/');
    FilePath = Folder + fileName;
}

// The values get one blank slot per field rather than the sibling's values. The cache binding is
// copied, so File() need not look the path up again while the generation and path still match.
TDob::TDob(const TDob& sibling, TSameFile)
    : Folder(sibling.Folder), FilePath(sibling.FilePath), m_fields(sibling.m_fields),
      m_values(sibling.m_values.size()), m_file(sibling.m_file), m_generation(sibling.m_generation),
      m_boundPath(sibling.m_boundPath)
{
}

TDob::~TDob() = default;

std::shared_ptr<const TDobFields>
TDob::MakeFields(std::initializer_list<std::pair<QString, FieldKind>> fields)
{
    auto table = std::make_shared<TDobFields>();
    auto upper = std::make_shared<std::vector<QString>>();
    for (const auto& [name, kind] : fields) {
        table->names.push_back(name.trimmed());
        table->kinds.push_back(kind);
        // The a-z fold is computed once per type here instead of on each read.
        upper->push_back(UpperAZ(name.trimmed()));
    }
    table->upper = std::move(upper);
    return table;
}

void TDob::UseFields(std::shared_ptr<const TDobFields> fields)
{
    m_fields = std::move(fields);
    // Every value starts blank, one per field of the new table.
    m_values.assign(m_fields->names.size(), QString());
}

TRecordFileEntry& TDob::File() const
{
    TRecordFileCache& cache = TRecordFileCache::Instance();
    // Rebinds when never bound, when the cache generation moved (the old entry may be gone) or
    // when FilePath was reassigned since binding.
    if (!m_file || m_generation != cache.Generation() || m_boundPath != FilePath) {
        m_file = &cache.Open(FilePath);
        m_generation = cache.Generation();
        m_boundPath = FilePath;
    }
    return TRecordFileCache::Canonical(*m_file);
}

void TDob::AddField(const QString& name, FieldKind kind)
{
    // A shared table is never changed under its other users: this object gets its own.
    auto table =
        m_fields ? std::make_shared<TDobFields>(*m_fields) : std::make_shared<TDobFields>();
    // The folded names are shared and const too, so they are copied before the new name is
    // appended.
    auto upper = table->upper ? std::make_shared<std::vector<QString>>(*table->upper)
                              : std::make_shared<std::vector<QString>>();
    table->names.push_back(name.trimmed());
    table->kinds.push_back(kind);
    upper->push_back(UpperAZ(name.trimmed()));
    table->upper = std::move(upper);
    m_fields = std::move(table);
    // The new field's value starts blank, keeping m_values the same length as the field table.
    m_values.emplace_back();
}

int TDob::FieldIndex(const QString& name) const
{
    if (!m_fields)
        return -1;
    // Callers nearly always give the declared name; the a-z fold is the fallback.
    const std::vector<QString>& names = m_fields->names;
    // Exact match first; only when that fails does the a-z fold decide.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return int(i);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (SameTextAZ(names[i], name))
            return int(i);
    }
    return -1;
}

int TDob::LoadKeys()
{
    // Check::Always reads the file again if it changed on the disk; Keys becomes the sorted
    // section names.
    Keys = TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always).SortedNames();
    return int(Keys.size());
}

std::vector<qint64> TDob::NumericKeyValues(int* names)
{
    const TRecordFile& file =
        TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always);
    // PadNumber decides what counts as an integer and names the offending key. The sort is by
    // value, which is the order of the padded texts for every key that fits the width.
    std::vector<qint64> numbers;
    numbers.reserve(size_t(file.SectionCount()));
    file.ForEachName([&numbers](const QString& name) {
        // Plain digits (every key the program writes) need no text work.
        qint64 number = 0;
        // Up to 15 plain digits are summed directly. Anything else goes to PadNumber, which may
        // throw on a non-integer key.
        bool digits = !name.isEmpty() && name.size() <= 15;
        for (qsizetype i = 0; digits && i < name.size(); ++i) {
            const char16_t c = name[i].unicode();
            digits = c >= u'0' && c <= u'9';
            number = number * 10 + (c - u'0');
        }
        numbers.push_back(digits ? number : TApufunktiot::PadNumber(name, 15).toLongLong());
    });
    if (names)
        *names = int(numbers.size());
    // Keys usually arrive in order, so sorting is skipped when they already rise.
    if (!std::is_sorted(numbers.begin(), numbers.end()))
        std::sort(numbers.begin(), numbers.end());
    // "7" and "07" both give 7 and collapse to one entry here, so the result can be shorter than
    // `names`.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

int TDob::LoadNumericKeys()
{
    int names = 0;
    const std::vector<qint64> numbers = NumericKeyValues(&names);
    Keys.clear();
    Keys.reserve(names);
    // Keys are written back as plain numbers, so "07" appears as "7".
    for (qint64 number : numbers)
        Keys.append(QString::number(number));
    // Two names of one number ("7" and "07") leave empty entries at the end.
    while (Keys.size() < names)
        Keys.append(QString());
    return names;
}

void TDob::ReadFile()
{
    TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always);
}

quint64 TDob::FileVersion()
{
    TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always);
    // The Read comes first so that `changes` reflects the file as it now stands on the disk.
    return TRecordFileCache::Canonical(File()).changes;
}

bool TDob::ScanSectionNames(QStringList& names)
{
    const TRecordFile& file =
        TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always);
    // Readability is checked after the read; on false, `names` is left unchanged.
    if (!File().Readable())
        return false;
    names.append(file.NamesInFileOrder());
    return true;
}

bool TDob::ReadRecord(const QString& key)
{
    // The trimmed key is kept even when the read fails, so a following WriteRecord writes under
    // it.
    CurrentKey = key.trimmed();
    if (CurrentKey.isEmpty())
        return false;
    const TRecordFile& file =
        TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Throttled);
    const int slot = file.Find(CurrentKey);
    // A section without a field line counts as absent; on false, m_values keep the previous
    // record's values.
    if (slot < 0 || !file.HasFields(slot))
        return false;
    if (!m_fields)
        return true; // a type without fields only asks whether the record is there
    // When DecodeAllRecords built a table for this type's folded names, the row is copied from it;
    // otherwise the values are decoded from the section.
    if (const QString* row = file.DecodedRow(slot, m_fields->upper.get()))
        m_values.assign(row, row + m_values.size());
    else
        file.ReadValues(slot, *m_fields->upper, m_values);
    return true;
}

void TDob::DecodeAllRecords()
{
    if (!m_fields)
        return;
    TRecordFileCache::Instance()
        .Read(File(), TRecordFileCache::Check::Always)
        .DecodeAll(m_fields->upper);
}

void TDob::WalkRecords(const std::vector<int>& fields, const TRecordVisitor& take)
{
    if (!m_fields)
        return;
    // Refills Keys, so a walk replaces whatever key list the object held.
    LoadKeys();
    WalkKeys(TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always), Keys,
             fields, take);
}

void TDob::WalkRecordsBetween(const QString& first, const QString& last,
                              const std::vector<int>& fields, const TRecordVisitor& take)
{
    if (!m_fields)
        return;
    const TRecordFile& file =
        TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always);
    WalkKeys(file, file.NamesBetween(first, last), fields, take);
}

void TDob::WalkRecordsWhere(const std::function<bool(const QString& key)>& wanted,
                            const std::vector<int>& fields, const TRecordVisitor& take)
{
    if (!m_fields)
        return;
    const TRecordFile& file =
        TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always);
    QStringList keys;
    file.ForEachName([&](const QString& name) {
        if (wanted(name))
            keys.append(name);
    });
    // Names are collected in file order, then sorted with the same a-z comparison used elsewhere
    // for key order.
    std::sort(keys.begin(), keys.end(),
              [](const QString& a, const QString& b) { return CompareTextAZ(a, b) < 0; });
    WalkKeys(file, keys, fields, take);
}

void TDob::WalkKeys(const TRecordFile& file, const QStringList& keys,
                    const std::vector<int>& fields, const TRecordVisitor& take) const
{
    // The folded names of the requested fields are gathered once per walk, not once per record.
    std::vector<QString> upper;
    for (int field : fields)
        upper.push_back((*m_fields->upper)[size_t(field)]);
    std::vector<QString> buffers;
    std::vector<const QString*> values(fields.size());
    for (const QString& key : keys) {
        const int slot = file.Find(key);
        if (slot < 0 || !file.HasFields(slot))
            continue;
        if (const QString* row = file.DecodedRow(slot, m_fields->upper.get())) {
            for (size_t i = 0; i < fields.size(); ++i)
                values[i] = row + fields[i];
        } else {
            // The buffers are reused from record to record, so the pointers passed to `take` are
            // valid only during that call.
            file.ReadValuesInto(slot, upper, buffers);
            for (size_t i = 0; i < fields.size(); ++i)
                values[i] = &buffers[i];
        }
        take(key, values.data());
    }
}

bool TDob::HasRecord(const QString& key) const
{
    const QString k = key.trimmed();
    if (k.isEmpty())
        return false;
    const TRecordFile& file =
        TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Throttled);
    const int slot = file.Find(k);
    return slot >= 0 && file.HasFields(slot);
}

QString TDob::GetValue(const QString& name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        return {};
    const QString& value = m_values[size_t(i)];
    // A date is kept as yyyymmdd and converted for display on every read.
    return m_fields->kinds[size_t(i)] == FieldKind::Date ? TApufunktiot::StoredToDate(value)
                                                         : value;
}

void TDob::SetValue(const QString& name, const QString& value)
{
    const int i = FieldIndex(name);
    // A name matching no field is ignored silently.
    if (i < 0)
        return;
    QString& stored = m_values[size_t(i)];
    switch (m_fields->kinds[size_t(i)]) {
    case FieldKind::Number:
    case FieldKind::Text:
        stored = value.trimmed();
        break;
    case FieldKind::Date: {
        QString date;
        if (value.trimmed().isEmpty())
            break; // a blank date leaves the stored one
        // A non-blank date that does not parse is stored empty.
        if (!TApufunktiot::DateToStored(value, date))
            date.clear();
        stored = date;
        break;
    }
    case FieldKind::Money:
        stored = MoneyText(value);
        break;
    case FieldKind::SignedMoney:
        stored = SignedMoneyText(value);
        break;
    case FieldKind::Flag:
        // Anything other than "1" after trimming is stored as "0".
        stored = value.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        break;
    }
}

void TDob::EraseRecord()
{
    // A null section tells Store to erase the record with this key.
    TRecordFileCache::Instance().Store(File(), CurrentKey.trimmed(), nullptr);
}

void TDob::WriteRecord()
{
    // Erase and append are one atomic replace of the file, so the record is never missing
    // from the disk. The engine creates no folder: a write into a missing folder fails.
    TRecordFileEntry& entry = File();
    const QString key = CurrentKey.trimmed();
    CheckKey(key, FilePath);
    QStringList names;
    QStringList values;
    if (m_fields) {
        // A type without fields writes a section holding only the key.
        names = QStringList(m_fields->names.begin(), m_fields->names.end());
        values = QStringList(m_values.begin(), m_values.end());
    }
    QByteArray section;
    QString badChar;
    // A character outside the code page throws, naming the first such character, before Store is
    // reached.
    if (!TRecordFile::EncodeSection(key, names, values, section, badChar))
        TRecordFileCache::ThrowUnencodable(badChar, FilePath);
    TRecordFileCache::Instance().Store(entry, key, &section);
}

void TDob::ClearValues()
{
    for (QString& value : m_values)
        value.clear();
}

bool TDob::First()
{
    m_position = 0;
    if (Keys.isEmpty() || !ReadRecord(Keys.front()))
        return false;
    m_position = -1;
    return true;
}

bool TDob::Next()
{
    // Steps to the next key and reads it; returns false past the end or when that record is
    // absent.
    ++m_position;
    if (m_position >= Keys.size())
        return false;
    return ReadRecord(Keys[m_position]);
}

bool TDob::MakeWritable()
{
    return TRecordFileCache::Instance().MakeWritable(File());
}

TDobBatch::TDobBatch()
{
    TRecordFileCache::Instance().BeginBatch();
}

TDobBatch::~TDobBatch()
{
    // Ending without Commit, as when an exception unwinds, drops the pending writes.
    if (!m_done)
        TRecordFileCache::Instance().EndBatch(false);
}

void TDobBatch::Commit()
{
    if (m_done)
        return;
    // Set before EndBatch, so if the commit throws, the destructor does not end the batch a second
    // time.
    m_done = true;
    TRecordFileCache::Instance().EndBatch(true);
}
