/*
 * Loads the practitioner's record for the year, returns false without writing when it is locked,
 * and otherwise stores the cents in `alv`.
 */
#include "alvsaldo.h"

#include "core/apufunktiot.h"
#include "core/tilikausi.h"

bool TAlvsaldo::StoreYearEndBalance(const QString& dataRoot, const QString& practitioner, int year,
                                    qint64 cents)
{
    TTilikausi record(dataRoot, year, practitioner);
    record.LoadFiscalYear();
    if (record.Locked())
        return false;
    // The cents become money text, so 12345 is stored as "123,45".
    record.SetValue(QStringLiteral("alv"),
                    TApufunktiot::FormatMoney(static_cast<Extended>(cents) / 100));
    record.WriteRecord();
    return true;
}
