// Two real copies of the program, started the way a user starts them.
#include "../reports/pkirjakirjat.h"
#include "../widgets/typekeys.h"
#include "bookkeeping/tositesivu.h"
#include "core/avoimetkirjat.h"
#include "shell/instanceguard.h"
#include "shell/main.h"
#include "shell/navigation.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Every start, finish and wait in this file is bounded by these 30 seconds.
constexpr int kDeadlineMs = 30000;

// A started program that is killed (no closing steps) when the test is done with it.
struct Program {
    // The process starts in the constructor with the offscreen platform, so no display is needed,
    // and with the given folder as its working directory.
    QProcess process;
    explicit Program(const QString& folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.setProgram(QStringLiteral(PM3_PROGRAM));
        process.start();
    }
    // Only a copy still running is killed, and the kill is waited for so that the temporary folder
    // can be removed afterwards.
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kDeadlineMs);
        }
    }
    bool Running() const { return process.state() == QProcess::Running; }
};

// Up as soon as its guard answers under the folder's name.
bool WaitGuardUp(const QString& folder)
{
    // Tries to connect every time the poll comes round, each attempt waiting up to 200 ms, until a
    // connection succeeds or the deadline ends.
    return QTest::qWaitFor(
        [&] {
            QLocalSocket probe;
            probe.connectToServer(TInstanceGuard::ServerName(folder));
            return probe.waitForConnected(200);
        },
        kDeadlineMs);
}

// Copies started within one second do not end each other, so the next start waits.
void NextSecond()
{
    // Waits until the clock's whole seconds change, at most three seconds, and fails if they do
    // not.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QDateTime::currentSecsSinceEpoch() > now; }, 3000));
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An empty array stands for a file that could not be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TwoCopies, TheNewerEndsTheOlderWhichSavesNothing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString ini = folder + QStringLiteral("pelmaro3.ini");
    // Known settings bytes, with CRLF line ends, are written first so that any later write by a
    // copy shows up as a difference.
    const QByteArray settings("[MAIN]\r\npraktiikka=\r\ntilikausi=-99\r\nmitat=1\r\ncw=700\r\n");
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(settings);
    }
    Program first(folder);
    ASSERT_TRUE(first.process.waitForStarted(kDeadlineMs));
    // The second copy is started only after the first one's guard answers and the clock has moved
    // to the next second.
    ASSERT_TRUE(WaitGuardUp(folder));
    NextSecond();
    Program second(folder);
    ASSERT_TRUE(second.process.waitForStarted(kDeadlineMs));

    // The older copy has to end on its own, with a normal exit, not be killed by the destructor.
    ASSERT_TRUE(first.process.waitForFinished(kDeadlineMs)) << "the older copy keeps running";
    EXPECT_EQ(first.process.exitStatus(), QProcess::NormalExit);
    // The settings file must still hold the exact bytes written above.
    EXPECT_EQ(ReadAll(ini), settings) << "the ended copy wrote its settings";
    QTest::qWait(1000);
    // One second later the newer copy must still be running; its standard error is shown if it is
    // not.
    EXPECT_TRUE(second.Running()) << second.process.readAllStandardError().toStdString();
}

TEST(TwoCopies, CopiesFromTwoFoldersBothKeepRunning)
{
    QTemporaryDir one;
    QTemporaryDir two;
    Program first(one.path());
    ASSERT_TRUE(first.process.waitForStarted(kDeadlineMs));
    // The guard's server name depends on the folder, so each copy's guard comes up under its own
    // name.
    ASSERT_TRUE(WaitGuardUp(one.path()));
    NextSecond();
    Program second(two.path());
    ASSERT_TRUE(second.process.waitForStarted(kDeadlineMs));
    ASSERT_TRUE(WaitGuardUp(two.path()));
    // A second and a half later neither copy may have ended the other.
    QTest::qWait(1500);
    EXPECT_TRUE(first.Running()) << first.process.readAllStandardError().toStdString();
    EXPECT_TRUE(second.Running()) << second.process.readAllStandardError().toStdString();
}

