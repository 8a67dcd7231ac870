#pragma once
#include <QString>
#include <QStringView>

// The integer as QString::toInt reads it; a text of digits alone, as keys and account numbers
// are, without the general reading (it is called for every entry of a year).
inline int TextToInt(QStringView text, bool* ok = nullptr)
{
    if (!text.isEmpty() && text.size() <= 9) { // nine digits always fit an int
        int value = 0;
        qsizetype i = 0;
        for (; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                break;
            value = value * 10 + (c - u'0');
        }
        if (i == text.size()) {
            if (ok)
                *ok = true;
            return value;
        }
    }
    return text.toInt(ok);
}

// The text QString::number gives an int, without the general writing: a ledger writes one
// for each of thousands of vouchers.
inline QString IntToText(int value)
{
    if (value < 0)
        return QString::number(value);
    char16_t digits[10];
    int n = 0;
    do {
        digits[9 - n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    return QString(reinterpret_cast<const QChar*>(digits + 10 - n), n);
}
