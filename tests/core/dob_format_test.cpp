// The bytes on disk: what a write produces, and which file texts a read accepts.
#include "core/cp1252.h"
#include "core/recordfile.h"
#include "dob_fixture.h"

namespace
{

using DobFormat = DobFixture;

// Fields are written in declaration order as "name=value" lines ending in CRLF, each in stored
// form (5.1.2008 becomes 20080105, 120 becomes 120,00). A second record is appended after exactly
// one blank line, with text in Windows-1252.
TEST_F(DobFormat, WrittenRecordsAreByteExactWithOneBlankLineBetween)
{
    TEntryRecord e(Folder());
    e.CurrentKey = QStringLiteral("0001202");
    e.SetValue(QStringLiteral("tili"), QStringLiteral("4000"));
    e.SetValue(QStringLiteral("pvm"), QStringLiteral("5.1.2008"));
    e.SetValue(QStringLiteral("arvo"), QStringLiteral("120"));
    e.SetValue(QStringLiteral("selite"), QStringLiteral("Kirjat"));
    e.WriteRecord();
    const QByteArray first =
        "[0001202]\r\ntili=4000\r\npvm=20080105\r\narvo=120,00\r\nselite=Kirjat\r\n";
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), first);

    // Only the key and selite change; the other three values carry over because the object still
    // holds them from the first record.
    e.CurrentKey = QStringLiteral("0001203");
    e.SetValue(QStringLiteral("selite"), QStringLiteral("Äänilevy ja €"));
    e.WriteRecord();
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")),
              first + "\r\n[0001203]\r\ntili=4000\r\npvm=20080105\r\narvo=120,00\r\nselite="
                      "\xC4\xE4nilevy ja \x80\r\n");
}

TEST_F(DobFormat, RewrittenRecordMovesToTheEndAndOthersKeepTheirBytes)
{
    // Other records keep their own spelling (quotes, case, odd lines) through our writes;
    // only line ends and blank lines are normalised.
    Put(QStringLiteral("tapahtuma.pm3"),
        "; alku\n[1]\ntili = '4000'\nkommentti ilman "
        "yhtasuuruutta\n\n\n[2]\r\nTILI=5000\r\n[3]\r\ntili=6000\r\n");
    // Rewriting record 2 removes it from its place and appends it at the end with every declared
    // field, and "TILI" is written as "tili". Record 1 keeps its quotes, its spaced "=" and its
    // line without "=". The comment line before the first section is dropped, LF ends become CRLF,
    // and doubled blank lines become one.
    TEntryRecord e(Folder());
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("2")));
    e.WriteRecord();
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")),
              QByteArray("[1]\r\ntili = '4000'\r\nkommentti ilman yhtasuuruutta\r\n"
                         "\r\n[3]\r\ntili=6000\r\n"
                         "\r\n[2]\r\ntili=5000\r\npvm=\r\narvo=\r\nselite=\r\n"));
}

// Erasing a key that is not in the file must leave the write counter unchanged. Erasing key 2
// removes its header, fields and one separating blank line, so records 1 and 3 stay one blank line
// apart.
TEST_F(DobFormat, EraseRemovesTheSectionAndAnAbsentRecordLeavesTheFileAlone)
{
    Put(QStringLiteral("tapahtuma.pm3"),
        "[1]\r\ntili=1\r\n\r\n[2]\r\ntili=2\r\n\r\n[3]\r\ntili=3\r\n");
    const quint64 writes = Cache().WriteCount();
    TEntryRecord e(Folder());
    e.CurrentKey = QStringLiteral("9");
    e.EraseRecord();
    EXPECT_EQ(Cache().WriteCount(), writes);
    e.CurrentKey = QStringLiteral("2");
    e.EraseRecord();
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")),
              QByteArray("[1]\r\ntili=1\r\n\r\n[3]\r\ntili=3\r\n"));
    EXPECT_FALSE(e.HasRecord(QStringLiteral("2")));
}

// A file text, the key to ask for, and the expected "selite" value.
struct TReadCase {
    const char* name;
    QByteArray file;
    const char* key;
    const char* value; // of field "selite"; nullptr = record not present
};

class DobReadRules : public DobFixture, public ::testing::WithParamInterface<TReadCase>
{
};

// The raw bytes are written, one key is read with a new object, and presence must match the row
// before any value is compared.
TEST_P(DobReadRules, ValueAsRead)
{
    const TReadCase& c = GetParam();
    Put(QStringLiteral("tapahtuma.pm3"), c.file);
    TEntryRecord e(Folder());
    const bool found = e.ReadRecord(QString::fromLatin1(c.key));
    ASSERT_EQ(found, c.value != nullptr);
    if (found)
        EXPECT_EQ(e.GetValue(QStringLiteral("selite")), QString::fromUtf8(c.value));
}

