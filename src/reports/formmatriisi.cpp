/*
 * Builds the account matrix as one loop band per account line. The constructor lays out the
 * landscape header, with a right-aligned title at each month column's right edge and the total at
 * the body's right edge. PrepareMatrix, which must come first, fills the month titles and the CSV
 * column list from the fiscal year record. BuildMatrix feeds each entry to m_sums, and whenever it
 * reports a finished account, AddMatrixRow prints CellSums as a band of fixed labels and clears
 * them. Each non-empty amount label is kept so that FitAmounts can give the whole run one font
 * size before pages are laid out.
 */
#include "formmatriisi.h"

#include "formlista.h"
#include "matriisiviennit.h"
#include "tekstimitta.h"

#include "core/apufunktiot.h"
#include "core/kirjalahde.h"

#include <QCoreApplication>

namespace
{
constexpr qreal kTitlesTop = 19;
// Millimetres from the body's left edge. Amounts are right-aligned at the right edge of
// their column and never cut: a cut amount would read as another amount.
constexpr qreal kAccountRight = 13;
constexpr qreal kNameLeft = 14, kNameWidth = 40;
constexpr qreal kFirstMonthLeft = kNameLeft + kNameWidth;
constexpr qreal kMonthWidth = 15.5;
constexpr int kAmountFont = 8;

// Months lie side by side from kFirstMonthLeft, each 15.5 mm wide: column 0 ends at 54 + 15.5 =
// 69.5 mm and column 12 at 54 + 13 × 15.5 = 255.5 mm. The total ends at the body's right edge.
qreal ColumnRight(int position, qreal bodyWidth)
{
    if (position == TMatriisisummat::TotalPosition)
        return bodyWidth;
    return kFirstMonthLeft + kMonthWidth * (position + 1);
}

// The previous column's right edge is this one's left, and column 0 starts at kFirstMonthLeft.
// Every month is therefore 15.5 mm wide, and the total takes what is left between the last month
// and the body's right edge.
qreal ColumnWidth(int position, qreal bodyWidth)
{
    return ColumnRight(position, bodyWidth) -
           (position == 0 ? kFirstMonthLeft : ColumnRight(position - 1, bodyWidth));
}
} // namespace

const QColor TfrmMatriisi::LightGrey(230, 230, 230);

