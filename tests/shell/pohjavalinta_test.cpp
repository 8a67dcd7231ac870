// The first start in the user's own folders: the edition is chosen, never assumed; the books
// are laid out before the window opens; and the window and the export command then work on
// the user's books and settings, not beside the program.
#include "shell/main.h"
#include "shell/pohjavalinta.h"

#include "core/avoimetkirjat.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// The user's folders in a temporary folder, with the project's templates.
class Ensikaynnistys : public ::testing::Test
{
protected:
    // Every user folder of these tests lies under this temporary folder, removed with the fixture.
    QTemporaryDir dir;
    // Decided once from the project's templates when the fixture is built; tests decide again
    // after Prepare to see what a later start finds.
    TOhjelmakansiot folders = UserFolders(QStringLiteral(PM3_DATA "/"));
    int asked = 0;
    QStringList errors;

    // Describes an installed program under usr/bin, with its own user data and config folders, and
    // lets TKansiopaatos::Decide derive the folders from these facts. The given templates folder
    // is the only place searched.
    TOhjelmakansiot UserFolders(const QString& templates) const
    {
        TKansioperusteet facts;
        facts.programFolder = dir.path() + QStringLiteral("/usr/bin");
        facts.programFile = dir.path() + QStringLiteral("/usr/bin/pelmaro3");
        facts.installed = true;
        facts.userDataFolder = dir.path() + QStringLiteral("/data/Pelmaro3");
        facts.userConfigFolder = dir.path() + QStringLiteral("/config/Pelmaro3");
        facts.templatePlaces = {templates};
        return TKansiopaatos::Decide(facts);
    }
    // Replaces the edition question with one that counts its calls and returns the given answer
    // (nullopt acts as no choice), and gathers error texts instead of showing them.
    void Answer(std::optional<TPohja> answer)
    {
        TEnsikaynnistys::Ask = [this, answer](const QList<TPohja>&, const QString&) {
            ++asked;
            return answer;
        };
        TEnsikaynnistys::ShowError = [this](const QString& text) { errors.append(text); };
    }
    // Ask and ShowError are static, so the hooks saved at construction are put back here, or they
    // would reach later tests.
    ~Ensikaynnistys() override
    {
        TEnsikaynnistys::Ask = m_ask;
        TEnsikaynnistys::ShowError = m_showError;
    }

private:
    // Initialised when the fixture is built, before Answer replaces the hooks.
    decltype(TEnsikaynnistys::Ask) m_ask = TEnsikaynnistys::Ask;
    decltype(TEnsikaynnistys::ShowError) m_showError = TEnsikaynnistys::ShowError;
};

TEST(Pohjavalinta, TheEditionMustBeChosenAndOnlyTheOnesInstalledAreOffered)
{
    // Both editions installed; the books' path appears in the instructions label in native
    // separators.
    TfrmPohjavalinta both({TPohja::Alv, TPohja::EiAlv}, QStringLiteral("/koti/pm3data/"));
    EXPECT_FALSE(both.rbtALV->isHidden());
    EXPECT_FALSE(both.rbtEiAlv->isHidden());
    EXPECT_EQ(both.rbtALV->text(), QStringLiteral("ALV-versio"));
    EXPECT_EQ(both.rbtEiAlv->text(), QStringLiteral("Ei ALV-versio"));
    // The button stays disabled and Chosen empty until an edition is picked.
    EXPECT_FALSE(both.cmdPerusta->isEnabled());
    EXPECT_EQ(both.Chosen(), std::nullopt);
    EXPECT_TRUE(both.findChild<QLabel*>(QStringLiteral("lblOhje"))
                    ->text()
                    .contains(QDir::toNativeSeparators(QStringLiteral("/koti/pm3data"))));
    QTest::mouseClick(both.rbtEiAlv, Qt::LeftButton);
    EXPECT_TRUE(both.cmdPerusta->isEnabled());
    EXPECT_EQ(both.Chosen(), TPohja::EiAlv);

    // Only the non-VAT edition is offered, so the VAT button is hidden.
    TfrmPohjavalinta one({TPohja::EiAlv}, QStringLiteral("/koti/pm3data/"));
    EXPECT_TRUE(one.rbtALV->isHidden());
    EXPECT_FALSE(one.rbtEiAlv->isHidden());
}

