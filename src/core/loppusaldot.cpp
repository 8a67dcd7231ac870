/*
 * Writes year-end results into the open year's fiscal-year record. Each write reads the record
 * again into a TTilikausi of its own, checks the locks, sets the value and writes the record. It
 * then calls FiscalYearWasChanged so the pages read the record again.
 */
#include "loppusaldot.h"

#include "core/avoimetkirjat.h"
#include "core/kasinsyotetyt.h"
#include "core/tilikausi.h"

#include <memory>

namespace
{

// The record as the file holds it now, in a cursor of its own: the books' one stays put.
std::unique_ptr<TTilikausi> ReadRecord(const TAvoimetKirjat& books)
{
    auto record = std::make_unique<TTilikausi>(books.DataRoot(), books.CurrentYear(),
                                               books.CurrentPractitioner());
    // The record is read from the file as it is now, so MayReplace and Locked judge the current
    // values.
    record->LoadFiscalYear();
    return record;
}

} // namespace

TLoppusaldot::TTulos TLoppusaldot::WriteBalance(TAvoimetKirjat& books, const QString& balance,
                                                const QString& amount, const TKorvauskysymys& ask)
{
    if (!books.YearOpen() || books.YearLocked())
        return TTulos::Locked;
    const auto record = ReadRecord(books);
    // The hand-typed check comes first, and the record's own lock is tested only after it, on the
    // record just read.
    if (!TKasinsyotetyt::MayReplace(*record, balance, amount, ask))
        return TTulos::KeptTyped;
    // The record may be locked even when the books' lock is not; nothing is written then.
    if (record->Locked())
        return TTulos::Locked;
    record->SetValue(balance, amount);
    record->WriteRecord();
    books.FiscalYearWasChanged();
    return TTulos::Written;
}

bool TLoppusaldot::WritePercentage(TAvoimetKirjat& books, const QString& percentage)
{
    if (!books.YearOpen() || books.YearLocked())
        return false;
    const auto record = ReadRecord(books);
    record->SetValue(QStringLiteral("poistoprosentti"), percentage);
    record->WriteRecord();
    books.FiscalYearWasChanged();
    return true;
}

TInventaarioTulos TLoppusaldot::SaveInventory(TAvoimetKirjat& books, const QList<QStringList>& grid,
                                              const TKorvauskysymys& ask)
{
    // The result is left to TInventaario::Save. FiscalYearWasChanged runs whatever Save returns.
    TTilikausi record(books.DataRoot(), books.CurrentYear(), books.CurrentPractitioner());
    const TInventaarioTulos result = TInventaario::Save(*books.Inventory(), record, grid, ask);
    books.FiscalYearWasChanged();
    return result;
}
