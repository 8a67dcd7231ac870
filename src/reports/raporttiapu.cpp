/*
 * Builds report bands and labels in pixel-based sizes and runs a finished report through one
 * global output, which is either the preview or the printer. SetNayttaja must install that output
 * before RunReport, which otherwise throws. RunReport lays out every page first, then hands the
 * pages to the output while the pointer is shown as an arrow.
 */
#include "raporttiapu.h"

#include "core/pm3error.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace
{

TRaportinNayttaja* g_nayttaja = nullptr;

// The caller's hourglass gives way to the normal pointer while the user looks at the
// report, and comes back when the report is done.
class TOletuskursori
{
public:
    // The guard acts only when the caller already set an override cursor. It pushes an arrow on
    // top of that cursor, and the destructor pops just that arrow, so the caller's cursor returns
    // even when an exception is thrown.
    TOletuskursori() : m_active(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TOletuskursori()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    TOletuskursori(const TOletuskursori&) = delete;
    TOletuskursori& operator=(const TOletuskursori&) = delete;

private:
    bool m_active;
};

} // namespace

qreal TRaporttiapu::PixelsToMm(int pixels)
{
    // At 96 pixels to the inch and 25.4 mm to the inch, 96 px gives 25.4 mm and 20 px gives about
    // 5.29 mm.
    return pixels * 25.4 / 96.0;
}

int TRaporttiapu::AddLabel(TRaporttiBand& band, const QString& caption, TLabelFont font,
                           TLabelPlace place)
{
    auto label = std::make_unique<TRaporttiLabel>();
    label->Caption = caption;
    label->FontSize = font.Size;
    label->Bold = font.Style == TKirjaintyyli::Bold;
    label->Italic = font.Style == TKirjaintyyli::Italic;
    label->Width = place.Width;
    label->Alignment = place.Alignment;
    label->Left = place.Left;
    label->Top = place.Top;
    // The label takes the band's colour as it is when the label is added, and it stays
    // transparent, so no fill is drawn behind it.
    label->Colour = band.Colour;
    label->Transparent = true;
    return band.AddLabel(std::move(label));
}

int TRaporttiapu::AddPageNumber(TRaporttiBand& band, int fontSize, qreal rightEdge)
{
    // A right-aligned label with width 0 grows to the left, so "Sivu 3" ends at rightEdge.
    const int index = AddLabel(band, QStringLiteral("Sivu "), {.Size = fontSize},
                               {.Left = rightEdge, .Alignment = TTasaus::Right});
    band.Label(index).ShowsPageNumber = true;
    return index;
}

TRaporttiBand* TRaporttiapu::AddLineBand(TRaportti& report, TBandList& bands)
{
    return AddBand(report, bands, LineHeight);
}

TRaporttiBand* TRaporttiapu::AddBand(TRaportti& report, TBandList& bands, int height)
{
    TRaporttiBand& band = report.AddLoopBand(PixelsToMm(height));
    band.PrintCount = 1;
    band.Tag = 1;
    bands.push_back(&band);
    return &band;
}

void TRaporttiapu::RunReport(TRaportti& report, bool preview)
{
    if (!g_nayttaja)
        throw EPelmaroError(QStringLiteral("Raportin esikatselu ja tulostus eivät ole käytössä."));
    TOletuskursori kursori;
    // Lets pending events, such as the cursor change, be handled before a possibly long Generate.
    QCoreApplication::processEvents();
    const TRaporttiSivut pages = report.Generate();
    if (preview)
        g_nayttaja->Preview(pages);
    else
        g_nayttaja->Print(pages);
    QCoreApplication::processEvents();
}

void TRaporttiapu::SetNayttaja(TRaportinNayttaja* nayttaja)
{
    // The output is not owned; null turns RunReport off.
    g_nayttaja = nayttaja;
}

TRaportinNayttaja* TRaporttiapu::Nayttaja()
{
    return g_nayttaja;
}
