/*
 * Applies the voucher grid's rules to plain row data, with no widget involved: the page passes in
 * TGridRows (row 0 unused) and a TVoucherContext, and gets back a TTarkastusViesti or rewritten
 * cells. Account edits go through AccountChanged, which fills in the name, may swap in a standard
 * description and recomputes a VAT amount from the row above. ValidateVoucher runs the number
 * check and then the per-row text, date, VAT, account and amount checks, completing dates in place
 * as it goes. RowsToSave and VatDifferences then give what a save writes and what the page should
 * ask about first. The chart, the VAT and description settings and the year's bounds are fixed at
 * construction.
 */
#include "tositetarkastus.h"

#include "core/apufunktiot.h"
#include "core/cp1252.h"
#include "core/pm3error.h"

#include <optional>

namespace
{
// Red unless the caller passes false. A failure with empty text keeps Save disabled without
// showing a message, which is how ValidateVoucher uses it.
TTarkastusViesti Fail(const QString& text, bool red = true)
{
    return {false, text, red};
}

// An account's VAT percentage; the shipped chart has 25,5 and 13,5 beside whole numbers.
std::optional<Extended> VatPercentage(const QString& text)
{
    // Both failure paths, the parser's error flag and a thrown EPelmaroError, give no percentage,
    // so callers treat a non-numeric Percent as an account without VAT.
    try {
        bool error = false;
        const Extended value = TApufunktiot::ParseNumber(text, error);
        if (!error)
            return value;
    } catch (const EPelmaroError&) {
    }
    return std::nullopt;
}

// Day, month and year of a valid date; zeros otherwise.
void SplitDate(const QString& date, int& day, int& month, int& year)
{
    // Zeroed first so that an invalid or empty previous date leaves nothing for CompleteEntryDate
    // to fill in.
    day = month = year = 0;
    QString stored;
    if (TApufunktiot::ValidateDate(date.trimmed(), stored))
        TApufunktiot::SplitStoredDate(stored, year, month, day);
}
} // namespace

TTositetarkastus::TTositetarkastus(std::shared_ptr<const TTilikarttaArvot> chart, bool vatMode,
                                   bool standardDescriptions, const QString& yearStart,
                                   const QString& yearEnd)
    : m_chart(std::move(chart)), m_vatMode(vatMode), m_standardDescriptions(standardDescriptions),
      m_yearStart(yearStart), m_yearEnd(yearEnd)
{
}

QString TTositetarkastus::CompleteEntryDate(const QString& previous, const QString& date)
{
    // Eight characters or more count as a full date and are returned untouched, without trimming
    // or comma conversion; EntryDateText does that later.
    if (date.size() >= 8)
        return date;
    int day = 0, month = 0, year = 0;
    SplitDate(previous, day, month, year);
    const QString text = date.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype firstDot = text.indexOf(QLatin1Char('.'));
    // Splits at the first two points: "5" gives day 5 with empty month and year, and "5.6" gives
    // day 5 and month 6. So the first takes its month and year from the previous date, and the
    // second takes only its year.
    QString dayPart = firstDot < 0 ? text : text.left(firstDot);
    const QString rest = firstDot < 0 ? QString() : text.mid(firstDot + 1);
    const qsizetype secondDot = rest.indexOf(QLatin1Char('.'));
    QString monthPart = secondDot < 0 ? rest : rest.left(secondDot);
    QString yearPart = secondDot < 0 ? QString() : rest.mid(secondDot + 1);
    dayPart = dayPart.trimmed();
    monthPart = monthPart.trimmed();
    yearPart = yearPart.trimmed();
    // Only empty parts are filled, and only from a valid previous date. With no previous date, "5"
    // becomes "5..", which CheckEntryDate then rejects as too short.
    auto fill = [](QString& part, int value) {
        if (part.isEmpty() && value > 0)
            part = QString::number(value);
    };
    fill(dayPart, day);
    fill(monthPart, month);
    fill(yearPart, year);
    // Without a previous date an empty cell stays empty rather than turning into "..".
    if (dayPart.isEmpty() && monthPart.isEmpty() && yearPart.isEmpty())
        return date;
    return dayPart + QLatin1Char('.') + monthPart + QLatin1Char('.') + yearPart;
}

QString TTositetarkastus::EntryDateText(const QString& date)
{
    return date.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
}

