// libFuzzer target for the record file reader: any bytes must parse without a crash, every
// listed key must be found, reading into reused buffers must give what a plain read gives,
// and a file written from the parse must read back the same.
#include "core/recordfile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

// Every section as its name and the values of a few field names.
QStringList Snapshot(const TRecordFile& file)
{
    static const std::vector<QString> names{QStringLiteral("TILI"), QStringLiteral("PVM"),
                                            QStringLiteral("SELITE"), QStringLiteral("")};
    QStringList out;
    std::vector<QString> values;
    std::vector<QString> buffers; // kept from section to section, as a walk keeps them
    for (const QString& name : file.NamesInFileOrder()) {
        const int slot = file.Find(name);
        if (slot < 0)
            std::abort(); // a listed key that cannot be found
        file.ReadValues(slot, names, values);
        file.ReadValuesInto(slot, names, buffers);
        if (buffers != values)
            std::abort();
        out.append(name + QLatin1Char('|') + QString::number(file.HasFields(slot)) +
                   QLatin1Char('|') + values[0] + QLatin1Char('|') + values[1] + QLatin1Char('|') +
                   values[2]);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TRecordFile file;
    file.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (file.SortedNames().size() != file.SectionCount())
        std::abort();
    const QStringList before = Snapshot(file);

    QByteArray written;
    std::vector<qsizetype> offsets;
    QString badChar;
    if (!file.Serialise(written, offsets, badChar))
        return 0; // text read as UTF-8 that Windows-1252 cannot hold: refused, not written
    TRecordFile again;
    again.Parse(written);
    if (Snapshot(again) != before)
        std::abort();
    file.Rebase(written, offsets);
    if (Snapshot(file) != before)
        std::abort();
    return 0;
}
