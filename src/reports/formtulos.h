#pragma once
// The income statement ("TULOSLASKELMA"): one band per statement group in the groups'
// order, each printed by its kind, with an inner column for group amounts and an outer one
// for totals, each with its minus-mark column.
#include "raporttiapu.h"
#include "tuloslaskelma.h"

#include <QString>
#include <QStringList>
#include <memory>

class TKirjalahde;
class TTilikarttaArvot;

class TfrmTulos : public TRaportti
{
public:
    TfrmTulos();
    ~TfrmTulos() override;

    bool Preview = true;
    TReportProgress Progress;          // empty: no progress
    TKorvauskysymys AskReplace;        // before reserves typed by hand are replaced
    TVaraustenTallennus StoreReserves; // empty: the export reads the books only

    // The books must outlive the statement's build.
    void PrepareStatement(const TKirjalahde& books, const QString& heading, int fiscalYear);
    // 0, or the number of an invalid voucher of FailingCompany(); then nothing is printed.
    int BuildStatement(const QStringList& companies);
    bool LoadCompanyYears(const QString& company);
    void AddStatementLine(const QString& groupKey, Extended groupSum);
    void ShowStatement();

    const TTuloslaskelma& Sums() const { return m_sums; }
    QString FailingCompany() const { return m_sums.FailingCompany; }
    QString HeadingText() const;
    QString PeriodText() const;

private:
    TRaporttiBand& Line();
    void Name(TRaporttiBand& band, const QString& name, qreal left,
              TKirjaintyyli style = TKirjaintyyli::Normal);
    void Amount(TRaporttiBand& band, Extended value, bool outer,
                TKirjaintyyli style = TKirjaintyyli::Normal);
    void Mark(TRaporttiBand& band, bool outer, TKirjaintyyli style = TKirjaintyyli::Normal);
    void SubtractedAmount(TRaporttiBand& band, Extended value, bool outer,
                          TKirjaintyyli style = TKirjaintyyli::Normal);
    void TextLine(const QString& text, TLabelFont font, qreal left);

    TTuloslaskelma m_sums;
    std::shared_ptr<const TTilikarttaArvot> m_chart;
    TBandList m_bands;
    int m_lblHeading = -1, m_lblPeriod = -1;
};
