#pragma once
// The inventory count of a fiscal year ("vaihtoomaisuus.pm3" in the year folder); the
// records are the count's rows, keyed 1, 2, 3 ... by the row of the grid they came from.
#include "dob.h"
#include "kirjanpitoarvot.h"

#include <vector>

class TVaihtoomaisuus : public TDob
{
public:
    TVaihtoomaisuus(const QString& dataRoot, int year, const QString& practitioner);

    // Every record in row order. Throws EPelmaroError on a key that is not a number.
    std::vector<TInventaariorivi> LoadRows();
};
