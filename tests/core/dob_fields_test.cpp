// Field kinds and the current record of TDob: what SetValue stores, what GetValue shows,
// and what ReadRecord and WriteRecord do with the values.
#include "dob_fixture.h"

namespace
{

// One row of the kind table: the text handed to SetValue, the exact text expected after "v=" in
// the file, and what GetValue must return both before the write and after a fresh read.
struct TKindCase {
    FieldKind kind;
    const char* given;
    const char* stored; // what reaches the file
    const char* shown;  // what GetValue returns
};

class DobKinds : public DobFixture, public ::testing::WithParamInterface<TKindCase>
{
};

// Each row is checked in three places, and all three must agree: GetValue right after SetValue,
// the file bytes after WriteRecord, and GetValue after the cache is dropped and the file is read
// back.
TEST_P(DobKinds, SetValueNormalisesAndTheFileKeepsIt)
{
    const TKindCase c = GetParam();
    {
        // The writer is scoped to this block, so it is gone before the file bytes are compared and
        // the cache is dropped.
        TDob dob(Folder(), QStringLiteral("k.pm3"));
        dob.AddField(QStringLiteral("v"), c.kind);
        dob.CurrentKey = QStringLiteral("1");
        dob.SetValue(QStringLiteral("v"), QString::fromUtf8(c.given));
        EXPECT_EQ(Std(dob.GetValue(QStringLiteral("v"))), c.shown);
        dob.WriteRecord();
    }
    // With one field and key "1", the whole file is the header plus one line; for the Money row
    // "12.5" it is "[1]\r\nv=12,50\r\n".
    EXPECT_EQ(Get(QStringLiteral("k.pm3")), QByteArray("[1]\r\nv=") + c.stored + "\r\n");
    // DropAll empties the shared cache, so `back` has to parse the bytes on disk rather than reuse
    // the writer's values, which shows that the stored form converts back to the shown form.
    Cache().DropAll();
    TDob back(Folder(), QStringLiteral("k.pm3"));
    back.AddField(QStringLiteral("v"), c.kind);
    ASSERT_TRUE(back.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(Std(back.GetValue(QStringLiteral("v"))), c.shown);
}

// Money takes a comma or dot decimal, drops thousands dots ("1.234,50" becomes "1234,50"), and
// turns blank, non-numeric or negative input into "0,00". SignedMoney keeps one leading minus, but
// "-0" and "--5" give "0,00". Dates are stored as YYYYMMDD and shown without leading zeros.
// Impossible dates such as 31.4. or 29.2.2009, which is not a leap year, become empty. A Flag is
// "1" only for exactly "1" after trimming, so "11" gives "0".
INSTANTIATE_TEST_SUITE_P(
    Table, DobKinds,
    ::testing::Values(
        TKindCase{FieldKind::Money, "12,5", "12,50", "12,50"},
        TKindCase{FieldKind::Money, "12.5", "12,50", "12,50"},
        TKindCase{FieldKind::Money, "1.234,50", "1234,50", "1234,50"},
        TKindCase{FieldKind::Money, "", "0,00", "0,00"},
        TKindCase{FieldKind::Money, "   ", "0,00", "0,00"},
        TKindCase{FieldKind::Money, "abc", "0,00", "0,00"},
        TKindCase{FieldKind::Money, "-12,50", "0,00", "0,00"},
        // no loss of cents or exponent for large amounts
        TKindCase{FieldKind::Money, "12345678,91", "12345678,91", "12345678,91"},
        TKindCase{FieldKind::Money, "1234567890,12", "1234567890,12", "1234567890,12"},
        TKindCase{FieldKind::SignedMoney, "-123,45", "-123,45", "-123,45"},
        TKindCase{FieldKind::SignedMoney, " -12.5 ", "-12,50", "-12,50"},
        TKindCase{FieldKind::SignedMoney, "123,45", "123,45", "123,45"},
        TKindCase{FieldKind::SignedMoney, "-0", "0,00", "0,00"},
        TKindCase{FieldKind::SignedMoney, "-abc", "0,00", "0,00"},
        TKindCase{FieldKind::SignedMoney, "--5", "0,00", "0,00"},
        TKindCase{FieldKind::Date, "5.1.2008", "20080105", "5.1.2008"},
        TKindCase{FieldKind::Date, "05.01.2008", "20080105", "5.1.2008"},
        TKindCase{FieldKind::Date, "29.2.2008", "20080229", "29.2.2008"},
        TKindCase{FieldKind::Date, "31.4.2008", "", ""},
        TKindCase{FieldKind::Date, "29.2.2009", "", ""},
        TKindCase{FieldKind::Date, "eilen", "", ""}, TKindCase{FieldKind::Flag, " 1 ", "1", "1"},
        TKindCase{FieldKind::Flag, "yes", "0", "0"}, TKindCase{FieldKind::Flag, "", "0", "0"},
        TKindCase{FieldKind::Flag, "11", "0", "0"},
        TKindCase{FieldKind::Number, " 4000 ", "4000", "4000"},
        TKindCase{FieldKind::Text, "  Kirjat ja lehdet ", "Kirjat ja lehdet", "Kirjat ja lehdet"}));

using DobFields = DobFixture;

// A blank or all-space date leaves the earlier date in place, whereas a blank Money value becomes
// "0,00".
TEST_F(DobFields, BlankDateKeepsTheStoredDate)
{
    TEntryRecord e(Folder());
    e.SetValue(QStringLiteral("pvm"), QStringLiteral("5.1.2008"));
    // The failing blank is streamed between quotes, so the message shows which of the two it was.
    for (const char* blank : {"", "   "}) {
        e.SetValue(QStringLiteral("pvm"), QString::fromLatin1(blank));
        EXPECT_EQ(Std(e.GetValue(QStringLiteral("pvm"))), "5.1.2008") << '"' << blank << '"';
    }
}

// Names are trimmed when declared (" nimi " lists as "nimi") and matched without regard to case or
// surrounding blanks. SetValue on an undeclared name adds no field, and GetValue on it returns
// empty.
TEST_F(DobFields, FieldNamesIgnoreCaseAndBlanksUndeclaredNamesDoNothing)
{
    TDob dob(Folder(), QStringLiteral("n.pm3"));
    dob.AddField(QStringLiteral(" nimi "), FieldKind::Text);
    EXPECT_EQ(Std(dob.FieldName(0)), "nimi");
    dob.SetValue(QStringLiteral("NIMI "), QStringLiteral("Matti"));
    EXPECT_EQ(Std(dob.GetValue(QStringLiteral("Nimi"))), "Matti");
    dob.SetValue(QStringLiteral("osoite"), QStringLiteral("x"));
    EXPECT_TRUE(dob.GetValue(QStringLiteral("osoite")).isEmpty());
    EXPECT_EQ(dob.FieldCount(), 1);
}

// A failed ReadRecord still sets CurrentKey to the trimmed key that was asked for, but it keeps
// the field values of the last successful read.
TEST_F(DobFields, ReadRecordOfAMissingKeyKeepsTheValuesButTakesTheKey)
{
    Put(QStringLiteral("tapahtuma.pm3"),
        "[0001201]\r\ntili=4000\r\npvm=20080105\r\narvo=120,00\r\nselite=Kirjat\r\n");
    TEntryRecord e(Folder());
    // Blanks around the key are trimmed, so " 0001201 " finds record 0001201 and becomes the
    // current key.
    ASSERT_TRUE(e.ReadRecord(QStringLiteral(" 0001201 ")));
    EXPECT_EQ(Std(e.CurrentKey), "0001201");
    // This covers an absent key, an empty key and an all-space key; the last two trim to "" and
    // fail as well.
    for (const char* key : {"0009999", "", "   "}) {
        EXPECT_FALSE(e.ReadRecord(QString::fromLatin1(key))) << key;
        EXPECT_EQ(Std(e.CurrentKey), QString::fromLatin1(key).trimmed().toStdString());
        EXPECT_EQ(Std(e.GetValue(QStringLiteral("selite"))), "Kirjat");
        EXPECT_EQ(Std(e.GetValue(QStringLiteral("pvm"))), "5.1.2008");
    }
}

// Field lines match declared names without case and with blanks trimmed ("  Selite = Kirjat "
// gives "Kirjat"). Lines with undeclared names such as "muuta" are ignored, and declared fields
// the record lacks become empty.
TEST_F(DobFields, ReadRecordFillsMissingFieldsEmptyAndMatchesNamesWithoutCase)
{
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\nTILI=4000\r\n  Selite = Kirjat \r\nmuuta=x\r\n");
    TEntryRecord e(Folder());
    // Set before the read to show that ReadRecord empties a field the record lacks instead of
    // keeping the old value.
    e.SetValue(QStringLiteral("arvo"), QStringLiteral("5"));
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    EXPECT_EQ(Std(e.GetValue(QStringLiteral("tili"))), "4000");
    EXPECT_EQ(Std(e.GetValue(QStringLiteral("selite"))), "Kirjat");
    EXPECT_TRUE(e.GetValue(QStringLiteral("arvo")).isEmpty());
    EXPECT_TRUE(e.GetValue(QStringLiteral("pvm")).isEmpty());
}

// A record whose fields are all empty is still written with one line per field, in declaration
// order, and a second object counts it as present.
TEST_F(DobFields, AllEmptyRecordIsWrittenWholeAndStaysPresent)
{
    TEntryRecord e(Folder());
    e.CurrentKey = QStringLiteral("0000101");
    e.WriteRecord();
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")),
              QByteArray("[0000101]\r\ntili=\r\npvm=\r\narvo=\r\nselite=\r\n"));
    TEntryRecord other(Folder());
    EXPECT_TRUE(other.HasRecord(QStringLiteral("0000101")));
    EXPECT_TRUE(other.ReadRecord(QStringLiteral("0000101")));
}

// The section is replaced with exactly the declared fields: the undeclared "vanha" line is
// dropped, and the fields emptied by ClearValues are written empty instead of being kept from
// disk.
TEST_F(DobFields, WriteRecordReplacesTheWholeRecordNeverMerges)
{
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\ntili=4000\r\nvanha=jaa\r\nselite=Kirjat\r\n");
    TEntryRecord e(Folder());
    ASSERT_TRUE(e.ReadRecord(QStringLiteral("1")));
    e.ClearValues();
    e.SetValue(QStringLiteral("tili"), QStringLiteral("3000"));
    e.WriteRecord();
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")),
              QByteArray("[1]\r\ntili=3000\r\npvm=\r\narvo=\r\nselite=\r\n"));
}

