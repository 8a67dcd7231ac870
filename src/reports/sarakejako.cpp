#include "sarakejako.h"

#include <algorithm>

TSarakejako TSarakejako::Jaa(qreal left, qreal right, qreal gap, qreal firstNeed,
                             qreal secondNeed)
{
    const qreal room = std::max<qreal>(0, right - left - gap);
    const qreal half = room / 2;
    qreal first;
    if (firstNeed + secondNeed <= room)
        first = firstNeed; // both whole: the description takes all that is left
    else if (firstNeed <= half)
        first = firstNeed;
    else if (secondNeed <= half)
        first = room - secondNeed;
    else
        first = half; // both too long: cut both alike
    first = std::clamp<qreal>(first, 0, room);
    return {first, left + first + gap, room - first};
}
