// The installation steps: the folders each edition gets, the progress lines, the chart
// kept on request, the shortcuts, and failures that are not reported as success.
#include "asennusajo.h"
#include "pikakuvake.h"

#include "jakelukansio.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

// Paths in progress lines use the platform's separators, so expected lines are built the same way.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// One progress line and whether it was reported as an error.
struct Line {
    QString text;
    bool error;
};

// One installation from the distribution folder, with its answers and what it wrote.
struct Asennusajo {
    // Held by reference so the distribution folder outlives the run and one folder can feed
    // several installations.
    TJakelukansio& dist;
    QTemporaryDir dir;
    QString target;
    QString desktop;
    QString menu;
    QList<Line> lines;
    int chartQuestions = 0;
    int shortcutQuestions = 0;
    bool replaceChart = false;
    bool replaceOwn = false;
    QStringList ownQuestions; // destinations of the groups and settings questions
    // No shortcuts unless a test asks for them.
    int shortcuts = EiKuvakkeita;

    // The target lies two levels below the temporary folder, so the installation must create the
    // intermediate folder as well.
    explicit Asennusajo(TJakelukansio& d) : dist(d)
    {
        target = dir.path() + QStringLiteral("/Ohjelmat/pelmaro3");
        desktop = dir.path() + QStringLiteral("/Työpöytä");
        menu = dir.path() + QStringLiteral("/valikko");
    }

    // Lines are cleared on each call, so Texts and Errors describe only the latest run, while the
    // question counters keep adding up: a second installation leaves chartQuestions at 1, a third
    // at 2.
    TAsennuksenTulos Install(TAsennusversio edition, const QString& text)
    {
        lines.clear();
        TAsennus installation(dist.folder, edition);
        installation.Line = [this](const QString& t, bool error) { lines.append({t, error}); };
        // Counted before the answer; true replaces the existing chart.
        installation.ConfirmChartReplace = [this] {
            ++chartQuestions;
            return replaceChart;
        };
        // Receives the destination path of the file about to be replaced, so tests can check which
        // files were asked about and in which order.
        installation.ConfirmOwnFileReplace = [this](const QString& destination) {
            ownQuestions.append(destination);
            return replaceOwn;
        };
        installation.AskShortcuts = [this] {
            ++shortcutQuestions;
            return shortcuts;
        };
        installation.DesktopFolder = [this] { return desktop; };
        installation.StartMenuFolder = [this] { return menu; };
        return installation.Install(text);
    }
    // Installs into the default target.
    TAsennuksenTulos Install(TAsennusversio edition) { return Install(edition, target); }

    // Every line's text in order, errors included.
    QStringList Texts() const
    {
        QStringList texts;
        for (const Line& line : lines)
            texts.append(line.text);
        return texts;
    }
    // Only the lines flagged as errors, in order.
    QStringList Errors() const
    {
        QStringList texts;
        for (const Line& line : lines) {
            if (line.error)
                texts.append(line.text);
        }
        return texts;
    }
    // A copy line is three spaces, the source under the distribution folder, " ---> " and the
    // destination under the target; names may differ, as "PELMARO3ALV.INI" becomes "pelmaro3.ini".
    QString CopyLine(const QString& from, const QString& to) const
    {
        return QStringLiteral("   ") + Native(dist.folder + from) + QStringLiteral(" ---> ") +
               Native(target + QLatin1Char('/') + to);
    }
};

