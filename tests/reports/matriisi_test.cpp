// The account matrix: its sums over a list of entries, the form on the fixture year (golden
// dumps of a twelve- and an eighteen-month year) and the export command.
#include "core/levykirjat.h"
#include "core/pm3error.h"
#include "golden.h"
#include "matriisikirjat.h"
#include "reports/formmatriisi.h"
#include "reports/matriisisummat.h"
#include "reports/raporttivienti.h"
#include "reports/tekstimitta.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace
{

// The fixture year's months as yyyymm keys; a key's position in the list is its matrix column.
const QStringList Months12 = {"202501", "202502", "202503", "202504", "202505", "202506",
                              "202507", "202508", "202509", "202510", "202511", "202512"};

// The twelve months plus January to June 2026, as in the eighteen-month fixture.
QStringList Months18()
{
    QStringList months = Months12;
    months << "202601"
           << "202602"
           << "202603"
           << "202604"
           << "202605"
           << "202606";
    return months;
}

// One entry as handed to TMatriisisummat::Add.
struct TSyote {
    int account;
    int yearMonth;
    Extended amount;
};

// One printed row: the account, its non-zero month columns and its total.
struct TOdotettu {
    int account;
    std::map<int, Extended> columns;
    Extended total;
};

TEST(Matriisisummat, RowsOfEntriesInAccountAndMonthOrder)
{
    // Entries are given in the order Add receives them; an expected row names only its non-zero
    // columns, and every other column must format as zero.
    const struct {
        const char* name;
        QStringList months;
        std::vector<TSyote> entries;
        std::vector<TOdotettu> rows;
    } cases[] = {
        {"first and third month, the second blank",
         Months12,
         {{3000, 202501, 1200.00L}, {3000, 202501, 300.50L}, {3000, 202503, 800.00L}},
         {{3000, {{0, 1500.50L}, {2, 800.00L}}, 2300.50L}}},
        {"a new account takes none of the previous one's sums",
         Months12,
         {{3000, 202502, 10.00L},
          {4000, 202502, 1.00L},
          {4000, 202512, 2.00L},
          {9999, 202501, 5.00L}},
         {{3000, {{1, 10.00L}}, 10.00L},
          {4000, {{1, 1.00L}, {11, 2.00L}}, 3.00L},
          {9999, {{0, 5.00L}}, 5.00L}}},
        {"eighteen months: the thirteenth has a column, the rest only the total",
         Months18(),
         {{6000, 202504, 45.50L},
          {6000, 202601, 100.00L},
          {6000, 202603, 33.33L},
          {6000, 202606, 10.00L}},
         {{6000, {{3, 45.50L}, {12, 100.00L}}, 188.83L}}},
        {"a month outside the year counts in the total only",
         Months12,
         {{3000, 202412, 7.00L}, {3000, 202501, 1.00L}},
         {{3000, {{0, 1.00L}}, 8.00L}}},
        {"zero amounts still make a row, with no sums",
         Months12,
         {{4000, 202502, 0.0L}},
         {{4000, {}, 0.0L}}},
        {"no months: every amount in the total",
         {},
         {{3000, 202501, 1.00L}, {3000, 202502, 2.00L}},
         {{3000, {}, 3.00L}}},
    };
    // Worked case three: 202504 is the fourth key, column 3, and 202601 the thirteenth, column 12;
    // 202603 and 202606 lie past the thirteen columns and reach only the total, 45.50 + 100.00 +
    // 33.33 + 10.00 = 188.83. Case four's 202412 is no key of the year, so its 7.00 joins only
    // 3000's total of 8.00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TMatriisisummat sums;
        sums.Prepare(c.months);
        std::vector<std::pair<int, TMatriisisummat::TSummat>> rows;
        // Copies the finished row's account and sums, then zeroes the sums as the printer does, so
        // each expected row holds only its own account's amounts.
        auto take = [&] {
            rows.push_back({sums.RowAccount(), sums.CellSums});
            sums.CellSums.fill(0); // as the printer does
        };
        for (const TSyote& e : c.entries) {
            TTaprec rec;
            rec.Account = e.account;
            rec.YearMonth = e.yearMonth;
            rec.Amount = e.amount;
            // Add returns true when a record of another account arrives; the row it completes is
            // taken at once.
            if (sums.Add(rec))
                take();
        }
        // Every case has entries, so Finish returns true and the last open row is taken after it.
        ASSERT_TRUE(sums.Finish());
        take();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(rows[r].first, c.rows[r].account);
            for (int i = 0; i < TMatriisisummat::MonthColumns; ++i) {
                const auto want = c.rows[r].columns.find(i);
                // Comparing FormatMoney strings checks the sums as printed, to the cent, not as
                // exact Extended values.
                EXPECT_EQ(
                    TApufunktiot::FormatMoney(rows[r].second[size_t(i)]),
                    TApufunktiot::FormatMoney(want == c.rows[r].columns.end() ? 0 : want->second))
                    << "column " << i;
            }
            // The total is read from TotalPosition of the same sums array.
            EXPECT_EQ(TApufunktiot::FormatMoney(rows[r].second[TMatriisisummat::TotalPosition]),
                      TApufunktiot::FormatMoney(c.rows[r].total));
        }
    }
}

