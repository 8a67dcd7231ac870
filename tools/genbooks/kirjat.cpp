/*
 * Builds a year of generated bookkeeping vouchers from a seed and the chart tables. A Generator
 * shares one Random with Generate and turns a requested row count (1 to 6) into one voucher: sales
 * and purchases with their VAT rows, wages, plain expenses, and fixed-asset buys and sales.
 * Generate splits the total row count into voucher sizes, spreads the vouchers evenly across the
 * year and, from 100 rows up, adds monthly VAT settlements merged in date order, a year-end
 * depreciation and a reserve entry. Amounts everywhere are whole cents.
 */
#include "kirjat.h"

#include "kaavio.h"
#include "satunnainen.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace genbooks
{

// A linear search of Accounts; an unknown number throws instead of returning a default.
const Account& AccountOf(int number)
{
    for (const Account& a : Accounts)
        if (a.number == number)
            return a;
    throw std::logic_error("no account " + std::to_string(number));
}

int KindOf(int account)
{
    const int group = AccountOf(account).group;
    for (const Group& g : Groups)
        if (g.number == group)
            return g.kind;
    throw std::logic_error("no group " + std::to_string(group));
}

namespace
{

// Accounts in groups 24 and 25, used for settlements that are paid out and refunded.
constexpr int VatPaid = 2950, VatRefund = 2960;

int SalesVatAccount(int tenths)
{
    // Any rate other than 255 or 140 falls to the 10 % account, so callers must pass only nonzero
    // rates.
    return tenths == 255 ? 2930 : tenths == 140 ? 2931 : 2932;
}
int PurchaseVatAccount(int tenths)
{
    return tenths == 255 ? 2940 : tenths == 140 ? 2941 : 2942;
}

// amount * percent / 100, half up, in cents.
long long VatOf(long long cents, int tenths)
{
    // Tenths of a percent, so the divisor is 1000 and the +500 rounds half up for non-negative
    // amounts; for example, 1000 cents at 255 gives (255000 + 500) / 1000 = 255 cents.
    return (cents * tenths + 500) / 1000;
}

const QStringList& Customers()
{
    // Function-local static, built on first use and then shared by every call.
    static const QStringList names{
        "Virtanen Oy", "Mäkinen Tmi",  "Korhonen Ky",    "Nieminen Oy",  "Hämäläinen Ab",
        "Laine & Co",  "Heikkinen Oy", "Koskinen Tmi",   "Järvinen Ky",  "Lehtonen Oy",
        "Saarinen Oy", "Salminen Ab",  "Pöyhönen Tmi",   "Öhman Oy",     "Kärkkäinen Ky",
        "Räsänen Oy",  "Ahonen Oy",    "Östman & Söner", "Väisänen Tmi", "Lampinen Oy"};
    return names;
}

const QHash<int, QStringList>& Suppliers()
{
    // Keyed by account number; an account with no entry here uses its own chart name as the
    // counterparty.
    static const QHash<int, QStringList> names{
        {4000, {"Tukkuliike Ässä Oy", "Rautakauppa Järvinen", "Tavaratalo Sokos"}},
        {4010, {"Kespro", "Metro-tukku", "Leipomo Mäkelä"}},
        {4020, {"Kirjatukku Oy", "Lehtipiste"}},
        {4050, {"Müller GmbH", "Svensson AB"}},
        {4450, {"Alihankinta Hölttä", "Konepaja Törmä Oy"}},
        {4460, {"Tilitoimisto Määttä Oy"}},
        {7000, {"Kiinteistö Oy Kivikkö"}},
        {7010, {"Helen Oy", "Vesilaitos"}},
        {7020, {"Siivouspalvelu Pölyhuisku"}},
        {7200, {"Neste Kärsämäki", "St1 Töölö", "ABC Hämeenlinna"}},
        {7210, {"Autokorjaamo Kivelä", "Rengasliike Höyhtyä"}},
        {7220, {"Vakuutusyhtiö Pohjola", "LähiTapiola"}},
        {7230, {"EasyPark", "Pysäköintilaitos Kamppi"}},
        {7400, {"VR", "Finnair", "Matkahuolto"}},
        {7410, {"Hotelli Seurahuone", "Scandic Jyväskylä"}},
        {7600, {"Ravintola Kämp", "Lounasravintola Pöytä"}},
        {7800, {"Helsingin Sanomat", "Paikallislehti Väylä"}},
        {7810, {"Mainostoimisto Värikäs"}},
        {7820, {"Messukeskus"}},
        {8000, {"Toimistotarvike Lyijykynä", "Clas Ohlson", "Prisma Töölö"}},
        {8010, {"Verkkokauppa.com", "Gigantti", "Jimm's PC"}},
        {8020, {"Suomalainen Kirjakauppa", "Akateeminen kirjakauppa"}},
        {8040, {"Yrittäjäjärjestö", "Kauppakamari"}},
        {8050, {"Koulutuskeskus Säätiö", "Työväenopisto"}},
        {8200, {"Elisa", "DNA", "Telia"}},
        {8210, {"Elisa", "Telia"}},
        {8410, {"Rautakauppa", "Kioski Härkönen"}},
        {8420, {"Lähikauppa Kärkkäinen", "K-Market Pöllölä"}},
        {8430, {"Tokmanni", "Motonet"}},
        {1100, {"Konekauppa Mäkelä", "Työkalu Öhman"}},
        {1110, {"Verkkokauppa.com", "Dustin"}},
        {1120, {"Autotalo Laakkonen"}},
        {1130, {"Konekauppa Mäkelä"}},
    };
    return names;
}

const std::array<const char*, 12> Months{"tammikuu", "helmikuu", "maaliskuu", "huhtikuu",
                                         "toukokuu", "kesäkuu",  "heinäkuu",  "elokuu",
                                         "syyskuu",  "lokakuu",  "marraskuu", "joulukuu"};

// Only 3000, 3010, 3020 and 3100 reach this function from SalePairs, so the default branch covers
// 3100.
QString SalesText(int account)
{
    switch (account) {
    case 3000:
        return QStringLiteral("palvelut");
    case 3010:
        return QStringLiteral("kahvio");
    case 3020:
        return QStringLiteral("kirjamyynti");
    default:
        return QStringLiteral("vuokra");
    }
}

QString Lower(const char* utf8)
{
    return QString::fromUtf8(utf8).toLower();
}

class Generator
{
public:
    explicit Generator(Random& random) : random_(random)
    {
        // Keeps only accounts in kind 1 or 2 groups with a nonzero amount range; those with a VAT
        // rate go into vatExpense_, which is weighted, and the rest into plainExpense_.
        for (const Account& a : Accounts) {
            const int kind = KindOf(a.number);
            if ((kind == 1 || kind == 2) && a.high > 0) {
                if (a.vatTenths) {
                    vatExpense_.push_back(a.number);
                    // Frequent small purchases dominate.
                    const bool frequent = a.number == 8000 || a.number == 7200 ||
                                          a.number == 8420 || a.number == 8200 ||
                                          a.number == 4000 || a.number == 4010;
                    // vatWeights_ stays index-aligned with vatExpense_ because both are pushed
                    // together.
                    vatWeights_.push_back(frequent ? 6 : 1);
                } else {
                    plainExpense_.push_back(a.number);
                }
            }
        }
    }

    long long Amount(int account)
    {
        const Account& a = AccountOf(account);
        // Log-uniform: a uniform draw between the logs of low and high is exponentiated, so with a
        // range of 10 to 1000 euros the middle of the draw gives 100 euros, which is 10000 cents.
        const double e = std::exp(random_.Between(std::log(a.low), std::log(a.high)));
        // Rounded to cents and never less than 1 cent.
        return std::max(1LL, std::llround(e * 100));
    }

    QString Supplier(int account)
    {
        const auto it = Suppliers().find(account);
        if (it != Suppliers().end())
            return random_.Pick(std::span<const QString>(*it));
        return QString::fromUtf8(AccountOf(account).name);
    }

    QString Customer() { return random_.Pick(std::span<const QString>(Customers())); }

    std::vector<Row> SalePairs(int pairs)
    {
        std::vector<Row> rows;
        // A new invoice number is taken before the rows are built, so the first invoice is 1001
        // and every pair on the invoice shares it and the customer.
        ++invoice_;
        const QString customer = Customer();
        static constexpr std::array<int, 4> accounts{3000, 3010, 3020, 3100};
        static constexpr std::array<int, 4> weights{8, 3, 1, 1};
        for (int i = 0; i < pairs; ++i) {
            const int account = accounts[random_.Weighted(weights)];
            const long long cents = Amount(account);
            const QString text =
                QStringLiteral("Lasku %1 %2, %3").arg(invoice_).arg(customer, SalesText(account));
            const int rate = AccountOf(account).vatTenths;
            rows.push_back({account, cents, text});
            rows.push_back({SalesVatAccount(rate), VatOf(cents, rate), text});
        }
        return rows;
    }

    std::vector<Row> PurchasePairs(int pairs)
    {
        std::vector<Row> rows;
        for (int i = 0; i < pairs; ++i) {
            // Chooses with the weights set in the constructor, so the six frequent accounts are
            // each six times as likely as any other.
            const int account = vatExpense_[random_.Weighted(vatWeights_)];
            const long long cents = Amount(account);
            const QString text =
                Supplier(account) + QStringLiteral(", ") + Lower(AccountOf(account).name);
            const int rate = AccountOf(account).vatTenths;
            rows.push_back({account, cents, text});
            rows.push_back({PurchaseVatAccount(rate), VatOf(cents, rate), text});
        }
        return rows;
    }

    Row PlainExpense()
    {
        const int account = random_.Pick(std::span<const int>(plainExpense_));
        // The tail is a supplier when one is listed for the account, and otherwise a random
        // five-digit bill number.
        const QString tail = Suppliers().contains(account)
                                 ? Supplier(account)
                                 : QStringLiteral("lasku %1").arg(random_.Int(10000, 99999));
        return {account, Amount(account), QString::fromUtf8(AccountOf(account).name) + u' ' + tail};
    }

    std::vector<Row> Single(int month)
    {
        // 55 % of single-row vouchers are a plain expense, 25 % a zero-VAT sale or grant with an
        // invoice number, and 20 % interest income.
        const double r = random_.Unit();
        if (r < 0.55)
            return {PlainExpense()};
        if (r < 0.8) {
            ++invoice_;
            static constexpr std::array<int, 3> accounts{3030, 3040, 3110};
            const int account = random_.Pick(std::span<const int>(accounts));
            return {{account, Amount(account),
                     QStringLiteral("Lasku %1 %2, %3")
                         .arg(invoice_)
                         .arg(Customer(), Lower(AccountOf(account).name))}};
        }
        // month is 1-based, so it is shifted down to index Months.
        return {{3300, Amount(3300), QStringLiteral("Korkotuotot ") + Months[month - 1]}};
    }

    std::vector<Row> Wages(int month)
    {
        const QString m = QString::fromUtf8(Months[month - 1]);
        const long long gross = Amount(5000);
        // The pension and social-security rows are 24,7 % and 1,87 % of gross, truncated; a gross
        // of 300000 cents gives 74100 and 5610.
        return {{5000, gross, QStringLiteral("Palkat ") + m},
                {6100, gross * 247 / 1000, QStringLiteral("TyEL-maksu ") + m},
                {6300, gross * 187 / 10000, QStringLiteral("Sotu-maksu ") + m}};
    }

    std::vector<Row> Asset()
    {
        static constexpr std::array<int, 3> accounts{1100, 1110, 1130};
        const int account = random_.Pick(std::span<const int>(accounts));
        const long long cents = Amount(account);
        const QString text =
            Supplier(account) + QStringLiteral(", ") + Lower(AccountOf(account).name);
        // VAT is taken at 25,5 % on account 2940 directly; all three accounts chosen above carry
        // that rate.
        return {{account, cents, text}, {2940, VatOf(cents, 255), text}};
    }

    std::vector<Row> AssetSold()
    {
        const long long cents = Amount(1210);
        const QString text = QStringLiteral("Käytetyn kaluston myynti, ") + Customer();
        return {{1210, cents, text}, {2930, VatOf(cents, 255), text}};
    }

    // A voucher of exactly `rows` rows (1..6).
    std::vector<Row> Voucher(int rows, int month)
    {
        // Every branch returns exactly the requested number of rows: one pair gives 2, wages or a
        // pair plus an expense give 3, two pairs give 4, two pairs plus an expense give 5, and
        // three pairs give 6.
        switch (rows) {
        case 1:
            return Single(month);
        case 2: {
            const double r = random_.Unit();
            if (r < 0.45)
                return SalePairs(1);
            if (r < 0.93)
                return PurchasePairs(1);
            return r < 0.97 ? Asset() : AssetSold();
        }
        case 3:
            if (random_.Unit() < 0.5)
                return Wages(month);
            return Joined(PurchasePairs(1), {PlainExpense()});
        case 4:
            return random_.Unit() < 0.5 ? SalePairs(2) : PurchasePairs(2);
        case 5:
            return Joined(PurchasePairs(2), {PlainExpense()});
        default:
            return random_.Unit() < 0.5 ? SalePairs(3) : PurchasePairs(3);
        }
    }

private:
    static std::vector<Row> Joined(std::vector<Row> a, std::vector<Row> b)
    {
        // b's rows are moved onto the end of a, which was taken by value, so neither argument is
        // copied twice.
        a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
        return a;
    }

    Random& random_;
    // SalePairs and Single share this counter, so invoice numbers run consecutively across both
    // kinds of sale.
    int invoice_ = 1000;
    std::vector<int> vatExpense_, vatWeights_, plainExpense_;
};

} // namespace

Books Generate(int year, int entries, std::uint64_t seed)
{
    Random random(seed);
    Generator gen(random);
    const QDate start(year, 1, 1), end(year, 12, 31);
    // The span is 364 days, or 365 in a leap year, and since i < n the last regular voucher always
    // falls before 31.12.
    const qint64 days = start.daysTo(end); // regular vouchers on 1.1 .. 30.12

    Books books;
    Opening& opening = books.opening;
    // Opening figures are in cents; the VAT balance may be negative, which the January settlement
    // turns into a refund.
    opening.fixedAssets = random.Int(500000, 4000000);
    opening.inventory = random.Int(100000, 1500000);
    opening.reserves = random.Int(0, 500000);
    opening.depreciationPercent = 25;
    opening.vat = random.Int(-50000, 300000);

    // Twelve VAT settlements, the year's depreciation and a reserve change.
    const bool specials = entries >= 100;
    // entries counts rows, and each of the 14 special vouchers has a single row, so the grand
    // total of rows still equals entries.
    int left = entries - (specials ? 14 : 0);
    std::vector<int> sizes;
    static constexpr std::array<int, 6> sizeWeights{22, 48, 12, 10, 4, 4};
    while (left > 0) {
        // Weighted gives an index from 0 to 5, so sizes run from 1 to 6, and the size is clipped
        // to what is left so the sizes add up exactly; with 3 left and a draw of 5, the size is 3.
        const int size = std::min(int(random.Weighted(sizeWeights)) + 1, left);
        sizes.push_back(size);
        left -= size;
    }
    std::vector<Voucher> regular;
    regular.reserve(sizes.size() + 14);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The i-th of n vouchers is dated start + i·days/n; with n = 100 and 364 days, voucher 99
        // falls on day 360.
        const QDate date = start.addDays(qint64(i) * days / qint64(sizes.size()));
        regular.push_back({date, gen.Voucher(sizes[i], date.month())});
    }
    if (!specials) {
        books.vouchers = std::move(regular);
        return books;
    }

    // Indexed by month from 1 to 12, with slot 0 unused; sales VAT is added and purchase VAT
    // subtracted, giving each month's VAT owed.
    std::array<long long, 13> net{};
    long long added = 0, sold = 0;
    for (const Voucher& v : regular)
        for (const Row& row : v.rows) {
            switch (KindOf(row.account)) {
            case 22:
                net[v.date.month()] += row.cents;
                break;
            case 23:
                net[v.date.month()] -= row.cents;
                break;
            case 4:
                added += row.cents;
                break;
            case 8:
                sold += row.cents;
                break;
            default:
                break;
            }
        }
    std::vector<Voucher> settlements;
    for (int m = 1; m <= 12; ++m) {
        // Month m settles the net of month m−1, and January settles the opening VAT as December of
        // the previous year, so this year's December net is never settled here.
        const long long amount = m == 1 ? opening.vat : net[m - 1];
        const QString what =
            m == 1 ? QStringLiteral("ALV %1 %2").arg(QString::fromUtf8(Months[11])).arg(year - 1)
                   : QStringLiteral("ALV %1 %2").arg(QString::fromUtf8(Months[m - 2])).arg(year);
        // Zero or more goes to the paid account; a negative net goes to the refund account as a
        // positive amount.
        Row row =
            amount >= 0
                ? Row{VatPaid, amount, what + QStringLiteral(", maksu Verohallinnolle")}
                : Row{VatRefund, -amount, what + QStringLiteral(", palautus Verohallinnolta")};
        settlements.push_back({QDate(year, m, 12), {row}});
    }
    // A settlement goes after the regular vouchers of its day.
    std::size_t next = 0;
    for (Voucher& v : regular) {
        // Both lists are already in date order, so a single pass merges them.
        while (next < settlements.size() && settlements[next].date < v.date)
            books.vouchers.push_back(std::move(settlements[next++]));
        books.vouchers.push_back(std::move(v));
    }
    // Settlements dated after the last regular voucher are appended at the end.
    while (next < settlements.size())
        books.vouchers.push_back(std::move(settlements[next++]));

    // Opening fixed assets plus this year's additions minus assets sold, floored at zero; 1000000
    // + 200000 − 100000 at 25 % gives a depreciation of 275000 cents.
    const long long base = std::max(0LL, opening.fixedAssets + added - sold);
    const long long depreciation = base * opening.depreciationPercent / 100;
    books.vouchers.push_back(
        {end,
         {{8800, depreciation,
           QStringLiteral("Menojäännöspoisto %1 %").arg(opening.depreciationPercent)}}});
    // Half the time, and only when reserves exist, the reserve is reduced, never by more than the
    // opening reserves; otherwise it is increased. Both entries are dated 31.12 after the
    // depreciation.
    if (random.Unit() < 0.5 && opening.reserves > 0)
        books.vouchers.push_back({end,
                                  {{3500, std::min(opening.reserves, gen.Amount(3500)),
                                    QStringLiteral("Varausten vähennys, jaksotus")}}});
    else
        books.vouchers.push_back(
            {end, {{8900, gen.Amount(8900), QStringLiteral("Varausten lisäys, jaksotus")}}});
    return books;
}

} // namespace genbooks
