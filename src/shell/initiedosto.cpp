/*
 * Reads and writes the program's settings as one record of a TDob store. The constructor declares
 * the fields in a fixed order and selects that record. LoadSettings reads the record. Each typed
 * reader goes through Field, which trims the stored text and turns any thrown error into an empty
 * string. IntegerField parses that text and returns nothing for a non-integer, so each reader
 * applies its own default. SaveSettings sets every field from one TSettingsValues and writes the
 * record once.
 */
#include "initiedosto.h"

const QString TInitiedosto::FileName = QStringLiteral("pelmaro3.ini");
const QString TInitiedosto::RecordKey = QStringLiteral("MAIN");

TInitiedosto::TInitiedosto(const QString& programFolder) : TDob(programFolder, FileName)
{
    AddField(QStringLiteral("praktiikka"), FieldKind::Text);
    AddField(QStringLiteral("tilikausi"), FieldKind::Number);
    AddField(QStringLiteral("vakioselitteet"), FieldKind::Text);
    AddField(QStringLiteral("mitat"), FieldKind::Text);
    AddField(QStringLiteral("cw"), FieldKind::Number);
    AddField(QStringLiteral("ch"), FieldKind::Number);
    // Colour fields are named by the kind number as text, in ColourKinds order; kind 22, for
    // example, is the field "22", the same name KindColour and SaveSettings build.
    for (int kind : ColourKinds)
        AddField(QString::number(kind), FieldKind::Text);
    CurrentKey = RecordKey;
}

bool TInitiedosto::LoadSettings()
{
    try {
        return ReadRecord(RecordKey);
    } catch (...) {
        // An unreadable or broken file leaves every setting at its default.
        ClearValues();
        // The key is set again after clearing, so the readers and a later SaveSettings keep
        // addressing the one record.
        CurrentKey = RecordKey;
        return false;
    }
}

QString TInitiedosto::Field(const QString& name) const
{
    try {
        return GetValue(name).trimmed();
    } catch (...) {
        return {};
    }
}

std::optional<int> TInitiedosto::IntegerField(const QString& name) const
{
    bool ok = false;
    // Empty text fails toInt, so a missing field gives nullopt just like "85x"; "850" gives 850.
    const int value = Field(name).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString TInitiedosto::Practitioner() const
{
    return Field(QStringLiteral("praktiikka"));
}

int TInitiedosto::FiscalYear() const
{
    // NoFiscalYear, -99, parses as an integer and comes back unchanged; only text such as "abc"
    // gives 1964.
    return IntegerField(QStringLiteral("tilikausi")).value_or(UnusableFiscalYear);
}

bool TInitiedosto::StandardDescriptions() const
{
    // A missing field reads as empty, which is not "0", so the setting is on.
    return Field(QStringLiteral("vakioselitteet")) != QLatin1String("0");
}

bool TInitiedosto::RememberSize() const
{
    // A missing field is not "1", so the setting is off.
    return Field(QStringLiteral("mitat")) == QLatin1String("1");
}

std::optional<int> TInitiedosto::ClientWidth() const
{
    return IntegerField(QStringLiteral("cw"));
}

std::optional<int> TInitiedosto::ClientHeight() const
{
    return IntegerField(QStringLiteral("ch"));
}

std::optional<TColor> TInitiedosto::KindColour(int kind) const
{
    // The starting 0 is never returned; it is only filled in when TextToColour succeeds.
    TColor colour = 0;
    if (!TColourText::TextToColour(Field(QString::number(kind)), colour))
        return std::nullopt;
    return colour;
}

void TInitiedosto::SaveSettings(const TSettingsValues& values)
{
    // The flags are written as "1" or "0", the exact texts the two flag readers test.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    CurrentKey = RecordKey;
    SetValue(QStringLiteral("praktiikka"), values.practitioner);
    SetValue(QStringLiteral("tilikausi"), QString::number(values.year));
    SetValue(QStringLiteral("vakioselitteet"), flag(values.standardDescriptions));
    SetValue(QStringLiteral("cw"), QString::number(values.clientWidth));
    SetValue(QStringLiteral("ch"), QString::number(values.clientHeight));
    SetValue(QStringLiteral("mitat"), flag(values.rememberSize));
    // Only the kinds in ColourKinds are written; map entries for any other kind are ignored.
    for (int kind : ColourKinds) {
        const auto found = values.kindColours.find(kind);
        const TColor colour =
            found != values.kindColours.end() ? found->second : TColourText::clWindowText;
        SetValue(QString::number(kind), TColourText::ColourToText(colour));
    }
    // The record is written once, after every field is set.
    WriteRecord();
}
