/*
 * Drives TfrmMain end to end over temporary program folders. The fixture writes settings and book
 * files with CRLF line endings, builds a window on the folder, and checks what start-up read, what
 * the pages show and what a close writes back. Start-up picks a practitioner and year from
 * pelmaro3.ini and falls back to the books that exist. It writes nothing itself, while a close
 * writes the settings back. Free-standing tests cover the missing-books message, the fallback
 * cases and DeliverGuarded's error display. The last test covers the reports page's group choices
 * and preview setting, with TEsikatselut taking over report output for its lifetime.
 */
#include "shell/asetukset.h"
#include "shell/main.h"
#include "shell/navigation.h"
#include "shell/pm3application.h"

#include "../reports/pkirjakirjat.h"
#include "bookkeeping/tilikarttasivu.h"
#include "bookkeeping/tilikausisivu.h"
#include "core/avoimetkirjat.h"
#include "core/nayttoasetukset.h"
#include "core/pm3error.h"
#include "core/tositteet.h"
#include "reports/raportintulostus.h"
#include "reports/raporttiapu.h"
#include "reports/raporttisivu.h"
#include "testfiles.h"
#include "yearend/vaihtoomaisuussivu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// A program folder of its own for each window.
class MainWindow : public ::testing::Test
{
protected:
    // Held through a pointer so NewFolder can replace it. The old directory is removed when its
    // object is destroyed, which gives each loop pass a clean folder.
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();

    void NewFolder() { dir = std::make_unique<QTemporaryDir>(); }
    // The trailing slash matters, because paths such as DataRoot are compared against simple
    // concatenations of this string.
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    QString iniPath() const { return folder() + QStringLiteral("pelmaro3.ini"); }

