/*
 * Holds the static list of VAT return boxes and keeps, for each account, the box the account is
 * marked for. Otsikko builds the captions of the rate boxes from the rate table. TililleValittava
 * decides which codes may be stored. Lue and Aseta read and write the marks through a TDob
 * subclass, one record per trimmed account number.
 */
#include "alvkentat.h"

#include "alvkannat.h"
#include "dob.h"
#include "ledgerpaths.h"
#include "pm3error.h"

namespace
{

class TAlvkooditTiedosto : public TDob
{
public:
    // The file lies in the root folder, not in a year or practitioner folder.
    explicit TAlvkooditTiedosto(const QString& dataRoot)
        : TDob(TLedgerPaths::RootFolder(dataRoot), QStringLiteral("alvkoodit.pm3"))
    {
        AddField(QStringLiteral("koodi"), FieldKind::Text);
    }
};

} // namespace

const std::vector<TAlvKentta>& TAlvKentat::Kentat()
{
    // The order is the display order, not code order: 304 follows 306, and 310 follows 314. The
    // three rate boxes carry no caption and cannot be chosen for an account.
    static const std::vector<TAlvKentta> boxes = {
        {301, nullptr, false},
        {302, nullptr, false},
        {303, nullptr, false},
        {305, "Vero tavaraostoista muista EU-maista", true},
        {306, "Vero palveluostoista muista EU-maista", true},
        {304, "Vero tavaroiden maahantuonneista EU:n ulkopuolelta", true},
        {318, "Vero rakentamispalvelun ja metalliromun ostoista", true},
        {307, "Verokauden vähennettävä vero", false},
        {308, "Maksettava vero (-: palautukseen oikeuttava)", false},
        {309, "0-verokannan alainen liikevaihto", true},
        {311, "Tavaroiden myynnit muihin EU-maihin", true},
        {312, "Palveluiden myynnit muihin EU-maihin", true},
        {313, "Tavaraostot muista EU-maista", true},
        {314, "Palveluostot muista EU-maista", true},
        {310, "Tavaroiden maahantuonnit EU:n ulkopuolelta", true},
        {319, "Rakentamispalvelun ja metalliromun myynnit", true},
        {320, "Rakentamispalvelun ja metalliromun ostot", true},
    };
    return boxes;
}

QString TAlvKentat::Otsikko(int koodi)
{
    for (const TAlvKentta& box : Kentat())
        if (box.Koodi == koodi && box.Otsikko)
            return QString::fromUtf8(box.Otsikko);
    // The sales boxes by rate class name the class's rates, the newest first.
    QStringList rates;
    const auto& table = TAlvKannat::Taulu();
    // Walks the table backwards so newer rates come first. Code 301 gives "Vero kotimaan myynnistä
    // 25,5 % / 24 %"; a code that no class maps to gives empty.
    for (auto rate = table.rbegin(); rate != table.rend(); ++rate)
        if (TAlvKannat::Kentta(rate->Luokka) == koodi)
            rates << TAlvKannat::ProsenttiTeksti(rate->Sadasosat) + QStringLiteral(" %");
    return rates.isEmpty()
               ? QString()
               : QStringLiteral("Vero kotimaan myynnistä ") + rates.join(QStringLiteral(" / "));
}

bool TAlvKentat::TililleValittava(int koodi)
{
    for (const TAlvKentta& box : Kentat())
        if (box.Koodi == koodi)
            return box.TililleValittava;
    return false;
}

QHash<QString, int> TAlvKentat::Lue(const QString& dataRoot)
{
    QHash<QString, int> codes;
    TAlvkooditTiedosto file(dataRoot);
    file.LoadKeys();
    for (const QString& key : std::as_const(file.Keys)) {
        if (!file.ReadRecord(key))
            continue;
        // A missing or non-numeric koodi becomes 0, which no box accepts. Such records are
        // dropped, and so are marks for the rate boxes.
        const int code = file.GetValue(QStringLiteral("koodi")).trimmed().toInt();
        if (TililleValittava(code))
            codes.insert(key.trimmed(), code);
    }
    return codes;
}

void TAlvKentat::Aseta(const QString& dataRoot, const QString& account, int koodi)
{
    // The code is checked before the file is opened, so a bad code changes nothing.
    if (koodi != 0 && !TililleValittava(koodi))
        throw EPelmaroError(
            QStringLiteral("Tilille ei voi merkitä ALV-ilmoituksen kenttää %1.").arg(koodi));
    TAlvkooditTiedosto file(dataRoot);
    const QString key = account.trimmed();
    if (koodi == 0) {
        // Taking away a mark that does not exist does nothing.
        if (file.ReadRecord(key))
            file.EraseRecord();
        return;
    }
    // Clears every field first, so the written record holds only the new koodi.
    file.ClearValues();
    file.CurrentKey = key;
    file.SetValue(QStringLiteral("koodi"), QString::number(koodi));
    file.WriteRecord();
}
