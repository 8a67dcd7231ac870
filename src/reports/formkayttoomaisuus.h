#pragma once
// The fixed asset register print ("KÄYTTÖOMAISUUS"): one line per acquisition, no total.
#include "formlista.h"

#include <QList>
#include <QStringList>
#include <vector>

struct RiviRecKO {
    QString Date;
    QString Voucher;
    QString Description;
    QString Value;
};

class TfrmKayttoomaisuus : public TListalomake
{
public:
    TfrmKayttoomaisuus();

    void PrepareAssetPrint(const TKirjalahde& books, const QString& practitioner, int fiscalYear);
    void AddAssetRow(const QString& date, const QString& voucher, const QString& description,
                     const QString& value);
    // The register grid's rows as shown (date, voucher, description, value, id): those with
    // a date; the id is not printed.
    void AddAssetGrid(const QList<QStringList>& rows);
    void ShowAssetPrint(bool preview);

    const std::vector<RiviRecKO>& Rows() const { return m_rows; }

private:
    void FillAssetLine(TRaporttiBand& band, bool& print);

    std::vector<RiviRecKO> m_rows;
    size_t m_next = 0;
    TRaporttiBand* m_band = nullptr;
};
