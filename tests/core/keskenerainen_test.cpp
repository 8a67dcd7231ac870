// A save of several files stopped by a crash: the journal decides. With it the new files are
// put in place at the next open; without it they were never part of the books, and they go
// with the temporary files of killed writes once no running copy can be writing them, in
// every folder a save writes.
#include "core/avoimetkirjat.h"
#include "core/recordfilecache.h"
#include "core/tallennusjaljet.h"
#include "testfiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace
{

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(ei)");
}

TEST(StoppedSave, TheJournalFinishesIt)
{
    QTemporaryDir dir;
    const QString year = dir.path() + QStringLiteral("/Acme/2025/");
    const auto write = [&](const QString& relative, const QByteArray& bytes) {
        ASSERT_TRUE(WriteTestFile(dir.path() + QLatin1Char('/'), relative, bytes));
    };
    write(QStringLiteral("Acme/2025/tosite.pm3"), "vanha tosite");
    write(QStringLiteral("Acme/2025/tapahtuma.pm3"), "vanha tapahtuma");
    write(QStringLiteral("Acme/kayttoomaisuus.pm3"), "vanha rekisteri");
    write(QStringLiteral("Acme/2025/tosite.pm3.uusi"), "uusi tosite");
    write(QStringLiteral("Acme/kayttoomaisuus.pm3.uusi"), "uusi rekisteri");
    // tapahtuma.pm3 was already renamed before the crash: its new file is in place.
    write(QStringLiteral("Acme/2025/tallennus.kesken"),
          "tapahtuma.pm3\ntosite.pm3\n../kayttoomaisuus.pm3\n");
    EXPECT_TRUE(TRecordFileCache::FinishJournal(year));
    EXPECT_EQ(Read(year + QStringLiteral("tosite.pm3")), "uusi tosite");
    EXPECT_EQ(Read(year + QStringLiteral("tapahtuma.pm3")), "vanha tapahtuma");
    EXPECT_EQ(Read(dir.path() + QStringLiteral("/Acme/kayttoomaisuus.pm3")), "uusi rekisteri");
    EXPECT_FALSE(QFile::exists(year + QStringLiteral("tallennus.kesken")));
    EXPECT_FALSE(QFile::exists(year + QStringLiteral("tosite.pm3.uusi")));
    EXPECT_FALSE(TRecordFileCache::FinishJournal(year));
}

// Books of one practitioner with a year 2024 and a year 2025; leftovers laid out by a case.
struct Jaljet : ::testing::Test {
    QTemporaryDir dir;
    QString root = dir.path() + QStringLiteral("/pm3data/");
    QString own = root + QStringLiteral("Acme/");

    Jaljet()
    {
        TRecordFileCache::Instance().DropAll();
        for (const char* year : {"2024", "2025"})
            Write(QStringLiteral("Acme/%1/tilikausi.pm3").arg(QLatin1String(year)),
                  TestFileLines({"[TILIKAUSI]", QStringLiteral("alkupvm=%1").arg(year) + "0101",
                                 QStringLiteral("loppupvm=%1").arg(year) + "1231"}));
        Write(QStringLiteral("Acme/kayttoomaisuus.pm3"), "vanha rekisteri");
    }
    ~Jaljet() override { TRecordFileCache::Instance().DropAll(); }

    // A file under the data root, last written `age` seconds ago.
    void Write(const QString& relative, const QByteArray& bytes, qint64 age = 0)
    {
        ASSERT_TRUE(WriteTestFile(root, relative, bytes));
        if (age > 0) {
            QFile file(root + relative);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                         QFileDevice::FileModificationTime));
        }
    }
    bool Exists(const QString& relative) const { return QFile::exists(root + relative); }
    void OpenYear(int year)
    {
        TAvoimetKirjat books(root);
        books.OpenFiscalYear(QStringLiteral("Acme"), year);
    }
};

constexpr qint64 kStale = TTallennusjaljet::StaleAfterSeconds + 60;

