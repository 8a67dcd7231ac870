#pragma once
// A laid-out report as CSV for spreadsheets: UTF-8 with a byte order mark, ";" between
// cells, amounts as printed (decimal comma), CR LF line ends. A report with CSV columns:
// its page header's texts once, one title line of its columns, then one line per printed
// band that holds anything. Otherwise the header once, then one line per printed band.
#include "raportti.h"
#include "raporttisivut.h"

#include <QByteArray>
#include <QString>

#include <functional>

class TRaporttiCsv
{
public:
    static QByteArray Text(const TRaporttiSivut& pages);
    // Replaces the file whole or not at all; throws EPelmaroError("Unable to write to ...").
    static void Write(const TRaporttiSivut& pages, const QString& path);
    // The same file from the report's rows as its pass prints them, without laying out
    // pages: the export command's CSV.
    static void Write(TRaportti& report, const QString& path);
    // A cell quoted when it holds ";", a quote or a line break.
    static QString Cell(const QString& text);
};

// The lines of one CSV as rows arrive; bytes go to put in parts of about 32,000 characters, so a
// report of 100,000 lines is never held whole as a text beside its bytes.
class TCsvRivit : public TRivivastaanotin
{
public:
    TCsvRivit(const QStringList& csvColumns, std::function<void(const QByteArray&)> put);
    void HeaderCells(const QStringList& cells) override;
    void Row(const QStringList& cells) override;
    // Hands over what is left; after the last row.
    void Finish();

private:
    void Line(const QStringList& cells);
    QStringList m_columns;
    std::function<void(const QByteArray&)> m_put;
    QString m_chunk;
};
