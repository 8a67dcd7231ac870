#include "pdfkirjoitin.h"

#include "pdffontti.h"
#include "tekstimitta.h"

#include "core/cp1252.h"

#include <QDateTime>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <array>
#include <bitset>
#include <cmath>
#include <deque>
#include <map>
#include <tuple>
#include <vector>

namespace
{
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPointsPerDot = 72.0 / TTekstimitta::DotsPerInch;

// A number as PDF writes it: at most `decimals` decimals, no trailing zeros.
void AppendNumber(QByteArray& out, double value, int decimals = 2)
{
    static constexpr qint64 kScales[] = {1, 10, 100, 1000};
    const qint64 scale = kScales[decimals];
    qint64 n = std::llround(value * double(scale));
    if (n < 0) {
        out.append('-');
        n = -n;
    }
    char digits[24];
    int length = 0;
    qint64 whole = n / scale;
    qint64 fraction = n % scale;
    do {
        digits[length++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (length > 0)
        out.append(digits[--length]);
    if (fraction == 0)
        return;
    int places = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    out.append('.');
    for (qint64 divisor = kScales[places - 1]; divisor > 0; divisor /= 10)
        out.append(char('0' + (fraction / divisor) % 10));
}

void AppendColour(QByteArray& out, const QColor& colour, const char* op)
{
    AppendNumber(out, colour.redF(), 3);
    out.append(' ');
    AppendNumber(out, colour.greenF(), 3);
    out.append(' ');
    AppendNumber(out, colour.blueF(), 3);
    out.append(' ').append(op).append('\n');
}

// The file being written: objects by number, their offsets for the cross-reference table.
class TPdfTiedosto
{
public:
    explicit TPdfTiedosto(QIODevice& out) : m_out(out) {}
    int Reserve()
    {
        m_offsets.push_back(-1);
        return int(m_offsets.size());
    }
    void Put(const QByteArray& bytes) { Put(bytes.constData(), bytes.size()); }
    void Put(const char* data, qsizetype size)
    {
        if (m_ok && m_out.write(data, size) != size)
            m_ok = false;
        m_position += size;
    }
    void Object(int number, const QByteArray& body)
    {
        Begin(number);
        Put(body);
        Put("\nendobj\n", 8);
    }
    void Stream(int number, const QByteArray& data, int level, const QByteArray& dictionary = {})
    {
        Begin(number);
        const QByteArray packed = level > 0 ? qCompress(data, level) : QByteArray();
        // qCompress puts the length in front of the zlib stream.
        const char* bytes = level > 0 ? packed.constData() + 4 : data.constData();
        const qsizetype size = level > 0 ? packed.size() - 4 : data.size();
        QByteArray head = "<< /Length " + QByteArray::number(size) + dictionary;
        if (level > 0)
            head += " /Filter /FlateDecode";
        head += " >>\nstream\n";
        Put(head);
        Put(bytes, size);
        Put("\nendstream\nendobj\n", 18);
    }
    bool Finish(int root, int info)
    {
        const qint64 table = m_position;
        QByteArray xref = "xref\n0 " + QByteArray::number(m_offsets.size() + 1) +
                          "\n0000000000 65535 f \n";
        for (qint64 offset : m_offsets)
            xref += QByteArray::number(std::max<qint64>(offset, 0)).rightJustified(10, '0') +
                    " 00000 n \n";
        xref += "trailer\n<< /Size " + QByteArray::number(m_offsets.size() + 1) + " /Root " +
                QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) +
                " 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
        Put(xref);
        return m_ok;
    }

private:
    void Begin(int number)
    {
        m_offsets[size_t(number - 1)] = m_position;
        Put(QByteArray::number(number) + " 0 obj\n");
    }
    QIODevice& m_out;
    qint64 m_position = 0;
    std::vector<qint64> m_offsets;
    bool m_ok = true;
};

// The faces of a document, each a font resource of its own.
class TKasvot
{
public:
    struct TKoko {
        double points;
        double ascent;
    };
    struct TKasvo {
        TPdfFontti font;
        std::bitset<256> used;
        QByteArray resource; // "/F1"
        int number = 0;      // the font dictionary's object
        std::map<qreal, TKoko> sizes; // by the text's point size
    };

    // The face of a text; null when it cannot be embedded.
    TKasvo* Of(const TSivuTeksti& text)
    {
        // Texts of a page share one family text: most lookups are the one before.
        if (m_last && text.Family.constData() == m_lastFamily.constData() &&
            text.Bold == m_lastBold && text.Italic == m_lastItalic)
            return m_last;
        m_last = Find(text);
        m_lastFamily = text.Family;
        m_lastBold = text.Bold;
        m_lastItalic = text.Italic;
        return m_last;
    }

    // The size the painter draws a text at and where it puts the baseline of a text aligned
    // to its box's top, in points: fonts come in whole dots of the layout's resolution, at
    // which the layout also measured the texts.
    const TKoko& Size(TKasvo& face, const TSivuTeksti& text)
    {
        auto it = face.sizes.find(text.PointSize);
        if (it == face.sizes.end()) {
            QImage device(1, 1, QImage::Format_RGB32);
            const int dotsPerMeter = qRound(TTekstimitta::DotsPerInch / 0.0254);
            device.setDotsPerMeterX(dotsPerMeter);
            device.setDotsPerMeterY(dotsPerMeter);
            const QFont font(
                TTekstimitta::ReportFont(text.Family, text.PointSize, text.Bold, text.Italic),
                &device);
            const TKoko size{QFontInfo(font).pixelSize() * kPointsPerDot,
                             QFontMetricsF(font, &device).ascent() * kPointsPerDot};
            it = face.sizes.emplace(text.PointSize, size).first;
        }
        return it->second;
    }

    std::deque<TKasvo>& All() { return m_faces; }

private:
    TKasvo* Find(const TSivuTeksti& text)
    {
        const auto key = std::make_tuple(text.Family, text.Bold, text.Italic);
        auto it = m_index.find(key);
        if (it == m_index.end()) {
            int slot = -1;
            if (auto font = TPdfFontti::FromFont(
                    TTekstimitta::ReportFont(text.Family, 12, text.Bold, text.Italic))) {
                slot = int(m_faces.size());
                m_faces.push_back({std::move(*font), {},
                                   "/F" + QByteArray::number(m_faces.size() + 1), 0, {}});
            }
            it = m_index.emplace(key, slot).first;
        }
        return it->second < 0 ? nullptr : &m_faces[size_t(it->second)];
    }

    TKasvo* m_last = nullptr;
    QString m_lastFamily;
    bool m_lastBold = false;
    bool m_lastItalic = false;
    std::map<std::tuple<QString, bool, bool>, int> m_index;
    std::deque<TKasvo> m_faces; // the page drawing keeps pointers to faces
};

// The Windows-1252 code of every character a PDF text can hold; 0 for the rest (controls,
// the code page's holes and everything outside it).
const std::array<uchar, 0x10000>& Codes()
{
    static const auto table = [] {
        std::array<uchar, 0x10000> codes{};
        for (int code = 0x20; code < 256; ++code) {
            const char16_t u = TCp1252::DecodeByte(uchar(code)).unicode();
            if (code != 0x7F && !(code >= 0x80 && u < 0xA0))
                codes[u] = uchar(code);
        }
        return codes;
    }();
    return table;
}

// The text in the face's codes into `bytes`; false when a character has none.
bool Encode(const QString& text, const TPdfFontti& font, QByteArray& bytes)
{
    const auto& codes = Codes();
    bytes.resize(text.size());
    char* out = bytes.data();
    for (QChar c : text) {
        const uchar code = codes[c.unicode()];
        if (!font.Draws(code))
            return false;
        *out++ = char(code);
    }
    return true;
}

// One page's drawing, in points from the paper's bottom left corner.
class TSivunPiirto
{
public:
    TSivunPiirto(TKasvot& faces, double pageHeight) : m_faces(faces), m_height(pageHeight) {}

    // Valid until the next page is drawn.
    const QByteArray& Draw(const TRaporttiSivu& page)
    {
        m_out.resize(0); // keeps the buffer of the page before
        for (const TSivuTaytto& fill : page.Fills) {
            AppendColour(m_out, fill.Colour, "rg");
            Rectangle(fill.Rect);
            m_out.append("f\n");
        }
        if (!page.Rules.empty())
            m_out.append("2 J 2 j\n"); // the painter's pen: square caps, bevelled joins
        for (const TSivuViiva& rule : page.Rules) {
            AppendColour(m_out, rule.Colour, "RG");
            AppendNumber(m_out, rule.Width * kPointsPerMm, 3);
            m_out.append(" w ");
            Point(rule.Line.p1());
            m_out.append(" m ");
            Point(rule.Line.p2());
            m_out.append(" l S\n");
        }
        m_inText = false;
        m_face = nullptr;
        m_colour.reset();
        for (const TSivuTeksti& text : page.Texts)
            Text(text);
        if (m_inText)
            m_out.append("ET\n");
        return m_out;
    }

private:
    void Point(QPointF mm)
    {
        AppendNumber(m_out, mm.x() * kPointsPerMm);
        m_out.append(' ');
        AppendNumber(m_out, m_height - mm.y() * kPointsPerMm);
    }
    void Rectangle(const QRectF& mm)
    {
        Point(mm.bottomLeft());
        m_out.append(' ');
        AppendNumber(m_out, mm.width() * kPointsPerMm);
        m_out.append(' ');
        AppendNumber(m_out, mm.height() * kPointsPerMm);
        m_out.append(" re ");
    }

    void Text(const TSivuTeksti& text)
    {
        TKasvot::TKasvo& face = *m_faces.Of(text);
        Encode(text.Text, face.font, m_bytes);
        if (m_bytes.isEmpty())
            return;
        for (char c : m_bytes)
            face.used.set(uchar(c));
        const QRectF box(text.Rect.x() * kPointsPerMm, text.Rect.y() * kPointsPerMm,
                         text.Rect.width() * kPointsPerMm, text.Rect.height() * kPointsPerMm);
        const TKasvot::TKoko& size = m_faces.Size(face, text);
        double x = box.left();
        if (text.Alignment != TTasaus::Left) {
            // Trailing blanks count, as they do for the painter.
            double width = 0;
            for (char c : m_bytes)
                width += face.font.Width(uchar(c));
            width *= size.points / 1000.0;
            x = text.Alignment == TTasaus::Right ? box.right() - width
                                                 : box.left() + (box.width() - width) / 2;
        }
        const double baseline = m_height - box.top() - size.ascent;
        if (text.Clip) {
            if (m_inText)
                m_out.append("ET\n");
            m_out.append("q ");
            // The painter's clip reaches two dots past the box on both sides.
            const double slack = 2 * kPointsPerDot;
            AppendNumber(m_out, box.left() - slack, 3);
            m_out.append(' ');
            AppendNumber(m_out, m_height - box.bottom(), 3);
            m_out.append(' ');
            AppendNumber(m_out, box.width() + 2 * slack, 3);
            m_out.append(' ');
            AppendNumber(m_out, box.height(), 3);
            m_out.append(" re W n\n");
            m_inText = false;
        }
        if (!m_inText) {
            m_out.append("BT\n");
            m_inText = true;
            m_atX = m_atY = 0;
        }
        if (m_face != &face || m_size != size.points) {
            m_out.append(face.resource).append(' ');
            AppendNumber(m_out, size.points, 3);
            m_out.append(" Tf\n");
            m_face = &face;
            m_size = size.points;
        }
        if (!m_colour || *m_colour != text.Colour) {
            AppendColour(m_out, text.Colour, "rg");
            m_colour = text.Colour;
        }
        // Moves from the text before in thousandths of a point: short, and exact where the
        // absolute place would be.
        const qint64 atX = std::llround(x * 1000);
        const qint64 atY = std::llround(baseline * 1000);
        AppendNumber(m_out, double(atX - m_atX) / 1000, 3);
        m_out.append(' ');
        AppendNumber(m_out, double(atY - m_atY) / 1000, 3);
        m_out.append(" Td (");
        m_atX = atX;
        m_atY = atY;
        for (char c : m_bytes) {
            if (c == '(' || c == ')' || c == '\\')
                m_out.append('\\');
            m_out.append(c);
        }
        m_out.append(") Tj\n");
        if (text.Clip) {
            // The saved state comes back with the font and colour from before the clip.
            m_out.append("ET Q\n");
            m_inText = false;
            m_face = nullptr;
            m_colour.reset();
        }
    }

    TKasvot& m_faces;
    double m_height;
    QByteArray m_out;
    QByteArray m_bytes;
    bool m_inText = false;
    qint64 m_atX = 0; // where the text object's line starts, thousandths of a point
    qint64 m_atY = 0;
    const TKasvot::TKasvo* m_face = nullptr;
    double m_size = 0;
    std::optional<QColor> m_colour;
};

QByteArray TextString(const QString& text)
{
    // UTF-16 with its byte order mark, so any title survives.
    QByteArray hex = "<FEFF";
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

void WriteFont(TPdfTiedosto& file, TKasvot::TKasvo& face, int level)
{
    const TPdfFontti& font = face.font;
    const int descriptor = file.Reserve();
    const int program = file.Reserve();
    // A subset's name starts with six capitals of its own.
    QByteArray tag;
    quint32 seed = quint32(face.number) * 2654435761u ^ quint32(face.used.count());
    for (int i = 0; i < 6; ++i, seed /= 26)
        tag.append(char('A' + seed % 26));
    const QByteArray name = tag + '+' + font.PostScriptName();

    QByteArray widths = "[";
    for (int code = 32; code < 256; ++code) {
        AppendNumber(widths, font.Draws(uchar(code)) ? font.Width(uchar(code)) : 0, 3);
        widths.append(code % 16 == 15 ? '\n' : ' ');
    }
    widths.append(']');
    file.Object(face.number, "<< /Type /Font /Subtype /TrueType /BaseFont /" + name +
                                 " /FirstChar 32 /LastChar 255 /Widths " + widths +
                                 " /Encoding /WinAnsiEncoding /FontDescriptor " +
                                 QByteArray::number(descriptor) + " 0 R >>");
    QByteArray box;
    for (double v : font.BoundingBox()) {
        AppendNumber(box, v, 0);
        box.append(' ');
    }
    QByteArray body = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                      QByteArray::number(font.Italic() ? 32 + 64 : 32) + " /FontBBox [" +
                      box.trimmed() + "] /ItalicAngle ";
    AppendNumber(body, font.ItalicAngle(), 0);
    body += " /Ascent ";
    AppendNumber(body, font.Ascent(), 3);
    body += " /Descent ";
    AppendNumber(body, font.Descent(), 3);
    body += " /CapHeight ";
    AppendNumber(body, font.CapHeight(), 0);
    body += " /StemV 80 /FontFile2 " + QByteArray::number(program) + " 0 R >>";
    file.Object(descriptor, body);
    const QByteArray program_ = font.Subset(face.used);
    file.Stream(program, program_, level,
                " /Length1 " + QByteArray::number(program_.size()));
}
} // namespace

bool TPdfKirjoitin::CanWrite(const TRaporttiSivut& pages)
{
    TKasvot faces;
    QByteArray bytes;
    for (const TRaporttiSivu& page : pages.Pages)
        for (const TSivuTeksti& text : page.Texts) {
            TKasvot::TKasvo* face = faces.Of(text);
            if (!face || !Encode(text.Text, face->font, bytes) || text.Colour.alpha() != 255)
                return false;
        }
    return true;
}

bool TPdfKirjoitin::Write(const TRaporttiSivut& pages, QIODevice& out, int level)
{
    TPdfTiedosto file(out);
    const int catalog = file.Reserve();
    const int tree = file.Reserve();
    const int info = file.Reserve();
    const int resources = file.Reserve();
    file.Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    file.Object(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(tree) + " 0 R >>");
    file.Object(info, "<< /Title " + TextString(pages.Title) +
                          " /Creator (Pelmaro3) /Producer (Pelmaro3) /CreationDate (D:" +
                          QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss").toLatin1() +
                          "Z) >>");

    const double width = pages.PaperSize.width() * kPointsPerMm;
    const double height = pages.PaperSize.height() * kPointsPerMm;
    QByteArray mediaBox = " /MediaBox [0 0 ";
    AppendNumber(mediaBox, width, 3);
    mediaBox.append(' ');
    AppendNumber(mediaBox, height, 3);
    mediaBox.append("] /Resources " + QByteArray::number(resources) + " 0 R");

    TKasvot faces;
    TSivunPiirto drawing(faces, height);
    QByteArray kids;
    const TRaporttiSivu blank;
    const size_t count = std::max<size_t>(pages.Pages.size(), 1); // a PDF needs one page
    for (size_t i = 0; i < count; ++i) {
        const int page = file.Reserve();
        const int content = file.Reserve();
        file.Stream(content, drawing.Draw(i < pages.Pages.size() ? pages.Pages[i] : blank),
                    level);
        file.Object(page, "<< /Type /Page /Parent " + QByteArray::number(tree) + " 0 R" +
                              mediaBox + " /Contents " + QByteArray::number(content) +
                              " 0 R >>");
        kids += QByteArray::number(page) + " 0 R ";
    }
    file.Object(tree, "<< /Type /Pages /Count " + QByteArray::number(count) + " /Kids [" +
                          kids.trimmed() + "] >>");

    QByteArray fonts;
    for (TKasvot::TKasvo& face : faces.All()) {
        if (face.used.none())
            continue;
        face.number = file.Reserve();
        fonts += face.resource + ' ' + QByteArray::number(face.number) + " 0 R ";
        WriteFont(file, face, level);
    }
    file.Object(resources, "<< /Font << " + fonts + ">> /ProcSet [/PDF /Text] >>");
    return file.Finish(catalog, info);
}
