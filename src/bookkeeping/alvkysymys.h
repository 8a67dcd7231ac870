#pragma once
// The voucher page's VAT questions in the two-button dialog: a rate that did not hold on the
// row's date, and a voucher in a VAT period already filed. "Ei" is the default, so a second
// Enter does not save what the user may not have meant.
#include "core/tositerivi.h"

#include <functional>
#include <vector>

class QWidget;
class TAvoimetKirjat;
class TfrmPoistoDlg;

using TDialoginAjo = std::function<int(TfrmPoistoDlg&)>;

// Before a save: true to go on.
bool AlvKysymysEnnenTallennusta(QWidget* parent, const TAvoimetKirjat& books, int voucher,
                                const std::vector<TVoucherRow>& rows, const TDialoginAjo& run);
// Before a delete: true to go on.
bool AlvKysymysEnnenPoistoa(QWidget* parent, const TAvoimetKirjat& books, int voucher,
                            const TDialoginAjo& run);
