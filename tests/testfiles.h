#pragma once
// Files the tests lay out in their temporary folders.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// Writes `bytes` to folder + relative, making the folders on the way; false when the file
// could not be written whole.
inline bool WriteTestFile(const QString& folder, const QString& relative, const QByteArray& bytes)
{
    const QString path = folder + relative;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Record file text from its lines: Latin-1, each line ended with CR LF.
inline QByteArray TestFileLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}
