#include "formtulos.h"

#include "core/apufunktiot.h"
#include "core/kirjalahde.h"
#include "core/pm3error.h"

namespace
{
// Columns in mm from the body's left edge; amounts are right-aligned on theirs.
constexpr qreal kHeadingLeft = 2, kNameLeft = 6, kIndentedLeft = 10;
constexpr qreal kInnerMark = 116, kInnerAmount = 142, kOuterMark = 154, kOuterAmount = 182;
constexpr qreal kMarkGap = 2; // a name ends this far before the first mark
// The CSV's columns: the line's text, then the group sums and the totals with their marks.
enum { CsvText, CsvInnerMark, CsvInner, CsvOuterMark, CsvOuter };
} // namespace

TfrmTulos::TfrmTulos()
{
    Title = QStringLiteral("Tuloslaskelma");
    TRaporttiBand& header = PageHeader();
    header.Height = 20;
    header.BottomRule = true;
    const qreal width = BodyWidth();
    m_lblHeading = TRaporttiapu::AddLabel(header, QString(), {.Size = 10},
                                          {.Width = width, .Alignment = TTasaus::Center});
    TRaporttiapu::AddLabel(header, QStringLiteral("TULOSLASKELMA"),
                           {.Size = 18, .Style = TKirjaintyyli::Bold},
                           {.Top = 5, .Width = width, .Alignment = TTasaus::Center});
    m_lblPeriod =
        TRaporttiapu::AddLabel(header, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Top = 13, .Width = width, .Alignment = TTasaus::Center});
    CsvColumns = {QStringLiteral("Rivi"), QStringLiteral("Merkki"), QStringLiteral("Summa"),
                  QStringLiteral("Yhteensä, merkki"), QStringLiteral("Yhteensä")};
}

TfrmTulos::~TfrmTulos() = default;

QString TfrmTulos::HeadingText() const
{
    return const_cast<TfrmTulos*>(this)->PageHeader().Label(m_lblHeading).Caption;
}

QString TfrmTulos::PeriodText() const
{
    return const_cast<TfrmTulos*>(this)->PageHeader().Label(m_lblPeriod).Caption;
}

void TfrmTulos::PrepareStatement(const TKirjalahde& books, const QString& heading, int fiscalYear)
{
    m_chart = books.Chart();
    m_sums.PrepareStatement(books, fiscalYear);
    PageHeader().Label(m_lblPeriod).Caption.clear();
    PageHeader().Label(m_lblHeading).Caption = heading;
}

int TfrmTulos::BuildStatement(const QStringList& companies)
{
    m_sums.Progress = Progress;
    m_sums.StoreReserves = StoreReserves;
    m_sums.AskReplace = AskReplace;
    if (const int invalid = m_sums.BuildStatement(companies); invalid != 0)
        return invalid;
    PageHeader().Label(m_lblPeriod).Caption = m_sums.PeriodText();
    for (qsizetype i = 0; i < m_sums.GroupKeys.size(); ++i)
        AddStatementLine(m_sums.GroupKeys[i], m_sums.GroupSums[size_t(i)]);
    return 0;
}

bool TfrmTulos::LoadCompanyYears(const QString& company)
{
    return m_sums.LoadCompanyYears(company);
}

void TfrmTulos::ShowStatement()
{
    TRaporttiapu::RunReport(*this, Preview);
}

TRaporttiBand& TfrmTulos::Line()
{
    return *TRaporttiapu::AddLineBand(*this, m_bands);
}

void TfrmTulos::Name(TRaporttiBand& band, const QString& name, qreal left, TKirjaintyyli style)
{
    // A line with amounts: the name has the room up to the first mark.
    const int label = TRaporttiapu::AddLabel(band, name, {.Size = 10, .Style = style},
                                             {.Left = left, .Width = kInnerMark - kMarkGap - left});
    band.Label(label).CsvColumn = CsvText;
}

// A line of text alone (a heading, a caption) has the whole width of the page.
void TfrmTulos::TextLine(const QString& text, TLabelFont font, qreal left)
{
    TRaporttiBand& band = Line();
    const int label =
        TRaporttiapu::AddLabel(band, text, font, {.Left = left, .Width = BodyWidth() - left});
    band.Label(label).CsvColumn = CsvText;
}

