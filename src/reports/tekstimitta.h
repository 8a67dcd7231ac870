#pragma once
// Text widths of the report fonts in millimetres, from the real font's glyph advances at
// print resolution. Report fonts are drawn without kerning and ligatures (as the printed
// reports always were), so a text is exactly as wide as its characters' advances added up:
// what the layout cuts off is what the paper shows, and measuring stays cheap.
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>
#include <array>
#include <map>
#include <memory>
#include <tuple>

class TTekstimitta
{
public:
    static constexpr qreal DotsPerInch = 1200.0; // the resolution the layout measures at

    explicit TTekstimitta(const QString& family);
    ~TTekstimitta();

    // The font every report text is drawn with; pointSize is against the device's dpi.
    static QFont ReportFont(const QString& family, qreal pointSize, bool bold, bool italic);

    qreal Width(const QString& text, qreal pointSize, bool bold, bool italic);
    // The height of a line of the font (ascent and descent) in millimetres.
    qreal LineHeight(qreal pointSize, bool bold, bool italic);
    // How far the baseline of a text aligned to its box's top lies below the top, in
    // millimetres.
    qreal Ascent(qreal pointSize, bool bold, bool italic);
    // The size a font is drawn at, in points: fonts come in whole dots of the resolution.
    qreal DrawnPointSize(qreal pointSize, bool bold, bool italic);
    // The longest beginning of the text (whole characters) that fits the width.
    QString CutToWidth(const QString& text, qreal width, qreal pointSize, bool bold, bool italic);
    // The text whole when it fits; otherwise the longest beginning that fits together with
    // a closing "…", so a reader sees that the text goes on.
    QString ElideToWidth(const QString& text, qreal width, qreal pointSize, bool bold, bool italic);

private:
    struct TKasvo;
    TKasvo& Face(qreal pointSize, bool bold, bool italic);
    QString m_family;
    QImage m_device;
    std::map<std::tuple<qreal, bool, bool>, std::unique_ptr<TKasvo>> m_faces;
};
