#pragma once
// The settings file "pelmaro3.ini" in the program folder: one record "MAIN", current from
// construction on. Every reader below has its own guard: a missing file, a missing field or
// an unusable value gives that setting's default, never an error.
#include "core/colourtext.h"
#include "core/dob.h"

#include <array>
#include <map>
#include <optional>

// What the close writes.
struct TSettingsValues {
    QString practitioner; // empty when none is open
    int year = -99;       // -99 when no fiscal year is open
    bool standardDescriptions = true;
    bool rememberSize = false;
    int clientWidth = 850;
    int clientHeight = 520;
    std::map<int, TColor> kindColours; // kinds without an entry write the design colour
};

class TInitiedosto : public TDob
{
public:
    explicit TInitiedosto(const QString& programFolder);

    static const QString FileName;  // "pelmaro3.ini"
    static const QString RecordKey; // "MAIN"
    // Account kinds with a colour field, in field order.
    static constexpr std::array<int, 11> ColourKinds{0, 1, 2, 4, 8, 5, 6, 7, 22, 23, 24};
    static constexpr int NoFiscalYear = -99;
    static constexpr int UnusableFiscalYear = 1964;

    bool LoadSettings(); // false when the record could not be read

    QString Practitioner() const;
    int FiscalYear() const;            // 1964 when not an integer
    bool StandardDescriptions() const; // on unless "0"
    bool RememberSize() const;         // on only for "1"
    std::optional<int> ClientWidth() const;
    std::optional<int> ClientHeight() const;
    std::optional<TColor> KindColour(int kind) const;

    // Sets every field and writes the record; throws EPelmaroError when refused.
    void SaveSettings(const TSettingsValues& values);

private:
    QString Field(const QString& name) const;
    std::optional<int> IntegerField(const QString& name) const;
};