void TfrmTulos::Amount(TRaporttiBand& band, Extended value, bool outer, TKirjaintyyli style)
{
    QString text;
    // A negative line (a stock count above the purchases, refunds above the costs) keeps its
    // sign; only the result line shows its loss by its caption.
    if (TApufunktiot::FormatMoneySplitSign(value, text) < 0)
        text.prepend(QLatin1Char('-'));
    const int label = TRaporttiapu::AddLabel(
        band, text, {.Size = 10, .Style = style},
        {.Left = outer ? kOuterAmount : kInnerAmount, .Alignment = TTasaus::Right});
    // The spreadsheet reads plain numbers: no thousands separators.
    band.Label(label).CsvColumn = outer ? CsvOuter : CsvInner;
    band.Label(label).CsvCaption = TApufunktiot::FormatMoney(value);
}

void TfrmTulos::Mark(TRaporttiBand& band, bool outer, TKirjaintyyli style)
{
    const int label =
        TRaporttiapu::AddLabel(band, QStringLiteral("-"), {.Size = 10, .Style = style},
                               {.Left = outer ? kOuterMark : kInnerMark});
    band.Label(label).CsvColumn = outer ? CsvOuterMark : CsvInnerMark;
}

// A line the statement subtracts: its mark, then the amount. A negative amount (more stock
// at the end than at the start and the purchases) carries its own minus sign in place of
// the mark, so the line never shows two.
void TfrmTulos::SubtractedAmount(TRaporttiBand& band, Extended value, bool outer,
                                 TKirjaintyyli style)
{
    if (value >= 0)
        Mark(band, outer, style);
    Amount(band, value, outer, style);
}

void TfrmTulos::AddStatementLine(const QString& groupKey, Extended groupSum)
{
    const TTiliryhmaArvo* group = m_chart ? m_chart->Group(groupKey) : nullptr;
    if (!group)
        return;
    const QString name = group->Name;
    const int kind = group->Kind();
    const Extended value = m_sums.ShownValue(kind, groupSum);
    switch (kind) {
    case 0:
    case 6: {
        TRaporttiBand& band = Line();
        Name(band, name, kNameLeft);
        Amount(band, value, false);
        break;
    }
    case 1:
    case 5:
    case 7: {
        TRaporttiBand& band = Line();
        Name(band, name, kNameLeft);
        SubtractedAmount(band, value, false);
        break;
    }
    case 2:
    case TTuloslaskelma::StartInventoryLine: {
        TRaporttiBand& band = Line();
        Name(band, name, kIndentedLeft);
        Amount(band, value, false);
        break;
    }
    case TTuloslaskelma::EndInventoryLine: {
        TRaporttiBand& band = Line();
        Name(band, name, kNameLeft);
        SubtractedAmount(band, value, false);
        SubtractedAmount(band, m_sums.MaterialsUsed, true, TKirjaintyyli::Bold);
        break;
    }
    case TTuloslaskelma::RevenuesTotal: {
        TRaporttiBand& band = Line();
        Name(band, name, kNameLeft, TKirjaintyyli::Bold);
        Amount(band, value, true, TKirjaintyyli::Bold);
        break;
    }
    case TTuloslaskelma::ExpensesTotal: {
        TRaporttiBand& band = Line();
        Name(band, name, kNameLeft, TKirjaintyyli::Bold);
        SubtractedAmount(band, value, true, TKirjaintyyli::Bold);
        break;
    }
    case TTuloslaskelma::Heading: {
        Line();
        TextLine(name, {.Size = 11, .Style = TKirjaintyyli::Bold}, kHeadingLeft);
        break;
    }
    case TTuloslaskelma::TextLine:
        TextLine(name, {.Size = 10}, kNameLeft);
        break;
    case TTuloslaskelma::EmptyLine:
        Line();
        break;
    case TTuloslaskelma::ResultLine: {
        Line();
        TRaporttiBand& band = Line();
        const bool loss = m_sums.Result < 0;
        const int caption = TRaporttiapu::AddLabel(
            band, loss ? QStringLiteral("TILIKAUDEN TAPPIO") : QStringLiteral("TILIKAUDEN VOITTO"),
            {.Size = 11, .Style = TKirjaintyyli::Bold},
            {.Left = kHeadingLeft, .Width = kInnerMark - kMarkGap - kHeadingLeft});
        band.Label(caption).CsvColumn = CsvText;
        if (loss)
            Mark(band, true, TKirjaintyyli::Bold);
        Amount(band, loss ? -value : value, true, TKirjaintyyli::Bold);
        break;
    }
    default:
        break;
    }
}
