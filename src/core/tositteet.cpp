#include "tositteet.h"

#include "apufunktiot.h"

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
    m_keyReader->LoadNumericKeys();
    for (const QString& key : m_keyReader->Keys) {
        bool ok = false;
        const qlonglong number = key.toLongLong(&ok);
        if (!ok || number < 1 || number > MaxVoucher)
            continue;
        if (number < static_cast<qlonglong>(m_slots.size()))
            continue; // "7" and "07": one voucher
        m_slots.resize(static_cast<std::size_t>(number));
        auto voucher = std::make_unique<TTosite>(DataRoot, Year, Practitioner);
        voucher->LoadVoucher(QString::number(number));
        m_slots.push_back(std::move(voucher));
    }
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
            number = last;
        }
    }
    auto voucher = std::make_unique<TTosite>(DataRoot, Year, Practitioner);
    voucher->LoadVoucher(QString::number(number));
    m_slots.push_back(std::move(voucher));
    return number;
}

void TTositteet::DropEmptyLastVoucher()
{
    if (m_slots.size() <= 1)
        return;
    const auto& last = m_slots.back();
    if (!last || last->Entries.empty())
        m_slots.pop_back();
}

TTosite* TTositteet::Voucher(int number) const
{
    if (number < 0 || number >= static_cast<int>(m_slots.size()))
        return nullptr;
    return m_slots[static_cast<std::size_t>(number)].get();
}
