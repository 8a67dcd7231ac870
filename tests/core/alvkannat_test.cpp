// VAT rates by date, VAT periods with their due dates, the business ID's check digit and the
// VAT record files of a practitioner and the chart.
#include "core/alvkannat.h"
#include "core/alvkausi.h"
#include "core/alvkentat.h"
#include "core/alvperustiedot.h"
#include "core/ilmoitetutkaudet.h"
#include "core/pm3error.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// One row of the rate table. Rate is in hundredths of a percent, as 2550 beside "25,5 %" shows,
// Day is a date written yyyymmdd, and Question is the exact text Kysymys must return.
struct TKysymys {
    int Rate;
    int Day;
    const char* Question; // empty: the rate held
};

class AlvKannat : public ::testing::TestWithParam<TKysymys>
{
};

TEST_P(AlvKannat, QuestionNamesTheRateThatHeld)
{
    EXPECT_EQ(TAlvKannat::Kysymys(GetParam().Rate, GetParam().Day),
              QString::fromUtf8(GetParam().Question));
}

// Each switchover is fixed by the days on either side of it. 2550 is questioned on 31.8.2024 but
// not on 1.9.2024, and 2400 the other way round. 1400 still holds on 31.12.2025, and 1350 is
// questioned on 15.6.2025. Rate 1000 is accepted on both sides of both dates.
INSTANTIATE_TEST_SUITE_P(
    Paivat, AlvKannat,
    ::testing::Values(TKysymys{2550, 20240315,
                               "Yleinen verokanta 15.3.2024 oli 24 %. Tallennetaanko silti "
                               "25,5 %:lla?"},
                      TKysymys{2550, 20240831,
                               "Yleinen verokanta 31.8.2024 oli 24 %. Tallennetaanko silti "
                               "25,5 %:lla?"},
                      TKysymys{2550, 20240901, ""}, TKysymys{2400, 20240831, ""},
                      TKysymys{2400, 20240901,
                               "Yleinen verokanta 1.9.2024 oli 25,5 %. Tallennetaanko silti "
                               "24 %:lla?"},
                      TKysymys{1400, 20251231, ""},
                      TKysymys{1400, 20260101,
                               "Alennettu verokanta 1.1.2026 oli 13,5 %. Tallennetaanko "
                               "silti 14 %:lla?"},
                      TKysymys{1350, 20250615,
                               "Alennettu verokanta 15.6.2025 oli 14 %. Tallennetaanko "
                               "silti 13,5 %:lla?"},
                      TKysymys{1000, 20240101, ""}, TKysymys{1000, 20260101, ""},
                      TKysymys{0, 20260101, ""},    // no rate: nothing to ask
                      TKysymys{2200, 20260101, ""}) // no class's rate: nothing to compare with
);

TEST(AlvKannat, ClassesGiveTheSalesBoxes)
{
    // Luokka's result is dereferenced before Kentta is called, so each of these rates must belong
    // to a class. Both rates of one class give the same box: 2400 and 2550 both give 301.
    EXPECT_EQ(TAlvKannat::Kentta(*TAlvKannat::Luokka(2400)), 301);
    EXPECT_EQ(TAlvKannat::Kentta(*TAlvKannat::Luokka(2550)), 301);
    EXPECT_EQ(TAlvKannat::Kentta(*TAlvKannat::Luokka(1400)), 302);
    EXPECT_EQ(TAlvKannat::Kentta(*TAlvKannat::Luokka(1350)), 302);
    EXPECT_EQ(TAlvKannat::Kentta(*TAlvKannat::Luokka(1000)), 303);
    // LuePros trims the text and reads the comma as the decimal sign, in the same hundredths: "
    // 25,5 " gives 2550.
    EXPECT_EQ(TAlvKannat::LuePros(" 25,5 "), 2550);
    EXPECT_EQ(TAlvKannat::LuePros("13,5"), 1350);
    EXPECT_FALSE(TAlvKannat::LuePros("x"));
    // A rate that has ended shows an open start, and the rate in force shows an open end. Rate
    // 1000 shows nothing, because it never changed.
    EXPECT_EQ(TAlvKannat::Voimassa(2400), "(-31.8.2024)");
    EXPECT_EQ(TAlvKannat::Voimassa(2550), "(1.9.2024-)");
    EXPECT_EQ(TAlvKannat::Voimassa(1400), "(-31.12.2025)");
    EXPECT_EQ(TAlvKannat::Voimassa(1350), "(1.1.2026-)");
    EXPECT_EQ(TAlvKannat::Voimassa(1000), "");
}

