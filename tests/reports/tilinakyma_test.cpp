// The account view's rows built from a collected year, the drawing of its cells, and the
// export of its print without the window.
#include "core/levykirjat.h"
#include "reports/raporttivienti.h"
#include "reports/tapahtumat.h"
#include "reports/tilinakyma.h"
#include "tilinakymakirjat.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

// Each test gets a fresh temporary folder holding the eighteen-month books under pm3data/, so no
// test sees another's files.
class Tilinakyma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // WriteBooks returns false when a file could not be written, and the assertion then stops
        // the test before any rows are read.
        ASSERT_TRUE(tilinakyma::WriteBooks(Root()));
    }
    // Ends with "/", because WriteBooks joins file names straight onto the root.
    QString Root() const { return dir.path() + QStringLiteral("/pm3data/"); }
    // Reads the year from disk again on every call, with entries ordered by account and date, and
    // cuts out the rows of one account; the other arguments are passed as they stand.
    QList<QStringList> Rows(int account) const
    {
        const TTapahtumat entries(TLevykirjat(Root()), tilinakyma::Practitioner, tilinakyma::Year,
                                  0, TTapahtumat::AllMonths, ByAccountAndDate, 4);
        return TTilinakyma::AccountRows(entries, account);
    }

    QTemporaryDir dir;
};

// January and March: headings, entries by date then voucher and row, the stored amounts
// as they stand, month totals, separators and the grand total with two decimals and no
// thousands separator.
TEST_F(Tilinakyma, TwoMonthsOfAnAccountInTheirRows)
{
    // The four entries of 15.1.2025 come back ordered by voucher and then by row (1, 2, 2),
    // whatever their order in the file. The month total is 10,00 + 1200,00 + 34,50 + 0,5 =
    // 1245,00, and the grand total is 1245,00 + 800,00 = 2045,00.
    const QList<QStringList> rows = Rows(3000);
    EXPECT_EQ(rows, tilinakyma::Account3000());
    EXPECT_TRUE(TTilinakyma::HasEntries(rows));
}

TEST_F(Tilinakyma, AnEighteenMonthYearNamesTheMonthWithoutItsYear)
{
    const QList<QStringList> rows = Rows(4000);
    // Nine rows: two months, each with a heading, one entry, a month total and a separator, then
    // one grand-total row.
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[0][0], QStringLiteral("#Tammikuu"));
    EXPECT_EQ(rows[1][0], QStringLiteral("20.1.2025"));
    EXPECT_EQ(rows[4][0], QStringLiteral("#Tammikuu"));
    EXPECT_EQ(rows[5][0], QStringLiteral("12.1.2026"));
    // The grand-total row is the last one, and its amount is 300,00 + 99,90.
    EXPECT_EQ(rows[8][2], QStringLiteral("#399,90"));
}

TEST_F(Tilinakyma, AnAccountWithoutEntriesKeepsOneEmptyRow)
{
    // Account 6000 is in the chart with no entries, while 9999 is not in the chart at all; both
    // give the same single empty row.
    for (const int account : {6000, 9999}) {
        const QList<QStringList> rows = Rows(account);
        EXPECT_EQ(rows, QList<QStringList>{TTilinakyma::EmptyRow()}) << account;
        EXPECT_FALSE(TTilinakyma::HasEntries(rows)) << account;
    }
}

