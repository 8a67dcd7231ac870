#pragma once
// The program's reports, one row each: where the menu shows it, the page it runs from, its
// code for the export command, the bars its progress goes to and the function that builds
// it. The menu, the reports page, the export command and the progress display read this
// table; a new report is a row here and its builder (raporttilaatijat.h).
#include "raportinedistyminen.h"
#include "raporttilaatijat.h"

#include <QString>

#include <vector>

// The menu's sections, from the top.
enum TValikonOsa { Perustiedot, Kirjaus, Raportit, Graafit, Tilinpaatos, Alv, Hallinta };

// What the reports page asks of the user before the run.
enum class TRaportinValinnat {
    None,
    Months,       // the whole fiscal period or the checked months
    Group,        // one account group
    Practitioners // the companies of the combined statement (the income statement panel)
};

struct TRaporttirivi {
    int Code;             // the menu item's number; 0 for a report without one of its own
    TValikonOsa Section;  // of the menu item
    const char* ItemName; // objectName of the menu item
    const char* Caption;  // the menu item's caption lines, separated by "\n"
    const char* Picture;  // the menu item's picture; nullptr for a caption alone
    const char* Title;    // the reports page's heading; nullptr off the reports page
    int Page;             // the page it runs from
    TRaportinValinnat Choices;
    const char* ExportCode; // --raportti: every report can be written without the window
    bool NeedsYear;         // the command asks for --tilikausi
    bool ManyPractitioners; // --ammatinharjoittaja may repeat
    std::vector<TProgressChannel> Progress; // the channels its run reports on
    TRaportinLaatija Build;
};

class TRaporttitaulu
{
public:
    // The reports page's number among the window's pages.
    static constexpr int ReportPage = 100;

    static const std::vector<TRaporttirivi>& Rows();
    // The row of the menu item, or of the export code; nullptr when none.
    static const TRaporttirivi* ByCode(int code);
    static const TRaporttirivi* ByExportCode(const QString& code);
    // The rows with a menu item of their own, in menu order within each section.
    static std::vector<const TRaporttirivi*> MenuRows();
};
