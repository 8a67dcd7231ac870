/*
 * Writes one practitioner's fiscal year record, either all of the form's values or only its
 * balances. It also answers whether the record or any voucher key exists yet. SaveForm remembers
 * which balances were typed by hand and writes both files in one batch. Each method opens its own
 * record objects, so calls share no state.
 */
#include "tilikausikirjoitus.h"

#include "dob.h"
#include "kasinsyotetyt.h"
#include "tilikausi.h"
#include "tosite.h"

TTilikausikirjoitus::TTilikausikirjoitus(const QString& dataRoot, const QString& practitioner,
                                         int year)
    : m_dataRoot(dataRoot), m_practitioner(practitioner), m_year(year)
{
}

bool TTilikausikirjoitus::Exists() const
{
    // Asks the file for the key without reading the record's values into anything kept.
    return TTilikausi(m_dataRoot, m_year, m_practitioner).HasRecord(TTilikausi::RecordKey);
}

bool TTilikausikirjoitus::HasVoucherKeys() const
{
    TTosite vouchers(m_dataRoot, m_year, m_practitioner);
    // Any voucher key counted by LoadKeys is enough.
    return vouchers.LoadKeys() > 0;
}

void TTilikausikirjoitus::SaveForm(const TTilikaudenTiedot& typed) const
{
    // The old record is read into its own object so RememberTyped can compare the old balances
    // with the new ones. `record` is cleared below and would lose them.
    TTilikausi before(m_dataRoot, m_year, m_practitioner);
    const bool existed = before.ReadRecord(TTilikausi::RecordKey);
    TTilikausi record(m_dataRoot, m_year, m_practitioner);
    record.ClearValues();
    record.SetValue(QStringLiteral("alkupvm"), typed.Start);
    record.SetValue(QStringLiteral("loppupvm"), typed.End);
    record.SetValue(QStringLiteral("kayttoomaisuus"), typed.FixedAssets);
    record.SetValue(QStringLiteral("vaihtoomaisuus"), typed.Inventory);
    record.SetValue(QStringLiteral("varaukset"), typed.Reserves);
    record.SetValue(QStringLiteral("poistoprosentti"), typed.Percentage);
    record.SetValue(QStringLiteral("alv"), typed.Vat);
    record.SetValue(QStringLiteral("lukitus"), typed.Lock);
    // Both writes go into the batch opened here and take effect together at Commit, which keeps
    // the both-files-or-neither rule.
    TDobBatch batch;
    record.WriteRecord();
    // Passes null when no record existed, so there are no earlier balances to compare against.
    TKasinsyotetyt::RememberTyped(existed ? &before : nullptr, record);
    batch.Commit();
}

void TTilikausikirjoitus::SaveBalancesOnly(const TTilikaudenTiedot& typed) const
{
    TTilikausi record(m_dataRoot, m_year, m_practitioner);
    // Nothing is read first, so a stored record's dates and depreciation percentage are dropped.
    // This write uses no batch and does not call RememberTyped.
    record.ClearValues();
    record.CurrentKey = TTilikausi::RecordKey;
    record.SetValue(QStringLiteral("kayttoomaisuus"), typed.FixedAssets);
    record.SetValue(QStringLiteral("vaihtoomaisuus"), typed.Inventory);
    record.SetValue(QStringLiteral("varaukset"), typed.Reserves);
    record.SetValue(QStringLiteral("alv"), typed.Vat);
    record.SetValue(QStringLiteral("lukitus"), QStringLiteral("1"));
    record.WriteRecord();
}
