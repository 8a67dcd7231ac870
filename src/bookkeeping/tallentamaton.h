#pragma once
// Whether the voucher grid holds input that a save has not written: the rows the user sees
// compared with the voucher's stored entries (none for a voucher not saved yet).
#include "tositetarkastus.h"

#include <vector>

namespace TTallentamaton
{
// rows: the grid rows (index 0 the header); saved: the stored entries in their order.
bool Differs(const TGridRows& rows, const std::vector<TVoucherRow>& saved);
} // namespace TTallentamaton
