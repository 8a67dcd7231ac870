/*
 * Prints one account's entries as a list under a page header that carries the account name and the
 * column titles. Rows arrive one at a time through AddAccountViewRow or as a grid through
 * AddAccountViewGrid, and each row raises the loop band's print count by one. A marker on each row
 * picks its kind. FillAccountLine, the band's BeforePrint handler, hides and clears all eight
 * labels for each printed row, then shows only those of the row's kind: a month name, a month
 * total, the period's total, or an entry with date, voucher, amount and description. BeforePass
 * and ShowAccountPrint rewind m_next to the first row.
 */
#include "formtilinakyma.h"

namespace
{
// Right edges of the right-aligned columns, and where the description starts (mm).
constexpr qreal kDate = 20, kVoucher = 36, kAmount = 64, kDescription = 68;
// The description starts at 68 and is 94 wide, so it ends at 162.
constexpr qreal kDescriptionWidth = 94;

// Label indexes on the loop band.
enum { Date, Voucher, Amount, Description, MonthName, MonthTotal, GrandTotal, TotalAmount };

// Removes every '#' and '$'; the grid path applies this to the first column and the amount only.
QString WithoutMarks(QString text)
{
    return text.remove(QLatin1Char('#')).remove(QLatin1Char('$'));
}
} // namespace

TfrmTilinakyma::TfrmTilinakyma() : TListalomake(QStringLiteral("Tilin viennit"), true)
{
    // The extra header label is created empty; PrepareAccountPrint puts the account's name into
    // it.
    m_accountName = AddExtraLabel(0);
    AddColumnTitle(QStringLiteral("Pvm"), TTasaus::Right, kDate);
    AddColumnTitle(QStringLiteral("Tosite"), TTasaus::Right, kVoucher);
    AddColumnTitle(QStringLiteral("Vienti"), TTasaus::Right, kAmount);
    AddColumnTitle(QStringLiteral("Selite"), TTasaus::Left, kDescription);

    m_band = TRaporttiapu::AddLineBand(*this, m_bands);
    m_band->PrintCount = 0;
    TRaporttiBand& b = *m_band;
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                           {.Left = kDate, .Alignment = TTasaus::Right});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                           {.Left = kVoucher, .Alignment = TTasaus::Right});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                           {.Left = kAmount, .Alignment = TTasaus::Right});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                           {.Left = kDescription, .Width = kDescriptionWidth});
    // The month name sits at the band's left edge in bold.
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                           {.Left = kDate, .Alignment = TTasaus::Right});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                           {.Left = kAmount, .Alignment = TTasaus::Right});
    b.BeforePrint = [this](TRaporttiBand& band, bool& print) { FillAccountLine(band, print); };
    // Entries, month totals and the period's total each in a column of their own, so that
    // each sums on its own; the month's name and the totals' captions go with the texts.
    SetCsvColumn(b, Date, QStringLiteral("Pvm"));
    SetCsvColumn(b, Voucher, QStringLiteral("Tosite"));
    SetCsvColumn(b, Amount, QStringLiteral("Vienti"));
    SetCsvColumn(b, Description, QStringLiteral("Selite"));
    // The month name shares the Pvm column and all three total captions share Selite, because a
    // row shows only one of them.
    SetCsvColumn(b, MonthName, QStringLiteral("Pvm"));
    SetCsvColumn(b, MonthTotal, QStringLiteral("Selite"));
    SetCsvColumn(b, GrandTotal, QStringLiteral("Selite"));
    // Points TotalAmount at the month-total column for now; FillAccountLine sets its column again
    // for each total row.
    SetCsvColumn(b, TotalAmount, QStringLiteral("Kuukausi yhteensä"));
    // The period-total column has no label of its own; FillAccountLine moves TotalAmount there for
    // "T" rows.
    CsvColumns.append(QStringLiteral("Kausi yhteensä"));
    BeforePass = [this] { m_next = 0; };
}

void TfrmTilinakyma::PrepareAccountPrint(const TKirjalahde& books, const QString& practitioner,
                                         const QString& accountName, const QString& accountNumber,
                                         int fiscalYear)
{
    SetPeriod(books, practitioner, fiscalYear);
    SetPractitioner(practitioner);
    // An account number of " 1910 " gives the title "TILIN 1910 VIENNIT".
    SetTitle(QStringLiteral("TILIN ") + accountNumber.trimmed() + QStringLiteral(" VIENNIT"));
    PageHeader().Label(m_accountName).Caption = accountName.trimmed();
}

void TfrmTilinakyma::AddAccountViewRow(const QString& firstColumn, const QString& voucher,
                                       const QString& amount, const QString& description,
                                       const QString& marker)
{
    m_rows.push_back({firstColumn, voucher, amount, description, marker});
    // Rows and print count grow together, so each added row is printed once.
    ++m_band->PrintCount;
}

void TfrmTilinakyma::AddAccountViewGrid(const QList<QStringList>& rows)
{
    // Grid cells 0, 1, 2, 4 and 5 become the first column, voucher, amount, description and
    // marker; cell 3 is not used. A short row gives empty strings for its missing cells.
    for (const QStringList& row : rows)
        AddAccountViewRow(WithoutMarks(row.value(0)), row.value(1), WithoutMarks(row.value(2)),
                          row.value(4), row.value(5));
}

void TfrmTilinakyma::ShowAccountPrint(bool preview)
{
    m_next = 0;
    TRaporttiapu::RunReport(*this, preview);
}

void TfrmTilinakyma::FillAccountLine(TRaporttiBand& band, bool& print)
{
    if (m_next >= m_rows.size()) {
        print = false;
        return;
    }
    const RiviRec& row = m_rows[m_next++];
    // The band is reused for every row, so the previous row's labels must be hidden and emptied or
    // they would print again.
    for (int i = 0; i < band.LabelCount(); ++i) {
        band.Label(i).Visible = false;
        band.Label(i).Caption.clear();
    }
    auto show = [&band](int label, const QString& text) {
        band.Label(label).Visible = true;
        band.Label(label).Caption = text;
    };
    // The height is reset to one line for each row.
    band.Height = TRaporttiapu::PixelsToMm(TRaporttiapu::LineHeight);
    // The markers are "K" for a month name, "Y" for a month total and "T" for the period's total;
    // any other marker, including an empty one, prints an entry.
    if (row.Marker == QLatin1String("K")) {
        show(MonthName, row.FirstColumn);
    } else if (row.Marker == QLatin1String("Y")) {
        show(MonthTotal, row.FirstColumn);
        show(TotalAmount, row.Amount);
        // A single label carries both kinds of total, so its CSV column is looked up again for
        // each total row.
        band.Label(TotalAmount).CsvColumn =
            int(CsvColumns.indexOf(QStringLiteral("Kuukausi yhteensä")));
    } else if (row.Marker == QLatin1String("T")) {
        show(GrandTotal, row.FirstColumn);
        show(TotalAmount, row.Amount);
        band.Label(TotalAmount).CsvColumn =
            int(CsvColumns.indexOf(QStringLiteral("Kausi yhteensä")));
    } else {
        show(Date, row.FirstColumn);
        show(Voucher, row.Voucher);
        show(Amount, row.Amount);
        show(Description, row.Description);
    }
}
