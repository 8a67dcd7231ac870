#pragma once
// Generated books for the benchmarks: the genbooks program (path in PM3_GEN_BOOKS) run into a folder
// the caller owns, usually a QTemporaryDir kept for the run.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <map>
#include <memory>
#include <utility>

// Writes one practitioner's year with `entries` entry rows under `root` (seed 42, the books
// every figure is quoted on); the data root is then root + "/pm3data/". False when
// the generator failed, with its error text.
inline bool GenerateBooks(const QString& root, const QString& practitioner, int year, int entries,
                          QByteArray* errors = nullptr)
{
    QProcess gen;
    gen.start(QStringLiteral(PM3_GEN_BOOKS),
              {QStringLiteral("--root"), root,
               QStringLiteral("--practitioner"), practitioner, QStringLiteral("--year"),
               QString::number(year), QStringLiteral("--entries"), QString::number(entries),
               QStringLiteral("--seed"), QStringLiteral("42")});
    const bool ok = gen.waitForFinished(600000) && gen.exitStatus() == QProcess::NormalExit &&
                    gen.exitCode() == 0;
    if (errors)
        *errors = gen.readAllStandardError();
    return ok;
}

// The same for benchmarks that cannot run without the books: stops the run on failure.
inline void GenerateBooksOrStop(const QString& root, const QString& practitioner, int year,
                                int entries)
{
    QByteArray errors;
    if (!GenerateBooks(root, practitioner, year, entries, &errors))
        qFatal("genbooks failed: %s", errors.constData());
}

// Books generated once per practitioner, year and size, kept for the whole run.
struct TBenchBooks {
    QTemporaryDir dir;
    QString root; // data root, ends with "/"
};

inline TBenchBooks& BenchBooksOf(const QString& practitioner, int year, int entries)
{
    static std::map<std::pair<QString, int>, std::unique_ptr<TBenchBooks>> made;
    auto& slot = made[{practitioner + QLatin1Char('/') + QString::number(year), entries}];
    if (!slot) {
        slot = std::make_unique<TBenchBooks>();
        GenerateBooksOrStop(slot->dir.path(), practitioner, year, entries);
        slot->root = slot->dir.path() + QStringLiteral("/pm3data/");
    }
    return *slot;
}

// A new modification time makes the record file cache read the entry file again.
inline void TouchEntryFile(const TBenchBooks& books, const QString& practitioner, int year)
{
    static qint64 tick = 0;
    QFile file(books.root + practitioner + QLatin1Char('/') + QString::number(year) +
               QStringLiteral("/tapahtuma.pm3"));
    file.open(QIODevice::ReadWrite);
    file.setFileTime(QDateTime::currentDateTime().addSecs(++tick),
                     QFileDevice::FileModificationTime);
}
