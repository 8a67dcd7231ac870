#include "avaavatsaldot.h"

#include "tilikausilomake.h"

#include "core/ledgerpaths.h"
#include "core/tilikausi.h"
#include "core/tosite.h"

#include <QDir>

const QString TAvaavatSaldot::TreeNote = QStringLiteral("avaavat saldot");

namespace
{
QString ZeroIfEmpty(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}
} // namespace

bool TAvaavatSaldot::IsOpeningRecord(const QString& dataRoot, const QString& practitioner, int year)
{
    TTilikausi record(dataRoot, year, practitioner);
    if (!record.ReadRecord(TTilikausi::RecordKey) ||
        !record.GetValue(QStringLiteral("alkupvm")).trimmed().isEmpty() ||
        !record.GetValue(QStringLiteral("loppupvm")).trimmed().isEmpty())
        return false;
    TTosite vouchers(dataRoot, year, practitioner);
    vouchers.LoadKeys();
    return vouchers.Keys.isEmpty();
}

bool TAvaavatSaldot::Offered(const QString& dataRoot, const QString& practitioner, int year)
{
    return !TTilikausi(dataRoot, year - 1, practitioner).HasRecord(TTilikausi::RecordKey) ||
           IsOpeningRecord(dataRoot, practitioner, year - 1);
}

TAvaavatArvot TAvaavatSaldot::Read(const QString& dataRoot, const QString& practitioner, int year)
{
    TTilikausi record(dataRoot, year - 1, practitioner);
    if (!IsOpeningRecord(dataRoot, practitioner, year - 1) ||
        !record.ReadRecord(TTilikausi::RecordKey))
        return {};
    return {record.GetValue(QStringLiteral("kayttoomaisuus")),
            record.GetValue(QStringLiteral("vaihtoomaisuus")),
            record.GetValue(QStringLiteral("varaukset")), record.GetValue(QStringLiteral("alv"))};
}

QString TAvaavatSaldot::SaveError(const TAvaavatArvot& values)
{
    if (!TTilikausilomake::ReadAmount(values.fixedAssets))
        return QStringLiteral("Käyttöomaisuus virheellinen!");
    if (!TTilikausilomake::ReadAmount(values.inventory))
        return QStringLiteral("Vaihto-omaisuus virheellinen!");
    if (!TTilikausilomake::ReadAmount(values.reserves))
        return QStringLiteral("Varaukset väärin!");
    if (!TTilikausilomake::ReadSignedAmount(values.vat))
        return QStringLiteral("ALV väärin!");
    return {};
}

bool TAvaavatSaldot::Save(const QString& dataRoot, const QString& practitioner, int year,
                          const TAvaavatArvot& values)
{
    if (!Offered(dataRoot, practitioner, year) ||
        !QDir().mkpath(TLedgerPaths::YearFolder(dataRoot, year - 1, practitioner)))
        return false;
    TTilikausi record(dataRoot, year - 1, practitioner);
    record.ClearValues();
    record.CurrentKey = TTilikausi::RecordKey;
    record.SetValue(QStringLiteral("kayttoomaisuus"), ZeroIfEmpty(values.fixedAssets));
    record.SetValue(QStringLiteral("vaihtoomaisuus"), ZeroIfEmpty(values.inventory));
    record.SetValue(QStringLiteral("varaukset"), ZeroIfEmpty(values.reserves));
    record.SetValue(QStringLiteral("alv"), ZeroIfEmpty(values.vat));
    // Locked: no year-end run of that year ever replaces them.
    record.SetValue(QStringLiteral("lukitus"), QStringLiteral("1"));
    record.WriteRecord();
    return true;
}
