#pragma once
// The fiscal-year form without its widgets: reading its texts, telling whether they differ
// from the stored record, and the checks a save runs in order.
#include "core/apufunktiot.h"
#include "core/kirjanpitoarvot.h"

#include <QString>

#include <optional>

// The texts of the form as typed.
struct TTilikausiTekstit {
    QString name;
    QString year;
    QString start;
    QString end;
    QString fixedAssets;
    QString inventory;
    QString reserves;
    QString percentage;
    QString vat;
    bool locked = false;
};

// The values the form and the record are compared by.
struct TTilikausiArvot {
    QString start; // yyyymmdd
    QString end;
    Extended fixedAssets = 0;
    Extended inventory = 0;
    Extended reserves = 0;
    Extended vat = 0;
    int percentage = 0;
    bool locked = false;
    bool operator==(const TTilikausiArvot&) const = default;
};

class TTilikausilomake
{
public:
    static constexpr int MaxMonths = 24;

    // Empty = 0. Text that is not a number is refused rather than read as zero, so no typed
    // value is silently saved as zero.
    static std::optional<Extended> ReadAmount(const QString& text);
    // Empty, "-" or "+" alone = 0; a leading "-" negates.
    static std::optional<Extended> ReadSignedAmount(const QString& text);
    static std::optional<int> ReadPercentage(const QString& text); // empty = 0
    // Every value, or nothing when one cannot be read (the dates through ValidateDate).
    static std::optional<TTilikausiArvot> ReadForm(const TTilikausiTekstit& texts);
    // The stored record; the dates read as the form shows them, then through DateToStored.
    static std::optional<TTilikausiArvot> ReadRecord(const TTilikaudenTiedot& record);
    // The note beside the VAT field; nothing when an empty field leaves the note as it was.
    static std::optional<QString> VatNote(const QString& vatText);
    // Months from the start date's month to the end date's, both counted.
    static int MonthSpan(const QString& storedStart, const QString& storedEnd);

    // The checks of a save in order; the first failing one's red message, or empty. Commas
    // in the dates become points first (the page writes them back). The folder check comes
    // after these, where the folder is made.
    static QString SaveError(TTilikausiTekstit& texts);
    // The texts a saved form writes: empty balances, percentage and VAT become zero.
    static TTilikaudenTiedot RecordTexts(const TTilikausiTekstit& texts);
};
