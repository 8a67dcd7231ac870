// The report entry collection on small ledger folders written byte for byte.
#include "core/levykirjat.h"
#include "core/pm3error.h"
#include "core/recordfilecache.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "qtprint.h"
#include "reports/keruuapu.h"
#include "reports/ryhmaviennit.h"
#include "reports/tapahtumat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// This becomes a folder name under Root, so every entry file path in these tests holds non-ASCII
// letters.
const QString kPractitioner = QStringLiteral("Toiminimi Ääkkönen");
// Serves as the fiscal year, as the calendar year of the month filter in Collect, and as the name
// of the year folder.
constexpr int kYear = 2025;

// Records as the program writes them: Windows-1252, CR LF.
void WriteRecords(const QString& path, const QStringList& lines)
{
    // The entry file sits two folders below Root, under the practitioner and then the year. A
    // fresh temporary directory lacks both folders, so they are made before the file is opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each line, the last one too, ends in CR LF. An empty list still writes one CR LF, which
    // gives a file with a single blank line. toLatin1 keeps letters such as ä as single bytes.
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}

// Builds one section: the bracketed key, four key=value fields, and an empty line that separates
// it from the next section. Date and amount go in as given, so tests can pass empty or unreadable
// text.
QStringList Entry(const QString& key, const QString& account, const QString& date,
                  const QString& amount, const QString& description)
{
    return {QStringLiteral("[%1]").arg(key),         QStringLiteral("tili=") + account,
            QStringLiteral("pvm=") + date,           QStringLiteral("arvo=") + amount,
            QStringLiteral("selite=") + description, QString()};
}

// Gives every test a fresh data root with a group file and an account chart. Each test writes its
// own entry file.
class Kokoelma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Ends in a slash because file names are appended to it directly.
        Root = m_dir.path() + QStringLiteral("/pm3data/");
        // The three group sort keys differ in letter case (B10, a20, C30). Group A1 has a key that
        // is not a number.
        WriteRecords(Root + QStringLiteral("tiliryhma.pm3"),
                     {"[1]", "nimi=Liikevaihto", "laji=0", "lajittelu=B10", "tulos=", "", "[5]",
                      "nimi=Kulut", "laji=1", "lajittelu=a20", "tulos=", "", "[A1]",
                      "nimi=Tarvikeostot", "laji=2", "lajittelu=C30", "tulos="});
        // Account 4000 points to group 77, which the group file lacks. Accounts 9999 and 7777,
        // used by entries later, are not in the chart at all.
        WriteRecords(Root + QStringLiteral("Tilikartta.pm3"),
                     {"[3000]", "ryhma=1",  "nimi=Myynti",     "selite=", "prosentti=0", "",
                      "[4000]", "ryhma=77", "nimi=Ostot",      "selite=", "prosentti=0", "",
                      "[5000]", "ryhma=5",  "nimi=Vuokra",     "selite=", "prosentti=0", "",
                      "[6000]", "ryhma=A1", "nimi=Tarvikkeet", "selite=", "prosentti=0"});
    }

    QString EntryFile() const
    {
        return Root + kPractitioner + QStringLiteral("/%1/tapahtuma.pm3").arg(kYear);
    }

    // Six entries, not in key order in the file. In key order they are counted:
    // 0000101 (1), 0000102 (2), 0000201 (3), 0000301 (4), 0001201 (5), 0001202 (6).
    void WriteBooks()
    {
        QStringList lines;
        lines += Entry("0001202", "3000", "20250115", "200,00", "Myynti kaksi");
        lines += Entry("0000101", "5000", "20250301", "50,00", "Vuokra maaliskuu");
        lines += Entry("0001201", "3000", "20250115", "100,00", "Myynti yksi");
        // Account 9999 is missing from the chart, but the entry is still collected.
        lines += Entry("0000102", "9999", "20250301", "10,00", "Poistettu tili");
        // The empty amount text must read as 0, not as an error.
        lines += Entry("0000201", "4000", "20250210", "", "Ostot ilman arvoa");
        lines += Entry("0000301", "6000", "20250105", "1234,50", "Tarvikkeita");
        WriteRecords(EntryFile(), lines);
    }

    // Runs the collection on channel 0, with kYear as both the fiscal and the calendar year. Month
    // defaults to all months and progress to none.
    TTapahtumat Collect(int order, int month = TTapahtumat::AllMonths,
                        const TReportProgress& progress = {})
    {
        return TTapahtumat(TLevykirjat(Root), kPractitioner, kYear, kYear, month, order, 0,
                           progress);
    }

    static QStringList Descriptions(const TTapahtumat& c)
    {
        QStringList result;
        // Gives descriptions in EntryList order, which is the sorted order of the collection.
        for (const auto& e : c.EntryList)
            result << e.Rec.Description;
        return result;
    }

    static const TTaprec* Find(const TTapahtumat& c, const QString& description)
    {
        // Returns the first match. The descriptions in WriteBooks are unique, so one entry is
        // found. The pointer is valid only while c lives.
        for (const auto& e : c.EntryList)
            if (e.Rec.Description == description)
                return &e.Rec;
        return nullptr;
    }

    QString Root;

