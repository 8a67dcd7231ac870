#include "tilikarttalogiikka.h"

#include "core/apufunktiot.h"
#include "core/tapahtuma.h"
#include "core/tilikartta.h"
#include "core/tiliryhma.h"
#include "core/tosite.h"
#include "core/tositteet.h"

QList<TRyhmavalinta> TTilikarttaLogiikka::OfferedGroups(TTiliryhma& groups)
{
    QList<TRyhmavalinta> offered;
    groups.LoadNumericKeys();
    const QStringList keys = groups.Keys;
    for (const QString& key : keys) {
        if (!groups.ReadRecord(key))
            continue;
        bool isKind = false;
        const int kind = groups.GetValue(QStringLiteral("laji")).trimmed().toInt(&isKind);
        const QString name = groups.GetValue(QStringLiteral("nimi")).trimmed();
        if (isKind && kind >= 0 && kind <= 89 && !name.isEmpty())
            offered.append({key.trimmed().toInt(), name});
    }
    groups.LoadKeys();
    return offered;
}

const QString TTilikarttaLogiikka::LeadingZeroMessage =
    QStringLiteral("Tilinumero ei voi alkaa nollalla.");
const QString TTilikarttaLogiikka::GroupKeptMessage =
    QStringLiteral("Tilin ryhmää ei voi valita luettelosta. Tallennus säilyttää tilin ryhmän, "
                   "ellei toista ryhmää valita.");

bool TTilikarttaLogiikka::HasLeadingZero(const QString& number)
{
    const QString key = number.trimmed();
    return key.size() > 1 && key.front() == QLatin1Char('0');
}

bool TTilikarttaLogiikka::IsAccount(TTilikartta& chart, const QString& number)
{
    const QString key = number.trimmed();
    return !key.isEmpty() && chart.HasRecord(key);
}

TTilinappaimet TTilikarttaLogiikka::Buttons(TTilikartta& chart, const QString& number,
                                            const QString& name)
{
    const QString key = number.trimmed();
    if (!TApufunktiot::IsDigits(key) || key.isEmpty())
        return {};
    if (HasLeadingZero(key))
        return {false, IsAccount(chart, key), false};
    if (IsAccount(chart, key))
        return {false, true, true};
    return {!name.trimmed().isEmpty(), false, false};
}

int TTilikarttaLogiikka::CountEntries(const TTositteet& vouchers, int account,
                                      const std::function<void(int, int)>& step)
{
    int count = 0;
    const int total = vouchers.VoucherCount();
    for (int number = 1; number <= total; ++number) {
        if (const TTosite* voucher = vouchers.Voucher(number))
            for (const auto& entry : voucher->Entries) {
                bool ok = false;
                const int used = entry->GetValue(QStringLiteral("tili")).trimmed().toInt(&ok);
                if (ok && used == account)
                    ++count;
            }
        if (step)
            step(number, total);
    }
    return count;
}

QString TTilikarttaLogiikka::UsedMessage(int count)
{
    return QStringLiteral("Poistettavaan tiliin kohdistuu tilikaudella %1 %2")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("vienti!") : QStringLiteral("vientiä!"));
}
