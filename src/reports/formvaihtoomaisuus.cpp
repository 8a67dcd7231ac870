/*
 * Prints the inventory list through one reusable line band: each added row raises the band's print
 * count, and before each print FillInventoryLine fills the band from the next stored row. It shows
 * either the plain pair of labels or the bold total pair. Rows are added with AddInventoryRow,
 * AddInventoryGrid or AddInventoryRows (the last two end with the total row) and then shown with
 * ShowInventoryPrint.
 */
#include "formvaihtoomaisuus.h"

#include "core/pm3error.h"

namespace
{
constexpr qreal kValueWidth = 29, kColumnGap = 2;

// Label indexes on the band, in the order the constructor adds them.
enum { Article, Value, TotalArticle, TotalValue };
} // namespace

TfrmVaihtoomaisuus::TfrmVaihtoomaisuus() : TListalomake(QStringLiteral("Vaihto-omaisuus"), false)
{
    SetTitle(QStringLiteral("VAIHTO-OMAISUUS"));
    AddColumnTitle(QStringLiteral("Artikkeli"), TTasaus::Left, 0);
    // The value ends at the right margin; the article has the room up to it.
    const qreal valueLeft = BodyWidth() - kValueWidth;
    // For example, a body 180 mm wide puts the value at 151 mm and gives the article 149 mm.
    const qreal articleWidth = valueLeft - kColumnGap;
    AddColumnTitle(QStringLiteral("Arvo"), TTasaus::Right, valueLeft + kValueWidth);

    m_band = TRaporttiapu::AddLineBand(*this, m_bands);
    // The band prints once per stored row, so it starts at zero and each added row or total adds
    // one.
    m_band->PrintCount = 0;
    TRaporttiBand& b = *m_band;
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10}, {.Width = articleWidth});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10},
                           {.Left = valueLeft, .Width = kValueWidth, .Alignment = TTasaus::Right});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                           {.Width = articleWidth});
    TRaporttiapu::AddLabel(b, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                           {.Left = valueLeft, .Width = kValueWidth, .Alignment = TTasaus::Right});
    // The total in a column of its own: the values add up to it.
    SetCsvColumn(b, Article, QStringLiteral("Artikkeli"));
    SetCsvColumn(b, Value, QStringLiteral("Arvo"));
    SetCsvColumn(b, TotalArticle, QStringLiteral("Artikkeli"));
    SetCsvColumn(b, TotalValue, QStringLiteral("Yhteensä"));
    b.BeforePrint = [this](TRaporttiBand& band, bool& print) { FillInventoryLine(band, print); };
    // Each pass over the report starts again from the first row.
    BeforePass = [this] { m_next = 0; };
}

void TfrmVaihtoomaisuus::PrepareInventoryPrint(const TKirjalahde& books,
                                               const QString& practitioner, int fiscalYear)
{
    SetPeriod(books, practitioner, fiscalYear);
    SetPractitioner(practitioner);
}

void TfrmVaihtoomaisuus::AddInventoryRow(const QString& article, const QString& value)
{
    m_rows.push_back({article, value, false});
    ++m_band->PrintCount;
    bool error = false;
    Extended amount = 0;
    try {
        amount = TApufunktiot::ParseNumber(value, error);
    } catch (const EPelmaroError&) {
        // A value that cannot be read still prints as typed; only the sum leaves it out.
        error = true; // too many digits to be a value
    }
    if (!error)
        m_sum += amount;
}

void TfrmVaihtoomaisuus::AddInventoryTotal()
{
    m_rows.push_back({QStringLiteral("Yhteensä"), TApufunktiot::FormatMoney(m_sum), true});
    ++m_band->PrintCount;
}

void TfrmVaihtoomaisuus::AddInventoryGrid(const QList<QStringList>& rows)
{
    // Missing cells read as empty, so a short row is skipped like a blank one.
    for (const QStringList& row : rows)
        if (!row.value(0).trimmed().isEmpty() && !row.value(1).trimmed().isEmpty())
            AddInventoryRow(row.value(0), row.value(1));
    AddInventoryTotal();
}

void TfrmVaihtoomaisuus::AddInventoryRows(const std::vector<TInventaariorivi>& rows)
{
    for (const TInventaariorivi& row : rows)
        AddInventoryRow(row.Article, row.Value);
    AddInventoryTotal();
}

void TfrmVaihtoomaisuus::ShowInventoryPrint(bool preview)
{
    m_next = 0;
    TRaporttiapu::RunReport(*this, preview);
}

void TfrmVaihtoomaisuus::FillInventoryLine(TRaporttiBand& band, bool& print)
{
    // A print beyond the stored rows is suppressed.
    if (m_next >= m_rows.size()) {
        print = false;
        return;
    }
    const RiviRecVO& row = m_rows[m_next++];
    const int article = row.Total ? TotalArticle : Article;
    const int value = row.Total ? TotalValue : Value;
    // Only the chosen pair stays visible, so a total row shows in bold and a plain row in normal
    // type.
    for (int i = 0; i < band.LabelCount(); ++i)
        band.Label(i).Visible = i == article || i == value;
    band.Label(article).Caption = row.Article;
    band.Label(value).Caption = row.Value;
}
