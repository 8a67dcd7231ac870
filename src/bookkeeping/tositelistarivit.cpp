/*
 * Turns the open year's vouchers into flat list rows and answers the list's questions about those
 * rows. RowsOf is the single builder: Build uses it for the whole year and SavedVoucher for one
 * voucher, so both produce the same text, bands and search text. The remaining functions only read
 * rows built that way. They rely on two rules: the rows stand in voucher number order, and only a
 * voucher's first row carries Number, while every row carries VoucherNumber. Grid rows count the
 * header as 0, so row index i is grid row i + 1.
 */
#include "tositelistarivit.h"

#include "core/apufunktiot.h"
#include "core/kirjanpitoarvot.h"
#include "core/tositteet.h"

#include <QHash>
#include <algorithm>

namespace
{

struct AccountInfo {
    QString name;
    int kind = -1;
};

// The rows of the vouchers first … last (-1: to the end); the first voucher listed gets
// `firstBand` and the ones after it alternate. Each account is looked up once.
TTositelistaRivit RowsOf(const TTositteet& vouchers, const TTilikarttaArvot& chart, int first,
                         int last, bool firstBand)
{
    QHash<QString, AccountInfo> accounts;
    TTositelistaRivit rows;
    // Starts inverted because it flips before each listed voucher. With firstBand true, the first
    // voucher gets true, the next false, and so on.
    bool band = !firstBand;
    vouchers.WalkVoucherRows(
        [&](int i, const std::vector<TTositteet::TRowValues>& entries) {
            // A slot without entries lists no row, so it takes no band of its own either:
            // the vouchers on screen always alternate.
            if (entries.empty())
                return;
            band = !band;
            const QString number = QString::number(i);
            bool firstRow = true;
            for (const TTositteet::TRowValues& entry : entries) {
                TTositelistaRivi row;
                row.Number = firstRow ? number : QString();
                firstRow = false;
                row.Date = entry.Date;
                row.Account = entry.Account;
                // The hash lives only for this call, so each build reads the chart afresh.
                auto known = accounts.constFind(row.Account);
                if (known == accounts.constEnd()) {
                    AccountInfo info;
                    info.name = chart.AccountName(row.Account);
                    info.kind = chart.AccountKind(row.Account);
                    known = accounts.insert(row.Account, info);
                }
                row.AccountName = known->name;
                row.Kind = known->kind;
                row.Amount = entry.Amount;
                // Every '-' is removed, so a stored "-12,50" is listed as "12,50".
                row.Amount.remove(QLatin1Char('-'));
                row.Description = entry.Description;
                row.VoucherNumber = number;
                row.Band = band;
                row.SearchText = UpperAZ(row.Description.trimmed());
                rows.push_back(std::move(row));
            }
        },
        first, last);
    return rows;
}

} // namespace

TTositelistaRivit TTositelistaLogiikka::Build(TTositteet& vouchers, const TTilikarttaArvot& chart)
{
    vouchers.DropEmptyLastVoucher();
    return RowsOf(vouchers, chart, 1, -1, true);
}

std::optional<TTositelistaMuutos> TTositelistaLogiikka::SavedVoucher(const TTositelistaRivit& rows,
                                                                     TTositteet& vouchers,
                                                                     const TTilikarttaArvot& chart,
                                                                     int number)
{
    vouchers.DropEmptyLastVoucher(); // as Build does
    // The rows stand in voucher number order.
    const auto numberOf = [](const TTositelistaRivi& row) { return row.VoucherNumber.toInt(); };
    // Needs the rows in voucher number order. first is the first row numbered at or above number,
    // and end is the first row past that voucher's rows.
    const auto first = std::partition_point(
        rows.begin(), rows.end(), [&](const TTositelistaRivi& r) { return numberOf(r) < number; });
    const auto end = std::partition_point(
        first, rows.end(), [&](const TTositelistaRivi& r) { return numberOf(r) == number; });
    const bool listed = first != end;
    if (!listed && first != rows.end())
        return std::nullopt; // saved into a gap: every voucher after it changes band
    // A listed voucher keeps its band. A new voucher after the last one takes the opposite of the
    // last row's band, or true on an empty list, as Build starts. Example: with vouchers 1–7
    // listed and 7 banded true, saving 8 gives false.
    const bool band = listed ? first->Band : rows.empty() || !rows.back().Band;
    TTositelistaMuutos change;
    change.First = static_cast<int>(first - rows.begin());
    change.Removed = static_cast<int>(end - first);
    // Reads only this voucher's slot. When the voucher was not listed and is still empty, the
    // change removes and adds nothing.
    change.Rows = RowsOf(vouchers, chart, number, number, band);
    if (listed && change.Rows.empty())
        return std::nullopt; // emptied: every voucher after it changes band
    return change;
}

