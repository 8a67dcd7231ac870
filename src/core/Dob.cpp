/*
 * Reads and writes keyed records of one record file through the shared TRecordFileCache, one
 * record at a time. Fields are declared with AddField, and ReadRecord loads a record's values into
 * them in declaration order. SetValue normalises a value by its field's kind, WriteRecord encodes
 * all fields as one section stored under CurrentKey, and EraseRecord removes that record. LoadKeys
 * or LoadNumericKeys fill Keys, which First and Next step through. TDobBatch brackets a cache
 * batch and ends it with false unless Commit was called.
 */
#include "Dob.h"

#include "apufunktiot.h"
#include "pm3error.h"
#include "recordfilecache.h"

#include <QDir>
#include <algorithm>

namespace
{

QString MoneyText(const QString& text)
{
    // A blank or unparsable amount is stored as the formatted zero, not left empty.
    if (text.trimmed().isEmpty())
        return TApufunktiot::FormatMoney(0);
    bool error = false;
    const Extended value = TApufunktiot::ParseNumber(text, error);
    return TApufunktiot::FormatMoney(error ? 0 : value);
}

// Money that keeps a leading "-" in front of the normalised amount; "-0" is plain zero.
QString SignedMoneyText(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('-')))
        return MoneyText(t);
    const QString amount = MoneyText(t.mid(1));
    // Example: "-0" and "-" both give the formatted zero with no sign, while "-5" gives "-" in
    // front of the formatted 5.
    return amount == TApufunktiot::FormatMoney(0) ? amount : QLatin1Char('-') + amount;
}

// A key that could not be read back as written (it would start a different section or
// none) is refused before anything is written.
void CheckKey(const QString& key, const QString& path)
{
    static const QString bad = QStringLiteral("[]\r\n");
    // Empty keys and keys containing a bracket, CR or LF are refused.
    const bool refused = key.isEmpty() || std::any_of(key.begin(), key.end(),
                                                      [](QChar c) { return bad.contains(c); });
    if (refused)
        throw EPelmaroError(
            QStringLiteral("Tietueen avain '%1' ei kelpaa tiedostoon %2").arg(key, path));
}

} // namespace

TDob::TDob(const QString& folder, const QString& fileName)
    : Folder(QDir::fromNativeSeparators(folder))
{
    // A trailing '/' is added so that FilePath joins cleanly. An empty folder leaves FilePath as
    // the bare file name.
    if (!Folder.isEmpty() && !Folder.endsWith(QLatin1Char('/')))
        Folder += QLatin1Char('/');
    FilePath = Folder + fileName;
}

TDob::~TDob() = default;

TRecordFileEntry& TDob::File() const
{
    TRecordFileCache& cache = TRecordFileCache::Instance();
    // Rebinds when nothing is bound yet, when the cache's generation has moved on, or when
    // FilePath has been reassigned since the last bind, so a pointer from before either change is
    // not used.
    if (!m_file || m_generation != cache.Generation() || m_boundPath != FilePath) {
        m_file = &cache.Open(FilePath);
        m_generation = cache.Generation();
        m_boundPath = FilePath;
    }
    return TRecordFileCache::Canonical(*m_file);
}

void TDob::AddField(const QString& name, FieldKind kind)
{
    m_fields.push_back({name.trimmed(), QString(), kind});
    // m_upperNames stays parallel to m_fields; ReadValues gets these upper-cased names and fills
    // m_read in the same order.
    m_upperNames.push_back(UpperAZ(name.trimmed()));
}

int TDob::FieldIndex(const QString& name) const
{
    // Callers nearly always give the declared name; the a-z fold is the fallback.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        // The first match wins, so when names are duplicated, the earlier field is the one read
        // and set.
        if (m_fields[i].name == name)
            return int(i);
    }
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (SameTextAZ(m_fields[i].name, name))
            return int(i);
    }
    // -1 makes GetValue return empty text and SetValue do nothing.
    return -1;
}

int TDob::LoadKeys()
{
    Keys = TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always).SortedNames();
    return int(Keys.size());
}

