// The export command's VAT return from books on the disk: CSV, the e-filing file with a
// business ID given on the command line, and the exit codes of a refused check and of a
// period outside the year.
#include "reports/alv_fixture.h"

#include "reports/raporttivienti.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

// Each test starts from fresh books: the main year plus a chart of the 2025 VAT accounts, two for
// sales, one for purchases, a settlement account and a plain sales account. err keeps the error
// text of the latest Run only.
struct AlvIlmoitusVienti : ::testing::Test {
    TAlvFixture books;
    QString err;

    void SetUp() override
    {
        books.WriteMainYear();
        // The rates the 2025 accounts held.
        books.Write(QStringLiteral("Tilikartta.pm3"),
                    {"[2930]",  "ryhma=22",       "nimi=Myynnin ALV 25,5 %",
                     "selite=", "prosentti=25,5", "",
                     "[2931]",  "ryhma=22",       "nimi=Myynnin ALV 14 %",
                     "selite=", "prosentti=14",   "",
                     "[2940]",  "ryhma=23",       "nimi=Ostojen ALV 25,5 %",
                     "selite=", "prosentti=25,5", "",
                     "[2950]",  "ryhma=24",       "nimi=ALV-tilitys",
                     "selite=", "prosentti=0",    "",
                     "[3000]",  "ryhma=1",        "nimi=Myynti",
                     "selite=", "prosentti=0"});
    }
    // Builds the export command for the VAT return of the fixture's practitioner and year 2025,
    // appends the test's own options and returns the exit code. Normal output goes to a local
    // string and is dropped, so a test sees only the exit code, err and the files written.
    int Run(const QStringList& more)
    {
        QStringList args{"pelmaro3",         "--raportti",  "alvilmoitus", "--ammatinharjoittaja",
                         books.Practitioner, "--tilikausi", "2025"};
        args << more;
        // Cleared on every call so that err.contains checks in a test with several runs see only
        // the latest run's messages, not those of earlier runs.
        err.clear();
        QString out;
        QTextStream o(&out), e(&err);
        return TRaporttivienti::Run(args, books.Folder, o, e);
    }
    // A file that cannot be opened reads as an empty array, so a missing export fails the
    // startsWith checks instead of stopping the test.
    QByteArray Read(const QString& name) const
    {
        QFile file(books.Folder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(AlvIlmoitusVienti, CsvHasOneLinePerBox)
{
    ASSERT_EQ(Run({"--kausi", "2025Q1", "--csv", books.Folder + "q1.csv"}), 0) << err.toStdString();
    const QByteArray bytes = Read("q1.csv");
    // The literal is split in two because a hex escape would otherwise take the digits 301 into
    // itself and no longer give the BOM's third byte.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "301;"))
        << "UTF-8 with BOM";
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // 17 boxes, each ending in CRLF: splitting on CRLF leaves an empty string after the last
    // break, so there are 18 entries.
    EXPECT_EQ(lines.size(), 17 + 1); // the last line ends too
    EXPECT_EQ(lines[0], QStringLiteral("301;Vero kotimaan myynnistä 25,5 % / 24 %;1800,00"));
    // Box 308 is 301 minus 307: 1800,00 - 1600,00 = 200,00.
    EXPECT_TRUE(lines.contains(QStringLiteral("307;Verokauden vähennettävä vero;1600,00")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("308;Maksettava vero (-: palautukseen oikeuttava);200,00")));
    // A box with nothing in it still gets its line, with 0,00.
    EXPECT_TRUE(lines.contains(QStringLiteral("302;Vero kotimaan myynnistä 13,5 % / 14 %;0,00")));
}

TEST_F(AlvIlmoitusVienti, FileWithTheBusinessIdGivenForTheClient)
{
    ASSERT_EQ(
        Run({"--kausi", "2025Q4", "--y-tunnus", "1234567-1", "--vero", books.Folder + "q4.txt"}), 0)
        << err.toStdString();
    const QByteArray file = Read("q4.txt");
    // The ID from the command line fills both 010 and 014, where it is followed by _P3. 050:Q with
    // 052:4 names the fourth quarter and 053 its year. Payable 308 equals the 14 % box 302, so
    // nothing else in the quarter offsets it.
    EXPECT_TRUE(file.startsWith("000:VSRALVKV\r\n198:")) << file.toStdString();
    EXPECT_TRUE(file.contains("\r\n048:Pelmaro3\r\n014:1234567-1_P3\r\n010:1234567-1\r\n050:Q\r\n"
                              "052:4\r\n053:2025\r\n302:33,75\r\n308:33,75\r\n999:1\r\n"))
        << file.toStdString();
}

TEST_F(AlvIlmoitusVienti, RefusalsAndTheirExitCodes)
{
    // No business ID stored or given: the check names the box, no file.
    EXPECT_EQ(Run({"--kausi", "202501", "--vero", books.Folder + "x.txt"}), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("kenttä 010"))) << err.toStdString();
    EXPECT_FALSE(QFile::exists(books.Folder + "x.txt"));
    // An ID that differs from the accepted one only in its last character is refused with exit 1,
    // and again no file is written.
    EXPECT_EQ(
        Run({"--kausi", "202501", "--y-tunnus", "1234567-2", "--vero", books.Folder + "x.txt"}), 1);
    EXPECT_FALSE(QFile::exists(books.Folder + "x.txt"));
    // A later year, an earlier year, a whole other year, a month 13 and a word that is no period
    // all give exit 2 with no CSV written.
    for (const char* outside : {"2026Q1", "202401", "2024", "202513", "kausi"}) {
        EXPECT_EQ(Run({"--kausi", outside, "--csv", books.Folder + "x.csv"}), 2) << outside;
        EXPECT_FALSE(QFile::exists(books.Folder + "x.csv"));
    }
    EXPECT_EQ(Run({"--csv", books.Folder + "x.csv"}), 2) << "no period";
    // Asking for both the e-filing file and a CSV in one run is exit 2.
    EXPECT_EQ(Run({"--kausi", "2025", "--vero", "a.txt", "--csv", "b.csv"}), 2);
    // --vero belongs to the VAT return only.
    QStringList args{"pelmaro3",         "--raportti",  "alv",  "--ammatinharjoittaja",
                     books.Practitioner, "--tilikausi", "2025", "--kuukausi",
                     "202501",           "--vero",      "x.txt"};
    // Called directly because Run always asks for the alvilmoitus report.
    QString out;
    QTextStream o(&out), e(&err);
    EXPECT_EQ(TRaporttivienti::Run(args, books.Folder, o, e), 2);
}

TEST_F(AlvIlmoitusVienti, PdfOfANilYear)
{
    // An empty entry list gives a year with no VAT figures at all, and the PDF is still written.
    books.WriteEntries(TAlvFixture::Year, {});
    ASSERT_EQ(Run({"--kausi", "2025", "--pdf", books.Folder + "v.pdf"}), 0) << err.toStdString();
    EXPECT_TRUE(Read("v.pdf").startsWith("%PDF"));
}

} // namespace
