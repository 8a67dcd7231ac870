#include "tosite.h"

#include "apufunktiot.h"
#include "ledgerpaths.h"

#include <QVarLengthArray>
#include <algorithm>

const QString TTosite::FileName = QStringLiteral("tosite.pm3");

namespace
{
const QString EntriesField = QStringLiteral("tapahtumat");
constexpr int MaxRows = 99; // two digits of row number in an entry key

QString RowText(int row)
{
    return QStringLiteral("%1").arg(row, 2, 10, QLatin1Char('0'));
}
} // namespace

TTosite::TTosite(const QString& dataRoot, int year, const QString& practitioner)
    : TDob(TLedgerPaths::YearFolder(dataRoot, year, practitioner), FileName), DataRoot(dataRoot),
      Practitioner(practitioner), Year(year), m_yearFolder(Folder)
{
    static const std::shared_ptr<const TDobFields> fields =
        MakeFields({{EntriesField, FieldKind::Text}});
    UseFields(fields);
}

TTosite::TTosite(const TTosite& sibling, TSameFile)
    : TDob(sibling, TSameFile{}), DataRoot(sibling.DataRoot), Practitioner(sibling.Practitioner),
      Year(sibling.Year), m_yearFolder(sibling.m_yearFolder)
{
    if (!sibling.m_entryModel)
        sibling.m_entryModel = std::make_shared<TTapahtuma>(sibling.m_yearFolder);
    m_entryModel = sibling.m_entryModel;
}

TTosite::~TTosite() = default;

std::unique_ptr<TTapahtuma> TTosite::NewEntry() const
{
    if (!m_entryModel)
        m_entryModel = std::make_shared<TTapahtuma>(m_yearFolder);
    return std::make_unique<TTapahtuma>(*m_entryModel, TSameFile{});
}

TTilikartta& TTosite::Chart()
{
    if (!m_chart)
        m_chart = std::make_unique<TTilikartta>(DataRoot);
    return *m_chart;
}

TKayttoomaisuus& TTosite::Register()
{
    if (!m_register)
        m_register = std::make_unique<TKayttoomaisuus>(DataRoot, Practitioner);
    return *m_register;
}

void TTosite::SetVoucherKey(const QString& number)
{
    CurrentKey = TApufunktiot::PadNumber(number, 5);
}

QString TTosite::VoucherNumber() const
{
    bool ok = false;
    const qlonglong number = CurrentKey.trimmed().toLongLong(&ok);
    return ok ? QString::number(number) : CurrentKey.trimmed();
}

void TTosite::ClearVoucher()
{
    ClearValues();
    Entries.clear();
}

bool TTosite::LoadVoucher(const QString& number)
{
    SetVoucherKey(number);
    ClearVoucher();
    if (!ReadRecord(CurrentKey))
        return false;
    ForEachListedEntry([this](const QString& key) {
        auto entry = NewEntry();
        if (!entry->ReadRecord(key))
            return false;
        Entries.push_back(std::move(entry));
        return true;
    });
    return true;
}

void TTosite::ForEachListedEntry(const std::function<bool(const QString& key)>& read) const
{
    const QString& list = StoredValue(0); // the one field: the entry keys
    QVarLengthArray<QStringView, 16> taken;
    for (QStringView raw : QStringView(list).tokenize(QLatin1Char(';'))) {
        const QStringView piece = raw.trimmed();
        if (piece.isEmpty() || !piece.startsWith(CurrentKey) ||
            std::find(taken.begin(), taken.end(), piece) != taken.end())
            continue;
        if (read(piece.toString()))
            taken.append(piece);
    }
}

void TTosite::AddEntry(const QString& date, const QString& account, const QString& description,
                       const QString& amount)
{
    auto entry = NewEntry();
    entry->SetValue(QStringLiteral("Pvm"), date);
    entry->SetValue(QStringLiteral("Tili"), account);
    entry->SetValue(QStringLiteral("Arvo"), amount);
    entry->SetValue(QStringLiteral("Selite"), description);
    Entries.push_back(std::move(entry));
    Entries.back()->SetEntryKey(VoucherNumber(), QString::number(Entries.size()));
}

void TTosite::AppendEntryKey(const QString& entryKey)
{
    SetValue(EntriesField, GetValue(EntriesField) + entryKey + QLatin1Char(';'));
}

QString TTosite::EntryKeyList(int rows) const
{
    QString list;
    for (int row = 1; row <= rows; ++row)
        list += CurrentKey + RowText(row) + QLatin1Char(';');
    return list;
}

// The highest row number of this voucher present in the entry file (0 for none).
int TTosite::HighestStoredRow()
{
    if (CurrentKey.size() != 5)
        return 0;
    TTapahtuma probe(m_yearFolder);
    for (int row = MaxRows; row >= 1; --row)
        if (probe.HasRecord(CurrentKey + RowText(row)))
            return row;
    return 0;
}

