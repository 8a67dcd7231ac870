/*
 * Turns one account's collected entries into the six-column text rows of the account view, and
 * reads those rows back. For each month, AccountRows writes a heading marked "K", then the entry
 * rows, then a sum marked "Y" and an empty row; a grand total marked "T" comes last. HasEntries
 * and VoucherOfRow read the marker and voucher columns back. CellLook strips the "#" and "$" marks
 * that these rows carry and decides from them on bold and alignment.
 */
#include "tilinakyma.h"

#include "core/apufunktiot.h"

namespace
{

const QString kMonthTotal = QStringLiteral("$yhteensä");
const QString kGrandTotal = QStringLiteral("#YHTEENSÄ");

QStringList Row(const QString& first, const QString& voucher, const QString& amount,
                const QString& description, const QString& marker)
{
    return {first, voucher, amount, QString(), description, marker};
}

// At least one character is kept: "00012" becomes "12", and "00000" becomes "0".
QString WithoutLeadingZeros(const QString& voucher)
{
    qsizetype zeros = 0;
    while (zeros + 1 < voucher.size() && voucher[zeros] == QLatin1Char('0'))
        ++zeros;
    return voucher.mid(zeros);
}

QString Total(Extended sum)
{
    return QLatin1Char('#') + TApufunktiot::FormatMoney(sum);
}

} // namespace

QStringList TTilinakyma::EmptyRow()
{
    return Row({}, {}, {}, {}, {});
}

QList<QStringList> TTilinakyma::AccountRows(const TTapahtumat& entries, int account)
{
    QList<QStringList> rows;
    int lastMonth = 0;
    Extended monthSum = 0, total = 0;
    bool started = false;
    for (const TTapahtumat::TEntry& entry : entries.EntryList) {
        const TTaprec& rec = entry.Rec;
        // Relies on the order keeping one account's entries together: the first other account
        // after them ends the walk.
        if (rec.Account != account) {
            if (started)
                break; // the account's entries stand together
            continue;
        }
        // A new month is noticed by a change of yyyymm; for example, 202312 followed by 202401
        // closes December's sum and empty row before January's heading.
        if (!started || rec.YearMonth != lastMonth) {
            if (started) {
                rows.append(Row(kMonthTotal, {}, Total(monthSum), {}, QStringLiteral("Y")));
                rows.append(EmptyRow());
            }
            monthSum = 0;
            // Without the year: an 18-month year shows one month name twice.
            rows.append(Row(QLatin1Char('#') + TApufunktiot::MonthName(rec.YearMonth % 100), {}, {},
                            {}, QStringLiteral("K")));
            lastMonth = rec.YearMonth;
        }
        rows.append(Row(rec.EntryDate, WithoutLeadingZeros(rec.VoucherKey), rec.AmountText,
                        rec.Description, {}));
        monthSum += rec.Amount;
        total += rec.Amount;
        started = true;
    }
    if (!started)
        return {EmptyRow()};
    rows.append(Row(kMonthTotal, {}, Total(monthSum), {}, QStringLiteral("Y")));
    rows.append(EmptyRow());
    rows.append(Row(kGrandTotal, {}, Total(total), {}, QStringLiteral("T")));
    return rows;
}

bool TTilinakyma::HasEntries(const QList<QStringList>& rows)
{
    // Only the closing row of AccountRows has "T" in the marker column; the single empty row given
    // for an account without entries does not.
    return !rows.isEmpty() && rows.last().value(ColMarker) == QLatin1String("T");
}

int TTilinakyma::VoucherOfRow(const QStringList& row)
{
    const QString voucher = row.value(ColVoucher);
    // Headings, totals and empty rows have an empty voucher column, so they give 0.
    if (voucher.isEmpty() || !TApufunktiot::IsDigits(voucher))
        return 0;
    bool ok = false;
    const int number = voucher.toInt(&ok);
    return ok ? number : 0;
}

TTilinakyma::TSolu TTilinakyma::CellLook(const QString& text, int column, bool header)
{
    TSolu look;
    look.Text = text.trimmed();
    look.Bold = header;
    bool marked = false;
    if (look.Text.startsWith(QLatin1Char('#'))) {
        look.Text.remove(0, 1);
        look.Bold = true;
        marked = true;
    }
    if (look.Text.startsWith(QLatin1Char('$'))) {
        look.Text.remove(0, 1);
        look.Bold = true;
    }
    // Month names and "YHTEENSÄ" on the left, "yhteensä", dates, numbers and sums right.
    if (column <= ColAmount && !(column == ColDate && marked)) {
        look.Left = false;
        look.RightMargin = header ? 10 : 5;
    }
    return look;
}
