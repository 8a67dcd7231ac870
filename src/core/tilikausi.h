#pragma once
// The fiscal year record ("tilikausi.pm3" in the year folder): one record "TILIKAUSI",
// current from construction on, so a new fiscal year is written without a prior read.
#include "dob.h"

#include <QStringList>

class TTilikausi : public TDob
{
public:
    TTilikausi(const QString& dataRoot, int year, const QString& practitioner);

    static const QString RecordKey; // "TILIKAUSI"

    // The months of the year as "yyyymm" texts in order, built by LoadFiscalYear.
    QStringList Months;

    // Reads the record and builds Months; true if the record exists. Months stays empty
    // when a date is missing or invalid, or when the end lies before the start.
    bool LoadFiscalYear();
    int MonthCount() const { return static_cast<int>(Months.size()); }
    // Position of the month (yyyymm as an integer) in Months, or -1.
    int MonthIndex(int month) const;
    // The one reading of the lock: `lukitus` is "1".
    bool Locked() const;
};
