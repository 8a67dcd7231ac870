#pragma once
// The page "Tiliryhmät": one bar per account group with the open fiscal year's total, in
// the colour of the group's account kind.
#include "kaaviodata.h"
#include "kaaviosivu.h"

class TRyhmapylvassivu : public TKaaviosivu
{
    Q_OBJECT
public:
    TRyhmapylvassivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window,
                     QWidget* parent = nullptr);

    static constexpr int Number = 10;
    static constexpr int Channel = 6;

    // Computes the group totals; nothing while the year has no months.
    bool BuildGroupBars();
    const TRyhmapylvaat& Bars() const { return m_bars; }

protected:
    bool Laske() override { return BuildGroupBars(); }
    TPiirrot Piirros(QSize size) override;

private:
    TRyhmapylvaat m_bars;
};
