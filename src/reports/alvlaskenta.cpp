/*
 * Builds the monthly VAT settlement of a fiscal year in cents. CollectVatFigures sums the open
 * year's and the previous year's entries by month and VAT kind, and keeps sales VAT per account
 * for the open year. It then lays both years into a grid where each month's figures stand
 * VatPaymentLag rows below that month's own row. The net rule carries a negative balance from
 * month to month, while a positive one is payable in its month and is not carried;
 * VatCarryIntoMonth, CollectVatYear and MonthStatement each apply this rule. The text helpers turn
 * cents into money strings, and AlvSolunTyyli colours the grid.
 */
#include "alvlaskenta.h"

#include "keruuapu.h"
#include "tapahtumat.h"

#include "core/apufunktiot.h"
#include "core/kirjalahde.h"

#include <algorithm>
#include <cmath>

const QString TAlvlaskenta::NothingPayable = QStringLiteral("ei maksettavaa!");
const QString TAlvlaskenta::LockedMessage =
    QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos haluat päivittää "
                   "tilikauden lopun ALV-tilanteen!");
const QString TAlvlaskenta::StoredMessage =
    QStringLiteral("Tilikauden lopun ALV-tilanne päivitetty perustietoihin!");
const QString TAlvlaskenta::CollectingMessage =
    QStringLiteral("Odota hetki, ohjelma kokoaa ALV-tapahtumia...");

namespace
{

// Stored amounts have two decimals; rounding once per entry keeps every sum exact.
TSentit ToCents(Extended amount)
{
    // For example, 12.34 becomes 1234.
    return static_cast<TSentit>(std::llround(amount * 100));
}

Extended FromCents(TSentit cents)
{
    return static_cast<Extended>(cents) / 100;
}

void Zero(TSenttiTaulu& values, int size)
{
    values.assign(static_cast<size_t>(size), 0);
}

} // namespace

void TVatYearFigures::Clear()
{
    // Resize(0) empties all five monthly arrays, and Months is cleared separately.
    Resize(0);
    Opening = 0;
    Months.clear();
}

void TVatYearFigures::Resize(int months)
{
    // All five arrays are reset to zero at the new length, so any earlier sums are lost.
    for (TSenttiTaulu* values :
         {&SalesVat, &PurchaseVat, &VatPayments, &VatRefunds, &NegativeVatCarried})
        Zero(*values, months);
}

TAlvlaskenta::TAlvlaskenta(const QString& practitioner, int year)
    : Practitioner(practitioner), Year(year)
{
}

// ---- The net VAT rule ----------------------------------------------------------------------

TSentit TAlvlaskenta::VatCarryIntoMonth(const TVatYearFigures& figures, int month)
{
    // From the opening balance, each month's carry is its sales VAT minus its purchase VAT plus
    // its refunds, plus the carry so far if that is negative. For example, with an opening balance
    // of -50, month 0 with sales 100 and purchase 30 gives 20. Month 1 with sales 10 and purchase
    // 40 then gives -30, because the positive 20 is not carried. Month 0 returns the opening
    // balance.
    TSentit carry = figures.Opening;
    for (int m = 0; m < month && m < figures.MonthCount(); ++m) {
        const size_t i = static_cast<size_t>(m);
        carry = figures.SalesVat[i] - figures.PurchaseVat[i] + figures.VatRefunds[i] +
                std::min<TSentit>(carry, 0);
    }
    return carry;
}

TSentit TAlvlaskenta::NetVat(const TVatYearFigures& figures, int month)
{
    // The carry out of a month is the carry into the next, so the net of month k is the carry into
    // k + 1.
    return VatCarryIntoMonth(figures, month + 1);
}

TSentit TAlvlaskenta::OpeningBalance(const TKirjalahde& books, int year) const
{
    const std::optional<TTilikaudenTiedot> before = books.FiscalYear(Practitioner, year - 1);
    // A missing previous year, an empty VAT text or one that does not parse gives an opening
    // balance of 0.
    if (!before)
        return 0;
    const QString text = before->Vat.trimmed();
    if (text.isEmpty())
        return 0;
    bool error = false;
    const Extended value = TApufunktiot::ParseSignedNumber(text, error);
    return error ? 0 : ToCents(value);
}

