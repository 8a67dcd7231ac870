#pragma once
// The VAT balance carried from a fiscal year into the next: the year record's `alv`.
#include <QString>

namespace TAlvsaldo
{
// Writes the balance (in cents) as the year's `alv`; false, and nothing written, when the
// year is locked. Throws EPelmaroError when the record cannot be written.
bool StoreYearEndBalance(const QString& dataRoot, const QString& practitioner, int year,
                         qint64 cents);
} // namespace TAlvsaldo
