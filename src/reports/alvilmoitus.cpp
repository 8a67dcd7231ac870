/*
 * Computes a VAT return for one period in cents. Tyhja creates every box at zero, Lisaa adds each
 * entry row to its box, and Paata then fills 308 from the other boxes; Laske keeps that order.
 * Laske walks the fiscal year and its two neighbours, and Lisaa counts only the rows that fall
 * inside the period. Kaudet and Osuu relate fiscal years to periods for the callers.
 */
#include "alvilmoitus.h"

#include "core/alvkannat.h"
#include "core/alvkentat.h"
#include "core/kirjalahde.h"
#include "core/pm3error.h"

#include <cmath>

namespace
{
constexpr int kSalesVat = 22;
constexpr int kPurchaseVat = 23;

// These are the boxes a sales VAT account may name for itself. Any other code on such an account
// is ignored, and the account's rate decides its box.
bool IsTaxBox(int code)
{
    return code == 304 || code == 305 || code == 306 || code == 318;
}
} // namespace

TSentit TAlvIlmoitus::Kentta(int koodi) const
{
    const auto it = Kentat.find(koodi);
    // A box that was never set reads as 0.
    return it == Kentat.end() ? 0 : it->second;
}

TSentit TAlvIlmoitus::Maksettava(const std::map<int, TSentit>& kentat)
{
    const auto box = [&kentat](int code) {
        const auto it = kentat.find(code);
        return it == kentat.end() ? TSentit(0) : it->second;
    };
    // Missing boxes count as zero, so this also works on a partial map.
    return box(301) + box(302) + box(303) + box(304) + box(305) + box(306) + box(318) - box(307);
}

TAlvIlmoitus TAlvIlmoituslaskenta::Tyhja(const TAlvKausi& kausi)
{
    TAlvIlmoitus ilmoitus;
    ilmoitus.Kausi = kausi;
    // Every box is present from the start, so the exports list each box even when it stays zero.
    for (const TAlvKentta& box : TAlvKentat::Kentat())
        ilmoitus.Kentat[box.Koodi] = 0;
    return ilmoitus;
}

void TAlvIlmoituslaskenta::Lisaa(TAlvIlmoitus& ilmoitus, const TTilikarttaArvot& chart,
                                 const QHash<QString, int>& codes, const TVienti& row)
{
    // A row without a day, outside the period or with an invalid account adds nothing. So does an
    // account the chart does not know (kind below 0).
    if (row.Day == 0 || !ilmoitus.Kausi.Sisaltaa(row.Day) || !row.AccountValid)
        return;
    const QString account = row.Account.trimmed();
    const int kind = chart.AccountKind(account);
    if (kind < 0)
        return;
    const int code = codes.value(account, 0);
    int box = 0;
    if (kind == kPurchaseVat) {
        box = 307;
    } else if (kind == kSalesVat) {
        if (IsTaxBox(code)) {
            box = code;
        } else {
            const TTiliArvo* values = chart.Account(account);
            const std::optional<int> rate =
                TAlvKannat::LuePros(values ? values->Percent : QString());
            // A percent that cannot be parsed gives no rate and so no class, which ends in the
            // same error as a rate that matches no class.
            const std::optional<TVerokantaluokka> luokka =
                rate ? TAlvKannat::Luokka(*rate) : std::nullopt;
            if (!luokka)
                throw EPelmaroError(
                    QStringLiteral("Tilin %1 ALV-prosentti \"%2\" ei ole mikään verokanta; "
                                   "merkitse tilille ALV-ilmoituksen kenttä tilikartassa.")
                        .arg(account, values ? values->Percent.trimmed() : QString()));
            box = TAlvKannat::Kentta(*luokka);
        }
    } else if (code != 0) {
        box = code;
    }
    if (box == 0)
        return;
    // Each row is rounded to cents before it is added, so 12.5 becomes 1250 and the sums stay
    // exact.
    ilmoitus.Kentat[box] += TSentit(std::llround(double(row.Value) * 100));
    // Any counted row, even one of zero, makes the return non-nil.
    ilmoitus.Tyhja = false;
}

void TAlvIlmoituslaskenta::Paata(TAlvIlmoitus& ilmoitus)
{
    // This must run after the last Lisaa, because 308 is derived from the finished boxes.
    ilmoitus.Kentat[308] = TAlvIlmoitus::Maksettava(ilmoitus.Kentat);
}

TAlvIlmoitus TAlvIlmoituslaskenta::Laske(const TKirjalahde& books, const QHash<QString, int>& codes,
                                         const QString& practitioner, int year,
                                         const TAlvKausi& kausi)
{
    TAlvIlmoitus ilmoitus = Tyhja(kausi);
    const std::shared_ptr<const TTilikarttaArvot> chart = books.Chart();
    // A period can reach into the previous or the next fiscal year, so three years are tried.
    for (int y = year - 1; y <= year + 1; ++y) {
        const std::optional<TTilikaudenTiedot> record = books.FiscalYear(practitioner, y);
        // Each entry lies in one year's file, so the years add up without counting twice.
        if (!record || !Osuu(*record, kausi))
            continue;
        books.WalkEntryAmounts(
            practitioner, y, [](int) {},
            [&](const TVienti& row) { Lisaa(ilmoitus, *chart, codes, row); });
    }
    Paata(ilmoitus);
    return ilmoitus;
}

bool TAlvIlmoituslaskenta::Osuu(const TTilikaudenTiedot& year, const TAlvKausi& kausi)
{
    for (const QString& month : year.Months)
        if (kausi.AlkuKuukausi() <= month.toInt() && month.toInt() <= kausi.LoppuKuukausi())
            return true;
    return false;
}

std::vector<TAlvKausi> TAlvIlmoituslaskenta::Kaudet(const TTilikaudenTiedot& year,
                                                    TAlvKausi::TPituus pituus)
{
    std::vector<TAlvKausi> periods;
    for (const QString& month : year.Months) {
        const TAlvKausi one = TAlvKausi::Sisaltava(pituus, month.toInt());
        // Consecutive months of the same period add it only once, so the result is in order as far
        // as Months is.
        if (periods.empty() || !(periods.back() == one))
            periods.push_back(one);
    }
    return periods;
}
