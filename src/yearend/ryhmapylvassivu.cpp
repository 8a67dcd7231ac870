/*
 * Fills the group bar chart page. BuildGroupBars reads the open year's entries through
 * KaavioViennit, reporting progress on Channel, and stores in m_bars the totals that
 * LaskeRyhmapylvaat makes from them. Piirros draws from m_bars at the size it is given, so
 * BuildGroupBars must run before a drawing can show the current year.
 */
#include "ryhmapylvassivu.h"

#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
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
    const std::optional<TTilikaudenTiedot> year = m_books.OpenYear();
    // With no open year, or an open year without months, this returns false and leaves m_bars as
    // it was.
    if (!year || year->Months.isEmpty())
        return false;
    const std::shared_ptr<const TTilikarttaArvot> chart = m_books.Chart();
    const QStringList keys = RyhmaAvaimet(*chart);
    const std::vector<TKaavioVienti> entries =
        KaavioViennit(*chart, *m_books.OpenYearEntries(), Channel,
                      [this](int channel, int count, const QString& text) {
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
