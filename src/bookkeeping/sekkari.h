#pragma once
// The stopwatch of the voucher save: milliseconds since midnight at the start, and the
// time since then, also across midnight.
#include <functional>

class TSekkari
{
public:
    static constexpr int DayMs = 86400000;

    void Start();
    int ElapsedMs() const;

    // Milliseconds between two times of day; a negative difference ran over midnight.
    static int Elapsed(int startMs, int nowMs);

    // The time of day in milliseconds; the clock by default, replaceable for tests.
    std::function<int()> Clock;

private:
    int Now() const;
    int m_start = 0;
};