// Fixed asset copies and entry records of `entries`, without the voucher record. With
// sweepStrays also the records numbered under this voucher that its key list missed.
void TTosite::EraseEntryRecords(const std::vector<std::unique_ptr<TTapahtuma>>& entries,
                                bool sweepStrays)
{
    TKayttoomaisuus& reg = Register();
    auto eraseCopy = [&](const QString& entryKey) {
        const QString key = TKayttoomaisuus::RegisterKey(Year, entryKey);
        if (reg.HasRecord(key) && reg.ReadRecord(key))
            reg.EraseRecord();
    };
    // Entries before their copies: a batch puts its files in place in the order first
    // changed, and the books come before the register derived from them.
    for (const auto& entry : entries) {
        entry->EraseRecord();
        eraseCopy(entry->CurrentKey);
    }
    if (!sweepStrays || CurrentKey.size() != 5)
        return;
    TTapahtuma probe(m_yearFolder);
    for (int row = 1; row <= MaxRows; ++row) {
        const QString key = CurrentKey + RowText(row);
        if (probe.HasRecord(key) && probe.ReadRecord(key))
            probe.EraseRecord();
        eraseCopy(key);
    }
}

// Steps 1-2 of a save: fixed asset copies, renumbering and the entry records.
void TTosite::WriteEntryRecords()
{
    SetValue(EntriesField, QString());
    const QString number = VoucherNumber();
    TKayttoomaisuus& reg = Register();
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        TTapahtuma& entry = *Entries[i];
        // The copy's key is the entry's key from before the renumbering below; the entry is
        // written before its copy (see EraseEntryRecords).
        const QString copyKey = TKayttoomaisuus::RegisterKey(Year, entry.CurrentKey);
        entry.SetEntryKey(number, QString::number(i + 1));
        AppendEntryKey(entry.CurrentKey);
        entry.WriteRecord();
        reg.ReadRecord(copyKey);
        const QString account = entry.GetValue(QStringLiteral("tili"));
        if (Chart().AccountKind(account) == 4) {
            reg.SetValue(QStringLiteral("tosnro"), number);
            reg.SetValue(QStringLiteral("tili"), account);
            reg.SetValue(QStringLiteral("Pvm"), entry.GetValue(QStringLiteral("pvm")));
            reg.SetValue(QStringLiteral("arvo"), entry.GetValue(QStringLiteral("arvo")));
            reg.SetValue(QStringLiteral("selite"), entry.GetValue(QStringLiteral("selite")));
            reg.WriteRecord();
        }
    }
}

// The voucher record is the list that makes entries visible. It is put in place before the
// entries when the new list covers every stored row (a crash leaves the old rows, listed),
// after them otherwise (a crash leaves the new rows, listed by the old, longer list). The
// whole save is one batch: every file is written or none.
bool TTosite::SaveVoucher()
{
    const QString list = GetValue(EntriesField);
    std::vector<QString> keys;
    for (const auto& entry : Entries)
        keys.push_back(entry->CurrentKey);
    try {
        TDobBatch batch;
        const bool listFirst = EntryCount() >= HighestStoredRow();
        if (listFirst) {
            SetValue(EntriesField, EntryKeyList(EntryCount()));
            WriteRecord();
        }
        WriteEntryRecords();
        if (!listFirst)
            WriteRecord();
        batch.Commit();
    } catch (...) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            Entries[i]->CurrentKey = keys[i];
        SetValue(EntriesField, list);
        throw;
    }
    return true;
}

// Entries go before the voucher record, so a crash leaves a voucher listing missing rows
// (skipped on load) rather than rows that no voucher lists.
void TTosite::DeleteVoucher()
{
    const QString list = GetValue(EntriesField);
    try {
        TDobBatch batch;
        EraseEntryRecords(Entries, true);
        SetValue(EntriesField, QString());
        EraseRecord();
        batch.Commit();
    } catch (...) {
        SetValue(EntriesField, list);
        throw;
    }
    Entries.clear();
}

bool TTosite::ReplaceVoucher(const std::vector<TVoucherRow>& rows)
{
    const QString list = GetValue(EntriesField);
    std::vector<std::unique_ptr<TTapahtuma>> before = std::move(Entries);
    Entries.clear();
    try {
        TDobBatch batch;
        // The same order as SaveVoucher.
        const bool listFirst = static_cast<int>(rows.size()) >= HighestStoredRow();
        if (listFirst) {
            SetValue(EntriesField, EntryKeyList(static_cast<int>(rows.size())));
            WriteRecord();
        }
        EraseEntryRecords(before, true);
        for (const TVoucherRow& row : rows)
            AddEntry(row.Date, row.Account, row.Description, row.Amount);
        WriteEntryRecords();
        if (!listFirst)
            WriteRecord();
        batch.Commit();
    } catch (...) {
        Entries = std::move(before);
        SetValue(EntriesField, list);
        throw;
    }
    return true;
}

bool TTosite::FirstVoucher()
{
    if (!First())
        return false;
    return LoadVoucher(CurrentKey);
}

bool TTosite::NextVoucher()
{
    if (!Next())
        return false;
    return LoadVoucher(CurrentKey);
}
