// The PDF file of a report holds the texts of its page model, page by page.
#include "core/pm3error.h"
#include "core/taysilevy.h"
#include "reports/raportticsv.h"
#include "koeraportti.h"
#include "qtprint.h"
#include "reports/raporttipiirto.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QStringList SortedWords(const QStringList& texts)
{
    QStringList words;
    for (const QString& t : texts)
        words += t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// Pages of the file as pdftotext reads them back.
QStringList PdfPages(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext did not run";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar(u'\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST(RaporttiPdf, FileHoldsTheSameTextsOnTheSamePages)
{
    TKoeraportti report;
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Tammikuu/2025")});
    for (int n = 1; n <= 70; ++n)
        report.AddLine(
            QStringLiteral("%1.1.2025").arg(n % 28 + 1), QString::number(n),
            QStringLiteral("Työmatka Äänekoski–Öja %1 ja paljon muuta selitettävää").arg(n),
            QStringLiteral("%1,50").arg(n * 10));
    const TRaporttiSivut pages = report.Generate();
    ASSERT_EQ(pages.PageCount(), 2);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("raportti.pdf"));
    TRaporttiPiirto::WritePdf(pages, path);

    const QStringList pdf = PdfPages(path);
    ASSERT_EQ(pdf.size(), pages.PageCount());
    for (int i = 0; i < pages.PageCount(); ++i) {
        SCOPED_TRACE(i + 1);
        const QStringList expected = SortedWords(pages.PageTexts(i));
        const QStringList actual =
            SortedWords(pdf[i].split(QRegularExpression(QStringLiteral("\\s+"))));
        EXPECT_EQ(actual, expected);
    }
    // The cut descriptions are in the file only as far as they show.
    EXPECT_FALSE(pdf[0].contains(QStringLiteral("selitettävää")));
}

TEST(RaporttiPdf, RewritingReplacesTheFileAndAFolderThatIsMissingFailsWithTheWriteError)
{
    QTemporaryDir dir;
    TKoeraportti report;
    report.AddLine(QStringLiteral("1.1.2025"), QStringLiteral("1"), QStringLiteral("Ensimmäinen"),
                   QStringLiteral("1,00"));
    const QString path = dir.filePath(QStringLiteral("raportti.pdf"));
    TRaporttiPiirto::WritePdf(report.Generate(), path);
    report.Rows[0].Description = QStringLiteral("Toinen");
    TRaporttiPiirto::WritePdf(report.Generate(), path);
    const QStringList pdf = PdfPages(path);
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_TRUE(pdf[0].contains(QStringLiteral("Toinen")));
    EXPECT_FALSE(pdf[0].contains(QStringLiteral("Ensimmäinen")));

    const QString missing = dir.filePath(QStringLiteral("ei/ole/raportti.pdf"));
    try {
        TRaporttiPiirto::WritePdf(report.Generate(), missing);
        FAIL() << "no error";
    } catch (const EPelmaroError& e) {
        EXPECT_EQ(e.Text(), QStringLiteral("Unable to write to ") + missing);
    }
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace

// A disk that fills up half-way keeps the earlier file and says so, for both file kinds.
TEST(RaporttiPdf, AFullDiskKeepsTheEarlierFile)
{
    TKoeraportti report;
    for (int n = 1; n <= 200; ++n)
        report.AddLine(QStringLiteral("1.1.2025"), QString::number(n),
                       QStringLiteral("Rivi %1 jossa on tekstiä").arg(n), QStringLiteral("1,00"));
    const TRaporttiSivut pages = report.Generate();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        void (*write)(const TRaporttiSivut&, const QString&);
    } kinds[] = {{"raportti.pdf", TRaporttiPiirto::WritePdf},
                 {"raportti.csv", TRaporttiCsv::Write}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath(QString::fromLatin1(kind.name));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("vanha");
        }
        QString message;
        {
            const TFullDiskGuard disk(2000);
            try {
                kind.write(pages, path);
            } catch (const EPelmaroError& e) {
                message = e.Text();
            }
        }
        EXPECT_EQ(message, QStringLiteral("Unable to write to %1").arg(path));
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("vanha"));
    }
}
