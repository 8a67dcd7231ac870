// The distribution folder as the dist target lays it out, installed from as a user does,
// and the installed program started in its new folder.
#include "asennus.h"
#include "asennusajo.h"
#include "kuvakedlg.h"
#include "pikakuvake.h"
#include "sopimus.h"
#include "versioteksti.h"

#include "core/colourtext.h"
#include "shell/initiedosto.h"
#include "shell/instanceguard.h"

#include "jakelukansio.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

// Upper bound on each wait for the installed program: starting, answering its guard, and being
// killed.
constexpr int kDeadlineMs = 30000;
// Both folders come from build-time macros. The trailing "/" lets file names be appended directly.
const QString kDist = QStringLiteral(PM3_DIST_DIR "/");
const QString kData = QStringLiteral(PM3_DATA "/");

// Checks the dist folder's exact contents. Any extra or missing file or folder fails the entryList
// comparisons. The settings files and data folders must equal the PM3_DATA sources byte for byte.
TEST(Distribution, HoldsTheProgramsSettingsAndFolders)
{
    const QDir dist(kDist);
    QStringList files{PelmaroFileName(), AsennusFileName(), "ASENNUS.INI", "PELMARO3.INI",
                      "PELMARO3ALV.INI"};
    // Sorted so the list matches the order entryList gives under QDir::Name, since the program
    // names differ by platform.
    files.sort();
    EXPECT_EQ(dist.entryList(QDir::Files, QDir::Name), files);
    EXPECT_EQ(dist.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"ANIMAATIO", "IMG", "OHJE", "PM3DATA", "PM3DATA_ALV"}));
    for (const char* name : {"ASENNUS.INI", "PELMARO3.INI", "PELMARO3ALV.INI"})
        EXPECT_EQ(ReadBytes(kDist + name), ReadBytes(kData + name)) << name;
    for (const char* folder : {"ANIMAATIO", "IMG", "OHJE", "PM3DATA", "PM3DATA_ALV"}) {
        // Checked non-empty first, so two empty maps cannot pass the comparison below.
        EXPECT_FALSE(FilesUnder(kData + folder).empty()) << folder;
        EXPECT_EQ(FilesUnder(kDist + folder), FilesUnder(kData + folder)) << folder;
    }
    QString version;
    EXPECT_TRUE(GetFileVersionText(kDist + PelmaroFileName(), version));
    EXPECT_EQ(version.count(QLatin1Char('.')), 3);
    EXPECT_TRUE(GetFileVersionText(kDist + AsennusFileName(), version));
    EXPECT_TRUE(QFileInfo(kDist + PelmaroFileName()).isExecutable());
    EXPECT_TRUE(QFileInfo(kDist + AsennusFileName()).isExecutable());
}

// The installed program, killed (no closing steps) when the test is done with it.
struct InstalledProgram {
    QProcess process;
    // The offscreen platform lets the program run without a display. The same folder is both its
    // working directory and the name its instance guard is derived from.
    explicit InstalledProgram(const QString& folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.setProgram(folder + PelmaroFileName());
        process.start();
    }
    // Kills only a process that is still running. Waiting reaps it before the temporary folder
    // holding its executable is removed; program is declared after dir in the test, so it is
    // destroyed first.
    ~InstalledProgram()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kDeadlineMs);
        }
    }
};

// Up once its single-instance guard answers under the folder's name.
bool WaitProgramUp(const QString& folder, const QProcess& process)
{
    // qWaitFor polls the lambda while processing events. A process that has exited ends the wait
    // early, and the state check after it turns that early stop into a failure.
    return QTest::qWaitFor(
               [&] {
                   if (process.state() == QProcess::NotRunning)
                       return true;
                   QLocalSocket probe;
                   // The server name is derived from the folder, so a connection shows that this
                   // installed copy is up and not some other instance.
                   probe.connectToServer(TInstanceGuard::ServerName(folder));
                   return probe.waitForConnected(200);
               },
               kDeadlineMs) &&
           process.state() == QProcess::Running;
}

