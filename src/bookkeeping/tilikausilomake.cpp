/*
 * Turns the fiscal-year form's texts, and the stored record, into comparable values, and runs the
 * checks a save needs. ReadForm and ReadRecord both produce TTilikausiArvot through the same
 * amount readers, so the == of the two results tells whether the form differs from the record.
 * SaveError runs the checks in a fixed order and returns the first failure's message. RecordTexts
 * then builds the record texts, which assumes SaveError passed.
 */
#include "tilikausilomake.h"

namespace
{

using A = TApufunktiot;

// The balances are read by the rule of every typed amount: "1.234" is refused, not 1,234.
std::optional<Extended> Parse(const QString& text)
{
    if (!A::IsAmount(text))
        return std::nullopt;
    // IsAmount decides acceptance; ParseNumber runs only on text it accepts.
    return A::ParseNumber(text);
}

QString ZeroIfEmpty(const QString& text)
{
    // Balances are stored as typed, except that a blank one becomes "0".
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// The balances, VAT and percentage of the texts into `v`; false when one cannot be read.
bool ReadNumbers(const TTilikausiTekstit& texts, TTilikausiArvot& v)
{
    const auto fixedAssets = TTilikausilomake::ReadAmount(texts.fixedAssets);
    const auto inventory = TTilikausilomake::ReadAmount(texts.inventory);
    const auto reserves = TTilikausilomake::ReadAmount(texts.reserves);
    const auto vat = TTilikausilomake::ReadSignedAmount(texts.vat);
    const auto percentage = TTilikausilomake::ReadPercentage(texts.percentage);
    // All five are read before any is assigned, so a failure leaves `v` untouched.
    if (!fixedAssets || !inventory || !reserves || !vat || !percentage)
        return false;
    v.fixedAssets = *fixedAssets;
    v.inventory = *inventory;
    v.reserves = *reserves;
    v.vat = *vat;
    v.percentage = *percentage;
    return true;
}

} // namespace

std::optional<Extended> TTilikausilomake::ReadAmount(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Extended(0);
    return Parse(t);
}

std::optional<Extended> TTilikausilomake::ReadSignedAmount(const QString& text)
{
    const QString t = text.trimmed();
    // A sign alone counts as zero rather than as an error.
    if (t.isEmpty() || t == u"-" || t == u"+")
        return Extended(0);
    if (t.startsWith(QLatin1Char('-'))) {
        // Only the rest after "-" goes through Parse, so "-12,50" gives the negated value of
        // "12,50".
        const auto value = Parse(t.mid(1));
        return value ? std::optional<Extended>(-*value) : std::nullopt;
    }
    return Parse(t);
}

std::optional<int> TTilikausilomake::ReadPercentage(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // Base 10 integers only: "12.5" is refused, and " 07" reads as 7.
    const int value = t.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<TTilikausiArvot> TTilikausilomake::ReadForm(const TTilikausiTekstit& texts)
{
    TTilikausiArvot v;
    if (!A::ValidateDate(texts.start, v.start) || !A::ValidateDate(texts.end, v.end))
        return std::nullopt;
    if (!ReadNumbers(texts, v))
        return std::nullopt;
    v.locked = texts.locked;
    return v;
}

std::optional<TTilikausiArvot> TTilikausilomake::ReadRecord(const TTilikaudenTiedot& record)
{
    TTilikausiArvot v;
    // Stored dates go to display form and back, so they meet the same normalisation as the form's
    // ValidateDate.
    A::DateToStored(A::StoredToDate(record.Start), v.start);
    A::DateToStored(A::StoredToDate(record.End), v.end);
    TTilikausiTekstit texts;
    texts.fixedAssets = record.FixedAssets;
    texts.inventory = record.Inventory;
    texts.reserves = record.Reserves;
    texts.vat = record.Vat;
    texts.percentage = record.Percentage;
    if (!ReadNumbers(texts, v))
        return std::nullopt;
    v.locked = record.Locked();
    return v;
}

std::optional<QString> TTilikausilomake::VatNote(const QString& vatText)
{
    if (vatText.trimmed().isEmpty())
        return std::nullopt;
    const auto vat = ReadSignedAmount(vatText);
    // An empty note clears the old one when the VAT is unreadable or zero; a negative amount and a
    // positive one get different notes.
    if (!vat || *vat == 0)
        return QString();
    return *vat < 0 ? QStringLiteral("(negatiivinen ALV)") : QStringLiteral("(velka valtiolle)");
}

int TTilikausilomake::MonthSpan(const QString& storedStart, const QString& storedEnd)
{
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    // Either date unsplittable gives 0, which the MaxMonths check lets through.
    if (!A::SplitStoredDate(storedStart, y1, m1, d1) || !A::SplitStoredDate(storedEnd, y2, m2, d2))
        return 0;
    // The days are ignored: 20230701 to 20250630 gives 24*0+... i.e. 2*12 + (6-7) + 1 = 24, while
    // ending 20250701 gives 2*12 + 0 + 1 = 25 and is refused.
    return (y2 - y1) * 12 + (m2 - m1) + 1;
}

QString TTilikausilomake::SaveError(TTilikausiTekstit& texts)
{
    // Written back into `texts`, so the caller keeps the point form.
    texts.start.replace(QLatin1Char(','), QLatin1Char('.'));
    texts.end.replace(QLatin1Char(','), QLatin1Char('.'));
    QString start;
    QString end;
    const QString year = texts.year.trimmed();
    if (texts.name.trimmed().isEmpty())
        return QStringLiteral("Ammatinharjoittaja puuttuu");
    if (year.size() != 4 || !A::IsDigits(year))
        return QStringLiteral("Tilivuoden oltava nelinumeroinen!");
    if (!A::ValidateDate(texts.start, start))
        return QStringLiteral("Alkamispvm virheellinen!");
    if (!A::ValidateDate(texts.end, end))
        return QStringLiteral("Päättymispvm virheellinen!");
    // Dates are stored as yyyymmdd: a five-digit year would not fit.
    if (start.size() != 8 || end.size() != 8)
        return QStringLiteral("Vuosiluku voi olla enintään 9999!");
    // The report page offers at most 24 months; a longer year could not be reported by month.
    if (MonthSpan(start, end) > MaxMonths)
        return QStringLiteral("Tilikausi saa olla enintään 24 kuukautta!");
    // ReadAmount and the other readers are called only for refusal; the values themselves are read
    // again when the record is built.
    if (!ReadAmount(texts.fixedAssets))
        return QStringLiteral("Käyttöomaisuus virheellinen!");
    if (!ReadAmount(texts.inventory))
        return QStringLiteral("Vaihto-omaisuus virheellinen!");
    if (!ReadAmount(texts.reserves))
        return QStringLiteral("Varaukset väärin!");
    if (!ReadPercentage(texts.percentage))
        return QStringLiteral("Poistoprosentti virheellinen!");
    if (!ReadSignedAmount(texts.vat))
        return QStringLiteral("ALV väärin!");
    return {};
}

TTilikaudenTiedot TTilikausilomake::RecordTexts(const TTilikausiTekstit& texts)
{
    TTilikaudenTiedot record;
    record.Start = texts.start;
    record.End = texts.end;
    record.FixedAssets = ZeroIfEmpty(texts.fixedAssets);
    record.Inventory = ZeroIfEmpty(texts.inventory);
    record.Reserves = ZeroIfEmpty(texts.reserves);
    // Dereferenced without a check, so SaveError must have passed; the stored text is the
    // normalised integer, so " 07" becomes "7".
    record.Percentage = QString::number(*ReadPercentage(texts.percentage));
    record.Vat = ZeroIfEmpty(texts.vat);
    // The lock is stored as "1" or "0".
    record.Lock = texts.locked ? QStringLiteral("1") : QStringLiteral("0");
    return record;
}