TTarkastusViesti TTositetarkastus::CheckEntryDate(const QString& date) const
{
    const QString text = EntryDateText(date);
    // Seven characters or fewer count as an unfinished date, so the answer is a green instruction
    // rather than a red error.
    if (text.size() <= 7)
        return Fail(QStringLiteral("Kirjaa viennin päiväys"), false);
    QString stored;
    if (!TApufunktiot::ValidateDate(text, stored))
        return Fail(QStringLiteral("Virheellinen päivämäärä: ") + text);
    QString start;
    // The year's bounds are validated on each call, so a broken start or end date in the settings
    // shows up here as a red message instead of letting every date through.
    if (!TApufunktiot::ValidateDate(m_yearStart.trimmed(), start))
        return Fail(QStringLiteral("Tilikauden alkamispvm on virheellinen: ") + m_yearStart);
    // Eight-digit texts of the same width compare as their numbers do.
    if (stored < start)
        return Fail(QStringLiteral("Päiväys (") + text +
                    QStringLiteral(") on varhaisempi kuin tilikauden alkamispäivä!"));
    QString end;
    if (!TApufunktiot::ValidateDate(m_yearEnd.trimmed(), end))
        return Fail(QStringLiteral("Tilikauden loppumispvm on virheellinen: ") + m_yearEnd);
    if (stored > end)
        return Fail(QStringLiteral("Päiväys (") + text +
                    QStringLiteral(") on myöhäisempi kuin tilikauden loppumispäivä!"));
    return {};
}

const TTiliArvo* TTositetarkastus::Account(const QString& account) const
{
    const QString key = account.trimmed();
    // An empty key returns null without asking the chart.
    return key.isEmpty() ? nullptr : m_chart->Account(key);
}

QString TTositetarkastus::StandardDescription(const QString& account) const
{
    const TTiliArvo* known = Account(account);
    return known ? known->Description : QString();
}

void TTositetarkastus::AccountChanged(TGridRows& rows, int row, const QString& account)
{
    // rows must hold this index; rows from EmptyRows have room for EntryRows entries plus the
    // header.
    TGridRow& cells = rows[size_t(row)];
    const QString acc = account.trimmed();
    if (acc.isEmpty()) {
        cells.Name.clear();
        // Forgotten, so that the same account typed or picked again is looked up again.
        cells.PrevAccount.clear();
    } else if (acc != cells.PrevAccount.trimmed()) {
        const TTiliArvo* known = Account(acc);
        cells.Name = known ? known->Name : QString();
        if (known && m_standardDescriptions) {
            const QString standard = known->Description;
            const QString previousStandard = StandardDescription(cells.PrevAccount);
            const QString description = cells.Description.trimmed();
            // The description is replaced only when it is empty or still equal (a-z case folded)
            // to the previous account's standard description, so text the user typed survives an
            // account change.
            if (description.isEmpty() || SameTextAZ(description, previousStandard))
                cells.Description = standard;
        }
        cells.PrevAccount = acc;
    }
    // The VAT step runs on every call, not only after a change. It needs a row above that has an
    // amount, and row 1 has none above it.
    if (!m_vatMode || row < 2)
        return;
    const TGridRow& above = rows[size_t(row - 1)];
    if (above.Amount.trimmed().isEmpty())
        return;
    try {
        const int kindAbove = m_chart->AccountKind(above.Account);
        const int kind = m_chart->AccountKind(acc);
        // Only accounts of kind 22 or 23 with a numeric percentage get an amount; all others keep
        // the one they have.
        if (kind != 22 && kind != 23)
            return;
        const std::optional<Extended> percent = VatPercentage(Account(acc)->Percent);
        if (!percent)
            return;
        // A pair of kinds that VatAppliesToKind refuses empties the amount instead of leaving a
        // stale VAT figure.
        if (!TApufunktiot::VatAppliesToKind(kind, kindAbove)) {
            cells.Amount.clear();
            return;
        }
        if (const std::optional<QString> vat = ComputedVat(rows, row))
            cells.Amount = *vat;
    } catch (const EPelmaroError&) {
        // A conversion failure leaves the amount as it was.
    }
}

void TTositetarkastus::CopyPreviousDate(TGridRows& rows, int row)
{
    // Row 1 has no entry row above to copy from. The date is copied only once the row has an
    // account and its own date is still empty.
    if (row < 2)
        return;
    TGridRow& cells = rows[size_t(row)];
    if (cells.Date.trimmed().isEmpty() && !cells.Account.trimmed().isEmpty())
        cells.Date = rows[size_t(row - 1)].Date;
}

QString TTositetarkastus::AmountWithoutSign(const QString& amount)
{
    // Removes every '-', not only a leading one: "-100" and "10-0" both become "100".
    QString text = amount;
    return text.remove(QLatin1Char('-'));
}

