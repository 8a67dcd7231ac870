#pragma once
// Saving the inventory count of the open fiscal year: the grid's rows checked, the whole list
// written again and its total put in the fiscal year record, all in one commit, so that a
// failure or a crash never leaves the list and the total telling different stories.
#include "apufunktiot.h"
#include "kasinsyotetyt.h"

#include <QList>
#include <QString>
#include <QStringList>

class TVaihtoomaisuus;
class TTilikausi;

struct TInventaarioTulos {
    QString Message; // the first row fault, else the confirmation
    bool Fault = false;
    Extended Total = 0;
    int Saved = 0; // rows written
    int Kept = 0;  // rows the grid does not show, left as they stand
};

class TInventaario
{
public:
    // grid[i] holds the article and the value of grid row i + 1, as typed. Rows with a fault
    // are left out; the others are saved and counted whatever faults came before them.
    // Stored rows the grid has no row for (a hand-written key beyond it, or below 1) are
    // left as they stand and counted in the total, as the print lists them.
    // Throws EPelmaroError when the list cannot be read or the files cannot be written; then
    // both files keep what they held. An inventory balance typed by hand is replaced by the
    // total only when `askReplace` agrees (TKasinsyotetyt).
    static TInventaarioTulos Save(TVaihtoomaisuus& inventory, TTilikausi& fiscalYear,
                                  const QList<QStringList>& grid,
                                  const TKorvauskysymys& askReplace = {});

    // Empty for a row that is saved or skipped; else the row's fault. skip: both cells empty.
    static QString RowFault(int row, const QString& article, const QString& value, bool& skip);
    // Digits with "." and "," only, exact to the cent: "1.234" would otherwise be kept as 1,23.
    static bool IsValue(const QString& value);
    // Whether a stored row has a row of its own in a grid of `gridRows` data rows.
    static bool Shown(qint64 row, qsizetype gridRows) { return row >= 1 && row <= gridRows; }
    // Said when the list holds rows the grid cannot show; empty for none.
    static QString HiddenRowsMessage(int count);

    static const QString SavedMessage; // "Inventaariotulos tallennettu."
};
