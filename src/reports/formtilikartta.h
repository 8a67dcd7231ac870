#pragma once
// The chart of accounts print ("TILIKARTTA"): every account in numeric order with its name
// and group, and its description in italics on a second line when it has one.
#include "raporttiapu.h"

#include <QStringList>
#include <vector>

class TKirjalahde;

class TfrmTilikartta : public TRaportti
{
public:
    TfrmTilikartta();

    // Reads the chart of the data root; the practitioner only titles the pages.
    void PrepareChartPrint(const TKirjalahde& books, const QString& practitioner);
    // The rows from the first one, to the preview window or the printer.
    void ShowChartPrint(bool preview);

    struct TRivi {
        QString Account, Name, Group, Description;
    };
    std::vector<TRivi> Rows;

private:
    void FillChartLine(TRaporttiBand& band, bool& print);

    TBandList m_bands;
    TRaporttiBand* m_row = nullptr;
    int m_practitionerLabel = -1;
    int m_groupTitle = -1;
    void FitColumns();
    QString m_practitioner;
    size_t m_next = 0;
};
