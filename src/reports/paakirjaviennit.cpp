/*
 * Collects the general ledger's entries, texts included, in one walk, putting each into the bucket
 * of its month and account, then moves them into the buckets' order. Where the buckets cannot tell
 * that order, a full TTapahtumat collection by month and account gives the list instead. The read
 * callback runs between reading and ordering.
 */
#include "paakirjaviennit.h"

#include "jarjestys.h"
#include "kuukausilokerot.h"
#include "tapahtumat.h"

#include "core/kirjalahde.h"
#include "core/tekstiluku.h"

TPaakirjaviennit::TPaakirjaviennit(const TKirjalahde& books, const QString& practitioner,
                                   int fiscalYear, const TReportProgress& progress,
                                   const std::function<void()>& read)
{
    TKuukausilokerot buckets(books.Chart(), TKuukausilokerot::TJarjestys::MonthAndAccount, 0,
                             progress);
    std::vector<TVienti> stored;
    const auto counted = [&](int rows) {
        stored.reserve(size_t(rows));
        buckets.Counted(rows);
    };
    books.WalkEntries(practitioner, fiscalYear, counted, [&](const ::TVienti& row) {
        const TKuukausilokerot::TRivi taken = buckets.Take(row);
        TVienti entry;
        entry.Amount = taken.Amount;
        entry.Voucher = row.Voucher;
        entry.Account = taken.Account;
        entry.Kind = taken.Kind;
        entry.YearMonth = taken.YearMonth;
        // The date text is copied now, because the row's Date only stands until the next row is
        // taken.
        entry.Date = taken.Date.Date;
        entry.Description = row.Description;
        entry.AmountText = row.Amount;
        stored.push_back(std::move(entry));
    });
    // This runs before either ordering path, whether or not the buckets can give the order.
    if (read)
        read();

    const std::optional<std::vector<int>> order = buckets.Order();
    if (!order) {
        // Keys that a plain bucket order would not match: the whole collection sorts them.
        stored = {};
        TTapahtumat all(books.Chart(), books.Entries(practitioner, fiscalYear), practitioner,
                        fiscalYear, 0, TTapahtumat::AllMonths, ByMonthAndAccount, 0);
        EntryList.reserve(all.EntryList.size());
        for (TTapahtumat::TEntry& e : all.EntryList) {
            TTaprec& rec = e.Rec;
            EntryList.push_back({rec.Amount, TextToInt(rec.VoucherKey), rec.Account, rec.Kind,
                                 rec.YearMonth, std::move(rec.EntryDate),
                                 std::move(rec.Description), std::move(rec.AmountText)});
        }
        return;
    }
    MoveIntoOrder(stored, std::move(*order));
    EntryList = std::move(stored);
}
