// Bank statements: camt.053 (two versions) and TITO read into one model, bad files refused
// with the line named, reference checks, and the pieces a proposal is made of.
#include "core/apufunktiot.h"
#include "core/pm3error.h"
#include "core/tiliote.h"
#include "core/tiliotehdotus.h"
#include "core/viitenumero.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

// A file that cannot be read comes back empty, so the reader's handling of empty input decides the
// outcome.
QByteArray Fixture(const char* name)
{
    QFile file(QStringLiteral(PM3_FIXTURES "/tiliote/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- The three statements of one month hold the same money ----------------------------------

struct StatementCase {
    // The three formats carry the same money. TITO writes the second name in capitals, has a
    // longer message, and uses an 18-digit archive id for the batch.
    const char* file;
    const char* firstName;
    const char* secondName;
    const char* secondMessage;
    const char* batchArchiveId;
};

class StatementFiles : public ::testing::TestWithParam<StatementCase>
{
};

// The five booked transactions account for the balances: 100000 + 24800 − 6275 + 10000 + 20000 +
// 6275 = 154800 cents.
TEST_P(StatementFiles, GiveTheBookedTransactionsWithBatchSplitAndPendingLeftOut)
{
    const StatementCase& c = GetParam();
    const TTiliote s = TTiliotelukija::Read(Fixture(c.file));
    EXPECT_EQ(s.Iban, u"FI2112345600000785");
    EXPECT_EQ(s.From, QDate(2026, 12, 1));
    EXPECT_EQ(s.To, QDate(2026, 12, 31));
    EXPECT_EQ(s.OpeningCents, 100000);
    EXPECT_EQ(s.ClosingCents, 154800);
    EXPECT_TRUE(s.BalancesAgree()) << s.BalanceMessage().toStdString();

    ASSERT_EQ(s.Transactions.size(), 5u);
    const qint64 cents[] = {24800, -6275, 10000, 20000, 6275};
    // The last entry is a reversal that brings back the 62,75 paid out in the second entry.
    const bool reversal[] = {false, false, false, false, true};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.Transactions[i].Cents, cents[i]) << i;
        EXPECT_EQ(s.Transactions[i].Reversal, reversal[i]) << i;
        EXPECT_FALSE(s.Transactions[i].ArchiveId.isEmpty()) << i;
    }
    const TTilitapahtuma& first = s.Transactions[0];
    EXPECT_EQ(first.BookingDate, QDate(2026, 12, 3));
    EXPECT_EQ(first.Name, QString::fromUtf8(c.firstName));
    EXPECT_EQ(first.Iban, u"FI5810171000000122");
    EXPECT_EQ(first.Reference, u"12345614");
    EXPECT_EQ(s.Transactions[1].Name, QString::fromUtf8(c.secondName));
    EXPECT_EQ(s.Transactions[1].Message, QString::fromUtf8(c.secondMessage));
    // The split batch gives two transactions, and each has its own archive id. The first carries
    // the id each format gives the batch.
    EXPECT_EQ(s.Transactions[2].ArchiveId, QLatin1String(c.batchArchiveId));
    EXPECT_NE(s.Transactions[2].ArchiveId, s.Transactions[3].ArchiveId);
    EXPECT_EQ(s.Transactions[3].Message, u"Kurssimaksu");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StatementFiles,
    ::testing::Values(StatementCase{"camt053_001_02.xml", "Åsa Söderström", "Kahvila Pöllö Oy",
                                    "Kokouskahvit", "20261210ABC0003A"},
                      StatementCase{"camt053_001_08.xml", "Åsa Söderström", "Kahvila Pöllö Oy",
                                    "Kokouskahvit", "20261210ABC0003A"},
                      StatementCase{"tito.txt", "Åsa Söderström", "KAHVILA PÖLLÖ OY",
                                    "Kokouskahvit joulukuu", "261210593497000004"}));

TEST(StatementBalances, AClosingBalanceThatDoesNotFollowIsToldWithItsFigures)
{
    // The message shows the reversal counted among deposits: 248,00 + 100,00 + 200,00 + 62,75 =
    // 610,75. That gives 1000,00 + 610,75 − 62,75 = 1548,00, one euro more than the statement's
    // closing balance.
    const TTiliote s = TTiliotelukija::Read(Fixture("tito_vaarat_saldot.txt"));
    EXPECT_FALSE(s.BalancesAgree());
    EXPECT_EQ(s.BalanceMessage(),
              QString::fromUtf8("Saldot eivät täsmää: alkusaldo 1000,00 + panot 610,75 - otot "
                                "62,75 = 1548,00, tiliotteen loppusaldo 1547,00"));
    // The sign is kept, and amounts under one euro get a leading zero.
    EXPECT_EQ(TApufunktiot::FormatCents(-6275), u"-62,75");
    EXPECT_EQ(TApufunktiot::FormatCents(5), u"0,05");
}

TEST(StatementBalances, TheRfReferenceIsKeptAndAnUncheckedOneStaysInTheMessage)
{
    QByteArray camt = Fixture("camt053_001_02.xml");
    // An RF reference whose check digits hold is kept. Changing its last digit breaks the check,
    // so the reference stays empty and its text goes in front of the message.
    EXPECT_EQ(TTiliotelukija::Read(camt).Transactions[1].Reference, u"RF18539007547034");
    camt.replace("RF18539007547034", "RF18539007547035");
    const TTilitapahtuma t = TTiliotelukija::Read(camt).Transactions[1];
    EXPECT_TRUE(t.Reference.isEmpty());
    EXPECT_EQ(t.Message, u"RF18539007547035 Kokouskahvit");
}

// ---- Bad files stop with the line or element named -----------------------------------------

struct BadFile {
    const char* name;
    std::function<QByteArray()> make;
    const char* message; // a part of the Finnish message
};

// Every occurrence is replaced. If `from` is absent, the bytes are unchanged and the good file
// reads without error.
QByteArray Replaced(const char* file, const char* from, const char* to)
{
    QByteArray bytes = Fixture(file);
    bytes.replace(from, to);
    return bytes;
}

// `drop` removes pieces from the end after splitting on '\n'. If the file ends with a newline, the
// empty last piece counts toward `drop`.
QByteArray LinesOf(const char* file, int drop, int cutLast = -1)
{
    QList<QByteArray> lines = Fixture(file).split('\n');
    while (drop-- > 0 && !lines.isEmpty())
        lines.removeLast();
    // A negative `cutLast` leaves the last remaining line whole. Otherwise only its first
    // `cutLast` bytes are kept.
    if (cutLast >= 0)
        lines.last() = lines.last().left(cutLast);
    return lines.join('\n');
}

class BadStatements : public ::testing::TestWithParam<BadFile>
{
};

// Only EPelmaroError is caught. Any other exception, or a read that succeeds, fails the test.
TEST_P(BadStatements, StopWithAFinnishMessage)
{
    const BadFile& c = GetParam();
    try {
        TTiliotelukija::Read(c.make());
        FAIL() << "read";
    } catch (const EPelmaroError& e) {
        EXPECT_TRUE(e.Text().contains(QString::fromUtf8(c.message))) << e.Text().toStdString();
    }
}

// Each entry breaks one thing in a good fixture. The expected fragment names the line or the
// element where reading stopped.
const BadFile kBadFiles[] = {
    {"camt_truncated", [] { return Fixture("camt053_001_02.xml").left(2500); }, "rivillä"},
    {"camt_amount", [] { return Replaced("camt053_001_08.xml", ">62.75<", ">62,75<"); },
     "virheellinen summa '62,75' elementissä Amt"},
    {"camt_direction",
     [] { return Replaced("camt053_001_02.xml", "<CdtDbtInd>DBIT", "<CdtDbtInd>DEBT"); },
     "rivillä 26: CdtDbtInd 'DEBT'"},
    {"camt_no_booking_date",
     [] { return Replaced("camt053_001_02.xml", "<BookgDt><Dt>2026-12-05</Dt></BookgDt>", ""); },
     "rivillä 26: kirjaukselta (Ntry) puuttuu BookgDt"},
    {"camt_batch_sum", [] { return Replaced("camt053_001_02.xml", ">200.00<", ">199.00<"); },
     "erän tapahtumien summa 299,00 ei ole kirjauksen summa 300,00"},
    {"camt_currency", [] { return Replaced("camt053_001_02.xml", "<Ccy>EUR", "<Ccy>SEK"); },
     "SEK ei ole euro"},
    {"other_xml", [] { return QByteArray("<?xml version=\"1.0\"?>\n<Invoice/>"); },
     "ei ole camt-tiliote"},
    {"tito_cut_record", [] { return LinesOf("tito.txt", 5, 90); },
     "rivillä 9: tietue T10 on katkennut"},
    {"tito_no_closing", [] { return LinesOf("tito.txt", 2); }, "puuttuu loppusaldo (T40)"},
    {"tito_amount",
     [] { return Replaced("tito.txt", "+000000000000024800", "+0000000000000248,0"); },
     "rivillä 2: kenttä rahamäärä ei ole numeroita"},
    {"tito_date", [] { return Replaced("tito.txt", "261205261205261205", "261305261205261205"); },
     "rivillä 4: kentän kirjauspäivä päiväys 261305"},
    {"camt_too_large",
     [] { return Replaced("camt053_001_02.xml", ">248.00<", ">1000000000000.00<"); },
     "virheellinen summa '1000000000000.00'"},
    {"tito_too_large",
     [] { return Replaced("tito.txt", "+000000000000024800", "+100000000000024800"); },
     "rivillä 2: kentän rahamäärä rahamäärä on liian suuri"},
    {"unknown", [] { return QByteArray("Päivä;Summa\r\n1.12.2026;5,00\r\n"); },
     "ei ole tunnettu tiliote"},
};

// gtest builds test names from `name`, so every entry needs a unique name made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadStatements, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Reference numbers ------------------------------------------------------------------------

TEST(References, FinnishAndRfCheckDigits)
{
    // With the Finnish weights 7, 3, 1 from the right, "12" needs the check digit 3 (14 + 3 = 17,
    // and 20 − 17 = 3). So "123" fails on its length alone, while "1232" (28, then 30 − 28 = 2) is
    // the shortest valid case. Spaces and the letter case of RF are ignored.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"12345614", true},
        {"1234 5614", true},
        {"00012345614", true},
        {"12345615", false},
        {"123", false},
        {"1232", true},
        {"12a45614", false},
        {"", false},
        {"RF18539007547034", true},
        {"RF18 5390 0754 7034", true},
        {"rf18539007547034", true},
        {"RF19539007547034", false},
        {"RF18", false},
        {"RF18ÄÄ", false},
        {"123456789012345678901", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TViitenumero::IsValid(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// ---- VAT split, descriptions, rules --------------------------------------------------------

TEST(Proposals, TheVatSplitAddsUpToTheBankAmountToTheCent)
{
    // The base is rounded to the nearest cent and VAT is what remains. For example, 24800 / 1,255
    // = 19760,96 gives 19761 and 5039. One cent at 24 % stays all base.
    const struct {
        qint64 gross;
        const char* percent;
        qint64 base, vat;
    } cases[] = {
        {12400, "24", 10000, 2400},   {-6275, "25,5", -5000, -1275},
        {100, "25,5", 80, 20},        {1, "24", 1, 0},
        {999, "13,5", 880, 119},      {-1, "10", -1, 0},
        {24800, "25,5", 19761, 5039}, {5000, "0", 5000, 0},
    };
    for (const auto& c : cases) {
        qint64 base = 0, vat = 0;
        ASSERT_TRUE(TTiliotehdotukset::SplitVat(c.gross, QLatin1String(c.percent), base, vat));
        EXPECT_EQ(base, c.base) << c.gross << " " << c.percent;
        EXPECT_EQ(vat, c.vat) << c.gross << " " << c.percent;
        EXPECT_EQ(base + vat, c.gross);
    }
    qint64 base = 0, vat = 0;
    EXPECT_FALSE(TTiliotehdotukset::SplitVat(100, QStringLiteral("abc"), base, vat));
}

TEST(Proposals, TheDescriptionFitsTheFieldAndTheCodePage)
{
    // Ł, ź and the emoji are outside Windows-1252. Each becomes one "?" and sets `replaced`, while
    // é and € stay. The newline turns into a space, and a colon joins the name to the message.
    TTilitapahtuma t;
    t.Name = QString::fromUtf8("Łódź Café €");
    t.Message = QString::fromUtf8("rivi\nkaksi 😀");
    bool replaced = false;
    EXPECT_EQ(TTiliotehdotukset::Description(t, &replaced),
              QString::fromUtf8("?ód? Café €: rivi kaksi ?"));
    EXPECT_TRUE(replaced);
    t = {};
    t.Name = QStringLiteral("Oy");
    t.Reference = QStringLiteral("12345614");
    // With no message, the reference stands in as "viite" and the number.
    EXPECT_EQ(TTiliotehdotukset::Description(t, &replaced), u"Oy: viite 12345614");
    EXPECT_FALSE(replaced);
    t.Message = QString(300, u'x');
    // A 300-character message is cut so that the description is exactly DescriptionLength long.
    EXPECT_EQ(TTiliotehdotukset::Description(t).size(), TTiliotehdotukset::DescriptionLength);
}

TEST(Proposals, TheIbanRuleGoesBeforeTheNameAndTheLatestWordWinsInItsDirection)
{
    using L = TTuontisaanto::Laji;
    // The cases show that the last field separates the rule for positive amounts from the rule for
    // negative ones on the same IBAN.
    const std::vector<TTuontisaanto> rules = {
        {L::Sana, QStringLiteral("VUOKRA"), QStringLiteral("4100"), {}, false},
        {L::Nimi, QStringLiteral("KESKO OYJ"), QStringLiteral("4000"), QStringLiteral("2940"),
         false},
        {L::Iban, QStringLiteral("FI5810171000000122"), QStringLiteral("3000"), {}, false},
        {L::Sana, QStringLiteral("TOIMISTO"), QStringLiteral("4200"), {}, false},
        {L::Iban, QStringLiteral("FI5810171000000122"), QStringLiteral("3300"), {}, true},
    };
    TTilitapahtuma t;
    t.Cents = -100;
    t.Name = QStringLiteral("Kesko Oyj");
    t.Iban = QStringLiteral("FI5810171000000122");
    EXPECT_EQ(TTiliotehdotukset::FindRule(t, rules)->Account, u"3000");
    // The same IBAN with a positive amount picks the rule whose last field is true.
    t.Cents = 100; // a refund from the same account
    EXPECT_EQ(TTiliotehdotukset::FindRule(t, rules)->Account, u"3300");
    t.Cents = -100;
    t.Iban.clear();
    // Without an IBAN, the name rule matches "Kesko Oyj" regardless of case.
    EXPECT_EQ(TTiliotehdotukset::FindRule(t, rules)->Caption(), u"nimi KESKO OYJ");
    t.Name = QStringLiteral("Vuokranantaja");
    t.Message = QStringLiteral("Vuokra ja toimisto 12/2026");
    // Both VUOKRA and TOIMISTO occur in the message, and the rule listed later wins.
    EXPECT_EQ(TTiliotehdotukset::FindRule(t, rules)->Account, u"4200");
    t.Message = QStringLiteral("Vuokrat");
    // "Vuokrat" does not match VUOKRA, so word rules need the whole word.
    EXPECT_EQ(TTiliotehdotukset::FindRule(t, rules), nullptr);

    TTiliotehdotus row;
    row.Tx = t;
    row.Account = QStringLiteral("4100");
    row.Tx.Message = QStringLiteral("Vuokra joulukuu 2026");
    row.Tx.Name.clear();
    // With no name and no IBAN, Teach makes a word rule. Here it takes JOULUKUU, in capitals,
    // rather than the first word or the number.
    const TTuontisaanto taught = TTiliotehdotukset::Teach(row);
    EXPECT_EQ(taught.Kind, L::Sana);
    EXPECT_EQ(taught.Value, u"JOULUKUU");
}

} // namespace
