#pragma once
// The account entries print ("TILIN n VIENNIT"): the account view's rows as they stand in
// its grid, month headings, month totals and the grand total each in their own layout.
#include "formlista.h"

#include <QList>
#include <QStringList>
#include <vector>

struct RiviRec {
    QString FirstColumn; // date, month name, "yhteensä" or "YHTEENSÄ"
    QString Voucher;
    QString Amount;
    QString Description;
    QString Marker; // "K" month heading, "Y" month total, "T" grand total, empty otherwise
};

class TfrmTilinakyma : public TListalomake
{
public:
    TfrmTilinakyma();

    void PrepareAccountPrint(const TKirjalahde& books, const QString& practitioner,
                             const QString& accountName, const QString& accountNumber,
                             int fiscalYear);
    void AddAccountViewRow(const QString& firstColumn, const QString& voucher,
                           const QString& amount, const QString& description,
                           const QString& marker);
    // The view's grid rows below its header, cells as shown (columns 0..5): the drawing
    // marks "#" and "$" of columns 0 and 2 are dropped, column 3 is not printed.
    void AddAccountViewGrid(const QList<QStringList>& rows);
    // From the first row, to the preview window (preview) or the printer.
    void ShowAccountPrint(bool preview);

    QString AccountNameText() const { return HeaderText(m_accountName); }
    const std::vector<RiviRec>& Rows() const { return m_rows; }

private:
    void FillAccountLine(TRaporttiBand& band, bool& print);

    std::vector<RiviRec> m_rows;
    size_t m_next = 0;
    TRaporttiBand* m_band = nullptr;
    int m_accountName = -1;
};
