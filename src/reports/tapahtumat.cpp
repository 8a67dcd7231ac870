#include "tapahtumat.h"

#include "jarjestys.h"
#include "keruuapu.h"

#include "core/kirjalahde.h"
#include "core/pm3error.h"

#include <QCoreApplication>
#include <QHash>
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
    SortByKey(order);
}

TTapahtumat::TTapahtumat(std::shared_ptr<const TTilikarttaArvot> chart,
                         std::shared_ptr<const TViennit> rows, const QString& practitioner,
                         int fiscalYear, int year, int month, int order, int channel,
                         const TReportProgress& progress)
    : Practitioner(practitioner), FiscalYear(fiscalYear), Channel(channel)
{
    Gather(std::move(chart), *rows, year, month, order, progress);
    rows.reset();
    SortByKey(order);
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
    QString voucherKey; // a voucher's rows come together and share the text of its key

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
        if (voucherKey.isNull() || QStringView(entry.Key).left(5) != voucherKey)
            voucherKey = entry.VoucherKey();
        rec.VoucherKey = voucherKey;
        rec.Description = entry.Description;
        rec.EntryDate = date.Date;
        rec.AmountText = entry.Amount;
        rec.Amount = AmountOf(entry);

        ++counter;
        QString key = BuildKey(order, rec, entry.Key, date.YearMonth, date.Day, counter);
        EntryList.push_back({std::move(key), std::move(rec)});
    }
}

namespace
{

// The length of the fixed-width start of an order's keys that comes in few values (an
// account, a month), or 0. Entries read in key order already stand in order behind it.
int SharedStart(int order)
{
    switch (order) {
    case ByAccountAndKey:
    case ByAccountAndMonth:
    case ByAccountAndDate:
        return 6;
    case ByMonthAndAccount:
    case ByMonthAndKind:
    case ByGroupAndAccount:
        return 12;
    case ByDateAndVoucher:
        return 8;
    default:
        return 0;
    }
}

// The positions of `keys` in rising order. Keys are compared whole; the start only groups
// them: of two keys at least `start` long, the one with the lower start is the lower, so the
// groups are put in order and then each group, which mostly needs no sort at all.
std::vector<int> RisingOrder(const std::vector<QString>& keys, int start)
{
    const auto less = [&keys](int a, int b) {
        return QStringView(keys[size_t(a)]).compare(QStringView(keys[size_t(b)])) < 0;
    };
    std::vector<int> order;
    order.reserve(keys.size());
    const bool grouped =
        start > 0 && std::all_of(keys.begin(), keys.end(),
                                 [start](const QString& key) { return key.size() >= start; });
    if (!grouped) {
        for (size_t i = 0; i < keys.size(); ++i)
            order.push_back(int(i));
        if (!std::is_sorted(order.begin(), order.end(), less))
            std::sort(order.begin(), order.end(), less);
        return order;
    }
    QHash<QStringView, int> groupOf;
    std::vector<std::vector<int>> groups;
    std::vector<QStringView> starts;
    for (size_t i = 0; i < keys.size(); ++i) {
        const QStringView head = QStringView(keys[i]).left(start);
        auto it = groupOf.constFind(head);
        if (it == groupOf.cend()) {
            it = groupOf.insert(head, int(groups.size()));
            groups.emplace_back();
            starts.push_back(head);
        }
        groups[size_t(*it)].push_back(int(i));
    }
    std::vector<int> byStart(groups.size());
    for (size_t g = 0; g < byStart.size(); ++g)
        byStart[g] = int(g);
    std::sort(byStart.begin(), byStart.end(),
              [&starts](int a, int b) { return starts[size_t(a)].compare(starts[size_t(b)]) < 0; });
    for (const int g : byStart) {
        std::vector<int>& group = groups[size_t(g)];
        if (!std::is_sorted(group.begin(), group.end(), less))
            std::sort(group.begin(), group.end(), less);
        order.insert(order.end(), group.begin(), group.end());
        std::vector<int>().swap(group);
    }
    return order;
}

} // namespace

// Sorts by key in the a-z folded order. The keys are unique (the counter), so no tie is
// left to order; the entries move once, after their positions are known.
void TTapahtumat::SortByKey(int keyOrder)
{
    std::vector<QString> folded;
    folded.reserve(EntryList.size());
    for (const TEntry& e : EntryList)
        folded.push_back(UpperAZ(e.Key));
    std::vector<int> order = RisingOrder(folded, SharedStart(keyOrder));
    folded = {};
    MoveIntoOrder(EntryList, std::move(order));
}
