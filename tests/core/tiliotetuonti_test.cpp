// A statement imported into the open year: booked as vouchers with their archive IDs and
// rules in one batch, never proposed twice, proposed again once its voucher is deleted.
#include "core/arkistotunnukset.h"
#include "core/avoimetkirjat.h"
#include "core/pm3error.h"
#include "core/tiliote.h"
#include "core/tiliotetuonti.h"
#include "core/tositteet.h"
#include "diskrefusal.h"
#include "testfiles.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Reads a statement fixture from the tiliote folder under PM3_FIXTURES; the parameterised test
// expects each of its three files to yield the same five transactions.
TTiliote Statement(const char* name)
{
    return TTiliotelukija::ReadFile(QStringLiteral(PM3_FIXTURES "/tiliote/") + QLatin1String(name));
}

// A data root in a temporary folder with a small chart, practitioner Tmi's 2026 year, and books
// opened on it. Every test builds its own, so no files carry over between tests.
struct ImportBooks {
    QTemporaryDir dir;
    // Ends in a slash because file names are appended to it directly, as in root +
    // "Tmi/2026/tosite.pm3".
    QString root = dir.path() + QStringLiteral("/pm3data/");
    std::unique_ptr<TAvoimetKirjat> books;

    ImportBooks()
    {
        Write("tiliryhma.pm3",
              {"[1]",  "nimi=Liikevaihto",   "laji=0",  "lajittelu=010", "tulos=K", "",
               "[5]",  "nimi=Kulut",         "laji=1",  "lajittelu=020", "tulos=K", "",
               "[22]", "nimi=ALV myynnista", "laji=22", "lajittelu=900", "tulos=",  "",
               "[23]", "nimi=ALV ostoista",  "laji=23", "lajittelu=910", "tulos="});
        // Sales 3000 and purchases 4000, and two VAT accounts at 25,5 percent: 2939 for sales and
        // 2949 for purchases.
        Write("Tilikartta.pm3", {"[3000]",  "ryhma=1",        "nimi=Myynti",
                                 "selite=", "prosentti=0",    "",
                                 "[4000]",  "ryhma=5",        "nimi=Ostot",
                                 "selite=", "prosentti=0",    "",
                                 "[2939]",  "ryhma=22",       "nimi=ALV myynnista 25,5",
                                 "selite=", "prosentti=25,5", "",
                                 "[2949]",  "ryhma=23",       "nimi=ALV ostoista 25,5",
                                 "selite=", "prosentti=25,5"});
        Write("Tmi/2026/tilikausi.pm3",
              {"[TILIKAUSI]", "alkupvm=20260101", "loppupvm=20261231", "lukitus=0"});
        // The books are made only after all three files are written. Then the chart is loaded, the
        // practitioners are listed and the 2026 year is opened, in that order.
        books = std::make_unique<TAvoimetKirjat>(root);
        books->LoadChart();
        books->ListPractitioners();
        books->OpenFiscalYear(QStringLiteral("Tmi"), 2026);
    }
    void Write(const char* relative, const QStringList& lines) const
    {
        WriteTestFile(root, QLatin1String(relative), TestFileLines(lines));
    }
    // Proposes the statement against the open Tmi 2026 year. A call after Book or after a deletion
    // reports the rows as they stand then.
    std::vector<TTiliotehdotus> Propose(const TTiliote& s) const
    {
        return TTiliotetuonti::Propose(*books, root, QStringLiteral("Tmi"), 2026, s);
    }
    // Every new row: money in on sales with VAT, money out on purchases with VAT.
    static void ChooseAccounts(std::vector<TTiliotehdotus>& rows)
    {
        for (TTiliotehdotus& row : rows) {
            row.Account = row.Tx.MoneyIn() ? QStringLiteral("3000") : QStringLiteral("4000");
            row.VatAccount = row.Tx.MoneyIn() ? QStringLiteral("2939") : QStringLiteral("2949");
            // Accepted follows Bookable, so rows that are already booked, outside the year or
            // repeated stay unaccepted.
            row.Accepted = row.Bookable();
        }
    }
    // Number of proposal rows with the given status.
    int Count(TTuontitila status, const std::vector<TTiliotehdotus>& rows) const
    {
        return int(std::count_if(rows.begin(), rows.end(),
                                 [&](const TTiliotehdotus& r) { return r.Status == status; }));
    }
};

