// Reports through the real main window: the output it installs (preview, PDF) and the
// progress of a run on the bars of the page shown.
#include "../reports/pkirjakirjat.h"
#include "bookkeeping/tilikarttasivu.h"
#include "core/avoimetkirjat.h"
#include "reports/esikatselu.h"
#include "reports/koeraportti.h"
#include "reports/okdlg.h"
#include "reports/raporttisivu.h"
#include "shell/main.h"
#include "shell/navigation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Answers the preview: "Tallenna PDF", the file named in the dialog, the preview closed.
class TPdfFromPreview
{
public:
    // The timer only fires while an event loop runs, such as the exec loops of the modal preview
    // and file dialog, so the poll acts from inside them every 10 ms.
    explicit TPdfFromPreview(const QString& pdf) : m_pdf(pdf)
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start(10);
    }
    // Set at the first poll where the preview is the active modal widget, so the test can tell the
    // output went through the preview and not straight to a file.
    bool previewSeen = false;

private:
    // The expected sequence is: preview without a PDF, so the save button is clicked once; file
    // dialog, so the path is filled in and accepted; preview again, now with the file on disk, so
    // it is accepted and polling stops.
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(m_pdf);
            // Queued, so accept runs after this slot returns, from the dialog's own loop and not
            // from inside the timer callback.
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto* preview = qobject_cast<TfrmEsikatselu*>(modal)) {
            previewSeen = true;
            if (QFile::exists(m_pdf)) {
                preview->accept();
                m_poll.stop();
            } else if (!m_asked) {
                m_asked = true;
                auto* save = preview->findChild<QPushButton*>(QStringLiteral("cmdTallennaPdf"));
                // Deferred with a zero-length single shot, so the poll slot returns before the
                // click starts the file dialog's modal loop.
                QTimer::singleShot(0, save, &QPushButton::click);
            }
        }
        // After 1000 polls, about ten seconds at 10 ms, any modal widget still open is closed on
        // every further poll so the test cannot wait forever.
        if (++m_tries > 1000 && modal)
            modal->close(); // something else opened: do not hang the suite
    }
    QString m_pdf;
    QTimer m_poll;
    bool m_asked = false;
    int m_tries = 0;
};

// The PDF is read back as text with pdftotext, using -layout and "-" as the output so the text
// arrives on standard output.
QString PdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // An empty string means pdftotext did not finish within 30 seconds or could not start; the
    // caller treats empty as failure.
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The program folder with the fixture books; the window opens their only year.
class ReportsThroughTheWindow : public ::testing::Test
{
protected:
    // A fatal assertion here only leaves this helper, so tests calling it still go on afterwards;
    // missingAccount chooses fixture books in which an account is missing.
    void Open(bool missingAccount)
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pkirja::WriteBooks(dir.path() + QStringLiteral("/pm3data/"), missingAccount));
        window = std::make_unique<TfrmMain>(dir.path());
        window->show();
        ASSERT_TRUE(window->Books().YearOpen());
        // Null when the report page is not a TRaporttisivu, which the next assertion catches.
        page = dynamic_cast<TRaporttisivu*>(window->Page(TfrmMain::ReportPage));
        ASSERT_NE(page, nullptr);
    }
    void ChooseItem(int number)
    {
        // The header click opens the reports section so that the item by that number can be
        // clicked.
        QTest::mouseClick(window->pnlMenu->Header(TNavigaatio::Raportit), Qt::LeftButton);
        QTest::mouseClick(window->pnlMenu->Item(number), Qt::LeftButton);
        ASSERT_EQ(window->ShownPage(), TfrmMain::ReportPage);
    }
    // Clicks at (4, 8) from the box's top-left corner instead of at QTest's default, the widget's
    // centre.
    void Tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 8)); }

    QTemporaryDir dir;
    std::unique_ptr<TfrmMain> window;
    TRaporttisivu* page = nullptr;
};

