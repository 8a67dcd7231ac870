/*
 * Lays out the periodic VAT return report: a page header with the filer and period, then one
 * three-column band repeated per row of Rows. PrepareReturn rebuilds Rows from a TAlvIlmoitus and
 * sets the band's print count. The rows are a due-date line, an optional no-activity line, then
 * one line per box in TAlvKentat::Kentat order. BeforePrint consumes Rows through a cursor that
 * BeforePass rewinds.
 */
#include "formalvilmoitus.h"

#include "core/alvkentat.h"
#include "core/apufunktiot.h"

namespace
{
// The code column ends 2 before 14. The description runs from 14 to 2 before 130. The amount is
// right-aligned between 130 and 165.
constexpr qreal kCaptionLeft = 14;
constexpr qreal kAmountLeft = 130;
constexpr qreal kAmountWidth = 35;
} // namespace

TfrmAlvilmoitus::TfrmAlvilmoitus()
{
    Title = QStringLiteral("ALV-ilmoitus");
    TRaporttiBand& header = PageHeader();
    header.Height = 20;
    header.BottomRule = true;
    TRaporttiapu::AddLabel(header, QStringLiteral("ARVONLISÄVEROILMOITUS"),
                           {.Size = 16, .Style = TKirjaintyyli::Bold});
    TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
    m_practitionerLabel = TRaporttiapu::AddLabel(header, QString(), {.Size = 10}, {.Top = 8});
    m_periodLabel =
        TRaporttiapu::AddLabel(header, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Left = BodyWidth(), .Top = 8, .Alignment = TTasaus::Right});
    header.BeforePrint = [this](TRaporttiBand& band, bool&) {
        band.Label(m_practitionerLabel).Caption = m_practitioner;
        band.Label(m_periodLabel).Caption = m_period;
    };

    m_rows = TRaporttiapu::AddLineBand(*this, m_bands);
    SetCsvColumn(
        *m_rows,
        TRaporttiapu::AddLabel(*m_rows, QString(), {.Size = 10}, {.Width = kCaptionLeft - 2}),
        QStringLiteral("Kenttä"));
    SetCsvColumn(
        *m_rows,
        TRaporttiapu::AddLabel(*m_rows, QString(), {.Size = 10},
                               {.Left = kCaptionLeft, .Width = kAmountLeft - kCaptionLeft - 2}),
        QStringLiteral("Selite"));
    SetCsvColumn(*m_rows,
                 TRaporttiapu::AddLabel(
                     *m_rows, QString(), {.Size = 10},
                     {.Left = kAmountLeft, .Width = kAmountWidth, .Alignment = TTasaus::Right}),
                 QStringLiteral("Euroa"));
    // Bold is applied to all three labels, so a highlighted row shows its code, caption and amount
    // in bold.
    m_rows->BeforePrint = [this](TRaporttiBand& band, bool& print) {
        if (m_next >= Rows.size()) {
            print = false;
            return;
        }
        const TRivi& row = Rows[m_next++];
        band.Label(0).Caption = row.Code;
        band.Label(1).Caption = row.Caption;
        band.Label(2).Caption = row.Amount;
        for (int i = 0; i < 3; ++i)
            band.Label(i).Bold = row.Bold;
    };
    BeforePass = [this] { m_next = 0; };
}

void TfrmAlvilmoitus::PrepareReturn(const QString& practitioner, const QString& ytunnus,
                                    const TAlvIlmoitus& ilmoitus)
{
    // The business ID is added only when it has non-blank text after trimming. Otherwise the
    // header shows the practitioner alone.
    m_practitioner = ytunnus.trimmed().isEmpty()
                         ? practitioner
                         : QStringLiteral("%1, Y-tunnus %2").arg(practitioner, ytunnus.trimmed());
    m_period = QStringLiteral("Verokausi ") + ilmoitus.Kausi.Nimi();
    const QDate due = ilmoitus.Kausi.Erapaiva();
    Rows.clear();
    // The first row has only a caption: the period's due date, with no code or amount.
    Rows.push_back(
        {QString(), QStringLiteral("Eräpäivä %1").arg(TApufunktiot::FormatDate(due)), QString()});
    // A return with no activity gets a bold box 056 row and blank amounts, but every box row is
    // still listed with its code and caption.
    if (ilmoitus.Tyhja)
        Rows.push_back(
            {QStringLiteral("056"), QStringLiteral("Ei toimintaa verokaudella"), QString(), true});
    for (const TAlvKentta& box : TAlvKentat::Kentat()) {
        const TSentit amount = ilmoitus.Kentta(box.Koodi);
        // Only the row of box 308 is printed bold.
        Rows.push_back({QString::number(box.Koodi), TAlvKentat::Otsikko(box.Koodi),
                        ilmoitus.Tyhja ? QString() : TApufunktiot::FormatCents(amount),
                        box.Koodi == 308});
    }
    m_rows->PrintCount = static_cast<int>(Rows.size());
}
