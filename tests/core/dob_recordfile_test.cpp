// The in-memory record file: keys are found the same way whether the file stands in key
// order (binary search, no index) or not (index), before and after changes, and whatever
// order the lookups come in.
#include "core/recordfile.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

QByteArray FileOf(const QStringList& keys)
{
    QByteArray bytes;
    for (const QString& key : keys)
        bytes += "[" + key.toLatin1() + "]\r\nv=" + key.toLatin1() + "\r\n\r\n";
    return bytes;
}

QString ValueOf(const TRecordFile& file, const QString& key)
{
    const int slot = file.Find(key);
    if (slot < 0)
        return QStringLiteral("<none>");
    std::vector<QString> values;
    file.ReadValues(slot, {QStringLiteral("V")}, values);
    return values[0];
}

struct TLookupCase {
    const char* name;
    QStringList keys; // file order
};

class RecordFileLookup : public ::testing::TestWithParam<TLookupCase>
{
};

TEST_P(RecordFileLookup, EveryKeyIsFoundInAnyOrderAndAbsentOnesAreNot)
{
    TRecordFile file;
    file.Parse(FileOf(GetParam().keys));
    QStringList sorted = GetParam().keys;
    sorted.sort();
    EXPECT_EQ(file.SortedNames(), sorted);
    // forwards, backwards, and a case-folded spelling
    for (auto it = GetParam().keys.cbegin(); it != GetParam().keys.cend(); ++it)
        EXPECT_EQ(ValueOf(file, *it), *it);
    for (auto it = GetParam().keys.crbegin(); it != GetParam().keys.crend(); ++it)
        EXPECT_EQ(ValueOf(file, it->toLower()), *it);
    for (const char* absent : {"", "0", "00099", "zz", "A0"})
        EXPECT_EQ(ValueOf(file, QString::fromLatin1(absent)), QStringLiteral("<none>")) << absent;

    // Changes switch an ordered file to its index; lookups stay right.
    const QString moved = GetParam().keys.front();
    file.Erase(file.Find(moved));
    EXPECT_EQ(ValueOf(file, moved), QStringLiteral("<none>"));
    QByteArray section;
    QString bad;
    ASSERT_TRUE(TRecordFile::EncodeSection(moved, {QStringLiteral("v")}, {QStringLiteral("uusi")},
                                           section, bad));
    file.Append(moved, section);
    EXPECT_EQ(ValueOf(file, moved), QStringLiteral("uusi"));
    for (const QString& key : GetParam().keys.mid(1))
        EXPECT_EQ(ValueOf(file, key), key);
    EXPECT_EQ(file.NamesInFileOrder(), GetParam().keys.mid(1) + QStringList{moved});
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RecordFileLookup,
    ::testing::Values(TLookupCase{"rising", {"00001", "00002", "00010", "A1", "B2"}},
                      TLookupCase{"falling", {"B2", "A1", "00010", "00002", "00001"}},
                      TLookupCase{"one_out_of_order_at_the_end",
                                  {"00001", "00002", "00010", "00003"}},
                      TLookupCase{"single", {"7"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordFileChanges, RollbackRestoresTheFileAsItWas)
{
    TRecordFile file;
    const QByteArray bytes = FileOf({"1", "2", "3"});
    file.Parse(bytes);
    QByteArray section;
    QString bad;
    ASSERT_TRUE(TRecordFile::EncodeSection(QStringLiteral("2"), {QStringLiteral("v")},
                                           {QStringLiteral("x")}, section, bad));
    const int old = file.Find(QStringLiteral("2"));
    file.Erase(old);
    file.Append(QStringLiteral("2"), section);
    file.RemoveLast();
    file.Unerase(old);
    QByteArray out;
    std::vector<qsizetype> offsets;
    ASSERT_TRUE(file.Serialise(out, offsets, bad));
    QByteArray expected = bytes;
    expected.chop(2); // no blank line after the last section
    EXPECT_EQ(out, expected);
    EXPECT_EQ(ValueOf(file, QStringLiteral("2")), QStringLiteral("2"));
}

} // namespace
