#pragma once
// The month choices an open fiscal year gives the other pages: the month check boxes of the
// report page and the month list of the VAT statement, from the year's "yyyymm" months.
#include <QString>
#include <QStringList>

class TKuukausivalinnat
{
public:
    // The report page has this many month check boxes; a longer year shows its first ones.
    static constexpr int ReportMonthBoxes = 24;

    static QString ReportMonthCaption(const QString& month); // "200507" -> "07 / 2005"
    static int ReportMonthTag(const QString& month);         // "200507" -> 200507
    static int ReportProgressWidth(int months);              // boxes shown x 16 - 3
    // "200507" -> "HEINÄKUU    072005": the month name upper-cased, padded to 12 characters,
    // then month and year.
    static QString VatMonthLine(const QString& month);
    static QStringList VatMonthLines(const QStringList& months);
    // The message shown when the report page cannot offer every month of the year.
    static QString TooManyMonthsMessage(int months);
};
