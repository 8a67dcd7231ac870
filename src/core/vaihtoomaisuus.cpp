/*
 * Opens the year's inventory file, with an item text and a money value per record, and turns its
 * records into rows numbered by their keys.
 */
#include "vaihtoomaisuus.h"

#include "ledgerpaths.h"

TVaihtoomaisuus::TVaihtoomaisuus(const QString& dataRoot, int year, const QString& practitioner)
    : TDob(TLedgerPaths::YearFolder(dataRoot, year, practitioner),
           QStringLiteral("vaihtoomaisuus.pm3"))
{
    AddField(QStringLiteral("artikkeli"), FieldKind::Text);
    AddField(QStringLiteral("arvo"), FieldKind::Money);
}

std::vector<TInventaariorivi> TVaihtoomaisuus::LoadRows()
{
    LoadNumericKeys();
    std::vector<TInventaariorivi> rows;
    rows.reserve(size_t(Keys.size()));
    for (const QString& key : std::as_const(Keys)) {
        // Empty keys stand for a second spelling of one number ("07" beside "7").
        if (key.isEmpty() || !ReadRecord(key))
            continue;
        // The key's number becomes the row number, and both values are taken as GetValue gives
        // them.
        rows.push_back(
            {key.toInt(), GetValue(QStringLiteral("artikkeli")), GetValue(QStringLiteral("arvo"))});
    }
    return rows;
}
