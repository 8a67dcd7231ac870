/*
 * Writes the object layer of a PDF file. Reserve hands out an object number, and Object or Stream
 * later writes that object, with Begin recording the byte offset where it starts. Finish then
 * builds the cross-reference table from those offsets and writes the trailer. Put counts every
 * byte in m_position even after a failed write, so the offsets stay consistent and a failure shows
 * only once, as Finish's return value.
 */
#include "pdftiedosto.h"

#include <cmath>

// Rounds to the chosen number of decimals, writes the whole part, then writes the fraction without
// its trailing zeros. For example, 12.5 with 2 decimals gives n = 1250, whole = 12 and fraction =
// 50, which is cut to 5, so the text is "12.5". decimals indexes kScales, so it must be 0-3.
void AppendPdfNumber(QByteArray& out, double value, int decimals)
{
    static constexpr qint64 kScales[] = {1, 10, 100, 1000};
    const qint64 scale = kScales[decimals];
    qint64 n = std::llround(value * double(scale));
    // The sign is tested after rounding, so -0.004 at two decimals writes "0" with no minus sign.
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
    // The divisor starts at 10^(places-1), which keeps the leading zeros of the fraction: 0.05
    // gives fraction 5, places 2 and divisor 10, which writes the digits 0 and 5.
    for (qint64 divisor = kScales[places - 1]; divisor > 0; divisor /= 10)
        out.append(char('0' + (fraction / divisor) % 10));
}

int TPdfTiedosto::Reserve()
{
    // The offset stays -1 until Begin writes the object; Finish writes such an entry as offset 0.
    m_offsets.push_back(-1);
    // Numbers start at 1, because entry 0 of the table is the free-list head.
    return int(m_offsets.size());
}

void TPdfTiedosto::Put(const char* data, qsizetype size)
{
    // After the first refused write, later data is no longer sent to the device.
    if (m_ok && m_out.write(data, size) != size)
        m_ok = false;
    m_position += size;
}

void TPdfTiedosto::Object(int number, const QByteArray& body)
{
    Begin(number);
    Put(body);
    Put("\nendobj\n", 8);
}

void TPdfTiedosto::Stream(int number, const QByteArray& data, int level,
                          const QByteArray& dictionary)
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

bool TPdfTiedosto::Finish(int root, int info)
{
    const qint64 table = m_position;
    // Size is the object count plus 1, which counts the free entry 0.
    QByteArray xref =
        "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qint64 offset : m_offsets)
        xref +=
            QByteArray::number(std::max<qint64>(offset, 0)).rightJustified(10, '0') + " 00000 n \n";
    xref += "trailer\n<< /Size " + QByteArray::number(m_offsets.size() + 1) + " /Root " +
            QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) +
            " 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    Put(xref);
    return m_ok;
}

void TPdfTiedosto::Begin(int number)
{
    // number must come from Reserve, otherwise the index falls outside m_offsets.
    m_offsets[size_t(number - 1)] = m_position;
    Put(QByteArray::number(number) + " 0 obj\n");
}
