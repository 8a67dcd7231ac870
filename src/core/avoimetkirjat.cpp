/*
 * Implements the books object every page shares: it loads the chart and account groups, lists
 * practitioners with their year counts, and opens or closes one fiscal year by building all its
 * file objects before any member is replaced. Voucher writes go through the open year's voucher
 * list inside a TDobBatch, so several files change together. Reads for the open year come from
 * members kept here, with the entry rows read lazily and checked against the entry file's version;
 * every other year is read through m_disk. Each change of state ends with its signal.
 */
#include "avoimetkirjat.h"

#include "core/apufunktiot.h"
#include "core/arkistotunnukset.h"
#include "core/dob.h"
#include "core/ledgerpaths.h"
#include "core/pm3error.h"
#include "core/tallennusjaljet.h"
#include "core/tapahtuma.h"
#include "core/tilikartta.h"
#include "core/tilikausi.h"
#include "core/tiliryhma.h"
#include "core/tosite.h"
#include "core/tositerivi.h"
#include "core/tositteet.h"
#include "core/vaihtoomaisuus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

TAvoimetKirjat::TAvoimetKirjat(const QString& dataRoot, QObject* parent)
    : QObject(parent), m_dataRoot(QDir::fromNativeSeparators(dataRoot)), m_disk(m_dataRoot)
{
    // Ends in a slash so the root can be joined to names by concatenation: C:\pm3data becomes
    // C:/pm3data/.
    if (!m_dataRoot.endsWith(QLatin1Char('/')))
        m_dataRoot += QLatin1Char('/');
}

TAvoimetKirjat::~TAvoimetKirjat() = default;

// ---- Chart ---------------------------------------------------------------------------------

void TAvoimetKirjat::LoadChart()
{
    // The groups, the chart and its values are built in locals; the members change only once every
    // read succeeded, so a throwing read keeps the previous chart, groups and VAT mode.
    auto groups = std::make_unique<TTiliryhma>(m_dataRoot);
    auto chart = std::make_unique<TTilikartta>(m_dataRoot);
    chart->LoadKeys();
    auto values = TLevykirjat::ReadChart(m_dataRoot);
    m_vatMode = groups->HasVatGroup();
    m_groups = std::move(groups);
    m_chart = std::move(chart);
    m_chartValues = std::move(values);
    emit ChartChanged();
}

void TAvoimetKirjat::ChartWasChanged()
{
    // Before any LoadChart there are no groups to ask about VAT, so the full load runs instead.
    if (!m_chart)
        return LoadChart();
    m_chart->LoadKeys();
    m_chartValues = TLevykirjat::ReadChart(m_dataRoot);
    m_vatMode = m_groups && m_groups->HasVatGroup();
    emit ChartChanged();
}

void TAvoimetKirjat::MakeChartWritable()
{
    if (m_chart)
        m_chart->MakeWritable();
}

// ---- Practitioners -------------------------------------------------------------------------

const QStringList& TAvoimetKirjat::ListPractitioners()
{
    // m_yearCount sums every practitioner's fiscal years; MissingBooksMessage tests it for zero.
    m_names = TPraktiikat::ListPractitioners(m_dataRoot);
    m_yearCount = 0;
    for (const QString& name : std::as_const(m_names))
        m_yearCount += int(TPraktiikat::FiscalYears(m_dataRoot, name).size());
    emit PractitionersChanged();
    return m_names;
}

bool TAvoimetKirjat::HasFiscalYears(const QString& name) const
{
    return !TPraktiikat::FiscalYears(m_dataRoot, name).isEmpty();
}

bool TAvoimetKirjat::FiscalYearExists(const QString& name, int year) const
{
    return TTilikausi(m_dataRoot, year, name).LoadFiscalYear();
}

bool TAvoimetKirjat::IsNewPractitionerName(const QString& name) const
{
    // Checks the names from the last ListPractitioners call, not the disk.
    return std::none_of(m_names.begin(), m_names.end(),
                        [&](const QString& listed) { return SameTextAZ(listed, name); });
}

QString TAvoimetKirjat::MissingBooksMessage(int practitioners, int fiscalYears)
{
    // Practitioners are checked before years: (0, 4) gives the practitioner text, (2, 0) the
    // fiscal year text, (2, 4) an empty string.
    if (practitioners <= 0)
        return QStringLiteral("Lisää ammatinharjoittaja!");
    if (fiscalYears <= 0)
        return QStringLiteral("Lisää tilikausi!");
    return {};
}

