/*
 * Parses a bracketed-section record file into sections held as byte slices. A slice lies either in
 * the bytes last read or written, or in a side buffer that holds sections that were normalised,
 * merged or appended. Keys are found by binary search over a leading run of sections in rising
 * order, and through a hash index for the sections after that run. Field values are found by
 * scanning a section's lines and decoding them from Windows-1252 or UTF-8, either per call or once
 * for every section into a cached table that Append, RemoveLast and Rebase keep in step. Serialise
 * writes the live sections, copying neighbouring untouched slices as one block, and Rebase then
 * turns every section into a slice of the written bytes.
 */
#include "recordfile.h"

#include "apufunktiot.h"
#include "cp1252.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The bytes that decode to what QString::trimmed removes: in Windows-1252 also the no-break
// space 0xA0 (in UTF-8 that byte may end a letter, so it is left to QString there).
bool IsSpaceByte(char c, bool utf8)
{
    return IsBlank(c) || c == '\n' || (!utf8 && uchar(c) == 0xA0);
}

QString DecodeBytes(QByteArrayView bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : TCp1252::Decode(bytes.data(), bytes.size());
}

// One line of a buffer: [begin, contentEnd) without the line end, `next` after it.
struct TLine {
    qsizetype begin;
    qsizetype contentEnd;
    qsizetype next;
    bool crlf; // ended by CR LF exactly
};

TLine LineAt(const char* data, qsizetype size, qsizetype pos)
{
    const void* nl = std::memchr(data + pos, '\n', size_t(size - pos));
    const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
    // For "ab\r\ncd" at 0 the newline is at 3, so contentEnd starts at 3 and next is 4. The CR
    // then drops contentEnd to 2 and sets crlf.
    TLine line{pos, end, nl ? end + 1 : size, false};
    if (line.contentEnd > pos && data[line.contentEnd - 1] == '\r') {
        --line.contentEnd;
        // A CR on a last line with no LF is stripped, but crlf stays false, so such a line never
        // counts as canonical.
        line.crlf = nl != nullptr;
    }
    return line;
}

qsizetype SkipBlanks(const char* data, qsizetype from, qsizetype to)
{
    while (from < to && IsBlank(data[from]))
        ++from;
    return from;
}

// Appends the non-blank lines of [start, end) with CR LF line ends; the first line is left
// out when `skipFirst` (a merged section's own header).
void AppendNormalised(QByteArray& out, const char* data, qsizetype start, qsizetype end,
                      bool skipFirst)
{
    for (qsizetype pos = start; pos < end;) {
        const TLine line = LineAt(data, end, pos);
        const bool blank = SkipBlanks(data, line.begin, line.contentEnd) == line.contentEnd;
        // Only the line at `start` is dropped, which is the header line of the region.
        if (!blank && !(skipFirst && pos == start)) {
            out.append(data + line.begin, line.contentEnd - line.begin);
            out.append("\r\n", 2);
        }
        pos = line.next;
    }
}

// The name of a header line that starts with "[": every "[" and "]" removed, trimmed.
QString HeaderName(const char* p, qsizetype n, bool utf8)
{
    // Trailing blanks are cut from the byte count first, so "[key]  " still ends in "]".
    while (n > 0 && IsBlank(p[n - 1]))
        --n;
    // The usual "[key]" is decoded straight from the bytes between the brackets.
    if (n >= 2 && p[n - 1] == ']') {
        // The caller has checked that p[0] is "[", so the inner bytes lie between the first and
        // last byte.
        const QByteArrayView inner(p + 1, n - 2);
        if (!inner.contains('[') && !inner.contains(']') &&
            (inner.isEmpty() || (!IsBlank(inner.front()) && !IsBlank(inner.back())))) {
            // Printable ASCII at both ends (every key the program writes) leaves nothing to trim.
            const auto plain = [](char c) { return c > ' ' && c < 0x7F; };
            if (!inner.isEmpty() && plain(inner.front()) && plain(inner.back()))
                return DecodeBytes(inner, utf8);
            // A byte at either edge that is not printable ASCII, such as 0xA0 in Windows-1252, can
            // still decode to whitespace.
            return DecodeBytes(inner, utf8).trimmed();
        }
    }
    QString name = DecodeBytes(QByteArrayView(p, n), utf8);
    // For "[ [a] ]" the inner part holds brackets, so the brackets are stripped from the whole
    // line, leaving " a " and then "a".
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return name.trimmed();
}

