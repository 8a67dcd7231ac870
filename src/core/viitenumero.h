#pragma once
// Payment references: the Finnish reference number (viitenumero) and the international RF
// form (ISO 11649). A bank passes on whatever the payer typed; only a checked reference is
// one a rule may trust.
#include <QString>

class TViitenumero
{
public:
    // Digits 4-20 long (blanks allowed, leading zeros ignored) whose last digit is the
    // check digit of weights 7, 3, 1 from the right.
    static bool IsFinnish(const QString& text);
    // "RF" + two check digits + up to 21 letters or digits, mod 97 = 1.
    static bool IsRf(const QString& text);
    static bool IsValid(const QString& text) { return IsFinnish(text) || IsRf(text); }
    // The check digit of the digits before it.
    static int FinnishCheckDigit(const QString& digits);
    // Blanks removed, upper case.
    static QString Compact(const QString& text);
};
