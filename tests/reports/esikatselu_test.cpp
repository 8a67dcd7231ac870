// The preview window, printing without a printer, and progress on the windows' bars.
#include "koeraportti.h"
#include "qtprint.h"
#include "reports/edistymisnaytto.h"
#include "reports/esikatselu.h"
#include "reports/raportintulostus.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// Answers for the user and records what would have happened.
class TKoeTulostus : public TRaportinTulostus
{
public:
    // Empty by default, which stands for a machine with no printer.
    QList<QPrinterInfo> PrinterList;
    // Returned for every yes/no question.
    bool Answer = true;
    // Returned by both the PDF and the CSV file dialogs; an empty path acts as a cancelled dialog.
    QString Path;
    QStringList Questions, Errors;
    // Counts the calls that would have gone to a real printer.
    int Printed = 0;

protected:
    QList<QPrinterInfo> Printers() const override { return PrinterList; }
    bool AskYesNo(QWidget*, const QString&, const QString& text) override
    {
        Questions << text;
        return Answer;
    }
    QString AskPdfPath(QWidget*, const QString&) override { return Path; }
    QString AskCsvPath(QWidget*, const QString&) override { return Path; }
    void ShowError(QWidget*, const QString& text) override { Errors << text; }
    void PrintOnPrinter(const TRaporttiSivut&, QWidget*) override { ++Printed; }
};

// 120 lines make three pages in the preview; the 60 lines further down make two.
TRaporttiSivut ThreePages()
{
    TKoeraportti report;
    for (int n = 1; n <= 120; ++n)
        report.AddLine(QStringLiteral("1.1.2025"), QString::number(n), QStringLiteral("Rivi"),
                       QStringLiteral("1,00"));
    return report.Generate();
}

// Finds a child by object name. A missing one fails the test without stopping it and comes back
// null, so callers assert on the pointers before using them.
template <typename T> T* Child(QWidget& w, const char* name)
{
    T* child = w.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(child) << name;
    return child;
}

TEST(Esikatselu, PagesAreBrowsedAndZoomedFromTheButtons)
{
    const TRaporttiSivut pages = ThreePages();
    TKoeTulostus tulostus;
    TfrmEsikatselu preview(pages, tulostus);
    auto* label = Child<QLabel>(preview, "lblSivu");
    auto* previous = Child<QPushButton>(preview, "cmdEdellinen");
    auto* next = Child<QPushButton>(preview, "cmdSeuraava");
    auto* image = Child<QLabel>(preview, "imgSivu");
    ASSERT_TRUE(label && previous && next && image);

    EXPECT_EQ(label->text(), QStringLiteral("Sivu 1 / 3"));
    // Previous is off on the first page and Next on the last. CurrentPage counts from 0: two steps
    // forward and one back leave page index 1.
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    next->click();
    EXPECT_EQ(label->text(), QStringLiteral("Sivu 3 / 3"));
    EXPECT_FALSE(next->isEnabled());
    previous->click();
    EXPECT_EQ(preview.CurrentPage(), 1);

    // Zooming in must give a wider page image.
    const int width = image->pixmap().width();
    Child<QPushButton>(preview, "cmdSuurenna")->click();
    EXPECT_GT(image->pixmap().width(), width);
    // A4 keeps its proportions on the screen.
    EXPECT_NEAR(double(image->pixmap().height()) / image->pixmap().width(), 297.0 / 210.0, 0.01);
}

