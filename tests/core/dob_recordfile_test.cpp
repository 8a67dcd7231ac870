// The in-memory record file: keys are found the same way whether the file stands in key
// order (binary search, no index) or not (index), before and after changes, and whatever
// order the lookups come in.
#include "core/apufunktiot.h"
#include "core/recordfile.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <random>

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

    // A rewritten key leaves the sorted run for the index; lookups stay right.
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

// The decoded table must read exactly as a fresh decode of each live section would, through
// every kind of change: appends, erases, rollbacks, a write that drops erased slots, and a
// file that merges a repeated section, quotes a value and holds a section without fields.
TEST(RecordFileDecodedTable, ReadsAsAFreshDecodeThroughEveryChange)
{
    const auto names = std::make_shared<const std::vector<QString>>(
        std::vector<QString>{QStringLiteral("TILI"), QStringLiteral("SELITE")});
    const auto check = [&names](const TRecordFile& file, const char* step) {
        for (const QString& key : file.NamesInFileOrder()) {
            const int slot = file.Find(key);
            if (!file.HasFields(slot)) {
                EXPECT_EQ(file.DecodedRow(slot, names.get()), nullptr)
                    << step << " " << key.toStdString();
                continue;
            }
            std::vector<QString> fresh;
            file.ReadValues(slot, *names, fresh);
            const QString* row = file.DecodedRow(slot, names.get());
            ASSERT_NE(row, nullptr) << step << " " << key.toStdString();
            EXPECT_EQ(QStringList(row, row + 2), QStringList(fresh.begin(), fresh.end()))
                << step << " " << key.toStdString();
        }
    };
    TRecordFile file;
    QByteArray bytes = "[a]\r\ntili=100\r\nselite=\"lainattu\"\r\n\r\n[tyhja]\r\n\r\n"
                       "[b]\r\ntili=100\r\n\r\n[A]\r\nselite=yhdistetty\r\n";
    for (int i = 0; i < 100; ++i)
        bytes += "\r\n[k" + QByteArray::number(i) + "]\r\ntili=" + QByteArray::number(i % 3) +
                 "\r\nselite=rivi " + QByteArray::number(i) + "\r\n";
    file.Parse(bytes);
    file.DecodeAll(names);
    check(file, "parsed");
    // Another list of names has no table.
    const std::vector<QString> other{QStringLiteral("TILI"), QStringLiteral("SELITE")};
    EXPECT_EQ(file.DecodedRow(file.Find(QStringLiteral("a")), &other), nullptr);

    const auto encode = [](const QString& key, const QString& tili) {
        QByteArray section;
        QString bad;
        TRecordFile::EncodeSection(key, {QStringLiteral("tili"), QStringLiteral("selite")},
                                   {tili, QStringLiteral("uusi ") + key}, section, bad);
        return section;
    };
    const int b = file.Find(QStringLiteral("b"));
    file.Erase(b);
    file.Append(QStringLiteral("b"), encode(QStringLiteral("b"), QStringLiteral("200")));
    check(file, "replaced");
    file.RemoveLast();
    file.Unerase(b);
    check(file, "rolled back");
    EXPECT_EQ(file.DecodedRow(b, names.get())[0], QStringLiteral("100"));

    // Enough erased slots that a write drops them: the rows follow their sections.
    for (int i = 0; i < 90; ++i)
        file.Erase(file.Find(QStringLiteral("k") + QString::number(i)));
    file.Append(QStringLiteral("k5"), encode(QStringLiteral("k5"), QStringLiteral("5")));
    QByteArray out;
    std::vector<qsizetype> offsets;
    QString bad;
    ASSERT_TRUE(file.Serialise(out, offsets, bad));
    file.Rebase(out, offsets);
    check(file, "written");
    EXPECT_EQ(file.DecodedRow(file.Find(QStringLiteral("k5")), names.get())[1],
              QStringLiteral("uusi k5"));

    file.Parse(bytes);
    EXPECT_EQ(file.DecodedRow(0, names.get()), nullptr); // a new content drops the table
}