// The VAT edition into a new folder: the program files, its settings as pelmaro3.ini, the
// picture folders, the help, and the VAT template as pm3data, with the lines in order.
TEST(Installation, VatEditionIntoANewFolder)
{
    // A first installation into a folder that does not yet exist.
    TJakelukansio dist;
    Asennusajo run(dist);
    ASSERT_EQ(run.Install(TAsennusversio::Alv), TAsennuksenTulos::Installed);

    const QString program = QString::fromLatin1(TJakelukansio::kProgram);
    // The exact set of files under the target: nothing from PM3DATA and no PELMARO3.INI reaches
    // the VAT edition.
    const std::map<QString, QByteArray> expected{
        {program, dist.Bytes(program)},
        {QStringLiteral("pelmaro3.ini"), dist.Bytes("PELMARO3ALV.INI")},
        {QStringLiteral("lueminut.txt"), "read me"},
        {QStringLiteral("IMG/logo.svg"), "<svg/>"},
        {QStringLiteral("IMG/IMG/syva.svg"), "<svg>deep</svg>"},
        {QStringLiteral("ANIMAATIO/aloitus.svg"), "<svg>anim</svg>"},
        {QStringLiteral("ohje/ohje.html"), "<html>ohje</html>"},
        {QStringLiteral("ohje/IMG/kuva.svg"), "<svg>help</svg>"},
        {QStringLiteral("pm3data/Tilikartta.pm3"), dist.Bytes("PM3DATA_ALV/Tilikartta.pm3")},
        {QStringLiteral("pm3data/tiliryhma.pm3"), dist.Bytes("PM3DATA_ALV/tiliryhma.pm3")},
    };
    EXPECT_EQ(FilesUnder(run.target), expected);
    // Only these four folders; help lands in lowercase ohje and the data in pm3data.
    EXPECT_EQ(QDir(run.target).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"ANIMAATIO", "IMG", "ohje", "pm3data"}));

    // Each group of copies opens with its heading and ends with a single-space line; the help
    // files come from OHJE and the data from PM3DATA_ALV.
    const QStringList lines{
        QStringLiteral("Perustetaan kansio ") + run.target,
        QStringLiteral("Kopioidaan ohjelmatiedostot"),
        run.CopyLine("ANIMAATIO/aloitus.svg", "ANIMAATIO/aloitus.svg"),
        run.CopyLine("IMG/IMG/syva.svg", "IMG/IMG/syva.svg"),
        run.CopyLine("IMG/logo.svg", "IMG/logo.svg"),
        run.CopyLine("lueminut.txt", "lueminut.txt"),
        run.CopyLine(program, program),
        run.CopyLine("PELMARO3ALV.INI", "pelmaro3.ini"),
        QStringLiteral(" "),
        QStringLiteral("Kopioidaan OHJEtiedostot"),
        run.CopyLine("OHJE/IMG/kuva.svg", "ohje/IMG/kuva.svg"),
        run.CopyLine("OHJE/ohje.html", "ohje/ohje.html"),
        QStringLiteral(" "),
        QStringLiteral("Kopioidaan PM3DATA_ALVtiedostot"),
        run.CopyLine("PM3DATA_ALV/Tilikartta.pm3", "pm3data/Tilikartta.pm3"),
        run.CopyLine("PM3DATA_ALV/tiliryhma.pm3", "pm3data/tiliryhma.pm3"),
        QStringLiteral(" "),
        QStringLiteral("Pelmaro3:n asennus onnistui!"),
    };
    EXPECT_EQ(run.Texts(), lines);
    EXPECT_TRUE(run.Errors().isEmpty());
    EXPECT_EQ(run.chartQuestions, 0);
    // A new folder has no chart to ask about, while the shortcut question is asked once.
    EXPECT_EQ(run.shortcutQuestions, 1);
}

// An edition, the data folders it should use, and the distribution files expected as its settings
// and its chart.
struct EditionCase {
    const char* name;
    TAsennusversio edition;
    QStringList folders;
    const char* settings;
    const char* chart;
};

void PrintTo(const EditionCase& c, std::ostream* os)
{
    *os << c.name;
}

class EditionTest : public ::testing::TestWithParam<EditionCase>
{
};

