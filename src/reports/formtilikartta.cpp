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

enum { Account, Name, Group, Description };
qreal Line()
{
    return TRaporttiapu::PixelsToMm(TRaporttiapu::LineHeight);
}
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
    const int accountTitle =
        TRaporttiapu::AddLabelAt(header, QStringLiteral("Tili"), 10, 1, 0, 0, 0, titles);
    const int nameTitle = TRaporttiapu::AddLabelAt(header, QStringLiteral("Nimi/selite"), 10, 1, 0,
                                                   0, kNameLeft, titles);
    m_groupTitle =
        TRaporttiapu::AddLabelAt(header, QStringLiteral("Ryhmä"), 10, 1, 0, 0, kGroupLeft, titles);
    for (const int title : {accountTitle, nameTitle, m_groupTitle})
        header.Label(title).InCsvHeader = false;
    header.BeforePrint = [this](TRaporttiBand& band, bool&) {
        band.Label(m_practitionerLabel).Caption = m_practitioner;
    };

    m_row = TRaporttiapu::AddLineBand(*this, m_bands);
    m_row->PrintCount = 0;
    m_row->Height = 2 * Line();
    TRaporttiapu::AddLabel(*m_row, QString(), 10, 1, kNameLeft - 2, 1, 0);
    TRaporttiapu::AddLabel(*m_row, QString(), 10, 1, kNameWidth, 0, kNameLeft);
    TRaporttiapu::AddLabel(*m_row, QString(), 10, 0, kGroupWidth, 0, kGroupLeft);
    TRaporttiapu::AddLabelAt(*m_row, QString(), 10, 2, BodyWidth() - kNameLeft, 0, kNameLeft,
                             Line());
    m_row->BeforePrint = [this](TRaporttiBand& band, bool& print) { FillChartLine(band, print); };
    SetCsvColumn(*m_row, Account, QStringLiteral("Tili"));
    SetCsvColumn(*m_row, Name, QStringLiteral("Nimi"));
    SetCsvColumn(*m_row, Group, QStringLiteral("Ryhmä"));
    SetCsvColumn(*m_row, Description, QStringLiteral("Selite"));
    BeforePass = [this] {
        m_next = 0;
        FitColumns();
    };
}

void TfrmTilikartta::PrepareChartPrint(const TKirjalahde& books, const QString& practitioner)
{
    const std::shared_ptr<const TTilikarttaArvot> chart = books.Chart();
    m_practitioner = practitioner;
    Rows.clear();
    for (const QString& key : chart->AccountNumbersByValue()) {
        const TTiliArvo* account = chart->Account(key);
        if (!account)
            continue;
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
    qreal groupNeed = mitta.Width(QStringLiteral("Ryhmä"), 10, true, false);
    for (const TRivi& row : Rows) {
        nameNeed = std::max(nameNeed, mitta.Width(row.Name, 10, true, false));
        groupNeed = std::max(groupNeed, mitta.Width(row.Group, 10, false, false));
    }
    // The account's own name before its group's.
    const TSarakejako jako =
        TSarakejako::Jaa(kNameLeft, BodyWidth(), kColumnGap, nameNeed, groupNeed, kNameShare);
    m_row->Label(Name).Width = jako.FirstWidth;
    m_row->Label(Group).Left = jako.SecondLeft;
    m_row->Label(Group).Width = jako.SecondWidth;
    PageHeader().Label(m_groupTitle).Left = jako.SecondLeft;
}

void TfrmTilikartta::ShowChartPrint(bool preview)
{
    m_next = 0;
    TRaporttiapu::RunReport(*this, preview);
}

void TfrmTilikartta::FillChartLine(TRaporttiBand& band, bool& print)
{
    if (m_next >= Rows.size()) {
        print = false;
        return;
    }
    const TRivi& row = Rows[m_next++];
    band.Label(Account).Caption = row.Account;
    band.Label(Name).Caption = row.Name;
    band.Label(Group).Caption = row.Group;
    band.Label(Description).Caption = row.Description;
    band.Height = row.Description.isEmpty() ? Line() : 2 * Line();
}
