// The income statement on small books: the sums, the printed lines and their columns, the
// reserves stored per company, the combined statement and the golden statement of the VAT
// edition's groups.
#include "golden.h"
#include "reports/formtulos.h"
#include "reports/raporttivienti.h"
#include "tuloskirjat.h"

#include "core/levykirjat.h"
#include "core/pm3error.h"
#include "core/tilikausi.h"
#include "core/varaukset.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <optional>

namespace
{

const QString A = QStringLiteral("Aputoiminimi A");
const QString B = QStringLiteral("Bisnes B");

// Each test gets a fresh temporary directory. Root is the pm3data folder inside it, where
// WriteChart and WriteYear put the books. Root ends with a slash, so file names are appended to it
// directly.
class Tulos : public ::testing::Test
{
protected:
    // ASSERT_TRUE in SetUp ends the test before any book is written when the temporary directory
    // could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Root = m_dir.path() + QStringLiteral("/pm3data/");
    }

    // Runs the statement as the reports page does; 0 or the invalid voucher.
    int Run(const QStringList& companies, bool store = true)
    {
        // The form is made anew on every call, so a loop that rewrites the books gets a fresh
        // statement and fresh sums each round.
        form = std::make_unique<TfrmTulos>();
        // Without the callback StoreReserves stays unset. The reserves test then expects the
        // record's own value back, as the export does.
        if (store)
            form->StoreReserves = [this](const QString& company, int year, Extended reserves,
                                         const TKorvauskysymys& ask) {
                TVaraukset::Store(Root, company, year, reserves, ask);
            };
        // The books are loaded again from Root on each run, so files written since the last run
        // are read.
        books.emplace(Root);
        // The heading given here is what HeadingText returns. The year picks the company folders'
        // 2025 records.
        form->PrepareStatement(*books, QStringLiteral("Otsikko"), 2025);
        // Returns BuildStatement's code: 0 when every voucher is valid, otherwise the failing
        // voucher's number (2 in the invalid-voucher tests).
        return form->BuildStatement(companies);
    }
    // Reads one field of the company's fiscal-year record as text, in the form it is stored in,
    // such as "120,00".
    QString Stored(const QString& company, const char* field, int year = 2025) const
    {
        TTilikausi record(Root, year, company);
        record.ReadRecord(TTilikausi::RecordKey);
        return record.GetValue(QLatin1String(field));
    }
    // The texts printed on the line that holds `text`, left to right.
    std::vector<TSivuTeksti> LineOf(const QString& text)
    {
        // Generate lays the pages out again on every call; only the first page is searched.
        const TRaporttiSivut pages = form->Generate();
        std::vector<TSivuTeksti> line;
        // If `text` occurs on two lines, the texts of both are gathered, and a text on the same
        // line is gathered once per occurrence.
        for (const TSivuTeksti& t : pages.Pages.at(0).Texts)
            if (t.Text == text)
                for (const TSivuTeksti& u : pages.Pages.at(0).Texts)
                    if (qFuzzyCompare(u.Rect.top(), t.Rect.top()))
                        line.push_back(u);
        // After sorting by Anchor, front() is the line's name and back() its outermost amount.
        std::sort(line.begin(), line.end(),
                  [](const TSivuTeksti& a, const TSivuTeksti& b) { return a.Anchor < b.Anchor; });
        return line;
    }
    QStringList AllTexts() { return form->Generate().PageTexts(0); }