// A kill between staging the register's new file and writing the journal left it in the
// practitioner's folder, which the year's recovery did not look at.
TEST_F(Jaljet, NewFilesNoJournalNamesGoFromEveryFolderASaveWrites)
{
    const struct {
        const char* file;
        qint64 age;
        bool kept;
    } cases[] = {
        {"Acme/kayttoomaisuus.pm3.uusi", kStale, false},
        {"Acme/2025/tosite.pm3.uusi", kStale, false},
        {"Acme/2025/tapahtuma.pm3.uusi", kStale, false},
        // Just written: a running copy may be between its new files and its journal.
        {"Acme/kayttoomaisuus.pm3.uusi", 5, true},
        {"Acme/2025/tosite.pm3.uusi", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(QLatin1String(c.file), "puolikas", c.age);
        OpenYear(2025);
        EXPECT_EQ(Exists(QLatin1String(c.file)), c.kept);
        EXPECT_EQ(Read(own + QStringLiteral("kayttoomaisuus.pm3")), "vanha rekisteri");
        QFile::remove(root + QLatin1String(c.file));
    }
}

// Opening 2025 must not throw away the register's new file that a journal of 2024 names: that
// save counted as done, and it is finished.
TEST_F(Jaljet, AJournalOfAnotherYearIsFinishedBeforeLeftoversGo)
{
    Write(QStringLiteral("Acme/2024/tosite.pm3"), "vanha tosite");
    Write(QStringLiteral("Acme/2024/tosite.pm3.uusi"), "uusi tosite", kStale);
    Write(QStringLiteral("Acme/kayttoomaisuus.pm3.uusi"), "uusi rekisteri", kStale);
    Write(QStringLiteral("Acme/2024/tallennus.kesken"), "tosite.pm3\n../kayttoomaisuus.pm3\n",
          kStale);
    OpenYear(2025);
    EXPECT_EQ(Read(own + QStringLiteral("kayttoomaisuus.pm3")), "uusi rekisteri");
    EXPECT_EQ(Read(own + QStringLiteral("2024/tosite.pm3")), "uusi tosite");
    EXPECT_FALSE(Exists(QStringLiteral("Acme/2024/tallennus.kesken")));
    EXPECT_FALSE(Exists(QStringLiteral("Acme/kayttoomaisuus.pm3.uusi")));
}

// Temporary files of writes killed half-way, of the program's own pattern: the target's name
// and six random letters.
TEST_F(Jaljet, StaleTemporaryFilesOfTheProgramGoWhenTheYearOpens)
{
    const struct {
        const char* file;
        qint64 age;
        bool kept;
    } cases[] = {
        {"Acme/2025/tapahtuma.pm3.qWeRtY", kStale, false},
        {"Acme/2025/tosite.pm3.uusi.AbCdEf", kStale, false},
        {"Acme/2025/tallennus.kesken.xYzAbC", kStale, false},
        {"Acme/kayttoomaisuus.pm3.HgFeDc", kStale, false},
        {"Tilikartta.pm3.kLmNoP", kStale, false},
        {"TILIRYHMA.PM3.ZxCvBn", kStale, false},
        // Maybe being written by another running copy.
        {"Acme/2025/tapahtuma.pm3.qWeRtY", 30, true},
        // Not the program's own: a copy the user made, and files of other names.
        {"Acme/2025/tapahtuma.pm3.backup", kStale, true},
        {"Acme/2025/tapahtuma.pm3.BACKUP", kStale, true},
        {"Acme/2025/tapahtuma.pm3.kopio1", kStale, true},
        {"Acme/2025/muistio.txt.AbCdEf", kStale, true},
        {"Acme/2025/.pm3.AbCdEf", kStale, true},
        // Another year is cleaned when it is opened.
        {"Acme/2024/tosite.pm3.AbCdEf", kStale, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Write(QLatin1String(c.file), "kesken", c.age);
        OpenYear(2025);
        EXPECT_EQ(Exists(QLatin1String(c.file)), c.kept);
        QFile::remove(root + QLatin1String(c.file));
    }
}

// The pattern rests on the names Qt gives the temporary files of its atomic writes: the
// target's name, a dot and six random letters. Random letters all of one case are passed
// over (a user's "backup"), so a few in a hundred stay.
TEST(StoppedSave, TheTemporaryFilesOfAtomicWritesHaveThePatternLookedFor)
{
    QTemporaryDir dir;
    int recognised = 0;
    constexpr int kFiles = 20;
    for (int i = 0; i < kFiles; ++i) {
        QTemporaryFile file(dir.path() + QStringLiteral("/tosite.pm3.XXXXXX"));
        ASSERT_TRUE(file.open());
        const QString name = QFileInfo(file.fileName()).fileName();
        const QString letters = name.mid(QStringLiteral("tosite.pm3.").size());
        ASSERT_EQ(letters.size(), 6) << name.toStdString();
        for (const QChar c : letters)
            EXPECT_TRUE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) << name.toStdString();
        recognised += TTallennusjaljet::IsLeftoverName(name);
    }
    EXPECT_GE(recognised, kFiles - 5);
}

} // namespace
