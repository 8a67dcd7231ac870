#include "tilikausi.h"

#include "apufunktiot.h"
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
    CurrentKey = RecordKey;
}

namespace
{
// A "yyyymm" month counted in months from the start of year 0; -1 for any other text.
int MonthsFromYearZero(const QString& month)
{
    if (month.size() != 6 || !TApufunktiot::IsDigits(month))
        return -1;
    const int number = month.mid(4, 2).toInt();
    return number >= 1 && number <= 12 ? month.left(4).toInt() * 12 + number - 1 : -1;
}
} // namespace

bool TTilikausi::LoadFiscalYear()
{
    const bool found = ReadRecord(RecordKey);
    Months.clear();
    QString first;
    QString last;
    if (!TApufunktiot::DateToMonth(GetValue(QStringLiteral("alkupvm")), first) ||
        !TApufunktiot::DateToMonth(GetValue(QStringLiteral("loppupvm")), last))
        return found;
    // Counted, not walked with NextMonth: the month after December 9999 has no "yyyymm" text,
    // and a text walk past it would never end.
    const int from = MonthsFromYearZero(first);
    const int to = MonthsFromYearZero(last);
    if (from < 0 || to < 0)
        return found;
    for (int m = from; m <= to; ++m)
        Months.append(QStringLiteral("%1%2")
                          .arg(m / 12, 4, 10, QLatin1Char('0'))
                          .arg(m % 12 + 1, 2, 10, QLatin1Char('0')));
    return found;
}

int TTilikausi::MonthIndex(int month) const
{
    const QString text = QString::number(month);
    for (int i = 0; i < Months.size(); ++i)
        if (Months[i].trimmed() == text)
            return i;
    return -1;
}

bool TTilikausi::Locked() const
{
    return GetValue(QStringLiteral("lukitus")).trimmed() == u"1";
}