// Reading into reused buffers must give exactly what ReadValues gives, whatever the value
// holds and whatever the buffer held before, in Windows-1252 files and in UTF-8 ones.
TEST(RecordFileBufferedRead, ReadsAsReadValuesWhateverTheBufferHeld)
{
    const std::vector<QString> names{QStringLiteral("A"), QStringLiteral("B"),
                                     QStringLiteral("C")};
    const QByteArray longValue(3000, 'x');
    const QByteArray body = "[1]\r\na=100\r\nb=  'lainattu '  \r\nc=\"\r\n\r\n"
                            "[2]\r\nb=\"\"\r\n\r\n"
                            "[3]\r\na=\xC4\xE4ni\r\nb=\xA0v\xA0\r\nc='x\"\r\n\r\n"
                            "[4]\r\na=" + longValue + "\r\nb=\"" + longValue + "\"\r\n\r\n"
                            "[5]\r\nA=ensin\r\na=toinen\r\nc=  \r\n";
    QByteArray utf8 = "\xEF\xBB\xBF" + QString::fromLatin1(body).toUtf8();
    for (const QByteArray& bytes : {body, utf8}) {
        TRecordFile file;
        file.Parse(bytes);
        std::vector<QString> buffers;
        QString kept; // a copy held by the caller must not change
        for (int round = 0; round < 2; ++round) {
            for (int slot = 0; slot < 5; ++slot) {
                std::vector<QString> expected;
                file.ReadValues(slot, names, expected);
                file.ReadValuesInto(slot, names, buffers);
                EXPECT_EQ(QStringList(buffers.begin(), buffers.end()),
                          QStringList(expected.begin(), expected.end()))
                    << "slot " << slot << (bytes.startsWith("\xEF") ? " utf8" : " cp1252");
                if (slot == 0 && round == 0)
                    kept = buffers[0];
            }
        }
        EXPECT_EQ(kept, QStringLiteral("100"));
    }
}

} // namespace

// Keys in a sorted run are found by search and the rest by the index: through a long mix of
// new keys, rewrites (a voucher saved again), erases, undone changes and writes that drop
// erased slots, every key reads as a plain map of the same changes says, and the key
// listing is that map's order.
TEST(RecordFileChanges, RunAndIndexFollowEveryChangeAsAMapWould)
{
    for (const QStringList& start :
         {QStringList{"00001", "00002", "00005", "00009"}, QStringList{"00009", "00005", "00001"},
          QStringList{"00001", "00003", "00002"}, QStringList{}}) {
        SCOPED_TRACE(start.join(QLatin1Char(',')).toStdString());
        TRecordFile file;
        file.Parse(FileOf(start));
        std::map<QString, QString> model; // by the key folded a-z
        for (const QString& key : start)
            model[key.toUpper()] = key;
        std::mt19937 random(42);
        const auto keyOf = [&] {
            const int n = int(random() % 24) + 1;
            const QString key = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
            return random() % 5 == 0 ? key + QStringLiteral("b") : key;
        };
        for (int step = 0; step < 400; ++step) {
            const QString key = keyOf();
            const QString value = QStringLiteral("v%1").arg(step);
            QByteArray section;
            QString bad;
            ASSERT_TRUE(
                TRecordFile::EncodeSection(key, {QStringLiteral("v")}, {value}, section, bad));
            const int old = file.Find(key);
            ASSERT_EQ(old >= 0, model.count(key.toUpper()) > 0) << step;
            switch (random() % 4) {
            case 0: // written, as a save does: the old section goes, the new one is appended
            case 1:
                if (old >= 0)
                    file.Erase(old);
                file.Append(key, section);
                model[key.toUpper()] = value;
                break;
            case 2: // erased
                if (old >= 0)
                    file.Erase(old);
                model.erase(key.toUpper());
                break;
            default: // written and undone, as a refused write is
                if (old >= 0)
                    file.Erase(old);
                file.Append(key, section);
                file.RemoveLast();
                if (old >= 0)
                    file.Unerase(old);
                break;
            }
            if (step % 97 == 96) {
                QByteArray out;
                std::vector<qsizetype> offsets;
                ASSERT_TRUE(file.Serialise(out, offsets, bad));
                file.Rebase(out, offsets);
            }
            for (int n = 0; n <= 25; ++n) {
                for (const QString& probe :
                     {QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')),
                      QStringLiteral("%1B").arg(n, 5, 10, QLatin1Char('0'))}) {
                    const auto it = model.find(probe);
                    ASSERT_EQ(ValueOf(file, probe.toLower()),
                              it == model.end() ? QStringLiteral("<none>") : it->second)
                        << step << " " << probe.toStdString();
                }
            }
            QStringList listed;
            for (const auto& [folded, stored] : model)
                listed.append(folded);
            ASSERT_EQ(QStringList(file.SortedNames()).join(QLatin1Char(',')).toUpper(),
                      listed.join(QLatin1Char(',')))
                << step;
            // One voucher's keys: "00007" to "0000799" holds "00007" but not "00007B".
            const QString voucher = QStringLiteral("%1").arg(step % 25, 5, 10, QLatin1Char('0'));
            const QString lastRow = voucher + QStringLiteral("99");
            QStringList between;
            for (const QString& folded : listed) {
                if (CompareTextAZ(folded, voucher) >= 0 && CompareTextAZ(folded, lastRow) <= 0)
                    between.append(folded);
            }
            ASSERT_EQ(file.NamesBetween(voucher, lastRow).join(QLatin1Char(',')).toUpper(),
                      between.join(QLatin1Char(',')))
                << step;
        }
    }
}
