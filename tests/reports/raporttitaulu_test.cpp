// The table of reports drives the reports page, the export command and the progress bars:
// each row's report from the page's button and from its export code is what the row's
// builder lays out, --help lists the table's codes, and every channel a row reports on
// reaches the bar the row names.
#include "../widgets/fakewindow.h"
#include "core/avoimetkirjat.h"
#include "core/levykirjat.h"
#include "core/nayttoasetukset.h"
#include "pkirjakirjat.h"
#include "reports/okdlg.h"
#include "reports/raportti.h"
#include "reports/raporttiapu.h"
#include "reports/raportticsv.h"
#include "reports/raporttisivu.h"
#include "reports/raporttitaulu.h"
#include "reports/raporttivienti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Pages from Preview and Print are kept alike and in order, since these tests compare content and
// not the way a report was shown.
struct TShownPages : TRaportinNayttaja {
    std::vector<TRaporttiSivut> shown;
    void Preview(const TRaporttiSivut& pages) override { shown.push_back(pages); }
    void Print(const TRaporttiSivut& pages) override { shown.push_back(pages); }
};

// What each export code needs beyond the practitioner and the year, on the fixture books.
QStringList ExtraOptions(const QString& code)
{
    // Any code not listed here gets no options. For example "alv" gets --kuukausi 202503, one
    // month of the fixture year.
    if (code == u"ryhmaraportti")
        return {QStringLiteral("--ryhma"), QStringLiteral("5")};
    if (code == u"tilinviennit")
        return {QStringLiteral("--tili"), QStringLiteral("4000")};
    if (code == u"alv")
        return {QStringLiteral("--kuukausi"), QStringLiteral("202503")};
    return {};
}

class Raporttitaulu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pkirja::WriteBooks(Root()));
        books = std::make_unique<TAvoimetKirjat>(Root());
        books->LoadChart();
        books->OpenFiscalYear(pkirja::Practitioner, pkirja::Year);
        page = std::make_unique<TRaporttisivu>(*books, settings, window);
        // A no-op dialog, so a run that stops cannot block on a modal window.
        page->RunDialog = [](TfrmOkDlg&) {};
        TRaporttiapu::SetNayttaja(&output);
        page->show();
    }
    void TearDown() override { TRaporttiapu::SetNayttaja(nullptr); }
    QString Root() const { return dir.path() + QStringLiteral("/pm3data/"); }

    // The row's report as its builder lays it out from the disk, with the command's options.
    TRaporttiSivut Built(const TRaporttirivi& row)
    {
        // The request reads from a TLevykirjat on the same root, so the report is built from what
        // is on disk, not from the page's open books. Only the opened year's record is borrowed,
        // and it is dereferenced, so a year must be open.
        const auto year = books->OpenYear();
        const TLevykirjat disk(Root());
        TRaporttipyynto request;
        request.books = &disk;
        request.practitioner = pkirja::Practitioner;
        request.practitioners = {pkirja::Practitioner};
        request.year = pkirja::Year;
        request.record = &*year;
        const QStringList extra = ExtraOptions(QLatin1String(row.ExportCode));
        // Options go in as option-to-value pairs: {"--ryhma", "5"} gives one entry, --ryhma → 5.
        // With an odd count the last item is dropped, because i + 1 must be inside the list.
        for (qsizetype i = 0; i + 1 < extra.size(); i += 2)
            request.options.insert(extra[i], extra[i + 1]);
        return row.Build(request)->Generate();
    }
    // The row's report from the page's button, the whole period where months are asked.
    TRaporttiSivut FromThePage(const TRaporttirivi& row)
    {
        // The menu code is chosen as a user would. Title and button tag are checked on the way,
        // month rows run for the whole period, and group rows on group 5.
        page->MenuItemClicked(row.Code);
        page->MenuItemChosen(row.Code);
        EXPECT_EQ(page->lblRaporttiotsikko->text(), QString::fromUtf8(row.Title));
        EXPECT_EQ(page->cmdPrinttaa->property("tag").toInt(), row.Code);
        if (row.Choices == TRaportinValinnat::Months) {
            page->cbxKokoTilikausi->setChecked(true);
            page->cbxKokoTilikausiClick();
        }
        if (row.Choices == TRaportinValinnat::Group) {
            page->SetGroupChoices({5}, {QStringLiteral("Kulut")});
            page->cobRapTiliryhma->setCurrentIndex(0);
            page->cmdPrinttaa->setEnabled(true);
        }
        output.shown.clear();
        QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
        EXPECT_EQ(output.shown.size(), 1u);
        // When nothing was shown, this returns an empty TRaporttiSivut instead of calling front()
        // on an empty vector; the comparison in the caller then fails.
        return output.shown.empty() ? TRaporttiSivut() : output.shown.front();
    }
    // The CSV the export command writes for the row's code; empty when it failed.
    QByteArray Exported(const TRaporttirivi& row)
    {
        // The file is named after the export code inside the temporary folder. The arguments begin
        // with the program name, as on a real command line, and a non-zero exit fails with the
        // error text.
        const QString file = dir.filePath(QLatin1String(row.ExportCode) + ".csv");
        QStringList args{QStringLiteral("pelmaro3"),
                         QStringLiteral("--raportti"),
                         QLatin1String(row.ExportCode),
                         QStringLiteral("--ammatinharjoittaja"),
                         pkirja::Practitioner,
                         QStringLiteral("--tilikausi"),
                         QStringLiteral("2025"),
                         QStringLiteral("--csv"),
                         file};
        args += ExtraOptions(QLatin1String(row.ExportCode));
        QString out, err;
        QTextStream o(&out), e(&err);
        EXPECT_EQ(TRaporttivienti::Run(args, dir.path(), o, e), 0) << err.toStdString();
        QFile written(file);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    TNayttoasetukset settings;
    TFakeWindow window;
    std::unique_ptr<TAvoimetKirjat> books;
    std::unique_ptr<TRaporttisivu> page;
    TShownPages output;
};

