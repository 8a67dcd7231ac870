/*
 * Reads and writes one practitioner's import rules: one record per rule, five text fields, a
 * number as key. ReadAll takes every record under a numeric key, keeps those with a known kind, a
 * value and an account, and sorts them by that number. Learn finds the highest number in use,
 * erases the record that holds the same kind, value and direction as a new rule, and writes the
 * rule under the next number. Numbers only grow, so key order is the order in which rules were
 * last written.
 */
#include "tuontisaannot.h"

#include "apufunktiot.h"
#include "ledgerpaths.h"

#include <QHash>

#include <algorithm>

const QString TTuontisaannot::FileName = QStringLiteral("tuontisaannot.pm3");

namespace
{
const QString KindField = QStringLiteral("laji");
const QString ValueField = QStringLiteral("arvo");
const QString AccountField = QStringLiteral("tili");
const QString VatField = QStringLiteral("alvtili");
const QString DirectionField = QStringLiteral("suunta"); // "+" money in, "-" money out
} // namespace

// Sana shares the return after the switch, so any value outside the three named ones also reads as
// "sana".
QString TTuontisaanto::KindText(Laji kind)
{
    switch (kind) {
    case Laji::Iban:
        return QStringLiteral("IBAN");
    case Laji::Nimi:
        return QStringLiteral("nimi");
    case Laji::Sana:
        break;
    }
    return QStringLiteral("sana");
}

QString TTuontisaanto::Caption() const
{
    return KindText(Kind) + u' ' + Value;
}

TTuontisaannot::TTuontisaannot(const QString& dataRoot, const QString& practitioner)
    : TDob(TLedgerPaths::PractitionerFolder(dataRoot, practitioner), FileName)
{
    AddField(KindField, FieldKind::Text);
    AddField(ValueField, FieldKind::Text);
    AddField(AccountField, FieldKind::Text);
    AddField(VatField, FieldKind::Text);
    AddField(DirectionField, FieldKind::Text);
}

std::vector<TTuontisaanto> TTuontisaannot::ReadAll()
{
    // Each rule is paired with its key's number, so the sort below orders by number rather than by
    // key text.
    std::vector<std::pair<qint64, TTuontisaanto>> rules;
    LoadKeys();
    for (const QString& key : QStringList(Keys)) {
        bool numeric = false;
        // A key that does not read as a whole number after trimming is skipped, and so is its
        // record.
        const qint64 order = key.trimmed().toLongLong(&numeric);
        if (!numeric || !ReadRecord(key))
            continue;
        TTuontisaanto rule;
        const QString kind = GetValue(KindField).trimmed();
        bool known = false;
        // The stored kind is compared with SameTextAZ against each of the three kind texts; a
        // record whose kind matches none is dropped below.
        for (auto k :
             {TTuontisaanto::Laji::Iban, TTuontisaanto::Laji::Nimi, TTuontisaanto::Laji::Sana}) {
            if (SameTextAZ(kind, TTuontisaanto::KindText(k))) {
                rule.Kind = k;
                known = true;
            }
        }
        rule.Value = GetValue(ValueField).trimmed();
        rule.Account = GetValue(AccountField).trimmed();
        rule.VatAccount = GetValue(VatField).trimmed();
        // Only "-" is money out; an empty or any other direction counts as money in.
        rule.MoneyIn = GetValue(DirectionField).trimmed() != u"-";
        if (known && !rule.Value.isEmpty() && !rule.Account.isEmpty())
            rules.emplace_back(order, std::move(rule));
    }
    // The order is numeric, not textual: keys "10", "2" and "3" give the rules in the order 2, 3,
    // 10. The sort is stable, so two keys of one number, such as "7" and "07", keep their order in
    // Keys.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TTuontisaanto> out;
    out.reserve(rules.size());
    for (auto& [order, rule] : rules)
        out.push_back(std::move(rule));
    return out;
}

void TTuontisaannot::Learn(const std::vector<TTuontisaanto>& rules)
{
    // A rule's identity is its kind and value, trimmed and put through UpperAZ, with the direction
    // reduced to '-' or '+'. A stored empty direction therefore counts as '+', just as ReadAll
    // reads it.
    const auto ruleKey = [](const QString& kind, const QString& value, const QString& direction) {
        return UpperAZ(kind.trimmed()) + u'\n' + UpperAZ(value.trimmed()) + u'\n' +
               (direction.trimmed() == u"-" ? u'-' : u'+');
    };
    LoadKeys();
    // next ends one above the largest key number. A key that is not a number gives 0, which leaves
    // next at least 1; keys "3", "7" and "x" give 8.
    qint64 next = 1;
    QHash<QString, QString> recordOf; // rule -> its record's key
    for (const QString& key : QStringList(Keys)) {
        next = std::max(next, key.trimmed().toLongLong() + 1);
        if (ReadRecord(key))
            recordOf.insert(
                ruleKey(GetValue(KindField), GetValue(ValueField), GetValue(DirectionField)), key);
    }
    for (const TTuontisaanto& rule : rules) {
        const QString direction = rule.MoneyIn ? QStringLiteral("+") : QStringLiteral("-");
        const QString which = ruleKey(TTuontisaanto::KindText(rule.Kind), rule.Value, direction);
        // A rule already stored under the same identity is erased. The record written next is then
        // its only one and, under a new number, the last in key order.
        if (const auto found = recordOf.constFind(which); found != recordOf.constEnd()) {
            CurrentKey = *found;
            EraseRecord();
        }
        // Drops the values left by the last ReadRecord, so a field not set below is not carried
        // over from another rule.
        ClearValues();
        CurrentKey = QString::number(next++);
        SetValue(KindField, TTuontisaanto::KindText(rule.Kind));
        SetValue(ValueField, rule.Value);
        SetValue(AccountField, rule.Account);
        SetValue(VatField, rule.VatAccount);
        SetValue(DirectionField, direction);
        WriteRecord();
        // Recorded after the write, so a later rule of the same identity in `rules` erases the
        // record just written, and the last one wins.
        recordOf.insert(which, CurrentKey);
    }
}
