// Where the books, settings, backups and help are: beside a program folder that can be
// written, as always; in the user's own folders for a system install, a start with
// --kayttajakohtainen or a program folder that cannot be written. Root writes everywhere,
// so whether the program folder can be written is answered through the decision's seam.
#include "shell/kansiopaatos.h"
#include "shell/versioninfo.h"
#include "testfiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// One start situation with the decision expected for it: userFolders says whether everything moves
// to the user's own folders, firstStart whether the books still have to be laid out there.
struct TPaikka {
    const char* name;
    bool writable;
    bool asked;     // --kayttajakohtainen
    bool installed; // runs from the system's bin folder
    bool userBooks; // the user's data folder already holds pm3data
    bool userFolders;
    bool firstStart;
};

class Kansiopaatos : public ::testing::TestWithParam<TPaikka>
{
protected:
    QTemporaryDir dir;
    QString Folder(const char* name) const { return dir.path() + QLatin1Char('/') + name + '/'; }

    // The template places list a missing folder before the test data folder, so the decision must
    // skip the first. canWrite answers c.writable for any folder it is given and records each
    // question in asked when a list is passed.
    TKansioperusteet Facts(const TPaikka& c, QStringList* asked = nullptr) const
    {
        TKansioperusteet facts;
        facts.programFolder = Folder("ohjelma");
        facts.programFile = QStringLiteral("/usr/bin/pelmaro3");
        facts.userFoldersAsked = c.asked;
        facts.installed = c.installed;
        facts.userDataFolder = dir.path() + QStringLiteral("/data/Pelmaro3");
        facts.userConfigFolder = dir.path() + QStringLiteral("/config/Pelmaro3");
        facts.templatePlaces = {Folder("puuttuu"), QStringLiteral(PM3_DATA)};
        facts.canWrite = [c, asked](const QString& folder) {
            if (asked)
                asked->append(folder);
            return c.writable;
        };
        return facts;
    }
};

// Read row by row: a writable program folder keeps everything beside the program unless the user
// asked or the program is installed, and a read-only one moves to the user's folders. firstStart
// is true only when user folders are chosen and the user data folder has no pm3data.
const TPaikka kPaikat[] = {
    {"WritableWithoutUserBooks", true, false, false, false, false, false},
    {"WritableWithUserBooks", true, false, false, true, false, false},
    {"ReadOnlyWithoutUserBooks", false, false, false, false, true, true},
    {"ReadOnlyWithUserBooks", false, false, false, true, true, false},
    {"WritableStartedForTheUser", true, true, false, false, true, true},
    {"WritableStartedForTheUserWithBooks", true, true, false, true, true, false},
    {"InstalledWritableByRoot", true, false, true, false, true, true},
    {"InstalledWithUserBooks", true, false, true, true, true, false},
};

TEST_P(Kansiopaatos, BooksAndSettingsLiveWhereTheProgramMayWrite)
{
    const TPaikka& c = GetParam();
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(Folder("ohjelma")));
    // Marks user books as present by putting one file into data/Pelmaro3/pm3data.
    if (c.userBooks)
        ASSERT_TRUE(WriteTestFile(dir.path(),
                                  QStringLiteral("/data/Pelmaro3/pm3data/tiliryhma.pm3"),
                                  "[22]\r\nnimi=ALV\r\nlaji=22\r\n"));
    QStringList asked;
    const TOhjelmakansiot folders = TKansiopaatos::Decide(Facts(c, &asked));

    EXPECT_EQ(folders.userFolders, c.userFolders);
    EXPECT_EQ(folders.FirstStart, c.firstStart);
    // When neither asked nor installed, the decision must ask about exactly the program folder,
    // once; the other rows leave its questions unchecked.
    if (!c.asked && !c.installed)
        EXPECT_EQ(asked, QStringList{Folder("ohjelma")}) << "the program folder is what counts";
    // Classic layout: data, backups, help and settings all under the program folder, and no
    // template folder, since nothing is laid out.
    if (!c.userFolders) {
        const QString program = Folder("ohjelma");
        EXPECT_EQ(folders.ProgramFolder, program);
        EXPECT_EQ(folders.DataRoot, program + QStringLiteral("pm3data/"));
        EXPECT_EQ(folders.BackupFolder, program + QStringLiteral("backup/"));
        EXPECT_EQ(folders.HelpFolder, program + QStringLiteral("ohje/"));
        EXPECT_EQ(folders.SettingsFolder, program);
        EXPECT_EQ(folders.ProgramFile, program + ProgramFileName());
        EXPECT_EQ(folders.TemplateFolder, QString());
        return;
    }
    // User layout: data and backups under the data folder, settings under the config folder, the
    // program file as given, and templates and help from the test data folder because the first
    // place is missing.
    const QString user = Folder("data/Pelmaro3");
    EXPECT_EQ(folders.ProgramFolder, user);
    EXPECT_EQ(folders.DataRoot, user + QStringLiteral("pm3data/"));
    EXPECT_EQ(folders.BackupFolder, user + QStringLiteral("backup/"));
    EXPECT_EQ(folders.SettingsFolder, Folder("config/Pelmaro3"));
    EXPECT_EQ(folders.ProgramFile, QStringLiteral("/usr/bin/pelmaro3"));
    EXPECT_EQ(folders.TemplateFolder, QStringLiteral(PM3_DATA "/"));
    EXPECT_EQ(folders.HelpFolder, QStringLiteral(PM3_DATA "/OHJE/"));
}

