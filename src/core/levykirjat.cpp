/*
 * Reads the books from the record files at each call, for TKirjalahde. The static readers take the
 * data root as a parameter so the open books can use them too. The instance methods pass
 * m_dataRoot, which the constructor tidies once. Entry reading goes through the unnamed Walk,
 * which reuses one TVienti and uses TRowKeys to choose a key range, a key filter or a full walk.
 * Collect moves each row into a list, and WalkYear gives each row to a callback instead. Only the
 * chart is cached, in m_chart.
 */
#include "levykirjat.h"

#include "core/kayttoomaisuus.h"
#include "core/kuitit.h"
#include "core/ledgerpaths.h"
#include "core/praktiikat.h"
#include "core/tapahtuma.h"
#include "core/tekstiluku.h"
#include "core/tilikartta.h"
#include "core/tilikausi.h"
#include "core/tiliryhma.h"
#include "core/tosite.h"
#include "core/vaihtoomaisuus.h"

TLevykirjat::TLevykirjat(const QString& dataRoot) : m_dataRoot(TLedgerPaths::RootFolder(dataRoot))
{
}

std::shared_ptr<const TTilikarttaArvot> TLevykirjat::ReadChart(const QString& dataRoot)
{
    std::vector<TTiliArvo> accounts;
    TTilikartta chart(dataRoot);
    // v holds the asked fields in the order of the list, so v[0] to v[3] fill the four value
    // members after the key.
    chart.WalkRecords({0, 1, 2, 3}, [&accounts](const QString& key, const QString* const* v) {
        accounts.push_back({key, *v[0], *v[1], *v[2], *v[3]});
    });
    std::vector<TTiliryhmaArvo> groups;
    TTiliryhma groupFile(dataRoot);
    groupFile.WalkRecords({0, 1, 2, 3}, [&groups](const QString& key, const QString* const* v) {
        groups.push_back({key, *v[0], *v[1], *v[2], *v[3]});
    });
    return std::make_shared<const TTilikarttaArvot>(std::move(accounts), std::move(groups));
}

std::optional<TTilikaudenTiedot> TLevykirjat::ReadFiscalYear(const QString& dataRoot,
                                                             const QString& practitioner, int year)
{
    TTilikausi record(dataRoot, year, practitioner);
    // With no fiscal-year record the year is reported as absent, not as empty fields.
    if (!record.ReadRecord(TTilikausi::RecordKey))
        return std::nullopt;
    TTilikaudenTiedot fields;
    fields.Start = record.StoredValue(0);
    fields.End = record.StoredValue(1);
    fields.Lock = record.StoredValue(2);
    fields.FixedAssets = record.StoredValue(3);
    fields.Inventory = record.StoredValue(4);
    fields.Reserves = record.StoredValue(5);
    fields.Percentage = record.StoredValue(6);
    fields.Vat = record.StoredValue(7);
    // Months comes from the start and end dates, read by field name through GetValue, unlike the
    // stored values copied above.
    fields.Months = TTilikaudenTiedot::MonthsBetween(record.GetValue(QStringLiteral("alkupvm")),
                                                     record.GetValue(QStringLiteral("loppupvm")));
    return fields;
}

namespace
{
// Which rows a walk reads: every one, the keys first … last, or the keys `wanted` takes.
struct TRowKeys {
    // When first is set, last must be set too, because Walk dereferences both.
    const QString* first = nullptr;
    const QString* last = nullptr;
    // Used only when first is null: a key range wins over the filter.
    std::function<bool(const QString& key)> wanted;
};

// Every row of the file in key order (of `keys` when given), read one at a time into `row`
// and given to `take`.
void Walk(TTapahtuma& file, const std::function<void(TVienti&)>& take, bool descriptions,
          const TRowKeys& keys = {})
{
    TVienninLukija reader;
    // The order of this list fixes the indices into v below: account, date, amount, then the
    // description when asked.
    std::vector<int> fields{TTapahtuma::AccountField, TTapahtuma::DateField,
                            TTapahtuma::AmountField};
    if (descriptions)
        fields.push_back(TTapahtuma::DescriptionField);
    TVienti row; // one object for the walk: every field is set again for each row
    const auto read = [&](const QString& key, const QString* const* v) {
        row.Key = key;
        reader.Take(row, *v[0], *v[1], *v[2], descriptions);
        if (descriptions)
            row.Description = *v[3];
        // take gets the same object for every row, so a caller that keeps a row must move or copy
        // it. Collect moves it out, which is harmless because the next row sets every field again.
        take(row);
    };
    // Precedence: a key range first, then a key filter, then every row.
    if (keys.first)
        file.WalkRecordsBetween(*keys.first, *keys.last, fields, read);
    else if (keys.wanted)
        file.WalkRecordsWhere(keys.wanted, fields, read);
    else
        file.WalkRecords(fields, read);
}

void Collect(TTapahtuma& file, TViennit& rows, const TRowKeys& keys = {}, bool descriptions = true)
{
    Walk(
        file, [&rows](TVienti& row) { rows.push_back(std::move(row)); }, descriptions, keys);
}
} // namespace

