// The copy rules: what is copied, under which name, what is kept, and what fails.
#include "kopiointi.h"

#include "../core/taysilevy.h"
#include "jakelukansio.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <ostream>

namespace
{

// The copier reports paths with native separators, so expected paths are converted the same way.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// One copy run: a target folder under a fresh temporary folder, the progress lines the copier
// emits, and a chart question that is counted and answered from replaceChart, true by default.
struct Copy {
    QTemporaryDir dir;
    QString target;
    QStringList lines;
    int questions = 0;
    bool replaceChart = true;
    TKopioija copier;

    explicit Copy(TAsennusversio edition) : copier(edition)
    {
        target = dir.path() + QStringLiteral("/kohde/");
        // Both hooks capture this, so a Copy must stay where it was constructed.
        copier.Line = [this](const QString& line) { lines.append(line); };
        copier.ConfirmChartReplace = [this] {
            ++questions;
            return replaceChart;
        };
    }
};

// settingsFrom names the dist settings file that the edition installs as pelmaro3.ini.
struct EditionCase {
    const char* name;
    TAsennusversio edition;
    const char* settingsFrom;
};

void PrintTo(const EditionCase& c, std::ostream* os)
{
    *os << c.name;
}

class CopyFolderTest : public ::testing::TestWithParam<EditionCase>
{
};

// The program folder gets the loose files and the picture folders; the settings file of
// the edition becomes pelmaro3.ini; installer files, backups and other folders stay out.
TEST_P(CopyFolderTest, CopiesWhatTheEditionInstalls)
{
    const EditionCase& c = GetParam();
    TJakelukansio dist;
    Copy copy(c.edition);
    copy.copier.CopyFolder(dist.folder, copy.target);

    const std::map<QString, QByteArray> expected{
        {QString::fromLatin1(TJakelukansio::kProgram), dist.Bytes(TJakelukansio::kProgram)},
        {QStringLiteral("pelmaro3.ini"), dist.Bytes(QString::fromLatin1(c.settingsFrom))},
        {QStringLiteral("lueminut.txt"), "read me"},
        {QStringLiteral("IMG/logo.svg"), "<svg/>"},
        {QStringLiteral("IMG/IMG/syva.svg"), "<svg>deep</svg>"},
        {QStringLiteral("ANIMAATIO/aloitus.svg"), "<svg>anim</svg>"},
    };
    EXPECT_EQ(FilesUnder(copy.target), expected);
    EXPECT_TRUE(copy.copier.Failures().isEmpty());
    EXPECT_EQ(copy.questions, 0);
    // Progress lines have the form three spaces, native source, " ---> ", native destination. The
    // settings line shows the renamed destination.
    EXPECT_TRUE(copy.lines.contains(QStringLiteral("   ") + Native(dist.folder + "lueminut.txt") +
                                    QStringLiteral(" ---> ") +
                                    Native(copy.target + "lueminut.txt")));
    EXPECT_TRUE(copy.lines.contains(
        QStringLiteral("   ") + Native(dist.folder + QString::fromLatin1(c.settingsFrom)) +
        QStringLiteral(" ---> ") + Native(copy.target + "pelmaro3.ini")));
    // One line per copied file: six entries in the map give six lines.
    EXPECT_EQ(copy.lines.size(), int(expected.size()));
}

// Ravuli installs PELMARO3.INI; both EiAlv and Alv install PELMARO3ALV.INI.
INSTANTIATE_TEST_SUITE_P(
    Versiot, CopyFolderTest,
    ::testing::Values(EditionCase{"Ravuli", TAsennusversio::Ravuli, "PELMARO3.INI"},
                      EditionCase{"EiAlv", TAsennusversio::EiAlv, "PELMARO3ALV.INI"},
                      EditionCase{"Alv", TAsennusversio::Alv, "PELMARO3ALV.INI"}),
    [](const ::testing::TestParamInfo<EditionCase>& info) { return info.param.name; });

// Whether a chart is already present, the answer given, how many questions are expected, and
// whether the old chart should survive.
struct ChartCase {
    const char* name;
    bool chartExists;
    bool replace;
    int questions;
    bool kept;
};

void PrintTo(const ChartCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChartQuestionTest : public ::testing::TestWithParam<ChartCase>
{
};

// Only an existing chart asks; keeping it leaves it byte for byte and says so. The user's
// own account groups stay when nobody asks (keeping is the default).
TEST_P(ChartQuestionTest, AsksForAnExistingChart)
{
    // Copies the VAT data folder into the target. Only an existing chart triggers a question. The
    // user's tiliryhma.pm3 stays whatever the chart answer, because ConfirmOwnFileReplace is left
    // unset here. kopio.bak is never copied.
    const ChartCase& c = GetParam();
    TJakelukansio dist;
    Copy copy(TAsennusversio::Alv);
    copy.replaceChart = c.replace;
    const QByteArray own("[3000]\r\nnimi=Oma myynti\r\n");
    // A file in Yritys, a subfolder the dist lacks, must come through untouched.
    if (c.chartExists) {
        ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("Tilikartta.pm3"), own));
        ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("tiliryhma.pm3"), "own groups"));
        ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("Yritys/kayttoomaisuus.pm3"), "x"));
    }
    copy.copier.CopyFolder(dist.folder + QStringLiteral("PM3DATA_ALV/"), copy.target);

    EXPECT_EQ(copy.questions, c.questions);
    const QString chart = copy.target + QStringLiteral("Tilikartta.pm3");
    EXPECT_EQ(ReadBytes(chart), c.kept ? own : dist.Bytes("PM3DATA_ALV/Tilikartta.pm3"));
    EXPECT_EQ(ReadBytes(copy.target + "tiliryhma.pm3"),
              c.chartExists ? QByteArray("own groups") : dist.Bytes("PM3DATA_ALV/tiliryhma.pm3"));
    EXPECT_FALSE(QFileInfo::exists(copy.target + "kopio.bak"));
    // This line, rather than a copy line, is how keeping the old chart is reported.
    const QString keptLine = QStringLiteral("   ---> säilytetään vanha tiedosto: ") + Native(chart);
    EXPECT_EQ(copy.lines.contains(keptLine), c.kept);
    if (c.chartExists)
        EXPECT_EQ(ReadBytes(copy.target + "Yritys/kayttoomaisuus.pm3"), "x");
}

