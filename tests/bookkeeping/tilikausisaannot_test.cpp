// The rules of the practitioners and fiscal years page that need no widgets: practitioner
// names as folder names, reading and checking the fiscal-year form, and the month choices.
#include "bookkeeping/avaavatsaldot.h"
#include "bookkeeping/kuukausivalinnat.h"
#include "bookkeeping/praktiikkanimi.h"
#include "bookkeeping/tilikausilomake.h"

#include "core/levykirjat.h"
#include "core/tilikausikirjoitus.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

using L = TTilikausilomake;
using N = TPraktiikkanimi;

// RemoveForbidden drops each forbidden character wherever it stands and keeps all the others,
// including Finnish letters, spaces, '&', ',', '-' and '.'. A name made only of forbidden
// characters comes back empty, as the second case shows.
TEST(PractitionerName, ForbiddenCharactersAreDropped)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Acme/Oy"), QStringLiteral("AcmeOy")},
        {QStringLiteral("/*\\?+\"'%#$~^!@¨=<>:;|´`"), QString()},
        {QStringLiteral("Äijälä & Pöö, Ky-ä."), QStringLiteral("Äijälä & Pöö, Ky-ä.")},
        {QStringLiteral("a\\b:c|d"), QStringLiteral("abcd")},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(N::RemoveForbidden(typed), kept) << typed.toStdString();
    // The second case lists 23 characters and all of them are dropped. This count pins the
    // forbidden set at that size, so adding or removing one fails here as well as in the cases
    // above.
    EXPECT_EQ(N::ForbiddenCharacters.size(), 23);
}

// Spaces around an ordinary name, inner dots and commas, and non-ASCII letters are accepted. A
// name is refused if it is only dots (even with spaces around them), starts with a dot, holds a
// slash, backslash, drive colon or a tab or newline, or is empty or blank.
TEST(PractitionerName, OnlyOnePlainFolderNameIsSafe)
{
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("Acme Oy"), true},
        {QStringLiteral(" Oy. Ab, Ky "), true},
        {QStringLiteral("Äijälä"), true},
        {QStringLiteral(".."), false},
        {QStringLiteral("."), false},
        {QStringLiteral(" .. "), false},
        {QStringLiteral(".piilo"), false},
        {QStringLiteral("../x"), false},
        {QStringLiteral("x/../../y"), false},
        {QStringLiteral("/etc"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("C:x"), false},
        {QStringLiteral("a\tb"), false},
        {QStringLiteral("a\nb"), false},
        {QString(), false},
        {QStringLiteral("   "), false},
    };
    // The name is streamed into the failure output so a failing case can be told apart from the
    // others.
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(N::IsSafeFolderName(name), safe) << name.toStdString();
}

// The settings file and the record files hold Windows-1252 only: a name with a character
// outside it is refused, naming the character, before any folder is made.
TEST(PractitionerName, NamesTheCodePageCannotHoldAreRefused)
{
    // The emoji is one character that a QString holds as a surrogate pair, and the message names
    // the whole pair. Œ, the en dash, Ž and € are outside Latin-1 but inside Windows-1252, so that
    // name passes.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Łódź Oy"), QStringLiteral("Ł")},
        {QStringLiteral("Acme Ω"), QStringLiteral("Ω")},
        {QString::fromUtf8("Kahvila \xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80")},
        {QStringLiteral("Äijälä & Pöö, Ky"), QString()},
        {QStringLiteral("Œuvre – Žižek €"), QString()}, // all in the code page
        {QStringLiteral("Brașov SRL"), QStringLiteral("ș")},
    };
    for (const auto& [name, character] : cases) {
        SCOPED_TRACE(name.toStdString());
        // An empty string means the name is accepted. Otherwise the message names the offending
        // character through its %1 placeholder.
        const QString message = N::CodePageError(name);
        if (character.isEmpty()) {
            EXPECT_EQ(message, QString());
        } else {
            EXPECT_EQ(message,
                      QStringLiteral("Merkkiä \"%1\" ei voi käyttää ammatinharjoittajan nimessä!")
                          .arg(character));
        }
    }
}

