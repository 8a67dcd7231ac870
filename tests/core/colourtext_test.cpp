/*
 * Tests TColourText as it converts between colour texts and TColor values. Reading accepts "cl"
 * names in any case and with surrounding spaces, or "$" followed by exactly eight hex digits; it
 * rejects everything else and leaves the output untouched. Writing gives a name whenever one
 * exists and otherwise uppercase eight-digit hex. Drawing reads the low byte as red, the next as
 * green and the next as blue, and takes system colours from a QPalette.
 */
#include "core/colourtext.h"

#include <gtest/gtest.h>

namespace
{

// Expected colour is ignored, and left 0, when the text is rejected.
struct ReadCase {
    const char* text;
    bool usable;
    TColor colour;
};

// The rejects cover a name without the "cl" prefix, empty and decimal text, too few or too many
// digits, a non-hex digit and clNone.
const ReadCase kReadCases[] = {
    {"clRed", true, 0x0000FF},
    {"clred", true, 0x0000FF},
    {" clNavy ", true, 0x800000},
    {"clBtnFace", true, 0xFF00000F},
    {"clWindowText", true, 0xFF000008},
    {"$000000FF", true, 0x0000FF},
    {"$00123456", true, 0x123456},
    {"$00abcdef", true, 0xABCDEF},
    {"$FF000008", true, 0xFF000008},
    {"red", false, 0},
    {"", false, 0},
    {"255", false, 0},
    {"$FF", false, 0},
    {"$0012345G", false, 0},
    {"$001234567", false, 0},
    {"$01000000", false, 0}, // a palette index, not a colour we can draw
    {"$FF0000EE", false, 0}, // no such system colour
    {"clNone", false, 0},
};

class ColourTextRead : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(ColourTextRead, AcceptsOnlyNamesAndEightHexDigits)
{
    const ReadCase& c = GetParam();
    // This starting value differs from every accepted result, including 0, so it shows that a
    // rejected text leaves the colour alone.
    TColor colour = 0x5A5A5A;
    EXPECT_EQ(TColourText::TextToColour(QString::fromLatin1(c.text), colour), c.usable);
    EXPECT_EQ(colour, c.usable ? c.colour : 0x5A5A5Au) << "an unusable text leaves the colour";
}

INSTANTIATE_TEST_SUITE_P(Texts, ColourTextRead, ::testing::ValuesIn(kReadCases));

TEST(ColourTextWrite, NameWheneverTheColourHasOneOtherwiseHex)
{
    // 0x0000FE is one step from clRed but has no name, so it falls back to eight-digit hex.
    const struct {
        TColor colour;
        const char* text;
    } cases[] = {
        {0x0000FF, "clRed"},     {0x000000, "clBlack"},        {0xFFFFFF, "clWhite"},
        {0xC0C0C0, "clSilver"},  {0x123456, "$00123456"},      {0xABCDEF, "$00ABCDEF"},
        {0x0000FE, "$000000FE"}, {0xFF000008, "clWindowText"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TColourText::ColourToText(c.colour), QLatin1String(c.text)) << c.text;
}

TEST(ColourTextWrite, EveryStandardNameReadsBackToItself)
{
    const char* names[] = {"clBlack", "clMaroon",  "clGreen",  "clOlive", "clNavy", "clPurple",
                           "clTeal",  "clGray",    "clSilver", "clRed",   "clLime", "clYellow",
                           "clBlue",  "clFuchsia", "clAqua",   "clWhite"};
    // Every one of the sixteen names must read, write back unchanged and not count as a system
    // colour.
    for (const char* name : names) {
        TColor colour = 0;
        ASSERT_TRUE(TColourText::TextToColour(QLatin1String(name), colour)) << name;
        EXPECT_EQ(TColourText::ColourToText(colour), QLatin1String(name));
        EXPECT_FALSE(TColourText::IsSystemColour(colour)) << name;
    }
}

TEST(ColourTextDraw, BytesAreBlueGreenRedAndSystemColoursComeFromThePalette)
{
    QPalette palette;
    // Only the Active group is set, and the checks at 260 and 263 expect the system colours to
    // come from these roles.
    palette.setColor(QPalette::Active, QPalette::WindowText, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 5, 6));

    EXPECT_EQ(TColourText::ToQColor(0x0000FF, palette), QColor(255, 0, 0));
    EXPECT_EQ(TColourText::ToQColor(0x123456, palette), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(TColourText::ToQColor(TColourText::clWindowText, palette), QColor(1, 2, 3));
    TColor face = 0;
    ASSERT_TRUE(TColourText::TextToColour(QStringLiteral("clBtnFace"), face));
    EXPECT_EQ(TColourText::ToQColor(face, palette), QColor(4, 5, 6));
    EXPECT_EQ(TColourText::FromQColor(QColor(0x56, 0x34, 0x12)), 0x123456u);
}

} // namespace