TEST_F(Ensikaynnistys, AWritableProgramFolderAsksNothing)
{
    Answer(TPohja::Alv);
    // Classic keeps everything in the program folder itself; Prepare succeeds without asking and
    // writes nothing there.
    EXPECT_TRUE(TEnsikaynnistys::Prepare(TKansiopaatos::Classic(dir.path())));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(Ensikaynnistys, TheFirstStartLaysOutTheChosenEditionOnce)
{
    Answer(TPohja::EiAlv);
    ASSERT_TRUE(folders.FirstStart);
    EXPECT_TRUE(TEnsikaynnistys::Prepare(folders));
    EXPECT_EQ(asked, 1);
    // DataRoot and SettingsFolder end in a slash, since file names are appended directly.
    EXPECT_TRUE(QFileInfo::exists(folders.DataRoot + QStringLiteral("tiliryhma.pm3")));
    EXPECT_TRUE(QFileInfo::exists(folders.SettingsFolder + QStringLiteral("pelmaro3.ini")));

    // Deciding again after the layout gives FirstStart false now that the books exist.
    folders = UserFolders(QStringLiteral(PM3_DATA "/"));
    EXPECT_FALSE(folders.FirstStart);
    EXPECT_TRUE(TEnsikaynnistys::Prepare(folders));
    EXPECT_EQ(asked, 1) << "the next start finds the books";
    EXPECT_EQ(errors, QStringList());
}

TEST_F(Ensikaynnistys, WithoutAChoiceOrTemplatesNothingIsLaidOutAndTheProgramEnds)
{
    Answer(std::nullopt);
    EXPECT_FALSE(TEnsikaynnistys::Prepare(folders));
    EXPECT_EQ(asked, 1);
    // A refused choice leaves neither folder behind.
    EXPECT_FALSE(QFileInfo::exists(folders.DataRoot));
    EXPECT_FALSE(QFileInfo::exists(folders.SettingsFolder)) << "not even an empty folder";
    EXPECT_EQ(errors, QStringList());

    // A templates place that does not exist: Prepare fails without asking and reports
    // NoTemplatesMessage once.
    folders = UserFolders(dir.path() + QStringLiteral("/eiole/"));
    EXPECT_FALSE(TEnsikaynnistys::Prepare(folders));
    EXPECT_EQ(asked, 1) << "nothing to choose from";
    EXPECT_EQ(errors, QStringList{TKirjanpidonPerustus::NoTemplatesMessage});
    EXPECT_FALSE(QFileInfo::exists(folders.DataRoot));
}

TEST_F(Ensikaynnistys, TheWindowKeepsTheUsersBooksAndSettingsInTheUsersFolders)
{
    Answer(TPohja::Alv);
    ASSERT_TRUE(TEnsikaynnistys::Prepare(folders));
    // The program file gets the version marker the window reads as V.3.2.0.7. The explicit length
    // 27 keeps the embedded zero byte, where a plain C string would stop.
    ASSERT_TRUE(WriteTestFile(folders.ProgramFile, QString(),
                              QByteArray("..PM3FILEVERSION:3.2.0.7\0..", 27)));
    {
        // Scoped so the window closes and is destroyed before the settings file is read.
        TfrmMain window(folders);
        EXPECT_EQ(window.StartError, QString());
        EXPECT_EQ(window.DataRoot, dir.path() + QStringLiteral("/data/Pelmaro3/pm3data/"));
        EXPECT_EQ(window.BackupFolder, dir.path() + QStringLiteral("/data/Pelmaro3/backup/"));
        // Help comes from the templates place, not from the user's folders.
        EXPECT_EQ(window.HelpFolder, QStringLiteral(PM3_DATA "/OHJE/"));
        EXPECT_TRUE(window.Books().VatMode()) << "the VAT edition's groups";
        EXPECT_EQ(window.ShownPage(), 1) << "the fiscal-year page asks for a practitioner";
        EXPECT_EQ(window.lblVersio->text(), QStringLiteral("V.3.2.0.7"));
        window.show();
        // The width set here must reach the settings on close, as cw=900.
        window.resize(900, 600);
        EXPECT_TRUE(window.close());
    }
    QFile settings(folders.SettingsFolder + QStringLiteral("pelmaro3.ini"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("cw=900\r\n"));
    EXPECT_EQ(QDir(folders.ProgramFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("pm3data")})
        << "no settings beside the books";
}

#ifdef PM3_PROGRAM
// The export command, as a process of its own, reads the user's books when the window would.
TEST(KayttajanKirjat, TheExportCommandFindsTheUsersBooks)
{
    // HOME and the XDG variables point the child process at this folder, so its user folders
    // resolve under data/Pelmaro3 as in UserFolders.
    QTemporaryDir home;
    const QString root = home.path() + QStringLiteral("/data/Pelmaro3/pm3data/");
    ASSERT_TRUE(WriteTestFile(root, QStringLiteral("tiliryhma.pm3"),
                              "[1]\r\nnimi=Kulut\r\nlaji=1\r\nlajittelu=A\r\ntulos=K\r\n"));
    ASSERT_TRUE(WriteTestFile(
        root, QStringLiteral("Tilikartta.pm3"),
        "[4000]\r\nryhma=1\r\nnimi=" + QStringLiteral("Käyttäjän oma tili").toLatin1() +
            "\r\nselite=\r\nprosentti=0\r\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    const QString csv = home.filePath(QStringLiteral("tilikartta.csv"));
    QProcess exporter;
    exporter.setProcessEnvironment(env);
    exporter.start(QStringLiteral(PM3_PROGRAM),
                   {QStringLiteral("--raportti"), QStringLiteral("tilikartta"),
                    QStringLiteral("--ammatinharjoittaja"), QStringLiteral("Oma"),
                    QStringLiteral("--csv"), csv, QStringLiteral("--kayttajakohtainen")});
    // Waits up to 60 seconds; false means a timeout or a failed start.
    ASSERT_TRUE(exporter.waitForFinished(60000));
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Käyttäjän oma tili")));

    // The backup command takes the same books and keeps its quick backups beside them.
    QProcess backup;
    backup.setProcessEnvironment(env);
    backup.start(QStringLiteral(PM3_PROGRAM),
                 {QStringLiteral("--varmuuskopioi"), QStringLiteral("--kayttajakohtainen")});
    ASSERT_TRUE(backup.waitForFinished(60000));
    EXPECT_EQ(backup.exitCode(), 0) << backup.readAllStandardError().toStdString();
    // The backup command prints the folder it made on standard output; trimming drops the line
    // end.
    const QString made = QString::fromLocal8Bit(backup.readAllStandardOutput()).trimmed();
    // Separators are normalised so the prefix comparison also holds on a platform using
    // backslashes.
    EXPECT_TRUE(QDir::fromNativeSeparators(made).startsWith(
        home.path() + QStringLiteral("/data/Pelmaro3/backup/")))
        << made.toStdString();
    EXPECT_TRUE(QFileInfo::exists(made + QStringLiteral("/Tilikartta.pm3")));
}
#endif

} // namespace
