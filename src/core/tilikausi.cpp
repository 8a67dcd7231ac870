#include "tilikausi.h"

#include "apufunktiot.h"
#include "ledgerpaths.h"

const QString Ttilikausi::RecordKey = QStringLiteral("TILIKAUSI");

Ttilikausi::Ttilikausi(const QString& dataRoot, int year, const QString& practitioner)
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
    CurrentKey = RecordKey;
}

bool Ttilikausi::LoadFiscalYear()
{
    const bool found = ReadRecord(RecordKey);
    Months.clear();
    QString first;
    QString last;
    if (!TApufunktiot::DateToMonth(GetValue(QStringLiteral("alkupvm")), first) ||
        !TApufunktiot::DateToMonth(GetValue(QStringLiteral("loppupvm")), last))
        return found;
    // Months are "yyyymm" texts of equal length, so text order is date order.
    for (QString month = first; month <= last; month = TApufunktiot::NextMonth(month))
        Months.append(month);
    return found;
}

int Ttilikausi::MonthIndex(int month) const
{
    const QString text = QString::number(month);
    for (int i = 0; i < Months.size(); ++i)
        if (Months[i].trimmed() == text)
            return i;
    return -1;
}