// Compares a field name in the file (cp1252 bytes) with a declared name folded by UpperAZ.
bool SameName(const char* p, qsizetype n, const QString& upper)
{
    // Each byte is compared with exactly one character, so differing lengths can never match.
    if (n != upper.size())
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        uchar b = uchar(p[i]);
        // Only a-z bytes are raised to upper case; every other byte must decode to exactly the
        // declared character.
        if (b >= 'a' && b <= 'z')
            b = uchar(b - ('a' - 'A'));
        if (TCp1252::DecodeByte(b) != upper[i])
            return false;
    }
    return true;
}

} // namespace

void TRecordFile::Clear()
{
    m_data.clear();
    m_extra.clear();
    m_sections.clear();
    m_index.clear();
    m_dead = 0;
    m_sorted.clear();
    m_sortedValid = false;
    m_lastFound = -1;
    m_sortedEnd = 0;
    // Dropping the decoded table forces DecodeAll to build it again for the new content.
    m_decoded.reset();
}

QByteArrayView TRecordFile::Bytes(const Section& s) const
{
    const QByteArray& buffer = s.extra ? m_extra : m_data;
    return QByteArrayView(buffer.constData() + s.offset, s.length);
}

void TRecordFile::Parse(const QByteArray& bytes)
{
    Clear();
    m_data = bytes;
    const char* data = m_data.constData();
    const qsizetype size = m_data.size();
    qsizetype pos = 0;
    bool utf8 = false;
    if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) {
        pos = 3;
        QStringDecoder decoder(QStringDecoder::Utf8);
        // The decoded text is used only to detect errors. A byte order mark followed by invalid
        // UTF-8 stays skipped, and the file is read as Windows-1252.
        const QString probe = decoder.decode(QByteArrayView(data + 3, size - 3));
        utf8 = !decoder.hasError();
    }

    // Sized once: growing a list of 100,000 sections step by step costs more than this count.
    qsizetype headers = 0;
    const char* const last = data + size;
    for (const char* p = data + pos;
         (p = static_cast<const char*>(std::memchr(p, '[', size_t(last - p)))); ++p) {
        // Only a "[" at the very start of a line is counted, so the estimate can be low or high;
        // it only sizes the reservation.
        if (p == data + pos || p[-1] == '\n')
            ++headers;
    }
    m_sections.reserve(size_t(headers));

    // The region of the section being read: from its header line to the end of its last
    // non-blank line. It is "canonical" (a slice of the file can be written back as it is)
    // when every line ends with CR LF and no blank line stands inside.
    int slot = -1;
    bool merge = false;
    qsizetype start = 0;
    qsizetype end = 0;
    bool canonical = true;
    bool fields = false;
    bool blankSeen = false;
    auto finish = [&] {
        if (slot >= 0)
            AddRegion(start, end, canonical && !merge, fields, slot, merge, utf8);
    };

    while (pos < size) {
        const TLine line = LineAt(data, size, pos);
        const qsizetype first = SkipBlanks(data, line.begin, line.contentEnd);
        if (first == line.contentEnd) {
            // A blank line matters only if a content line of the same section follows it; trailing
            // blank lines fall outside the region, since only content lines move `end`.
            blankSeen = true;
        } else if (data[first] == '[') {
            finish();
            QString name = HeaderName(data + first, line.contentEnd - first, utf8);
            slot = int(m_sections.size());
            // Names in rising order cannot repeat: only a name out of order is looked up.
            const bool rising = m_sortedEnd == slot &&
                                (slot == 0 || CompareTextAZ(m_sections.back().name, name) < 0);
            const int earlier = rising ? -1 : FindLive(name);
            merge = earlier >= 0;
            if (merge) {
                // The lines that follow are added to the earlier section's region, and its header
                // is dropped by AddRegion.
                slot = earlier;
            } else {
                if (rising)
                    ++m_sortedEnd;
                else
                    m_index.insert(UpperAZ(name), slot);
                Section s;
                s.name = std::move(name);
                s.utf8 = utf8;
                m_sections.push_back(std::move(s));
            }
            start = line.begin;
            end = line.next;
            canonical = line.crlf;
            fields = false;
            blankSeen = false;
        } else if (slot >= 0) {
            canonical = canonical && line.crlf && !blankSeen;
            blankSeen = false;
            // Any "=" on a content line marks the section as having fields; a line without one
            // still belongs to the region.
            fields = fields || std::memchr(data + first, '=', size_t(line.contentEnd - first));
            end = line.next;
        }
        pos = line.next;
    }
    finish();
}

