#pragma once
// Where reports and pages take the books' values from. The open books answer from what they
// hold for the open year and read other years as the disk has them; the export command
// reads the disk; a test can answer from books made in memory. Values are shared and never
// change once handed out: a change of the books hands out new ones.
#include "core/kirjanpitoarvot.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class TKirjalahde
{
public:
    virtual ~TKirjalahde() = default;

    virtual std::shared_ptr<const TTilikarttaArvot> Chart() const = 0;
    // The fiscal year's record; nothing when the year has none.
    virtual std::optional<TTilikaudenTiedot> FiscalYear(const QString& practitioner,
                                                        int year) const = 0;
    // The year's entry rows in key order (none for a year without entries).
    virtual std::shared_ptr<const TViennit> Entries(const QString& practitioner,
                                                    int year) const = 0;
    // The same rows without their descriptions, for reports that only add amounts up: the
    // disk then reads no description at all. A source that holds the rows gives them whole.
    virtual std::shared_ptr<const TViennit> EntryAmounts(const QString& practitioner,
                                                         int year) const
    {
        return Entries(practitioner, year);
    }
    // Each row of EntryAmounts in turn, for a report that keeps none of them: the disk then
    // holds one row at a time. `counted` learns first how many rows there are at the most.
    using TVienninKasittely = std::function<void(const TVienti&)>;
    virtual void WalkEntryAmounts(const QString& practitioner, int year,
                                  const std::function<void(int)>& counted,
                                  const TVienninKasittely& take) const
    {
        const std::shared_ptr<const TViennit> rows = EntryAmounts(practitioner, year);
        counted(int(rows->size()));
        for (const TVienti& row : *rows)
            take(row);
    }
    // Each row of Entries in turn, descriptions included, for a report that keeps only part
    // of each: the disk then holds one row at a time. `counted` as for WalkEntryAmounts.
    virtual void WalkEntries(const QString& practitioner, int year,
                             const std::function<void(int)>& counted,
                             const TVienninKasittely& take) const
    {
        const std::shared_ptr<const TViennit> rows = Entries(practitioner, year);
        counted(int(rows->size()));
        for (const TVienti& row : *rows)
            take(row);
    }
    // Voucher numbers of the year as stored, rising.
    virtual std::vector<int> VoucherNumbers(const QString& practitioner, int year) const = 0;
    // The fixed asset register's list rows (date, voucher, description, value, key).
    virtual QList<QStringList> AssetRows(const QString& practitioner) const = 0;
    // The inventory rows of the year as the inventory page lists them.
    virtual std::vector<TInventaariorivi> InventoryRows(const QString& practitioner,
                                                        int year) const = 0;
    // Practitioners with books, in the order the program lists them.
    virtual QStringList Practitioners() const = 0;
    // How many receipts each voucher of the year keeps (vouchers without any left out).
    virtual std::map<int, int> ReceiptCounts(const QString& practitioner, int year) const
    {
        Q_UNUSED(practitioner);
        Q_UNUSED(year);
        return {};
    }
};
