// A save of several files stopped by a crash: the journal decides. With it the new files are
// put in place at the next open; without it they were never part of the books.
#include "core/recordfilecache.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(ei)");
}

TEST(StoppedSave, TheJournalFinishesItAndWithoutOneTheNewFilesGo)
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
    TRecordFileCache::RecoverFolder(year);
    EXPECT_EQ(Read(year + QStringLiteral("tosite.pm3")), "uusi tosite");
    EXPECT_EQ(Read(year + QStringLiteral("tapahtuma.pm3")), "vanha tapahtuma");
    EXPECT_EQ(Read(dir.path() + QStringLiteral("/Acme/kayttoomaisuus.pm3")), "uusi rekisteri");
    EXPECT_FALSE(QFile::exists(year + QStringLiteral("tallennus.kesken")));
    EXPECT_FALSE(QFile::exists(year + QStringLiteral("tosite.pm3.uusi")));

    write(QStringLiteral("Acme/2025/tosite.pm3.uusi"), "puolikas");
    TRecordFileCache::RecoverFolder(year);
    EXPECT_EQ(Read(year + QStringLiteral("tosite.pm3")), "uusi tosite");
    EXPECT_FALSE(QFile::exists(year + QStringLiteral("tosite.pm3.uusi")));
}

} // namespace
