#include "tositteet.h"

#include "apufunktiot.h"
#include "tapahtuma.h"

#include <algorithm>

namespace
{
constexpr qlonglong MaxVoucher = 99999; // five digits of voucher number
}

TTositteet::TTositteet(const QString& dataRoot, int year, const QString& practitioner)
    : DataRoot(dataRoot), Practitioner(practitioner), Year(year),
      m_keyReader(std::make_unique<TTosite>(dataRoot, year, practitioner))
{
    LoadVouchers();
}

TTositteet::~TTositteet() = default;

// Loading goes on past a gap in the numbering: the missing numbers get empty slots and every
// stored voucher keeps its own slot, so none is hidden and none is overwritten later by a
// new voucher given its number. Keys beyond five digits cannot be voucher numbers.
void TTositteet::LoadVouchers()
{
    m_slots.clear();
    m_slots.resize(1);
    m_stored.assign(1, 0);
    const std::vector<qint64> numbers = m_keyReader->NumericKeyValues();
    // The entries are what the reports and pages read by the thousand; a voucher record is
    // read when its voucher is first asked for.
    TTapahtuma(m_keyReader->Folder).ReadFile();
    // Rising and each once: "7" and "07" are one voucher.
    const auto first = std::lower_bound(numbers.begin(), numbers.end(), 1);
    const auto end = std::upper_bound(first, numbers.end(), qint64(MaxVoucher));
    if (first == end)
        return;
    const auto top = static_cast<std::size_t>(end[-1]);
    m_slots.resize(top + 1);
    m_stored.assign(top + 1, 0);
    for (auto it = first; it != end; ++it)
        m_stored[static_cast<std::size_t>(*it)] = 1;
}

TTosite* TTositteet::Materialise(int number) const
{
    auto voucher = std::make_unique<TTosite>(*m_keyReader, TSameFile{});
    voucher->LoadVoucher(QString::number(number));
    m_slots[static_cast<std::size_t>(number)] = std::move(voucher);
    return m_slots[static_cast<std::size_t>(number)].get();
}

int TTositteet::NewVoucher()
{
    int number = 1;
    if (m_slots.size() > 1) {
        const int last = LastVoucherNumber();
        if (m_keyReader->HasRecord(TApufunktiot::PadNumber(QString::number(last), 5))) {
            number = last + 1;
        } else {
            m_slots.pop_back(); // deleted: its number is given again
            m_stored.pop_back();
            number = last;
        }
    }
    m_slots.emplace_back();
    m_stored.push_back(1);
    Materialise(number);
    return number;
}

void TTositteet::DropEmptyLastVoucher()
{
    if (m_slots.size() <= 1)
        return;
    const TTosite* last = Voucher(LastVoucherNumber());
    if (!last || last->Entries.empty()) {
        m_slots.pop_back();
        m_stored.pop_back();
    }
}

void TTositteet::WalkVoucherRows(const TVoucherRowsVisitor& take, int first, int last) const
{
    const int end = last < 0 ? static_cast<int>(m_slots.size())
                             : std::min(last + 1, static_cast<int>(m_slots.size()));
    TTosite voucherReader(*m_keyReader, TSameFile{});
    TTapahtuma entryReader(m_keyReader->Folder);
    // The list walks every row again after each save: the table decoded once makes those
    // walks copies, and the reports use it too.
    entryReader.DecodeAllRecords();
    // GetValue of each field, by field number; a voucher's rows share a date or a few.
    QString storedDate, shownDate;
    const auto row = [&storedDate, &shownDate](const TTapahtuma& entry) {
        const QString& stored = entry.StoredValue(TTapahtuma::DateField);
        if (stored != storedDate) {
            storedDate = stored;
            shownDate = TApufunktiot::StoredToDate(stored);
        }
        return TRowValues{shownDate, entry.StoredValue(TTapahtuma::AccountField),
                          entry.StoredValue(TTapahtuma::AmountField),
                          entry.StoredValue(TTapahtuma::DescriptionField)};
    };
    std::vector<TRowValues> rows;
    for (int number = std::max(first, 1); number < end; ++number) {
        rows.clear();
        const auto slot = static_cast<std::size_t>(number);
        if (const TTosite* voucher = m_slots[slot].get()) {
            for (const auto& entry : voucher->Entries)
                rows.push_back(row(*entry));
        } else if (m_stored[slot]) {
            // As TTosite::LoadVoucher reads it.
            voucherReader.SetVoucherKey(QString::number(number));
            if (voucherReader.ReadRecord(voucherReader.CurrentKey))
                voucherReader.ForEachListedEntry([&](const QString& key) {
                    if (!entryReader.ReadRecord(key))
                        return false;
                    rows.push_back(row(entryReader));
                    return true;
                });
        }
        take(number, rows);
    }
}

TTosite* TTositteet::Voucher(int number) const
{
    if (number < 0 || number >= static_cast<int>(m_slots.size()))
        return nullptr;
    const auto slot = static_cast<std::size_t>(number);
    if (!m_slots[slot] && m_stored[slot])
        return Materialise(number);
    return m_slots[slot].get();
}

std::vector<TVoucherRow> TTositteet::VoucherRows(int number) const
{
    std::vector<TVoucherRow> rows;
    TTosite* voucher = number >= 1 && number <= VoucherCount() ? Voucher(number) : nullptr;
    if (!voucher)
        return rows;
    voucher->LoadVoucher(QString::number(number));
    rows.reserve(voucher->Entries.size());
    for (const auto& entry : voucher->Entries)
        rows.push_back(
            {entry->GetValue(QStringLiteral("pvm")), entry->GetValue(QStringLiteral("tili")),
             entry->GetValue(QStringLiteral("selite")), entry->GetValue(QStringLiteral("arvo"))});
    return rows;
}

bool TTositteet::IsStored(int number) const
{
    return m_keyReader->HasRecord(TApufunktiot::PadNumber(QString::number(number), 5));
}

QString TTositteet::LastEntryDate(int number) const
{
    TTosite voucher(*m_keyReader, TSameFile{});
    if (!voucher.LoadVoucher(QString::number(number)) || voucher.Entries.empty())
        return {};
    return voucher.Entries.back()->GetValue(QStringLiteral("pvm"));
}
