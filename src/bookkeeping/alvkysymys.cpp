/*
 * Puts the voucher page's two VAT questions before a save or a delete, each in a TfrmPoistoDlg
 * shown through the caller's TDialoginAjo. The rate lines come from TAlvTositekysymys::Verokannat
 * and the filed-period lines from Ilmoitetut. A question with no lines is skipped, and outside VAT
 * mode both functions return true at once.
 */
#include "alvkysymys.h"

#include "core/alvtositekysymys.h"
#include "core/avoimetkirjat.h"
#include "widgets/poistodlg.h"

#include <QPushButton>

namespace
{

bool Ask(QWidget* parent, const QString& title, const QStringList& lines, const QString& ok,
         const TDialoginAjo& run)
{
    // With nothing to ask, the dialog is never built and the step counts as accepted.
    if (lines.isEmpty())
        return true;
    TfrmPoistoDlg dialog(parent);
    dialog.setWindowTitle(title);
    // The height grows with the lines: three lines give 90 + 3 × 20 = 150 pixels.
    dialog.resize(480, 90 + 20 * int(lines.size()));
    dialog.cmdOk->setText(ok);
    dialog.cmdCancel->setText(QStringLiteral("Ei"));
    for (const QString& line : lines)
        dialog.AddLine(line);
    dialog.cmdCancel->setDefault(true);
    dialog.cmdCancel->setFocus();
    // Only Accepted lets the caller go on; Cancel, or closing the dialog, stops it.
    return run(dialog) == QDialog::Accepted;
}

TAlvTositekysymys::TViennitLahde StoredEntries(const TAvoimetKirjat& books, int voucher)
{
    // The stored entries are read only if Ilmoitetut calls the source. The lambda holds a
    // reference to books, so it must not outlive the call it is passed to.
    return [&books, voucher] { return books.VoucherEntries(voucher); };
}

} // namespace

bool AlvKysymysEnnenTallennusta(QWidget* parent, const TAvoimetKirjat& books, int voucher,
                                const std::vector<TVoucherRow>& rows, const TDialoginAjo& run)
{
    if (!books.VatMode())
        return true;
    // The rate question comes first, so answering No stops before the filed-period check runs.
    if (!Ask(parent, QStringLiteral("ALV-verokanta"),
             TAlvTositekysymys::Verokannat(*books.Chart(), rows), QStringLiteral("Tallenna"), run))
        return false;
    QStringList filed = TAlvTositekysymys::Ilmoitetut(books.DataRoot(), books.CurrentPractitioner(),
                                                      rows, StoredEntries(books, voucher), voucher);
    if (!filed.isEmpty())
        filed << QStringLiteral("Tallennetaanko tosite silti?");
    return Ask(parent, QStringLiteral("Ilmoitettu ALV-kausi"), filed, QStringLiteral("Tallenna"),
               run);
}

bool AlvKysymysEnnenPoistoa(QWidget* parent, const TAvoimetKirjat& books, int voucher,
                            const TDialoginAjo& run)
{
    if (!books.VatMode())
        return true;
    // A delete has no new rows, so only the voucher's stored entries can fall in a filed period.
    QStringList filed = TAlvTositekysymys::Ilmoitetut(books.DataRoot(), books.CurrentPractitioner(),
                                                      {}, StoredEntries(books, voucher), voucher);
    if (!filed.isEmpty())
        filed << QStringLiteral("Poistetaanko tosite silti?");
    return Ask(parent, QStringLiteral("Ilmoitettu ALV-kausi"), filed, QStringLiteral("Poista"),
               run);
}