TEST_F(ReportsThroughTheWindow, JournalOfTwoMonthsGoesFromThePreviewToAPdf)
{
    Open(false);
    ChooseItem(101);
    EXPECT_EQ(page->lblRaporttiotsikko->text(), QStringLiteral("PÄIVÄKIRJA"));
    Tick(page->cbxKK[2]); // March
    Tick(page->cbxKK[4]); // May
    ASSERT_TRUE(page->cmdPrinttaa->isEnabled());
    const QString pdf = dir.filePath(QStringLiteral("paivakirja.pdf"));
    TPdfFromPreview user(pdf);
    // This click only returns once the preview's modal loop ends, which the poller arranges after
    // the PDF exists.
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    EXPECT_TRUE(user.previewSeen);
    const QString text = PdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext read nothing";
    // Each expected string is looked up inside the whole extracted text, not as a separate line.
    for (const char* expected : {"PÄIVÄKIRJA", "Toiminimi Ääkkönen", "Maaliskuu/2025",
                                 "Toukokuu/2025", "Myynti maaliskuu", "1200,00", "Sivu 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Together with "Sivu 2" this pins the journal of the two months to exactly two pages.
    EXPECT_FALSE(text.contains(QStringLiteral("Sivu 3")));
}

TEST_F(ReportsThroughTheWindow, ADeletedAccountOpensTheVoucherWithTheMessageAndTheNotice)
{
    Open(true);
    ChooseItem(103);
    QStringList notices;
    // RunDialog is replaced so the notice is recorded, title then message, instead of being shown
    // as a modal dialog.
    page->RunDialog = [&](TfrmOkDlg& dialog) {
        notices.append(dialog.windowTitle());
        notices.append(dialog.mmoViesti->toPlainText());
    };
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    // Page 2 is the voucher page; the run opens it on the faulty voucher.
    EXPECT_EQ(window->ShownPage(), 2);
    auto* number = window->Page(2)->findChild<QLineEdit*>(QStringLiteral("edtTositenro"));
    auto* message = window->Page(2)->findChild<QLabel*>(QStringLiteral("lblTositeMsg"));
    ASSERT_TRUE(number && message);
    EXPECT_EQ(number->text(), QStringLiteral("5"));
    EXPECT_EQ(message->text(), QStringLiteral("Raporttiajo löysi virheen tositteelta: 5"));
    // The message on the voucher page is expected in pure red.
    EXPECT_EQ(message->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0], QStringLiteral("Virheellinen tosite 5"));
    EXPECT_TRUE(notices[1].endsWith(QStringLiteral("jotta tulosteelle saataisiin oikeat tiedot!")));
}

// Keeps what the reports would show, in place of the window's preview and printer.
class TNaytetyt : public TRaportinNayttaja
{
public:
    // Saves the output installed before and puts this object in its place; the destructor restores
    // the earlier one, so later tests see the window's own output again.
    TNaytetyt() : m_before(TRaporttiapu::Nayttaja()) { TRaporttiapu::SetNayttaja(this); }
    ~TNaytetyt() override { TRaporttiapu::SetNayttaja(m_before); }
    void Preview(const TRaporttiSivut& pages) override { Shown.push_back({true, pages}); }
    void Print(const TRaporttiSivut& pages) override { Shown.push_back({false, pages}); }

    // The first member is true when the pages went to Preview and false when they went to Print.
    std::vector<std::pair<bool, TRaporttiSivut>> Shown; // preview?, pages

private:
    TRaportinNayttaja* m_before;
};

TEST_F(ReportsThroughTheWindow, GroupReportOfTheChosenGroupGoesToThePrinter)
{
    Open(false);
    ChooseItem(107);
    EXPECT_EQ(page->lblRaporttiotsikko->text(), QStringLiteral("TILIRYHMÄRAPORTTI"));
    EXPECT_TRUE(page->pnlRapTiliryhmat->isVisible());
    ASSERT_EQ(page->cobRapTiliryhma->count(), 2);
    EXPECT_EQ(page->cobRapTiliryhma->currentText(), QStringLiteral("Liikevaihto"));
    ASSERT_TRUE(page->cmdPrinttaa->isEnabled());
    // Index 1 chooses the second of the two groups, so the report holds Kulut and not Liikevaihto.
    page->cobRapTiliryhma->setCurrentIndex(1);
    // Unticking the preview box sends the run to Print, which the check on the first member
    // confirms.
    Tick(page->cbxPreview);
    TNaytetyt shown;
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    ASSERT_EQ(shown.Shown.size(), 1u);
    EXPECT_FALSE(shown.Shown[0].first) << "preview was off";
    // PageTexts(0) gives the first page's texts as separate strings, and contains matches whole
    // strings only, so "Myynti" is absent as an item of its own; 800,00 + 58,40 = 858,40.
    const QStringList texts = shown.Shown[0].second.PageTexts(0);
    for (const char* expected : {"5", "Kulut", "Ostot ja vuokrat", "800,00", "58,40", "YHTEENSÄ",
                                 "858,40", "Tilikausi 1.1.2025 - 31.12.2025"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(texts.contains(QStringLiteral("Myynti")));
    // After the run the report page's bar is expected back at 0.
    EXPECT_EQ(page->pbarRaportti->value(), 0);
}

TEST_F(ReportsThroughTheWindow, ChartPrintPreviewsFromTheChartPageWhateverTheCheckBox)
{
    Open(false);
    ChooseItem(105);
    Tick(page->cbxPreview);
    ASSERT_FALSE(page->cbxPreview->isChecked());
    TNaytetyt shown;
    QTest::mouseClick(page->cmdPrinttaa, Qt::LeftButton);
    // The chart page is reached through the Perustiedot section's item 3; its print button
    // previews even with the reports page's box unticked.
    window->OpenMenuSection(TNavigaatio::Perustiedot);
    QTest::mouseClick(window->pnlMenu->Item(3), Qt::LeftButton);
    ASSERT_EQ(window->ShownPage(), 3);
    QTest::mouseClick(window->tsTilikartta->cmdPrintTilikartta1, Qt::LeftButton);
    ASSERT_EQ(shown.Shown.size(), 2u);
    EXPECT_FALSE(shown.Shown[0].first) << "the reports page follows its check box";
    EXPECT_TRUE(shown.Shown[1].first) << "the chart page always previews";
    EXPECT_FALSE(page->cbxPreview->isChecked()) << "and leaves the check box as it was";
    const QStringList texts = shown.Shown[1].second.PageTexts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("TILIKARTTA")));
    // Account 3000 must come before account 6000 on the first page of the chart.
    EXPECT_LT(texts.indexOf(QStringLiteral("3000")), texts.indexOf(QStringLiteral("6000")));
}

// Keyboard alone: a section opened and an item chosen with Space or Enter, then the shown
// page's first field has the focus, not the menu.
TEST_F(ReportsThroughTheWindow, KeyOnAMenuItemPutsTheFocusInTheShownPagesFirstField)
{
    Open(false);
    // The window must be active so that QApplication::focusWidget reports the widget the keys
    // moved the focus to.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case {
        int section;
        int item;
        Qt::Key key;
        const char* field; // empty: any control of the page
    };
    // Section -1 means the section opened by an earlier case is still open, so only the item is
    // keyed; the last case opens Hallinta and only checks that the focus is somewhere inside the
    // shown page.
    const Case cases[] = {
        {TNavigaatio::Raportit, 101, Qt::Key_Space, "cbxKokoTilikausi"},
        {-1, 103, Qt::Key_Return, "cbxPreview"},
        {-1, 107, Qt::Key_Space, "cobRapTiliryhma"},
        {TNavigaatio::Hallinta, 12, Qt::Key_Space, ""},
    };
    for (const Case& c : cases) {
        if (c.section >= 0) {
            QPushButton* header = window->pnlMenu->Header(c.section);
            header->setFocus();
            QTest::keyClick(header, Qt::Key_Space);
        }
        QWidget* item = window->pnlMenu->Item(c.item);
        item->setFocus();
        QTest::keyClick(item, c.key);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << c.item;
        // The focus has to lie inside pgSivut's current page; a focus left on the menu item fails
        // here.
        ASSERT_TRUE(window->pgSivut->currentWidget()->isAncestorOf(focus))
            << c.item << ": focus stayed on " << focus->objectName().toStdString();
        // An empty field name skips the name check.
        if (*c.field)
            EXPECT_EQ(focus->objectName(), QLatin1String(c.field)) << c.item;
    }
}

