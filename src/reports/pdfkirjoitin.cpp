/*
 * Writes report pages as a PDF 1.4 file. Fills, rules and texts become one content stream per
 * page, and each used face becomes an embedded TrueType subset with WinAnsi widths. TPdfKasvot
 * finds and caches a face per family, bold and italic; TSivunPiirto draws a page and marks which
 * codes each face used. CanWrite checks every text first. Write draws all pages before writing the
 * fonts, because only then are the used codes complete. Objects are reserved before they are
 * written, so the catalog, pages and resources can refer forward.
 */
#include "pdfkirjoitin.h"

#include "pdffontti.h"
#include "pdftiedosto.h"
#include "tekstimitta.h"

#include "core/cp1252.h"

#include <QDateTime>

#include <array>
#include <bitset>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
// Layout positions are in millimetres; 1 mm is about 2.835 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPointsPerDot = 72.0 / TTekstimitta::DotsPerInch; // the painter's clip slack

void AppendColour(QByteArray& out, const QColor& colour, const char* op)
{
    // Components are written in 0..1 with three decimals; the caller's operator picks fill (rg) or
    // stroke (RG).
    AppendPdfNumber(out, colour.redF(), 3);
    out.append(' ');
    AppendPdfNumber(out, colour.greenF(), 3);
    out.append(' ');
    AppendPdfNumber(out, colour.blueF(), 3);
    out.append(' ').append(op).append('\n');
}

} // namespace

// The faces of a document, each a font resource of its own.
class TPdfKasvot
{
public:
    struct TKoko {
        double points;
        double ascent;
    };
    struct TKasvo {
        TPdfFontti font;
        // The codes drawn so far; they decide the subset and whether the face is written at all.
        std::bitset<256> used;
        QByteArray resource;          // "/F1"
        int number = 0;               // the font dictionary's object
        std::map<qreal, TKoko> sizes; // by the text's point size
    };

    // The face of a text; null when it cannot be embedded.
    TKasvo* Of(const TSivuTeksti& text)
    {
        // Texts of a page share one family text: most lookups are the one before.
        if (m_last && text.Family.constData() == m_lastFamily.constData() &&
            text.Bold == m_lastBold && text.Italic == m_lastItalic)
            return m_last;
        // A cache miss still finds a known face through the index, so only the first lookup of a
        // key builds it.
        m_last = Find(text);
        m_lastFamily = text.Family;
        m_lastBold = text.Bold;
        m_lastItalic = text.Italic;
        return m_last;
    }

