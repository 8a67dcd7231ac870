#pragma once
// The printer the user chose last in the print dialog ("tulostin.pm3" beside the settings
// file, one record "TULOSTIN" with the printer's name), so that the next run offers it again.
// The settings file keeps its fields as they are.
#include "dob.h"

class TTulostinvalinta : public TDob
{
public:
    // settingsFolder ends with "/".
    explicit TTulostinvalinta(const QString& settingsFolder);

    // The printer chosen last; empty when none was chosen or the file cannot be read.
    static QString Read(const QString& settingsFolder);
    // Keeps the choice; false when it could not be written (the print itself went out).
    static bool Write(const QString& settingsFolder, const QString& printer);
};