void TRecordFile::AddRegion(qsizetype start, qsizetype end, bool canonical, bool hasFields,
                            int slot, bool merge, bool utf8)
{
    Section& s = m_sections[slot];
    s.hasFields = s.hasFields || hasFields;
    s.utf8 = utf8;
    // A canonical region that is not merged stays a slice of m_data, with no copy.
    if (!merge && canonical) {
        s.offset = start;
        s.length = end - start;
        return;
    }
    // If the section's bytes already end m_extra, the merged lines can simply be appended.
    // Otherwise, for example when another section was normalised after it, its bytes are first
    // copied to the end.
    if (merge && !(s.extra && s.offset + s.length == m_extra.size())) {
        // The merged lines must follow the section's own: move it to the end of m_extra.
        const QByteArray own = Bytes(s).toByteArray();
        s.offset = m_extra.size();
        m_extra.append(own);
    } else if (!merge) {
        s.offset = m_extra.size();
    }
    s.extra = true;
    // `merge` doubles as skipFirst, which drops the repeated header of a merged section.
    AppendNormalised(m_extra, m_data.constData(), start, end, merge);
    s.length = m_extra.size() - s.offset;
}

int TRecordFile::FindSorted(const QString& key) const
{
    const auto end = m_sections.begin() + m_sortedEnd;
    const auto it =
        std::lower_bound(m_sections.begin(), end, key, [](const Section& s, const QString& k) {
            return CompareTextAZ(s.name, k) < 0;
        });
    // The search is valid only because the run rises strictly. It returns dead slots too, which
    // FindLive filters.
    return it != end && CompareTextAZ(it->name, key) == 0 ? int(it - m_sections.begin()) : -1;
}

int TRecordFile::FindLive(const QString& key) const
{
    const int sorted = FindSorted(key);
    if (sorted >= 0 && m_sections[size_t(sorted)].alive)
        return sorted;
    // A dead slot in the run falls through to the index, where a section re-added under that name
    // would be. The empty check avoids folding the key when nothing is indexed.
    return m_index.isEmpty() ? -1 : m_index.value(UpperAZ(key), -1);
}

void TRecordFile::Place(int slot)
{
    if (slot == m_sortedEnd && (slot == 0 || CompareTextAZ(m_sections[size_t(slot) - 1].name,
                                                           m_sections[size_t(slot)].name) < 0))
        ++m_sortedEnd;
    else
        m_index.insert(UpperAZ(m_sections[size_t(slot)].name), slot);
}

void TRecordFile::Reindex()
{
    m_index.clear();
    m_sortedEnd = 0;
    for (int i = 0; i < int(m_sections.size()); ++i) {
        if (m_sections[size_t(i)].alive)
            Place(i);
    }
}

int TRecordFile::Find(const QString& key) const
{
    const size_t next = size_t(m_lastFound + 1);
    // A walk that reads sections in file order hits slot m_lastFound + 1 each time, with no
    // search. A first call starts at slot 0.
    if (next < m_sections.size() && m_sections[next].alive &&
        CompareTextAZ(m_sections[next].name, key) == 0) {
        m_lastFound = int(next);
        return m_lastFound;
    }
    const int slot = FindLive(key);
    if (slot >= 0)
        m_lastFound = slot;
    return slot;
}

QString TRecordFile::ReadRule(QString value)
{
    return Unquoted(std::move(value).trimmed());
}

QString TRecordFile::Unquoted(QString value)
{
    Unquote(value);
    return value;
}

void TRecordFile::Unquote(QString& value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        // Both ends must carry the same quote, so "'abc'" gives abc, while "'abc\"" and a lone "'"
        // stay as they are.
        if ((q == QLatin1Char('\'') || q == QLatin1Char('"')) && value.back() == q) {
            value.chop(1);
            value.remove(0, 1);
        }
    }
    // The cut happens after unquoting, so a quoted value can hold 2047 characters inside its
    // quotes.
    if (value.size() > MaxValueLength)
        value.truncate(MaxValueLength);
}