// NewFolder asks nothing and installs the dist chart; KeepOld and ReplaceOld each ask once.
INSTANTIATE_TEST_SUITE_P(Tapaukset, ChartQuestionTest,
                         ::testing::Values(ChartCase{"NewFolder", false, false, 0, false},
                                           ChartCase{"KeepOld", true, false, 1, true},
                                           ChartCase{"ReplaceOld", true, true, 1, false}),
                         [](const ::testing::TestParamInfo<ChartCase>& info) {
                             return info.param.name;
                         });

// An upper-case TILIKARTTA.PM3 counts as the chart: it is asked about, kept under its own name,
// and no lower-case second copy appears.
TEST(CopyFolder, ChartOfAnyLetterCaseIsTheChart)
{
    TJakelukansio dist;
    Copy copy(TAsennusversio::Alv);
    copy.replaceChart = false;
    ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("TILIKARTTA.PM3"), "own"));
    copy.copier.CopyFolder(dist.folder + QStringLiteral("PM3DATA_ALV/"), copy.target);
    EXPECT_EQ(copy.questions, 1);
    EXPECT_EQ(ReadBytes(copy.target + "TILIKARTTA.PM3"), "own");
    EXPECT_FALSE(QFileInfo::exists(copy.target + "Tilikartta.pm3"));
}

