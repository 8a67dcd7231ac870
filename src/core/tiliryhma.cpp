/*
 * Reads and lists the account groups kept in one record file under the data root, keyed by group
 * key. The lookups return fixed placeholder texts for absent groups, and LoadResultGroups builds
 * the ordered income statement lines from every group whose tulos field is K.
 */
#include "tiliryhma.h"

#include "apufunktiot.h"
#include "ledgerpaths.h"
#include "pm3error.h"

#include <algorithm>

const QString TTiliryhma::VatGroupKey = QStringLiteral("22");
const QString TTiliryhma::DepreciationGroupKey = QStringLiteral("13");
const QString TTiliryhma::AdditionsGroupKey = QStringLiteral("18");
const QString TTiliryhma::DisposedGroupKey = QStringLiteral("20");
const QString TTiliryhma::SoldGroupKey = QStringLiteral("21");

TTiliryhma::TTiliryhma(const QString& dataRoot)
    : TDob(TLedgerPaths::RootFolder(dataRoot), QStringLiteral("tiliryhma.pm3"))
{
    AddField(QStringLiteral("nimi"), FieldKind::Text);
    AddField(QStringLiteral("laji"), FieldKind::Number);
    AddField(QStringLiteral("lajittelu"), FieldKind::Text);
    AddField(QStringLiteral("tulos"), FieldKind::Text);
}

QString TTiliryhma::GroupName(const QString& group)
{
    if (!ReadRecord(group))
        return QStringLiteral("PUUTTUVA TILIRYHMÄ!");
    return GetValue(QStringLiteral("nimi"));
}

QString TTiliryhma::GroupSortKey(const QString& group)
{
    if (!ReadRecord(group))
        return QStringLiteral("XXX");
    return GetValue(QStringLiteral("lajittelu"));
}

// Every "K" group gets its own line, ordered by `lajittelu` (a-z folded text order). Groups
// sharing one sort key keep their key order among themselves, so no marked group is dropped
// from the statement and none is listed twice.
void TTiliryhma::LoadResultGroups()
{
    struct Line {
        QString sortKey;
        QString key;
        int kind;
    };
    std::vector<Line> lines;
    LoadKeys();
    for (const QString& key : Keys) {
        if (!ReadRecord(key))
            continue;
        // tulos is trimmed and passed through UpperAZ before the comparison, so surrounding spaces
        // do not exclude a group.
        if (UpperAZ(GetValue(QStringLiteral("tulos")).trimmed()) != QLatin1String("K"))
            continue;
        // ToInteger runs before the lists are cleared, so if it throws on a non-integer laji, the
        // previous ResultGroupKeys and ResultGroupKinds stay as they were.
        lines.push_back({GetValue(QStringLiteral("lajittelu")).trimmed(), key,
                         ToInteger(GetValue(QStringLiteral("laji")))});
    }
    // stable_sort keeps groups with equal lajittelu in Keys order: if two groups share sort key
    // 10, the one listed first in Keys comes first.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        return CompareTextAZ(a.sortKey, b.sortKey) < 0;
    });
    ResultGroupKeys.clear();
    ResultGroupKinds.clear();
    for (const Line& line : lines) {
        ResultGroupKeys.append(line.key);
        ResultGroupKinds.push_back(line.kind);
    }
}

bool TTiliryhma::HasVatGroup() const
{
    return HasRecord(VatGroupKey);
}
