/*
 * Folds a stream of entries, in account-then-month order, into one matrix row at a time. Add keeps
 * a running month sum and row total. StoreMonth posts the month sum to its column when the month
 * changes. StoreRow posts the last month and the total when the account changes or Finish is
 * called.
 */
#include "matriisisummat.h"

void TMatriisisummat::Prepare(const QStringList& months)
{
    m_keys.fill(0);
    for (int i = 0; i < MonthColumns && i < months.size(); ++i)
        m_keys[size_t(i)] = months[i].trimmed().toInt();
    CellSums.fill(0);
    m_started = false;
    m_account = m_month = m_rowAccount = 0;
    m_monthSum = m_rowTotal = 0;
}

int TMatriisisummat::MonthColumn(int yearMonth) const
{
    if (yearMonth == 0)
        return -1;
    for (int i = 0; i < MonthColumns; ++i)
        if (m_keys[size_t(i)] == yearMonth)
            return i;
    return -1;
}

void TMatriisisummat::StoreMonth()
{
    const int column = MonthColumn(m_month);
    if (column >= 0)
        CellSums[size_t(column)] += m_monthSum;
    m_monthSum = 0;
}

void TMatriisisummat::StoreRow()
{
    StoreMonth();
    CellSums[TotalPosition] = m_rowTotal;
    m_rowTotal = 0;
    // StoreRow runs before Add replaces m_account, so this names the row just stored.
    m_rowAccount = m_account;
}

bool TMatriisisummat::Add(const TTaprec& entry)
{
    return Add(entry.Account, entry.YearMonth, entry.Amount);
}

bool TMatriisisummat::Add(int account, int yearMonth, Extended amount)
{
    bool rowDone = false;
    if (!m_started) {
        m_started = true;
        m_account = account;
        m_month = yearMonth;
    } else if (account != m_account) {
        // Example: account 4000 has 10 in 202401 and 5 in 202402, then an entry of account 5000
        // comes. The 10 was posted at the month change; now 5 goes to 202402's column, 15 to the
        // total, RowAccount becomes 4000, and Add returns true.
        StoreRow();
        rowDone = true;
        m_account = account;
        m_month = yearMonth;
    } else if (yearMonth != m_month) {
        StoreMonth();
        m_month = yearMonth;
    }
    m_monthSum += amount;
    m_rowTotal += amount;
    return rowDone;
}

bool TMatriisisummat::Finish()
{
    if (!m_started)
        return false;
    StoreRow();
    m_started = false;
    return true;
}
