// The depreciation figures without a window: the statement for each outcome, the figures
// gathered from the ledger, the posting account, the print and the export.
#include "yearend/poisto_fixture.h"

#include "core/levykirjat.h"
#include "core/tositteet.h"
#include "reports/formpoistolaskelma.h"
#include "reports/golden.h"
#include "reports/poistolaskelma.h"
#include "reports/raporttivienti.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

using TTilanne = TPoistotilanne;

// Table-driven check of Compute alone. Each row fixes the figures, the percentage text and the
// lock, and gives the expected outcome and each formatted result. A row's "after" is S + A − D − M
// − K; for the worked example that is 10000 + 2000 − 500 − 1500 − 0 = 10000.
TEST(Poistolaskelma, EachOutcomeWithItsFiguresAndMessage)
{
    const struct {
        const char* name;
        // In order: Alku, Lisaykset, Havitetty, Myyty and Poistot, the same fields Gather fills
        // below.
        TPoistoluvut figures; // S, A, D, M, K
        const char* percentage;
        bool locked;
        TTilanne outcome;
        // Allowed is the percentage of S + A − D − M, rounded to cents. For example, 3333,33 × 25
        // % = 833,3325 gives 833,33. A negative value allows 0,00.
        const char* allowed;
        // NotYet is allowed minus booked, never below 0,00. It is 0,00 whenever booking has
        // reached or passed the allowance.
        const char* notYet;
        const char* after;
        // Offer is non-empty only in Tarjous rows, where it equals notYet. Locked rows offer
        // nothing even when something is left.
        const char* offer;
        // Stored equals "after" except when "after" is negative; then 0,00 is stored, as in the
        // all-sold row (−500,00).
        const char* stored;
    } cases[] = {
        {"the worked example",
         {10000, 2000, 500, 1500, 0},
         "25",
         false,
         TTilanne::Tarjous,
         "2500,00",
         "2500,00",
         "10000,00",
         "2500,00",
         "10000,00"},
        {"after its posting",
         {10000, 2000, 500, 1500, 2500},
         "25",
         false,
         TTilanne::Tasan,
         "2500,00",
         "0,00",
         "7500,00",
         "",
         "7500,00"},
        {"all sold: no allowance, negative stored as zero",
         {1000, 0, 0, 1500, 0},
         "25",
         false,
         TTilanne::Tasan,
         "0,00",
         "0,00",
         "-500,00",
         "",
         "0,00"},
        {"booked equals allowed to the cent",
         {3333.33L, 0, 0, 0, 833.33L},
         "25",
         false,
         TTilanne::Tasan,
         "833,33",
         "0,00",
         "2500,00",
         "",
         "2500,00"},
        {"allowed half a cent below the next cent",
         {10000.01L, 0, 0, 0, 2500},
         "25",
         false,
         TTilanne::Tasan,
         "2500,00",
         "0,00",
         "7500,01",
         "",
         "7500,01"},
        {"a cent left to post",
         {10000.04L, 0, 0, 0, 2500},
         "25",
         false,
         TTilanne::Tarjous,
         "2500,01",
         "0,01",
         "7500,04",
         "0,01",
         "7500,04"},
        {"percentage 0 with booked depreciation",
         {10000, 0, 0, 0, 100},
         "0",
         false,
         TTilanne::Ylipoisto,
         "0,00",
         "0,00",
         "9900,00",
         "",
         "9900,00"},
        {"an empty percentage counts as 0",
         {10000, 0, 0, 0, 100},
         " ",
         false,
         TTilanne::Ylipoisto,
         "0,00",
         "0,00",
         "9900,00",
         "",
         "9900,00"},
        {"locked and different",
         {10000, 0, 0, 0, 0},
         "25",
         true,
         TTilanne::Lukittu,
         "2500,00",
         "2500,00",
         "10000,00",
         "",
         "10000,00"},
        {"locked and over-depreciated says locked",
         {10000, 0, 0, 0, 3000},
         "25",
         true,
         TTilanne::Lukittu,
         "2500,00",
         "0,00",
         "7000,00",
         "",
         "7000,00"},
        {"locked and equal says nothing",
         {10000, 0, 0, 0, 2500},
         "25",
         true,
         TTilanne::Tasan,
         "2500,00",
         "0,00",
         "7500,00",
         "",
         "7500,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compute returns an empty optional only for an unusable percentage. Every row here uses a
        // valid percentage, so a missing value fails the row at once.
        const auto r = TPoistolaskelma::Compute(c.figures, QLatin1String(c.percentage), c.locked);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->Tilanne, c.outcome);
        EXPECT_EQ(r->Poistooikeus, QLatin1String(c.allowed));
        EXPECT_EQ(r->PoistamattaText, QLatin1String(c.notYet));
        EXPECT_EQ(r->Poistettu, QLatin1String(c.after));
        EXPECT_EQ(r->Kirjattava, QLatin1String(c.offer));
        EXPECT_EQ(r->Tallennettava, QLatin1String(c.stored));
        // The NegatiivinenNollana flag must agree with the sign of the formatted "after" value in
        // every row, not only in the all-sold one.
        EXPECT_EQ(r->NegatiivinenNollana, r->Poistettu.startsWith(QLatin1Char('-')));
        // Tasan carries no message. Tarjous gets the offer message built from the offer amount, in
        // the normal colour. Over-depreciation and a locked year get fixed texts in red.
        switch (c.outcome) {
        case TTilanne::Tasan:
            EXPECT_TRUE(r->Viesti.isEmpty());
            break;
        case TTilanne::Tarjous:
            EXPECT_EQ(r->Viesti, TPoistolaskelma::OfferMessage(QLatin1String(c.offer)));
            EXPECT_FALSE(r->ViestiPunainen);
            break;
        case TTilanne::Ylipoisto:
            EXPECT_EQ(r->Viesti, TPoistolaskelma::OverDepreciationMessage);
            EXPECT_TRUE(r->ViestiPunainen);
            break;
        case TTilanne::Lukittu:
            EXPECT_EQ(r->Viesti, TPoistolaskelma::LockedMessage);
            EXPECT_TRUE(r->ViestiPunainen);
            break;
        }
    }
    // The example's labels, signs included.
    const auto r =
        TPoistolaskelma::Compute({10000, 2000, 500, 1500, 0}, QStringLiteral("25"), false);
    // The disposed and sold amounts print with a minus sign because they reduce the value. The
    // booked depreciation shows 0,00 here since K is 0.
    EXPECT_EQ((QStringList{r->Alku, r->Lisays, r->Havitetty, r->Myyty, r->Arvo, r->Poistot}),
              (QStringList{"10000,00", "2000,00", "-500,00", "-1500,00", "10000,00", "0,00"}));
    // Pins the exact wording of the offer message, with the amount in parentheses, so the page and
    // any prints quote the same text.
    EXPECT_EQ(r->Viesti, QStringLiteral("Paina yllä olevaa painiketta, niin ohjelma kirjaa "
                                        "poiston (2500,00) tositteena kirjanpitoon"));
}

