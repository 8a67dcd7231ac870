/*
 * Parses INI text in one pass into nested maps and answers lookups from them. The bytes are first
 * decoded as Windows-1252 and then split into lines. Section and key names are trimmed and folded
 * with FoldAsciiUpper both when stored and when looked up.
 */
#include "asennusini.h"

#include <QFile>

namespace
{

// Code points of the bytes 0x80-0x9F; the five bytes the code page leaves undefined keep
// their own number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString FoldAsciiUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        // Only ASCII a-z change, so "ä" stays "ä" and names must match exactly in such letters.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

QString TAsennusIni::DecodeCp1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<uchar>(ch);
        // Bytes below 0x80 and from 0xA0 on keep their own value as the code point, so 0xE4
        // becomes U+00E4; only 0x80-0x9F go through the table.
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b)));
    }
    return out;
}

TAsennusIni::TAsennusIni(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened leaves every section empty, so each ReadString returns its
    // fallback.
    if (file.open(QIODevice::ReadOnly))
        *this = FromBytes(file.readAll());
}

TAsennusIni TAsennusIni::FromBytes(const QByteArray& bytes)
{
    TAsennusIni ini;
    std::map<QString, QString>* section = nullptr;
    const QString text = DecodeCp1252(bytes);
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // A repeated section header reopens the same map, so its keys join those read before.
            section = &ini.m_sections[FoldAsciiUpper(trimmed.mid(1, trimmed.size() - 2).trimmed())];
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // This passes over lines before the first section, lines with no "=" or starting with one,
        // and lines whose first non-blank character is ";".
        if (!section || eq <= 0 || trimmed.startsWith(QLatin1Char(';')))
            continue;
        // The value keeps its spaces; only the line's trailing "\r" was removed.
        section->try_emplace(FoldAsciiUpper(line.left(eq).trimmed()), line.mid(eq + 1));
    }
    return ini;
}

QString TAsennusIni::ReadString(const QString& section, const QString& key,
                                const QString& fallback) const
{
    const auto s = m_sections.find(FoldAsciiUpper(section.trimmed()));
    if (s == m_sections.end())
        return fallback;
    const auto k = s->second.find(FoldAsciiUpper(key.trimmed()));
    return k == s->second.end() ? fallback : k->second;
}