// Existing files in another letter case are overwritten in place and keep their old names. The
// hook returns true so that the user's own settings file is replaced too. Ravuli makes the content
// PELMARO3.INI.
TEST(CopyFolder, OverwritesAnExistingFileOfAnyLetterCase)
{
    TJakelukansio dist;
    Copy copy(TAsennusversio::Ravuli);
    ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("PELMARO3.INI"), "old settings"));
    ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("LUEMINUT.TXT"), "old"));
    copy.copier.ConfirmOwnFileReplace = [](const QString&) { return true; };
    copy.copier.CopyFolder(dist.folder, copy.target);
    EXPECT_EQ(ReadBytes(copy.target + "PELMARO3.INI"), dist.Bytes("PELMARO3.INI"));
    EXPECT_EQ(ReadBytes(copy.target + "LUEMINUT.TXT"), "read me");
    EXPECT_FALSE(QFileInfo::exists(copy.target + "pelmaro3.ini"));
    EXPECT_FALSE(QFileInfo::exists(copy.target + "lueminut.txt"));
}

// A re-installation keeps the user's own account groups and settings unless the answer is to
// replace them; with no one to ask, they are kept.
struct OwnFileCase {
    const char* name;
    // With -1 the hook is left unset, which keeps the file.
    int answer; // -1: not asked (unset), 0: keep, 1: replace
    bool kept;
};

void PrintTo(const OwnFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class OwnFileTest : public ::testing::TestWithParam<OwnFileCase>
{
};

// Two copiers share one answer and one list of asked names. The program folder is copied first, so
// an answered run expects pelmaro3.ini before tiliryhma.pm3, each asked exactly once.
TEST_P(OwnFileTest, KeepsTheUsersGroupsAndSettingsUnlessTold)
{
    const OwnFileCase& c = GetParam();
    TJakelukansio dist;
    Copy program(TAsennusversio::Alv);
    Copy data(TAsennusversio::Alv);
    QStringList asked;
    for (Copy* copy : {&program, &data})
        if (c.answer >= 0)
            copy->copier.ConfirmOwnFileReplace = [&asked, &c](const QString& destination) {
                asked << QFileInfo(destination).fileName();
                return c.answer == 1;
            };
    ASSERT_TRUE(WriteTestFile(program.target, QStringLiteral("pelmaro3.ini"), "own settings"));
    ASSERT_TRUE(WriteTestFile(data.target, QStringLiteral("tiliryhma.pm3"), "own groups"));
    program.copier.CopyFolder(dist.folder, program.target);
    data.copier.CopyFolder(dist.folder + QStringLiteral("PM3DATA_ALV/"), data.target);

    EXPECT_EQ(asked,
              c.answer >= 0 ? QStringList({"pelmaro3.ini", "tiliryhma.pm3"}) : QStringList());
    EXPECT_EQ(ReadBytes(program.target + "pelmaro3.ini"),
              c.kept ? QByteArray("own settings") : dist.Bytes("PELMARO3ALV.INI"));
    EXPECT_EQ(ReadBytes(data.target + "tiliryhma.pm3"),
              c.kept ? QByteArray("own groups") : dist.Bytes("PM3DATA_ALV/tiliryhma.pm3"));
    EXPECT_EQ(program.lines.contains(QStringLiteral("   ---> säilytetään vanha tiedosto: ") +
                                     Native(program.target + "pelmaro3.ini")),
              c.kept);
    EXPECT_TRUE(program.copier.Failures().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Vastaukset, OwnFileTest,
                         ::testing::Values(OwnFileCase{"NotAsked", -1, true},
                                           OwnFileCase{"Keep", 0, true},
                                           OwnFileCase{"Replace", 1, false}),
                         [](const ::testing::TestParamInfo<OwnFileCase>& info) {
                             return info.param.name;
                         });

// The copies are left as the platform's normal files: writable by their owner, and the
// program still executable.
TEST(CopyFolder, CopiesAreWritableAndTheProgramExecutable)
{
    TJakelukansio dist;
    // A read-only source and a read-only existing target must still give an overwritten copy its
    // owner can write.
    QFile::setPermissions(dist.folder + "lueminut.txt", QFile::ReadOwner | QFile::ReadGroup);
    Copy copy(TAsennusversio::Alv);
    ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("lueminut.txt"), "old"));
    QFile::setPermissions(copy.target + "lueminut.txt", QFile::ReadOwner);
    copy.copier.CopyFolder(dist.folder, copy.target);

    const QFileInfo text(copy.target + "lueminut.txt");
    EXPECT_EQ(ReadBytes(text.filePath()), "read me");
    EXPECT_TRUE(text.permissions() & QFile::WriteOwner);
    const QFileInfo program(copy.target + QString::fromLatin1(TJakelukansio::kProgram));
#ifndef Q_OS_WIN
    // The executable bit is only checked off Windows.
    EXPECT_TRUE(program.permissions() & QFile::ExeOwner);
#endif
    EXPECT_TRUE(program.permissions() & QFile::WriteOwner);
}

