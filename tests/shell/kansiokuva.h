#pragma once
// A folder tree as the tests compare it: every file's bytes and every folder, by relative
// path. Two images are equal when the trees are byte for byte the same.
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>

inline QMap<QString, QByteArray> FolderImage(const QString& folder)
{
    QMap<QString, QByteArray> image;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            image.insert(relative + QLatin1Char('/'), {});
            continue;
        }
        QFile file(path);
        image.insert(relative,
                     file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(lukematon)"));
    }
    return image;
}
