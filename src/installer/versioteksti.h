#pragma once
// File versions, major.minor.release.build. The programs carry their version as the text
// "PM3FILEVERSION:" followed by the four numbers, so it reads from the file itself on every
// platform, as a version resource would.
#include <QString>

// The installer's own version, as its executable carries it.
QString InstallerVersion();

// The four parts joined by "." into `text`; false (and `text` empty) when the file has no
// version or cannot be read. An empty name reads the installer's own executable.
bool GetFileVersionText(const QString& fileName, QString& text);
