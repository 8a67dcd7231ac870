#pragma once
// Names of files and folders matched without regard to letter case, also on file systems that
// keep case apart: books and help copied from Windows may stand as "PM3DATA" or "OHJE". An
// exact match wins; only when none exists is a name looked up among its folder's entries.
#include <QString>

class TLevypolku
{
public:
    // The path as it stands on disk where some of its parts differ from it only in letter
    // case; parts that do not exist are kept as asked. A closing "/" is kept.
    static QString Resolve(const QString& path);
    // folder + name, the name as found in the folder; folder ends with "/".
    static QString InFolder(const QString& folder, const QString& name);
};
