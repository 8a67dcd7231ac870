/*
 * Converts between colour texts, 32-bit colour values and QColor. Two constant tables drive every
 * lookup: standard names with plain 00BBGGRR values, and system names whose values carry a high
 * byte of 0xFF and map to a palette group and role. Text is matched by name first and then as "$"
 * with eight hex digits; the reverse direction prefers a name.
 */
#include "colourtext.h"

#include "core/apufunktiot.h"

#include <array>

namespace
{

// A name with its value in 00BBGGRR order: red is the low byte, so clRed is 0x0000FF.
struct NamedColour {
    const char* name;
    TColor value;
};

// The sixteen standard colours first, so a plain value finds its standard name.
constexpr std::array<NamedColour, 16> kStandard{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
}};

struct SystemColour {
    const char* name;
    TColor value;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The high byte that marks a system colour; the low byte tells the entries apart.
constexpr TColor kSys = 0xFF000000u;
// Short names for the palette groups so each table row fits on one line.
constexpr auto A = QPalette::Active;
constexpr auto I = QPalette::Inactive;
constexpr auto D = QPalette::Disabled;

// Each system colour with the palette entry that plays its part on this desktop.
constexpr std::array<SystemColour, 30> kSystem{{
    {"clScrollBar", kSys | 0, A, QPalette::Button},
    {"clBackground", kSys | 1, A, QPalette::Window},
    {"clActiveCaption", kSys | 2, A, QPalette::Highlight},
    {"clInactiveCaption", kSys | 3, I, QPalette::Highlight},
    {"clMenu", kSys | 4, A, QPalette::Window},
    {"clWindow", kSys | 5, A, QPalette::Base},
    {"clWindowFrame", kSys | 6, A, QPalette::Shadow},
    {"clMenuText", kSys | 7, A, QPalette::WindowText},
    {"clWindowText", kSys | 8, A, QPalette::WindowText},
    {"clCaptionText", kSys | 9, A, QPalette::HighlightedText},
    {"clActiveBorder", kSys | 10, A, QPalette::Window},
    {"clInactiveBorder", kSys | 11, I, QPalette::Window},
    {"clAppWorkSpace", kSys | 12, A, QPalette::Mid},
    {"clHighlight", kSys | 13, A, QPalette::Highlight},
    {"clHighlightText", kSys | 14, A, QPalette::HighlightedText},
    {"clBtnFace", kSys | 15, A, QPalette::Button},
    {"clBtnShadow", kSys | 16, A, QPalette::Dark},
    {"clGrayText", kSys | 17, D, QPalette::Text},
    {"clBtnText", kSys | 18, A, QPalette::ButtonText},
    {"clInactiveCaptionText", kSys | 19, I, QPalette::HighlightedText},
    {"clBtnHighlight", kSys | 20, A, QPalette::Light},
    {"cl3DDkShadow", kSys | 21, A, QPalette::Shadow},
    {"cl3DLight", kSys | 22, A, QPalette::Midlight},
    {"clInfoText", kSys | 23, A, QPalette::ToolTipText},
    {"clInfoBk", kSys | 24, A, QPalette::ToolTipBase},
    {"clHotLight", kSys | 26, A, QPalette::Link},
    {"clGradientActiveCaption", kSys | 27, A, QPalette::Highlight},
    {"clGradientInactiveCaption", kSys | 28, I, QPalette::Highlight},
    {"clMenuHighlight", kSys | 29, A, QPalette::Highlight},
    {"clMenuBar", kSys | 30, A, QPalette::Window},
}};

// Linear search; nullptr for any value not in kSystem, which includes every plain colour.
const SystemColour* FindSystem(TColor colour)
{
    for (const auto& s : kSystem)
        if (s.value == colour)
            return &s;
    return nullptr;
}

bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

bool TColourText::TextToColour(const QString& text, TColor& colour)
{
    // Names are tried first, standard then system, so a text equal to a name never reaches the hex
    // parse.
    const QString t = text.trimmed();
    for (const auto& s : kStandard)
        if (SameTextAZ(t, QLatin1String(s.name))) {
            colour = s.value;
            return true;
        }
    for (const auto& s : kSystem)
        if (SameTextAZ(t, QLatin1String(s.name))) {
            colour = s.value;
            return true;
        }
    // The hex form is exactly nine characters: "$0000FF" fails on length, "$000000FF" gives 0xFF.
    if (t.size() != 9 || t[0] != u'$')
        return false;
    for (int i = 1; i < 9; ++i)
        if (!IsHexDigit(t[i]))
            return false;
    const TColor value = t.mid(1).toUInt(nullptr, 16);
    // Plain colours (high byte 0) and the known system colours; nothing else draws.
    if ((value & 0xFF000000u) != 0 && !FindSystem(value))
        return false;
    colour = value;
    return true;
}

QString TColourText::ColourToText(TColor colour)
{
    for (const auto& s : kStandard)
        if (s.value == colour)
            return QLatin1String(s.name);
    // A plain value found in kStandard already took its name above; the tables share no value,
    // since every system value has a high byte of 0xFF.
    if (const SystemColour* s = FindSystem(colour))
        return QLatin1String(s->name);
    // Unnamed values print as eight upper-case hex digits: 0x123456 gives "$00123456".
    return QStringLiteral("$%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

bool TColourText::IsSystemColour(TColor colour)
{
    return FindSystem(colour) != nullptr;
}

QColor TColourText::ToQColor(TColor colour, const QPalette& palette)
{
    if (const SystemColour* s = FindSystem(colour))
        return palette.color(s->group, s->role);
    // Plain colours unpack with red in the low byte: 0x00336699 gives red 0x99, green 0x66, blue
    // 0x33. Only the low three bytes are used here.
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

TColor TColourText::FromQColor(const QColor& colour)
{
    // Alpha is dropped; for a plain colour this undoes ToQColor.
    return TColor(colour.red()) | (TColor(colour.green()) << 8) | (TColor(colour.blue()) << 16);
}
