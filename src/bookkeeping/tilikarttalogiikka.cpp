/*
 * Decides which chart-page buttons a typed account number allows, counts the open year's entries
 * booked to an account, and holds the page's fixed messages. The page calls Buttons on every edit
 * of the number or name. It calls CountEntries before asking to delete an account, and UsedMessage
 * turns that count into the dialog's status line. Every check trims the number first.
 */
#include "tilikarttalogiikka.h"

#include "core/apufunktiot.h"
#include "core/kirjanpitoarvot.h"
#include "core/tositteet.h"

const QString TTilikarttaLogiikka::LeadingZeroMessage =
    QStringLiteral("Tilinumero ei voi alkaa nollalla.");
const QString TTilikarttaLogiikka::GroupKeptMessage =
    QStringLiteral("Tilin ryhmää ei voi valita luettelosta. Tallennus säilyttää tilin ryhmän, "
                   "ellei toista ryhmää valita.");

bool TTilikarttaLogiikka::HasLeadingZero(const QString& number)
{
    const QString key = number.trimmed();
    // A lone "0" passes, so only numbers of two or more digits starting with zero are caught:
    // "0400" is caught, "0" is not.
    return key.size() > 1 && key.front() == QLatin1Char('0');
}

bool TTilikarttaLogiikka::IsAccount(const TTilikarttaArvot& chart, const QString& number)
{
    const QString key = number.trimmed();
    return !key.isEmpty() && chart.Account(key) != nullptr;
}

TTilinappaimet TTilikarttaLogiikka::Buttons(const TTilikarttaArvot& chart, const QString& number,
                                            const QString& name)
{
    const QString key = number.trimmed();
    // Empty or non-digit input such as "4a0" allows no button.
    if (!TApufunktiot::IsDigits(key) || key.isEmpty())
        return {};
    if (HasLeadingZero(key))
        return {false, IsAccount(chart, key), false};
    if (IsAccount(chart, key))
        return {false, true, true};
    // A new number allows only adding, and only once the trimmed name is non-empty.
    return {!name.trimmed().isEmpty(), false, false};
}

int TTilikarttaLogiikka::CountEntries(const TTositteet& vouchers, int account,
                                      const std::function<void(int, int)>& step)
{
    int count = 0;
    const int total = vouchers.VoucherCount();
    vouchers.WalkVoucherRows(
        [&](int number, const std::vector<TTositteet::TRowValues>& rows) {
            for (const TTositteet::TRowValues& row : rows) {
                bool ok = false;
                // Account texts are compared as integers, so a stored " 0400" counts for account
                // 400; text that is not a number never counts.
                const int used = row.Account.trimmed().toInt(&ok);
                if (ok && used == account)
                    ++count;
            }
            if (step)
                step(number, total);
        },
        1, total);
    return count;
}

QString TTilikarttaLogiikka::UsedMessage(int count)
{
    return QStringLiteral("Poistettavaan tiliin kohdistuu tilikaudella %1 %2")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("vienti!") : QStringLiteral("vientiä!"));
}
