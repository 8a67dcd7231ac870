#pragma once
// The object layer of a PDF file: numbered objects and streams written one after another,
// and the cross-reference table that finds them.
#include <QByteArray>
#include <QIODevice>

#include <vector>

// A number as PDF writes it: at most `decimals` (0-3) decimals, no trailing zeros.
void AppendPdfNumber(QByteArray& out, double value, int decimals = 2);

class TPdfTiedosto
{
public:
    explicit TPdfTiedosto(QIODevice& out) : m_out(out) {}
    // The number of an object written later (objects may refer to it before).
    int Reserve();
    void Put(const QByteArray& bytes) { Put(bytes.constData(), bytes.size()); }
    void Put(const char* data, qsizetype size);
    void Object(int number, const QByteArray& body);
    // A stream compressed at the zlib level (0: as it is); `dictionary` adds entries.
    void Stream(int number, const QByteArray& data, int level, const QByteArray& dictionary = {});
    // The cross-reference table and trailer; false when the device refused a write.
    bool Finish(int root, int info);

private:
    void Begin(int number);
    QIODevice& m_out;
    qint64 m_position = 0;
    std::vector<qint64> m_offsets;
    bool m_ok = true;
};
