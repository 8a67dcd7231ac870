#pragma once
// TITO, the fixed-width statement (konekielinen tiliote): ISO-8859-1, one record a line,
// T00 header, T10 entries with their T11 extra information, T40 closing balance.
#include "tiliote.h"

#include <QByteArray>

class TTitolukija
{
public:
    // Throws EPelmaroError naming the line of the fault.
    static TTiliote Read(const QByteArray& bytes);
};