// ---- Collecting ----------------------------------------------------------------------------

void TAlvlaskenta::CollectVatFigures(const TKirjalahde& books, const TReportProgress& progress)
{
    // All results are reset first, so a second call starts from scratch.
    VatSalesAccounts.clear();
    Grid.clear();
    CurrentVat.Clear();
    PreviousVat.Clear();

    const std::optional<TTilikaudenTiedot> open = books.FiscalYear(Practitioner, Year);
    const int n = open ? open->MonthCount() : 0;

    const std::shared_ptr<const TTilikarttaArvot> chart = books.Chart();
    // One record for each sales VAT account (kind 22), in the order AccountNumbersByValue gives,
    // with a zero for each month of the open year.
    for (const QString& account : chart->AccountNumbersByValue()) {
        if (chart->AccountKind(account) != 22)
            continue;
        TALVrec rec;
        rec.AccountNumber = account.trimmed().toInt();
        rec.AccountTitle = chart->AccountName(account);
        Zero(rec.MonthlySalesVat, n);
        VatSalesAccounts.push_back(std::move(rec));
    }

    const std::shared_ptr<const TViennit> current = books.EntryAmounts(Practitioner, Year);
    const std::shared_ptr<const TViennit> previous = books.EntryAmounts(Practitioner, Year - 1);
    // Progress first gets the total of both years' rows, then each year's own count, then one step
    // per row.
    if (progress)
        progress(8, int(current->size() + previous->size()), QString());
    // The previous year is collected first, because its last months fill the grid's first rows.
    CollectVatYear(books, Year - 1, *previous, PreviousVat, progress);
    CollectVatYear(books, Year, *current, CurrentVat, progress);

    // Without an open fiscal year the figures stay empty and the grid has no rows.
    if (n == 0)
        return;
    Grid.assign(static_cast<size_t>(n + VatPaymentLag), TRivi{});
    // Grid row j, for j below the lag, shows the previous year's month p - VatPaymentLag + j.
    if (const int p = PreviousVat.MonthCount(); p > 0)
        for (int j = 0; j < VatPaymentLag; ++j)
            FillVatRow(Year - 1, p - VatPaymentLag + j, j, PreviousVat);
    // The months are counted from the first one, so a year shorter than the lag has its
    // rows too.
    const QString& first = open->Months.front();
    for (int r = 0; r < n + VatPaymentLag; ++r) {
        if (r < n)
            FillVatRow(Year, r, r + VatPaymentLag, CurrentVat);
        TRivi& row = Grid[static_cast<size_t>(r)];
        // Column 0 names the month whose figures the row holds, and column 7 the month
        // VatPaymentLag months later. Both count from the year's first month: "202403" shifted by
        // -1 gives "2/2024".
        row[0] = MonthText(first, r - VatPaymentLag);
        row[7] = MonthText(first, r);
    }
}

