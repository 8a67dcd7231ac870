#include "tekstimitta.h"

namespace {
constexpr qreal kDotsPerInch = 1200.0;  // as the PDF writer draws
constexpr qreal kMmPerDot = 25.4 / kDotsPerInch;
}  // namespace

TTekstimitta::TTekstimitta(const QString& family) : m_family(family), m_device(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
}

QFont TTekstimitta::Font(qreal pointSize, bool bold, bool italic) const
{
    QFont font(m_family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

const QFontMetricsF& TTekstimitta::Metrics(qreal pointSize, bool bold, bool italic)
{
    const auto key = std::make_tuple(pointSize, bold, italic);
    auto it = m_metrics.find(key);
    if (it == m_metrics.end())
        it = m_metrics.emplace(key, QFontMetricsF(Font(pointSize, bold, italic), &m_device)).first;
    return it->second;
}

qreal TTekstimitta::Width(const QString& text, qreal pointSize, bool bold, bool italic)
{
    if (text.isEmpty())
        return 0;
    return Metrics(pointSize, bold, italic).horizontalAdvance(text) * kMmPerDot;
}

QString TTekstimitta::CutToWidth(const QString& text, qreal width, qreal pointSize, bool bold,
                                 bool italic)
{
    const QFontMetricsF& metrics = Metrics(pointSize, bold, italic);
    const qreal limit = width / kMmPerDot;
    // Most texts fit even at the widest glyph; spare them the shaping.
    if (text.size() * metrics.maxWidth() <= limit || metrics.horizontalAdvance(text) <= limit)
        return text;
    qsizetype low = 0, high = text.size();  // prefix of length low fits, high does not
    while (high - low > 1) {
        const qsizetype mid = (low + high) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) <= limit)
            low = mid;
        else
            high = mid;
    }
    return text.left(low);
}
