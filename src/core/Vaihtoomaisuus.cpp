/*
 * Binds the inventory count to its year's folder and file, each row holding text artikkeli and
 * money arvo.
 */
#include "Vaihtoomaisuus.h"

#include "ledgerpaths.h"

TVaihtoomaisuus::TVaihtoomaisuus(const QString& dataRoot, int year, const QString& practitioner)
    : TDob(TLedgerPaths::YearFolder(dataRoot, year, practitioner),
           QStringLiteral("vaihtoomaisuus.pm3"))
{
    AddField(QStringLiteral("artikkeli"), FieldKind::Text);
    AddField(QStringLiteral("arvo"), FieldKind::Money);
}
