#pragma once
// The entries of a fiscal year in the account matrix's order, holding only what its sums
// need: account, month and amount. One walk over the year's amounts puts each entry into the
// bucket of its account and month; the few buckets are put in order, not the entries. The
// order is exactly the one TTapahtumat gives ByAccountAndMonth (account padded to six
// digits and month as one key, then the entries as stored), so sums of long doubles come out
// to the same last bit; no text is made per entry.
#include "raportinedistyminen.h"

#include "core/apufunktiot.h"

#include <QString>
#include <vector>

class TKirjalahde;

class TMatriisiviennit
{
public:
    struct TVienti {
        Extended Amount = 0;
        int Account = 0;
        int YearMonth = 0; // yyyymm
    };

    // Every entry of the year. Throws as TTapahtumat does: an entry whose date or amount
    // cannot be read stops it on its voucher; an account or a group kind that is not an
    // integer with the conversion error. Progress as TTapahtumat: the count first, then one
    // step per entry.
    TMatriisiviennit(const TKirjalahde& books, const QString& practitioner, int fiscalYear,
                     int channel, const TReportProgress& progress = {});

    std::vector<TVienti> EntryList;
};