QString TAvoimetKirjat::MissingBooksMessage() const
{
    return MissingBooksMessage(PractitionerCount(), FiscalYearCount());
}

TStartChoice TAvoimetKirjat::ChooseBooks(const QString& storedPractitioner, int storedYear) const
{
    TStartBooks books;
    // The callbacks capture this; they are used only during the Choose call below, as books is
    // local.
    books.yearExists = [this](const QString& name, int y) { return FiscalYearExists(name, y); };
    books.latestYear = [this](const QString& name) {
        return TPraktiikat::LatestFiscalYear(m_dataRoot, name);
    };
    return books.Choose(storedPractitioner, storedYear, m_names);
}

// ---- The current practitioner and fiscal year ----------------------------------------------

void TAvoimetKirjat::SelectPractitioner(const QString& name)
{
    // The year is closed before the name changes, so the old practitioner's year never stays open
    // under the new name.
    CloseFiscalYear();
    m_practitioner = name.trimmed();
    emit PractitionerSelected();
}

void TAvoimetKirjat::ClearPractitioner()
{
    SelectPractitioner(QString());
}

// A year whose files are there but cannot be read is not shown as an empty year: vouchers
// entered into it would take the numbers of the ones that could not be read.
void TAvoimetKirjat::CheckReadable(const QString& folder) const
{
    for (const char* name :
         {"tilikausi.pm3", "tosite.pm3", "tapahtuma.pm3", "vaihtoomaisuus.pm3"}) {
        const QString path = folder + QLatin1String(name);
        const QFileInfo info(path);
        // A missing file is allowed, as a new year lacks it; only a present file that is a folder
        // or will not open stops the year.
        if (!info.exists())
            continue;
        QFile file(path);
        if (info.isDir() || !file.open(QIODevice::ReadOnly))
            throw EPelmaroError(QStringLiteral("Tilikauden tiedostoa %1 ei voi lukea.")
                                    .arg(QDir::toNativeSeparators(path)));
    }
}

bool TAvoimetKirjat::OpenFiscalYear(const QString& name, int year)
{
    const QString practitioner = name.trimmed();
    // A save that a crash stopped half-way is finished (or forgotten) before anything reads.
    TTallennusjaljet::Recover(m_dataRoot, practitioner, year);
    // Runs after recovery, so a half-written save is settled before the files are tested.
    CheckReadable(TLedgerPaths::YearFolder(m_dataRoot, year, practitioner));
    // Every object for the new year is built into locals; a throw from any of them leaves the open
    // year and practitioner untouched.
    auto record = std::make_unique<TTilikausi>(m_dataRoot, year, practitioner);
    const bool found = record->LoadFiscalYear();
    const bool locked = found && record->Locked();
    auto vouchers = std::make_unique<TTositteet>(m_dataRoot, year, practitioner);
    auto inventory = std::make_unique<TVaihtoomaisuus>(m_dataRoot, year, practitioner);
    auto values = TLevykirjat::ReadFiscalYear(m_dataRoot, practitioner, year);
    auto entryFile = std::make_unique<TTapahtuma>(m_dataRoot, year, practitioner);

    // Nothing above changed the books; from here on nothing can fail.
    m_practitioner = practitioner;
    m_year = year;
    m_locked = locked;
    m_record = std::move(record);
    m_voucherList = std::move(vouchers);
    m_inventory = std::move(inventory);
    m_yearValues = std::move(values);
    // The kept rows belong to the previous year; the first OpenYearEntries reads the new year's.
    m_entries.reset();
    m_entryFile = std::move(entryFile);
    emit YearOpened();
    return found;
}

void TAvoimetKirjat::CloseFiscalYear()
{
    // With nothing open and no year number set, no second YearClosed is sent; the practitioner
    // stays selected either way.
    if (!YearOpen() && m_year == NoYear)
        return;
    m_year = NoYear;
    m_locked = false;
    m_voucherList.reset();
    m_inventory.reset();
    m_record.reset();
    m_yearValues.reset();
    m_entries.reset();
    m_entryFile.reset();
    emit YearClosed();
}

