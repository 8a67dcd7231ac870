#include "keruuapu.h"

#include "raporttiajo.h"

#include "core/apufunktiot.h"
#include "core/pm3error.h"

namespace
{
const QString kMissingGroupTitle = QStringLiteral("PUUTTUVA TILIRYHMÄ!");
const QString kMissingGroupOrder = QStringLiteral("XXX");
} // namespace

const TTilinTiedot& TTilit::Of(const QString& account)
{
    auto it = m_known.constFind(account);
    if (it == m_known.cend())
        it = m_known.insert(account, Read(account));
    return *it;
}

TTilinTiedot TTilit::Read(const QString& account)
{
    TTilinTiedot info;
    info.Kind = m_chart.AccountKind(account);
    if (info.Kind != -1) {
        info.Title = m_chart.GetValue(QStringLiteral("nimi"));
        bool ok = false;
        info.Group = m_chart.GetValue(QStringLiteral("ryhma")).trimmed().toInt(&ok);
        if (!ok)
            info.Group = -1;
    }
    if (info.Kind != -1 || m_chart.HasRecord(account)) {
        // AccountKind left the account as the chart's current record.
        const QString group = m_chart.GetValue(QStringLiteral("ryhma"));
        info.GroupTitle = m_chart.Groups.GroupName(group);
        info.GroupOrder = m_chart.Groups.GroupSortKey(group);
    } else {
        // A missing account must not take the group of the account read before it.
        info.GroupTitle = kMissingGroupTitle;
        info.GroupOrder = kMissingGroupOrder;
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

int ToInteger(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        ThrowConversionError(text);
    return value;
}

EVirheellinenTosite::EVirheellinenTosite(int voucher)
    : EPelmaroError(TRaporttiajo::InvalidVoucherMessage(voucher)), Voucher(voucher)
{
}

Extended ReadAmount(const QString& amount, int voucher)
{
    bool error = false;
    Extended value = 0;
    try {
        value = TApufunktiot::ParseNumber(amount, error);
    } catch (const EPelmaroError&) {
        error = true; // digits beyond the 64-bit range
    }
    if (error && !amount.trimmed().isEmpty())
        throw EVirheellinenTosite(voucher);
    return error ? 0 : value;
}

bool ReadableEntry(const QString& storedDate, const QString& amount)
{
    QString day;
    TApufunktiot::DateToStored(TApufunktiot::StoredToDate(storedDate), day);
    if (day.isEmpty())
        return false;
    try {
        ReadAmount(amount, 0);
    } catch (const EVirheellinenTosite&) {
        return false;
    }
    return true;
}