bool TTositetarkastus::AmountIsValid(const QString& amount)
{
    // The sign is ignored, so a negative amount is valid whenever its digits are.
    return TApufunktiot::IsAmount(AmountWithoutSign(amount));
}

TTarkastusViesti TTositetarkastus::CheckRowDate(TGridRows& rows, int row,
                                                const TVoucherContext& context, int number)
{
    // The nearest date above: a row left empty between two entries has none to give.
    QString previous;
    // Walks upward past rows whose date is empty, and stops at row 1 because row 0 is the header.
    for (int above = row - 1; above >= 1 && previous.isEmpty(); --above)
        previous = rows[size_t(above)].Date.trimmed();
    // Fallbacks: voucher 1 starts from the year's start date, and any later voucher from the last
    // entry date of the voucher before it, when the context supplies that callback.
    if (previous.isEmpty() && number == 1)
        previous = m_yearStart;
    else if (previous.isEmpty() && context.LastEntryDate)
        previous = context.LastEntryDate(number - 1);
    QString date = rows[size_t(row)].Date.trimmed();
    // In column 0 the date is left as typed, so it is not rewritten under the cursor. From any
    // other column it is completed and written back into the row, which is why rows is not const.
    if (context.CursorColumn != 0) {
        // Completed as it will be saved: commas of the keypad become points.
        date = EntryDateText(CompleteEntryDate(previous, date));
        rows[size_t(row)].Date = date;
    }
    return CheckEntryDate(date);
}

TTarkastusViesti TTositetarkastus::CheckVatRow(const TGridRows& rows, int row)
{
    // Same preconditions as the VAT step of AccountChanged: VAT mode, a row above, and an amount
    // in that row.
    if (!m_vatMode || row < 2 || rows[size_t(row - 1)].Amount.trimmed().isEmpty())
        return {};
    const int kindAbove = m_chart->AccountKind(rows[size_t(row - 1)].Account);
    const int kind = m_chart->AccountKind(rows[size_t(row)].Account);
    if ((kind != 22 && kind != 23) || !VatPercentage(Account(rows[size_t(row)].Account)->Percent))
        return {};
    if (kind == 22 && !TApufunktiot::VatAppliesToKind(22, kindAbove))
        return Fail(QStringLiteral("ALV myynnistä ei sovi edeltävän viennin yhteyteen!"));
    if (kind == 23 && !TApufunktiot::VatAppliesToKind(23, kindAbove))
        return Fail(QStringLiteral("ALV ostoista ei sovi edeltävän viennin yhteyteen"));
    return {};
}

std::optional<QString> TTositetarkastus::ComputedVat(const TGridRows& rows, int row)
{
    if (!m_vatMode || row < 2)
        return std::nullopt;
    const TGridRow& above = rows[size_t(row - 1)];
    // If the amount in the row above is invalid, no VAT is computed, so VatDifferences does not
    // flag the row.
    if (!AmountIsValid(above.Amount.trimmed()))
        return std::nullopt;
    const int kind = m_chart->AccountKind(rows[size_t(row)].Account.trimmed());
    if (kind != 22 && kind != 23)
        return std::nullopt;
    const std::optional<Extended> percent =
        VatPercentage(Account(rows[size_t(row)].Account)->Percent);
    if (!percent || !TApufunktiot::VatAppliesToKind(kind, m_chart->AccountKind(above.Account)))
        return std::nullopt;
    // The sign of the base is dropped before multiplying. Example: a base of -200 under an account
    // whose percentage is 10 gives FormatMoney(20).
    const Extended base = TApufunktiot::ParseNumber(AmountWithoutSign(above.Amount));
    return TApufunktiot::FormatMoney(base * *percent / 100);
}

std::vector<TAlvPoikkeama> TTositetarkastus::VatDifferences(const TGridRows& rows)
{
    std::vector<TAlvPoikkeama> out;
    // Starts at row 2 because row 1 has nothing above it. The size check also allows row vectors
    // shorter than EmptyRows.
    for (int r = 2; r <= EntryRows && r < int(rows.size()); ++r) {
        // Both the saved and the computed amount go through FormatMoney before they are compared,
        // so the same value written with or without decimals is not a difference.
        const QString amount = AmountWithoutSign(rows[size_t(r)].Amount.trimmed());
        if (!AmountIsValid(amount))
            continue;
        const std::optional<QString> computed = ComputedVat(rows, r);
        const QString saved = TApufunktiot::FormatMoney(TApufunktiot::ParseNumber(amount));
        if (computed && *computed != saved)
            out.push_back({r, saved, *computed});
    }
    return out;
}

