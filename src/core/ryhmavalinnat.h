#pragma once
// The account groups offered for choosing: an account's group on the chart page and the
// group report's group are picked from the same list.
#include "core/kirjanpitoarvot.h"

#include <QList>
#include <QString>

struct TRyhmavalintaArvo {
    int Key;
    QString Name;
};

// Groups in numeric key order whose `laji` is an integer 0-89 and whose name is not empty;
// the others (90 and up, negative, not a number) are never offered. Throws EPelmaroError for
// a group key that is not a number.
QList<TRyhmavalintaArvo> TarjottavatRyhmat(const TTilikarttaArvot& chart);
