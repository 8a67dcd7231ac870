/*
 * Builds a test report whose one loop band pulls queued rows one at a time from its BeforePrint
 * handler. Add queues a row and raises the band's PrintCount. FillLine then takes the row at Next
 * and either fills the four labels, cancels the print, or, for a Break, stores the month in
 * PageMonth and calls NewPage. The header's BeforePrint copies PageMonth into its month label, so
 * pages after a break show the new month. BeforePass resets Next and PageMonth, so a second pass
 * prints the same rows.
 */
#pragma once
// A small report form for the engine tests: a page header with title, practitioner, period
// line, column titles, a page-dependent month label and "Sivu n", and one loop band whose
// handler prints prepared rows. A row may instead suppress its print or start a new page.
#include "reports/raporttiapu.h"

#include <QString>
#include <vector>

struct TKoeRivi {
    enum Laji { Line, Suppress, Break };
    Laji Kind = Line;
    QString Date, Voucher, Description, Amount;
    QString Month; // Break: the month the next page's header shows
};

class TKoeraportti : public TRaportti
{
public:
    TKoeraportti()
    {
        Title = QStringLiteral("Koeraportti");
        TRaporttiBand& header = PageHeader();
        header.Height = 25;
        header.BottomRule = true;
        TRaporttiapu::AddLabel(header, QStringLiteral("PÄIVÄKIRJA"),
                               {.Size = 16, .Style = TKirjaintyyli::Bold});
        TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
        TRaporttiapu::AddLabel(header, QStringLiteral("Toiminimi Ääkkönen"), {.Size = 10},
                               {.Top = 8});
        TRaporttiapu::AddLabel(header, QStringLiteral("Tilikausi 1.1.2025 - 31.12.2025"),
                               {.Size = 8}, {.Top = 13});
        // Empty here; MonthLabel keeps its index so the header's BeforePrint can reach the label
        // by position and fill it from PageMonth on every header print.
        MonthLabel =
            TRaporttiapu::AddLabel(header, QString(), {.Size = 10, .Style = TKirjaintyyli::Bold},
                                   {.Left = BodyWidth(), .Top = 8, .Alignment = TTasaus::Right});
        // One top for all four column titles, so they print as one line.
        const qreal titles = 19;
        TRaporttiapu::AddLabel(header, QStringLiteral("Pvm"),
                               {.Size = 10, .Style = TKirjaintyyli::Bold}, {.Top = titles});
        TRaporttiapu::AddLabel(header, QStringLiteral("Tosnro"),
                               {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Left = 40, .Top = titles, .Alignment = TTasaus::Right});
        TRaporttiapu::AddLabel(header, QStringLiteral("Selite"),
                               {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Left = 45, .Top = titles});
        TRaporttiapu::AddLabel(header, QStringLiteral("Arvo"),
                               {.Size = 10, .Style = TKirjaintyyli::Bold},
                               {.Left = BodyWidth(), .Top = titles, .Alignment = TTasaus::Right});
        header.BeforePrint = [this](TRaporttiBand& band, bool&) {
            band.Label(MonthLabel).Caption = PageMonth;
        };

        Band = TRaporttiapu::AddLineBand(*this, Bands);
        // Starts at zero so the band is asked for one print per queued row; Suppress and Break
        // rows use their call without printing anything.
        Band->PrintCount = 0;
        // Labels 0 to 3, in creation order, are the positions FillLine fills: date, voucher,
        // description, amount.
        TRaporttiapu::AddLabel(*Band, QString(), {.Size = 10});
        TRaporttiapu::AddLabel(*Band, QString(), {.Size = 10},
                               {.Left = 40, .Alignment = TTasaus::Right});
        TRaporttiapu::AddLabel(*Band, QString(), {.Size = 10},
                               {.Left = 45, .Width = DescriptionWidth});
        TRaporttiapu::AddLabel(*Band, QString(), {.Size = 10},
                               {.Left = BodyWidth(), .Alignment = TTasaus::Right});
        Band->BeforePrint = [this](TRaporttiBand& band, bool& print) { FillLine(band, print); };
        // Without this reset a second Generate would find Next past the end and print no rows.
        BeforePass = [this] {
            Next = 0;
            PageMonth.clear();
        };
    }

    void Add(const TKoeRivi& row)
    {
        Rows.push_back(row);
        ++Band->PrintCount;
    }
    void AddLine(const QString& date, const QString& voucher, const QString& description,
                 const QString& amount)
    {
        Add({TKoeRivi::Line, date, voucher, description, amount, {}});
    }

    static constexpr qreal DescriptionWidth = 40;
    TBandList Bands;
    TRaporttiBand* Band = nullptr;
    std::vector<TKoeRivi> Rows;
    // Index of the next row FillLine hands out.
    size_t Next = 0;
    QString PageMonth;
    int MonthLabel = -1;

private:
    void FillLine(TRaporttiBand& band, bool& print)
    {
        // More print calls than rows: the band prints nothing for the extra ones.
        if (Next >= Rows.size()) {
            print = false;
            return;
        }
        const TKoeRivi& row = Rows[Next++];
        if (row.Kind == TKoeRivi::Suppress) {
            print = false;
        } else if (row.Kind == TKoeRivi::Break) {
            PageMonth = row.Month;
            NewPage();
            print = false;
        } else {
            band.Label(0).Caption = row.Date;
            band.Label(1).Caption = row.Voucher;
            band.Label(2).Caption = row.Description;
            band.Label(3).Caption = row.Amount;
        }
    }
};
