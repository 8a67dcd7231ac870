#pragma once
// The account group report ("TILIRYHMÄRAPORTTI"): the sum of each account of one group over
// the whole fiscal year, and the group's total.
#include "formlista.h"
#include "raportinedistyminen.h"

#include "core/apufunktiot.h"

#include <memory>

class TKirjalahde;
class TTilikarttaArvot;

class TfrmTiliryhma : public TListalomake
{
public:
    explicit TfrmTiliryhma(TReportProgress progress = {}, bool preview = true);
    ~TfrmTiliryhma() override;

    bool Preview;

    // The books must outlive the report's build.
    void PrepareGroupReport(const TKirjalahde& books, const QString& practitioner, int fiscalYear);
    // Throws EPelmaroError when the entries cannot be collected.
    void BuildGroupReport(int group);
    void AddGroupAccountLine(int account, const QString& name, Extended sum);
    void AddGroupTotal(Extended total);
    void ShowGroupReport();

    QString GroupNumberText() const { return HeaderText(m_groupNumber); }
    QString GroupNameText() const { return HeaderText(m_groupName); }

private:
    TReportProgress m_progress;
    const TKirjalahde* m_books = nullptr;
    QString m_practitioner;
    int m_fiscalYear = 0;
    std::shared_ptr<const TTilikarttaArvot> m_chart;
    int m_groupNumber = -1, m_groupName = -1;
};
