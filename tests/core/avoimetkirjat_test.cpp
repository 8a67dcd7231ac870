// The open books: one holder of the open year, switched whole or not at all, with a signal
// for every change.
#include "core/avoimetkirjat.h"
#include "core/pm3error.h"
#include "core/tilikausi.h"
#include "core/tosite.h"
#include "core/tositteet.h"
#include "testfiles.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Each test gets its own temporary directory, and root() places the books in a pm3data folder
// inside it, ending in the slash that the relative paths below are appended to.
struct OpenBooks : ::testing::Test {
    QTemporaryDir dir;
    QString root() const { return dir.path() + QStringLiteral("/pm3data/"); }

    void Write(const QString& relative, const QStringList& lines) const
    {
        // A fatal assertion inside a void helper ends only the helper, so a failed write stops the
        // file set here while the calling test runs on.
        ASSERT_TRUE(WriteTestFile(root(), relative, TestFileLines(lines)));
    }
    // A year of `practitioner` with one voucher of `count` entries.
    void WriteYear(const QString& practitioner, int year, int count, const char* lock = "0") const
    {
        const QString y = QString::number(year);
        const QString folder = practitioner + QLatin1Char('/') + y + QLatin1Char('/');
        // The record spans the whole calendar year, which is why the first test expects
        // MonthCount() of 12, and it carries the lock flag exactly as passed.
        Write(folder + QStringLiteral("tilikausi.pm3"),
              {"[TILIKAUSI]", "alkupvm=" + y + "0101", "loppupvm=" + y + "1231",
               QStringLiteral("lukitus=") + lock});
        QStringList entries;
        QString keys;
        for (int i = 1; i <= count; ++i) {
            // Entry keys are "00001" plus the entry number padded to two digits; for example, i =
            // 3 gives "0000103".
            const QString key = QStringLiteral("00001%1").arg(i, 2, 10, QLatin1Char('0'));
            keys += key + QLatin1Char(';');
            entries << "[" + key + "]"
                    << "tili=3000"
                    << "pvm=" + y + "0105"
                    << "arvo=1,00"
                    << "selite=x";
        }
        // The single voucher "[00001]" lists every entry key with semicolons, including a trailing
        // one, so Voucher(1)->EntryCount() reads back `count`.
        Write(folder + QStringLiteral("tosite.pm3"), {"[00001]", "tapahtumat=" + keys});
        Write(folder + QStringLiteral("tapahtuma.pm3"), entries);
    }
};

TEST_F(OpenBooks, OpeningAnotherYearSwitchesEverythingAndSignalsOnce)
{
    WriteYear(QStringLiteral("Acme"), 2024, 1);
    WriteYear(QStringLiteral("Acme"), 2025, 3, "1");
    TAvoimetKirjat books(root());
    QSignalSpy opened(&books, &TAvoimetKirjat::YearOpened);
    QSignalSpy closed(&books, &TAvoimetKirjat::YearClosed);
    EXPECT_FALSE(books.YearOpen());
    EXPECT_EQ(books.CurrentYear(), TAvoimetKirjat::NoYear);

    EXPECT_TRUE(books.OpenFiscalYear(QStringLiteral(" Acme "), 2024));
    EXPECT_TRUE(books.OpenFiscalYear(QStringLiteral("Acme"), 2025));
    // Two successful opens give two YearOpened signals, even though the second one replaces a year
    // that is already open.
    EXPECT_EQ(opened.count(), 2);
    EXPECT_EQ(closed.count(), 0) << "a switch is one change, not a close and an open";
    EXPECT_EQ(books.CurrentPractitioner(), QStringLiteral("Acme"));
    EXPECT_EQ(books.CurrentYear(), 2025);
    // Only 2025 was written with lock "1", so the lock reported is the newly opened year's.
    EXPECT_TRUE(books.YearLocked());
    ASSERT_TRUE(books.VoucherList() && books.FiscalYearRecord() && books.Inventory());
    EXPECT_EQ(books.VoucherList()->Year, 2025);
    // 2025 has three entries and 2024 has one, so three shows that the voucher list now belongs to
    // the new year.
    EXPECT_EQ(books.VoucherList()->Voucher(1)->EntryCount(), 3);
    EXPECT_EQ(books.FiscalYearRecord()->MonthCount(), 12);

    // Choosing another practitioner closes the open year, emitting one YearClosed and going back
    // to NoYear and unlocked, but the new name is kept.
    books.SelectPractitioner(QStringLiteral("Beta"));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(books.YearOpen());
    EXPECT_EQ(books.CurrentYear(), TAvoimetKirjat::NoYear);
    EXPECT_FALSE(books.YearLocked());
    EXPECT_EQ(books.CurrentPractitioner(), QStringLiteral("Beta"));
}