TEST(TwoCopies, AnExportNeitherEndsNorIsEndedByAWindowCopy)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(pkirja::WriteBooks(folder + QStringLiteral("pm3data/")));
    Program window(folder);
    ASSERT_TRUE(window.process.waitForStarted(kDeadlineMs));
    ASSERT_TRUE(WaitGuardUp(folder));
    NextSecond();
    const QString csv = folder + QStringLiteral("paivakirja.csv");
    QProcess exporter;
    exporter.setWorkingDirectory(folder);
    // The export is a second start of the program from the same folder, run with command-line
    // arguments and a CSV file as its target.
    exporter.start(QStringLiteral(PM3_PROGRAM),
                   {QStringLiteral("--raportti"), QStringLiteral("paivakirja"),
                    QStringLiteral("--ammatinharjoittaja"), pkirja::Practitioner,
                    QStringLiteral("--tilikausi"), QStringLiteral("2025"), QStringLiteral("--data"),
                    folder + QStringLiteral("pm3data"), QStringLiteral("--csv"), csv});
    ASSERT_TRUE(exporter.waitForFinished(kDeadlineMs));
    // Exit code 0 and the journal's entry in the CSV show that the export ran to the end.
    EXPECT_EQ(exporter.exitCode(), 0) << exporter.readAllStandardError().toStdString();
    EXPECT_TRUE(ReadAll(csv).contains("Myynti maaliskuu"));
    QTest::qWait(1000);
    EXPECT_TRUE(window.Running()) << window.process.readAllStandardError().toStdString();
}

// The older copy as the real main window in this process, a voucher typed on its voucher
// page; the newer copy as a guard started later from the same folder.
class OlderCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pkirja::WriteBooks(dir.path() + QStringLiteral("/pm3data/")));
        window = std::make_unique<TfrmMain>(dir.path());
        // The hooks record instead of exiting or showing a question, and both questions return the
        // parameter's answer.
        window->EndProgram = [this] { ended = true; };
        window->AskBeforeEnding = [this](int voucher) {
            askedAbout = voucher;
            return answer;
        };
        window->AskBeforeClosing = [this](int voucher) {
            askedOnClose = voucher;
            return answer;
        };
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(window->Books().YearOpen());
    }
    void TypeVoucher()
    {
        QTest::mouseClick(window->pnlMenu->Header(TNavigaatio::Kirjaus), Qt::LeftButton);
        ASSERT_EQ(window->ShownPage(), 2);
        window->tsTosite->edtTositenro->setFocus();
        // Return in the empty voucher-number field starts a new voucher, which becomes number 5 in
        // these books.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Each "\t" becomes a Tab key that moves the focus to the next field; the other strings
        // are typed into the focused field.
        for (const char* text : {"15", "\t", "3000", "\t", "250", "\t"}) {
            if (QLatin1String(text) == QLatin1String("\t"))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            else
                TypeKeys(QApplication::focusWidget(), QString::fromLatin1(text));
        }
        ASSERT_TRUE(window->tsTosite->HasUnsavedInput());
    }
    // The newer copy starts; true once the older one has ended or refused.
    bool NewerCopyStarts()
    {
        // A stamp 60 seconds after this process's start makes this guard the newer copy in the
        // same folder.
        newer = std::make_unique<TInstanceGuard>(dir.path(), TInstanceGuard::StartStamp() + 60);
        QObject::connect(newer.get(), &TInstanceGuard::AlreadyRunning, [this] { refused = true; });
        newer->Start();
        // True once the older window has ended or the newer guard was told that a copy is already
        // running.
        return QTest::qWaitFor([this] { return ended || refused; }, kDeadlineMs);
    }
    bool VoucherFiveSaved() const
    {
        // Voucher 5 counts as saved when its "[00005]" section is in the year's voucher file.
        return ReadAll(dir.path() + QStringLiteral("/pm3data/") + pkirja::Practitioner +
                       QStringLiteral("/2025/tosite.pm3"))
            .contains("[00005]");
    }

    QTemporaryDir dir;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TInstanceGuard> newer;
    bool ended = false;
    bool refused = false;
    int askedAbout = 0;
    int askedOnClose = 0;
    TLopetusvastaus answer = TLopetusvastaus::Stay;
};

