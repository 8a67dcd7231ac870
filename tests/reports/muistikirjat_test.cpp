// Reports over books made in memory: the income statement's sums and the journal's and the
// ledger's rows against figures worked out by hand, and the stop on an entry that does not
// read. No file is read or written.
#include "muistikirjat.h"

#include "reports/formpkirja.h"
#include "reports/formtulos.h"
#include "reports/alvlaskenta.h"
#include "reports/keruuapu.h"
#include "reports/matriisiviennit.h"
#include "reports/paakirjaviennit.h"
#include "reports/raporttiajo.h"
#include "reports/tapahtumat.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

const QString Practitioner = QStringLiteral("Muistitoiminimi");
constexpr int Year = 2025;

// Sales 1000,00 + 250,50; rent 400,25 + 49,75; goods bought 150,00; stock 200,00 at the start
// and 300,00 at the end.
TMuistikirjat Books()
{
    TMuistikirjat books;
    // Per the sums checked below, kind 0 counts toward Revenues, kind 2 toward Purchases and kind
    // 1 toward Expenses. The sort keys A, B and C give the group order 1, 2, 3.
    books.AddGroup(QStringLiteral("1"), QStringLiteral("Liikevaihto"), 0, QStringLiteral("A"));
    books.AddGroup(QStringLiteral("2"), QStringLiteral("Ostot"), 2, QStringLiteral("B"));
    books.AddGroup(QStringLiteral("3"), QStringLiteral("Muut kulut"), 1, QStringLiteral("C"));
    books.AddAccount(QStringLiteral("3000"), QStringLiteral("1"), QStringLiteral("Myynti"));
    books.AddAccount(QStringLiteral("3010"), QStringLiteral("1"), QStringLiteral("Palvelut"));
    books.AddAccount(QStringLiteral("4000"), QStringLiteral("2"), QStringLiteral("Tavaraostot"));
    books.AddAccount(QStringLiteral("6000"), QStringLiteral("3"), QStringLiteral("Vuokrat"));
    // The earlier year's inventory of 200,00 is what the statement reports as this year's
    // StartInventory.
    books.AddYear(Practitioner, Year - 1, QStringLiteral("20240101"), QStringLiteral("20241231"),
                  QStringLiteral("200,00"), QStringLiteral("0,00"));
    // No reserves are passed for the reported year, so that field stays empty.
    books.AddYear(Practitioner, Year, QStringLiteral("20250101"), QStringLiteral("20251231"),
                  QStringLiteral("300,00"));
    // Binds the practitioner and year so each call below names only the entry's own fields.
    const auto entry = [&books](int voucher, int row, const char* account, const char* date,
                                const char* amount, const char* description) {
        books.AddEntry(Practitioner, Year, voucher, row, QLatin1String(account),
                       QLatin1String(date), QLatin1String(amount), QString::fromUtf8(description));
    };
    entry(1, 1, "3000", "20250115", "1000,00", "Lasku 1");
    entry(1, 2, "3010", "20250120", "250,50", "Lasku 1, asennus");
    entry(2, 1, "6000", "20250210", "400,25", "Helmikuun vuokra");
    entry(3, 1, "4000", "20250305", "150,00", "Tavaraa");
    entry(3, 2, "6000", "20250305", "49,75", "Varasto");
    return books;
}

TEST(Muistikirjat, IncomeStatementSumsTheGroupsAndTheYear)
{
    const TMuistikirjat books = Books();
    TfrmTulos form; // no reserves stored: nothing to write to
    form.PrepareStatement(books, QStringLiteral("Otsikko"), Year);
    ASSERT_EQ(form.BuildStatement({Practitioner}), 0);
    const TTuloslaskelma& s = form.Sums();
    EXPECT_EQ(s.GroupKeys, QStringList({"1", "2", "3"}));
    // Group 1 is 1000,00 + 250,50 = 1250,50; group 3 is 400,25 + 49,75 = 450,00; group 2 holds
    // only the 150,00 purchase.
    EXPECT_EQ(s.GroupSums, (std::vector<Extended>{1250.5L, 150.0L, 450.0L}));
    EXPECT_EQ(s.Revenues, 1250.5L);
    EXPECT_EQ(s.Expenses, 450.0L);
    EXPECT_EQ(s.Purchases, 150.0L);
    EXPECT_EQ(s.StartInventory, 200.0L);
    EXPECT_EQ(s.EndInventory, 300.0L);
    EXPECT_EQ(s.MaterialsUsed, 50.0L); // 200 + 150 - 300
    EXPECT_EQ(s.Result, 750.5L);       // 1250,50 - 450,00 - 50,00
    EXPECT_EQ(form.PeriodText(), QStringLiteral("1.1.2025 - 31.12.2025"));
}

