/*
 * Keeps a separate record of the year-end balances the user typed by hand, so that a computed
 * value never silently overwrites one. RememberTyped runs after the fiscal-year form is saved and
 * copies each changed balance into the single "SALDOT" record, clearing it when the balance became
 * zero. MayReplace runs before a computation writes a balance. It allows the write when nothing
 * typed stands in the way, and otherwise asks; a yes clears the mark. Both calls open their own
 * instance on the year folder, so the record is always read fresh.
 */
#include "kasinsyotetyt.h"

#include "apufunktiot.h"
#include "pm3error.h"
#include "tilikausi.h"

#include <optional>

const QString TKasinsyotetyt::RecordKey = QStringLiteral("SALDOT");
const QStringList TKasinsyotetyt::Balances = {QStringLiteral("kayttoomaisuus"),
                                              QStringLiteral("vaihtoomaisuus"),
                                              QStringLiteral("varaukset"), QStringLiteral("alv")};

namespace
{

// Balances compare as signed amounts to the cent: "1234,5" is "1234,50", empty is zero.
bool SameAmount(const QString& a, const QString& b)
{
    // Turns a text into its money form so that different spellings of one amount compare equal. It
    // gives nothing when the text fails to parse, whether the failure is reported by the error
    // flag or by an exception.
    const auto read = [](const QString& text) -> std::optional<QString> {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return TApufunktiot::FormatMoney(0);
        try {
            bool error = false;
            const Extended value = TApufunktiot::ParseSignedNumber(t, error);
            if (!error)
                return TApufunktiot::FormatMoney(value);
        } catch (const EPelmaroError&) {
        }
        return std::nullopt;
    };
    const auto x = read(a);
    const auto y = read(b);
    // When either side does not read as an amount, the trimmed texts are compared instead, so "
    // abc" matches "abc" but never "0".
    return x && y ? *x == *y : a.trimmed() == b.trimmed();
}

// Maps a field name to the word shown in the question. Any name not listed, "alv" included, gives
// "ALV".
QString Caption(const QString& balance)
{
    if (balance == u"kayttoomaisuus")
        return QStringLiteral("käyttöomaisuus");
    if (balance == u"vaihtoomaisuus")
        return QStringLiteral("vaihto-omaisuus");
    if (balance == u"varaukset")
        return QStringLiteral("varaukset");
    return QStringLiteral("ALV");
}

} // namespace

TKasinsyotetyt::TKasinsyotetyt(const QString& yearFolder)
    : TDob(yearFolder, QStringLiteral("kasinsyotto.pm3"))
{
    for (const QString& balance : Balances)
        AddField(balance, FieldKind::Text);
    CurrentKey = RecordKey;
}

void TKasinsyotetyt::RememberTyped(const TTilikausi* before, const TTilikausi& after)
{
    TKasinsyotetyt typed(after.Folder);
    // A year without a record starts from empty values with the key set, so that WriteRecord
    // creates "SALDOT".
    if (!typed.ReadRecord(RecordKey)) {
        typed.ClearValues();
        typed.CurrentKey = RecordKey;
    }
    bool changed = false;
    for (const QString& balance : Balances) {
        const QString now = after.GetValue(balance);
        // For a new year (before is null) every balance counts as changed. An unchanged amount
        // keeps whatever mark it already had.
        if (before && SameAmount(before->GetValue(balance), now))
            continue;
        // Empty reads as zero too, so both "" and "0,00" clear the mark.
        const QString mark = SameAmount(now, QStringLiteral("0")) ? QString() : now;
        // Only a differing mark sets changed, so saving the same values again writes nothing.
        if (typed.GetValue(balance) != mark) {
            typed.SetValue(balance, mark);
            changed = true;
        }
    }
    // No file for a year whose balances nobody typed.
    if (changed)
        typed.WriteRecord();
}

bool TKasinsyotetyt::MayReplace(const TTilikausi& record, const QString& balance,
                                const QString& computed, const TKorvauskysymys& ask)
{
    TKasinsyotetyt typed(record.Folder);
    // With no record, nothing was ever typed.
    if (!typed.ReadRecord(RecordKey))
        return true;
    const QString mark = typed.GetValue(balance);
    // An empty mark, or a computed amount equal to the typed one, means nothing is lost by
    // writing.
    if (mark.trimmed().isEmpty() || SameAmount(mark, computed))
        return true;
    if (!SameAmount(record.GetValue(balance), mark))
        return true; // something else replaced it already
    // With no asker, or when the user answers no, the typed value stays and the mark is kept.
    if (!ask || !ask(QuestionLines(balance, mark, computed)))
        return false;
    // The mark is cleared and written before returning true, so the next computation does not ask
    // again.
    typed.SetValue(balance, QString());
    typed.WriteRecord();
    return true;
}

QStringList TKasinsyotetyt::QuestionLines(const QString& balance, const QString& typed,
                                          const QString& computed)
{
    return {
        QStringLiteral("Tilikauden lopun %1 on syötetty käsin: %2.").arg(Caption(balance), typed),
        QStringLiteral("Laskelman mukaan se on %1. Korvataanko käsin syötetty arvo?")
            .arg(computed)};
}
