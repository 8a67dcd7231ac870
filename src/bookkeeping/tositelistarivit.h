#pragma once
// The rows of the voucher list and the rules that read them: building the rows from the
// open year's vouchers, the search over descriptions, finding a voucher's first row, the
// voucher a picked row belongs to, the next number of the arrow buttons and keys, and the
// top row a scroll request asks for. Grid rows are counted as the list shows them: row 0 is
// the header, the entries start at row 1.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TTilikarttaArvot;
class TTositteet;

struct TTositelistaRivi {
    QString Number; // the voucher number on the voucher's first row only
    QString Date;   // d.m.yyyy
    QString Account;
    QString AccountName; // or "TILIKARTASTA PUUTTUVA TILI!"
    QString Amount;      // stored amount text with every "-" removed
    QString Description;
    QString VoucherNumber; // on every row
    bool Band = false;     // true for the 1st, 3rd, 5th … voucher listed
    int Kind = -1;         // kind of the account; -1 when it or its group is missing
    QString SearchText;    // the description trimmed and a-z folded
};

using TTositelistaRivit = std::vector<TTositelistaRivi>;

// Rows [First, First + Removed) of the list replaced by Rows.
struct TTositelistaMuutos {
    int First = 0;
    int Removed = 0;
    TTositelistaRivit Rows;
};

// Directions of GoToVoucher, also the tags of the arrow buttons.
enum TVoucherStep { StepFirst = 0, StepNext = 1, StepPrevious = 2, StepLast = 3 };

class TTositelistaLogiikka
{
public:
    // Every entry of every voucher in stored order. Drops an empty last voucher slot first
    // (as the list does before every fill). Each account is looked up once.
    static TTositelistaRivit Build(TTositteet& vouchers, const TTilikarttaArvot& chart);
    // After voucher `number` was saved: the change to `rows` (made by Build) that gives what
    // Build would give now, when the voucher's rows alone change (its rows replaced, or a
    // new voucher after the last one listed). Nothing when the bands of the vouchers after
    // it change too (a voucher emptied, or saved into a gap): then the list is built again.
    // A year of 100,000 entries then costs one voucher's rows per save, not the year's.
    static std::optional<TTositelistaMuutos> SavedVoucher(const TTositelistaRivit& rows,
                                                          TTositteet& vouchers,
                                                          const TTilikarttaArvot& chart,
                                                          int number);

    // The voucher number of every row whose description contains the text (trimmed, a-z
    // folded); a voucher with two matching rows is listed twice. Empty text finds nothing.
    static QStringList Search(const TTositelistaRivit& rows, const QString& text);
    static QString CountText(int found); // "Teksti esiintyy N tositteen selitteissä."

    // The first grid row showing the number, or currentTop when no row does.
    static int FindVoucherRow(const TTositelistaRivit& rows, const QString& number, int currentTop);
    // The voucher a grid row belongs to: the nearest number at or above the row; empty
    // when there is none.
    static QString VoucherAtRow(const TTositelistaRivit& rows, int gridRow);

    // The number the voucher number field gets for a step from the field's text.
    static int GoToVoucher(int direction, const QString& field, int firstNumber, int lastNumber);

    // The grid's new top row for a scroll request, or 0 for "leave it". rowCount counts the
    // header; visibleRows is how many rows the grid's height holds. -999 asks for the end.
    static int TopRowFor(int request, int rowCount, int visibleRows);
};
