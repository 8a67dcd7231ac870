/*
 * Collects the voucher page's VAT questions. Verokannat builds one question per VAT row from the
 * account's rate and the row's date. Ilmoitetut gathers the days of the rows and of the stored
 * entries and matches them against the filed periods. Both read dates through Paiva as yyyymmdd
 * integers.
 */
#include "alvtositekysymys.h"

#include "alvkannat.h"
#include "apufunktiot.h"
#include "ilmoitetutkaudet.h"

int TAlvTositekysymys::Paiva(const QString& date)
{
    QString stored;
    // An empty or invalid date gives 0, and both callers skip such rows.
    if (!TApufunktiot::DateToStored(date, stored))
        return 0;
    return stored.toInt();
}

QStringList TAlvTositekysymys::Verokannat(const TTilikarttaArvot& chart,
                                          const std::vector<TVoucherRow>& rows)
{
    QStringList lines;
    for (const TVoucherRow& row : rows) {
        const TTiliArvo* account = chart.Account(row.Account.trimmed());
        if (!account)
            continue;
        const std::optional<int> rate = TAlvKannat::LuePros(account->Percent);
        const int day = Paiva(row.Date);
        // A row raises no question if its account's rate is unreadable or zero, or if its date is
        // invalid.
        if (!rate || *rate == 0 || day == 0)
            continue;
        const QString line = TAlvKannat::Kysymys(*rate, day);
        // Repeated lines are dropped, so the first row that gives a line fixes its place.
        if (!line.isEmpty() && !lines.contains(line))
            lines << line;
    }
    return lines;
}

QStringList TAlvTositekysymys::Ilmoitetut(const QString& dataRoot, const QString& practitioner,
                                          const std::vector<TVoucherRow>& rows,
                                          const TViennitLahde& entries, int voucher)
{
    const std::vector<TIlmoitettuKausi> filed = TIlmoitetutKaudet::Lue(dataRoot, practitioner);
    // Returning here means the entries callback is never invoked.
    if (filed.empty())
        return {};
    std::vector<int> days;
    for (const TVoucherRow& row : rows)
        if (const int day = Paiva(row.Date))
            days.push_back(day);
    // The callback runs once, and stored entries without a day are skipped.
    for (const TVienti& entry : entries())
        if (entry.Voucher == voucher && entry.Day != 0)
            days.push_back(entry.Day);
    return TIlmoitetutKaudet::Osuvat(filed, days);
}