TEST(Esikatselu, SavePdfButtonWritesTheFileTheUserNames)
{
    QTemporaryDir dir;
    const TRaporttiSivut pages = ThreePages();
    TKoeTulostus tulostus;
    tulostus.Path = dir.filePath(QStringLiteral("raportti.pdf"));
    TfrmEsikatselu preview(pages, tulostus);
    Child<QPushButton>(preview, "cmdTallennaPdf")->click();
    QFile file(tulostus.Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(tulostus.Errors.isEmpty());

    // Cancelling the file dialog writes nothing; a folder that is not there is reported.
    tulostus.Path.clear();
    // An empty path means the dialog was cancelled: false, with no error recorded.
    EXPECT_FALSE(tulostus.SavePdf(pages, nullptr));
    tulostus.Path = dir.filePath(QStringLiteral("puuttuu/raportti.pdf"));
    EXPECT_FALSE(tulostus.SavePdf(pages, nullptr));
    // Only the missing folder adds an error, so Errors holds exactly one message.
    EXPECT_EQ(tulostus.Errors, QStringList{QStringLiteral("Unable to write to ") + tulostus.Path});
}

TEST(Esikatselu, SaveCsvButtonWritesOneLinePerPrintedBandAfterTheHeader)
{
    QTemporaryDir dir;
    const TRaporttiSivut pages = ThreePages();
    TKoeTulostus tulostus;
    tulostus.Path = dir.filePath(QStringLiteral("raportti.csv"));
    TfrmEsikatselu preview(pages, tulostus);
    Child<QPushButton>(preview, "cmdTallennaCsv")->click();
    QFile file(tulostus.Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The BOM is cut off before splitting so the header line compares as plain text.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // 1 header line and 120 band lines, plus the empty string after the final CRLF, give 122
    // entries.
    ASSERT_EQ(lines.size(), 1 + 120 + 1) << "header, the bands, the closing line end";
    // The header joins the report's title, the company, the period and the column names.
    EXPECT_EQ(lines[0], QStringLiteral("PÄIVÄKIRJA;Toiminimi Ääkkönen;Tilikausi 1.1.2025 - "
                                       "31.12.2025;Pvm;Tosnro;Selite;Arvo"));
    EXPECT_EQ(lines[1], QStringLiteral("1.1.2025;1;Rivi;1,00"));
    EXPECT_EQ(lines[120], QStringLiteral("1.1.2025;120;Rivi;1,00"));
    tulostus.Path = dir.filePath(QStringLiteral("puuttuu/raportti.csv"));
    EXPECT_FALSE(tulostus.SaveCsv(pages, nullptr));
    EXPECT_EQ(tulostus.Errors, QStringList{QStringLiteral("Unable to write to ") + tulostus.Path});
}

// One printing case: whether a printer exists, the user's answer, and whether the question, the
// PDF and the print are expected.
struct TTulostinTapaus {
    const char* name;
    bool printer;
    bool answer;
    bool questionAsked, pdfWritten, printed;
};

class EiTulostinta : public ::testing::TestWithParam<TTulostinTapaus>
{
};

TEST_P(EiTulostinta, PrintingWithoutAPrinterTellsTheUserAndOffersThePdf)
{
    const TTulostinTapaus& c = GetParam();
    QTemporaryDir dir;
    TKoeTulostus tulostus;
    // A default QPrinterInfo in the list is enough to count as a printer present.
    if (c.printer)
        tulostus.PrinterList << QPrinterInfo();
    tulostus.Answer = c.answer;
    tulostus.Path = dir.filePath(QStringLiteral("raportti.pdf"));
    tulostus.Print(ThreePages());
    EXPECT_EQ(!tulostus.Questions.isEmpty(), c.questionAsked);
    if (c.questionAsked)
        EXPECT_EQ(tulostus.Questions.constFirst(), TRaportinTulostus::NoPrinterText);
    EXPECT_EQ(QFile::exists(tulostus.Path), c.pdfWritten);
    EXPECT_EQ(tulostus.Printed, c.printed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tapaukset, EiTulostinta,
    ::testing::Values(TTulostinTapaus{"NoPrinterYes", false, true, true, true, false},
                      TTulostinTapaus{"NoPrinterNo", false, false, true, false, false},
                      TTulostinTapaus{"Printer", true, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The print dialog's answers: the pages and copies chosen there, into a PDF file in place of
// a printer, so the printed pages can be counted.
class TDialogiTulostus : public TRaportinTulostus
{
public:
    // Answers the print dialog by turning the printer into a PDF writer at Pdf with the chosen
    // pages and copies, so printing can be checked from the file.
    QString Pdf;
    QPageRanges Ranges;
    int Copies = 1;
    bool Accept = true;
    int Asked = 0;

protected:
    QList<QPrinterInfo> Printers() const override { return {QPrinterInfo()}; }
    bool AskPrintSettings(QPrinter& printer, int, QWidget*) override
    {
        ++Asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Pdf);
        // With no ranges the printer keeps its default range, which prints every page.
        if (!Ranges.isEmpty()) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(Ranges);
        }
        printer.setCopyCount(Copies);
        return Accept;
    }
};

int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = file.readAll();
    // Counts page objects. The four endings after "/Page" keep out "/Type /Pages", the page tree.
    // A file that is not there gives -1, meaning nothing was printed.
    return int(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") +
               bytes.count("/Type /Page/") + bytes.count("/Type /Page>"));
}

TEST(Tulostus, PrintingAsksFirstAndPrintsThePagesAndCopiesChosen)
{
    struct Case {
        int from, to, copies;
        bool accept;
        int pages; // -1: nothing printed
    };
    // All three pages; pages 2–3 give 2; page 2 with two copies gives 2; 3–9 is cut to the one
    // page that exists; a declined dialog writes no file. The dialog is asked once in every case.
    const Case cases[] = {{0, 0, 1, true, 3},
                          {2, 3, 1, true, 2},
                          {2, 2, 2, true, 2},
                          {3, 9, 1, true, 1},
                          {0, 0, 1, false, -1}};
    const TRaporttiSivut pages = ThreePages();
    for (const Case& c : cases) {
        QTemporaryDir dir;
        TDialogiTulostus tulostus;
        tulostus.Pdf = dir.filePath(QStringLiteral("tuloste.pdf"));
        if (c.from > 0)
            tulostus.Ranges.addRange(c.from, c.to);
        tulostus.Copies = c.copies;
        tulostus.Accept = c.accept;
        tulostus.Print(pages);
        EXPECT_EQ(tulostus.Asked, 1);
        EXPECT_EQ(PdfPages(tulostus.Pdf), c.pages) << c.from << "-" << c.to << " x" << c.copies;
    }
}

TEST(Tulostus, TheDialogOffersThePrinterChosenLastWhileItIsThere)
{
    const QStringList both{QStringLiteral("Toimisto"), QStringLiteral("Koti")};
    // The last chosen printer is offered while it is still in the list. A removed one falls back
    // to the default. With nothing stored and no default, the first printer in the list is
    // offered, and with no printers the result is empty.
    EXPECT_EQ(
        TRaportinTulostus::PrinterToOffer(QStringLiteral("Koti"), both, QStringLiteral("Toimisto")),
        QStringLiteral("Koti"));
    EXPECT_EQ(TRaportinTulostus::PrinterToOffer(QStringLiteral("Poistettu"), both,
                                                QStringLiteral("Toimisto")),
              QStringLiteral("Toimisto"));
    EXPECT_EQ(TRaportinTulostus::PrinterToOffer(QString(), both, QString()),
              QStringLiteral("Toimisto"));
    EXPECT_EQ(TRaportinTulostus::PrinterToOffer(QString(), {}, QString()), QString());
}

TEST(Tulostus, OnlyThePagesOfTheChosenRangesArePrinted)
{
    using P = QList<int>;
    auto ranges = [](std::initializer_list<std::pair<int, int>> list) {
        QPageRanges r;
        for (const auto& [from, to] : list)
            r.addRange(from, to);
        return r;
    };
    // Ranges are 1-based and the result is 0-based page indexes, cut to the page count. A range
    // wholly past the end prints nothing, and PageRange with no ranges prints every page.
    EXPECT_EQ(TRaportinTulostus::PagesToPrint(QPrinter::AllPages, {}, 3), P({0, 1, 2}));
    EXPECT_EQ(TRaportinTulostus::PagesToPrint(QPrinter::PageRange, ranges({{2, 2}}), 3), P({1}));
    EXPECT_EQ(TRaportinTulostus::PagesToPrint(QPrinter::PageRange, ranges({{2, 7}}), 3), P({1, 2}));
    EXPECT_EQ(TRaportinTulostus::PagesToPrint(QPrinter::PageRange, ranges({{1, 1}, {3, 4}}), 5),
              P({0, 2, 3}))
        << "\"1,3-4\" leaves page 2 out";
    EXPECT_EQ(TRaportinTulostus::PagesToPrint(QPrinter::PageRange, ranges({{4, 7}}), 3), P());
    EXPECT_EQ(TRaportinTulostus::PagesToPrint(QPrinter::PageRange, {}, 2), P({0, 1}));
}

// The preview's whole window, frame included, stands within the screen area it can use,
// however small the screen; a landscape report as well.
TEST(Esikatselu, TheWindowFitsTheAvailableScreenArea)
{
    TKoeTulostus tulostus;
    for (const bool landscape : {false, true}) {
        TRaporttiSivut pages = ThreePages();
        pages.Landscape = landscape;
        TfrmEsikatselu preview(pages, tulostus);
        preview.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
        // The frame geometry, title bar included, is checked against the area the screen leaves
        // for windows.
        const QRect area = preview.screen()->availableGeometry();
        EXPECT_TRUE(area.contains(preview.frameGeometry()))
            << "window " << preview.frameGeometry().width() << "x"
            << preview.frameGeometry().height() << " on " << area.width() << "x" << area.height();
        preview.close();
    }
}

TEST(Esikatselu, RunReportWithPreviewOpensTheModalPreviewOnTheReport)
{
    // RunReport blocks in the modal preview, so the timer set up here has to close it from within
    // the event loop.
    TRaportinTulostus::Install();
    TKoeraportti report;
    for (int n = 1; n <= 60; ++n)
        report.AddLine(QStringLiteral("1.1.2025"), QString::number(n), QStringLiteral("Rivi"),
                       QStringLiteral("1,00"));
    // Looks until the preview is up; RunReport lets messages run before it opens.
    QString seen;
    QTimer poll;
    int tries = 0;
    // Every 10 ms the active modal window is checked. When it is the preview, its page label is
    // read and the preview accepted. After 500 tries, about five seconds, any other modal window
    // is closed.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<TfrmEsikatselu*>(modal)) {
            seen = preview->findChild<QLabel*>(QStringLiteral("lblSivu"))->text();
            preview->accept();
            poll.stop();
        } else if (++tries > 500 && modal) {
            modal->close(); // something else opened: do not hang the suite
        }
    });
    poll.start(10);
    TRaporttiapu::RunReport(report, true);
    // The viewer is set to null again after the run.
    TRaporttiapu::SetNayttaja(nullptr);
    EXPECT_EQ(seen, QStringLiteral("Sivu 1 / 2"));
}

