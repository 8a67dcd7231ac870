/*
 * Opens the fixed asset register in the practitioner folder with its five fields. It then lists
 * every record as a row for the register view, walking the keys that LoadNumericKeys fills and
 * reading each record in turn.
 */
#include "kayttoomaisuus.h"

#include "apufunktiot.h"
#include "ledgerpaths.h"

TKayttoomaisuus::TKayttoomaisuus(const QString& dataRoot, const QString& practitioner)
    : TDob(TLedgerPaths::PractitionerFolder(dataRoot, practitioner),
           QStringLiteral("kayttoomaisuus.pm3"))
{
    AddField(QStringLiteral("tili"), FieldKind::Number);
    AddField(QStringLiteral("tosnro"), FieldKind::Number);
    AddField(QStringLiteral("Pvm"), FieldKind::Date);
    AddField(QStringLiteral("arvo"), FieldKind::Money);
    AddField(QStringLiteral("selite"), FieldKind::Text);
}

QString TKayttoomaisuus::RegisterKey(int year, const QString& entryKey)
{
    // The year is written without padding, so RegisterKey(2008, "0001202") gives "20080001202".
    return QString::number(year) + entryKey;
}

QList<QStringList> TKayttoomaisuus::ListRows()
{
    LoadNumericKeys();
    QList<QStringList> rows;
    rows.reserve(Keys.size());
    for (const QString& key : std::as_const(Keys)) {
        // Two keys of one number leave empty keys at the end; a section without fields is no
        // record.
        if (key.isEmpty() || !ReadRecord(key))
            continue;
        QString date;
        // NormaliseDate writes into date, which stays empty for a value it cannot read.
        TApufunktiot::NormaliseDate(GetValue(QStringLiteral("Pvm")), date);
        // The columns come in the order the view expects: date, voucher, description, value, then
        // the key used to reopen the record.
        rows.append({date, GetValue(QStringLiteral("tosnro")), GetValue(QStringLiteral("selite")),
                     GetValue(QStringLiteral("arvo")), key});
    }
    return rows;
}