TfrmMatriisi::TfrmMatriisi(TReportProgress progress, bool preview)
    : Progress(std::move(progress)), Preview(preview)
{
    Title = QStringLiteral("Tilimatriisi");
    Landscape = true;
    TRaporttiBand& header = PageHeader();
    header.Height = 25;
    header.BottomRule = true;
    TRaporttiapu::AddLabel(header, QStringLiteral("TILIMATRIISI"),
                           {.Size = 18, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
    m_lblPractitioner = TRaporttiapu::AddLabel(header, QString(), {.Size = 10}, {.Top = 8});
    m_lblPeriod = TRaporttiapu::AddLabel(header, QString(), {.Size = 8}, {.Top = 13});
    const int accountTitle =
        TRaporttiapu::AddLabel(header, QStringLiteral("Tili"),
                               {.Size = 10, .Style = TKirjaintyyli::Bold}, {.Top = kTitlesTop});
    // Captions stay empty until PrepareMatrix knows the year's months.
    for (int i = 0; i < TMatriisisummat::MonthColumns; ++i)
        m_lblMonths[i] = TRaporttiapu::AddLabel(
            header, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
            {.Left = ColumnRight(i, BodyWidth()), .Top = kTitlesTop, .Alignment = TTasaus::Right});
    const int totalTitle = TRaporttiapu::AddLabel(
        header, QStringLiteral("Yhteensä"), {.Size = 10, .Style = TKirjaintyyli::Bold},
        {.Left = BodyWidth(), .Top = kTitlesTop, .Alignment = TTasaus::Right});
    // The CSV has a title line of its own, the months with their years.
    header.Label(accountTitle).InCsvHeader = false;
    header.Label(totalTitle).InCsvHeader = false;
    for (const int title : m_lblMonths)
        header.Label(title).InCsvHeader = false;
}

TfrmMatriisi::~TfrmMatriisi() = default;

const TRaporttiLabel& TfrmMatriisi::HeaderLabel(int index) const
{
    return const_cast<TfrmMatriisi*>(this)->PageHeader().Label(index);
}

QString TfrmMatriisi::PeriodText() const
{
    return HeaderLabel(m_lblPeriod).Caption;
}

QString TfrmMatriisi::MonthTitle(int column) const
{
    return HeaderLabel(m_lblMonths[column]).Caption;
}

void TfrmMatriisi::PrepareMatrix(const TKirjalahde& books, const QString& practitioner,
                                 int fiscalYear)
{
    m_books = &books;
    m_practitioner = practitioner;
    m_fiscalYear = fiscalYear;
    m_chart = books.Chart();
    TRaporttiBand& header = PageHeader();
    const std::optional<TTilikaudenTiedot> record = books.FiscalYear(practitioner, fiscalYear);
    header.Label(m_lblPeriod).Caption = TListalomake::PeriodLine(record);
    header.Label(m_lblPractitioner).Caption = practitioner;
    m_sums.Prepare(record ? record->Months : QStringList());
    CsvColumns = {QStringLiteral("Tili"), QStringLiteral("Nimi")};
    for (int i = 0; i < TMatriisisummat::MonthColumns; ++i) {
        // The key packs year and month as year × 100 + month, as the % 100 and / 100 below take
        // them apart; a key of 0 or less has no month and leaves its title empty.
        const int key = m_sums.MonthKey(i);
        header.Label(m_lblMonths[i]).Caption =
            key > 0 ? TApufunktiot::MonthShortName(key % 100) : QString();
        // Tili and Nimi take CSV columns 0 and 1, so the first month with a key gets column 2. A
        // month without a key gets -1 and no CSV column, and the months after it move left.
        m_csvMonth[i] = key > 0 ? int(CsvColumns.size()) : -1;
        if (key > 0)
            CsvColumns.append(TApufunktiot::MonthShortName(key % 100) + QLatin1Char(' ') +
                              QString::number(key / 100));
    }
    // AddMatrixRow puts each total in the last CSV column, so this title must stay the last one
    // appended.
    CsvColumns.append(QStringLiteral("Yhteensä"));
}

void TfrmMatriisi::BuildMatrix()
{
    const TMatriisiviennit entries(*m_books, m_practitioner, m_fiscalYear, 0, Progress);
    // Rows alternate white and grey, starting white on each build.
    m_greyRow = false;
    for (const TMatriisiviennit::TVienti& entry : entries.EntryList) {
        Step();
        // A true return means an account's sums are complete in CellSums; the row is printed for
        // RowAccount() and the sums are cleared before the next entry adds to them.
        if (m_sums.Add(entry.Account, entry.YearMonth, entry.Amount))
            AddMatrixRow(m_sums.RowAccount());
    }
    // After the last entry, Finish either gives the last account's row or, when there were no
    // accounts, leaves an empty line so that the run still has a band.
    if (m_sums.Finish())
        AddMatrixRow(m_sums.RowAccount());
    else
        AddBlankBand();
    // Sizes are fitted when pages are laid out; rows for a CSV need none.
    BeforePass = [this] {
        if (LaysOutText())
            FitAmounts();
    };
}

// Fourteen columns share the landscape page; an amount wider than its column would run
// into its neighbour and read as one number with it. The whole run takes the largest size
// at which every amount, with a space after it, stays inside its column.
void TfrmMatriisi::FitAmounts()
{
    if (m_amounts.empty())
        return;
    TTekstimitta mitta(FontFamily);
    int size = kAmountFont;
    // Measures each kept amount with a trailing space, in its own label's bold and italic, against
    // its column's width.
    const auto fits = [&](int points) {
        for (const TSumma& amount : m_amounts) {
            const TRaporttiLabel& label = *amount.Label;
            if (mitta.Width(label.Caption + QLatin1Char(' '), points, label.Bold, label.Italic) >
                ColumnWidth(amount.Column, BodyWidth()))
                return false;
        }
        return true;
    };
    // Steps down one point at a time from 8: if some amount is too wide at 8 but all fit at 7,
    // every amount gets 7. Size 1 is used even if something still does not fit.
    while (size > 1 && !fits(size))
        --size;
    for (const TSumma& amount : m_amounts)
        amount.Label->FontSize = size;
}

int TfrmMatriisi::AmountFontSize() const
{
    // With no amounts printed nothing was fitted, so the starting size is reported.
    return m_amounts.empty() ? kAmountFont : m_amounts.front().Label->FontSize;
}

void TfrmMatriisi::AddMatrixRow(int account)
{
    TRaporttiBand& band = *TRaporttiapu::AddLineBand(*this, m_bands);
    band.Colour = m_greyRow ? LightGrey : QColor(Qt::white);
    m_greyRow = !m_greyRow;
    const QString number = QString::number(account);
    const int numberLabel = TRaporttiapu::AddLabel(
        band, number + QStringLiteral(": "), {.Size = 8, .Style = TKirjaintyyli::Bold},
        {.Left = kAccountRight, .Alignment = TTasaus::Right});
    // The CSV gets the bare number, while the printed caption has ": " after it.
    band.Label(numberLabel).CsvColumn = 0;
    band.Label(numberLabel).CsvCaption = number;
    // Without a chart of accounts the name stays empty.
    const QString name = m_chart ? m_chart->AccountName(number) : QString();
    band.Label(TRaporttiapu::AddLabel(band, name, {.Size = 8, .Style = TKirjaintyyli::Bold},
                                      {.Left = kNameLeft, .Width = kNameWidth}))
        .CsvColumn = 1;
    for (int i = 0; i <= TMatriisisummat::TotalPosition; ++i) {
        Extended& sum = m_sums.CellSums[size_t(i)];
        // A zero sum prints nothing; such cells stay out of m_amounts, so they do not limit the
        // fitted size.
        const QString text = sum == 0 ? QString() : TApufunktiot::FormatMoney(sum);
        const bool total = i == TMatriisisummat::TotalPosition;
        const int label = TRaporttiapu::AddLabel(
            band, text,
            {.Size = kAmountFont, .Style = total ? TKirjaintyyli::Bold : TKirjaintyyli::Normal},
            {.Left = ColumnRight(i, BodyWidth()), .Alignment = TTasaus::Right});
        // A month without a CSV column passes on -1 from m_csvMonth; the total goes to the last
        // CSV column.
        band.Label(label).CsvColumn = total ? int(CsvColumns.size()) - 1 : m_csvMonth[i];
        if (!text.isEmpty())
            m_amounts.push_back({&band.Label(label), i});
        // Clearing each cell as it is printed leaves CellSums at zero for the next account's
        // entries.
        sum = 0;
    }
}

void TfrmMatriisi::AddBlankBand()
{
    TRaporttiBand& band = *TRaporttiapu::AddLineBand(*this, m_bands);
    TRaporttiapu::AddLabel(band, QString(), {.Size = 8});
}

void TfrmMatriisi::ShowMatrix()
{
    TRaporttiapu::RunReport(*this, Preview);
}

// Progress and pending window messages between entries; the messages not more often than
// the eye can see, or they would cost more than the sums.
void TfrmMatriisi::Step()
{
    if (Progress)
        Progress(0, 0, QString());
    m_messages.Step();
}
