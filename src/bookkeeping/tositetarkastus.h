#pragma once
// The rules of the voucher grid without the grid: date completion and checks, what an
// account change does to its row (name, standard description, VAT amount), the row checks
// that decide whether a voucher may be saved, and the rows a save writes.
#include "core/kirjanpitoarvot.h"
#include "core/tositerivi.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One grid row as the user sees it; index 0 of TGridRows is the header and stays unused.
struct TGridRow {
    QString Date;
    QString Account;
    QString Name;
    QString Amount;
    QString Description;
    QString PrevAccount; // the account the row had when last processed
};
using TGridRows = std::vector<TGridRow>;

// A message for the page's label: red for errors, green for instructions.
struct TTarkastusViesti {
    bool Ok = true;
    QString Text;
    bool Red = false;
};

// A VAT row whose amount is not its base row's amount times the account's percentage.
struct TAlvPoikkeama {
    int Row = 0;
    QString Amount;   // as it would be saved
    QString Computed; // base × percentage, to the cent
    bool operator==(const TAlvPoikkeama&) const = default;
};

// What the validation needs to know about the voucher around the rows.
struct TVoucherContext {
    bool Locked = false;
    QString NumberText;        // the number field
    int LastVoucherNumber = 0; // of the voucher list
    bool Exists = false;       // the number names a voucher of the list
    int NewVoucherNumber = 1;  // the number a new voucher would get
    int CursorColumn = 0;      // the grid cursor's column
    // The date of the last entry of voucher n (empty when it has none).
    std::function<QString(int n)> LastEntryDate;
};

class TTositetarkastus
{
public:
    static constexpr int EntryRows = 98;

    // yearStart, yearEnd: the fiscal year's dates as shown (d.m.yyyy).
    TTositetarkastus(std::shared_ptr<const TTilikarttaArvot> chart, bool vatMode,
                     bool standardDescriptions, const QString& yearStart, const QString& yearEnd);

    static TGridRows EmptyRows() { return TGridRows(EntryRows + 1); }

    // A short date takes its missing day, month or year from the previous date.
    static QString CompleteEntryDate(const QString& previous, const QString& date);
    // The date text as checked and saved: trimmed, commas (the keypad's) read as points.
    static QString EntryDateText(const QString& date);
    TTarkastusViesti CheckEntryDate(const QString& date) const;

    // The row's account cell changed to `account`.
    void AccountChanged(TGridRows& rows, int row, const QString& account);
    // An empty date under a row with an account takes the date of the row above.
    static void CopyPreviousDate(TGridRows& rows, int row);

    // Checks every row; may write completed dates into the rows. Ok = Save may be enabled.
    TTarkastusViesti ValidateVoucher(TGridRows& rows, const TVoucherContext& context);

    // The rows a save writes: dates as checked, amounts without "-", empty descriptions
    // given the account's standard description when that setting is on.
    std::vector<TVoucherRow> RowsToSave(const TGridRows& rows);

    // The VAT rows (under a row they apply to) whose amount differs from the computed one;
    // the user may have typed it on purpose, so the page asks before saving.
    std::vector<TAlvPoikkeama> VatDifferences(const TGridRows& rows);
    // The question's lines naming both amounts of each row.
    static QStringList VatDifferenceLines(const std::vector<TAlvPoikkeama>& differences);

    static QString AmountWithoutSign(const QString& amount);
    // The amount as saved; false for text that is not a number (letters, too many digits)
    // and for an amount that is not exact to the cent ("1.234", "1.234.567").
    static bool AmountIsValid(const QString& amount);
    // Red; a row holding a character the record files cannot hold (Windows-1252).
    static QString UnsavableCharacterMessage(int row, const QString& character);

private:
    const TTiliArvo* Account(const QString& account) const;    // null for a missing account
    QString StandardDescription(const QString& account) const; // empty for a missing account
    TTarkastusViesti CheckRowDate(TGridRows& rows, int row, const TVoucherContext& context,
                                  int number);
    TTarkastusViesti CheckVatRow(const TGridRows& rows, int row);
    // The VAT amount the row would get under the row above; nothing when it gets none.
    std::optional<QString> ComputedVat(const TGridRows& rows, int row);
    TTarkastusViesti CheckRowText(const TVoucherRow& row, int r);
    TVoucherRow RowToSave(const TGridRow& cells);

    std::shared_ptr<const TTilikarttaArvot> m_chart;
    bool m_vatMode;
    bool m_standardDescriptions;
    QString m_yearStart;
    QString m_yearEnd;
};
