/*
 * Resolves a path part by part, starting from its root. A part is kept as written when it exists.
 * Otherwise it is replaced by a folder entry that matches it without regard to letter case.
 */
#include "levypolku.h"

#include <QDir>
#include <QFileInfo>

namespace
{

QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

QString ResolveParts(const QString& path)
{
    // An exact hit ends the recursion at once.
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString parent = info.path();
    const QString name = info.fileName();
    // Stops at a root or a bare name, where there is no parent to search.
    if (name.isEmpty() || parent == path)
        return path;
    const QString realParent = ResolveParts(parent);
    const QString joined = Join(realParent, name);
    // The parent's letter case was corrected and the name now exists exactly, so no listing is
    // needed.
    if (realParent != parent && QFileInfo::exists(joined))
        return joined;
    const QStringList entries =
        QDir(realParent)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return Join(realParent, entry);
    }
    // No match: the name is kept as asked, under the resolved parent.
    return joined;
}

} // namespace

QString TLevypolku::Resolve(const QString& path)
{
    // The closing "/" is dropped so that the last part is read as a name, then added back. A lone
    // "/" is left whole.
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        return ResolveParts(path.chopped(1)) + QLatin1Char('/');
    return ResolveParts(path);
}

QString TLevypolku::InFolder(const QString& folder, const QString& name)
{
    return Resolve(Join(folder, name));
}
