#pragma once
// All vouchers of one fiscal year in memory, indexed by voucher number: slot 0 is always
// empty, slot n holds voucher n (or nothing for a number missing from the file). Opening
// reads the voucher numbers and the entry file into the record engine's cache; the entries
// are decoded once, at the first walk over them, and a voucher's objects are made when it is
// first asked for, so a year of 100,000 entries does not build 100,000 record objects that
// no page looks at.
#include "tosite.h"

#include <functional>
#include <memory>
#include <vector>

class TTositteet
{
public:
    TTositteet(const QString& dataRoot, int year, const QString& practitioner);
    ~TTositteet();
    TTositteet(const TTositteet&) = delete;
    TTositteet& operator=(const TTositteet&) = delete;

    // Reads every stored voucher into its slot. A gap in the numbering leaves an empty slot
    // and loading goes on past it, so no stored voucher is hidden and a new voucher never
    // takes the number of a stored one.
    void LoadVouchers();
    int NewVoucher(); // appends a voucher object and returns its number
    void DropEmptyLastVoucher();
    TTosite* Voucher(int number) const; // nullptr for an empty or absent slot
    int VoucherCount() const { return static_cast<int>(m_slots.size()) - 1; }
    int LastVoucherNumber() const { return VoucherCount(); }
    int FirstVoucherNumber() const { return 1; }

    // One entry row as Voucher(n)->Entries gives it through GetValue: the date as d.m.yyyy.
    struct TRowValues {
        QString Date, Account, Amount, Description;
    };
    // Every voucher's rows in number order, exactly as Voucher(n)->Entries holds them, but
    // without making objects for the vouchers no page has asked for yet: a list of a whole
    // year reads 100,000 rows and needs none of their objects. `rows` lives for the call.
    // With `first` and `last` only the vouchers numbered first … last (-1: to the end).
    using TVoucherRowsVisitor =
        std::function<void(int number, const std::vector<TRowValues>& rows)>;
    void WalkVoucherRows(const TVoucherRowsVisitor& take, int first = 1, int last = -1) const;

    // The voucher's rows as stored (its object read again), in row order, the date as
    // d.m.yyyy; none for a number the list does not hold.
    std::vector<TVoucherRow> VoucherRows(int number) const;
    // The file holds voucher `number`.
    bool IsStored(int number) const;
    // The date (d.m.yyyy) of the stored voucher's last entry; empty when it has none.
    QString LastEntryDate(int number) const;

    const QString DataRoot;
    const QString Practitioner;
    const int Year;

private:
    TTosite* Materialise(int number) const;

    mutable std::vector<std::unique_ptr<TTosite>> m_slots;
    std::vector<char> m_stored;           // per slot: a voucher of the file, made on first use
    std::unique_ptr<TTosite> m_keyReader; // reads the voucher keys only
};
