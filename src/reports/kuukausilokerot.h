#pragma once
// A year's rows walked once with the checks of the entry collection, in its order, each put
// into the bucket of its month and account: the buckets then give the order of the
// collection by month and account (or account and month) without a key per entry.
#include "keruuapu.h"
#include "lokerot.h"
#include "raportinedistyminen.h"

#include "core/kirjanpitoarvot.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TKuukausilokerot
{
public:
    enum class TJarjestys { MonthAndAccount, AccountAndMonth };

    // Progress on `channel` as the collection gives it: the count, then a step per row.
    TKuukausilokerot(std::shared_ptr<const TTilikarttaArvot> chart, TJarjestys order, int channel,
                     const TReportProgress& progress);

    void Counted(int rows);

    // What a row's checks read; Date stands until the next row is taken.
    struct TRivi {
        const TPaivat::TPaiva& Date;
        int YearMonth;
        int Account;
        int Kind;
        Extended Amount;
    };
    // Checks the row and puts it into its bucket. Throws as the collection does: a date or
    // amount that cannot be read stops on the row's voucher; an account or a group kind that
    // is not an integer with the conversion error.
    TRivi Take(const TVienti& row);

    // The rows' positions (from 0, as taken) in the collection's order; nothing where the
    // buckets alone cannot tell it (a month not written in six digits, keys of unequal
    // length, too many rows): then only the whole collection can.
    std::optional<std::vector<int>> Order();

private:
    TTilit m_accounts;
    TPaivat m_dates;
    TLokerot m_buckets;
    QHash<int, QString> m_padded; // accounts come by the thousand
    TViestivali m_viestit;
    const TJarjestys m_order;
    const int m_channel;
    const TReportProgress m_progress;
    bool m_plainMonths = true;
};
