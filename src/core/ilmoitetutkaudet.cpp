/*
 * Stores and reads a practitioner's filed VAT periods as records of alvilmoitetut.pm3, keyed by
 * period code, with the fields pvm and vero. Lue walks every key, Haku reads one period, and
 * Merkitse writes one, each through a fresh TIlmoitetutTiedosto. Current turns the loaded record
 * into a TIlmoitettuKausi and skips keys that TAlvKausi::Lue cannot parse.
 */
#include "ilmoitetutkaudet.h"

#include "apufunktiot.h"
#include "dob.h"
#include "ledgerpaths.h"

#include <cmath>

namespace
{

class TIlmoitetutTiedosto : public TDob
{
public:
    TIlmoitetutTiedosto(const QString& dataRoot, const QString& practitioner)
        : TDob(TLedgerPaths::PractitionerFolder(dataRoot, practitioner),
               QStringLiteral("alvilmoitetut.pm3"))
    {
        // Both fields are Text, so SetValue only trims them; the tax is formatted as money by
        // Merkitse itself.
        AddField(QStringLiteral("pvm"), FieldKind::Text);
        AddField(QStringLiteral("vero"), FieldKind::Text);
    }
};

std::optional<TIlmoitettuKausi> Current(const TIlmoitetutTiedosto& file, const QString& key)
{
    const std::optional<TAlvKausi> period = TAlvKausi::Lue(key);
    // A key that is not a period code yields no entry, so Lue leaves it out.
    if (!period)
        return std::nullopt;
    bool error = false;
    const Extended tax =
        TApufunktiot::ParseSignedNumber(file.GetValue(QStringLiteral("vero")), error);
    // The tax is rounded to cents half away from zero, so 0.125 gives 12.5 and then 13. A parse
    // error gives 0 cents, and a non-numeric day gives 0.
    return TIlmoitettuKausi{*period, file.GetValue(QStringLiteral("pvm")).trimmed().toInt(),
                            error ? 0 : qint64(std::llround(double(tax) * 100))};
}

} // namespace

std::vector<TIlmoitettuKausi> TIlmoitetutKaudet::Lue(const QString& dataRoot,
                                                     const QString& practitioner)
{
    std::vector<TIlmoitettuKausi> filed;
    TIlmoitetutTiedosto file(dataRoot, practitioner);
    file.LoadKeys();
    for (const QString& key : std::as_const(file.Keys))
        if (file.ReadRecord(key))
            if (const auto one = Current(file, key))
                filed.push_back(*one);
    return filed;
}

std::optional<TIlmoitettuKausi> TIlmoitetutKaudet::Haku(const QString& dataRoot,
                                                        const QString& practitioner,
                                                        const TAlvKausi& kausi)
{
    TIlmoitetutTiedosto file(dataRoot, practitioner);
    if (!file.ReadRecord(kausi.Koodi()))
        return std::nullopt;
    return Current(file, kausi.Koodi());
}

void TIlmoitetutKaudet::Merkitse(const QString& dataRoot, const QString& practitioner,
                                 const TIlmoitettuKausi& filed)
{
    TIlmoitetutTiedosto file(dataRoot, practitioner);
    // Cleared first so that nothing from an earlier record is written along with the two fields.
    file.ClearValues();
    file.CurrentKey = filed.Kausi.Koodi();
    file.SetValue(QStringLiteral("pvm"), QString::number(filed.Paiva));
    // Cents go back to a money amount by dividing, so 123456 is written as the amount 1234.56.
    file.SetValue(QStringLiteral("vero"), TApufunktiot::FormatMoney(Extended(filed.Vero308) / 100));
    file.WriteRecord();
}

QStringList TIlmoitetutKaudet::Osuvat(const std::vector<TIlmoitettuKausi>& filed,
                                      const std::vector<int>& days)
{
    QStringList lines;
    for (const TIlmoitettuKausi& one : filed)
        for (int day : days)
            if (one.Kausi.Sisaltaa(day)) {
                lines << QStringLiteral("ALV-kausi %1 on merkitty ilmoitetuksi %2.")
                             .arg(one.Kausi.Nimi(),
                                  TApufunktiot::StoredToDate(QString::number(one.Paiva)));
                break;
            }
    return lines;
}
