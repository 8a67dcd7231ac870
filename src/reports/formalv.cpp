/*
 * Lays out the monthly VAT statement report. It has a page header with the practitioner and month,
 * a band repeated once per statement row, a title band and a caption band, then a band repeated
 * once per settlement grid row. PrepareVatPrint fills Statement and Grid from a TAlvlaskenta and
 * sets each band's print count. The BeforePrint callbacks then consume the two vectors in order
 * through cursors that BeforePass resets.
 */
#include "formalv.h"

namespace
{
// Layout positions in the report's units. The eight grid columns step 23.5 apart with 21-wide
// cells, leaving a 2.5 gap, so the last column ends at 7 × 23.5 + 21 = 185.5.
constexpr qreal kAmountLeft = 110;
constexpr qreal kAmountWidth = 30;
constexpr qreal kColumnStep = 23.5;
constexpr qreal kColumnWidth = 21;

// One caption per grid column, in the column order of TAlvlaskenta::TRivi. Each caption is both
// the printed header and the CSV column name.
const char* const kColumnCaptions[TAlvlaskenta::Columns] = {
    "kohde-kk",   "myyntivero", "väh. vero", "ed. kk:n neg. alv",
    "maksettava", "suoritus",   "palautus",  "erä-kk"};
} // namespace

TfrmAlv::TfrmAlv()
{
    Title = QStringLiteral("ALV-kuukausi-ilmoitus");
    TRaporttiBand& header = PageHeader();
    header.Height = 20;
    header.BottomRule = true;
    TRaporttiapu::AddLabel(header, QStringLiteral("ARVONLISÄVERON TIEDOT"),
                           {.Size = 16, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
    m_practitionerLabel = TRaporttiapu::AddLabel(header, QString(), {.Size = 10}, {.Top = 8});
    m_monthLabel =
        TRaporttiapu::AddLabel(header, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Left = BodyWidth(), .Top = 8, .Alignment = TTasaus::Right});
    // Runs for every page header, so each page shows the practitioner and month set by the latest
    // PrepareVatPrint.
    header.BeforePrint = [this](TRaporttiBand& band, bool&) {
        band.Label(m_practitionerLabel).Caption = m_practitioner;
        band.Label(m_monthLabel).Caption = m_month;
    };

    m_statement = TRaporttiapu::AddLineBand(*this, m_bands);
    // One CSV table: the statement's items and amounts, then the grid's columns beside them.
    SetCsvColumn(
        *m_statement,
        TRaporttiapu::AddLabel(*m_statement, QString(), {.Size = 10}, {.Width = kAmountLeft - 2}),
        QStringLiteral("Erä"));
    SetCsvColumn(*m_statement,
                 TRaporttiapu::AddLabel(
                     *m_statement, QString(), {.Size = 10},
                     {.Left = kAmountLeft, .Width = kAmountWidth, .Alignment = TTasaus::Right}),
                 QStringLiteral("Summa"));
    // Each print of the band takes the next statement row. Once the rows run out the band
    // suppresses itself, so a print count above the vector's size prints no blank lines.
    m_statement->BeforePrint = [this](TRaporttiBand& band, bool& print) {
        if (m_nextStatement >= Statement.size()) {
            print = false;
            return;
        }
        const TRivi& row = Statement[m_nextStatement++];
        band.Label(0).Caption = row.Caption;
        band.Label(1).Caption = row.Amount;
        band.Label(1).Bold = row.Bold;
    };

    TRaporttiBand* title = TRaporttiapu::AddBand(*this, m_bands, 2 * TRaporttiapu::LineHeight);
    TRaporttiapu::AddLabel(*title, QStringLiteral("Tilitykset valtiolle"),
                           {.Size = 11, .Style = TKirjaintyyli::Bold}, {.Top = 5});
    TRaporttiBand* captions = TRaporttiapu::AddLineBand(*this, m_bands);
    captions->BottomRule = true;
    for (int c = 0; c < TAlvlaskenta::Columns; ++c)
        TRaporttiapu::AddLabel(
            *captions, QString::fromUtf8(kColumnCaptions[c]),
            {.Size = 7, .Style = TKirjaintyyli::Bold},
            {.Left = c * kColumnStep, .Width = kColumnWidth, .Alignment = TTasaus::Right});

    m_grid = TRaporttiapu::AddLineBand(*this, m_bands);
    for (int c = 0; c < TAlvlaskenta::Columns; ++c)
        SetCsvColumn(
            *m_grid,
            TRaporttiapu::AddLabel(
                *m_grid, QString(), {.Size = 9},
                {.Left = c * kColumnStep, .Width = kColumnWidth, .Alignment = TTasaus::Right}),
            QString::fromUtf8(kColumnCaptions[c]));
    // Works the same way for the grid: each print copies the next grid row's eight cells into the
    // eight labels, in column order.
    m_grid->BeforePrint = [this](TRaporttiBand& band, bool& print) {
        if (m_nextRow >= Grid.size()) {
            print = false;
            return;
        }
        const TAlvlaskenta::TRivi& row = Grid[m_nextRow++];
        for (int c = 0; c < TAlvlaskenta::Columns; ++c)
            band.Label(c).Caption = row[static_cast<size_t>(c)];
    };
    // Without this reset, a second pass over the report would find both cursors at the end and
    // print no rows.
    BeforePass = [this] {
        m_nextStatement = 0;
        m_nextRow = 0;
    };
}

// The grid is copied even when k is no month of the open year. In that case the statement stays
// empty and the month caption keeps whatever text it held before.
void TfrmAlv::PrepareVatPrint(const TAlvlaskenta& vat, int k)
{
    m_practitioner = QStringLiteral("%1, tilikausi %2").arg(vat.Practitioner).arg(vat.Year);
    Statement.clear();
    Grid = vat.Grid;
    TAlvKuukausi month;
    if (vat.MonthStatement(k, month)) {
        m_month = QStringLiteral("Kohdekuukausi ") +
                  TAlvlaskenta::MonthText(vat.CurrentVat.Months.value(k));
        // A heading row with no amount comes first, then one indented row per sales account. The
        // statement's length therefore depends on how many sales VAT accounts there are.
        Statement.push_back({QStringLiteral("Vero kotimaan myynnistä verokannoittain"), {}});
        for (const auto& [title, amount] : month.SalesRows)
            Statement.push_back({QStringLiteral("    ") + title, amount});
        Statement.push_back(
            {QStringLiteral("Kohdekuukauden vähennettävä vero"), month.Deductible, true});
        Statement.push_back(
            {QStringLiteral("Edellisen kuukauden negatiivinen vero"), month.PreviousNegative});
        Statement.push_back({QStringLiteral("Palautettu verotilille"), month.Refunded});
        Statement.push_back(
            {QStringLiteral("Maksettava vero (+)"), month.Payable, month.PayableBold});
        Statement.push_back({QStringLiteral("Seuraavalle kuukaudelle siirrettävä negatiivinen "
                                            "vero (-)"),
                             month.CarriedOn});
    }
    // These print counts make each band print once per prepared row.
    m_statement->PrintCount = static_cast<int>(Statement.size());
    m_grid->PrintCount = static_cast<int>(Grid.size());
}
