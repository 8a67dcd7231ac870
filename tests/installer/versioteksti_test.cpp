// Reading the file version the programs carry.
#include "versioteksti.h"

#include "jakelukansio.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

// One byte image written as a program file, whether a version should be found, and the text
// expected in the output argument afterwards.
struct VersionCase {
    const char* name;
    QByteArray bytes;
    bool found;
    const char* text;
};

void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileVersionTest : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(FileVersionTest, ReadsTheFourParts)
{
    const VersionCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(WriteTestFile(dir.path(), QStringLiteral("/ohjelma"), c.bytes));
    // The output starts non-empty, so a failed read that left it alone would not match the
    // expected empty text.
    QString text = QStringLiteral("vanha");
    EXPECT_EQ(GetFileVersionText(dir.path() + QStringLiteral("/ohjelma"), text), c.found);
    EXPECT_EQ(text, QString::fromLatin1(c.text));
}

// The marker may sit among binary bytes, and leading zeros in a part are dropped. Each part must
// be 0 to 65535, and exactly four parts are required. A first marker without a valid version does
// not stop the search for a later one.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, FileVersionTest,
    ::testing::Values(VersionCase{"Plain",
                                  QByteArray("\x7F"
                                             "ELF\0\0",
                                             6) +
                                      VersionMarker("3.1.0.12") + QByteArray("\0rest", 5),
                                  true, "3.1.0.12"},
                      VersionCase{"LeadingZeros", VersionMarker("03.01.00.0012"), true, "3.1.0.12"},
                      VersionCase{"LargestPart", VersionMarker("65535.0.0.1"), true, "65535.0.0.1"},
                      VersionCase{"PartTooLarge", VersionMarker("65536.0.0.1"), false, ""},
                      VersionCase{"ThreeParts", VersionMarker("3.1.0"), false, ""},
                      VersionCase{"FiveParts", VersionMarker("3.1.0.1.2"), false, ""},
                      VersionCase{"SecondMarkerValid",
                                  VersionMarker("x ") + VersionMarker("1.2.3.4"), true, "1.2.3.4"},
                      VersionCase{"NoMarker", "just bytes 1.2.3.4", false, ""},
                      VersionCase{"EmptyFile", "", false, ""}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return info.param.name; });

// A missing file reports false and leaves the text empty.
TEST(FileVersion, MissingFileHasNone)
{
    QString text;
    EXPECT_FALSE(GetFileVersionText(QStringLiteral("/ei/ole/pelmaro3"), text));
    EXPECT_TRUE(text.isEmpty());
}

// An empty name reads the running executable. Its version must equal InstallerVersion and have
// four dot-separated parts.
TEST(FileVersion, EmptyNameReadsTheRunningProgram)
{
    QString text;
    ASSERT_TRUE(GetFileVersionText(QString(), text));
    EXPECT_EQ(text, InstallerVersion());
    EXPECT_EQ(InstallerVersion().count(QLatin1Char('.')), 3);
}

} // namespace
