#pragma once
// Entries put in the order of keys that start with a text of few values (an account and a
// month) and end in the entry's count padded to six digits, without a key per entry: each
// entry goes into the bucket of its start, the buckets are put in order, and within a bucket
// the entries stand as they came. That is the order of the whole keys while every bucket's
// text has one length and the count keeps to six digits; otherwise only whole keys tell.
#include "core/apufunktiot.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

class TLokerot
{
public:
    // Puts the next entry into the bucket `id` names; `text()` gives the bucket's start of
    // the key when the bucket is new.
    template <typename Text> void Add(quint64 id, Text&& text)
    {
        if (!m_last || m_lastId != id) {
            auto it = m_of.constFind(id);
            if (it == m_of.cend()) {
                it = m_of.insert(id, int(m_buckets.size()));
                m_buckets.push_back({UpperAZ(text()), {}});
            }
            m_last = &m_buckets[size_t(*it)].Entries;
            m_lastId = id;
        }
        m_last->push_back(m_count++);
    }
    int Count() const { return m_count; }
    // The entries' positions (from 0, as added) in the order of their keys; nothing where
    // the buckets alone cannot tell it.
    std::optional<std::vector<int>> Order();

private:
    struct TLokero {
        QString Key; // folded a-z
        std::vector<int> Entries;
    };
    QHash<quint64, int> m_of;
    std::vector<TLokero> m_buckets; // m_last points into it: grows only before Order
    std::vector<int>* m_last = nullptr;
    quint64 m_lastId = 0;
    int m_count = 0;
};
