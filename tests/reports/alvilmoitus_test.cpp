// The periodic VAT return computed from books made in memory and compared with returns worked
// out by hand, and the return's file byte for byte.
#include "muistikirjat.h"

#include "core/pm3error.h"
#include "reports/alvilmoitus.h"
#include "reports/vsralvkv.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// Every fiscal year and entry in these tests is filed under this one practitioner.
const QString kWho = QStringLiteral("Koe Oy");

// Sales and purchases at every rate of 2024-2026, an EU sale and an EU purchase with its tax.
class TAlvIlmoitusKirjat : public TMuistikirjat
{
public:
    // The sales VAT accounts cover the 25,5, 13,5, 10, 24 and 14 % rates. The 2024 entries use the
    // 24 and 14 % rates as well as 25,5 %, and the 2026 entries use the newer rates and the EU
    // pair.
    TAlvIlmoitusKirjat()
    {
        AddGroup("1", "Liikevaihto", 0, "010");
        AddGroup("4", "Ostot", 2, "020");
        AddGroup("22", "Myynnin ALV", 22, "530", false);
        AddGroup("23", "Ostojen ALV", 23, "540", false);
        AddGroup("24", "ALV-tilitys", 24, "550", false);
        AddAccount("2930", "22", "Myynnin ALV 25,5 %", "25,5");
        AddAccount("2931", "22", "Myynnin ALV 13,5 %", "13,5");
        AddAccount("2932", "22", "Myynnin ALV 10 %", "10");
        AddAccount("2933", "22", "Myynnin ALV 24 %", "24");
        AddAccount("2934", "22", "Myynnin ALV 14 %", "14");
        AddAccount("2935", "22", "Vero EU-hankinnoista", "25,5"); // marked 305
        AddAccount("2940", "23", "Ostojen ALV 25,5 %", "25,5");
        AddAccount("2941", "23", "Ostojen ALV 13,5 %", "13,5");
        AddAccount("2943", "23", "Ostojen ALV 24 %", "24");
        AddAccount("2950", "24", "ALV-tilitys");
        AddAccount("3000", "1", "Myynti");
        AddAccount("3030", "1", "Myynti EU"); // marked 311
        AddAccount("4050", "4", "Ostot EU");  // marked 313
        // Maps an account to the return box its entries go to directly, apart from the rate-based
        // boxes. It is passed to Laske on its own.
        Codes = {{"2935", 305}, {"3030", 311}, {"4050", 313}};

        AddYear(kWho, 2024, "20240101", "20241231");
        int v = 1;
        // v++ gives each entry its own voucher, numbered from 1 within each year.
        Add(2024, v++, "2933", "20240315", "240,00");
        Add(2024, v++, "2934", "20240601", "14,00");
        Add(2024, v++, "2943", "20240501", "48,00");
        Add(2024, v++, "2930", "20241010", "255,00");

        AddYear(kWho, 2026, "20260101", "20261231");
        v = 1;
        Add(2026, v++, "3030", "20260112", "1000,00");
        Add(2026, v++, "4050", "20260115", "200,00");
        Add(2026, v++, "2935", "20260115", "51,00");
        Add(2026, v++, "2940", "20260115", "51,00");
        Add(2026, v++, "2930", "20260210", "100,00");
        Add(2026, v++, "3000", "20260305", "1000,00"); // no box: sales themselves
        Add(2026, v++, "2930", "20260305", "255,00");
        Add(2026, v++, "2930", "20260320", "51,00");
        Add(2026, v++, "2931", "20260311", "13,50");
        Add(2026, v++, "2932", "20260312", "10,00");
        Add(2026, v++, "2932", "20260331", "0,50");
        Add(2026, v++, "2940", "20260301", "25,50");
        Add(2026, v++, "2941", "20260302", "1,35");
        Add(2026, v++, "2950", "20260312", "500,00"); // a payment is no box
        Add(2026, v++, "2930", "20260401", "25,50");
    }

