// The PDF file of a report holds the texts of its page model, page by page.
#include "core/pm3error.h"
#include "core/taysilevy.h"
#include "koeraportti.h"
#include "qtprint.h"
#include "reports/pdfkirjoitin.h"
#include "reports/raportticsv.h"
#include "reports/raporttipiirto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Splits each text at spaces, drops empty pieces and sorts the result, so two pages compare equal
// whatever their word order or line breaks. Example: {"Sivu 1", "Rivi 2"} gives {"1", "2", "Rivi",
// "Sivu"}.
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
    // The final "-" sends the text to standard output. pdftotext separates pages with a form feed,
    // and the split below relies on that.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // EXPECT rather than ASSERT, so a failed run still returns whatever output it produced and the
    // caller's page count check reports the mismatch.
    EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext did not run";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QChar(u'\f'));
    // The output ends with a form feed, which leaves an empty last piece. Dropping it makes the
    // list as long as the PDF has pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST(RaporttiPdf, FileHoldsTheSameTextsOnTheSamePages)
{
    TKoeraportti report;
    report.Add({TKoeRivi::Break, {}, {}, {}, {}, QStringLiteral("Tammikuu/2025")});
    // n % 28 + 1 keeps the day between 1 and 28. The long description is wider than its column, so
    // the layout cuts it.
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
        // The extracted page is split at any whitespace, since pdftotext may break lines where the
        // page model has spaces. The result is then split again at spaces by SortedWords.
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
    // Changes the row in the report and lays it out again, so the second file can be told apart
    // from the first.
    report.Rows[0].Description = QStringLiteral("Toinen");
    TRaporttiPiirto::WritePdf(report.Generate(), path);
    const QStringList pdf = PdfPages(path);
    ASSERT_EQ(pdf.size(), 1);
    EXPECT_TRUE(pdf[0].contains(QStringLiteral("Toinen")));
    EXPECT_FALSE(pdf[0].contains(QStringLiteral("Ensimmäinen")));

    // The folders "ei/ole" do not exist inside the temporary folder, so opening the file must
    // fail.
    const QString missing = dir.filePath(QStringLiteral("ei/ole/raportti.pdf"));
    try {
        TRaporttiPiirto::WritePdf(report.Generate(), missing);
        FAIL() << "no error";
    } catch (const EPelmaroError& e) {
        // The error text carries the full path that was given.
        EXPECT_EQ(e.Text(), QStringLiteral("Unable to write to ") + missing);
    }
    // A failed write leaves no partial file behind.
    EXPECT_FALSE(QFile::exists(missing));
}

// Pages with every kind of mark the layout makes: aligned texts in three sizes and the
// bold and italic faces, coloured texts and fills, rules of two widths, a text clipped to a
// box lower than its font, the characters a PDF string must escape, and the code page's
// characters past ASCII.
TRaporttiSivut KaikkiMerkit(bool landscape)
{
    TRaporttiSivut pages;
    pages.Title = QStringLiteral("Koe (ä) \\ €");
    pages.Landscape = landscape;
    pages.PaperSize = landscape ? QSizeF(297, 210) : QSizeF(210, 297);
    TRaporttiSivu page;
    page.Number = 1;
    page.Fills.push_back({QRectF(10, 40, 120, 6), QColor(220, 220, 220)});
    page.Fills.push_back({QRectF(150, 60, 30, 8), QColor(200, 40, 40)});
    page.Rules.push_back({QLineF(10, 30, 190, 30), 0.25, Qt::black});
    page.Rules.push_back({QLineF(10, 100, 100, 130), 1.0, QColor(0, 0, 160)});
    auto text = [&](qreal x, qreal y, qreal w, const QString& t, qreal size, TTasaus align,
                    bool bold = false, bool italic = false, QColor colour = Qt::black) {
        TSivuTeksti item;
        // The box is as tall in millimetres as half the point size, which is enough for a text
        // that is not meant to be clipped.
        item.Rect = QRectF(x, y, w, size * 0.5);
        item.Text = t;
        item.Family = QStringLiteral("Arial");
        item.PointSize = size;
        item.Bold = bold;
        item.Italic = italic;
        item.Alignment = align;
        item.Colour = colour;
        page.Texts.push_back(item);
    };
    text(10, 10, 100, QStringLiteral("PÄIVÄKIRJA"), 16, TTasaus::Left, true);
    text(10, 41, 120, QStringLiteral("Työmatka (Äänekoski) \\ Öja – 5 € … å"), 10, TTasaus::Left);
    text(10, 50, 60, QStringLiteral("1 234,56"), 10, TTasaus::Right);
    // The trailing spaces test how a right-aligned text with padding is placed.
    text(10, 56, 60, QStringLiteral("oikealle  "), 10, TTasaus::Right, false, true);
    text(10, 62, 60, QStringLiteral("Keskellä"), 8, TTasaus::Center, true, true);
    text(150, 61, 30, QStringLiteral("Punainen"), 10, TTasaus::Left, false, false,
         QColor(200, 0, 0));
    text(150, 70, 30, QStringLiteral("Valkoinen pohja"), 8, TTasaus::Left, false, false, Qt::white);
    TSivuTeksti clipped;
    // A 2 mm box for a 12 pt font, marked to clip, so only part of the glyphs may show.
    clipped.Rect = QRectF(10, 80, 80, 2);
    clipped.Text = QStringLiteral("Leikattu teksti jää puoliksi");
    clipped.Family = QStringLiteral("Arial");
    clipped.PointSize = 12;
    clipped.Clip = true;
    page.Texts.push_back(clipped);
    text(10, 86, 80, QStringLiteral("Leikkauksen jälkeen"), 12, TTasaus::Left);
    pages.Pages.push_back(page);
    // The second page has no marks at all, so both writers must still emit an empty page.
    TRaporttiSivu second;
    second.Number = 2;
    pages.Pages.push_back(second);
    return pages;
}

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString() << " did not run";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page as a viewer shows it, in grey at 100 dots per inch.
QImage Rendered(const QString& pdf, int page)
{
    // With -singlefile and -gray, pdftoppm writes exactly one file, named prefix + ".pgm", which
    // is read back below.
    const QString prefix = pdf + QStringLiteral(".sivu");
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
             QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm")).convertToFormat(QImage::Format_Grayscale8);
}

