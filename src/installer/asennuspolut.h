#pragma once
// Names and paths of the installation. Paths use "/" inside the program; the user sees
// them with the platform's separators.
#include <QString>
#include <QStringList>

enum class TAsennusversio { None, Ravuli, EiAlv, Alv };

// The bookkeeping program's file: "pelmaro3", or "pelmaro3.exe" on Windows.
QString PelmaroFileName();
// The installer's file: "asennus", or "asennus.exe" on Windows.
QString AsennusFileName();

// Where the installation goes unless the user chooses otherwise.
QString DefaultTargetFolder();

// The path with one "/" at its end.
QString WithSlash(const QString& path);

// The entry of `folder` that `name` means: the exact name when it exists, else an entry
// whose name differs only in the case of a-z, else `name` itself (a new entry).
QString ResolveEntry(const QString& folder, const QString& name);

// A drive root: one of the mounted volumes' roots, or a file system root.
bool IsDriveRoot(const QString& folder, const QStringList& driveRoots);

// The target a click on a folder of the folder list gives: the folder itself, or
// "pelmaro3" in it when the folder is a drive root.
QString FolderClickTarget(const QString& folder, const QStringList& driveRoots);
