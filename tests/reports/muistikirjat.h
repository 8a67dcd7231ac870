/*
 * Implements TKirjalahde over plain containers, so a report test can build books without files.
 * AddGroup, AddAccount, AddYear and AddEntry fill four members, and the overridden readers hand
 * them out. Chart and Entries build a fresh shared object on each call, so a later Add does not
 * change what a caller already holds. Years and entries are keyed by practitioner and year; an
 * unknown key gives no fiscal year and an empty entry list. Asset and inventory rows are always
 * empty.
 */
#pragma once
// Books held in memory: a few accounts and groups, fiscal years and entry rows, handed out
// as the disk or the open books hand them out. A report test builds its books here and
// writes no file.
#include "core/kirjalahde.h"

#include <QMap>
#include <QPair>

#include <algorithm>
#include <set>

class TMuistikirjat : public TKirjalahde
{
public:
    void AddGroup(const QString& key, const QString& name, int kind, const QString& sortKey,
                  bool resultLine = true)
    {
        // Every field goes in as text: the kind becomes its decimal string, and a result line
        // becomes "K", otherwise an empty string.
        m_groups.push_back({key, name, QString::number(kind), sortKey,
                            resultLine ? QStringLiteral("K") : QString()});
    }
    void AddAccount(const QString& number, const QString& group, const QString& name,
                    const QString& percent = QString())
    {
        // The fourth field is always left empty; the percent is passed through as given, empty by
        // default.
        m_accounts.push_back({number, group, name, QString(), percent});
    }
    // Dates as stored (yyyymmdd); amounts as stored (decimal comma).
    void AddYear(const QString& practitioner, int year, const QString& start, const QString& end,
                 const QString& inventory = QString(), const QString& reserves = QString())
    {
        TTilikaudenTiedot fields;
        fields.Start = start;
        fields.End = end;
        // Every year added here carries the lock value "0".
        fields.Lock = QStringLiteral("0");
        fields.Inventory = inventory;
        fields.Reserves = reserves;
        // The months come from the dates as the record hands them out (d.m.yyyy).
        fields.Months = TTilikaudenTiedot::MonthsBetween(TApufunktiot::StoredToDate(start),
                                                         TApufunktiot::StoredToDate(end));
        m_years.insert({practitioner, year}, fields);
    }
    // Rows are kept in key order, as the entry file lists them.
    void AddEntry(const QString& practitioner, int year, int voucher, int row,
                  const QString& account, const QString& date, const QString& amount,
                  const QString& description)
    {
        TVienti entry;
        // Voucher padded to five digits and row to two, so voucher 3 row 2 gives "0000302". With
        // the fixed width, string order equals numeric order for vouchers below 100000 and rows
        // below 100.
        entry.Key = QStringLiteral("%1%2")
                        .arg(voucher, 5, 10, QLatin1Char('0'))
                        .arg(row, 2, 10, QLatin1Char('0'));
        entry.Account = account;
        entry.Date = date;
        entry.Amount = amount;
        entry.Description = description;
        // Read runs on the raw fields before storing. entry.Voucher, which VoucherNumbers reads,
        // is not assigned anywhere else here.
        TVienninLukija().Read(entry);
        TViennit& rows = m_entries[{practitioner, year}];
        rows.push_back(entry);
        // The list is re-sorted after every insert, so entries may be added in any order.
        // std::sort is not stable, so two entries with the same key keep no defined order.
        std::sort(rows.begin(), rows.end(),
                  [](const TVienti& a, const TVienti& b) { return a.Key < b.Key; });
    }

    std::shared_ptr<const TTilikarttaArvot> Chart() const override
    {
        // Built anew on each call from the accounts and groups added so far.
        return std::make_shared<const TTilikarttaArvot>(m_accounts, m_groups);
    }
    std::optional<TTilikaudenTiedot> FiscalYear(const QString& practitioner,
                                                int year) const override
    {
        const auto it = m_years.constFind({practitioner, year});
        // Returns a copy of the stored fields, or nullopt for a practitioner and year never added.
        return it == m_years.cend() ? std::nullopt : std::optional(*it);
    }
    std::shared_ptr<const TViennit> Entries(const QString& practitioner, int year) const override
    {
        // value() yields an empty TViennit for an unknown key, so the result is never null.
        return std::make_shared<const TViennit>(m_entries.value({practitioner, year}));
    }
    std::vector<int> VoucherNumbers(const QString& practitioner, int year) const override
    {
        // The set removes duplicates and sorts: entries of vouchers 1, 1, 2 and 3 give {1, 2, 3}.
        std::set<int> numbers;
        for (const TVienti& entry : m_entries.value({practitioner, year}))
            numbers.insert(entry.Voucher);
        return {numbers.begin(), numbers.end()};
    }
    QList<QStringList> AssetRows(const QString&) const override { return {}; }
    std::vector<TInventaariorivi> InventoryRows(const QString&, int) const override { return {}; }
    QStringList Practitioners() const override
    {
        QStringList names;
        // QMap orders keys by practitioner, then year. Names therefore come out sorted, and the
        // contains check keeps a practitioner with several years to one entry.
        for (const auto& key : m_years.keys())
            if (!names.contains(key.first))
                names.append(key.first);
        return names;
    }

private:
    std::vector<TTiliArvo> m_accounts;
    std::vector<TTiliryhmaArvo> m_groups;
    QMap<QPair<QString, int>, TTilikaudenTiedot> m_years;
    QMap<QPair<QString, int>, TViennit> m_entries;
};
