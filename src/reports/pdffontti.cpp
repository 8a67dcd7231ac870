/*
 * Reads a TrueType face from Qt's raw font and keeps its tables. It maps each printable
 * Windows-1252 code to a glyph and a width in thousandths of the em. Later it writes a font file
 * holding only the used glyphs. FromFont must fill the tables, glyph count and loca format before
 * Subset or GlyphOffset read them. The subset keeps every glyph number, so the codes' glyph
 * indexes stay valid, and it rebuilds the table directory and checksums around the new glyf and
 * loca.
 */
#include "pdffontti.h"

#include "core/cp1252.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace
{
quint16 U16(const QByteArray& data, qsizetype at)
{
    // A read past a table's end gives 0 instead of out-of-range bytes, so short or absent tables
    // read as zeros.
    return at + 2 <= data.size() ? qFromBigEndian<quint16>(data.constData() + at) : 0;
}
qint16 S16(const QByteArray& data, qsizetype at)
{
    return qint16(U16(data, at));
}
quint32 U32(const QByteArray& data, qsizetype at)
{
    return at + 4 <= data.size() ? qFromBigEndian<quint32>(data.constData() + at) : 0;
}
void PutU16(QByteArray& data, qsizetype at, quint16 value)
{
    qToBigEndian(value, data.data() + at);
}
void PutU32(QByteArray& data, qsizetype at, quint32 value)
{
    qToBigEndian(value, data.data() + at);
}
void AppendU32(QByteArray& data, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    data.append(bytes, 4);
}

quint32 CheckSum(const QByteArray& data)
{
    quint32 sum = 0;
    // This is the TrueType checksum: big-endian 32-bit words summed modulo 2^32, with the last
    // word padded by zeros. For example, bytes 00 01 02 make one word, 0x00010200.
    for (qsizetype i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (int k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.size() ? uchar(data[i + k]) : 0);
        sum += word;
    }
    return sum;
}

// Tables a viewer needs to draw an embedded TrueType font addressed through its cmap.
constexpr const char* kTables[] = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head",
                                   "hhea", "hmtx", "loca", "maxp", "prep"};

constexpr quint16 kMoreComponents = 0x20;
constexpr quint16 kWordArguments = 0x01;
constexpr quint16 kScale = 0x08;
constexpr quint16 kXYScale = 0x40;
constexpr quint16 kTwoByTwo = 0x80;
} // namespace

QByteArray TPdfFontti::Table(const char* tag) const
{
    for (const TTaulu& table : m_tables)
        if (table.tag == tag)
            return table.data;
    return {};
}

std::optional<TPdfFontti> TPdfFontti::FromFont(const QFont& font)
{
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    if (!raw.isValid())
        return std::nullopt;
    TPdfFontti face;
    for (const char* tag : kTables) {
        const QByteArray data = raw.fontTable(tag);
        if (!data.isEmpty())
            face.m_tables.push_back({QByteArray(tag), data});
    }
    const QByteArray head = face.Table("head");
    const QByteArray hhea = face.Table("hhea");
    const QByteArray hmtx = face.Table("hmtx");
    const QByteArray maxp = face.Table("maxp");
    // These are the smallest sizes that hold every field read below; for example, 54 bytes of head
    // reach its loca format at offset 50.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || face.Table("glyf").isEmpty() ||
        face.Table("loca").isEmpty() || face.Table("cmap").isEmpty())
        return std::nullopt; // no TrueType outlines (or a table missing): Qt writes it
    const double unitsPerEm = U16(head, 18);
    if (unitsPerEm <= 0)
        return std::nullopt;
    // Scales font units to the PDF's thousandths of the em: with 2048 units per em, an advance of
    // 1139 becomes 1139 × 1000 / 2048 ≈ 556.2.
    const double scale = 1000.0 / unitsPerEm;
    face.m_longLoca = S16(head, 50) == 1;
    face.m_glyphCount = U16(maxp, 4);
    const int metrics = U16(hhea, 34);
    if (metrics == 0 || hmtx.size() < metrics * 4)
        return std::nullopt;

    for (int code = 0x20; code < 256; ++code) {
        if (code == 0x7F || (code >= 0x80 && TCp1252::DecodeByte(uchar(code)).unicode() < 0xA0))
            continue; // delete and the code page's five holes draw nothing
        const QList<quint32> glyphs =
            raw.glyphIndexesForString(QString(TCp1252::DecodeByte(uchar(code))));
        // Glyph 0 is the missing-glyph box, so a code that maps to it, to several glyphs, or past
        // the glyph count is left undrawn.
        if (glyphs.size() != 1 || glyphs[0] == 0 || glyphs[0] >= quint32(face.m_glyphCount))
            continue;
        const int glyph = int(glyphs[0]);
        face.m_glyphs[code] = quint16(glyph);
        // Each hmtx metric is four bytes with the advance first; glyphs past the last long metric
        // share its advance, hence the clamp.
        face.m_widths[code] = U16(hmtx, std::min(glyph, metrics - 1) * 4) * scale;
    }
    face.m_ascent = S16(hhea, 4) * scale;
    face.m_descent = S16(hhea, 6) * scale;
    const QByteArray os2 = face.Table("OS/2");
    // The cap height field exists only from OS/2 version 2, at offset 88; older tables fall back
    // to the ascent.
    face.m_capHeight = U16(os2, 0) >= 2 && os2.size() >= 90 ? S16(os2, 88) * scale : face.m_ascent;
    face.m_box = {S16(head, 36) * scale, S16(head, 38) * scale, S16(head, 40) * scale,
                  S16(head, 42) * scale};
    face.m_italic = font.italic();
    face.m_italicAngle = font.italic() ? -12 : 0;
    QString name = raw.familyName();
    name.remove(QLatin1Char(' '));
    const QString style = raw.styleName().remove(QLatin1Char(' '));
    if (!style.isEmpty() && style.compare(QLatin1String("Regular"), Qt::CaseInsensitive) != 0)
        name += QLatin1Char('-') + style;
    // Keeps printable ASCII without PDF delimiters, so the name can follow a slash as a PDF name.
    for (QChar c : name)
        if (c.unicode() > 0x20 && c.unicode() < 0x7F && !QStringLiteral("()<>[]{}/%#").contains(c))
            face.m_name.append(char(c.unicode()));
    if (face.m_name.isEmpty())
        face.m_name = "Font";
    return face;
}

