#include "raportinedistyminen.h"

#include <QCoreApplication>

#include <array>

namespace
{

constexpr std::array<TProgressChannel, 11> kChannels{{
    {0, "pbarRaportti", false, false},
    {1, "pBarSiirto", false, false},
    {2, "pbarRaportti", false, false},
    {3, "pbarRaportti", false, true},
    {4, "pBarTilinakyma", false, false},
    {5, "pBarTulosgraafi", false, false},
    {6, "pBarRyhmapylvaat", false, false},
    {7, "pBarPoistolaskelma", false, false},
    {8, "pBarALV", false, false},
    {9, "pBarALV", true, false},
    {10, "pBar", false, false}, // the account deletion dialog's bar
}};

} // namespace

const char* const TRaportinEdistyminen::ProgressMemoName = "mmoTuloslaskelmanEdistyminen";

const TProgressChannel* TRaportinEdistyminen::Channel(int channel)
{
    if (channel < 0 || channel >= static_cast<int>(kChannels.size()))
        return nullptr;
    return &kChannels[channel];
}

void TViestivali::Step()
{
    if (++m_steps % 32 != 0 || (m_last.isValid() && m_last.elapsed() < 15))
        return;
    QCoreApplication::processEvents();
    m_last.start();
}
