#pragma once
// What the voucher page asks before a save or a delete touches VAT: a VAT row whose rate did
// not hold on its date (the rate table), and a voucher dated in a VAT period marked as filed.
#include "core/kirjanpitoarvot.h"
#include "core/tositerivi.h"

#include <QStringList>

#include <functional>
#include <vector>

class TAlvTositekysymys
{
public:
    // One line per rate and date whose rate did not hold (each once), in row order.
    static QStringList Verokannat(const TTilikarttaArvot& chart,
                                  const std::vector<TVoucherRow>& rows);
    // The voucher's stored entries, asked for only when they are needed.
    using TViennitLahde = std::function<TViennit()>;
    // The filed periods of the practitioner holding a day of the rows or of the stored
    // entries of the voucher (the save replaces them, a delete removes them). The entries are
    // read only when the practitioner has filed a period.
    static QStringList Ilmoitetut(const QString& dataRoot, const QString& practitioner,
                                  const std::vector<TVoucherRow>& rows,
                                  const TViennitLahde& entries, int voucher);
    // A row's date (as typed and checked, d.m.yyyy) as yyyymmdd; 0 when it is none.
    static int Paiva(const QString& date);
};