void TAvoimetKirjat::FiscalYearWasChanged()
{
    if (!m_record)
        return;
    // The lock may be what changed: every page asks the books, never the file.
    m_locked = m_record->LoadFiscalYear() && m_record->Locked();
    m_yearValues = TLevykirjat::ReadFiscalYear(m_dataRoot, m_practitioner, m_year);
    emit FiscalYearChanged();
}

// ---- Vouchers ------------------------------------------------------------------------------

void TAvoimetKirjat::SaveVoucher(int number, const std::vector<TVoucherRow>& rows)
{
    // An unknown number or no open year ends the call with no write and no signal.
    TTosite* voucher = m_voucherList ? m_voucherList->Voucher(number) : nullptr;
    if (!voucher)
        return;
    // The version before the write lets PatchEntries tell whether this save was the only change
    // since the rows were read.
    const quint64 before = EntryFileVersion();
    voucher->ReplaceVoucher(rows);
    PatchEntries(number, before);
    emit VoucherSaved(number);
}

void TAvoimetKirjat::DeleteVoucher(int number)
{
    TTosite* voucher = m_voucherList ? m_voucherList->Voucher(number) : nullptr;
    if (!voucher)
        return;
    const quint64 before = EntryFileVersion();
    // Deleting the voucher and forgetting its archive IDs share one batch, so the files keep both
    // changes or neither.
    try {
        // The number goes to the next new voucher: its archive IDs go with the voucher.
        TDobBatch batch;
        voucher->DeleteVoucher();
        TArkistotunnukset(m_dataRoot, m_year, m_practitioner).ForgetVoucher(number);
        batch.Commit();
    } catch (...) {
        voucher->LoadVoucher(QString::number(number)); // the files are as they were
        throw;
    }
    m_voucherList->DropEmptyLastVoucher();
    PatchEntries(number, before);
    emit VoucherDeleted(number);
}

std::vector<int>
TAvoimetKirjat::SaveNewVouchers(const std::vector<std::vector<TVoucherRow>>& vouchers,
                                const std::function<void(const std::vector<int>&)>& alongside)
{
    // No open year or an empty list returns no numbers and sends no signal.
    if (!m_voucherList || vouchers.empty())
        return {};
    std::vector<int> numbers;
    numbers.reserve(vouchers.size());
    try {
        TDobBatch batch;
        for (const std::vector<TVoucherRow>& rows : vouchers) {
            const int number = m_voucherList->NewVoucher();
            numbers.push_back(number);
            m_voucherList->Voucher(number)->ReplaceVoucher(rows);
        }
        // alongside runs inside the batch, so its writes are committed or dropped together with
        // the vouchers.
        if (alongside)
            alongside(numbers);
        batch.Commit();
    } catch (...) {
        // None was stored: the new slots go again, newest first.
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
            // Emptying then dropping from the back means each slot is the last one left from this
            // call when it is dropped.
            if (TTosite* made = m_voucherList->Voucher(*it))
                made->ClearVoucher();
            m_voucherList->DropEmptyLastVoucher();
        }
        // The kept rows are dropped rather than patched, on failure as on success; the next asking
        // reads the year again.
        m_entries.reset();
        throw;
    }
    m_entries.reset();
    for (const int number : numbers)
        emit VoucherSaved(number);
    // numbers is not empty here: the empty list returned at the top.
    emit VouchersAppended(numbers.front(), numbers.back());
    return numbers;
}

// ---- Values --------------------------------------------------------------------------------

bool TAvoimetKirjat::IsOpenYear(const QString& practitioner, int year) const
{
    return YearOpen() && year == m_year && SameTextAZ(practitioner, m_practitioner);
}

