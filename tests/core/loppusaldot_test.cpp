// The year-end balances written into the open year's record: a typed balance replaced only
// with consent, a locked year never written, and the books' values following every write.
#include "core/avoimetkirjat.h"
#include "core/levykirjat.h"
#include "core/loppusaldot.h"
#include "core/recordfilecache.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

const QString kAcme = QStringLiteral("Acme");
constexpr int kYear = 2025;

// TRecordFileCache is a process-wide instance, so each test saves its check interval, zeroes it
// for the test, and restores it afterwards.
struct YearEndBalances : ::testing::Test {
    QTemporaryDir dir;
    // This is read when the fixture is constructed, before SetUp zeroes the interval, so it holds
    // the value that was in force before the test.
    const qint64 interval = Cache().CheckInterval();

    // The files are written behind the engine's back: every read looks at the disk.
    void SetUp() override { Cache().SetCheckInterval(0); }
    void TearDown() override
    {
        Cache().SetCheckInterval(interval);
        // Records cached from this test's temporary folder would otherwise still be there for the
        // next test.
        Cache().DropAll();
    }
    static TRecordFileCache& Cache() { return TRecordFileCache::Instance(); }
    QString root() const { return dir.path() + QStringLiteral("/pm3data/"); }

    void Write(const QString& file, const QStringList& lines) const
    {
        ASSERT_TRUE(
            WriteTestFile(root(), QStringLiteral("Acme/2025/") + file, TestFileLines(lines)));
    }
    // Every record carries a fixed-asset figure of 4000,00, a percentage of 25 and VAT of -5,00,
    // and the tests compare against these. Any lines in `more` go after them.
    void WriteRecord(const char* lock, const QStringList& more = {}) const
    {
        Write(QStringLiteral("tilikausi.pm3"),
              QStringList{"[TILIKAUSI]", "alkupvm=20250101", "loppupvm=20251231",
                          QStringLiteral("lukitus=") + QLatin1String(lock),
                          "kayttoomaisuus=4000,00", "poistoprosentti=25", "alv=-5,00"} +
                  more);
    }
    // The record as the disk holds it.
    TTilikaudenTiedot Stored() const
    {
        // A record that cannot be read becomes a default record, so the test fails on its field
        // values rather than stopping.
        return TLevykirjat::ReadFiscalYear(root(), kAcme, kYear).value_or(TTilikaudenTiedot{});
    }
};

TEST_F(YearEndBalances, ABalanceIsWrittenUnlessTypedKeptOrLocked)
{
    // `result` is the outcome WriteBalance should return. `asked` tells whether the consent
    // callback should have been called, and `answer` is what that callback returns.
    struct Case {
        const char* name;
        const char* lockAtOpen;
        bool lockedAfterOpening; // the file locked behind the books' back
        const char* typed;       // the balance typed on the fiscal year form; "" for none
        bool answer;
        TLoppusaldot::TTulos result;
        bool asked;
    };
    using R = TLoppusaldot::TTulos;
    const Case cases[] = {
        {"nothing typed", "0", false, "", false, R::Written, false},
        {"typed and kept", "0", false, "-5,00", false, R::KeptTyped, true},
        {"typed and let go", "0", false, "-5,00", true, R::Written, true},
        {"a locked year", "1", false, "", true, R::Locked, false},
        {"locked on disk after opening", "0", true, "", true, R::Locked, false},
    };
    for (const Case& c : cases) {
        // Every case rewrites the same files, so cached copies from the previous case are dropped.
        Cache().DropAll();
        WriteRecord(c.lockAtOpen);
        // The typed balance sits under [SALDOT]. An empty `typed` writes "alv=" with no value.
        Write(QStringLiteral("kasinsyotto.pm3"), {"[SALDOT]", QStringLiteral("alv=") + c.typed});
        TAvoimetKirjat books(root());
        ASSERT_TRUE(books.OpenFiscalYear(kAcme, kYear)) << c.name;
        if (c.lockedAfterOpening) // a line more: the change shows in the file's size
            WriteRecord("1", {"varaukset=0,00"});
        QSignalSpy changed(&books, &TAvoimetKirjat::FiscalYearChanged);
        bool asked = false;
        // The callback's return value is the consent to replace the typed balance. The list it
        // receives is ignored here.
        const R result = TLoppusaldot::WriteBalance(
            books, QStringLiteral("alv"), QStringLiteral("0,00"), [&](const QStringList&) {
                asked = true;
                return c.answer;
            });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(asked, c.asked) << c.name;
        const bool written = c.result == R::Written;
        // A refused write leaves the -5,00 that WriteRecord put on disk.
        EXPECT_EQ(Stored().Vat, written ? QStringLiteral("0,00") : QStringLiteral("-5,00"))
            << c.name;
        // FiscalYearChanged fires once for a write and never when nothing is written.
        EXPECT_EQ(changed.count(), written ? 1 : 0) << c.name;
        ASSERT_TRUE(books.OpenYear()) << c.name;
        if (written)
            EXPECT_EQ(books.OpenYear()->Vat, QStringLiteral("0,00")) << "the books follow";
        // The balance write must not touch any other field of the record.
        EXPECT_EQ(Stored().FixedAssets, QStringLiteral("4000,00")) << "other fields stay";
    }
}

TEST_F(YearEndBalances, ThePercentageOfAnOpenYearOnly)
{
    for (const char* lock : {"0", "1"}) {
        Cache().DropAll();
        WriteRecord(lock);
        TAvoimetKirjat books(root());
        ASSERT_TRUE(books.OpenFiscalYear(kAcme, kYear));
        QSignalSpy changed(&books, &TAvoimetKirjat::FiscalYearChanged);
        // Only lock "0" is an open year. Lock "1" must leave the percentage at 25 and emit no
        // signal.
        const bool open = *lock == '0';
        EXPECT_EQ(TLoppusaldot::WritePercentage(books, QStringLiteral("30")), open) << lock;
        EXPECT_EQ(Stored().Percentage, open ? QStringLiteral("30") : QStringLiteral("25"));
        EXPECT_EQ(books.OpenYear()->Percentage, Stored().Percentage);
        EXPECT_EQ(changed.count(), open ? 1 : 0);
    }
}

TEST_F(YearEndBalances, TheInventoryTotalReachesTheBooks)
{
    WriteRecord("0");
    TAvoimetKirjat books(root());
    ASSERT_TRUE(books.OpenFiscalYear(kAcme, kYear));
    QSignalSpy changed(&books, &TAvoimetKirjat::FiscalYearChanged);
    // The middle row is empty and is not saved. The total is 300 + 20,50 = 320,50, written with a
    // decimal comma.
    const TInventaarioTulos result =
        TLoppusaldot::SaveInventory(books,
                                    {{QStringLiteral("Tavara"), QStringLiteral("300")},
                                     {},
                                     {QStringLiteral("Muu"), QStringLiteral("20,50")}},
                                    {});
    EXPECT_EQ(result.Saved, 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(books.OpenYear()->Inventory, QStringLiteral("320,50"));
    EXPECT_EQ(books.InventoryRows(kAcme, kYear).size(), 2u);
}

} // namespace
