/*
 * Checks that GetFileVersionText takes the first marker in a file's bytes that is followed by four
 * dot-separated numbers and gives an empty string for a malformed marker, a missing file or a
 * folder, and that ProgramVersion has four numbers.
 */
#include "shell/versioninfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

TEST(VersionInfo, ReadsTheFirstWellFormedMarkerOfTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelmaro3"));
    // Lengths are given explicitly because the bytes contain NULs, which would otherwise end the
    // array early.
    const struct {
        QByteArray bytes;
        const char* version;
    } cases[] = {
        {QByteArray("\x7f"
                    "ELF..PM3FILEVERSION:3.1.0.12\0tail",
                    34),
         "3.1.0.12"},
        // The reader's own search text stands in the file too, followed by no number.
        {QByteArray("PM3FILEVERSION:\0xxPM3FILEVERSION:3.0.0.1\0", 41), "3.0.0.1"},
        {QByteArray("PM3FILEVERSION:3.0.1\0", 21), ""},
        {QByteArray("PM3FILEVERSION:3.0.0.1.5\0", 25), ""},
        {QByteArray("PM3FILEVERSION:3.a.0.1", 22), ""},
        {QByteArray("no version here"), ""},
        {QByteArray(), ""},
    };
    for (const auto& c : cases) {
        // Each case rewrites the same path with Truncate, so no bytes left over from a longer
        // earlier case stay in the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(GetFileVersionText(path), QLatin1String(c.version)) << c.bytes.toStdString();
    }
    // A path that does not exist and a directory both give an empty string.
    EXPECT_EQ(GetFileVersionText(dir.filePath(QStringLiteral("missing"))), QString());
    EXPECT_EQ(GetFileVersionText(dir.path()), QString());
}

TEST(VersionInfo, ProgramVersionHasFourNumbers)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(ProgramVersion())
                    .hasMatch())
        << ProgramVersion().toStdString();
}

} // namespace