TEST(MainWindowReports, TheEngineTestReportGoesToAPdfFromThePreview)
{
    QTemporaryDir dir;
    TfrmMain window(dir.path());
    window.show();
    // Without books open, the window has still installed the output that the run below uses.
    ASSERT_NE(TRaporttiapu::Nayttaja(), nullptr) << "the window installs the report output";
    TKoeraportti report;
    // Sixty lines give the engine test report more than a handful of rows to lay out before it
    // reaches the PDF.
    for (int n = 1; n <= 60; ++n)
        report.AddLine(QStringLiteral("1.1.2025"), QString::number(n), QStringLiteral("Rivi"),
                       QStringLiteral("1,00"));
    const QString pdf = dir.filePath(QStringLiteral("koeraportti.pdf"));

    // The user: "Tallenna PDF" in the preview, the file named in the dialog, the preview closed.
    bool asked = false;
    int tries = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(pdf);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto* preview = qobject_cast<TfrmEsikatselu*>(modal)) {
            if (QFile::exists(pdf)) {
                preview->accept();
                poll.stop();
            } else if (!asked) {
                asked = true;
                auto* save = preview->findChild<QPushButton*>(QStringLiteral("cmdTallennaPdf"));
                QTimer::singleShot(0, save, &QPushButton::click);
            }
        }
        // Same limit as in TPdfFromPreview: after about ten seconds any remaining modal widget is
        // closed.
        if (++tries > 1000 && modal)
            modal->close(); // something else opened: do not hang the suite
    });
    poll.start(10);
    // The poll expects this run to open the preview, answered as in TPdfFromPreview.
    TRaporttiapu::RunReport(report, true);

    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A real PDF file starts with the "%PDF-" signature; the size check rules out an empty or
    // truncated file.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_GT(file.size(), 1000);
}

