#pragma once
// The inventory print ("VAIHTO-OMAISUUS"): the counted articles with their values and a
// bold total row.
#include "formlista.h"

#include "core/apufunktiot.h"
#include "core/kirjanpitoarvot.h"

#include <QList>
#include <QStringList>
#include <vector>

struct RiviRecVO {
    QString Article;
    QString Value;
    bool Total = false;
};

class TfrmVaihtoomaisuus : public TListalomake
{
public:
    TfrmVaihtoomaisuus();

    void PrepareInventoryPrint(const TKirjalahde& books, const QString& practitioner,
                               int fiscalYear);
    // Adds the value to the sum; a value that is not a number adds nothing.
    void AddInventoryRow(const QString& article, const QString& value);
    // "Yhteensä" with the sum of the rows added so far.
    void AddInventoryTotal();
    // The inventory grid's rows (article, value) as typed: the rows whose article and value
    // are both given, then the total row.
    void AddInventoryGrid(const QList<QStringList>& rows);
    // The stored list (TVaihtoomaisuus::LoadRows), then the total row.
    void AddInventoryRows(const std::vector<TInventaariorivi>& rows);
    void ShowInventoryPrint(bool preview);

    const std::vector<RiviRecVO>& Rows() const { return m_rows; }
    Extended Sum() const { return m_sum; }

private:
    void FillInventoryLine(TRaporttiBand& band, bool& print);

    std::vector<RiviRecVO> m_rows;
    Extended m_sum = 0;
    size_t m_next = 0;
    TRaporttiBand* m_band = nullptr;
};
