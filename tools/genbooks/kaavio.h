/*
 * Constant tables for the chart that the generated books are posted on. Each account names its
 * group by number, AccountOf and KindOf resolve an account number to its entry and then to its
 * group's kind, and any number missing from a table makes those lookups throw. The generator picks
 * accounts by group kind, adds VAT rows using an account's vatTenths, and draws row amounts from
 * its low–high range.
 */
#pragma once
// The chart the generated books are kept on: account groups and accounts, with the VAT rate
// and the amount range each account's rows are drawn from.
#include <array>
#include <cstdint>

namespace genbooks
{

// The number is what Account::group refers to, so each account's group must appear here.
struct Group {
    int number;
    const char* name;   // UTF-8
    // KindOf returns this value; the generator treats kinds 1 and 2 as expense groups, sums kinds
    // 4 and 8 into the depreciation base, and uses 22 and 23 to find sales and purchase VAT rows.
    int kind;           // the group's laji
    const char* result; // tulos: "K" for statement-only groups
};

// In statement order; the sort key (lajittelu) is given by this order.
inline constexpr std::array<Group, 29> Groups{{
    {90, "TULOSLASKELMA", 100, "K"},
    {1, "Liikevaihto", 0, ""},
    {2, "Liiketoiminnan muut tuotot", 0, ""},
    {3, "Rahoitustuotot", 0, ""},
    {16, "Varausten vähennys", 6, ""},
    {91, "Tuotot yhteensä", 10, "K"},
    {4, "Aineet, tarvikkeet ja tavarat", 2, ""},
    {5, "Ulkopuoliset palvelut", 1, ""},
    {6, "Henkilöstökulut", 1, ""},
    {7, "Toimitilakulut", 1, ""},
    {8, "Ajoneuvokulut", 1, ""},
    {9, "Matkakulut", 1, ""},
    {10, "Edustuskulut", 1, ""},
    {11, "Markkinointikulut", 1, ""},
    {12, "Hallintokulut", 1, ""},
    {19, "Tietoliikennekulut", 1, ""},
    {15, "Muut liiketoiminnan kulut", 1, ""},
    {14, "Rahoituskulut", 1, ""},
    {13, "Poistot", 5, ""},
    {17, "Varausten lisäys", 7, ""},
    {92, "Kulut yhteensä", 11, "K"},
    {99, "Tilikauden tulos", 999, "K"},
    {18, "Käyttöomaisuuden lisäykset", 4, ""},
    {20, "Käytöstä poistettu käyttöomaisuus", 8, ""},
    {21, "Myyty käyttöomaisuus", 8, ""},
    {22, "Myynnin arvonlisävero", 22, ""},
    {23, "Ostojen arvonlisävero", 23, ""},
    {24, "Tilitetty arvonlisävero", 24, ""},
    {25, "Palautettu arvonlisävero", 25, ""},
}};

// A chart account, found by number through a linear search in AccountOf, so each number must
// appear only once for the lookup to be unambiguous.
struct Account {
    int number;
    int group;
    const char* name;
    const char* description;
    // Stored in tenths of a percent, so 255 stands for 25,5 %.
    int percentTenths; // prosentti of a VAT account (groups 22/23), else 0
    // Also in tenths; the generator posts a VAT row only for accounts where this is nonzero, and
    // it maps 255, 140 and any other rate to the VAT accounts.
    int vatTenths;     // VAT rate a row on this account carries (0 = none)
    // Expense accounts with high equal to 0 are left out of the generator's random expense choice;
    // depreciation is computed and never drawn from this range.
    double low, high;  // euro range of generated amounts (log-uniform)
};

// Array order here carries no meaning, since every lookup searches by number, unlike Groups where
// the order gives the statement order.
inline constexpr std::array<Account, 66> Accounts{{
    {3000, 1, "Myynti 25,5 %", "Palvelumyynti kotimaa", 0, 255, 40, 4000},
    {3010, 1, "Myynti 14 %", "Elintarvikkeet ja ravintola", 0, 140, 10, 800},
    {3020, 1, "Myynti 10 %", "Kirjat, lehdet, kulttuuri", 0, 100, 10, 600},
    {3030, 1, "Myynti 0 % EU", "Yhteisömyynti", 0, 0, 200, 8000},
    {3040, 1, "Myynti 0 % vienti", "", 0, 0, 200, 8000},
    {3100, 2, "Vuokratuotot", "", 0, 255, 100, 900},
    {3110, 2, "Avustukset", "Ei alv:n alainen", 0, 0, 100, 3000},
    {3300, 3, "Korkotuotot", "", 0, 0, 0.5, 60},
    {3500, 16, "Varausten vähennys", "", 0, 0, 500, 3000},
    {4000, 4, "Ostot 25,5 %", "Tavaraostot", 0, 255, 20, 3000},
    {4010, 4, "Ostot 14 %", "Elintarvikeostot", 0, 140, 10, 900},
    {4020, 4, "Ostot 10 %", "", 0, 100, 10, 400},
    {4050, 4, "Ostot EU", "Yhteisöhankinnat", 0, 0, 100, 4000},
    {4450, 5, "Alihankinta", "", 0, 255, 100, 4000},
    {4460, 5, "Kirjanpitopalvelut", "Tilitoimisto", 0, 255, 80, 400},
    {5000, 6, "Palkat", "", 0, 0, 1500, 4500},
    {6100, 6, "Eläkevakuutusmaksut", "TyEL", 0, 0, 200, 900},
    {6300, 6, "Sosiaaliturvamaksut", "", 0, 0, 20, 100},
    {6400, 6, "Muut henkilösivukulut", "Vakuutukset", 0, 0, 10, 200},
    {7000, 7, "Vuokrat", "Toimitilavuokra", 0, 255, 400, 1500},
    {7010, 7, "Sähkö ja vesi", "", 0, 255, 20, 300},
    {7020, 7, "Siivous", "", 0, 255, 30, 250},
    {7200, 8, "Polttoaineet", "", 0, 255, 20, 120},
    {7210, 8, "Auton huolto ja korjaukset", "", 0, 255, 60, 1200},
    {7220, 8, "Auton vakuutukset", "", 0, 0, 100, 600},
    {7230, 8, "Pysäköinti", "", 0, 255, 2, 30},
    {7400, 9, "Matkaliput", "", 0, 100, 5, 300},
    {7410, 9, "Majoitus", "", 0, 140, 60, 400},
    {7420, 9, "Päivärahat", "Verovapaat", 0, 0, 24, 54},
    {7430, 9, "Kilometrikorvaukset", "", 0, 0, 10, 300},
    {7600, 10, "Edustuskulut", "Ei vähennyskelpoinen alv", 0, 0, 20, 400},
    {7800, 11, "Ilmoituskulut", "", 0, 255, 50, 1500},
    {7810, 11, "Mainoslahjat", "", 0, 255, 10, 300},
    {7820, 11, "Messukulut", "", 0, 255, 200, 2000},
    {8000, 12, "Toimistotarvikkeet", "", 0, 255, 3, 200},
    {8010, 12, "Atk-laitteet ja ohjelmistot", "Alle 1200 euron hankinnat", 0, 255, 10, 1100},
    {8020, 12, "Kirjallisuus ja lehdet", "", 0, 100, 5, 150},
    {8030, 12, "Vakuutukset", "", 0, 0, 50, 900},
    {8040, 12, "Jäsenmaksut", "", 0, 0, 20, 500},
    {8050, 12, "Koulutus", "", 0, 255, 50, 1500},
    {8200, 19, "Puhelinkulut", "", 0, 255, 15, 90},
    {8210, 19, "Internetyhteydet", "", 0, 255, 20, 80},
    {8220, 19, "Postikulut", "", 0, 0, 1, 40},
    {8400, 15, "Pankkikulut", "", 0, 0, 1, 30},
    {8410, 15, "Muut kulut", "", 0, 255, 5, 300},
    {8420, 15, "Kahvitarvikkeet", "Neuvottelukulut", 0, 140, 3, 60},
    {9100, 14, "Korkokulut", "", 0, 0, 5, 300},
    {9110, 14, "Viivästyskorot", "Ei vähennyskelpoinen", 0, 0, 1, 50},
    {8800, 13, "Poistot koneet ja kalusto", "Menojäännöspoisto", 0, 0, 0, 0},
    {8810, 13, "Poistot rakennukset", "", 0, 0, 0, 0},
    {8900, 17, "Varausten lisäys", "", 0, 0, 500, 3000},
    {1100, 18, "Koneet ja kalusto", "Hankinnat yli 1200 euroa", 0, 255, 1200, 15000},
    {1110, 18, "Atk-laitteet", "", 0, 255, 1200, 5000},
    {1120, 18, "Henkilöauto", "", 0, 0, 8000, 30000},
    {1200, 20, "Poistettu kalusto", "", 0, 0, 0, 0},
    {1210, 21, "Myyty kalusto", "", 0, 255, 100, 4000},
    {2930, 22, "Myynnin ALV 25,5 %", "", 255, 0, 0, 0},
    {2931, 22, "Myynnin ALV 14 %", "", 140, 0, 0, 0},
    {2932, 22, "Myynnin ALV 10 %", "", 100, 0, 0, 0},
    {2940, 23, "Ostojen ALV 25,5 %", "", 255, 0, 0, 0},
    {2941, 23, "Ostojen ALV 14 %", "", 140, 0, 0, 0},
    {2942, 23, "Ostojen ALV 10 %", "", 100, 0, 0, 0},
    {2950, 24, "ALV-tilitys", "Verohallinnolle maksettu", 0, 0, 0, 0},
    {2960, 25, "ALV-palautus", "Verohallinnon palautus", 0, 0, 0, 0},
    {1130, 18, "Muut koneet", "", 0, 255, 1200, 8000},
    {8430, 15, "Pienhankinnat", "", 0, 255, 5, 400},
}};

// Throws std::logic_error when no account has this number.
const Account& AccountOf(int number);
// Goes from the account to its group and then to that group's kind, throwing std::logic_error if
// either lookup fails.
int KindOf(int account);

} // namespace genbooks
