#pragma once
// Writes the fiscal year record ("tilikausi.pm3" of the year folder) as the fiscal year form
// saves it. The caller then tells the open books (FiscalYearWasChanged, or opens the year).
#include "core/kirjanpitoarvot.h"

#include <QString>

class TTilikausikirjoitus
{
public:
    TTilikausikirjoitus(const QString& dataRoot, const QString& practitioner, int year);

    // The year folder holds the record.
    bool Exists() const;
    // The year's voucher file lists any voucher key.
    bool HasVoucherKeys() const;
    // Replaces the record by `typed`: texts as the form holds them (dates d.m.yyyy, amounts
    // as typed, the lock "1" or "0"), stored by the record's field rules. Balances that
    // changed are remembered as typed by hand, so no year-end run replaces them unasked.
    // Both files are written or neither; throws EPelmaroError("Unable to write to ...").
    void SaveForm(const TTilikaudenTiedot& typed) const;
    // Replaces the record by one holding the balances of `typed` (as typed) only, locked, so
    // no year-end run of that year replaces them. Throws as SaveForm.
    void SaveBalancesOnly(const TTilikaudenTiedot& typed) const;

private:
    QString m_dataRoot;
    QString m_practitioner;
    int m_year;
};
