/*
 * Looks up accounts in the data root's chart of accounts. Through Groups it also looks up the
 * group named by each account's `ryhma` field, so an account's kind and group name come from the
 * group record, not the account record.
 */
#include "tilikartta.h"

#include "apufunktiot.h"
#include "ledgerpaths.h"
#include "pm3error.h"

TTilikartta::TTilikartta(const QString& dataRoot)
    : TDob(TLedgerPaths::RootFolder(dataRoot), QStringLiteral("Tilikartta.pm3")), Groups(dataRoot)
{
    AddField(QStringLiteral("ryhma"), FieldKind::Number);
    AddField(QStringLiteral("nimi"), FieldKind::Text);
    AddField(QStringLiteral("selite"), FieldKind::Text);
    AddField(QStringLiteral("prosentti"), FieldKind::Number);
}

QString TTilikartta::AccountName(const QString& account)
{
    // The lookup also makes the account the current record, and the GetValue below reads from it.
    if (!ReadRecord(account))
        return QStringLiteral("TILIKARTASTA PUUTTUVA TILI!");
    return GetValue(QStringLiteral("nimi"));
}

int TTilikartta::AccountKind(const QString& account)
{
    if (!ReadRecord(account))
        return -1;
    // The account's `ryhma` text is the key into Groups. A group missing from the group file gives
    // -1, the same as a missing account.
    if (!Groups.ReadRecord(GetValue(QStringLiteral("ryhma"))))
        return -1;
    return ToInteger(Groups.GetValue(QStringLiteral("laji")));
}

QString TTilikartta::AccountGroupName(const QString& account)
{
    if (!ReadRecord(account))
        return {};
    // An empty result here cannot be told apart from a group whose stored name is empty.
    if (!Groups.ReadRecord(GetValue(QStringLiteral("ryhma"))))
        return {};
    return Groups.GetValue(QStringLiteral("nimi"));
}
