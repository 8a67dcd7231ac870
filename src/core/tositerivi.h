#pragma once
// One voucher row as the voucher page holds it and a save writes it: texts as typed.
#include <QString>

struct TVoucherRow {
    QString Date;
    QString Account;
    QString Description;
    QString Amount;
};
