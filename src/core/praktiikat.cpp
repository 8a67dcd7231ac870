/*
 * Reads practitioners and their fiscal years straight from the folder tree under the data root,
 * and picks the books that start-up reopens. Choose does no file access itself: it asks its
 * yearExists and latestYear callbacks, so it can be driven by any functions.
 */
#include "praktiikat.h"

#include "core/apufunktiot.h"
#include "core/ledgerpaths.h"

#include <QDir>

#include <algorithm>

QStringList TPraktiikat::ListPractitioners(const QString& dataRoot)
{
    const QDir root(TLedgerPaths::RootFolder(dataRoot));
    // Hidden folders are listed too, and names are sorted without regard to case.
    return root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                          QDir::Name | QDir::IgnoreCase);
}

QList<int> TPraktiikat::FiscalYears(const QString& dataRoot, const QString& practitioner)
{
    // Hidden or linked folders are not plain folders and hold no fiscal year.
    const QDir folder(TLedgerPaths::PractitionerFolder(dataRoot, practitioner));
    QList<int> years;
    const auto entries = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A linked folder is skipped even when its name is all digits.
        if (entry.isSymLink() || !TApufunktiot::IsDigits(entry.fileName()))
            continue;
        bool ok = false;
        // An all-digit name too long for int, such as 99999999999, fails to convert and is left
        // out.
        const int year = entry.fileName().toInt(&ok);
        if (ok)
            years.append(year);
    }
    std::sort(years.begin(), years.end());
    return years;
}

std::optional<int> TPraktiikat::LatestFiscalYear(const QString& dataRoot,
                                                 const QString& practitioner)
{
    const QList<int> years = FiscalYears(dataRoot, practitioner);
    if (years.isEmpty())
        return std::nullopt;
    return years.last();
}

TStartChoice TStartBooks::Choose(const QString& storedPractitioner, int storedYear,
                                 const QStringList& practitioners) const
{
    const auto stored =
        std::find_if(practitioners.begin(), practitioners.end(),
                     [&](const QString& name) { return SameTextAZ(name, storedPractitioner); });
    if (stored == practitioners.end()) {
        // With no match, zero or several practitioners give the empty choice.
        if (practitioners.size() != 1)
            return {};
        return {practitioners.first(), latestYear(practitioners.first())};
    }
    if (yearExists(*stored, storedYear))
        return {*stored, storedYear};
    return {*stored, latestYear(*stored)};
}
