#include "levykirjat.h"

#include "core/vaihtoomaisuus.h"
#include "core/kayttoomaisuus.h"
#include "core/ledgerpaths.h"
#include "core/praktiikat.h"
#include "core/tapahtuma.h"
#include "core/tilikartta.h"
#include "core/tilikausi.h"
#include "core/tiliryhma.h"
#include "core/tosite.h"

TLevykirjat::TLevykirjat(const QString& dataRoot) : m_dataRoot(TLedgerPaths::RootFolder(dataRoot))
{
}

std::shared_ptr<const TTilikarttaArvot> TLevykirjat::ReadChart(const QString& dataRoot)
{
    std::vector<TTiliArvo> accounts;
    TTilikartta chart(dataRoot);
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
    fields.Months = TTilikaudenTiedot::MonthsBetween(record.GetValue(QStringLiteral("alkupvm")),
                                                     record.GetValue(QStringLiteral("loppupvm")));
    return fields;
}

namespace
{
void Collect(TTapahtuma& file, TViennit& rows, const QString* first = nullptr,
             const QString* last = nullptr)
{
    TVienninLukija reader;
    file.WalkRecords({TTapahtuma::AccountField, TTapahtuma::DateField, TTapahtuma::AmountField,
                      TTapahtuma::DescriptionField},
                     [&](const QString& key, const QString* const* v) {
                         if (first && (CompareTextAZ(key, *first) < 0 ||
                                       CompareTextAZ(key, *last) > 0))
                             return;
                         TVienti entry;
                         entry.Key = key;
                         entry.Account = *v[0];
                         entry.Date = *v[1];
                         entry.Amount = *v[2];
                         entry.Description = *v[3];
                         reader.Read(entry);
                         rows.push_back(std::move(entry));
                     });
}
} // namespace

std::shared_ptr<const TViennit> TLevykirjat::ReadEntries(const QString& dataRoot,
                                                         const QString& practitioner, int year)
{
    auto rows = std::make_shared<TViennit>();
    TTapahtuma file(dataRoot, year, practitioner);
    // Decoded once; an open year of the same books has done it already.
    file.DecodeAllRecords();
    rows->reserve(size_t(file.LoadKeys()));
    Collect(file, *rows);
    return rows;
}

TViennit TLevykirjat::ReadVoucherEntries(const QString& dataRoot, const QString& practitioner,
                                         int year, int voucher)
{
    TViennit rows;
    TTapahtuma file(dataRoot, year, practitioner);
    const QString voucherKey = TApufunktiot::PadNumber(QString::number(voucher), 5);
    const QString first = voucherKey;
    const QString last = voucherKey + QStringLiteral("99");
    Collect(file, rows, &first, &last);
    return rows;
}

std::shared_ptr<const TTilikarttaArvot> TLevykirjat::Chart() const
{
    return ReadChart(m_dataRoot);
}

std::optional<TTilikaudenTiedot> TLevykirjat::FiscalYear(const QString& practitioner,
                                                         int year) const
{
    return ReadFiscalYear(m_dataRoot, practitioner, year);
}

std::shared_ptr<const TViennit> TLevykirjat::Entries(const QString& practitioner, int year) const
{
    return ReadEntries(m_dataRoot, practitioner, year);
}

std::vector<int> TLevykirjat::VoucherNumbers(const QString& practitioner, int year) const
{
    TTosite vouchers(m_dataRoot, year, practitioner);
    std::vector<int> numbers;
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
