#pragma once
// The monthly VAT statement: each month's sales, deductible, paid and refunded VAT of the
// open fiscal year and the year before, the negative VAT carried from month to month, the
// settlement grid pairing each target month with its due month, and the year-end balance.
// Amounts are held in cents, so that the 25,5 % and 13,5 % amounts add up exactly.
#include "alvrec.h"
#include "raportinedistyminen.h"

#include "core/kirjanpitoarvot.h"

#include <QStringList>

#include <array>
#include <vector>

class TKirjalahde;

// One fiscal year's VAT by month, in the order of the year's months.
struct TVatYearFigures {
    TSenttiTaulu SalesVat;           // kind 22
    TSenttiTaulu PurchaseVat;        // kind 23
    TSenttiTaulu VatPayments;        // kind 24
    TSenttiTaulu VatRefunds;         // kind 25
    TSenttiTaulu NegativeVatCarried; // carried into the month; never above 0
    TSentit Opening = 0;             // the year before's stored balance (carry into month 0)
    QStringList Months;              // "yyyymm"

    int MonthCount() const { return static_cast<int>(SalesVat.size()); }
    void Clear();
    void Resize(int months);
};

// The statement of one target month as the page and the export show it.
struct TAlvKuukausi {
    std::vector<std::pair<QString, QString>> SalesRows; // account title, amount or empty
    QString Deductible;
    QString PreviousNegative;
    QString Refunded;
    QString Payable; // an amount, or "ei maksettavaa!"
    bool PayableBold = false;
    QString CarriedOn;
    TSentit Net = 0;
    bool LastMonth = false;
};

class TAlvlaskenta
{
public:
    static constexpr int VatPaymentLag = 2;
    static constexpr int Columns = 8;
    using TRivi = std::array<QString, Columns>;

    static const QString NothingPayable; // "ei maksettavaa!"
    static const QString LockedMessage;  // the year-end balance of a locked year
    static const QString StoredMessage;  // the year-end balance written
    static const QString CollectingMessage;

    TAlvlaskenta(const QString& practitioner, int year);

    // The net VAT rule. carry(0) is the opening balance, carry(m+1) = net(m);
    // net(m) = sales - purchases + refunds + carry(m) when the carry is negative (a debt is
    // not carried over).
    static TSentit VatCarryIntoMonth(const TVatYearFigures& figures, int month);
    static TSentit NetVat(const TVatYearFigures& figures, int month);
    // The `alv` of year - 1 with its sign; 0 when that year or its value is missing.
    TSentit OpeningBalance(const TKirjalahde& books, int year) const;

    // Rebuilds everything from the books: sales accounts, both years' figures and the grid.
    // Progress: channel 8 counts both years' entries, channel 9 steps. Throws
    // EPelmaroError; what was built until then stays.
    void CollectVatFigures(const TKirjalahde& books, const TReportProgress& progress = {});
    void CollectVatYear(const TKirjalahde& books, int year, const TViennit& rows,
                        TVatYearFigures& figures, const TReportProgress& progress);
    void AddSalesVatToAccount(int account, int month, TSentit amount);
    void FillVatRow(int year, int month, int row, const TVatYearFigures& figures);

    // false when k is no month of the open year's figures.
    bool MonthStatement(int k, TAlvKuukausi& statement) const;
    // A debt is not carried into the next year.
    static TSentit YearEndBalance(TSentit net) { return net < 0 ? net : 0; }

    // The cell's text for an amount: empty for zero.
    static QString Amount(TSentit cents);
    static QString PositiveAmount(TSentit cents); // empty unless above zero
    // "7/2008" for "200807"; shift moves it by months.
    static QString MonthText(const QString& month, int shift = 0);
    // The month list line: "HEINÄKUU    072008".
    static QString MonthChoice(const QString& month);

    const QString Practitioner;
    const int Year;
    TVatYearFigures CurrentVat;
    TVatYearFigures PreviousVat;
    std::vector<TALVrec> VatSalesAccounts;
    std::vector<TRivi> Grid; // the settlement grid, n + VatPaymentLag rows
};

// How a settlement grid cell is painted.
struct TAlvSoluTyyli {
    bool Grey = false;      // the month text of a month outside the pairing
    bool Green = false;     // deductible, carried, a payment that matches
    bool Red = false;       // a payment that differs from the payable
    bool WhiteBack = false; // the payable of a target month
};
TAlvSoluTyyli AlvSolunTyyli(const std::vector<TAlvlaskenta::TRivi>& grid, int row, int column);
