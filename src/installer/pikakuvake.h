#pragma once
// Start shortcuts of the installed program. On Linux a freedesktop desktop entry
// "Pelmaro3.desktop", on Windows a shell link "Pelmaro3.lnk"; an existing one of that name
// is replaced.
#include <QString>

// The user's desktop folder.
QString DesktopFolder();
// The applications menu: the user's own, or the system-wide one for an administrator.
QString StartMenuFolder(bool administrator);
// True when the installer runs with the rights of the system's administrator (root).
bool RunsAsAdministrator();

// The shortcut's file name in a folder.
QString ShortcutFileName();

// The desktop entry that starts `programFile` in `workingFolder`, with `iconFile` unless
// it is empty. Paths are quoted and escaped as desktop entries require.
QString DesktopEntryText(const QString& programFile, const QString& workingFolder,
                         const QString& iconFile);

// Writes the shortcut into `folder` (made when missing): starts `programFile` in the folder
// it stands in. False when it could not be written.
bool WriteShortcut(const QString& folder, const QString& programFile, const QString& iconFile);
