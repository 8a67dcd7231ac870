#pragma once
// The stamp of the form crash harness: save k of a form types values that all carry k, so a
// record read afterwards is either one whole save (its k) or a mix of two (no k).
#include "core/dob.h"

#include <QString>
#include <optional>

namespace TLomakeleima
{

struct TTilikausiArvot {
    QString start, end, fixedAssets, inventory, reserves, percentage, vat;
};

// As typed into the fiscal-year form. Odd saves end the year in December and owe VAT, even
// ones run a month into the next year and have negative VAT, so dates and signs are mixed too.
inline TTilikausiArvot FiscalYearValues(qint64 k, int year)
{
    const QString n = QString::number(k);
    const bool odd = k % 2 != 0;
    return {QStringLiteral("1.1.%1").arg(year),
            odd ? QStringLiteral("31.12.%1").arg(year) : QStringLiteral("31.1.%1").arg(year + 1),
            n + QStringLiteral(",11"),
            n + QStringLiteral(",22"),
            n + QStringLiteral(",33"),
            QString::number(k % 100),
            (odd ? QString() : QStringLiteral("-")) + n + QStringLiteral(",44")};
}

// The k of the save the record holds, when every field agrees on it.
inline std::optional<qint64> FiscalYearStamp(const TDob& record)
{
    const QString fixed = record.GetValue(QStringLiteral("kayttoomaisuus"));
    if (!fixed.endsWith(QStringLiteral(",11")))
        return std::nullopt;
    bool ok = false;
    const qint64 k = fixed.chopped(3).toLongLong(&ok);
    if (!ok || k <= 0)
        return std::nullopt;
    const int year =
        record.GetValue(QStringLiteral("alkupvm")).section(QLatin1Char('.'), 2).toInt();
    const TTilikausiArvot typed = FiscalYearValues(k, year);
    const bool whole = record.GetValue(QStringLiteral("alkupvm")) == typed.start &&
                       record.GetValue(QStringLiteral("loppupvm")) == typed.end &&
                       record.GetValue(QStringLiteral("vaihtoomaisuus")) == typed.inventory &&
                       record.GetValue(QStringLiteral("varaukset")) == typed.reserves &&
                       record.GetValue(QStringLiteral("poistoprosentti")) == typed.percentage &&
                       record.GetValue(QStringLiteral("alv")) == typed.vat;
    return whole ? std::optional<qint64>(k) : std::nullopt;
}

} // namespace TLomakeleima
