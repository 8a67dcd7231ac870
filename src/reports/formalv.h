#pragma once
// The monthly VAT statement as a report: the target month's figures, then the settlement
// grid of the year. The export command prints it; it stores nothing.
#include "alvlaskenta.h"
#include "raporttiapu.h"

class TfrmAlv : public TRaportti
{
public:
    TfrmAlv();

    // The statement of month index k of the collected figures.
    void PrepareVatPrint(const TAlvlaskenta& vat, int k);

    struct TRivi {
        QString Caption, Amount;
        bool Bold = false;
    };
    std::vector<TRivi> Statement;
    std::vector<TAlvlaskenta::TRivi> Grid;

private:
    TBandList m_bands;
    TRaporttiBand* m_statement = nullptr;
    TRaporttiBand* m_grid = nullptr;
    int m_practitionerLabel = -1;
    int m_monthLabel = -1;
    QString m_practitioner, m_month;
    size_t m_nextStatement = 0;
    size_t m_nextRow = 0;
};
