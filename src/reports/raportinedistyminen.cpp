#include "raportinedistyminen.h"

#include "raporttitaulu.h"

#include <QCoreApplication>

#include <array>

namespace
{

// The channels of runs that are no report of the table.
constexpr std::array<TProgressChannel, 5> kOtherChannels{{
    {1, "pBarSiirto", false, false},
    {2, "pbarRaportti", false, false}, // the reports page's bar under a second number
    {5, "pBarTulosgraafi", false, false},
    {6, "pBarRyhmapylvaat", false, false},
    {10, "pBar", false, false}, // the account deletion dialog's bar
}};

} // namespace

const char* const TRaportinEdistyminen::ProgressMemoName = "mmoTuloslaskelmanEdistyminen";

const TProgressChannel* TRaportinEdistyminen::Channel(int channel)
{
    for (const TRaporttirivi& row : TRaporttitaulu::Rows())
        for (const TProgressChannel& entry : row.Progress)
            if (entry.Channel == channel)
                return &entry;
    for (const TProgressChannel& entry : kOtherChannels)
        if (entry.Channel == channel)
            return &entry;
    return nullptr;
}

void TViestivali::Step()
{
    if (++m_steps % 32 != 0 || (m_last.isValid() && m_last.elapsed() < 15))
        return;
    QCoreApplication::processEvents();
    m_last.start();
}
