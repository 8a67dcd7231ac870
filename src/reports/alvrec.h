#pragma once
// One sales VAT account (one tax rate) of the monthly VAT statement, with its VAT per month
// of the open fiscal year in cents.
#include <QString>
#include <QtGlobal>

#include <vector>

using TSentit = qint64;
using TSenttiTaulu = std::vector<TSentit>;

struct TALVrec {
    int AccountNumber = 0;
    QString AccountTitle;
    TSenttiTaulu MonthlySalesVat;
};
