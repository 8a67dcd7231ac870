/*
 * Embeds the build's version right after a fixed prefix in the executable, and finds that prefix
 * in any file's bytes. InstallerVersion reads the embedded marker directly. GetFileVersionText
 * maps or reads a whole file and takes the first prefix that a valid four-part version follows.
 */
#include "versioteksti.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>

#ifndef ASENNUS_VERSION
#error "ASENNUS_VERSION is set by the build"
#endif

// External linkage keeps the marker in the executable, where the reader below finds it.
extern const char ASENNUS_FILE_VERSION_MARKER[];
// The two literals join at compile time, so the executable holds the prefix immediately followed
// by the version.
const char ASENNUS_FILE_VERSION_MARKER[] = "PM3FILEVERSION:" ASENNUS_VERSION;

namespace
{

constexpr QByteArrayView kPrefix("PM3FILEVERSION:");

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Four dot-separated 16-bit numbers at the start of the bytes, ended by a non-digit.
QString VersionAt(QByteArrayView bytes)
{
    QString version;
    qsizetype i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= bytes.size() || bytes[i] != '.')
                return {};
            ++i;
        }
        unsigned value = 0;
        const qsizetype start = i;
        // Each part is limited to five digits, and the range check below then rejects a value
        // above 65535, such as "70000".
        while (i < bytes.size() && IsDigit(bytes[i]) && i - start < 5) {
            value = value * 10 + unsigned(bytes[i] - '0');
            ++i;
        }
        if (i == start || value > 0xFFFF)
            return {};
        if (part > 0)
            version += QLatin1Char('.');
        version += QString::number(value);
    }
    if (i < bytes.size() && (IsDigit(bytes[i]) || bytes[i] == '.'))
        return {};
    return version;
}

QString FindVersion(QByteArrayView bytes)
{
    // An occurrence with no valid version after it, such as the bare prefix text, is skipped, and
    // the search resumes one byte after it.
    for (qsizetype at = bytes.indexOf(kPrefix); at >= 0; at = bytes.indexOf(kPrefix, at + 1)) {
        const QString version = VersionAt(bytes.sliced(at + kPrefix.size()));
        if (!version.isEmpty())
            return version;
    }
    return {};
}

} // namespace

QString InstallerVersion()
{
    // Read through a volatile pointer so no linker drops the marker as unused.
    const char* volatile marker = ASENNUS_FILE_VERSION_MARKER;
    // The rest of the marker is returned as it stands, without the checks that VersionAt applies.
    return QString::fromLatin1(marker + kPrefix.size());
}

bool GetFileVersionText(const QString& fileName, QString& text)
{
    text.clear();
    QFile file(fileName.isEmpty() ? QCoreApplication::applicationFilePath() : fileName);
    // An empty file counts as having no version.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    // When mapping fails, the whole file is read into memory and searched the same way.
    if (const uchar* mapped = file.map(0, file.size()))
        text = FindVersion(QByteArrayView(reinterpret_cast<const char*>(mapped), file.size()));
    else
        text = FindVersion(file.readAll());
    return !text.isEmpty();
}
