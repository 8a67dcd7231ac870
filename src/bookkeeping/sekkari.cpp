/*
 * Measures from Start using the time of day read from Clock or QTime, wrapping a negative
 * difference by one day.
 */
#include "sekkari.h"

#include <QTime>

int TSekkari::Now() const
{
    return Clock ? Clock() : QTime::currentTime().msecsSinceStartOfDay();
}

void TSekkari::Start()
{
    m_start = Now();
}

int TSekkari::ElapsedMs() const
{
    return Elapsed(m_start, Now());
}

int TSekkari::Elapsed(int startMs, int nowMs)
{
    const int elapsed = nowMs - startMs;
    // Start 86399000 and now 1000 give −86398000 + DayMs = 2000.
    return elapsed < 0 ? elapsed + DayMs : elapsed;
}
