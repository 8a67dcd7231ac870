/*
 * Tests that the settings reader falls back to defaults when the file is missing, malformed or has
 * no [MAIN] section, that each key falls back on its own, and that saving writes every key in a
 * fixed order which reads back unchanged. Each case works in a fresh temporary folder holding
 * pelmaro3.ini, so no case sees another's file. Write and Read handle raw bytes, so the tests
 * check the file's exact layout as well as the parsed values.
 */
#include "shell/initiedosto.h"

#include "core/pm3error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{

// Each case writes into a folder of its own: the record engine notices a file changed from
// outside only after a short interval, and a user does not edit it while the program reads.
class SettingsFile : public ::testing::Test
{
protected:
    // Held through a pointer so NewFolder can swap in a new folder partway through a test; the
    // replaced QTemporaryDir removes its folder when destroyed.
    std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    void NewFolder() { dir = std::make_unique<QTemporaryDir>(); }
    QString folder() const { return dir->path() + QLatin1Char('/'); }
    QString path() const { return folder() + QStringLiteral("pelmaro3.ini"); }
    void Write(const QByteArray& bytes) const
    {
        QFile file(path());
        // An ASSERT inside a void helper returns only from Write, not from the test, so the
        // calling case goes on after a failed open.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read() const
    {
        QFile file(path());
        // A missing or unreadable file reads as empty bytes, so a save that wrote nothing shows up
        // as a plain mismatch.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The one set of defaults that the missing-file, broken-file and refused-write cases all expect:
// empty practitioner, year 1964, standard descriptions on, size not remembered, no client size and
// no colour for any kind code in ColourKinds.
void ExpectDefaults(const TInitiedosto& settings)
{
    EXPECT_EQ(settings.Practitioner(), QString());
    EXPECT_EQ(settings.FiscalYear(), 1964);
    EXPECT_TRUE(settings.StandardDescriptions());
    EXPECT_FALSE(settings.RememberSize());
    EXPECT_FALSE(settings.ClientWidth().has_value());
    EXPECT_FALSE(settings.ClientHeight().has_value());
    for (int kind : TInitiedosto::ColourKinds)
        EXPECT_FALSE(settings.KindColour(kind).has_value()) << kind;
}

TEST_F(SettingsFile, MissingOrBrokenFileGivesEveryDefault)
{
    {
        TInitiedosto settings(folder());
        // With no file at all, LoadSettings reports false; the broken files below check only the
        // values, not this result.
        EXPECT_FALSE(settings.LoadSettings());
        ExpectDefaults(settings);
    }
    // Three ways to miss the section: another section name, a key before an unclosed [MAIN]
    // header, and binary bytes. The explicit length 12 keeps the leading zero byte, which the
    // char-pointer constructor alone would stop at.
    const QByteArray broken[] = {
        QByteArray("[OTHER]\r\ntilikausi=2008\r\n"),
        QByteArray("praktiikka=Acme\r\n[MAIN\r\n"),
        QByteArray("\x00\x01\xff\xfe[[]]==\r\n", 12),
    };
    for (const QByteArray& bytes : broken) {
        NewFolder();
        Write(bytes);
        TInitiedosto settings(folder());
        settings.LoadSettings();
        ExpectDefaults(settings);
    }
}

TEST_F(SettingsFile, EachFieldFallsBackOnItsOwn)
{
    // Each row adds one line after a valid [MAIN] header and practitioner. For example,
    // "tilikausi=abc" keeps year 1964 while "-99" is taken, "vakioselitteet= 0 " is trimmed and
    // read as off while "ei" leaves it on, and "cw=12.5" gives no width.
    const struct {
        const char* line;
        int year;
        bool descriptions;
        bool remember;
        std::optional<int> width;
    } cases[] = {
        {"tilikausi=2008", 2008, true, false, std::nullopt},
        {"tilikausi=-99", -99, true, false, std::nullopt},
        {"tilikausi=abc", 1964, true, false, std::nullopt},
        {"tilikausi=", 1964, true, false, std::nullopt},
        {"vakioselitteet=0", 1964, false, false, std::nullopt},
        {"vakioselitteet= 0 ", 1964, false, false, std::nullopt},
        {"vakioselitteet=", 1964, true, false, std::nullopt},
        {"vakioselitteet=ei", 1964, true, false, std::nullopt},
        {"mitat=1", 1964, true, true, std::nullopt},
        {"mitat=yes", 1964, true, false, std::nullopt},
        {"cw=1000", 1964, true, false, 1000},
        {"cw=x", 1964, true, false, std::nullopt},
        {"cw=12.5", 1964, true, false, std::nullopt},
    };
    for (const auto& c : cases) {
        NewFolder();
        // The practitioner has spaces on both sides and must read back trimmed in every row,
        // showing that a bad value on another line never spoils a good one.
        Write(QByteArray("[MAIN]\r\npraktiikka= Acme Oy \r\n") + c.line + "\r\n");
        TInitiedosto settings(folder());
        ASSERT_TRUE(settings.LoadSettings()) << c.line;
        EXPECT_EQ(settings.Practitioner(), QStringLiteral("Acme Oy")) << c.line;
        EXPECT_EQ(settings.FiscalYear(), c.year) << c.line;
        EXPECT_EQ(settings.StandardDescriptions(), c.descriptions) << c.line;
        EXPECT_EQ(settings.RememberSize(), c.remember) << c.line;
        EXPECT_EQ(settings.ClientWidth(), c.width) << c.line;
    }
}

TEST_F(SettingsFile, ColourFieldsByKindCode)
{
    // Colour keys are kind codes, and values are either a name such as clRed or a $-prefixed hex
    // number. "red" without the cl prefix gives no colour, and kind 4, absent from the file, gives
    // none.
    Write("[MAIN]\r\n0=clRed\r\n1=red\r\n2=$00123456\r\n22=clBtnFace\r\n");
    TInitiedosto settings(folder());
    settings.LoadSettings();
    EXPECT_EQ(settings.KindColour(0), std::optional<TColor>(0x0000FF));
    EXPECT_FALSE(settings.KindColour(1).has_value());
    EXPECT_EQ(settings.KindColour(2), std::optional<TColor>(0x123456));
    EXPECT_EQ(settings.KindColour(22), std::optional<TColor>(0xFF00000F));
    EXPECT_FALSE(settings.KindColour(4).has_value());
}

TEST_F(SettingsFile, SaveWritesEveryFieldInOrderAndReadsBack)
{
    TSettingsValues values;
    values.practitioner = QStringLiteral("Acme Oy");
    values.standardDescriptions = false;
    values.rememberSize = true;
    values.clientWidth = 1000;
    values.clientHeight = 600;
    // Only three kinds get colours. The expected file still lists every kind code in the fixed
    // order 0, 1, 2, 4, 8, 5, 6, 7, 22, 23, 24, writing clWindowText for those without one, and
    // writes tilikausi=-99 although no year was set.
    values.kindColours = {{0, 0x0000FF}, {1, 0xABCDEF}, {24, 0xFF00000F}};
    TInitiedosto(folder()).SaveSettings(values);

    // Splitting on CRLF and dropping empty strings keeps the trailing line break from counting as
    // a line.
    QStringList lines = QString::fromLatin1(Read()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    EXPECT_EQ(
        lines,
        QStringList({"[MAIN]", "praktiikka=Acme Oy", "tilikausi=-99", "vakioselitteet=0", "mitat=1",
                     "cw=1000", "ch=600", "0=clRed", "1=$00ABCDEF", "2=clWindowText",
                     "4=clWindowText", "8=clWindowText", "5=clWindowText", "6=clWindowText",
                     "7=clWindowText", "22=clWindowText", "23=clWindowText", "24=clBtnFace"}));

    // A second object reads the same file from disk, so these values come from the saved file, not
    // from memory.
    TInitiedosto again(folder());
    ASSERT_TRUE(again.LoadSettings());
    EXPECT_EQ(again.FiscalYear(), -99);
    EXPECT_FALSE(again.StandardDescriptions());
    EXPECT_TRUE(again.RememberSize());
    EXPECT_EQ(again.ClientHeight(), std::optional<int>(600));
    EXPECT_EQ(again.KindColour(1), std::optional<TColor>(0xABCDEF));
}

TEST_F(SettingsFile, RefusedWriteThrowsAndLeavesTheFile)
{
    // A folder in the file's place refuses every write, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(path()));
    TInitiedosto settings(folder());
    // A folder at the file's path cannot be read as settings, so every value stays at its default.
    settings.LoadSettings();
    ExpectDefaults(settings);
    // The refused save must throw EPelmaroError, and the folder in the file's place must still be
    // there afterwards.
    EXPECT_THROW(settings.SaveSettings(TSettingsValues()), EPelmaroError);
    EXPECT_TRUE(QFileInfo(path()).isDir());
}

} // namespace