// Drives the installer window as a user would. The dialog hooks click their buttons instead of
// waiting on a person, and Exit only counts calls, so any exit during the run fails the check
// below.
TEST(Distribution, InstallsTheVatEditionAndTheProgramStarts)
{
    QTemporaryDir dir;
    const QString target = dir.path() + QStringLiteral("/pelmaro3");
    const QString old = QDir::currentPath();
    // FormCreate runs with the dist folder as the current directory, which is restored right after
    // it.
    ASSERT_TRUE(QDir::setCurrent(kDist));
    TfrmMain win;
    int exits = 0;
    win.ShowAgreement = [](TfrmSopimusDlg& dialog) {
        dialog.cmdHyvaksyn->click();
        return dialog.result();
    };
    win.ShowShortcutChoice = [](TfrmKuvakeDlg& dialog) {
        dialog.cmdOK->click();
        return dialog.result();
    };
    win.Exit = [&] { ++exits; };
    // Shortcut folders sit inside the temporary folder, so the user's real desktop and menu are
    // not touched.
    win.DesktopFolder = [&] { return dir.path() + QStringLiteral("/Työpöytä"); };
    win.StartMenuFolder = [&] { return dir.path() + QStringLiteral("/valikko"); };
    win.FormCreate();
    QDir::setCurrent(old);
    EXPECT_EQ(win.findChild<QLabel*>("lblPM3versio")->text(),
              QStringLiteral("PM3, v.") + QStringLiteral(PM3_VERSION_TEXT));
    // Choosing rbtALV selects the VAT edition. That is why pelmaro3.ini is compared with
    // PELMARO3ALV.INI and pm3data with PM3DATA_ALV below.
    QTest::mouseClick(win.findChild<QRadioButton*>("rbtALV"), Qt::LeftButton);
    win.findChild<QLineEdit*>("edtToPath")->setText(QDir::toNativeSeparators(target));
    win.findChild<QPushButton*>("cmdAsenna")->click();
    // Only the last progress line is checked: it must be the success message.
    EXPECT_EQ(win.findChild<QPlainTextEdit*>("mmoEdistyminen")
                  ->toPlainText()
                  .split(QLatin1Char('\n'))
                  .last(),
              QStringLiteral("Pelmaro3:n asennus onnistui!"));
    EXPECT_EQ(exits, 0);

    const QString folder = target + QLatin1Char('/');
    EXPECT_EQ(ReadBytes(folder + PelmaroFileName()), ReadBytes(kDist + PelmaroFileName()));
    EXPECT_TRUE(QFileInfo(folder + PelmaroFileName()).isExecutable());
    // The installer and its settings are not copied. The settings file and the pm3data and ohje
    // folders arrive under lower-case names, while IMG and ANIMAATIO keep theirs.
    EXPECT_FALSE(QFileInfo::exists(folder + AsennusFileName()));
    EXPECT_FALSE(QFileInfo::exists(folder + "ASENNUS.INI"));
    EXPECT_EQ(ReadBytes(folder + "pelmaro3.ini"), ReadBytes(kData + "PELMARO3ALV.INI"));
    EXPECT_EQ(FilesUnder(folder + "pm3data"), FilesUnder(kData + "PM3DATA_ALV"));
    EXPECT_EQ(FilesUnder(folder + "ohje"), FilesUnder(kData + "OHJE"));
    EXPECT_EQ(FilesUnder(folder + "IMG"), FilesUnder(kData + "IMG"));
    EXPECT_EQ(FilesUnder(folder + "ANIMAATIO"), FilesUnder(kData + "ANIMAATIO"));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/Työpöytä/" + ShortcutFileName()));
    EXPECT_TRUE(QFileInfo::exists(dir.path() + "/valikko/" + ShortcutFileName()));

    InstalledProgram program(folder);
    ASSERT_TRUE(program.process.waitForStarted(kDeadlineMs));
    EXPECT_TRUE(WaitProgramUp(folder, program.process))
        << program.process.readAllStandardError().toStdString();
}

// Per edition: whether the data is the VAT data, and whether the installed settings remember
// window size and set their own kind colours.
struct EditionCase {
    const char* name;
    TAsennusversio edition;
    bool vat;
    bool rememberSize;
    bool ownColours;
};

void PrintTo(const EditionCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditionTest : public ::testing::TestWithParam<EditionCase>
{
};

// Each edition installs settings the program reads as the edition means them, and data
// that switches VAT bookkeeping on only in the VAT edition.
TEST_P(EditionTest, TheProgramReadsTheEditionsSettings)
{
    const EditionCase& c = GetParam();
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/pelmaro3/");
    // Installs without the window. AskShortcuts answers EiKuvakkeita, so no shortcut folders are
    // needed.
    TAsennus installation(kDist, c.edition);
    installation.AskShortcuts = [] { return int(EiKuvakkeita); };
    ASSERT_EQ(installation.Install(folder), TAsennuksenTulos::Installed);

    // Reads the installed settings through the program's own loader, so the check covers what the
    // program will see.
    TInitiedosto settings(folder);
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_EQ(settings.Practitioner(), QString());
    EXPECT_EQ(settings.FiscalYear(), TInitiedosto::NoFiscalYear);
    EXPECT_TRUE(settings.StandardDescriptions());
    EXPECT_EQ(settings.RememberSize(), c.rememberSize);
    // green is filled from "clGreen" and is then the colour expected for kind 0 in editions with
    // their own colours.
    TColor green = 0;
    ASSERT_TRUE(TColourText::TextToColour(QStringLiteral("clGreen"), green));
    EXPECT_EQ(settings.KindColour(0), c.ownColours ? std::optional<TColor>(green) : std::nullopt);
    for (const int kind : {0, 1, 2, 4, 8, 5, 6, 7})
        EXPECT_EQ(settings.KindColour(kind).has_value(), c.ownColours) << kind;
    // Group [22] is expected only in the VAT data. The search needs CRLF on both sides, so the
    // header must stand on a line of its own after another line.
    EXPECT_EQ(ReadBytes(folder + "pm3data/tiliryhma.pm3").contains("\r\n[22]\r\n"), c.vat);
}

// Ravuli remembers size and sets colours without VAT; EiAlv does neither; Alv has VAT only.
INSTANTIATE_TEST_SUITE_P(
    Versiot, EditionTest,
    ::testing::Values(EditionCase{"Ravuli", TAsennusversio::Ravuli, false, true, true},
                      EditionCase{"EiAlv", TAsennusversio::EiAlv, false, false, false},
                      EditionCase{"Alv", TAsennusversio::Alv, true, false, false}),
    [](const ::testing::TestParamInfo<EditionCase>& info) { return info.param.name; });

} // namespace
