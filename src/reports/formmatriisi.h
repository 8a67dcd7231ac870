#pragma once
// The account matrix ("TILIMATRIISI", A4 landscape): one line per account with entries in
// the fiscal year, its sum for each of the year's first thirteen months under that month's
// column and its total at the right. One loop band per line, its labels fixed at creation.
#include "matriisisummat.h"
#include "raportinedistyminen.h"
#include "raporttiapu.h"

#include <QColor>
#include <QString>
#include <memory>
#include <vector>

class TKirjalahde;
class TTilikarttaArvot;

class TfrmMatriisi : public TRaportti
{
public:
    static constexpr int ReportCode = 104; // reports page and export command
    static const QColor LightGrey;

    explicit TfrmMatriisi(TReportProgress progress = {}, bool preview = true);
    ~TfrmMatriisi() override;

    const TReportProgress Progress;
    const bool Preview;

    // The books must outlive the matrix's build.
    void PrepareMatrix(const TKirjalahde& books, const QString& practitioner, int fiscalYear);
    // Throws the collection's errors (EVirheellinenTosite for an entry it cannot read); the
    // lines built so far stay unshown.
    void BuildMatrix();
    // The point size of the run's amounts: 8, or less where an amount would not fit its
    // column with a space beside it.
    int AmountFontSize() const;
    int MonthColumn(int yearMonth) const { return m_sums.MonthColumn(yearMonth); }
    // Prints CellSums as the account's line and clears them.
    void AddMatrixRow(int account);
    void AddBlankBand();
    void ShowMatrix();

    TMatriisisummat::TSummat& CellSums() { return m_sums.CellSums; }
    // Header texts, for tests.
    QString PeriodText() const;
    QString MonthTitle(int column) const;

private:
    void Step();
    void FitAmounts();

    struct TSumma {
        TRaporttiLabel* Label; // owned by its row's band
        int Column;            // 0..12 months, 13 the total
    };
    const TRaporttiLabel& HeaderLabel(int index) const;

    const TKirjalahde* m_books = nullptr;
    QString m_practitioner;
    int m_fiscalYear = 0;
    std::shared_ptr<const TTilikarttaArvot> m_chart;
    TMatriisisummat m_sums;
    bool m_greyRow = false;
    TViestivali m_messages;
    TBandList m_bands;
    std::vector<TSumma> m_amounts; // the printed amounts of every row
    int m_lblPractitioner = -1, m_lblPeriod = -1;
    int m_lblMonths[TMatriisisummat::MonthColumns] = {};
    int m_csvMonth[TMatriisisummat::MonthColumns] = {}; // the CSV column of each month; -1 none
};
