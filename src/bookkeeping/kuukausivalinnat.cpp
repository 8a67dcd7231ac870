/*
 * Turns the open year's "yyyymm" month strings into what the report and VAT pages show, and caps
 * the report page at its fixed number of month boxes.
 */
#include "kuukausivalinnat.h"

#include "reports/alvlaskenta.h"

#include <algorithm>

QString TKuukausivalinnat::ReportMonthCaption(const QString& month)
{
    const QString t = month.trimmed();
    return t.mid(4, 2) + QStringLiteral(" / ") + t.left(4);
}

int TKuukausivalinnat::ReportMonthTag(const QString& month)
{
    // toInt gives 0 for text that is not a number.
    return month.trimmed().toInt();
}

int TKuukausivalinnat::ReportProgressWidth(int months)
{
    // A 30-month year is clamped to 24 boxes, giving a width of 24 × 16 − 3 = 381.
    return std::clamp(months, 0, ReportMonthBoxes) * 16 - 3;
}

QString TKuukausivalinnat::VatMonthLine(const QString& month)
{
    return TAlvlaskenta::MonthChoice(month);
}

QStringList TKuukausivalinnat::VatMonthLines(const QStringList& months)
{
    QStringList lines;
    lines.reserve(months.size());
    for (const QString& month : months)
        lines.append(VatMonthLine(month));
    return lines;
}

QString TKuukausivalinnat::TooManyMonthsMessage(int months)
{
    // A year that fits in the boxes gets an empty message, meaning there is nothing to show.
    if (months <= ReportMonthBoxes)
        return {};
    return QStringLiteral("Tilikaudessa on %1 kuukautta: raporttien kuukausivalinnassa "
                          "näkyvät vain %2 ensimmäistä.")
        .arg(months)
        .arg(ReportMonthBoxes);
}
