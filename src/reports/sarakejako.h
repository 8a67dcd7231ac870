#pragma once
// Two text columns side by side (an account name and a description) share the room
// between two fixed edges: each gets what its longest text needs while there is room, and a
// column whose texts are short leaves the rest to the other.
#include <QtGlobal>

struct TSarakejako {
    qreal FirstWidth = 0;
    qreal SecondLeft = 0;
    qreal SecondWidth = 0;

    // left: where the first column starts; right: where the second must end; gap between
    // them; firstNeed, secondNeed: the widths of the longest texts (mm); firstShare: the
    // first column's part of the room when both are too long for it.
    static TSarakejako Jaa(qreal left, qreal right, qreal gap, qreal firstNeed, qreal secondNeed,
                           qreal firstShare = 0.5);
};
