/*
 * Builds the result-curve page: a legend naming the two curve colours, and under the chart a panel
 * with each curve's peak and bottom plus a line about entries left out. BuildResultCurves reads
 * the open year's months, the opening assets and the year's entries, stores the computed curves
 * and whether the year is locked, and writes the peak labels. Piirros later draws from those
 * stored values, and NaytaTulokset shows or hides the peak panel. The labels that
 * BuildResultCurves fills are created in the constructor, so the constructor must run first.
 */
#include "tuloskayrasivu.h"

#include "core/avoimetkirjat.h"
#include "widgets/ikkuna.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace
{

// Gives the label an object name only when a name is passed; a null name leaves it unnamed.
QLabel* Named(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

// Colours the text through the palette's WindowText role and makes it bold, so each title matches
// its curve's colour.
QLabel* Coloured(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

TTuloskayrasivu::TTuloskayrasivu(TAvoimetKirjat& books, TNayttoasetukset& settings, TIkkuna& window,
                                 QWidget* parent)
    : TKaaviosivu(books, settings, window, Number,
                  QStringLiteral("Tuloksen ja omaisuuden kertyminen tilikaudella"), parent)
{
    pnlKaavio->setObjectName(QStringLiteral("pnlTuloskayra"));
    pBar->setObjectName(QStringLiteral("pBarTulosgraafi"));
    img->setObjectName(QStringLiteral("imgTuloskayra"));

    auto* legend = new QGridLayout;
    legend->addWidget(Coloured(QStringLiteral("Tuloskäyrä"), TulosVari, this), 0, 0);
    legend->addWidget(new QLabel(QStringLiteral("tuotot miinus kulut."), this), 0, 1);
    legend->addWidget(Coloured(QStringLiteral("Omaisuuskäyrä"), OmaisuusVari, this), 1, 0);
    legend->addWidget(
        new QLabel(QStringLiteral("käyttöomaisuus miinus kirjatut poistot ja arvonalentumiset."),
                   this),
        1, 1);
    legend->setColumnStretch(1, 1);
    Body->addLayout(legend);

    pnlTuloskayraHuiput = new QWidget(pnlKaavio);
    pnlTuloskayraHuiput->setObjectName(QStringLiteral("pnlTuloskayraHuiput"));
    auto* peaks = new QGridLayout(pnlTuloskayraHuiput);
    peaks->setContentsMargins(0, 0, 0, 0);
    // Lays out one curve's row in columns 0 to 4: title, "Huippu:", peak value, bottom title,
    // bottom value. names holds the object names of the peak, the bottom and the bottom title, in
    // that order, and the three label pointers are set through their references.
    const auto row = [&](int y, const QString& title, const QColor& colour, QLabel*& top,
                         QLabel*& bottom, QLabel*& bottomTitle, const char* names[3]) {
        peaks->addWidget(Coloured(title, colour, pnlTuloskayraHuiput), y, 0);
        peaks->addWidget(new QLabel(QStringLiteral("Huippu:"), pnlTuloskayraHuiput), y, 1);
        top = Named(QString(), names[0], pnlTuloskayraHuiput);
        top->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        peaks->addWidget(top, y, 2);
        bottomTitle = Named(QStringLiteral("Pohja:"), names[2], pnlTuloskayraHuiput);
        peaks->addWidget(bottomTitle, y, 3);
        bottom = Named(QString(), names[1], pnlTuloskayraHuiput);
        bottom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        peaks->addWidget(bottom, y, 4);
    };
    const char* resultNames[3] = {"lblTulosYlin", "lblTulosAlin", "lblTulospohjaOts"};
    const char* assetNames[3] = {"lblOmaisuusYlin", "lblOmaisuusAlin", "lblOmaisuusPohjaOts"};
    row(0, QStringLiteral("Tuloskäyrä"), TulosVari, lblTulosYlin, lblTulosAlin, lblTulospohjaOts,
        resultNames);
    row(1, QStringLiteral("Omaisuuskäyrä"), OmaisuusVari, lblOmaisuusYlin, lblOmaisuusAlin,
        lblOmaisuusPohjaOts, assetNames);
    // The notice spans six columns on the row below both curves and starts hidden until
    // BuildResultCurves finds entries left out.
    lblTuloskayraPois = Named(QString(), "lblTuloskayraPois", pnlTuloskayraHuiput);
    lblTuloskayraPois->setVisible(false);
    peaks->addWidget(lblTuloskayraPois, 2, 0, 1, 6);
    // Minimum widths keep the right-aligned value columns lined up, and column 5 takes the spare
    // width.
    peaks->setColumnMinimumWidth(2, 110);
    peaks->setColumnMinimumWidth(4, 110);
    peaks->setColumnStretch(5, 1);
    pnlKaavio->layout()->addWidget(pnlTuloskayraHuiput);
}

bool TTuloskayrasivu::BuildResultCurves()
{
    const std::optional<TTilikaudenTiedot> year = m_books.OpenYear();
    if (!year || year->Months.isEmpty())
        return false;
    const Extended opening =
        AloitusOmaisuus(m_books, m_books.CurrentPractitioner(), m_books.CurrentYear());
    std::vector<TKaavioVienti> entries =
        KaavioViennit(*m_books.Chart(), *m_books.OpenYearEntries(), Channel,
                      [this](int channel, int count, const QString& text) {
                          m_window.ReportProgress(channel, count, text);
                      });
    // entries is moved in because it is not used again here.
    m_curves = LaskeTuloskayrat(year->Months, std::move(entries), opening);
    m_locked = m_books.YearLocked();

    // The peaks leave the opening assets out.
    const auto peak = [](const std::vector<Extended>& values, QLabel* top, QLabel* bottom,
                         QLabel* bottomTitle) {
        Extended min = 0;
        Extended max = 0;
        TKayra::FindMinMax(values, min, max);
        top->setText(TApufunktiot::FormatMoney(max));
        bottom->setText(TApufunktiot::FormatMoney(min));
        // When the found minimum is exactly 0, the bottom value and its title are hidden and only
        // the peak shows.
        bottom->setVisible(min != 0);
        bottomTitle->setVisible(min != 0);
    };
    peak(m_curves.Result, lblTulosYlin, lblTulosAlin, lblTulospohjaOts);
    peak(m_curves.Assets, lblOmaisuusYlin, lblOmaisuusAlin, lblOmaisuusPohjaOts);
    lblTuloskayraPois->setText(LeftOutMessage(m_curves.LeftOut));
    lblTuloskayraPois->setVisible(m_curves.LeftOut > 0);
    return true;
}

TPiirrot TTuloskayrasivu::Piirros(QSize size)
{
    return PiirraTuloskayrat(m_curves, m_locked, size, KaavioPohja()).Drawing();
}

void TTuloskayrasivu::NaytaTulokset(bool shown)
{
    pnlTuloskayraHuiput->setVisible(shown);
}