TEST(Matriisisummat, ColumnsAreTheFirstThirteenMonthsOfTheYear)
{
    TMatriisisummat sums;
    sums.Prepare(Months18());
    // With eighteen months, 202501 is column 0 and 202601 column 12; 202602, the fourteenth month,
    // and the unknown key 0 both give -1.
    EXPECT_EQ(sums.MonthColumn(202501), 0);
    EXPECT_EQ(sums.MonthColumn(202601), 12);
    EXPECT_EQ(sums.MonthColumn(202602), -1);
    EXPECT_EQ(sums.MonthColumn(0), -1);
    // Prepare replaces the whole mapping: with two months, 202508 is column 1, the old 202501
    // gives -1 and column 2 has key 0.
    sums.Prepare(QStringList{"202507", "202508"});
    EXPECT_EQ(sums.MonthColumn(202508), 1);
    EXPECT_EQ(sums.MonthColumn(202501), -1) << "a shorter year leaves no old key behind";
    EXPECT_EQ(sums.MonthKey(2), 0);
    EXPECT_FALSE(sums.Finish()) << "no entry, no row";
}

// Write puts the matrix books into a temporary folder and must run first; Matrix then opens them
// and calls the form's prepare, build and generate steps in that order.
class Matriisi : public ::testing::Test
{
protected:
    void Write(bool eighteenMonths)
    {
        ASSERT_TRUE(dir.isValid());
        Root = dir.path() + QStringLiteral("/pm3data/");
        ASSERT_TRUE(matriisi::WriteBooks(Root, eighteenMonths));
    }
    TRaporttiSivut Matrix(TfrmMatriisi& form)
    {
        const TLevykirjat books(Root);
        form.PrepareMatrix(books, matriisi::Practitioner, matriisi::Year);
        form.BuildMatrix();
        return form.Generate();
    }
    QTemporaryDir dir;
    QString Root;
};

TEST_F(Matriisi, GoldenTwelveMonthYear)
{
    Write(false);
    TfrmMatriisi form;
    const TRaporttiSivut pages = Matrix(form);
    EXPECT_TRUE(pages.Landscape);
    // Landscape A4, 297 by 210 millimetres.
    EXPECT_EQ(pages.PaperSize, QSizeF(297, 210));
    EXPECT_EQ(form.MonthTitle(11), QStringLiteral("Joulu"));
    // A twelve-month year has no title for column 12.
    EXPECT_EQ(form.MonthTitle(12), QString()) << "no thirteenth month";
    ExpectGolden(QStringLiteral("matriisi.txt"), pages);
}

TEST_F(Matriisi, GoldenEighteenMonthYear)
{
    Write(true);
    TfrmMatriisi form;
    ExpectGolden(QStringLiteral("matriisi_18kk.txt"), Matrix(form));
}

TEST_F(Matriisi, RowsAlternateWhiteAndGreyFromWhite)
{
    Write(false);
    TfrmMatriisi form;
    const TRaporttiSivut pages = Matrix(form);
    // Five accounts have entries in the fixture, 3000, 4000, 6000, 7000 and 9999, so five loop
    // bands print, one per account.
    ASSERT_EQ(form.LoopBandCount(), 5);
    for (int i = 0; i < form.LoopBandCount(); ++i)
        EXPECT_EQ(form.LoopBand(i).Colour, i % 2 ? TfrmMatriisi::LightGrey : QColor(Qt::white))
            << i;
    // Bands 1 and 3 are grey, so the first page holds two fills; the first fill's colour is
    // checked as RGB 230, 230, 230.
    ASSERT_EQ(pages.Pages[0].Fills.size(), 2u);
    EXPECT_EQ(pages.Pages[0].Fills[0].Colour, QColor(230, 230, 230));
}

