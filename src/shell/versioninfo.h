#pragma once
// The program's file version, major.minor.release.build. The executable carries it as the
// text "PM3FILEVERSION:" followed by the four numbers, so it can be read from the file
// itself on every platform, as a version resource would be.
#include <QString>

// "pelmaro3", or "pelmaro3.exe" on Windows.
QString ProgramFileName();
// The version this program was built with.
QString ProgramVersion();
// The version carried by the file; empty when the file or its version cannot be read.
QString GetFileVersionText(const QString& filePath);