void TAlvlaskenta::CollectVatYear(const TKirjalahde& books, int year, const TViennit& rows,
                                  TVatYearFigures& figures, const TReportProgress& progress)
{
    figures.Clear();
    const std::optional<TTilikaudenTiedot> record = books.FiscalYear(Practitioner, year);
    // A missing fiscal year leaves the figures empty.
    if (!record)
        return;
    const int n = record->MonthCount();
    figures.Resize(n);
    figures.Months = record->Months;
    // Opening is the previous year's stored VAT text, not a figure taken from these rows.
    figures.Opening = OpeningBalance(books, year);

    // Cents add up the same in any order: one pass over the rows as stored, with the checks
    // of the entry collection in its order, and no text or sort per entry.
    if (progress)
        progress(9, int(rows.size()), QString());
    TTilit accounts(books.Chart());
    TPaivat dates(QString::number(year) + QString::number(TTapahtumat::AllMonths));
    TViestivali viestit;
    const bool open = year == Year;
    // Rows come mostly in date order: the month's place is looked up when the month changes.
    int lastYearMonth = -1;
    int lastMonth = -1;
    for (const TVienti& row : rows) {
        if (progress)
            progress(9, 0, QString());
        viestit.Step();
        const TPaivat::TPaiva& date = dates.Of(row.Date);
        // A date the day table cannot resolve aborts the collection with the voucher's error.
        if (date.Day.isEmpty())
            throw EVirheellinenTosite(row.Voucher);
        const int account = AccountNumberOf(row);
        const int kind = accounts.Of(row.Account).Kind;
        const int yearMonth = ToInteger(date.YearMonth);
        const Extended value = AmountOf(row);
        // The month is looked up again only when the year-month changes, so rows in date order
        // cost one lookup per month.
        if (yearMonth != lastYearMonth) {
            lastYearMonth = yearMonth;
            lastMonth = record->MonthIndex(yearMonth);
        }
        const int m = lastMonth;
        // Rows whose month is not one of the year's months are ignored.
        if (m < 0 || m >= n)
            continue;
        const size_t i = static_cast<size_t>(m);
        const TSentit amount = ToCents(value);
        // Kinds 22 to 25 add to sales VAT, purchase VAT, payments and refunds, and other kinds add
        // nothing. Sales VAT also goes to its account, but only for the open year, whose month
        // count the account arrays have.
        switch (kind) {
        case 22:
            figures.SalesVat[i] += amount;
            if (open)
                AddSalesVatToAccount(account, m, amount);
            break;
        case 23:
            figures.PurchaseVat[i] += amount;
            break;
        case 24:
            figures.VatPayments[i] += amount;
            break;
        case 25:
            figures.VatRefunds[i] += amount;
            break;
        default:
            break;
        }
    }
    // One pass instead of a fresh carry per month: the same figures, n steps.
    TSentit carry = figures.Opening;
    for (int m = 0; m < n; ++m) {
        const size_t i = static_cast<size_t>(m);
        // This is the same rule as VatCarryIntoMonth. Each month stores the negative part of the
        // carry it receives, so FillVatRow can show it without recomputing.
        figures.NegativeVatCarried[i] = std::min<TSentit>(carry, 0);
        carry = figures.SalesVat[i] - figures.PurchaseVat[i] + figures.VatRefunds[i] +
                figures.NegativeVatCarried[i];
    }
}

void TAlvlaskenta::AddSalesVatToAccount(int account, int month, TSentit amount)
{
    // Only the first record with that number is updated. An unknown account, or a month outside
    // its array, adds nothing.
    for (TALVrec& rec : VatSalesAccounts) {
        if (rec.AccountNumber != account)
            continue;
        if (month >= 0 && month < static_cast<int>(rec.MonthlySalesVat.size()))
            rec.MonthlySalesVat[static_cast<size_t>(month)] += amount;
        return;
    }
}

void TAlvlaskenta::FillVatRow(int year, int month, int row, const TVatYearFigures& figures)
{
    // A row or month outside the grid or the figures is ignored.
    if (row < 0 || row >= static_cast<int>(Grid.size()) || month < 0 ||
        month >= figures.MonthCount())
        return;
    const size_t m = static_cast<size_t>(month);
    TRivi& cells = Grid[static_cast<size_t>(row)];
    // Columns 1, 2 and 4 show sales VAT, purchase VAT and the month's net only when positive.
    // Column 3 shows the negative balance carried in.
    cells[1] = PositiveAmount(figures.SalesVat[m]);
    cells[2] = PositiveAmount(figures.PurchaseVat[m]);
    cells[4] = PositiveAmount(figures.NegativeVatCarried[m] + figures.VatRefunds[m] +
                              figures.SalesVat[m] - figures.PurchaseVat[m]);
    cells[3] = Amount(figures.NegativeVatCarried[m]);
    // Refunds and payments are shown only for the open year's months.
    if (year != Year)
        return;
    cells[6] = Amount(figures.VatRefunds[m]);
    // A payment stands on the row whose due month it was booked in.
    if (month < static_cast<int>(Grid.size()))
        Grid[m][5] = Amount(figures.VatPayments[m]);
}

// ---- The statement of a month --------------------------------------------------------------

