/*
 * Collects entry rows into buckets keyed by month and account, in the chosen order, while checking
 * each row as TTapahtumat does. Order gives the bucket order, or nothing when some month could not
 * serve as a numeric key.
 */
#include "kuukausilokerot.h"

#include "tapahtumat.h"

TKuukausilokerot::TKuukausilokerot(std::shared_ptr<const TTilikarttaArvot> chart, TJarjestys order,
                                   int channel, const TReportProgress& progress)
    : m_accounts(std::move(chart)),
      m_dates(QString::number(0) + QString::number(TTapahtumat::AllMonths)), m_order(order),
      m_channel(channel), m_progress(progress)
{
}

void TKuukausilokerot::Counted(int rows)
{
    if (m_progress)
        m_progress(m_channel, rows, QString());
}

TKuukausilokerot::TRivi TKuukausilokerot::Take(const TVienti& row)
{
    if (m_progress)
        m_progress(m_channel, 0, QString());
    m_viestit.Step();
    // The checks of TTapahtumat, in its order.
    const TPaivat::TPaiva& date = m_dates.Of(row.Date);
    if (date.Day.isEmpty())
        throw EVirheellinenTosite(row.Voucher);
    // The braced members are evaluated left to right, so an unreadable account number is found
    // before an invalid amount.
    const TRivi taken{date, ToInteger(date.YearMonth), AccountNumberOf(row),
                      m_accounts.Of(row.Account).Kind, AmountOf(row)};
    // The month as a number names its bucket only while it is written in six digits.
    m_plainMonths = m_plainMonths && date.YearMonth.size() == 6 && taken.YearMonth >= 0;
    const auto account = [&] {
        auto number = m_padded.constFind(taken.Account);
        if (number == m_padded.cend())
            number = m_padded.insert(taken.Account,
                                     TApufunktiot::PadNumber(QString::number(taken.Account), 6));
        return *number;
    };
    // Each half of the key takes 32 bits: with MonthAndAccount, month 202403 and account 1910 give
    // (202403 << 32) | 1910, which puts the month in the high half.
    const quint64 month = quint32(taken.YearMonth);
    const quint64 number = quint32(taken.Account);
    if (m_order == TJarjestys::MonthAndAccount)
        m_buckets.Add((month << 32) | number, [&] { return date.YearMonth + account(); });
    else
        m_buckets.Add((number << 32) | month, [&] { return account() + date.YearMonth; });
    return taken;
}

std::optional<std::vector<int>> TKuukausilokerot::Order()
{
    return m_plainMonths ? m_buckets.Order() : std::nullopt;
}
