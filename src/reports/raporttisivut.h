#pragma once
// The laid-out pages of a report: what stands where on each sheet, in millimetres from the
// paper's top left corner. Layout makes it once; the preview, the printer and the PDF file
// draw the same pages, and tests read them.
#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

enum class TTasaus { Left = 0, Right = 1, Center = 2 };

// One text. Rect is the label's box; Text is already cut to what fits a fixed width.
// Anchor is the x the layout fixed the text at (left edge, right edge or centre by
// alignment), so it does not move when font metrics differ a little.
struct TSivuTeksti {
    QRectF Rect;
    QString Text;
    QString Family;
    qreal PointSize = 10;
    bool Bold = false;
    bool Italic = false;
    TTasaus Alignment = TTasaus::Left;
    qreal Anchor = 0;
    QColor Colour = Qt::black;
    // The font is taller than the box (a label low on its band): the text is drawn clipped
    // to the box. The layout cut every text to its width, so no other text needs a clip.
    bool Clip = false;
    bool operator==(const TSivuTeksti&) const = default;
};

struct TSivuViiva {
    QLineF Line;
    qreal Width = 0.25; // mm
    QColor Colour = Qt::black;
    bool operator==(const TSivuViiva&) const = default;
};

struct TSivuTaytto {
    QRectF Rect;
    QColor Colour;
    bool operator==(const TSivuTaytto&) const = default;
};

struct TRaporttiSivu {
    int Number = 0; // 1-based, as "Sivu n" prints it
    std::vector<TSivuTaytto> Fills;
    std::vector<TSivuViiva> Rules;
    std::vector<TSivuTeksti> Texts;
    bool operator==(const TRaporttiSivu&) const = default;
};

class TRaporttiSivut
{
public:
    QString Title;    // print job and PDF title
    QSizeF PaperSize; // mm, already turned for landscape
    bool Landscape = false;
    std::vector<TRaporttiSivu> Pages;
    // The same report as rows for CSV: the first page header's texts once (page number
    // left out), then one row per printed loop band with its labels' full texts in column
    // order (a hidden label gives an empty cell). With CsvColumns the header's column
    // titles are left out of HeaderCells and every row has one cell per column.
    QStringList HeaderCells;
    QStringList CsvColumns;
    std::vector<QStringList> BandRows;

    int PageCount() const { return static_cast<int>(Pages.size()); }
    // Texts of one page (0-based) in reading order: top to bottom, left to right.
    QStringList PageTexts(int page) const;
    // Plain dump for golden files: "page n", then "r<row> x<anchor mm> <L|R|C> text" per
    // text. Rows count the distinct text lines of the page from 1; neither depends on
    // exact glyph widths.
    QString Dump() const;
    bool operator==(const TRaporttiSivut&) const = default;
};