std::shared_ptr<TViennit> TLevykirjat::ReadEntries(const QString& dataRoot,
                                                   const QString& practitioner, int year,
                                                   bool shared, bool descriptions)
{
    auto rows = std::make_shared<TViennit>();
    TTapahtuma file(dataRoot, year, practitioner);
    if (shared)
        file.DecodeAllRecords();
    // The key count sizes the list before the walk, so pushing the rows needs no reallocation when
    // each key gives one row.
    rows->reserve(size_t(file.LoadKeys()));
    Collect(file, *rows, {}, descriptions);
    return rows;
}

TViennit TLevykirjat::ReadVoucherEntries(const QString& dataRoot, const QString& practitioner,
                                         int year, int voucher)
{
    TViennit rows;
    TTapahtuma file(dataRoot, year, practitioner);
    // Entry keys begin with the voucher number padded to five characters. The range runs from that
    // text alone to that text followed by "99", which takes in the keys with a suffix sorting at
    // or below "99".
    const QString voucherKey = TApufunktiot::PadNumber(QString::number(voucher), 5);
    const QString first = voucherKey;
    const QString last = voucherKey + QStringLiteral("99");
    Collect(file, rows, {&first, &last, {}});
    return rows;
}

TViennit TLevykirjat::ReadEntriesOfVoucher(const QString& dataRoot, const QString& practitioner,
                                           int year, int voucher)
{
    TViennit rows;
    TTapahtuma file(dataRoot, year, practitioner);
    // The key's first five characters, read as TVienti::Voucher is.
    const auto wanted = [voucher](const QString& key) {
        // Every key in the file is tested, so this is a full pass, but it does not depend on how
        // the voucher part was padded.
        return TextToInt(QStringView(key).left(5)) == voucher;
    };
    Collect(file, rows, {nullptr, nullptr, wanted});
    return rows;
}

std::shared_ptr<const TTilikarttaArvot> TLevykirjat::Chart() const
{
    // Read once for each TLevykirjat. Later calls share the same snapshot, so chart changes made
    // on disk after the first call are not seen.
    if (!m_chart)
        m_chart = ReadChart(m_dataRoot);
    return m_chart;
}

std::optional<TTilikaudenTiedot> TLevykirjat::FiscalYear(const QString& practitioner,
                                                         int year) const
{
    // Not cached: each call reads the record again.
    return ReadFiscalYear(m_dataRoot, practitioner, year);
}

// Read for one report: no decoded table is kept beside the rows.
std::shared_ptr<const TViennit> TLevykirjat::Entries(const QString& practitioner, int year) const
{
    return ReadEntries(m_dataRoot, practitioner, year, false);
}

std::shared_ptr<const TViennit> TLevykirjat::EntryAmounts(const QString& practitioner,
                                                          int year) const
{
    // Amounts only: no descriptions are read, and the texts are not shared with a decoded table.
    return ReadEntries(m_dataRoot, practitioner, year, false, false);
}

void TLevykirjat::WalkEntryAmounts(const QString& practitioner, int year,
                                   const std::function<void(int)>& counted,
                                   const TVienninKasittely& take) const
{
    WalkYear(practitioner, year, counted, take, false);
}

void TLevykirjat::WalkEntries(const QString& practitioner, int year,
                              const std::function<void(int)>& counted,
                              const TVienninKasittely& take) const
{
    WalkYear(practitioner, year, counted, take, true);
}

void TLevykirjat::WalkYear(const QString& practitioner, int year,
                           const std::function<void(int)>& counted, const TVienninKasittely& take,
                           bool descriptions) const
{
    TTapahtuma file(m_dataRoot, year, practitioner);
    // counted is called once, with the key count, before the first row reaches take.
    counted(file.LoadKeys());
    Walk(
        file, [&take](TVienti& row) { take(row); }, descriptions);
}

std::vector<int> TLevykirjat::VoucherNumbers(const QString& practitioner, int year) const
{
    TTosite vouchers(m_dataRoot, year, practitioner);
    std::vector<int> numbers;
    // The voucher numbers are the voucher file's numeric keys, narrowed from qint64 to int.
    for (qint64 n : vouchers.NumericKeyValues())
        numbers.push_back(int(n));
    return numbers;
}

QList<QStringList> TLevykirjat::AssetRows(const QString& practitioner) const
{
    return TKayttoomaisuus(m_dataRoot, practitioner).ListRows();
}

std::vector<TInventaariorivi> TLevykirjat::InventoryRows(const QString& practitioner,
                                                         int year) const
{
    return TVaihtoomaisuus(m_dataRoot, year, practitioner).LoadRows();
}

QStringList TLevykirjat::Practitioners() const
{
    return TPraktiikat::ListPractitioners(m_dataRoot);
}

std::map<int, int> TLevykirjat::ReceiptCounts(const QString& practitioner, int year) const
{
    // Each call lists the year's receipt folders again through TKuitit.
    return TKuitit(m_dataRoot, practitioner, year).Counts();
}
