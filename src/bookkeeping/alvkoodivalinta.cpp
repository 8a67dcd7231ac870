/*
 * Builds the chart page's VAT box combo and keeps it in step with the stored box codes. Uusi fills
 * the combo: a "no box" item carrying 0, then one item for each selectable box carrying that box's
 * code. Nayta selects the code stored for an account, and Tallenna writes the selection back
 * through TAlvKentat only when it changed.
 */
#include "alvkoodivalinta.h"

#include "core/alvkentat.h"

#include <QComboBox>

QComboBox* TAlvKoodivalinta::Uusi(QWidget* parent)
{
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("cobALVkoodi"));
    choice->setToolTip(QStringLiteral("ALV-ilmoituksen kenttä, johon tilin viennit lasketaan"));
    choice->addItem(QStringLiteral("ALV-ilmoitus: ei kenttää"), 0);
    for (const TAlvKentta& box : TAlvKentat::Kentat())
        if (box.TililleValittava)
            choice->addItem(QStringLiteral("ALV-ilmoitus %1: %2")
                                .arg(box.Koodi)
                                .arg(TAlvKentat::Otsikko(box.Koodi)),
                            box.Koodi);
    return choice;
}

void TAlvKoodivalinta::Nayta(QComboBox* choice, const QString& dataRoot, const QString& account)
{
    // A blank account shows 0. The account is trimmed before the lookup, and an account with no
    // stored code also gives 0.
    const int code =
        account.trimmed().isEmpty() ? 0 : TAlvKentat::Lue(dataRoot).value(account.trimmed(), 0);
    // findData gives -1 when the stored code has no item, such as a box that is not selectable for
    // accounts; std::max then falls back to index 0, "ei kenttää".
    choice->setCurrentIndex(std::max(0, choice->findData(code)));
}

void TAlvKoodivalinta::Tallenna(const QComboBox* choice, const QString& dataRoot,
                                const QString& account)
{
    const int code = choice->currentData().toInt();
    // A missing entry reads as 0, so choosing "ei kenttää" for an account with nothing stored
    // writes nothing.
    if (TAlvKentat::Lue(dataRoot).value(account.trimmed(), 0) != code)
        TAlvKentat::Aseta(dataRoot, account, code);
}
