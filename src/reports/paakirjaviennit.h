#pragma once
// The entries of a fiscal year in the general ledger's order, holding what its lines need:
// by month, then account, each account's entries as stored. One walk over the year's rows
// puts each entry into the bucket of its month and account; the buckets are put in order,
// not the entries. The order and the stops are exactly those of TTapahtumat
// ByMonthAndAccount, without a key per entry or a sort of them all.
#include "raportinedistyminen.h"

#include "core/apufunktiot.h"

#include <QString>

#include <functional>
#include <vector>

class TKirjalahde;

class TPaakirjaviennit
{
public:
    struct TVienti {
        Extended Amount = 0;
        int Voucher = 0;
        int Account = 0;
        int Kind = -1;     // -1: account or group missing
        int YearMonth = 0; // yyyymm
        QString Date;      // d.m.yyyy
        QString Description;
        QString AmountText; // as stored
    };

    // Every entry of the year. Throws as TTapahtumat does: an entry whose date or amount
    // cannot be read stops it on its voucher; an account or a group kind that is not an
    // integer with the conversion error. Progress on channel 0 as TTapahtumat: the count
    // first, then one step per entry. `read` runs once the rows are read.
    TPaakirjaviennit(const TKirjalahde& books, const QString& practitioner, int fiscalYear,
                     const TReportProgress& progress, const std::function<void()>& read);

    std::vector<TVienti> EntryList;
};

// The rows of the general ledger as its entries in order call for them, for the whole
// period or a month: a month opens with its break, each account with its heading and closes
// with its month's total; a blank line parts the accounts. The sink gets MonthBreak(year,
// month), Heading(account), Line(entry), Total(sum) and Blank() in print order, an entry at
// a time, so rows can be made as they print.
class TPaakirjanKulku
{
public:
    // openMonth: yyyymm of a month whose break is printed already, or 0.
    explicit TPaakirjanKulku(int openMonth = 0) : m_lastMonth(openMonth) {}
    // The entry's YearMonth, Account and Amount call for the rows; the sink's Line may take
    // its texts.
    template <typename Entry, typename Sink> void Take(Entry& entry, Sink& sink)
    {
        if (entry.YearMonth != m_lastMonth) {
            if (m_hasAccount) {
                sink.Total(m_sum);
                m_sum = 0;
                m_current = entry.Account; // headed below, not again as a new account
            }
            sink.MonthBreak(entry.YearMonth / 100, entry.YearMonth % 100);
            if (m_lastMonth != 0)
                sink.Heading(entry.Account);
            m_lastMonth = entry.YearMonth;
        }
        if (!m_hasAccount || entry.Account != m_current) {
            if (m_hasAccount) {
                sink.Total(m_sum);
                m_sum = 0;
                sink.Blank();
            }
            sink.Heading(entry.Account);
            m_current = entry.Account;
            m_hasAccount = true;
            ++m_headings;
        }
        m_sum += entry.Amount; // the stored amount as read when collected
        sink.Line(entry);
    }
    // The last account's total, or a blank line when the period had no entry.
    template <typename Sink> void End(Sink& sink)
    {
        if (m_headings == 0)
            sink.Blank();
        else
            sink.Total(m_sum);
    }

private:
    bool m_hasAccount = false;
    int m_current = 0;
    int m_lastMonth;
    int m_headings = 0;
    Extended m_sum = 0;
};
