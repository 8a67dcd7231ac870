/*
 * Builds the installer's file names and paths and resolves them against what is on disk.
 * ResolveEntry lets the installation reuse entries whose names differ only in case. IsDriveRoot
 * and FolderClickTarget keep the installation out of a bare drive root.
 */
#include "asennuspolut.h"
#include "asennusini.h"

#include <QDir>
#include <QFileInfo>

QString PelmaroFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("pelmaro3.exe");
#else
    return QStringLiteral("pelmaro3");
#endif
}

QString AsennusFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("asennus.exe");
#else
    return QStringLiteral("asennus");
#endif
}

QString DefaultTargetFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/pelmaro3");
#else
    // The program keeps its books in its own folder, so it goes where the user may write.
    return WithSlash(QDir::homePath()) + QStringLiteral("pelmaro3");
#endif
}

QString WithSlash(const QString& path)
{
    // This adds no second slash and removes none: "a/" stays "a/".
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString ResolveEntry(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The exact name wins when it exists. Otherwise the first case-folded match in name order is
    // taken, so "pm3data" resolves to an existing "PM3DATA".
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    const QString folded = FoldAsciiUpper(name);
    const QStringList entries = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (FoldAsciiUpper(entry) == folded)
            return entry;
    }
    return name;
}

bool IsDriveRoot(const QString& folder, const QStringList& driveRoots)
{
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed()));
    if (path.isEmpty())
        return false;
    // This catches "/" and Windows drive roots even when driveRoots does not list them; an empty
    // or blank folder is never a root.
    if (QDir(path).isRoot())
        return true;
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    for (const QString& root : driveRoots) {
        if (QDir::cleanPath(QDir::fromNativeSeparators(root)).compare(path, kCase) == 0)
            return true;
    }
    return false;
}

QString FolderClickTarget(const QString& folder, const QStringList& driveRoots)
{
    const QString path = QDir::fromNativeSeparators(folder.trimmed());
    // With "/media/usb" among the roots, a click on it gives "/media/usb/pelmaro3". Any other
    // folder is returned as typed, with "/" separators.
    if (IsDriveRoot(path, driveRoots))
        return WithSlash(path) + QStringLiteral("pelmaro3");
    return path;
}
