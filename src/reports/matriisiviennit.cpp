/*
 * Collects the year's amounts in one walk through the month buckets, keeping each entry's amount,
 * account and month. The list is then put into the buckets' order. When the buckets cannot tell
 * that order, the list is built again from a full TTapahtumat collection sorted by account and
 * month.
 */
#include "matriisiviennit.h"

#include "jarjestys.h"
#include "kuukausilokerot.h"
#include "tapahtumat.h"

#include "core/kirjalahde.h"

TMatriisiviennit::TMatriisiviennit(const TKirjalahde& books, const QString& practitioner,
                                   int fiscalYear, int channel, const TReportProgress& progress)
{
    TKuukausilokerot buckets(books.Chart(), TKuukausilokerot::TJarjestys::AccountAndMonth, channel,
                             progress);
    const auto counted = [&](int rows) {
        EntryList.reserve(size_t(rows));
        buckets.Counted(rows);
    };
    books.WalkEntryAmounts(practitioner, fiscalYear, counted, [&](const ::TVienti& row) {
        const TKuukausilokerot::TRivi taken = buckets.Take(row);
        // Each taken row is pushed once, so EntryList indexes match the positions that Order
        // returns.
        EntryList.push_back({taken.Amount, taken.Account, taken.YearMonth});
    });

    const std::optional<std::vector<int>> order = buckets.Order();
    if (!order) {
        // Keys that a plain bucket order would not match: the whole collection sorts them.
        const TTapahtumat all(books.Chart(), books.EntryAmounts(practitioner, fiscalYear),
                              practitioner, fiscalYear, 0, TTapahtumat::AllMonths,
                              ByAccountAndMonth, channel);
        // The bucketed rows are dropped; the full collection reads the year's amounts again.
        EntryList.clear();
        EntryList.reserve(all.EntryList.size());
        for (const TTapahtumat::TEntry& e : all.EntryList)
            EntryList.push_back({e.Rec.Amount, e.Rec.Account, e.Rec.YearMonth});
        return;
    }
    MoveIntoOrder(EntryList, std::move(*order));
}
