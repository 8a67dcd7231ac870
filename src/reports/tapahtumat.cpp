#include "tapahtumat.h"

#include "keruuapu.h"

#include "core/pm3error.h"
#include "core/tapahtuma.h"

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

TTapahtumat::TTapahtumat(const QString& dataRoot, const QString& practitioner, int fiscalYear,
                         int year, int month, int order, int channel,
                         const TReportProgress& progress)
    : DataRoot(dataRoot), Practitioner(practitioner), FiscalYear(fiscalYear), Channel(channel)
{
    TTilit accounts(dataRoot);
    TTapahtuma entry(dataRoot, fiscalYear, practitioner);
    const int count = entry.LoadKeys();
    // Decoded once; an open year of the same books has done it already.
    entry.DecodeAllRecords();
    if (progress)
        progress(channel, count, QString());

    const bool filtered = month != AllMonths;
    TPaivat dates(QString::number(year) + TApufunktiot::PadNumber(QString::number(month), 2));
    TViestivali viestit;
    int counter = 0;
    EntryList.reserve(count);
    QString voucherKey;
    int voucher = 0;

    for (const QString& entryKey : entry.Keys) {
        if (progress)
            progress(channel, 0, QString());
        viestit.Step();
        // A section without fields is no entry; reading it would leave the previous
        // entry's values in place and collect that entry twice.
        if (!entry.ReadRecord(entryKey))
            continue;
        // The voucher number (the key's first five characters) of the entry before is shared.
        if (voucherKey.size() != 5 || !entry.CurrentKey.startsWith(voucherKey)) {
            voucherKey = entry.EntryVoucherNumber();
            voucher = voucherKey.toInt();
        }
        const QString& accountText = entry.StoredValue(TTapahtuma::AccountField);
        const TPaivat::TPaiva& date = dates.Of(entry.StoredValue(TTapahtuma::DateField));
        // Checked before the month filter: a run by months stops on it as a whole run does.
        if (date.Day.isEmpty())
            throw EVirheellinenTosite(voucher);
        if (filtered && !date.InMonth)
            continue;

        TTaprec rec;
        rec.YearMonth = ToInteger(date.YearMonth);
        rec.Account = ToInteger(accountText);
        const TTilinTiedot& account = accounts.Of(accountText);
        rec.Kind = account.Kind;
        rec.AccountTitle = account.Title;
        rec.Group = account.Group;
        rec.GroupTitle = account.GroupTitle;
        rec.GroupOrder = account.GroupOrder;
        rec.VoucherKey = voucherKey;
        rec.Description = entry.StoredValue(TTapahtuma::DescriptionField);
        rec.EntryDate = date.Date;
        rec.AmountText = entry.StoredValue(TTapahtuma::AmountField);
        rec.Amount = ReadAmount(rec.AmountText, voucher);

        ++counter;
        QString key = BuildKey(order, rec, entry.CurrentKey, date.YearMonth, date.Day, counter);
        EntryList.push_back({std::move(key), std::move(rec)});
    }

    SortByKey();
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
