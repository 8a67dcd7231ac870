#include "raportti.h"

#include "tekstimitta.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

namespace
{
constexpr qreal kA4Width = 210.0;
constexpr qreal kA4Height = 297.0;
constexpr qreal kTolerance = 0.001; // mm; sums of band heights are not exact
} // namespace

int TRaporttiBand::AddLabel(std::unique_ptr<TRaporttiLabel> label)
{
    m_labels.push_back(std::move(label));
    return LabelCount() - 1;
}

// The state of one generating pass: the pages so far and where the next print goes.
class TRaportti::TAjo
{
public:
    TAjo(TRaportti& report, TRivivastaanotin* rows) : m_report(report), m_rows(rows)
    {
        if (!rows)
            m_mitta.emplace(report.FontFamily);
        m_result.Title = report.Title;
        m_result.PaperSize = report.PaperSize();
        m_result.Landscape = report.Landscape;
        m_result.CsvColumns = report.CsvColumns;
    }

    TRaporttiSivut Run()
    {
        OpenPage();
        for (auto& band : m_report.m_bands)
            for (int i = 0; i < band->PrintCount; ++i)
                PrintBand(*band);
        if (m_result.PageCount() > 1 && m_bodyPrints == 0)
            m_result.Pages.pop_back();
        SendHeader();
        return std::move(m_result);
    }

    bool LaysOutText() const { return !m_rows; }

    void NewPage()
    {
        if (m_bodyPrints == 0) {
            // Nothing below the header yet: print the header again in place.
            TRaporttiSivu& page = m_result.Pages.back();
            page.Fills.clear();
            page.Rules.clear();
            page.Texts.clear(); // keeps the room
            page.Number = m_result.PageCount();
            m_y = m_report.Margins.top();
            PrintHeader();
        } else {
            OpenPage();
        }
    }

    qreal AvailableSpace() const { return Bottom() - m_y; }
    int PageNumber() const { return m_result.PageCount(); }

private:
    qreal Bottom() const { return m_report.PaperSize().height() - m_report.Margins.bottom(); }
    bool Fits(qreal height) const { return m_y + height <= Bottom() + kTolerance; }

    void OpenPage()
    {
        TRaporttiSivu page;
        page.Number = m_result.PageCount() + 1;
        // Pages of one report hold about as much as the fullest one so far: sized once, a
        // page's texts are neither moved nor left with half their room unused.
        if (!m_result.Pages.empty()) {
            m_mostTexts = std::max(m_mostTexts, m_result.Pages.back().Texts.size());
            page.Texts.reserve(m_mostTexts);
        }
        m_result.Pages.push_back(std::move(page));
        m_y = m_report.Margins.top();
        m_bodyPrints = 0;
        PrintHeader();
    }

    void PrintHeader()
    {
        TRaporttiBand& header = *m_report.m_header;
        bool print = true;
        if (header.BeforePrint)
            header.BeforePrint(header, print);
        if (!print)
            return;
        Emit(header);
        if (m_result.PageCount() == 1 && m_bodyPrints == 0)
            m_result.HeaderCells = HeaderCells(header);
        if (header.AfterPrint)
            header.AfterPrint(header);
    }

    void PrintBand(TRaporttiBand& band)
    {
        // A band that would not fit goes to the next page before its handler runs, so the
        // handler sees the page it prints on.
        if (!Fits(band.Height) && m_bodyPrints > 0)
            OpenPage();
        bool print = true;
        if (band.BeforePrint)
            band.BeforePrint(band, print);
        if (!print)
            return;
        if (!Fits(band.Height) && m_bodyPrints > 0)
            OpenPage(); // the handler made it taller
        Emit(band);
        if (m_rows) {
            SendHeader();
            m_rows->Row(RowCells(band));
        } else {
            m_result.BandRows.push_back(BandCells(band));
        }
        ++m_bodyPrints;
        if (band.AfterPrint)
            band.AfterPrint(band);
    }

