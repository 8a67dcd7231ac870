#include "raportticsv.h"

#include "core/pm3error.h"

#include <QSaveFile>

QString TRaporttiCsv::Cell(const QString& text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray TRaporttiCsv::Text(const TRaporttiSivut& pages)
{
    // Lines gather in a small text that is encoded into the bytes whenever it grows, so a
    // report of 100,000 lines is never held as a whole text beside its bytes.
    QByteArray bytes("\xEF\xBB\xBF");
    QString chunk;
    auto line = [&](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                chunk += QLatin1Char(';');
            chunk += Cell(cells[i]);
        }
        chunk += QStringLiteral("\r\n");
        if (chunk.size() >= 32768) {
            bytes += chunk.toUtf8();
            chunk.resize(0); // keeps the capacity
        }
    };
    line(pages.HeaderCells);
    for (const QStringList& row : pages.BandRows)
        line(row);
    bytes += chunk.toUtf8();
    return bytes;
}

void TRaporttiCsv::Write(const TRaporttiSivut& pages, const QString& path)
{
    const QByteArray bytes = Text(pages);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EPelmaroError(QStringLiteral("Unable to write to %1").arg(path));
}
