#include "formtilikartta.h"

#include "core/tilikartta.h"

namespace
{
constexpr qreal kNameLeft = 18;
constexpr qreal kGroupLeft = 130;
} // namespace

TfrmTilikartta::TfrmTilikartta()
{
    Title = QStringLiteral("Tilikartta");
    TRaporttiBand& header = PageHeader();
    header.Height = 25;
    header.BottomRule = true;
    TRaporttiapu::AddLabel(header, QStringLiteral("TILIKARTTA"), 16, 1, 0, 0, 0);
    TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
    m_practitionerLabel = TRaporttiapu::AddLabelAt(header, QString(), 10, 0, 0, 0, 0, 8);
    const qreal titles = 19;
    TRaporttiapu::AddLabelAt(header, QStringLiteral("Tili"), 10, 1, 0, 0, 0, titles);
    TRaporttiapu::AddLabelAt(header, QStringLiteral("Nimi/selite"), 10, 1, 0, 0, kNameLeft, titles);
    TRaporttiapu::AddLabelAt(header, QStringLiteral("Ryhmä"), 10, 1, 0, 0, kGroupLeft, titles);
    header.BeforePrint = [this](TRaporttiBand& band, bool&) {
        band.Label(m_practitionerLabel).Caption = m_practitioner;
    };

    m_row = TRaporttiapu::AddLineBand(*this, m_bands);
    m_row->PrintCount = 0;
    TRaporttiapu::AddLabel(*m_row, QString(), 10, 0, kNameLeft - 2, 0, 0);
    TRaporttiapu::AddLabel(*m_row, QString(), 10, 0, kGroupLeft - kNameLeft - 2, 0, kNameLeft);
    TRaporttiapu::AddLabel(*m_row, QString(), 10, 0, BodyWidth() - kGroupLeft, 0, kGroupLeft);
    m_row->BeforePrint = [this](TRaporttiBand& band, bool& print) { FillRow(band, print); };
    BeforePass = [this] { m_next = 0; };
}

void TfrmTilikartta::PrepareChartPrint(const QString& dataRoot, const QString& practitioner)
{
    m_practitioner = practitioner;
    Rows.clear();
    TTilikartta chart(dataRoot);
    chart.LoadNumericKeys();
    const QStringList keys = chart.Keys;
    for (const QString& key : keys) {
        if (!chart.ReadRecord(key))
            continue;
        Rows.push_back({key, chart.GetValue(QStringLiteral("nimi")), chart.AccountGroupName(key)});
    }
    m_row->PrintCount = int(Rows.size());
}

void TfrmTilikartta::ShowChartPrint(bool preview)
{
    m_next = 0;
    TRaporttiapu::RunReport(*this, preview);
}

void TfrmTilikartta::FillRow(TRaporttiBand& band, bool& print)
{
    if (m_next >= Rows.size()) {
        print = false;
        return;
    }
    const TRivi& row = Rows[m_next++];
    band.Label(0).Caption = row.Account;
    band.Label(1).Caption = row.Name;
    band.Label(2).Caption = row.Group;
}
