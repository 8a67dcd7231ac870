/*
 * Lays out the fixed asset list on the shared list form: column titles, then one four-label band
 * whose print count grows with each added row. Callers set the period and practitioner with
 * PrepareAssetPrint, add rows singly or from a grid, then run the report with ShowAssetPrint. Each
 * print of the band takes the next stored row through FillAssetLine.
 */
#include "formkayttoomaisuus.h"

namespace
{
// The bold title "Hankinta pvm" is wider than a date: the voucher column starts after it.
constexpr qreal kDateWidth = 25, kVoucherLeft = 27, kVoucherWidth = 13;
constexpr qreal kDescriptionLeft = 42, kValueWidth = 29, kColumnGap = 2;
} // namespace

TfrmKayttoomaisuus::TfrmKayttoomaisuus() : TListalomake(QStringLiteral("Käyttöomaisuus"), false)
{
    SetTitle(QStringLiteral("KÄYTTÖOMAISUUS"));
    AddColumnTitle(QStringLiteral("Hankinta pvm"), TTasaus::Left, 0);
    // Each title is placed at the edge its alignment hangs on. Right-aligned titles get their
    // column's right edge, and left-aligned ones get its left edge.
    AddColumnTitle(QStringLiteral("Tosnro"), TTasaus::Right, kVoucherLeft + kVoucherWidth);
    AddColumnTitle(QStringLiteral("Selite"), TTasaus::Left, kDescriptionLeft);
    // The value ends at the right margin; the description has the room up to it.
    const qreal valueLeft = BodyWidth() - kValueWidth;
    AddColumnTitle(QStringLiteral("Arvo"), TTasaus::Right, valueLeft + kValueWidth);

    m_band = TRaporttiapu::AddLineBand(*this, m_bands);
    // Starts at zero so the band prints nothing until rows are added. AddAssetRow raises it by one
    // for each row.
    m_band->PrintCount = 0;
    TRaporttiBand& b = *m_band;
    SetCsvColumn(b, TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Width = kDateWidth}),
                 QStringLiteral("Hankinta pvm"));
    SetCsvColumn(b,
                 TRaporttiapu::AddLabel(
                     b, QString(), {.Size = 10},
                     {.Left = kVoucherLeft, .Width = kVoucherWidth, .Alignment = TTasaus::Right}),
                 QStringLiteral("Tosnro"));
    SetCsvColumn(b,
                 TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                                        {.Left = kDescriptionLeft,
                                         .Width = valueLeft - kColumnGap - kDescriptionLeft}),
                 QStringLiteral("Selite"));
    SetCsvColumn(b,
                 TRaporttiapu::AddLabel(
                     b, QString(), {.Size = 10},
                     {.Left = valueLeft, .Width = kValueWidth, .Alignment = TTasaus::Right}),
                 QStringLiteral("Arvo"));
    b.BeforePrint = [this](TRaporttiBand& band, bool& print) { FillAssetLine(band, print); };
    BeforePass = [this] { m_next = 0; };
}

void TfrmKayttoomaisuus::PrepareAssetPrint(const TKirjalahde& books, const QString& practitioner,
                                           int fiscalYear)
{
    SetPeriod(books, practitioner, fiscalYear);
    SetPractitioner(practitioner);
}

void TfrmKayttoomaisuus::AddAssetRow(const QString& date, const QString& voucher,
                                     const QString& description, const QString& value)
{
    m_rows.push_back({date, voucher, description, value});
    ++m_band->PrintCount;
}

// Rows whose first cell, the date, is blank are skipped. Missing cells read as empty strings
// through value().
void TfrmKayttoomaisuus::AddAssetGrid(const QList<QStringList>& rows)
{
    for (const QStringList& row : rows)
        if (!row.value(0).trimmed().isEmpty())
            AddAssetRow(row.value(0), row.value(1), row.value(2), row.value(3));
}

void TfrmKayttoomaisuus::ShowAssetPrint(bool preview)
{
    // The cursor is rewound before the run, and BeforePass rewinds it again for each pass, so both
    // the preview and the print start from the first row.
    m_next = 0;
    TRaporttiapu::RunReport(*this, preview);
}

// Stops the band once every stored row has printed, so a print count above the row count adds no
// blank lines.
void TfrmKayttoomaisuus::FillAssetLine(TRaporttiBand& band, bool& print)
{
    if (m_next >= m_rows.size()) {
        print = false;
        return;
    }
    const RiviRecKO& row = m_rows[m_next++];
    band.Label(0).Caption = row.Date;
    band.Label(1).Caption = row.Voucher;
    band.Label(2).Caption = row.Description;
    band.Label(3).Caption = row.Value;
}
