#pragma once
// The banded report engine: a report form of A4 pages with a page header band printed at
// the top of every page and loop bands below it, each printed as often as its print count.
// Handlers run before every print (fill the labels, suppress the print, start a new page)
// and at the start of every generating pass. Generate() lays the bands out into pages.
// Units: millimetres for positions and sizes, points for fonts.
#include "raporttisivut.h"

#include <QColor>
#include <QMarginsF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TRaporttiLabel
{
public:
    QString Caption;
    int FontSize = 10;
    bool Bold = false;
    bool Italic = false;
    qreal Left = 0;  // from the band's left edge
    qreal Top = 0;   // from the band's top edge
    qreal Width = 0; // 0: the label sizes itself to its text; otherwise fixed, text cut off
    // A right-aligned label that sizes itself grows to the left: its text ends at Left.
    // A centred one is centred on Left.
    TTasaus Alignment = TTasaus::Left;
    bool Visible = true;
    bool Transparent = true; // a transparent label shows the band's colour
    QColor Colour = Qt::white;
    QColor FontColour = Qt::black;
    // Prints Caption followed by the number of the page ("Sivu " gives "Sivu 3").
    bool ShowsPageNumber = false;
    // For reports with CSV columns: the column of this loop band label (-1: not in the
    // CSV); whether this page header label is written once above the CSV's title line
    // (not a column title, which the title line replaces, nor a text of one page only);
    // and the text the CSV takes instead of the caption, when set.
    int CsvColumn = -1;
    bool InCsvHeader = true;
    QString CsvCaption;
};

class TRaporttiBand
{
public:
    explicit TRaporttiBand(qreal height) : Height(height) {}
    TRaporttiBand(const TRaporttiBand&) = delete;
    TRaporttiBand& operator=(const TRaporttiBand&) = delete;

    qreal Height;
    int PrintCount = 1; // loop bands only
    int Tag = 0;
    QColor Colour = Qt::white;
    bool BottomRule = false; // a rule along the band's bottom edge

    // Runs before each print; setting print to false suppresses that print.
    std::function<void(TRaporttiBand& band, bool& print)> BeforePrint;
    std::function<void(TRaporttiBand& band)> AfterPrint;

    // The label is owned by the band; the index finds it again (Label(i)).
    int AddLabel(std::unique_ptr<TRaporttiLabel> label);
    TRaporttiLabel& Label(int index) { return *m_labels.at(index); }
    const TRaporttiLabel& Label(int index) const { return *m_labels.at(index); }
    int LabelCount() const { return static_cast<int>(m_labels.size()); }

private:
    std::vector<std::unique_ptr<TRaporttiLabel>> m_labels;
};

// Takes the rows of a pass as they print, for a CSV written without the pages: the first
// page header's cells once before the first row (or at the end of a pass without rows),
// then each printed loop band's cells (TRaporttiSivut::HeaderCells and BandRows).
class TRivivastaanotin
{
public:
    virtual ~TRivivastaanotin() = default;
    virtual void HeaderCells(const QStringList& cells) = 0;
    virtual void Row(const QStringList& cells) = 0;
};

class TRaportti
{
public:
    TRaportti();
    virtual ~TRaportti();
    TRaportti(const TRaportti&) = delete;
    TRaportti& operator=(const TRaportti&) = delete;

    QString Title; // print job title
    bool Landscape = false;
    QMarginsF Margins{10, 10, 10, 10};
    QString FontFamily = QStringLiteral("Arial");

    // A4, turned for landscape; and the area inside the margins.
    QSizeF PaperSize() const;
    qreal BodyWidth() const;

    TRaporttiBand& PageHeader() { return *m_header; }
    // Loop bands print in the order they were added; the report owns them.
    TRaporttiBand& AddLoopBand(qreal height);
    int LoopBandCount() const { return static_cast<int>(m_bands.size()); }
    TRaporttiBand& LoopBand(int index) { return *m_bands.at(index); }

    // The CSV's title line, one title per column of the spreadsheet; labels name their
    // column (SetCsvColumn). Empty: each band's labels in their printed order.
    QStringList CsvColumns;
    // The label's text goes into the column with that title, added when new.
    void SetCsvColumn(TRaporttiBand& band, int label, const QString& title);

    // Runs at the start of every generating pass, so that a second pass (printing from the
    // preview) reproduces the same pages.
    std::function<void()> BeforePass;

    // For handlers during a pass: ends the current page; the next print goes on a new page
    // whose header is printed now. On a page that holds only its header the header is
    // printed again instead, so no empty page is left behind.
    void NewPage();
    // Millimetres left below the last print on the current page.
    qreal AvailableSpace() const;
    int PageNumber() const;

    // One generating pass. A page never ends up holding only its header, except the one
    // page of a report that prints nothing else.
    TRaporttiSivut Generate();
    // The same pass for its rows alone: bands break into pages as on paper (handlers see the
    // same pages), but no text is measured or kept, so no fonts are needed.
    void GenerateRows(TRivivastaanotin& rows);
    // False during a pass for rows alone: fitting columns to their texts can be skipped.
    bool LaysOutText() const;

private:
    class TAjo;
    TRaporttiSivut Pass(TRivivastaanotin* rows);
    std::unique_ptr<TRaporttiBand> m_header;
    std::vector<std::unique_ptr<TRaporttiBand>> m_bands;
    TAjo* m_ajo = nullptr; // the pass under way, if any
};