TEST_F(Matriisi, AnEmptyYearPrintsTheHeaderAndOneEmptyLine)
{
    Write(false);
    // An empty entries file leaves the year with nothing to sum.
    ASSERT_TRUE(WriteTestFile(Root, matriisi::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"),
                              QByteArray()));
    TfrmMatriisi form;
    const TRaporttiSivut pages = Matrix(form);
    ASSERT_EQ(pages.PageCount(), 1);
    // Even then one band row prints, every cell empty, and the page still ends with the Yhteensä
    // text.
    ASSERT_EQ(pages.BandRows.size(), 1u);
    EXPECT_EQ(pages.BandRows[0].join(QString()), QString()) << "an empty line";
    EXPECT_EQ(pages.PageTexts(0).last(), QStringLiteral("Yhteensä"));
}

TEST_F(Matriisi, AnUnreadableYearRecordLeavesPeriodAndMonthTitlesEmpty)
{
    Write(false);
    // Without the fiscal-year record there is no period and no month title.
    ASSERT_TRUE(
        QFile::remove(Root + matriisi::Practitioner + QStringLiteral("/2025/tilikausi.pm3")));
    TfrmMatriisi form;
    const TRaporttiSivut pages = Matrix(form);
    EXPECT_EQ(form.PeriodText(), QString());
    for (int i = 0; i < TMatriisisummat::MonthColumns; ++i)
        EXPECT_EQ(form.MonthTitle(i), QString()) << i;
    // The amounts still count in the totals.
    ASSERT_EQ(pages.BandRows.size(), 5u);
    // Account 3000: 1200,00 + 300,50 + 800,00 = 2300,50 in the last cell.
    EXPECT_EQ(pages.BandRows[0].last(), QStringLiteral("2300,50"));
}

TEST_F(Matriisi, ACollectionFailureAbandonsTheRun)
{
    Write(false);
    // The account field 30x0 is not an integer, so BuildMatrix throws and the error's text is
    // checked exactly.
    ASSERT_TRUE(WriteTestFile(
        Root, matriisi::Practitioner + QStringLiteral("/2025/tapahtuma.pm3"),
        TestFileLines(pkirja::Entry("0000101", "30x0", "20250115", "1,00", QStringLiteral("x")))));
    const TLevykirjat books(Root);
    TfrmMatriisi form;
    form.PrepareMatrix(books, matriisi::Practitioner, matriisi::Year);
    try {
        form.BuildMatrix();
        FAIL() << "no error";
    } catch (const EPelmaroError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("'30x0' is not a valid integer value"));
    }
}