// The subset of a report row that the journal and ledger tests compare. Fields left out of an
// initializer are empty strings, so a short expected row demands empty cells.
struct TRivi {
    int kind;
    QString voucher, date, account, name, sign, amount;
};

// Copies the kind and the six printed cells of every row the form holds, in order.
std::vector<TRivi> Rows(const TfrmPkirja& form)
{
    std::vector<TRivi> rows;
    for (const RividataRec& r : form.Rows())
        rows.push_back({r.RowKind, r.VoucherCell, r.DateCell, r.AccountCell, r.AccountNameCell,
                        r.SignCell, r.AmountCell});
    return rows;
}

// The size is asserted first so the indexed loop stays in range; SCOPED_TRACE names the failing
// row.
void ExpectRows(const std::vector<TRivi>& got, const std::vector<TRivi>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].voucher, want[i].voucher);
        EXPECT_EQ(got[i].date, want[i].date);
        EXPECT_EQ(got[i].account, want[i].account);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].sign, want[i].sign);
        EXPECT_EQ(got[i].amount, want[i].amount);
    }
}

TEST(Muistikirjat, JournalListsTheEntriesByDateAndVoucherUnderTheirMonths)
{
    const TMuistikirjat books = Books();
    TfrmPkirja form;
    form.PrepareReport(TfrmPkirja::Journal, books, Year, Practitioner);
    ASSERT_EQ(form.BuildJournal(0, TTapahtumat::AllMonths), 0);
    // Each month opens with a MonthBreak, and a single JournalBlank closes the list. Group 1
    // accounts print "+" and the others "-", and the amounts keep their stored text.
    ExpectRows(Rows(form), {
                               {MonthBreak},
                               {JournalLine, "1", "15.1.2025", "3000", "Myynti", "+", "1000,00"},
                               {JournalLine, "1", "20.1.2025", "3010", "Palvelut", "+", "250,50"},
                               {MonthBreak},
                               {JournalLine, "2", "10.2.2025", "6000", "Vuokrat", "-", "400,25"},
                               {MonthBreak},
                               {JournalLine, "3", "5.3.2025", "4000", "Tavaraostot", "-", "150,00"},
                               {JournalLine, "3", "5.3.2025", "6000", "Vuokrat", "-", "49,75"},
                               {JournalBlank},
                           });
}

TEST(Muistikirjat, LedgerTotalsEachAccountWithinEachMonth)
{
    const TMuistikirjat books = Books();
    TfrmPkirja form;
    form.PrepareReport(TfrmPkirja::Ledger, books, Year, Practitioner);
    ASSERT_EQ(form.BuildLedger(), 0);
    // Within a month the accounts come in number order, as 4000 before 6000 in March shows. Each
    // account gets a heading, its lines and a month total. LedgerBlank separates accounts inside a
    // month but never precedes a MonthBreak or ends the list.
    ExpectRows(Rows(form), {
                               {MonthBreak},
                               {AccountHeading, "", "", "3000", "Myynti"},
                               {LedgerLine, "1", "15.1.2025", "", "", "", "1000,00"},
                               {AccountMonthTotal, "", "", "", "", "", "1000,00"},
                               {LedgerBlank},
                               {AccountHeading, "", "", "3010", "Palvelut"},
                               {LedgerLine, "1", "20.1.2025", "", "", "", "250,50"},
                               {AccountMonthTotal, "", "", "", "", "", "250,50"},
                               {MonthBreak},
                               {AccountHeading, "", "", "6000", "Vuokrat"},
                               {LedgerLine, "2", "10.2.2025", "", "", "", "400,25"},
                               {AccountMonthTotal, "", "", "", "", "", "400,25"},
                               {MonthBreak},
                               {AccountHeading, "", "", "4000", "Tavaraostot"},
                               {LedgerLine, "3", "5.3.2025", "", "", "", "150,00"},
                               {AccountMonthTotal, "", "", "", "", "", "150,00"},
                               {LedgerBlank},
                               {AccountHeading, "", "", "6000", "Vuokrat"},
                               {LedgerLine, "3", "5.3.2025", "", "", "", "49,75"},
                               {AccountMonthTotal, "", "", "", "", "", "49,75"},
                           });
}

