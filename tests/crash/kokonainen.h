#pragma once
// What the crash harnesses ask of every record file after a kill.
#include <QFile>
#include <QString>

// A whole record file: CR LF lines, each a section, a name=value line or empty.
inline bool Whole(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return false;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        if (!text.isEmpty() && !(text.startsWith('[') && text.endsWith(']')) && !text.contains('='))
            return false;
    }
    return true;
}