// In these cases a leading '#' is dropped and makes the cell bold and left-placed with no margin,
// except in the amount column, where it stays right-aligned with margin 5. '$' gives bold,
// right-aligned text with margin 5. Column 4 is always left-placed with no margin. Header cells
// are bold, with margin 10 except in column 4. Spaces are trimmed.
TEST(TilinakymaSolu, MarksMakeBoldAndPlaceTheText)
{
    const struct {
        const char* text;
        int column;
        bool header;
        const char* shown;
        bool bold;
        bool left;
        int margin;
    } cases[] = {
        {"#Maaliskuu", 0, false, "Maaliskuu", true, true, 0},
        {"#YHTEENSÄ", 0, false, "YHTEENSÄ", true, true, 0},
        {"$yhteensä", 0, false, "yhteensä", true, false, 5},
        {"15.1.2025", 0, false, "15.1.2025", false, false, 5},
        {" 12 ", 1, false, "12", false, false, 5},
        {"#1245,00", 2, false, "1245,00", true, false, 5},
        {"0,5", 2, false, "0,5", false, false, 5},
        {"Myynti", 4, false, "Myynti", false, true, 0},
        {"#Selite", 4, false, "Selite", true, true, 0},
        {"Pvm", 0, true, "Pvm", true, false, 10},
        {"Vienti", 2, true, "Vienti", true, false, 10},
        {"Selite", 4, true, "Selite", true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TTilinakyma::TSolu look =
            TTilinakyma::CellLook(QString::fromUtf8(c.text), c.column, c.header);
        EXPECT_EQ(look.Text, QString::fromUtf8(c.shown));
        EXPECT_EQ(look.Bold, c.bold);
        EXPECT_EQ(look.Left, c.left);
        EXPECT_EQ(look.RightMargin, c.margin);
    }
}

TEST(TilinakymaRivi, OnlyEntryRowsNameAVoucher)
{
    // An entry row has an empty marker column and a date in column 0. Headings and totals carry a
    // marker, and separators have an empty first cell.
    for (const QStringList& row : tilinakyma::Account3000()) {
        const bool entry = row[TTilinakyma::ColMarker].isEmpty() && !row[0].isEmpty();
        EXPECT_EQ(TTilinakyma::VoucherOfRow(row) > 0, entry) << row.join('|').toStdString();
    }
    // The voucher column is read as a number, so leading zeros are dropped: "00012" gives 12.
    EXPECT_EQ(TTilinakyma::VoucherOfRow({"1.1.2025", "00012", "1,00", "", "", ""}), 12);
}

// Reuses the books fixture and runs the export as if it were called from the command line.
class TilinakymaVienti : public Tilinakyma
{
protected:
    int Run(const QStringList& extra)
    {
        QStringList arguments = {
            QStringLiteral("pelmaro3"),     QStringLiteral("--raportti"),
            QStringLiteral("tilinviennit"), QStringLiteral("--ammatinharjoittaja"),
            tilinakyma::Practitioner,       QStringLiteral("--tilikausi"),
            QStringLiteral("2025")};
        arguments += extra;
        // Cleared so that each run's messages are checked on their own. The normal output is
        // thrown away.
        err.clear();
        QString out;
        QTextStream o(&out), e(&err);
        // Returns the exit code. The books live under pm3data in the folder that is passed in.
        return TRaporttivienti::Run(arguments, dir.path(), o, e);
    }
    QString Csv() const
    {
        QFile file(dir.filePath(QStringLiteral("tili.csv")));
        // A missing file gives an empty string, so the contains checks fail instead of the test
        // stopping on an error.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString err;
};

TEST_F(TilinakymaVienti, WritesTheAccountViewAsItsPagePrintsIt)
{
    const QString csv = dir.filePath(QStringLiteral("tili.csv"));
    ASSERT_EQ(Run({QStringLiteral("--tili"), QStringLiteral("3000"), QStringLiteral("--csv"), csv}),
              0)
        << err.toStdString();
    const QString text = Csv();
    // CRLF line endings and ';' separators are used. Month totals go in the fifth column and the
    // grand total in the sixth. The amount "0,5" is printed as it was stored.
    for (const char* expected :
         {"TILIN 3000 VIENNIT\r\nMyynti\r\n", "Tilikausi 1.1.2025 - 30.6.2026",
          "Pvm;Tosite;Vienti;Selite;Kuukausi yhteensä;Kausi yhteensä\r\n", "\nTammikuu;",
          "15.1.2025;2;0,5;Myynti C;;", ";;;yhteensä;1245,00;", ";;;YHTEENSÄ;;2045,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1Char('#'))) << "no drawing marks in the print";

    // An account without entries prints its header alone.
    ASSERT_EQ(Run({QStringLiteral("--tili"), QStringLiteral("6000"), QStringLiteral("--csv"), csv}),
              0);
    // The second run writes over tili.csv, so these checks see only the view of account 6000.
    EXPECT_TRUE(Csv().contains(QStringLiteral("TILIN 6000 VIENNIT")));
    EXPECT_FALSE(Csv().contains(QStringLiteral("YHTEENSÄ")));
}

TEST_F(TilinakymaVienti, AnAccountNotInTheChartIsAWrongArgument)
{
    const QString csv = dir.filePath(QStringLiteral("tili.csv"));
    const struct {
        QStringList extra;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--tili"), QStringLiteral("9999")}, "Tiliä 9999 ei ole tilikartassa."},
        {{QStringLiteral("--tili"), QStringLiteral("30x0")}, "Tiliä 30x0 ei ole tilikartassa."},
        {{}, "Tilin numero puuttuu (--tili)."},
        {{QStringLiteral("--tili"), QStringLiteral("3000"), QStringLiteral("--kuukaudet"),
          QStringLiteral("202501")},
         "Tilin viennit tulostuvat aina koko tilikaudelta."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Every case exits with code 2 and writes no CSV. The non-numeric "30x0" is reported like
        // an account missing from the chart.
        EXPECT_EQ(Run(c.extra + QStringList{QStringLiteral("--csv"), csv}), 2);
        EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(csv));
    }
}

} // namespace
