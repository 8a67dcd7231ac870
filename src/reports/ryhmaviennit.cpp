#include "ryhmaviennit.h"

#include "keruuapu.h"

#include "core/kirjalahde.h"
#include "core/pm3error.h"

#include <QHash>
#include <algorithm>
#include <unordered_map>

namespace
{

// Entries are counted from 1 and the count is padded to six digits in the sort key.
constexpr int kPaddedCounterLimit = 999999;

// The sort key TTapahtumat builds for ByGroupOrder, folded: the group's sort key and the
// entry's count padded to six digits.
QString FoldedKey(const QString& groupOrder, int counter)
{
    return UpperAZ(groupOrder + TApufunktiot::PadNumber(QString::number(counter), 6));
}

} // namespace

TRyhmaviennit::TRyhmaviennit(const TKirjalahde& books, const QString& practitioner, int fiscalYear,
                             int channel, const TReportProgress& progress)
{
    TTilit accounts(books.Chart());
    std::vector<TKerattava> collected;
    std::vector<QString> orders; // the sort keys met, folded a-z
    QHash<QString, int> orderIndex;
    // Accounts come by the thousand, so each one's group order index is kept with it.
    std::unordered_map<const TTilinTiedot*, int> accountOrder;
    TViestivali viestit;
    const auto counted = [&](int count) {
        collected.reserve(size_t(count));
        if (progress)
            progress(channel, count, QString());
    };
    books.WalkEntryAmounts(practitioner, fiscalYear, counted, [&](const ::TVienti& row) {
        if (progress)
            progress(channel, 0, QString());
        viestit.Step();

        TKerattava e;
        e.Entry.Voucher = row.Voucher;
        if (row.Day == 0)
            throw EVirheellinenTosite(e.Entry.Voucher);
        AccountNumberOf(row);
        const TTilinTiedot& account = accounts.Of(row.Account);
        e.Entry.Kind = account.Kind;
        e.Entry.Group = account.Group;
        e.Entry.Amount = AmountOf(row);
        auto [known, fresh] = accountOrder.try_emplace(&account, 0);
        if (fresh) {
            const QString folded = UpperAZ(account.GroupOrder);
            auto index = orderIndex.constFind(folded);
            if (index == orderIndex.cend()) {
                index = orderIndex.insert(folded, int(orders.size()));
                orders.push_back(folded);
            }
            known->second = *index;
        }
        e.GroupOrder = known->second;
        collected.push_back(e);
    });

    PutInOrder(collected, orders);
    EntryList.reserve(collected.size());
    for (const TKerattava& e : collected)
        EntryList.push_back(e.Entry);
}

// The keys are the group's sort key followed by the padded count. While no sort key is a
// proper beginning of another and every count has six digits, comparing keys is comparing
// sort keys, then counts: a stable placement by sort key. Otherwise the keys are compared
// whole, as they stand.
void TRyhmaviennit::PutInOrder(std::vector<TKerattava>& entries, const std::vector<QString>& orders)
{
    bool plain = entries.size() <= size_t(kPaddedCounterLimit);
    for (size_t a = 0; plain && a < orders.size(); ++a)
        for (size_t b = 0; plain && b < orders.size(); ++b)
            plain =
                a == b || orders[a].size() >= orders[b].size() || !orders[b].startsWith(orders[a]);
    if (plain) {
        std::vector<int> rank(orders.size());
        std::vector<int> byOrder(orders.size());
        for (size_t i = 0; i < orders.size(); ++i)
            byOrder[i] = int(i);
        std::sort(byOrder.begin(), byOrder.end(), [&orders](int a, int b) {
            return QStringView(orders[size_t(a)]).compare(QStringView(orders[size_t(b)])) < 0;
        });
        for (size_t r = 0; r < byOrder.size(); ++r)
            rank[size_t(byOrder[r])] = int(r);
        // A stable placement by rank: each entry goes after the ones of lower ranks and
        // after the earlier ones of its own.
        std::vector<size_t> next(orders.size() + 1, 0);
        for (const TKerattava& e : entries)
            ++next[size_t(rank[size_t(e.GroupOrder)]) + 1];
        for (size_t r = 1; r < next.size(); ++r)
            next[r] += next[r - 1];
        std::vector<TKerattava> placed(entries.size());
        for (const TKerattava& e : entries)
            placed[next[size_t(rank[size_t(e.GroupOrder)])]++] = e;
        entries = std::move(placed);
        return;
    }
    std::vector<QString> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        keys.push_back(FoldedKey(orders[size_t(entries[i].GroupOrder)], int(i) + 1));
    std::vector<int> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&keys](int a, int b) {
        return QStringView(keys[size_t(a)]).compare(QStringView(keys[size_t(b)])) < 0;
    });
    std::vector<TKerattava> sorted;
    sorted.reserve(entries.size());
    for (int i : order)
        sorted.push_back(entries[size_t(i)]);
    entries = std::move(sorted);
}
