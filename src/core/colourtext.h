#pragma once
// Colour texts of the settings file: a standard colour name ("clRed"), a system colour
// name ("clWindowText") or "$00BBGGRR". A colour is kept as the 32-bit value the texts
// denote, so a system colour stays a system colour (it follows the desktop palette).
#include <QColor>
#include <QPalette>
#include <QString>

using TColor = quint32;

class TColourText
{
public:
    static constexpr TColor clWindowText = 0xFF000008u;

    // false (colour untouched) for a text of neither form.
    static bool TextToColour(const QString& text, TColor& colour);
    // The name when the colour has one, otherwise "$" and eight hex digits.
    static QString ColourToText(TColor colour);
    static bool IsSystemColour(TColor colour);
    // The colour to draw with; system colours come from the palette.
    static QColor ToQColor(TColor colour, const QPalette& palette);
    // 00BBGGRR of a plain colour.
    static TColor FromQColor(const QColor& colour);
};