TEST(Esikatselu, FileNameFromTheTitleHoldsNoPathCharacters)
{
    // Slash, backslash and colon are each replaced by '-'; spaces and dots stay. An empty title
    // gives Raportti.pdf.
    EXPECT_EQ(TRaportinTulostus::PdfFileName(QStringLiteral("Päiväkirja / 2025")),
              QStringLiteral("Päiväkirja - 2025.pdf"));
    EXPECT_EQ(TRaportinTulostus::PdfFileName(QStringLiteral("..\\..\\x:y")),
              QStringLiteral("..-..-x-y.pdf"));
    EXPECT_EQ(TRaportinTulostus::PdfFileName(QString()), QStringLiteral("Raportti.pdf"));
}

// A window with the report page's bar and memo, and the VAT bar.
struct TIkkuna {
    QWidget root;
    QProgressBar* report = new QProgressBar(&root);
    QProgressBar* vat = new QProgressBar(&root);
    QPlainTextEdit* memo = new QPlainTextEdit(&root);
    TIkkuna()
    {
        report->setObjectName(QStringLiteral("pbarRaportti"));
        vat->setObjectName(QStringLiteral("pBarALV"));
        memo->setObjectName(QStringLiteral("mmoTuloslaskelmanEdistyminen"));
    }
};