bool TAlvlaskenta::MonthStatement(int k, TAlvKuukausi& statement) const
{
    statement = TAlvKuukausi{};
    const TVatYearFigures& f = CurrentVat;
    if (k < 0 || k >= f.MonthCount())
        return false;
    const size_t i = static_cast<size_t>(k);
    // One sales row for each sales VAT account, left blank where the amount is zero.
    for (const TALVrec& rec : VatSalesAccounts)
        statement.SalesRows.emplace_back(rec.AccountTitle, i < rec.MonthlySalesVat.size()
                                                               ? Amount(rec.MonthlySalesVat[i])
                                                               : QString());
    // Refunds reduce the deductible amount, so net equals the carry rule: sales - purchase +
    // refunds + negative carry.
    const TSentit deductible = f.PurchaseVat[i] - f.VatRefunds[i];
    statement.Deductible = Amount(deductible);
    statement.Refunded = Amount(f.VatRefunds[i]);
    const TSentit carry = VatCarryIntoMonth(f, k);
    statement.PreviousNegative = carry < 0 ? Amount(carry) : QString();
    const TSentit net = f.SalesVat[i] - deductible + std::min<TSentit>(carry, 0);
    statement.Net = net;
    statement.PayableBold = net > 0;
    // For example, a net of -30 shows NothingPayable and puts -30 in CarriedOn, while a net of 20
    // shows 20 in bold.
    statement.Payable = net > 0 ? Amount(net) : NothingPayable;
    statement.CarriedOn = net < 0 ? Amount(net) : QString();
    statement.LastMonth = k == f.MonthCount() - 1;
    return true;
}

// ---- Texts ---------------------------------------------------------------------------------

QString TAlvlaskenta::Amount(TSentit cents)
{
    // Zero becomes an empty text, so an empty cell means zero.
    return cents != 0 ? TApufunktiot::FormatMoney(FromCents(cents)) : QString();
}

QString TAlvlaskenta::PositiveAmount(TSentit cents)
{
    return cents > 0 ? Amount(cents) : QString();
}

QString TAlvlaskenta::MonthText(const QString& month, int shift)
{
    const QString t = month.trimmed();
    // Months are counted from year 0, so a shift can cross a year end: "202401" shifted by -1
    // gives 24287, which prints as "12/2023".
    const int counted = t.left(4).toInt() * 12 + t.mid(4, 2).toInt() - 1 + shift;
    return QStringLiteral("%1/%2").arg(counted % 12 + 1).arg(counted / 12, 4, 10, QLatin1Char('0'));
}

QString TAlvlaskenta::MonthChoice(const QString& month)
{
    const QString t = month.trimmed();
    QString name = UpperAZ(TApufunktiot::MonthName(t.mid(4, 2).toInt()));
    name.replace(QChar(0x00E4), QChar(0x00C4)); // ä -> Ä; the a-z fold leaves it
    // Pads the name to 12 characters and appends the month and then the year, so "202403" ends in
    // "032024".
    return name.leftJustified(12, QLatin1Char(' ')) + t.mid(4, 2) + t.left(4);
}

// ---- Painting rules of the settlement grid -------------------------------------------------

TAlvSoluTyyli AlvSolunTyyli(const std::vector<TAlvlaskenta::TRivi>& grid, int row, int column)
{
    TAlvSoluTyyli style;
    const int rows = static_cast<int>(grid.size());
    const int lag = TAlvlaskenta::VatPaymentLag;
    // Grey marks cells outside the open year: column 0 in the previous year's rows, and column 7
    // in the last VatPaymentLag rows.
    if (column == 0 && row < lag)
        style.Grey = true;
    if (column == 7 && row >= rows - lag)
        style.Grey = true;
    if (column == 2 || column == 3)
        style.Green = true;
    if (column == 5 && row >= 0 && row < rows) {
        const TAlvlaskenta::TRivi& cells = grid[static_cast<size_t>(row)];
        // The payment cell turns red when its text differs from the net in column 4, and green
        // when the two match.
        style.Red = cells[5].trimmed() != cells[4].trimmed();
        style.Green = !style.Red;
    }
    // Column 4 gets a white background except in the last VatPaymentLag rows.
    if (column == 4 && row < rows - lag)
        style.WhiteBack = true;
    return style;
}
