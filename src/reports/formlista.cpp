/*
 * Lays out the page header that listing prints share and fills in its texts. The constructor
 * places the title, page number, practitioner and period labels and keeps their indices. The
 * setters and HeaderText reach those labels by index, and AddColumnTitle adds titles on the one
 * line whose height the constructor fixed. PeriodLine turns a fiscal year record into the header's
 * period text.
 */
#include "formlista.h"

#include "core/kirjalahde.h"

namespace
{
constexpr qreal kLine = 5; // mm between header lines
} // namespace

TListalomake::TListalomake(const QString& jobTitle, bool extraLine)
{
    Title = jobTitle;
    TRaporttiBand& header = PageHeader();
    // With extraLine, every line under the title moves down 5 mm and the header grows by the same
    // amount: column titles sit at 24 mm in a 30 mm header instead of 19 mm in 25.
    const qreal shift = extraLine ? kLine : 0;
    m_titlesTop = 19 + shift;
    header.Height = 25 + shift;
    header.BottomRule = true;
    m_title = TRaporttiapu::AddLabel(header, QString(), {.Size = 16, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
    m_practitioner = TRaporttiapu::AddLabel(header, QString(), {.Size = 10}, {.Top = 8 + shift});
    m_period = TRaporttiapu::AddLabel(header, QString(), {.Size = 8}, {.Top = 13 + shift});
}

QString TListalomake::PeriodLine(const TKirjalahde& books, const QString& practitioner,
                                 int fiscalYear)
{
    return PeriodLine(books.FiscalYear(practitioner, fiscalYear));
}

QString TListalomake::PeriodLine(const std::optional<TTilikaudenTiedot>& record)
{
    if (!record)
        return {};
    const QString start = TApufunktiot::StoredToDate(record->Start);
    // A start that converts to empty drops the whole line, whatever the end date holds.
    if (start.isEmpty())
        return {};
    return QStringLiteral("Tilikausi ") + start + QStringLiteral(" - ") +
           TApufunktiot::StoredToDate(record->End);
}

void TListalomake::SetTitle(const QString& title)
{
    PageHeader().Label(m_title).Caption = title;
}

void TListalomake::SetPractitioner(const QString& practitioner)
{
    PageHeader().Label(m_practitioner).Caption = practitioner;
}

void TListalomake::SetPeriod(const TKirjalahde& books, const QString& practitioner, int fiscalYear)
{
    PageHeader().Label(m_period).Caption = PeriodLine(books, practitioner, fiscalYear);
}

int TListalomake::AddColumnTitle(const QString& caption, TTasaus alignment, qreal left)
{
    const int label =
        TRaporttiapu::AddLabel(PageHeader(), caption, {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Left = left, .Top = m_titlesTop, .Alignment = alignment});
    PageHeader().Label(label).InCsvHeader = false;
    return label;
}

int TListalomake::AddExtraLabel(qreal left)
{
    // Top 8 is the practitioner's line when there is no extra line; with one, the practitioner
    // sits at 13 mm and this line is free.
    return TRaporttiapu::AddLabel(PageHeader(), QString(),
                                  {.Size = 10, .Style = TKirjaintyyli::Bold},
                                  {.Left = left, .Top = 8});
}

QString TListalomake::HeaderText(int label) const
{
    return const_cast<TListalomake*>(this)->PageHeader().Label(label).Caption;
}
