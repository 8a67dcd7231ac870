#include "kayttoomaisuus.h"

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
    return QString::number(year) + entryKey;
}
