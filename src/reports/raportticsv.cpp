#include "raportticsv.h"

#include "core/pm3error.h"
#include "core/recordfilecache.h"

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
    QString out;
    auto line = [&out](const QStringList& cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                out += QLatin1Char(';');
            out += Cell(cells[i]);
        }
        out += QStringLiteral("\r\n");
    };
    line(pages.HeaderCells);
    for (const QStringList& row : pages.BandRows)
        line(row);
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

void TRaporttiCsv::Write(const TRaporttiSivut& pages, const QString& path)
{
    const QByteArray bytes = Text(pages);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !TRecordFileCache::WrittenWhole(file, bytes) ||
        !file.commit())
        throw EPelmaroError(QStringLiteral("Unable to write to %1").arg(path));
}
