#include "matriisiviennit.h"

#include "keruuapu.h"
#include "tapahtumat.h"

#include "core/kirjalahde.h"

#include <QHash>
#include <algorithm>
#include <utility>

namespace
{

// Entries are counted from 1 and the count is padded to six digits in the sort key.
constexpr int kPaddedCounterLimit = 999999;

struct TLokero {
    QString Key; // the account padded to six digits and the month, folded a-z
    std::vector<TMatriisiviennit::TVienti> Entries;
};

} // namespace

TMatriisiviennit::TMatriisiviennit(const TKirjalahde& books, const QString& practitioner,
                                   int fiscalYear, int channel, const TReportProgress& progress)
{
    TTilit accounts(books.Chart());
    TPaivat dates(QString::number(0) + QString::number(TTapahtumat::AllMonths));
    std::vector<TLokero> buckets;
    QHash<std::pair<int, QString>, int> bucketOf;
    QHash<int, QString> padded; // accounts come by the thousand
    TViestivali viestit;
    int count = 0;
    const auto counted = [&](int rows) {
        if (progress)
            progress(channel, rows, QString());
    };
    books.WalkEntryAmounts(practitioner, fiscalYear, counted, [&](const ::TVienti& row) {
        if (progress)
            progress(channel, 0, QString());
        viestit.Step();
        // The checks of TTapahtumat, in its order.
        const TPaivat::TPaiva& date = dates.Of(row.Date);
        if (date.Day.isEmpty())
            throw EVirheellinenTosite(row.Voucher);
        TVienti entry;
        entry.Account = AccountNumberOf(row);
        accounts.Of(row.Account);
        entry.YearMonth = ToInteger(date.YearMonth);
        entry.Amount = AmountOf(row);
        ++count;
        const std::pair<int, QString> at{entry.Account, date.YearMonth};
        auto known = bucketOf.constFind(at);
        if (known == bucketOf.cend()) {
            auto number = padded.constFind(entry.Account);
            if (number == padded.cend())
                number = padded.insert(entry.Account, TApufunktiot::PadNumber(
                                                          QString::number(entry.Account), 6));
            known = bucketOf.insert(at, int(buckets.size()));
            buckets.push_back({UpperAZ(*number + date.YearMonth), {}});
        }
        buckets[size_t(*known)].Entries.push_back(entry);
    });

    // Keys of one length, each followed by a six-digit count: comparing whole keys is
    // comparing the buckets' keys, then the counts, which are the stored order.
    const bool oneLength =
        std::all_of(buckets.begin(), buckets.end(),
                    [&](const TLokero& b) { return b.Key.size() == buckets.front().Key.size(); });
    if (!oneLength || count > kPaddedCounterLimit) {
        // Keys that a plain bucket order would not match: the whole collection sorts them.
        const TTapahtumat all(books.Chart(), books.EntryAmounts(practitioner, fiscalYear),
                              practitioner, fiscalYear, 0, TTapahtumat::AllMonths,
                              ByAccountAndMonth, channel);
        EntryList.reserve(all.EntryList.size());
        for (const TTapahtumat::TEntry& e : all.EntryList)
            EntryList.push_back({e.Rec.Amount, e.Rec.Account, e.Rec.YearMonth});
        return;
    }
    std::vector<int> order(buckets.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&buckets](int a, int b) {
        return QStringView(buckets[size_t(a)].Key).compare(QStringView(buckets[size_t(b)].Key)) < 0;
    });
    EntryList.reserve(size_t(count));
    for (const int i : order)
        EntryList.insert(EntryList.end(), buckets[size_t(i)].Entries.begin(),
                         buckets[size_t(i)].Entries.end());
}
