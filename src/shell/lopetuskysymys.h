#pragma once
// What the older copy asks when a newer copy starts from the same folder while a voucher
// holds input that is not saved (and what the window asks when it is closed so), and what
// the newer copy says when the older one stays.
#include <QString>

class QWidget;

enum class TLopetusvastaus { SaveAndEnd, EndWithoutSaving, Stay };

namespace TLopetuskysymys
{
extern const QString Question;        // %1 the voucher number
extern const QString ClosingQuestion; // the same when the user closes the window
extern const QString AlreadyRunning;  // shown by the newer copy before it ends

TLopetusvastaus Ask(QWidget* parent, int voucher, const QString& question = Question);
void Tell(QWidget* parent, const QString& text);
} // namespace TLopetuskysymys
