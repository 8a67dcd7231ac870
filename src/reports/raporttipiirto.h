#pragma once
// Draws laid-out report pages with QPainter: onto any paint device whose origin is the
// paper's top left corner (printer in full-page mode, PDF writer without margins, preview
// image), and into a PDF file.
#include "raporttisivut.h"

#include <QImage>
#include <QPainter>

class TRaporttiPiirto
{
public:
    // The painter's device must measure its resolution in logical dots per inch; fonts are
    // sized in points against it, positions are scaled from millimetres.
    static void DrawPage(QPainter& painter, const TRaporttiSivu& page);
    // A picture of one page at the given resolution, for the preview.
    static QImage PageImage(const TRaporttiSivut& pages, int index, qreal dotsPerInch);
    // Writes every page into a PDF file (our own writer where it can hold the texts),
    // replacing it whole or not at all; throws
    // EPelmaroError("Unable to write to ...") when the file cannot be written.
    static void WritePdf(const TRaporttiSivut& pages, const QString& path);
    // Qt's general PDF writer, for pages whose texts our own writer cannot hold. False when
    // the painter could not start or finish.
    static bool WriteQtPdf(const TRaporttiSivut& pages, QIODevice& out);
};
