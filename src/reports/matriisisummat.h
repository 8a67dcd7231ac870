#pragma once
// The sums of the account matrix: one row per account, its amount in each month of the
// fiscal year and its total. Fed the entries in account-then-month order; each
// finished row waits in CellSums until the form has printed it.
#include "taprec.h"

#include <QStringList>
#include <array>

class TMatriisisummat
{
public:
    static constexpr int MonthColumns = 13;
    static constexpr int TotalPosition = 13;
    using TSummat = std::array<Extended, MonthColumns + 1>;

    // Keys the columns by the first thirteen months ("yyyymm") of the year; the rest of
    // the year goes into the totals only. Clears the sums.
    void Prepare(const QStringList& months);

    // Column 0..12 keyed by the month (yyyymm), or -1.
    int MonthColumn(int yearMonth) const;
    // yyyymm of the column, or 0 for a column beyond the year's months.
    int MonthKey(int column) const { return m_keys.at(size_t(column)); }

    // Takes the next entry. True when it starts a new account: the previous account's row
    // is then complete in CellSums and RowAccount, to be printed before the next Add.
    bool Add(const TTaprec& entry);
    bool Add(int account, int yearMonth, Extended amount);
    // Completes the last account's row; false when no entry came at all.
    bool Finish();

    int RowAccount() const { return m_rowAccount; }
    // Months 0..12, then the row total. The printer clears each position it has written.
    TSummat CellSums{};

private:
    void StoreMonth();
    void StoreRow();

    std::array<int, MonthColumns> m_keys{};
    bool m_started = false;
    int m_account = 0;
    int m_month = 0;
    int m_rowAccount = 0;
    Extended m_monthSum = 0;
    Extended m_rowTotal = 0;
};