// The matrix walks the rows once into a bucket per account and month; the entries come out
// in the collection's order, also where a seven-digit account makes the collection's keys of
// two lengths, so every sum adds the same amounts in the same order.
TEST(Muistikirjat, MatrixEntriesComeInTheCollectionsOrder)
{
    const struct {
        const char* name;
        const char* otherAccount;
    } cases[] = {{"six digits", "6000"}, {"seven digits", "1000000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMuistikirjat books = Books();
        books.AddAccount(QLatin1String(c.otherAccount), QStringLiteral("3"),
                         QStringLiteral("Muu"));
        // By key, voucher 4 row 2 (3000, March) comes before voucher 5 row 1 (3000, January). A
        // walk that kept key order would differ from the collection's account-and-month order.
        books.AddEntry(Practitioner, Year, 4, 1, QLatin1String(c.otherAccount),
                       QStringLiteral("20250101"), QStringLiteral("0,10"), QString());
        books.AddEntry(Practitioner, Year, 4, 2, QStringLiteral("3000"),
                       QStringLiteral("20250301"), QStringLiteral("0,20"), QString());
        books.AddEntry(Practitioner, Year, 5, 1, QStringLiteral("3000"),
                       QStringLiteral("20250116"), QStringLiteral("0,30"), QString());
        // An empty amount string; both constructions must accept it and place it in the same
        // position.
        books.AddEntry(Practitioner, Year, 5, 2, QLatin1String(c.otherAccount),
                       QStringLiteral("20251231"), QStringLiteral(""), QString());
        const TTapahtumat collected(books, Practitioner, Year, 0, TTapahtumat::AllMonths,
                                    ByAccountAndMonth, 0);
        const TMatriisiviennit walked(books, Practitioner, Year, 0);
        // Equal sizes are asserted first so the index loop stays in range on both lists.
        ASSERT_EQ(walked.EntryList.size(), collected.EntryList.size());
        for (size_t i = 0; i < walked.EntryList.size(); ++i) {
            const TTaprec& rec = collected.EntryList[i].Rec;
            EXPECT_EQ(walked.EntryList[i].Account, rec.Account) << i;
            EXPECT_EQ(walked.EntryList[i].YearMonth, rec.YearMonth) << i;
            EXPECT_EQ(walked.EntryList[i].Amount, rec.Amount) << i;
        }
    }
}

// The ledger walks the rows once into a bucket per month and account; its entries come out
// in the collection's order with what its lines print, also where a seven-digit account
// makes the collection's keys of two lengths and where a sign puts an account first.
TEST(Muistikirjat, LedgerEntriesComeInTheCollectionsOrder)
{
    const struct {
        const char* name;
        const char* otherAccount;
    } cases[] = {{"six digits", "6000"}, {"seven digits", "1000000"}, {"signed", "-5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMuistikirjat books = Books();
        books.AddAccount(QLatin1String(c.otherAccount), QStringLiteral("3"), QStringLiteral("Muu"));
        const auto entry = [&](int voucher, int row, const QString& account, const char* date,
                               const char* amount, const char* description) {
            books.AddEntry(Practitioner, Year, voucher, row, account, QLatin1String(date),
                           QLatin1String(amount), QString::fromUtf8(description));
        };
        const QString other = QLatin1String(c.otherAccount);
        entry(4, 1, other, "20250101", "0,10", "Ensimmäinen");
        entry(4, 2, QStringLiteral("3000"), "20250301", "0,20", "Maaliskuu");
        entry(5, 1, QStringLiteral("3000"), "20250116", "0,30", "");
        entry(5, 2, other, "20251231", "", "Tyhjä summa");
        // Account 9999 is not in the chart. Both constructions are outside any try, so neither may
        // throw on it, and its row must fall in the same place in both.
        entry(6, 1, QStringLiteral("9999"), "20250116", "1,00", "Puuttuva tili");
        // A row of the other account in January, the same month as voucher 5 row 1, so the order
        // within one month is exercised too.
        entry(6, 2, other, "20250115", "2,00", "Sama kuu");
        const TTapahtumat collected(books, Practitioner, Year, 0, TTapahtumat::AllMonths,
                                    ByMonthAndAccount, 0);
        const TPaakirjaviennit walked(books, Practitioner, Year, {}, {});
        ASSERT_EQ(walked.EntryList.size(), collected.EntryList.size());
        for (size_t i = 0; i < walked.EntryList.size(); ++i) {
            const TTaprec& rec = collected.EntryList[i].Rec;
            const TPaakirjaviennit::TVienti& e = walked.EntryList[i];
            EXPECT_EQ(e.Account, rec.Account) << i;
            EXPECT_EQ(e.YearMonth, rec.YearMonth) << i;
            EXPECT_EQ(e.Kind, rec.Kind) << i;
            // The collection keeps the voucher as key text; converting it to int must give the
            // walked voucher number.
            EXPECT_EQ(e.Voucher, rec.VoucherKey.toInt()) << i;
            EXPECT_EQ(e.Date, rec.EntryDate) << i;
            EXPECT_EQ(e.Description, rec.Description) << i;
            EXPECT_EQ(e.AmountText, rec.AmountText) << i;
            EXPECT_EQ(e.Amount, rec.Amount) << i;
        }
    }
}

// An entry the reports cannot read stops every run on its voucher, the same in memory as on
// the disk.
struct TLukematon {
    // One unreadable variant: the date and amount written into an added entry, plus a name that
    // labels the test instance.
    const char* name;
    const char* date;
    const char* amount;
};

// The fixture adds nothing; it only supplies GetParam() to the parameterized test.
class MuistikirjatLukematon : public ::testing::TestWithParam<TLukematon>
{
};

TEST_P(MuistikirjatLukematon, StopsTheReportsOnItsVoucher)
{
    TMuistikirjat books = Books();
    // Voucher 4 is the first number after the fixture's vouchers 1 to 3, so the stop must name
    // exactly this added entry.
    books.AddEntry(Practitioner, Year, 4, 1, QStringLiteral("6000"), QLatin1String(GetParam().date),
                   QLatin1String(GetParam().amount), QStringLiteral("Käsin muutettu"));
    try {
        TTapahtumat(books, Practitioner, Year, Year, TTapahtumat::AllMonths, ByDateAndVoucher, 0);
        // Reached only if the constructor returned without throwing.
        FAIL() << "no stop";
    } catch (const EVirheellinenTosite& e) {
        EXPECT_EQ(e.Voucher, 4);
        EXPECT_EQ(e.Text(), TRaporttiajo::InvalidVoucherMessage(4));
    }
    TfrmPkirja journal;
    // Build reports the stop by returning the voucher number rather than throwing; the successful
    // runs elsewhere return 0.
    EXPECT_EQ(TRaporttiajo::Build(journal, books, Year, Practitioner, {}), 4);
    TfrmTulos statement;
    statement.PrepareStatement(books, QString(), Year);
    // The income statement's build returns the same voucher number.
    EXPECT_EQ(statement.BuildStatement({Practitioner}), 4);
    // The sums that walk the rows once stop on it as the collection does.
    for (const auto& run : std::vector<std::function<void()>>{
             [&] { TMatriisiviennit(books, Practitioner, Year, 0); },
             [&] { TPaakirjaviennit(books, Practitioner, Year, {}, {}); },
             [&] { TAlvlaskenta(Practitioner, Year).CollectVatFigures(books); }}) {
        try {
            run();
            // ADD_FAILURE records the failure and goes on to the next run, where FAIL would end
            // the test.
            ADD_FAILURE() << "no stop";
        } catch (const EVirheellinenTosite& e) {
            EXPECT_EQ(e.Voucher, 4);
        }
    }
}

// A letter in the amount, a negative amount, and 31 February as the date. The name lambda turns
// each param's name into the instance name, so the names must stay valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Tapaukset, MuistikirjatLukematon,
                         ::testing::Values(TLukematon{"AmountWithLetters", "20250401", "12,3x"},
                                           TLukematon{"SignedAmount", "20250401", "-30,00"},
                                           TLukematon{"NoDate", "20250231", "12,30"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
