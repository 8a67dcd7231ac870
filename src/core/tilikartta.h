#pragma once
// The chart of accounts ("Tilikartta.pm3" in the data root), shared by all practitioners.
// Each lookup leaves the account as the current record (and its group as the current
// record of Groups), so callers read further fields right after it.
#include "dob.h"
#include "tiliryhma.h"

class TTilikartta : public TDob
{
public:
    explicit TTilikartta(const QString& dataRoot);

    TTiliryhma Groups;

    // `nimi`, or "TILIKARTASTA PUUTTUVA TILI!" when the account is absent.
    QString AccountName(const QString& account);
    // The group's `laji` as an integer; -1 when the account or its group is absent.
    // Throws EPelmaroError("'x' is not a valid integer value") for a non-integer `laji`.
    int AccountKind(const QString& account);
    // The group's `nimi`; empty when the account or its group is absent.
    QString AccountGroupName(const QString& account);
};
