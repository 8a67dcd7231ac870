#pragma once
// Account groups ("tiliryhma.pm3" in the data root), shared by all practitioners. A group's
// `laji` is the account kind of every account in it; groups marked tulos="K" are the lines
// of the income statement, ordered by `lajittelu`.
#include "dob.h"

#include <QStringList>
#include <vector>

class TTiliryhma : public TDob
{
public:
    explicit TTiliryhma(const QString& dataRoot);

    // `nimi` of the group, or "PUUTTUVA TILIRYHMÄ!" when the group is absent.
    QString GroupName(const QString& group);
    // `lajittelu` of the group, or "XXX" when the group is absent.
    QString GroupSortKey(const QString& group);

    // Fills ResultGroupKeys/ResultGroupKinds with the "K" groups in `lajittelu` order.
    // Throws EPelmaroError when a listed group's `laji` is not an integer.
    void LoadResultGroups();
    QStringList ResultGroupKeys;
    std::vector<int> ResultGroupKinds;

    // VAT bookkeeping is on for the installation when group "22" exists.
    bool HasVatGroup() const;

    static const QString VatGroupKey;          // "22"
    static const QString DepreciationGroupKey; // "13"
    static const QString AdditionsGroupKey;    // "18"
    static const QString DisposedGroupKey;     // "20"
    static const QString SoldGroupKey;         // "21"
};