struct TKausiTapaus {
    const char* Code;
    const char* Name;
    int First, Last; // yyyymmdd
    QDate Due;
};

class AlvKaudet : public ::testing::TestWithParam<TKausiTapaus>
{
};

TEST_P(AlvKaudet, DaysAndDueDate)
{
    const TKausiTapaus& c = GetParam();
    const std::optional<TAlvKausi> period = TAlvKausi::Lue(QLatin1String(c.Code));
    ASSERT_TRUE(period);
    EXPECT_EQ(period->Koodi(), QLatin1String(c.Code));
    EXPECT_EQ(period->Nimi(), QString::fromUtf8(c.Name));
    EXPECT_EQ(period->AlkuPaiva(), c.First);
    EXPECT_EQ(period->LoppuPaiva(), c.Last);
    EXPECT_EQ(period->Erapaiva(), c.Due);
}

// Months and quarters fall due on the 12th of the second month after they end, so 12/2026 falls
// due on 12.2.2027. A year falls due on the last day of the next February: 2023 falls due on the
// leap day 29.2.2024, and 2024 on 28.2.2025.
INSTANTIATE_TEST_SUITE_P(
    Kaudet, AlvKaudet,
    ::testing::Values(
        TKausiTapaus{"202603", "3/2026", 20260301, 20260331, QDate(2026, 5, 12)},
        TKausiTapaus{"202612", "12/2026", 20261201, 20261231, QDate(2027, 2, 12)},
        TKausiTapaus{"202402", "2/2024", 20240201, 20240229, QDate(2024, 4, 12)},
        TKausiTapaus{"2026Q1", "1. neljännes 2026", 20260101, 20260331, QDate(2026, 5, 12)},
        TKausiTapaus{"2025Q4", "4. neljännes 2025", 20251001, 20251231, QDate(2026, 2, 12)},
        TKausiTapaus{"2024", "vuosi 2024", 20240101, 20241231, QDate(2025, 2, 28)},
        TKausiTapaus{"2023", "vuosi 2023", 20230101, 20231231, QDate(2024, 2, 29)}));

TEST(AlvKaudet, OtherTextsAreNoPeriod)
{
    // These are refused: five digits, months 13 and 00, quarters 5 and 0, a letter in the year,
    // and a hyphen.
    for (const char* text : {"", "20261", "202613", "202600", "2026Q5", "2026Q0", "2O26", "2026-3"})
        EXPECT_FALSE(TAlvKausi::Lue(QLatin1String(text))) << text;
    // Sisaltava takes a period kind and a yyyymm month: August 2026 lies in 2026Q3.
    EXPECT_EQ(TAlvKausi::Sisaltava(TAlvKausi::Neljannes, 202608).Koodi(), "2026Q3");
}

TEST(AlvKaudet, TheFirstShownIsTheOneChosenElseTheLatestEnded)
{
    const std::vector<TAlvKausi> quarters = {{TAlvKausi::Neljannes, 2026, 1},
                                             {TAlvKausi::Neljannes, 2026, 2},
                                             {TAlvKausi::Neljannes, 2026, 3},
                                             {TAlvKausi::Neljannes, 2026, 4}};
    // Oletus returns an index into the list. A chosen code wins in any month, so 2026Q3 gives
    // index 2 even in May.
    EXPECT_EQ(TAlvKausi::Oletus(quarters, QStringLiteral("2026Q3"), 202605), 2);
    EXPECT_EQ(TAlvKausi::Oletus(quarters, QString(), 202608), 1) << "Q2 ended, Q3 has not";
    // When nothing is chosen and no period has ended, the first period in the list is given.
    EXPECT_EQ(TAlvKausi::Oletus(quarters, QString(), 202603), 0) << "none ended yet";
    EXPECT_EQ(TAlvKausi::Oletus(quarters, QString(), 202702), 3);
}