private:
    // Destroying the fixture deletes the directory and every file written into it.
    QTemporaryDir m_dir;
};

TEST_F(Kokoelma, EmptyEntryFileGivesNoEntriesAndOneProgressCallWithZero)
{
    // Runs once with no entry file and once with a file of one blank line; both runs must give the
    // same result.
    for (const bool fileExists : {false, true}) {
        SCOPED_TRACE(fileExists);
        if (fileExists)
            WriteRecords(EntryFile(), {});
        std::vector<std::pair<int, int>> calls;
        const TTapahtumat c =
            TTapahtumat(TLevykirjat(Root), kPractitioner, kYear, kYear, TTapahtumat::AllMonths,
                        ByDateAndVoucher, 4, [&](int channel, int count, const QString& text) {
                            calls.push_back({channel, count});
                            EXPECT_TRUE(text.isEmpty());
                        });
        EXPECT_EQ(c.Count(), 0);
        // Exactly one call, announcing a total of 0, and no step calls after it.
        EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{4, 0}}));
        EXPECT_EQ(c.Channel, 4);
        EXPECT_EQ(c.FiscalYear, kYear);
        EXPECT_EQ(c.Practitioner, kPractitioner);
    }
}

TEST_F(Kokoelma, ProgressGivesTheCountThenOneStepPerEntry)
{
    WriteBooks();
    std::vector<int> counts;
    const TTapahtumat c = Collect(ByDateAndVoucher, 1, [&](int channel, int count, const QString&) {
        EXPECT_EQ(channel, 0);
        counts.push_back(count);
    });
    // Entries of other months are stepped over too: the bar runs over the whole file.
    EXPECT_EQ(counts, (std::vector<int>{6, 0, 0, 0, 0, 0, 0}));
    // Only the January entries 0000301, 0001201 and 0001202 are kept, even though all six entries
    // were stepped.
    EXPECT_EQ(c.Count(), 3);
}

struct TKenttaTapaus {
    const char* description;
    int account, group, kind;
    const char* accountTitle;
    const char* groupTitle;
    const char* groupOrder;
    const char* date;
    int yearMonth;
    const char* voucherKey;
    const char* amountText;
    // EXPECT_EQ compares Extended exactly, so 1234.5L must be the exact value read from "1234,50".
    Extended amount;
};

