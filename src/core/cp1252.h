#pragma once
// Windows-1252, the code page of every record file. Decoding maps all 256 bytes: the five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the code
// points of the same number, so any file reads and writes back byte for byte.
#include <QByteArray>
#include <QString>
#include <QStringView>

class TCp1252
{
public:
    static QChar DecodeByte(uchar byte);
    static QString Decode(const char* data, qsizetype size);
    static QString Decode(const QByteArray& bytes)
    {
        return Decode(bytes.constData(), bytes.size());
    }
    // Appends the encoded text to `out`. Returns -1, or the index in `text` of the first
    // character the code page cannot hold (then `out` is left partly appended).
    static qsizetype Encode(QStringView text, QByteArray& out);
    // The character at `index` as the user sees it (both halves of a surrogate pair).
    static QString CharacterAt(QStringView text, qsizetype index);
    // The first character of `text` the code page cannot hold, or an empty text when it can
    // hold them all: what a save would refuse, found before the save.
    static QString UnencodableCharacter(QStringView text);
};
