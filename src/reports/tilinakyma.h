#pragma once
// The account view's grid rows: one account's entries of the cached year month by month,
// each month under its name and closed by its sum, and the grand total last. A leading "#"
// or "$" of a cell marks it for drawing (bold; "#" in the first column also on the left).
#include "tapahtumat.h"

#include <QList>
#include <QString>
#include <QStringList>

class TTilinakyma
{
public:
    enum Column { ColDate = 0, ColVoucher, ColAmount, ColSpacer, ColDescription, ColMarker };
    static constexpr int ColumnCount = 6;

    // The rows below the header. The account's entries stand together in the order
    // ByAccountAndDate; without entries the grid keeps one empty row.
    static QList<QStringList> AccountRows(const TTapahtumat& entries, int account);
    static QStringList EmptyRow();
    // Whether the rows end with a grand total (the view has something to print).
    static bool HasEntries(const QList<QStringList>& rows);
    // The voucher of an entry row; 0 for headings, totals and empty rows.
    static int VoucherOfRow(const QStringList& row);

    // How a cell is drawn: its text without the mark, in bold or not, on the left or at
    // the right with a margin in pixels.
    struct TSolu {
        QString Text;
        bool Bold = false;
        bool Left = true;
        int RightMargin = 0;
    };
    static TSolu CellLook(const QString& text, int column, bool header);
};