    // The books are kept in a std::optional so that Run can emplace them again over the same Root.
    QString Root;
    std::optional<TLevykirjat> books;
    // The form outlives Run, so tests read Sums, PeriodText and the generated pages after the
    // build.
    std::unique_ptr<TfrmTulos> form;

private:
    // The directory and all books written into it go when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// One year of books for a single company: amounts on accounts 3000, 5000 and 4000, the stock from
// the previous year and at the end, the result as printed, and whether it is a loss.
struct TTulosCase {
    const char *revenues, *expenses, *purchases, *opening, *closing;
    const char* shown;
    bool loss;
};

TEST_F(Tulos, ResultLineProfitLossAndThousands)
{
    // The result is revenues minus expenses minus materials used, where materials used are opening
    // stock plus purchases minus closing stock. Case one: 900 - 400 - (100 + 300 - 150) = 250.
    // Case two checks the thousands dots. Case three: 100 - 350 = -250, printed as 250,00 after a
    // separate "-" under the loss title.
    const TTulosCase cases[] = {
        {"900,00", "400,00", "300,00", "100,00", "150,00", "250,00", false},
        {"1500000,00", "0,00", "0,00", "0,00", "0,00", "1.500.000,00", false},
        {"100,00", "350,00", "0,00", "0,00", "0,00", "250,00", true},
    };
    // Each case writes the chart and both years again into the same Root before Run rebuilds the
    // form and the books.
    for (const TTulosCase& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(tulos::WriteChart(Root));
        tulos::TVuosi previous, year;
        previous.start = QStringLiteral("20240101");
        previous.end = QStringLiteral("20241231");
        // The opening stock is the previous year's closing stock, so it goes on the 2024 record.
        previous.inventory = QLatin1String(c.opening);
        year.inventory = QLatin1String(c.closing);
        year.entries = {{"3000", QLatin1String(c.revenues)},
                        {"5000", QLatin1String(c.expenses)},
                        {"4000", QLatin1String(c.purchases)}};
        ASSERT_TRUE(tulos::WriteYear(Root, A, 2024, previous));
        ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, year));
        ASSERT_EQ(Run({A}), 0);

        const QString title =
            c.loss ? QStringLiteral("TILIKAUDEN TAPPIO") : QStringLiteral("TILIKAUDEN VOITTO");
        const auto line = LineOf(title);
        // A profit line holds its title and amount; a loss line adds the "-" mark between them.
        ASSERT_EQ(line.size(), c.loss ? 3u : 2u);
        EXPECT_TRUE(line.front().Bold);
        EXPECT_EQ(line.front().PointSize, 11);
        if (c.loss) {
            EXPECT_EQ(line[1].Text, QStringLiteral("-"));
            EXPECT_TRUE(line[1].Bold);
        }
        EXPECT_EQ(line.back().Text, QLatin1String(c.shown));
        EXPECT_TRUE(line.back().Bold);
        EXPECT_EQ(line.back().Alignment, TTasaus::Right);
        // The result stands in the outer column, right of every group amount.
        const auto sales = LineOf(QStringLiteral("Liikevaihto"));
        EXPECT_GT(line.back().Anchor, sales.back().Anchor);
    }
}

TEST_F(Tulos, ANegativeLineKeepsItsSign)
{
    // More stock at the end than was bought: the materials used are negative and the
    // statement must still add up as printed.
    ASSERT_TRUE(tulos::WriteChart(Root));
    tulos::TVuosi previous, year;
    previous.start = QStringLiteral("20240101");
    previous.end = QStringLiteral("20241231");
    year.inventory = QStringLiteral("250,00");
    // No opening stock, 100 bought and 250 left: 0 + 100 - 250 = -150 materials used, so the
    // result is 900 + 150 = 1050.
    year.entries = {{"3000", "900,00"}, {"4000", "100,00"}};
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2024, previous));
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, year));
    ASSERT_EQ(Run({A}), 0);
    EXPECT_EQ(LineOf(QStringLiteral("Varasto lopussa")).back().Text, QStringLiteral("-150,00"));
    EXPECT_EQ(LineOf(QStringLiteral("TILIKAUDEN VOITTO")).back().Text, QStringLiteral("1.050,00"));
    // One minus sign: the amount's own stands in place of the subtraction mark, never "- -".
    QStringList texts;
    for (const TSivuTeksti& t : LineOf(QStringLiteral("Varasto lopussa")))
        texts << t.Text;
    // Compare the positive case in SumsAndLinesOfEveryKind, where the total 250,00 has its own
    // bold "-" before it; here the negative total stands alone.
    EXPECT_EQ(texts, QStringList({QStringLiteral("Varasto lopussa"), QStringLiteral("-"),
                                  QStringLiteral("250,00"), QStringLiteral("-150,00")}));
}

