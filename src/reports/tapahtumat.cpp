#include "tapahtumat.h"

#include "core/pm3error.h"
#include "core/tapahtuma.h"
#include "core/tilikartta.h"

#include <QCoreApplication>
#include <QHash>
#include <algorithm>

namespace
{

const QString kMissingGroupTitle = QStringLiteral("PUUTTUVA TILIRYHMÄ!");
const QString kMissingGroupOrder = QStringLiteral("XXX");

// What the collection takes of an account: its kind, name and group.
struct TTilinTiedot {
    int Kind = -1;
    int Group = -1;
    QString Title;
    QString GroupTitle;
    QString GroupOrder;
};

// The chart and the groups, read once per account of the run: a year has thousands of
// entries on a few dozen accounts.
class TTilit
{
public:
    explicit TTilit(const QString& dataRoot) : m_chart(dataRoot) {}

    const TTilinTiedot& Of(const QString& account)
    {
        auto it = m_known.constFind(account);
        if (it == m_known.cend())
            it = m_known.insert(account, Read(account));
        return *it;
    }

private:
    TTilinTiedot Read(const QString& account)
    {
        TTilinTiedot info;
        info.Kind = m_chart.AccountKind(account);
        if (info.Kind != -1) {
            info.Title = m_chart.GetValue(QStringLiteral("nimi"));
            bool ok = false;
            info.Group = m_chart.GetValue(QStringLiteral("ryhma")).trimmed().toInt(&ok);
            if (!ok)
                info.Group = -1;
        }
        if (info.Kind != -1 || m_chart.HasRecord(account)) {
            // AccountKind left the account as the chart's current record.
            const QString group = m_chart.GetValue(QStringLiteral("ryhma"));
            info.GroupTitle = m_chart.Groups.GroupName(group);
            info.GroupOrder = m_chart.Groups.GroupSortKey(group);
        } else {
            // A missing account must not take the group of the account read before it.
            info.GroupTitle = kMissingGroupTitle;
            info.GroupOrder = kMissingGroupOrder;
        }
        return info;
    }

    TTilikartta m_chart;
    QHash<QString, TTilinTiedot> m_known;
};

int ToInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        ThrowConversionError(text);
    return value;
}

// What the collection takes of a stored date. Entries in key order come a voucher at a time,
// with few dates, so the last one is kept rather than converted again for every entry.
class TPaivat
{
public:
    explicit TPaivat(const QString& wantedMonth) : m_wantedMonth(wantedMonth) {}
    struct TPaiva {
        QString Date;      // d.m.yyyy, as the entry shows it
        QString Day;       // yyyymmdd, or empty when the date is not valid
        QString YearMonth; // the first six characters of Day
        bool InMonth = false;
    };
    const TPaiva& Of(const QString& stored)
    {
        if (m_valid && stored == m_stored)
            return m_last;
        m_stored = stored;
        m_last.Date = TApufunktiot::StoredToDate(stored);
        m_last.Day.clear();
        TApufunktiot::DateToStored(m_last.Date, m_last.Day);
        m_last.YearMonth = m_last.Day.left(6);
        m_last.InMonth = TApufunktiot::DateInMonth(m_last.Date, m_wantedMonth) == 0;
        m_valid = true;
        return m_last;
    }

private:
    QString m_wantedMonth;
    QString m_stored;
    TPaiva m_last;
    bool m_valid = false;
};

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

    for (const QString& entryKey : entry.Keys) {
        if (progress)
            progress(channel, 0, QString());
        viestit.Step();
        // A section without fields is no entry; reading it would leave the previous
        // entry's values in place and collect that entry twice.
        if (!entry.ReadRecord(entryKey))
            continue;
        const QString& accountText = entry.StoredValue(TTapahtuma::AccountField);
        const TPaivat::TPaiva& date = dates.Of(entry.StoredValue(TTapahtuma::DateField));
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
        // The voucher number (the key's first five characters) of the entry before is shared.
        if (voucherKey.size() != 5 || !entry.CurrentKey.startsWith(voucherKey))
            voucherKey = entry.EntryVoucherNumber();
        rec.VoucherKey = voucherKey;
        rec.Description = entry.StoredValue(TTapahtuma::DescriptionField);
        rec.EntryDate = date.Date;
        rec.AmountText = entry.StoredValue(TTapahtuma::AmountField);
        try {
            rec.Amount = TApufunktiot::ParseNumber(rec.AmountText);
        } catch (const EPelmaroError&) {
            rec.Amount = 0; // digits beyond the 64-bit range: counts as unparsable
        }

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
