/*
 * Measures report texts in millimetres against a 1×1 image set to 1200 dots per inch, so font
 * metrics come at print resolution and not at the screen's. Each combination of size, bold and
 * italic gets one face, built on first use by Face. Width, CutToWidth, LineHeight and Ascent all
 * go through that face and turn dots into millimetres. Width adds up cached per-character
 * advances, which matches what is drawn because ReportFont turns off kerning, shaping and hinting.
 * ElideToWidth builds on CutToWidth and calls it twice.
 */
#include "tekstimitta.h"

#include <QFontInfo>

namespace
{
// One dot is 25.4/1200 mm, about 0.0212 mm; every result in dots is multiplied by this to give
// millimetres.
constexpr qreal kMmPerDot = 25.4 / TTekstimitta::DotsPerInch;
} // namespace

// One font's advances in dots, cached per character.
struct TTekstimitta::TKasvo {
    explicit TKasvo(const QFont& font, QPaintDevice* device) : metrics(font, device)
    {
        // -1 marks an advance not yet measured, so each character is asked of the font only once.
        latin.fill(-1);
    }
    qreal Advance(QChar c)
    {
        const char16_t u = c.unicode();
        // Characters below 0x250 use the flat array; any other character goes to the hash, filled
        // the first time it is seen.
        if (u < latin.size()) {
            if (latin[u] < 0)
                latin[u] = metrics.horizontalAdvance(c);
            return latin[u];
        }
        auto it = other.find(u);
        if (it == other.end())
            it = other.insert(u, metrics.horizontalAdvance(c));
        return *it;
    }
    QFontMetricsF metrics;
    std::array<qreal, 0x250> latin; // Latin-1 and Latin Extended
    QHash<char16_t, qreal> other;
};

TTekstimitta::TTekstimitta(const QString& family)
    : m_family(family), m_device(1, 1, QImage::Format_RGB32)
{
    // 1200 / 0.0254 is 47244.09…, rounded to 47244, because QImage takes whole dots per metre and
    // works out its dpi from them.
    const int dotsPerMeter = qRound(DotsPerInch / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

TTekstimitta::~TTekstimitta() = default;

QFont TTekstimitta::ReportFont(const QString& family, qreal pointSize, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

TTekstimitta::TKasvo& TTekstimitta::Face(qreal pointSize, bool bold, bool italic)
{
    // operator[] inserts an empty pointer for a new key, so a face is built once and reused after
    // that; the size is compared exactly, so 9.0 and 9.000001 make two faces.
    auto& face = m_faces[std::make_tuple(pointSize, bold, italic)];
    if (!face)
        face = std::make_unique<TKasvo>(ReportFont(m_family, pointSize, bold, italic), &m_device);
    return *face;
}

qreal TTekstimitta::Width(const QString& text, qreal pointSize, bool bold, bool italic)
{
    TKasvo& face = Face(pointSize, bold, italic);
    qreal dots = 0;
    for (QChar c : text) {
        // A surrogate pair cannot be measured one QChar at a time, so the whole text goes to the
        // font metrics at once and the cache is bypassed.
        if (c.isSurrogate())
            return face.metrics.horizontalAdvance(text) * kMmPerDot;
        dots += face.Advance(c);
    }
    return dots * kMmPerDot;
}

qreal TTekstimitta::LineHeight(qreal pointSize, bool bold, bool italic)
{
    return Face(pointSize, bold, italic).metrics.height() * kMmPerDot;
}

qreal TTekstimitta::Ascent(qreal pointSize, bool bold, bool italic)
{
    return Face(pointSize, bold, italic).metrics.ascent() * kMmPerDot;
}

qreal TTekstimitta::DrawnPointSize(qreal pointSize, bool bold, bool italic)
{
    const QFont font(ReportFont(m_family, pointSize, bold, italic), &m_device);
    // The font is bound to the 1200 dpi image, so QFontInfo gives its size in whole dots; for
    // example, 10 pt asks for 166.67 dots, and a font drawn at 167 dots gives 167*72/1200 = 10.02
    // pt.
    return QFontInfo(font).pixelSize() * 72.0 / DotsPerInch;
}

QString TTekstimitta::CutToWidth(const QString& text, qreal width, qreal pointSize, bool bold,
                                 bool italic)
{
    TKasvo& face = Face(pointSize, bold, italic);
    // The width is turned into dots once, so the running sum needs no conversion for each
    // character.
    const qreal limit = width / kMmPerDot;
    qreal dots = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate()) {
            // Outside the Windows-1252 texts of the books: measure whole prefixes.
            qsizetype n = text.size();
            while (n > 0 && face.metrics.horizontalAdvance(text.left(n)) > limit)
                --n;
            return text.left(n);
        }
        dots += face.Advance(c);
        // Stops at the first character that overflows and keeps only the characters before it, so
        // a first character wider than the box gives an empty string.
        if (dots > limit)
            return text.left(i);
    }
    return text;
}

QString TTekstimitta::ElideToWidth(const QString& text, qreal width, qreal pointSize, bool bold,
                                   bool italic)
{
    const QString whole = CutToWidth(text, width, pointSize, bold, italic);
    // CutToWidth hands back the whole text when all of it fits, so an equal length means no mark
    // is needed.
    if (whole.size() == text.size())
        return text;
    static const QString kEllipsis(QChar(0x2026));
    // The mark's own width is taken off first; for example, a 30 mm box with a mark 1.5 mm wide
    // leaves 28.5 mm for the text.
    const qreal room = width - Width(kEllipsis, pointSize, bold, italic);
    if (room <= 0)
        return whole; // not even the mark fits: the bare cut is all the box can show
    // No space or comma left dangling before the mark.
    QString cut = CutToWidth(text, room, pointSize, bold, italic);
    while (!cut.isEmpty() && (cut.back().isSpace() || cut.back() == QLatin1Char(',')))
        cut.chop(1);
    return cut + kEllipsis;
}