TEST(Ytunnus, CheckDigit)
{
    for (const char* good : {"1234567-1", "0737546-2", "2617416-4"})
        EXPECT_TRUE(TYtunnus::Kelvollinen(QLatin1String(good))) << good;
    // The refused texts include a wrong check digit, six digits, no hyphen, no check digit, a
    // letter, and two check digits.
    for (const char* bad : {"1234567-2", "0000006-0", "123456-1", "12345671", "1234567-", "",
                            "A234567-1", "1234567-11"})
        EXPECT_FALSE(TYtunnus::Kelvollinen(QLatin1String(bad))) << bad;
}

class AlvTiedostot : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // dir is declared before root, so it is built first and dir.path() is already valid here.
    QString root = dir.path() + QStringLiteral("/pm3data/");
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("Koe Oy"))); }
};

TEST_F(AlvTiedostot, DetailsRoundTripAndRefuseABadId)
{
    EXPECT_EQ(TAlvPerustiedot::Lue(root, "Koe Oy").Kausi, TAlvKausi::Kuukausi);
    TAlvPerustiedot details{"1234567-1", TAlvKausi::Neljannes, "040 123"};
    details.Kirjoita(root, "Koe Oy");
    const TAlvPerustiedot read = TAlvPerustiedot::Lue(root, "Koe Oy");
    EXPECT_EQ(read.Ytunnus, "1234567-1");
    EXPECT_EQ(read.Kausi, TAlvKausi::Neljannes);
    EXPECT_EQ(read.Puhelin, "040 123");
    // A wrong check digit makes Kirjoita throw, and the next Lue still finds the earlier stored
    // ID.
    details.Ytunnus = "1234567-2";
    EXPECT_THROW(details.Kirjoita(root, "Koe Oy"), EPelmaroError);
    EXPECT_EQ(TAlvPerustiedot::Lue(root, "Koe Oy").Ytunnus, "1234567-1");
}

TEST_F(AlvTiedostot, FiledPeriodsAndTheVouchersTheyHold)
{
    TIlmoitetutKaudet::Merkitse(root, "Koe Oy", {*TAlvKausi::Lue("2026Q1"), 20260510, -1230});
    const auto filed = TIlmoitetutKaudet::Lue(root, "Koe Oy");
    ASSERT_EQ(filed.size(), 1u);
    EXPECT_EQ(filed[0].Vero308, -1230);
    EXPECT_EQ(TIlmoitetutKaudet::Haku(root, "Koe Oy", *TAlvKausi::Lue("2026Q1"))->Paiva, 20260510);
    EXPECT_FALSE(TIlmoitetutKaudet::Haku(root, "Koe Oy", *TAlvKausi::Lue("2026Q2")));
    // Osuvat returns one message for each filed period that contains one of the given dates.
    // 20260331 lies in 2026Q1 and 20260401 does not, so the second call gives no message.
    EXPECT_EQ(TIlmoitetutKaudet::Osuvat(filed, {20260401, 20260331}),
              QStringList{"ALV-kausi 1. neljännes 2026 on merkitty ilmoitetuksi 10.5.2026."});
    EXPECT_TRUE(TIlmoitetutKaudet::Osuvat(filed, {20260401}).isEmpty());
}

TEST_F(AlvTiedostot, BoxCodesBesideTheChart)
{
    // Box codes are stored in root, beside the chart, not in the practitioner folder. Setting box
    // 0 removes the code that 4050 had.
    TAlvKentat::Aseta(root, "3030", 311);
    TAlvKentat::Aseta(root, "4050", 313);
    TAlvKentat::Aseta(root, "4050", 0);
    EXPECT_THROW(TAlvKentat::Aseta(root, "3000", 301), EPelmaroError); // a rate gives 301
    const QHash<QString, int> codes = TAlvKentat::Lue(root);
    EXPECT_EQ(codes, (QHash<QString, int>{{"3030", 311}}));
    EXPECT_TRUE(QFile::exists(root + "alvkoodit.pm3"));
}

} // namespace
