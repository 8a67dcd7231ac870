// The backup from the command line: a complete backup or none and exit 1, the check of a
// backup against its list, and wrong arguments.
#include "shell/varmistusajo.h"

#include "core/taysilevy.h"
#include "kansiokuva.h"
#include "testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace
{

// SetUp builds a program folder whose pm3data holds the chart and a 9000-byte entry file under one
// company year.
struct BackupCommand : ::testing::Test {
    QTemporaryDir dir;
    QString output, errors;
    QString Path(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    void SetUp() override
    {
        const QString root = dir.path() + QStringLiteral("/ohjelma/");
        ASSERT_TRUE(WriteTestFile(root, "pm3data/Tilikartta.pm3", "[3000]\r\nnimi=Myynti\r\n"));
        // 9000 bytes is more than the 4000-byte limit the full-disk test sets, so this is the file
        // that cannot be written there.
        ASSERT_TRUE(
            WriteTestFile(root, "pm3data/Koe Oy/2025/tapahtuma.pm3", QByteArray(9000, 'x')));
    }
    int Run(const QStringList& arguments)
    {
        // Both buffers are cleared so each call's output stands alone; the first argument is the
        // program name, and the program folder is passed separately.
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        return TVarmistusajo::Run(QStringList{"pelmaro3"} + arguments, Path("ohjelma"), out, err);
    }
    QStringList Entries(const QString& folder) const
    {
        return QDir(Path(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

TEST_F(BackupCommand, ATooSmallTargetGivesExitOneAndNoBackup)
{
    QDir().mkpath(Path("pieni"));
    int code = 0;
    {
        // The limit holds only inside this block, because the guard is destroyed before the checks
        // run.
        const TFullDiskGuard full(4000);
        code = Run({"--varmuuskopioi", "--kohde", Path("pieni")});
    }
    // The expected result is exit 1, the cause and the failing file on the error stream, nothing
    // on standard output and nothing left in the target.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Varmuuskopiota ei tallennettu.")));
    EXPECT_TRUE(errors.contains(QStringLiteral("Syy: levy on täynnä.")));
    EXPECT_TRUE(errors.contains(QStringLiteral("tapahtuma.pm3")));
    EXPECT_TRUE(output.isEmpty());
    EXPECT_TRUE(Entries("pieni").isEmpty());
}

TEST_F(BackupCommand, ARoomyTargetGivesABackupThatChecksWhole)
{
    ASSERT_EQ(Run({"--varmuuskopioi", "--kohde", Path("iso")}), 0) << errors.toStdString();
    // On success, standard output carries only the path of the new backup folder.
    const QString folder = QDir::fromNativeSeparators(output.trimmed());
    ASSERT_EQ(Entries("iso").size(), 1);
    EXPECT_EQ(folder, Path("iso/") + Entries("iso").first() + QLatin1Char('/'));
    EXPECT_EQ(FolderImage(folder + "Koe Oy"), FolderImage(Path("ohjelma/pm3data/Koe Oy")));
    EXPECT_EQ(Run({"--tarkista-varmuuskopio", folder}), 0) << errors.toStdString();

    // Rewriting one backed-up file with shorter content makes the check fail with exit 1 and name
    // the file by its path inside the backup.
    ASSERT_TRUE(WriteTestFile(folder, "Koe Oy/2025/tapahtuma.pm3", "lyhyt"));
    EXPECT_EQ(Run({"--tarkista-varmuuskopio", folder}), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("Koe Oy/2025/tapahtuma.pm3")));

    // Without --kohde: the program's own backup folder.
    EXPECT_EQ(Run({"--varmuuskopioi"}), 0);
    EXPECT_EQ(Entries("ohjelma/backup").size(), 1);
}

TEST_F(BackupCommand, WrongArgumentsAndPlacesAreRefused)
{
    // Exit 2 is for malformed arguments; exit 1 is for well-formed ones whose place is refused or
    // whose folder does not exist.
    EXPECT_EQ(Run({"--varmuuskopioi", "--kohde"}), 2);
    EXPECT_EQ(Run({"--varmuuskopioi", "--pdf", "x"}), 2);
    EXPECT_EQ(Run({"--tarkista-varmuuskopio"}), 2);
    EXPECT_EQ(Run({"--varmuuskopioi", "--kohde", Path("ohjelma/pm3data/Koe Oy")}), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("pm3data-kansion ulkopuolelta")));
    EXPECT_EQ(Run({"--varmuuskopioi", "--data", Path("ei ole")}), 1);
    EXPECT_EQ(Run({"--tarkista-varmuuskopio", Path("tyhja")}), 1);
}

} // namespace