TEST_P(EditionTest, InstallsItsSettingsAndTemplate)
{
    const EditionCase& c = GetParam();
    TJakelukansio dist;
    // Names with a dot and files are no data folders.
    dist.Put("OHJE.vanha/x.html", "old help");
    dist.Put("PM3DATA.zip", "zip");
    // The help folder comes first and the edition's data folder last; the last one also names the
    // heading of the data copy lines.
    EXPECT_EQ(TAsennus::DataFolders(dist.folder, c.edition), c.folders);

    Asennusajo run(dist);
    ASSERT_EQ(run.Install(c.edition), TAsennuksenTulos::Installed);
    EXPECT_EQ(ReadBytes(run.target + "/pelmaro3.ini"), dist.Bytes(c.settings));
    EXPECT_EQ(ReadBytes(run.target + "/pm3data/Tilikartta.pm3"), dist.Bytes(c.chart));
    // The data folder always lands as pm3data, never under its distribution name.
    EXPECT_FALSE(QFileInfo::exists(run.target + "/PM3DATA"));
    EXPECT_FALSE(QFileInfo::exists(run.target + "/PM3DATA_ALV"));
    EXPECT_FALSE(QFileInfo::exists(run.target + "/OHJE.vanha"));
    EXPECT_TRUE(run.Texts().contains(QStringLiteral("Kopioidaan ") + c.folders.last() +
                                     QStringLiteral("tiedostot")));
}

// Ravuli and EiAlv share PM3DATA but differ in settings; only Alv takes its data from PM3DATA_ALV.
INSTANTIATE_TEST_SUITE_P(Versiot, EditionTest,
                         ::testing::Values(EditionCase{"Ravuli",
                                                       TAsennusversio::Ravuli,
                                                       {"OHJE", "PM3DATA"},
                                                       "PELMARO3.INI",
                                                       "PM3DATA/Tilikartta.pm3"},
                                           EditionCase{"EiAlv",
                                                       TAsennusversio::EiAlv,
                                                       {"OHJE", "PM3DATA"},
                                                       "PELMARO3ALV.INI",
                                                       "PM3DATA/Tilikartta.pm3"},
                                           EditionCase{"Alv",
                                                       TAsennusversio::Alv,
                                                       {"OHJE", "PM3DATA_ALV"},
                                                       "PELMARO3ALV.INI",
                                                       "PM3DATA_ALV/Tilikartta.pm3"}),
                         [](const ::testing::TestParamInfo<EditionCase>& info) {
                             return info.param.name;
                         });