// Calls take(i, bytes, size) with the trimmed value bytes of each name found in the slot's
// section (the first line of a name wins).
template <typename Take>
void TRecordFile::ScanValues(int slot, const std::vector<QString>& upperNames, Take&& take) const
{
    const Section& s = m_sections[slot];
    const QByteArrayView bytes = Bytes(s);
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    // Records have a handful of fields; no allocation per record for the marks.
    char few[16] = {};
    // The heap buffer is made only when more than 16 names are asked for.
    std::vector<char> many(upperNames.size() > 16 ? upperNames.size() : 0, 0);
    char* found = many.empty() ? few : many.data();
    // A section's bytes begin with its header line, which holds no field.
    qsizetype pos = LineAt(data, size, 0).next; // past the header
    while (pos < size) {
        const TLine line = LineAt(data, size, pos);
        pos = line.next;
        // Only the first "=" splits a line, so "a=b=c" gives the name a and the value b=c.
        const void* eq = std::memchr(data + line.begin, '=', size_t(line.contentEnd - line.begin));
        if (!eq)
            continue;
        const qsizetype eqPos = static_cast<const char*>(eq) - data;
        const qsizetype nameBegin = SkipBlanks(data, line.begin, eqPos);
        qsizetype nameEnd = eqPos;
        while (nameEnd > nameBegin && IsBlank(data[nameEnd - 1]))
            --nameEnd;
        QString decodedName;
        // A UTF-8 name is decoded and folded once per line. Windows-1252 names are compared byte
        // by byte without making a string.
        if (s.utf8)
            decodedName =
                UpperAZ(DecodeBytes(QByteArrayView(data + nameBegin, nameEnd - nameBegin), true));
        for (size_t i = 0; i < upperNames.size(); ++i) {
            if (found[i])
                continue;
            const bool same = s.utf8
                                  ? decodedName == upperNames[i]
                                  : SameName(data + nameBegin, nameEnd - nameBegin, upperNames[i]);
            if (same) {
                found[i] = 1;
                qsizetype from = eqPos + 1;
                qsizetype to = line.contentEnd;
                // In UTF-8 the byte 0xA0 is kept here. The UTF-8 callers trim the decoded text
                // again through ReadRule.
                while (from < to && IsSpaceByte(data[from], s.utf8))
                    ++from;
                while (to > from && IsSpaceByte(data[to - 1], s.utf8))
                    --to;
                take(i, QByteArrayView(data + from, to - from));
            }
        }
    }
}

void TRecordFile::ReadValues(int slot, const std::vector<QString>& upperNames,
                             std::vector<QString>& values) const
{
    const bool utf8 = m_sections[slot].utf8;
    values.clear();
    // Clearing before resizing makes every name absent from the section read as empty.
    values.resize(upperNames.size());
    ScanValues(slot, upperNames, [&](size_t i, QByteArrayView bytes) {
        const QString value = DecodeBytes(bytes, utf8);
        values[i] = utf8 ? ReadRule(value) : Unquoted(value);
    });
}

void TRecordFile::ReadValuesInto(int slot, const std::vector<QString>& upperNames,
                                 std::vector<QString>& values) const
{
    const bool utf8 = m_sections[slot].utf8;
    values.resize(upperNames.size());
    for (QString& value : values)
        value.resize(0); // keeps the room
    ScanValues(slot, upperNames, [&](size_t i, QByteArrayView bytes) {
        QString& value = values[i];
        const bool ascii =
            std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
        if (!ascii) {
            const QString decoded = DecodeBytes(bytes, utf8);
            value = utf8 ? ReadRule(decoded) : Unquoted(decoded);
            return;
        }
        // ASCII reads the same in both encodings, and the scan trimmed it already.
        value.resize(bytes.size());
        QChar* out = value.data();
        for (const char c : bytes)
            *out++ = QLatin1Char(c);
        Unquote(value);
    });
}

