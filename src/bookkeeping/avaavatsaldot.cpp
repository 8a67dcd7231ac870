/*
 * Keeps the opening balances of the first year as a record of the year before it. IsOpeningRecord
 * recognises such a record by its missing dates and its lack of voucher keys. Offered allows
 * typing when the year before has no record or only such a one, and Read returns the stored texts.
 * Save writes them through TTilikausikirjoitus::SaveBalancesOnly; SaveError is there to check the
 * texts beforehand.
 */
#include "avaavatsaldot.h"

#include "tilikausilomake.h"

#include "core/apufunktiot.h"
#include "core/ledgerpaths.h"
#include "core/levykirjat.h"
#include "core/tilikausikirjoitus.h"

#include <QDir>

const QString TAvaavatSaldot::TreeNote = QStringLiteral("avaavat saldot");

namespace
{
QString ZeroIfEmpty(const QString& text)
{
    // Blank fields are stored as "0", so the record holds a number for each of the four balances.
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}
} // namespace

bool TAvaavatSaldot::IsOpeningRecord(const QString& dataRoot, const QString& practitioner, int year)
{
    const std::optional<TTilikaudenTiedot> record =
        TLevykirjat::ReadFiscalYear(dataRoot, practitioner, year);
    // A date that does not read counts as none, as the form shows it.
    if (!record || !TApufunktiot::StoredToDate(record->Start).trimmed().isEmpty() ||
        !TApufunktiot::StoredToDate(record->End).trimmed().isEmpty())
        return false;
    // A record without dates is still a real year when it has vouchers.
    return !TTilikausikirjoitus(dataRoot, practitioner, year).HasVoucherKeys();
}

bool TAvaavatSaldot::Offered(const QString& dataRoot, const QString& practitioner, int year)
{
    // For year 2025 the question is about 2024: the balances are offered when 2024 has no record
    // or holds opening balances only, so they can be typed again.
    return !TTilikausikirjoitus(dataRoot, practitioner, year - 1).Exists() ||
           IsOpeningRecord(dataRoot, practitioner, year - 1);
}

TAvaavatArvot TAvaavatSaldot::Read(const QString& dataRoot, const QString& practitioner, int year)
{
    // The closing balances of a real year before are not typed values, so the form starts empty.
    if (!IsOpeningRecord(dataRoot, practitioner, year - 1))
        return {};
    const std::optional<TTilikaudenTiedot> record =
        TLevykirjat::ReadFiscalYear(dataRoot, practitioner, year - 1);
    if (!record)
        return {};
    return {record->FixedAssets, record->Inventory, record->Reserves, record->Vat};
}

QString TAvaavatSaldot::SaveError(const TAvaavatArvot& values)
{
    if (!TTilikausilomake::ReadAmount(values.fixedAssets))
        return QStringLiteral("Käyttöomaisuus virheellinen!");
    if (!TTilikausilomake::ReadAmount(values.inventory))
        return QStringLiteral("Vaihto-omaisuus virheellinen!");
    if (!TTilikausilomake::ReadAmount(values.reserves))
        return QStringLiteral("Varaukset väärin!");
    // Only the VAT may be negative. The first failing field's message is returned, in the order
    // the form shows the fields.
    if (!TTilikausilomake::ReadSignedAmount(values.vat))
        return QStringLiteral("ALV väärin!");
    return {};
}

bool TAvaavatSaldot::Save(const QString& dataRoot, const QString& practitioner, int year,
                          const TAvaavatArvot& values)
{
    // Offered is checked again here, so that opening balances never overwrite the record of a real
    // year before.
    if (!Offered(dataRoot, practitioner, year) ||
        !QDir().mkpath(TLedgerPaths::YearFolder(dataRoot, year - 1, practitioner)))
        return false;
    TTilikaudenTiedot balances;
    balances.FixedAssets = ZeroIfEmpty(values.fixedAssets);
    balances.Inventory = ZeroIfEmpty(values.inventory);
    balances.Reserves = ZeroIfEmpty(values.reserves);
    balances.Vat = ZeroIfEmpty(values.vat);
    // Per the header, a failed write throws from here rather than returning false.
    TTilikausikirjoitus(dataRoot, practitioner, year - 1).SaveBalancesOnly(balances);
    return true;
}
