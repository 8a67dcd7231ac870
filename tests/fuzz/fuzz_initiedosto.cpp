// libFuzzer target for the settings file reader: any bytes must read without a crash, and the
// settings read, written back as the close writes them, must read back the same.
#include "core/pm3error.h"
#include "core/recordfilecache.h"
#include "shell/initiedosto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

struct TLuettu {
    QString practitioner;
    int year;
    bool standardDescriptions;
    bool rememberSize;
    std::optional<int> width;
    std::optional<int> height;
    std::map<int, TColor> colours;
    bool operator==(const TLuettu&) const = default;
};

TLuettu Read(const QString& folder)
{
    TRecordFileCache::Instance().DropAll();
    TInitiedosto ini(folder);
    ini.LoadSettings();
    TLuettu read{ini.Practitioner(),
                 ini.FiscalYear(),
                 ini.StandardDescriptions(),
                 ini.RememberSize(),
                 ini.ClientWidth(),
                 ini.ClientHeight(),
                 {}};
    for (int kind : TInitiedosto::ColourKinds)
        if (const auto colour = ini.KindColour(kind))
            read.colours[kind] = *colour;
    return read;
}

// A value wholly in quotes loses them at every read: the file format's own rule.
bool Quoted(const QString& text)
{
    return text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
           text.back() == text.front();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where the machine allows: every save syncs its file to the disk.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/pm3fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/pm3fuzz-XXXXXX"));
    const QString folder = dir.path() + QLatin1Char('/');
    {
        QFile file(folder + TInitiedosto::FileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qsizetype(size));
    }
    const TLuettu first = Read(folder);

    TSettingsValues values;
    values.practitioner = first.practitioner;
    values.year = first.year;
    values.standardDescriptions = first.standardDescriptions;
    values.rememberSize = first.rememberSize;
    values.clientWidth = first.width.value_or(850);
    values.clientHeight = first.height.value_or(520);
    values.kindColours = first.colours;
    try {
        TInitiedosto ini(folder);
        ini.LoadSettings();
        ini.SaveSettings(values);
    } catch (const EPelmaroError&) {
        return 0; // text Windows-1252 cannot hold, read from a UTF-8 file: refused, not written
    }
    TLuettu expected = first;
    // A line break inside a value is written as a space: it would end the line.
    expected.practitioner.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    expected.width = values.clientWidth;
    expected.height = values.clientHeight;
    for (int kind : TInitiedosto::ColourKinds)
        expected.colours.try_emplace(kind, TColourText::clWindowText);
    TLuettu again = Read(folder);
    if (Quoted(first.practitioner))
        again.practitioner = expected.practitioner;
    if (!(again == expected))
        std::abort();
    return 0;
}
