#include "initiedosto.h"

const QString Tinitiedosto::FileName = QStringLiteral("pelmaro3.ini");
const QString Tinitiedosto::RecordKey = QStringLiteral("MAIN");

Tinitiedosto::Tinitiedosto(const QString& programFolder) : TDob(programFolder, FileName)
{
    AddField(QStringLiteral("praktiikka"), FieldKind::Text);
    AddField(QStringLiteral("tilikausi"), FieldKind::Number);
    AddField(QStringLiteral("vakioselitteet"), FieldKind::Text);
    AddField(QStringLiteral("mitat"), FieldKind::Text);
    AddField(QStringLiteral("cw"), FieldKind::Number);
    AddField(QStringLiteral("ch"), FieldKind::Number);
    for (int kind : ColourKinds)
        AddField(QString::number(kind), FieldKind::Text);
    CurrentKey = RecordKey;
}

bool Tinitiedosto::LoadSettings()
{
    try {
        return ReadRecord(RecordKey);
    } catch (...) {
        // An unreadable or broken file leaves every setting at its default.
        ClearValues();
        CurrentKey = RecordKey;
        return false;
    }
}

QString Tinitiedosto::Field(const QString& name) const
{
    try {
        return GetValue(name).trimmed();
    } catch (...) {
        return {};
    }
}

std::optional<int> Tinitiedosto::IntegerField(const QString& name) const
{
    bool ok = false;
    const int value = Field(name).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString Tinitiedosto::Practitioner() const
{
    return Field(QStringLiteral("praktiikka"));
}

int Tinitiedosto::FiscalYear() const
{
    return IntegerField(QStringLiteral("tilikausi")).value_or(UnusableFiscalYear);
}

bool Tinitiedosto::StandardDescriptions() const
{
    return Field(QStringLiteral("vakioselitteet")) != QLatin1String("0");
}

bool Tinitiedosto::RememberSize() const
{
    return Field(QStringLiteral("mitat")) == QLatin1String("1");
}

std::optional<int> Tinitiedosto::ClientWidth() const
{
    return IntegerField(QStringLiteral("cw"));
}

std::optional<int> Tinitiedosto::ClientHeight() const
{
    return IntegerField(QStringLiteral("ch"));
}

std::optional<TColor> Tinitiedosto::KindColour(int kind) const
{
    TColor colour = 0;
    if (!TColourText::TextToColour(Field(QString::number(kind)), colour))
        return std::nullopt;
    return colour;
}

void Tinitiedosto::SaveSettings(const TSettingsValues& values)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    CurrentKey = RecordKey;
    SetValue(QStringLiteral("praktiikka"), values.practitioner);
    SetValue(QStringLiteral("tilikausi"), QString::number(values.year));
    SetValue(QStringLiteral("vakioselitteet"), flag(values.standardDescriptions));
    SetValue(QStringLiteral("cw"), QString::number(values.clientWidth));
    SetValue(QStringLiteral("ch"), QString::number(values.clientHeight));
    SetValue(QStringLiteral("mitat"), flag(values.rememberSize));
    for (int kind : ColourKinds) {
        const auto found = values.kindColours.find(kind);
        const TColor colour =
            found != values.kindColours.end() ? found->second : TColourText::clWindowText;
        SetValue(QString::number(kind), TColourText::ColourToText(colour));
    }
    WriteRecord();
}
