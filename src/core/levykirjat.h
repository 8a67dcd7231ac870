#pragma once
// The books' values as the disk holds them, read when asked: the export command's books,
// and the open books' source for every year but the open one.
#include "core/kirjalahde.h"

class TLevykirjat : public TKirjalahde
{
public:
    // dataRoot: the folder pm3data, with or without the closing "/".
    explicit TLevykirjat(const QString& dataRoot);

    std::shared_ptr<const TTilikarttaArvot> Chart() const override;
    std::optional<TTilikaudenTiedot> FiscalYear(const QString& practitioner,
                                                int year) const override;
    std::shared_ptr<const TViennit> Entries(const QString& practitioner, int year) const override;
    std::shared_ptr<const TViennit> EntryAmounts(const QString& practitioner,
                                                 int year) const override;
    void WalkEntryAmounts(const QString& practitioner, int year,
                          const std::function<void(int)>& counted,
                          const TVienninKasittely& take) const override;
    void WalkEntries(const QString& practitioner, int year, const std::function<void(int)>& counted,
                     const TVienninKasittely& take) const override;
    std::vector<int> VoucherNumbers(const QString& practitioner, int year) const override;
    QList<QStringList> AssetRows(const QString& practitioner) const override;
    std::vector<TInventaariorivi> InventoryRows(const QString& practitioner,
                                                int year) const override;
    QStringList Practitioners() const override;
    std::map<int, int> ReceiptCounts(const QString& practitioner, int year) const override;

    // The readers themselves, for the open books.
    static std::shared_ptr<const TTilikarttaArvot> ReadChart(const QString& dataRoot);
    static std::optional<TTilikaudenTiedot> ReadFiscalYear(const QString& dataRoot,
                                                           const QString& practitioner, int year);
    // shared: the rows share their texts with the file's decoded records (the open books,
    // whose voucher list decodes them anyway); else each text is read for the rows alone.
    static std::shared_ptr<TViennit> ReadEntries(const QString& dataRoot,
                                                 const QString& practitioner, int year,
                                                 bool shared = true, bool descriptions = true);
    // Only the rows of one voucher, for patching a year's rows after a save.
    static TViennit ReadVoucherEntries(const QString& dataRoot, const QString& practitioner,
                                       int year, int voucher);
    // The rows whose TVienti::Voucher is `voucher`, as ReadEntries gives them: every key
    // read as a row does, without reading the other rows.
    static TViennit ReadEntriesOfVoucher(const QString& dataRoot, const QString& practitioner,
                                         int year, int voucher);

private:
    void WalkYear(const QString& practitioner, int year, const std::function<void(int)>& counted,
                  const TVienninKasittely& take, bool descriptions) const;

    QString m_dataRoot;
    // Read at the first asking: one report asks for it several times.
    mutable std::shared_ptr<const TTilikarttaArvot> m_chart;
};