    void WriteFile(const QString& relative, const QByteArray& bytes) const
    {
        // A failing ASSERT here returns from this helper only, not from the calling test.
        ASSERT_TRUE(WriteTestFile(folder(), relative, bytes));
    }
    void WriteIni(const QByteArray& fields) const
    {
        // Every settings file starts with the [MAIN] section; the fields must bring their own CRLF
        // endings.
        WriteFile(QStringLiteral("pelmaro3.ini"), "[MAIN]\r\n" + fields);
    }
    QStringList IniLines() const
    {
        QFile file(iniPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Splitting on CRLF leaves an empty entry after the final line ending, and removeAll drops
        // it along with any blank line, so lists compare line for line. A missing or unreadable
        // file gives an empty list.
        QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeAll(QString());
        return lines;
    }
    // Writes a fiscal-year record dated from 1 January to 31 December of the year; for example,
    // 2007 gives alkupvm=20070101 and loppupvm=20071231, followed by the given fields.
    void WriteYear(const char* practitioner, const char* year, const QByteArray& fields) const
    {
        WriteFile(QStringLiteral("pm3data/%1/%2/tilikausi.pm3")
                      .arg(QLatin1String(practitioner), QLatin1String(year)),
                  "[TILIKAUSI]\r\nalkupvm=" + QByteArray(year) +
                      "0101\r\nloppupvm=" + QByteArray(year) + "1231\r\n" + fields);
    }
    static QColor Caption(const TfrmMain& window, int kind)
    {
        return window.tsAsetukset->ColourButton(kind)->palette().color(QPalette::ButtonText);
    }
};

TEST_F(MainWindow, FirstStartWithoutSettingsOrBooks)
{
    TfrmMain window(folder());
    EXPECT_EQ(window.StartError, QString());
    // 850x520 is the size used whenever no remembered size applies, as the size cases below also
    // expect.
    EXPECT_EQ(window.size(), QSize(850, 520));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelmaro3 "));
    EXPECT_TRUE(window.findChild<QCheckBox*>("cbxAsetukset_Vakioselitteet")->isChecked());
    EXPECT_FALSE(window.findChild<QCheckBox*>("cbxAsetukset_Mitat")->isChecked());
    EXPECT_EQ(window.findChild<QLabel*>("lblVersio")->text(), QString());
    for (int kind : TAsetussivu::ButtonKinds) {
        ASSERT_NE(window.findChild<QPushButton*>(QStringLiteral("cmdVari%1").arg(kind)), nullptr);
        EXPECT_EQ(Caption(window, kind), window.palette().color(QPalette::WindowText)) << kind;
        EXPECT_TRUE(window.tsAsetukset->ColourButton(kind)->isHidden() ==
                    (kind == 22 || kind == 23 || kind == 24))
            << "VAT colours only with VAT bookkeeping: " << kind;
    }
    EXPECT_EQ(window.Books().CurrentPractitioner(), QString());
    // -99 marks that no year is current, and it is written back as tilikausi=-99 at close.
    EXPECT_EQ(window.Books().CurrentYear(), -99);
    EXPECT_FALSE(window.Books().VatMode());
    EXPECT_EQ(window.ShownPage(), 1) << "the fiscal-year page asks for a practitioner";
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdMenuotsikko_Perustiedot")->font().bold());
    EXPECT_EQ(window.DataRoot, folder() + QStringLiteral("pm3data/"));
    EXPECT_FALSE(QFileInfo::exists(iniPath())) << "start-up writes no settings";
}

// The first start needs a practitioner: its name field has the focus, so typing goes there,
// and Enter on a focused button presses it, as it does on every page.
TEST_F(MainWindow, FirstStartTypesTheNameAndEnterPressesTheButton)
{
    // An empty data folder means no practitioner yet, and start-up then puts the focus on the
    // practitioner name field.
    QDir().mkpath(folder() + QStringLiteral("pm3data"));
    TfrmMain window(folder());
    window.show();
    QApplication::setActiveWindow(&window);
    // QApplication::focusWidget follows the active window, so the test waits for activation before
    // relying on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), window.tsTilikausi->edtPraktiikka);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Acme Oy"));
    // Tab order leads from the name field straight to the add button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window.tsTilikausi->cmdLisaaPraktiikka);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.Books().PractitionerNames(), QStringList{QStringLiteral("Acme Oy")});
    EXPECT_EQ(window.Books().CurrentPractitioner(), QStringLiteral("Acme Oy"));
}

// The size fields apply only with mitat=1, and each one separately. An unreadable or empty cw or
// ch keeps its default, so cw=1000 with ch=x gives 1000x520. With mitat 0 or empty, the stored
// size is ignored and the check box is off.
TEST_F(MainWindow, WindowSizeOnlyWhenRemembered)
{
    const struct {
        const char* fields;
        QSize size;
        bool remember;
    } cases[] = {
        {"mitat=1\r\ncw=1000\r\nch=x\r\n", {1000, 520}, true},
        {"mitat=1\r\ncw=1000\r\nch=600\r\n", {1000, 600}, true},
        {"mitat=1\r\ncw=\r\nch=700\r\n", {850, 700}, true},
        {"mitat=0\r\ncw=1000\r\nch=600\r\n", {850, 520}, false},
        {"mitat=\r\ncw=1000\r\nch=600\r\n", {850, 520}, false},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, so no settings file from the previous case is read.
        NewFolder();
        WriteIni(c.fields);
        TfrmMain window(folder());
        EXPECT_EQ(window.size(), c.size) << c.fields;
        EXPECT_EQ(window.tsAsetukset->cbxAsetukset_Mitat->isChecked(), c.remember) << c.fields;
    }
}

TEST_F(MainWindow, UsableColoursAreAppliedOthersLeaveTheDesign)
{
    // A colour field takes a name such as clRed or a $00BBGGRR number. "red" and an empty value
    // are unusable and leave the button at the design colour; $00123456 traces to red 0x56, green
    // 0x34 and blue 0x12.
    WriteIni("vakioselitteet=0\r\n0=clRed\r\n1=red\r\n2=$00123456\r\n4=\r\n");
    TfrmMain window(folder());
    const QColor design = window.palette().color(QPalette::WindowText);
    EXPECT_EQ(Caption(window, 0), QColor(255, 0, 0));
    EXPECT_EQ(Caption(window, 1), design);
    EXPECT_EQ(Caption(window, 2), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(Caption(window, 4), design);
    EXPECT_EQ(window.tsAsetukset->KindColour(0), QColor(255, 0, 0));
    EXPECT_EQ(window.tsAsetukset->KindColour(3), QColor(128, 128, 128));
    EXPECT_FALSE(window.tsAsetukset->cbxAsetukset_Vakioselitteet->isChecked());
}

// The printer chosen in the print dialog is offered again in the next run; the settings file
// keeps its fields.
TEST_F(MainWindow, ThePrinterChosenLastIsOfferedInTheNextRun)
{
    // The report output is reached through TRaporttiapu's global, which the window sets up; the
    // cast gives access to the remembered printer.
    const auto output = [] { return dynamic_cast<TRaportinTulostus*>(TRaporttiapu::Nayttaja()); };
    {
        TfrmMain window(folder());
        ASSERT_TRUE(output());
        EXPECT_EQ(output()->RememberedPrinter(), QString()) << "nothing chosen yet";
        // RememberPrinter is a callable member, so it must be set before the call on the next
        // line.
        ASSERT_TRUE(output()->RememberPrinter);
        output()->RememberPrinter(QStringLiteral("Toimisto Äänekoski"));
    }
    {
        TfrmMain window(folder());
        // The second window finds the printer again, although the settings file never holds it, as
        // the final check expects.
        EXPECT_EQ(output()->RememberedPrinter(), QStringLiteral("Toimisto Äänekoski"));
        window.show();
        EXPECT_TRUE(window.close());
    }
    EXPECT_FALSE(IniLines().join(u' ').contains(QStringLiteral("Toimisto")));
}

TEST_F(MainWindow, CloseWritesEveryField)
{
    {
        TfrmMain window(folder());
        window.show();
        EXPECT_TRUE(window.close());
    }
    // With nothing changed, close writes the section and every field in this fixed order, using
    // clWindowText for each colour kind left at the window text colour.
    EXPECT_EQ(
        IniLines(),
        QStringList({"[MAIN]", "praktiikka=", "tilikausi=-99", "vakioselitteet=1", "mitat=0",
                     "cw=850", "ch=520", "0=clWindowText", "1=clWindowText", "2=clWindowText",
                     "4=clWindowText", "8=clWindowText", "5=clWindowText", "6=clWindowText",
                     "7=clWindowText", "22=clWindowText", "23=clWindowText", "24=clWindowText"}));

    NewFolder();
    {
        TfrmMain window(folder());
        window.show();
        window.tsAsetukset->cbxAsetukset_Vakioselitteet->setChecked(false);
        window.tsAsetukset->cbxAsetukset_Mitat->setChecked(true);
        // 0x0000FF is red in the 00BBGGRR layout and is written by name as clRed, while 0x123456
        // is written in the $00BBGGRR form.
        window.tsAsetukset->SetKindColour(0, 0x0000FF);
        window.tsAsetukset->SetKindColour(7, 0x123456);
        window.resize(900, 610);
        EXPECT_TRUE(window.close());
    }
    const QStringList lines = IniLines();
    for (const char* line :
         {"vakioselitteet=0", "mitat=1", "cw=900", "ch=610", "0=clRed", "7=$00123456"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    TfrmMain again(folder());
    // mitat=1 was written, so the next start takes the stored 900x610.
    EXPECT_EQ(again.size(), QSize(900, 610));
    EXPECT_EQ(Caption(again, 7), QColor(0x56, 0x34, 0x12));
}

TEST_F(MainWindow, UnwritableSettingsDoNotStopTheClose)
{
    WriteIni("praktiikka=Acme\r\n");
    // With the file only readable, the write at close is expected to fail, yet the close still
    // hides the window.
    ASSERT_TRUE(QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    {
        TfrmMain window(folder());
        window.show();
        EXPECT_TRUE(window.close());
        EXPECT_FALSE(window.isVisible());
    }
    // A folder in the file's place cannot be written by anybody.
    NewFolder();
    // mkpath makes a directory under the settings file's name. Start-up keeps the default size,
    // and close leaves the directory in place.
    ASSERT_TRUE(QDir().mkpath(iniPath()));
    TfrmMain window(folder());
    EXPECT_EQ(window.size(), QSize(850, 520));
    window.show();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
}

TEST_F(MainWindow, ReopensTheStoredBooksAndWritesThemAtClose)
{
    // The chart's only group has kind 22, and with it the books are expected in VAT mode, with the
    // VAT colour button shown.
    WriteFile(QStringLiteral("pm3data/tiliryhma.pm3"), "[22]\r\nnimi=ALV\r\nlaji=22\r\n");
    WriteYear("Acme", "2007", "lukitus=1\r\n");
    WriteYear("Acme", "2008", "lukitus=0\r\n");
    WriteYear("Beta", "2005", "");
    // The stored name differs from the folder only in letter case. Start-up matches it to Acme,
    // and close writes the folder's spelling.
    WriteIni("praktiikka=acme\r\ntilikausi=2007\r\n");
    {
        TfrmMain window(folder());
        EXPECT_EQ(window.StartError, QString());
        EXPECT_EQ(window.Books().CurrentPractitioner(), QStringLiteral("Acme"));
        EXPECT_EQ(window.Books().CurrentYear(), 2007);
        EXPECT_TRUE(window.Books().YearLocked());
        EXPECT_TRUE(window.Books().VatMode());
        EXPECT_FALSE(window.tsAsetukset->ColourButton(22)->isHidden());
        ASSERT_TRUE(window.Books().FiscalYearRecord());
        ASSERT_TRUE(window.Books().VoucherList());
        EXPECT_TRUE(window.Books().Inventory() != nullptr);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelmaro3 , Acme, tilikausi 2007"));
        EXPECT_EQ(window.Books().PractitionerCount(), 2);
        // Two practitioners and three years across them.
        EXPECT_EQ(window.Books().FiscalYearCount(), 3);
        window.show();
        window.close();
    }
    EXPECT_TRUE(IniLines().contains(QStringLiteral("praktiikka=Acme")));
    EXPECT_TRUE(IniLines().contains(QStringLiteral("tilikausi=2007")));

    // An unreadable year falls back to the practitioner's latest year, 2008, which is not locked.
    WriteIni("praktiikka=Acme\r\ntilikausi=abc\r\n");
    TfrmMain latest(folder());
    EXPECT_EQ(latest.Books().CurrentYear(), 2008);
    EXPECT_FALSE(latest.Books().YearLocked());
}

// A program folder copied from Windows: its own folders and files in capitals.
TEST_F(MainWindow, FindsItsFoldersAndFilesInAnyLetterCase)
{
    WriteFile(QStringLiteral("PM3DATA/Acme/2008/TILIKAUSI.PM3"),
              "[TILIKAUSI]\r\nalkupvm=20080101\r\nloppupvm=20081231\r\n");
    WriteFile(QStringLiteral("PELMARO3.INI"), "[MAIN]\r\npraktiikka=Acme\r\ntilikausi=2008\r\n");
    WriteFile(QStringLiteral("OHJE/OHJE.HTML"), "<html></html>");
    WriteFile(QStringLiteral("Backup/20250101120000000/pm3data/tiliryhma.pm3"),
              "[1]\r\nnimi=x\r\n");
    TfrmMain window(folder());
    // Each folder is found by a match that ignores letter case and is kept in the spelling it has
    // on disk.
    EXPECT_EQ(window.DataRoot, folder() + QStringLiteral("PM3DATA/"));
    EXPECT_EQ(window.HelpFolder, folder() + QStringLiteral("OHJE/"));
    EXPECT_EQ(window.BackupFolder, folder() + QStringLiteral("Backup/"));
    EXPECT_EQ(window.Books().CurrentYear(), 2008);
    QString opened;
    // OpenHelp is replaced so the test sees which file menu entry 4 would open.
    window.OpenHelp = [&](const QString& file) {
        opened = file;
        return true;
    };
    window.cmdMenuClick(4);
    EXPECT_EQ(opened, folder() + QStringLiteral("OHJE/OHJE.HTML"));

    // The exact name wins over one in other letters.
    WriteFile(QStringLiteral("pm3data/Beta/2009/tilikausi.pm3"),
              "[TILIKAUSI]\r\nalkupvm=20090101\r\nloppupvm=20091231\r\n");
    // Both PM3DATA and pm3data now exist, and the exact name wins. Only Beta's books are seen
    // there, so Beta, the only practitioner in that folder, becomes current even though the
    // settings name Acme.
    TfrmMain exact(folder());
    EXPECT_EQ(exact.DataRoot, folder() + QStringLiteral("pm3data/"));
    EXPECT_EQ(exact.Books().CurrentPractitioner(), QStringLiteral("Beta"));
}

TEST_F(MainWindow, StoredPractitionerWithoutYearsStartsOnTheFiscalYearPage)
{
    // Another practitioner has books, so nothing is missing overall, but the stored one has
    // no year: its menu headers are off, and the cover page would leave the user stuck.
    WriteYear("Beta", "2005", "");
    QDir().mkpath(folder() + QStringLiteral("pm3data/Acme"));
    WriteIni("praktiikka=Acme\r\ntilikausi=2007\r\n");
    TfrmMain window(folder());
    EXPECT_EQ(window.Books().CurrentPractitioner(), QStringLiteral("Acme"));
    // Page 1 is the fiscal-year page; its message asks for a year.
    EXPECT_EQ(window.pgSivut->currentWidget(), window.Page(1));
    const auto* message = window.Page(1)->findChild<QLabel*>(QStringLiteral("lblTilikausiMsg"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral("Lisää tilikausi!"));
}

TEST_F(MainWindow, VersionLabelFromTheProgramFile)
{
    // The explicit length 29 keeps the embedded zero byte and the bytes after it in the file. The
    // label shows the text after the marker, up to the zero, with a V. prefix.
    WriteFile(QStringLiteral("pelmaro3"), QByteArray("..PM3FILEVERSION:3.1.0.12\0..", 29));
    TfrmMain window(folder());
    EXPECT_EQ(window.lblVersio->text(), QStringLiteral("V.3.1.0.12"));
}

TEST_F(MainWindow, EndedByANewerCopyWithoutClosingSteps)
{
    bool ended = false;
    {
        TfrmMain window(folder());
        // EndProgram is replaced so the test can record that it ran.
        window.EndProgram = [&] { ended = true; };
        window.show();
        window.EndAtOnce();
        window.close(); // even a close arriving afterwards writes nothing
    }
    EXPECT_TRUE(ended);
    // No settings file exists, so the ending skipped the write that a close would otherwise make.
    EXPECT_FALSE(QFileInfo::exists(iniPath()));
}

TEST(MissingBooks, MessageOfTheFiscalYearPage)
{
    // The message depends on the two counts. With none of either it asks for a practitioner, with
    // practitioners but no years it asks for a year, and with both present it is empty.
    EXPECT_EQ(TAvoimetKirjat::MissingBooksMessage(0, 0),
              QStringLiteral("Lisää ammatinharjoittaja!"));
    EXPECT_EQ(TAvoimetKirjat::MissingBooksMessage(2, 0), QStringLiteral("Lisää tilikausi!"));
    EXPECT_EQ(TAvoimetKirjat::MissingBooksMessage(1, 1), QString());
}

TEST(StartUp, FallsBackToTheBooksThatExist)
{
    struct Case {
        const char* name;
        QStringList practitioners;
        QByteArray settings;
        QString practitioner;
        int year;
    };
    // Each case writes years 2005 and 2006 for every listed practitioner. An unreadable or deleted
    // year falls back to the latest, 2006. A deleted practitioner falls back only when exactly one
    // other is left; otherwise none is chosen and the year is -99.
    const Case cases[] = {
        {"stored year unusable",
         {QStringLiteral("Acme"), QStringLiteral("Beta")},
         "praktiikka=acme\r\ntilikausi=abc\r\n",
         QStringLiteral("Acme"),
         2006},
        {"stored year deleted",
         {QStringLiteral("Acme")},
         "praktiikka=Acme\r\ntilikausi=2001\r\n",
         QStringLiteral("Acme"),
         2006},
        {"stored year kept",
         {QStringLiteral("Acme")},
         "praktiikka=Acme\r\ntilikausi=2005\r\n",
         QStringLiteral("Acme"),
         2005},
        {"stored practitioner deleted, one other",
         {QStringLiteral("Beta")},
         "praktiikka=Gone\r\ntilikausi=2005\r\n",
         QStringLiteral("Beta"),
         2006},
        {"stored practitioner deleted, two others",
         {QStringLiteral("Acme"), QStringLiteral("Beta")},
         "praktiikka=Gone\r\ntilikausi=2005\r\n",
         QString(),
         -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each start in its own program folder.
        QTemporaryDir own;
        const QString program = own.path() + QLatin1Char('/');
        for (const QString& practitioner : c.practitioners)
            for (int year : {2005, 2006}) {
                const QString yearFolder =
                    program + QStringLiteral("pm3data/%1/%2/").arg(practitioner).arg(year);
                QDir().mkpath(yearFolder);
                QFile record(yearFolder + QStringLiteral("tilikausi.pm3"));
                ASSERT_TRUE(record.open(QIODevice::WriteOnly));
                record.write("[TILIKAUSI]\r\nalkupvm=" + QByteArray::number(year) + "0101\r\n");
            }
        QFile ini(program + QStringLiteral("pelmaro3.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MAIN]\r\n" + c.settings);
        ini.close();
        TfrmMain started(program);
        EXPECT_EQ(started.StartError, QString());
        EXPECT_EQ(started.Books().CurrentPractitioner(), c.practitioner);
        EXPECT_EQ(started.Books().CurrentYear(), c.year);
        auto* startedPage = started.findChild<TTilikausisivu*>(QStringLiteral("tsTilikausi"));
        if (c.year > 0) {
            // When a year is chosen, the fiscal-year page's tree has it as the current item.
            EXPECT_EQ(startedPage->TreeView->currentItem()->text(0), QString::number(c.year));
            EXPECT_EQ(
                started.windowTitle(),
                QStringLiteral("Pelmaro3 , %1, tilikausi %2").arg(c.practitioner).arg(c.year));
        } else {
            EXPECT_EQ(started.windowTitle(), QStringLiteral("Pelmaro3 "));
        }
    }
}

TEST(GeneralErrorDisplay, ShowsTheTextAndGoesOn)
{
    QStringList shown;
    const auto show = [&](const QString& text) { shown.append(text); };
    // DeliverGuarded returns false when the callable throws and passes the exception's text to the
    // display callable; otherwise it returns the callable's result.
    EXPECT_FALSE(
        DeliverGuarded([]() -> bool { ThrowWriteError(QStringLiteral("x/a.pm3")); }, show));
    EXPECT_FALSE(DeliverGuarded([]() -> bool { throw std::runtime_error("rikki"); }, show));
    EXPECT_TRUE(DeliverGuarded([] { return true; }, show));
    // Both the project's write error and a standard exception reach the display as text, in the
    // order they were thrown.
    EXPECT_EQ(shown, QStringList({"Unable to write to x/a.pm3", "rikki"}));
}

// An object whose handler fails on its first event, as a page's handler does.
class TFailingOnce : public QObject
{
public:
    int events = 0;
    bool event(QEvent* event) override
    {
        // Only QEvent::User is handled here; other events go to QObject so the object otherwise
        // behaves normally.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // The counter is raised before the throw, so the failing first event also counts and two
        // deliveries give 2.
        if (++events == 1)
            ThrowConversionError(QStringLiteral("abc"));
        return true;
    }
};

TEST(GeneralErrorDisplay, AFailingEventIsShownAndTheNextOneIsHandled)
{
    TFailingOnce receiver;
    QStringList shown;
    // The path of the application's notify: the event goes through QApplication::notify.
    const auto deliver = [&] {
        QEvent event(QEvent::User);
        return DeliverGuarded(
            [&] {
                // The qualified call runs QApplication's own notify and bypasses any override in
                // the application's class, so the throw reaches DeliverGuarded.
                return static_cast<QApplication*>(qApp)->QApplication::notify(&receiver, &event);
            },
            [&](const QString& text) { shown.append(text); });
    };
    EXPECT_FALSE(deliver());
    EXPECT_TRUE(deliver());
    EXPECT_EQ(receiver.events, 2);
    EXPECT_EQ(shown, QStringList({"'abc' is not a valid integer value"}));
}

// Keeps whether each print would have been previewed, in place of the window's output.
class TEsikatselut : public TRaportinNayttaja
{
public:
    // Takes over report output for its lifetime and puts the previous output back when destroyed.
    TEsikatselut() : m_before(TRaporttiapu::Nayttaja()) { TRaporttiapu::SetNayttaja(this); }
    ~TEsikatselut() override { TRaporttiapu::SetNayttaja(m_before); }
    // Each print appends true when it is previewed and false when it is printed directly.
    void Preview(const TRaporttiSivut&) override { Previewed.push_back(true); }
    void Print(const TRaporttiSivut&) override { Previewed.push_back(false); }

    std::vector<bool> Previewed;

private:
    TRaportinNayttaja* m_before;
};

// The window fills the reports page from the books and the display settings, never from
// another page's widgets.
TEST(MainWindowValues, GroupChoicesComeFromTheBooksAndThePreviewFromTheSettings)
{
    QTemporaryDir dir;
    // The books go under pm3data, while the window is given the folder above it.
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    ASSERT_TRUE(pkirja::WriteBooks(root));
    // Offered in number order; kind 90 and up, a kind that is no number and a group without a
    // name are not.
    const auto writeGroups = [&](const QStringList& extra) {
        // The group sections are written out of number order, so the sorted choices show that the
        // window orders them by key.
        ASSERT_TRUE(WriteTestFile(
            root, QStringLiteral("tiliryhma.pm3"),
            TestFileLines(QStringList{"[12]", "nimi=Rahoitus", "laji=4", "[5]", "nimi=Kulut",
                                      "laji=1", "[1]", "nimi=Liikevaihto", "laji=0", "[95]",
                                      "nimi=Sisäinen", "laji=95", "[7]", "nimi= ", "laji=1", "[8]",
                                      "nimi=Rikki", "laji=x"} +
                          extra)));
    };
    writeGroups({});
    TfrmMain window(dir.path());
    window.show();
    ASSERT_TRUE(window.Books().YearOpen());
    auto* reports = dynamic_cast<TRaporttisivu*>(window.Page(TfrmMain::ReportPage));
    ASSERT_NE(reports, nullptr);
    const auto chooseGroupReport = [&] {
        window.OpenMenuSection(TNavigaatio::Raportit);
        QTest::mouseClick(window.pnlMenu->Item(107), Qt::LeftButton);
        ASSERT_EQ(window.ShownPage(), TfrmMain::ReportPage);
    };
    const auto choices = [&] {
        QStringList names;
        for (int i = 0; i < reports->cobRapTiliryhma->count(); ++i)
            names.append(reports->cobRapTiliryhma->itemText(i));
        return names;
    };

    chooseGroupReport();
    EXPECT_EQ(choices(), (QStringList{"Liikevaihto", "Kulut", "Rahoitus"}));
    // GroupKeys holds each choice's key at the same index; for example, index 2, Rahoitus, maps to
    // group 12.
    EXPECT_EQ(reports->GroupKeys, (QList<int>{1, 5, 12}));
    EXPECT_EQ(window.tsTilikartta->grdTilikartta->rowCount(), 0) << "the chart page stays unbuilt";
    EXPECT_EQ(window.tsTilikartta->cobTiliryhma->count(), 0);

    // A group the books gain is offered at the next choice.
    writeGroups({"[3]", "nimi=Ainekset", "laji=2"});
    // After the file is rewritten and ChartWasChanged is called, Ainekset with key 3 is expected
    // between Liikevaihto and Kulut.
    window.Books().ChartWasChanged();
    chooseGroupReport();
    EXPECT_EQ(choices(), (QStringList{"Liikevaihto", "Ainekset", "Kulut", "Rahoitus"}));
    EXPECT_EQ(reports->GroupKeys, (QList<int>{1, 3, 5, 12}));

    // The inventory print asks the settings; the reports page's check box sets them.
    auto* inventory = dynamic_cast<TVaihtoomaisuussivu*>(window.Page(TVaihtoomaisuussivu::Number));
    ASSERT_NE(inventory, nullptr);
    // From here on, prints land in this object instead of in the window's output.
    TEsikatselut shown;
    TNayttoasetukset& settings = window.DisplaySettings();
    EXPECT_TRUE(settings.Preview());
    // Only the settings are switched off while the check box stays checked, and the print goes
    // direct, so the print reads the settings and not the box.
    settings.SetPreview(false);
    QTest::mouseClick(inventory->cmdPrintVaihtoomaisuus, Qt::LeftButton);
    EXPECT_TRUE(reports->cbxPreview->isChecked()) << "the check box was not asked";
    reports->cbxPreview->setChecked(false);
    // Unchecking and checking again makes the box write true back into the settings, so the second
    // print is previewed.
    reports->cbxPreview->setChecked(true);
    EXPECT_TRUE(settings.Preview());
    QTest::mouseClick(inventory->cmdPrintVaihtoomaisuus, Qt::LeftButton);
    EXPECT_EQ(shown.Previewed, (std::vector<bool>{false, true}));
}

} // namespace