// Installing again asks about the chart: keeping it leaves it byte for byte; everything
// else of the installation is overwritten and the books themselves are not touched.
TEST(Installation, AgainKeepsTheChartOnRequest)
{
    // Installs three times into the same folder: first to create it, then keeping the user's
    // files, then replacing them.
    TJakelukansio dist;
    Asennusajo run(dist);
    ASSERT_EQ(run.Install(TAsennusversio::Alv), TAsennuksenTulos::Installed);
    // The first installation finds no chart and asks nothing.
    EXPECT_EQ(run.chartQuestions, 0);
    const QString folder = run.target + QLatin1Char('/');
    // A chart that differs from the distribution's, so keeping and replacing can be told apart
    // byte for byte.
    const QByteArray ownChart("[3000]\r\nnimi=Oma myynti\r\n\r\n[3001]\r\nnimi=Lisätili\r\n");
    ASSERT_TRUE(WriteTestFile(folder, "pm3data/Tilikartta.pm3", ownChart));
    ASSERT_TRUE(WriteTestFile(folder, "pm3data/tiliryhma.pm3", "changed groups"));
    // A books file under pm3data that no installation may touch.
    ASSERT_TRUE(WriteTestFile(folder, "pm3data/Yritys/2025/tosite.pm3", "vouchers"));
    ASSERT_TRUE(WriteTestFile(folder, "pelmaro3.ini", "changed settings"));
    ASSERT_TRUE(WriteTestFile(folder, "ohje/ohje.html", "changed help"));

    // Answers No to the chart question and, through replaceOwn still false, to the groups and
    // settings questions.
    run.replaceChart = false;
    ASSERT_EQ(run.Install(TAsennusversio::Alv), TAsennuksenTulos::Installed);
    EXPECT_EQ(run.chartQuestions, 1);
    EXPECT_EQ(ReadBytes(folder + "pm3data/Tilikartta.pm3"), ownChart);
    EXPECT_TRUE(run.Texts().contains(QStringLiteral("   ---> säilytetään vanha tiedosto: ") +
                                     Native(folder + "pm3data/Tilikartta.pm3")));
    // The user's own groups and settings are kept too, as the answer says.
    EXPECT_EQ(run.ownQuestions,
              QStringList({folder + "pelmaro3.ini", folder + "pm3data/tiliryhma.pm3"}));
    // The groups and settings files keep their edited bytes, while the help file is overwritten
    // without asking.
    EXPECT_EQ(ReadBytes(folder + "pm3data/tiliryhma.pm3"), "changed groups");
    EXPECT_EQ(ReadBytes(folder + "pelmaro3.ini"), "changed settings");
    EXPECT_EQ(ReadBytes(folder + "ohje/ohje.html"), "<html>ohje</html>");
    EXPECT_EQ(ReadBytes(folder + "pm3data/Yritys/2025/tosite.pm3"), "vouchers");
    EXPECT_EQ(run.Texts().last(), QStringLiteral("Pelmaro3:n asennus onnistui!"));

    // Yes to everything: the chart, groups and settings all return to the distribution's bytes.
    run.replaceChart = true;
    run.replaceOwn = true;
    ASSERT_EQ(run.Install(TAsennusversio::Alv), TAsennuksenTulos::Installed);
    EXPECT_EQ(run.chartQuestions, 2);
    EXPECT_EQ(ReadBytes(folder + "pm3data/Tilikartta.pm3"),
              dist.Bytes("PM3DATA_ALV/Tilikartta.pm3"));
    EXPECT_EQ(ReadBytes(folder + "pm3data/tiliryhma.pm3"), dist.Bytes("PM3DATA_ALV/tiliryhma.pm3"));
    EXPECT_EQ(ReadBytes(folder + "pelmaro3.ini"), dist.Bytes("PELMARO3ALV.INI"));
}

// An existing installation whose folders differ in letter case keeps its folders.
TEST(Installation, UsesExistingFoldersOfAnyLetterCase)
{
    // An earlier installation with uppercase PM3DATA and OHJE folders.
    TJakelukansio dist;
    Asennusajo run(dist);
    const QString folder = run.target + QLatin1Char('/');
    ASSERT_TRUE(WriteTestFile(folder, "PM3DATA/Tilikartta.pm3", "own chart"));
    ASSERT_TRUE(WriteTestFile(folder, "OHJE/vanha.html", "old"));
    ASSERT_EQ(run.Install(TAsennusversio::EiAlv), TAsennuksenTulos::Installed);
    // The chart is found in the uppercase folder, so the chart question is asked and the file
    // kept.
    EXPECT_EQ(run.chartQuestions, 1);
    EXPECT_EQ(ReadBytes(folder + "PM3DATA/Tilikartta.pm3"), "own chart");
    EXPECT_EQ(ReadBytes(folder + "OHJE/ohje.html"), "<html>ohje</html>");
    // No lowercase twins are created beside the existing folders.
    EXPECT_FALSE(QFileInfo::exists(folder + "pm3data"));
    EXPECT_FALSE(QFileInfo::exists(folder + "ohje"));
}

// A shortcut answer, the lines expected between the last copy line and the final separator, and
// which shortcut files should exist.
struct ShortcutCase {
    const char* name;
    int result;
    QStringList lines;
    bool desktop;
    bool menu;
};