// The comparison trims spaces and folds case for a-z only. " ACME " matches "acme". "ÄIJÄ" counts
// as new because Ä and ä are not folded, while "äIJä" matches "äijä" because only ASCII letters
// differ. "acme2" is new because the whole name is compared, not a prefix.
TEST(PractitionerName, NewNameComparesFoldingOnlyAToZ)
{
    const QStringList names{QStringLiteral("acme"), QStringLiteral("äijä")};
    EXPECT_FALSE(N::IsNewName(QStringLiteral(" ACME "), names));
    EXPECT_TRUE(N::IsNewName(QStringLiteral("ÄIJÄ"), names));
    EXPECT_FALSE(N::IsNewName(QStringLiteral("äIJä"), names));
    EXPECT_TRUE(N::IsNewName(QStringLiteral("acme2"), names));
}

TEST(FiscalYearForm, AmountsPercentageAndVat)
{
    const QString tooLong = QStringLiteral("123456789012345678901234567890");
    // A std::nullopt in a field means that reader refuses the text. Empty or blank text reads as
    // zero in all three readers.
    struct Case {
        QString text;
        std::optional<Extended> amount;
        std::optional<Extended> signedAmount;
        std::optional<int> percentage;
    };
    const Case cases[] = {
        {QString(), 0, 0, 0},
        {QStringLiteral("  "), 0, 0, 0},
        {QStringLiteral("12"), 12, 12, 12},
        {QStringLiteral("123,45"), 123.45L, 123.45L, std::nullopt},
        {QStringLiteral("-123,45"), std::nullopt, -123.45L, std::nullopt},
        {QStringLiteral("-"), std::nullopt, 0, std::nullopt},
        {QStringLiteral("+"), std::nullopt, 0, std::nullopt},
        {QStringLiteral("-5"), std::nullopt, -5, -5},
        // Text that is no number is refused, never read as zero.
        {QStringLiteral("12a"), std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("1 000"), std::nullopt, std::nullopt, std::nullopt},
        {tooLong, std::nullopt, std::nullopt, std::nullopt},
        // Read by the rule of every typed amount: grouping alone is not a decimal sign.
        {QStringLiteral("1.234"), std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("-1.234"), std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("1.234.567"), std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("12,345"), std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral("1.234,50"), 1234.5L, 1234.5L, std::nullopt},
        {QStringLiteral("-1.234,50"), std::nullopt, -1234.5L, std::nullopt},
        {QStringLiteral("12.5"), 12.5L, 12.5L, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // ReadAmount refuses any negative text and a bare sign. ReadSignedAmount reads a bare "-"
        // or "+" as zero. ReadPercentage takes whole numbers only, with a sign, so "123,45" is
        // refused but "-5" gives -5.
        EXPECT_EQ(L::ReadAmount(c.text), c.amount);
        EXPECT_EQ(L::ReadSignedAmount(c.text), c.signedAmount);
        // Each case shows the rule for a point. A lone point followed by exactly three digits
        // ("1.234") is refused. "12.5" is read as a decimal. When a comma is present, points group
        // thousands: "1.234,50" reads 1234.5. A comma followed by three digits ("12,345") is
        // refused.
        EXPECT_EQ(L::ReadPercentage(c.text), c.percentage);
    }
}

// VatNote is std::nullopt only for empty or blank text. Zero, "-0,00", a bare sign and unreadable
// text all give an empty note. Otherwise the sign picks one of two notes.
TEST(FiscalYearForm, VatNoteFollowsTheSign)
{
    const std::pair<QString, std::optional<QString>> cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral(" "), std::nullopt},
        {QStringLiteral("-"), QString()},
        {QStringLiteral("0"), QString()},
        {QStringLiteral("-0,00"), QString()},
        {QStringLiteral("-123,45"), QStringLiteral("(negatiivinen ALV)")},
        {QStringLiteral("123,45"), QStringLiteral("(velka valtiolle)")},
        {QStringLiteral("abc"), QString()},
    };
    for (const auto& [vat, note] : cases)
        EXPECT_EQ(L::VatNote(vat), note) << vat.toStdString();
}

