#pragma once
// The sums of the income statement over the same fiscal year of one or more practitioners:
// the kind totals, one sum per statement group, the inventories, the period and each
// practitioner's reserves at the end of the year, which go to that year's record unless the
// year is locked.
#include "raportinedistyminen.h"

#include "core/apufunktiot.h"
#include "core/kasinsyotetyt.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TKirjalahde;
class TTilikarttaArvot;

// Writes a company's reserves at the end of the fiscal year; asks before a value typed by
// hand is replaced.
using TVaraustenTallennus = std::function<void(const QString& company, int fiscalYear,
                                               Extended reserves, const TKorvauskysymys& ask)>;

class TTuloslaskelma
{
public:
    // Line kinds of the statement groups besides the account kinds.
    enum TRivilaji {
        RevenuesTotal = 10,
        ExpensesTotal = 11,
        StartInventoryLine = 91,
        EndInventoryLine = 92,
        Heading = 100,
        TextLine = 101,
        EmptyLine = 102,
        ResultLine = 999,
    };

    TReportProgress Progress;          // empty: no progress
    TVaraustenTallennus StoreReserves; // empty: the export computes them but writes nothing
    // Asked before the reserves replace a value typed by hand; empty: the typed value stays.
    TKorvauskysymys AskReplace;

    // The statement groups of the books in their order, every sum 0. Throws EPelmaroError
    // naming the groups when two of them share one sort key. The books must outlive the
    // statement's build.
    void PrepareStatement(const TKirjalahde& books, int fiscalYear);
    // 0, or the number of a voucher whose account or group is missing, or whose entry
    // cannot be read: the build stops there (FailingCompany names whose), the reserves of
    // earlier companies stay stored. Throws EPelmaroError (MissingYearMessage) before
    // anything is summed when a company has no books for the year.
    int BuildStatement(const QStringList& companies);
    // Adds the company's inventories and period; false (adding nothing) when its year has
    // no record.
    bool LoadCompanyYears(const QString& company);
    // The company has a record for the fiscal year: it may be in a statement of that year.
    static bool HasYear(const TKirjalahde& books, int fiscalYear, const QString& company);
    // "Tilikautta 2025 ei löydy ammatinharjoittajalta E."
    static QString MissingYearMessage(int fiscalYear, const QString& company);

    // What a statement line of the kind shows, given its group's sum.
    Extended ShownValue(int kind, Extended groupSum) const;
    // "1.1.2025 - 31.12.2025", empty until both ends are known.
    QString PeriodText() const;

    QStringList GroupKeys;       // statement groups in order
    std::vector<int> GroupKinds; // their `laji`
    std::vector<Extended> GroupSums;

    Extended Revenues = 0;
    Extended Expenses = 0;
    Extended Purchases = 0;
    Extended StartInventory = 0;
    Extended EndInventory = 0;
    Extended MaterialsUsed = 0;
    Extended Result = 0;
    int PeriodStart = 0; // yyyymmdd, 0 = none yet
    int PeriodEnd = 0;
    Extended CompanyReserves = 0;
    QString FailingCompany;

    // The heading of a combined statement: the chosen companies joined by " & ".
    static QString CombinedHeading(const QStringList& chosen);
    // Who the statement covers and its heading: the chosen companies and the heading field
    // as typed, or with none chosen the current practitioner under the field's text (its
    // name when the field is empty).
    static QStringList Companies(const QStringList& chosen, const QString& current,
                                 const QString& headingField, QString& heading);
    // The progress memo's lines for an invalid voucher in another company's books.
    static QStringList OtherCompanyErrorLines(const QString& company, int voucher);
    // "Tuloslaskelma löysi virheen tositteelta: N"
    static QString InvalidVoucherMessage(int voucher);

private:
    int BuildCompany(const QString& company);
    int Position(int group, int kind) const;
    void LetMessagesRun();

    const TKirjalahde* m_books = nullptr;
    int m_fiscalYear = 0;
    TViestivali m_messages;
};
