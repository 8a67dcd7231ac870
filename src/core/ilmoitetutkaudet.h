#pragma once
// The VAT periods a practitioner marked as filed, with the day and the tax payable (box 308)
// then. Kept per practitioner ("alvilmoitetut.pm3" in the practitioner's folder, a record per
// period code): a period is a calendar period of the business, and a quarter or year of a
// fiscal year that is not a calendar year holds entries of two fiscal years.
#include "alvkausi.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TIlmoitettuKausi {
    TAlvKausi Kausi;
    int Paiva = 0;      // yyyymmdd, the day it was marked filed
    qint64 Vero308 = 0; // cents
};

class TIlmoitetutKaudet
{
public:
    static std::vector<TIlmoitettuKausi> Lue(const QString& dataRoot, const QString& practitioner);
    static std::optional<TIlmoitettuKausi>
    Haku(const QString& dataRoot, const QString& practitioner, const TAlvKausi& kausi);
    static void Merkitse(const QString& dataRoot, const QString& practitioner,
                         const TIlmoitettuKausi& filed);
    // One line per filed period that holds one of the days (yyyymmdd), in the order filed.
    static QStringList Osuvat(const std::vector<TIlmoitettuKausi>& filed,
                              const std::vector<int>& days);
};