    // The size the painter draws a text at and where it puts the baseline of a text aligned
    // to its box's top, in points: as the layout measured the text.
    const TKoko& Size(TKasvo& face, const TSivuTeksti& text)
    {
        // Sizes are cached per face and point size. The metrics object is made once per family and
        // shared by that family's faces.
        auto it = face.sizes.find(text.PointSize);
        if (it == face.sizes.end()) {
            auto& metrics = m_metrics[text.Family];
            if (!metrics)
                metrics = std::make_unique<TTekstimitta>(text.Family);
            // The layout's ascent is in millimetres and is converted here to points.
            const TKoko size{metrics->DrawnPointSize(text.PointSize, text.Bold, text.Italic),
                             metrics->Ascent(text.PointSize, text.Bold, text.Italic) *
                                 kPointsPerMm};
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
            // A face that cannot be embedded is stored as slot −1, so it is not tried again.
            int slot = -1;
            if (auto font = TPdfFontti::FromFont(
                    TTekstimitta::ReportFont(text.Family, 12, text.Bold, text.Italic))) {
                slot = int(m_faces.size());
                // Resource names follow position: the first face stored is /F1.
                m_faces.push_back(
                    {std::move(*font), {}, "/F" + QByteArray::number(m_faces.size() + 1), 0, {}});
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
    std::map<QString, std::unique_ptr<TTekstimitta>> m_metrics;
};

namespace
{

// The Windows-1252 code of every character a PDF text can hold; 0 for the rest (controls,
// the code page's holes and everything outside it).
const std::array<uchar, 0x10000>& Codes()
{
    // The table is built once, on first use. Each printable Windows-1252 code fills its Unicode
    // character's entry, using the same codes that FromFont maps.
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
        // A character outside the table gives code 0, and Draws(0) is false because glyphs are
        // only set from 0x20 up.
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
    TSivunPiirto(TPdfKasvot& faces, double pageHeight) : m_faces(faces), m_height(pageHeight) {}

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
            // The rule width in millimetres becomes the line width in points.
            AppendPdfNumber(m_out, rule.Width * kPointsPerMm, 3);
            m_out.append(" w ");
            Point(rule.Line.p1());
            m_out.append(" m ");
            Point(rule.Line.p2());
            m_out.append(" l S\n");
        }
        // A new content stream starts with no text object, font or colour, so these caches are
        // reset for each page.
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
    // Flips the axis: layout y grows down from the top in millimetres, while PDF y grows up from
    // the bottom in points.
    void Point(QPointF mm)
    {
        AppendPdfNumber(m_out, mm.x() * kPointsPerMm);
        m_out.append(' ');
        AppendPdfNumber(m_out, m_height - mm.y() * kPointsPerMm);
    }
    void Rectangle(const QRectF& mm)
    {
        // The rectangle's larger y is its lowest edge on paper, so its bottom left gives the
        // corner for re, with a positive height.
        Point(mm.bottomLeft());
        m_out.append(' ');
        AppendPdfNumber(m_out, mm.width() * kPointsPerMm);
        m_out.append(' ');
        AppendPdfNumber(m_out, mm.height() * kPointsPerMm);
        m_out.append(" re ");
    }

    void Text(const TSivuTeksti& text)
    {
        TPdfKasvot::TKasvo& face = *m_faces.Of(text);
        Encode(text.Text, face.font, m_bytes);
        if (m_bytes.isEmpty())
            return;
        // Marks the codes for the subset, which is written after all pages.
        for (char c : m_bytes)
            face.used.set(uchar(c));
        const QRectF box(text.Rect.x() * kPointsPerMm, text.Rect.y() * kPointsPerMm,
                         text.Rect.width() * kPointsPerMm, text.Rect.height() * kPointsPerMm);
        const TPdfKasvot::TKoko& size = m_faces.Size(face, text);
        double x = box.left();
        if (text.Alignment != TTasaus::Left) {
            // Trailing blanks count, as they do for the painter.
            double width = 0;
            for (char c : m_bytes)
                width += face.font.Width(uchar(c));
            // Widths are in thousandths of the em: 556 + 556 at 10 points gives 11.12 points.
            width *= size.points / 1000.0;
            x = text.Alignment == TTasaus::Right ? box.right() - width
                                                 : box.left() + (box.width() - width) / 2;
        }
        // The baseline sits the ascent below the box's top, measured from the paper's bottom.
        const double baseline = m_height - box.top() - size.ascent;
        if (text.Clip) {
            // Graphics state cannot be saved inside a text object, so an open one is ended first.
            if (m_inText)
                m_out.append("ET\n");
            m_out.append("q ");
            // The painter's clip reaches two dots past the box on both sides.
            const double slack = 2 * kPointsPerDot;
            AppendPdfNumber(m_out, box.left() - slack, 3);
            m_out.append(' ');
            // The clip uses the box's lower edge in PDF space and the full box height, widened on
            // both sides by the slack.
            AppendPdfNumber(m_out, m_height - box.bottom(), 3);
            m_out.append(' ');
            AppendPdfNumber(m_out, box.width() + 2 * slack, 3);
            m_out.append(' ');
            AppendPdfNumber(m_out, box.height(), 3);
            m_out.append(" re W n\n");
            m_inText = false;
        }
        if (!m_inText) {
            m_out.append("BT\n");
            m_inText = true;
            // A new text object starts its line matrix at the origin, so the relative moves
            // restart from 0.
            m_atX = m_atY = 0;
        }
        // Font and size are set only when they change within the text object.
        if (m_face != &face || m_size != size.points) {
            m_out.append(face.resource).append(' ');
            AppendPdfNumber(m_out, size.points, 3);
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
        // For example, a text at 72 points after one at 36 points writes a move of 36.
        AppendPdfNumber(m_out, double(atX - m_atX) / 1000, 3);
        m_out.append(' ');
        AppendPdfNumber(m_out, double(atY - m_atY) / 1000, 3);
        m_out.append(" Td (");
        m_atX = atX;
        m_atY = atY;
        for (char c : m_bytes) {
            // Parentheses and backslash are escaped in a PDF literal string; other codes go in as
            // plain bytes.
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

    TPdfKasvot& m_faces;
    double m_height;
    QByteArray m_out;
    QByteArray m_bytes;
    bool m_inText = false;
    qint64 m_atX = 0; // where the text object's line starts, thousandths of a point
    qint64 m_atY = 0;
    const TPdfKasvot::TKasvo* m_face = nullptr;
    double m_size = 0;
    std::optional<QColor> m_colour;
};

QByteArray TextString(const QString& text)
{
    // UTF-16 with its byte order mark, so any title survives.
    QByteArray hex = "<FEFF";
    // Each UTF-16 unit becomes four upper-case hex digits; for example, "Ä" gives 00C4, so the
    // title reads <FEFF00C4>.
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

void WriteFont(TPdfTiedosto& file, TPdfKasvot::TKasvo& face, int level)
{
    const TPdfFontti& font = face.font;
    // The descriptor and font file numbers are reserved first, so the font dictionary can name the
    // descriptor before it is written.
    const int descriptor = file.Reserve();
    const int program = file.Reserve();
    // A subset's name starts with six capitals of its own.
    QByteArray tag;
    // The tag comes from the face's object number and its used code count, turned into six letters
    // A–Z by repeated division by 26.
    quint32 seed = quint32(face.number) * 2654435761u ^ quint32(face.used.count());
    for (int i = 0; i < 6; ++i, seed /= 26)
        tag.append(char('A' + seed % 26));
    const QByteArray name = tag + '+' + font.PostScriptName();

    QByteArray widths = "[";
    // Writes widths for codes 32..255, 224 in all, with 0 for codes the face does not draw; a line
    // break after every sixteen keeps the lines short.
    for (int code = 32; code < 256; ++code) {
        AppendPdfNumber(widths, font.Draws(uchar(code)) ? font.Width(uchar(code)) : 0, 3);
        widths.append(code % 16 == 15 ? '\n' : ' ');
    }
    widths.append(']');
    file.Object(face.number, "<< /Type /Font /Subtype /TrueType /BaseFont /" + name +
                                 " /FirstChar 32 /LastChar 255 /Widths " + widths +
                                 " /Encoding /WinAnsiEncoding /FontDescriptor " +
                                 QByteArray::number(descriptor) + " 0 R >>");
    QByteArray box;
    for (double v : font.BoundingBox()) {
        AppendPdfNumber(box, v, 0);
        box.append(' ');
    }
    // Font flag 32 marks a nonsymbolic font and 64 an italic one, as the PDF font flags define
    // them.
    QByteArray body = "<< /Type /FontDescriptor /FontName /" + name + " /Flags " +
                      QByteArray::number(font.Italic() ? 32 + 64 : 32) + " /FontBBox [" +
                      box.trimmed() + "] /ItalicAngle ";
    AppendPdfNumber(body, font.ItalicAngle(), 0);
    body += " /Ascent ";
    AppendPdfNumber(body, font.Ascent(), 3);
    body += " /Descent ";
    AppendPdfNumber(body, font.Descent(), 3);
    body += " /CapHeight ";
    AppendPdfNumber(body, font.CapHeight(), 0);
    body += " /StemV 80 /FontFile2 " + QByteArray::number(program) + " 0 R >>";
    file.Object(descriptor, body);
    const QByteArray program_ = font.Subset(face.used);
    // Length1 gives the uncompressed length of the font file.
    file.Stream(program, program_, level, " /Length1 " + QByteArray::number(program_.size()));
}
} // namespace

TPdfKirjoitin::TPdfKirjoitin(const TRaporttiSivut& pages)
    : m_pages(pages), m_faces(std::make_unique<TPdfKasvot>())
{
}

TPdfKirjoitin::~TPdfKirjoitin() = default;

bool TPdfKirjoitin::CanWrite() const
{
    QByteArray bytes;
    for (const TRaporttiSivu& page : m_pages.Pages)
        for (const TSivuTeksti& text : page.Texts) {
            TPdfKasvot::TKasvo* face = m_faces->Of(text);
            // A text is writable only with an embeddable face, every character encodable, and an
            // opaque colour, since no transparency is written.
            if (!face || !Encode(text.Text, face->font, bytes) || text.Colour.alpha() != 255)
                return false;
        }
    return true;
}

bool TPdfKirjoitin::Write(QIODevice& out, int level)
{
    const TRaporttiSivut& pages = m_pages;
    TPdfTiedosto file(out);
    // Reserving these first lets the catalog and every page refer to the page tree and the shared
    // resources before those are written.
    const int catalog = file.Reserve();
    const int tree = file.Reserve();
    const int info = file.Reserve();
    const int resources = file.Reserve();
    file.Put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    file.Object(catalog, "<< /Type /Catalog /Pages " + QByteArray::number(tree) + " 0 R >>");
    // The creation date is taken in UTC, hence the Z suffix.
    file.Object(info, "<< /Title " + TextString(pages.Title) +
                          " /Creator (Pelmaro3) /Producer (Pelmaro3) /CreationDate (D:" +
                          QDateTime::currentDateTimeUtc().toString(u"yyyyMMddHHmmss").toLatin1() +
                          "Z) >>");

    const double width = pages.PaperSize.width() * kPointsPerMm;
    const double height = pages.PaperSize.height() * kPointsPerMm;
    // One media box and one resource reference are shared by every page.
    QByteArray mediaBox = " /MediaBox [0 0 ";
    AppendPdfNumber(mediaBox, width, 3);
    mediaBox.append(' ');
    AppendPdfNumber(mediaBox, height, 3);
    mediaBox.append("] /Resources " + QByteArray::number(resources) + " 0 R");

    TPdfKasvot& faces = *m_faces;
    TSivunPiirto drawing(faces, height);
    QByteArray kids;
    const TRaporttiSivu blank;
    const size_t count = std::max<size_t>(pages.Pages.size(), 1); // a PDF needs one page
    for (size_t i = 0; i < count; ++i) {
        const int page = file.Reserve();
        const int content = file.Reserve();
        // The drawing's buffer is reused, so each stream is written before the next page is drawn.
        file.Stream(content, drawing.Draw(i < pages.Pages.size() ? pages.Pages[i] : blank), level);
        file.Object(page, "<< /Type /Page /Parent " + QByteArray::number(tree) + " 0 R" + mediaBox +
                              " /Contents " + QByteArray::number(content) + " 0 R >>");
        kids += QByteArray::number(page) + " 0 R ";
    }
    file.Object(tree, "<< /Type /Pages /Count " + QByteArray::number(count) + " /Kids [" +
                          kids.trimmed() + "] >>");

    // Fonts come after all pages, when each face's used codes are complete; a face that no page
    // used is left out.
    QByteArray fonts;
    for (TPdfKasvot::TKasvo& face : faces.All()) {
        if (face.used.none())
            continue;
        // The font object number is reserved only here, so only written faces get one.
        face.number = file.Reserve();
        fonts += face.resource + ' ' + QByteArray::number(face.number) + " 0 R ";
        WriteFont(file, face, level);
    }
    // One resource dictionary names every written font for all pages.
    file.Object(resources, "<< /Font << " + fonts + ">> /ProcSet [/PDF /Text] >>");
    return file.Finish(catalog, info);
}
