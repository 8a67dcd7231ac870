/*
 * Reads, checks and writes a practitioner's VAT details as one record keyed "ALV" in a file of the
 * practitioner's folder. It also checks Finnish business IDs. Kirjoita runs Virhe before touching
 * the file. Virhe relies on TYtunnus, whose Kelvollinen needs the check digit that Tarkiste
 * computes from the first seven digits.
 */
#include "alvperustiedot.h"

#include "dob.h"
#include "ledgerpaths.h"
#include "pm3error.h"

namespace
{

class TAlvtiedotTiedosto : public TDob
{
public:
    TAlvtiedotTiedosto(const QString& dataRoot, const QString& practitioner)
        : TDob(TLedgerPaths::PractitionerFolder(dataRoot, practitioner),
               QStringLiteral("alvtiedot.pm3"))
    {
        AddField(QStringLiteral("ytunnus"), FieldKind::Text);
        AddField(QStringLiteral("kausi"), FieldKind::Text);
        AddField(QStringLiteral("puhelin"), FieldKind::Text);
        CurrentKey = QStringLiteral("ALV");
    }
};

} // namespace

TAlvPerustiedot TAlvPerustiedot::Lue(const QString& dataRoot, const QString& practitioner)
{
    TAlvPerustiedot details;
    TAlvtiedotTiedosto file(dataRoot, practitioner);
    // A missing record leaves the defaults. An unknown period letter also falls back to a month.
    if (!file.ReadRecord(QStringLiteral("ALV")))
        return details;
    details.Ytunnus = file.GetValue(QStringLiteral("ytunnus")).trimmed();
    details.Kausi =
        TAlvKausi::LuePituus(file.GetValue(QStringLiteral("kausi"))).value_or(TAlvKausi::Kuukausi);
    details.Puhelin = file.GetValue(QStringLiteral("puhelin")).trimmed();
    return details;
}

QString TAlvPerustiedot::Virhe() const
{
    const QString id = Ytunnus.trimmed();
    // An empty ID passes here, unlike in TYtunnus::Virhe, so the details can be saved without one.
    if (!id.isEmpty() && !TYtunnus::Kelvollinen(id))
        return TYtunnus::Virhe(id);
    // Only digits, '+', spaces and '-' may appear in the phone number.
    for (QChar c : Puhelin.trimmed())
        if (!(c >= u'0' && c <= u'9') && c != u'+' && c != u' ' && c != u'-')
            return QStringLiteral(
                "Puhelinnumerossa voi olla vain numeroita, välilyöntejä, + ja -.");
    return QString();
}

void TAlvPerustiedot::Kirjoita(const QString& dataRoot, const QString& practitioner) const
{
    // The details are checked before the file is opened, so invalid details write nothing.
    if (const QString why = Virhe(); !why.isEmpty())
        throw EPelmaroError(why);
    const QString id = Ytunnus.trimmed();
    const QString phone = Puhelin.trimmed();
    TAlvtiedotTiedosto file(dataRoot, practitioner);
    file.ClearValues();
    file.CurrentKey = QStringLiteral("ALV");
    file.SetValue(QStringLiteral("ytunnus"), id);
    file.SetValue(QStringLiteral("kausi"), TAlvKausi::PituusKoodi(Kausi));
    file.SetValue(QStringLiteral("puhelin"), phone);
    file.WriteRecord();
}

int TYtunnus::Tarkiste(const QString& seitseman)
{
    static const int weights[7] = {7, 9, 10, 5, 8, 4, 2};
    if (seitseman.size() != 7)
        return -1;
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        const QChar c = seitseman[i];
        if (c < u'0' || c > u'9')
            return -1;
        sum += weights[i] * (c.unicode() - u'0');
    }
    // Example: "1234567" sums to 153, the remainder is 10 and the check digit is 1. Remainder 1
    // has no check digit.
    const int r = sum % 11;
    if (r == 1)
        return -1;
    return r == 0 ? 0 : 11 - r;
}

bool TYtunnus::Kelvollinen(const QString& ytunnus)
{
    // Does no trimming: the text must be exactly nine characters with '-' at index 7. Virhe trims
    // before calling this.
    if (ytunnus.size() != 9 || ytunnus[7] != u'-')
        return false;
    const QChar last = ytunnus[8];
    const int check = Tarkiste(ytunnus.left(7));
    return check >= 0 && last >= u'0' && last <= u'9' && check == last.unicode() - u'0';
}

QString TYtunnus::Virhe(const QString& ytunnus)
{
    const QString id = ytunnus.trimmed();
    if (id.isEmpty())
        return QStringLiteral("Y-tunnus puuttuu.");
    if (Kelvollinen(id))
        return QString();
    return QStringLiteral("Y-tunnus %1 ei ole kelvollinen (muoto 1234567-8, tarkistusnumero).")
        .arg(id);
}
