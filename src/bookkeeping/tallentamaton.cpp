/*
 * Compares the voucher grid with the saved rows to tell whether the page holds unsaved changes.
 */
#include "tallentamaton.h"

namespace
{

bool Same(const QString& shown, const QString& stored)
{
    return shown.trimmed() == stored.trimmed();
}

} // namespace

bool TTallentamaton::Differs(const TGridRows& rows, const std::vector<TVoucherRow>& saved)
{
    const TVoucherRow none;
    // Grid row r is compared with saved row r − 1. Grid rows beyond the saved ones are compared
    // with an empty row, so blank extra rows count as unchanged.
    for (size_t r = 1; r < rows.size(); ++r) {
        const TGridRow& shown = rows[r];
        const TVoucherRow& stored = r - 1 < saved.size() ? saved[r - 1] : none;
        // The name column follows the account; it is never typed.
        if (!Same(shown.Date, stored.Date) || !Same(shown.Account, stored.Account) ||
            !Same(shown.Amount, stored.Amount) || !Same(shown.Description, stored.Description))
            return true;
    }
    // When every shown row matches, the page still differs if more rows were saved. An empty grid
    // differs from any saved rows.
    return rows.empty() ? !saved.empty() : rows.size() - 1 < saved.size();
}
