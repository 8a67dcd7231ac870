#pragma once
// The fixed asset register of a practitioner ("kayttoomaisuus.pm3" in the practitioner
// folder), over all fiscal years: a copy of every voucher entry on a kind-4 account, keyed by
// fiscal year number + seven-digit entry key ("20080001202").
#include "dob.h"

#include <QList>
#include <QStringList>

class TKayttoomaisuus : public TDob
{
public:
    TKayttoomaisuus(const QString& dataRoot, const QString& practitioner);

    // year in decimal + entry key: RegisterKey(2008, "0001202") == "20080001202"
    static QString RegisterKey(int year, const QString& entryKey);

    // Every record in key order (year, voucher, row) as the register list shows it: date
    // d.m.yyyy (empty when invalid), voucher number, description, value as stored, key.
    // Throws EPelmaroError for a key that is not a number.
    QList<QStringList> ListRows();
};
