#pragma once
// Finnish VAT rates by the date of the sale or purchase: the one table the voucher check,
// the return's boxes 301-303 and the names of the shipped accounts read. A change of rate is
// one line of the table.
#include <QString>

#include <optional>
#include <vector>

enum class TVerokantaluokka { Yleinen, Alennettu14, Alennettu10 };

struct TVerokanta {
    TVerokantaluokka Luokka;
    int Alku;      // first day, yyyymmdd
    int Loppu;     // last day, yyyymmdd
    int Sadasosat; // the rate in hundredths of a percent: 2550 = 25,5 %
};

class TAlvKannat
{
public:
    static const std::vector<TVerokanta>& Taulu();

    // The class a rate belongs to on any date ("24" and "25,5" are general); nothing for a
    // rate no class ever had (0 %, or a typing error the chart holds).
    static std::optional<TVerokantaluokka> Luokka(int sadasosat);
    // The class's rate on the day; nothing outside the table.
    static std::optional<int> KantaPaivana(TVerokantaluokka luokka, int paiva);
    // The return's box of the class's sales tax: 301, 302 or 303.
    static int Kentta(TVerokantaluokka luokka);
    // "Yleinen verokanta", "Alennettu verokanta".
    static QString Nimi(TVerokantaluokka luokka);
    // "25,5", "24", "10".
    static QString ProsenttiTeksti(int sadasosat);
    // An account's `prosentti` in hundredths; nothing when it is empty or not a number.
    static std::optional<int> LuePros(const QString& prosentti);
    // When a rate held, for an account's name: "(1.9.2024-)", "(-31.8.2024)", empty for a
    // rate that holds throughout the table.
    static QString Voimassa(int sadasosat);
    // The question before saving a row of `sadasosat` dated `paiva` (yyyymmdd); empty when
    // the rate held that day or is no class's rate.
    static QString Kysymys(int sadasosat, int paiva);
};