QStringList TTositetarkastus::VatDifferenceLines(const std::vector<TAlvPoikkeama>& differences)
{
    QStringList lines;
    for (const TAlvPoikkeama& d : differences)
        lines << QStringLiteral("Rivin %1 ALV on %2, mutta yllä olevan rivin mukaan se on %3.")
                     .arg(d.Row)
                     .arg(d.Amount, d.Computed);
    // The closing question is added even when the list is empty; the caller decides whether to ask
    // at all.
    lines << QStringLiteral("Tallennetaanko tosite silti?");
    return lines;
}

TTarkastusViesti TTositetarkastus::ValidateVoucher(TGridRows& rows, const TVoucherContext& context)
{
    // Failures with empty text mean the voucher cannot be saved, with no message: a locked year, a
    // number field that is not a positive integer, or a voucher with no complete row.
    if (context.Locked)
        return Fail(QString());
    const QString numberText = context.NumberText.trimmed();
    bool isInteger = false;
    const int number = numberText.toInt(&isInteger);
    if (numberText.isEmpty() || !isInteger || number < 1)
        return Fail(QString());
    // A new voucher must take the number it will be saved under.
    if (number > context.LastVoucherNumber + 1 ||
        (!context.Exists && number != context.NewVoucherNumber))
        return Fail(QStringLiteral("Tositenumeroinnin tulee olla juokseva!"));

    int complete = 0;
    for (int r = 1; r <= EntryRows; ++r) {
        const TGridRow& cells = rows[size_t(r)];
        const QString account = cells.Account.trimmed();
        const QString amount = cells.Amount.trimmed();
        // Wholly empty rows are skipped, so gaps between entries are allowed. A row with an amount
        // or description but no account is an error.
        if (account.isEmpty()) {
            if (!amount.isEmpty() || !cells.Description.trimmed().isEmpty())
                return Fail(QStringLiteral("Tositteen riviltä %1 puuttuu tili!").arg(r));
            continue;
        }
        // The checks run in this order and the first failure returns. By then, dates in earlier
        // rows may already have been completed in rows.
        if (TTarkastusViesti text = CheckRowText(RowToSave(cells), r); !text.Ok)
            return text;
        if (TTarkastusViesti date = CheckRowDate(rows, r, context, number); !date.Ok)
            return date;
        if (TTarkastusViesti vat = CheckVatRow(rows, r); !vat.Ok)
            return vat;
        if (!Account(account))
            return Fail(QStringLiteral("Tilikartasta puuttuva tili: ") + account);
        if (amount.isEmpty())
            return Fail(QStringLiteral("Kirjaa viennin arvo"), false);
        if (!AmountIsValid(amount))
            return Fail(QStringLiteral("Tositteen rivillä %1 on virheellinen vienti!").arg(r));
        ++complete;
    }
    // Every non-empty row has passed, but at least one complete row is still needed before Save
    // may be enabled.
    return complete > 0 ? TTarkastusViesti{} : Fail(QString());
}

TTarkastusViesti TTositetarkastus::CheckRowText(const TVoucherRow& row, int r)
{
    // The first field holding an unencodable character decides the message; later fields are not
    // examined.
    for (const QString* text : {&row.Date, &row.Account, &row.Amount, &row.Description}) {
        const QString character = TCp1252::UnencodableCharacter(*text);
        if (!character.isEmpty())
            return Fail(UnsavableCharacterMessage(r, character));
    }
    return {};
}

QString TTositetarkastus::UnsavableCharacterMessage(int row, const QString& character)
{
    return QStringLiteral("Tositteen rivillä %1 on merkki \"%2\", jota ei voi tallentaa!")
        .arg(row)
        .arg(character);
}

TVoucherRow TTositetarkastus::RowToSave(const TGridRow& cells)
{
    QString description = cells.Description;
    // The standard description is added only when the cell is blank and the setting is on; an
    // account missing from the chart leaves the cell blank.
    if (description.trimmed().isEmpty() && m_standardDescriptions)
        if (const TTiliArvo* known = Account(cells.Account))
            description = known->Description;
    // The date as the check read it: a full date typed with commas is stored, not emptied.
    return {EntryDateText(cells.Date), cells.Account, description, AmountWithoutSign(cells.Amount)};
}

std::vector<TVoucherRow> TTositetarkastus::RowsToSave(const TGridRows& rows)
{
    std::vector<TVoucherRow> out;
    // Rows without an account are left out, so the saved rows have no gaps even when the grid had
    // some.
    for (int r = 1; r <= EntryRows && r < int(rows.size()); ++r) {
        const TGridRow& cells = rows[size_t(r)];
        if (!cells.Account.trimmed().isEmpty())
            out.push_back(RowToSave(cells));
    }
    return out;
}