    // Every entry is row 1 of its voucher and has an empty description.
    void Add(int year, int voucher, const char* account, const char* date, const char* amount)
    {
        AddEntry(kWho, year, voucher, 1, QLatin1String(account), QLatin1String(date),
                 QLatin1String(amount), QString());
    }

    QHash<QString, int> Codes;
};

// Boxes lists only non-zero boxes, in cents, so 30600 stands for 306,00. Nil is the expected Tyhja
// flag.
struct TTapaus {
    const char* Name;
    int Year;
    const char* Period;
    std::map<int, TSentit> Boxes; // the boxes that hold anything
    bool Nil;
};

class AlvIlmoitusLaskenta : public ::testing::TestWithParam<TTapaus>
{
};

TEST_P(AlvIlmoitusLaskenta, BoxesAsWorkedOutByHand)
{
    const TTapaus& c = GetParam();
    const TAlvIlmoitusKirjat books;
    const TAlvIlmoitus got = TAlvIlmoituslaskenta::Laske(books, books.Codes, kWho, c.Year,
                                                         *TAlvKausi::Lue(QLatin1String(c.Period)));
    // Zero boxes are dropped, so each case lists only the boxes that hold a value.
    std::map<int, TSentit> nonZero;
    for (const auto& [box, amount] : got.Kentat)
        if (amount != 0)
            nonZero[box] = amount;
    EXPECT_EQ(nonZero, c.Boxes);
    EXPECT_EQ(got.Tyhja, c.Nil);
}

