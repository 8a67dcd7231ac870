/*
 * Checks how practitioner folders and their year subfolders are listed under a data root, and how
 * TStartBooks chooses the books to open at start. The second test drives Choose without any files:
 * the Books map stands in for the disk, and its two lambdas answer whether a practitioner's year
 * exists and which year is the latest. The cases show that Choose prefers the stored practitioner
 * and year, then that practitioner's latest year, then a lone practitioner, and otherwise chooses
 * nothing.
 */
#include "core/praktiikat.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace
{

TEST(Praktiikat, FoldersAreListedAndOnlyAllDigitFoldersAreYears)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    // The root has not been created yet, so a missing folder yields an empty list.
    EXPECT_TRUE(TPraktiikat::ListPractitioners(root).isEmpty()) << "missing root";
    // "20x5" and ".2007" are folders whose names are not all digits, so neither may count as a
    // year.
    for (const char* sub : {"Beta/2004", "Beta/2006", "Beta/2005", "Beta/tmp", "Beta/20x5",
                            "Beta/.2007", "alfa", "Gamma/2008"})
        ASSERT_TRUE(QDir().mkpath(root + QLatin1String(sub)));
    QFile stray(root + QStringLiteral("Beta/2009")); // a file, not a fiscal year
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    QFile note(root + QStringLiteral("readme.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));

    // readme.txt is a file, so it is left out. "alfa" sorts before "Beta" even though 'a' comes
    // after 'B' in ASCII, which shows that the listing ignores case.
    EXPECT_EQ(TPraktiikat::ListPractitioners(root), QStringList({"alfa", "Beta", "Gamma"}));
    // The folders were created as 2004, 2006, 2005 and come back in ascending order. Neither the
    // file 2009 nor the non-digit folders appear.
    EXPECT_EQ(TPraktiikat::FiscalYears(root, QStringLiteral("Beta")),
              QList<int>({2004, 2005, 2006}));
    EXPECT_EQ(TPraktiikat::LatestFiscalYear(root, QStringLiteral("Beta")),
              std::optional<int>(2006));
    // alfa exists but has no year folders, and that gives the same nullopt as a missing
    // practitioner.
    EXPECT_EQ(TPraktiikat::LatestFiscalYear(root, QStringLiteral("alfa")), std::nullopt);
    EXPECT_EQ(TPraktiikat::LatestFiscalYear(root, QStringLiteral("Missing")), std::nullopt);
}

// Books on disk: practitioner -> years whose record exists; the latest year is the largest.
struct Books {
    std::map<QString, QList<int>> years;
    TStartBooks Chooser() const
    {
        TStartBooks books;
        // Both lambdas capture this, so the TStartBooks returned by Chooser must not outlive the
        // Books object it came from.
        books.yearExists = [this](const QString& name, int year) {
            const auto found = years.find(name);
            return found != years.end() && found->second.contains(year);
        };
        books.latestYear = [this](const QString& name) -> std::optional<int> {
            const auto found = years.find(name);
            if (found == years.end() || found->second.isEmpty())
                return std::nullopt;
            // The latest year is the largest number in the list, whatever order the years were
            // listed in.
            return *std::max_element(found->second.begin(), found->second.end());
        };
        return books;
    }
};

TEST(StartBooks, StoredBooksElseTheOnlyPractitionerElseNone)
{
    // Tyhjä is a practitioner with an empty year list; it tests the choice of a practitioner that
    // has no year.
    const Books books{{{"Acme", {2007, 2008}}, {"Beta", {2005}}, {"Tyhjä", {}}}};
    const struct {
        const char* name;
        const char* stored;
        int year;
        QStringList practitioners;
        // An expected value of {} means no choice. {"Tyhjä", std::nullopt} means the practitioner
        // is chosen without a year.
        TStartChoice expected;
    } cases[] = {
        {"stored year", "Acme", 2007, {"Acme", "Beta"}, {"Acme", 2007}},
        {"case and blanks ignored", " aCME ", 2007, {"Acme", "Beta"}, {"Acme", 2007}},
        {"unusable year opens the latest", "Acme", 1964, {"Acme", "Beta"}, {"Acme", 2008}},
        {"no year open at close", "Acme", -99, {"Acme", "Beta"}, {"Acme", 2008}},
        {"practitioner without years", "Tyhjä", 2008, {"Acme", "Tyhjä"}, {"Tyhjä", std::nullopt}},
        {"deleted, one other left", "Gone", 2008, {"Beta"}, {"Beta", 2005}},
        {"deleted, two others left", "Gone", 2008, {"Acme", "Beta"}, {}},
        {"nothing stored, one there", "", 1964, {"Acme"}, {"Acme", 2008}},
        {"no practitioners", "Acme", 2008, {}, {}},
        {"ä is not folded", "TYHJÄ", 2008, {"Tyhjä", "Acme"}, {}},
    };
    const TStartBooks chooser = books.Chooser();
    // Matching trims blanks and folds ASCII case only: "TYHJÄ" misses "Tyhjä". With two
    // practitioners left and no match, nothing is chosen.
    for (const auto& c : cases)
        EXPECT_EQ(chooser.Choose(QString::fromUtf8(c.stored), c.year, c.practitioners), c.expected)
            << c.name;
}

} // namespace
