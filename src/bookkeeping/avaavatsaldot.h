#pragma once
// Opening balances of the first year kept in the program ("Avaavat saldot"): stored as the
// record of the year before, with its year-end balances only, locked, without dates and
// vouchers. Every year-end computation reads a year's opening values from the year before,
// so they read these as they read any closing balances.
#include <QString>

struct TAvaavatArvot {
    QString fixedAssets;
    QString inventory;
    QString reserves;
    QString vat; // signed
};

class TAvaavatSaldot
{
public:
    static const QString TreeNote; // beside the year in the tree

    // The record of `year` holds opening balances only: no dates and no vouchers.
    static bool IsOpeningRecord(const QString& dataRoot, const QString& practitioner, int year);
    // The opening balances of `year` may be typed: the year before has no record, or only
    // opening balances.
    static bool Offered(const QString& dataRoot, const QString& practitioner, int year);
    // The opening balances of `year` as stored; empty texts when there are none.
    static TAvaavatArvot Read(const QString& dataRoot, const QString& practitioner, int year);
    // The first value that cannot be read, as the form says it; empty when all can.
    static QString SaveError(const TAvaavatArvot& values);
    // Writes them as the record of year - 1 (its folder made first); false when the folder
    // cannot be made or the year before is a year of its own. Throws EPelmaroError when the
    // record cannot be written.
    static bool Save(const QString& dataRoot, const QString& practitioner, int year,
                     const TAvaavatArvot& values);
};