TEST_F(Tulos, SumsAndLinesOfEveryKind)
{
    ASSERT_TRUE(tulos::WriteChart(Root));
    tulos::TVuosi previous, year;
    previous.inventory = QStringLiteral("100,00");
    year.inventory = QStringLiteral("150,00");
    // Revenues are 900 + 0,50 on 3000 plus the reserves decrease 5 on 3500 = 905,50. Expenses are
    // 400 plus the reserves increase 20 on 8900 = 420. Materials used are 100 + 300 - 150 = 250,
    // so the result is 905,50 - 420 - 250 = 235,50. Accounts 1100 and 2930 add to no sum.
    year.entries = {{"3000", "900,00"}, {"3000", "0,50"}, {"5000", "400,00"}, {"4000", "300,00"},
                    {"8900", "20,00"},  {"3500", "5,00"}, {"1100", "999,00"}, {"2930", "77,00"}};
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2024, previous));
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, year));
    ASSERT_EQ(Run({A}), 0);
    const TTuloslaskelma& s = form->Sums();
    EXPECT_EQ(s.Revenues, 905.5L);
    EXPECT_EQ(s.Expenses, 420.0L);
    EXPECT_EQ(s.Purchases, 300.0L);
    EXPECT_EQ(s.MaterialsUsed, 250.0L);
    EXPECT_EQ(s.Result, 235.5L);
    // The period comes from the default dates 20250101 and 20251231 of the year record.
    EXPECT_EQ(form->PeriodText(), QStringLiteral("1.1.2025 - 31.12.2025"));
    EXPECT_EQ(form->HeadingText(), QStringLiteral("Otsikko"));

    // Appending "*" to bold texts lets one list compare both the text and its bold flag.
    const auto texts = [](const std::vector<TSivuTeksti>& line) {
        QStringList t;
        for (const TSivuTeksti& x : line)
            t << x.Text + (x.Bold ? QStringLiteral("*") : QString());
        return t;
    };
    // Marks and amounts by kind; * marks bold.
    EXPECT_EQ(texts(LineOf(QStringLiteral("Liikevaihto"))), QStringList({"Liikevaihto", "900,50"}));
    EXPECT_EQ(texts(LineOf(QStringLiteral("Kulut"))), QStringList({"Kulut", "-", "400,00"}));
    EXPECT_EQ(texts(LineOf(QStringLiteral("Tuotot yhteensä"))),
              QStringList({"Tuotot yhteensä*", "905,50*"}));
    EXPECT_EQ(texts(LineOf(QStringLiteral("Kulut yhteensä"))),
              QStringList({"Kulut yhteensä*", "-*", "420,00*"}));
    EXPECT_EQ(texts(LineOf(QStringLiteral("Varasto lopussa"))),
              QStringList({"Varasto lopussa", "-", "150,00", "-*", "250,00*"}));
    EXPECT_EQ(texts(LineOf(QStringLiteral("Varasto alussa"))),
              QStringList({"Varasto alussa", "100,00"}));
    // The kind-100 heading prints its name alone, bold, with no amount.
    EXPECT_EQ(texts(LineOf(QStringLiteral("TUOTOT"))), QStringList({"TUOTOT*"}));
    // The inventory lines stand indented beyond the other names.
    EXPECT_GT(LineOf(QStringLiteral("Ostot")).front().Anchor,
              LineOf(QStringLiteral("Kulut")).front().Anchor);
    // A kind-4 group marked for the statement and a group not marked print nothing.
    const QStringList all = AllTexts();
    EXPECT_FALSE(all.contains(QStringLiteral("Koneet")));
    // 999,00 is the 1100 entry's amount, so this checks that the amount is missing too, not just
    // the group's name.
    EXPECT_FALSE(all.contains(QStringLiteral("999,00")));
    EXPECT_FALSE(all.contains(QStringLiteral("ALV myynneistä")));
}

TEST_F(Tulos, ReservesStoredPerCompanyUnlessLockedOrExported)
{
    struct {
        const char* locked;
        bool store;
        const char* expected;
    } cases[] = {{"0", true, "120,00"}, {"1", true, "7,00"}, {"0", false, "7,00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        ASSERT_TRUE(tulos::WriteChart(Root));
        tulos::TVuosi previous, year;
        previous.reserves = QStringLiteral("100,00");
        year.reserves = QStringLiteral("7,00");
        year.locked = QLatin1String(c.locked);
        year.entries = {{"8900", "20,00"}, {"3000", "50,00"}};
        ASSERT_TRUE(tulos::WriteYear(Root, A, 2024, previous));
        ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, year));
        ASSERT_EQ(Run({A}, c.store), 0);
        // The reserves increase counts in the expenses whether or not it is stored.
        EXPECT_EQ(form->Sums().Expenses, 20.0L);
        EXPECT_EQ(Stored(A, "varaukset"), QLatin1String(c.expected));
        // The statement prints all the same.
        EXPECT_TRUE(AllTexts().contains(QStringLiteral("TILIKAUDEN VOITTO")));
    }
}

