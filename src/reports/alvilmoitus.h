#pragma once
// The periodic VAT return of one period: boxes 301-320 from the period's entries. Sales tax
// goes to 301/302/303 by the rate class of its VAT account (the rate table), deductible tax
// to 307, and every account marked with a box code adds its amounts to that box; 308 is what
// the return's formula gives. A period without such entries is a nil return.
#include "alvrec.h"

#include "core/alvkausi.h"
#include "core/kirjanpitoarvot.h"

#include <QHash>

#include <map>
#include <vector>

class TKirjalahde;

struct TAlvIlmoitus {
    TAlvKausi Kausi;
    std::map<int, TSentit> Kentat; // every box of the return, 0 when nothing
    bool Tyhja = true;             // nil return

    TSentit Kentta(int koodi) const;
    // 301 + 302 + 303 + 304 + 305 + 306 + 318 - 307
    static TSentit Maksettava(const std::map<int, TSentit>& kentat);
};

class TAlvIlmoituslaskenta
{
public:
    // The return of the period from the fiscal year's entries, and from the neighbouring
    // fiscal years' where the period reaches past the year. Throws EPelmaroError for a sales
    // VAT account whose rate belongs to no class and that carries no box code.
    static TAlvIlmoitus Laske(const TKirjalahde& books, const QHash<QString, int>& codes,
                              const QString& practitioner, int year, const TAlvKausi& kausi);
    static TAlvIlmoitus Tyhja(const TAlvKausi& kausi);
    // One entry row into the return (rows outside the period are skipped).
    static void Lisaa(TAlvIlmoitus& ilmoitus, const TTilikarttaArvot& chart,
                      const QHash<QString, int>& codes, const TVienti& row);
    static void Paata(TAlvIlmoitus& ilmoitus);

    // The periods of the length that share a month with the fiscal year, in order.
    static std::vector<TAlvKausi> Kaudet(const TTilikaudenTiedot& year, TAlvKausi::TPituus pituus);
    static bool Osuu(const TTilikaudenTiedot& year, const TAlvKausi& kausi);
};