TEST_F(DobFields, ClearValuesEmptiesEveryField)
{
    TEntryRecord e(Folder());
    e.SetValue(QStringLiteral("tili"), QStringLiteral("1"));
    e.SetValue(QStringLiteral("arvo"), QStringLiteral("1"));
    e.ClearValues();
    // The loop goes through FieldCount and FieldName, so every declared field is checked, not only
    // the two that were set.
    for (int i = 0; i < e.FieldCount(); ++i)
        EXPECT_TRUE(e.GetValue(e.FieldName(i)).isEmpty()) << Std(e.FieldName(i));
}

// Keys that are empty after trimming, or that hold a bracket or a line break, make WriteRecord
// throw an error starting "Tietueen avain".
TEST_F(DobFields, KeysThatCouldNotBeReadBackAreRefusedBeforeWriting)
{
    Put(QStringLiteral("tapahtuma.pm3"), "[1]\r\ntili=1\r\n");
    const QByteArray before = Get(QStringLiteral("tapahtuma.pm3"));
    for (const char* key : {"", "  ", "a]b", "[x", "a\nb"}) {
        TEntryRecord e(Folder());
        e.CurrentKey = QString::fromLatin1(key);
        EXPECT_TRUE(ErrorOf([&] { e.WriteRecord(); }).startsWith(QStringLiteral("Tietueen avain")))
            << key;
    }
    // Compared once after all five attempts, so none of them may have changed the file.
    EXPECT_EQ(Get(QStringLiteral("tapahtuma.pm3")), before);
}

} // namespace
