// Start shortcuts: the desktop entry's text with its quoting, and its file.
#include "pikakuvake.h"

#include "jakelukansio.h"
#include "../core/taysilevy.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

#ifndef Q_OS_WIN
// One parameterised case: the folder given to DesktopEntryText and the Exec and Path values
// expected back for it. The name labels the generated test.
struct EntryCase {
    const char* name;
    const char* folder;
    const char* exec;
    const char* path;
};

// Only the name is printed, so failure output stays readable even though the folders hold quotes,
// newlines and non-ASCII letters.
void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class DesktopEntryTest : public ::testing::TestWithParam<EntryCase>
{
};

// Folder names reach the Exec key only quoted and escaped, so no name can add arguments,
// expand a field code or break the entry into more lines.
TEST_P(DesktopEntryTest, QuotesThePaths)
{
    const EntryCase& c = GetParam();
    const QString folder = QString::fromUtf8(c.folder);
    // The program path is the folder plus the executable name, so each folder ends with "/". An
    // empty third argument means no Icon line is expected.
    const QString text = DesktopEntryText(folder + "pelmaro3", folder, QString());
    // The whole entry is compared, so any added, dropped or reordered key fails every case.
    EXPECT_EQ(text, QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Version=1.0\n"
                                   "Name=Pelmaro3\n"
                                   "Exec=") +
                        QString::fromUtf8(c.exec) + QStringLiteral("\nPath=") +
                        QString::fromUtf8(c.path) +
                        QStringLiteral("\nTerminal=false\n"
                                       "Categories=Office;Finance;\n"));
}

// Exec wraps the path in double quotes and backslash-escapes quote, dollar, backtick and
// backslash, then escapes that text again. Path gets only the second escaping. A percent is
// doubled in Exec but not in Path, and a newline becomes the two characters \n in both. Example
// "Backslash": the folder /a\b/ has one backslash, which becomes two in Path and four in Exec.
INSTANTIATE_TEST_SUITE_P(
    Kansiot, DesktopEntryTest,
    ::testing::Values(
        EntryCase{"Plain", "/home/maija/pelmaro3/", R"("/home/maija/pelmaro3/pelmaro3")",
                  "/home/maija/pelmaro3/"},
        EntryCase{"Spaces", "/home/maija/Oma kirjanpito/",
                  R"("/home/maija/Oma kirjanpito/pelmaro3")", "/home/maija/Oma kirjanpito/"},
        EntryCase{"Letters", "/home/äiti/Työt/", R"("/home/äiti/Työt/pelmaro3")",
                  "/home/äiti/Työt/"},
        EntryCase{"Quote", "/a\"b/", R"("/a\\"b/pelmaro3")", "/a\"b/"},
        EntryCase{"DollarAndBacktick", "/$HOME`x`/", R"("/\\$HOME\\`x\\`/pelmaro3")", "/$HOME`x`/"},
        EntryCase{"Backslash", "/a\\b/", R"("/a\\\\b/pelmaro3")", R"(/a\\b/)"},
        EntryCase{"FieldCode", "/100%f/", R"("/100%%f/pelmaro3")", "/100%f/"},
        EntryCase{"Newline", "/a\nExec=x/", R"("/a\nExec=x/pelmaro3")", R"(/a\nExec=x/)"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// With an icon path given, the entry gains an Icon line holding it unchanged. Only that line is
// checked, bounded by newlines.
TEST(DesktopEntry, NamesTheIconWhenThereIsOne)
{
    const QString text = DesktopEntryText("/p/pelmaro3", "/p/", "/p/IMG/pelmaro3.svg");
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=/p/IMG/pelmaro3.svg\n")));
}

// An earlier entry under the shortcut's file name is overwritten with the full text and gets the
// owner's execute bit. Another .desktop file in the same folder keeps its bytes.
TEST(Shortcut, WritesAnExecutableEntryAndReplacesTheOldOne)
{
    QTemporaryDir dir;
    const QString menu = dir.path() + QStringLiteral("/valikko/applications");
    ASSERT_TRUE(WriteTestFile(menu, QStringLiteral("/Pelmaro3.desktop"), "old entry"));
    ASSERT_TRUE(WriteTestFile(menu, QStringLiteral("/muu.desktop"), "other"));
    ASSERT_TRUE(WriteShortcut(menu, "/opt/pm3/pelmaro3", QString()));
    const QString entry = menu + QStringLiteral("/Pelmaro3.desktop");
    EXPECT_EQ(QString::fromUtf8(ReadBytes(entry)),
              DesktopEntryText("/opt/pm3/pelmaro3", "/opt/pm3/", QString()));
    EXPECT_TRUE(QFileInfo(entry).permissions() & QFile::ExeOwner);
    EXPECT_EQ(ReadBytes(menu + "/muu.desktop"), "other");
}

// Missing parent folders are created. The call fails when the target is an existing regular file
// or when the folder string is empty.
TEST(Shortcut, MakesAMissingFolderAndRefusesAFile)
{
    QTemporaryDir dir;
    EXPECT_TRUE(WriteShortcut(dir.path() + "/uusi/kansio", "/opt/pm3/pelmaro3", QString()));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/uusi/kansio/Pelmaro3.desktop"));
    ASSERT_TRUE(WriteTestFile(dir.path(), "/tiedosto", "x"));
    EXPECT_FALSE(WriteShortcut(dir.path() + "/tiedosto", "/opt/pm3/pelmaro3", QString()));
    EXPECT_FALSE(WriteShortcut(QString(), "/opt/pm3/pelmaro3", QString()));
}

// While the guard is in scope WriteShortcut must return false, and afterwards the earlier entry
// must still read back byte for byte.
TEST(Shortcut, AFullDiskFailsAndLeavesTheOldEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestFile(dir.path(), QStringLiteral("/Pelmaro3.desktop"), "old entry"));
    {
        TFullDiskGuard full(20);
        EXPECT_FALSE(WriteShortcut(dir.path(), "/opt/pm3/pelmaro3", QString()));
    }
    EXPECT_EQ(ReadBytes(dir.path() + "/Pelmaro3.desktop"), "old entry");
}
#endif

// The user's menu for a user, a system-wide one for the administrator.
TEST(Shortcut, MenuFolderFollowsTheRights)
{
    // Needs at least two standard application folders. With rights, the folder is the second
    // standard location; without them, it is the writable one. The two must differ. This test is
    // compiled on every platform.
    const QStringList menus =
        QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(StartMenuFolder(false),
              QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    EXPECT_EQ(StartMenuFolder(true), menus.at(1));
    EXPECT_NE(StartMenuFolder(true), StartMenuFolder(false));
    EXPECT_EQ(DesktopFolder(), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

} // namespace