void PrintTo(const ShortcutCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortcutTest : public ::testing::TestWithParam<ShortcutCase>
{
};

TEST_P(ShortcutTest, AddsTheChosenShortcuts)
{
    const ShortcutCase& c = GetParam();
    TJakelukansio dist;
    Asennusajo run(dist);
    run.shortcuts = c.result;
    ASSERT_EQ(run.Install(TAsennusversio::Alv), TAsennuksenTulos::Installed);
    // Every case ends with the single-space line and the success line.
    QStringList tail = c.lines;
    tail << QStringLiteral(" ") << QStringLiteral("Pelmaro3:n asennus onnistui!");
    const QStringList texts = run.Texts();
    // The lines after the last data file's copy line.
    const qsizetype last =
        texts.lastIndexOf(run.CopyLine("PM3DATA_ALV/tiliryhma.pm3", "pm3data/tiliryhma.pm3"));
    // The last copy line of the data folder must be present for the tail to be measured from it.
    ASSERT_GE(last, 0);
    EXPECT_EQ(texts.mid(last + 1), tail);
    EXPECT_EQ(QFileInfo::exists(run.desktop + "/" + ShortcutFileName()), c.desktop);
    EXPECT_EQ(QFileInfo::exists(run.menu + "/" + ShortcutFileName()), c.menu);
    EXPECT_TRUE(run.Errors().isEmpty());
}

// The progress lines for the two kinds of shortcut.
const QString kDesktopLine = QStringLiteral("Listään kuvake työpöydälle");
const QString kMenuLine = QStringLiteral("Listään kuvake Käynnistä-valikkoon");

// Neither and a closed dialog, answer 0, both leave no shortcut lines and no files; a single
// choice adds one line after a separator.
INSTANTIATE_TEST_SUITE_P(
    Valinnat, ShortcutTest,
    ::testing::Values(
        ShortcutCase{"Both", KuvakkeetMolemmat, {" ", kDesktopLine, kMenuLine}, true, true},
        ShortcutCase{"MenuOnly", KuvakeValikko, {" ", kMenuLine}, false, true},
        ShortcutCase{"DesktopOnly", KuvakeTyopoyta, {" ", kDesktopLine}, true, false},
        ShortcutCase{"Neither", EiKuvakkeita, {}, false, false},
        ShortcutCase{"DialogClosed", 0, {}, false, false}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return info.param.name; });

TEST(Installation, AShortcutThatCannotBeWrittenIsReported)
{
    // A file stands where the desktop folder should be, so that one shortcut cannot be saved.
    TJakelukansio dist;
    Asennusajo run(dist);
    // A file where the desktop folder should be.
    ASSERT_TRUE(WriteTestFile(run.dir.path(), "/Työpöytä", "not a folder"));
    run.shortcuts = KuvakkeetMolemmat;
    // A shortcut that cannot be written does not change the result from Installed.
    ASSERT_EQ(run.Install(TAsennusversio::Alv), TAsennuksenTulos::Installed);
    // The failure is the only error line, naming the shortcut's full path.
    EXPECT_EQ(run.Errors(), QStringList{QStringLiteral("   Kuvaketta ei voitu tallentaa: ") +
                                        Native(run.desktop + "/" + ShortcutFileName())});
    // The menu shortcut is still written after the desktop one fails.
    EXPECT_TRUE(QFileInfo::exists(run.menu + "/" + ShortcutFileName()));
}

// The shortcut starts the installed program in its folder.
TEST(Installation, ShortcutStartsTheInstalledProgram)
{
    TJakelukansio dist;
    // An icon in the distribution's picture folder, which the shortcut should point at once
    // copied.
    dist.Put("IMG/pelmaro3.svg", "<svg>icon</svg>");
    Asennusajo run(dist);
    run.shortcuts = KuvakeTyopoyta;
    ASSERT_EQ(run.Install(TAsennusversio::Alv), TAsennuksenTulos::Installed);
    const QString folder = run.target + QLatin1Char('/');
#ifndef Q_OS_WIN
    // Only checked outside Windows: the desktop entry runs the installed program, starts in its
    // folder and uses the copied icon.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(run.desktop + "/Pelmaro3.desktop")),
              DesktopEntryText(folder + "pelmaro3", folder, folder + "IMG/pelmaro3.svg"));
#endif
}

