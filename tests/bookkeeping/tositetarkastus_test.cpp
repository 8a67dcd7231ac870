// The voucher grid's rules without the grid: date completion and checks, account changes,
// the row checks and their order, the rows a save writes, and the save stopwatch.
#include "tosite_fixture.h"

#include "bookkeeping/sekkari.h"
#include "bookkeeping/tositetarkastus.h"
#include "core/apufunktiot.h"
#include "core/levykirjat.h"
#include "core/tilikarttakirjoitus.h"
#include "core/tosite.h"

#include <gtest/gtest.h>

namespace
{

TEST(TositeDates, CompleteEntryDateFillsMissingPartsFromThePreviousDate)
{
    const struct {
        const char* previous;
        const char* date;
        const char* expected;
    } cases[] = {
        {"3.2.2006", "5", "5.2.2006"},
        {"3.2.2006", "5.3", "5.3.2006"},
        {"3.2.2006", "5,3", "5.3.2006"},
        {"3.2.2006", "", "3.2.2006"},
        {"3.2.2006", "5.3.", "5.3.2006"},
        {"3.2.2006", " 7 . 4 ", "7.4.2006"},
        {"3.2.2006", "1.1.08", "1.1.08"},         // a year as typed stays
        {"3.2.2006", "15.12.2006", "15.12.2006"}, // eight characters: left alone
        {"31.2.2006", "5", "5.."},                // no valid previous date
        {"", "", ""},                             // nothing to take: stays empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTositetarkastus::CompleteEntryDate(QString::fromUtf8(c.previous),
                                                      QString::fromUtf8(c.date)),
                  QString::fromUtf8(c.expected))
            << c.previous << " / " << c.date;
}

TEST(TositeDates, CheckEntryDateAgainstTheFiscalYear)
{
    TTositeFixture books;
    const auto chart = TLevykirjat::ReadChart(books.Root);
    const struct {
        const char* start;
        const char* end;
        const char* date;
        const char* message; // empty: passes
        bool red;
    } cases[] = {
        {"1.1.2025", "31.12.2025", "1.1.2025", "", false},
        {"1.1.2025", "31.12.2025", "31,12,2025", "", false},
        {"1.1.2025", "31.12.2025", "3.3", "Kirjaa viennin päiväys", false},
        {"1.1.2025", "31.12.2025", "1.1.202", "Kirjaa viennin päiväys", false},
        {"1.1.2025", "31.12.2025", "31.2.2025", "Virheellinen päivämäärä: 31.2.2025", true},
        {"1.1.2025", "31.12.2025", "10.10.06",
         "Päiväys (10.10.06) on varhaisempi kuin tilikauden alkamispäivä!", true},
        {"1.1.2025", "31.12.2025", "31.12.2024",
         "Päiväys (31.12.2024) on varhaisempi kuin tilikauden alkamispäivä!", true},
        {"1.1.2025", "31.12.2025", "1.1.2026",
         "Päiväys (1.1.2026) on myöhäisempi kuin tilikauden loppumispäivä!", true},
        {"", "31.12.2025", "1.1.2025", "Tilikauden alkamispvm on virheellinen: ", true},
        {"1.1.2025", "x", "1.1.2025", "Tilikauden loppumispvm on virheellinen: x", true},
    };
    for (const auto& c : cases) {
        TTositetarkastus rules(chart, true, true, QString::fromUtf8(c.start),
                               QString::fromUtf8(c.end));
        const TTarkastusViesti result = rules.CheckEntryDate(QString::fromUtf8(c.date));
        EXPECT_EQ(result.Ok, *c.message == 0) << c.date;
        EXPECT_EQ(result.Text, QString::fromUtf8(c.message)) << c.date;
        EXPECT_EQ(result.Red, c.red) << c.date;
    }
}

// Rows of a voucher in a 2025 year with VAT and standard descriptions on.
struct Rules : ::testing::Test {
    TTositeFixture books;
    std::shared_ptr<const TTilikarttaArvot> chart = TLevykirjat::ReadChart(books.Root);
    TTositetarkastus rules{chart, true, true, QStringLiteral("1.1.2025"),
                           QStringLiteral("31.12.2025")};
    TGridRows rows = TTositetarkastus::EmptyRows();
    TVoucherContext context;

