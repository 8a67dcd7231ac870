#pragma once
// One entry row of a voucher ("tapahtuma.pm3" in the year folder, all vouchers' entries).
// Key: voucher number padded to 5 digits + row number padded to 2 ("0001202").
#include "dob.h"

class TTapahtuma : public TDob
{
public:
    TTapahtuma(const QString& dataRoot, int year, const QString& practitioner);
    // For the voucher that already knows its year folder (avoids recomposing the path).
    explicit TTapahtuma(const QString& yearFolder);
    // Another entry object on the same file as `sibling`, without the path work.
    TTapahtuma(const TTapahtuma& sibling, TSameFile);

    static const QString FileName; // "tapahtuma.pm3"
    // Field numbers for StoredValue.
    static constexpr int AccountField = 0, DateField = 1, AmountField = 2, DescriptionField = 3;

    // CurrentKey := PadNumber(voucher, 5) + PadNumber(row, 2); throws EPelmaroError for
    // texts that are not integers.
    void SetEntryKey(const QString& voucher, const QString& row);
    // The first five characters of CurrentKey.
    QString EntryVoucherNumber() const;
};