// Texts that repeat through a file (accounts, dates) are decoded once and shared; a column
// stops collecting new texts once it has shown itself to be mostly unique.
class TRecordFile::Interned
{
public:
    const QString* Find(QByteArrayView bytes) const
    {
        const auto it = m_known.constFind(bytes);
        // The lookup still works after the table stops growing; only new texts stop being added.
        return it == m_known.cend() ? nullptr : &*it;
    }
    void Add(QByteArrayView bytes, const QString& value)
    {
        if (m_known.size() < 4096) // a column of unique texts stops growing the table
            m_known.insert(bytes, value);
    }

private:
    QHash<QByteArrayView, QString> m_known; // views into the file's bytes, alive while decoding
};

void TRecordFile::DecodeSlot(Decoded& table, int slot, std::vector<Interned>* columns) const
{
    const size_t width = table.names->size();
    // The values form one flat array: slot 3 with 5 names starts at index 15.
    QString* row = table.values.data() + size_t(slot) * width;
    const bool utf8 = m_sections[slot].utf8;
    for (size_t i = 0; i < width; ++i)
        row[i].clear();
    ScanValues(slot, *table.names, [&](size_t i, QByteArrayView bytes) {
        // Shared texts are used only for Windows-1252 sections, and only while DecodeAll runs:
        // Append passes no columns.
        if (columns && !utf8) {
            if (const QString* known = (*columns)[i].Find(bytes)) {
                row[i] = *known;
                return;
            }
        }
        const QString value = DecodeBytes(bytes, utf8);
        row[i] = utf8 ? ReadRule(value) : Unquoted(value);
        if (columns && !utf8)
            (*columns)[i].Add(bytes, row[i]);
    });
    // The row is marked so that DecodedRow returns it; rows never decoded return nullptr.
    table.rows[size_t(slot)] = 1;
}

void TRecordFile::DecodeAll(const std::shared_ptr<const std::vector<QString>>& upperNames) const
{
    // The same list (the same shared pointer) leaves the table as it is, while a different list
    // replaces it.
    if (!upperNames || (m_decoded && m_decoded->names == upperNames))
        return;
    auto table = std::make_unique<Decoded>();
    table->names = upperNames;
    table->values.resize(m_sections.size() * upperNames->size());
    table->rows.assign(m_sections.size(), 0);
    std::vector<Interned> columns(upperNames->size());
    for (int slot = 0; slot < int(m_sections.size()); ++slot) {
        // Dead sections and sections without fields stay unmarked.
        if (m_sections[slot].alive && m_sections[slot].hasFields)
            DecodeSlot(*table, slot, &columns);
    }
    m_decoded = std::move(table);
}

const QString* TRecordFile::DecodedRow(int slot, const std::vector<QString>* upperNames) const
{
    // The list is matched by address, so an equal list at another address finds nothing.
    if (!m_decoded || m_decoded->names.get() != upperNames ||
        size_t(slot) >= m_decoded->rows.size() || !m_decoded->rows[size_t(slot)])
        return nullptr;
    return m_decoded->values.data() + size_t(slot) * upperNames->size();
}

QStringList TRecordFile::NamesInFileOrder() const
{
    QStringList names;
    names.reserve(SectionCount());
    for (const Section& s : m_sections) {
        if (s.alive)
            names.append(s.name);
    }
    return names;
}

QStringList TRecordFile::SortedNames() const
{
    // The list is cached until Append, Erase, Unerase or RemoveLast clears the flag.
    if (!m_sortedValid) {
        // The sorted run is in order already; the few sections after it are sorted and
        // merged in.
        const auto less = [](const QString& a, const QString& b) {
            return CompareTextAZ(a, b) < 0;
        };
        QStringList rest;
        m_sorted.clear();
        m_sorted.reserve(SectionCount());
        for (size_t i = 0; i < m_sections.size(); ++i) {
            if (m_sections[i].alive)
                (int(i) < m_sortedEnd ? m_sorted : rest).append(m_sections[i].name);
        }
        if (!rest.isEmpty()) {
            std::sort(rest.begin(), rest.end(), less);
            const qsizetype run = m_sorted.size();
            m_sorted.append(rest);
            // For a run [A, C, E] and a rest [D, B], the rest sorts to [B, D] and merges into A,
            // B, C, D, E.
            std::inplace_merge(m_sorted.begin(), m_sorted.begin() + run, m_sorted.end(), less);
        }
        m_sortedValid = true;
    }
    return m_sorted;
}

