#pragma once
// The periodic VAT return as a report: the filer, the period and its due date, then the boxes
// in the tax service's order. The export command prints it.
#include "alvilmoitus.h"
#include "raporttiapu.h"

class TfrmAlvilmoitus : public TRaportti
{
public:
    TfrmAlvilmoitus();

    void PrepareReturn(const QString& practitioner, const QString& ytunnus,
                       const TAlvIlmoitus& ilmoitus);

    struct TRivi {
        QString Code, Caption, Amount;
        bool Bold = false;
    };
    std::vector<TRivi> Rows;

private:
    TBandList m_bands;
    TRaporttiBand* m_rows = nullptr;
    int m_practitionerLabel = -1;
    int m_periodLabel = -1;
    QString m_practitioner, m_period;
    size_t m_next = 0;
};
