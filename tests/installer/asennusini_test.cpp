// The installer's settings reader: sections, keys, letter case and the code page.
#include "asennusini.h"

#include "testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

// One table row: the raw bytes handed to FromBytes, the section and key looked up, and the string
// expected back. Rows that expect "oletus" expect the lookup to find nothing, because "oletus" is
// the default the test passes in.
struct IniCase {
    const char* name;
    QByteArray bytes;
    const char* section;
    const char* key;
    QString expected;
};

// gtest calls this to print a parameter in failure output; printing only the name keeps raw bytes
// and CR/LF out of the messages.
void PrintTo(const IniCase& c, std::ostream* os)
{
    *os << c.name;
}

class AsennusIniTest : public ::testing::TestWithParam<IniCase>
{
};

TEST_P(AsennusIniTest, ReadsTheValue)
{
    const IniCase& c = GetParam();
    // FromBytes parses bytes held in memory, so these cases need no file on disk.
    const TAsennusIni ini = TAsennusIni::FromBytes(c.bytes);
    EXPECT_EQ(ini.ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                             QStringLiteral("oletus")),
              c.expected);
}

// The last argument names each instance after its row, so every name must be unique and contain
// only letters, digits and underscores. "ValueAsWritten" expects " 1 ", so the spaces around the
// value are kept. "KeyBeforeAnySection" shows that a key above the first header belongs to no
// section. "Windows1252" expects 0x80 and 0x96 to come back as € and –, which is the Windows-1252
// reading rather than Latin-1.
INSTANTIATE_TEST_SUITE_P(
    Tapaukset, AsennusIniTest,
    ::testing::Values(
        IniCase{"CrLf", "[MAIN]\r\nversiovalinta=1\r\n", "MAIN", "versiovalinta", "1"},
        IniCase{"OnlyLf", "[MAIN]\nversiovalinta=1\n", "MAIN", "versiovalinta", "1"},
        IniCase{"NamesIgnoreCase", "[main]\r\nVersioValinta=1\r\n", "MAIN", "versiovalinta", "1"},
        IniCase{"ValueAsWritten", "[MAIN]\r\nversiovalinta= 1 \r\n", "MAIN", "versiovalinta",
                " 1 "},
        IniCase{"MissingKey", "[MAIN]\r\nmuu=1\r\n", "MAIN", "versiovalinta", "oletus"},
        IniCase{"KeyOfAnotherSection", "[MUU]\r\nversiovalinta=1\r\n", "MAIN", "versiovalinta",
                "oletus"},
        IniCase{"KeyBeforeAnySection", "versiovalinta=1\r\n[MAIN]\r\n", "MAIN", "versiovalinta",
                "oletus"},
        IniCase{"FirstOccurrenceWins", "[MAIN]\r\na=1\r\na=2\r\n", "MAIN", "a", "1"},
        IniCase{"SecondSection", "[A]\r\nk=1\r\n\r\n[B]\r\nk=2\r\n", "B", "k", "2"},
        IniCase{"EqualsInValue", "[MAIN]\r\nk=a=b\r\n", "MAIN", "k", "a=b"},
        IniCase{"Windows1252", "[MAIN]\r\nnimi=\xE4\xF6 \x80 \x96\r\n", "MAIN", "nimi",
                QStringLiteral("äö € –")},
        IniCase{"Empty", "", "MAIN", "versiovalinta", "oletus"}),
    [](const ::testing::TestParamInfo<IniCase>& info) { return info.param.name; });

// The temporary folder starts empty, so this path never exists. Building the reader from it must
// not fail, and each lookup returns the given default.
TEST(AsennusIni, MissingFileReadsAsEmpty)
{
    QTemporaryDir dir;
    const TAsennusIni ini(dir.path() + QStringLiteral("/ASENNUS.INI"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("versiovalinta"),
                             QStringLiteral("0")),
              QStringLiteral("0"));
}

// Goes through the path constructor with a written file, where the table cases use FromBytes.
TEST(AsennusIni, ReadsAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(
        WriteTestFile(dir.path(), QStringLiteral("/ASENNUS.INI"), "[MAIN]\r\nversiovalinta=1\r\n"));
    const TAsennusIni ini(dir.path() + QStringLiteral("/ASENNUS.INI"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("versiovalinta"),
                             QStringLiteral("0")),
              QStringLiteral("1"));
}

// Only a–z are raised: ä and ö come back unchanged, so names match case-insensitively only in
// their ASCII letters.
TEST(AsennusIni, FoldsOnlyAToZ)
{
    EXPECT_EQ(FoldAsciiUpper(QStringLiteral("pm3data_alv.ini")), QStringLiteral("PM3DATA_ALV.INI"));
    EXPECT_EQ(FoldAsciiUpper(QStringLiteral("äö")), QStringLiteral("äö"));
}

} // namespace
