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
    AddField(QStringLiteral("tili"), FieldKind::Number);
    AddField(QStringLiteral("pvm"), FieldKind::Date);
    AddField(QStringLiteral("arvo"), FieldKind::Money);
    AddField(QStringLiteral("selite"), FieldKind::Text);
}

void TTapahtuma::SetEntryKey(const QString& voucher, const QString& row)
{
    CurrentKey = TApufunktiot::PadNumber(voucher, 5) + TApufunktiot::PadNumber(row, 2);
}

QString TTapahtuma::EntryVoucherNumber() const
{
    return CurrentKey.left(5);
}
