#pragma once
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
