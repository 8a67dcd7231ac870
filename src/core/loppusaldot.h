#pragma once
// The balances the year-end pages compute, written into the open year's record: the VAT
// balance, the fixed assets after depreciation with the percentage posted with, and the
// inventory total with its list. A balance typed by hand on the fiscal year form is replaced
// only when the user agrees, and each write is announced by the books (FiscalYearChanged),
// so every page shows the record as the file holds it.
#include "core/inventaario.h"

#include <QList>
#include <QString>
#include <QStringList>

class TAvoimetKirjat;

class TLoppusaldot
{
public:
    enum class TTulos {
        Written,
        KeptTyped, // the user kept the balance typed by hand
        Locked,    // the year is locked: nothing written
    };

    // Balance `balance` ("alv", "kayttoomaisuus") of the open year becomes `amount`. The
    // lock the books hold is asked first, the record's own last. Throws EPelmaroError when
    // the record cannot be written.
    static TTulos WriteBalance(TAvoimetKirjat& books, const QString& balance, const QString& amount,
                               const TKorvauskysymys& ask);
    // The open year's depreciation percentage; false for a locked year.
    static bool WritePercentage(TAvoimetKirjat& books, const QString& percentage);
    // The open year's inventory list and its total (TInventaario::Save).
    static TInventaarioTulos SaveInventory(TAvoimetKirjat& books, const QList<QStringList>& grid,
                                           const TKorvauskysymys& ask);
};