// Pixels that one picture shows dark and the other light: a glyph, rule or fill that moved
// or went missing, not the softer edges of glyphs placed a fraction of a dot apart.
int DifferingPixels(const QImage& a, const QImage& b)
{
    // -1 for pictures of different sizes makes the caller's comparison with 0 fail.
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x])) > 128)
                ++count;
    return count;
}

// Every object the cross-reference table lists starts where the table says.
void ExpectCrossReferencesHold(const QByteArray& file)
{
    const qsizetype start = file.lastIndexOf("startxref\n");
    ASSERT_GT(start, 0);
    // The 10 skipped bytes are "startxref\n". The next line holds the byte offset of the
    // cross-reference table.
    const qsizetype table = file.mid(start + 10).split('\n').first().toLongLong();
    ASSERT_TRUE(file.mid(table).startsWith("xref\n0 "));
    const QList<QByteArray> lines = file.mid(table).split('\n');
    // The table's second line is "0 <count>", and its last word is the number of entries, object 0
    // included.
    const int count = lines[1].split(' ').last().toInt();
    ASSERT_GT(count, 4);
    for (int n = 1; n < count; ++n) {
        const qsizetype offset = lines[2 + n].left(10).toLongLong();
        EXPECT_TRUE(file.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\n"))
            << "object " << n << " at " << offset;
    }
}

TEST(RaporttiPdf, OwnWriterDrawsWhatQtsWriterDraws)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "vaaka" : "pysty");
        const TRaporttiSivut pages = KaikkiMerkit(landscape);
        // The test marks use only characters the own writer accepts, so the comparison below
        // really exercises it.
        ASSERT_TRUE(TPdfKirjoitin(pages).CanWrite());
        const QString own = dir.filePath(QStringLiteral("oma%1.pdf").arg(landscape));
        const QString qt = dir.filePath(QStringLiteral("qt%1.pdf").arg(landscape));
        TRaporttiPiirto::WritePdf(pages, own);
        QFile qtFile(qt);
        ASSERT_TRUE(qtFile.open(QIODevice::WriteOnly));
        // WriteQtPdf writes the same pages through Qt's writer and serves as the reference.
        ASSERT_TRUE(TRaporttiPiirto::WriteQtPdf(pages, qtFile));
        qtFile.close();

        QFile ownFile(own);
        ASSERT_TRUE(ownFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = ownFile.readAll();
        ASSERT_TRUE(bytes.startsWith("%PDF-1.4"));
        // The check holds only if WritePdf chose the own writer for these pages rather than Qt's.
        EXPECT_FALSE(bytes.contains("Qt ")) << "written by Qt's writer";
        ExpectCrossReferencesHold(bytes);

        // Both files must give pdftotext the same texts on the same pages, escaped characters and
        // those past ASCII included.
        EXPECT_EQ(PdfPages(own), PdfPages(qt));
        EXPECT_TRUE(PdfPages(own).value(0).contains(
            QStringLiteral("Työmatka (Äänekoski) \\ Öja – 5 € … å")));
        for (int page = 1; page <= 2; ++page) {
            SCOPED_TRACE(page);
            const QImage a = Rendered(own, page);
            const QImage b = Rendered(qt, page);
            ASSERT_FALSE(a.isNull());
            // Zero dark/light swaps on both pages means every glyph, rule, fill and clip lands in
            // the same place as in Qt's file.
            EXPECT_EQ(DifferingPixels(a, b), 0);
        }
        // Both faces travel in the file, cut to what the pages use.
        const QStringList fonts = RunTool(QStringLiteral("pdffonts"), {own})
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                      .mid(2);
        // Four fonts: the pages use a plain face, a bold one, an italic one and one both bold and
        // italic.
        EXPECT_EQ(fonts.size(), 4) << fonts.join(QLatin1Char('\n')).toStdString();
        for (const QString& font : fonts)
            EXPECT_TRUE(font.contains(QRegularExpression(
                QStringLiteral("^[A-Z]{6}\\+\\S+\\s+TrueType\\s+WinAnsi\\s+yes\\s+yes"))))
                << font.toStdString();
        // The title, with its parenthesis, backslash and euro sign, must reach the document
        // information that pdfinfo reads.
        EXPECT_EQ(
            RunTool(QStringLiteral("pdfinfo"), {own}).contains(QStringLiteral("Koe (ä) \\ €")),
            true);
    }
}

