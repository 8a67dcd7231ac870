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
    m_rowAccount = m_account;
}

bool TMatriisisummat::Add(const TTaprec& entry)
{
    bool rowDone = false;
    if (!m_started) {
        m_started = true;
        m_account = entry.Account;
        m_month = entry.YearMonth;
    } else if (entry.Account != m_account) {
        StoreRow();
        rowDone = true;
        m_account = entry.Account;
        m_month = entry.YearMonth;
    } else if (entry.YearMonth != m_month) {
        StoreMonth();
        m_month = entry.YearMonth;
    }
    m_monthSum += entry.Amount;
    m_rowTotal += entry.Amount;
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
