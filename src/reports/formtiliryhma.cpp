/*
 * Builds the account group report: one line per account in a chosen group with its sum over the
 * whole fiscal year, then a bold total line. PrepareGroupReport must run first, since it stores
 * the books, practitioner, year and chart that BuildGroupReport reads. BuildGroupReport then fills
 * the page header's group number and name and adds the bands through AddGroupAccountLine and
 * AddGroupTotal. ShowGroupReport runs the finished report.
 */
#include "formtiliryhma.h"

#include "tapahtumat.h"

#include "core/kirjalahde.h"

namespace
{
// The name has the room up to the widest sum.
constexpr qreal kAccountWidth = 16, kNameLeft = 18, kSum = 120, kSumWidth = 22;
} // namespace

TfrmTiliryhma::TfrmTiliryhma(TReportProgress progress, bool preview)
    : TListalomake(QStringLiteral("Tiliryhmäraportti"), true), Preview(preview),
      m_progress(std::move(progress))
{
    SetTitle(QStringLiteral("TILIRYHMÄRAPORTTI"));
    // The two extra header labels get the group's number and name only in BuildGroupReport.
    m_groupNumber = AddExtraLabel(0);
    m_groupName = AddExtraLabel(kNameLeft);
    AddColumnTitle(QStringLiteral("Tili"), TTasaus::Left, 0);
    AddColumnTitle(QStringLiteral("Tilinimi"), TTasaus::Left, kNameLeft);
    AddColumnTitle(QStringLiteral("Summa"), TTasaus::Right, kSum);
    CsvColumns = {QStringLiteral("Tili"), QStringLiteral("Tilinimi"), QStringLiteral("Summa"),
                  QStringLiteral("Yhteensä")};
}

TfrmTiliryhma::~TfrmTiliryhma() = default;

void TfrmTiliryhma::PrepareGroupReport(const TKirjalahde& books, const QString& practitioner,
                                       int fiscalYear)
{
    m_books = &books;
    m_practitioner = practitioner;
    m_fiscalYear = fiscalYear;
    m_chart = books.Chart();
    SetPeriod(books, practitioner, fiscalYear);
    SetPractitioner(practitioner);
}

void TfrmTiliryhma::BuildGroupReport(int group)
{
    const QString key = QString::number(group);
    PageHeader().Label(m_groupNumber).Caption = key;
    PageHeader().Label(m_groupName).Caption = m_chart->GroupName(key);
    // Entries come sorted by group and then account, and the loop below relies on that order to
    // skip lower groups, stop at the first higher one and find each account's entries in one
    // unbroken run.
    const TTapahtumat entries(m_chart, *m_books->EntryAmounts(m_practitioner, m_fiscalYear),
                              m_practitioner, m_fiscalYear, 0, TTapahtumat::AllMonths,
                              ByGroupAndAccount, 0, m_progress);
    TViestivali messages;
    int account = -1;
    QString name;
    Extended sum = 0, total = 0;
    for (const TTapahtumat::TEntry& entry : entries.EntryList) {
        if (m_progress)
            m_progress(0, 0, QString());
        messages.Step();
        const TTaprec& rec = entry.Rec;
        if (rec.Group < group)
            continue;
        if (rec.Group > group)
            break;
        if (rec.Account != account) {
            if (account >= 0)
                AddGroupAccountLine(account, name, sum);
            account = rec.Account;
            name = rec.AccountTitle;
            sum = 0;
        }
        sum += rec.Amount;
        total += rec.Amount;
    }
    // The last account's line is added only after the loop; a group without entries gets just the
    // total line, 0.
    if (account >= 0)
        AddGroupAccountLine(account, name, sum);
    AddGroupTotal(total);
}

void TfrmTiliryhma::AddGroupAccountLine(int account, const QString& name, Extended sum)
{
    TRaporttiBand& band = *TRaporttiapu::AddLineBand(*this, m_bands);
    SetCsvColumn(band,
                 TRaporttiapu::AddLabel(band, QString::number(account), {.Size = 8},
                                        {.Width = kAccountWidth, .Alignment = TTasaus::Right}),
                 QStringLiteral("Tili"));
    // The name starts at 18 mm and is 120 - 22 - 18 = 80 mm wide, so it stops at 98 mm, where the
    // widest right-aligned sum can begin.
    SetCsvColumn(band,
                 TRaporttiapu::AddLabel(band, name, {.Size = 8},
                                        {.Left = kNameLeft, .Width = kSum - kSumWidth - kNameLeft}),
                 QStringLiteral("Tilinimi"));
    SetCsvColumn(band,
                 TRaporttiapu::AddLabel(band, TApufunktiot::FormatMoney(sum), {.Size = 8},
                                        {.Left = kSum, .Alignment = TTasaus::Right}),
                 QStringLiteral("Summa"));
}

void TfrmTiliryhma::AddGroupTotal(Extended total)
{
    TRaporttiBand& band = *TRaporttiapu::AddLineBand(*this, m_bands);
    // The total in a column of its own: the account sums add up to it.
    SetCsvColumn(band,
                 TRaporttiapu::AddLabel(band, QStringLiteral("YHTEENSÄ"),
                                        {.Size = 8, .Style = TKirjaintyyli::Bold},
                                        {.Left = kNameLeft}),
                 QStringLiteral("Tilinimi"));
    SetCsvColumn(band,
                 TRaporttiapu::AddLabel(band, TApufunktiot::FormatMoney(total),
                                        {.Size = 8, .Style = TKirjaintyyli::Bold},
                                        {.Left = kSum, .Alignment = TTasaus::Right}),
                 QStringLiteral("Yhteensä"));
}

void TfrmTiliryhma::ShowGroupReport()
{
    TRaporttiapu::RunReport(*this, Preview);
}