// A calendar year that SaveError accepts. Every amount field is left empty, which the readers take
// as zero. Each case changes only a field or two from here.
TTilikausiTekstit ValidTexts()
{
    TTilikausiTekstit t;
    t.name = QStringLiteral("Acme");
    t.year = QStringLiteral("2005");
    t.start = QStringLiteral("1.1.2005");
    t.end = QStringLiteral("31.12.2005");
    return t;
}

// Each case breaks one field and also a later one, so the checks are shown to stop at the first
// failure. The order seen is: name, year, start, end, the 9999 limit, the 24-month span, fixed
// assets, inventory, reserves, then the percentage before VAT.
TEST(FiscalYearForm, SaveChecksStopAtTheFirstFailureInOrder)
{
    struct Case {
        std::function<void(TTilikausiTekstit&)> change;
        QString message;
    };
    const Case cases[] = {
        {[](auto&) {}, QString()},
        {[](auto& t) {
             t.name = QStringLiteral("  ");
             // The two-digit year is also wrong, but the missing name is reported first.
             t.year = QStringLiteral("05");
         },
         QStringLiteral("Ammatinharjoittaja puuttuu")},
        {[](auto& t) {
             t.year = QStringLiteral("05");
             t.start.clear();
         },
         QStringLiteral("Tilivuoden oltava nelinumeroinen!")},
        {[](auto& t) { t.year = QStringLiteral("20a5"); },
         QStringLiteral("Tilivuoden oltava nelinumeroinen!")},
        {[](auto& t) {
             // 31 February is refused as a start date. The cleared end date is never reached.
             t.start = QStringLiteral("31.2.2005");
             t.end.clear();
         },
         QStringLiteral("Alkamispvm virheellinen!")},
        {[](auto& t) {
             t.end = QStringLiteral("32.12.2005");
             t.vat = QStringLiteral("x");
         },
         QStringLiteral("Päättymispvm virheellinen!")},
        {[](auto& t) {
             // A five-digit year gives the year-limit message rather than the invalid end-date
             // message. The bad fixed-assets text behind it is not reached.
             t.end = QStringLiteral("1.1.10000");
             t.fixedAssets = QStringLiteral("x");
         },
         QStringLiteral("Vuosiluku voi olla enintään 9999!")},
        {[](auto& t) { t.start = QStringLiteral("1.1.20050"); },
         QStringLiteral("Vuosiluku voi olla enintään 9999!")},
        {[](auto& t) {
             // The last year a four-digit year field and yyyymmdd dates can hold.
             t.year = QStringLiteral("9999");
             t.start = QStringLiteral("1.1.9999");
             // Year 9999 at both ends still passes. Ending on 1.1.2007 in the next case spans 25
             // months and is refused.
             t.end = QStringLiteral("31.12.9999");
         },
         QString()},
        {[](auto& t) { t.end = QStringLiteral("1.1.2007"); },
         QStringLiteral("Tilikausi saa olla enintään 24 kuukautta!")},
        {[](auto& t) {
             // "1a" is no number, so the fixed-assets check fails before the bad inventory is
             // looked at.
             t.fixedAssets = QStringLiteral("1a");
             t.inventory = QStringLiteral("x");
         },
         QStringLiteral("Käyttöomaisuus virheellinen!")},
        {[](auto& t) {
             t.inventory = QStringLiteral("x");
             t.reserves = QStringLiteral("x");
         },
         QStringLiteral("Vaihto-omaisuus virheellinen!")},
        {[](auto& t) { t.reserves = QStringLiteral("x"); }, QStringLiteral("Varaukset väärin!")},
        {[](auto& t) { t.fixedAssets = QStringLiteral("1.234"); },
         QStringLiteral("Käyttöomaisuus virheellinen!")},
        {[](auto& t) { t.inventory = QStringLiteral("1.234"); },
         QStringLiteral("Vaihto-omaisuus virheellinen!")},
        {[](auto& t) { t.reserves = QStringLiteral("1.234"); },
         QStringLiteral("Varaukset väärin!")},
        {[](auto& t) { t.vat = QStringLiteral("-1.234"); }, QStringLiteral("ALV väärin!")},
        {[](auto& t) {
             // "2,5" is refused because the percentage must be whole. This message comes before
             // the bad VAT.
             t.percentage = QStringLiteral("2,5");
             t.vat = QStringLiteral("x");
         },
         QStringLiteral("Poistoprosentti virheellinen!")},
        {[](auto& t) { t.vat = QStringLiteral("--1"); }, QStringLiteral("ALV väärin!")},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so changes from earlier cases do not pile up.
        TTilikausiTekstit texts = ValidTexts();
        c.change(texts);
        EXPECT_EQ(L::SaveError(texts), c.message);
    }
}