TEST_F(Kokoelma, FieldsOfEachEntryWithTheFallbacksForMissingAccountsAndGroups)
{
    WriteBooks();
    // Without a month filter all six entries are kept, including those whose account or group is
    // missing.
    const TTapahtumat c = Collect(ByAccountAndKey);
    ASSERT_EQ(c.Count(), 6);
    // The expected values trace the derivations. VoucherKey is the first five characters of the
    // key ("0001202" gives "00012"). EntryDate drops leading zeros ("20250105" gives "5.1.2025").
    // YearMonth is year times 100 plus month. An empty amount text gives 0. Group A1 is no number,
    // so Group is -1 even though its kind, title and sort key are found.
    const TKenttaTapaus cases[] = {
        {"Myynti kaksi", 3000, 1, 0, "Myynti", "Liikevaihto", "B10", "15.1.2025", 202501, "00012",
         "200,00", 200},
        {"Tarvikkeita", 6000, -1, 2, "Tarvikkeet", "Tarvikeostot", "C30", "5.1.2025", 202501,
         "00003", "1234,50", 1234.5L},
        // The group of account 4000 is missing.
        {"Ostot ilman arvoa", 4000, -1, -1, "", "PUUTTUVA TILIRYHMÄ!", "XXX", "10.2.2025", 202502,
         "00002", "", 0},
        // Account 9999 is missing; read right after account 5000, whose group must not leak.
        {"Poistettu tili", 9999, -1, -1, "", "PUUTTUVA TILIRYHMÄ!", "XXX", "1.3.2025", 202503,
         "00001", "10,00", 10},
    };
    for (const TKenttaTapaus& e : cases) {
        SCOPED_TRACE(e.description);
        // The literals in the table are UTF-8, so they are decoded before they are compared with
        // the QStrings read from the file.
        const TTaprec* rec = Find(c, QString::fromUtf8(e.description));
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->Account, e.account);
        EXPECT_EQ(rec->Group, e.group);
        EXPECT_EQ(rec->Kind, e.kind);
        EXPECT_EQ(rec->AccountTitle, QString::fromUtf8(e.accountTitle));
        EXPECT_EQ(rec->GroupTitle, QString::fromUtf8(e.groupTitle));
        EXPECT_EQ(rec->GroupOrder, QString::fromUtf8(e.groupOrder));
        EXPECT_EQ(rec->EntryDate, QString::fromUtf8(e.date));
        EXPECT_EQ(rec->YearMonth, e.yearMonth);
        EXPECT_EQ(rec->VoucherKey, QString::fromUtf8(e.voucherKey));
        EXPECT_EQ(rec->AmountText, QString::fromUtf8(e.amountText));
        EXPECT_EQ(rec->Amount, e.amount);
    }
}

struct TAvainTapaus {
    int order;
    const char* key;
};

class KokoelmaAvain : public Kokoelma, public ::testing::WithParamInterface<TAvainTapaus>
{
};

// The key of the second row of voucher 12 (account 3000, 15.1.2025, counter 6).
TEST_P(KokoelmaAvain, KeyOfVoucher12Row2)
{
    WriteBooks();
    // Runs with the sort order of this instance. Only the key of one entry is checked.
    const TTapahtumat c = Collect(GetParam().order);
    const auto it = std::find_if(c.EntryList.begin(), c.EntryList.end(), [](const auto& e) {
        return e.Rec.Description == QStringLiteral("Myynti kaksi");
    });
    ASSERT_NE(it, c.EntryList.end());
    EXPECT_EQ(it->Key, QString::fromLatin1(GetParam().key));
}

// How to read the expected keys: the account is padded to six digits (003000). The whole entry key
// is 0001202, and its first five characters, 00012, are the voucher. The date reads 20250115 and
// the month 202501. The group is padded to 000001 and kind 0 to 000000. The sort key B10 stands as
// it is. Every key ends in the six-digit counter 000006.
INSTANTIATE_TEST_SUITE_P(KaikkiJarjestykset, KokoelmaAvain,
                         ::testing::Values(TAvainTapaus{ByAccountAndKey, "0030000001202000006"},
                                           TAvainTapaus{ByAccountAndMonth, "003000202501000006"},
                                           TAvainTapaus{ByMonthAndAccount, "202501003000000006"},
                                           TAvainTapaus{ByVoucherAndDate, "0001220250115000006"},
                                           TAvainTapaus{ByDateAndVoucher, "2025011500012000006"},
                                           TAvainTapaus{ByGroupOrder, "B10000006"},
                                           TAvainTapaus{ByMonthAndKind, "202501000000000006"},
                                           TAvainTapaus{ByAccountAndDate, "00300020250115000006"},
                                           TAvainTapaus{ByGroupAndAccount, "000001003000000006"}));

struct TJarjestysTapaus {
    int order;
    QStringList descriptions;
};

class KokoelmaJarjestys : public Kokoelma, public ::testing::WithParamInterface<TJarjestysTapaus>
{
};

TEST_P(KokoelmaJarjestys, EntriesComeInKeyOrderWithFileOrderAsTieBreak)
{
    WriteBooks();
    // Equal key prefixes fall back to the counter. For example, under ByDateAndVoucher the two
    // entries of 1.3.2025 share "2025030100001", so counter 1 (Vuokra maaliskuu) comes before
    // counter 2 (Poistettu tili).
    EXPECT_EQ(Descriptions(Collect(GetParam().order)), GetParam().descriptions);
}