// The March worked check is 306 + 13,50 + 10,50 - 26,85 = 303,15, which is 30315. The payment on
// 2950 and the sale on 3000 land in no box. May has no entries, so every box is zero and the
// period is nil. In 2024, 301 = 240 + 255 = 495 and 308 = 495 + 14 - 48 = 461.
INSTANTIATE_TEST_SUITE_P(
    Kaudet, AlvIlmoitusLaskenta,
    ::testing::Values(
        // 301 = 255 + 51; 302 = 13,50; 303 = 10 + 0,50; 307 = 25,50 + 1,35;
        // 308 = 306 + 13,50 + 10,50 - 26,85
        TTapaus{"Maaliskuu2026",
                2026,
                "202603",
                {{301, 30600}, {302, 1350}, {303, 1050}, {307, 2685}, {308, 30315}},
                false},
        // + February's 100 in 301, the EU purchase's tax 51 in 305 and 307, EU sale and
        // purchase; 308 = 406 + 13,50 + 10,50 + 51 - 77,85
        TTapaus{"Neljannes1_2026",
                2026,
                "2026Q1",
                {{301, 40600},
                 {302, 1350},
                 {303, 1050},
                 {305, 5100},
                 {307, 7785},
                 {308, 40315},
                 {311, 100000},
                 {313, 20000}},
                false},
        // 24 % before and 25,5 % after 1.9.2024 both in 301; 14 % in 302
        TTapaus{"Vuosi2024",
                2024,
                "2024",
                {{301, 49500}, {302, 1400}, {307, 4800}, {308, 46100}},
                false},
        TTapaus{"TyhjaKausi", 2026, "202605", {}, true},
        // the month after the quarter holds only its own entry
        TTapaus{"Huhtikuu2026", 2026, "202604", {{301, 2550}, {308, 2550}}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A sales VAT account whose rate (22) matches no box must make Laske throw EPelmaroError, and the
// text must name the account.
TEST(AlvIlmoitus, SalesVatAccountOfNoRateIsRefusedNamingTheAccount)
{
    TAlvIlmoitusKirjat books;
    books.AddAccount("2939", "22", "Myynnin ALV 22 %", "22");
    books.AddEntry(kWho, 2026, 90, 1, "2939", "20260305", "22,00", QString());
    try {
        TAlvIlmoituslaskenta::Laske(books, books.Codes, kWho, 2026, *TAlvKausi::Lue("202603"));
        FAIL() << "no refusal";
    } catch (const EPelmaroError& e) {
        EXPECT_TRUE(e.Text().contains(QStringLiteral("Tilin 2939"))) << e.Text().toStdString();
    }
}

// The fiscal year asked for ends on 28 February, inside the quarter. The quarter still counts
// March's 5,00 booked under the next year along with January's 10,00, giving 1500 cents, while
// April's 7,00 falls outside. No code map is needed.
TEST(AlvIlmoitus, PeriodPastTheFiscalYearTakesTheNextYearsEntries)
{
    TMuistikirjat books;
    books.AddGroup("22", "Myynnin ALV", 22, "530", false);
    books.AddAccount("2930", "22", "Myynnin ALV 25,5 %", "25,5");
    books.AddYear(kWho, 2025, "20250701", "20260228"); // ends inside a quarter
    books.AddYear(kWho, 2026, "20260301", "20270228");
    books.AddEntry(kWho, 2025, 1, 1, "2930", "20260115", "10,00", QString());
    books.AddEntry(kWho, 2026, 1, 1, "2930", "20260315", "5,00", QString());
    books.AddEntry(kWho, 2026, 2, 1, "2930", "20260415", "7,00", QString());
    const TAlvIlmoitus got =
        TAlvIlmoituslaskenta::Laske(books, {}, kWho, 2025, *TAlvKausi::Lue("2026Q1"));
    EXPECT_EQ(got.Kentta(301), 1500);
}

// ---- The file ------------------------------------------------------------------------------

const QDateTime kMade(QDate(2026, 7, 10), QTime(12, 0, 0));

// Each line is code:value ending in CRLF. 198 holds kMade as ddMMyyyyhhmmss, so 10 July 2026 at
// 12:00 gives 10072026120000. Amounts use a decimal comma, the phone argument's outer spaces are
// trimmed, and 999:1 ends the file. The file name joins the business ID and the period.
TEST(Vsralvkv, QuarterFileByteForByte)
{
    const TAlvIlmoitusKirjat books;
    const TAlvIlmoitus q1 =
        TAlvIlmoituslaskenta::Laske(books, books.Codes, kWho, 2026, *TAlvKausi::Lue("2026Q1"));
    const QByteArray expected = "000:VSRALVKV\r\n"
                                "198:10072026120000\r\n"
                                "048:Pelmaro3\r\n"
                                "014:1234567-1_P3\r\n"
                                "010:1234567-1\r\n"
                                "050:Q\r\n"
                                "052:1\r\n"
                                "053:2026\r\n"
                                "301:406,00\r\n"
                                "302:13,50\r\n"
                                "303:10,50\r\n"
                                "305:51,00\r\n"
                                "307:77,85\r\n"
                                "308:403,15\r\n"
                                "311:1000,00\r\n"
                                "313:200,00\r\n"
                                "042:040 123 4567\r\n"
                                "999:1\r\n";
    EXPECT_EQ(TVsralvkv::Tiedosto(q1, "1234567-1", " 040 123 4567 ", kMade), expected);
    EXPECT_EQ(TVsralvkv::TiedostoNimi(q1, "1234567-1"), "ALV_1234567-1_2026Q1.txt");
}

// A nil year writes type V with no 052 line and no amount boxes, but adds 056:1. An empty phone
// gives no 042 line.
TEST(Vsralvkv, NilYearHasNoMonthAndNoAmounts)
{
    const TAlvIlmoitus nil = TAlvIlmoituslaskenta::Tyhja(*TAlvKausi::Lue("2025"));
    EXPECT_EQ(TVsralvkv::Tiedosto(nil, "0737546-2", QString(), kMade),
              QByteArray("000:VSRALVKV\r\n198:10072026120000\r\n048:Pelmaro3\r\n"
                         "014:0737546-2_P3\r\n010:0737546-2\r\n050:V\r\n053:2025\r\n"
                         "056:1\r\n999:1\r\n"));
}

// Paata derives 308 from the other boxes: 0 - 12,30 is written as -12,30. 306 appears as 0,00
// because 314 holds a value and its paired box must be given.
TEST(Vsralvkv, RefundIsNegativeAndPairsAreGivenEvenAtZero)
{
    TAlvIlmoitus r = TAlvIlmoituslaskenta::Tyhja(*TAlvKausi::Lue("202606"));
    r.Tyhja = false;
    r.Kentat[307] = 1230;
    r.Kentat[314] = 50000; // a service bought from the EU without tax of its own
    TAlvIlmoituslaskenta::Paata(r);
    const QByteArray file = TVsralvkv::Tiedosto(r, "1234567-1", QString(), kMade);
    EXPECT_TRUE(file.contains("\r\n306:0,00\r\n307:12,30\r\n308:-12,30\r\n314:500,00\r\n"))
        << file.toStdString();
}

// Change lists field codes with new values, and Box is the code the refusal text must name.
struct TVirhe {
    const char* Name;
    std::vector<std::pair<QString, QString>> Change; // replaced or added fields
    const char* Box;
};

class VsralvkvTarkistus : public ::testing::TestWithParam<TVirhe>
{
};

TEST_P(VsralvkvTarkistus, RefusalNamesTheBox)
{
    TAlvIlmoitus r = TAlvIlmoituslaskenta::Tyhja(*TAlvKausi::Lue("202603"));
    r.Tyhja = false;
    r.Kentat[301] = 25500;
    r.Kentat[307] = 5500;
    TAlvIlmoituslaskenta::Paata(r);
    // The unchanged fields must pass first, so any refusal comes from the case's change. With 301
    // at 255,00 and 307 at 55,00, Paata makes 308 equal 200,00.
    TVsralvkv::TKentat fields = TVsralvkv::Kentat(r, "1234567-1", QString(), kMade);
    ASSERT_NO_THROW(TVsralvkv::Tarkista(fields));
    for (const auto& change : GetParam().Change) {
        bool replaced = false;
        // An existing code gets its value replaced in place. A new code is inserted before the
        // last field, so the closing 999 line stays last.
        for (auto& field : fields)
            if (field.first == change.first)
                field.second = change.second, replaced = true;
        if (!replaced)
            fields.insert(fields.end() - 1, change);
    }
    try {
        TVsralvkv::Tarkista(fields);
        FAIL() << "no refusal";
    } catch (const EPelmaroError& e) {
        EXPECT_TRUE(
            e.Text().contains(QStringLiteral("kenttä %1").arg(QLatin1String(GetParam().Box))))
            << e.Text().toStdString();
    }
}

// NotTheFormula sets 308 away from the derived 200,00. EU goods or services without their tax box
// are refused naming box 305 or 306. An amount without cents is refused naming its box.
INSTANTIATE_TEST_SUITE_P(
    Tarkistukset, VsralvkvTarkistus,
    ::testing::Values(TVirhe{"WrongCheckDigit", {{"010", "1234567-2"}}, "010"},
                      TVirhe{"NoCheckDigitExists", {{"010", "0000006-0"}}, "010"},
                      TVirhe{"NoDash", {{"010", "12345671"}}, "010"},
                      TVirhe{"NotTheFormula", {{"308", "2000,01"}}, "308"},
                      TVirhe{"EuGoodsWithoutTax", {{"313", "100,00"}}, "305"},
                      TVirhe{"EuServicesWithoutTax", {{"314", "100,00"}}, "306"},
                      TVirhe{"AmountWithoutCents", {{"301", "255"}}, "301"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A business ID that fails the check, or an empty one, makes Tiedosto throw instead of returning
// bytes.
TEST(Vsralvkv, InvalidBusinessIdWritesNothing)
{
    const TAlvIlmoitus nil = TAlvIlmoituslaskenta::Tyhja(*TAlvKausi::Lue("202603"));
    EXPECT_THROW(TVsralvkv::Tiedosto(nil, "1234567-8", QString(), kMade), EPelmaroError);
    EXPECT_THROW(TVsralvkv::Tiedosto(nil, QString(), QString(), kMade), EPelmaroError);
}

} // namespace