    // Labels left to right by where they stand (a right-aligned one by its right edge).
    // A band prints thousands of times with its labels in place: the order is kept until
    // one moves.
    const std::vector<int>& ColumnOrder(const TRaporttiBand& band)
    {
        TSarakkeet& known = m_columns[&band];
        bool same = int(known.lefts.size()) == band.LabelCount();
        for (int i = 0; same && i < band.LabelCount(); ++i)
            same = known.lefts[size_t(i)] == band.Label(i).Left;
        if (same)
            return known.order;
        known.lefts.resize(size_t(band.LabelCount()));
        for (int i = 0; i < band.LabelCount(); ++i)
            known.lefts[size_t(i)] = band.Label(i).Left;
        known.order.resize(size_t(band.LabelCount()));
        std::iota(known.order.begin(), known.order.end(), 0);
        std::stable_sort(known.order.begin(), known.order.end(),
                         [&band](int a, int b) { return band.Label(a).Left < band.Label(b).Left; });
        return known.order;
    }

    QStringList BandCells(const TRaporttiBand& band)
    {
        if (!m_report.CsvColumns.isEmpty())
            return ColumnCells(band);
        QStringList cells;
        cells.reserve(band.LabelCount());
        for (const int i : ColumnOrder(band)) {
            const TRaporttiLabel& label = band.Label(i);
            cells.append(label.Visible ? label.Caption : QString());
        }
        return cells;
    }

    // A pass for rows hands each band's cells over and is done with them: one list serves
    // every band of a report with CSV columns.
    const QStringList& RowCells(const TRaporttiBand& band)
    {
        if (m_report.CsvColumns.isEmpty()) {
            m_cells = BandCells(band);
            return m_cells;
        }
        m_cells.resize(m_report.CsvColumns.size());
        for (QString& cell : m_cells)
            cell = QString();
        FillColumnCells(band, m_cells);
        return m_cells;
    }

    // Every label in its own column, so that an amount of a kind is always in one column.
    QStringList ColumnCells(const TRaporttiBand& band) const
    {
        QStringList cells(m_report.CsvColumns.size());
        FillColumnCells(band, cells);
        return cells;
    }

    void FillColumnCells(const TRaporttiBand& band, QStringList& cells) const
    {
        for (int i = 0; i < band.LabelCount(); ++i) {
            const TRaporttiLabel& label = band.Label(i);
            const QString& text = label.CsvCaption.isEmpty() ? label.Caption : label.CsvCaption;
            if (!label.Visible || label.CsvColumn < 0 || label.CsvColumn >= cells.size() ||
                text.isEmpty())
                continue;
            QString& cell = cells[label.CsvColumn];
            cell = cell.isEmpty() ? text : cell + QLatin1Char(' ') + text;
        }
    }

    QStringList HeaderCells(const TRaporttiBand& header) const
    {
        const bool titlesApart = !m_report.CsvColumns.isEmpty();
        std::vector<int> order(size_t(header.LabelCount()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&header](int a, int b) {
            const TRaporttiLabel &la = header.Label(a), &lb = header.Label(b);
            return la.Top != lb.Top ? la.Top < lb.Top : la.Left < lb.Left;
        });
        QStringList cells;
        for (const int i : order) {
            const TRaporttiLabel& label = header.Label(i);
            if (label.Visible && !label.ShowsPageNumber && !label.Caption.isEmpty() &&
                !(titlesApart && !label.InCsvHeader))
                cells.append(label.Caption);
        }
        return cells;
    }

    // The header's cells are final at the first row: a page left with its header alone
    // prints the header again, perhaps with other texts.
    void SendHeader()
    {
        if (m_rows && !m_headerSent)
            m_rows->HeaderCells(m_result.HeaderCells);
        m_headerSent = true;
    }

    void Emit(const TRaporttiBand& band)
    {
        if (m_rows) {
            m_y += band.Height;
            return;
        }
        TRaporttiSivu& page = m_result.Pages.back();
        const QRectF area(m_report.Margins.left(), m_y, m_report.BodyWidth(), band.Height);
        if (band.Colour.isValid() && band.Colour != Qt::white)
            page.Fills.push_back({area, band.Colour});
        for (int i = 0; i < band.LabelCount(); ++i)
            EmitLabel(page, band.Label(i), area);
        if (band.BottomRule)
            page.Rules.push_back({QLineF(area.bottomLeft(), area.bottomRight())});
        m_y += band.Height;
    }