// Under ByGroupOrder both entries with a missing group get XXX. They then come in counter order: 2
// (0000102) before 3 (0000201).
INSTANTIATE_TEST_SUITE_P(
    Jarjestykset, KokoelmaJarjestys,
    ::testing::Values(
        // One account, one date: voucher and row order, though the file holds row 2 first.
        TJarjestysTapaus{ByAccountAndDate,
                         {"Myynti yksi", "Myynti kaksi", "Ostot ilman arvoa", "Vuokra maaliskuu",
                          "Tarvikkeita", "Poistettu tili"}},
        TJarjestysTapaus{ByDateAndVoucher,
                         {"Tarvikkeita", "Myynti yksi", "Myynti kaksi", "Ostot ilman arvoa",
                          "Vuokra maaliskuu", "Poistettu tili"}},
        // Sort keys compare without regard to case: "a20" before "B10".
        TJarjestysTapaus{ByGroupOrder,
                         {"Vuokra maaliskuu", "Myynti yksi", "Myynti kaksi", "Tarvikkeita",
                          "Poistettu tili", "Ostot ilman arvoa"}},
        // Missing groups and accounts and a group key that is no number (-1) come first.
        TJarjestysTapaus{ByGroupAndAccount,
                         {"Ostot ilman arvoa", "Tarvikkeita", "Poistettu tili", "Myynti yksi",
                          "Myynti kaksi", "Vuokra maaliskuu"}}));

TEST_F(Kokoelma, MonthFilterKeepsThatMonthAndCountsOnlyKeptEntries)
{
    WriteBooks();
    // January keeps 0000301, 0001201 and 0001202.
    const TTapahtumat january = Collect(ByAccountAndKey, 1);
    ASSERT_EQ(january.Count(), 3);
    // Counters number only the kept entries, in entry-key order: 0000301 gets 1, 0001201 gets 2
    // and 0001202 gets 3, against 4, 5 and 6 in the full run. The sort still puts account 3000
    // before 6000.
    EXPECT_EQ(january.EntryList[0].Key, QStringLiteral("0030000001201000002"));
    EXPECT_EQ(january.EntryList[1].Key, QStringLiteral("0030000001202000003"));
    EXPECT_EQ(january.EntryList[2].Key, QStringLiteral("0060000000301000001"));

    const TTapahtumat march = Collect(ByDateAndVoucher, 3);
    ASSERT_EQ(march.Count(), 2);
    // The March entries 0000101 and 0000102 get counters 1 and 2. The missing account 9999 does
    // not drop 0000102.
    EXPECT_EQ(march.EntryList[0].Key, QStringLiteral("2025030100001000001"));
    EXPECT_EQ(march.EntryList[1].Key, QStringLiteral("2025030100001000002"));

    // No entry is dated in April.
    EXPECT_EQ(Collect(ByDateAndVoucher, 4).Count(), 0);
    // The filter's year is the calendar year, not the fiscal year's.
    EXPECT_EQ(
        TTapahtumat(TLevykirjat(Root), kPractitioner, kYear, 2024, 1, ByDateAndVoucher, 0).Count(),
        0);
}

// With the year open the collection reads what the year decoded; a save since then is in it
// exactly as a fresh read of the files gives it.
TEST_F(Kokoelma, OpenYearIsCollectedAsItsFilesHoldItAfterASave)
{
    WriteBooks();
    // The cache is reached through a process-wide Instance. Emptying it before the year is opened
    // makes the year start from the files just written.
    TRecordFileCache::Instance().DropAll();
    // Stays open for the rest of the test, so every collection below runs while the year is open.
    TTositteet year(Root, kYear, kPractitioner);
    const QStringList before = Descriptions(Collect(ByDateAndVoucher));
    TTosite voucher(Root, kYear, kPractitioner);
    // Voucher 12 holds entries 0001201 and 0001202.
    voucher.LoadVoucher(QStringLiteral("12"));
    // Replaces both rows of voucher 12 with a single row of 5,00 on account 5000.
    voucher.ReplaceVoucher({{"20.1.2025", "5000", "Uusi rivi", "5,00"}});
    const QStringList after = Descriptions(Collect(ByDateAndVoucher));
    // Drops everything cached, so the next collection reads the files again. Its result must equal
    // the one taken through the open year.
    TRecordFileCache::Instance().DropAll();
    EXPECT_EQ(after, Descriptions(Collect(ByDateAndVoucher)));
    EXPECT_TRUE(before.contains(QStringLiteral("Myynti kaksi")));
    EXPECT_FALSE(after.contains(QStringLiteral("Myynti kaksi")));
    EXPECT_TRUE(after.contains(QStringLiteral("Uusi rivi")));
}

