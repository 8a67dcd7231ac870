#pragma once
// All entries of one practitioner's fiscal year, each joined with its account's name,
// group and kind, in one of nine orders. Built in one pass over the entry file.
#include "raportinedistyminen.h"
#include "taprec.h"

#include <QString>
#include <vector>

#include "core/kirjanpitoarvot.h"

#include <memory>

class TKirjalahde;

enum ReportOrder {
    ByAccountAndKey = 0,
    ByAccountAndMonth = 1,
    ByMonthAndAccount = 2,
    ByVoucherAndDate = 3,
    ByDateAndVoucher = 4,
    ByGroupOrder = 5,
    ByMonthAndKind = 6,
    ByAccountAndDate = 7,
    ByGroupAndAccount = 8,
};

class TTapahtumat
{
public:
    static constexpr int AllMonths = 99;

    struct TEntry {
        QString Key;
        TTaprec Rec;
    };

    // month 1..12 keeps the entries of that month of year; AllMonths keeps all. Throws
    // EVirheellinenTosite for an entry whose date (with or without a month) or amount cannot
    // be read, EPelmaroError("'x' is not a valid integer value") for an account or a group
    // kind that is not an integer.
    TTapahtumat(const TKirjalahde& books, const QString& practitioner, int fiscalYear, int year,
                int month, int order, int channel, const TReportProgress& progress = {});
    // The same from rows and a chart already at hand.
    TTapahtumat(std::shared_ptr<const TTilikarttaArvot> chart, const TViennit& rows,
                const QString& practitioner, int fiscalYear, int year, int month, int order,
                int channel, const TReportProgress& progress = {});
    // The same, letting go of the rows before the sort: held nowhere else, they are freed
    // while the collection is sorted.
    TTapahtumat(std::shared_ptr<const TTilikarttaArvot> chart,
                std::shared_ptr<const TViennit> rows, const QString& practitioner,
                int fiscalYear, int year, int month, int order, int channel,
                const TReportProgress& progress = {});

    const QString Practitioner;
    const int FiscalYear;
    const int Channel;

    // Sorted ascending by key (a-z folded text order; the counter makes keys unique).
    std::vector<TEntry> EntryList;
    int Count() const { return static_cast<int>(EntryList.size()); }

private:
    void Gather(std::shared_ptr<const TTilikarttaArvot> chart, const TViennit& rows, int year,
                int month, int order, const TReportProgress& progress);
    void SortByKey(int order);
};
