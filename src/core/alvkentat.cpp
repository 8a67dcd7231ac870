#include "alvkentat.h"

#include "dob.h"
#include "ledgerpaths.h"
#include "pm3error.h"

namespace
{

class TAlvkooditTiedosto : public TDob
{
public:
    explicit TAlvkooditTiedosto(const QString& dataRoot)
        : TDob(TLedgerPaths::RootFolder(dataRoot), QStringLiteral("alvkoodit.pm3"))
    {
        AddField(QStringLiteral("koodi"), FieldKind::Text);
    }
};

} // namespace

const std::vector<TAlvKentta>& TAlvKentat::Kentat()
{
    static const std::vector<TAlvKentta> boxes = {
        {301, "Vero kotimaan myynnistä, yleinen verokanta", false},
        {302, "Vero kotimaan myynnistä, alennettu verokanta (13,5 % / 14 %)", false},
        {303, "Vero kotimaan myynnistä, alennettu verokanta 10 %", false},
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
        if (box.Koodi == koodi)
            return QString::fromUtf8(box.Otsikko);
    return QString();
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
        const int code = file.GetValue(QStringLiteral("koodi")).trimmed().toInt();
        if (TililleValittava(code))
            codes.insert(key.trimmed(), code);
    }
    return codes;
}

void TAlvKentat::Aseta(const QString& dataRoot, const QString& account, int koodi)
{
    if (koodi != 0 && !TililleValittava(koodi))
        throw EPelmaroError(QStringLiteral("Tilille ei voi merkitä ALV-ilmoituksen kenttää %1.")
                                .arg(koodi));
    TAlvkooditTiedosto file(dataRoot);
    const QString key = account.trimmed();
    if (koodi == 0) {
        if (file.ReadRecord(key))
            file.EraseRecord();
        return;
    }
    file.ClearValues();
    file.CurrentKey = key;
    file.SetValue(QStringLiteral("koodi"), QString::number(koodi));
    file.WriteRecord();
}