TEST_F(Kokoelma, SectionWithoutFieldsIsNoEntry)
{
    // The valid entry is followed by a section header "[0000102]" with only an empty line after
    // it.
    QStringList lines = Entry("0000101", "3000", "20250115", "10,00", "Ainoa");
    lines += QStringList{"[0000102]", ""};
    WriteRecords(EntryFile(), lines);
    const TTapahtumat c = Collect(ByDateAndVoucher);
    // The bare section must yield no record with empty fields.
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c.EntryList[0].Rec.Description, QStringLiteral("Ainoa"));
}

struct TVirheTapaus {
    const char* name;
    const char* account;
    const char* date;
    const char* laji;
    int month;
    const char* error; // nullptr: the collection succeeds
    const char* amount = "20,00";
};

class KokoelmaVirhe : public Kokoelma, public ::testing::WithParamInterface<TVirheTapaus>
{
};

TEST_P(KokoelmaVirhe, ConversionErrorsFailTheCollection)
{
    const TVirheTapaus& c = GetParam();
    // Replaces the fixture's group file with a single group whose laji comes from the case.
    // Account 3000 still points to group 1.
    WriteRecords(
        Root + QStringLiteral("tiliryhma.pm3"),
        {"[1]", "nimi=Liikevaihto", QStringLiteral("laji=") + c.laji, "lajittelu=B10", "tulos="});
    // The valid entry is dated February, so month 2 keeps it and month 3 drops it.
    QStringList lines = Entry("0000101", "3000", "20250205", "10,00", "Kunnossa");
    // The second entry, key 0000201, takes the case's account, date and amount. Voucher 2 in the
    // expected error text is this entry's voucher.
    lines += Entry("0000201", c.account, c.date, c.amount, "Epäilyttävä");
    WriteRecords(EntryFile(), lines);
    // In the success cases the faulty entry lies in a month that is filtered out, so only the
    // valid entry remains.
    if (!c.error) {
        const TTapahtumat kept = Collect(ByDateAndVoucher, c.month);
        ASSERT_EQ(kept.Count(), 1);
        EXPECT_EQ(kept.EntryList[0].Rec.Description, QStringLiteral("Kunnossa"));
        return;
    }
    try {
        Collect(ByDateAndVoucher, c.month);
        // Reached only if Collect returned without throwing.
        FAIL() << "no error";
    } catch (const EPelmaroError& e) {
        EXPECT_EQ(e.Text(), QString::fromUtf8(c.error));
    }
    // TRyhmaviennit takes no month, so it is run only in the unfiltered cases.
    if (c.month != TTapahtumat::AllMonths)
        return;
    // The group order walk of the year stops on the same fault.
    try {
        // Runs on channel 0 with no progress callback.
        TRyhmaviennit(TLevykirjat(Root), kPractitioner, kYear, 0);
        FAIL() << "no error";
    } catch (const EPelmaroError& e) {
        EXPECT_EQ(e.Text(), QString::fromUtf8(c.error));
    }
}

