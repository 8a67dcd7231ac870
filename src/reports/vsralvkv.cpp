/*
 * Turns a VAT return into the e-filing text file. Kentat lays the return out as ordered code and
 * value pairs, and Tarkista refuses fields the file may not hold. Tiedosto runs those two in that
 * order before encoding, so no bytes come from fields that fail. ReadAmount and Find serve
 * Tarkista, and TiedostoNimi names the file from the business ID and the period code.
 */
#include "vsralvkv.h"

#include "core/alvperustiedot.h"
#include "core/apufunktiot.h"
#include "core/pm3error.h"

#include <optional>

const QString TVsralvkv::Ohjelma = QStringLiteral("Pelmaro3");
const QString TVsralvkv::Tunniste = QStringLiteral("P3");

namespace
{

// The boxes in the record description's order.
constexpr int kBoxes[] = {301, 302, 303, 304, 305, 306, 307, 308, 309,
                          310, 311, 312, 313, 314, 318, 319, 320};

// Parses whole,cents into cents: an optional leading minus, at least one character before the
// comma and exactly two after it. Example: "-12,05" drops the minus; the comma is at 2 in "12,05"
// and 5 − 2 = 3; it reads 12 and 5 and gives −1205. "12,5" and ",50" give nothing.
std::optional<TSentit> ReadAmount(const QString& text)
{
    QString t = text;
    const bool negative = t.startsWith(u'-');
    if (negative)
        t.remove(0, 1);
    const qsizetype comma = t.indexOf(u',');
    if (comma < 1 || t.size() - comma != 3)
        return std::nullopt;
    bool okWhole = false;
    bool okCents = false;
    const qint64 whole = t.left(comma).toLongLong(&okWhole);
    const qint64 cents = t.mid(comma + 1).toLongLong(&okCents);
    if (!okWhole || !okCents)
        return std::nullopt;
    return (negative ? -1 : 1) * (whole * 100 + cents);
}

// Linear search that returns a pointer into fields, which is valid only while the vector is
// unchanged; nullptr when the code is absent, and the first match when a code repeats.
const QString* Find(const TVsralvkv::TKentat& fields, const char* code)
{
    for (const auto& field : fields)
        if (field.first == QLatin1String(code))
            return &field.second;
    return nullptr;
}

// Every refusal goes through here, so each message names the field code and the reason.
[[noreturn]] void Refuse(const QString& code, const QString& why)
{
    throw EPelmaroError(
        QStringLiteral("ALV-ilmoitusta ei voi tallentaa, kenttä %1: %2").arg(code, why));
}

} // namespace

TVsralvkv::TKentat TVsralvkv::Kentat(const TAlvIlmoitus& ilmoitus, const QString& ytunnus,
                                     const QString& puhelin, const QDateTime& made)
{
    // The trimmed business ID goes alone into 010 and, with the program tag, into 014.
    const QString id = ytunnus.trimmed();
    TKentat fields = {
        {QStringLiteral("000"), QStringLiteral("VSRALVKV")},
        {QStringLiteral("198"), made.toString(QStringLiteral("ddMMyyyyHHmmss"))},
        {QStringLiteral("048"), Ohjelma},
        {QStringLiteral("014"), id + QLatin1Char('_') + Tunniste},
        {QStringLiteral("010"), id},
        {QStringLiteral("050"), TAlvKausi::PituusKoodi(ilmoitus.Kausi.Pituus())},
    };
    // The period number 052 is written only for periods shorter than a year.
    if (ilmoitus.Kausi.Pituus() != TAlvKausi::Vuosi)
        fields.emplace_back(QStringLiteral("052"), QString::number(ilmoitus.Kausi.Numero()));
    fields.emplace_back(QStringLiteral("053"), QString::number(ilmoitus.Kausi.Vuosiluku()));
    // A nil return writes 056:1 in place of every box; Tarkista takes 056 as the sign to skip the
    // tax checks.
    if (ilmoitus.Tyhja) {
        fields.emplace_back(QStringLiteral("056"), QStringLiteral("1"));
    } else {
        for (int box : kBoxes) {
            const TSentit amount = ilmoitus.Kentta(box);
            // 305 and 306 are written even at zero when their partner 313 or 314 is nonzero, and
            // 308 is always written, so files built here meet Tarkista's pair and presence rules.
            const bool pairNeeded = (box == 305 && ilmoitus.Kentta(313) != 0) ||
                                    (box == 306 && ilmoitus.Kentta(314) != 0);
            if (amount != 0 || box == 308 || pairNeeded)
                fields.emplace_back(QString::number(box), TApufunktiot::FormatCents(amount));
        }
    }
    // The phone number goes into 042 only when it is not blank after trimming.
    if (!puhelin.trimmed().isEmpty())
        fields.emplace_back(QStringLiteral("042"), puhelin.trimmed());
    fields.emplace_back(QStringLiteral("999"), QStringLiteral("1"));
    return fields;
}