    Rules()
    {
        context.NumberText = QStringLiteral("1");
        context.CursorColumn = 1;
    }
    void Row(int r, const char* date, const char* account, const char* amount,
             const char* description = "")
    {
        rows[size_t(r)].Date = QString::fromUtf8(date);
        rows[size_t(r)].Account = QString::fromUtf8(account);
        rows[size_t(r)].Amount = QString::fromUtf8(amount);
        rows[size_t(r)].Description = QString::fromUtf8(description);
    }
    TTarkastusViesti Validate() { return rules.ValidateVoucher(rows, context); }
};

TEST_F(Rules, AmountsAcceptNumbersAndMinusButRefuseLetters)
{
    const struct {
        const char* amount;
        bool valid;
    } cases[] = {
        {"100", true},
        {"-50", true},
        {"12,5", true},
        {"1.234,56", true},
        {"12a", false},
        {"abc", false},
        {",", false},
        {"1 000", false},
        {"99999999999999999999", false}, // beyond 64 bits: refused, not a crash
        // Exact to the cent: no third decimal, no second decimal sign.
        {"1.234", false},     // would be saved as 1,23
        {"1.234.567", false}, // would be saved as 0,12
        {"12,345", false},
        {"1,234,56", false},
        {"-1.234", false},
        {"1.234.567,89", true},
        {"1,234.56", true},
        {"12,", true},
    };
    for (const auto& c : cases) {
        Row(1, "1.1.2025", "3000", c.amount);
        const TTarkastusViesti result = Validate();
        EXPECT_EQ(result.Ok, c.valid) << c.amount;
        if (!c.valid)
            EXPECT_EQ(result.Text, QStringLiteral("Tositteen rivillä 1 on virheellinen vienti!"));
    }
}

