#pragma once
// The inventory count of a fiscal year ("vaihtoomaisuus.pm3" in the year folder); the
// records are the count's rows, keyed 1, 2, 3 ...
#include "Dob.h"

class TVaihtoomaisuus : public TDob
{
public:
    TVaihtoomaisuus(const QString& dataRoot, int year, const QString& practitioner);
};
