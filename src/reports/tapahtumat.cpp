#include "tapahtumat.h"

#include "keruuapu.h"

#include "core/kirjalahde.h"
#include "core/pm3error.h"

#include <QCoreApplication>
#include <algorithm>

namespace
{

// Pad(value, width) appended to `key`, without the texts in between for the usual case.
void AppendPadded(QString& key, int value, int width)
{
    if (value < 0) {
        key += TApufunktiot::PadNumber(QString::number(value), width);
        return;
    }
    char digits[16];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        key += QLatin1Char('0');
    while (n > 0)
        key += QLatin1Char(digits[--n]);
}

QString BuildKey(int order, const TTaprec& rec, const QString& entryKey, const QString& month,
                 const QString& day, int counter)
{
    QString key;
    key.reserve(32);
    switch (order) {
    case ByAccountAndKey:
        AppendPadded(key, rec.Account, 6);
        key += entryKey;
        break;
    case ByAccountAndMonth:
        AppendPadded(key, rec.Account, 6);
        key += month;
        break;
    case ByMonthAndAccount:
        key += month;
        AppendPadded(key, rec.Account, 6);
        break;
    case ByVoucherAndDate:
        key += rec.VoucherKey + day;
        break;
    case ByDateAndVoucher:
        key += day + rec.VoucherKey;
        break;
    case ByGroupOrder:
        key += rec.GroupOrder;
        break;
    case ByMonthAndKind:
        key += month;
        AppendPadded(key, rec.Kind, 6);
        break;
    case ByAccountAndDate:
        AppendPadded(key, rec.Account, 6);
        key += day;
        break;
    case ByGroupAndAccount:
        AppendPadded(key, rec.Group, 6);
        AppendPadded(key, rec.Account, 6);
        break;
    default:
        break;
    }
    AppendPadded(key, counter, 6);
    return key;
}

} // namespace

TTapahtumat::TTapahtumat(const TKirjalahde& books, const QString& practitioner, int fiscalYear,
                         int year, int month, int order, int channel,
                         const TReportProgress& progress)
    : TTapahtumat(books.Chart(), books.Entries(practitioner, fiscalYear), practitioner, fiscalYear,
                  year, month, order, channel, progress)
{
}

TTapahtumat::TTapahtumat(std::shared_ptr<const TTilikarttaArvot> chart, const TViennit& rows,
                         const QString& practitioner, int fiscalYear, int year, int month,
                         int order, int channel, const TReportProgress& progress)
    : Practitioner(practitioner), FiscalYear(fiscalYear), Channel(channel)
{
    Gather(std::move(chart), rows, year, month, order, progress);
    SortByKey();
}

TTapahtumat::TTapahtumat(std::shared_ptr<const TTilikarttaArvot> chart,
                         std::shared_ptr<const TViennit> rows, const QString& practitioner,
                         int fiscalYear, int year, int month, int order, int channel,
                         const TReportProgress& progress)
    : Practitioner(practitioner), FiscalYear(fiscalYear), Channel(channel)
{
    Gather(std::move(chart), *rows, year, month, order, progress);
    rows.reset();
    SortByKey();
}

void TTapahtumat::Gather(std::shared_ptr<const TTilikarttaArvot> chart, const TViennit& rows,
                         int year, int month, int order, const TReportProgress& progress)
{
    TTilit accounts(std::move(chart));
    const int count = int(rows.size());
    if (progress)
        progress(Channel, count, QString());

    const bool filtered = month != AllMonths;
    TPaivat dates(QString::number(year) + TApufunktiot::PadNumber(QString::number(month), 2));
    TViestivali viestit;
    int counter = 0;
    EntryList.reserve(size_t(count));

    for (const TVienti& entry : rows) {
        if (progress)
            progress(Channel, 0, QString());
        viestit.Step();
        const TPaivat::TPaiva& date = dates.Of(entry.Date);
        // Checked before the month filter: a run by months stops on it as a whole run does.
        if (date.Day.isEmpty())
            throw EVirheellinenTosite(entry.Voucher);
        if (filtered && !date.InMonth)
            continue;

        TTaprec rec;
        rec.YearMonth = ToInteger(date.YearMonth);
        rec.Account = AccountNumberOf(entry);
        const TTilinTiedot& account = accounts.Of(entry.Account);
        rec.Kind = account.Kind;
        rec.AccountTitle = account.Title;
        rec.Group = account.Group;
        rec.GroupTitle = account.GroupTitle;
        rec.GroupOrder = account.GroupOrder;
        rec.VoucherKey = entry.VoucherKey();
        rec.Description = entry.Description;
        rec.EntryDate = date.Date;
        rec.AmountText = entry.Amount;
        rec.Amount = AmountOf(entry);

        ++counter;
        QString key = BuildKey(order, rec, entry.Key, date.YearMonth, date.Day, counter);
        EntryList.push_back({std::move(key), std::move(rec)});
    }
}

// Sorts by key in the a-z folded order. The keys are unique (the counter), so no tie is
// left to order; the entries move once, after their positions are known.
void TTapahtumat::SortByKey()
{
    std::vector<QString> folded;
    folded.reserve(EntryList.size());
    for (const TEntry& e : EntryList)
        folded.push_back(UpperAZ(e.Key));
    std::vector<int> order(EntryList.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&folded](int a, int b) {
        return QStringView(folded[a]).compare(QStringView(folded[b])) < 0;
    });
    // Each entry goes to its place along the cycles of the order: no second list is held.
    for (size_t i = 0; i < order.size(); ++i) {
        if (size_t(order[i]) == i)
            continue;
        TEntry held = std::move(EntryList[i]);
        size_t j = i;
        for (;;) {
            const size_t from = size_t(order[j]);
            order[j] = int(j);
            if (from == i) {
                EntryList[j] = std::move(held);
                break;
            }
            EntryList[j] = std::move(EntryList[from]);
            j = from;
        }
    }
}
