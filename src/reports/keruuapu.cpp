#include "keruuapu.h"

#include "raporttiajo.h"

#include "core/apufunktiot.h"
#include "core/pm3error.h"

const TTilinTiedot& TTilit::Of(const QString& account)
{
    // Fibonacci hashing of the address: allocations lie a few dozen bytes apart.
    const auto buffer = quint64(reinterpret_cast<quintptr>(account.constData()));
    TMuistettu& slot = m_byBuffer[size_t((buffer * 0x9E3779B97F4A7C15ull) >> 58)];
    if (slot.Info && slot.Text.constData() == account.constData() &&
        slot.Text.size() == account.size())
        return *slot.Info;
    auto it = m_known.constFind(account);
    if (it == m_known.cend()) {
        m_infos.push_back(Read(account));
        it = m_known.insert(account, &m_infos.back());
    }
    // Only a text that owns its buffer keeps it alive; raw data belongs to someone else.
    if (account.data_ptr().isMutable()) {
        slot.Text = account;
        slot.Info = *it;
    }
    return **it;
}

TTilinTiedot TTilit::Read(const QString& account)
{
    TTilinTiedot info;
    const TTiliArvo* chartAccount = m_chart->Account(account);
    const TTiliryhmaArvo* group = chartAccount ? m_chart->Group(chartAccount->Group) : nullptr;
    if (group) {
        info.Kind = group->Kind();
        info.Title = chartAccount->Name;
        bool ok = false;
        info.Group = chartAccount->Group.trimmed().toInt(&ok);
        if (!ok)
            info.Group = -1;
    }
    if (chartAccount) {
        // An account whose group is missing keeps no title of its own but shows the group
        // as missing.
        info.GroupTitle = m_chart->GroupName(chartAccount->Group);
        info.GroupOrder = m_chart->GroupSortKey(chartAccount->Group);
    } else {
        info.GroupTitle = TTilikarttaArvot::MissingGroupName;
        info.GroupOrder = TTilikarttaArvot::MissingGroupSortKey;
    }
    return info;
}

const TPaivat::TPaiva& TPaivat::Of(const QString& stored)
{
    if (m_valid && stored == m_stored)
        return m_last;
    // A copy of its own: the caller's text may be a buffer written again for the next entry.
    m_stored = QString(stored.constData(), stored.size());
    m_last.Date = TApufunktiot::StoredToDate(stored);
    m_last.Day.clear();
    TApufunktiot::DateToStored(m_last.Date, m_last.Day);
    m_last.YearMonth = m_last.Day.left(6);
    m_last.InMonth = TApufunktiot::DateInMonth(m_last.Date, m_wantedMonth) == 0;
    m_valid = true;
    return m_last;
}

EVirheellinenTosite::EVirheellinenTosite(int voucher)
    : EPelmaroError(TRaporttiajo::InvalidVoucherMessage(voucher)), Voucher(voucher)
{
}

Extended AmountOf(const TVienti& entry)
{
    if (!entry.ValueValid)
        throw EVirheellinenTosite(entry.Voucher);
    return entry.Value;
}

int AccountNumberOf(const TVienti& entry)
{
    return entry.AccountValid ? entry.AccountNumber : ToInteger(entry.Account);
}

bool ReadableEntry(const TVienti& entry)
{
    return entry.Day != 0 && entry.ValueValid;
}
