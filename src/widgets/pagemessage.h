#pragma once
// Every page shows its messages in one label: green for information, red for errors.
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QString>

inline const QColor PageMessageGreen{0, 128, 0};
inline const QColor PageMessageRed{255, 0, 0};

// The label takes the colour and the trimmed text; an empty text clears it.
inline void ShowPageMessage(const QString& text, QLabel* label, const QColor& colour)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setText(text.trimmed());
}
