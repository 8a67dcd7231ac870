// The VAT statement as a report: its page model is a golden file, and the export command
// writes it for a month of the year without touching the books.
#include "golden.h"
#include "reports/alv_fixture.h"

#include "core/levykirjat.h"
#include "reports/formalv.h"
#include "reports/raporttivienti.h"

#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

TEST(AlvRaportti, FebruaryStatementIsTheGoldenFile)
{
    TAlvFixture books;
    books.WriteMainYear();
    // The same figures the calculation tests check, from the fixture's main year.
    TAlvlaskenta vat(TAlvFixture::Practitioner, TAlvFixture::Year);
    vat.CollectVatFigures(TLevykirjat(books.Root));
    TfrmAlv form;
    // Month index 1 prints February.
    form.PrepareVatPrint(vat, 1);
    ExpectGolden(QStringLiteral("alv_kk.txt"), form.Generate());
}

TEST(AlvRaportti, ExportWritesTheMonthAndStoresNothing)
{
    TAlvFixture books;
    books.WriteMainYear();
    const QString record = books.YearPath(TAlvFixture::Year) + "tilikausi.pm3";
    const QByteArray before = books.Read(record);
    // An empty month leaves --kuukausi out of the command. err is taken by reference so each check
    // reads that run's messages.
    const auto run = [&](const QString& month, const QString& option, const QString& file,
                         QString& err) {
        QStringList args{"pelmaro3",
                         "--raportti",
                         "alv",
                         "--ammatinharjoittaja",
                         books.Practitioner,
                         "--tilikausi",
                         "2025",
                         option,
                         file};
        if (!month.isEmpty())
            args << "--kuukausi" << month;
        QString out;
        QTextStream o(&out), e(&err);
        return TRaporttivienti::Run(args, books.Folder, o, e);
    };
    const QString csv = books.Folder + "alv.csv";
    QString err;
    ASSERT_EQ(run("202512", "--csv", csv, err), 0) << err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // December's statement has 33,75 payable, and the CSV also carries the grid, whose February
    // row matches the one in the calculation tests.
    EXPECT_TRUE(text.contains("Maksettava vero (+);33,75")) << text.toStdString();
    EXPECT_TRUE(text.contains("2/2025;800,00;100,00;-500,00;200,00;200,00;;4/2025"));
    // December is the year's last month, yet the export leaves the fiscal year's record byte for
    // byte unchanged.
    EXPECT_EQ(books.Read(record), before) << "the last month is not stored by the export";

    const QString pdf = books.Folder + "alv.pdf";
    ASSERT_EQ(run("202502", "--pdf", pdf, err), 0) << err.toStdString();
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");

    const struct {
        const char* month;
        const char* message;
    } wrong[] = {{"", "--kuukausi vvvvkk"},
                 {"202601", "Kuukausi 202601 ei kuulu tilikauteen."},
                 {"2025-2", "Kuukausi 2025-2 ei kuulu tilikauteen."}};
    for (const auto& w : wrong) {
        err.clear();
        EXPECT_EQ(run(QLatin1String(w.month), "--csv", csv, err), 2) << w.month;
        EXPECT_TRUE(err.contains(QString::fromUtf8(w.message))) << err.toStdString();
    }
}

} // namespace
