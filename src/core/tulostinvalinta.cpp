#include "tulostinvalinta.h"

#include "pm3error.h"

namespace
{
const QString kRecord = QStringLiteral("TULOSTIN");
const QString kName = QStringLiteral("nimi");
} // namespace

TTulostinvalinta::TTulostinvalinta(const QString& settingsFolder)
    : TDob(settingsFolder, QStringLiteral("tulostin.pm3"))
{
    AddField(kName, FieldKind::Text);
    CurrentKey = kRecord;
}

QString TTulostinvalinta::Read(const QString& settingsFolder)
{
    try {
        TTulostinvalinta choice(settingsFolder);
        return choice.ReadRecord(kRecord) ? choice.GetValue(kName) : QString();
    } catch (const EPelmaroError&) {
        return {};
    }
}

bool TTulostinvalinta::Write(const QString& settingsFolder, const QString& printer)
{
    try {
        TTulostinvalinta choice(settingsFolder);
        choice.CurrentKey = kRecord;
        choice.SetValue(kName, printer);
        choice.WriteRecord();
        return true;
    } catch (const EPelmaroError&) {
        // A printer name the code page cannot hold, or a folder that cannot be written: the
        // choice is kept for this run only.
        return false;
    }
}
