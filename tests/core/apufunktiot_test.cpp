/*
 * Checks the helper functions of TApufunktiot and a few free functions: case folding of a–z only,
 * reading number and money texts with either decimal sign, date texts stored as yyyymmdd, account
 * kinds, deleting and trashing files, and quick conversions between int and text. Every failed
 * integer conversion is expected to throw EPelmaroError, with a text that quotes what was read.
 * The ShellFiles fixture points HOME and XDG_DATA_HOME into a temporary folder before each test
 * and puts them back afterwards, so any trash the tests fill is their own.
 */
#include "core/apufunktiot.h"
#include "core/pm3error.h"
#include "core/tekstiluku.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <utility>

using A = TApufunktiot;

namespace
{

// ---- a-z case fold -----------------------------------------------------------------------

TEST(CaseFoldAZ, FoldsOnlyTheLettersAToZ)
{
    // Only a–z change: "ä" stays lower case while "bc" becomes "BC", and digits and spaces pass
    // through untouched.
    EXPECT_EQ(UpperAZ(QStringLiteral("äbc")), QStringLiteral("äBC"));
    EXPECT_EQ(UpperAZ(QStringLiteral("öljy 12 x")), QStringLiteral("öLJY 12 X"));
    // SameTextAZ trims both texts before folding, so " Kassa " matches "KASSA"; "äijä" and "ÄIJÄ"
    // still differ, because ä is outside a–z.
    EXPECT_TRUE(SameTextAZ(QStringLiteral(" Kassa "), QStringLiteral("KASSA")));
    EXPECT_FALSE(SameTextAZ(QStringLiteral("äijä"), QStringLiteral("ÄIJÄ")));
    EXPECT_FALSE(SameTextAZ(QStringLiteral("kassa"), QStringLiteral("kassa2")));
}

TEST(CaseFoldAZ, CompareIsAFoldedOrderWithoutTrimming)
{
    // Gives a comparator sign without trimming, so " a" and "a" differ. Characters are compared
    // one by one, not as numbers: "1000" sorts before "900" because '1' < '9', and a prefix such
    // as "ab" sorts before "abc".
    EXPECT_EQ(CompareTextAZ(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_LT(CompareTextAZ(QStringLiteral("abc"), QStringLiteral("ABD")), 0);
    EXPECT_GT(CompareTextAZ(QStringLiteral("b"), QStringLiteral("A")), 0);
    EXPECT_LT(CompareTextAZ(QStringLiteral("ab"), QStringLiteral("abc")), 0);
    EXPECT_LT(CompareTextAZ(QStringLiteral("1000"), QStringLiteral("900")), 0);
    EXPECT_NE(CompareTextAZ(QStringLiteral(" a"), QStringLiteral("a")), 0);
    EXPECT_NE(CompareTextAZ(QStringLiteral("ä"), QStringLiteral("Ä")), 0);
}

// ---- number texts ------------------------------------------------------------------------

struct ParseCase {
    // One reading case: the text, the value expected, and whether the error flag must be set, in
    // which case the value is 0.
    const char* text;
    Extended value;
    bool error;
};

TEST(ParseNumber, ReadsEitherSeparatorAsTheDecimalSign)
{
    // With both separators present, the last one is the decimal sign: "1.234,56" and "1,234.56"
    // both give 1234.56. Signs, inner spaces, exponents and digits of other scripts set the error,
    // while outer spaces are trimmed. Nineteen integer digits still fit.
    const ParseCase cases[] = {
        {"12,5", 12.5L, false},
        {"12.5", 12.5L, false},
        {"7", 7, false},
        {"1.234,56", 1234.56L, false},
        {"1,234.56", 1234.56L, false},
        {"1.234", 1.234L, false},         // one kind of separator: the first is decimal
        {"1.234.567", 0.1234567L, false}, // so grouping alone is read as decimals
        {" 12 ", 12, false},
        {"0,05", 0.05L, false},
        {",5", 0.5L, false},
        {"5,", 5, false},
        {"0000000000000000000000001", 1, false}, // long, but in range
        {"9223372036854775807", 9223372036854775807.0L, false},
        {"123456789012345678,9", 123456789012345678.9L, false}, // 19 digits
        {"12345678901234567,8", 12345678901234567.8L, false},  // 18 digits
        {"-12,50", 0, true},
        {"+12", 0, true},
        {"1 234", 0, true},
        {"12 .", 0, true},
        {"", 0, true},
        {"   ", 0, true},
        {",", 0, true},
        {"abc", 0, true},
        {"12e3", 0, true},
        {"١٢", 0, true}, // digits of another script are no digits here
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The flag starts at the opposite of the expected answer, so the test sees ParseNumber set
        // it in both directions instead of leaving it alone.
        bool error = !c.error;
        const Extended value = A::ParseNumber(QString::fromUtf8(c.text), error);
        EXPECT_EQ(error, c.error);
        // The exact quotient, correctly rounded: same as the long double of the literal.
        EXPECT_EQ(value, c.value);
        // The overload without a flag and IsNumber must agree with the flagged reading on every
        // text.
        EXPECT_EQ(A::ParseNumber(QString::fromUtf8(c.text)), c.value);
        EXPECT_EQ(A::IsNumber(QString::fromUtf8(c.text)), !c.error);
    }
}

// What ParseNumber would read past the cent, or read with a second decimal sign, is no money.
TEST(ParseNumber, ExactToTheCentRefusesMoreDecimalsAndASecondDecimalSign)
{
    // A text is exact to the cent when it has at most two decimals. "1.234,56" passes because its
    // points only group digits. "12,345" and "0,001" fail with three decimals, and "1.234" fails
    // because its lone point is read as the decimal sign, which leaves three decimals.
    const std::pair<const char*, bool> cases[] = {
        {"12", true},           {"12,5", true},     {"12.50", true},      {"5,", true},
        {",05", true},          {" 1,23 ", true},   {"1.234,56", true},   {"1,234.56", true},
        {"1.234.567,89", true}, {"1.234", false},   {"1.234.567", false}, {"12,345", false},
        {"1,234,56", false},    {"1,2.3,4", false}, {"0,001", false},     {"1.2.3", false},
    };
    for (const auto& [text, exact] : cases)
        EXPECT_EQ(A::IsExactToTheCent(QString::fromUtf8(text)), exact) << text;
}

TEST(ParseNumber, DigitsBeyondSixtyFourBitsGiveTheConversionError)
{
    // The message names the digits that were read, separators taken out.
    const std::pair<const char*, const char*> cases[] = {
        {"1234567890123456789012345", "1234567890123456789012345"},
        {"9223372036854775808", "9223372036854775808"},
        {"92.233.720,36854775808", "9223372036854775808"}};
    // The error flag is not the signal here: the test passes only if the call throws.
    // 9223372036854775808 is one more than the largest qint64, and the grouped text gives the same
    // digits once its separators are taken out.
    for (const auto& [text, digits] : cases) {
        SCOPED_TRACE(text);
        bool error = false;
        try {
            A::ParseNumber(QString::fromLatin1(text), error);
            ADD_FAILURE() << "no conversion error";
        } catch (const EPelmaroError& e) {
            EXPECT_EQ(e.Text(), QStringLiteral("'%1' is not a valid integer value").arg(digits));
        }
    }
}

TEST(ParseNumber, SignedFormNegatesALeadingMinus)
{
    // The flag starts as true, so the clean reads below must clear it. Leading spaces are trimmed
    // before the single minus sign, and a second minus makes the text an error.
    bool error = true;
    EXPECT_EQ(A::ParseSignedNumber(QStringLiteral(" -123,45"), error), -123.45L);
    EXPECT_FALSE(error);
    EXPECT_EQ(A::ParseSignedNumber(QStringLiteral("123,45"), error), 123.45L);
    EXPECT_FALSE(error);
    A::ParseSignedNumber(QStringLiteral("--1"), error);
    EXPECT_TRUE(error);
}

TEST(NumberTexts, IsDigitsWantsPlainDigitsAfterTrimming)
{
    // Outer spaces are trimmed, then at least one character must remain and every remaining
    // character must be a digit from 0 to 9.
    EXPECT_TRUE(A::IsDigits(QStringLiteral(" 0123 ")));
    for (const char* text : {"", " ", "-1", "+1", "1.0", "1 2", "x1"})
        EXPECT_FALSE(A::IsDigits(QString::fromLatin1(text))) << text;
}

TEST(NumberTexts, PadNumberPadsButNeverCuts)
{
    struct {
        const char* text;
        int width;
        const char* padded;
    } const cases[] = {
        {"7", 5, "00007"},   {"123456", 5, "123456"}, {"00012", 2, "12"},
        {" 42", 5, "00042"}, {"0", 2, "00"},          {"-7", 5, "-0007"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(A::PadNumber(QString::fromLatin1(c.text), c.width), QString::fromLatin1(c.padded))
            << c.text;
}

TEST(NumberTexts, PadNumberOfANonIntegerGivesTheConversionError)
{
    // Here "7 " fails, while " 42" above was read, so only a leading space is accepted. The
    // message quotes the text as it was given, and twenty nines are too big for the integer read.
    for (const char* text : {"", "abc", "7 ", "1,5", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        try {
            A::PadNumber(QString::fromLatin1(text), 5);
            ADD_FAILURE() << "no conversion error";
        } catch (const EPelmaroError& e) {
            EXPECT_EQ(e.Text(), QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
    }
}

// ---- money -------------------------------------------------------------------------------

struct MoneyCase {
    // One formatting case: the value and the exact text FormatMoney must give.
    Extended value;
    const char* text;
};

TEST(FormatMoney, RoundsToCentsWithTheDecimalComma)
{
    // Amounts are written with a comma, two decimals and no grouping; rounding is away from zero,
    // and a negative value that rounds to zero gives "0,00". Below 10^7 a value is first rounded
    // to nine significant digits and then to cents, so 0.0049999999999 becomes 0.00500000000 and
    // then "0,01".
    const MoneyCase cases[] = {
        {0, "0,00"},
        {1234.5, "1234,50"},
        {12.5, "12,50"},
        {0.005, "0,01"},
        {0.004, "0,00"},
        {-0.004, "0,00"}, // no "-0,00"
        {-12.5, "-12,50"},
        {2.999, "3,00"},
        {999999.995, "1000000,00"},
        // Nine significant digits first, then cents: binary 12.34499... still gives ,35.
        {12.345, "12,35"},
        {1.005, "1,01"},
        {0.0049999999999, "0,01"},
        {-12.345, "-12,35"},
        // From 10^7 up the value rounds straight to cents.
        {12345678.905, "12345678,90"}, // binary ...904999...
        {12345678.91, "12345678,91"},
        {1234567.125, "1234567,13"}, // an exact tie goes away from zero
        {1234567890123.45, "1234567890123,45"},
        {1e9, "1000000000,00"},
        {1e20L, "100000000000000000000,00"},
        {-98765432109.87, "-98765432109,87"},
    };
    for (const MoneyCase& c : cases)
        EXPECT_EQ(A::FormatMoney(c.value), QString::fromLatin1(c.text)) << double(c.value);
}

TEST(FormatMoney, NeverWritesAnExponentOrAnInvalidNumber)
{
    // Values from huge to NaN must still come out as plain digits, with the comma exactly three
    // characters from the end.
    const Extended cases[] = {1e300L,
                              1e4000L,
                              std::numeric_limits<Extended>::max(),
                              std::numeric_limits<Extended>::denorm_min(),
                              std::numeric_limits<Extended>::infinity(),
                              std::numeric_limits<Extended>::quiet_NaN()};
    for (Extended value : cases) {
        const QString text = A::FormatMoney(value);
        SCOPED_TRACE(text.left(40).toStdString());
        EXPECT_FALSE(text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('E')));
        EXPECT_EQ(text.indexOf(QLatin1Char(',')), text.size() - 3);
    }
    // For 1e300 the test checks the leading digits and the length: 301 integer digits plus ",00"
    // make 304 characters.
    const QString huge = A::FormatMoney(1e300L);
    EXPECT_TRUE(huge.startsWith(QStringLiteral("1000000000000000000")));
    EXPECT_EQ(huge.size(), 301 + 3);
}

TEST(FormatMoney, LargeAmountsKeepTheirCentsThroughParseNumber)
{
    // Every amount a user can type with cents survives a write and a read.
    const char* const amounts[] = {
        "10000000,01",         "12345678,99",       "99999999,99",         "100000000,05",
        "999999999,99",        "1000000000,00",     "1000000000,01",       "4294967296,33",
        "12345678901,23",      "98765432109876,54", "9999999999999999,99", "90000000000000000,07",
        "92233720368547758,07"};
    for (const char* amount : amounts) {
        SCOPED_TRACE(amount);
        const QString text = QString::fromLatin1(amount);
        const QString written = A::FormatMoney(A::ParseNumber(text));
        EXPECT_EQ(written, text);
        // The second pass uses the flagged overload, starting from true, so a clean read must
        // clear the flag.
        bool error = true;
        EXPECT_EQ(A::FormatMoney(A::ParseNumber(written, error)), text);
        EXPECT_FALSE(error);
    }
}

TEST(FormatMoney, GroupedFormsShowTheSameCents)
{
    // The grouped form puts a point between each group of three integer digits, and rounding comes
    // first: 999.999 becomes "1.000,00", which adds a group.
    const MoneyCase grouped[] = {
        {-0.5, "-0,50"},
        {2.999, "3,00"},
        {1234.5, "1.234,50"},
        {0, "0,00"},
        {999.999, "1.000,00"},
        {123456, "123.456,00"},
        {-1234567.891, "-1.234.567,89"},
        {12345678.905, "12.345.678,90"},
        {1234567890123.45, "1.234.567.890.123,45"},
    };
    for (const MoneyCase& c : grouped)
        EXPECT_EQ(A::FormatMoneyGrouped(c.value), QString::fromLatin1(c.text)) << double(c.value);

    // FormatMoneySplitSign returns the sign as 1 or -1 and writes only the grouped magnitude; zero
    // counts as positive.
    struct {
        Extended value;
        int sign;
        const char* text;
    } const split[] = {
        {-1234567.891, -1, "1.234.567,89"},
        {1234567.891, 1, "1.234.567,89"},
        {0, 1, "0,00"},
        {-0.5, -1, "0,50"},
        {999.5, 1, "999,50"},
        {-12345678901.23, -1, "12.345.678.901,23"},
    };
    for (const auto& c : split) {
        QString text;
        EXPECT_EQ(A::FormatMoneySplitSign(c.value, text), c.sign) << double(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text));
    }
}

TEST(NumberTexts, FormatIntGroupedPutsPointsBetweenThousands)
{
    // The qint64 minimum has no positive counterpart in qint64, and the last case shows that it is
    // still written in full.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1.000"},
        {-1000, "-1.000"},
        {123456, "123.456"},
        {-1234567, "-1.234.567"},
        {std::numeric_limits<qint64>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(A::FormatIntGrouped(value), QString::fromLatin1(text)) << value;
}

TEST(NumberTexts, ClearExtendedArrayEmptiesIt)
{
    TarrayOfExtended values{1, 2, 3};
    A::ClearExtendedArray(values);
    EXPECT_TRUE(values.empty());
}

// ---- dates -------------------------------------------------------------------------------

TEST(Dates, ValidateDate)
{
    // Dates are read as d.m.yyyy and stored as yyyymmdd. 2000 and 2008 are leap years, while 1900
    // and 2009 are not. Spaces before the day or the month are accepted, but a space before a
    // point or after the year is refused. A two-digit year is stored as it stands: "1.1.08" gives
    // year 0008.
    const std::pair<const char*, const char*> cases[] = {
        {"29.2.2000", "20000229"},
        {"29.2.1900", ""},
        {"29.2.2008", "20080229"},
        {"29.2.2009", ""},
        {"31.11.2008", ""},
        {"30.11.2008", "20081130"},
        {"31.12.2008", "20081231"},
        {"31.4.2008", ""},
        {"0.1.2008", ""},
        {"1.0.2008", ""},
        {"1.13.2008", ""},
        {"1.1.2008 ", ""},
        {" 1.1.2008", "20080101"},
        {"1. 1.2008", "20080101"},
        {"1 .1.2008", ""},
        {"1.1", ""},
        {"1.1.2008.5", ""},
        {"1,1,2008", ""},
        {"05.01.2008", "20080105"},
        {"1.1.08", "00080101"},
        {"..", ""},
        {"-1.1.2008", ""},
        {"+1.1.2008", ""},
        {"1.1.99999999999", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // The output starts as "old", so the test sees it replaced both on success and, with an
        // empty text, on failure.
        QString stored = QStringLiteral("old");
        EXPECT_EQ(A::ValidateDate(QString::fromLatin1(text), stored), *expected != '\0');
        EXPECT_EQ(stored, QString::fromLatin1(expected));
    }
}

// A blank text returns false and leaves the output as it was, while an invalid date returns false
// and empties the output.
TEST(Dates, DateToStoredLeavesTheOutputForABlankText)
{
    QString stored = QStringLiteral("20080105");
    EXPECT_FALSE(A::DateToStored(QStringLiteral("  "), stored));
    EXPECT_EQ(stored, QStringLiteral("20080105"));
    EXPECT_FALSE(A::DateToStored(QStringLiteral("31.4.2008"), stored));
    EXPECT_EQ(stored, QString());
    EXPECT_TRUE(A::DateToStored(QStringLiteral("5.1.2008"), stored));
    EXPECT_EQ(stored, QStringLiteral("20080105"));
}

TEST(Dates, StoredToDateAndBack)
{
    // Leading zeros are dropped from the day, the month and the year, so "09990101" gives
    // "1.1.999". Text that is not eight digits gives an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"20081231", "31.12.2008"},
        {"20080105", "5.1.2008"},
        {"09990101", "1.1.999"},
        {"200812", ""},
        {"", ""},
        {"   ", ""},
        {"2008xx01", ""},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(A::StoredToDate(QString::fromLatin1(stored)), QString::fromLatin1(shown))
            << stored;

    QString shown = QStringLiteral("old");
    // NormaliseDate reads a date and writes it back in the shortest form; a date it cannot read
    // empties the output.
    EXPECT_TRUE(A::NormaliseDate(QStringLiteral("05.01.2008"), shown));
    EXPECT_EQ(shown, QStringLiteral("5.1.2008"));
    EXPECT_FALSE(A::NormaliseDate(QStringLiteral("32.1.2008"), shown));
    EXPECT_EQ(shown, QString());
}

TEST(Dates, MonthsOfDates)
{
    QString month = QStringLiteral("old");
    // DateToMonth stores the yyyymm month of a valid date.
    EXPECT_TRUE(A::DateToMonth(QStringLiteral("15.3.2008"), month));
    EXPECT_EQ(month, QStringLiteral("200803"));
    EXPECT_FALSE(A::DateToMonth(QStringLiteral("15.13.2008"), month));
    EXPECT_EQ(month, QString());

    // DateInMonth gives 0 inside the month and 1 outside it; the year counts, so March 2009 is
    // outside 200803. An unreadable date or month text gives -1.
    const std::tuple<const char*, const char*, int> inMonth[] = {
        {"15.3.2008", "200803", 0},  {"15.3.2008", "200804", 1},  {"15.3.2009", "200803", 1},
        {"32.3.2008", "200803", -1}, {"15.3.2008", "maalis", -1}, {"", "200803", -1},
    };
    for (const auto& [date, m, expected] : inMonth)
        EXPECT_EQ(A::DateInMonth(QString::fromLatin1(date), QString::fromLatin1(m)), expected)
            << date << " " << m;

    // StoredMonth trims the text and takes the month from yyyymm or yyyymmdd. A text too short to
    // hold a month, or one with letters, gives -1.
    const std::pair<const char*, int> storedMonth[] = {
        {"20080315", 3}, {"200812", 12}, {" 200811 ", 11}, {"2008", -1}, {"2008xx", -1}};
    for (const auto& [stored, expected] : storedMonth)
        EXPECT_EQ(A::StoredMonth(QString::fromLatin1(stored)), expected) << stored;
}

TEST(Dates, NextMonthRollsOverTheYear)
{
    // A December month rolls over to January of the next year, and a malformed month throws with
    // its own text quoted.
    const std::pair<const char*, const char*> cases[] = {
        {"200812", "200901"}, {"200912", "201001"}, {"200801", "200802"}, {"200809", "200810"}};
    for (const auto& [month, next] : cases)
        EXPECT_EQ(A::NextMonth(QString::fromLatin1(month)), QString::fromLatin1(next));
    for (const char* bad : {"", "2008", "abcdef", "2008x1"}) {
        SCOPED_TRACE(bad);
        try {
            A::NextMonth(QString::fromLatin1(bad));
            ADD_FAILURE() << "no conversion error";
        } catch (const EPelmaroError& e) {
            EXPECT_EQ(e.Text(), QStringLiteral("'%1' is not a valid integer value").arg(bad));
        }
    }
}

TEST(Dates, SplitStoredDate)
{
    // The parts start at -1, so the test sees them zeroed when the text is too short.
    int year = -1;
    int month = -1;
    int day = -1;
    EXPECT_TRUE(A::SplitStoredDate(QStringLiteral("20080315"), year, month, day));
    EXPECT_EQ(std::tuple(year, month, day), std::tuple(2008, 3, 15));
    EXPECT_FALSE(A::SplitStoredDate(QStringLiteral("200803"), year, month, day));
    EXPECT_EQ(std::tuple(year, month, day), std::tuple(0, 0, 0));
}

TEST(Dates, FormatTimestamp)
{
    const QString dot = QStringLiteral(".");
    const QString colon = QStringLiteral(":");
    const QString comma = QStringLiteral(",");
    // The timestamp is seventeen digits, yyyymmddhhmmsszzz, followed by the separators for date,
    // time and milliseconds. The text is trimmed first, and an empty time separator joins the
    // hours, minutes and seconds.
    EXPECT_EQ(A::FormatTimestamp(QStringLiteral("20080314101530123"), dot, colon, comma),
              QStringLiteral("14.03.2008 10:15:30,123"));
    EXPECT_EQ(A::FormatTimestamp(QStringLiteral(" 20080314101530123 "), QStringLiteral("-"),
                                 QString(), QStringLiteral(" ms ")),
              QStringLiteral("14-03-2008 101530 ms 123"));
    // Any text that is not exactly seventeen digits comes back exactly as given.
    for (const char* unchanged :
         {"vanha", "2008031410153012", "200803141015301234", "2008031410153x123", ""})
        EXPECT_EQ(A::FormatTimestamp(QString::fromLatin1(unchanged), dot, colon, comma),
                  QString::fromLatin1(unchanged));
}

TEST(Dates, MonthNames)
{
    EXPECT_EQ(A::MonthName(1), QStringLiteral("Tammikuu"));
    EXPECT_EQ(A::MonthName(6), QStringLiteral("Kesäkuu"));
    EXPECT_EQ(A::MonthName(12), QStringLiteral("Joulukuu"));
    EXPECT_EQ(A::MonthShortName(7), QStringLiteral("Heinä"));
    EXPECT_EQ(A::MonthShortName(12), QStringLiteral("Joulu"));
    // Month numbers outside 1–12, zero and negatives included, give an empty name in both forms.
    for (int outside : {0, 13, -1}) {
        EXPECT_EQ(A::MonthName(outside), QString());
        EXPECT_EQ(A::MonthShortName(outside), QString());
    }
}

// ---- account kinds -----------------------------------------------------------------------

TEST(AccountKinds, KindSign)
{
    // Kinds 4 and 5 have the prefixed signs "K+" and "K-", and kinds 3, 8, 25 and -1 have no sign
    // at all.
    const std::pair<int, const char*> cases[] = {
        {0, "+"},  {6, "+"},  {22, "+"}, {1, "-"}, {2, "-"}, {7, "-"}, {23, "-"},
        {24, "-"}, {4, "K+"}, {5, "K-"}, {8, ""},  {25, ""}, {3, ""},  {-1, ""},
    };
    for (const auto& [kind, sign] : cases)
        EXPECT_EQ(A::KindSign(kind), QString::fromLatin1(sign)) << kind;
}

TEST(AccountKinds, VatAppliesToKind)
{
    // The first argument is the VAT kind and the second the account kind: 22 applies to kinds 0
    // and 8, 23 to kinds 1, 2 and 4, and 24 and 0 apply to none of them.
    const int kinds[] = {0, 1, 2, 4, 5, 6, 7, 8, 22, 23, 24, 25};
    for (int kind : kinds) {
        EXPECT_EQ(A::VatAppliesToKind(22, kind), kind == 0 || kind == 8) << kind;
        EXPECT_EQ(A::VatAppliesToKind(23, kind), kind == 1 || kind == 2 || kind == 4) << kind;
        EXPECT_FALSE(A::VatAppliesToKind(24, kind)) << kind;
        EXPECT_FALSE(A::VatAppliesToKind(0, kind)) << kind;
    }
}

// ---- files and the shell -----------------------------------------------------------------

class ShellFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        // root ends with a slash, so the paths below are made by simple appending.
        root = temp.path() + QStringLiteral("/");
        // The desktop trash lives under the home folder: keep it inside the test's folder.
        savedHome = qgetenv("HOME");
        savedData = qgetenv("XDG_DATA_HOME");
        QDir().mkpath(root + QStringLiteral("home/.local/share"));
        qputenv("HOME", (root + QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", (root + QStringLiteral("home/.local/share")).toUtf8());
        MakeFile(root + QStringLiteral("kansio/tiedosto.pm3"));
        MakeFile(root + QStringLiteral("kansio/ala/syvä.pm3"));
    }
    // HOME is always put back with qputenv. XDG_DATA_HOME is unset when it had no value, so it
    // never becomes set but empty.
    void TearDown() override
    {
        qputenv("HOME", savedHome);
        if (savedData.isEmpty())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
    }
    // Makes the parent folders and then writes one byte. The ASSERT inside returns only from this
    // helper, not from the calling test.
    static void MakeFile(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QTemporaryDir temp;
    QString root;
    QByteArray savedHome;
    QByteArray savedData;
};

TEST_F(ShellFiles, DeleteSilentlyRemovesFilesAndWholeFolders)
{
    // A file and then a whole folder tree are removed, the subfolder included. A second delete of
    // the gone folder, or of an empty path, returns false.
    EXPECT_TRUE(A::DeleteSilently(root + QStringLiteral("kansio/tiedosto.pm3")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("kansio/tiedosto.pm3")));
    EXPECT_TRUE(A::DeleteSilently(root + QStringLiteral("kansio/")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("kansio")));
    EXPECT_FALSE(A::DeleteSilently(root + QStringLiteral("kansio")));
    EXPECT_FALSE(A::DeleteSilently(QString()));
}

TEST_F(ShellFiles, DeleteSilentlyOfALinkKeepsWhatItPointsTo)
{
    const QString link = root + QStringLiteral("linkki");
    // Where links cannot be made, the test is skipped.
    if (!QFile::link(root + QStringLiteral("kansio"), link))
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(A::DeleteSilently(link));
    // Deleting the link removes only the link, and the files under the folder it points to stay.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("kansio/ala/syvä.pm3")));
}

TEST_F(ShellFiles, DeleteToRecycleBinTrashesOrReportsFailure)
{
    // Some desktops (or none, offscreen) have no trash: then false and nothing is lost.
    const std::pair<QString, QString> cases[] = {
        {root + QStringLiteral("kansio/tiedosto.pm3"), QStringLiteral("tiedosto.pm3")},
        {root + QStringLiteral("kansio/ala/"), QStringLiteral("ala/syvä.pm3")}};
    for (const auto& [path, inTrash] : cases) {
        SCOPED_TRACE(path.toStdString());
        const bool trashed = A::DeleteToRecycleBin(path);
        // Exactly one holds: either the call reports trashed or the path still exists.
        EXPECT_NE(trashed, QFileInfo::exists(path));
#ifdef Q_OS_LINUX
        // Trashed means kept in the trash, not deleted for good.
        if (trashed)
            EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("home/.local/share/Trash/files/") +
                                          inTrash));
#endif
    }
    // A path that does not exist, or an empty path, is never reported as trashed.
    EXPECT_FALSE(A::DeleteToRecycleBin(root + QStringLiteral("eiole.pm3")));
    EXPECT_FALSE(A::DeleteToRecycleBin(QString()));
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// A practitioner or year folder goes into the user's own trash or nowhere: with no usable
// trash the caller hears so and may ask whether to delete for good. Nothing is ever put in
// the working folder, which is the program folder.
TEST_F(ShellFiles, MoveToTrashUsesOnlyTheUsersOwnTrash)
{
    // The program folder is made the current folder, so the test can check that nothing is left in
    // it.
    const QString program = root + QStringLiteral("ohjelma");
    ASSERT_TRUE(QDir().mkpath(program));
    const QString savedCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(program));
    QDir().mkpath(root + QStringLiteral("data"));
    QDir().mkpath(root + QStringLiteral("tiedostokoti/.local"));
    // A file where the share folder should be makes a trash under this home impossible to create.
    MakeFile(root + QStringLiteral("tiedostokoti/.local/share")); // a file where a folder goes

    // A value starting with "/" is taken under the test's folder; others are used as they are
    // (relative); nullptr leaves the variable unset.
    const struct {
        const char* name;
        const char* home;
        const char* dataHome;
        TTrashResult result;
        const char* trash; // where it went, under the test's folder
    } cases[] = {
        {"DataHome", "/home", "/data", TTrashResult::Trashed, "data/Trash"},
        {"HomeWithoutDataHome", "/home", nullptr, TTrashResult::Trashed, "home/.local/share/Trash"},
        {"RelativeDataHomeIsIgnored", "/home", "data", TTrashResult::Trashed,
         "home/.local/share/Trash"},
        {"MissingDataHomeIsIgnored", "/home", "/eiole", TTrashResult::Trashed,
         "home/.local/share/Trash"},
        {"NoHome", nullptr, nullptr, TTrashResult::NoTrash, nullptr},
        {"RelativeHomeAndDataHome", "koti", "data", TTrashResult::NoTrash, nullptr},
        {"MissingHome", "/puuttuu", nullptr, TTrashResult::NoTrash, nullptr},
        {"TrashCannotBeMade", "/tiedostokoti", nullptr, TTrashResult::NoTrash, nullptr},
    };
    const auto setVariable = [&](const char* variable, const char* value) {
        if (!value)
            qunsetenv(variable);
        else
            qputenv(variable,
                    (value[0] == '/' ? root + QLatin1String(value + 1) : QString::fromUtf8(value))
                        .toUtf8());
    };
    // Each case trashes a folder named after the case, so entries in a shared trash never collide.
    // An absolute XDG_DATA_HOME that exists is used; otherwise the trash goes under
    // HOME/.local/share, and a missing or relative HOME gives NoTrash.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setVariable("HOME", c.home);
        setVariable("XDG_DATA_HOME", c.dataHome);
        const QString name = QStringLiteral("Acme Oy ") + QLatin1String(c.name);
        const QString folder = root + name;
        MakeFile(folder + QStringLiteral("/2025/tilikausi.pm3"));

        EXPECT_EQ(A::MoveToTrash(folder + QLatin1Char('/')), c.result);
        EXPECT_EQ(A::DeleteToRecycleBin(folder), false); // gone already, or still no trash
        EXPECT_EQ(QFileInfo::exists(folder), c.result != TTrashResult::Trashed);
        if (c.trash) {
            const QString trash = root + QLatin1String(c.trash);
            EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("/files/") + name +
                                          QStringLiteral("/2025/tilikausi.pm3")));
            // The info file starts with the section header, then the original path percent-encoded
            // with its slashes kept, then the deletion date.
            QFile info(trash + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
            ASSERT_TRUE(info.open(QIODevice::ReadOnly));
            const QList<QByteArray> lines = info.readAll().split('\n');
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines[0], "[Trash Info]");
            EXPECT_EQ(lines[1], "Path=" + QUrl::toPercentEncoding(folder, "/"));
            EXPECT_TRUE(lines[2].startsWith("DeletionDate=")) << lines[2].constData();
        }
        // The program folder must still be empty after every case, trashed or not.
        EXPECT_EQ(QDir(program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
    // The MissingHome case must not create the home folder it was given.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("puuttuu")));
    QDir::setCurrent(savedCurrent);
}

TEST_F(ShellFiles, MoveToTrashKeepsTwoItemsOfOneName)
{
    MakeFile(root + QStringLiteral("toinen/tiedosto.pm3"));
    // Both files are named tiedosto.pm3. The second gets the suffix ".2" in files and in info, so
    // neither overwrites the other.
    EXPECT_EQ(A::MoveToTrash(root + QStringLiteral("kansio/tiedosto.pm3")), TTrashResult::Trashed);
    EXPECT_EQ(A::MoveToTrash(root + QStringLiteral("toinen/tiedosto.pm3")), TTrashResult::Trashed);
    const QString trash = root + QStringLiteral("home/.local/share/Trash/");
    EXPECT_EQ(QDir(trash + QStringLiteral("files")).entryList(QDir::Files),
              QStringList({"tiedosto.pm3", "tiedosto.pm3.2"}));
    // entryList sorts by name, so "tiedosto.pm3.2.trashinfo" comes first, since '2' sorts before
    // 't'.
    EXPECT_EQ(QDir(trash + QStringLiteral("info")).entryList(QDir::Files),
              QStringList({"tiedosto.pm3.2.trashinfo", "tiedosto.pm3.trashinfo"}));
    // A path that is not there is a failure, told apart from having no trash.
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    // With no trash available, a missing path still reports Failed, while an existing one reports
    // NoTrash.
    EXPECT_EQ(A::MoveToTrash(root + QStringLiteral("eiole")), TTrashResult::Failed);
    EXPECT_EQ(A::MoveToTrash(root + QStringLiteral("kansio")), TTrashResult::NoTrash);
}
#endif

TEST_F(ShellFiles, OpenDocumentOfAMissingFileFails)
{
    // A missing document fails both as a name resolved with extra arguments and a folder, and as a
    // full path; an empty path fails too.
    EXPECT_FALSE(A::OpenDocument(QStringLiteral("eiole.html"), {}, 1, root));
    EXPECT_FALSE(A::OpenDocument(root + QStringLiteral("ohje/ohje.html")));
    EXPECT_FALSE(A::OpenDocument(QString()));
}

} // namespace

// ---- integers of keys and account numbers -------------------------------------------------

// The quick reading of digits must read every text as the general one does, digits or not.
TEST(TextToInt, ReadsEveryTextAsToIntDoes)
{
    // The texts cover leading zeros, the empty text, the edges of int range, spaces, signs,
    // letters, a decimal point and two non-ASCII digits. Both the value and the ok flag must match
    // QString::toInt.
    const QString texts[] = {QStringLiteral("00012"),      QStringLiteral("0"),
                             QStringLiteral(""),           QStringLiteral("999999999"),
                             QStringLiteral("1000000000"), QStringLiteral("2147483647"),
                             QStringLiteral("2147483648"), QStringLiteral("99999999999"),
                             QStringLiteral(" 12"),        QStringLiteral("12 "),
                             QStringLiteral("+7"),         QStringLiteral("-3"),
                             QStringLiteral("12a"),        QStringLiteral("1.5"),
                             QString(QChar(0x0663)), // a digit that is not ASCII
                             QStringLiteral("３")};
    for (const QString& text : texts) {
        bool quickOk = false, generalOk = false;
        const int quick = TextToInt(text, &quickOk);
        const int general = text.toInt(&generalOk);
        EXPECT_EQ(quick, general) << text.toStdString();
        EXPECT_EQ(quickOk, generalOk) << text.toStdString();
    }
}

// The quick writing of an int must give the text QString::number gives.
TEST(IntToText, WritesEveryNumberAsNumberDoes)
{
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int.
    for (const int value : {0, 7, 10, 99999, 100000, 2147483647, -1, -2147483647 - 1})
        EXPECT_EQ(IntToText(value), QString::number(value)) << value;
}