// On channels 0, 2 and 3 a count above zero sets the report bar's maximum and resets it to 0, and
// a count of 0 steps it by one. Six steps from 0 with a maximum of 4 stop at 4.
TEST(Edistyminen, CountResetsTheBarAndZeroStepsIt)
{
    TIkkuna w;
    for (int channel : {0, 2, 3}) {
        SCOPED_TRACE(channel);
        TEdistymisnaytto::Apply(&w.root, channel, 4, QStringLiteral("alku"));
        EXPECT_EQ(w.report->maximum(), 4);
        EXPECT_EQ(w.report->value(), 0);
        for (int i = 0; i < 6; ++i) // stepping past the end stays at the end
            TEdistymisnaytto::Apply(&w.root, channel, 0, QString::number(i));
        EXPECT_EQ(w.report->value(), 4);
    }
    // Only channel 3 writes into the memo.
    EXPECT_EQ(w.memo->toPlainText().split(QLatin1Char('\n')).size(), 7);
    // The VAT bar is never touched here.
    EXPECT_EQ(w.vat->value(), -1);
}

TEST(Edistyminen, StepOnlyChannelIgnoresCountsAndMissingBarsAreIgnored)
{
    TIkkuna w;
    // Channel 8 sets the VAT bar's maximum. Channel 9 only steps, so its count of 3 neither
    // changes the maximum nor resets the value.
    TEdistymisnaytto::Apply(&w.root, 8, 10, QString());
    TEdistymisnaytto::Apply(&w.root, 9, 3, QString()); // steps only
    EXPECT_EQ(w.vat->maximum(), 10);
    TEdistymisnaytto::Apply(&w.root, 9, 0, QString());
    EXPECT_EQ(w.vat->value(), 1);
    // These channels change nothing, and a null window is ignored: the report bar stays at -1 and
    // the memo stays empty.
    for (int channel : {1, 4, 5, 6, 7, 10, 11, -1})
        TEdistymisnaytto::Apply(&w.root, channel, 5, QStringLiteral("x"));
    TEdistymisnaytto::Apply(nullptr, 0, 5, QString());
    EXPECT_EQ(w.report->value(), -1);
    EXPECT_TRUE(w.memo->toPlainText().isEmpty());
}

TEST(Edistyminen, MemoLinesFollowTheCallsOnChannel3)
{
    TIkkuna w;
    // Each call on channel 3 adds its text as a new memo line, whether it starts a count or steps
    // one.
    TEdistymisnaytto::Apply(&w.root, 3, 2, QStringLiteral("Yritys A"));
    TEdistymisnaytto::Apply(&w.root, 3, 0, QStringLiteral("VIRHE!"));
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("Yritys A\nVIRHE!"));
}

} // namespace