TEST(FiscalYearForm, CommasInDatesBecomePointsAndYearsMayCrossNewYear)
{
    TTilikausiTekstit texts = ValidTexts();
    texts.start = QStringLiteral("1,7,2005");
    texts.end = QStringLiteral("30,6,2006");
    // SaveError takes the texts by reference and rewrites commas in the dates as points, which the
    // next two lines check. A fiscal year from July to June passes.
    EXPECT_EQ(L::SaveError(texts), QString());
    EXPECT_EQ(texts.start, QStringLiteral("1.7.2005"));
    EXPECT_EQ(texts.end, QStringLiteral("30.6.2006"));
    // MonthSpan counts calendar months inclusive of both ends, taking yyyymmdd text. January 2005
    // to December 2006 is 24 months; ending on 1 January 2007 makes 25, one over the limit.
    EXPECT_EQ(L::MonthSpan(QStringLiteral("20050101"), QStringLiteral("20061231")), 24);
    EXPECT_EQ(L::MonthSpan(QStringLiteral("20050101"), QStringLiteral("20070101")), 25);
}

// Gives each test an empty temporary pm3data root with an Acme/2005 folder. FileBytes reads that
// year's record file.
class FiscalYearRecord : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // The root ends in a slash, so relative paths are appended directly.
    QString root() const { return dir.path() + QStringLiteral("/pm3data/"); }
    QByteArray FileBytes() const
    {
        QFile file(root() + QStringLiteral("Acme/2005/tilikausi.pm3"));
        // A missing file yields empty bytes, which any expected content then fails to match.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("Acme/2005"))); }
};

