#pragma once
// One report font face for the PDF writer: a TrueType font addressed by Windows-1252 codes,
// its glyph widths as the PDF states them, and the font file cut down to the glyphs a
// document used (glyph numbers kept, the others left empty).
#include <QByteArray>
#include <QString>
#include <array>
#include <bitset>
#include <optional>

class QFont;

class TPdfFontti
{
public:
    // The face the painter would draw the font with; empty when it has no TrueType
    // outlines to embed.
    static std::optional<TPdfFontti> FromFont(const QFont& font);

    // Whether the face draws the Windows-1252 code (a printable character with a glyph).
    bool Draws(uchar code) const { return m_glyphs[code] != 0; }
    // Advance of the code in thousandths of the font size, as the PDF's widths give it.
    double Width(uchar code) const { return m_widths[code]; }
    // Ascent and descent in thousandths of the font size.
    double Ascent() const { return m_ascent; }
    double Descent() const { return m_descent; }
    double CapHeight() const { return m_capHeight; }
    double ItalicAngle() const { return m_italicAngle; }
    std::array<double, 4> BoundingBox() const { return m_box; }
    QByteArray PostScriptName() const { return m_name; }
    bool Italic() const { return m_italic; }

    // A font file with the glyphs of the used codes (and what they are built of).
    QByteArray Subset(const std::bitset<256>& used) const;

private:
    TPdfFontti() = default;
    QByteArray Table(const char* tag) const;
    quint32 GlyphOffset(int glyph) const;

    std::array<quint16, 256> m_glyphs{};
    std::array<double, 256> m_widths{};
    double m_ascent = 0;
    double m_descent = 0;
    double m_capHeight = 0;
    double m_italicAngle = 0;
    std::array<double, 4> m_box{};
    QByteArray m_name;
    bool m_italic = false;
    bool m_longLoca = false;
    int m_glyphCount = 0;
    struct TTaulu {
        QByteArray tag;
        QByteArray data;
    };
    std::vector<TTaulu> m_tables;
};
