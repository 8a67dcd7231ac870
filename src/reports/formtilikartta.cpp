/*
 * Prints the chart of accounts: a page header with the title, page number, practitioner and column
 * titles, then one row band repeated for each account. PrepareChartPrint reads the chart's
 * accounts in AccountNumbersByValue order into Rows and sets the band's print count. At the start
 * of each pass, BeforePass rewinds m_next and, when the report lays out text, FitColumns splits
 * the line between account names and group names by their measured widths. FillChartLine then
 * hands out one row per print. A row is two lines tall only when it has a description.
 */
#include "formtilikartta.h"

#include "sarakejako.h"
#include "tekstimitta.h"

#include "core/kirjalahde.h"

#include <algorithm>

namespace
{
constexpr qreal kNameLeft = 18;
constexpr qreal kGroupLeft = 130;
constexpr qreal kNameWidth = 106, kGroupWidth = 53;
constexpr qreal kColumnGap = 2;
constexpr qreal kNameShare = 0.6; // of the line, when names and group names are both long

// Label indexes on the row band, matching the order in which the constructor adds its four labels;
// SetCsvColumn and FillChartLine rely on that order.
enum { Account, Name, Group, Description };
qreal Line()
{
    // The height of one text line, converted from the helper's pixel line height.
    return TRaporttiapu::PixelsToMm(TRaporttiapu::LineHeight);
}
} // namespace

TfrmTilikartta::TfrmTilikartta()
{
    Title = QStringLiteral("Tilikartta");
    TRaporttiBand& header = PageHeader();
    header.Height = 25;
    header.BottomRule = true;
    TRaporttiapu::AddLabel(header, QStringLiteral("TILIKARTTA"),
                           {.Size = 16, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
    m_practitionerLabel = TRaporttiapu::AddLabel(header, QString(), {.Size = 10}, {.Top = 8});
    // The column titles sit below the practitioner line at 8 and inside the header's height of 25.
    const qreal titles = 19;
    const int accountTitle =
        TRaporttiapu::AddLabel(header, QStringLiteral("Tili"),
                               {.Size = 10, .Style = TKirjaintyyli::Bold}, {.Top = titles});
    const int nameTitle = TRaporttiapu::AddLabel(header, QStringLiteral("Nimi/selite"),
                                                 {.Size = 10, .Style = TKirjaintyyli::Bold},
                                                 {.Left = kNameLeft, .Top = titles});
    m_groupTitle = TRaporttiapu::AddLabel(header, QStringLiteral("Ryhmä"),
                                          {.Size = 10, .Style = TKirjaintyyli::Bold},
                                          {.Left = kGroupLeft, .Top = titles});
    // The column titles stay out of the CSV header; the row band's CSV columns carry their own
    // captions.
    for (const int title : {accountTitle, nameTitle, m_groupTitle})
        header.Label(title).InCsvHeader = false;
    // The practitioner is read at print time, so PrepareChartPrint can set it after construction.
    header.BeforePrint = [this](TRaporttiBand& band, bool&) {
        band.Label(m_practitionerLabel).Caption = m_practitioner;
    };

    m_row = TRaporttiapu::AddLineBand(*this, m_bands);
    m_row->PrintCount = 0;
    m_row->Height = 2 * Line();
    // The account number is right-aligned, ending 2 short of where the name starts.
    TRaporttiapu::AddLabel(*m_row, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                           {.Width = kNameLeft - 2, .Alignment = TTasaus::Right});
    TRaporttiapu::AddLabel(*m_row, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                           {.Left = kNameLeft, .Width = kNameWidth});
    TRaporttiapu::AddLabel(*m_row, QString(), {.Size = 10},
                           {.Left = kGroupLeft, .Width = kGroupWidth});
    // The description is on the second line, running from the name's start to the body's right
    // edge, under the group column as well.
    TRaporttiapu::AddLabel(*m_row, QString(), {.Size = 10, .Style = TKirjaintyyli::Italic},
                           {.Left = kNameLeft, .Top = Line(), .Width = BodyWidth() - kNameLeft});
    m_row->BeforePrint = [this](TRaporttiBand& band, bool& print) { FillChartLine(band, print); };
    SetCsvColumn(*m_row, Account, QStringLiteral("Tili"));
    SetCsvColumn(*m_row, Name, QStringLiteral("Nimi"));
    SetCsvColumn(*m_row, Group, QStringLiteral("Ryhmä"));
    SetCsvColumn(*m_row, Description, QStringLiteral("Selite"));
    BeforePass = [this] {
        m_next = 0;
        // When LaysOutText() is false, the constructor's widths of 106 and 53 stay as they are.
        if (LaysOutText())
            FitColumns();
    };
}

void TfrmTilikartta::PrepareChartPrint(const TKirjalahde& books, const QString& practitioner)
{
    const std::shared_ptr<const TTilikarttaArvot> chart = books.Chart();
    m_practitioner = practitioner;
    // The rows are cleared first, so preparing again replaces them rather than adding to them.
    Rows.clear();
    for (const QString& key : chart->AccountNumbersByValue()) {
        const TTiliArvo* account = chart->Account(key);
        // A key the chart lists without an account record is skipped, so Rows can be shorter than
        // the key list.
        if (!account)
            continue;
        // The name and description are trimmed; the group name is used as the chart gives it.
        Rows.push_back({key, account->Name.trimmed(), chart->AccountGroupName(key),
                        account->Description.trimmed()});
    }
    m_row->PrintCount = int(Rows.size());
}

// Account names and group names share the line after the number as their texts need it.
void TfrmTilikartta::FitColumns()
{
    TTekstimitta mitta(FontFamily);
    qreal nameNeed = 0;
    // The group need starts at the width of the "Ryhmä" title, so the column never gets narrower
    // than its heading.
    qreal groupNeed = mitta.Width(QStringLiteral("Ryhmä"), 10, true, false);
    for (const TRivi& row : Rows) {
        nameNeed = std::max(nameNeed, mitta.Width(row.Name, 10, true, false));
        groupNeed = std::max(groupNeed, mitta.Width(row.Group, 10, false, false));
    }
    // The account's own name before its group's.
    const TSarakejako jako =
        TSarakejako::Jaa(kNameLeft, BodyWidth(), kColumnGap, nameNeed, groupNeed, kNameShare);
    // The split gives the name width and the group column's left edge and width; the group title
    // in the page header moves with the column.
    m_row->Label(Name).Width = jako.FirstWidth;
    m_row->Label(Group).Left = jako.SecondLeft;
    m_row->Label(Group).Width = jako.SecondWidth;
    PageHeader().Label(m_groupTitle).Left = jako.SecondLeft;
}

void TfrmTilikartta::ShowChartPrint(bool preview)
{
    // Rewinds before the run, as BeforePass also does at each pass.
    m_next = 0;
    TRaporttiapu::RunReport(*this, preview);
}

void TfrmTilikartta::FillChartLine(TRaporttiBand& band, bool& print)
{
    if (m_next >= Rows.size()) {
        print = false;
        return;
    }
    // m_next advances here, so the next print takes the next row.
    const TRivi& row = Rows[m_next++];
    band.Label(Account).Caption = row.Account;
    band.Label(Name).Caption = row.Name;
    band.Label(Group).Caption = row.Group;
    band.Label(Description).Caption = row.Description;
    // A row without a description takes one line, a row with one takes two.
    band.Height = row.Description.isEmpty() ? Line() : 2 * Line();
}
