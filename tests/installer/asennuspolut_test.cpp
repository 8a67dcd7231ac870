// Names and paths: the folder list's drive-root rule and names that ignore letter case.
#include "asennuspolut.h"

#include "testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

// One case: the folder the user clicked, the roots it is checked against, and the expected install
// target.
struct ClickCase {
    const char* name;
    const char* folder;
    QStringList roots;
    const char* target;
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class FolderClickTest : public ::testing::TestWithParam<ClickCase>
{
};

// A clicked folder that is "/" or one of the roots gets "pelmaro3" appended; any other folder is
// the target as it stands. "RootNotListed" shows that "/" gets the name even with an empty list.
// "VolumeWithSlash" shows that a trailing slash is not doubled.
TEST_P(FolderClickTest, GivesTheTarget)
{
    const ClickCase& c = GetParam();
    EXPECT_EQ(FolderClickTarget(QString::fromUtf8(c.folder), c.roots), QString::fromUtf8(c.target));
}

// The list mixes the file-system root, a mount point and a drive root, so both path styles go
// through the same function on any platform.
const QStringList kRoots{QStringLiteral("/"), QStringLiteral("/media/usb"), QStringLiteral("D:/")};

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, FolderClickTest,
    ::testing::Values(ClickCase{"FileSystemRoot", "/", kRoots, "/pelmaro3"},
                      ClickCase{"RootNotListed", "/", {}, "/pelmaro3"},
                      ClickCase{"MountedVolume", "/media/usb", kRoots, "/media/usb/pelmaro3"},
                      ClickCase{"VolumeWithSlash", "/media/usb/", kRoots, "/media/usb/pelmaro3"},
                      ClickCase{"FolderOnVolume", "/media/usb/Ohjelmat", kRoots,
                                "/media/usb/Ohjelmat"},
                      ClickCase{"PlainFolder", "/home/maija", kRoots, "/home/maija"},
                      ClickCase{"DriveRoot", "D:/", kRoots, "D:/pelmaro3"},
                      ClickCase{"DriveFolder", "D:/Programs", kRoots, "D:/Programs"}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// Adding the slash is idempotent: a path that already ends in "/" is returned unchanged.
TEST(InstallPaths, WithSlashAddsOneSlash)
{
    EXPECT_EQ(WithSlash(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(WithSlash(QStringLiteral("/a/")), QStringLiteral("/a/"));
}

// A name is matched to an existing entry regardless of letter case. When both spellings exist, the
// exact one wins. A name with no match, or a folder that does not exist, gives the name back as
// asked.
TEST(InstallPaths, ResolveEntryPrefersTheExactName)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(WriteTestFile(folder, QStringLiteral("PM3DATA/x"), "x"));
    EXPECT_EQ(ResolveEntry(folder, QStringLiteral("pm3data")), QStringLiteral("PM3DATA"));
    EXPECT_EQ(ResolveEntry(folder, QStringLiteral("uusi")), QStringLiteral("uusi"));
    ASSERT_TRUE(WriteTestFile(folder, QStringLiteral("pm3data/x"), "x"));
    EXPECT_EQ(ResolveEntry(folder, QStringLiteral("pm3data")), QStringLiteral("pm3data"));
    EXPECT_EQ(ResolveEntry(folder + QStringLiteral("ei-ole/"), QStringLiteral("a")),
              QStringLiteral("a"));
}

// Every platform puts the default target in a folder named pelmaro3. The drive and the program's
// file suffix depend on the platform.
TEST(InstallPaths, DefaultTargetIsAFolderNamedPelmaro3)
{
    EXPECT_TRUE(DefaultTargetFolder().endsWith(QStringLiteral("/pelmaro3")));
#ifdef Q_OS_WIN
    EXPECT_EQ(DefaultTargetFolder(), QStringLiteral("C:/pelmaro3"));
    EXPECT_EQ(PelmaroFileName(), QStringLiteral("pelmaro3.exe"));
#else
    EXPECT_EQ(PelmaroFileName(), QStringLiteral("pelmaro3"));
    EXPECT_EQ(AsennusFileName(), QStringLiteral("asennus"));
#endif
}

} // namespace
