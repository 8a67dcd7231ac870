#pragma once
// Where the ledger files live: the data root holds the chart and the groups, a folder per
// practitioner holds the fixed asset register, and a folder per fiscal year the rest.
// Every folder text ends with "/".
#include <QString>

class TLedgerPaths
{
public:
    // The trimmed data root, with a closing "/" added when it lacks one.
    static QString RootFolder(const QString& dataRoot);
    // data root + trimmed practitioner + "/"
    static QString PractitionerFolder(const QString& dataRoot, const QString& practitioner);
    // practitioner folder + fiscal year number in decimal + "/"
    static QString YearFolder(const QString& dataRoot, int year, const QString& practitioner);
};
