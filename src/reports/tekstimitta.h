#pragma once
// Text widths of the report fonts in millimetres, measured with the real font at print
// resolution, so what the layout cuts off is what the paper shows.
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <map>
#include <tuple>

class TTekstimitta {
public:
    explicit TTekstimitta(const QString& family);

    QFont Font(qreal pointSize, bool bold, bool italic) const;
    qreal Width(const QString& text, qreal pointSize, bool bold, bool italic);
    // The longest beginning of the text (whole characters) that fits the width.
    QString CutToWidth(const QString& text, qreal width, qreal pointSize, bool bold, bool italic);

private:
    const QFontMetricsF& Metrics(qreal pointSize, bool bold, bool italic);
    QString m_family;
    QImage m_device;
    std::map<std::tuple<qreal, bool, bool>, QFontMetricsF> m_metrics;
};
