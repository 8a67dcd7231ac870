/*
 * Checks and saves the inventory grid. Stored rows outside the grid are kept and summed, rows
 * inside it are erased and written again from the grid, and the total goes into the fiscal year
 * record. All of this runs in one TDobBatch, so nothing reaches the disk until Commit. A row fault
 * does not stop the save; only the first fault becomes the message.
 */
#include "inventaario.h"

#include "dob.h"
#include "pm3error.h"
#include "tilikausi.h"
#include "vaihtoomaisuus.h"

const QString TInventaario::SavedMessage = QStringLiteral("Inventaariotulos tallennettu.");

bool TInventaario::IsValue(const QString& value)
{
    return TApufunktiot::IsAmount(value);
}

QString TInventaario::RowFault(int row, const QString& article, const QString& value, bool& skip)
{
    // The value is checked before the article, so a row missing both a value and an article
    // reports the missing value.
    skip = article.isEmpty() && value.isEmpty();
    if (skip)
        return {};
    if (value.isEmpty())
        return QStringLiteral("Riviltä %1 puuttuu arvo!").arg(row);
    if (article.isEmpty())
        return QStringLiteral("Riviltä %1 puuttuu artikkeli").arg(row);
    if (!IsValue(value))
        return QStringLiteral("Arvo \"%1\" rivillä %2 ei ole luku!").arg(value).arg(row);
    return {};
}

QString TInventaario::HiddenRowsMessage(int count)
{
    if (count <= 0)
        return {};
    return QStringLiteral("Taulukko ei näytä %1 riviä, joiden rivinumero on sen ulkopuolella. "
                          "Tallennus säilyttää ne ja laskee ne summaan.")
        .arg(count);
}

TInventaarioTulos TInventaario::Save(TVaihtoomaisuus& inventory, TTilikausi& fiscalYear,
                                     const QList<QStringList>& grid,
                                     const TKorvauskysymys& askReplace)
{
    // Any exception before Commit ends the batch in its destructor, and every file keeps its
    // bytes.
    TDobBatch batch;
    TInventaarioTulos result;
    // A key that is not a row number stops the save here, before anything changed.
    for (const TInventaariorivi& row : inventory.LoadRows()) {
        if (Shown(row.Row, grid.size()))
            continue;
        // Rows the grid cannot show are not rewritten, so their values are added to the total
        // here.
        result.Total += TApufunktiot::ParseNumber(row.Value);
        ++result.Kept;
    }
    // Erased by the names as they stand, so "07" goes as well as "7".
    inventory.LoadKeys();
    for (const QString& key : std::as_const(inventory.Keys)) {
        // "07" gives 7 and is erased when the grid has at least 7 rows; a key with no number gives
        // 0 and is never erased.
        if (!Shown(key.toLongLong(), grid.size()))
            continue;
        inventory.CurrentKey = key;
        inventory.EraseRecord();
    }

    for (qsizetype i = 0; i < grid.size(); ++i) {
        const int row = int(i) + 1;
        const QString article = grid[i].value(0).trimmed();
        const QString value = grid[i].value(1).trimmed();
        bool skip = false;
        const QString fault = RowFault(row, article, value, skip);
        if (skip)
            continue;
        if (!fault.isEmpty()) {
            // Only the first fault's text is kept; later faulty rows are still skipped.
            if (!result.Fault)
                result.Message = fault;
            result.Fault = true;
            continue;
        }
        inventory.ClearValues();
        // Rows are written under the plain row number, so a surviving "07" would be replaced by
        // "7".
        inventory.CurrentKey = QString::number(row);
        inventory.SetValue(QStringLiteral("artikkeli"), article);
        inventory.SetValue(QStringLiteral("arvo"), value);
        inventory.WriteRecord();
        result.Total += TApufunktiot::ParseNumber(value);
        ++result.Saved;
    }

    // The other balances as the file holds them now, not as this object last read them.
    if (!fiscalYear.ReadRecord(TTilikausi::RecordKey)) {
        // With no fiscal year record yet, a blank one under RecordKey receives the total.
        fiscalYear.ClearValues();
        fiscalYear.CurrentKey = TTilikausi::RecordKey;
    }
    const QString total = TApufunktiot::FormatMoney(result.Total);
    // A value typed by hand is overwritten only when MayReplace, which may ask through
    // `askReplace`, agrees.
    if (TKasinsyotetyt::MayReplace(fiscalYear, QStringLiteral("vaihtoomaisuus"), total,
                                   askReplace)) {
        fiscalYear.SetValue(QStringLiteral("vaihtoomaisuus"), total);
        fiscalYear.WriteRecord();
    }
    batch.Commit();
    // The confirmation is used only when no row had a fault; otherwise the first fault stays as
    // the message.
    if (!result.Fault)
        result.Message = SavedMessage;
    return result;
}