TEST(RaporttiPdf, TextsOutsideTheCodePageAreLeftToQtsWriter)
{
    TRaporttiSivut pages = KaikkiMerkit(false);
    // Characters outside the code page make the own writer refuse the pages.
    pages.Pages[0].Texts[1].Text = QStringLiteral("Łódź Ωmega");
    EXPECT_FALSE(TPdfKirjoitin(pages).CanWrite());
    // A tab is also refused.
    pages.Pages[0].Texts[1].Text = QStringLiteral("rivi\tsarkain");
    EXPECT_FALSE(TPdfKirjoitin(pages).CanWrite());
    // Puts back the text outside the code page: WritePdf must still produce a file that holds it.
    pages.Pages[0].Texts[1].Text = QStringLiteral("Łódź Ωmega");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raportti.pdf"));
    TRaporttiPiirto::WritePdf(pages, path);
    EXPECT_TRUE(PdfPages(path).value(0).contains(QStringLiteral("Łódź Ωmega")));

    // Pages without texts still make a file of one page.
    QBuffer empty;
    empty.open(QIODevice::WriteOnly);
    TRaporttiSivut none;
    none.PaperSize = QSizeF(210, 297);
    // The pages have no page at all, only a paper size.
    TPdfKirjoitin writer(none);
    ASSERT_TRUE(writer.CanWrite());
    ASSERT_TRUE(writer.Write(empty));
    // Even with no pages the file declares one page, and its cross-reference table must still
    // hold.
    EXPECT_TRUE(empty.data().contains("/Count 1 "));
    ExpectCrossReferencesHold(empty.data());
}

} // namespace

// A disk that fills up half-way keeps the earlier file and says so, for both file kinds.
TEST(RaporttiPdf, AFullDiskKeepsTheEarlierFile)
{
    TKoeraportti report;
    // Two hundred lines give several pages, so the write is still going when the guard stops it.
    for (int n = 1; n <= 200; ++n)
        report.AddLine(QStringLiteral("1.1.2025"), QString::number(n),
                       QStringLiteral("Rivi %1 jossa on tekstiä").arg(n), QStringLiteral("1,00"));
    const TRaporttiSivut pages = report.Generate();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        // Both writers share one signature, so the same steps test each file kind.
        void (*write)(const TRaporttiSivut&, const QString&);
    } kinds[] = {{"raportti.pdf", TRaporttiPiirto::WritePdf},
                 {"raportti.csv", TRaporttiCsv::Write}};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QString path = dir.filePath(QString::fromLatin1(kind.name));
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            // The earlier content that a failed write must leave in place.
            old.write("vanha");
        }
        QString message;
        {
            // The guard lives only inside this block, so the file is read back below with the disk
            // behaving normally again.
            const TFullDiskGuard disk(2000);
            try {
                kind.write(pages, path);
            } catch (const EPelmaroError& e) {
                message = e.Text();
            }
        }
        // If no error is thrown, message stays empty and this check fails, so a write that
        // succeeds under the guard is also caught.
        EXPECT_EQ(message, QStringLiteral("Unable to write to %1").arg(path));
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("vanha"));
    }
}
