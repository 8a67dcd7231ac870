#include "recordfile.h"

#include "apufunktiot.h"
#include "cp1252.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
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
    bool crlf;  // ended by CR LF exactly
};

TLine LineAt(const char* data, qsizetype size, qsizetype pos)
{
    const void* nl = std::memchr(data + pos, '\n', size_t(size - pos));
    const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
    TLine line{pos, end, nl ? end + 1 : size, false};
    if (line.contentEnd > pos && data[line.contentEnd - 1] == '\r') {
        --line.contentEnd;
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
        if (!blank && !(skipFirst && pos == start)) {
            out.append(data + line.begin, line.contentEnd - line.begin);
            out.append("\r\n", 2);
        }
        pos = line.next;
    }
}

// Compares a field name in the file (cp1252 bytes) with a declared name folded by UpperAZ.
bool SameName(const char* p, qsizetype n, const QString& upper)
{
    if (n != upper.size())
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        uchar b = uchar(p[i]);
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
    m_sections.clear();
    m_index.clear();
    m_dead = 0;
    m_sorted.clear();
    m_sortedValid = false;
}

QByteArrayView TRecordFile::Bytes(const Section& s) const
{
    if (s.offset >= 0)
        return QByteArrayView(m_data.constData() + s.offset, s.length);
    return QByteArrayView(s.own);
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
        const QString probe = decoder.decode(QByteArrayView(data + 3, size - 3));
        utf8 = !decoder.hasError();
    }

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
            blankSeen = true;
        } else if (data[first] == '[') {
            finish();
            QString name = DecodeBytes(QByteArrayView(data + first, line.contentEnd - first), utf8);
            name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            name = name.trimmed();
            const QString fold = UpperAZ(name);
            const auto it = m_index.constFind(fold);
            merge = it != m_index.constEnd();
            if (merge) {
                slot = it.value();
            } else {
                slot = int(m_sections.size());
                Section s;
                s.name = name;
                s.fold = fold;
                s.utf8 = utf8;
                m_sections.push_back(std::move(s));
                m_index.insert(fold, slot);
            }
            start = line.begin;
            end = line.next;
            canonical = line.crlf;
            fields = false;
            blankSeen = false;
        } else if (slot >= 0) {
            canonical = canonical && line.crlf && !blankSeen;
            blankSeen = false;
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
    if (merge) {
        if (s.offset >= 0) {
            s.own = Bytes(s).toByteArray();
            s.offset = -1;
        }
        AppendNormalised(s.own, m_data.constData(), start, end, true);
    } else if (canonical) {
        s.offset = start;
        s.length = end - start;
    } else {
        AppendNormalised(s.own, m_data.constData(), start, end, false);
    }
    s.utf8 = utf8;
}

int TRecordFile::Find(const QString& key) const
{
    return m_index.value(UpperAZ(key), -1);
}

QString TRecordFile::ReadRule(QString value)
{
    value = std::move(value).trimmed();
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('\'') || q == QLatin1Char('"')) && value.back() == q)
            value = value.mid(1, value.size() - 2);
    }
    if (value.size() > MaxValueLength)
        value.truncate(MaxValueLength);
    return value;
}

void TRecordFile::ReadValues(int slot, const std::vector<QString>& upperNames,
                             std::vector<QString>& values) const
{
    const Section& s = m_sections[slot];
    const QByteArrayView bytes = Bytes(s);
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    values.assign(upperNames.size(), QString());
    std::vector<bool> found(upperNames.size(), false);
    qsizetype pos = LineAt(data, size, 0).next;  // past the header
    while (pos < size) {
        const TLine line = LineAt(data, size, pos);
        pos = line.next;
        const void* eq = std::memchr(data + line.begin, '=', size_t(line.contentEnd - line.begin));
        if (!eq)
            continue;
        const qsizetype eqPos = static_cast<const char*>(eq) - data;
        const qsizetype nameBegin = SkipBlanks(data, line.begin, eqPos);
        qsizetype nameEnd = eqPos;
        while (nameEnd > nameBegin && IsBlank(data[nameEnd - 1]))
            --nameEnd;
        QString decodedName;
        if (s.utf8)
            decodedName = UpperAZ(DecodeBytes(QByteArrayView(data + nameBegin, nameEnd - nameBegin), true));
        for (size_t i = 0; i < upperNames.size(); ++i) {
            if (found[i])
                continue;
            const bool same = s.utf8 ? decodedName == upperNames[i]
                                     : SameName(data + nameBegin, nameEnd - nameBegin, upperNames[i]);
            if (same) {
                found[i] = true;
                values[i] = ReadRule(
                    DecodeBytes(QByteArrayView(data + eqPos + 1, line.contentEnd - eqPos - 1), s.utf8));
            }
        }
    }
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
    if (!m_sortedValid) {
        m_sorted = NamesInFileOrder();
        const auto less = [](const QString& a, const QString& b) { return CompareTextAZ(a, b) < 0; };
        // Files written in key order are common; they need no sort.
        if (!std::is_sorted(m_sorted.begin(), m_sorted.end(), less))
            std::sort(m_sorted.begin(), m_sorted.end(), less);
        m_sortedValid = true;
    }
    return m_sorted;
}