quint32 TPdfFontti::GlyphOffset(int glyph) const
{
    const QByteArray loca = Table("loca");
    // A short loca stores half the offset. Glyph g's data runs from its offset to the offset of
    // g+1.
    return m_longLoca ? U32(loca, glyph * 4) : quint32(U16(loca, glyph * 2)) * 2;
}

QByteArray TPdfFontti::Subset(const std::bitset<256>& used) const
{
    const QByteArray glyf = Table("glyf");
    // The used glyphs, the missing-glyph box and every part a composite glyph is built of.
    std::vector<bool> keep(size_t(m_glyphCount), false);
    // Glyph 0 is always kept. The pending stack and keep together walk depth-first and visit each
    // glyph once, even through shared components.
    std::vector<int> pending{0};
    for (int code = 0; code < 256; ++code)
        if (used[size_t(code)] && m_glyphs[code])
            pending.push_back(m_glyphs[code]);
    while (!pending.empty()) {
        const int glyph = pending.back();
        pending.pop_back();
        if (glyph >= m_glyphCount || keep[size_t(glyph)])
            continue;
        keep[size_t(glyph)] = true;
        const quint32 start = GlyphOffset(glyph);
        const quint32 end = GlyphOffset(glyph + 1);
        // A negative contour count marks a composite glyph. Simple glyphs, empty glyphs and
        // out-of-range glyphs have no components to follow.
        if (end <= start || end > quint32(glyf.size()) || S16(glyf, start) >= 0)
            continue;
        // Component records start after the ten-byte glyph header. Each holds flags, a glyph
        // index, two arguments of two or four bytes each, then a scale of 0, 2, 4 or 8 bytes.
        qsizetype at = qsizetype(start) + 10;
        quint16 flags = kMoreComponents;
        while ((flags & kMoreComponents) && at + 4 <= qsizetype(end)) {
            flags = U16(glyf, at);
            pending.push_back(U16(glyf, at + 2));
            at += 4 + ((flags & kWordArguments) ? 4 : 2);
            at += (flags & kScale) ? 2 : (flags & kXYScale) ? 4 : (flags & kTwoByTwo) ? 8 : 0;
        }
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    for (int glyph = 0; glyph < m_glyphCount; ++glyph) {
        // Every glyph gets a loca entry, so glyph numbers stay. A dropped glyph gets the same
        // offset as the next one, that is, a length of zero.
        AppendU32(newLoca, quint32(newGlyf.size()));
        const quint32 start = GlyphOffset(glyph);
        const quint32 end = GlyphOffset(glyph + 1);
        if (keep[size_t(glyph)] && end > start && end <= quint32(glyf.size())) {
            newGlyf.append(glyf.constData() + start, end - start);
            // Pads each glyph to four bytes so the next offset stays aligned.
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    AppendU32(newLoca, quint32(newGlyf.size()));

    std::vector<TTaulu> tables = m_tables;
    for (TTaulu& table : tables) {
        if (table.tag == "glyf")
            table.data = newGlyf;
        else if (table.tag == "loca")
            table.data = newLoca;
        else if (table.tag == "head") {
            PutU16(table.data, 50, 1); // long offsets in the new loca
            PutU32(table.data, 8, 0);  // the whole file's sum is set below
        }
    }
    std::sort(tables.begin(), tables.end(),
              [](const TTaulu& a, const TTaulu& b) { return a.tag < b.tag; });

    const quint16 count = quint16(tables.size());
    quint16 power = 1;
    quint16 log = 0;
    // Finds the largest power of two not above the table count. For example, 11 tables give 8 and
    // log 3, so a search range of 128 and a range shift of 176 − 128 = 48.
    while (power * 2 <= count) {
        power *= 2;
        ++log;
    }
    QByteArray file;
    AppendU32(file, 0x00010000);
    file.append(8, '\0');
    PutU16(file, 4, count);
    PutU16(file, 6, quint16(power * 16));
    PutU16(file, 8, log);
    PutU16(file, 10, quint16(count * 16 - power * 16));
    // Table data starts after the 12-byte header and one 16-byte directory entry per table. Each
    // offset then advances by the table's size rounded up to four, e.g. 54 becomes 56.
    quint32 offset = 12 + 16 * count;
    qsizetype headAt = -1;
    for (const TTaulu& table : tables) {
        file.append(table.tag);
        AppendU32(file, CheckSum(table.data));
        AppendU32(file, offset);
        AppendU32(file, quint32(table.data.size()));
        if (table.tag == "head")
            headAt = offset;
        offset += quint32((table.data.size() + 3) & ~3);
    }
    for (const TTaulu& table : tables) {
        file.append(table.data);
        while (file.size() % 4)
            file.append('\0');
    }
    if (headAt >= 0)
        PutU32(file, headAt + 8, 0xB1B0AFBA - CheckSum(file));
    return file;
}