TEST_F(Tulos, CombinedStatementSumsAndStoresEachCompanysOwnReserves)
{
    ASSERT_TRUE(tulos::WriteChart(Root));
    tulos::TVuosi a0, a, b0, b;
    a0.inventory = QStringLiteral("10,00");
    a0.reserves = QStringLiteral("100,00");
    a.start = QStringLiteral("20250301");
    a.end = QStringLiteral("20251130");
    a.inventory = QStringLiteral("20,00");
    // Sums add up over both companies. Revenues are 1000 + 500 + 8 = 1508 and expenses 30 + 200 =
    // 230. Stock is 10 + 5 = 15 at the start and 20 + 40 = 60 at the end, so the result is 1508 -
    // 230 - (15 - 60). The period runs from the earliest start (B's 1.2.) to the latest end (A's
    // 30.11.).
    a.entries = {{"3000", "1000,00"}, {"8900", "30,00"}};
    b0.inventory = QStringLiteral("5,00");
    b.start = QStringLiteral("20250201");
    b.end = QStringLiteral("20251031");
    b.inventory = QStringLiteral("40,00");
    b.entries = {{"3000", "500,00"}, {"5000", "200,00"}, {"3500", "8,00"}};
    b0.reserves = QStringLiteral("50,00");
    // Each tuple holds a copy of the TVuosi, so the writes use the values set above.
    for (auto [company, year, data] :
         {std::tuple{A, 2024, a0}, {A, 2025, a}, {B, 2024, b0}, {B, 2025, b}})
        ASSERT_TRUE(tulos::WriteYear(Root, company, year, data));
    ASSERT_EQ(Run({A, B}), 0);
    const TTuloslaskelma& s = form->Sums();
    EXPECT_EQ(s.Revenues, 1508.0L);
    EXPECT_EQ(s.Expenses, 230.0L);
    EXPECT_EQ(s.StartInventory, 15.0L);
    EXPECT_EQ(s.EndInventory, 60.0L);
    EXPECT_EQ(s.Result, 1508.0L - 230.0L + 45.0L);
    EXPECT_EQ(form->PeriodText(), QStringLiteral("1.2.2025 - 30.11.2025"));
    // Each company stores its own sum: A 100 + 30 = 130, B 50 - 8 = 42.
    EXPECT_EQ(Stored(A, "varaukset"), QStringLiteral("130,00"));
    EXPECT_EQ(Stored(B, "varaukset"), QStringLiteral("42,00"));
    // Nothing else of the records moved.
    EXPECT_EQ(Stored(A, "vaihtoomaisuus"), QStringLiteral("20,00"));
    EXPECT_EQ(Stored(B, "alkupvm"), QStringLiteral("1.2.2025"));
}

TEST_F(Tulos, InvalidVoucherStopsTheBuildAndNamesTheCompany)
{
    ASSERT_TRUE(tulos::WriteChart(Root));
    tulos::TVuosi a0, a, b;
    a0.reserves = QStringLiteral("10,00");
    a.entries = {{"8900", "5,00"}};
    // Account 7777 is not in the chart, so B's second voucher (00002) is the invalid one.
    b.entries = {{"3000", "5,00"}, {"7777", "1,00"}};
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2024, a0));
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, a));
    ASSERT_TRUE(tulos::WriteYear(Root, B, 2025, b));
    // Run reports voucher 2, and FailingCompany tells which company it belongs to.
    EXPECT_EQ(Run({A, B}), 2);
    EXPECT_EQ(form->FailingCompany(), B);
    EXPECT_EQ(form->LoopBandCount(), 0);
    EXPECT_EQ(Stored(A, "varaukset"), QStringLiteral("15,00")); // A was done before B
}

