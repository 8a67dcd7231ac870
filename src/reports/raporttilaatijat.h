#pragma once
// The builders of the reports: each lays one report out on its form from what a run asks,
// the same for the reports page and the export command. The caller shows the form
// (TRaporttiapu::RunReport) or writes its pages (Generate).
#include "raportinedistyminen.h"

#include "core/kirjalahde.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TRaportti;

// What one run asks for: the books, the year, and the choices as the command's options
// ("--kuukaudet", "--ryhma"...); the reports page puts its choices there too.
struct TRaporttipyynto {
    const TKirjalahde* books = nullptr;
    QString practitioner;
    QStringList practitioners; // the companies of a combined statement
    int year = 0;
    const TTilikaudenTiedot* record = nullptr; // null for a report that needs no year
    QMap<QString, QString> options;
    TReportProgress progress;        // empty: no progress
    std::function<void()> monthDone; // after each month of a run by months
    // After the journal's kind has collected its rows, before they are laid out: the
    // command lets go of the parsed books there.
    std::function<void()> rowsCollected;

    QString Option(const char* name) const { return options.value(QLatin1String(name)).trimmed(); }
};

// Choices a report cannot run with; the command answers them with exit code 2.
struct TArgumentError {
    QString text;
};

// A run that found a fault in the books: the window's message, exit code 1.
struct TRunFault {
    QString text;
};

using TRaportinLaatija = std::unique_ptr<TRaportti> (*)(const TRaporttipyynto&);

// The builders of the table's rows. Each throws TArgumentError for choices it cannot use;
// the journal's kind stops at an unreadable entry with EVirheellinenTosite.
class TRaportinLaatijat
{
public:
    static std::unique_ptr<TRaportti> Journal(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> Ledger(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> LedgerByMonth(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> VoucherList(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> Chart(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> GroupReport(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> AccountEntries(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> Matrix(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> Statement(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> VatStatement(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> InventoryCount(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> AssetRegister(const TRaporttipyynto& request);
    static std::unique_ptr<TRaportti> DepreciationStatement(const TRaporttipyynto& request);
};
