#include "raporttipiirto.h"

#include "core/pm3error.h"
#include "pdfkirjoitin.h"
#include "tekstimitta.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

void TRaporttiPiirto::DrawPage(QPainter& painter, const TRaporttiSivu& page)
{
    // Draw in the dots of the layout's resolution and let the painter scale them to the
    // device: glyphs then keep the proportions they were measured with, also on a coarse
    // preview where fonts would otherwise snap to whole pixel sizes.
    const qreal dpi = TTekstimitta::DotsPerInch;
    const qreal deviceDpi = painter.device()->logicalDpiX();
    const qreal dotsPerMm = dpi / 25.4;
    auto toDots = [dotsPerMm](const QRectF& r) {
        return QRectF(r.x() * dotsPerMm, r.y() * dotsPerMm, r.width() * dotsPerMm,
                      r.height() * dotsPerMm);
    };
    painter.save();
    painter.scale(deviceDpi / dpi, painter.device()->logicalDpiY() / dpi);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TSivuTaytto& fill : page.Fills)
        painter.fillRect(toDots(fill.Rect), fill.Colour);
    for (const TSivuViiva& rule : page.Rules) {
        QPen pen(rule.Colour);
        pen.setWidthF(rule.Width * dotsPerMm);
        painter.setPen(pen);
        painter.drawLine(QLineF(rule.Line.p1() * dotsPerMm, rule.Line.p2() * dotsPerMm));
    }
    // Texts of a page mostly share one font and colour: the painter changes state (a font
    // resolved, a state written to the PDF) only where they change.
    const TSivuTeksti* previous = nullptr;
    for (const TSivuTeksti& text : page.Texts) {
        if (!previous || text.Family != previous->Family || text.PointSize != previous->PointSize ||
            text.Bold != previous->Bold || text.Italic != previous->Italic)
            // Point sizes resolve against the device; scale them up to the layout's dots.
            painter.setFont(TTekstimitta::ReportFont(text.Family, text.PointSize * dpi / deviceDpi,
                                                     text.Bold, text.Italic));
        if (!previous || text.Colour != previous->Colour)
            painter.setPen(text.Colour);
        previous = &text;
        int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        if (text.Alignment == TTasaus::Right)
            flags |= Qt::AlignRight;
        else if (text.Alignment == TTasaus::Center)
            flags |= Qt::AlignHCenter;
        else
            flags |= Qt::AlignLeft;
        const QRectF box = toDots(text.Rect);
        // The layout cut the text to its box; a clip per text would cost the PDF a clip
        // path and a saved state each, so only a text that still overflows gets one.
        if (text.Clip)
            painter.setClipRect(box.adjusted(-2, 0, 2, 0));
        painter.drawText(box, flags, text.Text);
        if (text.Clip)
            painter.setClipping(false);
    }
    painter.restore();
}

QImage TRaporttiPiirto::PageImage(const TRaporttiSivut& pages, int index, qreal dotsPerInch)
{
    const QSizeF size = pages.PaperSize * dotsPerInch / 25.4;
    QImage image(size.toSize(), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    if (index >= 0 && index < pages.PageCount()) {
        QPainter painter(&image);
        DrawPage(painter, pages.Pages[index]);
    }
    return image;
}

bool TRaporttiPiirto::WriteQtPdf(const TRaporttiSivut& pages, QIODevice& out)
{
    QPdfWriter writer(&out);
    writer.setTitle(pages.Title);
    writer.setCreator(QStringLiteral("Pelmaro3"));
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), pages.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    for (int i = 0; i < pages.PageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        DrawPage(painter, pages.Pages[i]);
    }
    if (pages.PageCount() == 0)
        painter.fillRect(QRect(0, 0, 1, 1), Qt::white); // a PDF needs one page
    return painter.end();
}

void TRaporttiPiirto::WritePdf(const TRaporttiSivut& pages, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowWriteError(path);
    TPdfKirjoitin writer(pages);
    const bool written = writer.CanWrite() ? writer.Write(file) : WriteQtPdf(pages, file);
    // A full disk takes part of the file and refuses the rest, which commit alone would not
    // notice: the size on disk must match what was written.
    if (!written || !file.flush() || file.size() != file.pos() || !file.commit())
        ThrowWriteError(path);
}