TEST_F(OpenBooks, AFailedOpenLeavesThePreviousYearFullyOpen)
{
    WriteYear(QStringLiteral("Acme"), 2024, 2);
    WriteYear(QStringLiteral("Beta"), 2025, 1);
    // Beta's vouchers cannot be read: a folder stands where the file should be.
    const QString broken = root() + QStringLiteral("Beta/2025/tosite.pm3");
    ASSERT_TRUE(QFile::remove(broken));
    // With a folder where the file should be, reading Beta's vouchers fails after Beta's record
    // could already be found.
    ASSERT_TRUE(QDir().mkpath(broken));
    TAvoimetKirjat books(root());
    books.OpenFiscalYear(QStringLiteral("Acme"), 2024);
    // These pointers are kept so that the test can show the same objects survive the failed open,
    // rather than being rebuilt.
    const TTositteet* list = books.VoucherList();
    const TTilikausi* record = books.FiscalYearRecord();
    QSignalSpy opened(&books, &TAvoimetKirjat::YearOpened);
    QSignalSpy closed(&books, &TAvoimetKirjat::YearClosed);

    // The failure comes out as EPelmaroError, and neither an open nor a close is signalled.
    EXPECT_THROW(books.OpenFiscalYear(QStringLiteral("Beta"), 2025), EPelmaroError);
    EXPECT_EQ(opened.count(), 0);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(books.CurrentPractitioner(), QStringLiteral("Acme"));
    EXPECT_EQ(books.CurrentYear(), 2024);
    EXPECT_EQ(books.VoucherList(), list);
    EXPECT_EQ(books.FiscalYearRecord(), record);
    // Two entries is Acme 2024's count; Beta 2025 had one.
    EXPECT_EQ(books.VoucherList()->Voucher(1)->EntryCount(), 2);
}

TEST_F(OpenBooks, SavesAndDeletesGoThroughTheBooksWithTheirSignals)
{
    WriteYear(QStringLiteral("Acme"), 2025, 1);
    TAvoimetKirjat books(root());
    books.OpenFiscalYear(QStringLiteral("Acme"), 2025);
    QSignalSpy saved(&books, &TAvoimetKirjat::VoucherSaved);
    QSignalSpy deleted(&books, &TAvoimetKirjat::VoucherDeleted);

    const int number = books.VoucherList()->NewVoucher();
    // A row is the date as d.M.yyyy, the account, the description and the amount with a decimal
    // comma.
    books.SaveVoucher(number, {{QStringLiteral("6.1.2025"), QStringLiteral("3000"),
                                QStringLiteral("uusi"), QStringLiteral("5,00")}});
    ASSERT_EQ(saved.count(), 1);
    // The first signal argument is the voucher number; the year already held voucher 1, so the new
    // one is 2.
    EXPECT_EQ(saved.first().first().toInt(), 2);
    // Fresh objects read from disk show that the save reached the files and not only the open
    // list.
    EXPECT_EQ(TTilikausi(root(), 2025, QStringLiteral("Acme")).LoadFiscalYear(), true);
    TTositteet reread(root(), 2025, QStringLiteral("Acme"));
    EXPECT_EQ(reread.VoucherCount(), 2);

    books.DeleteVoucher(2);
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(books.VoucherList()->VoucherCount(), 1);
    books.DeleteVoucher(7); // no such voucher: nothing happens, nothing is announced
    EXPECT_EQ(deleted.count(), 1);
}

// One rule for "has fiscal years", used by the tree, start-up and the missing-books message.
TEST_F(OpenBooks, PractitionersAndTheirYearsComeFromThePlainYearFolders)
{
    WriteYear(QStringLiteral("Acme"), 2024, 1);
    ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("Beta")));
    // Beta has only a file named like a year, so it counts as a practitioner but has no fiscal
    // year.
    Write(QStringLiteral("Beta/2025"), {"a stray file named like a year"});
    TAvoimetKirjat books(root());
    EXPECT_EQ(books.ListPractitioners(), QStringList({"Acme", "Beta"}));
    EXPECT_EQ(books.PractitionerCount(), 2);
    EXPECT_EQ(books.FiscalYearCount(), 1);
    EXPECT_TRUE(books.HasFiscalYears(QStringLiteral("Acme")));
    EXPECT_FALSE(books.HasFiscalYears(QStringLiteral("Beta")));
    // Existing names are matched without regard to case.
    EXPECT_FALSE(books.IsNewPractitionerName(QStringLiteral("ACME")));
    EXPECT_TRUE(books.IsNewPractitionerName(QStringLiteral("Gamma")));
    EXPECT_EQ(books.MissingBooksMessage(), QString());
    // The name matches without regard to case and comes back in its stored spelling; there is no
    // 1999, so the books choose 2024, Acme's only year.
    EXPECT_EQ(books.ChooseBooks(QStringLiteral("acme"), 1999).practitioner, QStringLiteral("Acme"));
    EXPECT_EQ(books.ChooseBooks(QStringLiteral("acme"), 1999).year, 2024);
}

} // namespace

namespace
{

// The lock is the books' own: when a page writes the record (the form, a year-end run) the
// books read it again, and every page asks them rather than the file.
TEST_F(OpenBooks, TheLockFollowsTheRecordWhenTheFiscalYearChanges)
{
    WriteYear(QStringLiteral("Acme"), 2025, 1);
    TAvoimetKirjat books(root());
    books.OpenFiscalYear(QStringLiteral("Acme"), 2025);
    ASSERT_FALSE(books.YearLocked());
    QSignalSpy changed(&books, &TAvoimetKirjat::FiscalYearChanged);
    for (const char* lock : {"1", "0", "1"}) {
        // Each round writes the record through a separate object, just as a page would; the books
        // see the change only when FiscalYearWasChanged makes them read it again.
        TTilikausi record(root(), 2025, QStringLiteral("Acme"));
        ASSERT_TRUE(record.LoadFiscalYear());
        record.SetValue(QStringLiteral("lukitus"), QLatin1String(lock));
        record.WriteRecord();
        books.FiscalYearWasChanged();
        // `*lock == '1'` tests the first character of the flag just written.
        EXPECT_EQ(books.YearLocked(), *lock == '1') << lock;
        EXPECT_EQ(books.FiscalYearRecord()->Locked(), books.YearLocked()) << lock;
    }
    // Each of the three calls signals FiscalYearChanged, even though the lock ends where it was
    // after the first round.
    EXPECT_EQ(changed.count(), 3);
}

} // namespace