class OlderCopyWithInput : public OlderCopy, public ::testing::WithParamInterface<TLopetusvastaus>
{
protected:
    void SetUp() override
    {
        // The answer must be set before the base SetUp installs the hooks that return it.
        answer = GetParam();
        OlderCopy::SetUp();
    }
};

TEST_P(OlderCopyWithInput, AsksAndDoesWhatTheUserChose)
{
    TypeVoucher();
    ASSERT_TRUE(NewerCopyStarts());
    EXPECT_EQ(askedAbout, 5);
    // Both SaveAndEnd and EndWithoutSaving end the older copy; only Stay refuses the newer one.
    EXPECT_EQ(ended, answer != TLopetusvastaus::Stay);
    EXPECT_EQ(refused, answer == TLopetusvastaus::Stay) << "the newer copy is told to end";
    EXPECT_EQ(VoucherFiveSaved(), answer == TLopetusvastaus::SaveAndEnd);
    // The typed rows are left unsaved unless the answer was SaveAndEnd.
    EXPECT_EQ(window->tsTosite->HasUnsavedInput(), answer != TLopetusvastaus::SaveAndEnd);
}

// Closing the window with a voucher typed asks the same question; "Peruuta" keeps the window.
TEST_P(OlderCopyWithInput, ClosingTheWindowAsksAndDoesWhatTheUserChose)
{
    TypeVoucher();
    // close() returns false when the window refuses to close, which is the case for Stay.
    EXPECT_EQ(window->close(), answer != TLopetusvastaus::Stay);
    EXPECT_EQ(askedOnClose, 5);
    EXPECT_EQ(VoucherFiveSaved(), answer == TLopetusvastaus::SaveAndEnd);
    if (answer == TLopetusvastaus::Stay)
        EXPECT_TRUE(window->tsTosite->HasUnsavedInput()) << "the typed rows stay";
}

TEST_F(OlderCopy, WithoutUnsavedInputEndsWithoutAsking)
{
    QTest::mouseClick(window->pnlMenu->Header(TNavigaatio::Kirjaus), Qt::LeftButton);
    window->tsTosite->ChooseVoucher(1); // a saved voucher, only looked at
    ASSERT_FALSE(window->tsTosite->HasUnsavedInput());
    ASSERT_TRUE(NewerCopyStarts());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(refused);
    EXPECT_EQ(askedAbout, 0);
}

TEST_F(OlderCopy, ClosingWithoutUnsavedInputAsksNothing)
{
    QTest::mouseClick(window->pnlMenu->Header(TNavigaatio::Kirjaus), Qt::LeftButton);
    window->tsTosite->ChooseVoucher(1);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(askedOnClose, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, OlderCopyWithInput,
                         ::testing::Values(TLopetusvastaus::SaveAndEnd,
                                           TLopetusvastaus::EndWithoutSaving,
                                           TLopetusvastaus::Stay));

TEST(NewerCopy, RefusedByTheOlderSaysSoAndEndsWithoutItsClosingSteps)
{
    QTemporaryDir dir;
    // A stamp 60 seconds before this process's start makes this guard the older copy, holding the
    // folder.
    TInstanceGuard older(dir.path(), TInstanceGuard::StartStamp() - 60);
    older.HasUnsavedInput = [] { return true; };
    // The older guard claims unsaved input and refuses every request to end.
    QObject::connect(&older, &TInstanceGuard::EndRequested, [&] { older.Refuse(); });
    older.Start();
    ASSERT_TRUE(older.IsHolder());

    TfrmMain window(dir.path());
    QString told;
    bool ended = false;
    // The hooks are set after the constructor, so the refusal and the end are expected to arrive
    // later through events, which qWaitFor processes.
    window.TellAlreadyRunning = [&](const QString& text) { told = text; };
    window.EndProgram = [&] { ended = true; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, kDeadlineMs));
    EXPECT_EQ(told, TLopetuskysymys::AlreadyRunning);
    // The older guard keeps holding the folder after refusing.
    EXPECT_TRUE(older.IsHolder());
    window.close();
    // No settings file exists in the folder, so the refused copy did not write one.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pelmaro3.ini"))))
        << "an ended copy saves no settings";
}

} // namespace
