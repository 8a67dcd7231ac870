/*
 * Builds the depreciation statement in two stages. Gather reads the previous year's fixed asset
 * value and sums the year's ledger entries by group. Compute turns those figures and a percentage
 * text into the statement's amounts, label texts and a state with its message. DepreciationAccount
 * looks for the group 13 account, and the message constants hold the texts the caller shows or
 * posts with.
 */
#include "poistolaskelma.h"

#include "ryhmaviennit.h"

#include "core/kirjalahde.h"

using A = TApufunktiot;

const QString TPoistolaskelma::LockedMessage =
    QStringLiteral("Tilikausi on lukittu. Avaa lukitus perustiedoista, jos haluat tallentaa "
                   "poistolaskelman tuloksen.");
const QString TPoistolaskelma::OverDepreciationMessage =
    QStringLiteral("Tilikaudelle on kirjattu suurempi poisto kuin poistoprosentti edellyttää. "
                   "Korjaa tiedot kirjauspuolelta!");
const QString TPoistolaskelma::NoAccountMessage =
    QStringLiteral("Tilikartassa ei ole poistotiliä (tiliryhmä 13). Lisää poistotili "
                   "tilikarttaan, niin ohjelma voi kirjata poiston.");
const QString TPoistolaskelma::NegativeStoredMessage =
    QStringLiteral("Arvo poistojen jälkeen on negatiivinen; tilikauden käyttöomaisuudeksi "
                   "tallennettiin 0,00.");
const QString TPoistolaskelma::PostingDescription =
    QStringLiteral("Poistolaskelman generoima käyttöomaisuuden poistovienti");

QString TPoistolaskelma::OfferMessage(const QString& amount)
{
    return QStringLiteral("Paina yllä olevaa painiketta, niin ohjelma kirjaa poiston (") + amount +
           QStringLiteral(") tositteena kirjanpitoon");
}

TPoistoluvut TPoistolaskelma::Gather(const TKirjalahde& books, const QString& practitioner,
                                     int year, const TReportProgress& progress)
{
    TPoistoluvut figures;
    // Without a previous fiscal year, Alku stays 0.
    if (const std::optional<TTilikaudenTiedot> previous = books.FiscalYear(practitioner, year - 1))
        figures.Alku = A::ParseNumber(previous->FixedAssets);

    const TRyhmaviennit entries(books, practitioner, year, Channel, progress);
    // Each entry's amount is added with its sign to its group's sum; entries of other groups are
    // skipped.
    for (const TRyhmaviennit::TVienti& entry : entries.EntryList) {
        switch (entry.Group) {
        case PoistoRyhma:
            figures.Poistot += entry.Amount;
            break;
        case LisaysRyhma:
            figures.Lisaykset += entry.Amount;
            break;
        case HavitettyRyhma:
            figures.Havitetty += entry.Amount;
            break;
        case MyytyRyhma:
            figures.Myyty += entry.Amount;
            break;
        default:
            break;
        }
    }
    return figures;
}

int TPoistolaskelma::DepreciationAccount(const TKirjalahde& books)
{
    const std::shared_ptr<const TTilikarttaArvot> chart = books.Chart();
    int found = 0;
    for (const TTiliArvo& account : chart->Accounts()) {
        bool isNumber = false;
        const int number = account.Number.trimmed().toInt(&isNumber);
        // Non-numeric account numbers are skipped, and so are numbers not below the one already
        // found, so the result is the lowest group 13 number whatever the chart order.
        if (!isNumber || (found != 0 && number >= found))
            continue;
        // The group is compared as trimmed text with "13".
        if (account.Group.trimmed() == QString::number(PoistoRyhma))
            found = number;
    }
    return found;
}

std::optional<int> TPoistolaskelma::Percentage(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    // A sign is refused: a negative percentage would allow a negative depreciation.
    if (trimmed.size() > 2 || !A::IsDigits(trimmed))
        return std::nullopt;
    return trimmed.toInt();
}

std::optional<TPoistolaskelmanTulos>
TPoistolaskelma::Compute(const TPoistoluvut& f, const QString& percentage, bool locked)
{
    const std::optional<int> p = Percentage(percentage);
    if (!p)
        return std::nullopt;
    TPoistolaskelmanTulos r;
    r.Ennen = f.Alku + f.Lisaykset - f.Havitetty - f.Myyty;
    // A value at or below zero allows no depreciation. For example, Alku 10,000 with Lisaykset
    // 2,000 and Myyty 1,000 gives B = 11,000, which at 25 gives L = 2,750, kept unrounded.
    r.Oikeus = r.Ennen > 0 ? r.Ennen * Extended(*p) / 100 : 0;
    r.Poistamatta = r.Oikeus - f.Poistot;

    r.Alku = A::FormatMoney(f.Alku);
    r.Lisays = A::FormatMoney(f.Lisaykset);
    r.Havitetty = A::FormatMoney(-f.Havitetty);
    r.Myyty = A::FormatMoney(-f.Myyty);
    r.Arvo = A::FormatMoney(r.Ennen);
    r.Poistooikeus = A::FormatMoney(r.Oikeus);
    r.Poistot = A::FormatMoney(-f.Poistot);
    // A negative remainder, meaning more was booked than allowed, shows as 0,00.
    r.PoistamattaText = r.Poistamatta > 0 ? A::FormatMoney(r.Poistamatta) : QStringLiteral("0,00");

    // Booked and allowed are compared to the cent, as the labels show them.
    const Extended kr = A::ParseNumber(A::FormatMoney(f.Poistot));
    const Extended lr = A::ParseNumber(A::FormatMoney(r.Oikeus));
    // The locked check comes first, so in a locked year any difference, even an over-depreciation,
    // gives only the locked message. Equal sums leave Tasan with no message.
    if (locked && kr != lr) {
        r.Tilanne = TPoistotilanne::Lukittu;
        r.Viesti = LockedMessage;
        r.ViestiPunainen = true;
    } else if (kr > lr) {
        r.Tilanne = TPoistotilanne::Ylipoisto;
        r.Viesti = OverDepreciationMessage;
        r.ViestiPunainen = true;
    } else if (kr < lr) {
        r.Tilanne = TPoistotilanne::Tarjous;
        r.Kirjattava = A::FormatMoney(r.Poistamatta);
        r.Viesti = OfferMessage(r.Kirjattava);
    }
    // The cent-rounded booked sum kr is subtracted here, not the raw f.Poistot.
    r.Jalkeen = r.Ennen - kr;
    r.Poistettu = A::FormatMoney(r.Jalkeen);
    bool unparsable = false;
    // The formatted balance is parsed back and formatted again. The flag that ParseNumber sets
    // during this becomes NegatiivinenNollana.
    r.Tallennettava = A::FormatMoney(A::ParseNumber(r.Poistettu, unparsable));
    r.NegatiivinenNollana = unparsable;
    return r;
}