// A voucher's rows are one run of keys (its number padded to five digits, then the row), so
// a save replaces that run and leaves the rest of the year's rows as they were.
void TAvoimetKirjat::PatchEntries(int voucher, quint64 versionBefore)
{
    // Patching needs kept rows that matched the file before this save; no cache, or any other
    // write in between, drops the rows instead.
    if (!m_entries || versionBefore != m_entriesVersion) {
        m_entries.reset();
        return;
    }
    // Rows must be grouped by voucher, smaller numbers first; this predicate marks the rows before
    // the voucher's run.
    const auto before = [voucher](const TVienti& e) { return e.Voucher < voucher; };
    // Keys that do not start with five digits would break the runs: read the year again.
    if (!std::is_partitioned(m_entries->begin(), m_entries->end(), before)) {
        m_entries.reset();
        return;
    }
    // Read before the kept rows are touched, so a failing read leaves them unchanged.
    TViennit fresh = TLevykirjat::ReadVoucherEntries(m_dataRoot, m_practitioner, m_year, voucher);
    if (m_entries.use_count() > 1) {
        // Rows handed out before stay as they were: the patched rows are a copy.
        m_entries = std::make_shared<TViennit>(*m_entries);
    }
    TViennit& rows = *m_entries;
    // [at, end) is the voucher's run. With vouchers 1 1 2 2 2 3 and voucher 2 coming back with two
    // rows, those overwrite the first two 2s and the third is erased; with four rows, three
    // overwrite and one is inserted before the 3.
    auto at = std::partition_point(rows.begin(), rows.end(), before);
    const auto end = std::partition_point(
        at, rows.end(), [voucher](const TVienti& e) { return e.Voucher <= voucher; });
    // The run's rows take the fresh ones in place; only a change in their count moves the
    // rows after them.
    auto in = fresh.begin();
    for (; at != end && in != fresh.end(); ++at, ++in)
        *at = std::move(*in);
    if (in != fresh.end())
        rows.insert(at, std::make_move_iterator(in), std::make_move_iterator(fresh.end()));
    else
        rows.erase(at, end);
    // The cache now matches the file as this save left it.
    m_entriesVersion = EntryFileVersion();
}

quint64 TAvoimetKirjat::EntryFileVersion() const
{
    return m_entryFile ? m_entryFile->FileVersion() : 0;
}

std::shared_ptr<const TTilikarttaArvot> TAvoimetKirjat::Chart() const
{
    // Read at the first asking and kept; the member is mutable so this const reader can fill it.
    if (!m_chartValues)
        m_chartValues = TLevykirjat::ReadChart(m_dataRoot);
    return m_chartValues;
}

std::optional<TTilikaudenTiedot> TAvoimetKirjat::FiscalYear(const QString& practitioner,
                                                            int year) const
{
    if (IsOpenYear(practitioner, year))
        return m_yearValues;
    return m_disk.FiscalYear(practitioner, year);
}

std::shared_ptr<const TViennit> TAvoimetKirjat::Entries(const QString& practitioner, int year) const
{
    if (IsOpenYear(practitioner, year))
        return OpenYearEntries();
    return m_disk.Entries(practitioner, year);
}

std::shared_ptr<const TViennit> TAvoimetKirjat::OpenYearEntries() const
{
    if (!YearOpen())
        return std::make_shared<const TViennit>();
    const quint64 version = EntryFileVersion();
    // Read again when nothing is kept or another writer changed the entry file since.
    if (!m_entries || version != m_entriesVersion) {
        m_entries = TLevykirjat::ReadEntries(m_dataRoot, m_practitioner, m_year);
        m_entriesVersion = EntryFileVersion();
    }
    return m_entries;
}

TViennit TAvoimetKirjat::VoucherEntries(int voucher) const
{
    if (!YearOpen())
        return {};
    // Stale rows are not refreshed here; only this voucher is read, and the cache waits for the
    // next full asking.
    if (!m_entries || EntryFileVersion() != m_entriesVersion)
        return TLevykirjat::ReadEntriesOfVoucher(m_dataRoot, m_practitioner, m_year, voucher);
    TViennit rows;
    for (const TVienti& row : *m_entries) {
        if (row.Voucher == voucher)
            rows.push_back(row);
    }
    return rows;
}

std::optional<TTilikaudenTiedot> TAvoimetKirjat::OpenYear() const
{
    return YearOpen() ? m_yearValues : std::nullopt;
}

std::vector<int> TAvoimetKirjat::VoucherNumbers(const QString& practitioner, int year) const
{
    // Voucher numbers come from disk even for the open year.
    return m_disk.VoucherNumbers(practitioner, year);
}

QList<QStringList> TAvoimetKirjat::AssetRows(const QString& practitioner) const
{
    return m_disk.AssetRows(practitioner);
}

std::vector<TInventaariorivi> TAvoimetKirjat::InventoryRows(const QString& practitioner,
                                                            int year) const
{
    return m_disk.InventoryRows(practitioner, year);
}