// InvalidDateOtherMonth fails even with month 3, where the filter would otherwise drop it. Signed
// amounts and non-integer accounts, in contrast, pass unnoticed when their month is filtered out,
// as the two nullptr cases show. KindNotInteger fails through the group file, not through the
// entry.
INSTANTIATE_TEST_SUITE_P(
    Virheet, KokoelmaVirhe,
    // An entry's date or amount that cannot be read stops a run on its voucher, with or
    // without a month: left out or counted as 0 it would make a line and a total disagree.
    ::testing::Values(
        TVirheTapaus{"InvalidDate", "3000", "20250231", "0", TTapahtumat::AllMonths,
                     "Raporttiajo löysi virheen tositteelta: 2"},
        TVirheTapaus{"GarbageDate", "3000", "ei pvm", "0", TTapahtumat::AllMonths,
                     "Raporttiajo löysi virheen tositteelta: 2"},
        TVirheTapaus{"InvalidDateFiltered", "3000", "20250231", "0", 2,
                     "Raporttiajo löysi virheen tositteelta: 2"},
        TVirheTapaus{"InvalidDateOtherMonth", "3000", "", "0", 3,
                     "Raporttiajo löysi virheen tositteelta: 2"},
        TVirheTapaus{"SignedAmount", "3000", "20250210", "0", TTapahtumat::AllMonths,
                     "Raporttiajo löysi virheen tositteelta: 2", "-30,00"},
        TVirheTapaus{"SignedAmountFiltered", "3000", "20250210", "0", 2,
                     "Raporttiajo löysi virheen tositteelta: 2", "-30,00"},
        TVirheTapaus{"AmountBeyond64Bits", "3000", "20250210", "0", TTapahtumat::AllMonths,
                     "Raporttiajo löysi virheen tositteelta: 2", "99999999999999999999,00"},
        TVirheTapaus{"SignedAmountOtherMonth", "3000", "20250310", "0", 2, nullptr, "-30,00"},
        TVirheTapaus{"AccountNotInteger", "30x0", "20250210", "0", TTapahtumat::AllMonths,
                     "'30x0' is not a valid integer value"},
        TVirheTapaus{"AccountNotIntegerFiltered", "30x0", "20250210", "0", 2,
                     "'30x0' is not a valid integer value"},
        TVirheTapaus{"AccountNotIntegerOtherMonth", "30x0", "20250310", "0", 2, nullptr},
        TVirheTapaus{"KindNotInteger", "3000", "20250210", "tulot", TTapahtumat::AllMonths,
                     "'tulot' is not a valid integer value"}),
    [](const auto& info) { return std::string(info.param.name); });

// The group order walk gives the entries of the full collection's ByGroupOrder, one for
// one: the sums it serves add long doubles, whose last bit depends on the order. Sort keys
// where one begins another ("1" and "10") and keys in two letter cases are the hard cases.
class KokoelmaRyhmat : public Kokoelma, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(KokoelmaRyhmat, GroupOrderWalkMatchesTheFullCollection)
{
    // "kirjat" uses the six WriteBooks entries. Any other value writes forty entries over groups
    // whose sort keys are 1, 10, 100 and b.
    const QString fixture = QString::fromLatin1(GetParam());
    if (fixture == QLatin1String("kirjat")) {
        WriteBooks();
    } else {
        // Each sort key here is a prefix of the next, and one key is a lower-case letter.
        WriteRecords(Root + QStringLiteral("tiliryhma.pm3"),
                     {"[1]", "nimi=Yksi", "laji=0", "lajittelu=1", "", "[2]", "nimi=Kaksi",
                      "laji=1", "lajittelu=10", "", "[3]", "nimi=Kolme", "laji=1", "lajittelu=100",
                      "", "[4]", "nimi=Neljä", "laji=2", "lajittelu=b"});
        WriteRecords(Root + QStringLiteral("Tilikartta.pm3"),
                     {"[3000]", "ryhma=1", "nimi=A", "", "[4000]", "ryhma=2", "nimi=B", "",
                      "[5000]", "ryhma=3", "nimi=C", "", "[6000]", "ryhma=4", "nimi=D"});
        QStringList lines;
        const char* accounts[] = {"3000", "4000", "5000", "6000", "7777"};
        // Keys run from 0000101 to 0004001: i padded to five digits, then 01. The account index
        // (i*7)%5 cycles 2, 4, 1, 3, 0, so i=1 gives 5000, i=2 gives 7777 (not in the chart) and
        // i=5 gives 3000. The amount is i*13 with i%100 as its two decimals, for example "13,01"
        // for i=1 and "520,40" for i=40.
        for (int i = 1; i <= 40; ++i)
            lines +=
                Entry(QStringLiteral("%1%2").arg(i, 5, 10, QLatin1Char('0')).arg("01"),
                      QString::fromLatin1(accounts[(i * 7) % 5]), "20250115",
                      QStringLiteral("%1,%2").arg(i * 13).arg(i % 100, 2, 10, QLatin1Char('0')),
                      QStringLiteral("rivi %1").arg(i));
        WriteRecords(EntryFile(), lines);
    }
    const TTapahtumat full = Collect(ByGroupOrder);
    std::vector<int> fullSteps, walkSteps;
    // Channel 3 is passed in, and every call is checked to carry it.
    const TRyhmaviennit walk(TLevykirjat(Root), kPractitioner, kYear, 3,
                             [&walkSteps](int channel, int count, const QString&) {
                                 EXPECT_EQ(channel, 3);
                                 walkSteps.push_back(count);
                             });
    // A second full run is made only to record its progress calls, since the first run's calls
    // were not captured.
    Collect(ByGroupOrder, TTapahtumat::AllMonths,
            [&fullSteps](int, int count, const QString&) { fullSteps.push_back(count); });
    // Both runs must announce the same total first and then make the same number of steps.
    EXPECT_EQ(walkSteps, fullSteps);
    ASSERT_EQ(walk.Count(), full.Count());
    for (int i = 0; i < full.Count(); ++i) {
        const TTaprec& expected = full.EntryList[size_t(i)].Rec;
        const TRyhmaviennit::TVienti& got = walk.EntryList[size_t(i)];
        SCOPED_TRACE(full.EntryList[size_t(i)].Key.toStdString());
        EXPECT_EQ(got.Group, expected.Group);
        EXPECT_EQ(got.Kind, expected.Kind);
        // Compared exactly, since the sums built on these entries depend on the order in which
        // they are added.
        EXPECT_EQ(got.Amount, expected.Amount);
        // The voucher is compared as an integer, so "00012" must give 12.
        EXPECT_EQ(got.Voucher, expected.VoucherKey.toInt());
    }
}