class ImportAgain : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ImportAgain, NothingIsProposedTwiceAndADeletedVoucherFreesItsRow)
{
    ImportBooks b;
    const TTiliote statement = Statement(GetParam());
    // Counts every VoucherSaved the books emit over the whole test.
    QSignalSpy saved(b.books.get(), &TAvoimetKirjat::VoucherSaved);

    // Each step: what is done, then how many rows the next import proposes as new and as
    // booked, and how many vouchers the year has.
    enum Step { Import, Save, DeleteLast };
    // Trace: the first import proposes 5 new rows, and saving books them as vouchers 1 to 5.
    // Importing again proposes nothing new. Deleting voucher 5 frees one row, and saving books
    // that row alone. The last import finds all five booked.
    const struct {
        Step step;
        int fresh, booked, vouchers;
    } steps[] = {
        {Import, 5, 0, 0},     {Save, 0, 5, 5}, {Import, 0, 5, 5},
        {DeleteLast, 1, 4, 4}, {Save, 0, 5, 5}, {Import, 0, 5, 5},
    };
    std::vector<TTiliotehdotus> rows;
    // Each step acts on the rows from the previous Propose, then proposes again and checks the
    // counts against the table.
    for (const auto& s : steps) {
        if (s.step == Save) {
            // On a Save the accounts are chosen afresh for every row. Rows already booked are not
            // accepted, so the second Save books only the freed row.
            ImportBooks::ChooseAccounts(rows);
            TTiliotetuonti::Book(*b.books, rows);
        } else if (s.step == DeleteLast) {
            // Deletes the highest-numbered voucher, which holds the fifth booked row.
            b.books->DeleteVoucher(b.books->VoucherList()->LastVoucherNumber());
        }
        rows = b.Propose(statement);
        // Streaming the step prints its enum value, which names the step whose counts failed.
        EXPECT_EQ(b.Count(TTuontitila::Uusi, rows), s.fresh) << s.step;
        EXPECT_EQ(b.Count(TTuontitila::Kirjattu, rows), s.booked) << s.step;
        EXPECT_EQ(b.books->VoucherNumbers(QStringLiteral("Tmi"), 2026).size(), size_t(s.vouchers));
    }
    // Five signals come from the first save and one from the second.
    EXPECT_EQ(saved.count(), 6);
    // The rows booked name their vouchers, and what was confirmed proposes the accounts.
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row i names voucher i+1 even for the last row, because the voucher made after deleting 5
        // takes number 5 again.
        EXPECT_EQ(rows[i].Voucher, int(i) + 1);
        EXPECT_EQ(rows[i].Account, rows[i].Tx.MoneyIn() ? u"3000" : u"4000");
        // Each booked row carries the rule that its booking stored.
        EXPECT_FALSE(rows[i].Rule.isEmpty());
    }
    // The first voucher: base and VAT that add up to the bank amount.
    const std::vector<TVoucherRow> first = b.books->VoucherList()->VoucherRows(1);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Date, u"3.12.2026");
    EXPECT_EQ(first[0].Account, u"3000");
    EXPECT_EQ(first[0].Amount, u"197,61");
    EXPECT_EQ(first[1].Account, u"2939");
    EXPECT_EQ(first[1].Amount, u"50,39");
    // The description starts with the counterparty's name, with its non-ASCII letters intact.
    EXPECT_TRUE(first[0].Description.startsWith(QString::fromUtf8("Åsa Söderström")));
    // The reports read the same rows.
    EXPECT_EQ(b.books->OpenYearEntries()->size(), 10u);
}

// The same expectations run for each of the three statement files.
INSTANTIATE_TEST_SUITE_P(Statements, ImportAgain,
                         ::testing::Values("camt053_001_02.xml", "camt053_001_08.xml", "tito.txt"));

TEST(ImportBooking, ARowThatCannotBeBookedStoresNothing)
{
    ImportBooks b;
    std::vector<TTiliotehdotus> rows = b.Propose(Statement("camt053_001_08.xml"));
    ImportBooks::ChooseAccounts(rows);
    // Row 4 is money in, so a purchase VAT account is refused. The message names the row by its
    // 1-based number.
    rows[3].VatAccount = QStringLiteral("2949"); // purchase VAT on money in
    try {
        TTiliotetuonti::Book(*b.books, rows);
        FAIL() << "booked";
    } catch (const EPelmaroError& e) {
        EXPECT_EQ(e.Text(), u"Rivi 4: Panon ALV-tilin on oltava myynnin ALV-tili: 2949");
    }
    // With that row put right, an empty account on row 3 still stops the whole batch.
    rows[3].VatAccount.clear();
    rows[2].Account.clear();
    EXPECT_THROW(TTiliotetuonti::Book(*b.books, rows), EPelmaroError);
    // Booking is all or nothing: no voucher is made and the voucher file is not even created.
    EXPECT_EQ(b.books->VoucherList()->VoucherCount(), 0);
    EXPECT_FALSE(QFile::exists(b.root + "Tmi/2026/tosite.pm3"));
}

