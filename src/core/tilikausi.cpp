/*
 * Opens the year folder's fiscal year file with its eight fields and loads its single record. From
 * the record's start and end dates it derives the list of months that MonthIndex searches; Locked
 * reads the lock from the current values.
 */
#include "tilikausi.h"

#include "apufunktiot.h"
#include "kirjanpitoarvot.h"
#include "ledgerpaths.h"

const QString TTilikausi::RecordKey = QStringLiteral("TILIKAUSI");

TTilikausi::TTilikausi(const QString& dataRoot, int year, const QString& practitioner)
    : TDob(TLedgerPaths::YearFolder(dataRoot, year, practitioner), QStringLiteral("tilikausi.pm3"))
{
    AddField(QStringLiteral("alkupvm"), FieldKind::Date);
    AddField(QStringLiteral("loppupvm"), FieldKind::Date);
    AddField(QStringLiteral("lukitus"), FieldKind::Flag);
    AddField(QStringLiteral("kayttoomaisuus"), FieldKind::Money);
    AddField(QStringLiteral("vaihtoomaisuus"), FieldKind::Money);
    AddField(QStringLiteral("varaukset"), FieldKind::Money);
    AddField(QStringLiteral("poistoprosentti"), FieldKind::Number);
    AddField(QStringLiteral("alv"), FieldKind::SignedMoney);
    // Setting the key here lets WriteRecord store the year's record even when nothing was read
    // first.
    CurrentKey = RecordKey;
}

bool TTilikausi::LoadFiscalYear()
{
    const bool found = ReadRecord(RecordKey);
    // Months is rebuilt on every load, replacing the previous list, whether or not the record was
    // found.
    Months = TTilikaudenTiedot::MonthsBetween(GetValue(QStringLiteral("alkupvm")),
                                              GetValue(QStringLiteral("loppupvm")));
    return found;
}

int TTilikausi::MonthIndex(int month) const
{
    // Depends on LoadFiscalYear having run. Before that Months is empty and every month gives -1.
    return TTilikaudenTiedot::MonthIndexIn(Months, month);
}

bool TTilikausi::Locked() const
{
    // Reads the current values, so the result follows the last load or SetValue, not what is on
    // disk.
    return TTilikaudenTiedot::IsLock(GetValue(QStringLiteral("lukitus")));
}
