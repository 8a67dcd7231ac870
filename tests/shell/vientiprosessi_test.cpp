// The export command as a process of its own: a CSV needs no display platform (it measures
// no text), so it runs where the platform plugin cannot even load.
#include "testfiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

#ifdef PM3_PROGRAM
// Runs the real program as a child process and exports the chart of accounts to CSV with the
// platform set to one that cannot load; exit code 0 and the written row show the export needs no
// display.
TEST(VientiProsessi, CsvIsWrittenWithoutAnyDisplayPlatform)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/pm3data/");
    // A minimal chart: one group (1) and one account (4000) in it, each record ended with CR LF.
    ASSERT_TRUE(WriteTestFile(root, QStringLiteral("tiliryhma.pm3"),
                              "[1]\r\nnimi=Kulut\r\nlaji=1\r\nlajittelu=A\r\ntulos=K\r\n"));
    ASSERT_TRUE(WriteTestFile(root, QStringLiteral("Tilikartta.pm3"),
                              "[4000]\r\nryhma=1\r\nnimi=Ostot\r\nselite=\r\nprosentti=0\r\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test runner sets offscreen only when this variable is empty, so the child gets this name
    // and any attempt to open a display would fail.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("olematon"));
    const QString csv = dir.filePath(QStringLiteral("tilikartta.csv"));
    QProcess exporter;
    exporter.setProcessEnvironment(env);
    // PM3_PROGRAM gives the path of the executable; without it the test is not compiled.
    exporter.start(QStringLiteral(PM3_PROGRAM),
                   {QStringLiteral("--raportti"), QStringLiteral("tilikartta"),
                    QStringLiteral("--ammatinharjoittaja"), QStringLiteral("Oma"),
                    QStringLiteral("--data"), root, QStringLiteral("--csv"), csv});
    ASSERT_TRUE(exporter.waitForFinished(60000));
    EXPECT_EQ(exporter.exitStatus(), QProcess::NormalExit);
    // If the exit code is not zero, the child's error output is printed with the failure.
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Account number and name, separated by a semicolon, must appear in the file.
    EXPECT_TRUE(file.readAll().contains("4000;Ostot"));
}
#endif

} // namespace