void TVsralvkv::Tarkista(const TKentat& kentat)
{
    // A missing 010 is refused in the same way as an invalid one.
    const QString* id = Find(kentat, "010");
    if (!id || !TYtunnus::Kelvollinen(*id))
        Refuse(QStringLiteral("010"), TYtunnus::Virhe(id ? *id : QString()));
    std::map<int, TSentit> amounts;
    for (const auto& [code, value] : kentat) {
        // Every value is checked for characters above 0xFF, which ISO-8859-1 cannot hold; this is
        // what lets Tiedosto call toLatin1 without losing characters.
        for (QChar c : value)
            if (c.unicode() > 0xFF)
                Refuse(code, QStringLiteral("merkkiä %1 ei voi kirjoittaa tiedostoon.").arg(c));
        // Codes such as 000, 056 or 198 convert to numbers outside 301–320 and skip the amount
        // parse. Every code inside that range must parse, including boxes that Kentat never
        // writes.
        const int box = code.toInt();
        if (box < 301 || box > 320)
            continue;
        const std::optional<TSentit> amount = ReadAmount(value);
        if (!amount)
            Refuse(code, QStringLiteral("summa %1 ei ole muotoa 1234,56.").arg(value));
        amounts[box] = *amount;
    }
    // A nil return ends here, after the ID and character checks have passed.
    if (Find(kentat, "056"))
        return;
    const auto given = [&amounts](int box) { return amounts.find(box) != amounts.end(); };
    if (!given(308))
        Refuse(QStringLiteral("308"), QStringLiteral("maksettava vero puuttuu."));
    const TSentit formula = TAlvIlmoitus::Maksettava(amounts);
    // amounts[308] is already present, because given(308) was checked just above.
    if (amounts[308] != formula)
        Refuse(
            QStringLiteral("308"),
            QStringLiteral("maksettavan veron %1 pitää olla 301 + 302 + 303 + 304 + 305 + 306 "
                           "+ 318 - 307 = %2.")
                .arg(TApufunktiot::FormatCents(amounts[308]), TApufunktiot::FormatCents(formula)));
    // A 313 or 314 that is present at all, even as 0,00, needs its partner box.
    if (given(313) && !given(305))
        Refuse(QStringLiteral("305"), QStringLiteral("annettava, kun kenttä 313 on annettu."));
    if (given(314) && !given(306))
        Refuse(QStringLiteral("306"), QStringLiteral("annettava, kun kenttä 314 on annettu."));
}

QByteArray TVsralvkv::Tiedosto(const TAlvIlmoitus& ilmoitus, const QString& ytunnus,
                               const QString& puhelin, const QDateTime& made)
{
    // The check comes before encoding, so a refused field throws and no bytes are returned.
    const TKentat fields = Kentat(ilmoitus, ytunnus, puhelin, made);
    Tarkista(fields);
    QByteArray bytes;
    for (const auto& [code, value] : fields)
        bytes += (code + QLatin1Char(':') + value).toLatin1() + "\r\n";
    return bytes;
}

QString TVsralvkv::TiedostoNimi(const TAlvIlmoitus& ilmoitus, const QString& ytunnus)
{
    // The ID is trimmed, so spaces typed around it never reach the file name.
    return QStringLiteral("ALV_%1_%2.txt").arg(ytunnus.trimmed(), ilmoitus.Kausi.Koodi());
}