// Each instance is named after its row, so a failure names the situation.
INSTANTIATE_TEST_SUITE_P(Paikat, Kansiopaatos, ::testing::ValuesIn(kPaikat),
                         [](const auto& info) { return std::string(info.param.name); });

// The first place holds only ohje and no pm3data, so it is passed over. The lower-case place holds
// both and wins over the test data folder listed after it, and help comes from the same place as
// the templates.
TEST(KansiopaatosPohjat, TheFirstPlaceWithATemplateWinsWhateverTheLetterCase)
{
    QTemporaryDir dir;
    const QString empty = dir.path() + QStringLiteral("/tyhja/");
    const QString lower = dir.path() + QStringLiteral("/pienet/");
    ASSERT_TRUE(QDir().mkpath(empty + QStringLiteral("ohje")));
    ASSERT_TRUE(QDir().mkpath(lower + QStringLiteral("pm3data")));
    ASSERT_TRUE(QDir().mkpath(lower + QStringLiteral("ohje")));
    TKansioperusteet facts;
    facts.programFolder = dir.path();
    facts.userFoldersAsked = true;
    facts.userDataFolder = dir.path() + QStringLiteral("/data");
    facts.userConfigFolder = dir.path() + QStringLiteral("/config");
    facts.templatePlaces = {empty, lower, QStringLiteral(PM3_DATA)};
    TOhjelmakansiot folders = TKansiopaatos::Decide(facts);
    EXPECT_EQ(folders.TemplateFolder, lower);
    EXPECT_EQ(folders.HelpFolder, lower + QStringLiteral("ohje/"));

    // Without templates anywhere the books cannot be laid out; help is looked for beside
    // the user's books.
    facts.templatePlaces = {empty};
    // With no place holding a template, the template folder is empty, help falls back to ohje
    // beside the user's data, and the start still counts as first.
    folders = TKansiopaatos::Decide(facts);
    EXPECT_EQ(folders.TemplateFolder, QString());
    EXPECT_EQ(folders.HelpFolder, dir.path() + QStringLiteral("/data/ohje/"));
    EXPECT_TRUE(folders.FirstStart);
}

// Entry finds a name in a folder whatever its letter case, prefers the exact spelling once that
// exists too, and returns an empty string when nothing matches.
TEST(KansiopaatosPohjat, AnExactNameWinsOverOneInAnotherCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/Ohje")));
    EXPECT_EQ(TKansiopaatos::Entry(dir.path(), QStringLiteral("OHJE")),
              dir.path() + QStringLiteral("/Ohje"));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/OHJE")));
    EXPECT_EQ(TKansiopaatos::Entry(dir.path(), QStringLiteral("OHJE")),
              dir.path() + QStringLiteral("/OHJE"));
    EXPECT_EQ(TKansiopaatos::Entry(dir.path(), QStringLiteral("PM3DATA")), QString());
}

} // namespace