// What could not be copied is collected, adds no progress line, and stops nothing else.
TEST(CopyFolder, CollectsTheFilesThatCouldNotBeCopied)
{
    TJakelukansio dist;
    Copy copy(TAsennusversio::Alv);
    // A folder where a file should go, and a file where a folder should go.
    ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("lueminut.txt/sisalto"), "x"));
    ASSERT_TRUE(WriteTestFile(copy.target, QStringLiteral("ANIMAATIO"), "a file"));
    copy.copier.CopyFolder(dist.folder, copy.target);

    const QList<TKopiovirhe> failures = copy.copier.Failures();
    ASSERT_EQ(failures.size(), 2);
    EXPECT_EQ(failures[0].source, Native(dist.folder + "ANIMAATIO/aloitus.svg"));
    EXPECT_EQ(failures[0].destination, Native(copy.target + "ANIMAATIO/aloitus.svg"));
    EXPECT_EQ(failures[1].source, Native(dist.folder + "lueminut.txt"));
    EXPECT_EQ(failures[1].destination, Native(copy.target + "lueminut.txt"));
    for (const QString& line : copy.lines)
        EXPECT_FALSE(line.contains(QStringLiteral("lueminut.txt"))) << line.toStdString();
    EXPECT_EQ(ReadBytes(copy.target + "pelmaro3.ini"), dist.Bytes("PELMARO3ALV.INI"));
    EXPECT_EQ(ReadBytes(copy.target + "IMG/logo.svg"), "<svg/>");
}

// A missing source returns false and leaves the destination as it was. A 200000-byte file then
// replaces it fully.
TEST(CopyFileOver, AFailedCopyLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(WriteTestFile(folder, QStringLiteral("vanha"), "old bytes"));
    EXPECT_FALSE(TKopioija::CopyFileOver(folder + "ei-ole", folder + "vanha"));
    EXPECT_EQ(ReadBytes(folder + "vanha"), "old bytes");
    ASSERT_TRUE(WriteTestFile(folder, QStringLiteral("uusi"), QByteArray(200000, 'u')));
    EXPECT_TRUE(TKopioija::CopyFileOver(folder + "uusi", folder + "vanha"));
    EXPECT_EQ(ReadBytes(folder + "vanha"), QByteArray(200000, 'u'));

    // A disk that fills half-way: the copy fails and the old file stays whole.
    ASSERT_TRUE(WriteTestFile(folder, QStringLiteral("suuri"), QByteArray(300000, 's')));
    {
        // The guard is held only inside the braces, so the read after them is not affected. The
        // failed copy must leave the earlier 200000 'u' bytes whole.
        TFullDiskGuard full(100000);
        EXPECT_FALSE(TKopioija::CopyFileOver(folder + "suuri", folder + "vanha"));
    }
    EXPECT_EQ(ReadBytes(folder + "vanha"), QByteArray(200000, 'u'));
}

} // namespace