QStringList TRecordFile::NamesBetween(const QString& first, const QString& last) const
{
    const auto less = [](const QString& a, const QString& b) { return CompareTextAZ(a, b) < 0; };
    const auto inRange = [&](const QString& name) {
        return CompareTextAZ(name, first) >= 0 && CompareTextAZ(name, last) <= 0;
    };
    QStringList names;
    const auto end = m_sections.begin() + m_sortedEnd;
    auto it =
        std::lower_bound(m_sections.begin(), end, first, [](const Section& s, const QString& k) {
            return CompareTextAZ(s.name, k) < 0;
        });
    for (; it != end && CompareTextAZ(it->name, last) <= 0; ++it) {
        if (it->alive)
            names.append(it->name);
    }
    QStringList rest;
    // The index holds only live sections past the run, since Erase removes them, so no alive check
    // is needed here.
    for (auto i = m_index.cbegin(); i != m_index.cend(); ++i) {
        if (inRange(m_sections[size_t(i.value())].name))
            rest.append(m_sections[size_t(i.value())].name);
    }
    if (!rest.isEmpty()) {
        std::sort(rest.begin(), rest.end(), less);
        const qsizetype run = names.size();
        names.append(rest);
        std::inplace_merge(names.begin(), names.begin() + run, names.end(), less);
    }
    return names;
}

int TRecordFile::Append(const QString& key, const QByteArray& bytes)
{
    Section s;
    s.name = key;
    s.offset = m_extra.size();
    s.length = bytes.size();
    s.extra = true;
    const qsizetype headerEnd = bytes.indexOf('\n');
    // A field needs an "=" after the end of the header line, so an "=" inside the key does not
    // count.
    s.hasFields = headerEnd >= 0 && bytes.indexOf('=', headerEnd) >= 0;
    m_extra.append(bytes);
    const int slot = int(m_sections.size());
    m_sections.push_back(std::move(s));
    Place(slot);
    m_sortedValid = false;
    // The cached table grows with the sections, and the new row is decoded at once so the table
    // stays complete.
    if (m_decoded) {
        m_decoded->values.resize(m_sections.size() * m_decoded->names->size());
        m_decoded->rows.resize(m_sections.size(), 0);
        if (m_sections.back().hasFields)
            DecodeSlot(*m_decoded, slot, nullptr);
    }
    return slot;
}

void TRecordFile::Erase(int slot)
{
    Section& s = m_sections[slot];
    s.alive = false;
    // A run slot stays where it is, dead, so the binary search still holds; only index entries are
    // removed.
    if (slot >= m_sortedEnd)
        m_index.remove(UpperAZ(s.name));
    ++m_dead;
    m_sortedValid = false;
}

void TRecordFile::Unerase(int slot)
{
    Section& s = m_sections[slot];
    s.alive = true;
    if (slot >= m_sortedEnd)
        m_index.insert(UpperAZ(s.name), slot);
    --m_dead;
    m_sortedValid = false;
}

void TRecordFile::RemoveLast()
{
    const Section& s = m_sections.back();
    // If the last slot still belonged to the run, the run shrinks by one; otherwise its index
    // entry goes.
    if (int(m_sections.size()) == m_sortedEnd)
        --m_sortedEnd;
    else
        m_index.remove(UpperAZ(s.name));
    // The bytes are reclaimed only when they are the tail of m_extra.
    if (s.extra && s.offset + s.length == m_extra.size())
        m_extra.truncate(s.offset);
    m_sections.pop_back();
    m_sortedValid = false;
    if (m_decoded) {
        m_decoded->values.resize(m_sections.size() * m_decoded->names->size());
        m_decoded->rows.resize(m_sections.size());
    }
}