int TDob::LoadNumericKeys()
{
    const QStringList names = TRecordFileCache::Instance()
                                  .Read(File(), TRecordFileCache::Check::Always)
                                  .NamesInFileOrder();
    // PadNumber decides what counts as an integer and names the offending key. The sort is by
    // value, which is the order of the padded texts for every key that fits the width.
    std::vector<qint64> numbers;
    numbers.reserve(size_t(names.size()));
    for (const QString& name : names)
        numbers.push_back(TApufunktiot::PadNumber(name, 15).toLongLong());
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    Keys.clear();
    Keys.reserve(names.size());
    for (qint64 number : numbers)
        Keys.append(QString::number(number));
    // Two names of one number ("7" and "07") leave empty entries at the end.
    while (Keys.size() < names.size())
        Keys.append(QString());
    // The count is of names, not of distinct numbers, which matches the padded length of Keys.
    return int(names.size());
}

bool TDob::ScanSectionNames(QStringList& names)
{
    const TRecordFile& file =
        TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Always);
    // Readability is checked after the read: an unreadable file leaves names unchanged and returns
    // false. Otherwise names are appended to the list, not replacing it.
    if (!File().Readable())
        return false;
    names.append(file.NamesInFileOrder());
    return true;
}

bool TDob::ReadRecord(const QString& key)
{
    // CurrentKey is set even when the read fails, so a later WriteRecord or EraseRecord acts on
    // this key.
    CurrentKey = key.trimmed();
    if (CurrentKey.isEmpty())
        return false;
    const TRecordFile& file =
        TRecordFileCache::Instance().Read(File(), TRecordFileCache::Check::Throttled);
    const int slot = file.Find(CurrentKey);
    // A missing key, or a section without fields, fails and leaves the previous field values in
    // place.
    if (slot < 0 || !file.HasFields(slot))
        return false;
    file.ReadValues(slot, m_upperNames, m_read);
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i].value = std::move(m_read[i]);
    return true;
}

bool TDob::HasRecord(const QString& key) const
{
    // Unlike ReadRecord, this leaves CurrentKey and the field values alone.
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
    const Field& f = m_fields[size_t(i)];
    // Dates are held in stored form and converted only on the way out.
    return f.kind == FieldKind::Date ? TApufunktiot::StoredToDate(f.value) : f.value;
}

void TDob::SetValue(const QString& name, const QString& value)
{
    const int i = FieldIndex(name);
    if (i < 0)
        return;
    Field& f = m_fields[size_t(i)];
    switch (f.kind) {
    case FieldKind::Number:
    case FieldKind::Text:
        f.value = value.trimmed();
        break;
    case FieldKind::Date: {
        QString stored;
        // An unparsable date is stored empty rather than as typed.
        if (value.trimmed().isEmpty())
            break; // a blank date leaves the stored one
        if (!TApufunktiot::DateToStored(value, stored))
            stored.clear();
        f.value = stored;
        break;
    }
    case FieldKind::Money:
        f.value = MoneyText(value);
        break;
    case FieldKind::SignedMoney:
        f.value = SignedMoneyText(value);
        break;
    case FieldKind::Flag:
        // Anything other than "1" after trimming is stored as "0".
        f.value = value.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
        break;
    }
}

void TDob::EraseRecord()
{
    // A null section passed to Store removes the record; the field values stay as they were.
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
    names.reserve(qsizetype(m_fields.size()));
    values.reserve(qsizetype(m_fields.size()));
    for (const Field& f : m_fields) {
        names.append(f.name);
        values.append(f.value);
    }
    QByteArray section;
    QString badChar;
    // A character the encoder cannot hold raises an error naming the character and the file before
    // anything is stored.
    if (!TRecordFile::EncodeSection(key, names, values, section, badChar))
        TRecordFileCache::ThrowUnencodable(badChar, FilePath);
    TRecordFileCache::Instance().Store(entry, key, &section);
}

void TDob::ClearValues()
{
    for (Field& f : m_fields)
        f.value.clear();
}

bool TDob::First()
{
    m_position = 0;
    // Returns false when Keys is empty or its first key has no record.
    if (Keys.isEmpty() || !ReadRecord(Keys.front()))
        return false;
    m_position = -1;
    return true;
}

bool TDob::Next()
{
    ++m_position;
    if (m_position >= Keys.size())
        return false;
    // A key with no record also ends the walk, so the empty keys appended by LoadNumericKeys stop
    // it.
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
    // A batch left without Commit, including when an exception unwinds it, is ended with false.
    if (!m_done)
        TRecordFileCache::Instance().EndBatch(false);
}

void TDobBatch::Commit()
{
    // Commit ends the batch only once; after that, further calls and the destructor do nothing
    // more.
    if (m_done)
        return;
    m_done = true;
    TRecordFileCache::Instance().EndBatch(true);
}
