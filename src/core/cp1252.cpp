/*
 * Converts between Windows-1252 bytes and UTF-16 text. Bytes 0x80-0x9F are looked up in the
 * 32-entry table kHigh, and every other byte is the code point of the same number; encoding
 * searches the same table in reverse. Encode appends to a byte array and stops at the first
 * character that has no byte. UnencodableCharacter finds that character before anything is
 * written, using CharacterAt so that a surrogate pair comes back whole.
 */
#include "cp1252.h"

namespace
{

// Code points of the bytes 0x80-0x9F; the undefined ones keep their own number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int EncodeChar(char16_t c)
{
    // Only code points in 0x80-0x9F and above 0xFF need the table; any other code point not found
    // there returns -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QChar TCp1252::DecodeByte(uchar byte)
{
    return QChar(byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte));
}

QString TCp1252::Decode(const char* data, qsizetype size)
{
    // Left uninitialized because the loop writes every one of the `size` slots, one QChar per
    // byte.
    QString out(size, Qt::Uninitialized);
    QChar* dst = out.data();
    const auto* src = reinterpret_cast<const uchar*>(data);
    for (qsizetype i = 0; i < size; ++i) {
        const uchar b = src[i];
        dst[i] = b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

qsizetype TCp1252::Encode(QStringView text, QByteArray& out)
{
    const qsizetype start = out.size();
    // Grows `out` by one byte per UTF-16 unit up front. If the text is "ab" followed by a
    // character with no byte, the truncate keeps the two written bytes and 2 is returned.
    out.resize(start + text.size());
    char* dst = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = EncodeChar(text[i].unicode());
        if (b < 0) {
            out.truncate(start + i);
            return i;
        }
        dst[i] = char(b);
    }
    return -1;
}

QString TCp1252::CharacterAt(QStringView text, qsizetype index)
{
    if (index < 0 || index >= text.size())
        return {};
    // A high surrogate at the end of the text, or one not followed by a low surrogate, is returned
    // alone.
    if (text[index].isHighSurrogate() && index + 1 < text.size() &&
        text[index + 1].isLowSurrogate())
        return text.mid(index, 2).toString();
    return text.mid(index, 1).toString();
}

QString TCp1252::UnencodableCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (EncodeChar(text[i].unicode()) < 0)
            return CharacterAt(text, i);
    }
    return {};
}