bool TRecordFile::Serialise(QByteArray& out, std::vector<qsizetype>& offsets,
                            QString& badChar) const
{
    qsizetype total = 0;
    for (const Section& s : m_sections) {
        if (s.alive)
            total += s.length + 2;
    }
    out.clear();
    out.reserve(total);
    offsets.clear();
    offsets.reserve(size_t(SectionCount()));
    // Sections that follow each other in m_data with their blank line between (all of them
    // after a write, but the changed ones) are copied as one block.
    const char* data = m_data.constData();
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    const auto flush = [&] {
        if (runStart >= 0)
            out.append(data + runStart, runEnd - runStart);
        runStart = -1;
    };
    for (const Section& s : m_sections) {
        if (!s.alive)
            continue;
        // A slice is a Windows-1252 section still lying in m_data, which can be copied without
        // re-encoding.
        const bool slice = !s.extra && !s.utf8;
        if (slice && runStart >= 0 && s.offset == runEnd + 2 && data[runEnd] == '\r' &&
            data[runEnd + 1] == '\n') {
            // The section joins the run when it starts right after the run's end plus one CR LF.
            // Its place in `out` is where the block copy will put it: the run's start in `out`
            // plus its distance from runStart.
            offsets.push_back(out.size() + s.offset - runStart);
            runEnd = s.offset + s.length;
            continue;
        }
        flush();
        // The separating blank line goes before every section except the first.
        if (!offsets.empty())
            out.append("\r\n", 2);
        offsets.push_back(out.size());
        if (slice) {
            runStart = s.offset;
            runEnd = s.offset + s.length;
        } else if (!s.utf8) {
            out.append(Bytes(s));
        } else {
            const QString text = QString::fromUtf8(Bytes(s));
            const qsizetype bad = TCp1252::Encode(text, out);
            if (bad >= 0) {
                badChar = TCp1252::CharacterAt(text, bad);
                // The error returns at the first character that cannot be encoded, leaving `out`
                // incomplete.
                return false;
            }
        }
    }
    flush();
    return true;
}

void TRecordFile::Rebase(const QByteArray& written, const std::vector<qsizetype>& offsets)
{
    m_data = written;
    m_extra.clear();
    size_t k = 0;
    for (Section& s : m_sections) {
        if (!s.alive)
            continue;
        // Each length runs to the next start minus the CR LF blank line. With offsets 0 and 30 in
        // 50 bytes, the lengths are 28 and 20.
        const qsizetype next = k + 1 < offsets.size() ? offsets[k + 1] - 2 : written.size();
        s.offset = offsets[k];
        s.length = next - offsets[k];
        s.extra = false;
        // Every live section becomes a plain slice, so the next Serialise copies unchanged
        // sections as one block.
        s.utf8 = false;
        ++k;
    }
    // Drop erased slots once they are many; the index holds slots, so it is rebuilt.
    if (m_dead > 64 && m_dead > SectionCount() / 4) {
        if (m_decoded) {
            // The decoded rows follow their sections to the new slots.
            const size_t width = m_decoded->names->size();
            size_t kept = 0;
            for (size_t slot = 0; slot < m_sections.size(); ++slot) {
                if (!m_sections[slot].alive)
                    continue;
                for (size_t i = 0; i < width; ++i)
                    m_decoded->values[kept * width + i] =
                        std::move(m_decoded->values[slot * width + i]);
                // The rows are moved in the same order as erase_if keeps the sections, so row k
                // matches the kth remaining section.
                m_decoded->rows[kept++] = m_decoded->rows[slot];
            }
            m_decoded->values.resize(kept * width);
            m_decoded->rows.resize(kept);
        }
        std::erase_if(m_sections, [](const Section& s) { return !s.alive; });
        m_dead = 0;
        Reindex();
        // Slot numbers have changed, so the remembered slot is no longer valid.
        m_lastFound = -1;
    }
}

bool TRecordFile::EncodeSection(const QString& key, const QStringList& names,
                                const QStringList& values, QByteArray& out, QString& badChar)
{
    out.clear();
    const auto put = [&](const QString& text) {
        const qsizetype bad = TCp1252::Encode(text, out);
        if (bad >= 0)
            badChar = TCp1252::CharacterAt(text, bad);
        return bad < 0;
    };
    out.append('[');
    if (!put(key))
        return false;
    out.append("]\r\n", 3);
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Values are trimmed and lose their line breaks, while names are only trimmed.
        QString value = values[i].trimmed();
        value.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!put(names[i].trimmed()))
            return false;
        out.append('=');
        // On failure `out` holds a partial section, and badChar holds the character.
        if (!put(value))
            return false;
        out.append("\r\n", 2);
    }
    return true;
}