TEST(MainWindowReports, ProgressGoesToTheBarsOfTheShownPage)
{
    QTemporaryDir dir;
    TfrmMain window(dir.path());
    // Both pages hold a bar of the same object name, so only the shown page decides which bar
    // receives the progress.
    auto* accountView = new QWidget;
    auto* shownBar = new QProgressBar(accountView);
    shownBar->setObjectName(QStringLiteral("pBarTilinakyma"));
    window.SetPage(11, accountView);
    auto* inventory = new QWidget;
    auto* hiddenBar = new QProgressBar(inventory);
    hiddenBar->setObjectName(QStringLiteral("pBarTilinakyma"));
    window.SetPage(7, inventory);

    window.ShowPage(11);
    ASSERT_EQ(window.ShownPage(), 11);
    // The first call sets the bar's range to 10; after the second call the shown bar holds 1.
    window.ReportProgress(4, 10, QString());
    window.ReportProgress(4, 0, QString());
    EXPECT_EQ(shownBar->maximum(), 10);
    EXPECT_EQ(shownBar->value(), 1);
    // A QProgressBar that was never set holds -1, so the hidden page's bar shows no progress at
    // all.
    EXPECT_EQ(hiddenBar->value(), -1) << "a page not shown keeps its bar";
}

} // namespace
