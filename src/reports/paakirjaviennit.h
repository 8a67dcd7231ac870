#pragma once
// The entries of a fiscal year in the general ledger's order, holding what its lines need:
// by month, then account, each account's entries as stored. One walk over the year's rows
// puts each entry into the bucket of its month and account; the buckets are put in order,
// not the entries. The order and the stops are exactly those of TTapahtumat
// ByMonthAndAccount, without a key per entry or a sort of them all.
#include "raportinedistyminen.h"

#include "core/apufunktiot.h"

#include <QString>

#include <functional>
#include <vector>

class TKirjalahde;

class TPaakirjaviennit
{
public:
    struct TVienti {
        Extended Amount = 0;
        int Voucher = 0;
        int Account = 0;
        int Kind = -1;     // -1: account or group missing
        int YearMonth = 0; // yyyymm
        QString Date;      // d.m.yyyy
        QString Description;
        QString AmountText; // as stored
    };

    // Every entry of the year. Throws as TTapahtumat does: an entry whose date or amount
    // cannot be read stops it on its voucher; an account or a group kind that is not an
    // integer with the conversion error. Progress on channel 0 as TTapahtumat: the count
    // first, then one step per entry. `read` runs once the rows are read.
    TPaakirjaviennit(const TKirjalahde& books, const QString& practitioner, int fiscalYear,
                     const TReportProgress& progress, const std::function<void()>& read);

    std::vector<TVienti> EntryList;
};
