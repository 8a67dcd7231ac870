/*
 * Sums an income statement over one or more companies' books for one fiscal year. PrepareStatement
 * must come first: it keeps the books and the year and lays out the chart's result groups as
 * lines, where GroupKeys, GroupKinds and GroupSums share one index per line. BuildStatement then
 * checks that every company has the year, loads each company's stock, reserve and period, and sums
 * its entries into the kind totals and the group lines. An unreadable voucher stops the build and
 * its number is returned.
 */
#include "tuloslaskelma.h"

#include "keruuapu.h"
#include "ryhmaviennit.h"

#include "core/kirjalahde.h"
#include "core/pm3error.h"

#include <QCoreApplication>

#include <optional>

namespace
{

// yyyymmdd of a d.m.yyyy date text; 0 when it is not a valid date.
int StoredDay(const QString& date)
{
    // For example 1.1.2024 gives 20240101, and such numbers compare in date order.
    QString stored;
    if (!TApufunktiot::DateToStored(date, stored))
        return 0;
    return stored.toInt();
}

} // namespace

void TTuloslaskelma::PrepareStatement(const TKirjalahde& books, int fiscalYear)
{
    // Only a pointer is kept, so the books must outlive every later BuildStatement.
    m_books = &books;
    m_fiscalYear = fiscalYear;
    const std::shared_ptr<const TTilikarttaArvot> chart = books.Chart();
    const std::vector<const TTiliryhmaArvo*> lines = chart->ResultGroups();
    // Two groups on one sort key leave their order on the statement to chance; the user
    // must tell which comes first.
    for (size_t i = 1; i < lines.size(); ++i) {
        const TTiliryhmaArvo& a = *lines[i - 1];
        const TTiliryhmaArvo& b = *lines[i];
        if (!SameTextAZ(a.SortKey, b.SortKey))
            continue;
        throw EPelmaroError(
            QStringLiteral("Tuloslaskelmaa ei voi tulostaa: tiliryhmillä %1 %2 ja %3 %4 on sama "
                           "lajittelu %5. Anna ryhmille eri lajittelu tiedostossa tiliryhma.pm3.")
                .arg(a.Key, a.Name, b.Key, b.Name, a.SortKey.trimmed()));
    }
    GroupKeys.clear();
    GroupKinds.clear();
    for (const TTiliryhmaArvo* line : lines) {
        GroupKeys.append(line->Key);
        GroupKinds.push_back(line->Kind());
    }
    // One zero sum per line; a PeriodStart or PeriodEnd of 0 means that no company has set it yet.
    GroupSums.assign(GroupKinds.size(), 0);
    PeriodStart = PeriodEnd = 0;
}

int TTuloslaskelma::BuildStatement(const QStringList& companies)
{
    // Every total is reset, so BuildStatement can run again after a single PrepareStatement.
    Revenues = Expenses = Purchases = StartInventory = EndInventory = MaterialsUsed = Result = 0;
    CompanyReserves = 0;
    GroupSums.assign(GroupKinds.size(), 0);
    // A company without the year would still bring its previous year's closing stock; it
    // is refused before anything is summed or stored.
    for (const QString& company : companies)
        if (!HasYear(*m_books, m_fiscalYear, company))
            throw EPelmaroError(MissingYearMessage(m_fiscalYear, company));
    for (const QString& company : companies) {
        // Left on the company being built when a voucher number is returned, so the caller knows
        // whose voucher it is.
        FailingCompany = company;
        if (!LoadCompanyYears(company))
            continue;
        // The first unreadable voucher ends the build, and the totals then hold only what was
        // summed before it.
        if (const int invalid = BuildCompany(company); invalid != 0)
            return invalid;
        if (StoreReserves)
            StoreReserves(company, m_fiscalYear, CompanyReserves, AskReplace);
    }
    // For example, starting stock 1000 plus purchases 500 minus ending stock 300 gives 1200 of
    // materials used; revenues 5000 minus expenses 2000 minus 1200 gives a result of 1800.
    MaterialsUsed = StartInventory + Purchases - EndInventory;
    Result = Revenues - Expenses - MaterialsUsed;
    return 0;
}

int TTuloslaskelma::BuildCompany(const QString& company)
{
    // Channel 3 carries the company text. Channel 0 is sized to the entry count and then stepped
    // with a count of 0 once per entry.
    if (Progress)
        Progress(3, 99,
                 QStringLiteral("Käsitellään yrityksen ") + company + QStringLiteral(" tositteet"));
    std::optional<TRyhmaviennit> read;
    try {
        // The entries are read in the constructor, so its EVirheellinenTosite is caught here and
        // turned into the voucher's number.
        read.emplace(*m_books, company, m_fiscalYear, 0, Progress);
    } catch (const EVirheellinenTosite& e) {
        return e.Voucher; // an entry that could not be read
    }
    const TRyhmaviennit& entries = *read;
    if (Progress && entries.Count() > 0)
        Progress(0, entries.Count(), QString());
    int lastGroup = 0, position = -1;
    bool first = true;
    for (const TRyhmaviennit::TVienti& rec : entries.EntryList) {
        if (Progress)
            Progress(0, 0, QString());
        LetMessagesRun();
        if (rec.Kind < 0)
            return rec.Voucher;
        // The line is looked up only when the group changes; first forces the lookup for the first
        // entry whatever its group is.
        if (first || rec.Group != lastGroup) {
            position = Position(rec.Group, rec.Kind);
            lastGroup = rec.Group;
            first = false;
        }
        const Extended a = rec.Amount;
        // Kinds 6 and 7 also move the company's reserve: an entry of 100 of kind 6 adds 100 to
        // revenues and takes 100 from CompanyReserves. Other kinds reach only their group line.
        switch (rec.Kind) {
        case 0:
            Revenues += a;
            break;
        case 1:
        case 5:
            Expenses += a;
            break;
        case 2:
            Purchases += a;
            break;
        case 6:
            Revenues += a;
            CompanyReserves -= a;
            break;
        case 7:
            Expenses += a;
            CompanyReserves += a;
            break;
        default:
            break;
        }
        // An entry without a line (-1) counts only in the totals.
        if (position >= 0)
            GroupSums[size_t(position)] += a;
    }
    return 0;
}

