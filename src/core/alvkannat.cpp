/*
 * Answers VAT rate questions from one static table of class, first day, last day and rate in
 * hundredths. It says which class a rate belongs to and what a class's rate was on a day. It also
 * says how to show a rate and the span in which it held. Kysymys combines Luokka and KantaPaivana
 * to warn when a row's rate differs from the one its date held.
 */
#include "alvkannat.h"

#include "apufunktiot.h"

#include <cmath>

namespace
{
constexpr int kAlusta = 19940601; // the VAT act's start
constexpr int kLoppuun = 99991231;
} // namespace

const std::vector<TVerokanta>& TAlvKannat::Taulu()
{
    using L = TVerokantaluokka;
    // Built once, on the first call. Each class's periods follow one another with no gap, and no
    // rate value appears in two classes, so the first match in Luokka is the only one.
    static const std::vector<TVerokanta> table = {
        {L::Yleinen, kAlusta, 20240831, 2400},     {L::Yleinen, 20240901, kLoppuun, 2550},
        {L::Alennettu14, kAlusta, 20251231, 1400}, {L::Alennettu14, 20260101, kLoppuun, 1350},
        {L::Alennettu10, kAlusta, kLoppuun, 1000},
    };
    return table;
}

std::optional<TVerokantaluokka> TAlvKannat::Luokka(int sadasosat)
{
    for (const TVerokanta& rate : Taulu())
        if (rate.Sadasosat == sadasosat)
            return rate.Luokka;
    return std::nullopt;
}

// Gives nothing for days before the table's start, so no question is ever asked for rows older
// than the act.
std::optional<int> TAlvKannat::KantaPaivana(TVerokantaluokka luokka, int paiva)
{
    for (const TVerokanta& rate : Taulu())
        if (rate.Luokka == luokka && rate.Alku <= paiva && paiva <= rate.Loppu)
            return rate.Sadasosat;
    return std::nullopt;
}

int TAlvKannat::Kentta(TVerokantaluokka luokka)
{
    switch (luokka) {
    case TVerokantaluokka::Yleinen:
        return 301;
    case TVerokantaluokka::Alennettu14:
        return 302;
    case TVerokantaluokka::Alennettu10:
        break;
    }
    return 303;
}

QString TAlvKannat::Nimi(TVerokantaluokka luokka)
{
    return luokka == TVerokantaluokka::Yleinen ? QStringLiteral("Yleinen verokanta")
                                               : QStringLiteral("Alennettu verokanta");
}

// Builds the whole percent, then up to two decimals after a comma, dropping a trailing zero. 2550
// gives 25 with a rest of 50, so "25,5"; 1000 gives "10"; 1205 gives "12,05".
QString TAlvKannat::ProsenttiTeksti(int sadasosat)
{
    QString text = QString::number(sadasosat / 100);
    int rest = sadasosat % 100;
    if (rest != 0) {
        text += QLatin1Char(',') + QString::number(rest / 10);
        if (rest % 10 != 0)
            text += QString::number(rest % 10);
    }
    return text;
}

std::optional<int> TAlvKannat::LuePros(const QString& prosentti)
{
    const QString text = prosentti.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool error = false;
    const Extended value = TApufunktiot::ParseNumber(text, error);
    if (error)
        return std::nullopt;
    // Rounds to the nearest hundredth of a percent, so "25,5" gives 2550. ParseNumber decides
    // which number texts are accepted.
    return int(std::llround(double(value) * 100));
}

QString TAlvKannat::Voimassa(int sadasosat)
{
    // Spans every period of the rate. For 2400, first is the table start and last is 20240831, so
    // only the end is shown. A rate not in the table leaves first above last and gives empty.
    int first = kLoppuun;
    int last = 0;
    for (const TVerokanta& rate : Taulu())
        if (rate.Sadasosat == sadasosat) {
            first = std::min(first, rate.Alku);
            last = std::max(last, rate.Loppu);
        }
    const auto shown = [](int day) { return TApufunktiot::StoredToDate(QString::number(day)); };
    if (first > last || (first == kAlusta && last == kLoppuun))
        return QString();
    if (first == kAlusta)
        return QStringLiteral("(-%1)").arg(shown(last));
    if (last == kLoppuun)
        return QStringLiteral("(%1-)").arg(shown(first));
    return QStringLiteral("(%1-%2)").arg(shown(first), shown(last));
}

QString TAlvKannat::Kysymys(int sadasosat, int paiva)
{
    const std::optional<TVerokantaluokka> luokka = Luokka(sadasosat);
    if (!luokka)
        return QString();
    const std::optional<int> held = KantaPaivana(*luokka, paiva);
    // Asks nothing when the day lies outside the table or the rate held that day. 2400 dated
    // 20250101 finds that 2550 held, so it asks.
    if (!held || *held == sadasosat)
        return QString();
    return QStringLiteral("%1 %2 oli %3 %. Tallennetaanko silti %4 %:lla?")
        .arg(Nimi(*luokka), TApufunktiot::StoredToDate(QString::number(paiva)),
             ProsenttiTeksti(*held), ProsenttiTeksti(sadasosat));
}
