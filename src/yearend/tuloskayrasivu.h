#pragma once
// The page "Tuloskehitys": the result and asset curves of the open fiscal year with each
// curve's peak and bottom under the chart.
#include "kaaviodata.h"
#include "kaaviosivu.h"

class TTuloskayrasivu : public TKaaviosivu
{
    Q_OBJECT
public:
    TTuloskayrasivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window,
                    QWidget* parent = nullptr);

    static constexpr int Number = 5;
    static constexpr int Channel = 5;

    // Computes the curves and the peaks; nothing while the year has no months.
    bool BuildResultCurves();
    const TTuloskayrat& Curves() const { return m_curves; }

    QWidget* pnlTuloskayraHuiput;
    QLabel* lblTulosYlin;
    QLabel* lblTulosAlin;
    QLabel* lblTulospohjaOts;
    QLabel* lblOmaisuusYlin;
    QLabel* lblOmaisuusAlin;
    QLabel* lblOmaisuusPohjaOts;
    // Tells of entries dated outside the year, which the curves leave out.
    QLabel* lblTuloskayraPois;

protected:
    bool Laske() override { return BuildResultCurves(); }
    TPiirrot Piirros(QSize size) override;
    void NaytaTulokset(bool shown) override;

private:
    TTuloskayrat m_curves;
    bool m_locked = false;
};
