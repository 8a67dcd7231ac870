#pragma once
// Writes to the chart of accounts: an account saved or erased. The caller tells the open
// books afterwards (ChartWasChanged), so every page reads the new chart.
#include <QString>

#include <optional>

class TTilikarttakirjoitus
{
public:
    explicit TTilikarttakirjoitus(const QString& dataRoot);

    // Writes the account's texts (trimmed). `group` moves it to that group; without one a
    // stored account keeps its group and a new account is not written (false).
    // Throws EPelmaroError("Unable to write to ...") when the disk refuses; the file is then
    // as it was.
    bool SaveAccount(const QString& number, const QString& name, const QString& description,
                     const QString& percent, std::optional<int> group) const;
    // Erases the account; false when the chart has none of that number. Throws as SaveAccount.
    bool DeleteAccount(const QString& number) const;

private:
    QString m_dataRoot;
};
