/*
 * Lays out the depreciation statement as one line band holding a caption label and a right-aligned
 * figure label, each exported as a CSV column. PrepareStatementPrint builds the ten caption–figure
 * pairs from the statement result and sets the band's print count to their number. The band's
 * BeforePrint handler copies one pair per print into the two labels, and BeforePass rewinds m_next
 * so each pass starts from the first line.
 */
#include "formpoistolaskelma.h"

namespace
{
// The caption column is 60 wide and the figure column starts at 62, leaving a gap of 2 before the
// 30-wide figure.
constexpr qreal kCaptionWidth = 60, kFigureLeft = 62, kFigureWidth = 30;
} // namespace

TfrmPoistolaskelma::TfrmPoistolaskelma() : TListalomake(QStringLiteral("Poistolaskelma"), false)
{
    SetTitle(QStringLiteral("POISTOLASKELMA"));
    TRaporttiBand* band = TRaporttiapu::AddLineBand(*this, m_bands);
    band->PrintCount = 0;
    SetCsvColumn(*band,
                 TRaporttiapu::AddLabel(*band, QString(), {.Size = 10}, {.Width = kCaptionWidth}),
                 QStringLiteral("Erä"));
    SetCsvColumn(*band,
                 TRaporttiapu::AddLabel(
                     *band, QString(), {.Size = 10},
                     {.Left = kFigureLeft, .Width = kFigureWidth, .Alignment = TTasaus::Right}),
                 QStringLiteral("Arvo"));
    // Label 0 is the caption and label 1 the figure, in the order they were added; past the last
    // line the band is told not to print.
    band->BeforePrint = [this](TRaporttiBand& b, bool& print) {
        if (m_next >= m_lines.size()) {
            print = false;
            return;
        }
        b.Label(0).Caption = m_lines[m_next].first;
        b.Label(1).Caption = m_lines[m_next].second;
        ++m_next;
    };
    // PrepareStatementPrint does not rewind m_next, so without this reset a second pass would
    // start at the end and print nothing.
    BeforePass = [this] { m_next = 0; };
}

void TfrmPoistolaskelma::PrepareStatementPrint(const TKirjalahde& books,
                                               const QString& practitioner, int fiscalYear,
                                               const TPoistolaskelmanTulos& s, int percentage)
{
    SetPeriod(books, practitioner, fiscalYear);
    SetPractitioner(practitioner);
    m_lines = {
        {QStringLiteral("arvo tilikauden alussa"), s.Alku},
        {QStringLiteral("lisäykset"), s.Lisays},
        {QStringLiteral("hävitetty"), s.Havitetty},
        {QStringLiteral("myyty"), s.Myyty},
        {QStringLiteral("arvo ennen poistoja"), s.Arvo},
        {QStringLiteral("Poistoprosentti"), QString::number(percentage) + QStringLiteral(" %")},
        {QStringLiteral("sallittu poisto"), s.Poistooikeus},
        {QStringLiteral("kirjatut poistot"), s.Poistot},
        {QStringLiteral("poistamatta"), s.PoistamattaText},
        {QStringLiteral("arvo poistojen jälkeen"), s.Poistettu},
    };
    // The count starts at zero in the constructor and becomes the ten lines here.
    m_bands.front()->PrintCount = int(m_lines.size());
}