// Opening balances are offered for a year with no year before it, or one holding opening
// balances only; a year of its own before it is never overwritten.
TEST_F(FiscalYearRecord, OpeningBalancesGoIntoTheYearBeforeOnlyWhenItIsNoYearOfItsOwn)
{
    using S = TAvaavatSaldot;
    const QString acme = QStringLiteral("Acme");
    // Nothing exists for 2004 yet, so opening balances are offered and read back as empty.
    EXPECT_TRUE(S::Offered(root(), acme, 2005));
    EXPECT_EQ(S::Read(root(), acme, 2005).fixedAssets, QString());
    // SaveError checks the four values (fixed assets, inventory, reserves, VAT) by the same amount
    // rules as the form, so "1.234" is refused.
    EXPECT_EQ(S::SaveError({QStringLiteral("1.234"), {}, {}, {}}),
              QStringLiteral("Käyttöomaisuus virheellinen!"));
    EXPECT_EQ(S::SaveError({{}, {}, {}, QStringLiteral("-1.234")}), QStringLiteral("ALV väärin!"));
    ASSERT_EQ(S::SaveError({QStringLiteral("5000"), {}, {}, QStringLiteral("-12,5")}), QString());
    // Save writes the balances into the year before, 2004, not into 2005 itself.
    ASSERT_TRUE(
        S::Save(root(), acme, 2005, {QStringLiteral("5000"), {}, {}, QStringLiteral("-12,5")}));
    EXPECT_TRUE(S::IsOpeningRecord(root(), acme, 2004));
    // Opening balances stay offered after saving so they can still be corrected.
    EXPECT_TRUE(S::Offered(root(), acme, 2005)) << "to be corrected";
    const TAvaavatArvot stored = S::Read(root(), acme, 2005);
    // Stored values carry two decimals with a comma. An empty inventory is stored as 0,00, and VAT
    // keeps its minus sign.
    EXPECT_EQ(stored.fixedAssets, QStringLiteral("5000,00"));
    EXPECT_EQ(stored.inventory, QStringLiteral("0,00"));
    EXPECT_EQ(stored.vat, QStringLiteral("-12,50"));
    const auto before = TLevykirjat::ReadFiscalYear(root(), acme, 2004);
    ASSERT_TRUE(before);
    // The year before is written locked and without dates, so it has no months.
    EXPECT_TRUE(before->Locked());
    EXPECT_TRUE(before->Months.isEmpty());

    // A year with dates, or with vouchers, is a year of its own.
    QFile vouchers(root() + QStringLiteral("Acme/2004/tosite.pm3"));
    ASSERT_TRUE(vouchers.open(QIODevice::WriteOnly));
    // One voucher section is enough to make 2004 a year of its own. After that, balances are
    // neither offered nor saved there.
    vouchers.write("[00001]\r\ntapahtumat=\r\n");
    vouchers.close();
    EXPECT_FALSE(S::IsOpeningRecord(root(), acme, 2004));
    EXPECT_FALSE(S::Offered(root(), acme, 2005));
    EXPECT_FALSE(S::Save(root(), acme, 2005, {QStringLiteral("1"), {}, {}, {}}));
    EXPECT_FALSE(S::IsOpeningRecord(root(), acme, 2005)) << "a year with dates";
}

TEST_F(FiscalYearRecord, EmptyValuesAreStoredAsZeroAndVatKeepsItsSign)
{
    TTilikausiTekstit texts = ValidTexts();
    texts.vat = QStringLiteral("-123,45");
    texts.locked = true;
    // RecordTexts turns the form texts into record values: dates as yyyymmdd, the lock as 1, empty
    // amounts as 0,00 and the percentage as 0.
    TTilikausikirjoitus(root(), QStringLiteral("Acme"), 2005).SaveForm(L::RecordTexts(texts));
    // The exact bytes fix the section name, the key order and the CRLF line endings.
    EXPECT_EQ(FileBytes(), QByteArray("[TILIKAUSI]\r\nalkupvm=20050101\r\nloppupvm=20051231\r\n"
                                      "lukitus=1\r\nkayttoomaisuus=0,00\r\nvaihtoomaisuus=0,00\r\n"
                                      "varaukset=0,00\r\npoistoprosentti=0\r\nalv=-123,45\r\n"));
}