// A company with only the previous year would bring its closing stock into a statement it
// has no books for: refused by name, as the export refuses it, before anything is stored.
TEST_F(Tulos, CompanyWithoutTheYearIsRefusedByName)
{
    ASSERT_TRUE(tulos::WriteChart(Root));
    tulos::TVuosi a, b0;
    a.entries = {{"3000", "900,00"}, {"8900", "20,00"}};
    b0.inventory = QStringLiteral("1000,00");
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, a));
    ASSERT_TRUE(tulos::WriteYear(Root, B, 2024, b0));
    // Both orders name B and store nothing for A, so the check on every company's year comes
    // before any reserves are stored.
    for (const QStringList& companies : {QStringList{A, B}, QStringList{B, A}}) {
        SCOPED_TRACE(companies.join(QLatin1Char(',')).toStdString());
        try {
            Run(companies);
            FAIL() << "no error";
        } catch (const EPelmaroError& e) {
            EXPECT_EQ(e.Text(),
                      QStringLiteral("Tilikautta 2025 ei löydy ammatinharjoittajalta Bisnes B."));
        }
        // "0,00" is the default reserves value that WriteYear put on A's record.
        EXPECT_EQ(Stored(A, "varaukset"), QStringLiteral("0,00")) << "nothing stored";
    }
    EXPECT_TRUE(TTuloslaskelma::HasYear(TLevykirjat(Root), 2025, A));
    EXPECT_FALSE(TTuloslaskelma::HasYear(TLevykirjat(Root), 2025, B));
    // Without B, A alone builds: 900 - 20 = 880.
    ASSERT_EQ(Run({A}), 0);
    EXPECT_EQ(form->Sums().Result, 880.0L);
}

TEST_F(Tulos, TwoGroupsOnOneSortKeyAreRefusedByName)
{
    // Group 8 gets sort key "10 " with a trailing space and "k" in lower case, yet it still
    // clashes with group 1's 10. The build throws rather than returning a code.
    ASSERT_TRUE(
        tulos::WriteChart(Root, {"[8]", "nimi=Muut tuotot", "laji=0", "lajittelu=10 ", "tulos=k"}));
    // An empty TVuosi writes only the 2025 record, since there are no entries.
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, {}));
    try {
        Run({A});
        FAIL() << "no error";
    } catch (const EPelmaroError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("Tuloslaskelmaa ei voi tulostaa: tiliryhmillä 1 "
                                           "Liikevaihto ja 8 Muut tuotot on sama lajittelu 10. "
                                           "Anna ryhmille eri lajittelu tiedostossa "
                                           "tiliryhma.pm3."));
    }
}

TEST(TulosOtsikko, CompaniesAndHeading)
{
    QString heading;
    // With no companies chosen, the current company is used. A blank heading falls back to its
    // name, and a given heading is trimmed.
    EXPECT_EQ(TTuloslaskelma::Companies({}, A, QStringLiteral("  "), heading), QStringList{A});
    EXPECT_EQ(heading, A);
    EXPECT_EQ(TTuloslaskelma::Companies({}, A, QStringLiteral(" Oma nimi "), heading),
              QStringList{A});
    EXPECT_EQ(heading, QStringLiteral("Oma nimi"));
    // A chosen list comes back in the order given, and an empty heading stays empty.
    EXPECT_EQ(TTuloslaskelma::Companies({B, A}, A, QString(), heading), QStringList({B, A}));
    EXPECT_EQ(heading, QString()); // a combined statement may go without a heading
    EXPECT_EQ(TTuloslaskelma::CombinedHeading({A, B}), A + QStringLiteral(" & ") + B);
}

