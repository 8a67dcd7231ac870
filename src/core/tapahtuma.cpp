/*
 * Opens the year folder's entry file with its four fields, and builds and reads the
 * seven-character entry keys made of five voucher digits and two row digits.
 */
#include "tapahtuma.h"

#include "apufunktiot.h"
#include "ledgerpaths.h"

const QString TTapahtuma::FileName = QStringLiteral("tapahtuma.pm3");

TTapahtuma::TTapahtuma(const QString& dataRoot, int year, const QString& practitioner)
    : TTapahtuma(TLedgerPaths::YearFolder(dataRoot, year, practitioner))
{
}

TTapahtuma::TTapahtuma(const QString& yearFolder) : TDob(yearFolder, FileName)
{
    // Built once and shared by every entry object. The order gives the field numbers AccountField
    // 0 to DescriptionField 3 in the header, so the two must change together.
    static const std::shared_ptr<const TDobFields> fields =
        MakeFields({{QStringLiteral("tili"), FieldKind::Number},
                    {QStringLiteral("pvm"), FieldKind::Date},
                    {QStringLiteral("arvo"), FieldKind::Money},
                    {QStringLiteral("selite"), FieldKind::Text}});
    UseFields(fields);
}

TTapahtuma::TTapahtuma(const TTapahtuma& sibling, TSameFile) : TDob(sibling, TSameFile{}) {}

void TTapahtuma::SetEntryKey(const QString& voucher, const QString& row)
{
    // Voucher "12" and row "3" give "0001203".
    CurrentKey = TApufunktiot::PadNumber(voucher, 5) + TApufunktiot::PadNumber(row, 2);
}

QString TTapahtuma::EntryVoucherNumber() const
{
    // Returns the padded digits: "0001203" gives "00012", not "12".
    return CurrentKey.left(5);
}