// Amounts of eight digits and more in neighbouring months ran together in print
// ("12345678,9123456789,12"). Each stays inside its column with at least a space's room
// before the next one, in a smaller size for such a run only.
TEST_F(Matriisi, LargeAmountsStayApartInTheirColumns)
{
    // A null amount keeps the fixture's entries; any other amount rewrites the books so account
    // 3000 has that amount in each of the twelve months, and smaller tells whether the amount font
    // must drop below 8.
    const struct {
        const char* name;
        const char* amount; // every month of account 3000
        bool smaller;
    } cases[] = {
        {"the fixture's amounts", nullptr, false},
        {"hundreds of thousands", "987654,32", false},
        {"ten millions", "12345678,91", true},
        {"a billion", "1234567890,12", true},
        {"beyond any year", "123456789012345,67", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(false);
        if (c.amount) {
            QStringList entries, keys;
            // Keys 0000101 to 0000112, each dated the tenth of its month, one entry per month.
            for (int month = 1; month <= 12; ++month) {
                const QByteArray key =
                    QByteArray("00001") + QByteArray::number(month).rightJustified(2, '0');
                const QByteArray date =
                    "2025" + QByteArray::number(month).rightJustified(2, '0') + "10";
                entries += pkirja::Entry(key.constData(), "3000", date.constData(), c.amount,
                                         QStringLiteral("Iso"));
                keys << QString::fromLatin1(key);
            }
            const QString year = matriisi::Practitioner + QStringLiteral("/2025/");
            // Both files are replaced, so 3000 is the only account with entries.
            ASSERT_TRUE(WriteTestFile(Root, year + QStringLiteral("tapahtuma.pm3"),
                                      TestFileLines(entries)));
            // One voucher, 00001, listing the twelve keys, each ended by a semicolon.
            QStringList voucher{QStringLiteral("[00001]"), QStringLiteral("tapahtumat=") +
                                                               keys.join(QLatin1Char(';')) +
                                                               QLatin1Char(';')};
            ASSERT_TRUE(
                WriteTestFile(Root, year + QStringLiteral("tosite.pm3"), TestFileLines(voucher)));
        }
        TfrmMatriisi form;
        const TRaporttiSivut pages = Matrix(form);
        // Among these cases, only amounts of eight or more digits before the comma print below
        // size 8.
        EXPECT_EQ(form.AmountFontSize() < 8, c.smaller) << form.AmountFontSize();
        TTekstimitta mitta(form.FontFamily);
        for (const TRaporttiSivu& page : pages.Pages) {
            // Amounts are right-aligned texts below the header; per line, left to right.
            std::map<qreal, std::vector<TSivuTeksti>> lines;
            for (const TSivuTeksti& t : page.Texts)
                if (t.Alignment == TTasaus::Right && t.Rect.top() > 34 && !t.Text.endsWith(u' '))
                    lines[t.Rect.top()].push_back(t);
            for (auto& [top, texts] : lines) {
                // Sorting by anchor puts each line's amounts left to right.
                std::sort(texts.begin(), texts.end(),
                          [](const auto& a, const auto& b) { return a.Anchor < b.Anchor; });
                for (size_t i = 1; i < texts.size(); ++i) {
                    const qreal space =
                        mitta.Width(QStringLiteral(" "), texts[i].PointSize, texts[i].Bold, false);
                    // The gap from the previous amount's right edge must hold at least one space
                    // measured in the same size and weight, less 0.001 for rounding.
                    EXPECT_GE(texts[i].Rect.left() - texts[i - 1].Rect.right(), space - 0.001)
                        << texts[i - 1].Text.toStdString() << " | " << texts[i].Text.toStdString();
                }
                // The first amount stays clear of the account name's column.
                EXPECT_GE(texts.front().Rect.left(), 10 + 54 - 0.001)
                    << texts.front().Text.toStdString();
            }
        }
    }
}

TEST_F(Matriisi, ExportWritesTheMatrixAsCsvAndRefusesMonths)
{
    Write(false);
    const QString csv = dir.filePath(QStringLiteral("matriisi.csv"));
    QString out, err;
    // Builds the command line for the 2025 matrix of the fixture's practitioner, written to the
    // CSV file, appends extra and returns Run's exit code, with Run's output and error text
    // written to out and err.
    auto run = [&](QStringList extra) {
        QStringList args = {QStringLiteral("pelmaro3"),
                            QStringLiteral("--raportti"),
                            QStringLiteral("matriisi"),
                            QStringLiteral("--ammatinharjoittaja"),
                            matriisi::Practitioner,
                            QStringLiteral("--tilikausi"),
                            QStringLiteral("2025"),
                            QStringLiteral("--csv"),
                            csv};
        args += extra;
        QTextStream o(&out), e(&err);
        return TRaporttivienti::Run(args, dir.path(), o, e);
    };
    // Exit code 0 means success; otherwise the error text is shown.
    ASSERT_EQ(run({QStringLiteral("--data"), Root}), 0) << err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's lines end in CR LF.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // The page header's texts once, then one title line: the account, its name, each month
    // of the year with its year, the total; every row has a cell under each title.
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("TILIMATRIISI")); // after the byte order mark
    EXPECT_EQ(lines[1], QStringLiteral("Toiminimi Ääkkönen"));
    EXPECT_EQ(lines[2], QStringLiteral("Tilikausi 1.1.2025 - 31.12.2025"));
    EXPECT_EQ(lines[3].toStdString(),
              QStringLiteral("Tili;Nimi;Tammi 2025;Helmi 2025;Maalis 2025;Huhti 2025;Touko 2025;"
                             "Kesä 2025;Heinä 2025;Elo 2025;Syys 2025;Loka 2025;Marras 2025;"
                             "Joulu 2025;Yhteensä")
                  .toStdString());
    EXPECT_EQ(lines[4].toStdString(),
              QStringLiteral("3000;Myynti;1500,50;;800,00;;;;;;;;;;2300,50").toStdString());
    EXPECT_EQ(
        lines[8].toStdString(),
        QStringLiteral("9999;TILIKARTASTA PUUTTUVA TILI!;5,00;;;;;;;;;;;;5,00").toStdString());
    // Rows 4 to 8 have the title line's 14 semicolons, 15 cells, so every cell stands under its
    // title, empty months included.
    for (int i = 4; i <= 8; ++i)
        EXPECT_EQ(lines[i].count(QLatin1Char(';')), lines[3].count(QLatin1Char(';'))) << i;

    err.clear();
    // Asking for a month range is refused with exit code 2 and an error saying the matrix covers
    // the whole year.
    EXPECT_EQ(run({QStringLiteral("--data"), Root, QStringLiteral("--kuukaudet"),
                   QStringLiteral("202501")}),
              2);
    EXPECT_TRUE(err.startsWith(QStringLiteral("Tilimatriisi tulostuu aina koko tilikaudelta.")));
}

} // namespace
