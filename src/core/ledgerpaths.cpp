/*
 * Builds the ledger folder texts in layers: RootFolder tidies the data root, PractitionerFolder
 * adds the practitioner and YearFolder adds the year, each ending with "/".
 */
#include "ledgerpaths.h"

QString TLedgerPaths::RootFolder(const QString& dataRoot)
{
    QString root = dataRoot.trimmed();
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

QString TLedgerPaths::PractitionerFolder(const QString& dataRoot, const QString& practitioner)
{
    return RootFolder(dataRoot) + practitioner.trimmed() + QLatin1Char('/');
}

QString TLedgerPaths::YearFolder(const QString& dataRoot, int year, const QString& practitioner)
{
    // Example: data root "d", practitioner " p " and year 2023 give "d/p/2023/".
    return PractitionerFolder(dataRoot, practitioner) + QString::number(year) + QLatin1Char('/');
}
