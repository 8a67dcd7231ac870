/*
 * Checks the two forms of payment reference, always on compacted text: IsFinnish tests the last
 * digit against FinnishCheckDigit, and IsRf tests the ISO 11649 remainder.
 */
#include "viitenumero.h"

QString TViitenumero::Compact(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            out.append(c.toUpper());
    return out;
}

int TViitenumero::FinnishCheckDigit(const QString& digits)
{
    static constexpr int weights[] = {7, 3, 1};
    int sum = 0;
    int w = 0;
    // Weights run 7, 3, 1 from the last digit leftwards. For "123": 3·7 + 2·3 + 1·1 = 28, and (10
    // − 8) % 10 gives 2. The outer % 10 turns a sum ending in 0 into check digit 0, not 10.
    for (qsizetype i = digits.size(); i-- > 0;)
        sum += (digits[i].unicode() - '0') * weights[w++ % 3];
    return (10 - sum % 10) % 10;
}

bool TViitenumero::IsFinnish(const QString& text)
{
    QString digits = Compact(text);
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return false;
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == u'0')
        ++zeros;
    // Leading zeros are removed before the length test, so "0001232" is checked as "1232".
    digits = digits.mid(zeros);
    if (digits.size() < 4 || digits.size() > 20)
        return false;
    return FinnishCheckDigit(digits.left(digits.size() - 1)) == digits.back().unicode() - '0';
}

bool TViitenumero::IsRf(const QString& text)
{
    const QString ref = Compact(text);
    if (ref.size() < 5 || ref.size() > 25 || !ref.startsWith(QLatin1String("RF")) ||
        !ref[2].isDigit() || !ref[3].isDigit())
        return false;
    // The first four characters go to the end; letters count as 10 … 35.
    const QString moved = ref.mid(4) + ref.left(4);
    int remainder = 0;
    for (const QChar c : moved) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            // The remainder is taken after every character, so no reference can overflow an int. A
            // letter adds two decimal digits, hence the factor 100.
            remainder = (remainder * 10 + (u - '0')) % 97;
        } else if (u >= 'A' && u <= 'Z') {
            remainder = (remainder * 100 + (u - 'A' + 10)) % 97;
        } else {
            return false;
        }
    }
    return remainder == 1;
}
