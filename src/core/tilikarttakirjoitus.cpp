/*
 * Saves or erases one chart account. Each call opens a new TTilikartta on the data root, so no
 * current record or values carry over from one call to the next.
 */
#include "tilikarttakirjoitus.h"

#include "tilikartta.h"

TTilikarttakirjoitus::TTilikarttakirjoitus(const QString& dataRoot) : m_dataRoot(dataRoot) {}

bool TTilikarttakirjoitus::SaveAccount(const QString& number, const QString& name,
                                       const QString& description, const QString& percent,
                                       std::optional<int> group) const
{
    TTilikartta chart(m_dataRoot);
    const QString key = number.trimmed();
    if (key.isEmpty())
        return false;
    // A stored account keeps every field it had unless one is set below. A new account starts from
    // cleared values, keyed by the trimmed number.
    if (!chart.ReadRecord(key)) {
        if (!group)
            return false;
        chart.ClearValues();
        chart.CurrentKey = key;
    }
    chart.SetValue(QStringLiteral("nimi"), name.trimmed());
    chart.SetValue(QStringLiteral("selite"), description.trimmed());
    chart.SetValue(QStringLiteral("prosentti"), percent.trimmed());
    // Without a group, the `ryhma` read above stays as it was, so the stored account keeps its
    // group.
    if (group)
        chart.SetValue(QStringLiteral("ryhma"), QString::number(*group));
    chart.WriteRecord();
    return true;
}

bool TTilikarttakirjoitus::DeleteAccount(const QString& number) const
{
    TTilikartta chart(m_dataRoot);
    const QString key = number.trimmed();
    if (key.isEmpty() || !chart.ReadRecord(key))
        return false;
    // Erases the record read just above, which is the current one.
    chart.EraseRecord();
    return true;
}
