/*
 * Gives the entries in key order from the buckets alone: the bucket indexes are sorted by their
 * key text, and each bucket's entries are then appended as they came.
 */
#include "lokerot.h"

#include <algorithm>

namespace
{
// Entries are counted from 1 and the count is padded to six digits in the sort key.
constexpr int kPaddedCounterLimit = 999999;
} // namespace

std::optional<std::vector<int>> TLokerot::Order()
{
    // The entries are moved out below, so a later Add must look its bucket up again instead of
    // following a cached pointer.
    m_last = nullptr;
    const bool oneLength = std::all_of(m_buckets.begin(), m_buckets.end(), [&](const TLokero& b) {
        return b.Key.size() == m_buckets.front().Key.size();
    });
    if (!oneLength || m_count > kPaddedCounterLimit)
        return std::nullopt;
    std::vector<int> byKey(m_buckets.size());
    for (size_t i = 0; i < byKey.size(); ++i)
        byKey[i] = int(i);
    // Keys are compared by UTF-16 code unit; within a bucket the entries already stand in the
    // order they came.
    std::sort(byKey.begin(), byKey.end(), [this](int a, int b) {
        return QStringView(m_buckets[size_t(a)].Key)
                   .compare(QStringView(m_buckets[size_t(b)].Key)) < 0;
    });
    std::vector<int> order;
    order.reserve(size_t(m_count));
    for (const int b : byKey) {
        std::vector<int>& entries = m_buckets[size_t(b)].Entries;
        order.insert(order.end(), entries.begin(), entries.end());
        // Swapping with an empty vector frees each bucket's memory as soon as its entries are
        // copied.
        std::vector<int>().swap(entries);
    }
    return order;
}