INSTANTIATE_TEST_SUITE_P(Ryhmat, KokoelmaRyhmat, ::testing::Values("kirjat", "etuliitteet"));

// An account's text names its values: a text that only reads as the same number ("03000")
// keeps its own text, and a buffer that carries another account later is looked up again.
TEST(TilinTeksti, EachTextKeepsItsOwnAccount)
{
    TVienninLukija reader;
    QStringList stored;
    // These texts read as the number 3000, or as zero, or are empty.
    for (const char* account : {"3000", "03000", "4000", "3000", " 3000", "0", "00", ""}) {
        TVienti row;
        row.Key = QStringLiteral("0000101");
        reader.Take(row, QString::fromLatin1(account), QStringLiteral("20250105"),
                    QStringLiteral("1,00"));
        stored << row.Account;
    }
    // Each row keeps its text as given: no trimming and no removal of leading zeros.
    EXPECT_EQ(stored, QStringList({"3000", "03000", "4000", "3000", " 3000", "0", "00", ""}));

    // The chart is built in memory with accounts 3000, 4000 and 400 and groups 1 and 2; no files
    // are read.
    const auto chart = std::make_shared<const TTilikarttaArvot>(
        std::vector<TTiliArvo>{{"3000", "1", "Myynti", "", ""}, {"4000", "2", "Ostot", "", ""},
                               {"400", "2", "Lyhyt", "", ""}},
        std::vector<TTiliryhmaArvo>{{"1", "Tulot", "0", "010", "K"},
                                    {"2", "Kulut", "1", "020", "K"}});
    TTilit accounts(chart);
    EXPECT_EQ(accounts.Of(QString::fromLatin1("3000")).Title, QStringLiteral("Myynti"));
    // A second buffer of a text met before, written again in place.
    QString owned = QString::fromLatin1("3000");
    EXPECT_EQ(accounts.Of(owned).Title, QStringLiteral("Myynti"));
    // Changes the text in place. The lookup must see 4000 and must not reuse the result for 3000.
    owned[0] = u'4';
    EXPECT_EQ(accounts.Of(owned).Title, QStringLiteral("Ostot"));
    // The text is now "400", a prefix of 4000, and must be found as its own account.
    owned.chop(1);
    EXPECT_EQ(accounts.Of(owned).Title, QStringLiteral("Lyhyt"));
    // Characters that belong to someone else, changed under the text.
    char16_t characters[] = u"3000";
    // fromRawData does not copy, so raw reads whatever characters holds at the moment it is read.
    const QString raw = QString::fromRawData(reinterpret_cast<const QChar*>(characters), 4);
    EXPECT_EQ(accounts.Of(raw).Title, QStringLiteral("Myynti"));
    // raw now reads "4000", though the QString itself was not touched.
    characters[0] = u'4';
    EXPECT_EQ(accounts.Of(raw).Title, QStringLiteral("Ostot"));
    // An account that is not in the chart gives Kind -1.
    EXPECT_EQ(accounts.Of(QStringLiteral("7777")).Kind, -1);
}

} // namespace
