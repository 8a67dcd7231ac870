#pragma once
// One collected entry of a fiscal year, joined with its account's name, group and kind.
#include "core/apufunktiot.h"

#include <QString>

struct TTaprec {
    int Account = 0;
    int Group = -1; // -1: account or group missing, or `ryhma` not an integer
    int Kind = -1;  // -1: account or group missing
    QString AccountTitle;
    QString GroupTitle;
    QString EntryDate;  // d.m.yyyy
    int YearMonth = 0;  // yyyymm
    QString VoucherKey; // "00012"
    QString Description;
    QString AmountText; // as stored
    Extended Amount = 0;
    QString GroupOrder;
};
