/*
 * Walks the chart's group keys in the order GroupKeysByValue gives, and keeps each group whose
 * trimmed kind text is an integer from 0 to 89 and whose trimmed name is not empty.
 */
#include "ryhmavalinnat.h"

QList<TRyhmavalintaArvo> TarjottavatRyhmat(const TTilikarttaArvot& chart)
{
    QList<TRyhmavalintaArvo> offered;
    for (const QString& key : chart.GroupKeysByValue()) {
        const TTiliryhmaArvo* group = chart.Group(key);
        if (!group)
            continue; // the empty place of a second key of one number
        bool isKind = false;
        const int kind = group->KindText.trimmed().toInt(&isKind);
        const QString name = group->Name.trimmed();
        // Trimming first lets a kind text of " 45 " pass as 45.
        if (isKind && kind >= 0 && kind <= 89 && !name.isEmpty())
            offered.append({key.trimmed().toInt(), name});
    }
    return offered;
}
