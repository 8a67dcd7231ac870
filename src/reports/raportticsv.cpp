#include "raportticsv.h"

#include "core/pm3error.h"

#include <QSaveFile>

#include <algorithm>

QString TRaporttiCsv::Cell(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Lines gather in a small text that goes out as UTF-8 whenever it grows, so a report of
// 100,000 lines is never held whole as a text beside its bytes.
template <typename Put> static void WriteLines(const TRaporttiSivut& pages, Put&& put)
{
    QString chunk;
    auto line = [&](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                chunk += QLatin1Char(';');
            chunk += TRaporttiCsv::Cell(cells[i]);
        }
        chunk += QStringLiteral("\r\n");
        if (chunk.size() >= 32768) {
            put(chunk.toUtf8());
            chunk.resize(0); // keeps the room
        }
    };
    put(QByteArray("\xEF\xBB\xBF"));
    if (pages.CsvColumns.isEmpty()) {
        line(pages.HeaderCells);
        for (const QStringList& row : pages.BandRows)
            line(row);
    } else {
        // The page header's texts once, each on its line; then the columns' title line and
        // the rows that hold anything (blank and page-break bands are for paper only).
        for (const QString& text : pages.HeaderCells)
            line({text});
        line(pages.CsvColumns);
        for (const QStringList& row : pages.BandRows)
            if (std::any_of(row.begin(), row.end(), [](const QString& c) { return !c.isEmpty(); }))
                line(row);
    }
    put(chunk.toUtf8());
}

QByteArray TRaporttiCsv::Text(const TRaporttiSivut& pages)
{
    QByteArray bytes;
    WriteLines(pages, [&bytes](const QByteArray& part) { bytes += part; });
    return bytes;
}

void TRaporttiCsv::Write(const TRaporttiSivut& pages, const QString& path)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        WriteLines(pages,
                   [&](const QByteArray& part) { ok = ok && file.write(part) == part.size(); });
    // A full disk takes part of the file and refuses the rest, which commit alone would not
    // notice: the size on disk must match what was written.
    if (!ok || !file.flush() || file.size() != file.pos() || !file.commit())
        throw EPelmaroError(QStringLiteral("Unable to write to %1").arg(path));
}
