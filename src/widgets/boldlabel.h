#pragma once
// A label in bold, as the pages use for their titles and message labels.
#include <QFont>
#include <QLabel>

inline QLabel* BoldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
