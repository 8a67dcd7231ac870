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
        TRaporttiapu::AddLabel(header, QStringLiteral("PÄIVÄKIRJA"), 16, 1, 0, 0, 0);
        TRaporttiapu::AddPageNumber(header, 10, BodyWidth());
        TRaporttiapu::AddLabelAt(header, QStringLiteral("Toiminimi Ääkkönen"), 10, 0, 0, 0, 0, 8);
        TRaporttiapu::AddLabelAt(header, QStringLiteral("Tilikausi 1.1.2025 - 31.12.2025"), 8, 0, 0,
                                 0, 0, 13);
        MonthLabel = TRaporttiapu::AddLabelAt(header, QString(), 10, 1, 0, 1, BodyWidth(), 8);
        const qreal titles = 19;
        TRaporttiapu::AddLabelAt(header, QStringLiteral("Pvm"), 10, 1, 0, 0, 0, titles);
        TRaporttiapu::AddLabelAt(header, QStringLiteral("Tosnro"), 10, 1, 0, 1, 40, titles);
        TRaporttiapu::AddLabelAt(header, QStringLiteral("Selite"), 10, 1, 0, 0, 45, titles);
        TRaporttiapu::AddLabelAt(header, QStringLiteral("Arvo"), 10, 1, 0, 1, BodyWidth(), titles);
        header.BeforePrint = [this](TRaporttiBand& band, bool&) {
            band.Label(MonthLabel).Caption = PageMonth;
        };

        Band = TRaporttiapu::AddLineBand(*this, Bands);
        Band->PrintCount = 0;
        TRaporttiapu::AddLabel(*Band, QString(), 10, 0, 0, 0, 0);
        TRaporttiapu::AddLabel(*Band, QString(), 10, 0, 0, 1, 40);
        TRaporttiapu::AddLabel(*Band, QString(), 10, 0, DescriptionWidth, 0, 45);
        TRaporttiapu::AddLabel(*Band, QString(), 10, 0, 0, 1, BodyWidth());
        Band->BeforePrint = [this](TRaporttiBand& band, bool& print) { FillLine(band, print); };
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
    size_t Next = 0;
    QString PageMonth;
    int MonthLabel = -1;

private:
    void FillLine(TRaporttiBand& band, bool& print)
    {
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
