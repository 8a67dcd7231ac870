#pragma once
// The books of one generated fiscal year: opening values and vouchers in date order.
#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace genbooks
{

struct Row {
    int account;
    long long cents; // never negative: the account's kind gives the direction
    QString text;
};

struct Voucher {
    QDate date;
    std::vector<Row> rows;
};

struct Opening {
    long long fixedAssets, inventory, reserves, vat; // cents
    int depreciationPercent;
};

struct Books {
    Opening opening;
    std::vector<Voucher> vouchers;
};

// Exactly `entries` rows (at least 1) for the year; the same seed gives the same books.
// Below 100 rows there are no VAT settlements and no year-end vouchers.
Books Generate(int year, int entries, std::uint64_t seed);

} // namespace genbooks