TEST(Poistolaskelma, OnlyWholeNumbersArePercentages)
{
    // Signs, decimal commas, an inner space, letters and 100 are all rejected. Compute then
    // returns no statement even with empty figures.
    for (const char* text : {"x", "-5", "+5", "2,5", "1 0", "100"})
        EXPECT_FALSE(TPoistolaskelma::Compute({}, QLatin1String(text), false)) << text;
    // Surrounding spaces are tolerated and a null string counts as 0. That matches the " " row
    // above, which computes with 0.
    EXPECT_EQ(TPoistolaskelma::Percentage(QStringLiteral(" 7 ")), 7);
    EXPECT_EQ(TPoistolaskelma::Percentage(QString()), 0);
}

// Reads the ledger through the real disk books. Only accounts whose chart group is 18, 20, 21 or
// 13 feed Lisaykset, Havitetty, Myyty and Poistot. The start value comes from the previous year's
// record.
TEST(Poistolaskelma, GathersTheFixedGroupsAndThePreviousYear)
{
    TPoistoFixture files;
    // Another group (3000), an account of a missing group (7777) and one missing from the
    // chart (5555) do not count.
    files.WritePreviousYear("10000,00", "0,00");
    // Two entries land in both the additions and the depreciation group. This proves amounts are
    // summed, not overwritten: 2000,00 + 0,50 and 300,00 + 0,25.
    files.WriteEntries({{"20250301", "1100", "2000,00"},
                        {"20250302", "1100", "0,50"},
                        {"20250401", "1150", "500,00"},
                        {"20250501", "1200", "1500,00"},
                        {"20250601", "3000", "9999,00"},
                        {"20250602", "7777", "8888,00"},
                        {"20250603", "5555", "7777,00"},
                        {"20251231", "6900", "300,00"},
                        {"20251231", "6800", "0,25"}});
    // Collects the counts passed to the progress callback. Each call must use the statement's own
    // channel.
    QList<int> counts;
    const TPoistoluvut f =
        TPoistolaskelma::Gather(TLevykirjat(files.Root), TTositeFixture::Practitioner,
                                TTositeFixture::Year, [&](int channel, int count, const QString&) {
                                    EXPECT_EQ(channel, TPoistolaskelma::Channel);
                                    counts << count;
                                });
    EXPECT_EQ(TApufunktiot::FormatMoney(f.Alku), QStringLiteral("10000,00"));
    EXPECT_EQ(TApufunktiot::FormatMoney(f.Lisaykset), QStringLiteral("2000,50"));
    EXPECT_EQ(TApufunktiot::FormatMoney(f.Havitetty), QStringLiteral("500,00"));
    EXPECT_EQ(TApufunktiot::FormatMoney(f.Myyty), QStringLiteral("1500,00"));
    EXPECT_EQ(TApufunktiot::FormatMoney(f.Poistot), QStringLiteral("300,25"));
    // The first report carries 9, the number of entries written, and ten reports arrive in all.
    EXPECT_EQ(counts.value(0), 9);
    EXPECT_EQ(counts.size(), 10);

    // Without the previous year the start value is 0.
    const TPoistoluvut first = TPoistolaskelma::Gather(
        TLevykirjat(files.Root), TTositeFixture::Practitioner, TTositeFixture::Year - 1);
    // Year − 1 has no previous-year record in the folder, so the start value falls back to 0. The
    // progress callback may also be left out.
    EXPECT_EQ(first.Alku, 0);
}

