// Laying out a user's books on the first start: the chosen edition's template in full, the
// settings template unless the user has settings, and never half books.
#include "core/pm3error.h"
#include "shell/kirjanpidonperustus.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A missing file reads as a marker, so comparing a missing file with an existing one fails visibly
// instead of matching empty bytes.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(puuttuu)");
}

class Perustus : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Starts from the classic layout at data/Pelmaro3 and overrides the settings folder, template
    // folder and first-start flag, giving a user-folder layout with the test data templates unless
    // a test passes others.
    TOhjelmakansiot folders = Folders(QStringLiteral(PM3_DATA "/"));

    TOhjelmakansiot Folders(const QString& templates) const
    {
        TOhjelmakansiot f = TKansiopaatos::Classic(dir.path() + QStringLiteral("/data/Pelmaro3"));
        f.userFolders = true;
        f.SettingsFolder = dir.path() + QStringLiteral("/config/Pelmaro3/");
        f.TemplateFolder = templates;
        f.FirstStart = true;
        return f;
    }
    // Lists only files directly in the data root, sorted by name, so the comparison is exact and
    // order-independent.
    QStringList DataFiles() const
    {
        return QDir(folders.DataRoot).entryList(QDir::Files, QDir::Name);
    }
    QStringList UserFolderEntries() const
    {
        // Used to prove that only pm3data is left in the user folder, with no staging folder
        // beside it.
        return QDir(folders.ProgramFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

TEST_F(Perustus, EachEditionLaysOutItsOwnTemplateAndTheSettingsTemplate)
{
    const struct {
        TPohja pohja;
        const char* folder;
    } cases[] = {{TPohja::Alv, "PM3DATA_ALV"}, {TPohja::EiAlv, "PM3DATA"}};
    for (const auto& c : cases) {
        // Emptied before each edition, so the second one lays out with no books from the first
        // present.
        ASSERT_TRUE(QDir(dir.path()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(dir.path()));
        TKirjanpidonPerustus::LayOut(folders, c.pohja);
        const QString source = QStringLiteral(PM3_DATA "/") + QLatin1String(c.folder) + '/';
        const QStringList files = QDir(source).entryList(QDir::Files, QDir::Name);
        ASSERT_FALSE(files.isEmpty());
        EXPECT_EQ(DataFiles(), files) << c.folder;
        for (const QString& name : files)
            EXPECT_EQ(Bytes(folders.DataRoot + name), Bytes(source + name)) << name.toStdString();
        EXPECT_EQ(Bytes(folders.SettingsFolder + QStringLiteral("pelmaro3.ini")),
                  Bytes(QStringLiteral(PM3_DATA "/PELMARO3ALV.INI")));
        EXPECT_EQ(UserFolderEntries(), QStringList{QStringLiteral("pm3data")}) << "no staging left";
    }
    // For the test data, Editions reports both editions with Alv first.
    EXPECT_EQ(TKirjanpidonPerustus::Editions(QStringLiteral(PM3_DATA)),
              (QList<TPohja>{TPohja::Alv, TPohja::EiAlv}));
}

TEST_F(Perustus, SettingsTheUserAlreadyHasAreKept)
{
    // The user's own settings must survive the layout byte for byte, not be replaced by the
    // template.
    ASSERT_TRUE(WriteTestFile(folders.SettingsFolder, QStringLiteral("pelmaro3.ini"),
                              "[MAIN]\r\npraktiikka=Oma\r\n"));
    TKirjanpidonPerustus::LayOut(folders, TPohja::Alv);
    EXPECT_EQ(Bytes(folders.SettingsFolder + QStringLiteral("pelmaro3.ini")),
              QByteArray("[MAIN]\r\npraktiikka=Oma\r\n"));
}

TEST_F(Perustus, ALeftoverOfABrokenTryIsReplacedAndExistingBooksAreNeverTouched)
{
    // pm3data.uusi is the staging folder; a leftover one from an earlier try must be discarded,
    // its file must not reach the books, and the folder must be gone afterwards.
    const QString staging = folders.ProgramFolder + QStringLiteral("pm3data.uusi/");
    ASSERT_TRUE(WriteTestFile(staging, QStringLiteral("roska.pm3"), "puolikas"));
    TKirjanpidonPerustus::LayOut(folders, TPohja::EiAlv);
    EXPECT_FALSE(DataFiles().contains(QStringLiteral("roska.pm3")));
    EXPECT_FALSE(QFileInfo::exists(staging));

    // Books laid out meanwhile by another copy stay as they are.
    ASSERT_TRUE(WriteTestFile(folders.DataRoot, QStringLiteral("tiliryhma.pm3"), "oma"));
    // Once the data root exists, a second layout leaves its files untouched, even with a different
    // edition.
    TKirjanpidonPerustus::LayOut(folders, TPohja::Alv);
    EXPECT_EQ(Bytes(folders.DataRoot + QStringLiteral("tiliryhma.pm3")), QByteArray("oma"));
}

TEST_F(Perustus, ReadOnlyTemplatesGiveBooksTheUserCanWrite)
{
    const QString templates = dir.path() + QStringLiteral("/share/");
    ASSERT_TRUE(WriteTestFile(templates, QStringLiteral("PM3DATA/Tilikartta.pm3"), "[3000]\r\n"));
    ASSERT_TRUE(QFile::setPermissions(templates + QStringLiteral("PM3DATA/Tilikartta.pm3"),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther));
    folders = Folders(templates);
    // A template folder holding only PM3DATA offers EiAlv alone.
    EXPECT_EQ(TKirjanpidonPerustus::Editions(templates), QList<TPohja>{TPohja::EiAlv});
    TKirjanpidonPerustus::LayOut(folders, TPohja::EiAlv);
    // The copied file must be writable by its owner although its template is read-only.
    EXPECT_TRUE(QFile::permissions(folders.DataRoot + QStringLiteral("Tilikartta.pm3")) &
                QFileDevice::WriteOwner);
    // No settings template there: the settings start from their defaults.
    EXPECT_FALSE(QFileInfo::exists(folders.SettingsFolder + QStringLiteral("pelmaro3.ini")));
    // Even with no settings template, the settings folder is still created.
    EXPECT_TRUE(QFileInfo(folders.SettingsFolder).isDir());
}

TEST_F(Perustus, FailuresSayWhyAndLeaveNothingBehind)
{
    // An edition the templates do not hold.
    folders = Folders(dir.path() + QStringLiteral("/eiole/"));
    try {
        // Asking for an edition the templates lack must throw with NoTemplatesMessage before the
        // data root is made.
        TKirjanpidonPerustus::LayOut(folders, TPohja::Alv);
        FAIL() << "laid out without a template";
    } catch (const EPelmaroError& error) {
        EXPECT_EQ(error.Text(), TKirjanpidonPerustus::NoTemplatesMessage);
    }
    EXPECT_FALSE(QFileInfo::exists(folders.DataRoot));

    // The user's data folder cannot be made: a file stands in its place (root included).
    ASSERT_TRUE(WriteTestFile(dir.path(), QStringLiteral("/tiedosto"), "x"));
    folders = Folders(QStringLiteral(PM3_DATA "/"));
    folders.ProgramFolder = dir.path() + QStringLiteral("/tiedosto/Pelmaro3/");
    // ProgramFolder and DataRoot are both moved under the file, so every folder the layout would
    // make lies below something that is not a folder.
    folders.DataRoot = folders.ProgramFolder + QStringLiteral("pm3data/");
    try {
        TKirjanpidonPerustus::LayOut(folders, TPohja::Alv);
        FAIL() << "reported as laid out";
    } catch (const EPelmaroError& error) {
        // The message names the data root without its trailing slash and in native separators.
        EXPECT_EQ(error.Text(),
                  QStringLiteral("Kirjanpitoa ei voitu perustaa kansioon %1.")
                      .arg(QDir::toNativeSeparators(dir.path() +
                                                    QStringLiteral("/tiedosto/Pelmaro3/pm3data"))));
    }
    // A failed layout must leave no settings file either.
    EXPECT_FALSE(QFileInfo::exists(folders.SettingsFolder + QStringLiteral("pelmaro3.ini")));
}

} // namespace