QStringList TTositelistaLogiikka::Search(const TTositelistaRivit& rows, const QString& text)
{
    QStringList found;
    // The text is folded before trimming, while rows fold their description after trimming. A
    // blank term returns no numbers.
    const QString term = UpperAZ(text).trimmed();
    if (term.isEmpty())
        return found;
    for (const TTositelistaRivi& row : rows)
        if (row.SearchText.contains(term))
            found << row.VoucherNumber.trimmed();
    return found;
}

QString TTositelistaLogiikka::CountText(int found)
{
    return QStringLiteral("Teksti esiintyy %1 tositteen selitteissä.").arg(found);
}

int TTositelistaLogiikka::FindVoucherRow(const TTositelistaRivit& rows, const QString& number,
                                         int currentTop)
{
    const QString wanted = number.trimmed();
    if (wanted.isEmpty())
        return currentTop; // the other rows of a voucher have an empty number
    // The grid row is index + 1 because the header is row 0.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].Number.trimmed() == wanted)
            return static_cast<int>(i) + 1;
    return currentTop;
}

QString TTositelistaLogiikka::VoucherAtRow(const TTositelistaRivit& rows, int gridRow)
{
    // Starts at the given row, clamped to the last row, and walks up past the voucher's other
    // rows, whose Number is empty. Example: with voucher 4 on grid rows 10–12, row 12 skips rows
    // 12 and 11 and returns "4" from row 10. Row 0 or below finds nothing.
    for (int r = std::min(gridRow, static_cast<int>(rows.size())); r >= 1; --r) {
        const QString number = rows[static_cast<std::size_t>(r - 1)].Number.trimmed();
        if (!number.isEmpty())
            return number;
    }
    return {};
}

int TTositelistaLogiikka::GoToVoucher(int direction, const QString& field, int firstNumber,
                                      int lastNumber)
{
    const QString text = field.trimmed();
    bool isNumber = false;
    const int current = text.toInt(&isNumber);
    switch (direction) {
    case StepFirst:
        return firstNumber;
    case StepNext:
        // An empty field steps to voucher 1, and other non-numeric text jumps to the last.
        // Example: with last 9, "7" gives 8, "9" stays 9, and "12" gives 9.
        if (text.isEmpty())
            return 1;
        if (!isNumber)
            return lastNumber;
        return std::min(current + 1, lastNumber);
    case StepPrevious:
        // Empty or non-numeric text gives 1, while 1 and any lower number stay as they are.
        if (!isNumber)
            return 1;
        return current >= 2 ? current - 1 : current;
    case StepLast:
    default:
        return lastNumber;
    }
}

int TTositelistaLogiikka::TopRowFor(int request, int rowCount, int visibleRows)
{
    // rowCount counts the header, so with 20 rows and 19 visible everything fits and nothing
    // scrolls.
    if (visibleRows + 1 >= rowCount)
        return 0; // everything is in view
    // The end: with 100 rows and 20 visible, row 80 goes to the top.
    if (request == -999)
        return rowCount - visibleRows;
    if (request <= 0)
        return 0;
    // A request past the end keeps some rows in view: 100 rows and a request of 150 give 95, and
    // the result is never below 1.
    if (request >= rowCount)
        return std::max(rowCount - 5, 1);
    return request;
}
