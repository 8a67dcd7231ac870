#include "varaukset.h"

#include "core/tilikausi.h"

void TVaraukset::Store(const QString& dataRoot, const QString& practitioner, int year,
                       Extended reserves, const TKorvauskysymys& ask)
{
    TTilikausi record(dataRoot, year, practitioner);
    if (!record.ReadRecord(TTilikausi::RecordKey) ||
        record.GetValue(QStringLiteral("lukitus")) != QLatin1String("0"))
        return;
    const QString text = TApufunktiot::FormatMoney(reserves);
    if (!TKasinsyotetyt::MayReplace(record, QStringLiteral("varaukset"), text, ask))
        return;
    // The money field keeps no minus sign: reserves below zero are stored as 0,00.
    record.SetValue(QStringLiteral("varaukset"), text);
    record.WriteRecord();
}