// The VAT edition's statement groups with a fixture year: every kind of line it uses.
TEST_F(Tulos, GoldenStatementOfTheVatEdition)
{
    // The VAT edition's own group file and chart are used instead of WriteChart's small ones;
    // mkpath is needed because Root does not exist before the first write.
    for (const char* file : {"tiliryhma.pm3", "Tilikartta.pm3"}) {
        QDir().mkpath(Root);
        ASSERT_TRUE(QFile::copy(QStringLiteral(PM3_DATA "/PM3DATA_ALV/") + QLatin1String(file),
                                Root + QLatin1String(file)));
    }
    tulos::TVuosi previous, year;
    previous.inventory = QStringLiteral("1200,00");
    previous.reserves = QStringLiteral("500,00");
    year.inventory = QStringLiteral("1450,00");
    year.entries = {
        {"3000", "48200,00"}, {"3010", "1250,40"}, {"3100", "600,00"},  {"3300", "12,35"},
        {"3500", "200,00"},   {"4000", "5300,00"}, {"4450", "1800,00"}, {"5000", "9000,00"},
        {"6800", "1400,00"},  {"7000", "4800,00"}, {"7200", "2100,55"}, {"7400", "340,00"},
        {"7600", "120,00"},   {"7800", "600,00"},  {"8000", "950,10"},  {"8200", "480,00"},
        {"8400", "95,00"},    {"8900", "300,00"},  {"9100", "44,20"},   {"1100", "2500,00"},
        {"2930", "11568,00"}, {"2940", "1272,00"}};
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2024, previous));
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, year));
    ASSERT_EQ(Run({A}), 0);
    // 500 + 300 (8900) - 200 (3500) = 600.
    EXPECT_EQ(Stored(A, "varaukset"), QStringLiteral("600,00"));
    // The generated pages are compared with the stored golden text tuloslaskelma.txt.
    ExpectGolden(QStringLiteral("tuloslaskelma.txt"), form->Generate());
}

// The export: one company or several, the books left as they were.
TEST_F(Tulos, ExportPrintsTheCombinedStatementAndStoresNothing)
{
    ASSERT_TRUE(tulos::WriteChart(Root));
    tulos::TVuosi a, b;
    a.entries = {{"3000", "1000,00"}, {"8900", "30,00"}};
    b.entries = {{"3000", "500,00"}};
    ASSERT_TRUE(tulos::WriteYear(Root, A, 2025, a));
    ASSERT_TRUE(tulos::WriteYear(Root, B, 2025, b));
    // The CSV goes beside pm3data in the temporary directory, outside the books.
    const QString csv = QDir(Root).filePath(QStringLiteral("../t.csv"));
    QString out, err;
    QTextStream o(&out), e(&err);
    const QStringList args{"pelmaro3",
                           "--raportti",
                           "tuloslaskelma",
                           "--ammatinharjoittaja",
                           A,
                           "--ammatinharjoittaja",
                           B,
                           "--tilikausi",
                           "2025",
                           "--data",
                           Root,
                           "--csv",
                           csv};
    // The error stream is printed if the run fails, to show why.
    ASSERT_EQ(TRaporttivienti::Run(args, QString(), o, e), 0) << err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(A + QStringLiteral(" & ") + B));
    // Plain amounts under their titles, the totals in a column of their own.
    EXPECT_TRUE(text.contains(QStringLiteral("Rivi;Merkki;Summa;Yhteensä, merkki;Yhteensä\r\n")));
    // 1000 + 500 - 30 = 1470, written plain, without a thousands dot.
    EXPECT_TRUE(text.contains(QStringLiteral(";1470,00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1.470,00"))) << text.toStdString();
    // The 30,00 increase would have made A's reserves 30,00; the export leaves the record's 0,00.
    EXPECT_EQ(Stored(A, "varaukset"), QStringLiteral("0,00"));

    // A second company's invalid voucher: named, exit 1, nothing written.
    b.entries.push_back({"7777", "1,00"});
    ASSERT_TRUE(tulos::WriteYear(Root, B, 2025, b));
    QFile::remove(csv);
    err.clear();
    EXPECT_EQ(TRaporttivienti::Run(args, QString(), o, e), 1);
    // The stream's buffer must be flushed before err holds the message.
    e.flush();
    EXPECT_TRUE(
        err.contains(QStringLiteral("Yrityksen Bisnes B kirjanpidon tositteella 2 on virhe!")))
        << err.toStdString();
    EXPECT_FALSE(QFile::exists(csv));
    // Several practitioners are for the statement only.
    QStringList journal = args;
    journal[2] = QStringLiteral("paivakirja");
    // Exit 2 for the refused arguments, apart from exit 1 for the invalid voucher.
    EXPECT_EQ(TRaporttivienti::Run(journal, QString(), o, e), 2);
}

} // namespace
