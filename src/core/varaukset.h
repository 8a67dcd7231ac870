#pragma once
// A practitioner's reserves at the end of a fiscal year, as the income statement computes
// them, written into the year's record.
#include "core/apufunktiot.h"
#include "core/kasinsyotetyt.h"

#include <QString>

namespace TVaraukset
{
// Writes `varaukset` of the year. Nothing is written when the year has no record or is not
// open (`lukitus` other than "0"), nor when ask keeps a value typed by hand. Read again
// just before the write, so that nothing else of the record is put back as it was when the
// statement began. Throws EPelmaroError when the record cannot be written.
void Store(const QString& dataRoot, const QString& practitioner, int year, Extended reserves,
           const TKorvauskysymys& ask);
} // namespace TVaraukset
