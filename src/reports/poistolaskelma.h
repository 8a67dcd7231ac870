#pragma once
// The year's declining-balance depreciation statement: the five figures gathered from the
// ledger (start value from the previous year, sums of the fixed groups 13, 18, 20, 21), and
// what they give with a percentage. No widgets here: the depreciation page and the export
// share it; only the page stores and posts.
#include "raportinedistyminen.h"

#include "core/apufunktiot.h"

#include <QString>

#include <optional>

class TKirjalahde;

struct TPoistoluvut {
    Extended Alku = 0;      // S: the previous fiscal year's kayttoomaisuus
    Extended Lisaykset = 0; // A: group 18
    Extended Havitetty = 0; // D: group 20
    Extended Myyty = 0;     // M: group 21
    Extended Poistot = 0;   // K: group 13
};

enum class TPoistotilanne {
    Tasan,     // booked = allowed to the cent: nothing to say
    Lukittu,   // locked year where they differ
    Ylipoisto, // booked more than allowed
    Tarjous,   // a posting of the difference is offered
};

struct TPoistolaskelmanTulos {
    Extended Ennen = 0;       // B = S + A - D - M
    Extended Oikeus = 0;      // L = B * P / 100 when B > 0, unrounded
    Extended Poistamatta = 0; // N = L - K
    Extended Jalkeen = 0;     // B - K rounded to cents
    TPoistotilanne Tilanne = TPoistotilanne::Tasan;

    // The label texts, in screen order.
    QString Alku, Lisays, Havitetty, Myyty, Arvo, Poistooikeus, Poistot, PoistamattaText, Poistettu;
    QString Viesti; // empty for none
    bool ViestiPunainen = false;
    QString Kirjattava; // the offered posting as money text; empty unless offered
    // The fixed asset balance this statement stores; money keeps no sign, so a negative
    // value after depreciation is stored as "0,00".
    QString Tallennettava;
    bool NegatiivinenNollana = false;
};

class TPoistolaskelma
{
public:
    static constexpr int Channel = 7;
    static constexpr int PoistoRyhma = 13, LisaysRyhma = 18, HavitettyRyhma = 20, MyytyRyhma = 21;

    static const QString LockedMessage;
    static const QString OverDepreciationMessage;
    static const QString NoAccountMessage;
    static const QString NegativeStoredMessage;
    static const QString PostingDescription;
    static QString OfferMessage(const QString& amount);

    // The five figures of the practitioner's fiscal year. Throws EPelmaroError when an entry
    // cannot be read (the report entry collection's conversion errors).
    static TPoistoluvut Gather(const TKirjalahde& books, const QString& practitioner, int year,
                               const TReportProgress& progress = {});
    // The lowest account number of group 13; 0 when the chart has none.
    static int DepreciationAccount(const TKirjalahde& books);
    // nullopt when the trimmed percentage is not a whole number 0-99 (empty counts as 0).
    static std::optional<int> Percentage(const QString& text);
    // The statement for that percentage; nullopt when it is no percentage.
    static std::optional<TPoistolaskelmanTulos> Compute(const TPoistoluvut& figures,
                                                        const QString& percentage, bool locked);
};
