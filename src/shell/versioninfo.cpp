#include "versioninfo.h"

#include <QByteArrayView>
#include <QFile>

#ifndef PM3_VERSION
#error "PM3_VERSION is set by the build"
#endif

// External linkage keeps the marker in the executable, where the reader below finds it.
extern const char PM3_FILE_VERSION_MARKER[];
const char PM3_FILE_VERSION_MARKER[] = "PM3FILEVERSION:" PM3_VERSION;

namespace
{

constexpr QByteArrayView kPrefix("PM3FILEVERSION:");

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Four dot-separated numbers at the start of the bytes, ended by a non-digit.
QString VersionAt(QByteArrayView bytes)
{
    qsizetype i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= bytes.size() || bytes[i] != '.')
                return {};
            ++i;
        }
        const qsizetype start = i;
        while (i < bytes.size() && i - start < 6 && IsDigit(bytes[i]))
            ++i;
        if (i == start)
            return {};
    }
    if (i < bytes.size() && (IsDigit(bytes[i]) || bytes[i] == '.'))
        return {};
    return QString::fromLatin1(bytes.first(i));
}

QString FindVersion(QByteArrayView bytes)
{
    for (qsizetype at = bytes.indexOf(kPrefix); at >= 0; at = bytes.indexOf(kPrefix, at + 1)) {
        const QString version = VersionAt(bytes.sliced(at + kPrefix.size()));
        if (!version.isEmpty())
            return version;
    }
    return {};
}

} // namespace

QString ProgramFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("pelmaro3.exe");
#else
    return QStringLiteral("pelmaro3");
#endif
}

QString ProgramVersion()
{
    // Read through a volatile pointer so no linker drops the marker as unused.
    const char* volatile marker = PM3_FILE_VERSION_MARKER;
    return QString::fromLatin1(marker + kPrefix.size());
}

QString GetFileVersionText(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() == 0)
        return {};
    if (const uchar* mapped = file.map(0, file.size()))
        return FindVersion(QByteArrayView(reinterpret_cast<const char*>(mapped), file.size()));
    return FindVersion(file.readAll());
}