    void EmitLabel(TRaporttiSivu& page, const TRaporttiLabel& label, const QRectF& area)
    {
        if (!label.Visible)
            return;
        QString text = label.Caption;
        if (label.ShowsPageNumber)
            text += QString::number(page.Number);
        const qreal height = qMax<qreal>(0, area.height() - label.Top);
        const qreal x = area.left() + label.Left;
        const qreal top = area.top() + label.Top;
        qreal left = x, width = label.Width, anchor = x;
        if (width > 0) {
            text = m_mitta->ElideToWidth(text, width, label.FontSize, label.Bold, label.Italic);
            if (label.Alignment == TTasaus::Right)
                anchor = x + width;
            else if (label.Alignment == TTasaus::Center)
                anchor = x + width / 2;
        } else {
            width = m_mitta->Width(text, label.FontSize, label.Bold, label.Italic);
            if (label.Alignment == TTasaus::Right)
                left = x - width;
            else if (label.Alignment == TTasaus::Center)
                left = x - width / 2;
        }
        const QRectF box(left, top, width, height);
        if (!label.Transparent && label.Colour.isValid() && label.Colour != Qt::white)
            page.Fills.push_back({box, label.Colour});
        if (text.isEmpty())
            return;
        TSivuTeksti item;
        item.Rect = box;
        item.Text = std::move(text);
        item.Family = m_report.FontFamily;
        item.PointSize = label.FontSize;
        item.Bold = label.Bold;
        item.Italic = label.Italic;
        item.Alignment = label.Alignment;
        item.Anchor = anchor;
        item.Colour = label.FontColour;
        // The cut made the text fit across; a font taller than the box still needs a clip.
        item.Clip = m_mitta->LineHeight(label.FontSize, label.Bold, label.Italic) > height;
        page.Texts.push_back(std::move(item));
    }

    struct TSarakkeet {
        std::vector<qreal> lefts;
        std::vector<int> order;
    };
    std::map<const TRaporttiBand*, TSarakkeet> m_columns;
    size_t m_mostTexts = 0;
    TRaportti& m_report;
    TRivivastaanotin* m_rows; // a pass for rows alone, when set
    QStringList m_cells;      // the cells of the band the rows' pass hands over
    bool m_headerSent = false;
    std::optional<TTekstimitta> m_mitta; // measures only when pages are laid out
    TRaporttiSivut m_result;
    qreal m_y = 0;
    int m_bodyPrints = 0; // loop band prints on the current page
};

TRaportti::TRaportti() : m_header(std::make_unique<TRaporttiBand>(0)) {}

TRaportti::~TRaportti() = default;

QSizeF TRaportti::PaperSize() const
{
    return Landscape ? QSizeF(kA4Height, kA4Width) : QSizeF(kA4Width, kA4Height);
}

qreal TRaportti::BodyWidth() const
{
    return PaperSize().width() - Margins.left() - Margins.right();
}

void TRaportti::SetCsvColumn(TRaporttiBand& band, int label, const QString& title)
{
    qsizetype column = CsvColumns.indexOf(title);
    if (column < 0) {
        CsvColumns.append(title);
        column = CsvColumns.size() - 1;
    }
    band.Label(label).CsvColumn = int(column);
}

TRaporttiBand& TRaportti::AddLoopBand(qreal height)
{
    m_bands.push_back(std::make_unique<TRaporttiBand>(height));
    return *m_bands.back();
}

void TRaportti::NewPage()
{
    if (m_ajo)
        m_ajo->NewPage();
}

qreal TRaportti::AvailableSpace() const
{
    return m_ajo ? m_ajo->AvailableSpace() : 0;
}

int TRaportti::PageNumber() const
{
    return m_ajo ? m_ajo->PageNumber() : 0;
}

bool TRaportti::LaysOutText() const
{
    return !m_ajo || m_ajo->LaysOutText();
}

TRaporttiSivut TRaportti::Generate()
{
    return Pass(nullptr);
}

void TRaportti::GenerateRows(TRivivastaanotin& rows)
{
    Pass(&rows);
}

TRaporttiSivut TRaportti::Pass(TRivivastaanotin* rows)
{
    TAjo ajo(*this, rows);
    m_ajo = &ajo;
    struct TPoistu {
        TAjo*& ref;
        ~TPoistu() { ref = nullptr; }
    } poistu{m_ajo};
    if (BeforePass)
        BeforePass();
    return ajo.Run();
}