TEST(ImportBooking, ARefusedDiskLeavesTheBooksAsTheyWere)
{
    ImportBooks b;
    // A hand-made voucher exists first, so the refused booking has earlier data to preserve.
    b.books->SaveVoucher(b.books->VoucherList()->NewVoucher(),
                         {{"2.1.2026", "3000", "Käsin", "10,00"}});
    // The voucher file's bytes before the refused booking, or empty bytes if the file cannot be
    // opened.
    const QByteArray vouchersBefore = [&] {
        QFile f(b.root + "Tmi/2026/tosite.pm3");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    std::vector<TTiliotehdotus> rows = b.Propose(Statement("tito.txt"));
    ImportBooks::ChooseAccounts(rows);
    {
        // The guard refuses replacing the rules file only while this scope lasts. The checks below
        // show that the vouchers, the archive ID file and the entries all stay as they were.
        const TDiskRefusalGuard refuse(TDiskStep::Replace, b.root + "Tmi/tuontisaannot.pm3");
        EXPECT_THROW(TTiliotetuonti::Book(*b.books, rows), EPelmaroError);
    }
    EXPECT_EQ(b.books->VoucherList()->VoucherCount(), 1);
    QFile f(b.root + "Tmi/2026/tosite.pm3");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), vouchersBefore);
    // No archive ID file appears, so none of the rows counts as booked.
    EXPECT_FALSE(QFile::exists(b.root + "Tmi/2026/arkistotunnukset.pm3"));
    EXPECT_EQ(b.books->OpenYearEntries()->size(), 1u);
    // Once the disk takes them, the same rows go in after the voucher already there.
    EXPECT_EQ(TTiliotetuonti::Book(*b.books, rows), (std::vector<int>{2, 3, 4, 5, 6}));
}

TEST(ImportBooking, ANumberGivenAgainDoesNotPassForTheDeletedVoucher)
{
    ImportBooks b;
    const TTiliote s = Statement("tito.txt");
    std::vector<TTiliotehdotus> rows = b.Propose(s);
    ImportBooks::ChooseAccounts(rows);
    TTiliotetuonti::Book(*b.books, rows);
    // Voucher 5 held the fifth booked row.
    b.books->DeleteVoucher(5);
    // The next voucher, typed by hand, takes number 5 again.
    const int typed = b.books->VoucherList()->NewVoucher();
    ASSERT_EQ(typed, 5);
    b.books->SaveVoucher(typed, {{"20.12.2026", "4000", "Käsin", "5,00"}});
    rows = b.Propose(s);
    // A voucher with the same number does not count as that row's booking. The fifth row is new
    // again, while the fourth still shows its voucher.
    EXPECT_EQ(rows[4].Status, TTuontitila::Uusi);
    EXPECT_EQ(rows[3].StatusText(), u"kirjattu tositteeksi 4");
}

TEST(ImportBooking, RowsOutsideTheOpenYearOrRepeatedAreNotBooked)
{
    ImportBooks b;
    TTiliote s = Statement("camt053_001_02.xml");
    // Moves the first transaction into 2027, outside the open 2026 year.
    s.Transactions[0].BookingDate = QDate(2027, 1, 2);
    // Gives the fifth transaction the fourth's archive ID, so it repeats a row above it.
    s.Transactions[4].ArchiveId = s.Transactions[3].ArchiveId;
    std::vector<TTiliotehdotus> rows = b.Propose(s);
    EXPECT_EQ(rows[0].StatusText(), u"avoimen tilikauden ulkopuolella");
    EXPECT_EQ(rows[4].StatusText(), u"sama arkistointitunnus jo ylempänä");
    ImportBooks::ChooseAccounts(rows);
    rows[0].Accepted = true; // a row the user may not book stays out whatever it says
    // Only rows 2 to 4 are booked; the forced row and the repeat stay out.
    EXPECT_EQ(TTiliotetuonti::Book(*b.books, rows).size(), 3u);
    // With the first row skipped, the second row became voucher 1.
    EXPECT_EQ(b.Propose(s)[1].StatusText(), u"kirjattu tositteeksi 1");
}

} // namespace