// The group's own line, else the first line of its kind, else none (-1).
int TTuloslaskelma::Position(int group, int kind) const
{
    // Group 42 is looked for as the key "42"; when no line has that key, the first line of the
    // same kind takes the entry.
    const QString key = QString::number(group);
    for (qsizetype j = 0; j < GroupKeys.size(); ++j)
        if (GroupKeys[j] == key)
            return int(j);
    for (size_t j = 0; j < GroupKinds.size(); ++j)
        if (GroupKinds[j] == kind)
            return int(j);
    return -1;
}

bool TTuloslaskelma::LoadCompanyYears(const QString& company)
{
    // Reset for each company; the previous year's reserve is the starting point, and without a
    // previous year the reserve starts from 0.
    CompanyReserves = 0;
    const std::optional<TTilikaudenTiedot> current = m_books->FiscalYear(company, m_fiscalYear);
    if (!current)
        return false;
    if (const auto previous = m_books->FiscalYear(company, m_fiscalYear - 1)) {
        CompanyReserves = TApufunktiot::ParseNumber(previous->Reserves);
        // Stock adds up over the companies: the starting stock comes from the previous year and
        // the ending stock from this one.
        StartInventory += TApufunktiot::ParseNumber(previous->Inventory);
    }
    const int start = StoredDay(TApufunktiot::StoredToDate(current->Start));
    // The earliest valid start wins, but while PeriodStart is 0 the company's start is taken even
    // when it is itself 0.
    if ((start > 0 && start < PeriodStart) || PeriodStart == 0)
        PeriodStart = start;
    const int end = StoredDay(TApufunktiot::StoredToDate(current->End));
    if ((end > PeriodEnd && end > 0) || PeriodEnd == 0)
        PeriodEnd = end;
    EndInventory += TApufunktiot::ParseNumber(current->Inventory);
    return true;
}

Extended TTuloslaskelma::ShownValue(int kind, Extended groupSum) const
{
    // The total lines show the statement's totals, and every other kind shows its own group sum.
    switch (kind) {
    case RevenuesTotal:
        return Revenues;
    case ExpensesTotal:
        return Expenses;
    case StartInventoryLine:
        return StartInventory;
    case EndInventoryLine:
        return EndInventory;
    case ResultLine:
        return Result;
    default:
        return groupSum;
    }
}

QString TTuloslaskelma::PeriodText() const
{
    if (PeriodStart <= 0 || PeriodEnd <= 0)
        return {};
    return TApufunktiot::StoredToDate(QString::number(PeriodStart)) + QStringLiteral(" - ") +
           TApufunktiot::StoredToDate(QString::number(PeriodEnd));
}

QString TTuloslaskelma::CombinedHeading(const QStringList& chosen)
{
    return chosen.join(QStringLiteral(" & "));
}

QStringList TTuloslaskelma::Companies(const QStringList& chosen, const QString& current,
                                      const QString& headingField, QString& heading)
{
    // Chosen companies come first and keep the field's heading even when it is empty. With none
    // chosen, only the current company is built and its name becomes the default heading.
    heading = headingField.trimmed();
    if (!chosen.isEmpty())
        return chosen;
    if (heading.isEmpty())
        heading = current;
    return {current};
}

QStringList TTuloslaskelma::OtherCompanyErrorLines(const QString& company, int voucher)
{
    return {QString(), QStringLiteral("VIRHE!"),
            QStringLiteral("Yrityksen ") + company + QStringLiteral(" kirjanpidon tositteella ") +
                QString::number(voucher) + QStringLiteral(" on virhe!"),
            QStringLiteral("Korjaa tosite ennen tuloslaskelman suorittamista!")};
}

bool TTuloslaskelma::HasYear(const TKirjalahde& books, int fiscalYear, const QString& company)
{
    return books.FiscalYear(company, fiscalYear).has_value();
}

QString TTuloslaskelma::MissingYearMessage(int fiscalYear, const QString& company)
{
    return QStringLiteral("Tilikautta %1 ei löydy ammatinharjoittajalta %2.")
        .arg(fiscalYear)
        .arg(company);
}

QString TTuloslaskelma::InvalidVoucherMessage(int voucher)
{
    return QStringLiteral("Tuloslaskelma löysi virheen tositteelta: ") + QString::number(voucher);
}

// As the other report runs: messages run between entries, but not after every one.
void TTuloslaskelma::LetMessagesRun()
{
    m_messages.Step();
}
