#include "sarakejako.h"

#include <algorithm>

TSarakejako TSarakejako::Jaa(qreal left, qreal right, qreal gap, qreal firstNeed, qreal secondNeed,
                             qreal firstShare)
{
    const qreal room = std::max<qreal>(0, right - left - gap);
    const qreal share = room * std::clamp<qreal>(firstShare, 0, 1);
    qreal first;
    if (firstNeed + secondNeed <= room)
        first = firstNeed; // both whole: the second takes all that is left
    else if (firstNeed <= share)
        first = firstNeed;
    else if (secondNeed <= room - share)
        first = room - secondNeed;
    else
        first = share; // both too long: each is cut to its share
    first = std::clamp<qreal>(first, 0, room);
    return {first, left + first + gap, room - first};
}