// For every row: its built report has pages, and the export command's CSV is byte-for-byte
// TRaporttiCsv::Text of it. Rows with a menu code on the report page must also give the same pages
// from the page's button. Dump is compared first for a readable diff, then operator== for the full
// check.
TEST_F(Raporttitaulu, ThePageAndTheExportCommandRunEachRowsBuilder)
{
    for (const TRaporttirivi& row : TRaporttitaulu::Rows()) {
        SCOPED_TRACE(row.ExportCode);
        // Checked before QLatin1String is built from it in Built and Exported.
        ASSERT_NE(row.ExportCode, nullptr);
        const TRaporttiSivut built = Built(row);
        EXPECT_GT(built.PageCount(), 0);
        EXPECT_EQ(Exported(row), TRaporttiCsv::Text(built));
        if (row.Code > 0 && row.Page == TRaporttitaulu::ReportPage) {
            const TRaporttiSivut shown = FromThePage(row);
            EXPECT_EQ(shown.Dump(), built.Dump());
            EXPECT_TRUE(shown == built);
        }
    }
}

// The ledger of every month is the page's ledger with every month checked.
TEST_F(Raporttitaulu, TheLedgerByMonthIsThePagesLedgerOfEveryMonth)
{
    // paakirja-kk has code 0, so it is reached only by export code. On the page it is the ledger,
    // 102, with the whole period off and all twelve boxes checked; cbxKKClick applies the checks
    // that setChecked made silently.
    const TRaporttirivi* row = TRaporttitaulu::ByExportCode(QStringLiteral("paakirja-kk"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Code, 0) << "no menu item of its own";
    page->MenuItemChosen(102);
    page->cbxKokoTilikausi->setChecked(false);
    for (int month = 0; month < 12; ++month)
        page->cbxKK[month]->setChecked(true);
    page->cbxKKClick();
    output.shown.clear();
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    ASSERT_EQ(output.shown.size(), 1u);
    const TRaporttiSivut built = Built(*row);
    EXPECT_EQ(output.shown.front().Dump(), built.Dump());
    EXPECT_TRUE(output.shown.front() == built);
}

// Export codes must be unique, and ByExportCode must return the row itself, compared by address. A
// row has an ItemName exactly when its code is above 0, and those codes must be unique, found by
// ByCode, captioned, and titled on the page as in the table.
TEST(RaporttitauluRivit, CodesAreUniqueAndEveryPageItemHasItsTitle)
{
    QSet<int> codes;
    QSet<QString> exportCodes;
    for (const TRaporttirivi& row : TRaporttitaulu::Rows()) {
        SCOPED_TRACE(row.ExportCode);
        EXPECT_FALSE(exportCodes.contains(QLatin1String(row.ExportCode)));
        exportCodes.insert(QLatin1String(row.ExportCode));
        EXPECT_EQ(TRaporttitaulu::ByExportCode(QLatin1String(row.ExportCode)), &row);
        EXPECT_EQ(row.ItemName != nullptr, row.Code > 0) << "a menu item is a numbered one";
        if (row.Code <= 0)
            continue;
        EXPECT_FALSE(codes.contains(row.Code));
        codes.insert(row.Code);
        EXPECT_EQ(TRaporttitaulu::ByCode(row.Code), &row);
        EXPECT_NE(row.Caption, nullptr);
        if (row.Page == TRaporttitaulu::ReportPage)
            EXPECT_EQ(TRaporttisivu::ReportTitle(row.Code), QString::fromUtf8(row.Title));
    }
    // Code 0 belongs to rows without a menu item, so it must find none of them.
    EXPECT_EQ(TRaporttitaulu::ByCode(0), nullptr);
    EXPECT_EQ(TRaporttitaulu::ByExportCode(QStringLiteral("tuntematon")), nullptr);
}

TEST(RaporttitauluRivit, HelpListsTheTablesExportCodesInItsOrder)
{
    QStringList listed;
    bool inList = false;
    // The listing starts after the line "Raporttien koodit:". Each following line indented by two
    // spaces is one code, and the first other line ends it. The codes must match the table's
    // export codes in order and in number.
    for (const QString& line : TRaporttivienti::HelpText().split(QLatin1Char('\n'))) {
        if (line == u"Raporttien koodit:")
            inList = true;
        else if (inList && line.startsWith(QStringLiteral("  ")))
            listed.append(line.trimmed());
        else if (inList)
            break;
    }
    QStringList table;
    for (const TRaporttirivi& row : TRaporttitaulu::Rows())
        table.append(QLatin1String(row.ExportCode));
    EXPECT_EQ(listed, table);
}

// A channel a report runs on reaches the bar its row names, whichever rows share it.
TEST(RaporttitauluRivit, EveryRowsChannelsMapToItsBars)
{
    // Each channel a row lists must resolve through TRaportinEdistyminen::Channel to the same bar
    // name, StepsOnly and AppendsText. Two rows that share a channel number must therefore agree
    // on all three. EXPECT_STREQ compares the names by content, not by pointer.
    for (const TRaporttirivi& row : TRaporttitaulu::Rows())
        for (const TProgressChannel& channel : row.Progress) {
            SCOPED_TRACE(std::string(row.ExportCode) + " " + std::to_string(channel.Channel));
            const TProgressChannel* mapped = TRaportinEdistyminen::Channel(channel.Channel);
            ASSERT_NE(mapped, nullptr);
            EXPECT_STREQ(mapped->BarName, channel.BarName);
            EXPECT_EQ(mapped->StepsOnly, channel.StepsOnly);
            EXPECT_EQ(mapped->AppendsText, channel.AppendsText);
        }
}

} // namespace
