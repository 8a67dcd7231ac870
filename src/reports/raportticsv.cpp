#include "raportticsv.h"

#include "core/pm3error.h"

#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace
{
constexpr qsizetype kChunk = 32768; // characters handed over at a time

// One look at each character: a report of 100,000 rows has a million cells. The characters
// that need quotes all lie below 64, and so does little else of a text.
bool NeedsQuotes(QStringView text)
{
    constexpr quint64 kQuoted =
        (quint64(1) << ';') | (quint64(1) << '"') | (quint64(1) << '\n') | (quint64(1) << '\r');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 64 && ((kQuoted >> u) & 1))
            return true;
    }
    return false;
}
} // namespace

QString TRaporttiCsv::Cell(const QString& text)
{
    if (!NeedsQuotes(text))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

TCsvRivit::TCsvRivit(const QStringList& csvColumns, std::function<void(const QByteArray&)> put)
    : m_columns(csvColumns), m_put(std::move(put))
{
    m_chunk.reserve(kChunk + 1024);
}

void TCsvRivit::Line(const QStringList& cells)
{
    // Most lines need no quotes: their length is known, so the chunk grows once and the
    // texts are copied in.
    qsizetype length = std::max<qsizetype>(cells.size() - 1, 0) + 2; // separators, line end
    bool plain = true;
    for (const QString& cell : cells) {
        length += cell.size();
        plain = plain && !NeedsQuotes(cell);
    }
    if (plain) {
        const qsizetype at = m_chunk.size();
        m_chunk.resize(at + length);
        QChar* out = m_chunk.data() + at;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                *out++ = QLatin1Char(';');
            std::memcpy(out, cells[i].constData(), size_t(cells[i].size()) * sizeof(QChar));
            out += cells[i].size();
        }
        *out++ = QLatin1Char('\r');
        *out = QLatin1Char('\n');
    } else {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                m_chunk += QLatin1Char(';');
            m_chunk += TRaporttiCsv::Cell(cells[i]);
        }
        m_chunk += QStringLiteral("\r\n");
    }
    if (m_chunk.size() >= kChunk) {
        m_put(m_chunk.toUtf8());
        m_chunk.resize(0); // keeps the room
    }
}

void TCsvRivit::HeaderCells(const QStringList& cells)
{
    m_put(QByteArray("\xEF\xBB\xBF"));
    if (m_columns.isEmpty()) {
        Line(cells);
        return;
    }
    // The page header's texts once, each on its line; then the columns' title line.
    for (const QString& text : cells)
        Line({text});
    Line(m_columns);
}

void TCsvRivit::Row(const QStringList& cells)
{
    // Under column titles blank and page-break bands are for paper only.
    if (m_columns.isEmpty() ||
        std::any_of(cells.begin(), cells.end(), [](const QString& c) { return !c.isEmpty(); }))
        Line(cells);
}

void TCsvRivit::Finish()
{
    m_put(m_chunk.toUtf8());
    m_chunk.resize(0);
}

namespace
{

void Feed(const TRaporttiSivut& pages, TCsvRivit& lines)
{
    lines.HeaderCells(pages.HeaderCells);
    for (const QStringList& row : pages.BandRows)
        lines.Row(row);
    lines.Finish();
}

// Replaces the file with what fill puts into it, whole or not at all.
template <typename Fill> void SaveFile(const QString& path, Fill&& fill)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        fill([&](const QByteArray& part) { ok = ok && file.write(part) == part.size(); });
    // A full disk takes part of the file and refuses the rest, which commit alone would not
    // notice: the size on disk must match what was written.
    if (!ok || !file.flush() || file.size() != file.pos() || !file.commit())
        throw EPelmaroError(QStringLiteral("Unable to write to %1").arg(path));
}

} // namespace

QByteArray TRaporttiCsv::Text(const TRaporttiSivut& pages)
{
    QByteArray bytes;
    TCsvRivit lines(pages.CsvColumns, [&bytes](const QByteArray& part) { bytes += part; });
    Feed(pages, lines);
    return bytes;
}

void TRaporttiCsv::Write(const TRaporttiSivut& pages, const QString& path)
{
    SaveFile(path, [&](auto put) {
        TCsvRivit lines(pages.CsvColumns, put);
        Feed(pages, lines);
    });
}

void TRaporttiCsv::Write(TRaportti& report, const QString& path)
{
    SaveFile(path, [&](auto put) {
        TCsvRivit lines(report.CsvColumns, put);
        report.GenerateRows(lines);
        lines.Finish();
    });
}
