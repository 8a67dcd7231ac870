#pragma once
// The bank archive IDs already booked in a fiscal year ("arkistotunnukset.pm3" in the year
// folder): each record a running number with the archive ID (`tunnus`) and the voucher it
// was booked as (`tosite`). A statement imported again proposes none of them twice.
#include "dob.h"

#include <QHash>

#include <utility>
#include <vector>

class TArkistotunnukset : public TDob
{
public:
    TArkistotunnukset(const QString& dataRoot, int year, const QString& practitioner);
    static const QString FileName; // "arkistotunnukset.pm3"

    // Archive ID -> voucher number, as stored.
    QHash<QString, int> ReadAll();
    // Writes each (archive ID, voucher) as a record of its own.
    void Add(const std::vector<std::pair<QString, int>>& booked);
    // Erases the IDs booked as the voucher: the voucher's number is given again to the next
    // new voucher, which must not pass for the booked one.
    void ForgetVoucher(int number);
};