TEST_F(FiscalYearRecord, FormAndRecordCompareAsNumbers)
{
    TTilikausiTekstit texts = ValidTexts();
    texts.fixedAssets = QStringLiteral("100");
    texts.vat = QStringLiteral("-5,5");
    texts.percentage = QStringLiteral("25");
    TTilikausikirjoitus(root(), QStringLiteral("Acme"), 2005).SaveForm(L::RecordTexts(texts));

    const auto loaded = TLevykirjat::ReadFiscalYear(root(), QStringLiteral("Acme"), 2005);
    ASSERT_TRUE(loaded);
    // ReadRecord and ReadForm give comparable values, so differences in text alone do not matter.
    // "100" matches 100,00, "-5,5" matches -5,50, and "01.01.2005" matches 20050101.
    const auto stored = L::ReadRecord(*loaded);
    ASSERT_TRUE(stored);
    texts.fixedAssets = QStringLiteral("100,00");
    texts.vat = QStringLiteral("-5,50");
    texts.start = QStringLiteral("01.01.2005");
    EXPECT_EQ(L::ReadForm(texts), stored);
    texts.inventory = QStringLiteral("0,01");
    // One cent of inventory is enough to make the form differ from the record.
    EXPECT_NE(L::ReadForm(texts), stored);
    texts.inventory = QStringLiteral("zz");
    // Any unreadable field makes ReadForm yield std::nullopt as a whole.
    EXPECT_EQ(L::ReadForm(texts), std::nullopt);
}

// Saved, opened and listed: a year ending in December 9999 gives its twelve months.
TEST_F(FiscalYearRecord, YearEndingInDecember9999OpensWithItsMonths)
{
    TTilikausiTekstit texts = ValidTexts();
    texts.start = QStringLiteral("1.1.9999");
    texts.end = QStringLiteral("31.12.9999");
    ASSERT_EQ(L::SaveError(texts), QString());
    TTilikausikirjoitus(root(), QStringLiteral("Acme"), 2005).SaveForm(L::RecordTexts(texts));

    const auto loaded = TLevykirjat::ReadFiscalYear(root(), QStringLiteral("Acme"), 2005);
    ASSERT_TRUE(loaded);
    // The months are listed as yyyymm text, so 999912 is the last one a four-digit year allows.
    ASSERT_EQ(loaded->MonthCount(), 12);
    EXPECT_EQ(loaded->Months.first(), QStringLiteral("999901"));
    EXPECT_EQ(loaded->Months.last(), QStringLiteral("999912"));
    // A VAT month line is the month name in capitals, padded, followed by mmyyyy.
    EXPECT_EQ(TKuukausivalinnat::VatMonthLines(loaded->Months).last(),
              QStringLiteral("JOULUKUU    129999"));
}

TEST(MonthChoices, ReportBoxesAndVatLines)
{
    // The report caption is "MM / YYYY" and the tag is the yyyymm text as an integer.
    EXPECT_EQ(TKuukausivalinnat::ReportMonthCaption(QStringLiteral("200507")),
              QStringLiteral("07 / 2005"));
    EXPECT_EQ(TKuukausivalinnat::ReportMonthTag(QStringLiteral("200507")), 200507);
    const std::pair<const char*, QString> lines[] = {
        {"200507", QStringLiteral("HEINÄKUU    072005")},
        {"200506", QStringLiteral("KESÄKUU     062005")},
        {"200511", QStringLiteral("MARRASKUU   112005")},
        {"200601", QStringLiteral("TAMMIKUU    012006")},
    };
    for (const auto& [month, line] : lines) {
        EXPECT_EQ(TKuukausivalinnat::VatMonthLine(QLatin1String(month)), line);
        // Every VAT month line is 18 characters: the month name padded with spaces to 12
        // ("HEINÄKUU" plus 4 spaces, "MARRASKUU" plus 3), then six digits.
        EXPECT_EQ(TKuukausivalinnat::VatMonthLine(QLatin1String(month)).size(), 18);
    }
    // Each month takes 16 less a shared 3. Thirty months are capped at 24, giving 24 * 16 - 3 =
    // 381.
    EXPECT_EQ(TKuukausivalinnat::ReportProgressWidth(12), 12 * 16 - 3);
    EXPECT_EQ(TKuukausivalinnat::ReportProgressWidth(30), 24 * 16 - 3);
    // Up to 24 months need no message; 25 give one.
    EXPECT_EQ(TKuukausivalinnat::TooManyMonthsMessage(24), QString());
    EXPECT_FALSE(TKuukausivalinnat::TooManyMonthsMessage(25).isEmpty());
}

} // namespace