int TRecordFile::Append(const QString& key, const QByteArray& bytes)
{
    Section s;
    s.name = key;
    s.fold = UpperAZ(key);
    s.own = bytes;
    const qsizetype headerEnd = bytes.indexOf('\n');
    s.hasFields = headerEnd >= 0 && bytes.indexOf('=', headerEnd) >= 0;
    const int slot = int(m_sections.size());
    m_index.insert(s.fold, slot);
    m_sections.push_back(std::move(s));
    m_sortedValid = false;
    return slot;
}

void TRecordFile::Erase(int slot)
{
    Section& s = m_sections[slot];
    s.alive = false;
    m_index.remove(s.fold);
    ++m_dead;
    m_sortedValid = false;
}

void TRecordFile::Unerase(int slot)
{
    Section& s = m_sections[slot];
    s.alive = true;
    m_index.insert(s.fold, slot);
    --m_dead;
    m_sortedValid = false;
}

void TRecordFile::RemoveLast()
{
    m_index.remove(m_sections.back().fold);
    m_sections.pop_back();
    m_sortedValid = false;
}

bool TRecordFile::Serialise(QByteArray& out, std::vector<qsizetype>& offsets,
                            QString& badChar) const
{
    qsizetype total = 0;
    for (const Section& s : m_sections) {
        if (s.alive)
            total += Bytes(s).size() + 2;
    }
    out.clear();
    out.reserve(total);
    offsets.clear();
    offsets.reserve(size_t(SectionCount()));
    for (const Section& s : m_sections) {
        if (!s.alive)
            continue;
        if (!offsets.empty())
            out.append("\r\n", 2);
        offsets.push_back(out.size());
        if (!s.utf8) {
            out.append(Bytes(s));
            continue;
        }
        const QString text = QString::fromUtf8(Bytes(s));
        const qsizetype bad = TCp1252::Encode(text, out);
        if (bad >= 0) {
            badChar = TCp1252::CharacterAt(text, bad);
            return false;
        }
    }
    return true;
}

void TRecordFile::Rebase(const QByteArray& written, const std::vector<qsizetype>& offsets)
{
    m_data = written;
    size_t k = 0;
    for (Section& s : m_sections) {
        if (!s.alive) {
            s.own.clear();
            continue;
        }
        const qsizetype next = k + 1 < offsets.size() ? offsets[k + 1] - 2 : written.size();
        s.offset = offsets[k];
        s.length = next - offsets[k];
        s.own.clear();
        s.utf8 = false;
        ++k;
    }
    // Drop erased slots once they are many; the index holds slots, so it is rebuilt.
    if (m_dead > 64 && m_dead > SectionCount() / 4) {
        std::erase_if(m_sections, [](const Section& s) { return !s.alive; });
        m_index.clear();
        m_index.reserve(qsizetype(m_sections.size()));
        for (int i = 0; i < int(m_sections.size()); ++i)
            m_index.insert(m_sections[i].fold, i);
        m_dead = 0;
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
        QString value = values[i].trimmed();
        value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        if (!put(names[i].trimmed()))
            return false;
        out.append('=');
        if (!put(value))
            return false;
        out.append("\r\n", 2);
    }
    return true;
}
