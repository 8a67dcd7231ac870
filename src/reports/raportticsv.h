#pragma once
// A laid-out report as CSV for spreadsheets: UTF-8 with a byte order mark, ";" between
// cells, amounts as printed (decimal comma), CR LF line ends. A report with CSV columns:
// its page header's texts once, one title line of its columns, then one line per printed
// band that holds anything. Otherwise the header once, then one line per printed band.
#include "raporttisivut.h"

#include <QByteArray>
#include <QString>

class TRaporttiCsv
{
public:
    static QByteArray Text(const TRaporttiSivut& pages);
    // Replaces the file whole or not at all; throws EPelmaroError("Unable to write to ...").
    static void Write(const TRaporttiSivut& pages, const QString& path);
    // A cell quoted when it holds ";", a quote or a line break.
    static QString Cell(const QString& text);
};
