#pragma once
// Practitioner names become folder names directly under the data root: the name field drops
// the characters no name may hold, and a name the file system would read as a path is
// refused, so no name ever reaches outside the data root.
#include <QString>
#include <QStringList>

class TPraktiikkanimi
{
public:
    // The 23 characters removed from a name as it is typed, in this order.
    static const QString ForbiddenCharacters;
    static const QString SpecialCharacterMessage; // red, when a name is refused

    static QString RemoveForbidden(const QString& text);
    // One plain folder name: not empty, not "." or "..", no leading ".", no path separator
    // of any platform, no control character. Judged on the trimmed text.
    static bool IsSafeFolderName(const QString& name);
    // False when the name equals a listed name, trimmed and folded a-z.
    static bool IsNewName(const QString& name, const QStringList& names);
    // The name is kept in the record files and the settings file, which hold Windows-1252
    // only: the red message naming the first character they cannot hold, or empty. A name
    // refused here must not become a folder.
    static QString CodePageError(const QString& name);
};
