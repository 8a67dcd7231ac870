/*
 * Keeps one fiscal year's booked archive IDs as records of a TDob file in the year folder, each
 * under a numeric running key. ReadAll maps IDs to vouchers, Add appends after the highest key and
 * ForgetVoucher erases one voucher's records; each calls LoadKeys first so it works on the file's
 * current keys.
 */
#include "arkistotunnukset.h"

#include "ledgerpaths.h"

#include <algorithm>

const QString TArkistotunnukset::FileName = QStringLiteral("arkistotunnukset.pm3");

namespace
{
const QString IdField = QStringLiteral("tunnus");
const QString VoucherField = QStringLiteral("tosite");
} // namespace

TArkistotunnukset::TArkistotunnukset(const QString& dataRoot, int year, const QString& practitioner)
    : TDob(TLedgerPaths::YearFolder(dataRoot, year, practitioner), FileName)
{
    AddField(IdField, FieldKind::Text);
    AddField(VoucherField, FieldKind::Text);
}

QHash<QString, int> TArkistotunnukset::ReadAll()
{
    QHash<QString, int> ids;
    LoadKeys();
    for (const QString& key : QStringList(Keys)) {
        if (!ReadRecord(key))
            continue;
        bool ok = false;
        const int voucher = GetValue(VoucherField).trimmed().toInt(&ok);
        const QString id = GetValue(IdField).trimmed();
        // Records with a non-numeric voucher or a blank ID are left out; when an ID appears twice,
        // the record read last wins.
        if (ok && !id.isEmpty())
            ids.insert(id, voucher);
    }
    return ids;
}

void TArkistotunnukset::Add(const std::vector<std::pair<QString, int>>& booked)
{
    LoadKeys();
    qint64 next = 1;
    for (const QString& key : std::as_const(Keys))
        next = std::max(next, key.trimmed().toLongLong() + 1);
    for (const auto& [id, voucher] : booked) {
        ClearValues();
        CurrentKey = QString::number(next++);
        SetValue(IdField, id);
        SetValue(VoucherField, QString::number(voucher));
        WriteRecord();
    }
}

void TArkistotunnukset::ForgetVoucher(int number)
{
    LoadKeys();
    for (const QString& key : QStringList(Keys)) {
        if (ReadRecord(key) && GetValue(VoucherField).trimmed().toInt() == number) {
            CurrentKey = key;
            EraseRecord();
        }
    }
}
