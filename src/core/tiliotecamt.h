#pragma once
// ISO 20022 camt.053 account statements (and camt.054 notifications), versions 001.02 to
// 001.08: elements are matched on their local names, so any of those namespaces reads.
#include "tiliote.h"

#include <QByteArray>

class TCamtlukija
{
public:
    // Throws EPelmaroError naming the element and line of the fault.
    static TTiliote Read(const QByteArray& bytes);
};
