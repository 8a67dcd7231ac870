#pragma once
// Practitioners and their fiscal years as the data root holds them: a practitioner is a
// folder of the data root, a fiscal year an all-digit folder of the practitioner's folder.
// Lists are always read from the folders, never kept.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TPraktiikat
{
public:
    // Every folder of the data root, in name order; none when the root is missing.
    static QStringList ListPractitioners(const QString& dataRoot);
    // The practitioner's fiscal years (plain all-digit folders), ascending.
    static QList<int> FiscalYears(const QString& dataRoot, const QString& practitioner);
    static std::optional<int> LatestFiscalYear(const QString& dataRoot,
                                               const QString& practitioner);
};

// Which books start-up reopens, given the stored practitioner and year.
struct TStartChoice {
    QString practitioner; // empty: none is selected
    std::optional<int> year;
    bool operator==(const TStartChoice&) const = default;
};

struct TStartBooks {
    std::function<bool(const QString& practitioner, int year)> yearExists;
    std::function<std::optional<int>(const QString& practitioner)> latestYear;

    // The stored practitioner if it still exists (its stored year, else its latest year);
    // otherwise the only practitioner with its latest year; otherwise none.
    TStartChoice Choose(const QString& storedPractitioner, int storedYear,
                        const QStringList& practitioners) const;
};
