#pragma once
// The entries of a fiscal year in group order, holding only what sums by account group
// need: group, kind, amount and voucher. The order is exactly the one TTapahtumat gives
// ByGroupOrder (the groups' sort keys folded a-z, then the entries in key order), so sums
// of long doubles come out to the same last bit; but no text is made per entry, which is
// what the income statement and the depreciation statement of a large year spend on.
#include "raportinedistyminen.h"

#include "core/apufunktiot.h"

#include <QString>
#include <vector>

class TKirjalahde;

class TRyhmaviennit
{
public:
    struct TVienti {
        Extended Amount = 0;
        int Group = -1; // -1: account or group missing, or `ryhma` not an integer
        int Kind = -1;  // -1: account or group missing
        int Voucher = 0;
    };

    // Every entry of the year (no month filter). Throws as TTapahtumat does: an entry whose
    // date or amount cannot be read stops it on its voucher; an account or a group kind that
    // is not an integer with the conversion error. Progress as TTapahtumat: the count first, then
    // one step per entry.
    TRyhmaviennit(const TKirjalahde& books, const QString& practitioner, int fiscalYear,
                  int channel, const TReportProgress& progress = {});

    std::vector<TVienti> EntryList;
    int Count() const { return static_cast<int>(EntryList.size()); }

private:
    struct TKerattava {
        TVienti Entry;
        int GroupOrder; // index into the sort keys met
    };
    void PutInOrder(std::vector<TKerattava>& entries, const std::vector<QString>& orders);
};