// Values are trimmed unless wrapped in a matching pair of quotes, which are then removed with
// their inner blanks kept. A lone or unmatched quote stays as text. The first line for a field
// wins, and "=" after the first one belongs to the value. Sections with the same key merge, so the
// later "[1]" supplies selite. A section with no field lines counts as absent.
INSTANTIATE_TEST_SUITE_P(
    Table, DobReadRules,
    ::testing::Values(
        TReadCase{"crlf", "[1]\r\nselite=Kirjat\r\n", "1", "Kirjat"},
        TReadCase{"lf_only", "[1]\nselite=Kirjat\n[2]\nselite=x\n", "1", "Kirjat"},
        TReadCase{"no_final_line_end", "[1]\r\nselite=Kirjat", "1", "Kirjat"},
        TReadCase{"utf8_bom_ascii", "\xEF\xBB\xBF[1]\r\nselite=Kirjat\r\n", "1", "Kirjat"},
        // with a byte order mark the text is UTF-8 when it is valid UTF-8 ...
        TReadCase{"utf8_bom_letters", "\xEF\xBB\xBF[1]\r\nselite=P\xC3\xA4iv\xC3\xA4\r\n", "1",
                  "Päivä"},
        // ... and Windows-1252 when it is not
        TReadCase{"bom_not_utf8", "\xEF\xBB\xBF[1]\r\nselite=P\xE4iv\xE4\r\n", "1", "Päivä"},
        TReadCase{"cp1252_letters", "[1]\r\nselite=\xC4\xE4\xD6\xF6\x80\x96\r\n", "1", "ÄäÖö€–"},
        TReadCase{"blank_lines_and_lines_outside",
                  "orpo=1\r\n\r\n  \r\n[1]\r\n\r\nselite=a\r\n\r\n", "1", "a"},
        TReadCase{"key_ignores_case_and_blanks", "[abc]\r\nselite=a\r\n", " ABC ", "a"},
        TReadCase{"header_with_blanks", "  [ 1 ]  \r\nselite=a\r\n", "1", "a"},
        TReadCase{"value_trimmed", "[1]\r\nselite=   a b  \t\r\n", "1", "a b"},
        TReadCase{"double_quotes", "[1]\r\nselite=\" a b \"\r\n", "1", " a b "},
        TReadCase{"single_quotes", "[1]\r\nselite='a'\r\n", "1", "a"},
        TReadCase{"unmatched_quotes", "[1]\r\nselite='a\"\r\n", "1", "'a\""},
        TReadCase{"lone_quote", "[1]\r\nselite='\r\n", "1", "'"},
        TReadCase{"first_line_wins", "[1]\r\nselite=a\r\nSELITE=b\r\n", "1", "a"},
        TReadCase{"equals_in_value", "[1]\r\nselite=a=b\r\n", "1", "a=b"},
        TReadCase{"duplicate_sections_merge",
                  "[1]\r\ntili=1\r\n[2]\r\ntili=2\r\n[1]\r\nselite=b\r\n", "1", "b"},
        TReadCase{"empty_section", "[1]\r\n[2]\r\nselite=a\r\n", "1", nullptr},
        TReadCase{"missing_key", "[1]\r\nselite=a\r\n", "2", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The unquoted 5000-character value is cut to 2047 characters. The quoted value is 2049 characters
// on disk but survives whole, so the limit applies after the quotes come off.
TEST_F(DobFormat, ValuesAreReadUpTo2047Characters)
{
    const QByteArray longValue(5000, 'x');
    Put(QStringLiteral("tapahtuma.pm3"),
        "[1]\r\nselite=" + longValue + "\r\n[2]\r\nselite='" + QByteArray(2047, 'y') + "'\r\n");
    TEntryRecord e(Folder());
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(e.GetValue(QStringLiteral("selite")), QString(2047, QLatin1Char('x')));
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("2")));
    EXPECT_EQ(e.GetValue(QStringLiteral("selite")), QString(2047, QLatin1Char('y')));
}

// Each CR or LF in a value is written as a space, so "a\r\n[2]\nb=c" is stored as "a  [2] b=c".
// The file still holds one key.
TEST_F(DobFormat, LineBreaksInAValueCannotStartANewSection)
{
    TEntryRecord e(Folder());
    e.CurrentKey = QStringLiteral("1");
    e.SetValue(QStringLiteral("selite"), QStringLiteral("a\r\n[2]\nb=c"));
    e.WriteRecord();
    TEntryRecord other(Folder());
    EXPECT_EQ(other.LoadKeys(), 1);
    ASSERT_TRUE(other.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(Std(other.GetValue(QStringLiteral("selite"))), "a  [2] b=c");
}

// Every byte from 0x20 to 0xFF decodes and encodes back unchanged. Byte 0x80 becomes the euro
// sign, a byte with no Windows-1252 letter such as 0x81 keeps its own number as a character,
// Encode returns -1 for this text, and UnencodableCharacter finds nothing.
TEST_F(DobFormat, EveryByteReadsAndWritesBackUnchanged)
{
    QByteArray all;
    for (int b = 0x20; b < 0x100; ++b)
        all.append(char(b));
    const QString text = TCp1252::Decode(all);
    EXPECT_EQ(text[0x80 - 0x20], QChar(0x20AC));
    EXPECT_EQ(text[0x81 - 0x20], QChar(0x81)); // undefined bytes keep their number
    QByteArray back;
    EXPECT_EQ(TCp1252::Encode(text, back), -1);
    EXPECT_EQ(back, all);
    EXPECT_EQ(TCp1252::UnencodableCharacter(text), QString());

    // A record with them survives a rewrite of a neighbouring record byte for byte.
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=" + all + "\r\n");
    TEntryRecord e(Folder());
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    // Writing record 2 rewrites the file, yet record 1, with every one of those bytes, comes first
    // and stays byte for byte.
    e.CurrentKey = QStringLiteral("2");
    e.WriteRecord();
    EXPECT_TRUE(Get(QStringLiteral("tapahtuma.pm3"))
                    .startsWith("[1]\r\nselite=" + all + "\r\n\r\n[2]\r\n"));
}

// A value holding one character that has no Windows-1252 byte, and that character as UTF-8 as it
// must appear in the error.
struct TRefusedCase {
    const char* name;
    QString value;
    const char* shown;
};

class DobUnencodable : public DobFixture, public ::testing::WithParamInterface<TRefusedCase>
{
};

// WriteRecord must throw an error naming the character and the file path. The bytes on disk must
// stay as they were, and a new object must still read "vanha".
TEST_P(DobUnencodable, CharacterOutsideTheCodePageIsRefusedAndTheFileUntouched)
{
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nselite=vanha\r\n");
    const QByteArray before = Get(QStringLiteral("tapahtuma.pm3"));
    // The same character is found before any save is tried.
    EXPECT_EQ(TCp1252::UnencodableCharacter(GetParam().value), QString::fromUtf8(GetParam().shown));
    TEntryRecord e(Folder());
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    e.SetValue(QStringLiteral("selite"), GetParam().value);
    EXPECT_EQ(ErrorOf([&] { e.WriteRecord(); }),
              QStringLiteral("Merkkiä '%1' ei voi tallentaa tiedostoon %2")
                  .arg(QString::fromUtf8(GetParam().shown), e.FilePath));
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), before);
    TEntryRecord other(Folder());
    ASSERT_TRUE(other.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(Std(other.GetValue(QStringLiteral("selite"))), "vanha");
}

// The emoji lies outside the basic plane and is reported as the whole character. U+0080 is refused
// because byte 0x80 decodes to the euro sign, so no byte encodes back to U+0080.
INSTANTIATE_TEST_SUITE_P(
    Table, DobUnencodable,
    ::testing::Values(TRefusedCase{"greek", QStringLiteral("abc Ω"), "Ω"},
                      TRefusedCase{"emoji", QString::fromUtf8("x \xF0\x9F\x98\x80 y"),
                                   "\xF0\x9F\x98\x80"},
                      TRefusedCase{"c1_control", QString(QChar(0x80)), "\xC2\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

// Writing record 2 re-encodes the whole file, so the "Ω" in record 1 blocks the write even though
// the new record itself is encodable. The byte order mark and bytes stay, and record 2 is not
// present afterwards.
TEST_F(DobFormat, UnencodableTextReadFromAUtf8FileBlocksAWriteOfThatFile)
{
    // Read as UTF-8, "Ω" has no byte in Windows-1252: rewriting the file would lose it.
    const QByteArray bytes = "\xEF\xBB\xBF[1]\r\nselite=\xCE\xA9\r\n";
    Put(QStringLiteral("tapahtuma.pm3"), bytes);
    TEntryRecord e(Folder());
    e.CurrentKey = QStringLiteral("2");
    EXPECT_TRUE(ErrorOf([&] { e.WriteRecord(); }).startsWith(QStringLiteral("Merkkiä 'Ω'")));
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), bytes);
    EXPECT_FALSE(e.HasRecord(QStringLiteral("2")));
}

// The whole file is rewritten in Windows-1252: the byte order mark is dropped, "ä" becomes the
// single byte E4, and lines end in CRLF. Then the cached records must equal a fresh read of the
// new bytes.
TEST_F(DobFormat, Utf8FileIsWrittenBackAsWindows1252)
{
    Put(QStringLiteral("tapahtuma.pm3"), "\xEF\xBB\xBF[1]\nselite=P\xC3\xA4iv\xC3\xA4\n");
    TEntryRecord e(Folder());
    e.CurrentKey = QStringLiteral("2");
    e.WriteRecord();
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")),
              QByteArray(
                  "[1]\r\nselite=P\xE4iv\xE4\r\n\r\n[2]\r\ntili=\r\npvm=\r\narvo=\r\nselite=\r\n"));
    ExpectCacheMatchesDisk(QStringLiteral("tapahtuma.pm3"));
}

} // namespace