// The first failing check of the rows decides the message, in the order the rows and the
// checks come.
TEST_F(Rules, FirstFailureDecidesTheMessage)
{
    struct Case {
        const char* what;
        std::function<void(Rules&)> setUp;
        const char* message;
        bool red;
    };
    const Case cases[] = {
        {"number beyond the next", [](Rules& t) { t.context.NumberText = "3"; },
         "Tositenumeroinnin tulee olla juokseva!", true},
        {"description without account", [](Rules& t) { t.Row(1, "", "", "", "Vuokra"); },
         "Tositteen riviltä 1 puuttuu tili!", true},
        {"account missing from the chart", [](Rules& t) { t.Row(1, "1.1.2025", "9999", "5"); },
         "Tilikartasta puuttuva tili: 9999", true},
        {"no amount", [](Rules& t) { t.Row(1, "1.1.2025", "3000", ""); }, "Kirjaa viennin arvo",
         false},
        {"date before the account check", [](Rules& t) { t.Row(1, "1.1.2026", "9999", ""); },
         "Päiväys (1.1.2026) on myöhäisempi kuin tilikauden loppumispäivä!", true},
        {"sales VAT under an expense",
         [](Rules& t) {
             t.Row(1, "1.1.2025", "4000", "100");
             t.Row(2, "1.1.2025", "2930", "22");
         },
         "ALV myynnistä ei sovi edeltävän viennin yhteyteen!", true},
        {"purchase VAT under a revenue",
         [](Rules& t) {
             t.Row(1, "1.1.2025", "3000", "100");
             t.Row(2, "1.1.2025", "2940", "22");
         },
         "ALV ostoista ei sovi edeltävän viennin yhteyteen", true},
        {"a later row's failure after a good row",
         [](Rules& t) {
             t.Row(1, "1.1.2025", "3000", "100");
             t.Row(2, "", "", "5");
         },
         "Tositteen riviltä 2 puuttuu tili!", true},
    };
    for (const Case& c : cases) {
        rows = TTositetarkastus::EmptyRows();
        context.NumberText = QStringLiteral("1");
        c.setUp(*this);
        const TTarkastusViesti result = Validate();
        EXPECT_FALSE(result.Ok) << c.what;
        EXPECT_EQ(result.Text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(result.Red, c.red) << c.what;
    }
}

// The shipped chart has VAT accounts of 25,5 % and 13,5 %: the row check and the VAT amount
// read the percentage with its decimals, so those accounts are checked like whole ones.
TEST_F(Rules, VatPercentagesAreReadWithDecimals)
{
    // A purchase VAT account of 13,5 % beside the fixture's 25,5 % sales VAT account 2935.
    ASSERT_TRUE(TTilikarttakirjoitus(books.Root)
                    .SaveAccount(QStringLiteral("2945"), QStringLiteral("Ostojen ALV 13,5 %"),
                                 QString(), QStringLiteral("13,5"), 23));
    rules = TTositetarkastus(TLevykirjat::ReadChart(books.Root), true, true,
                             QStringLiteral("1.1.2025"), QStringLiteral("31.12.2025"));

    const struct {
        const char* above;
        const char* vat;
        const char* computed; // by AccountChanged from 100 above
        const char* message;  // empty: passes
    } cases[] = {
        {"4000", "2935", "", "ALV myynnistä ei sovi edeltävän viennin yhteyteen!"},
        {"3000", "2935", "25,50", ""},
        {"3000", "2945", "", "ALV ostoista ei sovi edeltävän viennin yhteyteen"},
        {"4000", "2945", "13,50", ""},
        {"4000", "2930", "", "ALV myynnistä ei sovi edeltävän viennin yhteyteen!"},
        {"3000", "2940", "", "ALV ostoista ei sovi edeltävän viennin yhteyteen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.above) + " / " + c.vat);
        rows = TTositetarkastus::EmptyRows();
        Row(1, "1.1.2025", c.above, "100");
        Row(2, "1.1.2025", c.vat, "7");
        rules.AccountChanged(rows, 2, QString::fromUtf8(c.vat));
        EXPECT_EQ(rows[2].Amount, QString::fromUtf8(c.computed));
        rows[2].Amount = QStringLiteral("7"); // typed over: the check still runs
        const TTarkastusViesti result = Validate();
        EXPECT_EQ(result.Ok, *c.message == 0);
        EXPECT_EQ(result.Text, QString::fromUtf8(c.message));
    }
}

TEST_F(Rules, NothingPassesWithoutACompleteRowOrForALockedYear)
{
    EXPECT_FALSE(Validate().Ok);
    Row(1, "5.5.2025", "", ""); // a date alone counts as empty
    EXPECT_FALSE(Validate().Ok);
    EXPECT_EQ(Validate().Text, QString());
    Row(2, "5.5.2025", "3000", "10");
    EXPECT_TRUE(Validate().Ok);
    context.Locked = true;
    EXPECT_FALSE(Validate().Ok);
    EXPECT_EQ(Validate().Text, QString());
}

TEST_F(Rules, NewVoucherMustTakeTheNumberItWillBeSavedUnder)
{
    Row(1, "1.1.2025", "3000", "10");
    context.LastVoucherNumber = 6; // slot 6 unsaved: a new voucher gets 6, not 7
    context.NewVoucherNumber = 6;
    context.NumberText = QStringLiteral("7");
    EXPECT_EQ(Validate().Text, QStringLiteral("Tositenumeroinnin tulee olla juokseva!"));
    context.NumberText = QStringLiteral("6");
    EXPECT_TRUE(Validate().Ok);
    context.NumberText = QStringLiteral("3"); // an existing voucher is edited in place
    context.Exists = true;
    EXPECT_TRUE(Validate().Ok);
}

TEST_F(Rules, DatesCompleteOutsideTheDateColumnOnly)
{
    context.LastEntryDate = [](int n) { return n == 4 ? QStringLiteral("20.6.2025") : QString(); };
    const struct {
        const char* number;
        int column;
        const char* typed;
        const char* cell; // after the check
        bool ok;
    } cases[] = {
        {"1", 1, "15", "15.1.2025", true}, // voucher 1 takes the year's start
        {"5", 1, "15", "15.6.2025", true}, // voucher 5 the last date of voucher 4
        {"5", 0, "15", "15", false},       // typing the date: not yet completed
        {"5", 3, "3.3", "3.3.2025", true},
    };
    for (const auto& c : cases) {
        rows = TTositetarkastus::EmptyRows();
        Row(1, c.typed, "3000", "10");
        context.NumberText = QString::fromUtf8(c.number);
        context.LastVoucherNumber = 4;
        context.NewVoucherNumber = 5;
        context.Exists = QString::fromUtf8(c.number).toInt() <= 4;
        context.CursorColumn = c.column;
        const TTarkastusViesti result = Validate();
        EXPECT_EQ(result.Ok, c.ok) << c.number << " " << c.typed;
        EXPECT_EQ(rows[1].Date, QString::fromUtf8(c.cell)) << c.number << " " << c.typed;
    }
    // Row 2 takes row 1's date.
    rows = TTositetarkastus::EmptyRows();
    context.NumberText = QStringLiteral("1");
    context.Exists = true;
    context.CursorColumn = 4;
    Row(1, "3.2.2025", "3000", "10");
    Row(2, "5", "3000", "10");
    EXPECT_TRUE(Validate().Ok);
    EXPECT_EQ(rows[2].Date, QStringLiteral("5.2.2025"));
}

// A row left empty between entries does not stop the completion: a day, or nothing, below it
// takes the nearest date above, as it would right under that row.
TEST_F(Rules, ADateBelowAnEmptyRowCompletesFromTheNearestDateAbove)
{
    const struct {
        const char* typed;
        const char* cell;
    } cases[] = {{"5", "5.2.2025"}, {"", "3.2.2025"}, {"7.3", "7.3.2025"}};
    context.Exists = true;
    context.LastVoucherNumber = 1;
    for (const auto& c : cases) {
        rows = TTositetarkastus::EmptyRows();
        Row(1, "3.2.2025", "3000", "10");
        Row(3, c.typed, "3000", "10");
        const TTarkastusViesti result = Validate();
        EXPECT_TRUE(result.Ok) << c.typed << ": " << result.Text.toStdString();
        EXPECT_EQ(rows[3].Date, QString::fromUtf8(c.cell)) << c.typed;
    }
}

// A full date typed with the keypad's commas passes the check; it must be stored as the
// check read it, never as an empty date.
TEST_F(Rules, FullDatesTypedWithCommasAreSavedAsChecked)
{
    const struct {
        const char* typed;
        int column;       // the grid cursor's column during the check
        const char* cell; // after the check
    } cases[] = {
        {"5,2,2025", 0, "5,2,2025"},     {"5,2,2025", 1, "5.2.2025"},
        {" 5,2,2025 ", 0, " 5,2,2025 "}, {"05,02,2025", 4, "05.02.2025"},
        {"5.2.2025 ", 0, "5.2.2025 "},   {"5,2", 3, "5.2.2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " column " + std::to_string(c.column));
        rows = TTositetarkastus::EmptyRows();
        Row(1, c.typed, "3000", "10", "Myynti");
        context.CursorColumn = c.column;
        ASSERT_TRUE(Validate().Ok) << Validate().Text.toStdString();
        EXPECT_EQ(rows[1].Date, QString::fromUtf8(c.cell));

        const std::vector<TVoucherRow> saved = rules.RowsToSave(rows);
        ASSERT_EQ(saved.size(), 1u);
        TTosite voucher(books.Root, TTositeFixture::Year, TTositeFixture::Practitioner);
        voucher.LoadVoucher(QStringLiteral("1"));
        voucher.ReplaceVoucher(saved);
        TTosite stored(books.Root, TTositeFixture::Year, TTositeFixture::Practitioner);
        ASSERT_TRUE(stored.LoadVoucher(QStringLiteral("1")));
        ASSERT_EQ(stored.EntryCount(), 1);
        EXPECT_EQ(stored.Entries[0]->GetValue(QStringLiteral("pvm")), QStringLiteral("5.2.2025"));
    }
}

// Texts the record files (Windows-1252) cannot hold are refused before Save is offered,
// with the row and the character; letters the code page has pass.
TEST_F(Rules, TextsTheFilesCannotHoldAreRefusedWithRowAndCharacter)
{
    const struct {
        int row;
        const char* account;
        const char* description;
        const char* character; // empty: passes
    } cases[] = {
        {2, "3000", "Łódź Oy", "Ł"},
        {1, "3000", "Kahvi \xE2\x98\x95", "\xE2\x98\x95"},
        {2, "4000", "Ostot \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // both halves of the pair
        {2, "3000Ω", "", "Ω"}, // named before the chart is asked for the account
        {2, "4000", "Äijälä € Žlutý – Œuvre", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        rows = TTositetarkastus::EmptyRows();
        Row(1, "1.1.2025", "3000", "10", "Hyvä rivi");
        Row(c.row, "1.1.2025", c.account, "10", c.description);
        const TTarkastusViesti result = Validate();
        if (*c.character == 0) {
            EXPECT_TRUE(result.Ok) << result.Text.toStdString();
            continue;
        }
        EXPECT_FALSE(result.Ok);
        EXPECT_TRUE(result.Red);
        EXPECT_EQ(result.Text, QStringLiteral("Tositteen rivillä %1 on merkki \"%2\", jota ei voi "
                                              "tallentaa!")
                                   .arg(c.row)
                                   .arg(QString::fromUtf8(c.character)));
        EXPECT_EQ(result.Text, TTositetarkastus::UnsavableCharacterMessage(
                                   c.row, QString::fromUtf8(c.character)));
    }
}

TEST_F(Rules, AccountChangeFillsNameStandardDescriptionAndVatAmount)
{
    Row(1, "1.1.2025", "3000", "100");
    rules.AccountChanged(rows, 1, QStringLiteral("3000"));
    EXPECT_EQ(rows[1].Name, QStringLiteral("Myynti"));
    EXPECT_EQ(rows[1].Description, QStringLiteral("Palvelumyynti"));
    EXPECT_EQ(rows[1].PrevAccount, QStringLiteral("3000"));

    const struct {
        const char* above;
        const char* aboveAmount;
        const char* account;
        const char* before;
        const char* after;
    } cases[] = {
        {"3000", "100", "2930", "", "22,00"},  {"3000", "100", "2935", "", "25,50"},
        {"3000", "-100", "2930", "", "22,00"}, {"4000", "100", "2940", "", "22,00"},
        {"4000", "100", "2930", "7", ""},  // sales VAT does not follow an expense
        {"3000", "", "2930", "7", "7"},    // nothing above to take VAT of
        {"3000", "abc", "2930", "7", "7"}, // not a number above: left alone
        {"3000", "100", "4000", "7", "7"}, // not a VAT account
    };
    for (const auto& c : cases) {
        rows = TTositetarkastus::EmptyRows();
        Row(1, "1.1.2025", c.above, c.aboveAmount);
        Row(2, "", c.account, c.before);
        rules.AccountChanged(rows, 2, QString::fromUtf8(c.account));
        EXPECT_EQ(rows[2].Amount, QString::fromUtf8(c.after)) << c.above << " " << c.account;
    }
}

// A VAT row keeps the amount the user typed over the computed one, but the save asks first,
// naming both amounts; rows that take no VAT, or agree to the cent, are not asked about.
TEST_F(Rules, VatRowsThatDifferFromBaseTimesPercentageAreNamed)
{
    const struct {
        const char* above;
        const char* base;
        const char* account;
        const char* amount;
        const char* computed; // empty: not asked about
    } cases[] = {
        {"3000", "900", "2935", "204,00", "229,50"}, // base changed after the VAT row was made
        {"3000", "55,55", "2935", "81,24", "14,17"},
        {"3000", "800", "2935", "204", ""}, // 25,5 % of 800 to the cent
        {"3000", "-100", "2930", "22", ""}, // the sign is no part of the amount
        {"4000", "100", "2940", "21,99", "22,00"},
        {"4000", "100", "2930", "5", ""}, // sales VAT under an expense: the check refuses it
        {"3000", "abc", "2930", "5", ""}, // no base to compute from
        {"3000", "100", "4000", "5", ""}, // not a VAT account
        {"3000", "100", "2930", "x", ""}, // not an amount: the check refuses it
    };
    for (const auto& c : cases) {
        rows = TTositetarkastus::EmptyRows();
        Row(1, "1.1.2025", c.above, c.base);
        Row(2, "1.1.2025", c.account, c.amount);
        const std::vector<TAlvPoikkeama> found = rules.VatDifferences(rows);
        if (*c.computed == 0) {
            EXPECT_TRUE(found.empty()) << c.base << " " << c.amount;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.base << " " << c.amount;
        EXPECT_EQ(found[0], (TAlvPoikkeama{2,
                                           TApufunktiot::FormatMoney(TApufunktiot::ParseNumber(
                                               QString::fromUtf8(c.amount))),
                                           QString::fromUtf8(c.computed)}));
    }
    rows = TTositetarkastus::EmptyRows();
    Row(1, "1.1.2025", "3000", "900");
    Row(2, "1.1.2025", "2935", "204,00");
    EXPECT_EQ(TTositetarkastus::VatDifferenceLines(rules.VatDifferences(rows)),
              (QStringList{"Rivin 2 ALV on 204,00, mutta yllä olevan rivin mukaan se on 229,50.",
                           "Tallennetaanko tosite silti?"}));
}

TEST_F(Rules, StandardDescriptionReplacesOnlyThePreviousAccountsOwn)
{
    const struct {
        const char* prev;
        const char* description;
        const char* expected;
    } cases[] = {
        {"", "", "Palvelumyynti"},
        {"300", "Muut tuotot", "Palvelumyynti"},
        {"300", "MUUT TUOTOT ", "Palvelumyynti"}, // a-z compared without case
        {"300", "Oma selite", "Oma selite"},
        {"9999", "", "Palvelumyynti"},
        {"9999", "Muut tuotot", "Muut tuotot"}, // a missing account has no default
    };
    for (const auto& c : cases) {
        rows = TTositetarkastus::EmptyRows();
        Row(1, "", "3000", "", c.description);
        rows[1].PrevAccount = QString::fromUtf8(c.prev);
        rules.AccountChanged(rows, 1, QStringLiteral("3000"));
        EXPECT_EQ(rows[1].Description, QString::fromUtf8(c.expected)) << c.prev;
    }
    // With the setting off nothing is put in.
    TTositetarkastus plain(chart, true, false, "1.1.2025", "31.12.2025");
    rows = TTositetarkastus::EmptyRows();
    Row(1, "", "3000", "");
    plain.AccountChanged(rows, 1, QStringLiteral("3000"));
    EXPECT_EQ(rows[1].Description, QString());
    EXPECT_EQ(rows[1].Name, QStringLiteral("Myynti"));
}

TEST_F(Rules, EmptiedAccountIsLookedUpAgainWhenItComesBack)
{
    Row(1, "", "3000", "");
    rules.AccountChanged(rows, 1, QStringLiteral("3000"));
    rows[1].Account.clear();
    rules.AccountChanged(rows, 1, QString());
    EXPECT_EQ(rows[1].Name, QString());
    rows[1].Account = QStringLiteral("3000");
    rules.AccountChanged(rows, 1, QStringLiteral("3000"));
    EXPECT_EQ(rows[1].Name, QStringLiteral("Myynti"));
}

TEST_F(Rules, RowsToSaveDropSignsAndEmptyRowsAndFillStandardDescriptions)
{
    Row(1, "1.1.2025", "3000", "-50", "");
    Row(3, "2.1.2025", "4000", "12,5", "Paperia");
    Row(4, "2.1.2025", "4000", "1", "");
    const std::vector<TVoucherRow> saved = rules.RowsToSave(rows);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].Amount, QStringLiteral("50"));
    EXPECT_EQ(saved[0].Description, QStringLiteral("Palvelumyynti"));
    EXPECT_EQ(saved[1].Description, QStringLiteral("Paperia"));
    EXPECT_EQ(saved[2].Description, QString()); // 4000 has no standard description
}

TEST(Sekkari, ElapsedAlsoAcrossMidnight)
{
    EXPECT_EQ(TSekkari::Elapsed(1000, 1250), 250);
    EXPECT_EQ(TSekkari::Elapsed(TSekkari::DayMs - 100, 50), 150);
    int now = 5000;
    TSekkari watch;
    watch.Clock = [&now] { return now; };
    watch.Start();
    now = 5042;
    EXPECT_EQ(watch.ElapsedMs(), 42);
}

} // namespace
