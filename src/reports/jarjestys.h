#pragma once
// Puts items in a worked-out order in place.
#include <utility>
#include <vector>

// Moves each item to its place: position i gets the item that stood at order[i]. It goes
// along the cycles of the order, so no second list of items is held.
template <typename T> void MoveIntoOrder(std::vector<T>& items, std::vector<int> order)
{
    for (size_t i = 0; i < order.size(); ++i) {
        if (size_t(order[i]) == i)
            continue;
        T held = std::move(items[i]);
        size_t j = i;
        for (;;) {
            const size_t from = size_t(order[j]);
            order[j] = int(j);
            if (from == i) {
                items[j] = std::move(held);
                break;
            }
            items[j] = std::move(items[from]);
            j = from;
        }
    }
}
