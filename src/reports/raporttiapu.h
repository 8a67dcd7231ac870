#pragma once
// The helpers with which every report form creates its loop bands and labels at run time,
// and hands the finished report to the preview window or the printer.
//
// Units: band heights in screen pixels as the form designs give them (96 per inch; one
// text line is LineHeight), label offsets and widths in millimetres, font sizes in points.
#include "raportti.h"

#include <vector>

using TBandList = std::vector<TRaporttiBand*>;

enum class TKirjaintyyli { Normal = 0, Bold = 1, Italic = 2 };

// A label's type: point size and face.
struct TLabelFont {
    int Size = 10;
    TKirjaintyyli Style = TKirjaintyyli::Normal;
};

// Where a label stands on its band, in millimetres from the band's top left. A right-aligned
// label ends where its box ends, a centred one stands in the box's middle; without a width
// both take Left as that edge or middle.
struct TLabelPlace {
    qreal Left = 0;
    qreal Top = 0;
    qreal Width = 0; // 0: as wide as its text
    TTasaus Alignment = TTasaus::Left;
};

// Where a finished report goes: the ui library supplies the preview window and the printer
// (TRaportinTulostus::Install), tests their own.
class TRaportinNayttaja
{
public:
    virtual ~TRaportinNayttaja() = default;
    virtual void Preview(const TRaporttiSivut& pages) = 0; // modal; returns when closed
    virtual void Print(const TRaporttiSivut& pages) = 0;
};

class TRaporttiapu
{
public:
    static constexpr int LineHeight = 17;

    static qreal PixelsToMm(int pixels);

    // The label is as high as the band, transparent on the band's colour. Returns its index
    // on the band.
    static int AddLabel(TRaporttiBand& band, const QString& caption, TLabelFont font,
                        TLabelPlace place = {});
    // "Sivu " + page number, right-aligned so that it ends at rightEdge.
    static int AddPageNumber(TRaporttiBand& band, int fontSize, qreal rightEdge);

    // A loop band one text line high, print count 1, tag 1, appended to the caller's list.
    // The report owns the band.
    static TRaporttiBand* AddLineBand(TRaportti& report, TBandList& bands);
    static TRaporttiBand* AddBand(TRaportti& report, TBandList& bands, int height);

    // Lays the report out and shows it in the modal preview window (preview) or prints it
    // on the default printer. Throws EPelmaroError when no output is installed.
    static void RunReport(TRaportti& report, bool preview);

    // The output RunReport uses; not owned. nullptr removes it.
    static void SetNayttaja(TRaportinNayttaja* nayttaja);
    static TRaportinNayttaja* Nayttaja();
};