// A target text that the installation must refuse.
struct TargetCase {
    const char* name;
    const char* text; // relative to the temporary folder unless empty or blank
};

void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.name;
}

class InvalidTargetTest : public ::testing::TestWithParam<TargetCase>
{
};

// An invalid target yields TargetInvalid, only the folder line, nothing created and no shortcut
// question.
TEST_P(InvalidTargetTest, CopiesNothing)
{
    const TargetCase& c = GetParam();
    TJakelukansio dist;
    Asennusajo run(dist);
    // A plain file under the temporary folder, to be used as the target and as its parent.
    ASSERT_TRUE(WriteTestFile(run.dir.path(), "/tiedosto", "a file"));
    QString text = QString::fromUtf8(c.text);
    // Only non-blank texts get the temporary folder in front, so the empty and blank cases reach
    // Install as they are.
    if (!text.trimmed().isEmpty())
        text = run.dir.path() + text;
    EXPECT_EQ(run.Install(TAsennusversio::Alv, text), TAsennuksenTulos::TargetInvalid);
    // The folder line echoes the text as given, blanks included.
    EXPECT_EQ(run.Texts(), QStringList{QStringLiteral("Perustetaan kansio ") + text});
    // Besides the file itself nothing exists, so not even the intermediate folder of the default
    // target was created.
    EXPECT_EQ(QDir(run.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"tiedosto"});
    EXPECT_EQ(run.shortcutQuestions, 0);
}

// Empty, blank, a path below a file and a file itself are all refused.
INSTANTIATE_TEST_SUITE_P(Tapaukset, InvalidTargetTest,
                         ::testing::Values(TargetCase{"Empty", ""}, TargetCase{"Blank", "   "},
                                           TargetCase{"UnderAFile", "/tiedosto/pelmaro3"},
                                           TargetCase{"AFile", "/tiedosto"}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                             return info.param.name;
                         });

// Files that could not be copied are listed in red and the installation does not claim
// success, nor adds shortcuts to a half-installed program.
TEST(Installation, CopyFailuresAreListedAndNotCalledSuccess)
{
    // Two destinations blocked by folders in their place make two copies fail while the rest
    // succeed.
    TJakelukansio dist;
    Asennusajo run(dist);
    const QString folder = run.target + QLatin1Char('/');
    ASSERT_TRUE(WriteTestFile(folder, "pelmaro3.ini/sisalto", "a folder in the way"));
    ASSERT_TRUE(WriteTestFile(folder, "pm3data/tiliryhma.pm3/sisalto", "a folder in the way"));
    run.shortcuts = KuvakkeetMolemmat;
    // With any copy failed the result is CopyFailed, not Installed.
    ASSERT_EQ(run.Install(TAsennusversio::Alv), TAsennuksenTulos::CopyFailed);

    // The heading, then the failed copies in the order they were tried.
    EXPECT_EQ(run.Errors(),
              (QStringList{QStringLiteral("Seuraavia tiedostoja ei voitu kopioida:"),
                           run.CopyLine("PELMARO3ALV.INI", "pelmaro3.ini"),
                           run.CopyLine("PM3DATA_ALV/tiliryhma.pm3", "pm3data/tiliryhma.pm3")}));
    EXPECT_FALSE(run.Texts().contains(QStringLiteral("Pelmaro3:n asennus onnistui!")));
    // The shortcut question is never asked and the desktop folder is never created.
    EXPECT_EQ(run.shortcutQuestions, 0);
    EXPECT_FALSE(QFileInfo::exists(run.desktop));
    // Everything else was copied.
    EXPECT_EQ(ReadBytes(folder + "pm3data/Tilikartta.pm3"),
              dist.Bytes("PM3DATA_ALV/Tilikartta.pm3"));
    EXPECT_EQ(ReadBytes(folder + "ohje/ohje.html"), "<html>ohje</html>");
}

} // namespace