TEST(Poistolaskelma, PostingAccountIsTheLowestOfGroup13)
{
    // The chart lists 6900 before 6800, yet the lower number is chosen. A chart without any
    // group-13 account yields 0.
    EXPECT_EQ(TPoistolaskelma::DepreciationAccount(TLevykirjat(TPoistoFixture().Root)), 6800);
    EXPECT_EQ(TPoistolaskelma::DepreciationAccount(TLevykirjat(TPoistoFixture(false).Root)), 0);
}

// Builds the statement from gathered figures and prints it with the percentage 25. The result must
// match the stored expected text. The register row written here, for voucher 1 on account 1100,
// feeds the register export below.
TEST(Poistolaskelma, GoldenStatementAndTheExportOfBothCodes)
{
    TPoistoFixture files;
    files.WriteYearWith("25");
    files.WriteExample();
    files.Write(
        TTositeFixture::Practitioner + QStringLiteral("/kayttoomaisuus.pm3"),
        {"[20250000101]", "tili=1100", "tosnro=1", "Pvm=20250301", "arvo=2000,00", "selite=Sorvi"});
    const auto statement = TPoistolaskelma::Compute(
        TPoistolaskelma::Gather(TLevykirjat(files.Root), TTositeFixture::Practitioner,
                                TTositeFixture::Year),
        QStringLiteral("25"), false);
    TfrmPoistolaskelma form;
    form.PrepareStatementPrint(TLevykirjat(files.Root), TTositeFixture::Practitioner,
                               TTositeFixture::Year, *statement, 25);
    ExpectGolden(QStringLiteral("poistolaskelma.txt"), form.Generate());

    // The year file is read before any export, so the comparison after the loop can show the
    // command line left it byte for byte unchanged.
    const QByteArray yearBefore = files.Read(files.YearPath() + QStringLiteral("tilikausi.pm3"));
    const struct {
        const char* code;
        const char* expected;
    } cases[] = {
        {"poistolaskelma", "arvo poistojen jälkeen;10000,00"},
        {"poistolaskelma", "Poistoprosentti;25 %"},
        {"kayttoomaisuus", "1.3.2025;1;Sorvi;2000,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString csv = files.Dir.filePath(QStringLiteral("vienti.csv"));
        QString out, err;
        QTextStream o(&out), e(&err);
        // Run takes the full argument list, program name first, and returns 0 on success. The
        // error stream is printed if it does not.
        ASSERT_EQ(TRaporttivienti::Run({"pelmaro3", "--raportti", QLatin1String(c.code),
                                        "--ammatinharjoittaja", TTositeFixture::Practitioner,
                                        "--tilikausi", "2025", "--csv", csv},
                                       files.Folder, o, e),
                  0)
            << err.toStdString();
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QString::fromUtf8(c.expected)));
    }
    EXPECT_EQ(files.Read(files.YearPath() + QStringLiteral("tilikausi.pm3")), yearBefore)
        << "the export neither stores nor posts";
    TTositteet vouchers(files.Root, TTositeFixture::Year, TTositeFixture::Practitioner);
    vouchers.LoadVouchers();
    // Five vouchers are still on file: the five example entries. The export posted no depreciation
    // voucher.
    EXPECT_EQ(vouchers.VoucherCount(), 5);

    QString out, err;
    QTextStream o(&out), e(&err);
    // A month range is refused for this report with exit status 2, and the reason is the first
    // text on the error stream.
    EXPECT_EQ(
        TRaporttivienti::Run({"pelmaro3", "--raportti", "poistolaskelma", "--ammatinharjoittaja",
                              TTositeFixture::Practitioner, "--tilikausi", "2025", "--kuukaudet",
                              "202501", "--csv", files.Dir.filePath(QStringLiteral("x.csv"))},
                             files.Folder, o, e),
        2);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Raportille poistolaskelma ei anneta kuukausia.")));
}

} // namespace
