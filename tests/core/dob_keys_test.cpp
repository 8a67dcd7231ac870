// Key listings and the walk over them: text order vs numeric order, the empty entries of
// numeric twins, sections without fields, and the walk's stop rule.
#include "dob_fixture.h"

namespace
{

// One table row: the file's bytes, the list LoadKeys must leave in Keys and the list
// LoadNumericKeys must leave there; each loader's return value is checked against its list's size.
struct TOrderCase {
    const char* name;
    QByteArray file;
    QStringList textOrder;
    QStringList numericOrder;
};

class DobKeyOrder : public DobFixture, public ::testing::WithParamInterface<TOrderCase>
{
};

// Both loaders refill the same Keys on one object, and KeyCount follows the last load, so in the
// twins row it counts the empty entry too (2, not 1).
TEST_P(DobKeyOrder, LoadKeysIsTextOrderLoadNumericKeysIsNumberOrder)
{
    const TOrderCase& c = GetParam();
    Put(QStringLiteral("k.pm3"), c.file);
    TDob dob(Folder(), QStringLiteral("k.pm3"));
    EXPECT_EQ(dob.LoadKeys(), c.textOrder.size());
    EXPECT_EQ(dob.Keys, c.textOrder);
    EXPECT_EQ(dob.LoadNumericKeys(), c.numericOrder.size());
    EXPECT_EQ(dob.Keys, c.numericOrder);
    EXPECT_EQ(dob.KeyCount(), c.numericOrder.size());
}

// The accounts row shows why two orders exist: text order puts "1000" before "900" because '1'
// sorts before '9', while numeric order reverses them.
INSTANTIATE_TEST_SUITE_P(
    Table, DobKeyOrder,
    ::testing::Values(
        TOrderCase{"padded",
                   "[00002]\r\na=1\r\n[00010]\r\na=1\r\n[00001]\r\na=1\r\n",
                   {"00001", "00002", "00010"},
                   {"1", "2", "10"}},
        TOrderCase{
            "accounts", "[900]\r\na=1\r\n[1000]\r\na=1\r\n", {"1000", "900"}, {"900", "1000"}},
        // two names of one number: the count stays, the second entry is empty
        TOrderCase{"twins", "[07]\r\na=1\r\n[7]\r\na=2\r\n", {"07", "7"}, {"7", ""}},
        // one name twice is one section; letter case does not make a new one
        TOrderCase{
            "duplicates", "[5]\r\na=1\r\n[3]\r\na=1\r\n[5]\r\nb=2\r\n", {"3", "5"}, {"3", "5"}},
        TOrderCase{"empty file", "", {}, {}}, TOrderCase{"no sections", "a=1\r\n\r\n", {}, {}}),
    [](const auto& info) {
        // gtest parameter names allow only letters, digits and underscores, so "empty file"
        // becomes "empty_file".
        QString n = QString::fromLatin1(info.param.name);
        return n.replace(QLatin1Char(' '), QLatin1Char('_')).toStdString();
    });

using DobKeys = DobFixture;

TEST_F(DobKeys, TextOrderFoldsOnlyAToZAndDropsCaseTwins)
{
    // Of "A" and "a", only the first in the file is listed; the byte outside A-Z is not folded and
    // sorts after "Z".
    Put(QStringLiteral("k.pm3"),
        "[b]\r\na=1\r\n[A]\r\na=1\r\n[a]\r\na=2\r\n[\xE4]\r\na=1\r\n[Z]\r\na=1\r\n");
    TDob dob(Folder(), QStringLiteral("k.pm3"));
    EXPECT_EQ(dob.LoadKeys(), 4);
    EXPECT_EQ(dob.Keys, (QStringList{"A", "b", "Z", QStringLiteral("ä")}));
}

TEST_F(DobKeys, NonNumericNameFailsTheNumericListingButNotTheTextListing)
{
    Put(QStringLiteral("k.pm3"), "[1]\r\na=1\r\n[abc]\r\na=1\r\n");
    TDob dob(Folder(), QStringLiteral("k.pm3"));
    // The numeric listing fails with this message on the first non-numeric name, while the text
    // listing still takes that name afterwards.
    EXPECT_EQ(Std(ErrorOf([&] { dob.LoadNumericKeys(); })), "'abc' is not a valid integer value");
    EXPECT_EQ(dob.LoadKeys(), 2);
    EXPECT_TRUE(dob.Keys.contains(QStringLiteral("abc")));
}

TEST_F(DobKeys, SectionWithoutFieldLinesIsListedButNotPresentAndStopsTheWalk)
{
    // Section 5 holds only a blank line and a line without '=', so it has a name but no fields.
    Put(QStringLiteral("k.pm3"), "[4]\r\na=1\r\n[5]\r\n\r\nno equals sign\r\n[6]\r\na=3\r\n");
    TDob dob(Folder(), QStringLiteral("k.pm3"));
    dob.AddField(QStringLiteral("a"), FieldKind::Text);
    ASSERT_EQ(dob.LoadKeys(), 3);
    EXPECT_FALSE(dob.HasRecord(QStringLiteral("5")));
    EXPECT_FALSE(dob.ReadRecord(QStringLiteral("5")));
    EXPECT_TRUE(dob.HasRecord(QStringLiteral("6")));

    QStringList visited;
    // Next returns false at the first listed key it cannot read, so the walk ends at "5" and "6"
    // is never visited although it is present.
    if (dob.First()) {
        while (dob.Next())
            visited.append(dob.CurrentKey);
    }
    EXPECT_EQ(visited, QStringList{"4"});
}

TEST_F(DobKeys, WalkVisitsEveryRecordOnceAndNumericTwinsOnlyOnce)
{
    Put(QStringLiteral("k.pm3"), "[07]\r\na=x\r\n[7]\r\na=y\r\n[10]\r\na=z\r\n");
    TDob dob(Folder(), QStringLiteral("k.pm3"));
    dob.AddField(QStringLiteral("a"), FieldKind::Text);
    dob.LoadNumericKeys();
    QStringList visited;
    ASSERT_TRUE(dob.First());
    // The twins' empty entry is passed over without ending the walk, and key "7" reads the section
    // spelt "7" (a=y), not the one spelt "07".
    while (dob.Next())
        visited.append(dob.CurrentKey + QLatin1Char('=') + dob.GetValue(QStringLiteral("a")));
    EXPECT_EQ(visited, (QStringList{"7=y", "10=z"}));
}

TEST_F(DobKeys, FirstFailsOnNoKeysAndOnAnUnreadableFirstKey)
{
    TDob dob(Folder(), QStringLiteral("missing.pm3"));
    EXPECT_EQ(dob.LoadKeys(), 0);
    EXPECT_FALSE(dob.First());
    EXPECT_FALSE(dob.Next());
    // A header with no field lines is listed, but First fails because its first key cannot be
    // read.
    Put(QStringLiteral("k.pm3"), "[1]\r\n");
    TDob empty(Folder(), QStringLiteral("k.pm3"));
    empty.LoadKeys();
    EXPECT_FALSE(empty.First());
}

TEST_F(DobKeys, ScanSectionNamesTellsAMissingFileFromAnEmptyOne)
{
    TDob missing(Folder(), QStringLiteral("none.pm3"));
    // The list starts filled to show that a scan appends to it and that a missing file leaves it
    // unchanged.
    QStringList names{"kept"};
    EXPECT_FALSE(missing.ScanSectionNames(names));
    EXPECT_EQ(names, QStringList{"kept"});

    // The "x=1" line before any header gives no name; spaces and extra brackets around a name are
    // dropped.
    Put(QStringLiteral("k.pm3"), "x=1\r\n[ b ]\r\n[a]]\r\n[[c]\r\n");
    TDob dob(Folder(), QStringLiteral("k.pm3"));
    EXPECT_TRUE(dob.ScanSectionNames(names));
    EXPECT_EQ(names, (QStringList{"kept", "b", "a", "c"})); // file order, brackets removed
}

} // namespace
