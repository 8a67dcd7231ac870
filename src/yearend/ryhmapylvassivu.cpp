#include "ryhmapylvassivu.h"

#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/tilikausi.h"
#include "widgets/ikkuna.h"

#include <QProgressBar>

TRyhmapylvassivu::TRyhmapylvassivu(TAvoimetKirjat& books, TNayttoasetukset& settings,
                                   TIkkuna& window, QWidget* parent)
    : TKaaviosivu(books, settings, window, Number, QStringLiteral("Tuotot ja kulut tiliryhmittäin"),
                  parent)
{
    pnlKaavio->setObjectName(QStringLiteral("pnlPylvas"));
    pBar->setObjectName(QStringLiteral("pBarRyhmapylvaat"));
    img->setObjectName(QStringLiteral("imgPylvas"));
}

bool TRyhmapylvassivu::BuildGroupBars()
{
    const TTilikausi* record = m_books.FiscalYearRecord();
    if (!m_books.YearOpen() || !record || record->Months.isEmpty())
        return false;
    const QStringList keys = RyhmaAvaimet(m_books.DataRoot());
    const std::vector<TKaavioVienti> entries =
        KaavioViennit(m_books, Channel, [this](int channel, int count, const QString& text) {
            m_window.ReportProgress(channel, count, text);
        });
    m_bars = LaskeRyhmapylvaat(keys, entries,
                               [this](int kind) { return PylvaanVari(m_settings, kind); });
    return true;
}

TPiirrot TRyhmapylvassivu::Piirros(QSize size)
{
    return PiirraRyhmapylvaat(m_bars, size, KaavioPohja()).Drawing();
}
